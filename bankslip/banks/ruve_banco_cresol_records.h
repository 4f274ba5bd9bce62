#pragma once

#include "bankslip/cnab_record.h"

// Cresol's remittance and return records (the SC/RS cooperatives under Bradesco and Cresol under its own
// number), shared by the writers, the readers and whoever reads a file back.
namespace talvex::bankslip::cresol {

// Every record goes to the bank with the letters a to z in upper case; accented letters stay as written.
QString maiusculas(QString line);

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& mensagem400();

const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();

// Return records: the fields the readers take (segment U is the generic one).
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();
const CnabRecordLayout& retornoHeader240();
const CnabRecordLayout& retornoSegmentoT240();

} // namespace talvex::bankslip::cresol
