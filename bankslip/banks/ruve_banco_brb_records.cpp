// BRB's record tables.
#include "bankslip/banks/ruve_banco_brb_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::brb {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Each entry gives a field's name, its first position counted from 1 and its length. The
    // fields run without a gap up to 34 + 6 - 1 = 39, the length declared for the layout, so
    // widening one field means moving the later ones and changing that total.
    static const CnabRecordLayout layout("BRB header", CnabCase::Upper, 39, {
        {"literal", 1, 6, K::Constant, 0, "DCB001"},
        {"versao", 7, 3, K::Count},
        {"agencia", 10, 3, K::Digits},
        {"conta", 13, 6, K::Digits},
        {"contaDigito", 19, 1, K::Numeric},
        {"data", 20, 8, K::DateYmd8},
        {"hora", 28, 6, K::Time6},
        {"registros", 34, 6, K::Count},
    });
    // The table is a function-local static: it is built on the first call and lives until the
    // program ends, so a caller may keep the reference or its address.
    return layout;
}

// The record type takes two positions here, so the branch starts at 3. The fields cover the record
// without a gap, down to 329 + 72 - 1 = 400.
const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("BRB detalhe", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 2, K::Constant, 0, "01"},
        {"agencia", 3, 3, K::Numeric},
        {"conta", 6, 6, K::Numeric},
        {"contaDigito", 12, 1, K::Numeric},
        {"inscricaoSacado", 13, 14, K::Digits},
        {"nomeSacado", 27, 35, K::Name},
        {"endereco", 62, 35, K::Name},
        {"cidade", 97, 15, K::Name},
        {"uf", 112, 2, K::Alpha},
        {"cep", 114, 8, K::Digits},
        {"tipoSacado", 122, 1, K::Numeric},
        {"seuNumero", 123, 13, K::Alpha},
        {"modalidade", 136, 1, K::Alpha},
        {"dataDocumento", 137, 8, K::Date8},
        {"especie", 145, 2, K::Numeric},
        {"bancoCobrador", 147, 7, K::Constant, 0, "0002070"},
        {"convenio", 154, 4, K::Numeric},
        {"brancos1", 158, 30, K::Blanks},
        {"vencimento", 188, 8, K::Date8},
        {"valor", 196, 14, K::Amount},
        {"nossoNumero", 210, 12, K::Numeric},
        {"codigoJuros", 222, 2, K::Numeric},
        {"mora", 224, 14, K::Amount},
        {"abatimento", 238, 14, K::Amount},
        {"codigoDesconto", 252, 2, K::Numeric},
        {"dataDesconto", 254, 8, K::Date8},
        {"desconto", 262, 14, K::Amount},
        {"instrucao1", 276, 2, K::Numeric},
        {"prazo1", 278, 2, K::Count},
        {"instrucao2", 280, 2, K::Numeric},
        {"prazo2", 282, 2, K::Count},
        {"multa", 284, 5, K::Amount},
        {"nomeCedente", 289, 40, K::Name},
        {"brancos2", 329, 72, K::Blanks},
    });
    return layout;
}

// The return header is the standard one but for the file's date, day, month and four-digit year.
const CnabRecordLayout& retornoHeader() {
    // An eight-digit date from 95 ends at 102, so the reserved text after it starts at 103 and
    // ends at 108. The two entries have to move together.
    static const CnabRecordLayout layout("BRB retorno header", cnab400::headerRetorno(), {
        {"dataArquivo", 95, 8, K::Date8},
        {"reservado1", 103, 6, K::Alpha},
    });
    return layout;
}

// Positions cannot be carried over from the remittance detail: the record type has one position
// instead of two, and amounts have 13 instead of 14. The reserved entries fill the stretches
// between the named fields, so that the table covers 1 to 400.
const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("BRB retorno detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"reservado1", 2, 69, K::Alpha},
        {"nossoNumero", 71, 12, K::Alpha},
        {"reservado2", 83, 10, K::Alpha},
        {"seuNumero", 93, 13, K::Alpha},
        {"reservado3", 106, 3, K::Alpha},
        {"ocorrencia", 109, 2, K::Count},
        {"dataOcorrencia", 111, 8, K::Date8},
        {"reservado4", 119, 10, K::Alpha},
        {"numeroDocumento", 129, 12, K::Alpha},
        {"reservado5", 141, 8, K::Alpha},
        {"vencimento", 149, 8, K::Date8},
        {"valor", 157, 13, K::Amount},
        {"reservado6", 170, 10, K::Alpha},
        {"despesaCobranca", 180, 13, K::Amount},
        {"reservado7", 193, 13, K::Alpha},
        {"juros", 206, 13, K::Amount},
        {"iof", 219, 13, K::Amount},
        {"abatimento", 232, 13, K::Amount},
        {"desconto", 245, 13, K::Amount},
        {"valorPago", 258, 13, K::Amount},
        {"reservado8", 271, 13, K::Alpha},
        {"outrosCreditos", 284, 13, K::Amount},
        {"reservado9", 297, 3, K::Alpha},
        {"dataBaixa", 300, 8, K::Date8},
        {"reservado10", 308, 93, K::Alpha},
    });
    return layout;
}

// Splits the twelve characters that retornoDetalhe places at 71. With made-up digits,
// "100012307045" gives modality "1", sequence 000123, bank "070" and digits "45".
const CnabRecordLayout& retornoNossoNumero() {
    static const CnabRecordLayout layout("BRB nosso número do retorno", 12, {
        {"modalidade", 1, 1, K::Alpha},
        {"sequencia", 2, 6, K::Numeric},
        {"banco", 8, 3, K::Alpha},
        {"digitos", 11, 2, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::brb
