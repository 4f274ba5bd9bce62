/*
 * Runs the read-only queries behind a report of ordered, received and still-to-come products by
 * supplier. Abrir keeps the options and opens the supplier list and the grand totals;
 * AbrirFornecedor then works from those kept options, so it has to come after Abrir. The item
 * queries build their source and conditions through origemItens, which keeps the lines and their
 * totals on the same set of rows.
 */
#include "commerce/purchase_orders/produtos_pedido_compra.h"

#include "commerce/dados_comuns.h"
#include "platform/db/query.h"

namespace talvex::commerce {

namespace {

// The six item sums, with a missing remainder read as nothing left to come.
constexpr const char* kSomasItens =
    R"(coalesce(sum(i."ITEMPED_QTDE"), 0) as "totalQtde", )"
    R"(coalesce(sum(i."ITEMPED_PRECO" * i."ITEMPED_QTDE"), 0) as "totalItem", )"
    R"(coalesce(sum(coalesce(i."ESTOQUEPARCIAL", 0)), 0) as "totalQtdeRestante", )"
    R"(coalesce(sum(i."ITEMPED_PRECO" * coalesce(i."ESTOQUEPARCIAL", 0)), 0) as "totalValorRestante", )"
    R"(coalesce(sum(i."ITEMPED_QTDE" - coalesce(i."ESTOQUEPARCIAL", 0)), 0) as "totalQtdeComprado", )"
    R"(coalesce(sum((i."ITEMPED_QTDE" - coalesce(i."ESTOQUEPARCIAL", 0)) * i."ITEMPED_PRECO"), 0) )"
    R"(as "totalValorComprado" )";

} // namespace

ProdutosPedidoCompraDados::ProdutosPedidoCompraDados(TDBConnection& conexao) {
    for (auto* q : {&m_fornecedores, &m_somaGeral, &m_sintetico, &m_analitico, &m_somaFornecedor}) {
        *q = std::make_unique<TDBQuery>(&conexao);
        (*q)->ReadOnly = true;
    }
}

ProdutosPedidoCompraDados::~ProdutosPedidoCompraDados() = default;

// The filter text from OrigemPedidosCompra ends in a state where further "and ..." conditions can
// follow; both this method and AbrirFornecedor rely on that.
QString ProdutosPedidoCompraDados::origemItens(QVariantMap& par) const {
    QString origem =
        OrigemPedidosCompra(m_opcoes.Filtros, par, false,
                            QStringLiteral(R"(join "ITEMPEDIDO_COMPRA" i on i."CODPEDIDO" = p."CODPEDIDO" )"
                                           R"(left join "CADPROD" pr on pr."CODPROD" = i."CODPROD" )"));
    // An item whose "ESTOQUEPARCIAL" is null fails this comparison and drops out, in line with the
    // sums, which read null as 0.
    if (m_opcoes.SoAbertos)
        origem += QStringLiteral(R"(and i."ESTOQUEPARCIAL" > 0 )");
    return origem;
}

void ProdutosPedidoCompraDados::Abrir(const OpcoesProdutosPedidoCompra& opcoes) {
    m_opcoes = opcoes;
    QVariantMap par;
    // The order sums run without the item join. Joined, an order of 100.00 with three items would
    // count 300.00 in "totalpedido".
    const QString pedidos = OrigemPedidosCompra(m_opcoes.Filtros, par, false);
    comum::abrir(
        *m_fornecedores,
        QStringLiteral(R"(select p."CODFORN", f."RAZAOSOC", coalesce(sum(p."DESCVALOR"), 0) as )"
                       R"("totaldesc", coalesce(sum(p."TOTAL"), 0) as "totalpedido" )") +
            pedidos +
            QStringLiteral(R"(group by p."CODFORN", f."RAZAOSOC" order by f."RAZAOSOC", p."CODFORN")"),
        par);
    QVariantMap parItens;
    const QString itens = origemItens(parItens);
    comum::abrir(*m_somaGeral, QStringLiteral("select ") + QLatin1String(kSomasItens) + itens, parItens);
}

void ProdutosPedidoCompraDados::AbrirFornecedor(int codForn) {
    QVariantMap par;
    // The supplier condition goes in before any "group by" or "order by", and its value joins the
    // filter values in the same map, which serves both queries below.
    const QString itens = origemItens(par) + QStringLiteral(R"(and p."CODFORN" = :codcli )");
    par.insert(QStringLiteral("codcli"), codForn);
    // Only the query of the chosen form is opened; the other keeps whatever state it had.
    if (m_opcoes.Analitico)
        comum::abrir(
            *m_analitico,
            QStringLiteral(R"(select i."CODPROD", pr."DESCRICAO", pr."UNIDADE", i."ITEMPED_QTDE", )"
                           R"(i."ITEMPED_PRECO", coalesce(i."ESTOQUEPARCIAL", 0) as "ESTOQUEPARCIAL", )"
                           R"(p."CODPEDIDO" )") +
                itens + QStringLiteral(R"(order by pr."DESCRICAO", i."CODPROD", p."CODPEDIDO", i."N_ITEM")"),
            par);
    else
        comum::abrir(*m_sintetico,
                     QStringLiteral(R"(select i."CODPROD", pr."DESCRICAO", pr."UNIDADE", )") +
                         QLatin1String(kSomasItens) + itens +
                         QStringLiteral(R"(group by i."CODPROD", pr."DESCRICAO", pr."UNIDADE" )"
                                        R"(order by pr."DESCRICAO", i."CODPROD")"),
                     par);
    comum::abrir(*m_somaFornecedor, QStringLiteral("select ") + QLatin1String(kSomasItens) + itens, par);
}

} // namespace talvex::commerce
