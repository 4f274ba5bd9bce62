/*
 * Runs statements on a query object that callers reuse, and turns operator input into dates and
 * conditions. Opening and executing both go through prepararConsulta, which closes the previous
 * result before replacing the text and binding.
 */
#include "sales/saidas_sql.h"

#include "platform/db/query.h"
#include "sales/dao_saidas.h"
#include "sales/sales_exceptions.h"

namespace talvex::sales {

void prepararConsulta(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

void abrirConsulta(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    prepararConsulta(q, sql, params);
    q.Open();
}

void executarConsulta(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    prepararConsulta(q, sql, params);
    q.ExecSQL();
}

QDate dataDoTexto(const QString& texto) {
    // Ten characters hold either format, so "2024-03-05 10:30" is read as "2024-03-05".
    const QString t = texto.trimmed().left(10);
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    throw EValorNaoPermitido(QStringLiteral("'%1' não é uma data válida").arg(texto));
}

QString condicaoFinanceiroEfetivado(EscolhaTripla escolha) {
    switch (escolha) {
    case EscolhaTripla::Marcada:
        return QStringLiteral(R"( and v."FINANCEIRO_EFETIVADO" = true)");
    case EscolhaTripla::Desmarcada:
        // A null counts as unsettled; a bare "= false" would drop those sales.
        return QStringLiteral(R"( and COALESCE(v."FINANCEIRO_EFETIVADO", false) = false)");
    case EscolhaTripla::Qualquer:
        break;
    }
    return {};
}

} // namespace talvex::sales
