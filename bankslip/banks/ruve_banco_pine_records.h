#pragma once

#include "bankslip/cnab_record.h"

// Banco Pine's CNAB 400 header and detail; its message, guarantor and invoice records are Fibra's.
namespace talvex::bankslip::pine {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& headerRetorno();
const CnabRecordLayout& detalheRetorno();
const CnabRecordLayout& detalheRetornoRejeicao();
const CnabRecordLayout& detalheRetornoCredito();

} // namespace talvex::bankslip::pine
