// The ABRASF 2.0x providers' registrations: one line per provider file.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

namespace talvex::nfse::providers {

std::span<const FuncaoRegistro> registrosAbrasf2() {
    return {};
}

} // namespace talvex::nfse::providers
