#pragma once

// Banese's CNAB 240 and CNAB 400 remittance and return records, shared by the writer, the reader and whoever
// reads a file back.
#include "bankslip/banks/ruve_banco_banese_registros.h"
