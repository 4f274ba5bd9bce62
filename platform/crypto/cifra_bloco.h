#pragma once

// The AES block cipher (FIPS 197) in electronic-codebook mode: each 16-byte block of the text enciphered on
// its own under the same key, no padding and no vector. Keys of 16, 24 or 32 bytes choose AES-128, -192 or
// -256. Filling a value to whole blocks is the caller's, as its peer's format says.

#include <QByteArray>

namespace talvex::crypto {

// The text enciphered; a key of another size or a text that is not whole blocks raises
// std::invalid_argument, saying which.
QByteArray CifrarAesEcb(const QByteArray& AChave, const QByteArray& ATexto);
// The inverse of CifrarAesEcb, with the same refusals.
QByteArray DecifrarAesEcb(const QByteArray& AChave, const QByteArray& ACifrado);

} // namespace talvex::crypto
