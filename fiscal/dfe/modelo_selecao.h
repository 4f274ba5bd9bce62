#pragma once

// The choice of a group by a code: a table of (code, group) rows read by one loop, in place of a switch of
// one enumeration onto another.

#include <cstddef>
#include <utility>

namespace talvex::dfe::modelo {

template <class Codigo, class Grupo> using Selecao = std::pair<Codigo, Grupo>;

// The group of the first row that holds the code; `nenhum` when no row does.
template <class Codigo, class Grupo, std::size_t N>
constexpr Grupo selecionar(Codigo codigo, const Selecao<Codigo, Grupo> (&linhas)[N], Grupo nenhum) {
    for (const auto& [c, g] : linhas)
        if (c == codigo)
            return g;
    return nenhum;
}

} // namespace talvex::dfe::modelo
