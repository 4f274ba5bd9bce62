#pragma once

class Tdm;

// Registers the IBPT and manifestation screens and points the registers' "Consultar o CNPJ?" at the CNPJ
// lookup, which copies into the supplier and company screens open among the tabs.
void InstalarTelasFiscal(Tdm& modulo);
