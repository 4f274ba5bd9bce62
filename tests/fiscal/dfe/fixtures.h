#pragma once

#include "test_paths.h"

#include <QDirIterator>
#include <QRegularExpression>

// Path of an NF-e fixture found by its file name.
inline QString nfeFixture(const QString& fileName) {
    QDirIterator it(talvex::test::fixturePath(QStringLiteral("nfe")), {fileName}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// A signed text whose signature values are emptied, as a template filled in before signing.
inline QString assinaturaVazia(const QString& assinado) {
    static const QRegularExpression valores(
        QStringLiteral("<(DigestValue|SignatureValue|X509Certificate)>[^<]*</\\1>"));
    return QString(assinado).replace(valores, QStringLiteral("<\\1></\\1>"));
}
