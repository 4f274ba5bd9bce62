#include "platform/base/currency.h"

#include <gtest/gtest.h>

TEST(Currency, ConversionsRoundToTheNearestTenThousandth) {
    struct Case {
        double in;
        qint64 raw;
    } cases[] = {
        {1.0, 10000}, {0.00004, 0}, {0.00006, 1}, {-0.00006, -1}, {19.99, 199900}, {0.1 + 0.2, 3000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency(c.in).raw(), c.raw) << c.in;
}

TEST(Currency, ArithmeticAndText) {
    const Currency a = 10.5, b = 3;
    EXPECT_EQ((a * b).raw(), 315000);
    EXPECT_EQ((a / b).raw(), 35000);
    EXPECT_EQ((Currency(1) / Currency(3)).raw(), 3333);
    EXPECT_EQ((a - b).toString(), QStringLiteral("7.5"));
    EXPECT_EQ(Currency(-0.0001).toString(), QStringLiteral("-0.0001"));
    EXPECT_LT(b, a);
}
