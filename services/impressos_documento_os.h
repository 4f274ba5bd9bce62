#pragma once

#include <memory>

namespace talvex::services {

// What the order document hands over for "O&rdem Serviço".
struct PedidoImpressaoOS {
    int CodServ = 0;
    bool OcultarValores = false; // "Oc&ultar Valores"
    bool PreencherOS = false;    // "Preenc&her OS": the fill-in form instead of the order
};

// The report printouts of the service-order document: the document gathers the inputs, the printouts read
// the order themselves, lay it out and preview it. One set is installed by the program.
class IImpressosDocumentoOS {
public:
    virtual ~IImpressosDocumentoOS() = default;
    // "O&rdem Serviço": the order printout (values hidden on request) or its fill-in form.
    virtual void OrdemServico(const PedidoImpressaoOS& pedido) = 0;
    // "&Pedido..." with "Jato/Laser": the service receipt, with its promissory-note bands when asked.
    virtual void ComprovanteServico(int codServ, bool promissoria) = 0;
    // A double click on the instalment grid: the payment receipt of that instalment (ID_VCTOVENDA) of the
    // order's customer, with the options of the logged-in company.
    virtual void ComprovantePagamento(int idVctoVenda, int codCli, int codEmpresa) = 0;
};

// The installed set; none until the program installs its printouts, and the document then says so.
inline std::shared_ptr<IImpressosDocumentoOS>& ImpressosDocumentoOS() {
    static std::shared_ptr<IImpressosDocumentoOS> impressos;
    return impressos;
}

} // namespace talvex::services
