#pragma once

// What the document lists of the families share beside the XML text: the holder's number a certificate
// carries, and a stream emptied before a document is written to it.

#include <QString>

class QIODevice;

namespace talvex::dfe {

// The CNPJ or CPF a certificate (Base64 of its DER, as a signature carries it) holds, read the way the loaded
// certificate's is; empty when it holds none or cannot be read.
QString documentoDoCertificado(const QString& x509Base64);
// Opens the stream when closed and empties it (a buffer or a file), at its start.
void esvaziarStream(QIODevice* s);

} // namespace talvex::dfe
