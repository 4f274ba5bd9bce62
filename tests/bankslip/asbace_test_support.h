#pragma once

// What the tests of the ASBACE banks check alike: the barcodes of a title whose free field is its key.
#include "bank_case_tables.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <utility>

namespace talvex::bankslip::testing {

// For due dates on both sides of the factor restart and two amounts: a barcode the test-side decoder accepts,
// of the bank, with the key as free field, whose typeable line reads back to it.
inline void expectKeyBarcodes(TRUVeBanco& banco, TRUVeTitulo* t, int numero, const QString& chave) {
    expectBarcodesAcrossFactorCycle(banco, t, numero,
                                    [&](const QString& campoLivre) { EXPECT_EQ(campoLivre, chave); });
}

// The key as the slip shows it, written out by hand.
inline QString keyInGroups(const QString& chave) {
    return chave.left(4) + ' ' + chave.mid(4, 4) + ' ' + chave.mid(8, 4) + ' ' + chave.mid(12, 4) + ' ' +
           chave.mid(16, 4) + ' ' + chave.mid(20, 4) + ' ' + chave.mid(24);
}

} // namespace talvex::bankslip::testing
