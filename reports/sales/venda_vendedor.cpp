/*
 * Holds the filter of one sales-by-seller run, decides whether the run may go ahead and builds the
 * SQL its printouts read. Verificar returns the first refusal it meets, or an empty one when the
 * run may start. GerarSQL does not repeat those checks; it turns the same filter into one
 * statement with its bound values, either the grouped rows or a single row of totals. Both kinds
 * get the same where conditions, so the period, seller and status choices apply alike to both.
 */
#include "reports/sales/venda_vendedor.h"

#include "commerce/quotes/modelo_dao_orc.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/periodo_relatorio.h"

#include <utility>

namespace talvex::reports {

using talvex::sales::EscolhaTripla;

namespace {

// The day from which the industrial line's cash prices carry the cash discount.
const QDateTime kInicioDescontoVista(QDate(2025, 8, 1), QTime(0, 0));

// An item's discount: its own when it has one, else its share of the sale's discount.
const char* const kDescontoItem =
    R"(case when COALESCE(i."V_DESC", 0) > 0 then i."V_DESC" when COALESCE(v."SUBTOTAL", 0) <> 0 then )"
    R"(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE" / v."SUBTOTAL" * COALESCE(v."DESCVALOR", 0) else 0 end)";

// Each condition comes back with " and " in front, so it can only follow an existing where clause.
// Qualquer gives an empty string and so adds nothing.
QString condicaoTripla(EscolhaTripla escolha, const QString& marcada, const QString& desmarcada) {
    switch (escolha) {
    case EscolhaTripla::Marcada:
        return QStringLiteral(" and ") + marcada;
    case EscolhaTripla::Desmarcada:
        return QStringLiteral(" and ") + desmarcada;
    case EscolhaTripla::Qualquer:
        break;
    }
    return QString();
}

} // namespace

QString TextoTipoPedido(TipoPedidoVendedor tipo) {
    switch (tipo) {
    case TipoPedidoVendedor::Venda:
        return QStringLiteral("VENDA");
    case TipoPedidoVendedor::Bonificacao:
        return QStringLiteral("BONIFICAÇÃO");
    case TipoPedidoVendedor::Troca:
        return QStringLiteral("TROCA");
    case TipoPedidoVendedor::Todos:
        break;
    }
    return QString();
}

// The filter is kept as the run's own object, while the connection is only referenced and must
// outlive it.
VendaVendedor::VendaVendedor(TDBConnection& conexao, FiltroVendaVendedor filtro)
    : m_conexao(conexao), m_filtro(std::move(filtro)) {}

RecusaVendaVendedor VendaVendedor::Verificar() {
    using Foco = RecusaVendaVendedor::Foco;
    if (m_filtro.Vendedores.isEmpty())
        return {QStringLiteral("Selecione um ou mais vendedores!"), Foco::Vendedores, {}};
    if (m_filtro.Layout == LayoutVendedor::ComissaoIndustrial) {
        if (m_filtro.NomeVendedor.trimmed().isEmpty())
            return {QStringLiteral("Informe o Nome do Vendedor!"), Foco::NomeVendedor, {}};
        if (m_filtro.Comissao.trimmed().isEmpty())
            return {QStringLiteral("Informe a Comissão %!"), Foco::Comissao, {}};
    }
    if (m_filtro.Layout == LayoutVendedor::FechamentoCaixa) {
        TDBQuery consulta(&m_conexao);
        TModeloDAOOrc orcamentos(m_conexao, consulta);
        // Sellers are asked one by one and the first with an approved quote stops the run, so the
        // message names just that one.
        for (const VendedorEscolhido& v : m_filtro.Vendedores)
            if (orcamentos.ConsultarStatus(QString::number(v.Codigo), TStatusOrc::stAprovado) > 0)
                return {QStringLiteral("Vendedor ") + v.Nome + QStringLiteral(" possui pedidos ") +
                            QStringLiteral("pendentes de importação para Saídas!"),
                        Foco::Nenhum,
                        {}};
    }
    if (m_filtro.Layout == LayoutVendedor::ComissaoDomestica) {
        // The server decides: membership of the role the company register's rights use, not a group name
        // that any user register may spell as it likes.
        TDBQuery q(&m_conexao);
        q.SQL.SetText(QStringLiteral("select pg_has_role(current_user, 'admin', 'MEMBER') as adm"));
        q.Open();
        // An empty result counts as a refusal, the same as a false answer.
        const bool administrador = !q.IsEmpty() && q.Fields(0).AsBoolean();
        q.Close();
        if (!administrador)
            return {QStringLiteral("Acesso somente para usuário administrador!"), Foco::Nenhum,
                    QStringLiteral("Comissão - Linha Doméstica")};
    }
    return {};
}

