#pragma once

// Banco do Nordeste's CNAB 400 records.
#include "bankslip/banks/ruve_banco_nordeste_registros.h"
