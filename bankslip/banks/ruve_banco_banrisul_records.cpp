// Banrisul's record tables.
#include "bankslip/banks/ruve_banco_banrisul_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::banrisul {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // The local static is built on the first call and the same object is handed out afterwards, so
    // the returned reference stays good. Each row gives a field's name, first column counted from
    // 1, width and kind. The rows join end to end: inicio fills 1 to 9, brancos1 starts at 10, and
    // sequencial, six columns from 395, ends at 400. A change to one width moves the start of the
    // next field.
    static const CnabRecordLayout layout("Banrisul header 400", CnabCase::Upper, 400, {
        {"inicio", 1, 9, K::Constant, 0, "01REMESSA"},
        {"brancos1", 10, 17, K::Blanks},
        {"agenciaCodigo", 27, 13, K::Numeric},
        {"brancos2", 40, 7, K::Blanks},
        {"nome", 47, 30, K::Name},
        {"banco", 77, 11, K::Constant, 0, "041BANRISUL"},
        {"brancos3", 88, 7, K::Blanks},
        {"data", 95, 6, K::Date6},
        {"brancos4", 101, 294, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

// Built on cnab400::detalhe(), so the columns not listed, such as 38 to 62 between brancos2 and
// nossoNumero, have to be looked up there. The number and its two check digits are separate
// fields, 63 to 70 and 71 to 72, while retornoDetalhe400 reads the same ten columns as one.
const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Banrisul detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"brancos1", 2, 16, K::Blanks},
        {"agenciaCodigo", 18, 13, K::Numeric},
        {"brancos2", 31, 7, K::Blanks},
        {"nossoNumero", 63, 8, K::Numeric},
        {"digitosNossoNumero", 71, 2, K::Numeric},
        {"mensagem", 73, 32, K::Alpha},
        {"brancos3", 105, 3, K::Blanks},
        {"caracteristica", 108, 1, K::Alpha},
        {"banco", 140, 3, K::Constant, 0, "041"},
        {"brancos4", 143, 5, K::Blanks},
        {"tipoDocumento", 148, 2, K::Numeric},
        {"instrucao1", 157, 2, K::AlphaRight},
        {"instrucao2", 159, 2, K::AlphaRight},
        {"codigoMora", 161, 1, K::Alpha},
        {"mora", 162, 12, K::AlphaRight},
        {"dataDesconto", 174, 6, K::AlphaRight},
        {"desconto", 180, 13, K::AlphaRight},
        {"iof", 193, 13, K::AlphaRight},
        {"abatimento", 206, 13, K::AlphaRight},
        {"nomeSacado", 235, 35, K::Name},
        {"brancos5", 270, 5, K::Blanks},
        {"brancos6", 315, 7, K::Blanks},
        {"multa", 322, 3, K::AlphaRight},
        {"diasMora", 325, 2, K::Count},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"brancos7", 352, 18, K::Blanks},
        {"dias", 370, 2, K::AlphaRight},
        {"brancos8", 372, 23, K::Blanks},
    });
    return layout;
}

// brancos2 starts at 41 and is 354 wide, so it ends at 394 and leaves 395 to 400, where header400
// has its sequencial, to the base layout.
const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("Banrisul trailer 400", CnabCase::Upper, cnab400::trailer(), {
        {"brancos1", 2, 26, K::Blanks},
        {"valorTotal", 28, 13, K::Amount},
        {"brancos2", 41, 354, K::Blanks},
    });
    return layout;
}

// The agreement, agency digit and brancos3 sit one column earlier here than in headerLote240: 33,
// 58 and 72 against 34, 59 and 73. Offsets must not be copied from one header to the other.
const CnabRecordLayout& headerArquivo240() {
    static const CnabRecordLayout layout("Banrisul header de arquivo", cnab240::headerArquivo(), {
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 33, 13, K::Digits},
        {"brancos2", 46, 7, K::Blanks},
        {"zero", 53, 1, K::Constant, 0, "0"},
        {"agencia", 54, 4, K::Digits},
        {"agenciaDigito", 58, 1, K::AlphaRight},
        {"brancos3", 72, 1, K::Blanks},
        {"nomeBanco", 103, 30, K::Alpha, 2, nullptr, true},
        {"brancos4", 133, 10, K::Blanks},
        {"densidade", 167, 5, K::Zeros},
        {"brancos5", 172, 69, K::Blanks},
    });
    return layout;
}

// dataCredito takes columns 200 to 207, between brancos4, which ends at 183, and brancos5, which
// starts at 208. retornoHeaderLote240 leaves the same eight columns free for the credit date.
const CnabRecordLayout& headerLote240() {
    static const CnabRecordLayout layout("Banrisul header de lote", cnab240::headerLote(), {
        {"formaLancamento", 12, 2, K::AlphaRight},
        {"brancos1", 17, 1, K::Blanks},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"convenio", 34, 13, K::Digits},
        {"brancos2", 47, 7, K::Blanks},
        {"agenciaDigito", 59, 1, K::AlphaRight},
        {"brancos3", 73, 1, K::Blanks},
        {"brancos4", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::AlphaRight},
        {"brancos5", 208, 33, K::Blanks},
    });
    return layout;
}

