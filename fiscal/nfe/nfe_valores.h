#pragma once

// Tests on amounts that decide whether the tax writers write a group.

#include "platform/base/currency.h"

#include <initializer_list>

namespace talvex::nfe::valores {

inline bool positivo(const Currency& c) {
    return c.toDouble() > 0;
}
inline bool nulo(const Currency& c) {
    return c.toDouble() == 0;
}
inline bool algum(std::initializer_list<Currency> valores) {
    for (const Currency& v : valores)
        if (positivo(v))
            return true;
    return false;
}
inline bool soma(const Currency& a, const Currency& b) {
    return a.toDouble() + b.toDouble() > 0;
}

} // namespace talvex::nfe::valores
