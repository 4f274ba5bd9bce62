/*
 * Drives Tdm against PostgreSQL test databases that the fixture sets up once for the suite: a
 * company list and two databases with company data. A test gets its own ini file and dialog
 * script, builds a Tdm with novo() and, in most cases, logs in with entrar(). The keep-alive tests
 * break the transaction or the sessions and then call the timer handler directly instead of
 * waiting for a tick. The databases are shared by the tests, so rows that a test commits have to
 * be removed before the next one counts them.
 */
#include "data/tdm.h"
#include "data/utils.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "test_db.h"
#include "utils_sntp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using talvex::test::TestDatabase;

namespace {

// Runs one statement with bound values on the database, as the service login.
void execComValores(const TestDatabase& db, const QString& sql, const QVariantList& valores) {
    // Qt keeps connections in a table keyed by name, so a random name keeps this one from
    // replacing another that is open.
    const QString nome = QStringLiteral("tdm-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The block destroys the connection object and the query before removeDatabase() runs; Qt
        // requires that no copy of the connection is still in use then.
        QSqlDatabase c = db.open(nome);
        QSqlQuery q(c);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        c.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// The box of a failed connection names the cause and what to do; the server's own text goes to the log.
bool comeca(const QStringList& textos, int i, const QString& inicio) {
    return i < textos.size() && textos[i].startsWith(inicio);
}

// Holds the shared databases and, per test, a new ini file and dialog script. The ini leads to the
// company list and to s_work. The rows of the list then decide where a company works: company 1
// names no database and stays on s_work, company 2 names s_own.
class TdmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_work = std::make_unique<TestDatabase>(QStringLiteral("tdm"));
        s_own = std::make_unique<TestDatabase>(QStringLiteral("tdm-own"));
        // The process id keeps the list databases of test programs running at the same time apart.
        s_suffix = QStringLiteral("_tdm_%1").arg(QCoreApplication::applicationPid());
        // Tdm puts EMPRESA in front of the suffix it reads from the ini, so the database must be
        // created under that same full name.
        s_empresa = TestDatabase::named(QStringLiteral("EMPRESA") + s_suffix);
        // The login name also needs a CADUSER row, because ConectaBD loads the user's permissions.
        // The loop below seeds both databases, so a login finds two permission rows with either
        // company.
        const QString user = s_work->server().user;
        s_empresa->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES )"
                                       R"((1, 'Loja Um', '11.222.333/0001-81'))"));
        execComValores(
            *s_empresa,
            QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "DATABASE_NAME", "DATABASE_HOST") )"
                           R"(VALUES (2, 'Loja Dois', ?, ?))"),
            {s_own->name(), s_own->server().host});
        for (TestDatabase* db : {s_work.get(), s_own.get()}) {
            execComValores(*db,
                           QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") )"
                                          R"(VALUES (7, ?, 'admin'))"),
                           {user});
            db->exec(
                QStringLiteral(R"(INSERT INTO "CADPERMISSAO" ("CODUSER", "DESCRICAO", "PM_SELECT") VALUES )"
                               R"((7, 'Clientes', 'S'), (7, 'Produtos', 'S'))"));
        }
        s_own->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME") VALUES (1, 'só no banco próprio'))"));
    }
    static void TearDownTestSuite() {
        s_empresa.reset();
        s_own.reset();
        s_work.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_iniPath = m_dir.filePath(QStringLiteral("Talvex.ini"));
        // A new file per test lets one test spoil the port or the list name without affecting the
        // next.
        TIniFile ini(m_iniPath);
        const auto& srv = s_work->server();
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("HOST"), srv.host);
        ini.WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), srv.port);
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("EMPRESA"), s_suffix);
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("CAMINHO"), s_work->name());
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
    }

    // The constructor already reads the library location and the time server, so a test that
    // changes these must write the ini before calling novo(). The service login is filled in
    // before any ConectaBD call.
    std::unique_ptr<Tdm> novo() {
        auto d = std::make_unique<Tdm>(m_iniPath);
        d->LoginServico = {s_work->server().user, s_work->server().password};
        return d;
    }

    // IdEmpresa is set first because ConectaBD takes the company from it. The user is the one
    // seeded in CADUSER.
    bool entrar(Tdm& d, int empresa = 1) {
        d.IdEmpresa = empresa;
        return d.ConectaBD(s_work->server().user, s_work->server().password);
    }

    // Ends every session of the database, as a server restart would.
    static void derrubarSessoes(const TestDatabase& db) {
        // pg_stat_activity covers the whole server, hence the filter by database. The session
        // running this statement is in that database too and is left out, or it would end itself
        // halfway through.
        execComValores(
            db,
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND "
                           "pid <> pg_backend_pid()"),
            {db.name()});
    }

    static std::unique_ptr<TestDatabase> s_work, s_own, s_empresa;
    static QString s_suffix;
    QTemporaryDir m_dir;
    QString m_iniPath;
    // Created anew for each test, so the counts start at zero. Within a test Messages() and
    // Shown() keep the earlier boxes, and answers must be queued before the box appears.
    ScopedScriptedDialogs m_dialogs;
};

