#pragma once

// C6, Inter and BTG Pactual, and the banks that collect through Bradesco or Itaú.
#include "bankslip/banks/ruve_bancos_via_bradesco.h"
#include "bankslip/banks/ruve_banco_sofisa_itau.h"
#include "bankslip/banks/ruve_banco_bocom_bbm.h"
#include "bankslip/banks/ruve_banco_c6.h"
#include "bankslip/banks/ruve_banco_inter.h"
#include "bankslip/banks/ruve_banco_btg_pactual.h"
