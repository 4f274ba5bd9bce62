#pragma once

// A value of one enumeration (or code) mapped onto another through a table of pairs, the first pair naming it
// winning; `senao` for a value the table does not name.

#include <cstddef>
#include <utility>

namespace talvex::dfe {

template <class V, class De, class Para, std::size_t N>
constexpr Para mapear(const V& v, const std::pair<De, Para> (&t)[N], Para senao) {
    for (const auto& [de, para] : t) {
        if (de == v)
            return para;
    }
    return senao;
}

} // namespace talvex::dfe
