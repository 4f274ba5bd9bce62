#pragma once

#include "bankslip/cnab_record.h"

// SICOOB-through-Bradesco's CNAB 400 records.
namespace talvex::bankslip::bradesco_sicoob {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& mensagem();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::bradesco_sicoob
