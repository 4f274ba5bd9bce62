#pragma once

#include "bankslip/cnab_record.h"

// Banco Bocom BBM's CNAB 400 remittance records, collected through Bradesco.
namespace talvex::bankslip::bocom {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400(); // the NF-e key, when the title has one, follows position 400
const CnabRecordLayout& mensagem400();

} // namespace talvex::bankslip::bocom
