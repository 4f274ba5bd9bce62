#pragma once

// Banco Rendimento's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
#include "bankslip/banks/ruve_banco_rendimento_registros.h"
