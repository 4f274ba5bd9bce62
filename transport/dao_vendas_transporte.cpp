/*
 * Looks up and updates sales for the transport screens, and sums the taxes of a sale's items. The
 * sales selections stay open in m_saidas, each replacing the one before, so a caller must finish
 * reading one before asking for the next. The state look-up and the item sums use m_query instead,
 * and leave an open selection alone. Column names given by callers pass through colunaVendas
 * before they enter a statement, while values are bound.
 */
#include "transport/dao_vendas_transporte.h"

#include "fiscaltables/fiscal_utils.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/transport_exceptions.h"

#include <QRegularExpression>

namespace talvex::transport {

namespace {

// A list of codes as one bound text, read back as an integer array by the statement.
QString listaInteiros(const QList<int>& v) {
    // Codes 3, 7 and 12 become 3,7,12, which string_to_array splits again on the comma. An empty
    // list gives an array without elements, so the statements using it match no seller instead of
    // all of them.
    QStringList r;
    for (int i : v)
        r << QString::number(i);
    return r.join(QLatin1Char(','));
}

} // namespace

// Lets callers write a column with or without its quotes. Outer spaces go first, then one
// surrounding pair.
QString SemAspas(QString nome) {
    nome = nome.trimmed();
    // The length test keeps a lone quote mark, which both starts and ends with itself, from being
    // taken for a pair.
    if (nome.size() >= 2 && nome.startsWith(QLatin1Char('"')) && nome.endsWith(QLatin1Char('"')))
        nome = nome.mid(1, nome.size() - 2);
    return nome;
}

ConsultasVendasTransporte::ConsultasVendasTransporte(TDBConnection& conexao)
    : m_conexao(conexao), m_query(std::make_unique<TDBQuery>(&conexao)),
      m_saidas(std::make_unique<TDBQuery>(&conexao)) {}

ConsultasVendasTransporte::~ConsultasVendasTransporte() = default;

// Turns a caller's column name into a quoted identifier, or raises when the sales table has no
// such column. Names cannot be bound as parameters, so every caller-chosen one must come through
// here.
QString ConsultasVendasTransporte::colunaVendas(const QString& nome) {
    const QString c = SemAspas(nome);
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The pattern is tested first, so a malformed name costs no query. The catalog comparison is
    // exact, case included: codcli does not pass for CODCLI. A positive attnum leaves out system
    // columns, and dropped columns, which stay in the catalog, are excluded too. If the table
    // itself is not found, the count is 0 and the name is refused.
    const bool existe =
        identificador.match(c).hasMatch() &&
        m_conexao
                .ExecSQLScalar(
                    QStringLiteral("select count(*) from pg_catalog.pg_attribute where attrelid = "
                                   "to_regclass('public.\"VENDAS\"') and attname = :c and attnum > 0 "
                                   "and not attisdropped"),
                    {{QStringLiteral("c"), c}})
                .toInt() > 0;
    if (!existe)
        throw EValorNaoPermitido(QStringLiteral("A coluna \"%1\" não existe na tabela de vendas.").arg(c));
    // The quotes are put back because PostgreSQL would otherwise fold the uppercase name to
    // lowercase and miss the column.
    return QLatin1Char('"') + c + QLatin1Char('"');
}

// Selects the listed columns, separated by commas, of the sales whose aCol equals the value.
// Deleted sales are not filtered out, and a null value matches nothing, since SQL equality with
// null is never true.
void ConsultasVendasTransporte::Consultar(const QString& aCol, const QVariant& aValor,
                                          const QString& aSelCol) {
    QStringList selecao;
    // The star is accepted only on its own; within a list it would fail the column check.
    if (aSelCol.trimmed() == QLatin1String("*"))
        selecao << QStringLiteral("*");
    else
        for (const QString& c : aSelCol.split(QLatin1Char(','), Qt::SkipEmptyParts))
            selecao << colunaVendas(c);
    // Reached by an empty list or one of bare commas, which would otherwise leave the select
    // without columns.
    if (selecao.isEmpty())
        throw EValorNaoPermitido(QStringLiteral("Nenhuma coluna de vendas escolhida."));
    TDBQuery& q = *m_saidas;
    q.Close();
    // aCol is checked here, after the close: refusing it leaves m_saidas closed, while a refused
    // selection column above leaves the earlier result open.
    q.SQL.SetText(QStringLiteral(R"(select %1 from "VENDAS" where %2 = :valor)")
                      .arg(selecao.join(QStringLiteral(", ")), colunaVendas(aCol)));
    q.ParamByName(QStringLiteral("valor")).SetValue(aValor);
    q.Open();
}

// An empty result means either that the sale does not exist or that it has no N_CFE.
void ConsultasVendasTransporte::ConsultarCFE(int aID) {
    TDBQuery& q = *m_saidas;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select "N_CFE" from "VENDAS" where "N_CFE" is not null and "CODVENDA" = :codVenda)"));
    q.ParamByName(QStringLiteral("codVenda")).SetAsInteger(aID);
    q.Open();
}

