/*
 * Runs TDBConnection and the datasets attached to it against a live PostgreSQL database and checks
 * what callers may rely on: when a transaction opens and ends, which errors are raised, and what
 * survives a lost session. Two fixtures create one database per suite, so a row committed by one
 * test is seen by the next unless it is removed. The first fixture works with plain connections,
 * while the second runs several shared ones and watches them through a separate observer
 * connection that counts server sessions and reads committed rows. Nearly every test follows the
 * same path: statements open a transaction implicitly, the test looks at the state from inside and
 * outside, then ends it with Commit or Rollback. The sorting of connect errors works on texts
 * alone and needs no server.
 */
#include "db_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "proxy_commit.h"

#include <QCoreApplication>
#include <QThread>

// The database lives for the whole suite, and several tests count on NOTA holding exactly the rows
// 1 'um' and 2 'dois'. A test that commits a change must therefore undo it and commit that too.
class ConnectionTest : public DbFixture {
protected:
    // Inside a quoted identifier a doubled quote stands for one quote, so the last sequence is
    // named odd"name; it starts at 40 so that its first value can be recognised. IF NOT EXISTS
    // lets the setup pass when the database already has the other sequence.
    static void SetUpTestSuite() {
        createDatabase(
            QStringLiteral("conn"),
            {QStringLiteral("CREATE TABLE \"NOTA\" (\"ID\" integer PRIMARY KEY, \"TEXTO\" varchar(40))"),
             QStringLiteral("INSERT INTO \"NOTA\" VALUES (1, 'um'), (2, 'dois')"),
             QStringLiteral("CREATE SEQUENCE IF NOT EXISTS saidas_sequence"),
             QStringLiteral("CREATE SEQUENCE \"odd\"\"name\" START 40")});
    }
    static void TearDownTestSuite() { dropDatabase(); }
};

// The uncommitted UPDATE is the witness here: after the failure and the refused commit, the old
// text must be back.
TEST_F(ConnectionTest, FailedStatementAbortsTheTransactionUntilRollbackAndTheSessionStaysUsable) {
    auto c = connect();
    c->ExecSQL(QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = 'mudado' WHERE \"ID\" = 1"));
    EXPECT_TRUE(c->InTransaction()); // no auto-commit: the first statement opened it

    try {
        c->ExecSQL(QStringLiteral("SELECT * FROM \"NO_SUCH_TABLE\""));
        FAIL() << "a missing table must raise";
    } catch (const EDatabaseError& e) {
        // 42P01 is PostgreSQL's code for an undefined table. From this error on the server refuses
        // ordinary statements until the transaction ends, which the next block shows with a
        // harmless SELECT 1.
        EXPECT_EQ(e.SqlState(), QStringLiteral("42P01"));
    }
    try {
        c->ExecSQL(QStringLiteral("SELECT 1"));
        FAIL() << "the aborted transaction must refuse statements";
    } catch (const EDatabaseError& e) {
        // The keep-alive looks for these two texts in the message.
        EXPECT_EQ(e.SqlState(), QStringLiteral("25P02"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("25P02")));
        EXPECT_TRUE(e.Message().toLower().contains(QStringLiteral("current transaction is aborted")));
    }
    // The code of the last failure stays readable on the connection after the exception has been
    // caught.
    EXPECT_EQ(c->LastErrorCode(), QStringLiteral("25P02"));
    EXPECT_TRUE(c->Ping()) << "the server still answers inside an aborted transaction";

    // Committing an aborted transaction is a failure, not a silent rollback reported as success.
    EXPECT_THROW(c->Commit(), EDatabaseError);
    // PostgreSQL answers a COMMIT in an aborted transaction by rolling back, so the transaction is
    // over although Commit raised. The next statement can run without a Rollback in between.
    EXPECT_FALSE(c->InTransaction());

    // Reading 'um' proves that 'mudado' was undone. This SELECT opens a new implicit transaction,
    // which the Rollback below ends.
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("SELECT \"TEXTO\" FROM \"NOTA\" WHERE \"ID\" = 1")).toString(),
              QStringLiteral("um"));
    c->Rollback();
}

