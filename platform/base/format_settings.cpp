/*
 * Turns doubles, Currency amounts, dates and times into text and back, using the separators,
 * patterns and names of a TFormatSettings. Numbers first become a Decimal, so rounding works on
 * decimal digits; a number pattern is split into sections, and the chosen one is parsed into
 * tokens and rendered. Dates go through appendDateTime, which walks the pattern and calls itself
 * for letters that stand for another pattern. Reading rests on scanDate, scanTime and
 * TryStrToFloat, which write their output argument only on success; the wrappers around them throw
 * EConvertError or return a default.
 */
#include "platform/base/format_settings.h"

#include "platform/base/currency.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A non-negative decimal number 0.d1d2d3... x 10^exp; no digits means zero.
struct Decimal {
    // ASCII digits, most significant first; the two builders below give no leading zero. 12.5 is
    // "125" with exp 2, and 0.05 is "5" with exp -1.
    QByteArray digits;
    int exp = 0;

    bool isZero() const { return digits.isEmpty(); }

    // Gives every value one form, and zero the form isZero looks for: no digits and exp 0. A
    // string made of zeros alone would not count as zero.
    void trim() {
        while (!digits.isEmpty() && digits.endsWith('0'))
            digits.chop(1);
        if (digits.isEmpty())
            exp = 0;
    }

    // Keeps the first `count` digits, the rest rounded half away from zero.
    void keepDigits(int count) {
        if (count >= digits.size())
            return;
        // A negative count means the value is less than a tenth of the last kept place, so it
        // cannot round up. 0.006 to one decimal has exp -2, hence count -1, and becomes zero.
        if (count < 0) {
            digits.clear();
            exp = 0;
            return;
        }
        // Only the first dropped digit decides. With count 0 that is the leading digit: 0.07 to
        // one decimal keeps nothing, the carry below puts in "1" and raises exp from -1 to 0,
        // which gives 0.1.
        const bool up = digits[count] >= '5';
        digits.truncate(count);
        if (up) {
            // Carries through a run of nines. 9.96 to one decimal keeps "99", which turns into
            // "00"; the carry runs off the front, so '1' is prepended and exp goes from 1 to 2.
            // After trim this is "1" with exp 2, that is 10.
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                digits.prepend('1');
                ++exp;
            } else {
                digits[i] = char(digits[i] + 1);
            }
        }
        trim();
    }

    // exp is the number of digits before the point, so the sum is how many digits to keep in all:
    // 123.456 to two decimals keeps 3 + 2 digits and gives 123.46.
    void roundToDecimals(int decimals) { keepDigits(exp + decimals); }

    // Puts back the zeros that trim removed: "12" with exp 4 gives "1200". A value below 1 gives
    // an empty result rather than "0", and callers add the zero where they want one.
    QByteArray integerDigits() const {
        if (exp <= 0)
            return {};
        QByteArray r = digits.left(exp);
        while (r.size() < exp)
            r.append('0');
        return r;
    }

    // Places outside the stored digits read as '0' on both sides. For 0.05, fractionDigits(2) asks
    // for indexes -1 and 0 and gets "05".
    char digitAt(int index) const { return index >= 0 && index < digits.size() ? digits[index] : '0'; }

    QByteArray fractionDigits(int count) const {
        QByteArray r;
        for (int i = 0; i < count; ++i)
            r.append(digitAt(exp + i));
        return r;
    }
};

// Needs a finite, non-negative value, as the parsing relies on the 'e' that printf writes. Fifteen
// significant digits are kept, which hides binary noise: 0.1 + 0.2 becomes "3" with exp 0.
Decimal decimalFromDouble(double absValue) {
    Decimal d;
    if (absValue == 0.0)
        return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", absValue);
    const QByteArray text(buf);
    const int e = int(text.indexOf('e'));
    // Skips the decimal character by position, whatever the C locale prints there. 123.45 prints
    // as "1.23450000000000e+02"; the exponent 2 plus one gives exp 3, because Decimal puts the
    // point before the first digit.
    d.digits = text.left(1) + text.mid(2, e - 2);
    d.exp = text.mid(e + 1).toInt() + 1;
    d.trim();
    return d;
}

