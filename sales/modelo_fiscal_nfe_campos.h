#pragma once

// Reading the shared datasets for the invoice filler: a closed or empty dataset reads as empty texts and
// zeros, as the filler expects of a sale without instalments, carrier or intermediary.

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace talvex::sales::nfe_venda {

inline bool temLinha(const TDataSet& ds) {
    return ds.Active() && !ds.IsEmpty();
}
inline const TField* campo(const TDataSet& ds, const QString& nome) {
    return temLinha(ds) ? &ds.FieldByName(nome) : nullptr;
}
inline QString texto(const TDataSet& ds, const QString& nome) {
    const TField* f = campo(ds, nome);
    return f ? f->AsString() : QString();
}
inline double valor(const TDataSet& ds, const QString& nome) {
    const TField* f = campo(ds, nome);
    return f ? f->AsFloat() : 0.0;
}
inline int inteiro(const TDataSet& ds, const QString& nome) {
    const TField* f = campo(ds, nome);
    return f ? f->AsInteger() : 0;
}
inline bool nulo(const TDataSet& ds, const QString& nome) {
    const TField* f = campo(ds, nome);
    return !f || f->IsNull();
}
inline QDateTime dataHora(const TDataSet& ds, const QString& nome) {
    const TField* f = campo(ds, nome);
    return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}
} // namespace talvex::sales::nfe_venda
