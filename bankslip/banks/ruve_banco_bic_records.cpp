// Banco Bic's record tables: its changes to the standard CNAB 400 records, and its second detail record.
#include "bankslip/banks/ruve_banco_bic_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::bic {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Bic header 400", CnabCase::Upper, cnab400::header(), {
        {"identificacao", 1, 11, K::Constant, 0, "01REMESSA02"},
        {"codigoTransmissao", 27, 10, K::Numeric},
        {"brancosH1", 37, 7, K::Blanks},
        {"modalidade", 44, 3, K::Numeric},
        {"banco", 77, 3, K::Constant, 0, "320"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BICBANCO"},
        {"densidade", 101, 5, K::Constant, 0, "01600"},
        {"sigla", 106, 3, K::Constant, 0, "BPI"},
        {"numeroRemessa", 109, 7, K::Count},
        {"brancos2", 116, 279, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe1() {
    static const CnabRecordLayout layout("Bic detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"inscricaoCedente", 4, 15, K::Digits},
        {"codigoTransmissao", 19, 10, K::Alpha},
        {"brancos1", 29, 34, K::Blanks},
        {"zeroNumero", 63, 1, K::Constant, 0, "0"},
        {"nossoNumero", 64, 7, K::Alpha},
        {"brancosNumero", 71, 37, K::Blanks},
        {"carteira", 108, 1, K::Alpha},
        {"seuNumero", 111, 10, K::Alpha},
        {"bancoCobrador", 140, 3, K::Constant, 0, "320"},
        {"agenciaCobradora", 143, 5, K::Constant, 0, "00900"},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"instrucoes", 157, 4, K::Alpha},
        {"dataDesconto", 174, 6, K::Date6},
        {"inscricaoSacado", 221, 15, K::Digits},
        {"nomeSacado", 236, 40, K::Name},
        {"endereco", 276, 40, K::Name},
        {"bairro", 316, 12, K::Name},
        {"cep", 328, 8, K::Alpha},
        {"cidade", 336, 15, K::Name},
        {"uf", 351, 2, K::Name},
        {"codigoMulta", 353, 1, K::Alpha},
        {"dataMulta", 354, 6, K::Date6},
        {"multa", 360, 13, K::Amount},
        {"brancosFinal", 373, 19, K::Blanks},
        {"diasProtesto", 392, 2, K::Alpha},
        {"fim", 394, 1, K::Constant, 0, "9"},
    });
    return layout;
}

const CnabRecordLayout& detalhe2() {
    static const CnabRecordLayout layout("Bic detalhe 2", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
        {"tipoInscricaoCedente", 2, 2, K::Count},
        {"inscricaoCedente", 4, 15, K::Digits},
        {"codigoTransmissao", 19, 10, K::Alpha},
        {"brancos1", 29, 34, K::Blanks},
        {"zeroNumero", 63, 1, K::Constant, 0, "0"},
        {"nossoNumero", 64, 7, K::Alpha},
        {"brancosNumero", 71, 37, K::Blanks},
        {"nomeSacado", 108, 40, K::Name},
        {"tipoAvalista", 148, 2, K::Alpha},
        {"inscricaoAvalista", 150, 15, K::Digits},
        {"brancos2", 165, 230, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::bic