std::unique_ptr<TestDatabase> TdmTest::s_work, TdmTest::s_own, TdmTest::s_empresa;
QString TdmTest::s_suffix;

TEST_F(TdmTest, ConectaBDReadsCompanyAndUserRowsFromTheIniDatabase) {
    auto d = novo();
    EXPECT_EQ(dm, d.get());
    // The keep-alive waits for the login.
    EXPECT_FALSE(d->TimerBD->isActive());
    EXPECT_EQ(d->TimerBD->interval(), 5000);
    // The login window lists the companies through the same query.
    d->ZQEmpresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" order by "RAZAOSOC")"));
    ASSERT_TRUE(entrar(*d));
    EXPECT_TRUE(m_dialogs->Messages().isEmpty());
    EXPECT_EQ(d->ZConnectionEMPRESA->Database, QStringLiteral("EMPRESA") + s_suffix);
    EXPECT_EQ(d->ZConnectionDB->Database, s_work->name());
    EXPECT_EQ(d->ZConnectionAUT->Database, s_work->name());
    EXPECT_TRUE(d->ZConnectionAUT->Connected());

    // CADEMP holds two companies. One row here shows that the login replaced the listing SQL set
    // above, which would give two rows with Loja Dois first.
    ASSERT_EQ(d->ZQEmpresa->RecordCount(), 1);
    EXPECT_EQ(d->ZQEmpresa->FieldByName(QStringLiteral("RAZAOSOC")).AsString(), QStringLiteral("Loja Um"));
    // One row per permission of the user; the gate finds them by description.
    EXPECT_EQ(d->ZQCadUser->RecordCount(), 2);
    EXPECT_TRUE(d->ZQCadUser->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Produtos")));
    EXPECT_EQ(d->ZQCadUser->FieldByName(QStringLiteral("GRUPO")).AsString(), QStringLiteral("admin"));
    // With AutoCommit off, a write opens a transaction that lasts until Commit() or Rollback();
    // the keep-alive tests build on this.
    EXPECT_FALSE(d->ZConnectionDB->AutoCommit);
}

TEST_F(TdmTest, CompanyWithItsOwnDatabaseSendsWorkAndUpkeepThere) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d, 2));
    EXPECT_EQ(d->ZConnectionDB->Database, s_own->name());
    EXPECT_EQ(d->ZConnectionAUT->Database, s_own->name());
    EXPECT_EQ(d->ZConnectionDB->HostName, s_own->server().host);
    EXPECT_EQ(d->ZConnectionDB->Port, s_own->server().port);
    // The checks above show what was configured. This row exists in s_own alone, so it shows which
    // database really answers.
    EXPECT_EQ(d->ZConnectionDB->ExecSQLScalar(QStringLiteral(R"(SELECT "NOME" FROM "CADCLI")")).toString(),
              QStringLiteral("só no banco próprio"));
}

