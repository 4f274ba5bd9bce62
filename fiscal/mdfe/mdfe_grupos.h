#pragma once

// Every MDF-e group whose fields are described as data, for code that walks all of them (the check against
// the schema package and the generic write-and-read check of the tests among others).

#include "fiscal/dfe/campo_layout.h"

#include <span>

namespace talvex::mdfe {

// `esquema` is the schema file of the package that holds the group: the document's, or the modal's.
struct GrupoMDFe {
    talvex::dfe::GrupoDescrito grupo;
    const char* esquema;
};
std::span<const GrupoMDFe> gruposDescritos();
// The groups of the event requests, each with the schema of its detail (the request's own for infEvento).
std::span<const GrupoMDFe> gruposEventoDescritos();

} // namespace talvex::mdfe
