// CrediSIS's record tables.
#include "bankslip/banks/ruve_banco_credisis_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::credisis {

using K = CnabKind;

// Positions 102 to 400 of the detail record, the same in both agreement forms.
// The same tail in the return details of both forms.
// clang-format off
const CnabRecordLayout& headerArquivo240() {
    // Each row gives a field's name, its first column counted from 1 and its width, and it is laid
    // over the common CNAB 240 header, which supplies the fields not listed, such as contaDigito.
    // Rows have to meet without overlapping: convenio starts at 33 and takes 20, so agencia starts
    // at 53. The layout is a function static, built on the first call, so the addresses stored by
    // the TRUVeBancoCredisis constructor stay valid.
    static const CnabRecordLayout layout("CrediSIS header de arquivo", cnab240::headerArquivo(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 33, 20, K::Numeric},
        {"agencia", 53, 5, K::Numeric},
        {"brancos2", 58, 1, K::Blanks},
        {"brancos3", 72, 1, K::Blanks},
        // The bank reads the assignor's name in capitals.
        {"nomeEmpresa", 73, 30, K::Name, 2, nullptr, true},
        {"nomeBanco", 103, 30, K::Constant, 0, "097CENTRALCREDI"},
        {"brancos4", 133, 10, K::Blanks},
        {"remessa", 143, 1, K::Constant, 0, "1"},
        {"versao", 164, 3, K::Constant, 0, "101"},
        {"brancos5", 167, 56, K::Blanks},
        {"csp", 223, 3, K::Constant, 0, "CSP"},
        {"brancos6", 226, 15, K::Blanks},
    });
    return layout;
}

// From the agreement on, the fields sit one column further right than in the file header: convenio
// at 34 and agencia at 54, against 33 and 53. The batch number is fixed at 0001, as it is in the
// segments and in the batch trailer, so a file holds one batch.
const CnabRecordLayout& headerLote240() {
    static const CnabRecordLayout layout("CrediSIS header de lote", cnab240::headerLote(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"versao", 14, 3, K::Constant, 0, "060"},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 34, 20, K::Numeric},
        {"agencia", 54, 5, K::Numeric},
        {"brancos3", 59, 1, K::Blanks},
        {"brancos4", 73, 1, K::Blanks},
        {"brancos5", 104, 80, K::Blanks},
        {"brancos6", 200, 41, K::Blanks},
    });
    return layout;
}

// mora and desconto are plain digits of 15 positions and not amounts, because quatroDecimais has
// already put the value in its four-decimal form; an amount kind would scale it again. Columns 38
// to 57, between brancos2 and carteira, are left to the common layout and are exactly the 20
// positions of the nosso número. Codes such as codigoMora and codigoProtesto also come from there.
const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout("CrediSIS segmento P", cnab240::segmentoP(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"agencia", 18, 5, K::Numeric},
        {"brancos1", 23, 1, K::Blanks},
        {"conta", 24, 12, K::Numeric},
        {"brancos2", 37, 1, K::Blanks},
        {"carteira", 58, 1, K::Constant, 0, "1"},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"brancos3", 60, 1, K::Blanks},
        {"emissao", 61, 2, K::Numeric},
        {"agenciaCobradora", 101, 5, K::Numeric},
        {"brancos4", 106, 1, K::Blanks},
        {"especie", 107, 2, K::Alpha},
        {"mora", 127, 15, K::Numeric},
        {"desconto", 151, 15, K::Numeric},
        {"brancos5", 166, 30, K::Blanks},
        {"diasProtesto", 222, 2, K::Numeric},
        {"brancos6", 224, 4, K::Blanks},
        {"brancos7", 230, 11, K::Blanks},
    });
    return layout;
}

// Built on the variant that keeps the postal code's suffix apart, which CompletarCepComSufixo240
// fills. The bank names itself as correspondent in 210 to 212 and repeats the 20-digit nosso
// número in 213 to 232, so the text has to be the one MontarCampoNossoNumero gives.
const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("CrediSIS segmento Q", cnab240::segmentoQCepComSufixo(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancos1", 154, 56, K::Blanks},
        {"bancoCorrespondente", 210, 3, K::Constant, 0, "097"},
        {"nossoNumero", 213, 20, K::Alpha},
    });
    return layout;
}

// desconto2 and dataMulta are text and not numbers so that an absent value can stay blank; a
// numeric kind would turn it into zeros, and for the fine's date zeros and blanks are different
// answers. The third discount is fixed at 0, with blanks in the columns that follow it. The two
// instructions have 40 columns each.
const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("CrediSIS segmento R", cnab240::segmentoR(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"desconto2", 27, 15, K::Alpha},
        {"codigoDesconto3", 42, 1, K::Constant, 0, "0"},
        {"brancos1", 43, 23, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"dataMulta", 67, 8, K::Alpha},
        {"multa", 75, 15, K::Numeric},
        {"brancos2", 90, 10, K::Blanks},
        {"instrucao1", 100, 40, K::Alpha},
        {"instrucao2", 140, 40, K::Alpha},
        {"brancos3", 180, 61, K::Blanks},
    });
    return layout;
}

