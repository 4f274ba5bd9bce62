/*
 * Writes an instalment to JSON and reads it back, both by expanding the same column list with kind
 * macros of their own. The helpers cover dates, which may be null, and money, which travels as
 * text.
 */
#include "finance/vcto_venda.h"

#include <QJsonValue>

namespace {

QJsonValue vctoData(const QDateTime& d) {
    return d.isValid() ? QJsonValue(d.toString(Qt::ISODateWithMs)) : QJsonValue(QString());
}

// A missing key arrives as undefined, not as a string, and gives padrao. Empty text gives a null
// date even when padrao holds a valid one.
QDateTime vctoLerData(const QJsonValue& v, const QDateTime& padrao) {
    if (!v.isString())
        return padrao;
    return v.toString().isEmpty() ? QDateTime() : QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
}

Currency vctoLerValor(const QJsonValue& v, Currency padrao) {
    if (v.isDouble())
        return Currency(v.toDouble());
    if (!v.isString())
        return padrao;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? Currency(d) : padrao;
}

} // namespace

QJsonObject TVctoVenda::ToJSON() const {
    QJsonObject j;
#define TALVEX_VCTOVENDA_D(n) j.insert(QStringLiteral(#n), vctoData(n));
#define TALVEX_VCTOVENDA_M(n) j.insert(QStringLiteral(#n), n.toString());
#define TALVEX_VCTOVENDA_F(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_B(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_I(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_S(n) j.insert(QStringLiteral(#n), n);
#define TALVEX_VCTOVENDA_CAMPO(k, n) TALVEX_VCTOVENDA_##k(n)
    TALVEX_VCTOVENDA_CAMPOS(TALVEX_VCTOVENDA_CAMPO)
#undef TALVEX_VCTOVENDA_CAMPO
#undef TALVEX_VCTOVENDA_D
#undef TALVEX_VCTOVENDA_M
#undef TALVEX_VCTOVENDA_F
#undef TALVEX_VCTOVENDA_B
#undef TALVEX_VCTOVENDA_I
#undef TALVEX_VCTOVENDA_S
    return j;
}

TVctoVenda TVctoVenda::FromJSON(const QJsonObject& json) {
    TVctoVenda v;
// v is still fresh, so each v.n passed as fallback is the member's starting value.
#define TALVEX_VCTOVENDA_D(n) v.n = vctoLerData(json.value(QStringLiteral(#n)), v.n);
#define TALVEX_VCTOVENDA_M(n) v.n = vctoLerValor(json.value(QStringLiteral(#n)), v.n);
#define TALVEX_VCTOVENDA_F(n) v.n = json.value(QStringLiteral(#n)).toDouble(v.n);
#define TALVEX_VCTOVENDA_B(n) v.n = json.value(QStringLiteral(#n)).toBool(v.n);
#define TALVEX_VCTOVENDA_I(n) v.n = json.value(QStringLiteral(#n)).toInt(v.n);
#define TALVEX_VCTOVENDA_S(n) v.n = json.value(QStringLiteral(#n)).toString(v.n);
#define TALVEX_VCTOVENDA_CAMPO(k, n) TALVEX_VCTOVENDA_##k(n)
    TALVEX_VCTOVENDA_CAMPOS(TALVEX_VCTOVENDA_CAMPO)
#undef TALVEX_VCTOVENDA_CAMPO
#undef TALVEX_VCTOVENDA_D
#undef TALVEX_VCTOVENDA_M
#undef TALVEX_VCTOVENDA_F
#undef TALVEX_VCTOVENDA_B
#undef TALVEX_VCTOVENDA_I
#undef TALVEX_VCTOVENDA_S
    return v;
}
