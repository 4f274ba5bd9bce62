/*
 * Checks the conversions between numbers or dates and their text, with the settings passed in
 * explicitly so that the results do not hang on the machine's locale. Brazilian settings serve
 * most cases, and the invariant ones show that separators and date order really come from the
 * argument. Tables of pattern and expected text drive the formatting tests. The parsing tests
 * cover three ways of handling bad input: a false result, a default value and an EConvertError
 * with a fixed message.
 */
#include "platform/base/currency.h"
#include "platform/base/format_settings.h"

#include <gtest/gtest.h>

namespace {
// Hands out a const reference, so a test that needs other separators must change a copy.
const TFormatSettings& br() {
    return TFormatSettings::Brazil();
}
} // namespace

TEST(FormatFloat, PatternTableWithBrazilianSeparators) {
    struct Case {
        // Up to three sections split by semicolons: positive, negative, zero. With no negative
        // section, or an empty one as in "#,##0.00;;Zero", the first is used with a minus sign. A
        // 0 forces a digit and a # shows one only if needed, so "#.##" turns 0.5 into ",5" and
        // zero into an empty text. E+ shows the sign of a positive exponent, E- leaves it out.
        const char* format;
        const char* positive; // 1234
        const char* negative; // -1234
        const char* half;     // 0.5
        const char* zero;     // 0
    } cases[] = {
        {"", "1234", "-1234", "0,5", "0"},
        {"0", "1234", "-1234", "1", "0"},
        {"0.00", "1234,00", "-1234,00", "0,50", "0,00"},
        {"#.##", "1234", "-1234", ",5", ""},
        {"#,##0.00", "1.234,00", "-1.234,00", "0,50", "0,00"},
        {"#,##0.00;(#,##0.00)", "1.234,00", "(1.234,00)", "0,50", "0,00"},
        {"#,##0.00;;Zero", "1.234,00", "-1.234,00", "0,50", "Zero"},
        {"0.000E+00", "1,234E+03", "-1,234E+03", "5,000E-01", "0,000E+00"},
        {"#.###E-0", "1,234E3", "-1,234E3", "5E-1", "0E0"},
    };
    for (const Case& c : cases) {
        const QString f = QString::fromUtf8(c.format);
        EXPECT_EQ(FormatFloat(f, 1234, br()), QString::fromUtf8(c.positive)) << c.format;
        EXPECT_EQ(FormatFloat(f, -1234, br()), QString::fromUtf8(c.negative)) << c.format;
        EXPECT_EQ(FormatFloat(f, 0.5, br()), QString::fromUtf8(c.half)) << c.format;
        EXPECT_EQ(FormatFloat(f, 0, br()), QString::fromUtf8(c.zero)) << c.format;
    }
}

TEST(FormatFloat, RoundingLiteralsAndGrouping) {
    // Rounding comes before the choice of section and before grouping: -0.001 becomes 0.00 and
    // takes the zero section, and 999.5 becomes 1000 and gains a separator. Literals may stand
    // between digit places, so 12345678 fills "00000-000" from the right. The minus sign goes
    // ahead of a literal prefix, as in "-R$ 12,50". ".00" has no place for whole digits, yet the
    // 12 of 12.5 is still written.
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0", 999.5, "1.000"},
        {"0.00", 0.125, "0,13"}, // halves go away from zero
        {"0.00", 1.005, "1,01"}, // decided on the value's 15 significant digits
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.001, "0,00"}, // rounds to zero: no sign
        {"0.00;(0.00);-", -0.001, "-"},
        {"00000-000", 12345678, "12345-678"},
        {"000", 7, "007"},
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1.456, "1,46"},
        {"R$ #,##0.00", -12.5, "-R$ 12,50"},
        {"'Total: '0.00\" un\"", 3, "Total: 3,00 un"},
        {".00", 12.5, "12,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, br()), QString::fromUtf8(c.expected))
            << c.format << " " << c.value;
    // Patterns are written with a comma for grouping and a point for decimals whatever the
    // settings; only the output changes.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, TFormatSettings::Invariant()),
              QStringLiteral("1,234.50"));
}

TEST(FormatFloat, CurrencyUsesTheExactAmount) {
    // 1234.125 is held as raw 12341250, an exact half at two decimals, and rounds away from zero.
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency(1234.125), br()), QStringLiteral("1.234,13"));
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.0000"), Currency(1) / Currency(3), br()),
              QStringLiteral("0,3333"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00;(0.00)"), Currency(-0.5), br()), QStringLiteral("(0,50)"));
    EXPECT_EQ(CurrToStr(Currency(1234.5), br()), QStringLiteral("1234,5"));
    EXPECT_EQ(CurrToStr(Currency(-0.0001), br()), QStringLiteral("-0,0001"));
}

TEST(FloatText, FloatToStrAndBack) {
    // Up to 15 significant digits are shown, so 0.1 + 0.2 reads "0,3". Fifteen whole digits still
    // print plainly, while 1e15 needs sixteen and switches to an exponent; on the small side
    // 0.00001 stays plain and 1.5e-7 does not.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},
        {-2.5, "-2,5"},
        {1e15, "1E15"},
        {999999999999999, "999999999999999"},
        {1.5e-7, "1,5E-7"},
        {0.00001, "0,00001"},
        {100, "100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStr(c.value, br()), QString::fromUtf8(c.text)) << c.value;
        // Compared with a small tolerance because "0,3" reads back as 0.3, which is not the same
        // double as 0.1 + 0.2.
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.text), br()), c.value) << c.text;
    }
    EXPECT_EQ(FloatToStr(1234.5, TFormatSettings::Invariant()), QStringLiteral("1234.5"));
}

