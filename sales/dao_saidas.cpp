/*
 * Builds and runs the statements on sales: reading them by column, route or number, changing
 * single columns, computing totals and merging several sales into one. Column names from the
 * caller pass a check before they enter the statement text, while values are bound as parameters.
 * Reads leave their rows in a shared query, so the next call on the same query replaces them.
 * Totals take two steps, one that sums the items and one that writes the sums into the sale, and
 * the merge does both inside a transaction.
 */
#include "sales/dao_saidas.h"

#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/own_transaction.h"
#include "sales/saidas_colunas.h"
#include "sales/saidas_sql.h"
#include "sales/sales_exceptions.h"

using talvex::registers::OwnTransaction;
using namespace talvex::sales;

namespace {

// Turns a blank code into NULL, so a comparison with it matches no row, where casting an empty
// text would fail. Statements that use it must bind :codvenda.
const char* const kCodigoVenda = R"(CAST(NULLIF(trim(:codvenda), '') AS integer))";

} // namespace

namespace talvex::sales {

// Sums without a group by, so there is one row even for a sale with no counted items; its sums are
// then null. A tax percent that is null fails its "> 0" test and adds 0. Substitution tax example:
// v = 100, IVA 40, PERCENTICMS_SUBST 18 and IVADESC 7 give 100 * 1.4 * 0.18 - 7 = 18.2 on a base
// of 140. Own ICMS: v = 100, PERCENTREDICMS 20 and PERCENTICMS 18 give a base of 80 and a tax of
// 14.4.
QString sqlSomasDaSaida() {
    // value = quantity x price; only items that count in the totals. The subtotal carries the items'
    // surcharges, as each item's total does.
    return QStringLiteral(R"SQL(
select sum(v + CAST(COALESCE("V_ACRESCIMO", 0) AS double precision)) as "vTotal",
  sum(case when "PERCENTPIS" > 0 then v * "PERCENTPIS" / 100 else 0 end) as "vPis",
  sum(case when "PERCENTPIS" > 0 then v else 0 end) as "vBasePis",
  sum(case when "PERCENTCOFINS" > 0 then v * "PERCENTCOFINS" / 100 else 0 end) as "vCofins",
  sum(case when "PERCENTCOFINS" > 0 then v else 0 end) as "vBaseCofins",
  sum(COALESCE("VALOR_FRETE", 0)) as "vFrete",
  sum(case when "NUMCFOP" like '5%' and "PERCENTICMS_SUBST" > 0 then v * (1 + COALESCE("IVA", 0) / 100)
      * "PERCENTICMS_SUBST" / 100 - v * COALESCE("IVADESC", 0) / 100 else 0 end) as "vICMS_ST",
  sum(case when "NUMCFOP" like '5%' and "PERCENTICMS_SUBST" > 0 then v * (1 + COALESCE("IVA", 0) / 100)
      else 0 end) as "vBaseICMS_ST",
  sum(v * COALESCE("PERCENTIPI", 0) / 100) as "vIPI",
  sum(case when "PERCENTIPI" > 0 then v else 0 end) as "vBaseIPI",
  sum(case when "PERCENTICMS" > 0 then v * (100 - COALESCE("PERCENTREDICMS", 0)) / 100 * "PERCENTICMS" / 100
      else 0 end) as "vICMS",
  sum(case when "PERCENTICMS" > 0 then v * (100 - COALESCE("PERCENTREDICMS", 0)) / 100 else 0 end)
      as "vBaseICMS",
  sum(COALESCE("V_DESC", 0)) as "vDesc"
from (select i.*, CAST(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" AS double precision) as v from "ITEMVENDA" i
      where i."CODVENDA" = :codvenda and i."SOMA_VALOR_ITEM" = true) itens
)SQL");
}

// The names read here must match the aliases in sqlSomasDaSaida. The given query decides the
// connection, and so the transaction, that the update belongs to.
void gravarTotaisDaSaida(const TDataSet& somas, TDBQuery& escrita, int codVenda) {
    const auto soma = [&](const char* nome) {
        return somas.FieldByName(QString::fromLatin1(nome)).AsFloat();
    };
    const auto r2 = [](double v) { return RoundTo(v, -2); };
    // PIS, COFINS and ICMS are stored but not added to the total, while IPI, freight and
    // substitution tax are. With items 100, discount 5, IPI 10, freight 8 and substitution tax
    // 18.2 the total is 131.2.
    const double total = soma("vTotal") - soma("vDesc") + soma("vIPI") + soma("vFrete") + soma("vICMS_ST");
    executarConsulta(
        escrita,
        QStringLiteral(R"(update "VENDAS" set "VALORPIS" = :pis, "VALORCOFINS" = :cofins, "VALORFRETE" = )"
                       R"(:frete, "VALORICMS_SUBST" = :st, "BASEICMS_SUBST" = :basest, "VALORICMS" = :icms, )"
                       R"("BASEICMS" = :baseicms, "IPI" = :ipi, "SUBTOTAL" = :subtotal, "DESCVALOR" = )"
                       R"(:desconto, "TOTAL" = :total where "CODVENDA" = :codvenda)"),
        {{QStringLiteral("pis"), r2(soma("vPis"))},
         {QStringLiteral("cofins"), r2(soma("vCofins"))},
         {QStringLiteral("frete"), r2(soma("vFrete"))},
         {QStringLiteral("st"), r2(soma("vICMS_ST"))},
         {QStringLiteral("basest"), r2(soma("vBaseICMS_ST"))},
         {QStringLiteral("icms"), r2(soma("vICMS"))},
         {QStringLiteral("baseicms"), r2(soma("vBaseICMS"))},
         {QStringLiteral("ipi"), r2(soma("vIPI"))},
         {QStringLiteral("subtotal"), r2(soma("vTotal"))},
         {QStringLiteral("desconto"), r2(soma("vDesc"))},
         {QStringLiteral("total"), total},
         {QStringLiteral("codvenda"), codVenda}});
}

} // namespace talvex::sales

// Copies the pointers only: the connection and the queries belong to the caller and have to
// outlive this object, as does the query given to the second constructor.
TModeloDAOSaida::TModeloDAOSaida(const talvex::sales::ConsultasSaida& consultas) : m_q(consultas) {}

TModeloDAOSaida::TModeloDAOSaida(const talvex::sales::ConsultasSaida& consultas, TDBQuery& escrita)
    : m_q(consultas), m_escrita(&escrita) {}

// ZQUpdate is the fallback, and ConsultarCFE leaves its row there too, so read that row before the
// next update.
TDBQuery& TModeloDAOSaida::escrita() const {
    return m_escrita ? *m_escrita : *m_q.ZQUpdate;
}

// A sequence value is used up once drawn, even if the transaction is rolled back, so numbers may
// be skipped. The call also replaces the rows Consultar left in ZQSaidas.
int TModeloDAOSaida::GetSequence() {
    TDBQuery& q = *m_q.ZQSaidas;
    abrirConsulta(q, QStringLiteral("select nextval('saidas_sequence')"), {});
    return q.Fields(0).AsInteger();
}

// Column names can't be bound as parameters, so each one goes through colunaPermitida before it
// becomes part of the text; "*" is the one exception and is matched as a whole. An empty AEmitente
// means no filter on the issuer.
void TModeloDAOSaida::Consultar(const QString& aCol, const QString& aValor, const QString& aSelCol,
                                const QString& AEmitente) {
    QStringList selecao;
    if (aSelCol.trimmed() == QLatin1String("*"))
        selecao << QStringLiteral("*");
    else
        for (const QString& c : aSelCol.split(u',', Qt::SkipEmptyParts))
            selecao << colunaPermitida(colunasVendas(), c);
    QString sql = QStringLiteral(R"(select %1 from "VENDAS" where %2 = :valor)")
                      .arg(selecao.join(QStringLiteral(", ")), colunaPermitida(colunasVendas(), aCol));
    QVariantMap params{{QStringLiteral("valor"), aValor}};
    if (!AEmitente.isEmpty()) {
        sql += QStringLiteral(R"( and "NOME_EMPRESA" = :emitente)");
        params.insert(QStringLiteral("emitente"), AEmitente);
    }
    abrirConsulta(*m_q.ZQSaidas, sql + QStringLiteral(R"( order by "DATA" desc)"), params);
}

void TModeloDAOSaida::Atualizar(const QString& aCol, const QString& aValor, const QString& aID) {
    executarConsulta(escrita(),
                     QStringLiteral(R"(update "VENDAS" set %1 = :valor where "CODVENDA" = %2)")
                         .arg(colunaPermitida(colunasVendas(), aCol), QLatin1String(kCodigoVenda)),
                     {{QStringLiteral("valor"), aValor}, {QStringLiteral("codvenda"), aID}});
}

// Changes the column in all sales of the client, not just one; a blank client code changes none.
void TModeloDAOSaida::AtualizarPorIDCliente(const QString& aCol, const QString& aValor,
                                            const QString& aIDCliente) {
    executarConsulta(escrita(),
                     QStringLiteral(R"(update "VENDAS" set %1 = :valor where "CODCLI" = )"
                                    R"(CAST(NULLIF(trim(:codcli), '') AS integer))")
                         .arg(colunaPermitida(colunasVendas(), aCol)),
                     {{QStringLiteral("valor"), aValor}, {QStringLiteral("codcli"), aIDCliente}});
}

// An empty result means that the sale doesn't exist or has no number yet.
void TModeloDAOSaida::ConsultarCFE(int aID) {
    abrirConsulta(*m_q.ZQUpdate,
                  QStringLiteral(
                      R"(select "N_CFE" from "VENDAS" where "CODVENDA" = :codvenda and "N_CFE" is not null)"),
                  {{QStringLiteral("codvenda"), aID}});
}

// Gives the highest stored value, not the next one. max with COALESCE returns a row in any case,
// so an unknown sale or a null column gives 0 without an emptiness check.
int TModeloDAOSaida::ObterSeqEvento(int aID) {
    TDBQuery& q = *m_q.ZQuery;
    abrirConsulta(
        q,
        QStringLiteral(R"(select COALESCE(max("IDLOTE_CCE"), 0) from "VENDAS" where "CODVENDA" = :codvenda)"),
        {{QStringLiteral("codvenda"), aID}});
    return q.Fields(0).AsInteger();
}

// The inner join drops a sale without a matching city, so 0 stands for an unknown sale, a missing
// city or a blank id.
int TModeloDAOSaida::ObterUF(const QString& aID) {
    TDBQuery& q = *m_q.ZQuery;
    abrirConsulta(
        q,
        QStringLiteral(R"(select cc."CODUF" from "VENDAS" v join "CADCIDADE" cc on cc."CODCIDADE" = )"
                       R"(v."CODCIDADE" where v."CODVENDA" = %1)")
            .arg(QLatin1String(kCodigoVenda)),
        {{QStringLiteral("codvenda"), aID}});
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// "Last" goes by the sale code, not by date: the answer is true when no sale with a higher code
// has the product. It doesn't check that the sale itself contains it.
bool TModeloDAOSaida::ObterSeUltimaVenda(const QString& aID, const QString& aCodProd) {
    TDBQuery& q = *m_q.ZQuery;
    abrirConsulta(q,
                  QStringLiteral(R"(select not exists (select 1 from "ITEMVENDA" where "CODVENDA" > %1 and )"
                                 R"("CODPROD" = CAST(NULLIF(trim(:codprod), '') AS integer)))")
                      .arg(QLatin1String(kCodigoVenda)),
                  {{QStringLiteral("codvenda"), aID}, {QStringLiteral("codprod"), aCodProd}});
    return q.Fields(0).AsBoolean();
}

// The name goes into the statement text, so only these two exact spellings pass. Each number is
// paired with the one before it: for 3, 4 and 7 the 3 has no predecessor and gives 2, the 4
// follows directly and gives nothing, and the 7 gives 5 and 6. A lowest number of 1 is left out,
// as it would give 0.
void TModeloDAOSaida::ConsultarNumeracaoPerdida(const QString& ACol) {
    if (ACol != QLatin1String("NF") && ACol != QLatin1String("N_CFE"))
        throw EValorNaoPermitido(QStringLiteral("Coluna de numeração inválida: '%1'").arg(ACol));
    // Every number of each gap; before the lowest number only the one just below it, as nothing says where
    // that numbering began.
    abrirConsulta(
        *m_q.ZQSaidas,
        QStringLiteral(R"(with n as (select distinct "%1" as num from "VENDAS" where "%1" is not null), )"
                       R"(g as (select num, lag(num) over (order by num) as ant from n) )"
                       R"(select generate_series(COALESCE(ant + 1, num - 1), num - 1) as numeracao from g )"
                       R"(where num <> 1 and COALESCE(ant, num - 2) < num - 1 order by 1)")
            .arg(ACol),
        {});
}

// The cast to date drops the time of day, so sales at any hour of the day count. The sellers come
// as a list and are compared as an array; with no matching sale the result is 0.
double TModeloDAOSaida::ConsultarTotalDescDiaVend(const QString& aDia, const QString& aIDVendedor) {
    TDBQuery& q = *m_q.ZQuery;
    abrirConsulta(
        q,
        QStringLiteral(R"(select COALESCE(sum("DESCVALOR"), 0) from "VENDAS" where CAST("DATA" AS date) = )"
                       R"(:dia and "CODVEND" = any(CAST(:vendedores AS integer[])))"),
        {{QStringLiteral("dia"), dataDoTexto(aDia)},
         {QStringLiteral("vendedores"), listaDeCodigos(aIDVendedor)}});
    return q.Fields(0).AsFloat();
}

// Both ends of the period are included, and a null DELETADO counts as not deleted. The left join
// keeps sales whose client row is missing, with null names. The route is cast as it comes, without
// the blank to NULL step used for sale codes.
void TModeloDAOSaida::ConsultarPorRota(const QString& aIdRota, const QString& aDataInicial,
                                       const QString& aDataFinal, const QString& aCodVend) {
    abrirConsulta(
        *m_q.ZQSaidas,
        QStringLiteral(R"(select v."CODVENDA", v."NF", v."TOTAL", v."DATA_ENTREGA", c."RAZAOSOC", c."NOME" )"
                       R"(from "VENDAS" v left join "CADCLI" c on c."CODCLI" = v."CODCLI" where )"
                       R"(COALESCE(v."DELETADO", false) = false and v."ID_ROTA" = CAST(:rota AS integer) )"
                       R"(and v."DATA_ENTREGA" between :inicio and :fim and v."CODVEND" = )"
                       R"(any(CAST(:vendedores AS integer[])) order by v."CODVENDA")"),
        {{QStringLiteral("rota"), aIdRota},
         {QStringLiteral("inicio"), dataDoTexto(aDataInicial)},
         {QStringLiteral("fim"), dataDoTexto(aDataFinal)},
         {QStringLiteral("vendedores"), listaDeCodigos(aCodVend)}});
}

// Unlike the overload with a period, this one also depends on the FinanceiroEfetivado property, so
// set it before the call. The condition is appended behind the last test, so its text has to bring
// its own "and" and may not need further parameters.
void TModeloDAOSaida::ConsultarPorRota(const QString& aIdRota, const QString& aDataEntrega) {
    abrirConsulta(
        *m_q.ZQSaidas,
        QStringLiteral(R"(select v."CODVENDA", v."NF", v."TOTAL", c."RAZAOSOC", c."NOME" from "VENDAS" v )"
                       R"(left join "CADCLI" c on c."CODCLI" = v."CODCLI" where COALESCE(v."DELETADO", )"
                       R"(false) = false and v."ID_ROTA" = CAST(:rota AS integer) and v."DATA_ENTREGA" = )"
                       R"(:entrega)") +
            condicaoFinanceiroEfetivado(FinanceiroEfetivado) + QStringLiteral(R"( order by v."CODVENDA")"),
        {{QStringLiteral("rota"), aIdRota}, {QStringLiteral("entrega"), dataDoTexto(aDataEntrega)}});
}

// Strips the non-digits from each order number and adds 1 to the largest: "A-0042" counts as 42
// and gives 43. Texts without digits become NULL, which max ignores, and an empty table gives 1.
// The cast to numeric leaves room for digit strings too long for an integer.
QString TModeloDAOSaida::GetNumeroPedido() {
    TDBQuery& q = *m_q.ZQuery;
    abrirConsulta(
        q,
        QStringLiteral(R"(select COALESCE(max(CAST(NULLIF(regexp_replace("N_PEDIDO", '\D', '', 'g'), '') )"
                       R"(AS numeric)), 0) + 1 from "VENDAS")"),
        {});
    return q.Fields(0).AsString();
}

// Because the merge runs in a separate session, it doesn't see changes still uncommitted on the
// work connection.
int TModeloDAOSaida::Agrupar(const QString& aIDs) {
    int novo = 0;
    // Its own session: the commit carries the merge only.
    OwnTransaction::Run(*m_q.ZConnectionDB, [&](OwnTransaction& t) { novo = Agrupar(aIDs, t); });
    return novo;
}

// Copies the first listed sale as the model for the new one, then adds the items of all listed
// sales and recomputes the totals. The source sales stay as they are. An exception leaves the
// method before the caller can commit the partial merge.
int TModeloDAOSaida::Agrupar(const QString& aIDs, OwnTransaction& t) {
    const QList<int> codigos = codigosDaLista(aIDs);
    if (codigos.isEmpty())
        throw EValorNaoPermitido(QStringLiteral("Nenhuma saída para agrupar."));
    // mid(1) leaves out the first column, which has to be the key, so that the database gives the
    // new sale its own code. The copy list is built in this same order, because insert and select
    // pair their columns by position.
    const QStringList vendas = colunasVendas().mid(1);
    QStringList copia;
    for (const QString& c : vendas) {
        if (c == QLatin1String("DATA") || c == QLatin1String("DATANF"))
            copia << QStringLiteral("CAST(current_date AS timestamp)");
        else if (c == QLatin1String("DADOSADIC"))
            copia << QStringLiteral("CAST(:dadosadic AS varchar)");
        else if (c == QLatin1String("COD_SAIDA_NF_GRUPO"))
            copia << QStringLiteral("CAST(:lista AS text)");
        else if (c == QLatin1String("ESTOQUE_NF_GRUPO"))
            copia << QStringLiteral("true");
        else
            copia << u'"' + c + u'"';
    }
    QStringList itens;
    // CODVENDA is skipped as well, since the insert below names it itself and fills it with the
    // new code.
    for (const QString& c : colunasItemVenda().mid(1))
        if (c != QLatin1String("CODVENDA"))
            itens << u'"' + c + u'"';
    const auto aspas = [](const QStringList& l) {
        QStringList r;
        for (const QString& c : l)
            r << u'"' + c + u'"';
        return r.join(QStringLiteral(", "));
    };
    int novo = 0;
    novo = t.ExecSQLScalar(
                QStringLiteral(R"(insert into "VENDAS" (%1) select %2 from "VENDAS" where )"
                               R"("CODVENDA" = :modelo returning "CODVENDA")")
                    .arg(aspas(vendas), copia.join(QStringLiteral(", "))),
                {{QStringLiteral("dadosadic"), QStringLiteral("Referente aos códigos de Saída: ") + aIDs},
                 {QStringLiteral("lista"), aIDs},
                 {QStringLiteral("modelo"), codigos.first()}})
               .toInt();
    // If the model sale doesn't exist, the insert adds no row and returns no code, which reads as
    // 0. Stopping here keeps items from being attached to sale 0.
    if (novo == 0)
        throw EValorNaoPermitido(QStringLiteral("Saída %1 não encontrada.").arg(codigos.first()));
    const QString colunas = itens.join(QStringLiteral(", "));
    // Items follow the order of the list and, within a sale, that of ID_ITEMVENDA. A listed code
    // without items adds nothing and raises no error.
    for (int cod : codigos)
        t.ExecSQL(
            QStringLiteral(R"(insert into "ITEMVENDA" ("CODVENDA", %1) select :novo, %1 from "ITEMVENDA" )"
                           R"(where "CODVENDA" = :origem order by "ID_ITEMVENDA")")
                .arg(colunas),
            {{QStringLiteral("novo"), novo}, {QStringLiteral("origem"), cod}});
    // The new rows aren't committed yet, so only this transaction's connection can see them. The
    // sums have to be written because the copied totals are those of the model sale alone.
    TDBQuery somas(&t.Conexao());
    abrirConsulta(somas, sqlSomasDaSaida(), {{QStringLiteral("codvenda"), novo}});
    TDBQuery escrita(&t.Conexao());
    gravarTotaisDaSaida(somas, escrita, novo);
    return novo;
}

// The statement compares :codvenda without a cast, so the text is turned into an integer here
// first. The row stays in ZQuery for AtualizarTotalizadores.
void TModeloDAOSaida::Somar(const QString& aID) {
    bool ok = false;
    const int cod = aID.trimmed().toInt(&ok);
    if (!ok)
        throw EValorNaoPermitido(QStringLiteral("Código de saída inválido: '%1'").arg(aID));
    abrirConsulta(*m_q.ZQuery, sqlSomasDaSaida(), {{QStringLiteral("codvenda"), cod}});
}

// Call Somar for the same sale right before this: the sums are taken from whatever row ZQuery
// holds, and aID only selects the sale to write. ObterUF, ObterSeqEvento, ObterSeUltimaVenda,
// GetNumeroPedido and ConsultarTotalDescDiaVend reuse ZQuery and would replace the sums. Writing
// goes through ZQuery2 so that the row being read stays open.
void TModeloDAOSaida::AtualizarTotalizadores(const QString& aID) {
    bool ok = false;
    const int cod = aID.trimmed().toInt(&ok);
    if (!ok)
        throw EValorNaoPermitido(QStringLiteral("Código de saída inválido: '%1'").arg(aID));
    gravarTotaisDaSaida(*m_q.ZQuery, *m_q.ZQuery2, cod);
}
