/*
 * Checks the datasets, TDBQuery and TDBTable, on a small PostgreSQL schema: parameters, editing
 * and posting, events, navigation, master and detail, searching, computed fields, cached updates,
 * filters and paged reading. One database serves the whole suite, while each test has its own
 * connection, whose open transaction is rolled back at the end. A test usually builds a query,
 * sets what must be known before Open, works through fields and cursor, and then reads the tables
 * directly over the same connection to compare. Tests that commit put the rows back themselves,
 * because later tests rely on the same starting data.
 */
#include "db_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QSqlDatabase>
#include <algorithm>

namespace {
// The rows are chosen for their edges. Clients get the keys 1 to 4 in the order listed; client 3
// has no LIMITE and client 4 no city, and the names mix case and accents. Sale 102 has no items,
// NOME is unique so that a duplicate can be provoked, and SEMCHAVE has no primary key.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE \"CIDADE\" (\"CODCIDADE\" integer PRIMARY KEY, \"DESCRICAO\" varchar(60), "
                   "\"UF\" char(2))"),
    QStringLiteral(
        "CREATE TABLE \"CLIENTE\" (\"CODCLI\" serial PRIMARY KEY, \"NOME\" varchar(60) NOT NULL UNIQUE, "
        "\"LIMITE\" numeric(15,2), \"TAXA\" double precision, \"NASC\" date, \"CADASTRO\" timestamp, "
        "\"ATIVO\" boolean DEFAULT true, \"CODCIDADE\" integer, \"OBS\" text, "
        "\"SITUACAO\" varchar(10) DEFAULT 'NOVO')"),
    QStringLiteral("INSERT INTO \"CIDADE\" VALUES (1, 'Curitiba', 'PR'), (2, 'São Paulo', 'SP'), "
                   "(3, 'Londrina', 'PR')"),
    QStringLiteral("INSERT INTO \"CLIENTE\" (\"NOME\", \"LIMITE\", \"CODCIDADE\", \"ATIVO\") VALUES "
                   "('JOÃO DA SILVA', 1500.50, 1, true), ('joana prado', 200, 2, false), "
                   "('MARIA SOUZA', NULL, 3, true), ('JOSÉ LIMA', 10, NULL, true)"),
    QStringLiteral("CREATE TABLE \"VENDA\" (\"CODVENDA\" integer PRIMARY KEY, \"CODCLI\" integer)"),
    // The layer's own small item table stands in for the base schema's one of the same name.
    QStringLiteral("DROP TABLE \"ITEMVENDA\""),
    QStringLiteral(
        "CREATE TABLE \"ITEMVENDA\" (\"CODVENDA\" integer, \"ITEM\" integer, \"DESCRICAO\" varchar(40), "
        "PRIMARY KEY (\"CODVENDA\", \"ITEM\"))"),
    QStringLiteral("INSERT INTO \"VENDA\" VALUES (100, 1), (101, 2), (102, 3)"),
    QStringLiteral(
        "INSERT INTO \"ITEMVENDA\" VALUES (100, 1, 'CANETA'), (100, 2, 'LÁPIS'), (101, 1, 'CADERNO')"),
    QStringLiteral("CREATE TABLE \"SEMCHAVE\" (\"A\" integer, \"B\" varchar(10))"),
    QStringLiteral("INSERT INTO \"SEMCHAVE\" VALUES (1, 'x'), (2, 'y')"),
};
} // namespace

// Tests stay apart through the rollback in TearDown, which undoes whatever was not committed.
// Sequences are not rolled back, so new CODCLI values must not be assumed to follow 4 directly.
class DataSetTest : public DbFixture {
protected:
    static void SetUpTestSuite() { createDatabase(QStringLiteral("dataset"), kSchema); }
    static void TearDownTestSuite() { dropDatabase(); }

    void SetUp() override { conn = connect(); }
    void TearDown() override {
        // The check covers a test whose connection was never made or is no longer open. Queries
        // are locals of the test and are gone by now, before their connection.
        if (conn && conn->Connected())
            conn->Rollback();
    }

    // The query comes back attached but closed, so that the caller can still set parameters,
    // PageSize, CachedUpdates or events before Open.
    std::unique_ptr<TDBQuery> query(const QString& sql) {
        auto q = std::make_unique<TDBQuery>(conn.get());
        q->SQL.SetText(sql);
        return q;
    }
    // Runs on the test's own connection and therefore sees its uncommitted changes. A test that
    // wants to know what others see opens a second connection.
    QVariant scalar(const QString& sql, const QVariantMap& p = {}) { return conn->ExecSQLScalar(sql, p); }

    std::unique_ptr<TDBConnection> conn;
};

