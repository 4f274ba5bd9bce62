#pragma once

#include "platform/net/http_client.h"

#include <curl/curl.h>

namespace talvex::net::detail {

// Process-wide curl initialisation (thread-safe, once).
void ensureCurl();

// Applies certificate verification, the minimum TLS version, the extra authorities and the client
// certificate to an easy handle. The settings must outlive the transfer.
void applyTls(CURL* curl, const TlsSettings& tls);

QString errorText(CURLcode code, const char* buffer);
// The same after a transfer on `curl`: a certificate or TLS failure gets its own Portuguese text (wrong
// password, key too weak, authorities file unreadable, server not trusted, name mismatch, expired).
QString errorText(CURL* curl, CURLcode code, const char* buffer);

} // namespace talvex::net::detail
