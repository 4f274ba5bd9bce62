// Cresol's record tables.
#include "bankslip/banks/ruve_banco_cresol_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::cresol {

using K = CnabKind;

QString maiusculas(QString line) {
    for (QChar& c : line)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return line;
}

// The bank number opens every segment: 237 under Bradesco is never written in CNAB 240, 133 is.
// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Cresol header 400", cnab400::header(), {
        {"literal", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"convenio", 27, 20, K::Numeric},
        {"nome", 47, 30, K::NameRight},
        {"nomeBanco", 80, 15, K::Alpha},
        {"brancos1", 101, 10, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Cresol detalhe 400", cnab400::detalhe(), {
        {"brancos1", 2, 19, K::Blanks},
        {"zero", 21, 1, K::Constant, 0, "0"},
        {"carteira", 22, 3, K::Count},
        {"agencia", 25, 5, K::Count},
        {"conta", 30, 7, K::Count},
        {"contaDigito", 37, 1, K::Alpha},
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
        {"brancos6", 140, 8, K::Blanks},
        {"especie", 148, 2, K::Alpha},
        {"brancos7", 150, 1, K::Blanks},
        {"brancos8", 157, 4, K::Blanks},
        {"brancos9", 315, 12, K::Blanks},
        {"cep", 327, 8, K::Alpha},
        {"brancos10", 335, 60, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("Cresol mensagem 400", cnab400::mensagem(), {
        {"mensagem1", 2, 80, K::Alpha},
        {"mensagem2", 82, 80, K::Alpha},
        {"mensagem3", 162, 80, K::Alpha},
        {"mensagem4", 242, 80, K::Alpha},
        {"zeros", 322, 38, K::Zeros},
        {"nossoNumero", 383, 11, K::Numeric},
        {"digito", 394, 1, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout("Cresol segmento P", cnab240::segmentoP(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"agenciaDigito", 23, 1, K::Constant, 0, "0"},
        {"contaDigito", 36, 1, K::Numeric},
        {"brancos1", 37, 1, K::Blanks},
        {"zeros1", 38, 8, K::Zeros},
        {"nossoNumero", 46, 12, K::Numeric},
        {"carteira", 58, 1, K::Alpha},
        {"cadastramento", 59, 1, K::Constant, 0, "0"},
        {"tipoDocumento", 60, 1, K::Constant, 0, "0"},
        {"distribuicao", 62, 1, K::Numeric},
        {"brancos2", 106, 1, K::Blanks},
        {"codigoBaixa", 224, 1, K::Constant, 0, "0"},
        {"brancos3", 225, 3, K::Blanks},
        {"contrato", 230, 11, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("Cresol segmento Q", cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"tipoInscricaoAvalista", 154, 1, K::Constant, 0, "0"},
        {"inscricaoAvalista", 155, 15, K::Zeros},
        {"brancos1", 170, 40, K::Blanks},
        {"brancos2", 213, 28, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("Cresol segmento R", cnab240::segmentoR(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"brancos1", 90, 110, K::Blanks},
        {"zeros1", 200, 16, K::Zeros},
        {"brancos2", 216, 1, K::Blanks},
        {"brancos3", 229, 2, K::Blanks},
        {"zero", 231, 1, K::Constant, 0, "0"},
        {"brancos4", 232, 9, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("Cresol retorno header 400", cnab400::headerRetorno(), {
        {"inicio", 1, 26, K::Alpha},
        {"banco", 77, 3, K::Numeric},
        {"nomeBanco", 80, 15, K::Alpha},
        {"numeroArquivo", 109, 5, K::Numeric},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Cresol retorno detalhe 400", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Alpha},
        {"reservado1", 18, 4, K::Alpha},
        {"carteira", 22, 3, K::Alpha},
        {"agencia", 25, 5, K::Alpha},
        {"conta", 30, 7, K::Alpha},
        {"contaDigito", 37, 1, K::Alpha},
        {"reservado2", 63, 8, K::Alpha},
        {"nossoNumero", 71, 11, K::Alpha},
        {"reservado3", 82, 27, K::Alpha},
        {"movimento", 109, 2, K::Numeric},
        {"reservado4", 127, 20, K::Alpha},
        {"reservado5", 166, 10, K::Alpha},
        {"reservado6", 202, 13, K::Alpha},
        {"reservado7", 293, 2, K::Alpha},
        {"reservado8", 302, 17, K::Alpha},
        {"motivo1", 319, 2, K::Alpha},
        {"motivo2", 321, 2, K::Alpha},
        {"motivo3", 323, 2, K::Alpha},
        {"motivo4", 325, 2, K::Alpha},
        {"motivo5", 327, 2, K::Alpha},
        {"reservado9", 329, 66, K::Alpha},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader240() {
    static const CnabRecordLayout layout("Cresol retorno header 240", cnab240::headerArquivo(), {
        {"banco", 1, 3, K::Numeric},
        {"reservado1", 4, 14, K::Alpha},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 14, K::Alpha},
        {"agencia", 53, 5, K::Alpha},
        {"conta", 59, 12, K::Alpha},
        {"reservado2", 72, 1, K::Alpha},
        {"reservado3", 103, 41, K::Alpha},
        {"reservado4", 152, 6, K::Alpha},
        {"numeroArquivo", 158, 6, K::Numeric},
        {"reservado5", 164, 77, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoSegmentoT240() {
    static const CnabRecordLayout layout("Cresol retorno segmento T", cnab240::segmentoT(), {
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
        {"reservado6", 97, 9, K::Alpha},
        {"reservado7", 131, 68, K::Alpha},
        {"motivo1", 214, 2, K::Alpha},
        {"motivo2", 216, 2, K::Alpha},
        {"motivo3", 218, 2, K::Alpha},
        {"motivo4", 220, 2, K::Alpha},
        {"motivo5", 222, 2, K::Alpha},
        {"reservado8", 224, 17, K::Alpha},
    });
    return layout;
}

// clang-format on

} // namespace talvex::bankslip::cresol
