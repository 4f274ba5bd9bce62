#pragma once

// Every CF-e group described as data, for code that walks all of them (the checks of the tests among others):
// the sale's, the cancellation's and the network settings'.

#include "fiscal/dfe/campo_layout.h"

#include <span>

namespace talvex::sat {

enum class DocumentoSat { Venda, Cancelamento, Rede };

struct GrupoSat {
    DocumentoSat documento;
    // The element the group's fields stand in ("" for the attributes of infCFe).
    talvex::dfe::GrupoDescrito grupo;
};

std::span<const GrupoSat> gruposDescritos();

} // namespace talvex::sat
