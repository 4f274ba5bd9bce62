#pragma once

#include "bankslip/banks/ruve_banco_c6_registros.h"
#include "bankslip/cnab_record.h"

// C6 Bank's CNAB 400 records, shared by its writer, its reader and whoever reads a file back.
namespace talvex::bankslip::c6 {

const CnabRecordLayout& detalhe400(); // 710 characters

} // namespace talvex::bankslip::c6
