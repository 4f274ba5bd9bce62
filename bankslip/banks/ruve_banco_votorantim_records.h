#pragma once

// Banco Votorantim's remittance and return records, shared by the writer, the reader and whoever reads a
// file back.
#include "bankslip/banks/ruve_banco_votorantim_registros.h"
