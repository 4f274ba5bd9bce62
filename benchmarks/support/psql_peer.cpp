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

} // namespace

double psqlSeconds(const talvex::test::TestDatabase& db, const QString& sql, const QVariantMap& params) {
    const QString psql = psqlProgram();
    if (psql.isEmpty()) {
        std::fprintf(stderr, "psql not found\n");
        return -1;
    }
    // ":name" (not the "::" of a cast) becomes psql's quoted variable ":'name'".
    static const QRegularExpression parametro(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    QString texto = sql;
    texto.replace(parametro, QStringLiteral(":'\\1'"));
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

} // namespace talvex::bench
