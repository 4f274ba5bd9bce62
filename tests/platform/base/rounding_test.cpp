#include "platform/base/rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, RoundToGoesToEvenOnTies) {
    struct Case {
        double value;
        int digit;
        double expected;
    } cases[] = {
        {1234567, 3, 1235000}, {1.234, -2, 1.23},   {1.235, -2, 1.24}, {1.125, -2, 1.12},
        {1.375, -2, 1.38},     {2.5, 0, 2},         {3.5, 0, 4},       {-2.5, 0, -2},
        {-1.375, -2, -1.38},   {0.0625, -3, 0.062}, {1500, 3, 2000},   {2500, 3, 2000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTo(c.value, c.digit), c.expected) << c.value << " " << c.digit;
    // With an extended argument, as a literal is in the run-time library, 1.245 lies below the tie.
    EXPECT_EQ(double(RoundTo(1.245L, -2)), 1.24);
    EXPECT_EQ(RoundTo(1.245, -2), 1.25); // the double 1.245 lies above it
}

TEST(Rounding, SimpleRoundToGoesAwayFromZero) {
    struct Case {
        double value;
        int digit;
        double expected;
    } cases[] = {
        {1234567, 3, 1235000}, {1.234, -2, 1.23},   {1.235, -2, 1.24}, {-1.235, -2, -1.24},
        {1.125, -2, 1.13},     {-1.125, -2, -1.13}, {2.5, 0, 3},       {-2.5, 0, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimpleRoundTo(c.value, c.digit), c.expected) << c.value << " " << c.digit;
    EXPECT_EQ(SimpleRoundTo(0.125), 0.13); // two decimals by default
}

TEST(Rounding, HelpersInExtendedPrecision) {
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(RoundHalfEven(-0.125, 2), -0.12);
    EXPECT_EQ(RoundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_EQ(RoundHalfAwayFromZero(-0.125, 2), -0.13);
    EXPECT_EQ(RoundHalfAwayFromZero(2.5, 0), 3);

    // IPI of 12.5%, 13.5% and 14.5% on an item total of 1.00: the exact tie goes to even, the others follow
    // the side of the tie on which the extended product falls.
    const double total = 1.00;
    EXPECT_EQ(RoundHalfEven((long double)(total * 12.5 / 100), 2), 0.12);
    EXPECT_EQ(RoundHalfEven((long double)(total * 13.5 / 100), 2), 0.14);
    EXPECT_EQ(RoundHalfEven((long double)(total * 14.5 / 100), 2), 0.14);
}
