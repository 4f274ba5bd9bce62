// Banco BS2's CNAB 400 record tables.
#include "bankslip/banks/ruve_banco_bs2_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::bs2 {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Lays the bank's fields over the common CNAB 400 header. Positions not listed here, 1 to 26,
    // 47 to 76 and 395 to 400, are left to the common table.
    static const CnabRecordLayout layout("BS2 header", CnabCase::Upper, cnab400::header(), {
        {"inscricao", 27, 14, K::Alpha},
        {"brancos1", 41, 6, K::Blanks},
        {"banco", 77, 3, K::Constant, 0, "218"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BS2"},
        {"dataGravacao", 95, 8, K::Date8},
        {"zeros1", 103, 9, K::Zeros},
        {"zeros2", 112, 8, K::Zeros},
        {"densidade", 120, 3, K::Numeric},
        {"brancos2", 123, 164, K::Blanks},
        {"versao", 287, 3, K::Count},
        {"brancos3", 290, 100, K::Blanks},
        {"numeroRemessa", 390, 5, K::Count},
    });
    return layout;
}

// Positions 1, 150, 219 to 274 and 395 to 400 come from the common detail, which is also where
// tipoInscricaoSacado, set by CompletarDetalhe400, is defined. The dates have eight digits, so a
// due date at 122 puts the amount at 130. multaVersao1 and abatimento are Alpha because their
// content changes with the layout version, and the writer code formats the numbers itself.
const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("BS2 detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"zeros1", 2, 10, K::Zeros},
        {"brancos1", 12, 5, K::Blanks},
        {"tipoInscricaoAvalista", 17, 1, K::Numeric},
        {"inscricaoAvalista", 18, 14, K::Digits},
        {"brancos2", 32, 3, K::Blanks},
        {"seuNumero", 35, 25, K::Alpha},
        {"nossoNumero", 60, 11, K::Alpha},
        {"codigoCedente", 71, 10, K::Numeric},
        {"brancos3", 81, 10, K::Blanks},
        {"tipoMulta", 91, 1, K::Numeric},
        {"valorMulta", 92, 12, K::Amount},
        {"percentualMulta", 104, 4, K::Amount},
        {"carteira", 108, 2, K::Numeric},
        {"ocorrencia", 110, 2, K::Numeric},
        {"numeroDocumento", 112, 10, K::Alpha},
        {"vencimento", 122, 8, K::Date8},
        {"valor", 130, 13, K::Amount},
        {"brancos4", 143, 5, K::Blanks},
        {"emissao", 148, 1, K::Alpha},
        {"especie", 149, 1, K::Numeric},
        {"dataDocumento", 151, 8, K::Date8},
        {"brancos5", 159, 2, K::Blanks},
        {"zero1", 161, 1, K::Zeros},
        {"mora", 162, 12, K::Amount},
        {"dataDesconto", 174, 8, K::Date8},
        {"desconto", 182, 13, K::Amount},
        // Version 1 only: the fine's percentage, and the payment limit date followed by five zeros.
        {"multaVersao1", 195, 11, K::Alpha},
        {"abatimento", 206, 13, K::Alpha},
        {"logradouro", 275, 40, K::Name},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"nomeSacado2", 352, 40, K::Name},
        {"zeros2", 392, 3, K::Zeros},
    });
    return layout;
}

// A complete table with no common one beneath it: its fields alone cover 1 to 400. The 44
// positions of chaveNFe are the full length of an electronic invoice's access key.
const CnabRecordLayout& complemento() {
    static const CnabRecordLayout layout("BS2 complemento", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
        {"email", 2, 120, K::Alpha},
        {"brancos", 122, 229, K::Blanks},
        {"chaveNFe", 351, 44, K::Numeric},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

// Positions 1 to 26 and 77 to 79 come from the common return header. LerHeaderRetorno400 quotes
// positions 27 to 40 in its error text, so moving inscricao means changing that message too.
const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("BS2 retorno header", cnab400::headerRetorno(), {
        {"inscricao", 27, 14, K::Alpha},
        {"reservado1", 41, 6, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"reservado2", 80, 15, K::Alpha},
        {"dataArquivo", 95, 8, K::Date8},
        {"reservado3", 103, 298, K::Alpha},
    });
    return layout;
}

// nossoNumero, carteira and ocorrencia stand where the remittance detail has them, but seuNumero
// does not: it is sent in 25 positions at 35 and comes back in ten at 120, so a longer one cannot
// return whole. LerDetalheRetorno400 asks for fields by these names as text, so a renamed entry
// must be renamed there as well.
const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("BS2 retorno detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"reservado1", 2, 58, K::Alpha},
        {"nossoNumero", 60, 11, K::Alpha},
        {"reservado2", 71, 10, K::Alpha},
        {"dataCredito", 81, 8, K::Date8},
        {"reservado3", 89, 19, K::Alpha},
        {"carteira", 108, 2, K::Alpha},
        {"ocorrencia", 110, 2, K::Count},
        {"dataOcorrencia", 112, 8, K::Date8},
        {"seuNumero", 120, 10, K::Alpha},
        {"reservado4", 130, 16, K::Alpha},
        {"vencimento", 146, 8, K::Date8},
        {"valor", 154, 13, K::Amount},
        {"reservado5", 167, 8, K::Alpha},
        {"especie", 175, 1, K::Alpha},
        {"reservado6", 176, 77, K::Alpha},
        {"valorRecebido", 253, 13, K::Amount},
        {"reservado7", 266, 135, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::bs2
