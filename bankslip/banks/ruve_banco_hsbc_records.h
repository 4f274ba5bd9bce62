#pragma once

#include "bankslip/banks/ruve_banco_hsbc_registros.h"
#include "bankslip/cnab_record.h"

// HSBC's remittance and return records, shared by the writer, the readers and whoever reads a file back.
namespace talvex::bankslip::hsbc {

const CnabRecordLayout& retornoSegmentoU();

} // namespace talvex::bankslip::hsbc
