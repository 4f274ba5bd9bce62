// Banco Sofisa's record tables.
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"

#include "bankslip/banks/ruve_banco_sofisa_records.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::sofisa {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& detalhe400() {
    // The detail through Santander with Itaú's wallet, collector and names, and the NF-e key after it.
    static const CnabRecordLayout layout("Sofisa detalhe", detalheSantander(), {
        {"usoEmpresa", 38, 25, K::Alpha},
        {"nossoNumero", 74, 13, K::Numeric},
        {"carteira", 108, 1, K::Constant, 0, "4"},
        {"bancoCobrador", 140, 3, K::Constant, 0, "341"},
        {"agenciaCobradora", 143, 5, K::Zeros},
        {"nomeSacado", 235, 40, K::Name},
        {"nomeSacado2", 352, 30, K::Name},
        {"chaveNFe", 401, 44, K::Alpha},
    });
    return layout;
}

// clang-format on

} // namespace talvex::bankslip::sofisa
