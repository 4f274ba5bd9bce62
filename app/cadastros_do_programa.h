#pragma once

// What the registers' screens take of the program's data module, handed over where the menu makes them.

#include "registers/consultas_empresa.h"

namespace talvex::app {

// The work and company-list connections, the company row, the settings and the document utilities.
registers::ConsultasEmpresa ConsultasEmpresaDoPrograma();

} // namespace talvex::app