TEST(FloatText, StrToFloatAcceptsOnlyTheDecimalSeparatorOfTheSettings) {
    EXPECT_EQ(StrToFloat(QStringLiteral(" -1,5e3 "), br()), -1500);
    EXPECT_EQ(StrToFloat(QStringLiteral(",5"), br()), 0.5);
    EXPECT_EQ(StrToFloat(QStringLiteral("+7"), br()), 7);
    EXPECT_EQ(StrToFloat(QStringLiteral("1.5"), TFormatSettings::Invariant()), 1.5);
    // "1.234,5" is in the list because grouping separators are not accepted when reading, even
    // those of the same settings.
    for (const char* bad : {"", "abc", "1.234,5", "1.5", "1,5x", "e5", "1e", "--1", ","}) {
        double v = 42;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(bad), v, br())) << bad;
        // A failed attempt must leave the caller's variable as it was.
        EXPECT_EQ(v, 42);
        EXPECT_EQ(StrToFloatDef(QString::fromUtf8(bad), -1, br()), -1);
    }
    try {
        StrToFloat(QStringLiteral("abc"), br());
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid floating point value"));
    }
}

TEST(DateText, FormatDateTimeSpecifiers) {
    // The 45 milliseconds tell z, which gives "45", from zzz, which gives "045".
    const QDateTime t(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
    // An am/pm or a/p mark changes hours that stand before it in the pattern, so "h:nn am/pm"
    // prints 2 for 14 hours. Five d's stand for the short date, six for the long one, c for date
    // and time together, and t for the short time. Quoted text is copied as it is, which keeps the
    // letters of 'de' from being read as specifiers.
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy hh:nn:ss", "05/03/2026 14:07:09"},
        {"d/m/yy h:n:s z", "5/3/26 14:7:9 45"},
        {"zzz", "045"},
        {"hh:mm", "14:07"}, // m after an hour is the minute
        {"dddd, d 'de' mmmm", "quinta-feira, 5 de março"},
        {"ddd mmm", "qui mar"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"hh a/p", "02 p"},
        {"yyyymmdd\"T\"hhnnss", "20260305T140709"},
        {"ddddd", "05/03/2026"},
        {"dddddd", "quinta-feira, 5 de março de 2026"},
        {"c", "05/03/2026 14:07:09"},
        {"t", "14:07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), t, br()), QString::fromUtf8(c.expected))
            << c.format;

    TFormatSettings dashes = br();
    // The / and : of a pattern are placeholders for these two fields, not literal characters.
    dashes.DateSeparator = QLatin1Char('-');
    dashes.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm hh:nn"), t, dashes), QStringLiteral("05-03 14.07"));
    // At midnight the time is left out altogether.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(0, 0)), br()), QStringLiteral("05/03/2026"));
    // An invalid QDate is written as day zero rather than as an empty text.
    EXPECT_EQ(DateToStr(QDate(), br()), QStringLiteral("30/12/1899"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate(2026, 1, 2), TFormatSettings::Invariant()),
              QStringLiteral("02/01/2026"));
}

TEST(DateText, StrToDateFollowsTheShortDatePattern) {
    // The expected years depend on the clock, since a date without a year takes the current one.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(StrToDate(QStringLiteral("05/03/2026"), br()), QDate(2026, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral(" 5/3/2026 "), br()), QDate(2026, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("5/3"), br()), QDate(year, 3, 5));
    // Two-digit years fall within 50 years before the current one.
    const int yy = (year + 10) % 100, past = (year - 60) % 100;
    // If the current year were 2026, "36" would give 2036, and "66" would give 2066 because 1966
    // lies more than 50 years back.
    EXPECT_EQ(StrToDate(QStringLiteral("1/1/%1").arg(yy, 2, 10, QLatin1Char('0')), br()).year(), year + 10);
    EXPECT_EQ(StrToDate(QStringLiteral("1/1/%1").arg(past, 2, 10, QLatin1Char('0')), br()).year(), year + 40);
    // The invariant pattern puts the month first, so the same digits that mean 3 May in Brazil
    // mean 5 March here.
    EXPECT_EQ(StrToDate(QStringLiteral("03/05/2026"), TFormatSettings::Invariant()), QDate(2026, 3, 5));
    for (const char* bad : {"31/02/2026", "2026-03-05", "", "5", "aa/bb/cccc", "1/1/1/1"}) {
        QDate d;
        EXPECT_FALSE(TryStrToDate(QString::fromUtf8(bad), d, br())) << bad;
    }
    EXPECT_EQ(StrToDateDef(QStringLiteral("x"), QDate(2000, 1, 1), br()), QDate(2000, 1, 1));
    try {
        StrToDate(QStringLiteral("31/02/2026"), br());
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2026' is not a valid date"));
    }
}

TEST(DateText, StrToDateTime) {
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2026 14:07"), br()),
              QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2026 14:07:09"), br()),
              QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2026 2:07 PM"), br()),
              QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    // The digits after the comma are a fraction of a second, so ",25" is 250 milliseconds and not
    // 25.
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2026 14:07:09,25"), br()),
              QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 250)));
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2026"), br()), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // A time without a date lands on day zero, 30 December 1899.
    EXPECT_EQ(StrToDateTime(QStringLiteral("14:07"), br()), QDateTime(QDate(1899, 12, 30), QTime(14, 7)));
    // A bad time spoils the whole text; the valid date in front of it is not returned on its own.
    EXPECT_EQ(StrToDateTimeDef(QStringLiteral("05/03/2026 25:00"), QDateTime(), br()), QDateTime());
    try {
        StrToDateTime(QStringLiteral("05/03/2026 xx"), br());
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'05/03/2026 xx' is not a valid date and time"));
    }
}