TEST_F(TdmTest, ConectaBDFailureShowsTheBoxAndReturnsFalse) {
    auto d = novo();
    m_dialogs->Answer(mrOk);
    d->IdEmpresa = 1;
    EXPECT_FALSE(d->ConectaBD(s_work->server().user, QStringLiteral("senha errada")));
    ASSERT_EQ(m_dialogs->Shown().size(), 1u);
    EXPECT_TRUE(m_dialogs->Shown()[0].text.startsWith(QStringLiteral("Senha ou usuário inválido!")))
        << m_dialogs->Shown()[0].text.toStdString();
    EXPECT_EQ(m_dialogs->Shown()[0].title, QStringLiteral("Módulo de Dados"));
    EXPECT_EQ(m_dialogs->Shown()[0].type, mtError);
    EXPECT_FALSE(d->ZConnectionDB->Connected());

    // A company-list database that does not exist is named.
    d->Ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("EMPRESA"), QStringLiteral("_nao_existe"));
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(entrar(*d));
    ASSERT_EQ(m_dialogs->Messages().size(), 2);
    EXPECT_TRUE(comeca(m_dialogs->Messages(), 1,
                       QStringLiteral("O banco de dados \"EMPRESA_nao_existe\" não existe no servidor")))
        << m_dialogs->Messages().last().toStdString();
}

TEST_F(TdmTest, KeepAliveRollsBackAnAbortedTransactionAndSaysSo) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d));

    // A healthy open transaction is left alone.
    d->ZConnectionDB->ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'A'))"));
    d->TimerBDTimer();
    EXPECT_TRUE(d->ZConnectionDB->InTransaction());
    EXPECT_TRUE(m_dialogs->Messages().isEmpty());
    // Row 1 must go too, because the count at the end covers the whole table.
    d->ZConnectionDB->Rollback();

    // A screen's failed statement leaves the transaction aborted.
    d->ZConnectionDB->ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (2, 'B'))"));
    // In PostgreSQL an error aborts the open transaction: further statements are refused until a
    // rollback, and row 2 can no longer be committed.
    EXPECT_THROW(d->ZConnectionDB->ExecSQL(QStringLiteral(R"(SELECT * FROM "NAO_EXISTE")")), EDatabaseError);
    m_dialogs->Answer(mrOk);
    d->TimerBDTimer();

    EXPECT_FALSE(d->ZConnectionDB->InTransaction());
    ASSERT_EQ(m_dialogs->Shown().size(), 1u);
    EXPECT_EQ(m_dialogs->Shown()[0].type, mtWarning);
    EXPECT_TRUE(m_dialogs->Shown()[0].text.contains(QStringLiteral("descartadas")));
    // The next statement works again, and the discarded row is not there.
    EXPECT_EQ(d->ZConnectionDB->ExecSQLScalar(QStringLiteral(R"(SELECT count(*) FROM "CADGRUPO")")).toInt(),
              0);
    EXPECT_TRUE(d->TimerBD->isActive());
    d->ZConnectionDB->Rollback();
}