// The order of calls matters: b reads before and after a's commit within one transaction of its
// own, so the second count shows a change of visibility and not the effect of a new transaction.
TEST_F(ConnectionTest, TwoConnectionsSeeEachOthersCommittedRowsOnly) {
    auto a = connect();
    auto b = connect();
    const QString count = QStringLiteral("SELECT count(*) FROM \"NOTA\" WHERE \"ID\" = 10");
    // Values are bound by name from the map, so their order in the map has no bearing on the
    // columns they reach.
    a->ExecSQL(QStringLiteral("INSERT INTO \"NOTA\" VALUES (:id, :t)"),
               {{QStringLiteral("id"), 10}, {QStringLiteral("t"), QStringLiteral("dez")}});
    EXPECT_EQ(a->ExecSQLScalar(count).toInt(), 1);
    // This count also opens b's transaction, which stays open until b commits below.
    EXPECT_EQ(b->ExecSQLScalar(count).toInt(), 0) << "uncommitted row leaked";
    // CommitRetaining makes the row visible to others yet leaves a inside a transaction, unlike
    // Commit.
    a->CommitRetaining();
    EXPECT_TRUE(a->InTransaction());
    // Read committed: the same open transaction of b sees the row at its next statement.
    EXPECT_TRUE(b->InTransaction());
    EXPECT_EQ(b->ExecSQLScalar(count).toInt(), 1);
    // The cleanup can run on b because a's insert is committed and no longer holds the row.
    // Without it the tests that expect two rows in NOTA would find three.
    b->ExecSQL(QStringLiteral("DELETE FROM \"NOTA\" WHERE \"ID\" = 10"));
    b->Commit();
    a->Rollback();
}

// Three datasets cover the cases a reconnect meets: one open, one prepared but never opened, and
// one whose table does not exist.
TEST_F(ConnectionTest, PingFailsOnALostSessionAndReconnectReopensAttachedDatasets) {
    auto c = connect();
    // Constructing a query with the connection is enough to attach it, open or not, as the count
    // of 3 below confirms.
    TDBQuery open(c.get()), closed(c.get()), broken(c.get());
    open.SQL.SetText(QStringLiteral("SELECT * FROM \"NOTA\" ORDER BY \"ID\""));
    open.Open();
    open.Last();
    closed.SQL.SetText(QStringLiteral("SELECT \"TEXTO\" FROM \"NOTA\" WHERE \"ID\" = :id"));
    // The value is set before the session is lost and never again, so finding 'dois' after the
    // reconnect shows that parameters outlive the session.
    closed.ParamByName(QStringLiteral("id")).SetAsInteger(2);
    broken.SQL.SetText(QStringLiteral("SELECT * FROM \"GONE\""));
    ASSERT_EQ(c->DataSets().size(), 3);
    c->Commit();

    // pg_backend_pid names the server process of the session that runs it, so it has to be asked
    // through c itself.
    const qint64 pid = c->ExecSQLScalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    c->Commit();
    // A second session does the killing; pg_terminate_backend returns true when the signal was
    // sent to the process.
    auto killer = connect();
    EXPECT_TRUE(killer
                    ->ExecSQLScalar(QStringLiteral("SELECT pg_terminate_backend(:pid)"),
                                    {{QStringLiteral("pid"), pid}})
                    .toBool());
    killer->Commit();

    EXPECT_FALSE(c->Ping());
    // Reconnect reports success although one of the attached datasets cannot be opened: its result
    // speaks for the session, not for each dataset.
    EXPECT_TRUE(c->Reconnect());
    EXPECT_TRUE(c->Ping());
    EXPECT_TRUE(open.Active());
    EXPECT_EQ(open.RecordCount(), 2);
    EXPECT_TRUE(closed.Active()) << "datasets closed before are opened as well";
    EXPECT_EQ(closed.FieldByName(QStringLiteral("TEXTO")).AsString(), QStringLiteral("dois"));
    EXPECT_FALSE(broken.Active());
    EXPECT_EQ(c->DataSets().size(), 3) << "a failing dataset stays attached";
    // Of the three datasets only the one reading GONE still cannot be opened, which agrees with
    // the 1 returned here.
    EXPECT_EQ(c->ReattachDataSets(), 1);
    c->Rollback();
}

