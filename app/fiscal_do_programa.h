#pragma once

// What the fiscal registers and their screens take of the program's data module, handed over where the menu
// makes them.

#include "fiscaltables/consultas_fiscais.h"

class Tdm;

namespace talvex::app {

// The work and company-list connections, the company row, the settings and the fiscal tables' queries.
fiscal::ConsultasFiscais ConsultasFiscaisDoPrograma(const Tdm& modulo);

} // namespace talvex::app
