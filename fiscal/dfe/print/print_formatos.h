#pragma once

// Display forms every fiscal printout shares: the CNPJ or CPF, the telephone and the moments as the printed
// boxes show them, whatever the process locale says, and the name of the environment.

#include <QString>

class QDateTime;

namespace talvex::dfe::print {

// Letters and digits of a CNPJ (14) or CPF (11) with the printed punctuation; any other text unchanged.
QString FormatarCNPJouCPF(const QString& ADocumento);
// The telephone by its count of digits (leading zeros dropped); 0800 numbers keep their own grouping, an
// empty or zero number gives an empty text.
QString FormatarFone(const QString& AFone);
// "dd/MM/yyyy HH:mm:ss", whatever the process locale says; empty for a null value.
QString FormatarDataHora(const QDateTime& AData);
// The environment as the printouts name it: "PRODUÇÃO" or "HOMOLOGAÇÃO - SEM VALOR FISCAL".
QString DescricaoAmbiente(bool AHomologacao);
// The plain capital of an accented Latin-1 letter (À to ÿ); a null character for any other.
QChar LetraSemAcento(char16_t c);

} // namespace talvex::dfe::print
