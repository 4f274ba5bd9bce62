#pragma once

#include "bankslip/banks/ruve_banco_sofisa_registros.h"
#include "bankslip/cnab_record.h"

// Banco Sofisa's CNAB 400 details, under its own code and through Santander; header and message records are
// those it takes through Itaú.
namespace talvex::bankslip::sofisa {

// The change to the text of the bank's records: ASCII letters in capitals, but for the NF-e key after
// position 400, which goes as written.
QString maiusculasAte400(const QString& linha);

} // namespace talvex::bankslip::sofisa
