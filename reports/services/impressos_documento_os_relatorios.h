#pragma once

#include "reports/impresso.h"
#include "services/impressos_documento_os.h"

namespace talvex::reports {

// The service-order document's report printouts: each call creates its
// printout, prepares it, previews it and frees it, also when an error occurs (the error reaches the caller).
class ImpressosDocumentoOSRelatorios : public talvex::services::IImpressosDocumentoOS {
public:
    // The printouts' inputs, taken at each call (the program's, handed by its set-up).
    explicit ImpressosDocumentoOSRelatorios(FonteEntradas entradas) : m_entradas(std::move(entradas)) {}

    void OrdemServico(const talvex::services::PedidoImpressaoOS& pedido) override;
    void ComprovanteServico(int codServ, bool promissoria) override;
    void ComprovantePagamento(int idVctoVenda, int codCli, int codEmpresa) override;

private:
    FonteEntradas m_entradas;
};

} // namespace talvex::reports
