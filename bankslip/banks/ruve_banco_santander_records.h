#pragma once

#include "bankslip/cnab_record.h"

// Banco Santander's remittance and return records, shared by its writers, its readers and whoever reads a
// file back.
namespace talvex::bankslip::santander {

const CnabRecordLayout& headerArquivo240();
const CnabRecordLayout& headerLote240();
const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& segmentoY03240();
const CnabRecordLayout& segmentoS240();
const CnabRecordLayout& trailerLote240();
const CnabRecordLayout& trailerArquivo240();

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& pix400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& trailer400();

// Return records: the fields the readers take.
const CnabRecordLayout& retornoHeader240();
const CnabRecordLayout& retornoSegmentoT240();
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();
const CnabRecordLayout& retornoPix400();

} // namespace talvex::bankslip::santander
