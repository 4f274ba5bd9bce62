#include "commerce/quotes/impressos_orcamento.h"

namespace talvex::commerce {

std::shared_ptr<IImpressosOrcamento>& ImpressosOrcamento() {
    static std::shared_ptr<IImpressosOrcamento> impressos;
    return impressos;
}

} // namespace talvex::commerce
