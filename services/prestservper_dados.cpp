/*
 * Backs a report's filter form: reads its choice lists through EscolhasServicos as code and text
 * pairs, and turns typed values into a FiltroOSPeriodo. The queries use the held connection and
 * sort by text, then code, so equal names keep a fixed order, and a null text is listed as empty.
 * The two filter rules only write to the record they are given.
 */
#include "services/prestservper_dados.h"

#include "services/cons_prestserv.h"

#include <QDate>

namespace talvex::services {

QList<QPair<int, QString>> PrestServPerDados::Clientes() {
    return EscolhasServicos(m_conexao,
                            QStringLiteral(R"(select "CODCLI", coalesce("NOME", '') from "CADCLI" )"
                                           R"(order by "NOME", "CODCLI")"));
}

QList<QPair<int, QString>> PrestServPerDados::Funcionarios() {
    return EscolhasServicos(m_conexao,
                            QStringLiteral(R"(select "CODVEND", coalesce("NOME", '') from "CADVEND" )"
                                           R"(order by "NOME", "CODVEND")"));
}

QList<QPair<int, QString>> PrestServPerDados::Fornecedores() {
    return EscolhasServicos(m_conexao,
                            QStringLiteral(R"(select "CODFORN", coalesce("NOMEFANT", '') from "CADFORN" )"
                                           R"(order by "NOMEFANT", "CODFORN")"));
}

QList<QPair<int, QString>> PrestServPerDados::Produtos(const QString& descricao) {
    // The typed text is matched literally: its LIKE wildcards are escaped before it is bound.
    QString t = descricao.trimmed().toUpper();
    // The backslash has to be doubled first; done later, it would also double the ones added for %
    // and _. Typing "10%_a" ends up bound as "%10\%\_A%".
    t.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return EscolhasServicos(
        m_conexao,
        QStringLiteral(
            R"(select "CODPROD", coalesce("DESCRICAO", '') from "CADPROD" )"
            R"(where upper(coalesce("DESCRICAO", '')) like :texto order by "DESCRICAO", "CODPROD")"),
        {{QStringLiteral("texto"), QLatin1Char('%') + t + QLatin1Char('%')}});
}

bool PrestServPerDados::LerPeriodo(const QString& inicial, const QString& final, FiltroOSPeriodo& filtro) {
    const QDate ini = QDate::fromString(inicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(final.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Both dates are parsed before the filter is touched, so one bad date leaves the earlier
    // period whole.
    if (!ini.isValid() || !fim.isValid())
        return false;
    filtro.DataInicial = ini;
    filtro.DataFinal = fim;
    return true;
}

void PrestServPerDados::AplicarServicosMarcados(FiltroOSPeriodo& filtro) {
    // With no service marked, the option and supplier already chosen stay as they are.
    if (filtro.CodProds.isEmpty())
        return;
    filtro.Opcao = 0;
    filtro.CodForn = 0;
    filtro.NomeFornecedor.clear();
}

} // namespace talvex::services
