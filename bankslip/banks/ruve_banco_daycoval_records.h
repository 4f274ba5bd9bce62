#pragma once

#include "bankslip/cnab_record.h"

// Banco Daycoval's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::daycoval {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& mensagem();
// Up to three invoices of the title per record.
const CnabRecordLayout& notasFiscais();
const CnabRecordLayout& trailer();
const CnabRecordLayout& retornoHeader();
const CnabRecordLayout& retornoDetalhe();
// The title number of a return detail, where the file's layout version puts it: `tamanho` characters from
// `posicao` (one of the positions and sizes the versions use); null for any other.
const CnabRecordLayout* retornoNossoNumero(int posicao, int tamanho);

} // namespace talvex::bankslip::daycoval
