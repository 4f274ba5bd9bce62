#pragma once

// Documents and events for the DANFE dataset tests: the published NF-e fixtures read through the NF-e reader,
// and events cut out of the published requests with an authority answer written here.

#include "../../dfe/fixtures.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/print/danfe_dados.h"
#include "fiscal/nfe/print/danfe_nfe.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace dados_teste {

inline QByteArray conteudo(const QString& nome) {
    QFile f(nfeFixture(nome));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "fixture ausente: " << nome.toStdString();
    return f.readAll();
}

inline std::unique_ptr<TNFe> lerNFe(const QByteArray& xml) {
    auto n = std::make_unique<TNFe>();
    TNFeXmlReader leitor(n.get());
    leitor.Arquivo = xml;
    leitor.LerXml();
    return n;
}

inline std::unique_ptr<TNFe> lerNFe(const char* nome) {
    return lerNFe(conteudo(QString::fromLatin1(nome)));
}

// The signed evento element of a published request, with its text adjusted by the caller.
inline QString eventoDoPedido(const char* nome) {
    const QString xml = QString::fromUtf8(conteudo(QString::fromLatin1(nome)));
    static const QRegularExpression evento(QStringLiteral("<evento [^>]*>.*</evento>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString r = evento.match(xml).captured(0);
    if (r.isEmpty())
        ADD_FAILURE() << "sem evento: " << nome;
    return r;
}

// A registered answer for the event of the key.
inline QString retEvento(const QString& chave, const char* tpEvento, int cStat, const char* xMotivo,
                         const char* nProt, const char* dhRegEvento) {
    return QStringLiteral(
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100"
               "</verAplic><cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe>"
               "<tpEvento>%4</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>%5</dhRegEvento>"
               "<nProt>%6</nProt></infEvento></retEvento>")
        .arg(cStat)
        .arg(QString::fromUtf8(xMotivo), chave, QString::fromLatin1(tpEvento),
             QString::fromLatin1(dhRegEvento), QString::fromLatin1(nProt));
}

inline QString procEvento(const QString& evento, const QString& ret) {
    return QStringLiteral("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">") +
           evento + ret + QStringLiteral("</procEventoNFe>");
}

// A DANFE and its data module, with a component linked for the searches that need one.
struct Modulo {
    TRUVeNFeDANFEClass danfe;
    std::unique_ptr<TRUVeNFeFRClass> dados = std::make_unique<TRUVeNFeFRClass>(&danfe);

    QString texto(TRUVeNFeFRClass::Tabela& t, const char* campo) const {
        return t.FieldByName(QLatin1String(campo)).AsString();
    }
    void carregar(const TNFe& nfe) {
        dados->SetNFe(&nfe);
        dados->CarregaDadosNFe();
    }
};

} // namespace dados_teste