TEST_F(TdmTest, KeepAliveReconnectsAndReopensTheScreensDatasets) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d));
    s_work->exec(
        QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'Ana'), (2, 'Beto'))"));

    // A screen's query on the work connection, a closed one, and a query of the data-access frame.
    TDBQuery tela(d->ZConnectionDB.get());
    tela.SQL.SetText(QStringLiteral(R"(select * from "CADVEND" order by "CODVEND")"));
    tela.Open();
    tela.Last();
    // Tdm does not own this connection, so it has to be registered for the keep-alive to look
    // after it. It uses the work database, so its session is ended together with Tdm's.
    TDBConnection frame;
    frame.HostName = s_work->server().host;
    frame.Port = s_work->server().port;
    frame.Database = s_work->name();
    frame.User = s_work->server().user;
    frame.Password = s_work->server().password;
    frame.Connect();
    Tdm::RegistrarConexao(&frame);
    TDBQuery frameQuery(&frame);
    frameQuery.SQL.SetText(QStringLiteral(R"(select count(*) as n from "CADVEND")"));
    frameQuery.Open();
    d->ZQCadVend->Open();

    derrubarSessoes(*s_work);
    // Confirms that both sessions are gone; otherwise the checks after the tick could pass without
    // a reconnection.
    ASSERT_FALSE(d->ZConnectionDB->Ping());
    ASSERT_FALSE(frame.Ping());
    d->TimerBDTimer();

    // Nothing was written on the work connection, so no loss has to be reported and the recovery
    // is silent.
    EXPECT_TRUE(m_dialogs->Messages().isEmpty());
    EXPECT_TRUE(d->ZConnectionDB->Connected());
    EXPECT_TRUE(d->ZConnectionDB->Ping());
    ASSERT_TRUE(tela.Active());
    EXPECT_EQ(tela.RecordCount(), 2);
    EXPECT_EQ(d->ZQCadUser->RecordCount(), 2);
    EXPECT_TRUE(frame.Ping());
    EXPECT_TRUE(frameQuery.Active());
    EXPECT_EQ(frameQuery.FieldByName(QStringLiteral("n")).AsInteger(), 2);
    EXPECT_TRUE(d->TimerBD->isActive());

    // Locals are destroyed in reverse order, so frame goes before d and has to be unregistered
    // while it still exists.
    Tdm::RemoverConexao(&frame);
    s_work->exec(QStringLiteral(R"(DELETE FROM "CADVEND")"));
}

TEST_F(TdmTest, ABackendKilledInsideAUnitIsReportedAndTheRestOfTheUnitNeverCommitsAlone) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d));
    TDBConnection& c = *d->ZConnectionDB;
    // A screen is editing a row it has not saved.
    s_work->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (9, 'Ana'))"));
    TDBQuery tela(&c);
    tela.SQL.SetText(QStringLiteral(R"(select * from "CADVEND" where "CODVEND" = 9)"));
    tela.Open();
    tela.Edit();
    tela.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Ana digitada"));

    // The first write of a unit, then the server ends the session (as pg_terminate_backend does).
    c.ExecSQL(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (31, 'primeira'))"));
    derrubarSessoes(*s_work);
    m_dialogs->Answer(mrOk);
    d->TimerBDTimer();

    ASSERT_EQ(m_dialogs->Shown().size(), 1u) << m_dialogs->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_dialogs->Shown()[0].type, mtWarning);
    EXPECT_TRUE(m_dialogs->Shown()[0].text.contains(QStringLiteral("transação em andamento foi perdida")))
        << m_dialogs->Shown()[0].text.toStdString();
    EXPECT_TRUE(m_dialogs->Shown()[0].text.contains(QStringLiteral("NÃO foram gravadas")));
    EXPECT_TRUE(c.Connected());
    // The unsaved edit is still there, still unsaved.
    EXPECT_EQ(tela.State(), TDataSetState::dsEdit);
    EXPECT_EQ(tela.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana digitada"));

    // The rest of the unit: its second write and its commit fail, with the reason.
    try {
        // The session is new and working. If this write ran, it would open a fresh transaction,
        // and the Commit() after it would store row 32 without row 31, half of the unit.
        c.ExecSQL(
            QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (32, 'segunda'))"));
        ADD_FAILURE() << "the second write ran on its own";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("caiu no meio de uma transação")))
            << e.Message().toStdString();
    }
    // The failed commit ends the lost unit; after it the connection takes statements again, as row
    // 33 shows.
    EXPECT_THROW(c.Commit(), EDatabaseError);
    {
        // A separate session sees committed rows alone, so zero means that neither write was
        // stored. The block again ends before removeDatabase().
        QSqlDatabase adm = s_work->open(QStringLiteral("tdm-contar"));
        QSqlQuery q(adm);
        ASSERT_TRUE(
            q.exec(QStringLiteral(R"(select count(*) from "CADGRUPO" where "CODGRUPO" in (31, 32))")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tdm-contar"));
    // Once the unit is over, the connection works again.
    c.ExecSQL(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (33, 'depois'))"));
    // Undoes row 33, so CADGRUPO stays empty for the test that counts all its rows.
    c.Rollback();
    tela.Cancel();
    s_work->exec(QStringLiteral(R"(DELETE FROM "CADVEND")"));
}

TEST_F(TdmTest, ErrorsOfAClosedConnectionCarryAText) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d));
    d->ZConnectionDB->ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (41, 'x'))"));
    d->ZConnectionDB->Handle().close();
    try {
        d->ZConnectionDB->Commit();
        ADD_FAILURE() << "a commit on a closed handle passed";
    } catch (const EDatabaseError& e) {
        // Trimming makes a message of blanks count as empty, so the error must carry readable
        // text.
        EXPECT_FALSE(e.Message().trimmed().isEmpty());
    }
}

