#pragma once

#include <QString>
#include <QStringList>

namespace talvex::fiscal {

// The 27 state abbreviations in the order of the per-state column families.
const QStringList& Estados();
// The abbreviation trimmed and upper-cased when it is one of the 27; raises ERUVeException otherwise, so a
// column name is never built from anything else.
QString EstadoValido(const QString& uf);

// The NCM columns of one state's five families (SP has no suffix).
struct ColunasNcmUF {
    QString Icms, IcmsRed, Iva, DescIva, CalcIva;
};
ColunasNcmUF ColunasNcm(const QString& uf);

} // namespace talvex::fiscal

namespace talvex::fiscal {

// An operator's search text as a LIKE pattern that matches it anywhere, its "%", "_" and "\" taken
// literally (the statements say escape '\').
QString PadraoContem(const QString& texto);

} // namespace talvex::fiscal
