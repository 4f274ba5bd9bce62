/*
 * Reads and writes the SMS log through the caller's connection. Consultar assembles a query from
 * the filters that were filled in and leaves its rows open in m_query, which ZQSMS hands out; the
 * next call replaces them. SQLInserir and Registrado run directly on the connection and leave that
 * result alone.
 */
#include "comm/dao_sms.h"

#include "comm/comm_exceptions.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace {

// Tries the formats in turn; each must match the whole text. Day comes first, so "05/03/2024" is 5
// March, and a date without a time means 00:00:00.
QDateTime DataDoFiltro(const QString& texto) {
    const QString t = texto.trimmed();
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                   QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                   QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    throw talvex::comm::EComunicacao(
        QStringLiteral("Data inválida no filtro de mensagens: \"%1\".").arg(texto));
}

// Everything except stRecebido becomes ENVIADO, so stTodos must be handled before calling, as
// Consultar does.
QString Status(stSMS s) {
    return s == stSMS::stRecebido ? QStringLiteral("RECEBIDO") : QStringLiteral("ENVIADO");
}

} // namespace

TModeloDAOSMS::TModeloDAOSMS(TDBConnection& conexao)
    : m_conexao(conexao), m_query(std::make_unique<TDBQuery>(&conexao)) {}

TModeloDAOSMS::~TModeloDAOSMS() = default;

void TModeloDAOSMS::Consultar(stSMS aStatus, const QString& aTel, const QString& aData,
                              const QString& aMensagem, const QString& aDataIni, const QString& aDataFim) {
    // The fixed condition lets every optional one start with "and". Each adds its parameter in the
    // same step, so text and parameters always match.
    QString sql = QStringLiteral(R"(select "ID_SMS", "DATA", "TELEFONE", "MENSAGEM", "STATUS", "INDICE" )"
                                 R"(from "SMS" where "ID_SMS" > 0)");
    QVariantMap p;
    if (aStatus != stSMS::stTodos) {
        sql += QStringLiteral(R"( and "STATUS" = :status)");
        p.insert(QStringLiteral("status"), Status(aStatus));
    }
    if (!aTel.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "TELEFONE" = :tel)");
        p.insert(QStringLiteral("tel"), aTel.trimmed());
    }
    if (!aMensagem.isEmpty()) {
        // strpos distinguishes case, and the text is not trimmed, so typed spaces count.
        sql += QStringLiteral(R"( and strpos("MENSAGEM", :mensagem) > 0)");
        p.insert(QStringLiteral("mensagem"), aMensagem);
    }
    if (!aData.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "DATA" = :data)");
        p.insert(QStringLiteral("data"), DataDoFiltro(aData));
    }
    if (!aDataIni.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "DATA" >= :ini)");
        p.insert(QStringLiteral("ini"), DataDoFiltro(aDataIni));
    }
    if (!aDataFim.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "DATA" <= :fim)");
        p.insert(QStringLiteral("fim"), DataDoFiltro(aDataFim));
    }
    sql += QStringLiteral(R"( order by "DATA" desc, "ID_SMS" desc)");
    // Closed only after all dates were converted: an invalid one raises its error with the
    // previous result still open.
    m_query->Close();
    m_query->SQL.SetText(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_query->ParamByName(it.key()).SetValue(it.value());
    m_query->Open();
}

void TModeloDAOSMS::SQLInserir(const QString& aTel, const QString& aMensagem, const QString& aIndice,
                               stSMS aStatus, const QDateTime& aData) {
    m_conexao.ExecSQL(
        QStringLiteral(R"(insert into "SMS" ("TELEFONE", "MENSAGEM", "INDICE", "DATA", "STATUS") )"
                       R"(values (:tel, :msg, :indice, :data, :status))"),
        {{QStringLiteral("tel"), aTel},
         {QStringLiteral("msg"), aMensagem},
         {QStringLiteral("indice"), aIndice},
         {QStringLiteral("data"), aData},
         {QStringLiteral("status"), Status(aStatus)}});
}

// Both times are cut to the second, so 10:15:30.200 matches 10:15:30.900 but not 10:15:31.
bool TModeloDAOSMS::Registrado(const QString& aTel, const QDateTime& aData) {
    return m_conexao
        .ExecSQLScalar(
            QStringLiteral(R"(select exists (select 1 from "SMS" where "TELEFONE" = :tel and )"
                           R"(date_trunc('second', "DATA") = date_trunc('second', :data::timestamp)))"),
            {{QStringLiteral("tel"), aTel}, {QStringLiteral("data"), aData}})
        .toBool();
}