// The totals in columns 24 to 46 are sent as zeros, so nothing has to be summed over the titles.
// The blanks start at 47 and run for 194 columns, to the end of the record at 240.
const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("CrediSIS trailer de lote", cnab240::trailerLote(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"zeros1", 24, 6, K::Zeros},
        {"zeros2", 30, 17, K::Zeros},
        {"brancos2", 47, 194, K::Blanks},
    });
    return layout;
}

// The count of batches is fixed at one, in step with the 0001 used by the batch records. Columns
// 24 to 29, between it and the blanks, stay with the common layout.
const CnabRecordLayout& trailerArquivo240() {
    static const CnabRecordLayout layout("CrediSIS trailer de arquivo", cnab240::trailerArquivo(), {
        {"banco", 1, 3, K::Constant, 0, "097"},
        {"quantidadeLotes", 18, 6, K::Constant, 0, "000001"},
        {"brancos2", 30, 211, K::Blanks},
    });
    return layout;
}

// Serves both agreement forms. convenio6 is numeric, so the single 0 sent with a seven-digit
// agreement fills it with zeros; convenio7 is text aligned to the right, so it stays blank with an
// agreement of six. The closing blanks end at 394 and leave the last six columns to the common
// header.
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("CrediSIS header 400", CnabCase::Upper, cnab400::header(), {
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"convenio6", 41, 6, K::Numeric},
        {"banco", 77, 3, K::Constant, 0, "097"},
        {"nomeBanco", 80, 15, K::Constant, 0, "097CENTRALCRED"},
        {"numeroRemessa", 101, 7, K::Count},
        {"brancos1", 108, 22, K::Blanks},
        {"convenio7", 130, 7, K::AlphaRight},
        {"brancos2", 137, 258, K::Blanks},
    });
    return layout;
}

// The writer's form for agreements of up to six digits, and the base of the seven-digit one, so a
// change here reaches both unless the other table lists the field again. nossoNumero has 11
// columns, the length FormatarNossoNumero reaches with 4 + 7 or 6 + 5 digits. The collecting bank
// is 001, Banco do Brasil, and not 097. instrucoes is a single field of four that takes two codes
// of two digits.
const CnabRecordLayout& detalhe400Convenio6() {
    static const CnabRecordLayout layout("CrediSIS detalhe 400 (convênio de 6)", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"agencia", 18, 4, K::Numeric},
        {"agenciaDigito", 22, 1, K::Alpha},
        {"conta", 23, 8, K::Alpha},
        {"contaDigito", 31, 1, K::Alpha},
        {"convenio", 32, 6, K::AlphaRight},
        {"nossoNumero", 63, 11, K::AlphaRight},
        {"digito", 74, 1, K::Alpha},
        {"zeros1", 75, 4, K::Zeros},
        {"brancos1", 79, 7, K::Blanks},
        {"modalidade", 86, 3, K::Numeric},
        {"zeros2", 89, 13, K::Zeros},
        {"tipoCobranca", 102, 5, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"bancoCobrador", 140, 3, K::Constant, 0, "001"},
        {"agenciaCobradora", 143, 4, K::Zeros},
        {"brancos3", 147, 1, K::Blanks},
        {"instrucoes", 157, 4, K::Alpha},
        {"dataDesconto", 174, 6, K::Numeric},
        {"nomeSacado", 235, 37, K::Name},
        {"brancos4", 272, 3, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::AlphaRight},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"mensagem", 352, 40, K::Alpha},
        {"diasProtesto", 392, 2, K::Alpha},
        {"brancos5", 394, 1, K::Blanks},
    });
    return layout;
}

// The agreement of seven moves the payer's and the bank's numbers; the rest is that of six.
const CnabRecordLayout& detalhe400Convenio7() {
    // One more digit in the agreement pushes the next fields right: usoEmpresa starts at 39 and
    // nossoNumero fills 64 to 80, room for the agreement's 7 digits and 10 of the number. zeros2
    // shrinks from 13 columns to 7 to absorb the shift, so it still ends at 101 and tipoCobranca
    // stays at 102 in both forms. The record type changes to 7, which tells the two forms apart.
    static const CnabRecordLayout layout("CrediSIS detalhe 400 (convênio de 7)", CnabCase::Upper, detalhe400Convenio6(), {
        {"tipoRegistro", 1, 1, K::Constant, 0, "7"},
        {"convenio", 32, 7, K::AlphaRight},
        {"usoEmpresa", 39, 25, K::Alpha},
        {"nossoNumero", 64, 17, K::Numeric},
        {"zeros1", 81, 4, K::Zeros},
        {"brancos1", 85, 7, K::Blanks},
        {"modalidade", 92, 3, K::Numeric},
        {"zeros2", 95, 7, K::Zeros},
    });
    return layout;
}

