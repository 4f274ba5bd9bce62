#pragma once

// Sulcredi's CNAB 240 records, shared by the writer, the reader and whoever reads a file back.
#include "bankslip/banks/ruve_banco_sulcredi_registros.h"
