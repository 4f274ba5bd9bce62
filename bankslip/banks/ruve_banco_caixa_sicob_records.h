#pragma once

#include "bankslip/cnab_record.h"

// Caixa SICOB's records, shared by the writers, the readers and whoever reads a file back.
namespace talvex::bankslip::caixa_sicob {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& trailerLote();
const CnabRecordLayout& trailerArquivo();
const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& trailer400();

const CnabRecordLayout& retornoSegmentoT();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::caixa_sicob
