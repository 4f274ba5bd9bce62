#include "connection.h"

#include "dataset.h"
#include "db_error.h"
#include "params.h"
#include "session_pool.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <cstring>
#include <libpq-fe.h>
#include <mutex>

namespace {
// Every live connection with the thread that made it, for RollbackAfterUnhandledError.
std::mutex g_registryMutex;
QList<std::pair<TDBConnection*, QThread*>>& registry() {
    static QList<std::pair<TDBConnection*, QThread*>> r;
    return r;
}
thread_local quint64 t_event = 0;

QString describe(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("A conexão com o banco de dados não está aberta ou foi perdida, e o servidor "
                              "não enviou texto de erro.");
    if (!e.nativeErrorCode().isEmpty())
        text += QStringLiteral(" [SQLSTATE %1]").arg(e.nativeErrorCode());
    return text;
}
} // namespace

TConnectFailure ClassifyConnectFailure(const QString& text) {
    const QString t = text.toLower();
    const auto any = [&t](std::initializer_list<const char*> parts) {
        for (const char* p : parts)
            if (t.contains(QString::fromUtf8(p)))
                return true;
        return false;
    };
    // The server's texts in English and in Portuguese (its lc_messages), then the client's.
    if (any({"database \"", "banco de dados \""}) && any({"does not exist", "não existe"}))
        return TConnectFailure::MissingDatabase;
    if (any({"password authentication failed", "autenticação do tipo senha falhou",
             "autenticação por senha falhou", "no password supplied", "nenhuma senha fornecida", "role \"",
             "função \"", "papel \"", "no pg_hba.conf entry", "nenhuma entrada no pg_hba.conf",
             "not permitted to log in", "não tem permissão para entrar", "authentication failed",
             "autenticação falhou"}))
        return TConnectFailure::Refused;
    if (any({"timeout expired", "timed out", "tempo esgotado"}))
        return TConnectFailure::TimedOut;
    if (any({"connection refused", "could not connect", "could not translate host name", "no route to host",
             "network is unreachable", "name or service not known", "server closed the connection",
             "no such file or directory", "conexão recusada", "não pôde conectar",
             "não foi possível conectar"}))
        return TConnectFailure::Unreachable;
    return TConnectFailure::Other;
}

