#pragma once

// Banco Mercantil's remittance records, shared by the writer and whoever reads a file back.
#include "bankslip/banks/ruve_banco_mercantil_registros.h"