// Values go out through INSERT parameters and are read back through a dataset, type by type.
TEST_F(DataSetTest, ParametersCarryTypesAndNullsAndAnInjectionAttemptStaysAValue) {
    auto ins = query(
        QStringLiteral("INSERT INTO \"CLIENTE\" (\"NOME\", \"LIMITE\", \"TAXA\", \"NASC\", \"CADASTRO\", "
                       "\"ATIVO\", \"CODCIDADE\", "
                       "\"OBS\") VALUES (:nome, :limite, :taxa, :nasc, :cadastro, :ativo, :cidade, :obs)"));
    ASSERT_EQ(ins->Params().Count(), 8);
    const QString evil = QStringLiteral("x'); DROP TABLE \"CLIENTE\"; --");
    ins->ParamByName(QStringLiteral("NOME")).SetAsString(evil); // names are case-insensitive
    ins->ParamByName(QStringLiteral("limite")).SetAsCurrency(Currency::fromRaw(123456789)); // 12345.6789
    ins->ParamByName(QStringLiteral("taxa")).SetAsFloat(0.125);
    ins->ParamByName(QStringLiteral("nasc")).SetAsDate(QDate(1980, 2, 29));
    ins->ParamByName(QStringLiteral("cadastro"))
        .SetAsDateTime(QDateTime(QDate(2024, 5, 1), QTime(13, 45, 10)));
    ins->ParamByName(QStringLiteral("ativo")).SetAsBoolean(false);
    // A null carries no type of its own, so the parameter is given one before it is cleared.
    ins->ParamByName(QStringLiteral("cidade")).DataType = TFieldType::ftInteger;
    ins->ParamByName(QStringLiteral("cidade")).Clear();
    // Quotes, a backslash, a colon with a name and a question mark all have a meaning in SQL or in
    // parameter marking; inside a value they must come back unchanged.
    ins->ParamByName(QStringLiteral("obs")).SetAsString(QStringLiteral("it's \\ 'quoted' :notaparam ?"));
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);

    auto q = query(QStringLiteral("SELECT * FROM \"CLIENTE\" WHERE \"NOME\" = :n"));
    q->ParamByName(QStringLiteral("n")).SetAsString(evil);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), evil);
    // numeric(15,2) rounds on the server; the value comes back exact, not through a double.
    EXPECT_EQ(q->FieldByName(QStringLiteral("LIMITE")).AsCurrency(), Currency::fromRaw(123456800));
    // 12345.6789 is rounded to two places, giving 12345.68, which is 123456800 in the raw form
    // with four decimals. AsString writes it with a point and no thousands separator.
    EXPECT_EQ(q->FieldByName(QStringLiteral("LIMITE")).AsString(), QStringLiteral("12345.68"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("TAXA")).AsFloat(), 0.125);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NASC")).AsDate(), QDate(1980, 2, 29));
    EXPECT_EQ(q->FieldByName(QStringLiteral("CADASTRO")).AsDateTime(),
              QDateTime(QDate(2024, 5, 1), QTime(13, 45, 10)));
    EXPECT_FALSE(q->FieldByName(QStringLiteral("ATIVO")).AsBoolean());
    // False and null both read as false through AsBoolean, so IsNull is what tells them apart.
    // CODCIDADE shows the same for numbers: a null reads as 0.
    EXPECT_FALSE(q->FieldByName(QStringLiteral("ATIVO")).IsNull());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("CODCIDADE")).IsNull());
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("OBS")).AsString(),
              QStringLiteral("it's \\ 'quoted' :notaparam ?"));

    // The classic always-true text finds nothing: it is compared, not executed.
    q->Close();
    // The query object is used again: closing it, changing the value and opening it runs the same
    // statement with the new value.
    q->ParamByName(QStringLiteral("n")).SetAsString(QStringLiteral("x' OR '1'='1"));
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    // Five are the four clients of the schema and the one inserted above, so the hostile name
    // dropped nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"CLIENTE\"")).toInt(), 5);

    // A null parameter matches nothing with "=", and a null-aware comparison finds the row.
    auto nulls =
        query(QStringLiteral("SELECT count(*) AS n FROM \"CLIENTE\" WHERE \"CODCIDADE\" IS NOT DISTINCT "
                             "FROM :c AND '::' <> ':x'"));
    ASSERT_EQ(nulls->Params().Count(), 1) << "casts and quoted colons are not parameters";
    nulls->ParamByName(QStringLiteral("c")).DataType = TFieldType::ftInteger;
    nulls->Open();
    // The two rows without a city are client 4 and the one inserted above with a cleared
    // parameter.
    EXPECT_EQ(nulls->FieldByName(QStringLiteral("n")).AsInteger(), 2);
}

TEST_F(DataSetTest, JoinedQueryPostsOnlyToItsUpdateTable) {
    auto q =
        query(QStringLiteral("SELECT c.*, d.\"CODCIDADE\", d.\"DESCRICAO\" FROM \"CLIENTE\" c "
                             "JOIN \"CIDADE\" d ON d.\"CODCIDADE\" = c.\"CODCIDADE\" ORDER BY c.\"CODCLI\""));
    // The result mixes columns of two tables, and this names the one that Post and Delete write
    // to.
    q->UpdateTable = QStringLiteral("CLIENTE");
    q->Open();
    // Client 4 has no city, so the inner join leaves it out.
    ASSERT_EQ(q->RecordCount(), 3);
    // c.* already brings a CODCIDADE, so the one of the joined table is the second and is renamed.
    ASSERT_NE(q->FindField(QStringLiteral("CODCIDADE_1")), nullptr) << "the repeated column gets a suffix";
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Curitiba"));

    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("JOÃO RENOMEADO"));
    // Typed text may use a decimal comma: "99,90" is stored as 99.90.
    q->FieldByName(QStringLiteral("LIMITE")).SetAsString(QStringLiteral("99,90"));
    // The field takes the value without complaint, although it belongs to CIDADE; the check on
    // that table further down shows that Post left it alone.
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("not written: other table"));
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT \"NOME\" || '/' || \"LIMITE\" FROM \"CLIENTE\" WHERE \"CODCLI\" = 1"))
            .toString(),
        QStringLiteral("JOÃO RENOMEADO/99.90"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT \"DESCRICAO\" FROM \"CIDADE\" WHERE \"CODCIDADE\" = 1")).toString(),
        QStringLiteral("Curitiba"));

    // An insert leaves unassigned columns to the server's defaults and reads back the serial key.
    q->Append();
    q->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("NOVO CLIENTE"));
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(2);
    q->Post();
    // The key was never assigned here, so a value above 4 must have come back from the server with
    // the Post, without a Refresh.
    const int newId = q->FieldByName(QStringLiteral("CODCLI")).AsInteger();
    EXPECT_GT(newId, 4);
    EXPECT_EQ(q->FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("NOVO"));
    EXPECT_TRUE(q->FieldByName(QStringLiteral("ATIVO")).AsBoolean());

    // After the insert the cursor stands on the new row, so the row to delete has to be found
    // first.
    ASSERT_TRUE(q->Locate(QStringLiteral("CODCLI"), 2));
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 3);
    // Both ids are asked for and one row is counted: 2 is gone and the new client remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"CLIENTE\" WHERE \"CODCLI\" IN (2, :n)"),
                     {{QStringLiteral("n"), newId}})
                  .toInt(),
              1);
}

