#pragma once

#include "registers/registers_exceptions.h"

namespace talvex::sales {

// A caller's value that would name a column or a statement part is not one of the fixed ones.
using talvex::registers::EValorNaoPermitido;

} // namespace talvex::sales
