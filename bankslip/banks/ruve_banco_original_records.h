#pragma once

#include "bankslip/cnab_record.h"

// The CNAB 400 records Banco Original and Banco Industrial do Brasil share; their message, NF-e and guarantor
// records are Banco Fibra's tables.
namespace talvex::bankslip::original {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::original