// The raw integer counts ten-thousandths, so the point sits four digits from its right end and no
// floating point is involved. 12.34 is raw 123400, giving "1234" with exp 2; raw 5 gives "5" with
// exp -3, or 0.0005.
Decimal decimalFromCurrency(qint64 absRaw) {
    Decimal d;
    if (absRaw == 0)
        return d;
    d.digits = QByteArray::number(absRaw);
    d.exp = int(d.digits.size()) - 4;
    d.trim();
    return d;
}

// Splits at semicolons outside quotes and keeps the quotes, since parseSection still has to read
// them. The result has at least one entry, possibly empty, so callers may index the first without
// a check.
QStringList splitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct Token {
    enum Kind { Literal, IntDigit, Point, FracDigit, Exponent } kind;
    QString text; // literal text, or "E"/"e" for the exponent
    QChar ch;     // placeholder: '0' or '#'; exponent: '+' or '-'
    int expDigits = 0;
};

// One parsed section of a pattern. "#,##0.0#" gives thousands true, intCount 4, intForced 1,
// fracCount 2 and fracForced 1.
struct Section {
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intCount = 0;
    int intForced = 0; // integer digits always shown
    int fracCount = 0;
    int fracForced = 0; // decimals always shown
};

// Reads the pattern once from left to right. Once an exponent has been seen, further digits,
// points and commas are plain text; a second point before it is dropped.
Section parseSection(const QString& s) {
    Section sec;
    bool seenPoint = false;
    int firstIntZero = -1;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < s.size() && s[j] != c)
                ++j;
            // A quote that is never closed takes the rest of the section as text, and setting i to
            // j then ends the loop.
            sec.tokens.push_back({Token::Literal, s.mid(i + 1, j - i - 1), {}});
            i = j;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !sec.scientific) {
            if (!seenPoint) {
                if (c == QLatin1Char('0') && firstIntZero < 0)
                    firstIntZero = sec.intCount;
                ++sec.intCount;
                sec.tokens.push_back({Token::IntDigit, {}, c});
            } else {
                ++sec.fracCount;
                if (c == QLatin1Char('0'))
                    sec.fracForced = sec.fracCount;
                sec.tokens.push_back({Token::FracDigit, {}, c});
            }
        } else if (c == QLatin1Char('.') && !sec.scientific) {
            if (!seenPoint) {
                seenPoint = true;
                sec.tokens.push_back({Token::Point, {}, {}});
            }
        } else if (c == QLatin1Char(',') && !sec.scientific) {
            // A comma is a switch, not a position: wherever it stands before an exponent, it turns
            // on grouping by thousands for the whole number.
            sec.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !sec.scientific && i + 1 < s.size() &&
                   (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
            // An E counts as an exponent only with a sign after it; otherwise it is text. Up to
            // four zeros set the least number of exponent digits, and the step back by one makes
            // up for the loop's own increment.
            Token t{Token::Exponent, QString(c), s[i + 1]};
            i += 2;
            while (i < s.size() && s[i] == QLatin1Char('0') && t.expDigits < 4) {
                ++t.expDigits;
                ++i;
            }
            --i;
            sec.scientific = true;
            sec.tokens.push_back(t);
        } else {
            sec.tokens.push_back({Token::Literal, QString(c), {}});
        }
    }
    // The first '0' forces every integer place to its right as well, even a '#'. In "#0##" it is
    // at index 1 of 4, so three digits are always shown.
    sec.intForced = firstIntZero < 0 ? 0 : sec.intCount - firstIntZero;
    if (sec.intCount == 0) {
        // Integer digits still show when the pattern has no place for them: before the point.
        auto at = sec.tokens.begin();
        while (at != sec.tokens.end() && at->kind != Token::Point && at->kind != Token::FracDigit &&
               at->kind != Token::Exponent)
            ++at;
        // A '#' rather than a '0', with intForced left at 0, so ".00" shows 0.5 without a leading
        // zero.
        sec.tokens.insert(at, Token{Token::IntDigit, {}, QLatin1Char('#')});
        sec.intCount = 1;
    }
    return sec;
}

// Rounds `value` as the section asks; true when nothing but zeros remains.
bool roundForSection(const Section& sec, Decimal& value) {
    // An exponent pattern fixes the number of significant digits, a plain one the number of
    // decimals. "0.00E+00" keeps 1 + 2 digits whatever the size of the value.
    if (sec.scientific)
        value.keepDigits(sec.intCount + sec.fracCount);
    else
        value.roundToDecimals(sec.fracCount);
    return value.isZero();
}

