#pragma once

// Runs one of the build's generator scripts as the build does: the data file's text written to a file of the
// given name, the script called with that file and the outputs it is to write (relative paths in the same
// scratch folder). What comes back: its exit code, its messages and the text of each output it wrote (an
// output it did not write is absent).
#include "test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace talvex::test {

struct SaidaDoGerador {
    int codigo = -1;
    QString erro;
    QMap<QString, QString> escritos;
};

inline SaidaDoGerador rodarGerador(const QString& script, const QString& entrada, const QString& texto,
                                   const QStringList& saidas) {
    QTemporaryDir dir;
    QStringList args{sourcePath(QStringLiteral("scripts/") + script), dir.filePath(entrada)};
    QFile f(dir.filePath(entrada));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    f.close();
    for (const QString& s : saidas) {
        QDir().mkpath(QFileInfo(dir.filePath(s)).path());
        args << dir.filePath(s);
    }
    QProcess p;
    p.start(QStringLiteral("python3"), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    SaidaDoGerador r{p.exitCode(), QString::fromUtf8(p.readAllStandardError()), {}};
    for (const QString& s : saidas) {
        QFile o(dir.filePath(s));
        if (o.open(QIODevice::ReadOnly))
            r.escritos.insert(s, QString::fromUtf8(o.readAll()));
    }
    return r;
}

} // namespace talvex::test
