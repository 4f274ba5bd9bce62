#pragma once

// Caixa SICOB's records, shared by the writers, the readers and whoever reads a file back.
#include "bankslip/banks/ruve_banco_caixa_sicob_registros.h"
