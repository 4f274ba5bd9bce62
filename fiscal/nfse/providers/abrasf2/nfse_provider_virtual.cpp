#include "fiscal/nfse/providers/abrasf2/nfse_provider_virtual.h"

#include "fiscal/nfse/nfse_class.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The system takes the same Id, the two-quote text, on every declaration (the RPS carries none).
void TNFSeW_Virtual202::MontarIdRps() {
    NFSe->InfID.ID = QStringLiteral("\"\"");
}

void TNFSeW_Virtual202::MontarIdDeclaracao() {
    NFSe->InfID.ID = QStringLiteral("\"\"");
}

} // namespace talvex::nfse
