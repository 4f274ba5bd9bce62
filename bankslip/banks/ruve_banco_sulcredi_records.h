#pragma once

#include "bankslip/cnab_record.h"

// Sulcredi's CNAB 240 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::sulcredi {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& trailerLote();
const CnabRecordLayout& trailerArquivo();
// Segment T of a return: the title number's sequence at 42-52.
const CnabRecordLayout& retornoSegmentoT();

} // namespace talvex::bankslip::sulcredi
