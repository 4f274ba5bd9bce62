/*
 * Turns the report properties of the sales object into one select over sales and their items, as
 * statement text and a separate map of values. The two methods test the same properties under the
 * same conditions, so that each marker in the text has its value; a filter changed in one has to
 * change in the other. Set the properties first and don't alter them between the two calls. The
 * statement isn't executed here.
 */
#include "sales/dao_saidas.h"

#include "data/colunas_cliente.h"
#include "data/tdm.h"
#include "sales/saidas_colunas.h"

using namespace talvex::sales;

namespace {

// Per item: value, and the ICMS-ST of items within the state.
const char* const kValor = R"(CAST(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" AS double precision))";

// The discount is stored once per sale, but the join repeats the sale for each item, so every item
// carries only its share. With SUBTOTAL 200 and DESCVALOR 20, an item worth 50 takes 50 / 200 * 20
// = 5. A SUBTOTAL of 0 or null skips the division. The value expression is put into the tax text
// first, then both go into the sums in one step.
QString agruparSomas() {
    const QString v = QString::fromLatin1(kValor);
    const QString st =
        QStringLiteral(
            R"(case when i."NUMCFOP" like '5%' and i."PERCENTICMS_SUBST" > 0 then %1 * (1 + COALESCE(i."IVA", 0) / )"
            R"(100) * i."PERCENTICMS_SUBST" / 100 - %1 * COALESCE(i."IVADESC", 0) / 100 else 0 end)")
            .arg(v);
    return QStringLiteral(
               R"(sum(%1) as "valorSubTotal", )"
               R"(sum(case when i."PERCENTPIS" > 0 then %1 * i."PERCENTPIS" / 100 else 0 end) as "vPis", )"
               R"(sum(case when i."PERCENTPIS" > 0 then %1 else 0 end) as "vBasePis", )"
               R"(sum(case when i."PERCENTCOFINS" > 0 then %1 * i."PERCENTCOFINS" / 100 else 0 end) as "vCofins", )"
               R"(sum(case when i."PERCENTCOFINS" > 0 then %1 else 0 end) as "vBaseCofins", )"
               R"(sum(COALESCE(i."VALOR_FRETE", 0)) as "vFrete", )"
               R"(sum(%2) as "vICMS_ST", )"
               R"(sum(case when i."NUMCFOP" like '5%' and i."PERCENTICMS_SUBST" > 0 then %1 * (1 + )"
               R"(COALESCE(i."IVA", 0) / 100) else 0 end) as "vBaseICMS_ST", )"
               R"(sum(%1) + sum(%2) - sum(case when v."SUBTOTAL" <> 0 then %1 / v."SUBTOTAL" * )"
               R"(COALESCE(v."DESCVALOR", 0) else 0 end) as "valorTotal")")
        .arg(v, st);
}

// Expects at least one flag to be set, which the caller checks; with neither, the last return
// would still filter. With both set, either state is enough. The status is a text column and is
// trimmed before the comparison.
QString agruparEstadoDoc(bool autorizado, bool cancelado) {
    if (autorizado && cancelado)
        return QStringLiteral(
            R"((trim(v."STATUS_COD_ENV") in ('100', '101') or v."C_STAT_CFE" in (6000, 7000, )"
            R"(100, 101)))");
    if (autorizado)
        return QStringLiteral(R"((trim(v."STATUS_COD_ENV") = '100' or v."C_STAT_CFE" in (6000, 100)))");
    return QStringLiteral(R"((trim(v."STATUS_COD_ENV") = '101' or v."C_STAT_CFE" in (7000, 101)))");
}

} // namespace

namespace talvex::sales {

// tvTodos gives an empty text, which must not be bound as a filter; the callers leave the
// condition out instead.
QString TextoTipoVenda(TTipoVenda tipo) {
    switch (tipo) {
    case TTipoVenda::tvVenda:
        return QStringLiteral("Venda");
    case TTipoVenda::tvBonificacao:
        return QStringLiteral("Bonificação");
    case TTipoVenda::tvTroca:
        return QStringLiteral("Troca");
    case TTipoVenda::tvTodos:
        break;
    }
    return {};
}

EscolhaTripla EscolhaDoEstado(Qt::CheckState estado) {
    switch (estado) {
    case Qt::Checked:
        return EscolhaTripla::Marcada;
    case Qt::Unchecked:
        return EscolhaTripla::Desmarcada;
    case Qt::PartiallyChecked:
        break;
    }
    return EscolhaTripla::Qualquer;
}

} // namespace talvex::sales

