#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QObject;
class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class TDataSet;
namespace talvex::db {
class SessionPool;
}

// Why a connection could not be made, read from the client's or the server's text (the server sends no
// code before the session exists).
enum class TConnectFailure {
    Refused,         // wrong user or password, or the server refuses that user
    Unreachable,     // no server at that address and port
    TimedOut,        // something answered the connection but not as a server, within the time-out
    MissingDatabase, // the server has no database of that name
    Other,
};
TConnectFailure ClassifyConnectFailure(const QString& text);

// How a connection reaches the server.
enum class TSessionMode {
    Own,    // a session of its own for as long as it is connected
    Shared, // the sessions of this thread's shared connections with the same login and options, in turn
    SharedOnDemand, // as Shared, but no session stays open while no transaction needs one
};

// One PostgreSQL connection (a named QtSql QPSQL connection of its own). Without AutoCommit, the first
// statement after a Commit or Rollback opens a transaction that stays open until the next Commit or Rollback;
// isolation is read committed. Such an implicit transaction that has only read, and set no setting, lock or
// cursor of its own, is ended as soon as the program is back in its event loop, so that an idle program holds
// no transaction and no lock; one that wrote waits for its Commit or Rollback. A transaction begun with
// StartTransaction is always left to its owner.
//
// Shared connections of one login take turns on a few server sessions: a transaction holds one session from
// its first statement to its Commit or Rollback, and no other connection's statement runs there meanwhile;
// one that needs a session while every open one is held gets another. So a commit carries its own
// connection's statements only, and a workstation holds one idle session plus one per transaction open at
// that moment, whatever the number of connections.
// What became of a unit whose Commit raised ECommitUnknown, as the server tells on a new session.
enum class TCommitOutcome { Committed, RolledBack, Unknown };

class TDBConnection {
public:
    explicit TDBConnection(const QString& connectionName = QString());
    ~TDBConnection();
    TDBConnection(const TDBConnection&) = delete;
    TDBConnection& operator=(const TDBConnection&) = delete;

    QString HostName;
    int Port = 5432;
    QString Database;
    QString User;
    QString Password;
    // Folder searched first for the database driver plugin (sqldrivers/), set before the first Connect.
    QString LibraryLocation;
    // Extra libpq connection options, one "key=value" per entry (connect_timeout=5, sslmode=require, ...).
    QStringList Properties;
    bool AutoCommit = false;
    // Set before Connect.
    TSessionMode SessionMode = TSessionMode::Own;
    // Statements run on every new session of this connection (a role to take), set before Connect.
    QStringList SessionSetup;

    const QString& ConnectionName() const { return m_name; }
    void Connect();
    void Disconnect();
    bool Connected() const;
    void SetConnected(bool value) { value ? Connect() : Disconnect(); }

    void StartTransaction();
    void Commit();
    // Commits and goes on inside a new transaction at once.
    void CommitRetaining();
    void Rollback();
    // After a Commit that raised ECommitUnknown: opens a new session and asks the server whether the unit
    // numbered `transaction` committed, waiting a few seconds for one the server still holds. Unknown when
    // the server is away, forgot the number, or the unit had none.
    TCommitOutcome CommitOutcome(qint64 transaction);
    bool InTransaction() const { return m_inTransaction; }
    // The open transaction ran a statement other than a plain query (it may hold writes of its own).
    bool MayHaveWritten() const { return m_inTransaction && m_mayHaveWritten; }
    // The session ended (server gone, backend terminated) inside a transaction: the server rolled back what
    // it held. Until Commit or Rollback ends that unit, it stays open as lost: every statement raises, and
    // its Commit raises, so nothing of the unit commits after a reconnect without the rest.
    bool TransactionLost() const { return m_transactionLost; }
    // The application marks each event it delivers (also those of a nested loop) and gets its number; a
    // transaction remembers the number current when it began.
    static quint64 MarkEvent();
    // After an error that no handler caught in the event numbered `since`: rolls back the transactions of the
    // calling thread's connections that began during that event, and with `alsoFailed` (nothing of an outer
    // handler goes on) also the failed or lost ones begun before, which no statement can use any more.
    // Transactions of earlier events that still work (another screen's edit in progress) are left alone.
    // Returns how many of those rolled back may have written.
    static int RollbackAfterUnhandledError(quint64 since, bool alsoFailed);
    // Opens a new session in place of a dead one, keeping the datasets as they are (rows, edits, cached
    // changes) and a lost transaction marked as lost.
    void ReconnectSession();

    // True while the server answers; an aborted transaction still counts as an answer.
    bool Ping();

