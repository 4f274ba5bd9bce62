#pragma once

#include "bankslip/cnab_record.h"

// Pefisa's remittance and return records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::pefisa {

const CnabRecordLayout& header();
// The 710-character detail: the standard 400 positions, then the assignor's address, the payer's e-mail, two
// more discounts and the divergent-payment terms.
const CnabRecordLayout& detalhe();
const CnabRecordLayout& mensagem();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::pefisa