QString VendaVendedor::TextoNomes() const {
    QString t;
    for (const VendedorEscolhido& v : m_filtro.Vendedores)
        t += t.isEmpty() ? QStringLiteral("Vendedor: ") + v.Nome : QStringLiteral(", ") + v.Nome;
    return t;
}

QString VendaVendedor::TextoCodigos() const {
    QStringList t;
    for (const VendedorEscolhido& v : m_filtro.Vendedores)
        t << QString::number(v.Codigo);
    return t.join(QStringLiteral(", "));
}

QList<int> VendaVendedor::Codigos() const {
    QList<int> c;
    for (const VendedorEscolhido& v : m_filtro.Vendedores)
        c << v.Codigo;
    return c;
}

// An identifier cannot be a bound value, so the column name is put into the text; inside double
// quotes its letter case counts. A NULL parameter and a table without rows both give 0.
double VendaVendedor::ParametroNF(TDBConnection& conexao, const char* coluna) {
    TDBQuery q(&conexao);
    // The column comes from this file's fixed names only.
    q.SQL.SetText(QStringLiteral(R"(select COALESCE("%1", 0) from "PARAM_NF" limit 1)")
                      .arg(QString::fromLatin1(coluna)));
    q.Open();
    return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
}

// The first day of the period settles the factor for the whole run. A rate of 2.5 gives 0.975; a
// rate of 0, which is also ParametroNF's answer for a missing row, leaves the prices as they are.
double VendaVendedor::FatorDescontoVista() const {
    if (Inicio() < kInicioDescontoVista)
        return 1.0;
    const double taxa = ParametroNF(m_conexao, "P_DESC_VISTA_COMISSAO");
    return taxa == 0.0 ? 1.0 : 1.0 - taxa / 100.0;
}

