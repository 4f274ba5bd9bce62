/*
 * Builds the purchase printouts on demand and sends them to a PDF, the printer or a preview. The
 * methods share one shape: inside ExecutarImpresso they take fresh inputs from m_entradas, create
 * the printout as a local, let its Montar lay out the report and then hand that report on. Nothing
 * of a printout is kept between calls. The two list reports walk the caller's own dataset and hold
 * a ListaParada while they do, whereas the order and the product report start from a code or a set
 * of options.
 */
#include "reports/purchases/impressos_compra.h"

#include "commerce/purchase_orders/produtos_pedido_compra.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "reports/purchases/rel_cons_compra.h"
#include "reports/purchases/rel_cons_pedido_compra.h"
#include "reports/purchases/rel_item_pedido_compra.h"
#include "reports/purchases/rel_pedido_compra.h"
#include "reports/reports_exceptions.h"

namespace talvex::reports {

using talvex::commerce::DestinoPedidoCompra;
using talvex::commerce::OpcoesProdutosPedidoCompra;
using talvex::commerce::OpcoesRelatorioCompras;

namespace {

// The caller's grid does not follow the printout's walk over its rows, and stays on its row.
struct ListaParada {
    // A dataset that is closed on entry is noted as row 0, which the destructor takes as no row to
    // go back to.
    explicit ListaParada(TDataSet& d) : lista(d), linha(d.Active() ? d.RecNo() : 0) {
        lista.DisableControls();
    }
    ~ListaParada() {
        // The row is restored before the controls are enabled again, so the grid does not see the
        // jump. If the list was closed meanwhile the move is skipped, but EnableControls still
        // runs to balance the constructor's call, also when an exception ends the printout.
        if (linha > 0 && lista.Active())
            lista.SetRecNo(linha);
        lista.EnableControls();
    }
    TDataSet& lista;
    int linha;
};

} // namespace

ImpressosCompraRelatorios::ImpressosCompraRelatorios(FonteEntradas entradas)
    : m_entradas(std::move(entradas)) {}

bool ImpressosCompraRelatorios::GerarPedido(int codPedido, DestinoPedidoCompra destino,
                                            const QString& caminhoPdf, QString* erro) {
    return ExecutarImpresso(erro, [&] {
        const EntradasImpresso entradas = m_entradas();
        Tfrmrelpedidocompra rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        talvex::report::Report& r = rel.Montar(codPedido);
        switch (destino) {
        // The path matters to this case alone; the other destinations ignore caminhoPdf.
        case DestinoPedidoCompra::Pdf:
            rel.SalvarPdf(r, caminhoPdf);
            break;
        case DestinoPedidoCompra::Impressora:
            rel.Imprimir(r, EnviarImpressora);
            break;
        case DestinoPedidoCompra::Visualizar:
            rel.Visualizar(r, QStringLiteral("Pedido de Compra"));
            break;
        }
    });
}

bool ImpressosCompraRelatorios::RelatorioPedidos(TDataSet& lista, int status, QString* erro) {
    return ExecutarImpresso(erro, [&] {
        const EntradasImpresso entradas = m_entradas();
        TfrmRelConsPedido_Compra rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        // Declared after rel and so destroyed before it: the list is back on its row before the
        // printout goes away.
        const ListaParada parada(lista);
        rel.Visualizar(rel.Montar(lista, status), QStringLiteral("Relatório de Pedidos de Compras"));
    });
}

bool ImpressosCompraRelatorios::RelatorioProdutos(const OpcoesProdutosPedidoCompra& opcoes, QString* erro) {
    return ExecutarImpresso(erro, [&] {
        const EntradasImpresso entradas = m_entradas();
        TfrmRelItemPedidoCompra rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        // The query object works on the connection rel returns, and the report's closures keep
        // references to it, so rel and dados must both live until Visualizar returns.
        talvex::commerce::ProdutosPedidoCompraDados dados(rel.Conexao());
        // Has to come before Montar, which reads the options back from dados to choose its layout.
        dados.Abrir(opcoes);
        rel.Visualizar(rel.Montar(dados), QStringLiteral("Relatório Consulta Vendas/Produtos"));
    });
}

bool ImpressosCompraRelatorios::RelatorioCompras(TDataSet& compras, const OpcoesRelatorioCompras& opcoes,
                                                 QString* erro) {
    return ExecutarImpresso(erro, [&] {
        const EntradasImpresso entradas = m_entradas();
        TfrmRelConsCompra rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        const ListaParada parada(compras);
        rel.Visualizar(rel.Montar(compras, opcoes), QStringLiteral("Relatório de Entradas"));
    });
}

} // namespace talvex::reports