TEST_F(DataSetTest, FailedPostKeepsTheEditAndTheConnectionRecoversAfterRollback) {
    auto t = std::make_unique<TDBTable>(conn.get());
    t->TableName = QStringLiteral("CLIENTE");
    // Sorting by the key puts client 1 first, and that is the record Edit takes below.
    t->SortedFields = QStringLiteral("CODCLI");
    t->Open();
    t->Edit();
    t->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("MARIA SOUZA")); // unique violation
    try {
        t->Post();
        FAIL() << "duplicate must raise";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), QStringLiteral("23505"));
    }
    // A failed Post leaves the dataset in edit mode with the typed text, so the user can correct
    // it instead of starting over.
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("MARIA SOUZA"));
    // The unique violation aborted the transaction, so nothing can be posted before this Rollback.
    // The edit in the dataset is not touched by it.
    conn->Rollback();
    t->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("JOÃO CORRIGIDO"));
    t->Post();
    conn->Commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"NOME\" FROM \"CLIENTE\" WHERE \"CODCLI\" = 1")).toString(),
              QStringLiteral("JOÃO CORRIGIDO"));
    // The corrected name was committed, so the original is put back and committed for the tests
    // that look for it.
    conn->ExecSQL(QStringLiteral("UPDATE \"CLIENTE\" SET \"NOME\" = 'JOÃO DA SILVA' WHERE \"CODCLI\" = 1"));
    conn->Commit();

    // A row changed away under the dataset is reported, not silently skipped.
    t->Refresh();
    ASSERT_TRUE(t->Locate(QStringLiteral("CODCLI"), 4));
    auto other = connect();
    // Changing the key from 4 to 40 behind the dataset means that its update, which looks for key
    // 4, finds no row. Post must raise for that.
    other->ExecSQL(QStringLiteral("UPDATE \"CLIENTE\" SET \"CODCLI\" = 40 WHERE \"CODCLI\" = 4"));
    other->Commit();
    t->Edit();
    t->FieldByName(QStringLiteral("OBS")).SetAsString(QStringLiteral("x"));
    EXPECT_THROW(t->Post(), EDatabaseError);
    // The refused edit is still open and is dropped here, before the other connection restores the
    // key.
    t->Cancel();
    other->ExecSQL(QStringLiteral("UPDATE \"CLIENTE\" SET \"CODCLI\" = 4 WHERE \"CODCLI\" = 40"));
    other->Commit();

    // Without a primary key the whole original row identifies it.
    auto k = query(QStringLiteral("SELECT * FROM \"SEMCHAVE\" ORDER BY \"A\""));
    k->Open();
    k->Last();
    k->Edit();
    // Only the second row, (2, 'y'), may change. Reading "x,z" afterwards shows that the first was
    // not caught by the same update.
    k->FieldByName(QStringLiteral("B")).SetAsString(QStringLiteral("z"));
    k->Post();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(\"B\", ',' ORDER BY \"A\") FROM \"SEMCHAVE\"")).toString(),
        QStringLiteral("x,z"));
}

TEST_F(DataSetTest, EventsAndStateChangesComeInDelphiOrder) {
    auto q = query(QStringLiteral("SELECT * FROM \"CIDADE\" ORDER BY \"CODCIDADE\""));
    QStringList log;
    // Builds a handler that writes its own name to the log. The name is captured by value because
    // the handler is called long after this helper has returned; the log is shared by reference.
    auto on = [&](const char* name) { return [&log, name](TDataSet&) { log << QLatin1String(name); }; };
    q->BeforeOpen = on("BeforeOpen");
    q->AfterOpen = on("AfterOpen");
    q->BeforeScroll = on("BeforeScroll");
    q->AfterScroll = on("AfterScroll");
    q->BeforeInsert = on("BeforeInsert");
    // Values given here become the new record's starting values. The handler writes a field while
    // the record is being set up, and that adds no further entry to the log.
    q->OnNewRecord = [&](TDataSet& ds) {
        log << QStringLiteral("OnNewRecord");
        ds.FieldByName(QStringLiteral("UF")).SetAsString(QStringLiteral("SC"));
    };
    q->AfterInsert = on("AfterInsert");
    q->BeforeEdit = on("BeforeEdit");
    q->AfterEdit = on("AfterEdit");
    q->BeforePost = on("BeforePost");
    q->AfterPost = on("AfterPost");
    q->BeforeCancel = on("BeforeCancel");
    q->AfterCancel = on("AfterCancel");
    q->BeforeDelete = on("BeforeDelete");
    q->AfterDelete = on("AfterDelete");
    q->BeforeClose = on("BeforeClose");
    q->AfterClose = on("AfterClose");
    TDataSource ds(q.get());
    ds.OnStateChange = [&](TDataSource& s) {
        // The state is used as an index, so these names have to keep the order of the enumeration.
        static const char* const names[] = {"dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsCalcFields"};
        log << QStringLiteral("State:") + QLatin1String(names[int(s.State())]);
    };

    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(9);
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Joinville"));
    q->Post();
    q->Edit();
    q->Cancel();
    q->Delete();
    q->Close();
    // The state changes before the matching After event, so an AfterOpen or AfterPost handler
    // already finds dsBrowse. Append and Delete move the cursor and are framed by scroll events,
    // while Edit, Cancel and Post are not.
    const QStringList expected = {
        "BeforeOpen",       "State:dsBrowse", "AfterOpen",    "AfterScroll", "BeforeInsert", "BeforeScroll",
        "State:dsInsert",   "OnNewRecord",    "AfterInsert",  "AfterScroll", "BeforePost",   "State:dsBrowse",
        "AfterPost",        "BeforeEdit",     "State:dsEdit", "AfterEdit",   "BeforeCancel", "State:dsBrowse",
        "AfterCancel",      "BeforeDelete",   "BeforeScroll", "AfterDelete", "AfterScroll",  "BeforeClose",
        "State:dsInactive", "AfterClose"};
    EXPECT_EQ(log, expected);
    // After the Post the new city 9 is the current record, so the Delete took that one and the
    // schema's three cities remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"CIDADE\" WHERE \"CODCIDADE\" = 9")).toInt(), 0);

    // An event handler that aborts stops the post and keeps the record in edit mode.
    q->BeforePost = [](TDataSet&) { throw EAbort(); };
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("UF")).SetAsString(QStringLiteral("XX"));
    EXPECT_THROW(q->Post(), EAbort);
    // The exception leaves Post before anything is written, and the change to XX is still waiting
    // in the record.
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    // Moving away from a modified record posts it; editing without a change is cancelled.
    q->BeforePost = nullptr;
    // Post is not called here: moving on writes the changed record by itself, as the value read
    // from the table shows.
    q->Next();
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"UF\" FROM \"CIDADE\" WHERE \"CODCIDADE\" = 1")).toString(),
              QStringLiteral("XX"));
    EXPECT_THROW(q->FieldByName(QStringLiteral("UF")).SetAsString(QStringLiteral("YY")), EDatabaseError)
        << "browse mode refuses writes";
}

