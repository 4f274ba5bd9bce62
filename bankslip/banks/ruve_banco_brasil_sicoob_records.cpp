// The record tables of Banco do Brasil through SICOOB.
#include "bankslip/banks/ruve_banco_brasil_sicoob_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::brasil_sicoob {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // A row gives name, first position counted from 1, width and kind. Each row starts where the
    // one before ends and the last closes at 240, so a changed width moves everything after it.
    // CompletarHeaders240 sets banco, codigoTransmissao and conta by these names, so a renamed row
    // must be renamed there too.
    static const CnabRecordLayout layout("Brasil SICOOB header", CnabCase::Upper, 240, {
        {"banco", 1, 3, K::Count},
        {"literal", 4, 13, K::Constant, 0, "00001R0000000"},
        {"brancos1", 17, 2, K::Blanks},
        {"agencia", 19, 4, K::Digits},
        {"codigoTransmissao", 23, 7, K::Numeric},
        {"conta", 30, 11, K::Numeric},
        {"brancos2", 41, 30, K::Blanks},
        {"nomeEmpresa", 71, 30, K::Name},
        {"brancos3", 101, 80, K::Blanks},
        {"numeroArquivo", 181, 8, K::Count},
        {"dataGeracao", 189, 8, K::Date8},
        {"zeros", 197, 11, K::Zeros},
        {"brancos4", 208, 33, K::Blanks},
    });
    return layout;
}

// The correspondent's segments: the standard ones with their own places for the number, the kind and the
// charges.
const CnabRecordLayout& segmentoP() {
    // Positions without a row here, such as 9 to 17 and 78 to 100, come from the standard segment
    // P. The number has 17 positions, ten of agreement and seven of number, and codigoEncargo at
    // 118 says how to read the figure in encargo right after it.
    static const CnabRecordLayout layout("Brasil SICOOB segmento P", cnab240::segmentoP(), {
        {"tipoRegistro", 1, 8, K::Constant, 0, "00000003"},
        {"brancos2", 18, 23, K::Blanks},
        {"nossoNumero", 41, 17, K::Numeric},
        {"nove", 58, 1, K::Constant, 0, "9"},
        {"especie", 59, 2, K::Alpha},
        {"dois", 61, 1, K::Constant, 0, "2"},
        {"brancos3", 62, 1, K::Blanks},
        {"seuNumero", 63, 15, K::AlphaRight},
        {"zeros1", 101, 6, K::Zeros},
        {"aceite", 107, 1, K::Alpha},
        {"brancos4", 108, 2, K::Blanks},
        {"dataProcessamento", 110, 8, K::Date8},
        {"codigoEncargo", 118, 1, K::Numeric},
        {"encargo", 119, 15, K::Amount},
        {"zeros2", 134, 9, K::Zeros},
        {"brancos5", 166, 15, K::Blanks},
        {"numeroDocumento", 196, 25, K::AlphaRight},
        {"zeros3", 224, 4, K::Zeros},
        {"zeros4", 230, 11, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    // The gap from 129 to 136 is the standard place of the CEP, eight digits, which is why
    // DefineMovimento240 refuses a title with another count. The guarantor's name, 170 to 209, is
    // also the standard one.
    static const CnabRecordLayout layout("Brasil SICOOB segmento Q", cnab240::segmentoQ(), {
        {"tipoRegistro", 1, 8, K::Constant, 0, "00000003"},
        {"tipoInscricao", 18, 2, K::Numeric},
        {"inscricao", 20, 14, K::Digits},
        {"nome", 34, 40, K::NameRight},
        {"endereco", 74, 40, K::NameRight},
        {"bairro", 114, 15, K::NameRight},
        {"cidade", 137, 15, K::NameRight},
        {"uf", 152, 2, K::AlphaRight},
        {"tipoInscricaoAvalista", 154, 2, K::Numeric},
        {"inscricaoAvalista", 156, 14, K::Alpha},
        {"brancos2", 210, 31, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailer() {
    // The total has 17 positions, two more than the 15 of a single title, to leave room for the
    // sum that CompletarTrailers240 sets.
    static const CnabRecordLayout layout("Brasil SICOOB trailer", 240, {
        {"tipoRegistro", 1, 8, K::Constant, 0, "00000005"},
        {"brancos1", 9, 9, K::Blanks},
        {"quantidadeRegistros", 18, 6, K::Count},
        {"valor", 24, 17, K::Amount},
        {"zeros", 41, 6, K::Zeros},
        {"brancos2", 47, 194, K::Blanks},
    });
    return layout;
}

// The return header: the file's number, the assignor's name and the file's date.
const CnabRecordLayout& retornoHeader() {
    // Not the mirror of header(): the file number stands at 158 with six positions here and at 181
    // with eight there, so the two layouts cannot be shared. The reservado rows fill the stretches
    // the reader does not use.
    static const CnabRecordLayout layout("Brasil SICOOB retorno header", 240, {
        {"banco", 1, 3, K::Alpha},
        {"reservado1", 4, 67, K::Alpha},
        {"nome", 71, 30, K::Alpha},
        {"reservado2", 101, 57, K::Alpha},
        {"numeroArquivo", 158, 6, K::Count},
        {"reservado3", 164, 25, K::Alpha},
        {"data", 189, 8, K::Date8},
        {"reservado4", 197, 44, K::Alpha},
    });
    return layout;
}

// Segment T with the bank's two-digit wallet before the document number.
const CnabRecordLayout& retornoSegmentoT() {
    // With two positions for the wallet, the document number starts at 60, the due date at 75 and
    // the value at 83. The nosso número keeps its standard place before them. LerHeaderRetorno240
    // takes the assignor's tax id from tipoInscricaoPagador and inscricaoPagador.
    static const CnabRecordLayout layout("Brasil SICOOB retorno T", cnab240::segmentoT(), {
        {"carteira", 58, 2, K::Alpha},
        {"numeroDocumento", 60, 15, K::Alpha},
        {"vencimento", 75, 8, K::Date8},
        {"valor", 83, 15, K::Amount},
        {"bancoCobrador", 98, 3, K::Alpha},
        {"agenciaCobradora", 101, 5, K::Alpha},
        {"reservadoInscricao", 133, 1, K::Alpha},
        {"tipoInscricaoPagador", 134, 2, K::Alpha},
        {"inscricaoPagador", 136, 14, K::Alpha},
        {"nomePagador", 150, 39, K::Alpha},
        {"contrato", 189, 11, K::Alpha},
        {"tarifa", 200, 15, K::Amount},
        {"motivos", 215, 10, K::Alpha},
        {"brancos2", 225, 16, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::brasil_sicoob