// Writes the same value to every sale of the customer, deleted ones included. The column is
// checked before the statement runs, so a refused name changes nothing.
int ConsultasVendasTransporte::AtualizarPorIDCliente(const QString& aCol, const QVariant& aValor,
                                                     int aIDCliente) {
    return m_conexao.ExecSQL(
        QStringLiteral(R"(update "VENDAS" set %1 = :valor where "CODCLI" = :cli)").arg(colunaVendas(aCol)),
        {{QStringLiteral("valor"), aValor}, {QStringLiteral("cli"), aIDCliente}});
}

// The inner join drops a sale whose customer is not registered, and a sale with DELETADO null is
// left out as well.
void ConsultasVendasTransporte::ConsultarPorRota(int aIdRota, const QDate& aDataEntrega) {
    TDBQuery& q = *m_saidas;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select v."CODVENDA", v."NF", v."TOTAL", c."RAZAOSOC", c."NOME" from "VENDAS" v join "CADCLI" c )"
        R"(using("CODCLI") where v."DATA_ENTREGA" = :data and v."ID_ROTA" = :rota and v."DELETADO" = false )"
        R"(order by v."CODVENDA")"));
    q.ParamByName(QStringLiteral("data")).SetAsDate(aDataEntrega);
    q.ParamByName(QStringLiteral("rota")).SetAsInteger(aIdRota);
    q.Open();
}

// Both ends of the period are included, so the same date twice selects a single day. Unlike the
// one-day form, it also returns the delivery date and keeps only the sellers listed.
void ConsultasVendasTransporte::ConsultarPorRota(int aIdRota, const QDate& aDataInicial,
                                                 const QDate& aDataFinal, const QList<int>& aCodVend) {
    TDBQuery& q = *m_saidas;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select v."CODVENDA", v."NF", v."TOTAL", v."DATA_ENTREGA", c."RAZAOSOC", c."NOME" from "VENDAS" v )"
        R"(join "CADCLI" c using("CODCLI") where v."DATA_ENTREGA" >= :ini and v."DATA_ENTREGA" <= :fim and )"
        R"(v."ID_ROTA" = :rota and v."DELETADO" = false and v."CODVEND" = ANY (string_to_array(:vend, ',')::integer[]) )"
        R"(order by v."CODVENDA")"));
    q.ParamByName(QStringLiteral("ini")).SetAsDate(aDataInicial);
    q.ParamByName(QStringLiteral("fim")).SetAsDate(aDataFinal);
    q.ParamByName(QStringLiteral("rota")).SetAsInteger(aIdRota);
    q.ParamByName(QStringLiteral("vend")).SetAsString(listaInteiros(aCodVend));
    q.Open();
}

// The cast to date ignores any time of day in DATA, so the whole day counts. No matching sale
// gives 0; deleted sales are not filtered out here.
double ConsultasVendasTransporte::ConsultarTotalDescDiaVend(const QDate& aDia,
                                                            const QList<int>& aIDVendedor) {
    return m_conexao
        .ExecSQLScalar(QStringLiteral(R"(select coalesce(sum("VENDAS"."DESCVALOR"), 0) as valor_desconto )"
                                      R"(from "VENDAS" where "VENDAS"."DATA"::date = :dia and )"
                                      R"("VENDAS"."CODVEND" = ANY (string_to_array(:vend, ',')::integer[]))"),
                       {{QStringLiteral("dia"), aDia}, {QStringLiteral("vend"), listaInteiros(aIDVendedor)}})
        .toDouble();
}

// The state code comes from the city recorded on the sale, not from the customer. A missing sale,
// or one whose city is not found, gives 0.
int ConsultasVendasTransporte::ObterUF(int aID) {
    TDBQuery& q = *m_query;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select cc."CODUF" from "VENDAS" v join "CADCIDADE" cc using ("CODCIDADE") where "CODVENDA" = :id)"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    q.Open();
    return q.IsEmpty() ? 0 : int(q.FieldByName(QStringLiteral("CODUF")).AsInteger());
}