TDBConnection::TDBConnection(const QString& connectionName)
    : m_name(connectionName.isEmpty()
                 ? QStringLiteral("talvex-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                 : connectionName),
      m_idleContext(std::make_unique<QObject>()) {
    const std::lock_guard lock(g_registryMutex);
    registry().append({this, QThread::currentThread()});
}

TDBConnection::~TDBConnection() {
    {
        const std::lock_guard lock(g_registryMutex);
        registry().removeIf([this](const auto& e) { return e.first == this; });
    }
    for (TDataSet* ds : QList<TDataSet*>(m_dataSets))
        ds->m_connection = nullptr;
    m_dataSets.clear();
    if (m_pool)
        Disconnect();
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            TDataSet::SessionClosing(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase TDBConnection::Handle() const {
    if (!m_pool)
        return QSqlDatabase::database(m_name, false);
    if (m_session)
        return QSqlDatabase::database(m_pool->Name(m_session), false);
    // Outside a transaction any free session serves.
    QSqlError error;
    const int id = m_pool->Use(m_lastSession, error);
    if (!id)
        return QSqlDatabase();
    m_lastSession = id;
    return QSqlDatabase::database(m_pool->Name(id), false);
}

void TDBConnection::Connect() {
    if (Connected())
        return;
    talvex::db::SessionSettings settings;
    settings.HostName = HostName;
    settings.Port = Port;
    settings.Database = Database;
    settings.User = User;
    settings.Password = Password;
    settings.LibraryLocation = LibraryLocation;
    settings.Properties = Properties;
    settings.Setup = SessionSetup;
    settings.KeepIdle = SessionMode != TSessionMode::SharedOnDemand;
    // A lost unit stays open (as lost) across the new session until its owner ends it.
    m_inTransaction = m_transactionLost;
    m_transactionFailed = m_transactionLost;
    if (SessionMode == TSessionMode::Own) {
        QSqlError e;
        if (!talvex::db::OpenSession(m_name, settings, e))
            RaiseError(e, true);
        return;
    }
    m_pool = talvex::db::SessionPool::Of(settings);
    try {
        checkSession(); // the login is checked now, not at the first statement
    } catch (...) {
        m_pool.reset();
        throw;
    }
}

void TDBConnection::checkSession() {
    QSqlError e;
    const int id = m_pool->Use(m_lastSession, e);
    if (!id)
        RaiseError(e, true);
    m_lastSession = id;
    // Given back at once: a pool that keeps no idle session closes it.
    m_pool->Release(id);
}

void TDBConnection::holdSession() {
    if (!m_pool || m_session)
        return;
    QSqlError e;
    const int id = m_pool->Hold(this, m_lastSession, e);
    if (!id)
        RaiseError(e);
    m_session = m_lastSession = id;
}

void TDBConnection::releaseSession() {
    if (!m_pool || !m_session || m_pinned)
        return;
    const int id = m_session;
    m_session = 0;
    m_pool->Release(id);
}

void TDBConnection::dropSession() {
    if (!m_pool || !m_session)
        return;
    m_pool->MarkBroken(m_session);
    m_pinned = false;
    releaseSession();
}

void TDBConnection::PinSession() {
    if (!m_pool)
        return;
    holdSession();
    m_pinned = true;
}

void TDBConnection::UnpinSession() {
    m_pinned = false;
    if (!m_inTransaction)
        releaseSession();
}

void TDBConnection::Disconnect() {
    for (TDataSet* ds : QList<TDataSet*>(m_dataSets)) {
        try {
            ds->Close();
        } catch (const ERUVeException&) {
            // a handler refusing to close must not keep the session open
        }
    }
    if (m_pool) {
        // What is still open ends as it would with a session of its own that closes.
        if (m_session && m_inTransaction && !m_transactionLost) {
            QSqlQuery q(Handle());
            if (!sendPlain(q, QStringLiteral("ROLLBACK")))
                m_pool->MarkBroken(m_session);
        }
        m_pinned = false;
        releaseSession();
        m_pool.reset();
    } else if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        TDataSet::SessionClosing(db);
        db.close();
    }
    m_inTransaction = m_transactionLost;
    m_transactionFailed = m_transactionLost;
}

void TDBConnection::ReconnectSession() {
    markLostIfInTransaction();
    if (m_pool) {
        dropSession();
        m_pool->DropDeadFreeSessions();
        m_inTransaction = m_transactionLost;
        m_transactionFailed = m_transactionLost;
        checkSession();
        return;
    }
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        TDataSet::SessionClosing(db);
        db.close();
    }
    Connect();
}

namespace {
// The session itself is gone: class 08 (connection exception), 57P01..57P03 (terminated by the
// administrator, crash, cannot connect now), or the client's own report of a closed socket.
bool sessionGone(const QSqlError& e) {
    const QString code = e.nativeErrorCode();
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return true;
    const QString t = (e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    return e.type() == QSqlError::ConnectionError ||
           t.contains(QLatin1String("server closed the connection")) ||
           t.contains(QLatin1String("terminating connection")) ||
           t.contains(QLatin1String("no connection to the server")) ||
           t.contains(QLatin1String("connection to server")) ||
           t.contains(QLatin1String("connection not open"));
}
} // namespace

void TDBConnection::markLostIfInTransaction() {
    // An implicit transaction that only queried loses nothing with its session.
    if (m_inTransaction && (!m_implicit || m_mayHaveWritten)) {
        m_transactionLost = true;
        m_transactionFailed = true;
    }
}

void TDBConnection::raiseLost() {
    m_lastErrorCode = QStringLiteral("08006");
    m_lastErrorText = QStringLiteral(
        "A conexão com o banco de dados caiu no meio de uma transação e o servidor desfez o que ela já tinha "
        "gravado. Nada desta operação foi salvo; desfaça-a e repita-a. [SQLSTATE 08006]");
    throw EDatabaseError(m_lastErrorText, m_lastErrorCode);
}

bool TDBConnection::Connected() const {
    if (m_pool)
        return !m_session || Handle().isOpen();
    if (!QSqlDatabase::contains(m_name))
        return false;
    return QSqlDatabase::database(m_name, false).isOpen();
}

void TDBConnection::RaiseError(const QSqlError& error, bool connecting) {
    m_lastErrorCode = error.nativeErrorCode();
    m_lastErrorText = describe(error);
    if (m_inTransaction)
        m_transactionFailed = true;
    m_sessionGone = sessionGone(error);
    if (m_sessionGone) {
        markLostIfInTransaction();
        if (m_pool && m_lastSession)
            m_pool->MarkBroken(m_lastSession);
        // A login's own failure keeps the server's words (the login screen sorts them); a session lost at
        // work is told in the program's, with what to do. The client's text goes to the log.
        if (!connecting) {
            qWarning("talvex: database session lost: %s", qPrintable(m_lastErrorText));
            if (m_lastErrorCode.isEmpty())
                m_lastErrorCode = QStringLiteral("08006");
            m_lastErrorText =
                QStringLiteral(
                    "A conexão com o banco de dados caiu: o servidor parou ou a rede falhou. Confira "
                    "se o servidor do banco de dados está ligado e a rede funciona, e repita a "
                    "operação; se a falha continuar, chame o responsável pelo servidor. "
                    "[SQLSTATE %1]")
                    .arg(m_lastErrorCode);
        }
    }
    throw EDatabaseError(m_lastErrorText, m_lastErrorCode);
}

void TDBConnection::execPlain(const QString& sql) {
    QSqlQuery q(Handle());
    if (!sendPlain(q, sql))
        RaiseError(q.lastError());
}

bool TDBConnection::sendPlain(QSqlQuery& q, const QString& sql) {
    if (m_recorder)
        m_recorder(sql, {});
    return q.exec(sql);
}

void TDBConnection::ensureTransaction() {
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Not connected to the database"));
    if (m_transactionLost)
        raiseLost();
    if (AutoCommit || m_inTransaction)
        return;
    beginOnSession();
    m_mayHaveWritten = false;
    m_inTransaction = true;
    m_transactionFailed = false;
    m_implicit = true;
    m_beganIn = t_event;
    if (!m_idleCheckDue && QCoreApplication::instance()) {
        m_idleCheckDue = true;
        QTimer::singleShot(0, m_idleContext.get(), [this] { endIdleReadTransaction(); });
    }
}

void TDBConnection::beginOnSession() {
    for (int attempt = 0;; ++attempt) {
        holdSession();
        try {
            m_sessionGone = false;
            execPlain(QStringLiteral("BEGIN"));
            // Another connection of this program keeps a transaction open on another session: a lock it
            // holds would be waited for in vain, so such a wait ends with an error.
            if (m_pool && m_pool->OthersInTransaction(this))
                execPlain(QStringLiteral("SET LOCAL lock_timeout = '5s'"));
            return;
        } catch (...) {
            releaseSession();
            // A shared session found gone before anything ran on it is replaced: nothing is lost.
            if (!m_pool || !m_sessionGone || attempt > 0)
                throw;
        }
    }
}

void TDBConnection::endIdleReadTransaction() {
    m_idleCheckDue = false;
    if (!m_inTransaction || !m_implicit || m_transactionFailed || !Connected())
        return;
    // A transaction that has written has a transaction id; one that only read has none and ends without loss.
    bool ended = false;
    {
        QSqlQuery q(Handle());
        if (!sendPlain(q, QStringLiteral("SELECT txid_current_if_assigned() IS NULL")) || !q.next() ||
            !q.value(0).toBool())
            return;
        q.finish();
        ended = sendPlain(q, QStringLiteral("COMMIT"));
    }
    if (ended) {
        m_inTransaction = false;
        m_implicit = false;
        releaseSession();
    }
}

void TDBConnection::StartTransaction() {
    if (m_inTransaction) {
        m_implicit = false; // the caller owns it from here on
        return;
    }
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Not connected to the database"));
    beginOnSession();
    m_mayHaveWritten = false;
    m_inTransaction = true;
    m_transactionFailed = false;
    m_implicit = false;
    m_beganIn = t_event;
}

void TDBConnection::Commit() {
    if (m_transactionLost) {
        m_transactionLost = false;
        m_inTransaction = false;
        m_transactionFailed = false;
        releaseSession();
        raiseLost();
    }
    if (!m_inTransaction)
        return;
    const bool failed = m_transactionFailed;
    QSqlError error;
    bool ok;
    qint64 numero = 0;
    {
        QSqlQuery q(Handle());
        // The server's number of a unit that may have written, asked before COMMIT: should its answer be
        // lost, the next session asks the server what became of that number.
        if (!failed && (m_mayHaveWritten || !m_implicit)) {
            if (!sendPlain(q, QStringLiteral("SELECT txid_current_if_assigned()"))) {
                error = q.lastError();
                m_inTransaction = false;
                m_transactionFailed = false;
                releaseSession();
                RaiseError(error);
            }
            if (q.next())
                numero = q.value(0).toLongLong();
            q.finish();
        }
        ok = sendPlain(q, QStringLiteral("COMMIT"));
        if (!ok)
            error = q.lastError();
    }
    m_inTransaction = false;
    m_transactionFailed = false;
    releaseSession();
    if (!ok && !failed && sessionGone(error)) {
        // The session ended with the COMMIT on its way or its answer on the way back: committed or not,
        // only the server knows.
        m_sessionGone = true;
        if (m_pool && m_lastSession)
            m_pool->MarkBroken(m_lastSession);
        qWarning("talvex: the answer to a COMMIT was lost: %s", qPrintable(describe(error)));
        m_lastErrorCode = QStringLiteral("08007");
        m_lastErrorText = QStringLiteral("A conexão com o banco de dados caiu enquanto o servidor confirmava "
                                         "a gravação: não se sabe se ela "
                                         "foi gravada. Não repita a operação antes de conferir o registro; "
                                         "se o servidor parou, espere que "
                                         "ele volte ou chame o responsável por ele. [SQLSTATE 08007]");
        throw ECommitUnknown(m_lastErrorText, numero);
    }
    if (!ok)
        RaiseError(error);
    // The server answers COMMIT of an aborted transaction with a rollback; that is a failure, not a success.
    if (failed) {
        m_lastErrorCode = QStringLiteral("25P02");
        m_lastErrorText =
            QStringLiteral("current transaction is aborted; it was rolled back [SQLSTATE 25P02]");
        throw EDatabaseError(m_lastErrorText, m_lastErrorCode);
    }
}

TCommitOutcome TDBConnection::CommitOutcome(qint64 transaction) {
    if (transaction <= 0)
        return TCommitOutcome::Unknown;
    // A unit whose COMMIT never arrived ends (rolled back) once its backend finds its client gone; until
    // then the server reports it in progress. A few seconds at most, then it is left unknown.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        QString estado;
        try {
            if (tentativa == 0 || !Ping())
                ReconnectSession();
            estado =
                ExecSQLScalar(QStringLiteral("select txid_status(:t)"), {{QStringLiteral("t"), transaction}})
                    .toString();
            Rollback();
        } catch (const EDatabaseError&) {
            try {
                Rollback();
            } catch (const EDatabaseError&) {
            }
            return TCommitOutcome::Unknown; // the server is still away
        }
        if (estado == QLatin1String("committed"))
            return TCommitOutcome::Committed;
        if (estado == QLatin1String("aborted"))
            return TCommitOutcome::RolledBack;
        if (estado != QLatin1String("in progress"))
            return TCommitOutcome::Unknown; // too old for the server to remember
        QThread::msleep(100);
    }
    return TCommitOutcome::Unknown;
}

quint64 TDBConnection::MarkEvent() {
    return ++t_event;
}

int TDBConnection::RollbackAfterUnhandledError(quint64 since, bool alsoFailed) {
    QList<TDBConnection*> mine;
    {
        const std::lock_guard lock(g_registryMutex);
        for (const auto& [c, t] : registry()) {
            if (t != QThread::currentThread() || !(c->m_inTransaction || c->m_transactionLost))
                continue;
            if (c->m_beganIn >= since || (alsoFailed && (c->m_transactionFailed || c->m_transactionLost)))
                mine.append(c);
        }
    }
    int written = 0;
    for (TDBConnection* c : mine) {
        if (c->m_transactionLost || c->MayHaveWritten())
            ++written;
        try {
            c->Rollback();
        } catch (const EDatabaseError&) {
            // A session that is gone has nothing open any more.
        }
    }
    return written;
}

void TDBConnection::CommitRetaining() {
    Commit();
    StartTransaction();
}

void TDBConnection::Rollback() {
    if (m_transactionLost) {
        // The server already rolled it back with the old session; the new one has nothing open.
        m_transactionLost = false;
        m_inTransaction = false;
        m_transactionFailed = false;
        releaseSession();
        return;
    }
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_transactionFailed = false;
    QSqlError error;
    bool ok;
    {
        QSqlQuery q(Handle());
        ok = sendPlain(q, QStringLiteral("ROLLBACK"));
        if (!ok)
            error = q.lastError();
    }
    releaseSession();
    if (!ok)
        RaiseError(error);
}

bool TDBConnection::Ping() {
    if (!Connected())
        return false;
    QSqlError e;
    {
        QSqlDatabase db;
        if (m_pool && !m_session) {
            // The session the next statement would take: one found gone stays so until a reconnect.
            const int id = m_pool->Probe(m_lastSession, e);
            if (!id)
                return false;
            m_lastSession = id;
            db = QSqlDatabase::database(m_pool->Name(id), false);
        } else {
            db = Handle();
        }
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT 1")))
            return true;
        e = q.lastError();
    }
    // Any answer with a server code means the session is alive (25P02 inside an aborted transaction).
    const bool alive = !e.nativeErrorCode().isEmpty() && !sessionGone(e);
    if (!alive) {
        markLostIfInTransaction();
        if (m_pool && m_lastSession)
            m_pool->MarkBroken(m_lastSession);
    }
    return alive;
}

namespace {
// Statements that give the open transaction a state of its own (settings, locks, cursors) without writing:
// the caller is building a unit of work, which must not end before its Commit or Rollback.
bool holdsTransactionState(const QString& sql) {
    const QString t = sql.trimmed().toLower();
    return t.startsWith(QLatin1String("set ")) || t.startsWith(QLatin1String("lock")) ||
           t.startsWith(QLatin1String("declare")) || t.contains(QLatin1String("set local")) ||
           t.contains(QLatin1String("pg_advisory_xact_lock"));
}
} // namespace

QSqlQuery TDBConnection::Run(const QString& sql, const QStringList& markers,
                             const std::function<QVariant(const QString&)>& valueOf, bool forwardOnly) {
    ensureTransaction();
    if (m_implicit && holdsTransactionState(sql))
        m_implicit = false;
    {
        const QString t = sql.trimmed().left(8).toLower();
        if (!t.startsWith(QLatin1String("select")) && !t.startsWith(QLatin1String("show")))
            m_mayHaveWritten = true;
    }
    QSqlQuery q(Handle());
    q.setForwardOnly(forwardOnly);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (markers.isEmpty()) {
        if (!sendPlain(q, sql))
            RaiseError(q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        RaiseError(q.lastError());
    QVariantList recorded;
    for (const QString& m : markers) {
        QVariant v = valueOf(m);
        if (m_recorder)
            recorded << v;
        q.addBindValue(std::move(v));
    }
    if (m_recorder)
        m_recorder(sql, recorded);
    if (!q.exec())
        RaiseError(q.lastError());
    return q;
}

namespace {

// A value as the server reads it in text (bytea in binary), with the type the driver would give its literal;
// text stays untyped, as a quoted literal is.
struct CursorParam {
    QByteArray text;
    Oid type = 0;
    int format = 0;
    bool null = false;
};

// The type the driver's literal of such a value has; 0 (untyped) for text, as a quoted literal is.
Oid cursorType(int typeId) {
    switch (typeId) {
    case QMetaType::Bool:
        return 16;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return 23;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return 20;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return 1700;
    case QMetaType::Double:
    case QMetaType::Float:
        return 701;
    case QMetaType::QDate:
        return 1082;
    case QMetaType::QTime:
        return 1083;
    case QMetaType::QDateTime:
        return 1184;
    case QMetaType::QByteArray:
        return 17;
    default:
        return 0;
    }
}

CursorParam cursorParam(const QVariant& v) {
    CursorParam p;
    // A null keeps the type of its value; the server infers the rest from where the marker stands.
    p.type = v.isValid() && v.typeId() != QMetaType::QByteArray ? cursorType(v.typeId()) : 0;
    if (v.isNull() || !v.isValid()) {
        p.null = true;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        p.text = v.toBool() ? "t" : "f";
        break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        p.text = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        p.text = QByteArray::number(v.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        p.text = QByteArray::number(v.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        p.text = v.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QTime:
        p.text = v.toTime().toString(Qt::ISODateWithMs).toLatin1();
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        p.text = dt.toOffsetFromUtc(dt.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1();
        break;
    }
    case QMetaType::QByteArray:
        p.text = v.toByteArray();
        p.type = 17;
        p.format = 1;
        break;
    default:
        p.text = v.toString().toUtf8();
        break;
    }
    return p;
}

} // namespace

QString TDBConnection::DeclareCursor(const QString& cursor, const QString& sql, const QStringList& markers,
                                     const std::function<QVariant(const QString&)>& valueOf) {
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Not connected to the database"));
    if (m_transactionLost)
        raiseLost();
    // A session closed after each statement keeps no cursor.
    if (m_pool && !m_pool->KeepsIdleSession())
        return QString();
    if (m_inTransaction) {
        if (!m_implicit || m_mayHaveWritten || m_transactionFailed)
            return QString();
        endIdleReadTransaction();
        if (m_inTransaction)
            return QString();
    }
    const QSqlDatabase db = Handle();
    if (!db.isOpen() || !db.driver())
        return QString();
    const QVariant h = db.driver()->handle();
    if (!h.isValid() ||
        (std::strcmp(h.typeName(), "PGconn*") != 0 && std::strcmp(h.typeName(), "pg_conn*") != 0))
        return QString();
    PGconn* conn = *static_cast<PGconn* const*>(h.constData());
    if (!conn || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return QString();
    std::vector<CursorParam> params;
    QVariantList recorded;
    params.reserve(size_t(markers.size()));
    for (const QString& m : markers) {
        QVariant v = valueOf(m);
        params.push_back(cursorParam(v));
        if (m_recorder)
            recorded << std::move(v);
    }
    std::vector<const char*> values;
    std::vector<Oid> types;
    std::vector<int> lengths, formats;
    for (const CursorParam& p : params) {
        values.push_back(p.null ? nullptr : p.text.constData());
        types.push_back(p.type);
        lengths.push_back(int(p.text.size()));
        formats.push_back(p.format);
    }
    const QString statement = QStringLiteral("DECLARE %1 SCROLL CURSOR WITH HOLD FOR ").arg(cursor) + sql;
    if (m_recorder)
        m_recorder(statement, recorded);
    PGresult* r = PQexecParams(conn, statement.toUtf8().constData(), int(params.size()), types.data(),
                               values.data(), lengths.data(), formats.data(), 0);
    const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const QString code = state ? QString::fromLatin1(state) : QString();
        // A value the server could not type by its place (a bare null, say): the driver's literals type
        // it, so the list reads its whole result as before. Nothing ran: the statement was refused as
        // it was parsed.
        for (const char* tipo : {"42P18", "42804", "42883", "42725"})
            if (code == QLatin1String(tipo)) {
                PQclear(r);
                return QString();
            }
        const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
        PQclear(r);
        RaiseError(
            QSqlError(QStringLiteral("Unable to create query"), text, QSqlError::StatementError, code));
    }
    PQclear(r);
    return db.connectionName();
}

void TDBConnection::RunInSavepoint(const std::function<void()>& work) {
    if (!m_inTransaction) {
        work();
        return;
    }
    const QString sp = QStringLiteral("talvex_sp_%1").arg(++m_savepoint);
    execPlain(QStringLiteral("SAVEPOINT ") + sp);
    try {
        work();
    } catch (...) { // any failure of the work undoes what it wrote, not only a refused statement
        QSqlQuery q(Handle());
        if (sendPlain(q, QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp))
            m_transactionFailed = false;
        sendPlain(q, QStringLiteral("RELEASE SAVEPOINT ") + sp);
        throw;
    }
    execPlain(QStringLiteral("RELEASE SAVEPOINT ") + sp);
}

namespace {
std::function<QVariant(const QString&)> mapValues(const QVariantMap& params) {
    return [&params](const QString& name) -> QVariant {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    };
}
} // namespace

int TDBConnection::ExecSQL(const QString& sql, const QVariantMap& params) {
    if (params.isEmpty()) {
        QSqlQuery q = Run(sql, {}, {});
        return q.numRowsAffected();
    }
    const talvex::db::ParsedSql p = talvex::db::parseSqlParams(sql);
    QSqlQuery q = Run(p.sql, p.markers, mapValues(params));
    return q.numRowsAffected();
}

QVariant TDBConnection::ExecSQLScalar(const QString& sql, const QVariantMap& params) {
    QSqlQuery q = params.isEmpty() ? Run(sql, {}, {}) : [&] {
        const talvex::db::ParsedSql p = talvex::db::parseSqlParams(sql);
        return Run(p.sql, p.markers, mapValues(params));
    }();
    if (q.next())
        return q.value(0);
    return QVariant();
}

qint64 TDBConnection::NextSequenceValue(const QString& sequenceName) {
    return ExecSQLScalar(QStringLiteral("SELECT nextval(CAST(:seq AS regclass))"),
                         {{QStringLiteral("seq"), sequenceName}})
        .toLongLong();
}

qint64 TDBConnection::CurrentSequenceValue(const QString& sequenceName) {
    return ExecSQLScalar(QStringLiteral("SELECT currval(CAST(:seq AS regclass))"),
                         {{QStringLiteral("seq"), sequenceName}})
        .toLongLong();
}

void TDBConnection::attach(TDataSet* ds) {
    if (!m_dataSets.contains(ds))
        m_dataSets.append(ds);
}

void TDBConnection::detach(TDataSet* ds) {
    m_dataSets.removeAll(ds);
}

int TDBConnection::ReattachDataSets() {
    int failures = 0;
    for (TDataSet* ds : QList<TDataSet*>(m_dataSets)) {
        try {
            if (m_inTransaction) {
                try {
                    Rollback();
                } catch (const EDatabaseError&) {
                }
            }
            ds->Close();
            ds->SetConnection(nullptr);
            ds->SetConnection(this);
            ds->Open();
        } catch (const ERUVeException&) {
            if (ds->Connection() != this)
                ds->SetConnection(this);
            ++failures;
        }
    }
    return failures;
}

bool TDBConnection::Reconnect() {
    if (m_pool) {
        dropSession();
        m_inTransaction = m_transactionLost;
        m_transactionFailed = m_transactionLost;
        m_pool->DropDeadFreeSessions();
        checkSession();
        ReattachDataSets();
        return Connected();
    }
    // Keep the datasets' places: Disconnect would close them, which the re-attach does anyway.
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        TDataSet::SessionClosing(db);
        db.close();
    }
    m_inTransaction = false;
    m_transactionFailed = false;
    Connect();
    ReattachDataSets();
    return Connected();
}
