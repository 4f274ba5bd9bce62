// Cresol's record tables.
#include "bankslip/banks/ruve_banco_cresol_records.h"

namespace talvex::bankslip::cresol {

using K = CnabKind;

QString maiusculas(QString line) {
    for (QChar& c : line)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return line;
}

// The bank number opens every segment: 237 under Bradesco is never written in CNAB 240, 133 is.
#define CRESOL_SEGMENTO(letra)                                                                               \
    {"banco", 1, 3, K::Count}, {"lote", 4, 4, K::Constant, 0, "0001"},                                       \
        {"tipoRegistro", 8, 1, K::Constant, 0, "3"}, {"sequencial", 9, 5, K::Count},                         \
        {"segmento", 14, 1, K::Constant, 0, letra}, {"brancoSegmento", 15, 1, K::Blanks}, {                  \
        "movimento", 16, 2, K::Numeric                                                                       \
    }

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Cresol header 400", 400, {
        {"literal", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
        {"convenio", 27, 20, K::Numeric},
        {"nome", 47, 30, K::NameRight},
        {"banco", 77, 3, K::Count},
        {"nomeBanco", 80, 15, K::Alpha},
        {"data", 95, 6, K::Date6},
        {"brancos1", 101, 10, K::Blanks},
        {"numeroRemessa", 111, 7, K::Count},
        {"brancos2", 118, 277, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Cresol detalhe 400", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
        {"brancos1", 2, 19, K::Blanks},
        {"zero", 21, 1, K::Constant, 0, "0"},
        {"carteira", 22, 3, K::Count},
        {"agencia", 25, 5, K::Count},
        {"conta", 30, 7, K::Count},
        {"contaDigito", 37, 1, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"brancos2", 63, 3, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"percentualMulta", 67, 4, K::Count},
        {"nossoNumero", 71, 11, K::Numeric},
        {"digito", 82, 1, K::Alpha},
        {"brancos3", 83, 10, K::Blanks},
        {"distribuicao", 93, 1, K::Numeric},
        {"brancos4", 94, 12, K::Blanks},
        {"dois", 106, 1, K::Constant, 0, "2"},
        {"brancos5", 107, 2, K::Blanks},
        {"movimento", 109, 2, K::Numeric},
        {"numeroDocumento", 111, 10, K::Alpha},
        {"vencimento", 121, 6, K::Date6},
        {"valor", 127, 13, K::Amount},
        {"brancos6", 140, 8, K::Blanks},
        {"especie", 148, 2, K::Alpha},
        {"brancos7", 150, 1, K::Blanks},
        {"dataDocumento", 151, 6, K::Date6},
        {"brancos8", 157, 4, K::Blanks},
        {"mora", 161, 13, K::Amount},
        {"dataDesconto", 174, 6, K::Date6},
        {"desconto", 180, 13, K::Amount},
        {"iof", 193, 13, K::Amount},
        {"abatimento", 206, 13, K::Amount},
        {"tipoInscricaoSacado", 219, 2, K::Numeric},
        {"inscricaoSacado", 221, 14, K::Digits},
        {"nomeSacado", 235, 40, K::Name},
        {"endereco", 275, 40, K::Name},
        {"brancos9", 315, 12, K::Blanks},
        {"cep", 327, 8, K::Alpha},
        {"brancos10", 335, 60, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("Cresol mensagem 400", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
        {"mensagem1", 2, 80, K::Alpha},
        {"mensagem2", 82, 80, K::Alpha},
        {"mensagem3", 162, 80, K::Alpha},
        {"mensagem4", 242, 80, K::Alpha},
        {"zeros", 322, 38, K::Zeros},
        {"brancos", 360, 7, K::Blanks},
        {"carteira", 367, 3, K::Count},
        {"agencia", 370, 5, K::Count},
        {"conta", 375, 7, K::Count},
        {"contaDigito", 382, 1, K::Alpha},
        {"nossoNumero", 383, 11, K::Numeric},
        {"digito", 394, 1, K::Alpha},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("Cresol trailer 400", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "9"},
        {"brancos", 2, 393, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout("Cresol segmento P", 240, {
        CRESOL_SEGMENTO("P"),
        {"agencia", 18, 5, K::Digits},
        {"agenciaDigito", 23, 1, K::Constant, 0, "0"},
        {"conta", 24, 12, K::Digits},
        {"contaDigito", 36, 1, K::Numeric},
        {"brancos1", 37, 1, K::Blanks},
        {"zeros1", 38, 8, K::Zeros},
        {"nossoNumero", 46, 12, K::Numeric},
        {"carteira", 58, 1, K::Alpha},
        {"cadastramento", 59, 1, K::Constant, 0, "0"},
        {"tipoDocumento", 60, 1, K::Constant, 0, "0"},
        {"emissao", 61, 1, K::Numeric},
        {"distribuicao", 62, 1, K::Numeric},
        {"numeroDocumento", 63, 15, K::Alpha},
        {"vencimento", 78, 8, K::Date8},
        {"valor", 86, 15, K::Amount},
        {"agenciaCobradora", 101, 5, K::Zeros},
        {"brancos2", 106, 1, K::Blanks},
        {"especie", 107, 2, K::Numeric},
        {"aceite", 109, 1, K::Alpha},
        {"dataDocumento", 110, 8, K::Date8},
        {"codigoMora", 118, 1, K::Numeric},
        {"dataMora", 119, 8, K::Date8},
        {"mora", 127, 15, K::Amount},
        {"codigoDesconto", 142, 1, K::Numeric},
        {"dataDesconto", 143, 8, K::Date8},
        {"desconto", 151, 15, K::Amount},
        {"iof", 166, 15, K::Amount},
        {"abatimento", 181, 15, K::Amount},
        {"seuNumero", 196, 25, K::Alpha},
        {"codigoProtesto", 221, 1, K::Numeric},
        {"diasProtesto", 222, 2, K::Count},
        {"codigoBaixa", 224, 1, K::Constant, 0, "0"},
        {"brancos3", 225, 3, K::Blanks},
        {"moeda", 228, 2, K::Constant, 0, "09"},
        {"contrato", 230, 11, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("Cresol segmento Q", 240, {
        CRESOL_SEGMENTO("Q"),
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 15, K::Digits},
        {"nomeSacado", 34, 40, K::Name},
        {"endereco", 74, 40, K::Name},
        {"bairro", 114, 15, K::Name},
        {"cep", 129, 8, K::Digits},
        {"cidade", 137, 15, K::Name},
        {"uf", 152, 2, K::Name},
        {"tipoInscricaoAvalista", 154, 1, K::Constant, 0, "0"},
        {"inscricaoAvalista", 155, 15, K::Zeros},
        {"brancos1", 170, 40, K::Blanks},
        {"bancoCorrespondente", 210, 3, K::Zeros},
        {"brancos2", 213, 28, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("Cresol segmento R", 240, {
        CRESOL_SEGMENTO("R"),
        {"codigoDesconto2", 18, 1, K::Numeric},
        {"dataDesconto2", 19, 8, K::Date8},
        {"desconto2", 27, 15, K::Amount},
        {"codigoDesconto3", 42, 1, K::Numeric},
        {"dataDesconto3", 43, 8, K::Date8},
        {"desconto3", 51, 15, K::Amount},
        {"codigoMulta", 66, 1, K::Numeric},
        {"dataMulta", 67, 8, K::Date8},
        {"multa", 75, 15, K::Amount},
        {"brancos1", 90, 110, K::Blanks},
        {"zeros1", 200, 16, K::Zeros},
        {"brancos2", 216, 1, K::Blanks},
        {"zeros2", 217, 12, K::Zeros},
        {"brancos3", 229, 2, K::Blanks},
        {"zero", 231, 1, K::Constant, 0, "0"},
        {"brancos4", 232, 9, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("Cresol retorno header 400", 400, {
        {"inicio", 1, 26, K::Alpha},
        {"codigoEmpresa", 27, 20, K::Alpha},
        {"nome", 47, 30, K::Name},
        {"banco", 77, 3, K::Numeric},
        {"nomeBanco", 80, 15, K::Alpha},
        {"data", 95, 6, K::Date6},
        {"reservado1", 101, 8, K::Alpha},
        {"numeroArquivo", 109, 5, K::Numeric},
        {"reservado2", 114, 266, K::Alpha},
        {"dataCredito", 380, 6, K::Date6},
        {"reservado3", 386, 9, K::Alpha},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Cresol retorno detalhe 400", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Alpha},
        {"reservado1", 18, 4, K::Alpha},
        {"carteira", 22, 3, K::Alpha},
        {"agencia", 25, 5, K::Alpha},
        {"conta", 30, 7, K::Alpha},
        {"contaDigito", 37, 1, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"reservado2", 63, 8, K::Alpha},
        {"nossoNumero", 71, 11, K::Alpha},
        {"reservado3", 82, 27, K::Alpha},
        {"movimento", 109, 2, K::Numeric},
        {"dataOcorrencia", 111, 6, K::Date6},
        {"numeroDocumento", 117, 10, K::Alpha},
        {"reservado4", 127, 20, K::Alpha},
        {"vencimento", 147, 6, K::Date6},
        {"valor", 153, 13, K::Amount},
        {"reservado5", 166, 10, K::Alpha},
        {"tarifa", 176, 13, K::Amount},
        {"outrasDespesas", 189, 13, K::Amount},
        {"reservado6", 202, 13, K::Alpha},
        {"iof", 215, 13, K::Amount},
        {"abatimento", 228, 13, K::Amount},
        {"desconto", 241, 13, K::Amount},
        {"recebido", 254, 13, K::Amount},
        {"mora", 267, 13, K::Amount},
        {"outrosCreditos", 280, 13, K::Amount},
        {"reservado7", 293, 2, K::Alpha},
        {"motivoProtesto", 295, 1, K::Alpha},
        {"dataCredito", 296, 6, K::Date6},
        {"reservado8", 302, 17, K::Alpha},
        {"motivos", 319, 10, K::Alpha},
        {"reservado9", 329, 66, K::Alpha},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader240() {
    static const CnabRecordLayout layout("Cresol retorno header 240", 240, {
        {"banco", 1, 3, K::Numeric},
        {"reservado1", 4, 14, K::Alpha},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 14, K::Alpha},
        {"convenio", 33, 20, K::Alpha},
        {"agencia", 53, 5, K::Alpha},
        {"agenciaDigito", 58, 1, K::Alpha},
        {"conta", 59, 12, K::Alpha},
        {"contaDigito", 71, 1, K::Alpha},
        {"reservado2", 72, 1, K::Alpha},
        {"nome", 73, 30, K::Name},
        {"reservado3", 103, 41, K::Alpha},
        {"data", 144, 8, K::Date8},
        {"reservado4", 152, 6, K::Alpha},
        {"numeroArquivo", 158, 6, K::Numeric},
        {"reservado5", 164, 77, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoSegmentoT240() {
    static const CnabRecordLayout layout("Cresol retorno segmento T", 240, {
        {"reservado1", 1, 7, K::Alpha},
        {"tipoRegistro", 8, 1, K::Alpha},
        {"reservado2", 9, 5, K::Alpha},
        {"segmento", 14, 1, K::Alpha},
        {"reservado3", 15, 1, K::Alpha},
        {"movimento", 16, 2, K::Numeric},
        {"reservado4", 18, 20, K::Alpha},
        {"nossoNumero", 38, 11, K::Alpha},
        {"reservado5", 49, 9, K::Alpha},
        {"caracTitulo", 58, 1, K::Numeric},
        {"numeroDocumento", 59, 15, K::Alpha},
        {"vencimento", 74, 8, K::Date8},
        {"valor", 82, 15, K::Amount},
        {"reservado6", 97, 9, K::Alpha},
        {"seuNumero", 106, 25, K::Alpha},
        {"reservado7", 131, 68, K::Alpha},
        {"tarifa", 199, 15, K::Amount},
        {"motivos", 214, 10, K::Alpha},
        {"reservado8", 224, 17, K::Alpha},
    });
    return layout;
}

// clang-format on

} // namespace talvex::bankslip::cresol