TEST_F(TdmTest, KeepAliveKeepsTryingWhileTheServerIsAway) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d));
    // The server "goes away": its sessions end and the configured port leads nowhere.
    d->Ini->WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), 1);
    derrubarSessoes(*s_work);
    derrubarSessoes(*s_empresa);

    // One answer for each of the two failing ticks; the third has none because it must show no
    // box.
    m_dialogs->Answer(mrOk);
    m_dialogs->Answer(mrOk);
    d->TimerBDTimer();
    // If a failed attempt stopped the timer, nothing would reconnect once the server is back.
    EXPECT_TRUE(d->TimerBD->isActive());
    d->TimerBDTimer();
    ASSERT_EQ(m_dialogs->Messages().size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(comeca(m_dialogs->Messages(), i,
                           QStringLiteral("Não foi possível conectar ao servidor de banco de dados")))
            << m_dialogs->Messages()[i].toStdString();
    EXPECT_TRUE(d->TimerBD->isActive());

    // Back again: the next tick reconnects with the same user and company.
    d->Ini->WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), s_work->server().port);
    d->TimerBDTimer();
    EXPECT_EQ(m_dialogs->Shown().size(), 2u);
    EXPECT_TRUE(d->ZConnectionDB->Connected());
    EXPECT_EQ(d->ZQEmpresa->FieldByName(QStringLiteral("CODEMP")).AsInteger(), 1);
}

TEST_F(TdmTest, LibraryLocationGoesToTheThreeCoreConnections) {
    {
        auto d = novo();
        EXPECT_TRUE(d->ZConnectionDB->LibraryLocation.isEmpty());
    }
    // The location is read during construction, so no login is needed and the directory merely
    // serves as a recognisable path.
    TIniFile(m_iniPath).WriteString(QStringLiteral("LIBRARY"), QStringLiteral("LOCATION"), m_dir.path());
    auto d = novo();
    EXPECT_EQ(d->ZConnectionDB->LibraryLocation, m_dir.path());
    EXPECT_EQ(d->ZConnectionAUT->LibraryLocation, m_dir.path());
    EXPECT_EQ(d->ZConnectionEMPRESA->LibraryLocation, m_dir.path());
    EXPECT_TRUE(d->FDConnectionDB->LibraryLocation.isEmpty());
}

