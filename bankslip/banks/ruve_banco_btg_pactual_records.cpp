// Banco BTG Pactual's record tables.
#include "bankslip/banks/ruve_banco_btg_pactual_records.h"

namespace talvex::bankslip::btg {

using K = CnabKind;

#define BTG_SEGMENTO(letra)                                                                                  \
    {"banco", 1, 3, K::Constant, 0, "208"}, {"lote", 4, 4, K::Constant, 0, "0001"},                          \
        {"tipoRegistro", 8, 1, K::Constant, 0, "3"}, {"sequencial", 9, 5, K::Count},                         \
        {"segmento", 14, 1, K::Constant, 0, letra}, {"brancoSegmento", 15, 1, K::Blanks}, {                  \
        "movimento", 16, 2, K::Numeric                                                                       \
    }

// clang-format off
const CnabRecordLayout& headerArquivo240() {
    static const CnabRecordLayout layout("BTG header de arquivo", 240, {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0000"},
        {"tipoRegistro", 8, 1, K::Constant, 0, "0"},
        {"brancos1", 9, 9, K::Blanks},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 14, K::Digits},
        {"convenio", 33, 20, K::Alpha},
        {"agencia", 53, 5, K::Numeric},
        {"agenciaDigito", 58, 1, K::Alpha},
        {"conta", 59, 12, K::Digits},
        {"contaDigito", 71, 1, K::Alpha},
        {"brancos2", 72, 1, K::Blanks},
        {"nome", 73, 30, K::Name},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANCO BTG PACTUAL S.A."},
        {"brancos3", 133, 10, K::Blanks},
        {"remessa", 143, 1, K::Constant, 0, "1"},
        {"data", 144, 8, K::Date8},
        {"hora", 152, 6, K::Time6},
        {"numeroRemessa", 158, 6, K::Count},
        {"versao", 164, 3, K::Count},
        {"densidade", 167, 5, K::Numeric},
        {"brancos4", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    static const CnabRecordLayout layout("BTG header de lote", 240, {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"tipoRegistro", 8, 1, K::Constant, 0, "1"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"brancos1", 12, 2, K::Blanks},
        {"versao", 14, 3, K::Count},
        {"brancos2", 17, 1, K::Blanks},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 15, K::Digits},
        {"convenio", 34, 20, K::Alpha},
        {"agencia", 54, 5, K::Numeric},
        {"agenciaDigito", 59, 1, K::Alpha},
        {"conta", 60, 12, K::Digits},
        {"contaDigito", 72, 1, K::Alpha},
        {"digitoAgenciaConta", 73, 1, K::Alpha},
        {"nome", 74, 30, K::Name},
        {"brancos3", 104, 80, K::Blanks},
        {"zeros1", 184, 8, K::Zeros},
        {"data", 192, 8, K::Date8},
        {"zeros2", 200, 8, K::Zeros},
        {"brancos4", 208, 33, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout("BTG segmento P", 240, {
        BTG_SEGMENTO("P"),
        {"agencia", 18, 5, K::Numeric},
        {"brancos1", 23, 1, K::Blanks},
        {"conta", 24, 12, K::Digits},
        {"contaDigito", 36, 1, K::Alpha},
        {"brancos2", 37, 1, K::Blanks},
        {"nossoNumero", 38, 20, K::Alpha},
        {"carteira", 58, 1, K::Numeric},
        {"cadastramento", 59, 1, K::Numeric},
        {"tipoDocumento", 60, 1, K::Numeric},
        {"emissao", 61, 1, K::Numeric},
        {"distribuicao", 62, 1, K::Numeric},
        {"numeroDocumento", 63, 15, K::Alpha},
        {"vencimento", 78, 8, K::Date8},
        {"valor", 86, 15, K::Amount},
        {"agenciaCobradora", 101, 5, K::Zeros},
        {"brancos3", 106, 1, K::Blanks},
        {"especie", 107, 2, K::Numeric},
        {"aceite", 109, 1, K::Alpha},
        {"dataDocumento", 110, 8, K::Date8},
        {"codigoMora", 118, 1, K::Alpha},
        {"dataMora", 119, 8, K::Date8},
        {"valorMora", 127, 15, K::Amount},
        {"codigoDesconto", 142, 1, K::Numeric},
        {"dataDesconto", 143, 8, K::Date8},
        {"valorDesconto", 151, 15, K::Amount},
        {"iof", 166, 15, K::Amount},
        {"abatimento", 181, 15, K::Amount},
        {"usoEmpresa", 196, 25, K::Alpha},
        {"codigoProtesto", 221, 1, K::Numeric},
        {"diasProtesto", 222, 2, K::Count},
        {"codigoBaixa", 224, 1, K::Numeric},
        {"diasBaixa", 225, 3, K::Count},
        {"moeda", 228, 2, K::Constant, 0, "09"},
        {"contrato", 230, 10, K::Zeros},
        {"brancos4", 240, 1, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("BTG segmento Q", 240, {
        BTG_SEGMENTO("Q"),
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 15, K::Digits},
        {"nomeSacado", 34, 40, K::Name},
        {"endereco", 74, 40, K::Name},
        {"bairro", 114, 15, K::Name},
        {"cep", 129, 5, K::Numeric},
        {"sufixoCep", 134, 3, K::Numeric},
        {"cidade", 137, 15, K::Name},
        {"uf", 152, 2, K::Name},
        {"tipoInscricaoAvalista", 154, 1, K::Numeric},
        {"inscricaoAvalista", 155, 15, K::Digits},
        {"nomeAvalista", 170, 40, K::Name},
        {"bancoCorrespondente", 210, 3, K::Zeros},
        {"nossoNumeroCorrespondente", 213, 20, K::Zeros},
        {"brancos", 233, 8, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("BTG segmento R", 240, {
        BTG_SEGMENTO("R"),
        {"codigoDesconto2", 18, 1, K::Constant, 0, "0"},
        {"dataDesconto2", 19, 8, K::Zeros},
        {"valorDesconto2", 27, 15, K::Zeros},
        {"codigoDesconto3", 42, 1, K::Constant, 0, "0"},
        {"dataDesconto3", 43, 8, K::Zeros},
        {"valorDesconto3", 51, 15, K::Zeros},
        {"codigoMulta", 66, 1, K::Numeric},
        {"dataMulta", 67, 8, K::Date8},
        {"multa", 75, 15, K::Count},
        {"brancos1", 90, 10, K::Blanks},
        {"mensagens", 100, 80, K::Alpha},
        {"brancos2", 180, 20, K::Blanks},
        {"zeros1", 200, 8, K::Zeros},
        {"zeros2", 208, 3, K::Zeros},
        {"zeros3", 211, 5, K::Zeros},
        {"brancos3", 216, 1, K::Blanks},
        {"zeros4", 217, 12, K::Zeros},
        {"brancos4", 229, 2, K::Blanks},
        {"aviso", 231, 1, K::Constant, 0, "0"},
        {"brancos5", 232, 9, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoS240() {
    static const CnabRecordLayout layout("BTG segmento S", 240, {
        BTG_SEGMENTO("S"),
        {"tipoImpressao", 18, 1, K::Constant, 0, "2"},
        {"mensagens", 19, 200, K::Alpha},
        {"brancos", 219, 22, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("BTG trailer de lote", 240, {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"tipoRegistro", 8, 1, K::Constant, 0, "5"},
        {"brancos1", 9, 9, K::Blanks},
        {"quantidade", 18, 6, K::Count},
        {"zeros1", 24, 6, K::Zeros},
        {"valorTotal", 30, 17, K::Amount},
        {"zeros2", 47, 69, K::Zeros},
        {"brancos2", 116, 125, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo240() {
    static const CnabRecordLayout layout("BTG trailer de arquivo", 240, {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "9999"},
        {"tipoRegistro", 8, 1, K::Constant, 0, "9"},
        {"brancos1", 9, 9, K::Blanks},
        {"lotes", 18, 6, K::Constant, 0, "000001"},
        {"registros", 24, 6, K::Count},
        {"zeros", 30, 6, K::Zeros},
        {"brancos2", 36, 205, K::Blanks},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::btg
