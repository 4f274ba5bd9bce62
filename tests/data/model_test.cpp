/*
 * Exercises the database-backed connection and query models against a live PostgreSQL server. The
 * suite shares one test database with its own small tables; each test opens its own connection
 * through connect(), builds queries on it, and checks what another session can see through
 * committedNotes(). The tests cover how connection settings are chosen, which calculated fields a
 * table receives when opened, who ends a transaction, and when a lost session may be replaced. A
 * statement run through the query commits on its own unless the caller has started a transaction,
 * whereas one run through the connection waits for the caller's Commit.
 */
#include "data/model_conexao_firedac_connection.h"
#include "data/model_conexao_firedac_query.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::test::TestDatabase;

namespace {

class FiredacTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("firedac"));
        // Tables of our own, whatever the base schema holds under the same names.
        db->exec(QStringLiteral("CREATE SCHEMA frame_test"));
        // PostgreSQL applies a database-level setting to sessions that start after it, so the
        // connections opened by the tests find unqualified names in frame_test before public.
        db->exec(
            QStringLiteral("ALTER DATABASE \"%1\" SET search_path = frame_test, public").arg(db->name()));
        db->exec(
            QStringLiteral("CREATE TABLE \"CADFASE\" (\"CODFASE\" integer primary key, \"DESCRICAO\" text, "
                           "\"ORDEM\" integer, \"SETOR\" text, \"COMPLEMENTO\" text, \"ATIVO\" char(1))"));
        // The NULL in the second row is there for the long text field, which must read as an empty
        // string for it.
        db->exec(QStringLiteral("INSERT INTO \"CADFASE\" VALUES (1, 'Corte', 1, 'A', 'texto longo um', 'S'), "
                                "(2, 'Solda', 2, 'B', NULL, 'S')"));
        db->exec(QStringLiteral("CREATE TABLE \"NOTA\" (\"ID\" integer primary key, \"TEXTO\" text)"));
        // The single quote in the name would end a string literal early if the name were pasted
        // into a statement.
        db->exec(QStringLiteral("CREATE SEQUENCE \"seq'aspas\""));
        db->exec(
            QStringLiteral("CREATE TABLE \"CADPROD\" (\"CODPROD\" integer primary key, \"NUMCFOP\" text, "
                           "\"NCM\" text, \"CODCLASSE\" integer, \"CUSTO\" numeric(15,4))"));
        db->exec(QStringLiteral("CREATE TABLE \"CADCFOP\" (\"NUMCFOP\" text primary key)"));
        db->exec(QStringLiteral("CREATE TABLE \"NCM\" (\"NCM_CODIGO\" text primary key)"));
        db->exec(QStringLiteral("CREATE TABLE \"CADCLASSE\" (\"CODCLASSE\" integer primary key)"));
        db->exec(QStringLiteral("INSERT INTO \"CADPROD\" VALUES (1, NULL, NULL, NULL, 2.5)"));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    // Emptied before each test, so the counts of committed rows start from zero.
    void SetUp() override { db->exec(QStringLiteral("DELETE FROM \"NOTA\"")); }

    static iModelConexaoPtr connect() {
        const auto& s = db->server();
        return TModelConexaoFiredacConnection::New(db->name(), s.host, s.user, s.password, s.port);
    }
    // Rows of NOTA as another session sees them: only what was committed.
    static int committedNotes() {
        // A separate session is essential here: the connection under test would also count its own
        // uncommitted rows.
        QSqlDatabase other = db->open(QStringLiteral("observer"));
        QSqlQuery q(other);
        q.exec(QStringLiteral("SELECT count(*) FROM \"NOTA\""));
        q.next();
        return q.value(0).toInt();
    }

    static TestDatabase* db;
};
TestDatabase* FiredacTest::db = nullptr;

