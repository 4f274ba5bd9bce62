#pragma once

class Tdm;

// Registers the purchase desk with the main window's menu ("Entradas") on the run's work connection and
// session, and wires its pickers, its additional-data dialog and the payables screen's "Detalhes".
void InstalarTelasCompra(Tdm& modulo);
