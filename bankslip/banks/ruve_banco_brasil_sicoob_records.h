#pragma once

// The CNAB 240 records of Banco do Brasil through SICOOB: one header, segments P and Q, one trailer; the
// return segments are the standard T and U.
#include "bankslip/banks/ruve_banco_brasil_sicoob_registros.h"
