#pragma once

#include "test_paths.h"

#include <QDirIterator>

// Path of a shared NF-e fixture found by its file name, wherever its source folder puts it.
inline QString nfeFixture(const QString& fileName) {
    QDirIterator it(talvex::test::sharedPath(QStringLiteral("fixtures/nfe")), {fileName}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}
