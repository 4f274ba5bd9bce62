// The built-in provider tables. A provider joins with one row per (version, own API) it serves and one
// registration function from its own file; the function is listed here, which is what keeps the file in a
// static link.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <array>

namespace talvex::nfse::providers {

namespace {
// No municipal or national provider is built yet: the rows come with them.
const std::array<RegraProvedor, 0> kRegras{};
const std::array<FuncaoRegistro, 0> kRegistros{};
} // namespace

std::span<const RegraProvedor> regrasInternas() {
    return kRegras;
}

std::span<const FuncaoRegistro> registrosInternos() {
    return kRegistros;
}

} // namespace talvex::nfse::providers
