#pragma once

#include "bankslip/cnab_record.h"

// Banco BS2's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::bs2 {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
// The record after a wallet-41 title: the payer's e-mail and the invoice key.
const CnabRecordLayout& complemento();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::bs2