TEST_F(TdmTest, SharedQueriesOpenAndManifestationRowsCarryTheInvoiceNumber) {
    auto d = novo();
    ASSERT_TRUE(entrar(*d));
    // The first key is a 44-digit NF-e access key whose digits 26 to 34 are the invoice number:
    // 000001234 is read as 1234. The second row has no digits to cut.
    s_work->exec(QStringLiteral(R"(INSERT INTO "MANIFESTACAO_DESTINATARIO" ("CH_DFE", "DH_EMI") VALUES )"
                                R"(('35261211222333000181550010000012341000012345', '2026-12-01'), )"
                                R"(('', '2026-12-02'))"));

    for (TDBQuery* q : {d->ZQPermissaoInterface.get(), d->ZTIBPTAX.get(), d->ZQCadVend.get(),
                        d->ZQConsChContPagar.get(), d->ZQConsChContReceber.get(), d->ZQParamNF.get(),
                        d->ZQAutXML.get(), d->ZQEstoqueProduto.get(), d->ZQUltimaParcela.get()}) {
        EXPECT_NO_THROW(q->Open()) << q->SQL.Text().toStdString();
        q->Close();
    }

    d->ZQManifestDest->Open();
    ASSERT_EQ(d->ZQManifestDest->RecordCount(), 2);
    EXPECT_EQ(d->ZQManifestDest->FieldByName(QStringLiteral("nNFe")).AsInteger(), 1234);
    d->ZQManifestDest->Next();
    // Without a key the number is null, not zero. The checks rely on the 1234 row coming first.
    EXPECT_TRUE(d->ZQManifestDest->FieldByName(QStringLiteral("nNFe")).IsNull());
    d->ZQManifestDest->Close();
    d->ZConnectionDB->Rollback();
    s_work->exec(QStringLiteral(R"(DELETE FROM "MANIFESTACAO_DESTINATARIO")"));
}

TEST_F(TdmTest, InternetTimeArrivesInTheBackground) {
    const QDateTime when(QDate(2026, 12, 15), QTime(12, 0, 0), Qt::UTC);
    // The responder must be listening before Tdm is built, because the constructor starts the
    // request; this test never logs in.
    talvex::test::SntpResponder server(talvex::test::sntpAnswer(when));
    TIniFile(m_iniPath).WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"),
                                    server.server());
    auto d = novo();
    // Polls in steps of 10 ms for at most five seconds. The sleep handles no events, so the time
    // has to arrive through another thread.
    QDeadlineTimer limite(5000);
    while (!d->DataHoje().isValid() && !limite.hasExpired())
        QThread::msleep(10);
    // The answer carries a fraction of half a second, hence the extra 500 ms. Comparing in UTC
    // leaves the machine's time zone out.
    EXPECT_EQ(d->DataHoje().toUTC(), when.addMSecs(500));
}

// A resolver that never answers (a shop PC with a dead one) holds up neither the start nor the login; the
// date stays unknown and nothing is said. No lookup leaves the machine: the resolver is the test's.
TEST_F(TdmTest, ADeadResolverDelaysNeitherTheStartNorTheLogin) {
    // Gate between the test and the lookup: pedida tells that the lookup has begun, solta lets it
    // end. Both are used under m.
    struct Trava {
        std::mutex m;
        std::condition_variable cv;
        bool pedida = false, solta = false;
    };
    auto trava = std::make_shared<Trava>();
    // The hook is static and so holds for the whole process; it must be cleared at the end.
    TUtils::ResolverServidorHora = [trava](const QString&) -> QStringList {
        std::unique_lock g(trava->m);
        trava->pedida = true;
        trava->cv.notify_all();
        // The predicate copes with spurious wake-ups and with a release that comes before the
        // wait.
        trava->cv.wait(g, [&] { return trava->solta; });
        return {};
    };
    TIniFile(m_iniPath).WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"),
                                    QStringLiteral("relogio.loja"));
    auto d = novo();
    {
        // The login proves something when the lookup is already hanging, so the test first waits,
        // up to ten seconds, until the resolver has been entered.
        std::unique_lock g(trava->m);
        ASSERT_TRUE(trava->cv.wait_for(g, std::chrono::seconds(10), [&] { return trava->pedida; }));
    }
    EXPECT_TRUE(entrar(*d)); // while the name is still being looked up
    EXPECT_FALSE(d->DataHoje().isValid());
    EXPECT_TRUE(m_dialogs->Messages().isEmpty());
    {
        std::lock_guard g(trava->m);
        trava->solta = true;
    }
    trava->cv.notify_all();
    TUtils::ResolverServidorHora = nullptr;
}

} // namespace
