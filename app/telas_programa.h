#pragma once

#include <QStringList>

namespace talvex::app {

// Registers every screen the menu opens under the class name its action names, and wires the hooks between
// screens (a receivable opening its customer, the pickers, the sales desk's session).
void InstalarTelasDoPrograma();

} // namespace talvex::app
