// The ABRASF 1.00 providers' registrations: one line per provider file.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

namespace talvex::nfse::providers {

std::span<const FuncaoRegistro> registrosAbrasf1() {
    return {};
}

} // namespace talvex::nfse::providers
