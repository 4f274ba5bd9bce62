#pragma once

#include "bankslip/cnab_record.h"

// Banco Sofisa's CNAB 400 remittance records, collected through Itaú.
namespace talvex::bankslip::sofisa {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400(); // 444 characters: the NF-e key follows position 400
const CnabRecordLayout& mensagem400();

} // namespace talvex::bankslip::sofisa
