// Banco Daycoval's record tables.
#include "bankslip/banks/ruve_banco_daycoval_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::daycoval {

using K = CnabKind;

// clang-format off
template <int P, int L>
const CnabRecordLayout& nossoNumeroEm() {
    // The three fields cover the whole 400 characters without a gap, whatever the pair. For
    // position 84 and width 10 they are 1 to 83, 84 to 93, and 307 characters from 94.
    static const CnabRecordLayout layout("Daycoval retorno nosso número", 400, {
        {"antes", 1, P - 1, K::Alpha},
        {"nossoNumero", P, L, K::Digits},
        {"depois", P + L, 401 - P - L, K::Alpha},
    });
    return layout;
}
// clang-format on

const CnabRecordLayout* retornoNossoNumero(int posicao, int tamanho) {
    // Each pair has its own static layout, so the pointer stays valid for the whole run.
    if (posicao == 63 && tamanho == 8)
        return &nossoNumeroEm<63, 8>();
    if (posicao == 63 && tamanho == 10)
        return &nossoNumeroEm<63, 10>();
    if (posicao == 63 && tamanho == 11)
        return &nossoNumeroEm<63, 11>();
    if (posicao == 84 && tamanho == 10)
        return &nossoNumeroEm<84, 10>();
    if (posicao == 86 && tamanho == 10)
        return &nossoNumeroEm<86, 10>();
    return nullptr;
}

} // namespace talvex::bankslip::daycoval