TEST_F(ConnectionTest, ScalarsAndSequences) {
    auto c = connect();
    // A query without rows gives a null value and raises nothing, so a caller has to tell null
    // from a real result.
    EXPECT_TRUE(
        c->ExecSQLScalar(QStringLiteral("SELECT \"TEXTO\" FROM \"NOTA\" WHERE \"ID\" = 99")).isNull());
    // The first value is taken as it comes, because sequences do not go back on a rollback and an
    // existing one may have moved. The checks after it are relative: with first = 5 the next call
    // gives 6, and the current value remains 6.
    const qint64 first = c->NextSequenceValue(QStringLiteral("saidas_sequence"));
    EXPECT_EQ(c->NextSequenceValue(QStringLiteral("saidas_sequence")), first + 1);
    EXPECT_EQ(c->CurrentSequenceValue(QStringLiteral("saidas_sequence")), first + 1);
    // The name is a value for the server to resolve, so a quote in it cannot break the statement.
    EXPECT_EQ(c->NextSequenceValue(QStringLiteral("\"odd\"\"name\"")), 40);
    // The text would close the literal and drop the table if it were pasted into the statement. It
    // raises as an unknown sequence name, and the count of 2 below shows that NOTA is still there.
    EXPECT_THROW(c->NextSequenceValue(QStringLiteral("x'); DROP TABLE \"NOTA\"; --")), EDatabaseError);
    // The failed call aborted the transaction, so without this Rollback the count would be refused
    // with 25P02.
    c->Rollback();
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM \"NOTA\"")).toInt(), 2);
    c->Rollback();
}

// The connection is built by hand because the login must differ from the fixture's. The test needs
// a server that checks passwords; one that admits the user without asking would connect and end in
// FAIL.
TEST_F(ConnectionTest, ConnectFailureRaisesWithoutThePassword) {
    TDBConnection c;
    const auto& s = database()->server();
    c.HostName = s.host;
    c.Port = s.port;
    c.User = s.user;
    c.Password = QStringLiteral("wrong-secret-%1").arg(s.password);
    c.Database = database()->name();
    try {
        c.Connect();
        FAIL() << "a wrong password must not connect";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().contains(c.Password));
        EXPECT_FALSE(e.Message().isEmpty());
    }
    // After a refused Connect the object can still be questioned: both calls answer false and do
    // not raise.
    EXPECT_FALSE(c.Connected());
    EXPECT_FALSE(c.Ping());
}

TEST_F(ConnectionTest, AnImplicitTransactionThatOnlyReadEndsOnceTheProgramIsIdle) {
    auto c = connect();
    // The process number is read once and used in every round, since c keeps the same session
    // throughout.
    const int pid = c->ExecSQLScalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    c->Rollback();
    auto observador = connect();
    // PostgreSQL keeps its view of pg_stat_activity fixed within a transaction. With AutoCommit
    // each look is a transaction of its own and shows the state of that moment.
    observador->AutoCommit = true;
    // abertaDepois is what the transaction should be once the event loop has run: true for open,
    // false for ended.
    struct Caso {
        const char* nome;
        bool explicita;
        const char* sql;
        bool abertaDepois;
    };
    // Only the plain read may be ended, as nothing is lost with it. The update would lose its
    // change, SET LOCAL and LOCK TABLE last just until their transaction ends, and a transaction
    // begun by the caller is the caller's to end, even when it only read.
    for (const Caso& k : {Caso{"read", false, "SELECT count(*) FROM \"NOTA\"", false},
                          Caso{"write", false, "UPDATE \"NOTA\" SET \"TEXTO\" = 'um' WHERE \"ID\" = 1", true},
                          Caso{"begun by the caller", true, "SELECT 1", true},
                          Caso{"a local setting", false, "SET LOCAL lock_timeout = '2s'", true},
                          Caso{"a table lock", false, "LOCK TABLE \"NOTA\" IN SHARE MODE", true}}) {
        SCOPED_TRACE(k.nome);
        if (k.explicita)
            c->StartTransaction();
        c->ExecSQL(QString::fromLatin1(k.sql));
        // Right after the statement the transaction is still open in every case; its end is left
        // to the event loop.
        ASSERT_TRUE(c->InTransaction());
        // Running the pending events plays the part of the idle program and gives the connection
        // its chance to end a read-only transaction.
        QCoreApplication::processEvents();
        EXPECT_EQ(c->InTransaction(), k.abertaDepois);
        // The server agrees.
        EXPECT_EQ(observador
                      ->ExecSQLScalar(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = :p"),
                                      {{QStringLiteral("p"), pid}})
                      .toString(),
                  k.abertaDepois ? QStringLiteral("idle in transaction") : QStringLiteral("idle"));
        // Ends what a case left open, which undoes the update and frees the table lock before the
        // next round.
        c->Rollback();
    }
}

