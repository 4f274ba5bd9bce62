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
// The assignor's kind (positions 2 and 3) and tax id (4 to 17) as the details of nearly every bank's CNAB
// 400 return carry them, read as text; the rest of the line is the bank's.
const CnabRecordLayout& inscricaoDetalhe400();
// The bank's number in a CNAB 400 return header (positions 77 to 79), as written.
QString bancoRetorno400(const QString& AHeader);
const CnabRecordLayout& retornoHeader240();
const CnabRecordLayout& retornoSegmentoT();
const CnabRecordLayout& retornoSegmentoU();

} // namespace talvex::bankslip::generic
