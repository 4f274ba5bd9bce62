#pragma once

#include <QStringList>

class Tdm;

namespace talvex::app {

// Registers every screen the menu opens under the class name its action names, and wires the hooks between
// screens (a receivable opening its customer, the pickers, the sales desk's session), on the run's data
// module.
void InstalarTelasDoPrograma(Tdm& modulo);

} // namespace talvex::app
