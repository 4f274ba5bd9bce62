/*
 * Checks fixed-point money arithmetic mostly through raw(), the amount held as a qint64 count of
 * ten-thousandths. The first test covers rounding on conversion, the second the operators and the
 * text form, and the last the limits of the range. Comparing raw integers keeps the expectations
 * exact, with no tolerance for a wrong last digit.
 */
#include "platform/base/currency.h"

#include "platform/base/convert_error.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Currency, ConversionsRoundToTheNearestTenThousandth) {
    struct Case {
        // 0.00006 scales to 0.6 and becomes 1, 0.00004 scales to 0.4 and becomes 0, and a negative
        // amount mirrors its positive one.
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
    // Both operands carry the factor 10000, so the product has to shed one: 105000 * 30000 / 10000
    // = 315000.
    EXPECT_EQ((a * b).raw(), 315000);
    EXPECT_EQ((a / b).raw(), 35000);
    EXPECT_EQ((Currency(1) / Currency(3)).raw(), 3333);
    EXPECT_EQ((a - b).toString(), QStringLiteral("7.5"));
    EXPECT_EQ(Currency(-0.0001).toString(), QStringLiteral("-0.0001"));
    EXPECT_LT(b, a);
}

TEST(Currency, ValuesOutsideTheRangeAreRefusedNotWrapped) {
    // The edges of the range still convert; a step past them, infinities and NaN raise.
    EXPECT_EQ(Currency(922337203685477.0).raw(), 9223372036854770000);
    EXPECT_EQ(Currency(-922337203685477.0L).raw(), -9223372036854770000);
    // The third value scales to 9223372036854775808, one more than a qint64 can hold.
    const long double refused[] = {1e120L,
                                   -1e120L,
                                   922337203685477.5808L,
                                   -922337203685478.0L,
                                   std::numeric_limits<long double>::infinity(),
                                   -std::numeric_limits<long double>::infinity(),
                                   std::numeric_limits<long double>::quiet_NaN()};
    for (long double v : refused)
        EXPECT_THROW(Currency{v}, EConvertError) << double(v);
    EXPECT_THROW(Currency{std::numeric_limits<double>::quiet_NaN()}, EConvertError);

    // Arithmetic that leaves the range raises too.
    const Currency big = Currency::fromRaw(std::numeric_limits<qint64>::max() - 1);
    // big is one raw unit below the maximum, while Currency(1) is 10000 raw units.
    EXPECT_THROW(big + Currency(1), EConvertError);
    EXPECT_THROW(-big - Currency(1), EConvertError);
    EXPECT_THROW(big * Currency(2), EConvertError);
    EXPECT_THROW(big * 2, EConvertError);
    EXPECT_THROW(Currency(1) / Currency(), EConvertError);
    // The lowest qint64 has no positive counterpart, so negating it leaves the range.
    EXPECT_THROW(-Currency::fromRaw(std::numeric_limits<qint64>::min()), EConvertError);
    EXPECT_EQ((big - Currency(1)).raw(), std::numeric_limits<qint64>::max() - 10001);
}
