// Banco Sofisa's record tables.
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"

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
    static const CnabRecordLayout layout("Sofisa detalhe", 444, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"inscricaoCedente", 4, 14, K::Digits},
        {"codigoTransmissao", 18, 20, K::Alpha},
        {"usoEmpresa", 38, 25, K::Alpha},
        {"zeros1", 63, 11, K::Zeros},
        {"nossoNumero", 74, 13, K::Numeric},
        {"brancos1", 87, 3, K::Blanks},
        {"codigoMulta", 90, 1, K::Numeric},
        {"valorMulta", 91, 13, K::Count},
        {"diasMulta", 104, 2, K::Count},
        {"brancos2", 106, 2, K::Blanks},
        {"carteira", 108, 1, K::Constant, 0, "4"},
        {"ocorrencia", 109, 2, K::Numeric},
        {"numeroDocumento", 111, 10, K::Alpha},
        {"vencimento", 121, 6, K::Date6},
        {"valor", 127, 13, K::Amount},
        {"bancoCobrador", 140, 3, K::Constant, 0, "341"},
        {"agenciaCobradora", 143, 5, K::Zeros},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"dataDocumento", 151, 6, K::Date6},
        {"instrucao1", 157, 2, K::Numeric},
        {"instrucao2", 159, 2, K::Numeric},
        {"mora", 161, 13, K::Amount},
        {"dataDesconto", 174, 6, K::Date6},
        {"desconto", 180, 13, K::Amount},
        {"iof", 193, 13, K::Amount},
        {"abatimento", 206, 13, K::Amount},
        {"tipoInscricaoSacado", 219, 2, K::Numeric},
        {"inscricaoSacado", 221, 14, K::Digits},
        {"nomeSacado", 235, 40, K::Name},
        {"endereco", 275, 40, K::Name},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"nomeSacado2", 352, 30, K::Name},
        {"brancos3", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"moeda", 394, 1, K::Constant, 0, "0"},
        {"sequencial", 395, 6, K::Count},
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
