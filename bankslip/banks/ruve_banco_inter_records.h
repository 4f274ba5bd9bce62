#pragma once

// Banco Inter's CNAB 400 records, shared by its writer, its reader and whoever reads a file back.
#include "bankslip/banks/ruve_banco_inter_registros.h"
