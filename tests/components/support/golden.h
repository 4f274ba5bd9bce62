#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "qstring_print.h"
#include "test_paths.h"

// Compares bytes with golden/<name> beside the test; TALVEX_WRITE_GOLDEN=1 writes the file instead, for a
// deliberate change of output that a person then checks through the decoded meaning.
// Internal linkage: each test folder has its own data folder, and one layer executable links several.
static inline void expectGolden(const QString& name, const QByteArray& actual) {
    const QString path = talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden/")) + name;
    if (qEnvironmentVariableIsSet("TALVEX_WRITE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    const QByteArray expected = f.readAll();
    EXPECT_EQ(expected.toHex(' ').toStdString(), actual.toHex(' ').toStdString())
        << "golden file " << name.toStdString();
}
