#pragma once

#include "bankslip/ruve_banco_class.h"

#include <memory>

namespace talvex::bankslip {

// The bank class of a collection type; a value outside the table gets the generic class.
std::unique_ptr<TRUVeBancoClass> createBancoClass(TRUVeTipoCobranca tipo, TRUVeBanco* owner);

} // namespace talvex::bankslip
