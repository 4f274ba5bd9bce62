#pragma once

#include "platform/base/eruve_exception.h"
#include "sefaz_server.h"

#include <QTemporaryDir>
#include <functional>

// The simulator's test authority with its taxpayer certificate, made once for the whole test program.
inline const talvex::test::TestPki& nfePkiDeTeste() {
    static QTemporaryDir pasta;
    static const talvex::test::TestPki pki = talvex::test::makeSefazPki(pasta.path());
    return pki;
}

// The message an action raises, or "<sem erro>".
inline QString nfeErroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("<sem erro>");
}
