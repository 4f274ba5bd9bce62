#pragma once

// Citibank's CNAB 240 records, shared by the writer and whoever reads a file back. The trailers are the
// generic ones.
#include "bankslip/banks/ruve_banco_citibank_registros.h"