// Used for reading, so the bank is a field to be checked and not a constant as in
// headerArquivo240. The agreement is read from the first nine of its 20 columns, and the rest is
// kept as reserved text.
const CnabRecordLayout& retornoHeader240() {
    static const CnabRecordLayout layout("CrediSIS retorno header 240", cnab240::headerArquivo(), {
        {"banco", 1, 3, K::Numeric},
        {"reservado1", 4, 14, K::Alpha},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"inscricao", 19, 14, K::Alpha},
        {"convenio", 33, 9, K::Alpha},
        {"reservado2", 42, 11, K::Alpha},
        {"agencia", 53, 5, K::Alpha},
        {"conta", 59, 12, K::Alpha},
        {"reservado3", 72, 1, K::Alpha},
        {"nome", 73, 30, K::Name},
        {"reservado4", 103, 41, K::Alpha},
        {"data", 144, 8, K::Date8},
        {"reservado5", 152, 6, K::Alpha},
        {"numeroArquivo", 158, 6, K::Numeric},
        {"reservado6", 164, 77, K::Alpha},
    });
    return layout;
}

// The nosso número is read from 52 to 57 only. Counting its 20 digits from column 38, as in
// segment P, those are the last six, after bank, digit, agency and agreement: 09750001123456000042
// yields 000042, the title's own number. Up to five motives follow from 214, two columns each;
// they are text, as a motive need not be a number.
const CnabRecordLayout& retornoSegmentoT240() {
    static const CnabRecordLayout layout("CrediSIS retorno segmento T", cnab240::segmentoT(), {
        {"reservado1", 1, 7, K::Alpha},
        {"tipoRegistro", 8, 1, K::Alpha},
        {"reservado2", 9, 5, K::Alpha},
        {"segmento", 14, 1, K::Alpha},
        {"reservado3", 15, 1, K::Alpha},
        {"movimento", 16, 2, K::Numeric},
        {"reservado4", 18, 34, K::Alpha},
        {"nossoNumero", 52, 6, K::Alpha},
        {"reservado5", 97, 9, K::Alpha},
        {"reservado6", 131, 68, K::Alpha},
        {"motivo1", 214, 2, K::Alpha},
        {"motivo2", 216, 2, K::Alpha},
        {"motivo3", 218, 2, K::Alpha},
        {"motivo4", 220, 2, K::Alpha},
        {"motivo5", 222, 2, K::Alpha},
    });
    return layout;
}

// Has no common layout beneath it, so the rows themselves have to cover columns 1 to 400 without a
// gap. Both agreement fields are read, which lets the reader tell the two forms apart. convenio7
// is at 150 here, while the remittance header writes it at 130, so the two header layouts cannot
// be swapped.
const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("CrediSIS retorno header 400", 400, {
        {"inicio", 1, 26, K::Alpha},
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"convenio6", 41, 6, K::Alpha},
        {"nome", 47, 30, K::Name},
        {"banco", 77, 3, K::Numeric},
        {"nomeBanco", 80, 15, K::Alpha},
        {"data", 95, 6, K::Date6},
        {"numeroArquivo", 101, 7, K::Numeric},
        {"reservado1", 108, 42, K::Alpha},
        {"convenio7", 150, 7, K::Alpha},
        {"reservado2", 157, 244, K::Alpha},
    });
    return layout;
}

// nossoNumero takes the same 11 columns as in the remittance, 63 to 73, agreement digits included.
// movimento holds the code looked up in kCredisis400. Amounts have 13 columns, but tarifa has only
// 7.
const CnabRecordLayout& retornoDetalhe400Convenio6() {
    static const CnabRecordLayout layout("CrediSIS retorno detalhe 400 (convênio de 6)", cnab400::detalheRetorno(), {
        {"reservado1", 2, 36, K::Alpha},
        {"nossoNumero", 63, 11, K::Alpha},
        {"reservado2", 74, 7, K::Alpha},
        {"motivo", 81, 2, K::Alpha},
        {"reservado2b", 83, 6, K::Alpha},
        {"reservado3", 89, 18, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"movimento", 109, 2, K::Numeric},
        {"reservado4", 127, 20, K::Alpha},
        {"reservado5", 166, 10, K::Alpha},
        {"dataCredito", 176, 6, K::Date6},
        {"tarifa", 182, 7, K::Amount},
        {"reservado6", 202, 13, K::Alpha},
        {"recebido", 254, 13, K::Amount},
        {"mora", 267, 13, K::Amount},
        {"reservado7", 293, 108, K::Alpha},
    });
    return layout;
}

// Lists just what moves with the longer agreement and takes the rest, such as movimento and the
// amounts, from the six-digit form. The 17 digits written in 64 to 80 are split on reading: the
// agreement's seven are skipped as reservado2 and nossoNumero is the ten from 71 to 80. For
// 12345670000000042 that gives 0000000042. The motive moves from 81 to 87.
const CnabRecordLayout& retornoDetalhe400Convenio7() {
    static const CnabRecordLayout layout("CrediSIS retorno detalhe 400 (convênio de 7)", retornoDetalhe400Convenio6(), {
        {"reservado1", 2, 37, K::Alpha},
        {"seuNumero", 39, 25, K::Alpha},
        {"reservado2", 64, 7, K::Alpha},
        {"nossoNumero", 71, 10, K::Alpha},
        {"reservado2a", 81, 6, K::Alpha},
        {"motivo", 87, 2, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::credisis
