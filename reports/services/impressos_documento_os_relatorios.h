#pragma once

#include "services/impressos_documento_os.h"

class Tdm;

namespace talvex::reports {

// The service-order document's report printouts on the program's data module: each call creates its
// printout, prepares it, previews it and frees it, also when an error occurs (the error reaches the caller).
class ImpressosDocumentoOSRelatorios : public talvex::services::IImpressosDocumentoOS {
public:
    // On a data module; none: the program's at each call.
    explicit ImpressosDocumentoOSRelatorios(Tdm* dados = nullptr) : m_dados(dados) {}

    void OrdemServico(const talvex::services::PedidoImpressaoOS& pedido) override;
    void ComprovanteServico(int codServ, bool promissoria) override;
    void ComprovantePagamento(int idVctoVenda, int codCli, int codEmpresa) override;

private:
    Tdm& dados() const;
    Tdm* m_dados;
};

} // namespace talvex::reports
