#include "sales/vcto_venda.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

TEST(VctoVendaJson, KeysAreTheColumnNamesWithTheirKinds) {
    TVctoVenda v;
    v.CODVENDA = 12;
    v.PARCELA = 2;
    v.VALOR = 150.25;
    v.VCTO = QDateTime(QDate(2026, 8, 10), QTime(0, 0));
    v.PAGTOEFETIVADO = true;
    v.TIPOPAGTO = QStringLiteral("CARTAO CREDITO");
    v.TEF_NSU = QStringLiteral("000123");
    const QJsonObject j = v.ToJSON();
    EXPECT_EQ(j.size(), 92);
    EXPECT_EQ(j.value(QStringLiteral("CODVENDA")).toInt(), 12);
    EXPECT_DOUBLE_EQ(j.value(QStringLiteral("VALOR")).toDouble(), 150.25);
    EXPECT_TRUE(j.value(QStringLiteral("PAGTOEFETIVADO")).isBool());
    EXPECT_TRUE(j.value(QStringLiteral("DATAPAGTO")).isNull()); // a null date
    EXPECT_EQ(j.value(QStringLiteral("TEF_NSU")).toString(),
              QStringLiteral("000123")); // a text keeps its zeros

    const TVctoVenda lido = TVctoVenda::FromJSON(QJsonDocument::fromJson(QJsonDocument(j).toJson()).object());
    EXPECT_EQ(lido.CODVENDA, 12);
    EXPECT_EQ(lido.PARCELA, 2);
    EXPECT_EQ(lido.VCTO, v.VCTO);
    EXPECT_FALSE(lido.DATAPAGTO.isValid());
    EXPECT_TRUE(lido.PAGTOEFETIVADO);
    EXPECT_EQ(lido.TIPOPAGTO, v.TIPOPAGTO);
    EXPECT_EQ(lido.ToJSON(), j);
}

} // namespace
