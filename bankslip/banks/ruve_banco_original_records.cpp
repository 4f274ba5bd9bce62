// The record tables of Banco Original and Banco Industrial do Brasil.
#include "bankslip/banks/ruve_banco_original_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::original {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // Each row gives name, first position counted from 1, width and kind, laid over the common
    // header: codigoEmpresa fills 27 to 46. The static is built on the first call, so the returned
    // reference stays valid for the pointers the banks keep.
    static const CnabRecordLayout layout("Original header", cnab400::header(), {
        {"codigoEmpresa", 27, 20, K::Alpha},
        {"nomeBanco", 80, 15, K::Alpha},
        {"brancos", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // Widths here set limits checked elsewhere: especie has two positions, so its code must have
    // two characters, and diasProtesto has two, so 99 is the most it holds. valorMulta is a plain
    // count because ValorMulta has already scaled it.
    static const CnabRecordLayout layout("Original detalhe", cnab400::detalhe(), {
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Digits},
        {"codigoEmpresa", 18, 20, K::Alpha},
        {"nossoNumero", 63, 10, K::Numeric},
        {"digito", 73, 1, K::Numeric},
        {"brancos1", 74, 16, K::Blanks},
        {"codigoMulta", 90, 1, K::Alpha},
        {"valorMulta", 91, 13, K::Count},
        {"indicadorMulta", 104, 2, K::Alpha},
        {"brancos2", 106, 2, K::Blanks},
        {"emissao", 108, 1, K::Alpha},
        {"documento", 111, 10, K::Alpha},
        {"banco", 140, 3, K::Count},
        {"zeros1", 143, 5, K::Zeros},
        {"especie", 148, 2, K::Alpha},
        {"instrucao1", 157, 2, K::Alpha},
        {"instrucao2", 159, 2, K::Zeros},
        {"nomeSacado", 235, 30, K::Name},
        {"brancos3", 265, 10, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"nomeAvalista", 352, 30, K::NameRight},
        {"brancos4", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"zero", 394, 1, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    // campo38 and campo117 have neutral names because the two banks put different numbers in them;
    // SeuNumeroEmDocumento() decides which is which.
    static const CnabRecordLayout layout("Original detalhe de retorno", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"codigoEmpresa", 18, 20, K::Alpha},
        {"campo38", 38, 25, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"reservado1", 73, 10, K::Alpha},
        {"carteira", 83, 3, K::Alpha},
        {"reservado2", 86, 22, K::Alpha},
        {"caracTitulo", 108, 1, K::Count},
        {"ocorrencia", 109, 2, K::Alpha},
        {"campo117", 117, 10, K::Alpha},
        {"reservado4", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado5", 189, 26, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado6", 280, 98, K::Alpha},
        {"motivo1", 378, 2, K::Alpha},
        {"motivo2", 380, 2, K::Alpha},
        {"motivo3", 382, 2, K::Alpha},
        {"reservado7", 384, 2, K::Alpha},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado8", 392, 3, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400Operacao() {
    // Splits codigoEmpresa, positions 18 to 37, into 8 and 12. The first eight are the prefix,
    // agency and agency digit that Banco Original writes, 3 + 4 + 1, so its operation starts at
    // 26.
    static const CnabRecordLayout layout("Original detalhe de retorno com a operação", retornoDetalhe400(), {
        {"agenciaEmpresa", 18, 8, K::Alpha},
        {"operacao", 26, 12, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::original
