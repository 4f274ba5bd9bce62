#include "platform/base/text_utils.h"

#include <algorithm>

namespace talvex::text {

QString onlyDigits(const QString& s) {
    const auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    const QChar* begin = s.constData();
    const QChar* end = begin + s.size();
    const QChar* firstOther = std::find_if_not(begin, end, digit);
    // Digits only already (tax ids, accounts, numbers read from files): the same text, without a copy.
    if (firstOther == end && !s.isEmpty())
        return s;
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = std::copy(begin, firstOther, out.data());
    o = std::copy_if(firstOther, end, o, digit);
    out.truncate(o - out.constData());
    return out;
}

QString onlyLettersAndDigits(const QString& s) {
    QString out;
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

bool isAllDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString padLeft(const QString& s, int width, QChar fill) {
    if (s.size() >= width)
        return s;
    QString out(width, Qt::Uninitialized);
    QChar* o = std::fill_n(out.data(), width - s.size(), fill);
    std::copy(s.cbegin(), s.cend(), o);
    return out;
}

QString fitLeft(const QString& s, int width, QChar fill) {
    return s.size() >= width ? s.left(width) : padLeft(s, width, fill);
}

int mod11CheckDigit(const QString& d, int len, int maxWeight) {
    int sum = 0, weight = 2;
    for (int i = len - 1; i >= 0; --i) {
        sum += (d[i].unicode() - '0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

namespace {

bool checkDigitsOk(const QString& d, int size, int maxWeight) {
    if (d.size() != size || !isAllDigits(d) || d.count(d.at(0)) == size)
        return false;
    return mod11CheckDigit(d, size - 2, maxWeight) == d[size - 2].unicode() - '0' &&
           mod11CheckDigit(d, size - 1, maxWeight) == d[size - 1].unicode() - '0';
}

} // namespace

bool cpfDigitsOk(const QString& digits) {
    return checkDigitsOk(digits, 11, 11);
}

bool cnpjDigitsOk(const QString& digits) {
    return checkDigitsOk(digits, 14, 9);
}

QString removeAccents(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= 32 && u <= 126) || u == 8 || u == 10 || u == 13) {
            out += ch;
            continue;
        }
        const QString base = QString(ch).normalized(QString::NormalizationForm_D);
        const QChar first = base.isEmpty() ? QChar() : base.at(0);
        out += (base.size() > 1 && first.unicode() >= 'A' && first.unicode() <= 'z' && first.isLetter())
                   ? first
                   : QLatin1Char(' ');
    }
    return out;
}

} // namespace talvex::text
