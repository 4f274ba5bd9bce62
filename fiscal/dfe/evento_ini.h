#pragma once

// The INI form of a family's event requests: the text, or the file it names, read by the family's reader.

#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/dfe/ini_forma.h"
#include "platform/base/ini_file.h"

#include <QString>
#include <type_traits>

namespace talvex::dfe::evento {

// The number of a repeated section in `largura` digits ("EVENTO" + numero(1, 3) is EVENTO001).
inline QString numero(int n, int largura) {
    return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

// What a family's event reader stands on: the INI it reads and the requests it fills. The family adds
// `ler()` and the keys of its events.
template <class Eventos> class LeitorIni {
public:
    LeitorIni(TMemIniFile& ini, Eventos& e) : FIni(ini), FEvento(e) {}
    virtual ~LeitorIni() = default;

protected:
    // Whether a numbered list ends at this section, by its deciding key: each family has its own test.
    virtual bool fim(const QString& secao, const char* chave) = 0;

    // Reads the sections prefixo + 1, 2, ... (numbered in `largura` digits) up to the first that `fim`
    // ends, calling ler(secao, number); a `ler` that gives false ends the list after its section.
    template <class Ler> void secoes(const QString& prefixo, int largura, const char* chave, const Ler& ler) {
        for (int n = 1; n <= ini::maximoNumerado(largura); ++n) {
            const QString s = prefixo + numero(n, largura);
            if (fim(s, chave))
                return;
            if constexpr (std::is_same_v<decltype(ler(s, n)), bool>) {
                if (!ler(s, n))
                    return;
            } else {
                ler(s, n);
            }
        }
    }

    TMemIniFile& FIni;
    Eventos& FEvento;
};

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
