#pragma once

#include "bankslip/banks/ruve_banco_btg_pactual_registros.h"
#include "bankslip/cnab_record.h"

// Banco BTG Pactual's CNAB 240 remittance records, shared by its writer and whoever reads a file back.
namespace talvex::bankslip {
struct TabelaMotivos;
struct TabelaOcorrenciasRetorno;
} // namespace talvex::bankslip

namespace talvex::bankslip::btg {

// The CNAB 240 return: the standard segments T and U at the bank's widths, its occurrences and motives.
const CnabRecordLayout& retornoSegmentoT240();
const CnabRecordLayout& retornoSegmentoU240();
const TabelaOcorrenciasRetorno& ocorrenciasRetorno();
const TabelaMotivos& motivos();

} // namespace talvex::bankslip::btg
