#pragma once

#include "bankslip/cnab_record.h"

// Banrisul's remittance and return records, shared by its writers, its readers and whoever reads a file back.
namespace talvex::bankslip::banrisul {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& trailer400();

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& segmentoR240Antigo();
const CnabRecordLayout& segmentoYPix240();
const CnabRecordLayout& segmentoYNFe240();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& trailerArquivo240();

// Return records: the fields the readers take.
const CnabRecordLayout& retornoHeaderArquivo240();
const CnabRecordLayout& retornoHeaderLote240();
const CnabRecordLayout& retornoSegmentoT240();
const CnabRecordLayout& retornoSegmentoU240();
const CnabRecordLayout& retornoSegmentoY240();
const CnabRecordLayout& retornoHeader400();
// The header of a file whose agency and account fill twelve digits: an agency of three, an account of nine.
const CnabRecordLayout& retornoHeader400AgenciaDeTres();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::banrisul
