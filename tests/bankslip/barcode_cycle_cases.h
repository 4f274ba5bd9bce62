#pragma once
// The four slips every bank prints the same way: the last day of the old due-factor cycle and the first of
// the new one, with the smallest value and an ordinary one; each barcode must decode to its bank, factor and
// value, and its typeable line must read back to it.
#include "bank_test_support.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <functional>

namespace talvex::bankslip::testing {

inline void expectBarcodesAcrossFactorCycle(TRUVeBanco& banco, TRUVeTitulo* t, int numeroBanco,
                                            const std::function<void(const QString&)>& campoLivre = {}) {
    const struct {
        QDate vencimento;
        double valor;
        int fator;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, 9999},
        {QDate(2025, 2, 21), 123.45, 9999},
        {QDate(2025, 2, 22), 0.01, 1000},
        {QDate(2025, 2, 22), 123.45, 1000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fator);
        SCOPED_TRACE(c.valor);
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString barras = banco.MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(barras);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.banco, numeroBanco);
        EXPECT_EQ(d.fator, c.fator);
        EXPECT_EQ(d.valorCentavos, qRound64(c.valor * 100));
        if (campoLivre)
            campoLivre(d.campoLivre);
        QString erro;
        EXPECT_EQ(barcodeFromLine(banco.MontarLinhaDigitavel(barras, t), &erro), barras)
            << erro.toStdString();
    }
}

} // namespace talvex::bankslip::testing
