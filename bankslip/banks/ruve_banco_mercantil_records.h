#pragma once

#include "bankslip/cnab_record.h"

// Banco Mercantil's remittance records, shared by the writer and whoever reads a file back.
namespace talvex::bankslip::mercantil {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();

} // namespace talvex::bankslip::mercantil
