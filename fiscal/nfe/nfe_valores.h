#pragma once

// Small rules shared by the tax writers: the tests on amounts that decide whether a group is written, the
// rate format of the layout version, and appending a child that may be absent.

#include "fiscal/dfe/conversao.h"
#include "platform/base/currency.h"
#include "platform/xml/xml_document.h"

#include <initializer_list>
#include <memory>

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

// Rates take four decimals from layout 3.10 on.
inline TRUVeTipoCampo tipoAliquota(int versao) {
    return versao >= 310 ? TRUVeTipoCampo::tcDe4 : TRUVeTipoCampo::tcDe2;
}
inline int maxAliquota(int versao) {
    return versao >= 310 ? 7 : 5;
}
inline void anexarNo(TRUVeXmlNode* pai, std::unique_ptr<TRUVeXmlNode> filho) {
    if (filho)
        pai->AppendChild(std::move(filho));
}

} // namespace talvex::nfe::valores
