/*
 * Turns an instalment into JSON and back by expanding one field list, TALVEX_VCTOVENDA_CAMPOS, in
 * both directions. Each entry gives a kind letter and a member name, and the member name is also
 * the JSON key, so renaming a member changes the stored format.
 */
#include "sales/vcto_venda.h"

#include <QJsonValue>

namespace {

// Date-times travel as ISO text with milliseconds; a null date as JSON null.
QJsonValue vctoData(const QDateTime& d) {
    return d.isValid() ? QJsonValue(d.toString(Qt::ISODateWithMs)) : QJsonValue();
}

QDateTime vctoLerData(const QJsonValue& v) {
    // A missing key, a JSON null or any non-string gives an invalid date, the counterpart of what
    // vctoData writes as null.
    return v.isString() ? QDateTime::fromString(v.toString(), Qt::ISODateWithMs) : QDateTime();
}

} // namespace

QJsonObject TVctoVenda::ToJSON() const {
    QJsonObject j;
#define TALVEX_VCTOVENDA_D(n) j.insert(QStringLiteral(#n), vctoData(n));
#define TALVEX_VCTOVENDA_F(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_B(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_I(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_S(n) j.insert(QStringLiteral(#n), n);
// Pastes the kind letter onto the macro name, so a new kind needs its own macro in both functions.
#define TALVEX_VCTOVENDA_CAMPO(k, n) TALVEX_VCTOVENDA_##k(n)
    TALVEX_VCTOVENDA_CAMPOS(TALVEX_VCTOVENDA_CAMPO)
#undef TALVEX_VCTOVENDA_CAMPO
#undef TALVEX_VCTOVENDA_D
#undef TALVEX_VCTOVENDA_F
#undef TALVEX_VCTOVENDA_B
#undef TALVEX_VCTOVENDA_I
#undef TALVEX_VCTOVENDA_S
    return j;
}

TVctoVenda TVctoVenda::FromJSON(const QJsonObject& json) {
    TVctoVenda v;
#define TALVEX_VCTOVENDA_D(n) v.n = vctoLerData(json.value(QStringLiteral(#n)));
// A missing or wrongly typed value keeps the member's default, unlike dates, which become null.
#define TALVEX_VCTOVENDA_F(n) v.n = json.value(QStringLiteral(#n)).toDouble(v.n);
#define TALVEX_VCTOVENDA_B(n) v.n = json.value(QStringLiteral(#n)).toBool(v.n);
#define TALVEX_VCTOVENDA_I(n) v.n = json.value(QStringLiteral(#n)).toInt(v.n);
#define TALVEX_VCTOVENDA_S(n) v.n = json.value(QStringLiteral(#n)).toString(v.n);
#define TALVEX_VCTOVENDA_CAMPO(k, n) TALVEX_VCTOVENDA_##k(n)
    TALVEX_VCTOVENDA_CAMPOS(TALVEX_VCTOVENDA_CAMPO)
#undef TALVEX_VCTOVENDA_CAMPO
#undef TALVEX_VCTOVENDA_D
#undef TALVEX_VCTOVENDA_F
#undef TALVEX_VCTOVENDA_B
#undef TALVEX_VCTOVENDA_I
#undef TALVEX_VCTOVENDA_S
    return v;
}