// nossoNumero takes ten columns from 38 and brancos2 the ten after it, so together they fill 38 to
// 57. Widening the number means narrowing and moving the blanks by as much.
const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout("Banrisul segmento P", cnab240::segmentoP(), {
        {"brancoSegmento", 15, 1, K::Blanks},
        {"agenciaDigito", 23, 1, K::AlphaRight},
        {"contaDigito", 36, 1, K::AlphaRight},
        {"brancos1", 37, 1, K::Blanks},
        {"nossoNumero", 38, 10, K::Digits},
        {"brancos2", 48, 10, K::Blanks},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Numeric},
        {"agenciaCobradoraDigito", 106, 1, K::Constant, 0, "0"},
        {"codigoBaixa", 224, 1, K::Alpha},
        {"diasBaixa", 225, 3, K::AlphaRight},
        {"contrato", 230, 10, K::Numeric},
        {"uso", 240, 1, K::Alpha},
    });
    return layout;
}

// In the FEBRABAN layout, columns 154 to 209 describe the guarantor. Here they go out empty: 16
// zeros for the inscription type and number, then 40 blanks for the name.
const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("Banrisul segmento Q", cnab240::segmentoQ(), {
        {"brancoSegmento", 15, 1, K::Blanks},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"zeros1", 154, 16, K::Zeros},
        {"brancos1", 170, 40, K::Blanks},
        {"brancos2", 213, 28, K::Blanks},
    });
    return layout;
}

// mensagem3 and mensagem4 are of kind Blanks, so no message text goes out through them. The rows
// stop at column 179; what follows belongs to the base layout or to segmentoR240Antigo.
const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("Banrisul segmento R", cnab240::segmentoRSemDescontos(), {
        {"brancoSegmento", 15, 1, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"multa", 75, 15, K::Count},
        {"brancos1", 90, 10, K::Blanks},
        {"mensagem3", 100, 40, K::Blanks},
        {"mensagem4", 140, 40, K::Blanks},
    });
    return layout;
}

// Takes segmentoR240() as its base, so a change there reaches this layout too. It sets just the
// tail: 28 zeros from 180 to 207, then 33 blanks from 208 to 240.
const CnabRecordLayout& segmentoR240Antigo() {
    static const CnabRecordLayout layout("Banrisul segmento R (layouts até 102)", segmentoR240(), {
        {"zerosDebito", 180, 28, K::Zeros},
        {"brancosDebito", 208, 33, K::Blanks},
    });
    return layout;
}

