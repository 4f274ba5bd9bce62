#pragma once

#include "bankslip/cnab_record.h"

// Banco Fibra's CNAB 400 records; the NF-e (4) and guarantor (5) records are shared with the banks that copy
// them.
namespace talvex::bankslip::fibra {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& notasFiscais400(); // three NF-e of 80 characters each
const CnabRecordLayout& avalista400();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::fibra
