#pragma once

#include "bankslip/cnab_record.h"

// Ailos's remittance and return records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::ailos {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& segmentoS();
const CnabRecordLayout& trailerLote();
const CnabRecordLayout& trailerArquivo();

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::ailos
