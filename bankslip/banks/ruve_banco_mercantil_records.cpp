// Banco Mercantil's record tables: the standard CNAB 400 header and detail with the bank's changes.
#include "bankslip/banks/ruve_banco_mercantil_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::mercantil {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Starts from the standard header and gives only the bank's fields, as name, first position
    // and length. Neighbours must meet without overlapping: agencia covers 27 to 30, so
    // inscricaoCedente starts at 31. The last field ends at 394, leaving the closing positions to
    // the standard layout.
    static const CnabRecordLayout layout("Mercantil header", CnabCase::Upper, cnab400::header(), {
        {"agencia", 27, 4, K::Alpha},
        {"inscricaoCedente", 31, 15, K::Digits},
        {"brancos0", 46, 1, K::Blanks},
        {"nomeBanco", 80, 15, K::Constant, 0, "BANCO MERCANTIL"},
        {"brancos1", 101, 281, K::Blanks},
        {"versao", 382, 8, K::Constant, 0, "01600"},
        {"numeroRemessa", 390, 5, K::Count},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    // The entries run without a gap from 2 to 108 and again from 315 to 394, so changing one
    // length moves the start of those after it. For example, nossoNumero at 63 with 15 characters
    // ends at 77 and brancos1 begins at 78.
    static const CnabRecordLayout layout("Mercantil detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"codigoMulta", 2, 3, K::Numeric},
        {"multa", 5, 13, K::Amount},
        {"dataMulta", 18, 6, K::Date6},
        {"brancos0", 24, 5, K::Blanks},
        {"codigoCedente", 29, 9, K::Numeric},
        {"usoEmpresa", 38, 25, K::Numeric},
        {"nossoNumero", 63, 15, K::Numeric},
        {"brancos1", 78, 5, K::Blanks},
        {"inscricaoCedente", 83, 15, K::Digits},
        {"valorTitulo", 98, 10, K::Amount},
        {"carteira", 108, 1, K::Constant, 0, "1"},
        {"bancoCobrador", 140, 3, K::Constant, 0, "389"},
        {"especie", 148, 2, K::Constant, 0, "01"},
        {"iof", 193, 13, K::Zeros},
        {"abatimento", 206, 13, K::Zeros},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"avalista", 352, 30, K::Name},
        {"brancos2", 382, 12, K::Blanks},
        {"fim", 394, 1, K::Constant, 0, "1"},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::mercantil
