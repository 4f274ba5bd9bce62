#pragma once

// The NF-e key tables use the shared key descriptions of the fiscal INI forms.

#include "fiscal/dfe/ini_campos.h"
#include "fiscal/nfe/nfe_ini_forma.h"

namespace talvex::nfe::ini {
using namespace talvex::dfe::ini;
} // namespace talvex::nfe::ini
