#pragma once

// The server sessions that this thread's shared connections of one login use in turn (internal to the
// connection).

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDBConnection;

namespace talvex::db {

// What a session is opened with.
struct SessionSettings {
    QString HostName;
    int Port = 5432;
    QString Database;
    QString User;
    QString Password;
    QString LibraryLocation;
    QStringList Properties;
    QStringList Setup; // statements run on every new session
    bool KeepIdle = true;

    QString Key() const;
};

// Opens the QtSql connection `name` as a new server session (read committed, the setup statements run);
// false with the failure in `error`, the connection then closed.
bool OpenSession(const QString& name, const SessionSettings& settings, QSqlError& error);

// A session is held by one connection from the first statement of its transaction to its end; nobody else
// runs a statement there meanwhile. A connection that needs a session while every open one is held gets a
// new one. When a session is released, it stays open only as the one idle session of the pool (none for a
// pool that keeps no idle session).
class SessionPool {
public:
    // This thread's pool for the settings, made when there is none.
    static std::shared_ptr<SessionPool> Of(const SessionSettings& settings);
    explicit SessionPool(const SessionSettings& settings);
    ~SessionPool();
    SessionPool(const SessionPool&) = delete;
    SessionPool& operator=(const SessionPool&) = delete;

    // A session for holder's transaction: `preferred` when it is free, else any free one, else a new one.
    // Returns its id, or 0 with the failure in error.
    int Hold(const TDBConnection* holder, int preferred, QSqlError& error);
    // A session to run a statement outside a transaction, without holding it.
    int Use(int preferred, QSqlError& error);
    // The session a statement outside a transaction would run on, as it is (also one that no longer
    // answers), for a probe of the connection.
    int Probe(int preferred, QSqlError& error);
    void Release(int id);
    // The session no longer answers: it is closed once nobody holds it.
    void MarkBroken(int id);
    // Closes the free sessions that no longer answer (found by a plain query).
    void DropDeadFreeSessions();
    QString Name(int id) const;
    // Another connection's transaction holds a session: a lock it keeps may be waited for by this one, which
    // the program's single thread could not end.
    bool OthersInTransaction(const TDBConnection* holder) const;
    bool KeepsIdleSession() const { return m_settings.KeepIdle; }

private:
    struct Session {
        int id = 0;
        QString name;
        const TDBConnection* holder = nullptr;
        bool broken = false;
    };
    Session* find(int id);
    const Session* find(int id) const;
    Session* freeSession(int preferred);
    Session* open(QSqlError& error);
    void close(int id);
    void dropBrokenFree();

    SessionSettings m_settings;
    QString m_key;
    std::vector<Session> m_sessions;
    int m_nextId = 1;
};

} // namespace talvex::db
