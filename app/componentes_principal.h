#pragma once

#include <QString>

class Tdm;
class TTDI;

namespace talvex::app {

// The tabs a read barcode can reach, by tab name.
extern const char* const kAbasCodigoBarras[5];

// The reader's code-read event: the code goes to the screen of the active tab when it is one of those
// tabs; on any other tab (the home tab among them) it goes nowhere. True when a screen took it.
bool RUVeLCBLeCodigo(TTDI& tdi, const QString& codigo);

// At the main window's creation: the status window follows the NF-e component, the NF-e component, the
// receipt and label printers and the barcode reader take the settings of the data module's company, and read
// codes go to the tab host. A configuration that fails shows its message; the others still run.
void ConfigurarComponentesPrincipal(TTDI& tdi, Tdm& modulo);

} // namespace talvex::app