// Expects a value already rounded by roundForSection for the same section. It first works out the
// integer and fraction digits, then walks the tokens and fills each placeholder in turn.
QString render(const Section& sec, const Decimal& value, const TFormatSettings& fs) {
    QByteArray intDigits, fracDigits;
    int exponent = 0;
    if (sec.scientific) {
        if (value.isZero()) {
            // Zero has no digits to take places from, so it shows just the forced integer zeros,
            // at least one, with exponent 0.
            intDigits = QByteArray(sec.intCount, '0');
            intDigits = intDigits.right(qMax(1, sec.intForced));
        } else {
            for (int i = 0; i < sec.intCount; ++i)
                intDigits.append(value.digitAt(i));
            // The integer placeholders take the leading digits, and the exponent makes up the
            // difference. 1234.5 under "0.00E+00" is rounded to "123" with exp 4, so 4 - 1 gives
            // "1", "23" and exponent 3: 1.23E+03 with a dot as separator.
            exponent = value.exp - sec.intCount;
        }
        for (int i = 0; i < sec.fracCount; ++i)
            fracDigits.append(value.isZero() ? '0' : value.digitAt(sec.intCount + i));
    } else {
        intDigits = value.integerDigits();
        while (intDigits.size() < sec.intForced)
            intDigits.prepend('0');
        fracDigits = value.fractionDigits(sec.fracCount);
    }
    // Drops zeros that only '#' places would show. Under "0.0#", 1.5 has fraction "50" and
    // shortens to "5", while 2 keeps the one forced zero.
    while (fracDigits.size() > sec.fracForced && fracDigits.endsWith('0'))
        fracDigits.chop(1);

    // One piece per integer digit, carrying the group separator that follows it.
    QStringList pieces;
    const int n = int(intDigits.size());
    for (int j = 0; j < n; ++j) {
        QString p{QLatin1Char(intDigits[j])};
        const int fromRight = n - 1 - j;
        // The separator follows a digit that has a multiple of three digits to its right, never
        // the last one. In 1234567 these are the 1 and the 4, giving 1.234.567 with a dot as
        // separator.
        if (sec.thousands && !sec.scientific && fromRight > 0 && fromRight % 3 == 0)
            p += fs.ThousandSeparator;
        pieces << p;
    }

    QString out;
    int intSeen = 0, fracSeen = 0;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::IntDigit: {
            // Placeholders take digits from the right; the first one takes all that are left over.
            const int remainingPlaceholders = sec.intCount - intSeen;
            ++intSeen;
            // Lines the digits up with the right end of the placeholders. Under "00-00", 12345 has
            // five digits for four places, so the first place prints "12" and the result is
            // "123-45". With too few digits the index is negative and the place stays empty.
            const int firstPiece = n - remainingPlaceholders;
            if (intSeen == 1) {
                for (int k = 0; k <= firstPiece && k < n; ++k)
                    out += pieces[k];
            } else if (firstPiece >= 0) {
                out += pieces[firstPiece];
            }
            break;
        }
        case Token::Point:
            // The separator depends on the digits left, not on the pattern: "#.##" shows 5 as "5",
            // with no trailing point.
            if (!fracDigits.isEmpty())
                out += fs.DecimalSeparator;
            break;
        case Token::FracDigit:
            if (fracSeen < fracDigits.size())
                out += QLatin1Char(fracDigits[fracSeen]);
            ++fracSeen;
            break;
        case Token::Exponent: {
            out += t.text;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (t.ch == QLatin1Char('+'))
                out += QLatin1Char('+');
            // The sign has been written above, so the magnitude alone is padded here: exponent 3
            // with two zeros in the pattern gives "03". More digits than that are shown in full.
            out += QStringLiteral("%1").arg(std::abs(exponent), qMax(1, t.expDigits), 10, QLatin1Char('0'));
            break;
        }
        }
    }
    return out;
}

