#pragma once

// What the ABRASF layouts' field tables share: an element is its description and the occurrence the writer
// gives it, fixed or held by one NrOcorr setting of the layout's writer.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos {

template <class Ocorrencias> struct ElementoAbrasf {
    talvex::dfe::Campo campo;
    int Ocorrencias::*ocorrencia = nullptr; // the governing setting; null: `fixa`
    int fixa = 0;
    constexpr operator const talvex::dfe::Campo&() const { return campo; }
};

template <class Ocorrencias>
constexpr ElementoAbrasf<Ocorrencias> por(talvex::dfe::Campo c, int Ocorrencias::*ocorrencia) {
    return ElementoAbrasf<Ocorrencias>{c, ocorrencia, 0};
}
template <class Ocorrencias>
constexpr ElementoAbrasf<Ocorrencias> fixoDe(talvex::dfe::Campo c, int ocorrencias) {
    return ElementoAbrasf<Ocorrencias>{c, nullptr, ocorrencias};
}

} // namespace talvex::nfse::campos

// A group's elements that the official packages hold, in their order there, for the schema check; the
// others (settings that are off by default, municipal additions) are described beside them.
#define TALVEX_ABRASF_GRUPO(nome, ...)                                                                       \
    inline constexpr const ::talvex::dfe::Campo* todos[] = {__VA_ARGS__};                                    \
    inline constexpr ::talvex::dfe::GrupoDescrito grupo{nome, todos, int(sizeof(todos) / sizeof(todos[0]))};
