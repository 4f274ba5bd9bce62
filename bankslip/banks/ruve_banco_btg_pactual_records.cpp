// Banco BTG Pactual's record tables.
#include "bankslip/banks/ruve_banco_btg_pactual_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::btg {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo240() {
    // Each entry gives a name, a first position counted from 1, a width and a kind, plus the text
    // of a constant. The last run of blanks, 172 with width 69, ends at 172 + 69 - 1 = 240, the
    // end of the record. The static table is built on the first call, so the returned reference
    // stays valid for later callers.
    static const CnabRecordLayout layout("BTG header de arquivo", cnab240::headerArquivo(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"agencia", 53, 5, K::Numeric},
        {"brancos2", 72, 1, K::Blanks},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANCO BTG PACTUAL S.A."},
        {"brancos3", 133, 10, K::Blanks},
        {"remessa", 143, 1, K::Constant, 0, "1"},
        {"brancos4", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    // The agency starts at 54 here, one position later than in the file header, so positions
    // cannot be copied from one to the other. The two zero runs, 184-191 and 200-207, leave
    // 192-199 between them without an entry of its own.
    static const CnabRecordLayout layout("BTG header de lote", cnab240::headerLote(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"tipoInscricao", 18, 1, K::Numeric},
        {"agencia", 54, 5, K::Numeric},
        {"brancos3", 104, 80, K::Blanks},
        {"zeros1", 184, 8, K::Zeros},
        {"zeros2", 200, 8, K::Zeros},
        {"brancos4", 208, 33, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    // The agency fills 18-22, and the blanks at 23 and 37 are single positions, so a wider agency
    // would run into the first of them.
    static const CnabRecordLayout layout("BTG segmento P", cnab240::segmentoP(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"agencia", 18, 5, K::Numeric},
        {"brancos1", 23, 1, K::Blanks},
        {"brancos2", 37, 1, K::Blanks},
        {"tipoDocumento", 60, 1, K::Numeric},
        {"distribuicao", 62, 1, K::Numeric},
        {"brancos3", 106, 1, K::Blanks},
        {"codigoMora", 118, 1, K::Alpha},
        {"diasBaixa", 225, 3, K::Count},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("BTG segmento Q", cnab240::segmentoQCepComSufixo(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"inscricaoAvalista", 155, 15, K::Digits},
        {"nossoNumeroCorrespondente", 213, 20, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    // Fine, blanks and messages adjoin: 75-89, 90-99 and 100-179. Widening one of them means
    // moving the next.
    static const CnabRecordLayout layout("BTG segmento R", cnab240::segmentoRSemDescontos(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancoSegmento", 15, 1, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"multa", 75, 15, K::Count},
        {"brancos1", 90, 10, K::Blanks},
        {"mensagens", 100, 80, K::Alpha},
        {"aviso", 231, 1, K::Constant, 0, "0"},
    });
    return layout;
}

const CnabRecordLayout& segmentoS240() {
    // The message text is one field of 200 characters, 19 to 218, right after the one-character
    // print type.
    static const CnabRecordLayout layout("BTG segmento S", cnab240::segmentoS(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"tipoImpressao", 18, 1, K::Constant, 0, "2"},
        {"mensagens", 19, 200, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("BTG trailer de lote", cnab240::trailerLote(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"quantidade", 18, 6, K::Count},
        {"valorTotal", 30, 17, K::Amount},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo240() {
    // The fixed count of one lot agrees with the constant lot number 0001 in the lot's header,
    // segments and trailer. Writing a second lot would mean changing all of them together.
    static const CnabRecordLayout layout("BTG trailer de arquivo", cnab240::trailerArquivo(), {
        {"banco", 1, 3, K::Constant, 0, "208"},
        {"lotes", 18, 6, K::Constant, 0, "000001"},
        {"zeros", 30, 6, K::Zeros},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::btg