// Server messages arrive in the server's language, so the same cause is tried in English and in
// Portuguese.
TEST(ConnectFailure, TheClientsAndTheServersTextsAreSortedByCause) {
    struct Caso {
        const char* texto;
        TConnectFailure causa;
    };
    // The opening words cannot decide the cause: "connection to server at ... failed" begins a
    // refused login, a timeout and an unreachable host alike. "does not exist" is shared too, by a
    // missing role (Refused) and a missing database. "Connection refused" is a network answer and
    // counts as Unreachable, while Refused means that the server turned the login away. What fits
    // no cause becomes Other.
    for (const Caso& k : {
             Caso{"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication "
                  "failed "
                  "for user \"ana\"",
                  TConnectFailure::Refused},
             Caso{"FATAL:  autenticação do tipo senha falhou para o usuário \"ana\"",
                  TConnectFailure::Refused},
             Caso{"FATAL:  role \"ninguem\" does not exist", TConnectFailure::Refused},
             Caso{"FATAL:  no pg_hba.conf entry for host \"10.0.0.5\", user \"ana\"",
                  TConnectFailure::Refused},
             Caso{"FATAL:  database \"loja\" does not exist", TConnectFailure::MissingDatabase},
             Caso{"FATAL:  banco de dados \"loja\" não existe", TConnectFailure::MissingDatabase},
             Caso{"connection to server at \"10.1.1.1\", port 5432 failed: timeout expired",
                  TConnectFailure::TimedOut},
             Caso{"connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server "
                  "running on that host and accepting TCP/IP connections?",
                  TConnectFailure::Unreachable},
             Caso{"could not translate host name \"servidor\" to address: Name or service not known",
                  TConnectFailure::Unreachable},
             Caso{"FATAL:  sorry, too many clients already", TConnectFailure::Other},
         })
        EXPECT_EQ(ClassifyConnectFailure(QString::fromUtf8(k.texto)), k.causa) << k.texto;
}

// Shared connections of one login take turns on the workstation's sessions; a transaction keeps its session
// to itself until it ends.
class SharedSessionTest : public DbFixture {
protected:
    // Row 1 belongs to the suite and stays. Ids above 1 are the tests' own: committed() lists them
    // and TearDown deletes them.
    static void SetUpTestSuite() {
        createDatabase(
            QStringLiteral("shared"),
            {QStringLiteral("CREATE TABLE \"NOTA\" (\"ID\" integer PRIMARY KEY, \"TEXTO\" varchar(40))"),
             QStringLiteral("INSERT INTO \"NOTA\" VALUES (1, 'um')")});
    }
    static void TearDownTestSuite() { dropDatabase(); }

    void SetUp() override {
        // A new observer is made for each test. With AutoCommit it holds no transaction between
        // calls, so each query sees the latest commits and the current list of sessions.
        m_observer = connect();
        m_observer->AutoCommit = true;
    }
    // Every call makes another connection object; whether it gets a session of its own is what the
    // tests measure.
    static std::unique_ptr<TDBConnection> shared() { return connect(TSessionMode::Shared); }
    // The program's sessions on the database: every one but the observer's. A closed session's server
    // process ends a moment after the client let it go, so the count is given time to reach `expected`.
    int sessions(int expected) const {
        // -1 can never be a count, so at least one query runs. Up to 100 looks with 20 ms between
        // them wait about two seconds, and the last count is returned, so a failed check shows the
        // real number. The loop stops at the first match and does not prove that the count stays
        // there.
        int n = -1;
        for (int i = 0; i < 100 && n != expected; ++i) {
            if (i > 0)
                QThread::msleep(20);
            n = m_observer
                    ->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                   "current_database() AND pid <> pg_backend_pid()"))
                    .toInt();
        }
        return n;
    }
    // What another workstation sees: committed rows only.
    QString committed() const {
        // With rows 1, 10 and 11 committed this gives "10,11". With nothing above 1 the aggregate
        // is null and the text is empty.
        return m_observer
            ->ExecSQLScalar(QStringLiteral(
                "SELECT string_agg(\"ID\"::text, ',' ORDER BY \"ID\") FROM \"NOTA\" WHERE \"ID\" > 1"))
            .toString();
    }
    // Id 1 is already taken by the suite's row, so passing 1 is a simple way to make a statement
    // fail.
    void insert(TDBConnection& c, int id) {
        c.ExecSQL(QStringLiteral("INSERT INTO \"NOTA\" VALUES (:id, 'x')"), {{QStringLiteral("id"), id}});
    }
    // The test's local connections are destroyed before TearDown runs, so no open transaction of
    // theirs still locks rows. AutoCommit makes the deletion final at once.
    void TearDown() override { m_observer->ExecSQL(QStringLiteral("DELETE FROM \"NOTA\" WHERE \"ID\" > 1")); }

    std::unique_ptr<TDBConnection> m_observer;
};

