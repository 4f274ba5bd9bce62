/*
 * Keeps the texts of one listed document together with the outcome of its signature check, and
 * compares the document's holder with the certificate's. A text enters through definirTexto, which
 * stores it with guardarTexto and then registers the model's current writing in FTextoDoModelo.
 * XMLAssinado signs on demand, while streams receive the original text.
 */
#include "fiscal/dfe/lista_documentos.h"

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/texto_xml.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QIODevice>

namespace talvex::dfe {

QString erroDoTitular(const QString& documento, const QString& certificado,
                      const std::function<QString(const QString& cnpj)>& conferirCNPJ) {
    const QString doc = onlyDigits(documento);
    const QString cert = onlyDigits(certificado);
    if (cert.isEmpty())
        return QStringLiteral(
            "O Certificado Digital não informa o CNPJ/CPF do titular. Use o certificado do emitente");
    if (doc.size() == 11)
        return doc == cert ? QString()
                           : QStringLiteral("O CPF do Documento é diferente do CPF do Certificado Digital");
    // A passing check does not settle the matter: the comparison with the certificate still
    // follows.
    if (doc.size() == 14 && conferirCNPJ) {
        const QString erro = conferirCNPJ(doc);
        if (!erro.isEmpty())
            return erro;
    }
    // A document number of neither 11 nor 14 digits, the empty one included, is refused here too.
    // 11222333000181 and 11222333000262 agree, since left(8) gives 11222333 for both.
    if (doc.size() != 14 || cert.size() != 14 || doc.left(8) != cert.left(8))
        return QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    return QString();
}

DocumentoDaLista::~DocumentoDaLista() = default;

QString DocumentoDaLista::XMLAssinado() {
    if (FXMLAssinado.isEmpty())
        Assinar();
    return FXMLAssinado;
}

void DocumentoDaLista::guardarTexto(const QString& AValue) {
    FXMLOriginal = comDeclaracaoUtf8(AValue);
    // The text is lowercased only for this search, so "<Signature" is found. Clearing in the other
    // case drops the signed form of the previous text, which makes XMLAssinado sign the new one.
    if (FXMLOriginal.toLower().contains(QLatin1String("<signature")))
        FXMLAssinado = FXMLOriginal;
    else
        FXMLAssinado.clear();
}

void DocumentoDaLista::definirTexto(const QString& AValue, const QString& agora) {
    guardarTexto(AValue);
    FTextoDoModelo.escrito(agora);
}

void DocumentoDaLista::escreverNoStream(QIODevice* AStream) const {
    esvaziarStream(AStream);
    AStream->write(FXMLOriginal.toUtf8());
}

bool DocumentoDaLista::enviarPorEmail(TRUVeDFe& componente, const EmailDocumento& email,
                                      const QString& nomeXml, const std::function<QString()>& pdf) {
    if (!componente.MAIL())
        return false;
    enviarEmailDocumento(
        componente, email, [this](QIODevice* s) { GravarStream(s); }, nomeXml, pdf);
    return true;
}

bool DocumentoDaLista::conferirAssinatura(TRUVeDFe& componente, bool temDocumento, const QString& ausente,
                                          const QString& xml, const QString& caminhos, const QString& falha,
                                          int numero, const QString& quebra) {
    QString detalhe;
    bool valido = false;
    if (!temDocumento) {
        detalhe = ausente;
    } else {
        try {
            valido = componente.SSL().VerificarAssinatura(xml, detalhe, caminhos);
        } catch (const std::exception& e) {
            // The exception left valido false, so its text is reported below like an ordinary
            // refusal.
            detalhe = QString::fromUtf8(e.what());
        }
    }
    // A valid signature also erases the message of an earlier failure.
    FErroValidacao = valido ? QString() : falha + QString::number(numero) + quebra + detalhe;
    return valido;
}

} // namespace talvex::dfe
