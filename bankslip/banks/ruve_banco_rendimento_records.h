#pragma once

#include "bankslip/cnab_record.h"

// Banco Rendimento's CNAB 400 records, shared by the writer, the reader and whoever reads a file back.
namespace talvex::bankslip::rendimento {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& mensagem();
const CnabRecordLayout& retornoHeader();
// The company code of the return header (positions 27 to 46): the branch, then the account.
const CnabRecordLayout& codigoEmpresaRetorno();
const CnabRecordLayout& retornoDetalhe();

} // namespace talvex::bankslip::rendimento