TEST_F(SharedSessionTest, EachConnectionCommitsAndRollsBackItsOwnWorkOnly) {
    auto a = shared();
    auto b = shared();
    auto c = shared();
    EXPECT_EQ(sessions(1), 1) << "idle connections share one session";

    // A's pending row is not carried by B's commit.
    insert(*a, 10);
    // A's session is tied up by its pending row, so B's insert has to run on a second one.
    insert(*b, 11);
    b->Commit();
    EXPECT_EQ(committed(), QStringLiteral("11"));
    EXPECT_TRUE(a->InTransaction());
    EXPECT_EQ(sessions(2), 2) << "one held by A's transaction, one free";

    // B's failed unit rolls back B's statements and leaves A's pending.
    insert(*b, 12);
    // The error spoils the whole unit of B, the insert of 12 included, which is why 12 is in none
    // of the later lists.
    EXPECT_THROW(b->ExecSQL(QStringLiteral("SELECT * FROM \"NO_SUCH_TABLE\"")), EDatabaseError);
    b->Rollback();
    // The keep-alive's probes and the idle end of read-only transactions commit nobody's work.
    EXPECT_TRUE(b->Ping());
    EXPECT_TRUE(a->Ping());
    // The two rows are the suite's own and the committed 11; A's 10 is still pending and B's 12
    // was rolled back.
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM \"NOTA\"")).toInt(), 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(committed(), QStringLiteral("11"));
    ASSERT_TRUE(a->InTransaction());
    EXPECT_EQ(a->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM \"NOTA\" WHERE \"ID\" = 10")).toInt(), 1);
    a->Commit();
    EXPECT_EQ(committed(), QStringLiteral("10,11"));
    EXPECT_EQ(sessions(1), 1) << "the session no transaction needs any more is closed";

    // A savepoint of one connection stays inside its own unit.
    insert(*a, 13);
    insert(*b, 14);
    // Inserting 1 breaks the primary key inside the savepoint. The error reaches the caller, but
    // only the savepoint is undone, so 14 can still be committed.
    EXPECT_THROW(b->RunInSavepoint([&] { insert(*b, 1); }), EDatabaseError);
    b->Commit();
    a->Rollback();
    EXPECT_EQ(committed(), QStringLiteral("10,11,14"));
}

// Both connections are used from one thread. If b waited for a's row lock, a could never reach its
// Commit and the program would stand still.
TEST_F(SharedSessionTest, AWaitForALockThisProgramHoldsEndsInsteadOfHanging) {
    auto a = shared();
    auto b = shared();
    a->ExecSQL(QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = 'a' WHERE \"ID\" = 1"));
    try {
        b->ExecSQL(QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = 'b' WHERE \"ID\" = 1"));
        FAIL() << "the second update must not wait for the first";
    } catch (const EDatabaseError& e) {
        // 55P03 is the code for a lock that could not be obtained, here because the wait was given
        // a limit.
        EXPECT_EQ(e.SqlState(), QStringLiteral("55P03"));
    }
    b->Rollback();
    a->Commit();
    // Without another transaction open, a wait for another workstation has no such limit.
    EXPECT_EQ(b->ExecSQLScalar(QStringLiteral("SELECT current_setting('lock_timeout')")).toString(),
              QStringLiteral("0"));
    b->Rollback();
}

