#pragma once

// Small helpers the service-order data classes share.

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QVariantMap>

namespace talvex::services::comum {

// The query reopened on a new text with its bound values.
inline void abrir(TDBQuery& q, const QString& sql, const QVariantMap& params = {}) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

inline TField& campo(const TDataSet& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome));
}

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

inline bool editandoLinha(const TDataSet& d) {
    return d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit;
}

} // namespace talvex::services::comum
