#pragma once

#include "bankslip/cnab_record.h"

// Banco ABC Brasil's remittance and return records, shared by the writer, the
// reader and whoever reads a file back.
namespace talvex::bankslip::abcBrasil {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& segmentoS();
const CnabRecordLayout& segmentoY52();
const CnabRecordLayout& trailerLote();
const CnabRecordLayout& trailerArquivo();

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& avalista400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& notasFiscais400();
const CnabRecordLayout& trailer400();
const CnabRecordLayout& retornoSegmentoT();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::abcBrasil
