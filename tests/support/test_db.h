#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace talvex::test {

// Where the test cluster of scripts/test-db listens, as it exports it.
struct ServerParams {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString templateDb; // database holding db/base-schema.sql, cloned per suite
    // The workstations' service login the base schema makes (no right on work tables), and the server log.
    QString serviceUser;
    QString servicePassword;
    QString logFile;
};

// Reads the TALVEX_TEST_PG* variables; a missing variable fails the calling test.
ServerParams serverParams();

// A fresh database cloned from the template, dropped again when the object goes.
// Each suite owns its own, so suites never see each other's rows.
class TestDatabase {
public:
    explicit TestDatabase(const QString& purpose = QString());
    // A database of exactly this name (for code that derives database names itself, such as "EMPRESA" +
    // suffix).
    static std::unique_ptr<TestDatabase> named(const QString& exactName);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_name; }
    const ServerParams& server() const { return m_server; }
    bool isValid() const { return m_valid; }

    // A QtSql connection to this database under the given connection name (service login).
    QSqlDatabase open(const QString& connectionName) const;

    // Runs one statement on the database as the service login; fails the test on error.
    void exec(const QString& sql) const;

private:
    struct Exact {};
    TestDatabase(const QString& exactName, Exact);
    void create();

    ServerParams m_server;
    QString m_name;
    QString m_adminConnection;
    bool m_valid = false;
};

} // namespace talvex::test
