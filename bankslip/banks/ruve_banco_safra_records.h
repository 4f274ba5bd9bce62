#pragma once

#include "bankslip/cnab_record.h"

// Banco Safra's remittance and return records, shared by its writers, its readers and whoever reads a file
// back.
namespace talvex::bankslip::safra {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& trailer400();

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& trailerArquivo240();

// Return records: the fields the readers take.
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::safra
