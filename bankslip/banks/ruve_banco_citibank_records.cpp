// Citibank's record tables: its changes to the standard CNAB 240 records.
#include "bankslip/banks/ruve_banco_citibank_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::citibank {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    // Builds on the standard file header and lists only the fields that differ. Agency and digits
    // are emptied because the agreement code, set in CompletarHeaders240, identifies the
    // beneficiary.
    static const CnabRecordLayout layout("Citibank header de arquivo", cnab240::headerArquivo(), {
        {"agencia", 53, 5, K::Zeros},
        {"agenciaDigito", 58, 1, K::Blanks},
        {"contaDigito", 71, 1, K::Blanks},
        {"digitoAgenciaConta", 72, 1, K::Blanks},
        {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
        {"versaoLayout", 164, 3, K::Constant, 0, "040"},
        {"densidade", 167, 5, K::Constant, 0, "01600"},
        {"brancos3", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    // The lot number is fixed at "0001" here and again in segments P and Q. The three must stay
    // equal, since that number ties the segments to their lot.
    static const CnabRecordLayout layout("Citibank header de lote", cnab240::headerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"versaoLayout", 14, 3, K::Constant, 0, "030"},
        {"agencia", 54, 5, K::Zeros},
        {"agenciaDigito", 59, 1, K::Blanks},
        {"contaDigito", 72, 1, K::Blanks},
        {"digitoAgenciaConta", 73, 1, K::Blanks},
        {"brancos4", 104, 80, K::Blanks},
        {"numeroArquivo", 184, 8, K::Zeros},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    // Columns 38 to 57 are split into 12 for the number with its digit and 8 blanks, so a longer
    // number would not fit. The interest and discount codes are constants; CompletarSegmentos240
    // supplies only the amounts and the discount date.
    static const CnabRecordLayout layout("Citibank segmento P", cnab240::segmentoP(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"agencia", 18, 5, K::Zeros},
        {"agenciaDigito", 23, 1, K::Blanks},
        {"contaDigito", 36, 1, K::Blanks},
        {"digitoAgenciaConta", 37, 1, K::Blanks},
        {"nossoNumero", 38, 12, K::Alpha},
        {"brancos2", 50, 8, K::Blanks},
        {"modalidade", 58, 1, K::Alpha},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Blanks},
        {"distribuicao", 62, 1, K::Numeric},
        {"numeroDocumento", 63, 10, K::Alpha},
        {"brancos3", 73, 5, K::Blanks},
        {"codigoMora", 118, 1, K::Constant, 0, "1"},
        {"dataMora", 119, 8, K::Zeros},
        {"codigoDesconto", 142, 1, K::Constant, 0, "1"},
        {"diasBaixa", 225, 3, K::Blanks},
    });
    // The static layout is returned by reference because the bank's constructor keeps its address.
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    // Payer and guarantor fields keep their standard places; only the lot number and columns 210
    // to 232 change.
    static const CnabRecordLayout layout("Citibank segmento Q", cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"bancoCorrespondente", 210, 9, K::Zeros},
        {"brancos3", 219, 14, K::Blanks},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::citibank
