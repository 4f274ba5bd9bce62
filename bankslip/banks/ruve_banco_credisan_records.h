#pragma once

#include "bankslip/cnab_record.h"

// Credisan's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::credisan {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::credisan
