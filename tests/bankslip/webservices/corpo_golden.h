#pragma once

// Request bodies held byte for byte against the small golden files of fixtures/ (one body a file, no final
// line break). A body that differs is also written beside the build's test data, to be read by a person.

#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <string>

namespace talvex::test {

inline std::string golden(const QString& nome) {
    QFile f(sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/")) + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string("(sem arquivo)");
}

inline bool confereGolden(const QString& nome, const std::string& corpo) {
    if (golden(nome) == corpo)
        return true;
    const QString saida = buildPath(QStringLiteral("golden-diferente/")) + nome;
    QDir().mkpath(QFileInfo(saida).path());
    QFile f(saida);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray::fromStdString(corpo));
    return false;
}

} // namespace talvex::test
