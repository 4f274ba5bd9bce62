#pragma once

#include "bankslip/banks/ruve_banco_cresol_registros.h"
#include "bankslip/cnab_record.h"

// Cresol's remittance and return records (the SC/RS cooperatives under Bradesco and Cresol under its own
// number), shared by the writers, the readers and whoever reads a file back.
namespace talvex::bankslip::cresol {

// Every record goes to the bank with the letters a to z in upper case; accented letters stay as written.
QString maiusculas(QString line);

} // namespace talvex::bankslip::cresol
