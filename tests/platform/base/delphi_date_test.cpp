/*
 * Checks date helpers that store a moment as a double: whole days counted from 30 December 1899,
 * with the time of day as the fraction. Values travel from the encoders or Qt types to that number
 * and back, so conversions are tested by round trips as well as by known serials. Serial 0 doubles
 * as the empty date, which is why invalid Qt values map to it and it maps back to an invalid one.
 */
#include "platform/base/convert_error.h"
#include "platform/base/delphi_date.h"

#include <gtest/gtest.h>

TEST(DelphiDate, SerialNumbersAndTheZeroDate) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    // 18 of 24 hours is 0.75 of a day, added to the serial of the date.
    EXPECT_EQ(EncodeDateTime(2000, 1, 1, 18, 0, 0, 0), 36526.75);

    EXPECT_TRUE(IsZeroDate(0.0));
    EXPECT_TRUE(IsZeroDate(QDate()));
    EXPECT_TRUE(IsZeroDate(QDate(1899, 12, 30)));
    EXPECT_FALSE(IsZeroDate(QDate(1899, 12, 31)));
    EXPECT_FALSE(QDateTimeFromDateTime(0.0).isValid());
    // A time alone, here 06:00, has day number 0 and therefore gives no date.
    EXPECT_FALSE(QDateFromDateTime(0.25).isValid());
    EXPECT_EQ(DateTimeFromQDate(QDate()), 0.0);
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime()), 0.0);

    const QDateTime noon(QDate(2026, 12, 15), QTime(12, 0));
    EXPECT_EQ(QDateTimeFromDateTime(DateTimeFromQDateTime(noon)), noon);
    // The last millisecond of a day must neither shrink to 998 nor roll over to midnight on the
    // way through the fraction.
    EXPECT_EQ(QTimeFromDateTime(DateTimeFromQTime(QTime(23, 59, 59, 999))), QTime(23, 59, 59, 999));
    // Before the epoch the fraction still runs forward from the start of the day.
    EXPECT_EQ(QDateTimeFromDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // Day -1 plus a quarter day. Read as a plain distance from the epoch, -1.25 would be 28
    // December at 18:00.
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(DelphiDate, EncodeRefusesImpossibleValues) {
    EXPECT_THROW(EncodeDate(2026, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2026, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
    int y, m, d, h, n, s, z;
    DecodeDate(EncodeDateTime(2024, 2, 29, 13, 45, 30, 250), y, m, d);
    DecodeTime(EncodeDateTime(2024, 2, 29, 13, 45, 30, 250), h, n, s, z);
    EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({2024, 2, 29, 13, 45, 30, 250}));
}

TEST(DelphiDate, MonthArithmeticKeepsTheDayOrTakesTheLastOne) {
    // Going back 17 months from May 2026 crosses two year ends and reaches December 2024, where
    // day 31 exists and is kept.
    struct Case {
        QDate from;
        int months;
        QDate to;
    } cases[] = {
        {{2026, 1, 31}, 1, {2026, 2, 28}},  {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2026, 3, 31}, -1, {2026, 2, 28}}, {{2026, 1, 15}, 12, {2027, 1, 15}},
        {{2026, 12, 31}, 2, {2027, 2, 28}}, {{2026, 5, 31}, -17, {2024, 12, 31}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncMonth(c.from, c.months), c.to) << c.from.toString().toStdString();
        EXPECT_EQ(IncMonth(DateTimeFromQDate(c.from), c.months), DateTimeFromQDate(c.to));
    }
    const TDateTime t = EncodeDateTime(2026, 1, 31, 10, 30, 0, 0);
    // Without a count the step is one month, and the time of day survives the move from day 31 to
    // 28.
    EXPECT_EQ(QDateTimeFromDateTime(IncMonth(t)), QDateTime(QDate(2026, 2, 28), QTime(10, 30)));
    EXPECT_EQ(IncDay(t, 3), t + 3);
}

TEST(DelphiDate, DaysBetweenCountsWholeDaysAndMonthBounds) {
    const TDateTime a = EncodeDateTime(2026, 1, 1, 18, 0, 0, 0);
    EXPECT_EQ(DaysBetween(a, EncodeDateTime(2026, 1, 2, 6, 0, 0, 0)), 0); // twelve hours
    EXPECT_EQ(DaysBetween(a, EncodeDateTime(2026, 1, 3, 18, 0, 0, 0)), 2);
    EXPECT_EQ(DaysBetween(EncodeDate(2026, 3, 1), a), 58); // 58 days and 6 hours
    EXPECT_EQ(DaysBetween(QDate(2026, 3, 1), QDate(2026, 1, 1)), 59);
    // The two numbers differ by 1.75, yet the moments are 29 December 06:00 and 30 December 12:00.
    EXPECT_EQ(DaysBetween(-1.25, 0.5), 1); // across the epoch: 1 day and 6 hours

    EXPECT_EQ(StartOfTheMonth(EncodeDateTime(2024, 2, 17, 9, 0, 0, 0)), EncodeDate(2024, 2, 1));
    EXPECT_EQ(QDateTimeFromDateTime(EndOfTheMonth(EncodeDate(2024, 2, 17))),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
    EXPECT_EQ(QDateFromDateTime(Date()), QDate::currentDate());
    EXPECT_GE(Now(), Date());
}
