/*
 * Turns each library setting into a back-end object that the caller owns. A setting of none gives
 * the plain base class, while a library that is not provided raises at once. The libxml2 signer is
 * not built directly: RegistrarXmlSignLibXml2 stores a factory, and makeSSLXmlSignClass calls it
 * for later requests.
 */
#include "platform/net/ssl_factory.h"

#include "platform/net/ssl_http.h"
#include "platform/net/ssl_openssl.h"
#include "platform/net/ssl_wincrypt.h"

namespace talvex::net {

namespace {

// The signing library comes from a layer above (libxml2 and the crypto back-end), registered at start.
std::mutex g_xmlSignMutex;
TDFeSSL::XmlSignFactory g_xmlSignLibXml2;

} // namespace

std::unique_ptr<TDFeSSLCryptClass> makeSSLCryptClass(TSSLCryptLib lib, TDFeSSL* owner) {
    switch (lib) {
    case TSSLCryptLib::cryOpenSSL:
        return std::make_unique<TDFeOpenSSL>(owner);
    case TSSLCryptLib::cryWinCrypt:
        return std::make_unique<TDFeWinCrypt>(owner);
    case TSSLCryptLib::cryNone:
        break;
    case TSSLCryptLib::cryCapicom:
        throw ERUVeDFeException(
            QStringLiteral("Suporte a libCapicom foi desativado por compilação DFE_SEM_CAPICOM"));
    }
    return std::make_unique<TDFeSSLCryptClass>(owner);
}

std::unique_ptr<TDFeSSLHttpClass> makeSSLHttpClass(TSSLHttpLib lib, TDFeSSL* owner) {
    // Every HTTP library setting is served by the one libcurl engine.
    if (lib == TSSLHttpLib::httpNone)
        return std::make_unique<TDFeSSLHttpClass>(owner);
    return std::make_unique<TDFeHttpCurl>(owner);
}

std::unique_ptr<TDFeSSLXmlSignClass> makeSSLXmlSignClass(TSSLXmlSignLib lib, TDFeSSL* owner) {
    switch (lib) {
    case TSSLXmlSignLib::xsXmlSec:
        throw ERUVeDFeException(QStringLiteral(
            "Suporte a \"xsXmlSec\" foi desativado por compilação DFE_SEM_OPENSSL ou DFE_SEM_XMLSEC"));
    case TSSLXmlSignLib::xsMsXml:
        throw ERUVeDFeException(
            QStringLiteral("Suporte a \"xsMsXml\" foi desativado por compilação DFE_SEM_MSXML"));
    case TSSLXmlSignLib::xsMsXmlCapicom:
        throw ERUVeDFeException(
            QStringLiteral("Suporte a \"xsMsXmlCapicom\" disponível apenas em MSWINDOWS, e sem "
                           "a diretiva de compilação DFE_SEM_MSXML"));
    case TSSLXmlSignLib::xsLibXml2: {
        // The factory is copied under the lock and called after it is released; a factory that
        // came back to this mutex would otherwise deadlock.
        TDFeSSL::XmlSignFactory factory;
        {
            std::lock_guard g(g_xmlSignMutex);
            factory = g_xmlSignLibXml2;
        }
        // With no registered factory the base class stands in, so the failure shows when Assinar
        // is called and not at creation.
        return factory ? factory(owner) : std::make_unique<TDFeSSLXmlSignClass>(owner);
    }
    case TSSLXmlSignLib::xsNone:
        break;
    }
    return std::make_unique<TDFeSSLXmlSignClass>(owner);
}

} // namespace talvex::net

// Replaces any earlier registration; objects already made are unaffected, and an empty factory
// brings back the base class.
void TDFeSSL::RegistrarXmlSignLibXml2(XmlSignFactory factory) {
    std::lock_guard g(talvex::net::g_xmlSignMutex);
    talvex::net::g_xmlSignLibXml2 = std::move(factory);
}
