#pragma once

// Display forms every fiscal printout shares: the CNPJ or CPF and the telephone as the printed boxes show
// them, whatever the process locale says.

#include <QString>

namespace talvex::dfe::print {

// Letters and digits of a CNPJ (14) or CPF (11) with the printed punctuation; any other text unchanged.
QString FormatarCNPJouCPF(const QString& ADocumento);
// The telephone by its count of digits (leading zeros dropped); 0800 numbers keep their own grouping, an
// empty or zero number gives an empty text.
QString FormatarFone(const QString& AFone);
// The plain capital of an accented Latin-1 letter (À to ÿ); a null character for any other.
QChar LetraSemAcento(char16_t c);

} // namespace talvex::dfe::print
