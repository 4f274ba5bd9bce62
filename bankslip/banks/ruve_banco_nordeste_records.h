#pragma once

#include "bankslip/cnab_record.h"

// Banco do Nordeste's CNAB 400 records.
namespace talvex::bankslip::nordeste {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& headerRetorno();
const CnabRecordLayout& detalheRetorno();
const CnabRecordLayout& detalheRetornoLiquidado();

} // namespace talvex::bankslip::nordeste
