// Banestes's record tables: its changes to the standard CNAB 240 records, and its CNAB 400 records, which
// are Banese's with the bank's own number and motive positions.
#include "bankslip/banks/ruve_banco_banestes_records.h"

#include "bankslip/banks/ruve_banco_banese_registros.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::banestes {

const CnabRecordLayout& trailerArquivo240() {
    return cnab240::trailerArquivo();
}

const CnabRecordLayout& trailer400() {
    return banese::trailer400();
}

const CnabRecordLayout& retornoHeader400() {
    return banese::retornoHeader400();
}

} // namespace talvex::bankslip::banestes
