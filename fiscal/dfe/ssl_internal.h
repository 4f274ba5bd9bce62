#pragma once

// Small helpers the pieces of the certificate and transport facade share.

#include <QString>

namespace talvex::dfe::sslutil {

inline const QString& crlf() {
    static const QString s = QStringLiteral("\r\n");
    return s;
}

inline QString onlyDigits(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace talvex::dfe::sslutil
