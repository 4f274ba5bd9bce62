#pragma once

#include "bankslip/cnab_record.h"

// Pefisa's remittance and return records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::pefisa {

const CnabRecordLayout& header();
// The first 400 positions of the 710-character detail.
const CnabRecordLayout& detalhe();
// Positions 401 to 710 of the detail, counted here from 1: the assignor's address, the payer's e-mail, two
// more discounts and the divergent-payment terms.
const CnabRecordLayout& detalheExtensao();
const CnabRecordLayout& mensagem();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::pefisa
