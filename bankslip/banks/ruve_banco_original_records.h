#pragma once

// The CNAB 400 records Banco Original and Banco Industrial do Brasil share; their message, NF-e and guarantor
// records are Banco Fibra's tables.
#include "bankslip/banks/ruve_banco_original_registros.h"
