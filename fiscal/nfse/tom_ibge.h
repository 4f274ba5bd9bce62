#pragma once

#include <QString>

// City codes of the NFS-e layouts that name a municipality by its 4-digit TOM code instead of its 7-digit
// IBGE code. Both directions answer from one compiled table of 5,571 pairs; nothing is read or built at
// start, and both may be called from any thread.

// The TOM code with four digits ("0033" for 1100015, "0000" for 5101837). A code without an entry from 1 to
// 9999 passes through as its decimal text (a city already given by its TOM number); any other gives "".
QString TraduzirIBGEParaTOM(int codigo);

// The IBGE code of a TOM text, or "-1" when the text names no city. The text is a whole number: blanks before
// it skipped, one "+" or "-", and "$", "x" or "0x" (any case) before hexadecimal digits. A text that does not
// read as a number (the empty text, letters, a blank or tab out of place, a sign with no digits) gives "-1",
// as does every number outside 0 to 9997, however large.
QString TraduzirTOMParaIBGE(const QString& codigo);