// Three things are kept apart: B's work goes on, A's lost unit must be given up as a whole, and A
// can then start afresh.
TEST_F(SharedSessionTest, ALostSessionTakesOnlyTheUnitItHeld) {
    auto a = shared();
    auto b = shared();
    insert(*a, 20);
    // Asked inside A's open transaction, so the number belongs to the session that holds row 20.
    const qint64 pid = a->ExecSQLScalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ASSERT_TRUE(m_observer
                    ->ExecSQLScalar(QStringLiteral("SELECT pg_terminate_backend(:pid)"),
                                    {{QStringLiteral("pid"), pid}})
                    .toBool());
    // B had nothing pending there and goes on.
    insert(*b, 21);
    b->Commit();
    EXPECT_FALSE(a->Ping());
    EXPECT_TRUE(a->TransactionLost());
    EXPECT_THROW(insert(*a, 22), EDatabaseError) << "nothing of the lost unit runs without the rest";
    // The refused Commit closes the lost unit. The same connection then accepts 23 as a new one,
    // and the final list lacks both 20 and 22.
    EXPECT_THROW(a->Commit(), EDatabaseError);
    insert(*a, 23);
    a->Commit();
    EXPECT_EQ(committed(), QStringLiteral("21,23"));
    EXPECT_EQ(sessions(1), 1);
}

// An advisory lock belongs to a session and can be taken again by that same session. If outra were
// handed venda's session, its attempt would succeed and the lock would keep nobody out.
TEST_F(SharedSessionTest, APinnedSessionKeepsItsSessionLockFromTheOtherConnections) {
    auto venda = shared();
    auto outra = shared();
    const QString trava = QStringLiteral("SELECT pg_try_advisory_lock(7, 42)");
    // Pinning comes before the lock, so that the session taking the lock is the one kept.
    venda->PinSession();
    EXPECT_TRUE(venda->ExecSQLScalar(trava).toBool());
    // A session lock outlives the commit. From here on only the pin, and no open transaction,
    // keeps the session from being shared.
    venda->Commit();
    EXPECT_FALSE(outra->ExecSQLScalar(trava).toBool()) << "another tab of this workstation is refused too";
    outra->Rollback();
    EXPECT_EQ(sessions(2), 2);
    // The unlock must run on the session that took the lock, hence before UnpinSession; on another
    // session it would return false.
    EXPECT_TRUE(venda->ExecSQLScalar(QStringLiteral("SELECT pg_advisory_unlock(7, 42)")).toBool());
    venda->Commit();
    venda->UnpinSession();
    EXPECT_EQ(sessions(1), 1);
}

TEST_F(SharedSessionTest, OnDemandSessionsCloseWhenTheirTransactionEndsAndTakeTheSetupAgain) {
    // connection() hands back an object not yet connected, which leaves room to give the setup
    // statements before Connect.
    auto lista = connection(TSessionMode::SharedOnDemand);
    lista->SessionSetup = {QStringLiteral("SET application_name = 'lista'")};
    lista->Connect();
    // Connected is true although no session is open: in this mode it says that the login was
    // accepted.
    EXPECT_TRUE(lista->Connected());
    EXPECT_EQ(sessions(0), 0);
    // The second round is the real check. Its session is a new one, so finding 'lista' again means
    // that the setup ran once more.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(
            lista->ExecSQLScalar(QStringLiteral("SELECT current_setting('application_name')")).toString(),
            QStringLiteral("lista"));
        EXPECT_EQ(sessions(1), 1);
        lista->Commit();
        EXPECT_EQ(sessions(0), 0);
    }
    // A wrong login is refused at Connect, as with a session of its own.
    auto errada = connection(TSessionMode::SharedOnDemand);
    errada->Password += QStringLiteral("-errada");
    EXPECT_THROW(errada->Connect(), EDatabaseError);
    EXPECT_FALSE(errada->Connected());
}

