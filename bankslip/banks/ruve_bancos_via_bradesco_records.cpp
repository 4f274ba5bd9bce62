// Record tables of the banks on Bradesco's layout.
#include "bankslip/banks/ruve_bancos_via_bradesco_records.h"

namespace talvex::bankslip::athena {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Athena header", 400, {
        {"identificacao", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
        {"codigoCedente", 27, 20, K::Numeric},
        {"nomeCedente", 47, 30, K::Name},
        {"banco", 77, 3, K::Constant, 0, "000"},
        {"nomeBanco", 80, 15, K::Constant, 0, "ATHENABANCO"},
        {"dataGravacao", 95, 6, K::Date6},
        {"brancos1", 101, 7, K::Blanks},
        {"codParametroMovimento", 108, 3, K::AlphaRight},
        {"numeroRemessa", 111, 7, K::Count},
        {"brancos2", 118, 277, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::athena
