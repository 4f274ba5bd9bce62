// Banese's record tables.
#include "bankslip/banks/ruve_banco_banese_records.h"

namespace talvex::bankslip::banese {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Banese header 400", CnabCase::Upper, 400, {
        {"literal", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA       "},
        {"conta", 27, 11, K::Numeric},
        {"brancos1", 38, 9, K::Blanks},
        {"nomeCedente", 47, 30, K::Name},
        {"banco", 77, 3, K::Constant, 0, "047"},
        {"nomeBanco", 80, 8, K::Constant, 0, "BANESE  "},
        {"brancos2", 88, 7, K::Blanks},
        {"dataGravacao", 95, 6, K::Date6},
        {"brancos3", 101, 294, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Banese detalhe 400", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Digits},
        {"conta", 18, 11, K::Numeric},
        {"brancos1", 29, 9, K::Blanks},
        {"seuNumero", 38, 25, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"codigoMulta", 73, 1, K::Numeric},
        {"multa", 74, 9, K::Amount},
        {"brancos2", 83, 6, K::Blanks},
        {"zeros1", 89, 4, K::Zeros},
        {"tipoAvalista", 93, 1, K::Numeric},
        {"inscricaoAvalista", 94, 14, K::Digits},
        {"carteira", 108, 1, K::Numeric},
        {"movimento", 109, 2, K::Numeric},
        {"numeroDocumento", 111, 10, K::Alpha},
        {"vencimento", 121, 6, K::Date6},
        {"zeros2", 127, 3, K::Zeros},
        {"valor", 130, 10, K::Amount},
        {"bancoCobrador", 140, 3, K::Constant, 0, "047"},
        {"emissao", 143, 5, K::Numeric},
        {"distribuicao", 148, 2, K::Numeric},
        {"aceite", 150, 1, K::Alpha},
        {"dataDocumento", 151, 6, K::Date6},
        {"instrucoes", 157, 4, K::Alpha},
        {"codigoJuros", 161, 1, K::Numeric},
        {"juros", 162, 12, K::Amount},
        {"dataDesconto", 174, 6, K::Date6},
        {"desconto", 180, 13, K::Amount},
        {"iof", 193, 13, K::Amount},
        {"abatimento", 206, 13, K::Amount},
        {"tipoSacado", 219, 2, K::Numeric},
        {"inscricaoSacado", 221, 14, K::Digits},
        {"nomeSacado", 235, 40, K::Name},
        {"endereco", 275, 40, K::Name},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"mensagem", 352, 40, K::Name},
        {"zeros3", 392, 3, K::Zeros},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("Banese trailer 400", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "9"},
        {"brancos", 2, 393, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("Banese header de retorno 400", 400, {
        {"inicio", 1, 26, K::Alpha},
        {"conta", 27, 11, K::Alpha},
        {"brancos1", 38, 9, K::Alpha},
        {"nomeCedente", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Alpha},
        {"brancos2", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"resto", 101, 300, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Banese detalhe de retorno 400", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Alpha},
        {"uso1", 18, 20, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"nossoNumero", 63, 8, K::Alpha},
        {"uso2", 71, 12, K::Alpha},
        {"codigoLiquidacao", 83, 2, K::Alpha},
        {"uso3", 85, 23, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Numeric},
        {"dataOcorrencia", 111, 6, K::Date6},
        {"numeroDocumento", 117, 10, K::Alpha},
        {"uso4", 127, 20, K::Alpha},
        {"vencimento", 147, 6, K::Date6},
        {"uso5", 153, 3, K::Alpha},
        {"valor", 156, 10, K::Amount},
        {"uso6", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"despesaCobranca", 176, 13, K::Amount},
        {"uso7", 189, 26, K::Alpha},
        {"iof", 215, 13, K::Amount},
        {"abatimento", 228, 13, K::Amount},
        {"desconto", 241, 13, K::Amount},
        {"valorRecebido", 254, 13, K::Amount},
        {"juros", 267, 13, K::Amount},
        {"outrosCreditos", 280, 13, K::Amount},
        {"uso8", 293, 85, K::Alpha},
        {"motivos", 378, 8, K::Alpha},
        {"uso9", 386, 15, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::banese
