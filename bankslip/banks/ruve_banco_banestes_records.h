#pragma once

#include "bankslip/cnab_record.h"

// Banestes's CNAB 240 and CNAB 400 records, shared by the writers, the readers and whoever reads a file back.
namespace talvex::bankslip::banestes {

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& segmentoS();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& trailerArquivo240();
const CnabRecordLayout& retornoSegmentoT();

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& trailer400();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::banestes
