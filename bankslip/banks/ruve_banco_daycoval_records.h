#pragma once

#include "bankslip/banks/ruve_banco_daycoval_registros.h"
#include "bankslip/cnab_record.h"

// Banco Daycoval's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::daycoval {

// The title number of a return detail, where the file's layout version puts it: `tamanho` characters from
// `posicao` (one of the positions and sizes the versions use); null for any other.
const CnabRecordLayout* retornoNossoNumero(int posicao, int tamanho);

} // namespace talvex::bankslip::daycoval
