#pragma once

// The commerce data classes use the business data helpers under their own name.

#include "data/dados_comuns.h"

namespace talvex::commerce {
namespace comum = talvex::data::comum;
} // namespace talvex::commerce
