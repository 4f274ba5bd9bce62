#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace talvex::sales {

// An exact decimal of the sale screens: quantities and prices as the numeric columns hold them (up to 8
// decimals), so that quantity x price is formed without binary floating point and rounded once.
class DecimalExato {
public:
    DecimalExato() = default;
    // "12", "-3.50", "1.234,5" (decimal comma with thousands dots) or "1,5"; empty or anything else: nothing.
    static std::optional<DecimalExato> deTexto(const QString& texto);
    // A field value: the decimal text of a numeric column, a whole number or, for the older floating-point
    // columns, the shortest text that reads back as the same double. Null reads as 0.
    static DecimalExato deValor(const QVariant& valor);

    DecimalExato vezes(const DecimalExato& outro) const;
    DecimalExato mais(const DecimalExato& outro) const;
    // Rounded to that many decimals, halves away from zero.
    DecimalExato arredondado(int casas) const;
    DecimalExato negado() const;
    DecimalExato absoluto() const { return negativo() ? negado() : *this; }

    bool negativo() const { return m_mantissa < 0; }
    bool zero() const { return m_mantissa == 0; }
    // With a decimal point and exactly casas decimals (rounded halves away from zero when it has more).
    QString texto(int casas) const;
    // With a decimal point and the decimals it has, trailing zeros dropped.
    QString texto() const;

    friend bool operator==(const DecimalExato& a, const DecimalExato& b) { return a.comparar(b) == 0; }
    friend bool operator<(const DecimalExato& a, const DecimalExato& b) { return a.comparar(b) < 0; }

private:
    DecimalExato(__int128 mantissa, int escala) : m_mantissa(mantissa), m_escala(escala) {}
    int comparar(const DecimalExato& b) const;
    __int128 m_mantissa = 0;
    int m_escala = 0;
};

} // namespace talvex::sales
