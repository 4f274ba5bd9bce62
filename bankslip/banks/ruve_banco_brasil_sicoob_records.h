#pragma once

#include "bankslip/cnab_record.h"

// The CNAB 240 records of Banco do Brasil through SICOOB: one header, segments P and Q, one trailer; the
// return segments are the standard T and U.
namespace talvex::bankslip::brasil_sicoob {

const CnabRecordLayout& header();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& trailer();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoSegmentoT();

} // namespace talvex::bankslip::brasil_sicoob
