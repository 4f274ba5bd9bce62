// HSBC's record tables.
#include "bankslip/banks/ruve_banco_hsbc_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::hsbc {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("HSBC header", CnabCase::Upper, cnab400::header(), {
        {"zero", 27, 1, K::Constant, 0, "0"},
        {"agencia", 28, 4, K::Numeric},
        {"literal55", 32, 2, K::Constant, 0, "55"},
        {"agencia2", 34, 4, K::Numeric},
        {"contaDigito", 38, 7, K::Numeric},
        {"brancos0", 45, 2, K::Blanks},
        {"nomeBanco", 80, 15, K::Constant, 0, "HSBC"},
        {"densidade", 101, 5, K::Constant, 0, "01600"},
        {"unidade", 106, 3, K::Constant, 0, "BPI"},
        {"brancos1", 109, 2, K::Blanks},
        {"versao", 111, 7, K::Constant, 0, "LANCV08"},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("HSBC detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoRegistro", 1, 3, K::Constant, 0, "102"},
        {"inscricaoCedente", 4, 14, K::Digits},
        {"zero", 18, 1, K::Constant, 0, "0"},
        {"agencia", 19, 4, K::Numeric},
        {"literal55", 23, 2, K::Constant, 0, "55"},
        {"agencia2", 25, 4, K::Numeric},
        {"contaDigito", 29, 7, K::Numeric},
        {"brancos0", 36, 2, K::Blanks},
        {"nossoNumero", 63, 11, K::Numeric},
        {"dataDesconto1", 74, 6, K::Numeric},
        {"desconto1", 80, 11, K::Amount},
        {"dataDesconto2", 91, 6, K::Numeric},
        {"desconto2", 97, 11, K::Amount},
        {"carteira", 108, 1, K::Constant, 0, "1"},
        {"bancoCobrador", 140, 3, K::Constant, 0, "399"},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"dataDesconto", 174, 6, K::Numeric},
        {"multaOuAbatimento", 206, 13, K::Alpha},
        {"endereco", 275, 38, K::Name},
        {"brancos1", 313, 2, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 5, K::Numeric},
        {"cepSufixo", 332, 3, K::Numeric},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"avalista", 352, 39, K::Name},
        {"emissao", 391, 1, K::Alpha},
        {"diasProtesto", 392, 2, K::Alpha},
        {"fim", 394, 1, K::Constant, 0, "9"},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("HSBC retorno header", 400, {
        {"identificacao", 1, 11, K::Alpha},
        {"servico", 12, 15, K::Alpha},
        {"reservado1", 27, 1, K::Alpha},
        {"agencia", 28, 4, K::Alpha},
        {"reservado2", 32, 6, K::Alpha},
        {"conta", 38, 5, K::Alpha},
        {"contaDigito", 43, 2, K::Alpha},
        {"reservado3", 45, 2, K::Alpha},
        {"nomeCedente", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Alpha},
        {"reservado4", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado5", 101, 8, K::Alpha},
        {"codigoCedente", 109, 11, K::Alpha},
        {"dataCredito", 120, 6, K::Date6},
        {"reservado6", 126, 263, K::Alpha},
        {"numeroArquivo", 389, 5, K::Count},
        {"sequencial", 394, 7, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("HSBC retorno detalhe", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumeroCnr", 63, 13, K::Alpha},
        {"reservado2", 76, 7, K::Alpha},
        {"dataCredito", 83, 6, K::Date6},
        {"reservado3", 89, 19, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        // A CSB number: the agreement, the title's five digits and its digit.
        {"convenioCsb", 127, 5, K::Alpha},
        {"nossoNumeroCsb", 132, 5, K::Alpha},
        {"digitoCsb", 137, 1, K::Alpha},
        {"reservado4", 138, 9, K::Alpha},
        {"reservado5", 166, 10, K::Alpha},
        {"reservado6", 189, 39, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado7", 280, 15, K::Alpha},
        {"reservado8", 296, 23, K::Alpha},
        {"reservado9", 329, 72, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoHeaderArquivo240() {
    static const CnabRecordLayout layout("HSBC retorno header de arquivo 240", cnab240::headerArquivo(), {
        {"banco", 1, 3, K::Alpha},
        {"reservado1", 4, 49, K::Alpha},
        {"agencia", 53, 5, K::Alpha},
        {"reservado2", 58, 1, K::Alpha},
        {"conta", 59, 12, K::Alpha},
        {"reservado3", 72, 1, K::Alpha},
        {"nomeCedente", 73, 30, K::Alpha},
        {"reservado4", 103, 41, K::Alpha},
        {"dataArquivo", 144, 8, K::Date8},
        {"reservado5", 152, 6, K::Alpha},
        {"reservado6", 164, 77, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoHeaderLote240() {
    static const CnabRecordLayout layout("HSBC retorno header de lote 240", 240, {
        {"reservado1", 1, 17, K::Alpha},
        {"tipoInscricao", 18, 1, K::Alpha},
        // A company's tax id in the last 14 of the 15 positions, a person's in the last 11.
        {"inscricaoInicio", 19, 4, K::Alpha},
        {"inscricaoCpf", 23, 11, K::Alpha},
        {"reservado2", 34, 166, K::Alpha},
        {"dataCredito", 200, 8, K::Date8},
        {"reservado3", 208, 33, K::Alpha},
    });
    return layout;
}

// The standard segments but for the 13-digit title number and a paying bank that may read other than
// digits (then none).
const CnabRecordLayout& retornoSegmentoT() {
    static const CnabRecordLayout layout("HSBC retorno segmento T", cnab240::segmentoT(), {
        {"nossoNumero", 38, 13, K::Alpha},
        {"reservado1", 51, 7, K::Alpha},
        {"bancoCobrador", 97, 3, K::Alpha},
        {"agenciaCobradora", 100, 5, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoSegmentoU() {
    return cnab240::segmentoU();
}
// clang-format on

} // namespace talvex::bankslip::hsbc