// Puts the statement together as select list, tables, conditions and grouping, and adds each bound
// value beside its marker; a condition that is left out must leave its value out too.
ConsultaVendedor VendaVendedor::GerarSQL(TTipoConsulta tipo) const {
    const bool industrial = m_filtro.Layout == LayoutVendedor::ComissaoIndustrial;
    // For an item of 2 x 50,00 in a sale with subtotal 400,00 and discount 20,00, the share is 100
    // / 400 * 20 = 5,00; a discount of the item's own above zero replaces it.
    const QString desconto = QString::fromUtf8(kDescontoItem);
    ConsultaVendedor c;
    QString colunas;
    bool soVendas = false;
    // One row a day: a cash price of 100,00 times 2 at a factor of 0.975 adds 195,00 to that day's
    // valor_vista.
    if (tipo == TTipoConsulta::tcDetalhe && industrial) {
        colunas = QStringLiteral(R"(CAST(v."DATA" AS date) as "DATA", sum(COALESCE(i."VALOR_VISTA", 0) * )"
                                 R"(i."ITEMVEN_QTDE" * CAST(:fator AS numeric)) as valor_vista, )"
                                 R"(sum(%1) as "valorTotalDesconto")")
                      .arg(desconto);
        c.Parametros.insert(QStringLiteral("fator"), FatorDescontoVista());
    } else if (tipo == TTipoConsulta::tcDetalhe) {
        colunas = QStringLiteral(R"(sum(i."ITEMVEN_QTDE") as totalqtde, sum(i."ITEMVEN_PRECO" * )"
                                 R"(i."ITEMVEN_QTDE") as valortotal, sum(%1) as "valorTotalDesconto", )"
                                 R"(p."CODPROD", p."DESCRICAO", p."UNIDADE")")
                      .arg(desconto);
    } else if (industrial) {
        // The discount is summed over the sales alone. Joined to the items, a sale with three of
        // them and a discount of 10,00 would count 30,00.
        colunas = QStringLiteral(R"(COALESCE(sum(v."DESCVALOR"), 0) as desconto)");
        soVendas = true;
    } else {
        // An aggregate without group by returns one row even when no sale matches, and COALESCE
        // turns its NULL sums into 0.
        colunas =
            QStringLiteral(R"(COALESCE(sum(i."ITEMVEN_QTDE"), 0) as totalqtdegeral, )"
                           R"(COALESCE(sum(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE"), 0) as valortotalgeral, )"
                           R"(COALESCE(sum(%1), 0) as "valorTotalDesconto")")
                .arg(desconto);
    }

    QString sql = QStringLiteral("select ") + colunas;
    // Without the item joins only the alias v exists, so every condition added below has to keep
    // to v columns.
    sql += soVendas ? QStringLiteral(R"( from "VENDAS" v)")
                    : QStringLiteral(R"( from "ITEMVENDA" i join "VENDAS" v on v."CODVENDA" = i."CODVENDA" )"
                                     R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                                     R"(join "CADVEND" vd on vd."CODVEND" = v."CODVEND")");
    sql += QStringLiteral(
        R"( where COALESCE(v."DELETADO", false) = false and v."DATA" between :inicio and :fim)");
    c.Parametros.insert(QStringLiteral("inicio"), Inicio());
    c.Parametros.insert(QStringLiteral("fim"), Fim());
    const QString tipoPedido = TextoTipoPedido(m_filtro.TipoPedido);
    if (!tipoPedido.isEmpty()) {
        sql += QStringLiteral(R"( and v."COD_SAIDA_NF_GRUPO" = :tipo)");
        c.Parametros.insert(QStringLiteral("tipo"), tipoPedido);
    }
    sql += m_filtro.ConsiderarCobrador
               ? QStringLiteral(R"( and v."CODCOBRADOR" = any(CAST(:vendedores AS integer[])))")
               : QStringLiteral(R"( and v."CODVEND" = any(CAST(:vendedores AS integer[])))");
    // One array value carries any number of codes, so the statement's text does not change with
    // how many sellers are chosen.
    c.Parametros.insert(QStringLiteral("vendedores"), ListaCodigos(Codigos()));
    if (m_filtro.Layout != LayoutVendedor::Produtos)
        sql += QStringLiteral(R"( and v."ID_ESTOQUE_LOCALIDADE" is not null)");
    if (m_filtro.CodDepto > 0) {
        sql += QStringLiteral(R"( and v."CODDEPTO" = :depto)");
        c.Parametros.insert(QStringLiteral("depto"), m_filtro.CodDepto);
    }
    sql += condicaoTripla(m_filtro.FinanceiroEfetivado,
                          QStringLiteral(R"(COALESCE(v."FINANCEIRO_EFETIVADO", false) = true)"),
                          QStringLiteral(R"(COALESCE(v."FINANCEIRO_EFETIVADO", false) = false)"));
    sql += condicaoTripla(m_filtro.NFEmitida, QStringLiteral(R"(COALESCE(v."NF", 0) <> 0)"),
                          QStringLiteral(R"(COALESCE(v."NF", 0) = 0)"));
    // Only the detail is grouped. The product code is part of the key, so two products with the
    // same description stay separate rows.
    if (tipo == TTipoConsulta::tcDetalhe)
        sql += industrial ? QStringLiteral(R"( group by CAST(v."DATA" AS date) order by 1, valor_vista)")
                          : QStringLiteral(R"( group by p."CODPROD", p."DESCRICAO", p."UNIDADE" order by )"
                                           R"(p."DESCRICAO", p."CODPROD")");
    c.Texto = sql;
    return c;
}

} // namespace talvex::reports
