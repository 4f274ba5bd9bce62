/*
 * Keeps one process-wide printout slot, returned by reference and initially null.
 */
#include "commerce/purchase_orders/impressos_compra.h"

namespace talvex::commerce {

std::shared_ptr<IImpressosCompra>& ImpressosCompra() {
    static std::shared_ptr<IImpressosCompra> impressos;
    return impressos;
}

} // namespace talvex::commerce