TEST_F(FiredacTest, EmptyDatabaseNameTakesTheSettingsFile) {
    QTemporaryDir dir;
    // The working directory and the application name belong to the whole process and decide which
    // settings file is found, so the old values are kept to be put back after the last check.
    const QString oldCwd = QDir::currentPath();
    const QString oldTitle = QCoreApplication::applicationName();
    QDir::setCurrent(dir.path());
    const auto& s = db->server();
    struct Case {
        QString title;
        QString file;
    };
    // The title and the file name need not agree: "Talvex" and "Gorvini" both read Talvex.Ini,
    // while "Brisel" reads Brisel.Ini.
    for (const Case& c :
         {Case{"Talvex", "Talvex.Ini"}, Case{"Gorvini", "Talvex.Ini"}, Case{"Brisel", "Brisel.Ini"}}) {
        QCoreApplication::setApplicationName(c.title);
        QFile f(dir.filePath(c.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[SECAO]\r\nCAMINHO=%1\r\nHOST=%2\r\nPORT=%3\r\n")
                    .arg(db->name(), s.host)
                    .arg(s.port)
                    .toUtf8());
        f.close();
        // The host "ignorado" and port 1 are useless on purpose, so reaching the right database
        // shows that name, host and port came from the file. User and password still come from the
        // caller.
        iModelConexaoPtr c1 =
            TModelConexaoFiredacConnection::New(QString(), QStringLiteral("ignorado"), s.user, s.password, 1);
        EXPECT_EQ(c1->ExecSQLScalar(QStringLiteral("select current_database()")).toString(), db->name())
            << c.title.toStdString();
        // Removed so that the next title cannot succeed by finding the file of the previous one.
        QFile::remove(dir.filePath(c.file));
    }
    // A database name given by the caller wins: the file would point nowhere.
    QFile f(dir.filePath(QStringLiteral("Talvex.Ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SECAO]\r\ncaminho=nao_existe\r\nhost=256.0.0.1\r\n");
    f.close();
    QCoreApplication::setApplicationName(QStringLiteral("Talvex"));
    EXPECT_TRUE(connect()->Connected());

    QCoreApplication::setApplicationName(oldTitle);
    QDir::setCurrent(oldCwd);
}

// The error leaves New itself, so a caller never receives a connection object that failed to log
// in.
TEST_F(FiredacTest, ConnectFailureReachesTheCaller) {
    const auto& s = db->server();
    EXPECT_THROW(TModelConexaoFiredacConnection::New(db->name(), s.host, s.user,
                                                     QStringLiteral("senha errada"), s.port),
                 EDatabaseError);
}

TEST_F(FiredacTest, ProductTableGetsTheCostFieldsForTheScreensHandler) {
    iModelQueryPtr q = TModelConexaoFiredacQuery::New(connect());
    int calls = 0;
    // Set before Open, as the handler has to be in place when the rows are calculated. It fills
    // one of the fields that opening the product table adds: a CUSTO of 2.5 gives a vCustoUn of
    // 5.0.
    q->GetQuery()->OnCalcFields = [&](TDataSet& ds) {
        ++calls;
        ds.FieldByName(QStringLiteral("vCustoUn"))
            .SetAsFloat(ds.FieldByName(QStringLiteral("CUSTO")).AsFloat() * 2);
    };
    // The second round opens the same query again; the calculated fields must still be there,
    // without being added twice, and the handler must still work.
    for (int round = 0; round < 2; ++round) {
        q->Open(TModelConexaoFiredacQuery::ProductTable(),
                QStringLiteral("select cp.* from ") + TModelConexaoFiredacQuery::ProductTable());
        for (const char* name :
             {"vCustoUn", "vCustoCxImp", "vMinimoVenda", "CustoIPI", "vSemST", "vDiferencaST", "vUnidade"}) {
            TField* f = q->GetQuery()->FindField(QString::fromLatin1(name));
            ASSERT_NE(f, nullptr) << name;
            EXPECT_TRUE(f->Calculated()) << name;
            EXPECT_EQ(f->DataType(), TFieldType::ftFloat) << name;
        }
        // Five columns from the table plus the seven calculated names listed above.
        EXPECT_EQ(q->GetQuery()->FieldCount(), 5 + 7);
        EXPECT_DOUBLE_EQ(q->GetQuery()->FieldByName(QStringLiteral("vCustoUn")).AsFloat(), 5.0);
    }
    EXPECT_GT(calls, 0);
}

TEST_F(FiredacTest, PhaseTableGetsTheLongTextFieldOthersDoNot) {
    iModelQueryPtr q = TModelConexaoFiredacQuery::New(connect());
    q->Open(QStringLiteral("\"CADFASE\""), QStringLiteral("select * from \"CADFASE\" order by \"CODFASE\""));
    TDBQuery* ds = q->GetQuery();
    ASSERT_EQ(q->RecordCount(), 2);
    TField* calc = ds->FindField(QStringLiteral("CalcComplemento"));
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->Calculated());
    EXPECT_EQ(calc->DataType(), TFieldType::ftString);
    // The size is fixed by the model and does not depend on the data, whose longest text here is
    // far shorter.
    EXPECT_EQ(calc->Size(), 1000);
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CalcComplemento")).AsString(),
              QStringLiteral("texto longo um"));
    ds->Next();
    // The second row has a NULL COMPLEMENTO, which the calculated field turns into an empty
    // string.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CalcComplemento")).AsString(), QString());

    // Only the exact table expression is recognised.
    iModelQueryPtr other = TModelConexaoFiredacQuery::New(connect());
    // The alias alone makes the table text differ from "CADFASE" in quotes, so the result keeps
    // just the six columns of the table.
    other->Open(QStringLiteral("\"CADFASE\" f"), QStringLiteral("select * from \"CADFASE\" f"));
    EXPECT_EQ(other->GetQuery()->FindField(QStringLiteral("CalcComplemento")), nullptr);
    EXPECT_EQ(other->GetQuery()->FieldCount(), 6);
}

TEST_F(FiredacTest, FailingStatementRollsBackAndReachesTheCaller) {
    iModelConexaoPtr c = connect();
    iModelQueryPtr q = TModelConexaoFiredacQuery::New(c);
    // Reused for the second insert below, where the same ID breaks the primary key.
    TParamValues one{{QStringLiteral("ID"), 1}, {QStringLiteral("TEXTO"), QStringLiteral("a")}};
    q->ExecSQL(QStringLiteral("insert into \"NOTA\" values (:ID, :TEXTO)"), &one);
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(committedNotes(), 1); // a statement on its own is final

    EXPECT_THROW(q->ExecSQL(QStringLiteral("insert into \"NOTA\" values (:ID, :TEXTO)"), &one),
                 EDatabaseError);
    // The query has to roll back the transaction it began for the failed statement; otherwise
    // PostgreSQL would reject whatever is sent next until a rollback.
    EXPECT_FALSE(c->InTransaction());
    EXPECT_THROW(q->Open(QStringLiteral("\"NADA\""), QStringLiteral("select * from \"NADA\"")),
                 EDatabaseError);
    EXPECT_FALSE(c->InTransaction());
    // Still usable afterwards.
    q->Open(QStringLiteral("\"NOTA\""), QStringLiteral("select * from \"NOTA\""));
    EXPECT_EQ(q->RecordCount(), 1);
}

TEST_F(FiredacTest, CallersTransactionIsSavedWholeOrNotAtAll) {
    iModelConexaoPtr c = connect();
    iModelQueryPtr q = TModelConexaoFiredacQuery::New(c);
    const QString insert = QStringLiteral("insert into \"NOTA\" values (:ID, :TEXTO)");
    // If this text were spliced into the insert, the quote would close the literal and the delete
    // would run. Bound as a value, it must be read back unchanged.
    const QString hostile = QStringLiteral("o'neil'); delete from \"NOTA\"; --");

    c->StartTransaction();
    TParamValues a{{QStringLiteral("ID"), 10}, {QStringLiteral("TEXTO"), hostile}};
    q->ExecSQL(insert, &a);
    EXPECT_TRUE(c->InTransaction());
    EXPECT_EQ(committedNotes(), 0); // not committed behind the caller's back
    c->Commit();
    EXPECT_EQ(committedNotes(), 1);
    q->Open(QStringLiteral("\"NOTA\""), QStringLiteral("select \"TEXTO\" from \"NOTA\""));
    EXPECT_EQ(q->GetQuery()->FieldByName(QStringLiteral("TEXTO")).AsString(), hostile);

    c->StartTransaction();
    TParamValues b{{QStringLiteral("ID"), 11}, {QStringLiteral("TEXTO"), QStringLiteral("b")}};
    q->ExecSQL(insert, &b);
    // Row 10 was committed by the first transaction, so inserting it again fails. The rollback
    // must then discard row 11 as well, which leaves the count at 1.
    EXPECT_THROW(q->ExecSQL(insert, &a), EDatabaseError); // duplicate key
    c->Rollback();
    EXPECT_EQ(committedNotes(), 1);
}

TEST_F(FiredacTest, LostSessionIsReplacedOnlyWhenNothingIsPending) {
    iModelConexaoPtr c = connect();
    iModelQueryPtr q = TModelConexaoFiredacQuery::New(c);
    // The Commit matters: without it the lookup could leave a transaction open, and a lost session
    // is not replaced while one is pending.
    const auto sessionPid = [&] {
        const int pid = c->ExecSQLScalar(QStringLiteral("select pg_backend_pid()")).toInt();
        c->Commit();
        return pid;
    };
    // Ends the server process from another session, so the connection under test finds out on its
    // next use.
    const auto kill = [&](int pid) { db->exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid)); };
    const QString insert = QStringLiteral("insert into \"NOTA\" values (:ID, :TEXTO)");
    TParamValues one{{QStringLiteral("ID"), 1}, {QStringLiteral("TEXTO"), QStringLiteral("a")}};
    TParamValues two{{QStringLiteral("ID"), 2}, {QStringLiteral("TEXTO"), QStringLiteral("b")}};

    // An insert opened for its returning clause stays open on the connection; a new session must not run it
    // again.
    iModelQueryPtr writer = TModelConexaoFiredacQuery::New(c);
    TParamValues nine{{QStringLiteral("ID"), 9}, {QStringLiteral("TEXTO"), QStringLiteral("r")}};
    writer->Open(QStringLiteral("\"NOTA\""), insert + QStringLiteral(" returning \"ID\""), &nine);
    // The query that follows must reconnect on its own. Its count of 1 shows that row 9 was saved
    // before the session died and was not inserted again.
    kill(sessionPid());
    q->Open(QStringLiteral("\"NOTA\""), QStringLiteral("select * from \"NOTA\""));
    EXPECT_EQ(q->RecordCount(), 1);
    kill(sessionPid());
    // Starting a transaction must also notice the loss and reconnect, since nothing is pending
    // yet.
    c->StartTransaction();
    EXPECT_TRUE(c->Connected());

    // With the caller's work pending, running on in a new session would save only part of it.
    q->ExecSQL(insert, &one);
    // Asks for the pid directly and not through sessionPid, whose Commit would save the insert
    // that has to stay pending here.
    kill(c->ExecSQLScalar(QStringLiteral("select pg_backend_pid()")).toInt());
    EXPECT_THROW(q->ExecSQL(insert, &two), EDatabaseError);
    // Rolling back must not throw although the session is gone, because it is the caller's way out
    // of the failed transaction.
    EXPECT_NO_THROW(c->Rollback());
    // Only row 9 is left: row 1 was lost with its uncommitted session and row 2 was refused.
    EXPECT_EQ(committedNotes(), 1);
    q->ExecSQL(insert, &two); // usable again once the caller has rolled back
    EXPECT_EQ(committedNotes(), 2);
}

