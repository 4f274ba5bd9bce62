// Record tables of the banks on Bradesco's layout.
#include "bankslip/banks/ruve_bancos_via_bradesco_records.h"

#include "bankslip/banks/ruve_banco_bradesco.h"
#include "bankslip/cnab_generic_records.h"

namespace talvex::bankslip::athena {

using K = CnabKind;

// The generic header under the bank code 000 and Athena's name.
const CnabRecordLayout& header400() {
    // The two fields lie side by side, 77 to 79 and 80 to 94. Being a function-local static, the
    // layout calls generic::header400() on first use and not during program start, where the order
    // between files is not fixed.
    static const CnabRecordLayout layout("Athena header", CnabCase::Upper, generic::header400(),
                                         {
                                             {"banco", 77, 3, K::Constant, 0, "000"},
                                             {"nomeBanco", 80, 15, K::Constant, 0, "ATHENABANCO"},
                                         });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // The four fields cover positions 22 to 37 without a gap, 3 + 5 + 7 + 1 = 16 positions written
    // as zeros. Everything else comes from bradesco::registro1(), so a change there reaches
    // Athena's detail as well.
    static const CnabRecordLayout layout("Athena registro 1", CnabCase::Upper, bradesco::registro1(),
                                         {
                                             {"carteira", 22, 3, K::Zeros},
                                             {"agencia", 25, 5, K::Zeros},
                                             {"conta", 30, 7, K::Zeros},
                                             {"contaDigito", 37, 1, K::Zeros},
                                         });
    return layout;
}

} // namespace talvex::bankslip::athena
