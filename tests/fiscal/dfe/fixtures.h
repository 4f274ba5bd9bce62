#pragma once

#include "test_paths.h"

#include <QDirIterator>

// Path of an NF-e fixture found by its file name.
inline QString nfeFixture(const QString& fileName) {
    QDirIterator it(talvex::test::fixturePath(QStringLiteral("nfe")), {fileName}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}
