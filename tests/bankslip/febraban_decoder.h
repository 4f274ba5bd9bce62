#pragma once

// An independent reading of a FEBRABAN barcode and typeable line, for the tests of every bank: it recomputes
// the check digits with its own arithmetic rather than the bank classes' engine.

#include <QDate>
#include <QString>

namespace talvex::bankslip::testing {

struct DecodedBarcode {
    bool ok = false;
    QString error;
    int banco = 0;
    QChar moeda;
    int digitoGeral = -1;
    int fator = -1;
    qint64 valorCentavos = -1;
    QString campoLivre;
};

inline int febrabanMod11(const QString& digits) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int dv = 11 - sum % 11;
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

inline int febrabanMod10(const QString& digits) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int p = (digits.at(i).unicode() - '0') * weight;
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

inline bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

inline DecodedBarcode decodeBarcode(const QString& cb) {
    DecodedBarcode d;
    if (cb.size() != 44 || !allDigits(cb)) {
        d.error = QStringLiteral("barcode is not 44 digits: ") + cb;
        return d;
    }
    d.banco = cb.left(3).toInt();
    d.moeda = cb.at(3);
    d.digitoGeral = cb.mid(4, 1).toInt();
    d.fator = cb.mid(5, 4).toInt();
    d.valorCentavos = cb.mid(9, 10).toLongLong();
    d.campoLivre = cb.mid(19);
    const int expected = febrabanMod11(cb.left(4) + cb.mid(5));
    if (expected != d.digitoGeral) {
        d.error = QStringLiteral("general check digit %1, expected %2").arg(d.digitoGeral).arg(expected);
        return d;
    }
    d.ok = true;
    return d;
}

// The barcode a typeable line stands for, after checking its form and its three field digits; empty with
// `error` set when the line is wrong.
inline QString barcodeFromLine(const QString& line, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (line.size() != 54)
        return fail(QStringLiteral("line has %1 characters").arg(line.size()));
    for (int pos : {12, 25, 38, 40})
        if (line.at(pos - 1) != QLatin1Char(' '))
            return fail(QStringLiteral("no blank at %1").arg(pos));
    for (int pos : {6, 18, 31})
        if (line.at(pos - 1) != QLatin1Char('.'))
            return fail(QStringLiteral("no dot at %1").arg(pos));
    QString digits = line;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    if (digits.size() != 47 || !allDigits(digits))
        return fail(QStringLiteral("line does not hold 47 digits"));
    const QString f1 = digits.mid(0, 9), f2 = digits.mid(10, 10), f3 = digits.mid(21, 10);
    if (febrabanMod10(f1) != digits.mid(9, 1).toInt())
        return fail(QStringLiteral("field 1 digit"));
    if (febrabanMod10(f2) != digits.mid(20, 1).toInt())
        return fail(QStringLiteral("field 2 digit"));
    if (febrabanMod10(f3) != digits.mid(31, 1).toInt())
        return fail(QStringLiteral("field 3 digit"));
    // bank, currency, general digit, factor+value, free field
    return f1.left(4) + digits.mid(32, 1) + digits.mid(33, 14) + f1.mid(4, 5) + f2 + f3;
}

// The due date of a factor in the cycle that restarted at 1000 on 2025-02-22.
inline QDate dateOfFactor(int fator) {
    return QDate(2025, 2, 22).addDays(fator - 1000);
}

} // namespace talvex::bankslip::testing
