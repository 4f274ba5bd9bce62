/*
 * Opens PostgreSQL sessions through QtSql and lends them to the connections of one thread that
 * have equal settings. A request takes a free session, by preference the one used before, and
 * opens a new one when none is free; a release keeps the session as the idle one or closes it.
 * Callers know a session by its id, where 0 means none. The connections own the pool through
 * shared pointers, while the thread's map only observes it.
 */
#include "session_pool.h"

#include "connection.h"
#include "dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <arpa/inet.h>
#include <map>

namespace talvex::db {

// Fields are joined by character 0 and list items by character 1, so that "ab","c" and "a","bc"
// give different keys. A field added to the settings must be added here as well, or connections
// that differ in it would share sessions.
QString SessionSettings::Key() const {
    return QStringList{HostName,
                       QString::number(Port),
                       Database,
                       User,
                       Password,
                       LibraryLocation,
                       Properties.join(QChar(1)),
                       Setup.join(QChar(1)),
                       KeepIdle ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QChar(0));
}

// After a failure the QtSql name may stay registered; removing it is left to the caller, as
// SessionPool::open does.
bool OpenSession(const QString& name, const SessionSettings& s, QSqlError& error) {
    // The path has to be known before addDatabase looks for the driver plugin.
    if (!s.LibraryLocation.isEmpty() && QDir(s.LibraryLocation).exists())
        QCoreApplication::addLibraryPath(s.LibraryLocation);
    // The false keeps QtSql from opening a known name here, before its settings are applied.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!db.isValid()) {
        error = QSqlError(QStringLiteral("The PostgreSQL driver (QPSQL) is not available"), QString(),
                          QSqlError::ConnectionError);
        return false;
    }
    db.setHostName(s.HostName);
    db.setPort(s.Port > 0 ? s.Port : 5432);
    db.setDatabaseName(s.Database);
    db.setUserName(s.User);
    db.setPassword(s.Password);
    // A numeric address in the settings is connected to as it is: no resolver is asked before the session.
    QStringList options = s.Properties;
    const QByteArray host = s.HostName.trimmed().toLatin1();
    // Sized for an IPv6 address, the larger of the two forms tried.
    unsigned char address[sizeof(in6_addr)];
    // A name such as "localhost" passes neither test and gets no hostaddr option.
    if (inet_pton(AF_INET, host.constData(), address) == 1 ||
        inet_pton(AF_INET6, host.constData(), address) == 1)
        options << QStringLiteral("hostaddr=") + QString::fromLatin1(host);
    // Connection options take effect only when set before open().
    db.setConnectOptions(options.join(QLatin1Char(';')));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision); // numeric columns arrive as exact text
    if (!db.open()) {
        // Read before close(), which could replace it.
        error = db.lastError();
        db.close();
        return false;
    }
    QStringList setup{
        QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED")};
    // The caller's statements come after the isolation level, so they can override it.
    setup += s.Setup;
    for (const QString& sql : setup) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            error = q.lastError();
            // The query lets go of its result before the connection under it closes.
            q.finish();
            db.close();
            return false;
        }
    }
    // The session's clock is this machine's: the program's instants travel with their offset and its
    // "timestamp" columns hold the workstation's wall time, so the server converts on the same zone the
    // program reads them back in, whatever zone the server itself runs in.
    const QString nomeZona = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    QSqlQuery zona(db);
    // A function call lets the zone name be a bound value, which SET does not accept. The false
    // makes it last for the session and not just the transaction. It runs after the setup
    // statements, so it wins over a zone set there.
    zona.prepare(QStringLiteral("SELECT pg_catalog.set_config('TimeZone', ?, false)"));
    zona.addBindValue(nomeZona);
    // Without a known system zone the session keeps the zone it has.
    if (!nomeZona.isEmpty() && !zona.exec()) {
        error = zona.lastError();
        zona.finish();
        db.close();
        return false;
    }
    return true;
}

namespace {

// Never destroyed: a pool may go with a connection that outlives the thread's other objects.
std::map<QString, std::weak_ptr<SessionPool>>& pools() {
    // One map per thread, because a QtSql connection may be used only by the thread that made it.
    thread_local auto* m = new std::map<QString, std::weak_ptr<SessionPool>>;
    return *m;
}

bool answers(const QString& name) {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    // isOpen() reflects the local state alone; a round trip shows whether the server is still
    // there.
    return q.exec(QStringLiteral("SELECT 1"));
}

} // namespace

std::shared_ptr<SessionPool> SessionPool::Of(const SessionSettings& settings) {
    const QString key = settings.Key();
    std::weak_ptr<SessionPool>& slot = pools()[key];
    // Null both for a slot just made by the lookup and for one whose pool is gone; either way a
    // new pool fills it.
    std::shared_ptr<SessionPool> pool = slot.lock();
    if (!pool) {
        pool = std::make_shared<SessionPool>(settings);
        slot = pool;
    }
    return pool;
}

SessionPool::SessionPool(const SessionSettings& settings) : m_settings(settings), m_key(settings.Key()) {}

