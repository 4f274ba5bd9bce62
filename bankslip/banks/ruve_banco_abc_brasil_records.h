#pragma once

#include "bankslip/banks/ruve_banco_abc_brasil_registros.h"
#include "bankslip/cnab_record.h"

// Banco ABC Brasil's remittance and return records, shared by the writer, the
// reader and whoever reads a file back.
namespace talvex::bankslip::abcBrasil {

const CnabRecordLayout& trailer400();

} // namespace talvex::bankslip::abcBrasil
