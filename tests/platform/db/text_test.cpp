/*
 * Table-driven checks of the text side of the database layer: turning named SQL markers into
 * positional ones, formatting numbers and dates for display, and converting field text to typed
 * values. The tests run on plain values, with no database connection. Text that cannot be
 * converted is expected to throw EDatabaseError, not to yield a default.
 */
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/params.h"

#include <gtest/gtest.h>

using namespace talvex::db;

TEST(SqlParams, MarkersOutsideQuotesCommentsAndCastsOnly) {
    struct Case {
        const char* sql;
        const char* rewritten;
        QStringList markers;
    };
    // Each row holds the input, the rewritten SQL and the markers in order of appearance. A
    // repeated marker is listed once per ?, because values are bound by position: ":x, :x" gives
    // two entries. The doubled quote in 'it''s :no' must not end the literal, or :no would count
    // as a marker.
    const Case cases[] = {
        {"select * from t where a = :a and b = :B", "select * from t where a = ? and b = ?", {"a", "B"}},
        {"select :x, :x", "select ?, ?", {"x", "x"}},
        {"select ':no', \"col:no\", a::text from t where c = :yes",
         "select ':no', \"col:no\", a::text from t where c = ?",
         {"yes"}},
        {"select 'it''s :no' -- :no\n, :p1 /* :no */", "select 'it''s :no' -- :no\n, ? /* :no */", {"p1"}},
        {"select $$ :no $$, $tag$:no$tag$, :_ok", "select $$ :no $$, $tag$:no$tag$, ?", {"_ok"}},
        {"select 1 : 2, a := 3", "select 1 : 2, a := 3", {}},
    };
    for (const Case& c : cases) {
        const ParsedSql p = parseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.rewritten)) << c.sql;
        EXPECT_EQ(p.markers, c.markers) << c.sql;
    }
    // Names compare without regard to case and the first spelling wins, so A and b add nothing to
    // a and B.
    EXPECT_EQ(uniqueNames({"a", "B", "A", "b", "c"}), QStringList({"a", "B", "c"}));
}

TEST(DisplayFormats, DelphiFormatStringsWithBrazilianSeparators) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // In a format the comma asks for grouping and the point marks the decimals; the output swaps
    // them. With sections split by semicolons, -12.3 takes the second, whose brackets replace the
    // minus sign, and 0 takes the third.
    const Case cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -0.5, "-0,50"},
        {"0.000", 2.0, "2,000"},
        {"R$ #,##0.00", 15.5, "R$ 15,50"},
        {"#,##0.##", 15.5, "15,5"},
        {"0", 2.5, "3"}, // halves round away from zero, as the Delphi function does
        {"000", 7, "007"},
        {"#,##0.00;(#,##0.00)", -12.3, "(12,30)"},
        {"#,##0.00;-#,##0.00;'zero'", 0, "zero"},
        {"0.00 %", 12.345, "12,35 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QLatin1String(c.format), c.value), QString::fromUtf8(c.expected))
            << c.format << " gave " << FormatFloat(QLatin1String(c.format), c.value).toStdString();
    const QDateTime d(QDate(2024, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), d), QStringLiteral("07/03/2024 09:05"));
    // After hh, mm means minutes (05); between dd and yy it means the month (03).
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yy hh:mm:ss"), d), QStringLiteral("07/03/24 09:05:02"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
}

TEST(FieldConversions, ExactCurrencyAndStrictText) {
    // The raw value counts ten-thousandths. These 18 digits are more than a double can hold, so a
    // conversion through one would alter the last of them.
    EXPECT_EQ(variantToCurrency(QStringLiteral("12345678901234.5678"), {}).raw(), 123456789012345678LL);
    EXPECT_EQ(variantToCurrency(QStringLiteral("-0.00005"), {}).raw(), -1); // half away from zero
    EXPECT_EQ(variantToCurrency(QStringLiteral("1.234,56"), {}).raw(), 12345600);
    EXPECT_THROW(variantToCurrency(QStringLiteral("12a"), {}), EDatabaseError);
    EXPECT_THROW(coerce(QStringLiteral("abc"), TFieldType::ftInteger, QStringLiteral("CODCLI")),
                 EDatabaseError);
    EXPECT_THROW(coerce(QStringLiteral("9999999999"), TFieldType::ftInteger, QStringLiteral("CODCLI")),
                 EDatabaseError);
    EXPECT_EQ(coerce(QStringLiteral("31/12/2023"), TFieldType::ftDate, {}).toDate(), QDate(2023, 12, 31));
    EXPECT_THROW(coerce(QStringLiteral("31/02/2023"), TFieldType::ftDate, {}), EDatabaseError);
    EXPECT_TRUE(coerce(QStringLiteral(""), TFieldType::ftFloat, {}).isNull());
    EXPECT_EQ(variantToString(QVariant(QDateTime(QDate(2023, 1, 2), QTime(0, 0)))),
              QStringLiteral("02/01/2023"));
    EXPECT_TRUE(variantToBoolean(QStringLiteral("S"), {}));
    EXPECT_FALSE(variantToBoolean(QStringLiteral("N"), {}));
}
