#pragma once

// Credisan's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
#include "bankslip/banks/ruve_banco_credisan_registros.h"
