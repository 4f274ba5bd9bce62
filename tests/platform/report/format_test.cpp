// Texts of numbers and dates as the printouts show them, and the in-memory tables they print from.
#include "platform/base/eruve_exception.h"
#include "platform/report/report_data.h"
#include "platform/report/report_format.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace talvex::report;

namespace {

TEST(ReportFormat, FloatPatterns) {
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"000000", 42, "000042"},
        {"0.00", 3, "3,00"},
        {"0.00", 2.005, "2,01"}, // half away from zero on the decimal text
        {",0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", -0.001, "0,00"}, // no minus for what prints as zero
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"#", 0, ""}, // "#" shows no digit for zero
        {"\"R$ \"#,##0.00", 10, "R$ 10,00"},
        {"0.00;(0.00);zero", -4.25, "(4,25)"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"% 0.00", 7.5, "% 7,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportFormat::FormatFloat(QString::fromUtf8(c.pattern), c.value),
                  QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

TEST(ReportFormat, DateTimePatternsAndMoney) {
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    EXPECT_EQ(ReportFormat::FormatDateTime("dd/mm/yyyy", dt), "05/03/2024");
    EXPECT_EQ(ReportFormat::FormatDateTime("d/m/yy hh:mm:ss", dt), "5/3/24 14:07:09"); // m after h is minutes
    EXPECT_EQ(ReportFormat::FormatDateTime("dddd, d 'de' mmmm 'de' yyyy", dt),
              "terça-feira, 5 de março de 2024");
    EXPECT_EQ(ReportFormat::FormatDateTime("hh:nn:ss.zzz", dt), "14:07:09.045");
    EXPECT_EQ(ReportFormat::FormatDateTime("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(ReportFormat::FormatCurrency(1234.565), "R$ 1.234,57");
    EXPECT_EQ(ReportFormat::FormatCurrency(-0.5), "-R$ 0,50");
}

// Printouts format the same days over and over: each text still follows its own pattern, time of day and
// day, however the calls alternate (days a year apart, the same day at another time or in another pattern).
TEST(ReportFormat, RepeatedDatesKeepTheirPatternAndTime) {
    const QDateTime manha(QDate(2025, 3, 5), QTime(9, 0)), tarde(QDate(2025, 3, 5), QTime(15, 30));
    const QDateTime anoDepois = manha.addDays(512); // lands where the other day's text was kept
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(ReportFormat::FormatDateTime("dd/mm/yyyy hh:nn", manha), "05/03/2025 09:00");
        EXPECT_EQ(ReportFormat::FormatDateTime("dd/mm/yyyy hh:nn", tarde), "05/03/2025 15:30");
        EXPECT_EQ(ReportFormat::FormatDateTime("dd/mm/yyyy", manha), "05/03/2025");
        EXPECT_EQ(ReportFormat::FormatDateTime("dd/mm/yyyy", anoDepois), "30/07/2026");
        EXPECT_EQ(ReportFormat::FormatDateTime("mmmm", manha), "março");
    }
}

// Amounts written from their digits print as the money pattern prints their double: rounding at half a
// cent, the minus only when a cent shows, every thousands group, and the largest amounts.
TEST(ReportFormat, FixedPointMoneyPrintsAsThePattern) {
    const qint64 raws[] = {0,
                           1,
                           49,
                           50,
                           -49,
                           -50,
                           12345,
                           15000,
                           -15000,
                           99995,
                           -99995,
                           9999999,
                           1234567890,
                           -1234567890,
                           10000000000,
                           9999999999949,
                           999999999999999,
                           1000000000000000,
                           -1000000000000000,
                           123456789012345678};
    for (const qint64 raw : raws) {
        const Currency c = Currency::fromRaw(raw);
        EXPECT_EQ(ReportFormat::FormatCurrency(c), ReportFormat::FormatCurrency(c.toDouble())) << raw;
    }
    EXPECT_EQ(ReportFormat::FormatCurrency(Currency::fromRaw(-12345678)), "-R$ 1.234,57");
}

TEST(ReportFormat, FieldValuesFollowTheirField) {
    ReportFieldInfo money{"TOTAL", QMetaType::Double, {}, true};
    ReportFieldInfo plain{"QTDE", QMetaType::Double, {}, false};
    ReportFieldInfo numericText{"VALOR", QMetaType::Double, "0.00", false};
    EXPECT_EQ(ReportFormat::FormatValue(12.5, money), "R$ 12,50");
    EXPECT_EQ(ReportFormat::FormatValue(12.5, money, "0.0"), "12,5"); // the element's mask wins
    EXPECT_EQ(ReportFormat::FormatValue(12.5, plain), "12,5");
    EXPECT_EQ(ReportFormat::FormatValue(QStringLiteral("7.1"), numericText),
              "7,10"); // numeric columns read as text
    EXPECT_EQ(ReportFormat::FormatValue(QDate(2024, 1, 2), {}), "02/01/2024");
    EXPECT_EQ(ReportFormat::FormatValue(QDateTime(QDate(2024, 1, 2), QTime(8, 30)), {}),
              "02/01/2024 08:30:00");
    EXPECT_EQ(ReportFormat::FormatValue(QVariant(), money), "");
}

// Amounts of whole cents and those far from half a cent print as the pattern prints them: near and at the
// half cent, signs, zero, sums that carry a binary remainder and the largest amounts.
TEST(ReportFormat, MoneyFromDoublesPrintsAsThePattern) {
    const auto pelaMascara = [](double v) {
        const QString body =
            QStringLiteral("R$ ") + ReportFormat::FormatFloat(QStringLiteral("#,##0.00"), std::fabs(v));
        return v < 0 && std::round(std::fabs(v) * 100) != 0 ? u'-' + body : body;
    };
    const double valores[] = {0,
                              -0.0,
                              0.01,
                              0.1 + 0.2,
                              1234.5,
                              -1234.56,
                              0.0035,
                              0.0036,
                              0.0045,
                              0.005,
                              -0.004,
                              -0.006,
                              2.675,
                              1.005,
                              1e-9,
                              99999999999.99,
                              -99999999999.99,
                              1e11,
                              123456789012.345,
                              1e15,
                              0.3 - 0.1,
                              19.999999,
                              7.40000001};
    for (const double v : valores)
        EXPECT_EQ(ReportFormat::FormatCurrency(v), pelaMascara(v)) << v;
}

// Money columns the server sends as decimal text print as their double does in the money pattern, whatever
// the text: signs, one or two decimals, a column's scale of four, zero, the largest amounts and texts that
// are not plain decimals.
TEST(ReportFormat, MoneyReadAsTextPrintsAsItsDouble) {
    const ReportFieldInfo money{"TOTAL", QMetaType::Double, {}, true};
    const char* textos[] = {"0",
                            "-0.00",
                            "12.5",
                            "-1234.56",
                            "1234567.8",
                            "12.",
                            "99999999999.99",
                            "-99999999999.99",
                            "123456789012.34",
                            "0.005",
                            "-0.004",
                            "1e5",
                            "7.10",
                            "1234.5600",
                            "-0.0000",
                            "-99999999999.9900",
                            "12.3450",
                            "0.0050",
                            "abc"};
    for (const char* t : textos) {
        const QString texto = QString::fromLatin1(t);
        EXPECT_EQ(ReportFormat::FormatValue(texto, money), ReportFormat::FormatCurrency(texto.toDouble()))
            << t;
    }
    EXPECT_EQ(ReportFormat::FormatValue(QStringLiteral("-1234.5"), money), "-R$ 1.234,50");
}

TEST(MemoryTable, FieldAccessFilterAndSort) {
    MemoryTable t;
    t.AddField("CODIGO", QMetaType::Int);
    t.AddField("NOME");
    t.AddField("VALOR", QMetaType::Double, "0.00", true);
    t.AddField("ATIVO");
    t.AppendRecord({3, "Caio", 1.5, "S"});
    t.AppendRecord({1, "Ana", QVariant(), "N"});
    t.Append();
    t.FieldByName("codigo").SetAsInteger(2);
    t.FieldByName("NOME").SetAsString("Bia");
    t.FieldByName("VALOR").SetAsCurrency(Currency(2.25));

    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Bia");
    t.SetIndexFieldNames("CODIGO");
    QStringList order;
    for (t.First(); !t.Eof(); t.Next())
        order << t.FieldByName("NOME").AsString();
    EXPECT_EQ(order, (QStringList{"Ana", "Bia", "Caio"}));

    t.First();
    EXPECT_TRUE(t.FieldByName("VALOR").IsNull());
    EXPECT_EQ(t.FieldByName("VALOR").AsFloat(), 0.0);
    EXPECT_FALSE(t.FieldByName("ATIVO").AsBoolean());
    t.Next();
    EXPECT_EQ(t.FieldByName("VALOR").AsCurrency(), Currency(2.25));
    EXPECT_TRUE(t.FieldInfo("VALOR").currency);

    t.SetFilter([](const MemoryTable& row) { return row.FieldByName("VALOR").AsFloat() > 1; });
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Bia");
    t.Last();
    t.Next();
    EXPECT_TRUE(t.Eof());
    t.Prior();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Caio");
    t.SetFilter({});
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST(MemoryTable, MisuseRaises) {
    MemoryTable t;
    t.AddField("A");
    EXPECT_THROW(t.AddField("a"), ERUVeException);
    EXPECT_THROW(t.FieldByName("B"), ERUVeException);
    EXPECT_THROW(t.FieldByName("A").SetAsString("x"), ERUVeException); // no current record
    EXPECT_THROW(t.AppendRecord({1, 2}), ERUVeException);
    t.AppendRecord({"x"});
    EXPECT_THROW(t.AddField("C"), ERUVeException);
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("A").AsString(), "");
}

TEST(MemoryTable, TextFieldsKeepTheirSizeAndTablesCanBeDefinedAgain) {
    MemoryTable t;
    t.AddStringField("UF", 2);
    t.AddStringField("MEMO", 0);
    t.AddField("N", QMetaType::Int);
    t.AppendRecord({"SPX", QString(5000, u'x'), 7});
    EXPECT_EQ(t.FieldByName("UF").AsString(), "SP");
    t.FieldByName("UF").SetAsString("RJ e mais");
    EXPECT_EQ(t.FieldByName("UF").AsString(), "RJ");
    EXPECT_EQ(t.FieldByName("MEMO").AsString().size(), 5000);
    EXPECT_EQ(t.FieldInfo("UF").size, 2);
    t.ClearFields();
    EXPECT_EQ(t.FieldCount(), 0);
    EXPECT_TRUE(t.IsEmpty());
    t.AddStringField("UF", 3);
    t.AppendRecord({"SPX"});
    EXPECT_EQ(t.FieldByName("UF").AsString(), "SPX");
}

} // namespace
