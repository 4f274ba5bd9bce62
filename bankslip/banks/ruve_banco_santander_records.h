#pragma once

#include "bankslip/banks/ruve_banco_santander_registros.h"
#include "bankslip/cnab_record.h"

// Banco Santander's remittance and return records, shared by its writers, its readers and whoever reads a
// file back.
namespace talvex::bankslip::santander {

const CnabRecordLayout& segmentoY03240();

} // namespace talvex::bankslip::santander