// Picks the section by sign: the first for positive values, the second for negative ones, the
// third for zero. The second section receives the magnitude without a minus, so "0;(0)" shows -5
// as "(5)"; without a second section a minus goes in front of the first.
QString formatDecimal(const QString& format, bool negative, const Decimal& absValue,
                      const TFormatSettings& fs, const std::function<QString()>& general) {
    const QStringList sections = splitSections(format);
    int index = 0;
    bool minus = false;
    if (negative) {
        if (sections.size() > 1 && !sections[1].isEmpty())
            index = 1;
        else
            minus = true;
    }
    // An empty section asks for the plain text of the number. general writes its own sign, so
    // minus is not applied here.
    if (sections[index].isEmpty())
        return general();
    Section sec = parseSection(sections[index]);
    Decimal v = absValue;
    // The test comes after rounding, so -0.004 under "0.00" prints as zero without a minus,
    // although its section was chosen as negative.
    if (roundForSection(sec, v)) {
        // A value that rounds to nothing is zero: no sign, and the zero section when there is one.
        const QString& zeroSection =
            sections.size() > 2 && !sections[2].isEmpty() ? sections[2] : sections[0];
        // The zero section is rendered with a value that has no digits, so one holding nothing but
        // quoted text prints that text alone: 0;-0;"none" gives "none" for 0.
        return render(parseSection(zeroSection), Decimal{}, fs);
    }
    const QString text = render(sec, v, fs);
    return minus ? QLatin1Char('-') + text : text;
}

// Writes all digits held, without grouping or padding. Zero has its own exit because the exponent
// branch reads the first digit.
QString generalText(bool negative, const Decimal& d, const TFormatSettings& fs) {
    if (d.isZero())
        return QStringLiteral("0");
    QString out = negative ? QStringLiteral("-") : QString();
    // Plain notation covers exp -4 to 15: 0.00001 is written out, 0.000001 becomes 1E-6, and 1
    // followed by fifteen zeros becomes 1E15. The exponent shown is exp - 1, as here the point
    // follows the first digit.
    if (d.exp > 15 || d.exp < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += fs.DecimalSeparator + QString::fromLatin1(d.digits.mid(1));
        return out + QLatin1Char('E') + QString::number(d.exp - 1);
    }
    const QByteArray intDigits = d.integerDigits();
    out += intDigits.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(intDigits);
    // Counts the decimals including zeros right after the point: 0.05 has one digit and exp -1, so
    // 1 + 1 = 2 decimals, "05". It is negative for 1200, which has none.
    const int fracCount = int(d.digits.size()) - d.exp;
    if (fracCount > 0)
        out += fs.DecimalSeparator + QString::fromLatin1(d.fractionDigits(fracCount));
    return out;
}

