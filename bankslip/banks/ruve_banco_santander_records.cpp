// Banco Santander's record tables.
#include "bankslip/banks/ruve_banco_santander_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::santander {

using K = CnabKind;

#define SANTANDER_SEGMENTO(letra)                                                                            \
    {"banco", 1, 3, K::Constant, 0, "033"}, {"lote", 4, 4, K::Constant, 0, "0001"},                          \
        {"tipoRegistro", 8, 1, K::Constant, 0, "3"}, {"sequencial", 9, 5, K::Count},                         \
        {"segmento", 14, 1, K::Constant, 0, letra}, {"brancoSegmento", 15, 1, K::Blanks}, {                  \
        "movimento", 16, 2, K::Numeric                                                                       \
    }

// clang-format off
const CnabRecordLayout& headerArquivo240() {
    static const CnabRecordLayout layout("Santander header de arquivo", cnab240::headerArquivo(), {
        {"brancos1", 9, 8, K::Blanks},
        {"tipoInscricao", 17, 1, K::Numeric},
        {"inscricao", 18, 15, K::Digits},
        {"codigoTransmissao", 33, 15, K::AlphaRight},
        {"brancosConta", 48, 25, K::Blanks},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANCO SANTANDER"},
        {"horaGeracao", 152, 6, K::Blanks},
        {"brancos5", 167, 74, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    static const CnabRecordLayout layout("Santander header de lote", cnab240::headerLote(), {
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 34, 20, K::Blanks},
        {"codigoTransmissao", 54, 15, K::AlphaRight},
        {"brancos4", 69, 5, K::Blanks},
        {"mensagem1", 104, 40, K::Blanks},
        {"mensagem2", 144, 40, K::Blanks},
        {"brancos5", 200, 41, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout("Santander segmento P", cnab240::segmentoP(), {
        {"brancoSegmento", 15, 1, K::Blanks},
        {"agencia", 18, 5, K::Numeric},
        {"conta", 23, 9, K::Numeric},
        {"contaDigito", 32, 1, K::Numeric},
        {"contaCobranca", 33, 9, K::Numeric},
        {"contaCobrancaDigito", 42, 1, K::Numeric},
        {"brancos1", 43, 2, K::Blanks},
        {"nossoNumero", 45, 13, K::Numeric},
        {"tipoDocumento", 60, 1, K::Numeric},
        {"brancos2", 61, 2, K::Blanks},
        {"agenciaCobradora", 101, 4, K::Zeros},
        {"agenciaCobradoraDigito", 105, 1, K::Constant, 0, "0"},
        {"brancos3", 106, 1, K::Blanks},
        {"dataMora", 119, 8, K::Numeric},
        {"mora", 127, 15, K::Count},
        {"dataDesconto", 143, 8, K::Numeric},
        {"diasProtesto", 222, 2, K::Numeric},
        {"zeroBaixa", 225, 1, K::Constant, 0, "0"},
        {"diasBaixa", 226, 2, K::Numeric},
        {"moeda", 228, 2, K::Constant, 0, "00"},
        {"brancos4", 230, 11, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("Santander segmento Q", cnab240::segmentoQCepComSufixo(), {
        {"carne", 210, 12, K::Zeros},
        {"brancos1", 222, 19, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("Santander segmento R", cnab240::segmentoR(), {
        {"codigoMulta", 66, 1, K::Numeric},
        {"multa", 75, 15, K::Count},
        {"mensagem", 100, 80, K::Alpha},
        {"brancos2", 180, 61, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoY03240() {
    static const CnabRecordLayout layout("Santander segmento Y-03", 240, {
        SANTANDER_SEGMENTO("Y"),
        {"identificacao", 18, 2, K::Constant, 0, "03"},
        {"brancos1", 20, 61, K::Blanks},
        {"tipoChave", 81, 1, K::Numeric},
        {"chave", 82, 77, K::Alpha},
        {"txId", 159, 35, K::Alpha},
        {"brancos2", 194, 47, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoS240() {
    static const CnabRecordLayout layout("Santander segmento S", cnab240::segmentoS(), {
        {"tipoImpressao", 18, 1, K::Constant, 0, "2"},
    });
    return layout;
}

const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("Santander trailer de lote", cnab240::trailerLote(), {
        {"brancos2", 24, 217, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo240() {
    static const CnabRecordLayout layout("Santander trailer de arquivo", cnab240::trailerArquivo(), {
        {"brancos2", 30, 211, K::Blanks},
    });
    return layout;
}

// clang-format on
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Santander header 400", CnabCase::Upper, cnab400::header(),
                                         {
                                             {"codigoTransmissao", 27, 20, K::Numeric},
                                             {"banco", 77, 3, K::Constant, 0, "033"},
                                             {"nomeBanco", 80, 15, K::Constant, 0, "SANTANDER"},
                                             {"zeros", 101, 16, K::Zeros},
                                             {"brancos1", 117, 275, K::Blanks},
                                             {"versao", 392, 3, K::Constant, 0, "000"},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}
// clang-format off

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Santander detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"codigoTransmissao", 18, 20, K::Alpha},
        {"nossoNumero", 63, 7, K::Numeric},
        {"digitoNossoNumero", 70, 1, K::Numeric},
        {"dataAbatimento", 71, 6, K::Date6},
        {"brancos1", 77, 1, K::Blanks},
        {"codigoMulta", 78, 1, K::Numeric},
        {"multa", 79, 4, K::Count},
        {"moeda", 83, 2, K::Constant, 0, "00"},
        {"zeros1", 85, 13, K::Zeros},
        {"brancos2", 98, 4, K::Blanks},
        {"dataMulta", 102, 6, K::Date6},
        {"carteira", 108, 1, K::Numeric},
        {"movimento", 109, 2, K::Numeric},
        {"banco", 140, 3, K::Constant, 0, "033"},
        {"agenciaCobradora", 143, 5, K::Numeric},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"brancos3", 352, 31, K::Blanks},
        {"identificador", 383, 1, K::Constant, 0, "I"},
        {"complementoConta", 384, 1, K::Alpha},
        {"contaDigito", 385, 1, K::Alpha},
        {"brancos4", 386, 6, K::Blanks},
        {"diasProtesto", 392, 2, K::Numeric},
        {"brancos5", 394, 1, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& pix400() {
    static const CnabRecordLayout layout("Santander PIX 400", CnabCase::Upper, 400, {
        {"tipo", 1, 1, K::Constant, 0, "8"},
        {"tipoPagamento", 2, 2, K::Numeric},
        {"parcelas", 4, 2, K::Count},
        {"tipoValor", 6, 1, K::Constant, 0, "2"},
        {"valorMaximo", 7, 13, K::Amount},
        {"percentualMaximo", 20, 5, K::Zeros},
        {"valorMinimo", 25, 13, K::Amount},
        {"percentualMinimo", 38, 5, K::Zeros},
        {"tipoChave", 43, 1, K::Numeric},
        {"chave", 44, 77, K::Alpha},
        {"txId", 121, 35, K::Alpha},
        {"brancos1", 156, 239, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("Santander mensagens 400", CnabCase::Upper, 400, {
        {"tipo", 1, 1, K::Constant, 0, "2"},
        {"brancos1", 2, 16, K::Blanks},
        {"codigoTransmissao", 18, 20, K::Numeric},
        {"brancos2", 38, 10, K::Blanks},
        {"linha1", 48, 2, K::Constant, 0, "01"},
        {"mensagem1", 50, 50, K::Alpha},
        {"linha2", 100, 2, K::Constant, 0, "02"},
        {"mensagem2", 102, 50, K::Alpha},
        {"linha3", 152, 2, K::Constant, 0, "02"},
        {"mensagem3", 154, 50, K::Alpha},
        {"brancos3", 204, 179, K::Blanks},
        {"identificador", 383, 1, K::Constant, 0, "I"},
        {"complementoConta", 384, 1, K::Numeric},
        {"contaDigito", 385, 1, K::Numeric},
        {"brancos4", 386, 9, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("Santander trailer 400", CnabCase::Upper, cnab400::trailer(), {
        {"registros", 2, 6, K::Count},
        {"valorTotal", 8, 13, K::Amount},
        {"zeros", 21, 374, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader240() {
    static const CnabRecordLayout layout("Santander retorno header de arquivo", 240, {
        {"banco", 1, 3, K::Numeric},
        {"inicio", 4, 13, K::Alpha},
        {"tipoInscricao", 17, 1, K::Numeric},
        {"inscricao", 18, 15, K::Alpha},
        {"agencia", 33, 4, K::Alpha},
        {"agenciaDigito", 37, 1, K::Alpha},
        {"conta", 38, 9, K::Alpha},
        {"contaDigito", 47, 1, K::Alpha},
        {"brancos1", 48, 5, K::Alpha},
        {"codigoCedente", 53, 9, K::Alpha},
        {"brancos2", 62, 11, K::Alpha},
        {"nome", 73, 30, K::Name},
        {"brancos3", 103, 41, K::Alpha},
        {"data", 144, 8, K::Date8},
        {"brancos4", 152, 6, K::Alpha},
        {"numeroArquivo", 158, 6, K::Numeric},
        {"brancos5", 164, 77, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoSegmentoT240() {
    static const CnabRecordLayout layout("Santander retorno segmento T", 240, {
        {"inicio", 1, 15, K::Alpha},
        {"movimento", 16, 2, K::Alpha},
        {"brancos1", 18, 23, K::Alpha},
        {"nossoNumero", 41, 13, K::Alpha},
        {"carteira", 54, 1, K::Alpha},
        {"numeroDocumento", 55, 15, K::Alpha},
        {"vencimento", 70, 8, K::Date8},
        {"valor", 78, 15, K::Amount},
        {"brancos2", 93, 8, K::Alpha},
        {"seuNumero", 101, 25, K::Alpha},
        {"brancos3", 126, 2, K::Alpha},
        {"tipoInscricao", 128, 1, K::Alpha},
        {"inscricao", 129, 15, K::Alpha},
        {"nomeSacado", 144, 40, K::Name},
        {"brancos4", 184, 10, K::Alpha},
        {"tarifa", 194, 15, K::Amount},
        {"motivo1", 209, 2, K::Alpha},
        {"motivo2", 211, 2, K::Alpha},
        {"motivo3", 213, 2, K::Alpha},
        {"motivo4", 215, 2, K::Alpha},
        {"motivo5", 217, 2, K::Alpha},
        {"brancos5", 219, 22, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("Santander retorno header 400", 400, {
        {"inicio", 1, 46, K::Alpha},
        {"nome", 47, 30, K::Name},
        {"banco", 77, 3, K::Numeric},
        {"brancos1", 80, 15, K::Alpha},
        {"data", 95, 6, K::Date6},
        {"brancos2", 101, 8, K::Alpha},
        {"codigoCedente", 109, 9, K::Alpha},
        {"brancos3", 118, 274, K::Alpha},
        {"numeroArquivo", 392, 3, K::Numeric},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Santander retorno detalhe 400", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Alpha},
        {"agencia", 18, 4, K::Alpha},
        {"conta", 22, 8, K::Alpha},
        {"brancos1", 30, 8, K::Alpha},
        {"nossoNumero", 63, 8, K::Alpha},
        {"brancos2", 71, 37, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Numeric},
        {"brancos3", 127, 8, K::Alpha},
        {"erro", 135, 2, K::Numeric},
        {"motivo1", 137, 3, K::Alpha},
        {"motivo2", 140, 3, K::Alpha},
        {"motivo3", 143, 3, K::Alpha},
        {"brancos4", 146, 1, K::Alpha},
        {"brancos5", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Numeric},
        {"tarifa", 176, 13, K::Amount},
        {"juros", 202, 13, K::Amount},
        {"recebido", 254, 13, K::Amount},
        {"mora", 267, 13, K::Amount},
        {"brancos6", 293, 1, K::Alpha},
        {"aceite", 294, 1, K::Alpha},
        {"nomeSacado", 302, 36, K::Name},
        {"brancos8", 338, 46, K::Alpha},
        {"complementoConta", 384, 1, K::Alpha},
        {"contaDigito", 385, 1, K::Alpha},
        {"brancos9", 386, 9, K::Alpha},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& retornoPix400() {
    static const CnabRecordLayout layout("Santander retorno PIX 400", 400, {
        {"tipo", 1, 2, K::Alpha},
        {"url", 3, 77, K::Alpha},
        {"txId", 80, 35, K::Alpha},
        {"brancos1", 115, 280, K::Alpha},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}
// clang-format on

#undef SANTANDER_SEGMENTO

} // namespace talvex::bankslip::santander
