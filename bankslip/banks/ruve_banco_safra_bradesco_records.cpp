// Safra-through-Bradesco record tables.
#include "bankslip/banks/ruve_banco_safra_bradesco_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::safrabradesco {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Each row gives a field's name, first position counted from 1, width and kind, then the text
    // of a constant. This record has no base layout, so its rows must cover all 400 positions
    // themselves: each starts where the one before ends, and the last, 395 plus 6, closes the
    // line. Widening a field means moving those after it.
    static const CnabRecordLayout layout("Safra-Bradesco header", CnabCase::Upper, 400, {
        {"literal", 1, 19, K::Constant, 0, "01REMESSA01COBRANCA"},
        {"brancos1", 20, 7, K::Blanks},
        {"codigoEmpresa", 27, 14, K::Numeric},
        {"brancos2", 41, 6, K::Blanks},
        {"nomeEmpresa", 47, 30, K::Name},
        {"banco", 77, 3, K::Constant, 0, "422"},
        {"nomeBanco", 80, 11, K::Constant, 0, "BANCO SAFRA"},
        {"brancos3", 91, 4, K::Blanks},
        {"dataGravacao", 95, 6, K::Date6},
        {"brancos4", 101, 291, K::Blanks},
        {"numeroRemessa", 392, 3, K::Count},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    // The bank's constructor stores the address of this layout, so it has to outlive the call;
    // being static, it is also built only once.
    return layout;
}

const CnabRecordLayout& detalhe() {
    // Rows here are laid over the common detail. Fields that CompletarDetalhe400 sets but this
    // list lacks, such as endereco and instrucao1, come from that base. Positions 206 to 218 are
    // split into penalty date, penalty and rebate, 6 + 4 + 3 = 13.
    static const CnabRecordLayout layout("Safra-Bradesco detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoInscricaoEmpresa", 2, 2, K::Numeric},
        {"codigoEmpresa", 18, 14, K::Numeric},
        {"brancos1", 32, 6, K::Blanks},
        {"brancos2", 38, 25, K::Blanks},
        {"nossoNumero", 63, 9, K::Numeric},
        {"brancos3", 72, 30, K::Blanks},
        {"iof", 102, 1, K::Constant, 0, "0"},
        {"moeda", 103, 2, K::Constant, 0, "00"},
        {"brancos4", 105, 1, K::Blanks},
        {"diasProtesto", 106, 2, K::Count},
        {"carteira", 108, 1, K::Numeric},
        {"movimento", 109, 2, K::Numeric},
        {"seuNumero", 111, 10, K::Alpha},
        {"bancoCobrador", 140, 3, K::Constant, 0, "237"},
        {"agencia", 143, 5, K::Alpha},
        {"especie", 148, 2, K::Alpha},
        {"zeros1", 193, 13, K::Zeros},
        {"dataMulta", 206, 6, K::Date6},
        {"multa", 212, 4, K::Amount},
        {"abatimento", 216, 3, K::Amount},
        {"bairro", 315, 10, K::Name},
        {"brancos5", 325, 2, K::Blanks},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"avalista", 352, 30, K::Name},
        {"brancos6", 382, 7, K::Blanks},
        {"banco", 389, 3, K::Constant, 0, "422"},
        {"numeroRemessa", 392, 3, K::Count},
    });
    return layout;
}

const CnabRecordLayout& trailer() {
    // These rows run without a gap from position 2 to 394; the record type before them and the
    // last six positions are left to the common trailer.
    static const CnabRecordLayout layout("Safra-Bradesco trailer", CnabCase::Upper, cnab400::trailer(), {
        {"brancos1", 2, 367, K::Blanks},
        {"quantidade", 369, 8, K::Count},
        {"valorTotal", 377, 15, K::Amount},
        {"numeroRemessa", 392, 3, K::Count},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    // The branch, account and digit fields, with the single positions 31 and 39 between them, take
    // 4 + 1 + 7 + 1 + 1 = 14 characters, exactly the span retornoCodigoEmpresa reads as one.
    static const CnabRecordLayout layout("Safra-Bradesco retorno header", 400, {
        {"reservado1", 1, 26, K::Alpha},
        {"agencia", 27, 4, K::Alpha},
        {"reservado2", 31, 1, K::Alpha},
        {"conta", 32, 7, K::Alpha},
        {"reservado3", 39, 1, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"reservado4", 41, 6, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Alpha},
        {"reservado5", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado6", 101, 291, K::Alpha},
        {"numeroArquivo", 392, 3, K::Count},
        {"sequencial", 395, 6, K::Alpha},
    });
    return layout;
}

// The header's branch, account and digit fields read as the one company code they make.
const CnabRecordLayout& retornoCodigoEmpresa() {
    // The fields before and after only fill the line: 26 + 14 + 360 = 400.
    static const CnabRecordLayout layout("Safra-Bradesco retorno código da empresa", 400, {
        {"antes", 1, 26, K::Alpha},
        {"codigoEmpresa", 27, 14, K::Alpha},
        {"depois", 41, 360, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    // The motive is read as text, not as a count, because LerDetalheRetorno400 keeps motives that
    // are not numbers and tells blank from zero itself. Due date, amounts and the other fields it
    // reads but this list lacks come from the common return detail.
    static const CnabRecordLayout layout("Safra-Bradesco retorno detalhe", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumero", 63, 9, K::Alpha},
        {"reservado2", 72, 33, K::Alpha},
        {"motivo", 105, 3, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"reservado4", 166, 10, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado6", 293, 3, K::Alpha},
        {"reservado7", 302, 99, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::safrabradesco