TEST_F(DataSetTest, NavigationFlags) {
    auto q = query(QStringLiteral("SELECT * FROM \"CIDADE\" ORDER BY \"CODCIDADE\""));
    q->Open();
    QStringList seen;
    // Eof becomes true when Next finds no further record, not on reaching the last one; otherwise
    // Londrina would be missing from the list. The cursor then still stands on record 3.
    for (q->First(); !q->Eof(); q->Next())
        seen << q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Curitiba"), QStringLiteral("São Paulo"),
                                 QStringLiteral("Londrina")}));
    EXPECT_EQ(q->RecNo(), 3);
    // Moving back from the end clears Eof and goes from record 3 to 2.
    q->Prior();
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->RecNo(), 2);
    q->First();
    q->Prior();
    EXPECT_TRUE(q->Bof());
    // From record 1 of 3 only two steps are possible, so MoveBy returns 2, the distance really
    // moved, and sets Eof.
    EXPECT_EQ(q->MoveBy(5), 2);
    EXPECT_TRUE(q->Eof());

    // The query has columns but no rows: both ends are true at once, the record number is 0 and a
    // field reads as null, while Delete or an unknown field name raises.
    auto empty = query(QStringLiteral("SELECT * FROM \"CIDADE\" WHERE false"));
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->RecNo(), 0);
    EXPECT_TRUE(empty->FieldByName(QStringLiteral("DESCRICAO")).IsNull());
    EXPECT_THROW(empty->Delete(), EDatabaseError);
    EXPECT_THROW(empty->FieldByName(QStringLiteral("NOPE")), EDatabaseError);
    empty->Close();
    // A closed dataset is different from an empty one: reading a field raises instead of giving
    // null.
    EXPECT_THROW(empty->FieldByName(QStringLiteral("DESCRICAO")).AsString(), EDatabaseError);
}

// The same link is tried in two ways, through a parameter in the query's SQL and through paired
// field names on a table.
TEST_F(DataSetTest, DetailFollowsTheMasterRecord) {
    auto master = query(QStringLiteral("SELECT * FROM \"VENDA\" ORDER BY \"CODVENDA\""));
    TDataSource src(master.get());
    auto detail =
        query(QStringLiteral("SELECT * FROM \"ITEMVENDA\" WHERE \"CODVENDA\" = :CODVENDA ORDER BY \"ITEM\""));
    // The parameter :CODVENDA is never set by hand. It takes the value of the master's field of
    // the same name.
    detail->SetMasterSource(&src);
    TDBTable table(conn.get());
    table.TableName = QStringLiteral("ITEMVENDA");
    table.SortedFields = QStringLiteral("ITEM DESC");
    table.SetMasterSource(&src);
    // MasterFields names the column of the master and LinkedFields the one of the detail that must
    // equal it. The descending sort only makes the table's rows easy to tell from the query's.
    table.MasterFields = QStringLiteral("CODVENDA");
    table.LinkedFields = QStringLiteral("CODVENDA");

    master->Open();
    detail->Open();
    table.Open();
    // Rows are read by index, so the cursor of the dataset stays where it is.
    auto items = [](TDataSet& ds) {
        QStringList r;
        for (int i = 0; i < ds.RecordCount(); ++i)
            r << ds.ValueAt(i, QStringLiteral("DESCRICAO")).toString();
        return r;
    };
    EXPECT_EQ(items(*detail), QStringList({QStringLiteral("CANETA"), QStringLiteral("LÁPIS")}));
    EXPECT_EQ(items(table), QStringList({QStringLiteral("LÁPIS"), QStringLiteral("CANETA")}));
    master->Next();
    EXPECT_EQ(items(*detail), QStringList({QStringLiteral("CADERNO")}));
    EXPECT_EQ(items(table), QStringList({QStringLiteral("CADERNO")}));
    // Sale 102 has no items, so the detail becomes empty instead of keeping the rows of sale 101.
    master->Next();
    EXPECT_TRUE(detail->IsEmpty());

    // A new item posted through the detail appears when the master comes back to its sale.
    master->First();
    detail->Append();
    detail->FieldByName(QStringLiteral("CODVENDA"))
        .SetValue(master->FieldByName(QStringLiteral("CODVENDA")).Value());
    detail->FieldByName(QStringLiteral("ITEM")).SetAsInteger(3);
    detail->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("BORRACHA"));
    detail->Post();
    // Leaving the sale and coming back makes both details read their rows again. The item has not
    // been committed, but they use the same connection and see it.
    master->Last();
    master->First();
    EXPECT_EQ(items(table),
              QStringList({QStringLiteral("BORRACHA"), QStringLiteral("LÁPIS"), QStringLiteral("CANETA")}));
    // The table fills in the link column of a new record on its own; the query above was given
    // CODVENDA explicitly.
    table.Append();
    EXPECT_EQ(table.FieldByName(QStringLiteral("CODVENDA")).AsInteger(), 100)
        << "a new detail row takes the link";
    table.Cancel();
    master->Close();
    EXPECT_TRUE(detail->IsEmpty()) << "a closed master leaves the detail without rows";
}

