#pragma once

// Records of the banks on Bradesco's layout that write their own.
#include "bankslip/banks/ruve_bancos_via_bradesco_registros.h"
