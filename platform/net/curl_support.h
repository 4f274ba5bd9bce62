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

} // namespace talvex::net::detail