TEST_F(ConnectionTest, RecorderSeesEveryStatementInOrderWithItsValuesUntilCleared) {
    auto c = connect();
    QStringList sql;
    QList<QVariantList> valores;
    // The recorder receives each statement with its named parameters turned into "?" and the
    // values in the order of those marks.
    c->SetStatementRecorder([&](const QString& s, const QVariantList& v) {
        sql << s;
        valores << v;
    });
    // The map is keyed by name, while the statement uses :t before :id, so the recorded values are
    // 'dois?' and then 2. The question mark inside the value must not be taken for a parameter
    // mark.
    c->ExecSQL(QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = :t WHERE \"ID\" = :id"),
               {{QStringLiteral("id"), 2}, {QStringLiteral("t"), QStringLiteral("dois?")}});
    TDBQuery q(c.get());
    q.SQL.SetText(QStringLiteral("SELECT \"TEXTO\" FROM \"NOTA\" WHERE \"ID\" = :id"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(2);
    // The dataset's SELECT joins the transaction that the update opened, so no second BEGIN is
    // recorded and the total is 4.
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("TEXTO")).AsString(), QStringLiteral("dois?"));
    c->Rollback();
    ASSERT_EQ(sql.size(), 4) << sql.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(sql[0], QStringLiteral("BEGIN"));
    EXPECT_EQ(sql[1], QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = ? WHERE \"ID\" = ?"));
    EXPECT_EQ(valores[1], (QVariantList{QStringLiteral("dois?"), 2}));
    EXPECT_EQ(sql[2], QStringLiteral("SELECT \"TEXTO\" FROM \"NOTA\" WHERE \"ID\" = ?"));
    EXPECT_EQ(valores[2], QVariantList{2});
    EXPECT_EQ(sql[3], QStringLiteral("ROLLBACK"));

    c->SetStatementRecorder({});
    c->ExecSQLScalar(QStringLiteral("SELECT 1"));
    c->Rollback();
    EXPECT_EQ(sql.size(), 4) << "a cleared recorder still saw statements";
}

// The answer to COMMIT lost on the way back (the relay drops it once the server committed): the caller is
// told the outcome is unknown, in the program's words, and the next session learns from the server what
// became of the unit; a unit rolled back is told as such. A session killed inside a unit is told in the
// program's words too, never in the client library's.
TEST_F(ConnectionTest, ACommitWithoutAnswerIsUnknownUntilTheServerTellsItsOutcome) {
    // Only the connections given proxy.port() pass through the relay; those made by connect()
    // reach the server directly.
    talvex::test::ProxyCommit proxy(database()->server().host, database()->server().port);
    ASSERT_TRUE(proxy.isValid());
    for (const TSessionMode modo : {TSessionMode::Own, TSessionMode::Shared}) {
        SCOPED_TRACE(int(modo));
        auto c = connection(modo);
        c->Port = proxy.port();
        c->Connect();
        // Both rows stay committed until the end of the test, so each mode needs its own key.
        const int id = modo == TSessionMode::Own ? 30 : 31;
        c->ExecSQL(QStringLiteral("INSERT INTO \"NOTA\" VALUES (:id, 'trinta')"),
                   {{QStringLiteral("id"), id}});
        // The relay counts lost answers over its whole life. Taking the count before each round
        // lets the second one check for exactly one more.
        const int perdidas = proxy.respostasPerdidas();
        // Armed after the insert was answered, so that the loss strikes the Commit below.
        proxy.perderRespostaDoProximoCommit();
        qint64 unidade = 0;
        try {
            c->Commit();
            // ADD_FAILURE lets the test go on, where FAIL would leave it before rows 30 and 31 are
            // deleted.
            ADD_FAILURE() << "a COMMIT without answer was taken for a success";
        } catch (const ECommitUnknown& e) {
            // The exception carries the number of the transaction, which is the caller's means of
            // asking for its outcome later. 08007 is the code for a transaction whose resolution
            // is unknown.
            unidade = e.Transaction();
            EXPECT_EQ(e.SqlState(), QStringLiteral("08007"));
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A conexão com o banco de dados caiu")))
                << e.what();
        }
        EXPECT_EQ(proxy.respostasPerdidas(), perdidas + 1);
        EXPECT_GT(unidade, 0);
        EXPECT_FALSE(c->InTransaction());
        // Nothing reconnects explicitly here: asking for the outcome has to reach the server again
        // by itself.
        EXPECT_EQ(c->CommitOutcome(unidade), TCommitOutcome::Committed);
        EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("SELECT \"TEXTO\" FROM \"NOTA\" WHERE \"ID\" = :id"),
                                   {{QStringLiteral("id"), id}})
                      .toString(),
                  QStringLiteral("trinta"));
        c->Rollback();

        // A unit the server rolled back, and one it never numbered.
        c->ExecSQL(QStringLiteral("INSERT INTO \"NOTA\" VALUES (40, 'quarenta')"));
        // The number must be read before the Rollback; afterwards txid_current would give that of
        // another transaction.
        const qint64 desfeita = c->ExecSQLScalar(QStringLiteral("SELECT txid_current()")).toLongLong();
        c->Rollback();
        EXPECT_EQ(c->CommitOutcome(desfeita), TCommitOutcome::RolledBack);
        EXPECT_EQ(c->CommitOutcome(0), TCommitOutcome::Unknown);

        // The session killed inside a unit: the next statement says so in the program's words.
        c->ExecSQL(QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = 'x' WHERE \"ID\" = 1"));
        const int pid = c->ExecSQLScalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        auto outra = connect();
        outra->ExecSQLScalar(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
        outra->Rollback();
        try {
            c->ExecSQL(QStringLiteral("UPDATE \"NOTA\" SET \"TEXTO\" = 'y' WHERE \"ID\" = 2"));
            ADD_FAILURE() << "a statement on a killed session succeeded";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A conexão com o banco de dados caiu")))
                << e.what();
            // The client library's own text for this case speaks of the server closing the
            // connection, so the word "server" would betray that it was passed on.
            EXPECT_FALSE(e.Message().contains(QStringLiteral("server"))) << e.what();
        }
        c->Rollback();
    }
    // Removes the two rows that really were committed. Row 40 and the updates above never were.
    auto c = connect();
    c->ExecSQL(QStringLiteral("DELETE FROM \"NOTA\" WHERE \"ID\" IN (30, 31)"));
    c->Commit();
}

