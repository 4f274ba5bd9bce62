#pragma once

#include "bankslip/banks/ruve_banco_sofisa_itau_registros.h"
#include "bankslip/cnab_record.h"

// Banco Sofisa's CNAB 400 remittance records, collected through Itaú.
namespace talvex::bankslip::sofisa {

const CnabRecordLayout& detalhe400(); // 444 characters: the NF-e key follows position 400

} // namespace talvex::bankslip::sofisa