TEST_F(FiredacTest, SequenceNameTravelsAsAValue) {
    iModelQueryPtr q = TModelConexaoFiredacQuery::New(connect());
    // The double quotes belong to the value, because nextval reads its text as an identifier and
    // would fold an unquoted name to lower case.
    EXPECT_EQ(q->OpenSequence(QStringLiteral("\"seq'aspas\"")), 1);
    EXPECT_EQ(q->OpenSequence(QStringLiteral("\"seq'aspas\"")), 2);
    // The whole text is taken as the name of a sequence, which does not exist, so the call fails
    // and the delete inside it never runs.
    EXPECT_THROW(q->OpenSequence(QStringLiteral("x'); delete from \"NOTA\"; --")), EDatabaseError);
}

TEST_F(FiredacTest, ConnectionStatementsWaitForCommit) {
    iModelConexaoPtr c = connect();
    // Run on the connection and not on a query, so the row stays invisible to other sessions until
    // Commit.
    c->ExecSQL(QStringLiteral("insert into \"NOTA\" values (20, 'x')"));
    EXPECT_TRUE(c->InTransaction());
    EXPECT_EQ(committedNotes(), 0);
    c->Commit();
    EXPECT_EQ(committedNotes(), 1);
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("select count(*) from \"NOTA\"")).toInt(), 1);
    // Ends whatever the count above left open, so the last check shows the state produced by the
    // failing insert alone.
    c->Rollback();
    EXPECT_THROW(c->ExecSQL(QStringLiteral("insert into \"NOTA\" values (20, 'x')")), EDatabaseError);
    // A failed connection statement must not leave its transaction open, or the caller would be
    // stuck in an aborted one.
    EXPECT_FALSE(c->InTransaction());
}

} // namespace
