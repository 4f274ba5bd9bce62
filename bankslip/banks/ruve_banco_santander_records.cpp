// Banco Santander's record tables.
#include "bankslip/banks/ruve_banco_santander_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::santander {

using K = CnabKind;

// The fields common to the bank's segments, covering positions 1 to 17 without a gap; a layout
// that uses the macro must go on at position 18.
#define SANTANDER_SEGMENTO(letra)                                                                            \
    {"banco", 1, 3, K::Constant, 0, "033"}, {"lote", 4, 4, K::Constant, 0, "0001"},                          \
        {"tipoRegistro", 8, 1, K::Constant, 0, "3"}, {"sequencial", 9, 5, K::Count},                         \
        {"segmento", 14, 1, K::Constant, 0, letra}, {"brancoSegmento", 15, 1, K::Blanks}, {                  \
        "movimento", 16, 2, K::Numeric                                                                       \
    }

// clang-format off
const CnabRecordLayout& segmentoY03240() {
    // Built on the first call and shared by reference afterwards. Each field starts where the one
    // before ends: the key takes 82 to 158, txId 159 to 193 and the last blanks 194 to 240.
    // Changing one length means moving every later start.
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

// clang-format on
// clang-format off

// clang-format on

#undef SANTANDER_SEGMENTO

} // namespace talvex::bankslip::santander
