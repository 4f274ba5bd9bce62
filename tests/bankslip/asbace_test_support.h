#pragma once

// What the tests of the ASBACE banks check alike: the barcodes of a title whose free field is its key.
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
    for (const auto& [vencimento, fator] : {std::pair{QDate(2025, 2, 21), 9999}, {QDate(2025, 2, 22), 1000}})
        for (const Currency valor : {Currency(0.01), Currency(123.45)}) {
            t->SetVencimento(vencimento);
            t->SetValorDocumento(valor);
            const QString cb = banco.MontarCodigoBarras(t);
            const DecodedBarcode d = decodeBarcode(cb);
            ASSERT_TRUE(d.ok) << d.error.toStdString();
            EXPECT_EQ(d.banco, numero);
            EXPECT_EQ(d.fator, fator);
            EXPECT_EQ(d.valorCentavos, talvex::bankslip::currencyToCents(valor));
            EXPECT_EQ(d.campoLivre, chave);
            QString erro;
            EXPECT_EQ(barcodeFromLine(banco.MontarLinhaDigitavel(cb, t), &erro), cb) << erro.toStdString();
        }
}

// The key as the slip shows it, written out by hand.
inline QString keyInGroups(const QString& chave) {
    return chave.left(4) + ' ' + chave.mid(4, 4) + ' ' + chave.mid(8, 4) + ' ' + chave.mid(12, 4) + ' ' +
           chave.mid(16, 4) + ' ' + chave.mid(20, 4) + ' ' + chave.mid(24);
}

} // namespace talvex::bankslip::testing
