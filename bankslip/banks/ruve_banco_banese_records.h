#pragma once

#include "bankslip/cnab_record.h"

// Banese's CNAB 400 remittance and return records, shared by the writer, the reader and whoever reads a
// file back.
namespace talvex::bankslip::banese {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& trailer400();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::banese
