#pragma once

// A decimal number kept as its digits: ten decimal places and up to twenty-six digits before the point, for
// amounts whose element allows more digits than a binary double holds (a unit price of ten decimals with
// ten digits before the point). Read from text and written to text exactly; arithmetic goes through double,
// as for the program's other amounts, by the implicit conversions.

#include <QString>
#include <QStringView>
#include <optional>

class DecimalExato {
public:
    static constexpr int Casas = 10;

    constexpr DecimalExato() = default;
    DecimalExato(double v);
    operator double() const;

    // "-?digits[.digits]" (digits on one side at least); places beyond the tenth rounded half away from
    // zero; none when the text is no such number or too large.
    static std::optional<DecimalExato> deTexto(QStringView texto);
    static std::optional<DecimalExato> dePartes(bool negativo, QStringView inteira, QStringView fracao);

    // With `casas` places (0 to 10), rounded half away from zero; `separador` between the parts.
    QString texto(int casas, QChar separador = QLatin1Char('.')) const;
    // The same into `buf` (room for 48 characters); the number of characters written.
    int escrever(char* buf, int casas, char separador = '.') const;

    // Sums of held amounts stay exact; products go through double, as the other arithmetic.
    DecimalExato& operator+=(const DecimalExato& o) {
        FValor += o.FValor;
        return *this;
    }
    DecimalExato& operator-=(const DecimalExato& o) {
        FValor -= o.FValor;
        return *this;
    }
    DecimalExato& operator*=(double f) { return *this = DecimalExato(double(*this) * f); }
    DecimalExato& operator/=(double f) { return *this = DecimalExato(double(*this) / f); }

    bool zero() const { return FValor == 0; }
    // No places but zeros.
    bool inteiro() const;
    // Exactly the same number.
    bool igual(const DecimalExato& outro) const { return FValor == outro.FValor; }

private:
    __int128 FValor = 0; // ten-billionths
};
