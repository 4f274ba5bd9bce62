#pragma once

// What the tests of the ABRASF 1.00 municipal providers share beyond the simulated city: the city's SOAP
// answer around an operation's result, and a city package with the elements the provider writes that the package
// predates, made for the test from the package and never shipped.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace talvex::nfse::teste {

// A SOAP 1.1 answer whose Body holds the text given.
inline std::string envelopeSoap(const QString& corpo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://"
                           "schemas.xmlsoap.org/soap/envelope/\"><s:Body>") +
            corpo + QStringLiteral("</s:Body></s:Envelope>"))
        .toStdString();
}

// The package folder `pacote` (under resources/schemas) copied into `pasta`, with `elementos` (element
// declarations) placed in the service group (tcDadosServico) of `arquivo` right after the declaration of
// `depoisDe`. The path of the file made.
inline QString esquemaComElementos(const QTemporaryDir& pasta, const QString& pacote, const QString& arquivo,
                                   const QString& depoisDe, const QString& elementos) {
    const QDir origem(talvex::test::schemaPath(pacote));
    for (const QString& f : origem.entryList(QDir::Files))
        QFile::copy(origem.filePath(f), pasta.filePath(f));
    QFile f(pasta.filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString xsd = QString::fromUtf8(f.readAll());
    f.close();
    const qsizetype grupo = xsd.indexOf(QLatin1String("name=\"tcDadosServico\""));
    const qsizetype elemento = xsd.indexOf(QStringLiteral("name=\"") + depoisDe + QLatin1Char('"'), grupo);
    const qsizetype fim = xsd.indexOf(QLatin1String("/>"), elemento);
    if (grupo < 0 || elemento < 0 || fim < 0)
        return QString();
    xsd.insert(fim + 2, elementos);
    QFile::remove(f.fileName());
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(xsd.toUtf8());
    return f.fileName();
}

} // namespace talvex::nfse::teste

namespace talvex::nfse::teste {

// A returned ABRASF 1.00 NFS-e of the RPS given (none when empty), `servico` added at the end of its
// service group.
inline QString compNfseCidade(const QString& numero, const QString& rps, const QString& servico = QString()) {
    return QStringLiteral("<CompNfse><Nfse><InfNfse id=\"nfse") + numero + QStringLiteral("\"><Numero>") +
           numero + QStringLiteral("</Numero><CodigoVerificacao>CV") + numero +
           QStringLiteral("</CodigoVerificacao><DataEmissao>2025-03-05T08:00:00</DataEmissao>") +
           (rps.isEmpty()
                ? QString()
                : QStringLiteral("<IdentificacaoRps><Numero>") + rps +
                      QStringLiteral("</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>")) +
           QStringLiteral(
               "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
               "<IncentivadorCultural>2</IncentivadorCultural><Competencia>2025-03-01T00:00:00"
               "</Competencia><Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>2"
               "</IssRetido></Valores><ItemListaServico>1401</ItemListaServico><Discriminacao>Conserto"
               "</Discriminacao><CodigoMunicipio>2927408</CodigoMunicipio>") +
           servico +
           QStringLiteral(
               "</Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>12345678000195</Cnpj>"
               "<InscricaoMunicipal>123</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>Oficina</RazaoSocial><Endereco><Endereco>Rua B"
               "</Endereco></Endereco></PrestadorServico><TomadorServico><RazaoSocial>Ana</RazaoSocial></TomadorServico><OrgaoGerador><CodigoMunicipio>2927408"
               "</CodigoMunicipio><Uf>BA</Uf></OrgaoGerador></InfNfse><Signature xmlns=\"http://www.w3.org/2000/09/"
               "xmldsig#\"><SignedInfo><CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/"
               "REC-xml-c14n-20010315\"/><SignatureMethod Algorithm=\"http://www.w3.org/2000/09/"
               "xmldsig#rsa-sha1\"/><Reference URI=\"\"><DigestMethod Algorithm=\"http://www.w3.org/"
               "2000/09/xmldsig#sha1\"/><DigestValue>AA==</DigestValue></Reference></SignedInfo>"
               "<SignatureValue>AA==</SignatureValue></Signature></Nfse></CompNfse>");
}

// The ABRASF answer element in the namespace given.
inline QString respostaEm(const QString& ns, const QString& elemento, const QString& conteudo) {
    return QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\">") + conteudo +
           QStringLiteral("</") + elemento + QLatin1Char('>');
}

} // namespace talvex::nfse::teste
