#pragma once

#include "bankslip/cnab_record.h"

// The records the generic layout writes itself; bank layouts reuse them or declare their own tables.
namespace talvex::bankslip::generic {

const CnabRecordLayout& header400();
const CnabRecordLayout& trailer400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& fileHeader240();
const CnabRecordLayout& batchHeader240();
const CnabRecordLayout& batchTrailer240();
const CnabRecordLayout& fileTrailer240();

} // namespace talvex::bankslip::generic

// The fixed fields the generic return readers take; positions a bank moves come from its position operations.
namespace talvex::bankslip::generic {

const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();
const CnabRecordLayout& retornoHeader240();
const CnabRecordLayout& retornoSegmentoT();
const CnabRecordLayout& retornoSegmentoU();

} // namespace talvex::bankslip::generic
