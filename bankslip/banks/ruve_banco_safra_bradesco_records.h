#pragma once

#include "bankslip/cnab_record.h"

// Safra's CNAB 400 records for slips collected through Bradesco, shared by the writer, the reader and
// whoever reads a file back.
namespace talvex::bankslip::safrabradesco {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& trailer();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoCodigoEmpresa();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::safrabradesco