TEST_F(DataSetTest, LocateOptions) {
    auto q = query(QStringLiteral("SELECT * FROM \"CLIENTE\" ORDER BY \"CODCLI\""));
    q->Open();
    struct Case {
        // Several fields are separated by ";", and their values then come as a list in the same
        // order.
        const char* fields;
        QVariant values;
        TLocateOptions options;
        int expectedId; // 0: not found
    };
    // Without options the text must match in full and in case. "JO" as a partial key finds client
    // 1, while "joa" finds 2 because case still counts; with both options "ã" also matches "Ã". A
    // null value finds the client without a city, and "1500.5" matches 1500.50, so numbers are
    // compared by value and not by their text.
    const Case cases[] = {
        {"NOME", QStringLiteral("MARIA SOUZA"), {}, 3},
        {"NOME", QStringLiteral("maria souza"), {}, 0},
        {"NOME", QStringLiteral("maria souza"), TLocateOption::loCaseInsensitive, 3},
        {"NOME", QStringLiteral("JO"), {}, 0},
        {"NOME", QStringLiteral("JO"), TLocateOption::loPartialKey, 1},
        {"NOME", QStringLiteral("joa"), TLocateOption::loPartialKey, 2},
        {"NOME", QStringLiteral("JOã"), TLocateOption::loPartialKey | TLocateOption::loCaseInsensitive, 1},
        {"CODCIDADE;ATIVO", QVariantList{2, false}, {}, 2},
        {"CODCIDADE;ATIVO", QVariantList{2, true}, {}, 0},
        {"CODCIDADE", QVariant(), {}, 4},
        {"LIMITE", QStringLiteral("1500.5"), {}, 1},
        {"CODCLI", QStringLiteral("3"), {}, 3},
    };
    for (const Case& c : cases) {
        // Every search starts from client 4, so a match on 1, 2 or 3 shows that the records before
        // the cursor are searched too. "JO" must give 1 although the current record, JOSÉ LIMA,
        // also begins with it.
        q->Last();
        const bool found = q->Locate(QLatin1String(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields << " " << c.values.toString().toStdString();
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODCLI")).AsInteger(), found ? c.expectedId : 4)
            << "a failed Locate leaves the cursor where it was";
    }
    EXPECT_EQ(q->Lookup(QStringLiteral("CODCLI"), 2, QStringLiteral("NOME")).toString(),
              QStringLiteral("joana prado"));
}

TEST_F(DataSetTest, LookupAndCalculatedFields) {
    // The lookup source is open before the query that reads from it, and being declared first it
    // is destroyed after it.
    auto cidades = query(QStringLiteral("SELECT * FROM \"CIDADE\""));
    cidades->Open();
    auto q = query(QStringLiteral("SELECT \"CODCLI\", \"NOME\", \"CODCIDADE\", \"LIMITE\" FROM \"CLIENTE\" "
                                  "ORDER BY \"CODCLI\""));
    // For each record CODCIDADE is looked up in the key of cidades and DESCRICAO is taken from the
    // city found. Client 4 has no city and gets an empty text.
    q->AddLookupField(QStringLiteral("nomeCidade"), TFieldType::ftString, QStringLiteral("CODCIDADE"),
                      cidades.get(), QStringLiteral("CODCIDADE"), QStringLiteral("DESCRICAO"), 60);
    // The reference is kept and read after Open, so opening the query must not replace fields
    // added beforehand.
    TField& calc = q->AddCalculatedField(QStringLiteral("resumo"), TFieldType::ftString, 80);
    q->AddCalculatedField(QStringLiteral("dobro"), TFieldType::ftFloat).DisplayFormat =
        QStringLiteral("#,##0.00");
    q->OnCalcFields = [](TDataSet& ds) {
        // Handlers read data and lookup fields of the record being computed.
        ds.FieldByName(QStringLiteral("resumo"))
            .SetAsString(ds.FieldByName(QStringLiteral("NOME")).AsString() + QStringLiteral(" - ") +
                         ds.FieldByName(QStringLiteral("nomeCidade")).AsString());
        // Without this check a null limit would read as 0 and show "0,00". Leaving dobro unset
        // gives the empty text expected for MARIA SOUZA.
        if (!ds.FieldByName(QStringLiteral("LIMITE")).IsNull())
            ds.FieldByName(QStringLiteral("dobro"))
                .SetAsFloat(ds.FieldByName(QStringLiteral("LIMITE")).AsFloat() * 2);
    };
    q->Open();
    EXPECT_EQ(calc.FieldKind(), TFieldKind::fkCalculated);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nomeCidade")).FieldKind(), TFieldKind::fkLookup);
    QStringList rows;
    for (int i = 0; i < q->RecordCount(); ++i)
        rows << q->DisplayTextAt(i, q->FieldByName(QStringLiteral("resumo")).Index()) + QLatin1Char('|') +
                    q->DisplayTextAt(i, q->FieldByName(QStringLiteral("dobro")).Index());
    // 1500.50 doubled is 3001, shown as "3.001,00": the format's comma and point come out as the
    // Brazilian separators.
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("JOÃO DA SILVA - Curitiba|3.001,00"),
                           QStringLiteral("joana prado - São Paulo|400,00"),
                           QStringLiteral("MARIA SOUZA - Londrina|"), QStringLiteral("JOSÉ LIMA - |20,00")}));

    // Changing the key while editing recomputes both at once.
    q->First();
    q->Edit();
    // No Post is needed: assigning 3 is enough for the lookup to give Londrina and for the text
    // built from it to follow.
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nomeCidade")).AsString(), QStringLiteral("Londrina"));
    EXPECT_EQ(calc.AsString(), QStringLiteral("JOÃO DA SILVA - Londrina"));
    // The same call succeeds within OnCalcFields above, so the refusal concerns writes from
    // outside the calculation.
    EXPECT_THROW(calc.SetAsString(QStringLiteral("x")), EDatabaseError)
        << "calculated fields are not typed into";
    // Cancel has to bring back the computed values as well, not only the data they come from.
    q->Cancel();
    EXPECT_EQ(calc.AsString(), QStringLiteral("JOÃO DA SILVA - Curitiba"));
}

