#pragma once

// Small helpers the pieces of the certificate and transport facade share.

#include <QString>

namespace talvex::net::sslutil {

inline const QString& crlf() {
    static const QString s = QStringLiteral("\r\n");
    return s;
}

} // namespace talvex::net::sslutil
