#pragma once

#include "bankslip/cnab_record.h"

// C6 Bank's CNAB 400 records, shared by its writer, its reader and whoever reads a file back.
namespace talvex::bankslip::c6 {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400(); // 710 characters
const CnabRecordLayout& mensagem400();

const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::c6
