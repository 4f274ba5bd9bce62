#pragma once

#include "services/impressos_locacao.h"

#include <functional>

class Tdm;

namespace talvex::reports {

// The rental orders' printouts over the report layouts: the order and its return note (TfrmRelServ2 or
// TfrmRelServ4), the invoice (TfrmRelFatura), the contract (TfrmRelServContrato) and the customer-specific
// order (TfrmRelServTolm), each previewed or saved as PDF. The data module is taken at each print.
class ImpressosLocacaoRelatorios : public talvex::services::IImpressosLocacao {
public:
    explicit ImpressosLocacaoRelatorios(std::function<Tdm&()> dados);
    void Imprimir(const talvex::services::ImpressaoLocacao& impressao) override;

private:
    std::function<Tdm&()> m_dados;
};

} // namespace talvex::reports
