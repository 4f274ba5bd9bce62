#pragma once

// Every NF-e group whose fields are described as data, for code that walks all of them (the generic
// write-and-read check of the tests among others).

#include "fiscal/dfe/campo_layout.h"

#include <span>

namespace talvex::nfe {

std::span<const talvex::dfe::GrupoDescrito> gruposDescritos();

} // namespace talvex::nfe
