#pragma once

#include "bankslip/cnab_record.h"

// Banco Votorantim's remittance and return records, shared by the writer, the reader and whoever reads a
// file back.
namespace talvex::bankslip::votorantim {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::votorantim
