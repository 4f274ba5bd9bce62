#pragma once

// Small helpers the service-order data classes share.

#include "data/dados_comuns.h"

namespace talvex::services::comum {

using namespace talvex::data::comum;

// A money or quantity column as an exact amount; empty is 0.
inline Currency valor(const TDataSet& d, const char* nome) {
    const TField& f = campo(d, nome);
    return f.IsNull() ? Currency() : f.AsCurrency();
}

// Only the ASCII digits of a typed text ("12a3" is "123").
inline QString soDigitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

} // namespace talvex::services::comum