    // A shared connection keeps the session of its transactions to itself also between them, for state that
    // lives with the session (a session-level lock), until UnpinSession. Nothing for a connection of its own.
    void PinSession();
    void UnpinSession();

    // Statements with :name parameters take their values from the map (names compared without case).
    int ExecSQL(const QString& sql, const QVariantMap& params = {});
    // First column of the first row; a null value when there is no row.
    QVariant ExecSQLScalar(const QString& sql, const QVariantMap& params = {});
    qint64 NextSequenceValue(const QString& sequenceName);
    qint64 CurrentSequenceValue(const QString& sequenceName);

    // The last failure: the server's SQLSTATE (empty when the layer or the client failed) and its text.
    const QString& LastErrorCode() const { return m_lastErrorCode; }
    const QString& LastErrorText() const { return m_lastErrorText; }

    // Datasets attached to this connection, in the order they were attached.
    const QList<TDataSet*>& DataSets() const { return m_dataSets; }
    // Closes, detaches, attaches again and opens every attached dataset (also those that were closed); a
    // failing dataset is skipped. Returns how many failed.
    int ReattachDataSets();
    // Drops the session, connects again and re-attaches the datasets. Returns Connected().
    bool Reconnect();

    QSqlDatabase Handle() const;

    // Called with every statement this connection sends, in order, with its values for its "?" markers
    // (none for the transaction's own statements), while set; for whoever measures the program against the
    // same statements sent by a bare client. An empty function stops it.
    using StatementRecorder = std::function<void(const QString& sql, const QVariantList& values)>;
    void SetStatementRecorder(StatementRecorder recorder) { m_recorder = std::move(recorder); }

    // Used by the datasets: runs one statement (opening the implicit transaction first), raising
    // EDatabaseError on failure.
    QSqlQuery Run(const QString& sql, const QStringList& markers,
                  const std::function<QVariant(const QString&)>& valueOf, bool forwardOnly = true);
    // Used by the paged lists: declares `cursor` (a scrollable cursor kept past the end of its transaction)
    // over the statement (markers "$1", "$2", ... taking their values from valueOf), on a session outside
    // any transaction, so that the server keeps the rows and a list reads them a page at a time. An implicit
    // transaction that has only read is ended first, as the event loop would. Returns the QtSql connection
    // name of that session; empty when no session can take it now (a transaction of the caller's is open):
    // the list then reads the whole result. Raises EDatabaseError when the statement fails.
    QString DeclareCursor(const QString& cursor, const QString& sql, const QStringList& markers,
                          const std::function<QVariant(const QString&)>& valueOf);
    void RunInSavepoint(const std::function<void()>& work);
    // `connecting`: the failure of a login (Connect), whose text the caller reads as the server gave it.
    [[noreturn]] void RaiseError(const QSqlError& error, bool connecting = false);

private:
    friend class TDataSet;
    void attach(TDataSet* ds);
    void detach(TDataSet* ds);
    void ensureTransaction();
    void execPlain(const QString& sql);
    bool sendPlain(QSqlQuery& q, const QString& sql);
    void endIdleReadTransaction();
    talvex::db::SessionPool* pool() const { return m_pool.get(); }
    // Shared connections: takes a session for the transaction about to begin, gives it back at its end.
    void holdSession();
    void releaseSession();
    // Shared connections: leaves the session held, as one that is gone (closing it ends its transaction).
    void dropSession();
    // Shared connections: a session that answers is there for the next statement, else raises.
    void checkSession();
    void beginOnSession();

    QString m_name;
    bool m_inTransaction = false;
    bool m_transactionFailed = false;
    bool m_transactionLost = false;
    bool m_mayHaveWritten = false; // the open transaction ran a statement other than a plain query
    void markLostIfInTransaction();
    [[noreturn]] void raiseLost();
    bool m_implicit = false;     // the open transaction was begun by a statement, not by StartTransaction
    quint64 m_beganIn = 0;       // the event (MarkEvent) during which the open transaction began
    bool m_idleCheckDue = false; // endIdleReadTransaction is queued
    std::unique_ptr<QObject> m_idleContext; // owner of the queued check; it dies with the connection
    int m_savepoint = 0;
    QString m_lastErrorCode;
    QString m_lastErrorText;
    StatementRecorder m_recorder;
    QList<TDataSet*> m_dataSets;
    std::shared_ptr<talvex::db::SessionPool> m_pool; // shared connections, while connected
    int m_session = 0;                               // the session held for the open transaction
    mutable int m_lastSession = 0;                   // the session last used, preferred next time
    bool m_pinned = false;
    bool m_sessionGone = false; // the last failure was the session's end
};
