#pragma once

#include "bankslip/cnab_record.h"

// CrediSIS's remittance and return records, shared by its writers, its readers and whoever reads a file back.
namespace talvex::bankslip::credisis {

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& trailerArquivo240();

const CnabRecordLayout& header400();
// The detail of an agreement of up to 6 characters (type "1") and of 7 or more (type "7").
const CnabRecordLayout& detalhe400Convenio6();
const CnabRecordLayout& detalhe400Convenio7();

// Return records: the fields the readers take (segment U is the generic one).
const CnabRecordLayout& retornoHeader240();
const CnabRecordLayout& retornoSegmentoT240();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400Convenio6();
const CnabRecordLayout& retornoDetalhe400Convenio7();

} // namespace talvex::bankslip::credisis
