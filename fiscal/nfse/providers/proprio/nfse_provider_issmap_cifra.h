#pragma once

// ISSMap's field cipher: the plain text as Windows-1252 bytes, zero-filled to whole 16-byte blocks, every
// block enciphered under the key (AES in ECB), in Base64; an empty text stays empty. The key's bytes are
// zero-filled to 16, 24 or 32 (AES-128, -192, -256), a longer one cut to 32; an empty key is refused, as it
// would be a key anyone knows.

#include <QByteArray>
#include <QString>

namespace talvex::nfse {

class TCifraCampoISSMap {
public:
    // Raises ERUVeNFSeException naming WSChaveAutoriz when the key is empty.
    explicit TCifraCampoISSMap(const QString& AChave);
    QString Cifrar(const QString& ATexto) const;
    const QByteArray& Chave() const { return FChave; }

private:
    QByteArray FChave;
};

} // namespace talvex::nfse
