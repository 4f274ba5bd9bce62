#pragma once

// CrediSIS's remittance and return records, shared by its writers, its readers and whoever reads a file back.
#include "bankslip/banks/ruve_banco_credisis_registros.h"
