#pragma once

// Builds the back-end object of each library setting; the facade asks here, so it knows no back-end.

#include "platform/net/ssl.h"

#include <memory>

namespace talvex::net {

// Raise ERUVeDFeException for a library this build does not provide.
std::unique_ptr<TDFeSSLCryptClass> makeSSLCryptClass(TSSLCryptLib lib, TDFeSSL* owner);
std::unique_ptr<TDFeSSLHttpClass> makeSSLHttpClass(TSSLHttpLib lib, TDFeSSL* owner);
std::unique_ptr<TDFeSSLXmlSignClass> makeSSLXmlSignClass(TSSLXmlSignLib lib, TDFeSSL* owner);

} // namespace talvex::net
