#pragma once

// Banco da Amazônia's records, shared by the writer, the readers and whoever reads a file back. The lot
// trailer is the standard one.
#include "bankslip/banks/ruve_banco_amazonia_registros.h"
