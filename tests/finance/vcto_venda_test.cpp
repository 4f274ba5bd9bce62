/*
 * Fills some fields of a TVctoVenda, writes it with ToJSON and checks the number of keys and the
 * JSON kind of several values. It then sends the object through real JSON text and FromJSON, and
 * ends by comparing a second ToJSON with the first, which covers the keys that have no check of
 * their own.
 */
#include "finance/vcto_venda.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

TEST(VctoVendaJson, KeysAreTheColumnNamesWithTheirKinds) {
    TVctoVenda v;
    v.CODVENDA = 12;
    v.PARCELA = 2;
    v.VALOR = Currency(150.25);
    v.VCTO = QDateTime(QDate(2026, 8, 10), QTime(0, 0));
    v.PAGTOEFETIVADO = QStringLiteral("S");
    v.BOLETO_BANCO = true;
    v.TIPOPAGTO = QStringLiteral("CARTAO CREDITO");
    v.TEF_NSU = QStringLiteral("000123");
    const QJsonObject j = v.ToJSON();
    EXPECT_EQ(j.size(), 92);
    EXPECT_EQ(j.value(QStringLiteral("CODVENDA")).toInt(), 12);
    EXPECT_EQ(j.value(QStringLiteral("VALOR")).toString(), QStringLiteral("150.25"));     // exact money
    EXPECT_EQ(j.value(QStringLiteral("PAGTOEFETIVADO")).toString(), QStringLiteral("S")); // a flag text
    EXPECT_TRUE(j.value(QStringLiteral("BOLETO_BANCO")).isBool());
    // The fallback "x" separates a key that holds an empty string from one that is absent or JSON
    // null, for which toString would return "x".
    EXPECT_EQ(j.value(QStringLiteral("DATAPAGTO")).toString(QStringLiteral("x")), QString()); // a null date
    EXPECT_EQ(j.value(QStringLiteral("TEF_NSU")).toString(),
              QStringLiteral("000123")); // a text keeps its zeros

    const TVctoVenda lido = TVctoVenda::FromJSON(QJsonDocument::fromJson(QJsonDocument(j).toJson()).object());
    EXPECT_EQ(lido.CODVENDA, 12);
    EXPECT_EQ(lido.PARCELA, 2);
    EXPECT_EQ(lido.VCTO, v.VCTO);
    EXPECT_FALSE(lido.DATAPAGTO.isValid());
    EXPECT_EQ(lido.PAGTOEFETIVADO, QStringLiteral("S"));
    EXPECT_EQ(lido.VALOR, v.VALOR);
    EXPECT_EQ(lido.TIPOPAGTO, v.TIPOPAGTO);
    EXPECT_EQ(lido.ToJSON(), j);
}

} // namespace
