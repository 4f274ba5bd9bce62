#pragma once

// SICOOB-through-Bradesco's CNAB 400 records.
#include "bankslip/banks/ruve_banco_bradesco_sicoob_registros.h"
