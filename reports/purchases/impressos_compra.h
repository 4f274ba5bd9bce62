#pragma once

#include "commerce/purchase_orders/impressos_compra.h"
#include "reports/impresso.h"

#include <functional>

namespace talvex::report {
class Report;
}

namespace talvex::reports {

// The purchase screens' printouts: each call creates its printout, sends it
// where asked and frees it. Failures come back as the printout's Portuguese message, with nothing
// previewed, written or printed.
class ImpressosCompraRelatorios : public talvex::commerce::IImpressosCompra {
public:
    // The printouts' inputs, taken at each call (the program's, handed by its set-up).
    explicit ImpressosCompraRelatorios(FonteEntradas entradas);

    bool GerarPedido(int codPedido, talvex::commerce::DestinoPedidoCompra destino, const QString& caminhoPdf,
                     QString* erro) override;
    bool RelatorioPedidos(TDataSet& lista, int status, QString* erro) override;
    bool RelatorioProdutos(const talvex::commerce::OpcoesProdutosPedidoCompra& opcoes,
                           QString* erro) override;
    bool RelatorioCompras(TDataSet& compras, const talvex::commerce::OpcoesRelatorioCompras& opcoes,
                          QString* erro) override;

    // Sends a prepared printout to the printer without preview; empty: the frame's print call (the
    // settings' printer). A file printer takes its place in tests.
    std::function<void(talvex::report::Report&)> EnviarImpressora;

private:
    FonteEntradas m_entradas;
};

} // namespace talvex::reports
