#pragma once

// Every CT-e group whose fields are described as data, for code that walks all of them (the check of the
// tables against the schema packages among others). A group that differs by kind is listed once per kind.

#include "fiscal/dfe/campo_layout.h"

#include <span>

namespace talvex::cte {

struct GrupoCTe {
    // The kinds and layouts the table serves, for a caller that holds it against one schema: "CTe",
    // "CTeOS", "GTVe", "CTeSimp" or "" for all; "CTe 2.00" for a CT-e group of that layout alone.
    const char* tipo;
    talvex::dfe::GrupoDescrito grupo;
    // A modal group's own schema ("cteModalAereo"), which the document's holds as open content; null for
    // the groups of the document's schema.
    const char* esquemaModal = nullptr;
};

std::span<const GrupoCTe> gruposDescritos();

} // namespace talvex::cte
