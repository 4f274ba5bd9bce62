#pragma once

// The INI form of a family's event requests: the text, or the file it names, read by the family's reader.

#include "fiscal/dfe/entrada_texto.h"
#include "platform/base/ini_file.h"

#include <QString>

namespace talvex::dfe::evento {

// Reads INI text, or the INI file it names, with the family's reader (`Leitor(ini, escritor).ler()`); true.
// The input is checked before anything is replaced: a bad text or a missing file leaves the events as they
// were.
template <class Leitor, class Escritor> bool lerIni(const QString& AIniString, Escritor& escritor) {
    TMemIniFile ini;
    ini.SetStrings(carregarLinhasIni(AIniString));
    Leitor(ini, escritor).ler();
    return true;
}

} // namespace talvex::dfe::evento
