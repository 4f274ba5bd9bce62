/*
 * Gives each test suite its own PostgreSQL database, cloned from a template and dropped when the
 * owning object goes. The cluster's address and logins come from environment variables, and each
 * object keeps one registered admin connection from creation to destruction. The admin connection
 * goes to the "postgres" database, since a session cannot drop the database it is connected to.
 * Failures are recorded in GoogleTest without throwing, so a caller that depends on the database
 * has to check isValid() or the opened connection.
 */
#include "test_db.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimeZone>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

namespace talvex::test {

namespace {

QString env(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// CREATE and DROP DATABASE take no bound parameters, so names are spliced into the SQL. Inner
// quotes are doubled: a"b becomes "a""b".
QString quoteIdent(const QString& id) {
    QString q = id;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Registers the connection under connectionName for the whole process and returns it even when
// opening failed. The caller checks isOpen() and later removes the name.
QSqlDatabase connectTo(const ServerParams& s, const QString& db, const QString& connectionName) {
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    c.setHostName(s.host);
    c.setPort(s.port);
    c.setUserName(s.user);
    c.setPassword(s.password);
    c.setDatabaseName(db);
    // On the machine's clock, as the program's own sessions are: the rows a fixture writes with the
    // server's now() are this machine's wall time, whatever zone the cluster was made in.
    if (c.open()) {
        QSqlQuery q(c);
        // A plain SET cannot take a bound value, while set_config can. The last argument, false,
        // makes the setting last for the session and not just the transaction.
        q.prepare(QStringLiteral("SELECT pg_catalog.set_config('TimeZone', ?, false)"));
        q.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        q.exec();
    }
    return c;
}

} // namespace

ServerParams serverParams() {
    ServerParams s;
    s.host = env("TALVEX_TEST_PGHOST");
    // toInt() gives 0 for a missing or non-numeric port, which the check below counts as not set.
    s.port = env("TALVEX_TEST_PGPORT").toInt();
    s.user = env("TALVEX_TEST_PGUSER");
    s.password = env("TALVEX_TEST_PGPASSWORD");
    s.templateDb = env("TALVEX_TEST_TEMPLATE");
    s.serviceUser = env("TALVEX_TEST_SERVICE_USER");
    s.servicePassword = env("TALVEX_TEST_SERVICE_PASSWORD");
    s.logFile = env("TALVEX_TEST_PGLOG");
    if (s.host.isEmpty() || s.port == 0 || s.user.isEmpty() || s.templateDb.isEmpty())
        ADD_FAILURE() << "The test cluster is not set: run the tests through scripts/test (or eval "
                         "\"$(scripts/test-db env <folder>)\").";
    return s;
}

// Builds a name such as t_suite_purpose_4711_0 from the executable, the purpose, the process id
// and a counter. The process id separates executables running side by side, and the counter
// separates objects within one process.
TestDatabase::TestDatabase(const QString& purpose) : m_server(serverParams()) {
    static std::atomic<int> counter{0};
    QString stem = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    if (!purpose.isEmpty())
        stem += QLatin1Char('_') + purpose;
    stem = stem.toLower();
    for (QChar& ch : stem)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_')))
            ch = QLatin1Char('_');
    // Cutting the stem to 40 characters leaves room for the id and the counter, which carry the
    // uniqueness, within PostgreSQL's 63-byte limit on names.
    m_name = QStringLiteral("t_%1_%2_%3").arg(stem.left(40)).arg(::getpid()).arg(counter++);
    create();
}

// The name is used as given, so two live objects must not share it: create() starts by dropping
// any database of that name.
TestDatabase::TestDatabase(const QString& exactName, Exact) : m_server(serverParams()), m_name(exactName) {
    create();
}

std::unique_ptr<TestDatabase> TestDatabase::named(const QString& exactName) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<TestDatabase>(new TestDatabase(exactName, Exact{}));
}

void TestDatabase::create() {
    m_adminConnection = QStringLiteral("test-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // serverParams() has already failed the test here; m_valid stays false and no connection is
    // registered.
    if (m_server.templateDb.isEmpty())
        return;
    {
        QSqlDatabase admin = connectTo(m_server, QStringLiteral("postgres"), m_adminConnection);
        if (!admin.isOpen()) {
            ADD_FAILURE() << "cannot reach the test cluster: " << admin.lastError().text().toStdString();
        } else {
            QSqlQuery q(admin);
            // Silences the notice that DROP ... IF EXISTS sends when there is nothing to drop.
            q.exec(QStringLiteral("SET client_min_messages = warning"));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quoteIdent(m_name));
            // Two suites cloning the same template at the same moment can collide; try again briefly.
            for (int attempt = 0; attempt < 20; ++attempt) {
                if (q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                               .arg(quoteIdent(m_name), quoteIdent(m_server.templateDb)))) {
                    m_valid = true;
                    break;
                }
                // SQLSTATE 55006 means the object is in use, here the template. Any other error
                // would only repeat, so it ends the loop at once.
                if (q.lastError().nativeErrorCode() != QLatin1String("55006"))
                    break;
                // The pauses grow from 100 ms to 1050 ms, about 11.5 seconds over all twenty
                // attempts.
                QThread::msleep(100 + 50 * attempt);
            }
            // A clone starts with the server's default rights on the database; the base schema takes
            // temporary objects away from everybody in the database it runs in, and so does the clone.
            if (!m_valid) {
                ADD_FAILURE() << "cannot create test database " << m_name.toStdString() << ": "
                              << q.lastError().text().toStdString();
            } else if (!q.exec(QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC")
                                   .arg(quoteIdent(m_name)))) {
                ADD_FAILURE() << q.lastError().text().toStdString();
            }
        }
    }
}

TestDatabase::~TestDatabase() {
    {
        // Passing false fetches the connection without opening it. It is invalid when create()
        // returned before registering one.
        QSqlDatabase admin = QSqlDatabase::database(m_adminConnection, false);
        if (admin.isValid() && (admin.isOpen() || admin.open()) && m_valid) {
            QSqlQuery q(admin);
            // FORCE ends sessions still connected, so a connection left open by a test does not
            // block the drop.
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(m_name)));
        }
        admin.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery still using the connection when it is removed, hence
    // the inner block above.
    QSqlDatabase::removeDatabase(m_adminConnection);
}

// A failed open is recorded and the closed connection is still returned. The connection name stays
// registered until the caller removes it.
QSqlDatabase TestDatabase::open(const QString& connectionName) const {
    QSqlDatabase c = connectTo(m_server, m_name, connectionName);
    EXPECT_TRUE(c.isOpen()) << c.lastError().text().toStdString();
    return c;
}

// Every call uses its own short-lived connection, so the statement runs outside whatever
// transaction the test has open elsewhere.
void TestDatabase::exec(const QString& sql) const {
    const QString cn = QStringLiteral("test-exec-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase c = connectTo(m_server, m_name, cn);
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        c.close();
    }
    QSqlDatabase::removeDatabase(cn);
}

} // namespace talvex::test
