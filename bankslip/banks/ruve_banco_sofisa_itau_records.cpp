// Banco Sofisa's record tables.
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"

#include "bankslip/banks/ruve_banco_sofisa_records.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::sofisa {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Sofisa header", cnab400::header(), {
        {"codigoTransmissao", 27, 20, K::Alpha},
        {"banco", 77, 3, K::Constant, 0, "637"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BANCO SOFISA SA"},
        {"brancos", 101, 294, K::Blanks},
    });
    return layout;
}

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

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("Sofisa mensagem", cnab400::mensagemCincoLinhas(), {
        {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
        {"zero", 2, 1, K::Constant, 0, "0"},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::sofisa
