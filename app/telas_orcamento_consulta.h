#pragma once

class Tdm;

// Registers the newer quote desk ("OrçamentosL2", the quote action under LAYOUT_ORCAMENTO 2) on the run's
// data module and login, with its pickers and the receipt printer of the device pack.
void InstalarTelasOrcamentoConsulta(Tdm& modulo);
