#pragma once

namespace talvex::reports {
struct EntradasImpresso;
}

// Registers the sales and purchase report screens with the main window by their class names.
class Tdm;

void InstalarTelasRelatorios(Tdm& modulo);

namespace talvex::app {
// What the program's printouts run on: the data module's work connection, logged-in company and ini file;
// the operator's message while they are not open (before the login).
talvex::reports::EntradasImpresso EntradasDoModulo(Tdm& modulo);
} // namespace talvex::app