QString nonFinite(double value) {
    // NaN goes first because it compares false with everything and would otherwise come out as
    // "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Day names start on Sunday and month names in January, the order appendDateTime indexes them by.
// The " de " in the long date is quoted because a bare d would be read as the day: 3 March 2024
// gives "domingo, 3 de março de 2024".
TFormatSettings makeBrazil() {
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char(',');
    fs.ThousandSeparator = QLatin1Char('.');
    fs.DateSeparator = QLatin1Char('/');
    fs.TimeSeparator = QLatin1Char(':');
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh:nn");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.TimeAMString = QStringLiteral("AM");
    fs.TimePMString = QStringLiteral("PM");
    fs.CurrencyString = QStringLiteral("R$");
    fs.CurrencyDecimals = 2;
    fs.ShortMonthNames = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                          QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                          QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                          QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    fs.LongMonthNames = {QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
                         QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
                         QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
                         QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    fs.ShortDayNames = {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"),
                        QStringLiteral("qua"), QStringLiteral("qui"), QStringLiteral("sex"),
                        QStringLiteral("sáb")};
    fs.LongDayNames = {QStringLiteral("domingo"),      QStringLiteral("segunda-feira"),
                       QStringLiteral("terça-feira"),  QStringLiteral("quarta-feira"),
                       QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"),
                       QStringLiteral("sábado")};
    return fs;
}

TFormatSettings makeInvariant() {
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    fs.DateSeparator = QLatin1Char('/');
    fs.TimeSeparator = QLatin1Char(':');
    fs.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    fs.LongDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh:nn");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.TimeAMString = QStringLiteral("AM");
    fs.TimePMString = QStringLiteral("PM");
    fs.CurrencyString = QString(QChar(0x00A4));
    fs.CurrencyDecimals = 2;
    fs.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                          QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                          QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                          QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    fs.LongMonthNames = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                         QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                         QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                         QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    fs.ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                        QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                        QStringLiteral("Sat")};
    fs.LongDayNames = {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                       QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                       QStringLiteral("Saturday")};
    return fs;
}

// Day zero of Delphi date-times, used where there is no valid date.
QDateTime zeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString pad2(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

void appendDateTime(QString& out, const QString& format, const QDateTime& dt, const TFormatSettings& fs,
                    int depth);

bool startsWithCI(const QString& s, int at, QLatin1String what) {
    return s.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Looks through the whole pattern in advance, because the marker usually comes after the hour it
// affects, as in "h:nn am/pm". Quoted text is skipped.
bool hasAmPm(const QString& format) {
    QChar quote;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (startsWithCI(format, i, QLatin1String("am/pm")) ||
                   startsWithCI(format, i, QLatin1String("a/p")) ||
                   startsWithCI(format, i, QLatin1String("ampm"))) {
            return true;
        }
    }
    return false;
}

// Appends dt to out, one run of equal letters at a time and ignoring case, so "DD" equals "dd".
// depth is 0 for the caller's pattern and grows by one for each pattern reached through c, t or a
// long run of d. Each level looks for its own am/pm marker.
void appendDateTime(QString& out, const QString& format, const QDateTime& dt, const TFormatSettings& fs,
                    int depth) {
    if (depth > 2)
        return; // patterns naming patterns: stop rather than loop
    const QDate d = dt.date();
    const QTime t = dt.time();
    const bool twelveHour = hasAmPm(format);
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == lc)
            ++run;
        // Quoted text is copied without its quotes and leaves lastWasHour alone, so a quoted "h"
        // between hour and minutes does not turn the minutes into a month. An unclosed quote runs
        // to the end.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < format.size() && format[j] != c)
                ++j;
            out += format.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        bool hour = false;
        if (c == QLatin1Char('/') || c == QLatin1Char(':')) {
            out += c == QLatin1Char('/') ? fs.DateSeparator : fs.TimeSeparator;
            ++i;
            continue; // separators do not break "hh:mm"
        } else if (lc == QLatin1Char('c')) {
            run = 1;
            appendDateTime(out, fs.ShortDateFormat, dt, fs, depth + 1);
            // Midnight counts as having no time, so "c" then shows the date alone.
            if (t != QTime(0, 0)) {
                out += QLatin1Char(' ');
                appendDateTime(out, fs.LongTimeFormat, dt, fs, depth + 1);
            }
        } else if (lc == QLatin1Char('d')) {
            switch (qMin(run, 6)) {
            case 1:
                out += QString::number(d.day());
                break;
            case 2:
                out += pad2(d.day());
                break;
            case 3:
                // Qt numbers Monday 1 to Sunday 7; the remainder moves Sunday to 0, where the name
                // lists begin.
                out += fs.ShortDayNames.value(d.dayOfWeek() % 7);
                break;
            case 4:
                out += fs.LongDayNames.value(d.dayOfWeek() % 7);
                break;
            case 5:
                appendDateTime(out, fs.ShortDateFormat, dt, fs, depth + 1);
                break;
            default:
                appendDateTime(out, fs.LongDateFormat, dt, fs, depth + 1);
                break;
            }
        } else if (lc == QLatin1Char('m')) {
            // One or two m's right after an hour mean minutes, as in "hh:mm"; three or more are
            // still a month name. n means minutes anywhere.
            if (lastWasHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : pad2(t.minute());
            } else {
                switch (qMin(run, 4)) {
                case 1:
                    out += QString::number(d.month());
                    break;
                case 2:
                    out += pad2(d.month());
                    break;
                case 3:
                    out += fs.ShortMonthNames.value(d.month() - 1);
                    break;
                default:
                    out += fs.LongMonthNames.value(d.month() - 1);
                    break;
                }
            }
        } else if (lc == QLatin1Char('y')) {
            out +=
                run <= 2 ? pad2(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('h')) {
            int h = t.hour();
            if (twelveHour) {
                // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : pad2(h);
            hour = true;
        } else if (lc == QLatin1Char('n')) {
            out += run == 1 ? QString::number(t.minute()) : pad2(t.minute());
        } else if (lc == QLatin1Char('s')) {
            out += run == 1 ? QString::number(t.second()) : pad2(t.second());
        } else if (lc == QLatin1Char('z')) {
            out += run < 3 ? QString::number(t.msec())
                           : QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('t')) {
            appendDateTime(out, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
        } else if (lc == QLatin1Char('a') && startsWithCI(format, i, QLatin1String("am/pm"))) {
            const QString s = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += c.isUpper() ? s.toUpper() : s;
            // The marker is made of different letters, so run holds just its first one; the full
            // length is set by hand to step over the rest.
            run = 5;
        } else if (lc == QLatin1Char('a') && startsWithCI(format, i, QLatin1String("a/p"))) {
            const QString s = t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            out += c.isUpper() ? s.toUpper() : s;
            run = 3;
        } else if (lc == QLatin1Char('a') && startsWithCI(format, i, QLatin1String("ampm"))) {
            // Unlike the two forms above, "ampm" takes its text from the settings and keeps the
            // case given there.
            out += t.hour() < 12 ? fs.TimeAMString : fs.TimePMString;
            run = 4;
        } else {
            out += format.mid(i, run);
            i += run;
            continue; // literals do not break "h:m"
        }
        // Any field other than an hour clears the flag, so in "hh:nn mm" the last part is the
        // month.
        lastWasHour = hour;
        i += run;
    }
}

// Fields of a date in the order the short date pattern gives them ('d', 'm', 'y').
QString dateOrder(const QString& pattern) {
    // Keeps the first appearance of each letter: "dd/mm/yyyy" gives "dmy" and "mm/dd/yyyy" gives
    // "mdy". A pattern lacking one of the three falls back to "dmy".
    QString order;
    for (const QChar c : pattern) {
        const QChar lc = c.toLower();
        if ((lc == QLatin1Char('d') || lc == QLatin1Char('m') || lc == QLatin1Char('y')) &&
            !order.contains(lc))
            order += lc;
    }
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

// Accepts ASCII digits alone and refuses an empty string, which is how a doubled separator such as
// "1//2024" is turned down. The callers also limit the length, so toInt cannot overflow.
bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool scanDate(const QString& text, QDate& date, const TFormatSettings& fs) {
    const QStringList parts = text.split(fs.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 4)
            return false;
    // The order of the parts comes from the short date pattern. With two parts the year is taken
    // out of the order and stays the current one: "5/3" is 5 March under "dd/mm/yyyy" and 3 May
    // under "mm/dd/yyyy".
    QString order = dateOrder(fs.ShortDateFormat);
    int y = QDate::currentDate().year(), m = 0, d = 0;
    bool twoDigitYear = false;
    if (parts.size() == 2)
        order.remove(QLatin1Char('y'));
    for (int i = 0; i < parts.size(); ++i) {
        const int v = parts[i].toInt();
        switch (order[i].toLatin1()) {
        case 'd':
            d = v;
            break;
        case 'm':
            m = v;
            break;
        default:
            y = v;
            twoDigitYear = parts[i].size() <= 2;
        }
    }
    // Years typed with one or two digits go into the hundred years starting at base. If the
    // current year is 2025 and the window 50, base is 1975: 80 becomes 1980, while 30 becomes
    // 1930, lies below base and moves to 2030. A window of 0 just adds the current century.
    if (twoDigitYear) {
        const int current = QDate::currentDate().year();
        const int base = current - fs.TwoDigitYearCenturyWindow;
        y += base / 100 * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && y < base)
            y += 100;
    }
    if (y < 1 || y > 9999 || !QDate::isValid(y, m, d))
        return false;
    date = QDate(y, m, d);
    return true;
}

bool scanTime(const QString& text, QTime& time, const TFormatSettings& fs) {
    QString s = text.trimmed();
    int ampm = 0; // 1 am, 2 pm
    const struct {
        QString suffix;
        int kind;
    } suffixes[] = {{fs.TimeAMString, 1},      {fs.TimePMString, 2},     {QStringLiteral("AM"), 1},
                    {QStringLiteral("PM"), 2}, {QStringLiteral("A"), 1}, {QStringLiteral("P"), 2}};
    for (const auto& sfx : suffixes) {
        // An empty suffix must be skipped, as every string ends with it and the time would be
        // taken for am. The strings of the settings are tried before the English ones.
        if (!sfx.suffix.isEmpty() && s.endsWith(sfx.suffix, Qt::CaseInsensitive)) {
            ampm = sfx.kind;
            s = s.left(s.size() - sfx.suffix.size()).trimmed();
            break;
        }
    }
    QStringList parts = s.split(fs.TimeSeparator);
    // A number alone is a time only with an am/pm mark: "3 pm" is 15:00, but "3" is refused.
    if (parts.isEmpty() || parts.size() > 3 || (parts.size() == 1 && ampm == 0))
        return false;
    int msec = 0;
    if (parts.size() == 3) {
        // Milliseconds after the decimal separator of the settings or a dot.
        int anyDot = int(parts[2].indexOf(fs.DecimalSeparator));
        if (anyDot < 0)
            anyDot = int(parts[2].indexOf(QLatin1Char('.')));
        if (anyDot >= 0) {
            const QString ms = parts[2].mid(anyDot + 1);
            if (!allDigits(ms) || ms.size() > 3)
                return false;
            // The digits are a decimal fraction of a second, so they are filled up on the right:
            // ".5" is 500 milliseconds, not 5.
            msec = ms.leftJustified(3, QLatin1Char('0')).toInt();
            parts[2] = parts[2].left(anyDot);
        }
    }
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        if (!allDigits(parts[i]) || parts[i].size() > 2)
            return false;
        v[i] = parts[i].toInt();
    }
    int h = v[0];
    if (ampm != 0) {
        if (h < 1 || h > 12)
            return false;
        // 12 becomes 0 before the afternoon's twelve hours are added, so 12 am is hour 0 and 12 pm
        // is hour 12.
        h %= 12;
        if (ampm == 2)
            h += 12;
    }
    if (h > 23 || v[1] > 59 || v[2] > 59)
        return false;
    time = QTime(h, v[1], v[2], msec);
    return true;
}

} // namespace

// Built on the first call and shared from then on, so the reference stays valid until the program
// shuts down.
const TFormatSettings& TFormatSettings::Brazil() {
    static const TFormatSettings fs = makeBrazil();
    return fs;
}

const TFormatSettings& TFormatSettings::Invariant() {
    static const TFormatSettings fs = makeInvariant();
    return fs;
}

QString FormatFloat(const QString& format, double value, const TFormatSettings& fs) {
    // Must come first: infinities and NaN have no digits for decimalFromDouble to read.
    if (!std::isfinite(value))
        return nonFinite(value);
    if (format.isEmpty())
        return FloatToStr(value, fs);
    // The lambda holds references to the arguments, which is enough because formatDecimal calls it
    // before returning. It runs when the chosen section is empty.
    return formatDecimal(format, value < 0, decimalFromDouble(std::fabs(value)), fs,
                         [&] { return FloatToStr(value, fs); });
}

QString FormatCurr(const QString& format, const Currency& value, const TFormatSettings& fs) {
    if (format.isEmpty())
        return CurrToStr(value, fs);
    const qint64 raw = value.raw();
    return formatDecimal(format, raw < 0, decimalFromCurrency(raw < 0 ? -raw : raw), fs,
                         [&] { return CurrToStr(value, fs); });
}

QString FloatToStr(double value, const TFormatSettings& fs) {
    if (!std::isfinite(value))
        return nonFinite(value);
    return generalText(value < 0, decimalFromDouble(std::fabs(value)), fs);
}

// The raw value has at most 19 digits, so exp does not exceed 15, and the smallest amount, 0.0001,
// has exp -3. Currency text therefore never takes the exponent form of generalText.
QString CurrToStr(const Currency& value, const TFormatSettings& fs) {
    const qint64 raw = value.raw();
    return generalText(raw < 0, decimalFromCurrency(raw < 0 ? -raw : raw), fs);
}

// Copies the text into plain ASCII with a dot as decimal point, the form std::from_chars reads in
// any locale. Thousand separators are not accepted: "1.234,56" fails when the comma is the decimal
// separator.
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs) {
    const QString s = text.trimmed();
    std::string ascii;
    int i = 0, mantissaDigits = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ascii += char(s[i++].toLatin1());
    // isDigit also accepts digits of other scripts, which toLatin1 could not carry over, hence the
    // limit to ASCII. Digits on both sides of the separator share one count, so ",5" and "5," pass
    // but a separator alone does not.
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i, ++mantissaDigits)
        ascii += char(s[i].toLatin1());
    if (i < s.size() && s[i] == fs.DecimalSeparator) {
        ascii += '.';
        for (++i; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i, ++mantissaDigits)
            ascii += char(s[i].toLatin1());
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ascii += char(s[i++].toLatin1());
        int expDigits = 0;
        for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i, ++expDigits)
            ascii += char(s[i].toLatin1());
        if (expDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    // from_chars takes a leading minus but not a plus, so the plus is stepped over. At least one
    // digit is present here, so ascii[0] exists.
    const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    double v = 0;
    const auto [end, ec] = std::from_chars(begin, ascii.data() + ascii.size(), v);
    // A number outside the range of double, such as 1e999, is reported through ec and refused.
    if (ec != std::errc() || end != ascii.data() + ascii.size())
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text, const TFormatSettings& fs) {
    double v = 0;
    if (!TryStrToFloat(text, v, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

double StrToFloatDef(const QString& text, double def, const TFormatSettings& fs) {
    double v = 0;
    return TryStrToFloat(text, v, fs) ? v : def;
}

QString FormatDateTime(const QString& format, const QDateTime& value, const TFormatSettings& fs) {
    QString out;
    // An empty pattern means "c", and an invalid value prints as the zero date, so the result is
    // 30/12/1899 with the Brazilian settings.
    appendDateTime(out, format.isEmpty() ? QStringLiteral("c") : format, value.isValid() ? value : zeroDate(),
                   fs, 0);
    return out;
}

QString FormatDateTime(const QString& format, const QDate& value, const TFormatSettings& fs) {
    // Passes an invalid date on as an invalid QDateTime, which the overload above replaces with
    // the zero date.
    return FormatDateTime(format, value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime(), fs);
}

QString DateToStr(const QDate& date, const TFormatSettings& fs) {
    // Five d's stand for ShortDateFormat, so the output follows the settings.
    return FormatDateTime(QStringLiteral("ddddd"), date, fs);
}

QString TimeToStr(const QTime& time, const TFormatSettings& fs) {
    // "tt" stands for LongTimeFormat. The date merely makes the QDateTime valid, and an invalid
    // time shows as midnight.
    return FormatDateTime(QStringLiteral("tt"),
                          QDateTime(QDate(1899, 12, 30), time.isValid() ? time : QTime(0, 0)), fs);
}

QString DateTimeToStr(const QDateTime& value, const TFormatSettings& fs) {
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

bool TryStrToDate(const QString& text, QDate& date, const TFormatSettings& fs) {
    return scanDate(text.trimmed(), date, fs);
}

QDate StrToDate(const QString& text, const TFormatSettings& fs) {
    QDate d;
    if (!TryStrToDate(text, d, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

QDate StrToDateDef(const QString& text, const QDate& def, const TFormatSettings& fs) {
    QDate d;
    return TryStrToDate(text, d, fs) ? d : def;
}

bool TryStrToTime(const QString& text, QTime& time, const TFormatSettings& fs) {
    return scanTime(text, time, fs);
}

bool TryStrToDateTime(const QString& text, QDateTime& value, const TFormatSettings& fs) {
    const QString s = text.trimmed();
    // Splits at the first space only, so a later one before an am/pm mark stays with the time:
    // "5/3/2024 3:15 pm" has the time "3:15 pm".
    const int space = int(s.indexOf(QLatin1Char(' ')));
    QDate d;
    QTime t(0, 0);
    if (space < 0) {
        // Without a space the text is one part, tried as a date first, which then gets midnight as
        // its time.
        if (scanDate(s, d, fs)) {
            value = QDateTime(d, t);
            return true;
        }
        // A time alone falls on the zero date.
        if (!scanTime(s, t, fs))
            return false;
        value = QDateTime(QDate(1899, 12, 30), t);
        return true;
    }
    // With a space both parts must be valid, date first; value keeps its old content when either
    // fails.
    if (!scanDate(s.left(space), d, fs) || !scanTime(s.mid(space + 1), t, fs))
        return false;
    value = QDateTime(d, t);
    return true;
}

QDateTime StrToDateTime(const QString& text, const TFormatSettings& fs) {
    QDateTime v;
    if (!TryStrToDateTime(text, v, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return v;
}

QDateTime StrToDateTimeDef(const QString& text, const QDateTime& def, const TFormatSettings& fs) {
    QDateTime v;
    return TryStrToDateTime(text, v, fs) ? v : def;
}