// Four changes are queued: city 1 renamed, city 2 deleted, city 7 inserted, and a second city 3
// that the primary key will refuse.
TEST_F(DataSetTest, CachedUpdatesWaitForApplyUpdates) {
    auto q = query(QStringLiteral("SELECT * FROM \"CIDADE\" ORDER BY \"CODCIDADE\""));
    // From here on Post and Delete change only the rows held by the dataset, until ApplyUpdates
    // sends them.
    q->CachedUpdates = true;
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Curitiba (PR)"));
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(7);
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Maringá"));
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3); // duplicate key: fails on apply
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Repetida"));
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());
    // A second connection, needed to tell what was committed from what was only sent.
    auto other = connect();
    const QString list =
        QStringLiteral("SELECT string_agg(\"DESCRICAO\", ',' ORDER BY \"CODCIDADE\") FROM \"CIDADE\"");
    // Even the dataset's own connection sees the old rows, so the changes have not merely been
    // left uncommitted.
    EXPECT_EQ(scalar(list).toString(), QStringLiteral("Curitiba,São Paulo,Londrina"))
        << "nothing written yet";

    // The result is the number of changes that failed, here the duplicate key. The other three are
    // in the table, so the failure did not leave the transaction aborted.
    EXPECT_EQ(q->ApplyUpdates(), 1);
    EXPECT_EQ(scalar(list).toString(), QStringLiteral("Curitiba (PR),Londrina,Maringá"))
        << "the failing change does not stop the others";
    EXPECT_TRUE(q->UpdatesPending());
    conn->Commit();
    EXPECT_EQ(other->ExecSQLScalar(list).toString(), QStringLiteral("Curitiba (PR),Londrina,Maringá"));
    other->Rollback();

    // An applied insert edited again is an update of the row now in the table, key included.
    ASSERT_TRUE(q->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Maringá")));
    q->Edit();
    // The row is now in the table under key 7. The update must find it by that old key while
    // writing 8, and must not insert it a second time.
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(8);
    q->Post();
    EXPECT_EQ(q->ApplyUpdates(), 1) << "only the duplicate fails again";
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT string_agg(\"CODCIDADE\"::text, ',' ORDER BY \"CODCIDADE\") FROM \"CIDADE\""))
            .toString(),
        QStringLiteral("1,3,8"));

    // The failed insert is still pending; cancelling it drops it from the rows.
    ASSERT_TRUE(q->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Repetida")));
    // The refused record still counts as inserted, which is why each ApplyUpdates tries it again
    // and reports 1.
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usInserted);
    // The pending marks are cleared without writing anything: the record stays among the dataset's
    // rows, but the table never receives it.
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());

    // The cursor is still on "Repetida", so this edit and the deletion of the first row are the
    // two changes to be thrown away.
    q->Edit();
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("descartada"));
    q->Post();
    q->First();
    q->Delete();
    q->CancelUpdates();
    // Four rows are Curitiba, Londrina, Maringá and Repetida: the deleted first row is back, and
    // city 2 stays gone because its deletion was applied earlier.
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_TRUE(q->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Curitiba (PR)")));
    EXPECT_FALSE(q->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("descartada")));
    EXPECT_EQ(q->ApplyUpdates(), 0);
    EXPECT_EQ(scalar(list).toString(), QStringLiteral("Curitiba (PR),Londrina,Maringá"));

    // The changes were committed above, so the three cities are restored by hand and committed for
    // the tests that follow.
    conn->ExecSQL(QStringLiteral("UPDATE \"CIDADE\" SET \"DESCRICAO\" = 'Curitiba' WHERE \"CODCIDADE\" = 1"));
    conn->ExecSQL(QStringLiteral("DELETE FROM \"CIDADE\" WHERE \"CODCIDADE\" = 8"));
    conn->ExecSQL(QStringLiteral("INSERT INTO \"CIDADE\" VALUES (2, 'São Paulo', 'SP')"));
    conn->Commit();
}

TEST_F(DataSetTest, ClientFilterAndOrder) {
    auto q = query(QStringLiteral("SELECT * FROM \"CLIENTE\" ORDER BY \"CODCLI\""));
    q->Open();
    struct Case {
        const char* filter;
        const char* expected; // CODCLI list
    };
    // Case counts in like, so 'JO%' leaves out joana, and "*" works as a wildcard next to "%". A
    // comparison with null does not hold: client 3 has no LIMITE and fails the fourth filter,
    // where client 1 drops out for its city and client 4 for its limit of 10. Brackets may enclose
    // a field name, and a doubled quote within a text is one quote.
    const Case cases[] = {
        {"ATIVO = true", "1,3,4"},
        {"NOME like 'JO%'", "1,4"},
        {"NOME like '*SOUZA'", "3"},
        {"LIMITE >= 200 and CODCIDADE <> 1", "2"},
        {"LIMITE is null or CODCIDADE is null", "3,4"},
        {"CODCIDADE in (1, 2)", "1,2"},
        {"not (ATIVO = true)", "2"},
        {"(CODCLI = 1 or CODCLI = 2) and ATIVO = false", "2"},
        {"NOME = 'JOSÉ LIMA'", "4"},
        {"[NOME] <> 'x'''", "1,2,3,4"},
    };
    // Filtering is switched on once; each SetFilter then takes effect at once on the open dataset.
    q->SetFiltered(true);
    for (const Case& c : cases) {
        q->SetFilter(QString::fromUtf8(c.filter));
        QStringList ids;
        for (q->First(); !q->Eof(); q->Next())
            ids << q->FieldByName(QStringLiteral("CODCLI")).AsString();
        EXPECT_EQ(ids.join(QLatin1Char(',')), QLatin1String(c.expected)) << c.filter;
    }
    // An incomplete expression is refused when it is set, not later when the rows are read.
    EXPECT_THROW(q->SetFilter(QStringLiteral("NOME = ")), EDatabaseError);

    q->SetFilter(QString());
    // With the text cleared, the handler alone decides. It keeps the even keys, 2 and 4.
    q->OnFilterRecord = [](TDataSet& ds) {
        return ds.FieldByName(QStringLiteral("CODCLI")).AsInteger() % 2 == 0;
    };
    // Switching the filter off and on again runs the rows through the handler just assigned.
    q->SetFiltered(false);
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 2);
    q->SetFiltered(false);
    EXPECT_EQ(q->RecordCount(), 4);

    // This order disregards case: joana prado comes before JOÃO DA SILVA, although upper case
    // sorts first by character code.
    q->SetIndexFieldNames(QStringLiteral("NOME:N"));
    QStringList names;
    for (int i = 0; i < q->RecordCount(); ++i)
        names << q->ValueAt(i, QStringLiteral("CODCLI")).toString();
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("2,1,4,3"));
    // The limits 1500.50, 200, 10 and null give 1,2,4,3. Compared as text, "200" would come before
    // "1500.50".
    q->SetIndexFieldNames(QStringLiteral("LIMITE:D"));
    names.clear();
    for (int i = 0; i < q->RecordCount(); ++i)
        names << q->ValueAt(i, QStringLiteral("CODCLI")).toString();
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("1,2,4,3"))
        << "numeric order, nulls last when descending";
}

