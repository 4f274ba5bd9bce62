#pragma once

// The commerce screens use the business screen helpers under their own name.

#include "platform/ui/telas_comuns.h"

namespace talvex::commerce {
namespace tela = talvex::ui::tela;
} // namespace talvex::commerce
