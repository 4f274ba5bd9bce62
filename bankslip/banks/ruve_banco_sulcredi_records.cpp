// Sulcredi's record tables: its changes to the standard CNAB 240 records, and to Ailos's where it writes
// them as Ailos does (the batch, segment R and both trailers).
#include "bankslip/banks/ruve_banco_sulcredi_records.h"

#include "bankslip/banks/ruve_banco_ailos_records.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::sulcredi {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    // Starts from Ailos's header and restates three fields: the agreement in 33 to 52, a blank
    // branch digit at 58 and the company name in 73 to 102. A change to Ailos's other fields shows
    // up here too.
    static const CnabRecordLayout layout("Sulcredi header de arquivo", ailos::headerArquivo(), {
        {"convenio", 33, 20, K::AlphaRight},
        {"agenciaDigito", 58, 1, K::Blanks},
        {"nomeEmpresa", 73, 30, K::Name},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    // The agreement and the blank branch digit sit one position later than in the file header.
    static const CnabRecordLayout layout("Sulcredi header de lote", ailos::headerLote(), {
        {"convenio", 34, 20, K::AlphaRight},
        {"agenciaDigito", 59, 1, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    // The 20 numeric positions from 38 hold the 19-digit number and its check digit, as
    // DefineNossoNumero240 joins them. The batch is fixed at "0001".
    static const CnabRecordLayout layout("Sulcredi segmento P", cnab240::segmentoP(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"agenciaDigito", 23, 1, K::Blanks},
        {"nossoNumero", 38, 20, K::Numeric},
        {"emissao", 61, 2, K::Constant, 0, "22"},
        {"agenciaCobradora", 101, 6, K::Zeros},
        {"usoLivre", 240, 1, K::Constant, 0, "1"},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    // The blanks run from 213 to 240, the end of the record.
    static const CnabRecordLayout layout("Sulcredi segmento Q", cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancos2", 213, 28, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    // No field changes, only the layout's name.
    static const CnabRecordLayout layout("Sulcredi segmento R", ailos::segmentoR(), {});
    return layout;
}

const CnabRecordLayout& trailerLote() {
    static const CnabRecordLayout layout("Sulcredi trailer de lote", ailos::trailerLote(), {});
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    static const CnabRecordLayout layout("Sulcredi trailer de arquivo", ailos::trailerArquivo(), {});
    return layout;
}

const CnabRecordLayout& retornoSegmentoT() {
    // The three fields split positions 38 to 57 into 4, 11 and 5. The error text in
    // LerSegmentoTRetorno240 quotes 42 to 52, so moving nossoNumero means changing that text.
    static const CnabRecordLayout layout("Sulcredi retorno segmento T", cnab240::segmentoT(), {
        {"reservado1", 38, 4, K::Alpha},
        {"nossoNumero", 42, 11, K::Alpha},
        {"reservado2", 53, 5, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::sulcredi