TEST_F(DataSetTest, RefreshKeepsTheCurrentRecord) {
    auto q = query(QStringLiteral("SELECT * FROM \"CLIENTE\" ORDER BY \"NOME\""));
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("CODCLI"), 3));
    // The row is added behind the dataset, which does not know of it until Refresh.
    conn->ExecSQL(QStringLiteral("INSERT INTO \"CLIENTE\" (\"NOME\") VALUES ('AAA PRIMEIRO')"));
    q->Refresh();
    EXPECT_EQ(q->RecordCount(), 5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODCLI")).AsInteger(), 3);
    // Refresh finds the record again by what it is and not by its position. The 4 fits an order by
    // character code, with upper case first: AAA PRIMEIRO, JOSÉ LIMA, JOÃO DA SILVA, MARIA SOUZA,
    // joana prado.
    EXPECT_EQ(q->RecNo(), 4);
}

// Paged: the rows become records as they are read, and what is read is what a whole fetch reads.
TEST_F(DataSetTest, PagedRowsReadAsTheWholeResultWhereverTheyAreReached) {
    // 23 generated rows with a number, a text, a decimal, a timestamp, a boolean and a column that
    // is null in every third row, so each kind of value is compared. 23 is no multiple of the page
    // sizes used, which leaves the last page short.
    const QString sql = QStringLiteral(
        "SELECT g AS \"N\", 'LINHA ' || g AS \"T\", g * 1.25::numeric AS \"V\", "
        "timestamp '2026-01-01' + g * interval '1 hour' AS \"Q\", g % 2 = 0 AS \"B\", "
        "CASE WHEN g % 3 = 0 THEN NULL ELSE g END AS \"X\" FROM generate_series(1, 23) g ORDER BY g");
    // No PageSize is set here, so this query serves as the yardstick for the paged ones.
    auto inteira = query(sql);
    inteira->Open();
    // Compares every field of every row. An ASSERT inside leaves only this helper, and the test
    // itself goes on.
    const auto igualAInteira = [&](TDataSet& q, const char* quando) {
        ASSERT_EQ(q.RecordCount(), 23) << quando;
        for (int row = 22; row >= 0; --row) // from the end: a later page first
            for (int f = 0; f < inteira->FieldCount(); ++f)
                ASSERT_EQ(q.ValueAt(row, f), inteira->ValueAt(row, f))
                    << quando << " row " << row << " field " << f;
    };

    auto q = query(sql);
    // The page size is set before Open, as Open already fetches the first page by it.
    q->PageSize = 5;
    q->Open();
    EXPECT_EQ(q->RecordCount(), 23);
    EXPECT_EQ(q->FetchedCount(), 5);
    // Index 11 lies in the third page, indexes 10 to 14. Only that page is added to the first, and
    // indexes 5 to 9 remain unread.
    q->ValueAt(11, 0);
    EXPECT_EQ(q->FetchedCount(), 10) << "the first page and the page of the row read";
    QStringList lidos;
    // The walk crosses pages already fetched and pages still missing. 23 values ending in 23 show
    // that no row was left out or read twice.
    for (q->First(); !q->Eof(); q->Next())
        lidos << q->FieldByName(QStringLiteral("N")).AsString();
    EXPECT_EQ(lidos.size(), 23);
    EXPECT_EQ(lidos.last(), QStringLiteral("23"));
    igualAInteira(*q, "walked");

    // What needs every row makes the rest records first.
    const struct {
        // The action and its check are kept apart, and each pair gets a query of its own, so no
        // case profits from rows that an earlier one fetched.
        const char* nome;
        std::function<void(TDBQuery&)> fazer;
        std::function<void(TDBQuery&)> conferir;
    } casos[] = {
        {"last", [](TDBQuery& d) { d.Last(); },
         [](TDBQuery& d) { EXPECT_EQ(d.FieldByName(QStringLiteral("N")).AsInteger(), 23); }},
        {"locate",
         [](TDBQuery& d) { ASSERT_TRUE(d.Locate(QStringLiteral("T"), QStringLiteral("LINHA 20"))); },
         [](TDBQuery& d) { EXPECT_EQ(d.RecNo(), 20); }},
        {"lookup", [](TDBQuery&) {},
         [](TDBQuery& d) {
             // Key 22 lies in the last page, so a search limited to the rows already fetched would
             // miss it.
             EXPECT_EQ(d.Lookup(QStringLiteral("N"), 22, QStringLiteral("T")).toString(),
                       QStringLiteral("LINHA 22"));
         }},
        {"order", [](TDBQuery& d) { d.SetIndexFieldNames(QStringLiteral("N:D")); },
         [](TDBQuery& d) {
             // Sorting only the first page would put 4 on top; 23 in first place means that all
             // the rows took part.
             EXPECT_EQ(d.ValueAt(0, QStringLiteral("N")).toInt(), 23);
             EXPECT_EQ(d.ValueAt(22, QStringLiteral("N")).toInt(), 1);
         }},
        {"filter",
         [](TDBQuery& d) {
             // The rows 21, 22 and 23 pass the filter, and none of them is in the first page.
             d.SetFilter(QStringLiteral("N > 20"));
             d.SetFiltered(true);
         },
         [](TDBQuery& d) { EXPECT_EQ(d.RecordCount(), 3); }},
        {"record number", [](TDBQuery& d) { d.SetRecNo(19); },
         [](TDBQuery& d) {
             EXPECT_EQ(d.FieldByName(QStringLiteral("T")).AsString(), QStringLiteral("LINHA 19"));
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto d = query(sql);
        // Pages of four make five full ones and a last one of three rows; after Open only rows 1
        // to 4 have been fetched.
        d->PageSize = 4;
        d->Open();
        caso.fazer(*d);
        caso.conferir(*d);
    }
}

TEST_F(DataSetTest, APagedListHoldsOnlyThePagesReachedAndGoesToItsEndDirectly) {
    // Values of every kind the lists bind reach the statement the cursor runs.
    auto q = query(QStringLiteral(
        "SELECT g AS \"N\", 'LINHA ' || g AS \"T\" FROM generate_series(1, 5000) g "
        "WHERE g > :de AND :texto = 'a b' AND :dia = date '2026-01-02' AND :momento < now() AND :sim "
        "AND CAST(:nada AS integer) IS NULL AND :valor > 1.5 AND :grande > 4294967296 ORDER BY g"));
    // Every condition in the statement must hold for rows to come back, so one value bound wrongly
    // would empty the list. With :de = 3 the numbers 4 to 5000 remain, which is 4997 rows.
    q->ParamByName(QStringLiteral("de")).SetValue(3);
    q->ParamByName(QStringLiteral("texto")).SetValue(QStringLiteral("a b"));
    q->ParamByName(QStringLiteral("dia")).SetValue(QDate(2026, 1, 2));
    q->ParamByName(QStringLiteral("momento")).SetValue(QDateTime(QDate(2020, 5, 1), QTime(10, 0)));
    q->ParamByName(QStringLiteral("sim")).SetValue(true);
    // The null has no type, which is why the statement casts this parameter to integer.
    q->ParamByName(QStringLiteral("nada")).SetValue(QVariant());
    q->ParamByName(QStringLiteral("valor")).SetValue(2.25);
    // The value is above 4294967296, or 2 to the power of 32, and would be damaged by any passage
    // through 32 bits.
    q->ParamByName(QStringLiteral("grande")).SetValue(qint64(5000000000));
    q->PageSize = 200;
    q->Open();
    ASSERT_EQ(q->RecordCount(), 4997);
    EXPECT_EQ(q->FetchedCount(), 200) << "a page, while the count is the whole list's";
    EXPECT_EQ(q->FieldByName(QStringLiteral("N")).AsInteger(), 4);

    q->Last();
    EXPECT_EQ(q->RecNo(), 4997);
    EXPECT_EQ(q->FieldByName(QStringLiteral("N")).AsInteger(), 5000);
    // Pages start at every 200th row, so the last begins at 4801 and has 197 rows; with the first
    // page's 200 that makes 397. The pages in between were skipped.
    EXPECT_EQ(q->FetchedCount(), 397) << "the last page only (rows 4801 to 4997)";
    q->Prior();
    EXPECT_EQ(q->FieldByName(QStringLiteral("T")).AsString(), QStringLiteral("LINHA 4999"));
    // Record 2500 lies in the page of rows 2401 to 2600, which adds 200 to the 397. Its N is 2503
    // because the numbers start at 4.
    q->SetRecNo(2500);
    EXPECT_EQ(q->FieldByName(QStringLiteral("N")).AsInteger(), 2503);
    EXPECT_EQ(q->FetchedCount(), 597);

    // The rows are those of the moment the list opened, and all of them come when all are needed.
    QList<int> todos;
    // By now three separate pages are present. The walk fills the gaps, and the sorted check below
    // shows that each page landed in its own place.
    for (q->First(); !q->Eof(); q->Next())
        todos << q->FieldByName(QStringLiteral("N")).AsInteger();
    ASSERT_EQ(todos.size(), 4997);
    EXPECT_EQ(todos.first(), 4);
    EXPECT_EQ(todos.last(), 5000);
    EXPECT_TRUE(std::is_sorted(todos.begin(), todos.end()));
    // A new order needs all the rows. The former last one, 5000, comes first, and index 4996 holds
    // the smallest, 4.
    q->SetIndexFieldNames(QStringLiteral("N:D"));
    EXPECT_EQ(q->ValueAt(0, QStringLiteral("N")).toInt(), 5000);
    EXPECT_EQ(q->ValueAt(4996, QStringLiteral("N")).toInt(), 4);

    // A refused statement says so when the list opens.
    auto errada = query(QStringLiteral("SELECT 1 / (g - g) AS \"N\" FROM generate_series(1, 10) g"));
    errada->PageSize = 5;
    // Every row divides by zero, so the error comes from computing rows and not from the syntax.
    // It must be raised by Open and leave the dataset closed.
    EXPECT_THROW(errada->Open(), EDatabaseError);
    EXPECT_FALSE(errada->Active());
}

TEST_F(DataSetTest, PagedRowsSurviveTheirSessionAndEditsKeepTheOrder) {
    const QString sql = QStringLiteral("SELECT * FROM \"CIDADE\" ORDER BY \"CODCIDADE\"");
    // A session that closes (the on-demand one closes after each statement; an own one with its connection)
    // leaves the rows readable.
    for (TSessionMode modo : {TSessionMode::SharedOnDemand, TSessionMode::Own}) {
        SCOPED_TRACE(int(modo));
        // A connection of its own is used, since it is destroyed in mid-test and the fixture's
        // must live on for TearDown. The query is built directly for the same reason: query()
        // attaches to the fixture's connection.
        auto c = connect(modo);
        auto q = std::make_unique<TDBQuery>(c.get());
        q->SQL.SetText(sql);
        // With one row per page, two of the three cities have not become records when Open
        // returns.
        q->PageSize = 1;
        q->Open();
        // The connection goes while the query is still open. The rows not yet reached must be
        // readable all the same, here the last one before the middle one.
        c.reset();
        ASSERT_EQ(q->RecordCount(), 3);
        EXPECT_EQ(q->ValueAt(2, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Londrina"));
        EXPECT_EQ(q->ValueAt(1, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("São Paulo"));
    }

    auto q = query(sql);
    q->PageSize = 1;
    q->Open();
    // The deletion moves every later row up by one place while those rows are still unread, so the
    // link between position and page must follow.
    q->Delete(); // the first city; the others still to come stay in their order
    q->Append();
    q->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(9);
    q->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Maringá"));
    // The new city goes after the two that remain, giving 2,3,9. Nothing is committed, so TearDown
    // brings the first city back and removes this one.
    q->Post();
    QStringList cidades;
    for (int row = 0; row < q->RecordCount(); ++row)
        cidades << q->ValueAt(row, QStringLiteral("CODCIDADE")).toString();
    EXPECT_EQ(cidades.join(u','), QStringLiteral("2,3,9"));
}
