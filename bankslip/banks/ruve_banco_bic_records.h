#pragma once

#include "bankslip/cnab_record.h"

// Banco Bic's CNAB 400 remittance records.
namespace talvex::bankslip::bic {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe1();
const CnabRecordLayout& detalhe2();

} // namespace talvex::bankslip::bic
