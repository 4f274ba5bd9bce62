#pragma once

#include "bankslip/cnab_record.h"

// The CNAB 400 records Banco Original and Banco Industrial do Brasil share; their message, NF-e and guarantor
// records are Banco Fibra's tables.
namespace talvex::bankslip::original {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& retornoDetalhe400();
// The same with Banco Original's company code as its wallet and agency, then its operation.
const CnabRecordLayout& retornoDetalhe400Operacao();

} // namespace talvex::bankslip::original
