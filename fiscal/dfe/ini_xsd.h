#pragma once

// What holding an INI form's key tables against a schema package asks of each key: the element's kind in
// the schema fits the key's kind, and the leaves a group has in the packages a family ships.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/dfe/ini_campos.h"

#include <memory>
#include <vector>

namespace talvex::dfe::ini {

// Decimals stand where the schema has decimals, dates where it has dates or times (or text it patterns),
// integers over digits or patterned text, and texts and codes anywhere else.
inline bool cabeNoTipo(Tipo t, TipoXsd x) {
    switch (t) {
    case Tipo::Decimal:
        return x == TipoXsd::Decimal;
    case Tipo::Data:
        return x == TipoXsd::Data || x == TipoXsd::DataHora || x == TipoXsd::Hora || x == TipoXsd::Texto;
    case Tipo::Inteiro:
        return x == TipoXsd::Digitos || x == TipoXsd::Texto;
    case Tipo::Texto:
    case Tipo::Codigo:
        return x != TipoXsd::Decimal && x != TipoXsd::Data && x != TipoXsd::DataHora;
    }
    return false;
}

// Whether a key's element stands among a group's leaves, and with a kind that fits the key's.
struct ChaveNoEsquema {
    bool achado = false;
    bool tipoCerto = false;
};
inline ChaveNoEsquema conferirChave(const std::vector<ElementoXsd>& folhas, const ChaveDescrita& c) {
    ChaveNoEsquema r;
    const QString elemento = QString::fromLatin1(c.elemento->tag);
    for (const auto& f : folhas)
        if (f.nome == elemento) {
            r.achado = true;
            r.tipoCerto = r.tipoCerto || cabeNoTipo(c.tipo, f.tipo);
        }
    return r;
}

// The leaves of every definition of a group in any of the packages.
inline std::vector<ElementoXsd> folhasDoGrupo(const std::vector<std::unique_ptr<EsquemaXsd>>& pacotes,
                                              const QString& grupo) {
    std::vector<ElementoXsd> folhas;
    for (const auto& e : pacotes)
        for (const auto& def : e->grupo(grupo))
            folhas.insert(folhas.end(), def.begin(), def.end());
    return folhas;
}

} // namespace talvex::dfe::ini
