#pragma once

// Banco Bocom BBM's CNAB 400 remittance records, collected through Bradesco.
#include "bankslip/banks/ruve_banco_bocom_bbm_registros.h"
