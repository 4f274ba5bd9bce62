// Banco Safra's record tables.
#include "bankslip/banks/ruve_banco_safra_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::safra {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo240() {
    // Laid over the common file header. Branch, account and their digits fill positions 53 to 72
    // without a gap, and the agreement, the branch digit and the joint digit are left blank. The
    // closing blanks run from 172 to 240, the end of a CNAB 240 line.
    static const CnabRecordLayout layout("Safra header de arquivo", CnabCase::Upper, cnab240::headerArquivo(), {
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 33, 20, K::Blanks},
        {"agencia", 53, 5, K::Alpha},
        {"agenciaDigito", 58, 1, K::Blanks},
        {"conta", 59, 12, K::Numeric},
        {"contaDigito", 71, 1, K::AlphaRight},
        {"digitoAgenciaConta", 72, 1, K::Blanks},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANCO SAFRA S/A"},
        {"densidade", 167, 5, K::Constant, 0, "01600"},
        {"brancos6", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    // The same account block as in the file header, but one position further on: the agreement
    // starts at 34 instead of 33 and the account at 60 instead of 59. Only the registration type
    // stays at 18, so rows cannot be copied between the two unchanged.
    static const CnabRecordLayout layout("Safra header de lote", CnabCase::Upper, cnab240::headerLote(), {
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 34, 20, K::Blanks},
        {"agencia", 54, 5, K::Alpha},
        {"agenciaDigito", 59, 1, K::Blanks},
        {"conta", 60, 12, K::Numeric},
        {"contaDigito", 72, 1, K::AlphaRight},
        {"digitoAgenciaConta", 73, 1, K::Blanks},
        {"mensagens", 104, 80, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    // The account block sits at 18 to 37 here and, unlike in the two headers, the branch digit is
    // written instead of left blank. Protest takes 221 to 223 and write-off 224 to 227, each a
    // one-character code followed by its days, two digits for protest and three for write-off.
    static const CnabRecordLayout layout("Safra segmento P", cnab240::segmentoP(), {
        {"brancoSegmento", 15, 1, K::Blanks},
        {"agencia", 18, 5, K::Alpha},
        {"agenciaDigito", 23, 1, K::AlphaRight},
        {"conta", 24, 12, K::Numeric},
        {"contaDigito", 36, 1, K::AlphaRight},
        {"digitoAgenciaConta", 37, 1, K::Blanks},
        {"carteira", 58, 1, K::AlphaRight},
        {"tipoCarteira", 59, 1, K::Numeric},
        {"tipoDocumento", 60, 1, K::Numeric},
        {"distribuicao", 62, 1, K::Numeric},
        {"agenciaCobradora", 101, 5, K::Alpha},
        {"valorMora", 127, 15, K::Numeric},
        {"codigoProtesto", 221, 1, K::Alpha},
        {"diasProtesto", 222, 2, K::Numeric},
        {"codigoBaixa", 224, 1, K::Alpha},
        {"diasBaixa", 225, 3, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    // The correspondent bank and the title number with it fill 210 to 232 in one run; the payer's
    // fields come from the common segment.
    static const CnabRecordLayout layout("Safra segmento Q", cnab240::segmentoQCepComSufixo(), {
        {"bancoCorrespondente", 210, 3, K::Constant, 0, "422"},
        {"nossoNumero", 213, 20, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    // The message ends at 179 and the blanks take the remaining 61 positions up to 240, so a
    // longer message would need the blanks shortened by as much.
    static const CnabRecordLayout layout("Safra segmento R", cnab240::segmentoRSemDescontos(), {
        {"brancoSegmento", 15, 1, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"mensagem", 100, 80, K::Alpha},
        {"brancos2", 180, 61, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerLote240() {
    // The empty list changes nothing in the common trailer; the layout exists to carry its own
    // name and to give later rows a place.
    static const CnabRecordLayout layout("Safra trailer de lote", cnab240::trailerLote(), {
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo240() {
    // Like the batch trailer, this takes the common fields as they are.
    static const CnabRecordLayout layout("Safra trailer de arquivo", cnab240::trailerArquivo(), {
    });
    return layout;
}

// clang-format on
const CnabRecordLayout& header400() {
    // Branch, account and digit take 5 + 8 + 1 = 14 positions from 27 to 40, the span
    // retornoHeader400 reads back as a single company code. The bank's name has 11 letters in a
    // field of 15, which reaches up to the date at 95.
    static const CnabRecordLayout layout("Safra header 400", CnabCase::Upper, cnab400::header(),
                                         {
                                             {"agencia", 27, 5, K::Numeric},
                                             {"conta", 32, 8, K::Numeric},
                                             {"contaDigito", 40, 1, K::Numeric},
                                             {"brancos1", 41, 6, K::Blanks},
                                             {"nomeBanco", 80, 15, K::Constant, 0, "BANCO SAFRA"},
                                             {"brancos2", 101, 291, K::Blanks},
                                             {"numeroRemessa", 392, 3, K::Numeric},
                                         });
    return layout;
}
// clang-format off

const CnabRecordLayout& detalhe400() {
    // Positions 206 to 218 form a single numeric field, so whoever fills it decides whether it
    // holds a penalty or a rebate and must supply the digits for the whole 13. The date for late
    // interest is declared as text, not as a date, so its six characters also come ready made.
    // From 382 to 394 the rows follow each other closely: write-off days, blanks, discount type,
    // bank and remittance number, and a change in one width moves the rest.
    static const CnabRecordLayout layout("Safra detalhe 400", cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"agencia", 18, 5, K::Numeric},
        {"conta", 23, 8, K::Numeric},
        {"contaDigito", 31, 1, K::Numeric},
        {"brancos1", 32, 6, K::Blanks},
        {"usoEmpresa", 38, 25, K::Alpha},
        {"nossoNumero", 63, 9, K::Numeric},
        {"brancos2", 72, 14, K::Blanks},
        {"dataMora", 86, 6, K::Alpha},
        {"brancos3", 92, 10, K::Blanks},
        {"zero1", 102, 1, K::Constant, 0, "0"},
        {"zeros1", 103, 2, K::Constant, 0, "00"},
        {"brancos4", 105, 1, K::Blanks},
        {"instrucao3", 106, 2, K::Numeric},
        {"movimento", 109, 2, K::Numeric},
        {"banco", 140, 3, K::Numeric},
        {"especie", 148, 2, K::AlphaRight},
        {"dataDocumento", 151, 6, K::Date6},
        {"multaOuAbatimento", 206, 13, K::Numeric},
        {"bairro", 315, 10, K::Name},
        {"brancos5", 325, 2, K::Blanks},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"avalista", 352, 30, K::Name},
        {"diasBaixa", 382, 3, K::Numeric},
        {"brancos6", 385, 3, K::Blanks},
        {"tipoDesconto", 388, 1, K::Numeric},
        {"bancoCobrador", 389, 3, K::Constant, 0, "422"},
        {"numeroRemessa", 392, 3, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    // The count has 8 digits and the total 15, ending at 391, right before the remittance number
    // that header, detail and trailer all carry at 392.
    static const CnabRecordLayout layout("Safra trailer 400", CnabCase::Upper, cnab400::trailer(), {
        {"brancos", 2, 367, K::Blanks},
        {"quantidade", 369, 8, K::Count},
        {"valorTotal", 377, 15, K::Amount},
        {"numeroRemessa", 392, 3, K::Numeric},
    });
    return layout;
}

// clang-format on

// The return records: the standard ones with the bank's company code, account and file number moved.
const CnabRecordLayout& retornoHeader400() {
    // The company code is one field here, so branch and account have to be cut from it by
    // position: 5, 8 and 1 characters, as header400 lays them out.
    static const CnabRecordLayout layout("Safra retorno header 400", cnab400::headerRetorno(),
                                         {
                                             {"codigoEmpresa", 27, 14, K::Alpha},
                                             {"reservadoS1", 41, 6, K::Alpha},
                                             {"reservado1", 101, 291, K::Alpha},
                                             {"numeroArquivo", 392, 3, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    // Branch, account and digit are read from 18 to 31, the same places where detalhe400 writes
    // them, and the title number from 63 in both. The motive is declared as a count, so it is
    // meant to be read as a number.
    static const CnabRecordLayout layout("Safra retorno detalhe 400", cnab400::detalheRetorno(),
                                         {
                                             {"agencia", 18, 5, K::Alpha},
                                             {"conta", 23, 8, K::Alpha},
                                             {"contaDigito", 31, 1, K::Alpha},
                                             {"reservado1", 32, 6, K::Alpha},
                                             {"nossoNumero", 63, 9, K::Alpha},
                                             {"reservado2", 72, 33, K::Alpha},
                                             {"motivo", 105, 3, K::Count},
                                             {"carteira", 108, 1, K::Alpha},
                                             {"reservadoS1", 173, 1, K::Alpha},
                                             {"especie", 174, 2, K::Alpha},
                                         });
    return layout;
}

} // namespace talvex::bankslip::safra
