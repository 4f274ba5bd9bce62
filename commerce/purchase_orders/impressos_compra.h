#pragma once

#include <QString>

#include <memory>

class TDataSet;

namespace talvex::commerce {

struct OpcoesProdutosPedidoCompra;

// Where a purchase order goes: the preview (the order screen), the settings' printer without preview (the
// desk) or a PDF file (the e-mail copy).
enum class DestinoPedidoCompra { Visualizar, Impressora, Pdf };

// What the purchase search hands its list printout besides the list.
struct OpcoesRelatorioCompras {
    bool DetalharProdutos = false;  // "Detalhar Produtos": each purchase's items under it
    QString Ordenacao;              // the "Ordenação:" text
    QString DataInicial, DataFinal; // the dates as typed, empty when not filled
};

// The purchase printouts, as the order screens and the purchase search call them. The report layouts belong
// to the printouts; the screens hold only this. Each call returns false with a Portuguese message in `erro`
// when the printout could not be made (nothing previewed, written or printed then).
class IImpressosCompra {
public:
    virtual ~IImpressosCompra() = default;
    // One purchase order for its supplier.
    virtual bool GerarPedido(int codPedido, DestinoPedidoCompra destino, const QString& caminhoPdf,
                             QString* erro) = 0;
    // The order desk's list as it stands; `status` is the desk's status choice (0 to 6).
    virtual bool RelatorioPedidos(TDataSet& lista, int status, QString* erro) = 0;
    // The ordered and remaining products by supplier of the desk's filters.
    virtual bool RelatorioProdutos(const OpcoesProdutosPedidoCompra& opcoes, QString* erro) = 0;
    // The purchase search's list as it stands.
    virtual bool RelatorioCompras(TDataSet& compras, const OpcoesRelatorioCompras& opcoes, QString* erro) = 0;
};

// The printouts the program installs; none until the printouts are built in (the screens' buttons stay
// disabled then).
std::shared_ptr<IImpressosCompra>& ImpressosCompra();

} // namespace talvex::commerce
