#pragma once

#include "bankslip/banks/ruve_banco_banestes_registros.h"
#include "bankslip/cnab_record.h"

// Banestes's CNAB 240 and CNAB 400 records, shared by the writers, the readers and whoever reads a file back.
namespace talvex::bankslip::banestes {

const CnabRecordLayout& trailerArquivo240();

const CnabRecordLayout& trailer400();
const CnabRecordLayout& retornoHeader400();

} // namespace talvex::bankslip::banestes
