/*
 * Searches quotes by text, status and period, and serves the list, its total and the items of one
 * quote. A single condition, built from Filtros with its parameters, feeds both the list and the
 * sum, so the two cover the same quotes. The items depend on the list's current row, which is why
 * the list is opened first. The searches end with a rollback, and the datasets go on being read
 * after it. Duplicating is left to TModeloDAOOrc and followed by a new search.
 */
#include "commerce/quotes/cons_orc.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/modelo_dao_orc.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QStringList>

namespace talvex::commerce {

namespace {

// The quote "o" with its customer "c", seller "v" and vehicle "ve"; left joins, so that a customer without
// register (code 0) and a seller no longer registered still list their quotes.
const char* const kOrigemConsOrc =
    R"( from "ORC" o left join "CADCLI" c on c."CODCLI" = o."CODCLI" and o."CODCLI" <> 0 )"
    R"(left join "CADVEND" v on v."CODVEND" = o."CODVEND" )"
    R"(left join "CADVEICULO" ve on ve."CODVEICULO" = o."CODVEICULO" and ve."CODCLI" = o."CODCLI")";

// Builds the where clause and fills p along with it, so each placeholder added has its value. The
// first two conditions are unconditional, which keeps the clause from being empty.
QString condicao(const FiltrosConsOrc& f, int codOrc, QVariantMap& p) {
    QStringList w;
    // Quotes the newer screens marked deleted are nobody's proposal any more.
    w << QStringLiteral(R"(not COALESCE(o."DELETADO", false))");
    // One text is looked for in four places. COALESCE matters when the text is empty: the pattern
    // "%%" matches '' but not null, so a quote with none of the four filled in is still listed.
    w << QStringLiteral(
        R"((upper(COALESCE(c."RAZAOSOC", '')) like :t or upper(COALESCE(v."NOME", '')) like :t )"
        R"(or upper(COALESCE(o."NOME_ORC", '')) like :t or upper(COALESCE(o."PLACA_CLI", '')) like :t))");
    p.insert(QStringLiteral("t"), QLatin1Char('%') + f.Texto.toUpper() + QLatin1Char('%'));
    const QString status = StatusConsOrc(f.Status);
    if (!status.isEmpty()) {
        w << QStringLiteral(R"(o."STATUS" = :status)");
        p.insert(QStringLiteral("status"), status);
    }
    // Dates only: a bound day runs from its midnight to the next.
    if (f.DataInicial.isValid()) {
        w << QStringLiteral(R"(o."DATA" >= :dataInicial)");
        p.insert(QStringLiteral("dataInicial"), QDateTime(f.DataInicial, QTime(0, 0)));
    }
    // The upper bound is the next midnight, exclusive: a final date of 31/01 gives DATA < 01/02
    // 00:00, which keeps a quote issued on 31/01 at 18:40.
    if (f.DataFinal.isValid()) {
        w << QStringLiteral(R"(o."DATA" < :dataFinal)");
        p.insert(QStringLiteral("dataFinal"), QDateTime(f.DataFinal.addDays(1), QTime(0, 0)));
    }
    // The code narrows the other filters and does not replace them, so a quote outside the period
    // is not found by its code either.
    if (codOrc > 0) {
        w << QStringLiteral(R"(o."CODVENDA" = :cod)");
        p.insert(QStringLiteral("cod"), codOrc);
    }
    return QStringLiteral(" where ") + w.join(QStringLiteral(" and "));
}

} // namespace

// Choice 0 and any unknown number give an empty text, which condicao takes as no status condition.
QString StatusConsOrc(int escolha) {
    switch (escolha) {
    case 1:
        return QString::fromUtf8(kStatusEmNegociacao);
    case 2:
        return QStringLiteral("APROVADO");
    case 3:
        return QStringLiteral("NÃO APROVADO");
    case 4:
        return QStringLiteral("FINALIZADO");
    default:
        break;
    }
    return {};
}

ConsOrcDados::ConsOrcDados(TDBConnection& conexao) : m_conexao(conexao) {
    m_lista = std::make_unique<TDBQuery>(&conexao);
    m_itens = std::make_unique<TDBQuery>(&conexao);
    m_consulta = std::make_unique<TDBQuery>(&conexao);
    m_fonteLista = std::make_unique<TDataSource>(m_lista.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    // The number in six digits, the issue day, money in two decimals and quantities whole, as the grids show
    // them.
    m_lista->AfterOpen = [](TDataSet& d) {
        comum::duasCasas({QStringLiteral("TOTAL")})(d);
        d.FieldByName(QStringLiteral("CODVENDA")).DisplayFormat = QStringLiteral("000000");
        d.FieldByName(QStringLiteral("DATA")).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };
    m_itens->AfterOpen = [](TDataSet& d) {
        comum::duasCasas(
            {QStringLiteral("VALOR"), QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("total_item")})(d);
        d.FieldByName(QStringLiteral("ITEMVEN_QTDE")).DisplayFormat = QStringLiteral("0");
    };
    // Shares m_consulta with the sum in Pesquisar, which closes it after use. The header declares
    // the DAO after the query, so it is destroyed first and its reference stays valid.
    m_orcDAO = std::make_unique<TModeloDAOOrc>(conexao, *m_consulta);
}

ConsOrcDados::~ConsOrcDados() = default;

// Gives 0 for a closed or empty list, which Duplicar takes as nothing to copy.
int ConsOrcDados::CodVendaAtual() const {
    return m_lista->Active() && !m_lista->IsEmpty()
               ? m_lista->FieldByName(QStringLiteral("CODVENDA")).AsInteger()
               : 0;
}

void ConsOrcDados::Pesquisar(int codOrc) {
    QVariantMap p;
    const QString onde = condicao(Filtros, codOrc, p);
    // The 6 in the order by is the position of the NOME expression, so a column added before it
    // would change the sort. NOME is the name typed on the quote when the customer has code 0 or
    // is not found.
    comum::abrir(
        *m_lista,
        QStringLiteral(R"(select o."CODVENDA", o."DATA", o."TOTAL", o."STATUS", o."NOME_ORC", )"
                       R"(CASE WHEN COALESCE(o."CODCLI", 0) = 0 OR c."CODCLI" IS NULL THEN o."NOME_ORC" )"
                       R"(ELSE c."NOME" END as "NOME", o."CODCLI", c."TEL", o."TEL_ORC", o."PLACA_CLI", )"
                       R"(v."NOME" as "VENDEDOR", ve."MODELO", ve."PLACA")") +
            QLatin1String(kOrigemConsOrc) + onde +
            QStringLiteral(R"( order by o."DATA" desc, 6, o."CODVENDA" desc)"),
        p);
    // A search by code comes from a click on an item, whose quote's items are already on display,
    // so they are left alone.
    if (codOrc <= 0)
        ConsultarItens();
    comum::abrir(*m_consulta,
                 QStringLiteral(R"(select COALESCE(sum(o."TOTAL"), 0) as totalorc)") +
                     QLatin1String(kOrigemConsOrc) + onde,
                 p);
    m_total = m_consulta->Fields(0).AsFloat();
    m_consulta->Close();
    // Ends the read transaction. Anything uncommitted on this connection is lost with it, so no
    // pending edit may share the connection.
    m_conexao.Rollback();
}

// The line total is rounded to four places in SQL, 2 at 1.23456 giving 2.4691, and a missing
// quantity or price counts as 0. With no current quote the code is 0.
void ConsOrcDados::ConsultarItens() {
    comum::abrir(
        *m_itens,
        QStringLiteral(
            R"(select i."ID_ITEMORC", i."CODPROD", i."DESC_ITEM", i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", )"
            R"(p."VALOR", i."CODVENDA", round(CAST(COALESCE(i."ITEMVEN_QTDE", 0) * )"
            R"(COALESCE(i."ITEMVEN_PRECO", 0) AS numeric), 4) as total_item from "ITEMORC" i )"
            R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = :c )"
            R"(order by i."DESC_ITEM", i."ID_ITEMORC")"),
        {{QStringLiteral("c"), CodVendaAtual()}});
    m_conexao.Rollback();
}

void ConsOrcDados::SoOrcamentoDoItem() {
    if (!m_itens->Active() || m_itens->IsEmpty())
        return;
    Pesquisar(m_itens->FieldByName(QStringLiteral("CODVENDA")).AsInteger());
}

// Returns 0 without a message when nothing is selected and the list has no current row.
int ConsOrcDados::Duplicar(const QList<int>& selecionados) {
    if (selecionados.size() >= 2) {
        ShowMessage(QStringLiteral("Selecione somente um orçamento para duplicar!"));
        return 0;
    }
    const int origem = selecionados.isEmpty() ? CodVendaAtual() : selecionados.first();
    if (origem <= 0)
        return 0;
    const int novo = m_orcDAO->Duplicar(QString::number(origem));
    // Searches under the filters in force, so the copy is listed only if it meets them.
    Pesquisar();
    return novo;
}

} // namespace talvex::commerce
