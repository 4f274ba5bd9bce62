#pragma once

#include "bankslip/cnab_record.h"

// BRB's remittance and return records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::brb {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();
// The parts of the return's nosso número (its 12 positions): the modality, the sequence, the bank's number
// and the key's two digits.
const CnabRecordLayout& retornoNossoNumero();

} // namespace talvex::bankslip::brb
