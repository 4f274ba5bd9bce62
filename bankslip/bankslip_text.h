#pragma once

#include "platform/base/currency.h"
#include "platform/base/text_utils.h"

#include <QString>
#include <QStringView>

namespace talvex::bankslip {

using talvex::text::onlyDigits;
// Record fields have an exact width: left-filled, or a longer text keeps its leftmost characters (unlike
// text::padLeft, which never cuts).
using talvex::text::fitLeft;
// "123" -> "0123" for a size of 4; a text that is not a positive integer ("0123-4", "0", "ABC") stays as
// typed, a longer number keeps its leftmost digits.
QString fitNumberToBankSize(const QString& value, int size);

// The number a text reads as, blanks around allowed, as text-to-number conversion reads it (a sign too);
// `ok` false when it is none. Plain digits, as nearly every field of a file holds, without that conversion.
inline qint64 textToInteger(QStringView text, bool& ok) {
    text = text.trimmed();
    if (!text.isEmpty() && text.size() <= 18) {
        qint64 v = 0;
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const unsigned d = unsigned(text[i].unicode()) - '0';
            if (d > 9)
                break;
            v = v * 10 + d;
        }
        if (i == text.size()) {
            ok = true;
            return v;
        }
    }
    return text.toLongLong(&ok);
}
// A text read as a whole number, blanks around allowed; 0 when it is none. 64 bits: 11-digit numbers do not
// fit 32.
inline qint64 integerOrZero(QStringView text) {
    bool ok = false;
    const qint64 v = textToInteger(text, ok);
    return ok ? v : 0;
}
// A text read as a whole number as integerOrZero reads it; `def` when it is none.
inline qint64 integerOr(QStringView text, qint64 def) {
    bool ok = false;
    const qint64 v = textToInteger(text, ok);
    return ok ? v : def;
}
using talvex::text::removeAccents;
// Rounding of ABNT NBR 5891 to the given decimals: the dropped part above half rounds up, below half cuts,
// exactly half rounds to an even last digit. Half is judged with a tolerance of 0.00001.
double roundABNT(long double value, int decimals);
// The same rule on a four-decimal amount, to two decimals.
Currency roundABNTCurrency(const Currency& value);
// The amount in whole cents, halves to even.
qint64 currencyToCents(const Currency& value);
// A code of 0 to 99 in two digits (from one shared table, without a new text); any other with all its digits.
QString twoDigitCode(int code);
// Only the letters a to z to upper case: accented letters keep their case.
QString upperAsciiLetters(const QString& text);
// The modulus-10 digit of a number, weights 2, 1 from the right, a product above 9 counted by its digits.
// A character that is not a digit counts as minus its weight (its digitValue of -1), as the banks that
// write this loop over an unchecked number have it.
QString modulus10Digit(QStringView number);

} // namespace talvex::bankslip
