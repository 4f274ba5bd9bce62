#include "commerce/quotes/impressos_orcamento.h"

namespace talvex::commerce {

bool IImpressosOrcamento::ImprimirCupom(const CupomOrcamento&, QString* erro) {
    if (erro)
        *erro = QStringLiteral("A impressão do orçamento na impressora não fiscal não está disponível nesta "
                               "instalação. Use a impressão em \"Jato/Laser\".");
    return false;
}

std::shared_ptr<IImpressosOrcamento>& ImpressosOrcamento() {
    static std::shared_ptr<IImpressosOrcamento> impressos;
    return impressos;
}

} // namespace talvex::commerce
