#pragma once

#include "bankslip/cnab_record.h"

// HSBC's remittance and return records, shared by the writer, the readers and whoever reads a file back.
namespace talvex::bankslip::hsbc {

const CnabRecordLayout& header();
// The detail of a CSB title; CNR titles are not sent in a remittance.
const CnabRecordLayout& detalhe();
// Both products' CNAB 400 returns: the CSB and CNR fields lie side by side.
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();
const CnabRecordLayout& retornoHeaderArquivo240();
const CnabRecordLayout& retornoHeaderLote240();
const CnabRecordLayout& retornoSegmentoT();
const CnabRecordLayout& retornoSegmentoU();

} // namespace talvex::bankslip::hsbc
