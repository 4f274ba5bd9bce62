// The ABRASF 1.00 providers' registrations: one line per provider file.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <array>

namespace talvex::nfse::providers {

void registrarProvedorBHISS(RegistroProvedores& ARegistro);

namespace {
const std::array<FuncaoRegistro, 1> kRegistros{
    &registrarProvedorBHISS,
};
} // namespace

std::span<const FuncaoRegistro> registrosAbrasf1() {
    return kRegistros;
}

} // namespace talvex::nfse::providers
