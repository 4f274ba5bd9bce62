#pragma once

#include "bankslip/cnab_record.h"

// Vortx's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::vortx {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::vortx
