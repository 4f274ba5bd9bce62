#pragma once

// Column reads of the NFS-e documents' rows: a missing column or a null value reads as empty or zero.

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QString>

namespace talvex::services::nfse {

inline QString digitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

inline QString texto(const TDataSet& q, const char* coluna) {
    const TField* f = q.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsString() : QString();
}

inline int inteiro(const TDataSet& q, const char* coluna) {
    const TField* f = q.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

inline double numero(const TDataSet& q, const char* coluna) {
    const TField* f = q.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

inline bool ligado(const TDataSet& q, const char* coluna) {
    const TField* f = q.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() && f->AsBoolean();
}

} // namespace talvex::services::nfse
