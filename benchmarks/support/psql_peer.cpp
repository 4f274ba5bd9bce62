/*
 * Times SQL against the test database in two ways: through a psql process started for each call,
 * and through libpq on a connection kept open. For libpq the markers of a text are first rewritten
 * as $1, $2... and the values bound by PQexecParams; that rewriting stays outside the clock, while
 * reading every returned value is inside it. LibpqPeers hands each statement to the peer with its
 * connection number and adds up the times. A negative result means failure, and a list stops at
 * its first failed statement with the earlier ones already run.
 */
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

// Takes psql from the PATH, or else from the highest version directory that holds an executable
// one; empty when there is none.
QString psqlProgram() {
    QString found = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!found.isEmpty())
        return found;
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would sort after "16". A name that is not a whole
    // number counts as 0 and is tried last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(*it);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return {};
}

// Dates and times go in ISO form, which does not depend on the locale. Null is not told apart
// here: it gives the text of the type's default value, such as an empty string or "false".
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
    // The lookbehind refuses a colon that follows another colon or a word character: in "x::int =
    // :cod" only cod matches.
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
    // -X keeps the user's psqlrc out of the run. Without ON_ERROR_STOP psql would exit with 0
    // after a failed statement, and the failure would be timed as a success.
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"),       QStringLiteral("-A"),
                     QStringLiteral("-t"), QStringLiteral("-v"),       QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-o"), QStringLiteral("/dev/null")};
    // psql's variable names are case-sensitive, so a key must be spelt as its marker is; the libpq
    // overload ignores case.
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
    // The text goes through standard input because psql does not expand variables in a -c command.
    // Closing the channel is what makes psql finish; otherwise the wait below would last its full
    // ten minutes.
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
    // Named arrays, because values holds only pointers into them and they must live until
    // PQconnectdbParams returns.
    const QByteArray host = db.server().host.toUtf8(), port = QByteArray::number(db.server().port),
                     user = db.server().user.toUtf8(), password = db.server().password.toUtf8(),
                     name = db.name().toUtf8();
    const char* keys[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
    const char* values[] = {
        host.constData(), port.constData(), user.constData(), password.constData(), name.constData(), "10",
        nullptr};
    // A failed connection is only reported here; the object stays, and both seconds() then return
    // -1.
    m_conn->pg = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn->pg) != CONNECTION_OK)
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(m_conn->pg));
}

LibpqPeer::~LibpqPeer() {
    // Also needed after a failed connection, whose object libpq still leaves to the caller to
    // free.
    PQfinish(m_conn->pg);
}

namespace {
// A statement's result read as a bare client reads it, every value fetched as text, then freed: its rows and
// bytes of text, or false (the reason, with the statement when given, on standard error).
bool lerResultado(PGresult* r, const char* sql, int& linhas, long long& bytes) {
    // r is released here on both ways out. A command without rows, such as begin, sets both counts
    // to 0; a failure leaves them as they were.
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "libpq: %s%s%s\n", PQresultErrorMessage(r), sql ? " in " : "", sql ? sql : "");
        PQclear(r);
        return false;
    }
    const int colunas = PQnfields(r);
    linhas = PQntuples(r);
    bytes = 0;
    // PQgetvalue returns an empty string for NULL, so NULLs add no bytes.
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c)
            bytes += std::strlen(PQgetvalue(r, l, c));
    PQclear(r);
    return true;
}

// The program's "?" markers as $1, $2..., outside quoted text and comments.
QString numerados(const QString& sql) {
    // Turns "a = ? and b = 'x?' and c = ?" into "a = $1 and b = 'x?' and c = $2".
    QString r;
    r.reserve(sql.size() + 16);
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? sql.size() : fim + 1;
            r += QStringView(sql).mid(i, ate - i);
            // Left on the last character copied, as the loop's ++i moves past it. A doubled quote,
            // as in 'a''b', is read as two strings side by side, which copies the same text.
            i = ate - 1;
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype ate = fim < 0 ? sql.size() : fim;
            r += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++n);
        } else {
            r += c;
        }
    }
    return r;
}
} // namespace

double LibpqPeer::seconds(const std::vector<Enviado>& enviados) {
    if (PQstatus(m_conn->pg) != CONNECTION_OK)
        return -1;
    // Texts and values ready before the clock, as the program holds them when it sends.
    struct Pronto {
        // ptrs borrows from valores, which must stay unchanged until the statement is sent.
        QByteArray sql;
        std::vector<QByteArray> valores;
        std::vector<const char*> ptrs;
        std::vector<int> tamanhos, formatos;
    };
    std::vector<Pronto> prontos(enviados.size());
    for (size_t i = 0; i < enviados.size(); ++i) {
        Pronto& p = prontos[i];
        p.sql = (enviados[i].valores.isEmpty() ? enviados[i].sql : numerados(enviados[i].sql)).toUtf8();
        for (const QVariant& v : enviados[i].valores) {
            // Byte values go in binary format (1) with their length, since they may contain zero
            // bytes; the others go as text (0), for which libpq ignores the length.
            const bool bytes = v.typeId() == QMetaType::QByteArray;
            p.valores.push_back(v.isNull() ? QByteArray() : bytes ? v.toByteArray() : literal(v).toUtf8());
            p.formatos.push_back(bytes ? 1 : 0);
        }
        for (size_t k = 0; k < p.valores.size(); ++k) {
            // A null pointer is how libpq takes SQL NULL; an empty value keeps a real pointer and
            // arrives as an empty one.
            p.ptrs.push_back(enviados[i].valores[qsizetype(k)].isNull() ? nullptr : p.valores[k].constData());
            p.tamanhos.push_back(int(p.valores[k].size()));
        }
    }
    QElapsedTimer t;
    t.start();
    for (const Pronto& p : prontos) {
        // With no parameter types given, the server infers them from the statement. The last 0
        // asks for the results as text.
        PGresult* r = PQexecParams(m_conn->pg, p.sql.constData(), int(p.ptrs.size()), nullptr, p.ptrs.data(),
                                   p.tamanhos.data(), p.formatos.data(), 0);
        if (!lerResultado(r, p.sql.constData(), m_rows, m_bytes))
            return -1;
    }
    return double(t.nsecsElapsed()) / 1e9;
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
            // Names are compared in lower case and a repeated one keeps its number: "a = :cod and
            // b = :nome or c = :COD" becomes "a = $1 and b = $2 or c = $1", with two values bound.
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
            // A linear search, because the map's own lookup is case-sensitive and nome is already
            // in lower case. A marker without a value fails the whole call before anything is
            // sent.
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
        if (!lerResultado(r, nullptr, m_rows, m_bytes))
            return -1;
    }
    return double(t.nsecsElapsed()) / 1e9;
}

LibpqPeers::LibpqPeers(const talvex::test::TestDatabase& db, int n) {
    for (int i = 0; i < n; ++i)
        m_peers.push_back(std::make_unique<LibpqPeer>(db));
}

double LibpqPeers::seconds(const std::vector<Enviado>& enviados) {
    double total = 0;
    for (const Enviado& e : enviados) {
        // A connection number outside the list ends the run, though the statements before it have
        // been executed.
        if (e.conexao < 0 || size_t(e.conexao) >= m_peers.size())
            return -1;
        // Timed one by one, so that preparing a statement between two sends does not count.
        const double s = m_peers[size_t(e.conexao)]->seconds(std::vector<LibpqPeer::Enviado>{e.comando});
        if (s < 0)
            return s;
        total += s;
    }
    return total;
}

} // namespace talvex::bench