// Columns 82 to 240 go out blank here, while retornoSegmentoY240 reads the url at 82 and the txId
// at 159 on the way back.
const CnabRecordLayout& segmentoYPix240() {
    static const CnabRecordLayout layout("Banrisul segmento Y PIX", cnab240::segmentoY(), {
        {"banco", 1, 3, K::Constant, 0, "041"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"identificacao", 18, 2, K::Constant, 0, "04"},
        {"brancos1", 20, 61, K::Blanks},
        {"pix", 81, 1, K::Constant, 0, "5"},
        {"brancos2", 82, 159, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoYNFe240() {
    static const CnabRecordLayout layout("Banrisul segmento Y notas fiscais", cnab240::segmentoYNotas(), {
        {"banco", 1, 3, K::Constant, 0, "041"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
    });
    return layout;
}

// The constant packs three header fields into eight columns: bank 041, lot 0001 and record type 5.
// zerosVersaoAntiga is Alpha with no constant, so its content is not fixed by this table.
const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("Banrisul trailer de lote", cnab240::trailerLote(), {
        {"banco", 1, 8, K::Constant, 0, "04100015"},
        {"zerosVersaoAntiga", 116, 8, K::Alpha},
    });
    return layout;
}

// The same packing as in trailerLote240: bank 041, lot 9999 and record type 9, the values that
// close a CNAB 240 file.
const CnabRecordLayout& trailerArquivo240() {
    static const CnabRecordLayout layout("Banrisul trailer de arquivo", cnab240::trailerArquivo(), {
        {"banco", 1, 8, K::Constant, 0, "04199999"},
    });
    return layout;
}

// Describes all 240 columns without a base layout. Filler is Alpha here, not Blanks as in the
// remittance records.
const CnabRecordLayout& retornoHeaderArquivo240() {
    static const CnabRecordLayout layout("Banrisul retorno header de arquivo", 240, {
        {"banco", 1, 3, K::Numeric},
        {"brancos1", 4, 14, K::Alpha},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"brancos2", 19, 54, K::Alpha},
        {"nome", 73, 30, K::Name},
        {"brancos3", 103, 41, K::Alpha},
        {"data", 144, 8, K::Date8},
        {"hora", 152, 6, K::Alpha},
        {"numeroArquivo", 158, 6, K::Numeric},
        {"brancos4", 164, 77, K::Alpha},
    });
    return layout;
}

// Leaves out columns 59, 72 and 200 to 207. LerRetorno240 still asks this layout for
// agenciaDigito, contaDigito and dataCredito, so those names must come from cnab240::headerLote().
const CnabRecordLayout& retornoHeaderLote240() {
    static const CnabRecordLayout layout("Banrisul retorno header de lote", cnab240::headerLote(), {
        {"inicio", 1, 19, K::Alpha},
        {"inscricao", 20, 14, K::Alpha},
        {"convenio", 34, 13, K::Alpha},
        {"brancos1", 47, 7, K::Alpha},
        {"agencia", 54, 5, K::Alpha},
        {"conta", 60, 12, K::Alpha},
        {"brancos2", 73, 127, K::Alpha},
        {"brancos3", 208, 33, K::Alpha},
    });
    return layout;
}

// movimento is Alpha, not Numeric, because the code can be the letters AB, which LerRetorno240
// compares as text before it asks for a number.
const CnabRecordLayout& retornoSegmentoT240() {
    static const CnabRecordLayout layout("Banrisul retorno segmento T", cnab240::segmentoT(), {
        {"inicio", 1, 15, K::Alpha},
        {"movimento", 16, 2, K::Alpha},
        {"brancos1", 18, 20, K::Alpha},
        {"brancos2", 97, 9, K::Alpha},
        {"brancos3", 131, 2, K::Alpha},
        {"nomeSacado", 149, 40, K::Name},
        {"brancos4", 189, 10, K::Alpha},
        {"brancos5", 224, 17, K::Alpha},
    });
    return layout;
}

// Columns 18 to 153 are left to the base layout, which supplies the amounts and the two dates
// LerRetorno240 reads by name.
const CnabRecordLayout& retornoSegmentoU240() {
    static const CnabRecordLayout layout("Banrisul retorno segmento U", cnab240::segmentoU(), {
        {"inicio", 1, 17, K::Alpha},
        {"brancos1", 154, 87, K::Alpha},
    });
    return layout;
}

// inicio swallows the first 81 columns, so the url starts at 82 and its 77 columns end right
// before the txId at 159.
const CnabRecordLayout& retornoSegmentoY240() {
    static const CnabRecordLayout layout("Banrisul retorno segmento Y", 240, {
        {"inicio", 1, 81, K::Alpha},
        {"url", 82, 77, K::Alpha},
        {"txId", 159, 35, K::Alpha},
        {"brancos1", 194, 47, K::Alpha},
    });
    return layout;
}

// agencia and conta share the 13 columns 27 to 39, the place of agenciaCodigo in header400, split
// here as four and nine.
const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("Banrisul retorno header 400", 400, {
        {"inicio", 1, 26, K::Alpha},
        {"agencia", 27, 4, K::Alpha},
        {"conta", 31, 9, K::Alpha},
        {"brancos1", 40, 7, K::Alpha},
        {"nome", 47, 30, K::Name},
        {"banco", 77, 3, K::Numeric},
        {"brancos2", 80, 15, K::Alpha},
        {"data", 95, 6, K::Date6},
        {"brancos3", 101, 285, K::Alpha},
        {"numeroArquivo", 386, 9, K::Numeric},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}

// Moves the split one column left: agency 27 to 29, account 30 to 38. The three rows still cover
// 27 to 46, as the fields of the same names do in retornoHeader400, so nothing else shifts.
const CnabRecordLayout& retornoHeader400AgenciaDeTres() {
    static const CnabRecordLayout layout("Banrisul retorno header 400", retornoHeader400(), {
        {"agencia", 27, 3, K::Alpha},
        {"conta", 30, 9, K::Alpha},
        {"brancos1", 39, 8, K::Alpha},
    });
    return layout;
}

// nossoNumero is ten columns wide, the eight of the number plus its two check digits, which is why
// LerHeaderRetorno400 sets the maximum length to 10.
const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Banrisul retorno detalhe 400", cnab400::detalheRetorno(), {
        {"brancos1", 2, 36, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"brancos2", 73, 35, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Numeric},
        {"brancos4", 166, 10, K::Alpha},
        {"brancos5", 202, 26, K::Alpha},
        {"brancos6", 293, 3, K::Alpha},
        {"brancos7", 302, 81, K::Alpha},
        {"motivos", 383, 10, K::Alpha},
        {"brancos8", 393, 2, K::Alpha},
        {"sequencial", 395, 6, K::Numeric},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::banrisul
