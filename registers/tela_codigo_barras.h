#pragma once

class QLineEdit;

namespace talvex::registers {

// A screen that takes the codes the barcode reader reads while its tab is active: the product register and
// the sale, purchase, quote and service-order screens implement it.
class TelaCodigoBarras {
public:
    virtual ~TelaCodigoBarras() = default;
    // The box the code goes into now: the product register's search box, or its barcode field (shown
    // first) while a product is edited or inserted; the code box of the other screens. Null: nowhere.
    virtual QLineEdit* CampoCodigoBarras() = 0;
    // Runs once the code is in the box: the barcode handler of the sale screens.
    virtual void LerCB() {}
};

} // namespace talvex::registers
