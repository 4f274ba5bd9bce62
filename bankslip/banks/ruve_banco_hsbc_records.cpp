// HSBC's record tables.
#include "bankslip/banks/ruve_banco_hsbc_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::hsbc {

const CnabRecordLayout& retornoSegmentoU() {
    return cnab240::segmentoU();
}

} // namespace talvex::bankslip::hsbc
