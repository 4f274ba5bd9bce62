#pragma once

// Safra's CNAB 400 records for slips collected through Bradesco, shared by the writer, the reader and
// whoever reads a file back.
#include "bankslip/banks/ruve_banco_safra_bradesco_registros.h"
