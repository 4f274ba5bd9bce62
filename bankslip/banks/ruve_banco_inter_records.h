#pragma once

#include "bankslip/cnab_record.h"

// Banco Inter's CNAB 400 records, shared by its writer, its reader and whoever reads a file back.
namespace talvex::bankslip::inter {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& registro3();
const CnabRecordLayout& trailer400();

const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400();

} // namespace talvex::bankslip::inter
