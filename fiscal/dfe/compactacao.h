#pragma once

// The compression the authorities take for zipped messages.

#include <QByteArray>

// gzip (RFC 1952) of the bytes at the default level: no file name, time 0, operating system 255. Raises
// ERUVeDFeException when the library refuses.
QByteArray DFeCompactarGzip(const QByteArray& ADados);