QString TModeloDAOSaida::GetSQLAgrupar() const {
    // A lambda, so that the client columns are fetched only for the groupings that show them.
    const auto clientes = [this] {
        return talvex::data::ColunasCliente(*m_q.ZConnectionDB, QStringLiteral("c"));
    };
    QString colunas = agruparSomas();
    QString agrupar, ordem;
    // For tcSomatoria both the grouping and the order stay empty, so the query returns a single
    // row of sums over everything that passes the filters.
    if (TipoConsulta == TTipoConsulta::tcItens) {
        switch (TipoAgrupamento) {
        case TTipoAgrupamento::taVendedor:
            colunas += QStringLiteral(R"(, vd.*, vd."NOME" as "NomeVendedor")");
            // Selecting vd.* while grouping by CODVEND alone works in PostgreSQL only if CODVEND
            // is the primary key of the table. Sales without a seller fall together into one group
            // with null columns.
            agrupar = QStringLiteral(R"(vd."CODVEND")");
            ordem = QStringLiteral(R"(vd."NOME")");
            break;
        case TTipoAgrupamento::taCliente:
            colunas += QStringLiteral(", ") + clientes();
            agrupar = QStringLiteral(R"(c."CODCLI")");
            ordem = QStringLiteral(R"(c."NOME")");
            break;
        case TTipoAgrupamento::taSaida:
            colunas +=
                QStringLiteral(R"(, v.*, %1, vd.*, vd."NOME" as "NomeVendedor", cc.*)").arg(clientes());
            // The key of each table whose columns are listed has to appear here, for the same
            // reason. They don't split a sale further, as it has one client, one seller and one
            // city.
            agrupar = QStringLiteral(R"(v."CODVENDA", c."CODCLI", vd."CODVEND", cc."CODCIDADE")");
            switch (Ordenacao) {
            case TOrdenacao::orDataEmissao:
                ordem = QStringLiteral(R"(v."DATANF", v."DATA_CFE")");
                break;
            case TOrdenacao::orNumeroDFe:
                ordem = QStringLiteral(R"(v."NF", v."N_CFE")");
                break;
            // orVendasMaiorValor lands here too, but its order is replaced after the outer switch.
            default:
                ordem = QStringLiteral(R"(v."DATA")");
                break;
            }
            break;
        case TTipoAgrupamento::taTipoSaida:
            colunas += QStringLiteral(R"(, i."TIPO_VENDA")");
            agrupar = QStringLiteral(R"(i."TIPO_VENDA")");
            ordem = QStringLiteral(R"(i."TIPO_VENDA")");
            break;
        }
        // The largest sales first, whatever the grouping.
        if (Ordenacao == TOrdenacao::orVendasMaiorValor)
            ordem = QStringLiteral(R"("valorTotal" desc)");
    }
    QStringList onde{QStringLiteral(R"(COALESCE(v."DELETADO", false) = false)")};
    if (TipoVenda != TTipoVenda::tvTodos)
        onde << QStringLiteral(R"(i."TIPO_VENDA" = :tipoVenda)");
    const QString inicio = QStringLiteral("CAST(:dataInicial AS timestamp)");
    const QString fim = QStringLiteral("CAST(:dataFinal AS timestamp)");
    // Each end is optional and included. A text without a time casts to midnight, so a final date
    // has to carry its time to take in the whole day.
    const auto periodo = [&](const QString& coluna) {
        QStringList p;
        if (!DataInicial.isEmpty())
            p << coluna + QStringLiteral(" >= ") + inicio;
        if (!DataFinal.isEmpty())
            p << coluna + QStringLiteral(" <= ") + fim;
        return p;
    };
    if (Classificacao == TClassificacao::cfDataSaida) {
        onde << periodo(QStringLiteral(R"(v."DATA")"));
    } else {
        // Each document type is tested against its own date and number, and one of the two is
        // enough. Even without dates the number tests remain, so sales with neither document drop
        // out. The outer parentheses keep the "or" apart from the other conditions.
        QStringList nf = periodo(QStringLiteral(R"(v."DATANF")"));
        nf << QStringLiteral(R"(v."NF" is not null)");
        QStringList cfe = periodo(QStringLiteral(R"(v."DATA_CFE")"));
        cfe << QStringLiteral(R"(v."N_CFE" is not null)");
        onde << QStringLiteral("((%1) or (%2))")
                    .arg(nf.join(QStringLiteral(" and ")), cfe.join(QStringLiteral(" and ")));
    }
    // The point is removed from the stored code only: "5.102" is compared as "5102", so the list
    // must come without points.
    if (!CFOP.trimmed().isEmpty())
        onde << QStringLiteral(R"(replace(i."NUMCFOP", '.', '') = any(CAST(:cfops AS text[])))");
    // This tests the same column as TipoVenda. If both are set they must name the same type or no
    // item passes; use tvTodos to filter by TipoSaida alone.
    if (!TipoSaida.isEmpty())
        onde << QStringLiteral(R"(i."TIPO_VENDA" = :tipoSaida)");
    if (!CodVendedor.trimmed().isEmpty())
        onde << QStringLiteral(R"(v."CODVEND" = any(CAST(:vendedores AS integer[])))");
    if (!CodVenda.trimmed().isEmpty())
        onde << QStringLiteral(R"(v."CODVENDA" = any(CAST(:vendas AS integer[])))");
    if (!CodCli.trimmed().isEmpty())
        onde << QStringLiteral(R"(v."CODCLI" = CAST(:codCli AS integer))");
    if (!CodDepto.trimmed().isEmpty())
        onde << QStringLiteral(R"(v."CODDEPTO" = CAST(:codDepto AS integer))");
    // Unchecked also takes in sales where the column is null; Qualquer adds no condition.
    if (FinanceiroEfetivado == talvex::sales::EscolhaTripla::Marcada)
        onde << QStringLiteral(R"(v."FINANCEIRO_EFETIVADO" = true)");
    else if (FinanceiroEfetivado == talvex::sales::EscolhaTripla::Desmarcada)
        onde << QStringLiteral(R"(COALESCE(v."FINANCEIRO_EFETIVADO", false) = false)");
    if (SomenteDFeAutorizado || SomenteDFeCancelado)
        onde << agruparEstadoDoc(SomenteDFeAutorizado, SomenteDFeCancelado);
    // A number that is null or 0 counts as not issued.
    if (DFeEmitido == talvex::sales::EscolhaTripla::Marcada)
        onde << QStringLiteral(R"((COALESCE(v."NF", 0) > 0 or COALESCE(v."N_CFE", 0) > 0))");
    else if (DFeEmitido == talvex::sales::EscolhaTripla::Desmarcada)
        onde << QStringLiteral(R"((COALESCE(v."NF", 0) = 0 and COALESCE(v."N_CFE", 0) = 0))");

    // The inner join drops sales without items, while the left joins keep those without a client,
    // city or seller. Conditions on i remove single items, so a sale with two types of items is
    // summed only over the matching ones.
    QString sql =
        QStringLiteral(R"(select %1 from "VENDAS" v join "ITEMVENDA" i on i."CODVENDA" = v."CODVENDA" )"
                       R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                       R"(left join "CADCIDADE" cc on cc."CODCIDADE" = v."CODCIDADE" )"
                       R"(left join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
                       R"(left join "CADVEND" vd on vd."CODVEND" = v."CODVEND" where %2)")
            .arg(colunas, onde.join(QStringLiteral(" and ")));
    if (!agrupar.isEmpty())
        sql += QStringLiteral(" group by ") + agrupar;
    if (!ordem.isEmpty())
        sql += QStringLiteral(" order by ") + ordem;
    return sql;
}

