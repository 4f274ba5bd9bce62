#pragma once

#include "bankslip/cnab_record.h"

// Banese's CNAB 240 and CNAB 400 remittance and return records, shared by the writer, the reader and whoever
// reads a file back.
namespace talvex::bankslip::banese {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& trailer400();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& retornoHeaderArquivo240();
const CnabRecordLayout& retornoHeaderLote240();
const CnabRecordLayout& retornoSegmentoT();

} // namespace talvex::bankslip::banese