// A server (here, the database's own setting) that runs on another zone than this machine: a "timestamp"
// column keeps the wall time the program wrote and reads it back unchanged, and the server's clock reads in
// the machine's zone (before, an instant was stored at the server's wall time and read back hours off, a
// sale's emission month moving at a month's turn).
TEST_F(ConnectionTest, ATimestampKeepsTheMachinesWallTimeWhateverTheServersZone) {
    const QDateTime agora = QDateTime::currentDateTime();
    // Kiritimati is 14 hours ahead of UTC. On a machine with that same offset Pago Pago, 11 hours
    // behind, is taken instead, so the two zones always differ.
    const QString outraZona = agora.offsetFromUtc() == 14 * 3600 ? QStringLiteral("Pacific/Pago_Pago")
                                                                 : QStringLiteral("Pacific/Kiritimati");
    // A setting of the database applies to sessions started after it, so this has to come before
    // connect().
    database()->exec(
        QStringLiteral("ALTER DATABASE \"%1\" SET \"TimeZone\" TO '%2'").arg(database()->name(), outraZona));
    auto c = connect();
    // Late on the last day of the year a shift shows at once: for a machine three hours behind
    // UTC, 17 hours more would give 15:30 on 1 January 2027.
    const QDateTime escrito(QDate(2026, 12, 31), QTime(22, 30, 15));
    const QVariant lido = c->ExecSQLScalar(QStringLiteral("SELECT CAST(:d AS timestamp)"), {{"d", escrito}});
    // The cast turns the instant into wall time by the session's zone, so it matches the machine's
    // clock only if the session was set to the machine's zone.
    const QVariant relogio = c->ExecSQLScalar(QStringLiteral("SELECT CAST(now() AS timestamp)"));
    c->Rollback();
    // Reset before the checks, so that the setting does not reach the sessions of later tests.
    database()->exec(QStringLiteral("ALTER DATABASE \"%1\" RESET \"TimeZone\"").arg(database()->name()));
    EXPECT_EQ(lido.toDateTime(), escrito);
    // Two minutes leave room for clocks that differ a little, while a wrong zone would be off by
    // far more.
    EXPECT_LT(qAbs(relogio.toDateTime().secsTo(QDateTime::currentDateTime())), 120)
        << relogio.toDateTime().toString(Qt::ISODate).toStdString();
}
