// The signature check on hostile documents: it answers true or false with a message, never crashes.
#include "fiscal/dfe/xmlsign.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TDFeSSLXmlSignLibXml2 signer;
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    QString msg;
    try {
        (void)signer.VerificarAssinatura(xml, msg, QStringLiteral("NFe/infNFe|nfeProc/NFe/infNFe"));
        (void)signer.VerificarAssinatura(xml, msg, QStringLiteral("infEvento"));
    } catch (const ERUVeException&) {
    }
    return 0;
}