// Leaves the sums open in m_query. A 10 x 5 item with CFOP 5xxx, IVA 40, ST rate 18 and IVADESC 12
// has an ST base of 70 and an ST of 12.6 - 6 = 6.6. The 6xxx items deduct the rate found for the
// sale's state instead of IVADESC.
void ConsultasVendasTransporte::Somar(int aID, iModeloFiscalUtils& fiscal) {
    // Must run before the query is prepared: ObterUF uses the same m_query and would replace the
    // statement. A sale without a state passes 0 to the look-up.
    const double aliquota = fiscal.ObterAliqICMSIntEst(ObterUF(aID));
    TDBQuery& q = *m_query;
    q.Close();
    // Q*P is the item's value; the four ICMS-ST pairs stand one after the other under the same names.
    q.SQL.SetText(QStringLiteral(R"SQL(
select sum(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO") as "vTotal",
  sum(case when i."PERCENTPIS" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * i."PERCENTPIS" / 100 else 0 end) as "vPis",
  sum(case when i."PERCENTPIS" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" else 0 end) as "vBasePis",
  sum(case when i."PERCENTCOFINS" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * i."PERCENTCOFINS" / 100 else 0 end) as "vCofins",
  sum(case when i."PERCENTCOFINS" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" else 0 end) as "vBaseCofins",
  sum(coalesce(i."VALOR_FRETE", 0)) as "vFrete",
  sum(case when i."NUMCFOP" like '5%' and i."PERCENTICMS_SUBST" > 0 then
    i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * (1 + coalesce(i."IVA", 0) / 100) * i."PERCENTICMS_SUBST" / 100
    - i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * coalesce(i."IVADESC", 0) / 100 else 0 end) as "vICMS_ST",
  sum(case when i."NUMCFOP" like '5%' and i."PERCENTICMS_SUBST" > 0 then
    i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * (1 + coalesce(i."IVA", 0) / 100) else 0 end) as "vBaseICMS_ST",
  sum(case when i."NUMCFOP" like '6%' and i."TIPO_VENDA" = 'REVENDA' and i."PERCENTICMS_SUBST" > 0 then
    i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * (1 + coalesce(i."IVA", 0) / 100) * i."PERCENTICMS_SUBST" / 100
    - i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * :aliq / 100 else 0 end) as "vICMS_ST",
  sum(case when i."NUMCFOP" like '6%' and i."TIPO_VENDA" = 'REVENDA' and i."PERCENTICMS_SUBST" > 0 then
    i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * (1 + coalesce(i."IVA", 0) / 100) else 0 end) as "vBaseICMS_ST",
  sum(case when i."NUMCFOP" like '6%' and i."TIPO_VENDA" = 'CONSUMO' and i."PERCENTICMS_SUBST" > 0 then
    i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * i."PERCENTICMS_SUBST" / 100
    - i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * :aliq / 100 else 0 end) as "vICMS_ST",
  sum(case when i."NUMCFOP" like '6%' and i."TIPO_VENDA" = 'CONSUMO' and i."PERCENTICMS_SUBST" > 0 then
    i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" else 0 end) as "vBaseICMS_ST",
  sum(case when i."TIPO_VENDA" = 'DOAÇÃO' and i."PERCENTICMS_SUBST" > 0 then
    (i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO") / coalesce(nullif(i."IVA", 0), 1) * i."PERCENTICMS_SUBST" / 100 else 0 end) as "vICMS_ST",
  sum(case when i."TIPO_VENDA" = 'DOAÇÃO' and i."PERCENTICMS_SUBST" > 0 then
    (i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO") / coalesce(nullif(i."IVA", 0), 1) else 0 end) as "vBaseICMS_ST",
  sum(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * coalesce(i."PERCENTIPI", 0) / 100) as "vIPI",
  sum(case when i."PERCENTIPI" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" else 0 end) as "vBaseIPI",
  sum(case when i."PERCENTICMS" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * (100 - coalesce(i."PERCENTREDICMS", 0)) / 100
    * i."PERCENTICMS" / 100 else 0 end) as "vICMS",
  sum(case when i."PERCENTICMS" > 0 then i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" * (100 - coalesce(i."PERCENTREDICMS", 0)) / 100
    else 0 end) as "vBaseICMS",
  sum(coalesce(i."V_DESC", 0)) as "vDesc"
from "ITEMVENDA" i where i."CODVENDA" = :id and i."SOMA_VALOR_ITEM" = true)SQL"));
    // Only items flagged SOMA_VALOR_ITEM enter the sums. With none, the single row still comes
    // back, but its sums are null, not 0.
    q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    // One binding serves both places where the statement uses the rate, the resale and the
    // consumption items of CFOP 6xxx.
    q.ParamByName(QStringLiteral("aliq")).SetAsFloat(aliquota);
    q.Open();
}

} // namespace talvex::transport
