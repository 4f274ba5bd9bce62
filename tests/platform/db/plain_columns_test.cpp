/*
 * Runs one statement down two paths, through PlainColumns::Read on a raw QSqlQuery and through a
 * TDBQuery dataset, and requires both to agree cell by cell. The dataset is the reference, so the
 * expected values are not written out a second time. A second test covers the results Read turns
 * down, which come back as a null pointer, and an empty result, which does not.
 */
#include "db_fixture.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/plain_columns.h"
#include "platform/db/query.h"

#include <QSqlQuery>

using talvex::db::PlainColumns;

namespace {

class PlainColumnsTest : public DbFixture {
protected:
    // No statements are needed: the tests select from literals, never from a table.
    static void SetUpTestSuite() { createDatabase(QStringLiteral("plain-columns"), {}); }
    static void TearDownTestSuite() { dropDatabase(); }
    void SetUp() override { conn = connect(); }

    // `sql` with its :p bound to a text, as a dataset runs it.
    QSqlQuery run(const QString& sql, bool forwardOnly = false) {
        // The binder ignores the marker name, so every parameter in `sql` receives the same text.
        const talvex::db::ParsedSql parsed = talvex::db::parseSqlParams(sql);
        return conn->Run(
            parsed.sql, parsed.markers, [](const QString&) { return QVariant(QStringLiteral("JOÃO")); },
            forwardOnly);
    }

    // Held by the fixture object, which gtest destroys after each test, so the connection is gone
    // before TearDownTestSuite drops the database.
    std::unique_ptr<TDBConnection> conn;
};

// Every value read plain is the one the same statement gives as a dataset: amounts with their cents or,
// past two decimals, their text; dates, texts (accents, repeats, blanks), integers, and nulls of each.
TEST_F(PlainColumnsTest, GivesTheValuesOfTheDatasetWithoutRecords) {
    const QString sql = QStringLiteral(
        R"(select * from (values )"
        R"((1, 9000000000::int8, 12.34::numeric(15,4), date '2025-03-09', cast(:p as varchar), 'CHAR '::char(6), ''::text), )"
        R"((null, null, -0.5::numeric(15,4), null, 'JOÃO', null, 'B'), )"
        R"((3, -2, 1.2345::numeric(15,4), date '0099-12-31', 'ZÉ', 'CHAR', 'B'), )"
        R"((4, 5, 12345678901234.56::numeric(18,2), date '2024-02-29', null, '', null)) )"
        R"(as t("I", "L", "N", "D", "T", "C", "X"))");
    const std::unique_ptr<PlainColumns> plain = PlainColumns::Read(run(sql));
    ASSERT_TRUE(plain);
    TDBQuery q(conn.get());
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("p")).SetAsString(QStringLiteral("JOÃO"));
    q.Open();
    // Fatal checks, because the loops below index both sides with the same r and c.
    ASSERT_EQ(plain->RowCount(), q.RecordCount());
    ASSERT_EQ(plain->ColumnCount(), q.FieldCount());
    // The column is named "I"; finding it as "i" shows that lookup ignores case.
    EXPECT_EQ(plain->KindOf(plain->ColumnIndex(QStringLiteral("i"))), PlainColumns::Kind::Integer);
    EXPECT_EQ(plain->KindOf(1), PlainColumns::Kind::LargeInteger);
    EXPECT_EQ(plain->ColumnIndex(QStringLiteral("Z")), -1);
    int inexatos = 0;
    // PlainColumns is addressed by row number but the dataset by its cursor, so q.Next() must
    // advance together with r.
    for (int r = 0; r < plain->RowCount(); ++r, q.Next()) {
        for (int c = 0; c < plain->ColumnCount(); ++c) {
            const TField& f = q.Fields(c);
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(f.FieldName()).toStdString());
            ASSERT_EQ(plain->ColumnName(c), f.FieldName());
            ASSERT_EQ(plain->IsNull(r, c), f.IsNull());
            if (f.IsNull())
                continue;
            switch (plain->KindOf(c)) {
            case PlainColumns::Kind::Integer:
            case PlainColumns::Kind::LargeInteger:
                EXPECT_EQ(plain->Integer(r, c), f.Value().toLongLong());
                break;
            case PlainColumns::Kind::Numeric:
                // Cents are decided per cell, not per column: 12.34 is held as 1234, while 1.2345
                // in the same column is text. Exact comparison works because 1234.0 / 100 and
                // parsing "12.34" round to the same double.
                if (plain->HasCents(r, c))
                    EXPECT_EQ(double(plain->Cents(r, c)) / 100, f.AsString().toDouble());
                else {
                    ++inexatos;
                    EXPECT_EQ(plain->NumericText(r, c), f.AsString());
                }
                break;
            case PlainColumns::Kind::Date:
                EXPECT_EQ(plain->Date(r, c), f.Value().toDate());
                break;
            case PlainColumns::Kind::Text:
                EXPECT_EQ(plain->Text(r, c), f.AsString());
                break;
            }
        }
    }
    // Without this count, a reader that returned text for every amount would still pass the loop.
    EXPECT_EQ(inexatos, 2); // 1.2345 and the fourteen integer digits
    // A repeated text is one string.
    const int x = plain->ColumnIndex(QStringLiteral("X"));
    // Compares addresses, not contents: both zero-based rows hold 'B' and must share one buffer.
    EXPECT_EQ(plain->Text(1, x).constData(), plain->Text(2, x).constData());
}

// What is not read plain says so, and the caller reads a dataset instead.
TEST_F(PlainColumnsTest, RefusesWhatItCannotRead) {
    EXPECT_FALSE(PlainColumns::Read(run(QStringLiteral("select true as b where :p <> ''"))));
    // An integer column is readable, as the next query shows, so here the forward-only mode causes
    // the refusal.
    EXPECT_FALSE(PlainColumns::Read(run(QStringLiteral("select 1 as i where :p <> ''"), true)));
    const std::unique_ptr<PlainColumns> vazio =
        PlainColumns::Read(run(QStringLiteral("select 1 as i, 'a'::text as t where :p = ''")));
    // Zero rows still give an object with its columns, so callers can tell empty from refused.
    ASSERT_TRUE(vazio);
    EXPECT_EQ(vazio->RowCount(), 0);
    EXPECT_EQ(vazio->ColumnCount(), 2);
}

} // namespace
