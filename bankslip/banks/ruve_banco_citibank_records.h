#pragma once

#include "bankslip/cnab_record.h"

// Citibank's CNAB 240 records, shared by the writer and whoever reads a file back. The trailers are the
// generic ones.
namespace talvex::bankslip::citibank {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();

} // namespace talvex::bankslip::citibank
