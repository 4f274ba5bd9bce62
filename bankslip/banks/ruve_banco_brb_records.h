#pragma once

#include "bankslip/cnab_record.h"

// BRB's remittance and return records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::brb {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::brb
