#pragma once

#include "bankslip/cnab_record.h"

// Sicoob's remittance records, shared by its writers and by whoever reads them back.
namespace talvex::bankslip::sicoob {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& segmentoS240();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& trailerArquivo240();

} // namespace talvex::bankslip::sicoob