// An unused filter adds no entry, just as it adds no marker to the text.
QVariantMap TModeloDAOSaida::ParametrosSQLAgrupar() const {
    QVariantMap p;
    if (TipoVenda != TTipoVenda::tvTodos)
        p.insert(QStringLiteral("tipoVenda"), TextoTipoVenda(TipoVenda));
    if (!DataInicial.isEmpty())
        p.insert(QStringLiteral("dataInicial"), DataInicial);
    if (!DataFinal.isEmpty())
        p.insert(QStringLiteral("dataFinal"), DataFinal);
    if (!CFOP.trimmed().isEmpty()) {
        QStringList cfops;
        // The codes are compared as text, so the spaces in "5102, 6102" have to go or the second
        // code would match nothing.
        for (const QString& c : CFOP.split(u',', Qt::SkipEmptyParts))
            cfops << c.trimmed();
        p.insert(QStringLiteral("cfops"), listaDeTextos(cfops));
    }
    if (!TipoSaida.isEmpty())
        p.insert(QStringLiteral("tipoSaida"), TipoSaida);
    if (!CodVendedor.trimmed().isEmpty())
        p.insert(QStringLiteral("vendedores"), listaDeCodigos(CodVendedor));
    if (!CodVenda.trimmed().isEmpty())
        p.insert(QStringLiteral("vendas"), listaDeCodigos(CodVenda));
    // Takes a single code, unlike the seller and sale filters, which accept lists.
    if (!CodCli.trimmed().isEmpty())
        p.insert(QStringLiteral("codCli"), CodCli.trimmed());
    if (!CodDepto.trimmed().isEmpty())
        p.insert(QStringLiteral("codDepto"), CodDepto.trimmed());
    return p;
}
