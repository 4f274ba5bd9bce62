#include "psql_peer.h"

#include "test_db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <vector>

namespace talvex::bench {

namespace {

QString psqlProgram() {
    QString found = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!found.isEmpty())
        return found;
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(*it);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return {};
}

QString literal(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return v.toString();
    }
}

// ":name", not the "::" of a cast.
const QRegularExpression& parametro() {
    static const QRegularExpression re(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    return re;
}

} // namespace

double psqlSeconds(const talvex::test::TestDatabase& db, const QString& sql, const QVariantMap& params) {
    const QString psql = psqlProgram();
    if (psql.isEmpty()) {
        std::fprintf(stderr, "psql not found\n");
        return -1;
    }
    // ":name" becomes psql's quoted variable ":'name'".
    QString texto = sql;
    texto.replace(parametro(), QStringLiteral(":'\\1'"));
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"),       QStringLiteral("-A"),
                     QStringLiteral("-t"), QStringLiteral("-v"),       QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-o"), QStringLiteral("/dev/null")};
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        args << QStringLiteral("-v") << it.key() + QLatin1Char('=') + literal(it.value());
    args << QStringLiteral("-h") << db.server().host << QStringLiteral("-p")
         << QString::number(db.server().port) << QStringLiteral("-U") << db.server().user
         << QStringLiteral("-d") << db.name();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), db.server().password);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(psql, args);
    p.write(texto.toUtf8() + ";\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "psql: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e9;
}

struct LibpqPeer::Conn {
    PGconn* pg = nullptr;
};

LibpqPeer::LibpqPeer(const talvex::test::TestDatabase& db) : m_conn(std::make_unique<Conn>()) {
    const QByteArray host = db.server().host.toUtf8(), port = QByteArray::number(db.server().port),
                     user = db.server().user.toUtf8(), password = db.server().password.toUtf8(),
                     name = db.name().toUtf8();
    const char* keys[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
    const char* values[] = {
        host.constData(), port.constData(), user.constData(), password.constData(), name.constData(), "10",
        nullptr};
    m_conn->pg = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn->pg) != CONNECTION_OK)
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(m_conn->pg));
}

LibpqPeer::~LibpqPeer() {
    PQfinish(m_conn->pg);
}

double LibpqPeer::seconds(const QStringList& sql, const QVariantMap& params) {
    if (PQstatus(m_conn->pg) != CONNECTION_OK)
        return -1;
    // The markers become $1, $2... in order of first use (before the clock: the program's text is made
    // before it is sent too, and a bare client would hold it ready).
    std::vector<QString> textos;
    std::vector<std::vector<QByteArray>> valores;
    for (const QString& s : sql) {
        QStringList nomes;
        QString texto;
        qsizetype ultimo = 0;
        for (auto it = parametro().globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            const QString nome = m.captured(1).toLower();
            qsizetype n = nomes.indexOf(nome);
            if (n < 0) {
                nomes << nome;
                n = nomes.size() - 1;
            }
            texto += s.mid(ultimo, m.capturedStart() - ultimo) + QLatin1Char('$') + QString::number(n + 1);
            ultimo = m.capturedEnd();
        }
        texto += s.mid(ultimo);
        std::vector<QByteArray> v;
        for (const QString& nome : nomes) {
            auto achado = params.cbegin();
            while (achado != params.cend() && achado.key().compare(nome, Qt::CaseInsensitive) != 0)
                ++achado;
            if (achado == params.cend()) {
                std::fprintf(stderr, "libpq: no value for :%s\n", qPrintable(nome));
                return -1;
            }
            v.push_back(literal(achado.value()).toUtf8());
        }
        textos.push_back(texto);
        valores.push_back(std::move(v));
    }
    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < textos.size(); ++i) {
        std::vector<const char*> ptrs;
        for (const QByteArray& b : valores[i])
            ptrs.push_back(b.constData());
        PGresult* r = PQexecParams(m_conn->pg, textos[i].toUtf8().constData(), int(ptrs.size()), nullptr,
                                   ptrs.data(), nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
            PQclear(r);
            return -1;
        }
        const int linhas = PQntuples(r), colunas = PQnfields(r);
        m_bytes = 0;
        for (int l = 0; l < linhas; ++l)
            for (int c = 0; c < colunas; ++c)
                m_bytes += std::strlen(PQgetvalue(r, l, c));
        m_rows = linhas;
        PQclear(r);
    }
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace talvex::bench