SessionPool::~SessionPool() {
    // close() erases the entry, which is what ends the loop.
    while (!m_sessions.empty())
        close(m_sessions.back().id);
    auto& m = pools();
    // This pool's own slot has expired by now. One that has not belongs to a newer pool with the
    // same key and must stay.
    if (auto it = m.find(m_key); it != m.end() && it->second.expired())
        m.erase(it);
}

// The pointer leads into the vector, so it holds only until the next session is opened or closed.
SessionPool::Session* SessionPool::find(int id) {
    for (Session& s : m_sessions)
        if (s.id == id)
            return &s;
    return nullptr;
}

const SessionPool::Session* SessionPool::find(int id) const {
    for (const Session& s : m_sessions)
        if (s.id == id)
            return &s;
    return nullptr;
}

void SessionPool::dropBrokenFree() {
    // Ids are gathered first because close() erases from the vector being walked. Held sessions
    // are left alone even when broken; Release closes those.
    std::vector<int> gone;
    for (const Session& s : m_sessions)
        if (!s.holder && (s.broken || !QSqlDatabase::database(s.name, false).isOpen()))
            gone.push_back(s.id);
    for (int id : gone)
        close(id);
}

SessionPool::Session* SessionPool::freeSession(int preferred) {
    // Runs before a pointer is taken, since closing a session moves the entries behind it.
    dropBrokenFree();
    if (Session* p = find(preferred); p && !p->holder)
        return p;
    for (Session& s : m_sessions)
        if (!s.holder)
            return &s;
    return nullptr;
}

SessionPool::Session* SessionPool::open(QSqlError& error) {
    Session s;
    // Ids count up and are not handed out again, so an old id finds nothing instead of a
    // stranger's session. They start at 1, which keeps 0 free for "none".
    s.id = m_nextId++;
    // QtSql names are shared by the whole process, so pools on different threads need distinct
    // ones.
    s.name = QStringLiteral("talvex-shared-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!OpenSession(s.name, m_settings, error)) {
        QSqlDatabase::removeDatabase(s.name);
        return nullptr;
    }
    m_sessions.push_back(s);
    return &m_sessions.back();
}

void SessionPool::close(int id) {
    auto it =
        std::find_if(m_sessions.begin(), m_sessions.end(), [id](const Session& s) { return s.id == id; });
    if (it == m_sessions.end())
        return;
    const QString name = it->name;
    m_sessions.erase(it);
    {
        // This block ends the local handle's life before removeDatabase, which requires that no
        // QSqlDatabase for the name is left. The datasets are told while the connection is still
        // open.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        TDataSet::SessionClosing(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

int SessionPool::Hold(const TDBConnection* holder, int preferred, QSqlError& error) {
    Session* s = freeSession(preferred);
    if (!s)
        s = open(error);
    if (!s)
        return 0;
    // Marks the session as taken; Use and Probe hand out an id without this step, so theirs stays
    // free for others.
    s->holder = holder;
    return s->id;
}

int SessionPool::Use(int preferred, QSqlError& error) {
    Session* s = freeSession(preferred);
    if (!s)
        s = open(error);
    return s ? s->id : 0;
}

int SessionPool::Probe(int preferred, QSqlError& error) {
    // Does not drop broken sessions first, as freeSession would, because the probe wants to see
    // the session as it is.
    if (const Session* p = find(preferred); p && !p->holder)
        return p->id;
    for (const Session& s : m_sessions)
        if (!s.holder)
            return s.id;
    Session* s = open(error);
    return s ? s->id : 0;
}

void SessionPool::Release(int id) {
    Session* s = find(id);
    if (!s)
        return;
    s->holder = nullptr;
    // With KeepIdle, the first release finds 0 other free sessions and stays, as 0 >= 1 is false;
    // a second one finds 1 and closes. Without KeepIdle, 0 >= 0 closes at once.
    const int kept = m_settings.KeepIdle ? 1 : 0;
    const auto others = std::count_if(m_sessions.begin(), m_sessions.end(), [id](const Session& o) {
        return o.id != id && !o.holder && !o.broken;
    });
    if (s->broken || others >= kept)
        close(id);
}

void SessionPool::MarkBroken(int id) {
    if (Session* s = find(id))
        s->broken = true;
}

void SessionPool::DropDeadFreeSessions() {
    // Held sessions are not queried, as a statement there would run inside the holder's
    // transaction.
    for (Session& s : m_sessions)
        if (!s.holder && !answers(s.name))
            s.broken = true;
    dropBrokenFree();
}

QString SessionPool::Name(int id) const {
    const Session* s = find(id);
    return s ? s->name : QString();
}

bool SessionPool::OthersInTransaction(const TDBConnection* holder) const {
    // The holder's own session does not count, since a connection does not wait for its own locks.
    return std::any_of(m_sessions.begin(), m_sessions.end(), [holder](const Session& s) {
        return s.holder && s.holder != holder && s.holder->InTransaction();
    });
}

} // namespace talvex::db
