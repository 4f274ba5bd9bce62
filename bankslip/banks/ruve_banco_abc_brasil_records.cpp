// Banco ABC Brasil's record tables: its changes to the standard CNAB 240
// records and its CNAB 400 records.
#include "bankslip/banks/ruve_banco_abc_brasil_records.h"

#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::abcBrasil {

const CnabRecordLayout& trailer400() {
    return cnab400::trailer();
}

} // namespace talvex::bankslip::abcBrasil
