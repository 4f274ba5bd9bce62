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

// The return's headers: the account after its four-digit prefix, an individual's tax id in the last 11
// digits of the assignor's inscription and a company's in the last 14.
const CnabRecordLayout& retornoHeaderArquivo();
const CnabRecordLayout& retornoHeaderLote();
const CnabRecordLayout& retornoSegmentoT();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::caixa_sicob
