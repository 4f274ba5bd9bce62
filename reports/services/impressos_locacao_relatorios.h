#pragma once

#include "reports/impresso.h"
#include "services/impressos_locacao.h"

namespace talvex::reports {

// The rental orders' printouts over the report layouts: the order and its return note (TfrmRelServ2 or
// TfrmRelServ4), the invoice (TfrmRelFatura), the contract (TfrmRelServContrato) and the customer-specific
// order (TfrmRelServTolm), each previewed or saved as PDF. The inputs are taken at each print.
class ImpressosLocacaoRelatorios : public talvex::services::IImpressosLocacao {
public:
    explicit ImpressosLocacaoRelatorios(FonteEntradas entradas);
    void Imprimir(const talvex::services::ImpressaoLocacao& impressao) override;

private:
    FonteEntradas m_entradas;
};

} // namespace talvex::reports
