#pragma once

// Text helpers every layer uses on documents, keys and fixed-width records.

#include <QString>

namespace talvex::text {

// Only the ASCII digits 0 to 9 of the text ("12-34" -> "1234").
QString onlyDigits(const QString& s);
// Only the letters and digits of the text (any script).
QString onlyLettersAndDigits(const QString& s);
// True for a text of one or more ASCII digits and nothing else.
bool isAllDigits(const QString& s);
// Left-filled with the character up to the width; a longer text is kept whole.
QString padLeft(const QString& s, int width, QChar fill = QLatin1Char('0'));
// Exactly the width: left-filled when shorter, its leftmost characters when longer.
QString fitLeft(const QString& s, int width, QChar fill = QLatin1Char('0'));
// The mod-11 check digit of the first `len` characters (each worth its code less '0', so letters count as in
// the alphanumeric CNPJ), weights 2, 3, ... from the right, back to 2 after maxWeight; remainders 0 and 1
// give 0.
int mod11CheckDigit(const QString& s, int len, int maxWeight);
// Check digits of an 11-digit CPF and a 14-digit CNPJ given as digits only; a number of one repeated digit
// is refused.
bool cpfDigitsOk(const QString& digits);
bool cnpjDigitsOk(const QString& digits);

// Accented Latin letters to their base letter; any other character outside printable ASCII, except backspace,
// line feed and carriage return, to a blank.
QString removeAccents(const QString& text);

} // namespace talvex::text
