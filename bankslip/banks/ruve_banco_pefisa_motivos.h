#pragma once

#include "bankslip/ruve_banco_class.h"

namespace talvex::bankslip::pefisa {

// Pefisa's four-digit motive codes: the table of the occurrence type first, then the general one; no text
// for a code neither lists.
const TabelaMotivos& motivos();

} // namespace talvex::bankslip::pefisa
