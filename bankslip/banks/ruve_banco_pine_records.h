#pragma once

// Banco Pine's CNAB 400 header and detail; its message, guarantor and invoice records are Fibra's.
#include "bankslip/banks/ruve_banco_pine_registros.h"
