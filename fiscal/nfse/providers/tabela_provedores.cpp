// The built-in provider tables. A provider joins with one row per (version, own API) it serves and one
// registration function from its own file; the function is listed here, which is what keeps the file in a
// static link.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <array>

namespace talvex::nfse {
void registrarProvedorPadraoNacional(providers::RegistroProvedores& ARegistro);
}

namespace talvex::nfse::providers {

namespace {
using talvex::nfse::registrarProvedorPadraoNacional;
// The decision rows are in regras_provedores.cpp.
const std::array<FuncaoRegistro, 1> kRegistros{&registrarProvedorPadraoNacional};
} // namespace

std::span<const FuncaoRegistro> registrosInternos() {
    return kRegistros;
}

} // namespace talvex::nfse::providers
