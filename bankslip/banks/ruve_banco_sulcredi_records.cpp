// Sulcredi's record tables: its changes to the standard CNAB 240 records.
#include "bankslip/banks/ruve_banco_sulcredi_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::sulcredi {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    static const CnabRecordLayout layout("Sulcredi header de arquivo", cnab240::headerArquivo(), {
        {"convenio", 33, 20, K::AlphaRight},
        {"agenciaDigito", 58, 1, K::Blanks},
        {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
        {"densidade", 167, 5, K::Zeros},
        {"brancos4", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    static const CnabRecordLayout layout("Sulcredi header de lote", cnab240::headerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"convenio", 34, 20, K::AlphaRight},
        {"agenciaDigito", 59, 1, K::Blanks},
        {"brancos4", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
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
    static const CnabRecordLayout layout("Sulcredi segmento Q", cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancos2", 213, 28, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    static const CnabRecordLayout layout("Sulcredi segmento R", cnab240::segmentoR(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"descontos", 18, 48, K::Zeros},
        {"brancos4", 90, 110, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerLote() {
    static const CnabRecordLayout layout("Sulcredi trailer de lote", cnab240::trailerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"outrasCarteiras", 47, 69, K::Zeros},
        {"brancos3", 116, 125, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    static const CnabRecordLayout layout("Sulcredi trailer de arquivo", cnab240::trailerArquivo(), {
        {"quantidadeLotes", 18, 6, K::Constant, 0, "000001"},
        {"quantidadeContas", 30, 6, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& retornoSegmentoT() {
    static const CnabRecordLayout layout("Sulcredi retorno segmento T", cnab240::segmentoT(), {
        {"reservado1", 38, 4, K::Alpha},
        {"nossoNumero", 42, 11, K::Alpha},
        {"reservado2", 53, 5, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::sulcredi
