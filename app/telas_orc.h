#pragma once

class Tdm;

// Registers the older quote search ("Orçamentos", with the entry screen docked in it) on the run's work
// connection and session, and wires its pickers and the people screen of its vehicle lookup.
void InstalarTelasOrc(Tdm& modulo);
