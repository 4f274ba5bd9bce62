#pragma once

// The NF-e forms use the shared INI frame of the fiscal documents under their own namespace.

#include "fiscal/dfe/ini_forma.h"

namespace talvex::nfe::ini {
using namespace talvex::dfe::ini;
} // namespace talvex::nfe::ini
