/*
 * Turns numbers, bytes and text into the forms fiscal files need, and checks the digits of a CNPJ
 * or CPF. Text from disk goes through readTextFile, which looks for a byte-order mark and
 * otherwise hands the bytes to decodeUtf8OrAnsi, with the ANSI decoding as last resort. Numbers
 * take a path of their own through formatDecimal, which rounds on decimal digits and not on the
 * binary value. Nothing is kept between calls, so they need no order.
 */
#include "fiscal/dfe/dfe_util.h"

#include "platform/base/text_codec.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <cstdio>

namespace talvex::dfe {

QString formatDecimal(double value, int decimals, QChar decimalChar) {
    if (!std::isfinite(value))
        value = 0;
    // 15 significant digits drop the binary noise, so 1.005 rounds as the decimal it was typed as.
    char buf[64];
    // The sign is left out here and put back at the end, so a half rounds away from zero on both
    // sides: with two decimals, 1.005 gives 1.01 and -1.005 gives -1.01.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    QByteArray digits;
    int exponent = 0;
    {
        const char* p = buf;
        for (; *p && *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9')
                digits.append(*p);
        }
        if (*p == 'e')
            exponent = std::atoi(p + 1);
    }
    // digits = d0 d1 ... d14 meaning d0.d1d2... x 10^exponent
    const int intLen = exponent + 1;
    QByteArray intPart, fracPart;
    if (intLen > 0) {
        intPart = digits.left(intLen);
        while (intPart.size() < intLen)
            intPart.append('0');
        fracPart = digits.mid(intLen);
    } else {
        intPart = "0";
        // 0.05 has exponent -2, so intLen is -1 and one zero goes before the digits: fraction
        // 05000...
        fracPart = QByteArray(-intLen, '0') + digits;
    }
    // One digit beyond the kept ones must exist, since it decides the rounding.
    while (fracPart.size() < decimals + 1)
        fracPart.append('0');
    QByteArray kept = intPart + fracPart.left(decimals);
    if (fracPart.at(decimals) >= '5') {
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                kept[i] = char(kept[i] + 1);
                break;
            }
        }
        // The carry ran off the left: 9.99 with one decimal turns 99 into 00, then 100, which is
        // cut below into 10 and 0.
        if (i < 0) {
            kept.prepend('1');
            intPart.prepend('0');
        }
    }
    QByteArray ip = kept.left(kept.size() - decimals);
    const QByteArray fp = kept.right(decimals);
    while (ip.size() > 1 && ip.at(0) == '0')
        ip.remove(0, 1);
    // A value that rounds to zero loses its sign: -0.001 with two decimals gives 0.00.
    const bool zero = !kept.contains('1') && !kept.contains('2') && !kept.contains('3') &&
                      !kept.contains('4') && !kept.contains('5') && !kept.contains('6') &&
                      !kept.contains('7') && !kept.contains('8') && !kept.contains('9');
    QString result = QString::fromLatin1(ip);
    if (decimals > 0)
        result += decimalChar + QString::fromLatin1(fp);
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return result;
}

QByteArray encodeAnsi(const QString& s) {
    return EncodeWin1252(s);
}

QString decodeAnsi(const QByteArray& bytes) {
    return DecodeWin1252(bytes);
}

QString toAnsi(const QString& s) {
    return decodeAnsi(encodeAnsi(s));
}

QString decodeUtf8OrAnsi(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error too, so such text also
    // falls back to ANSI.
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return decodeAnsi(bytes);
    return s;
}

// An empty file gives an empty text with ok true; only ok tells it from a file that did not open.
QString readTextFile(const QString& path, bool* ok) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QString();
    }
    const QByteArray bytes = f.readAll();
    if (ok)
        *ok = true;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    else
        text = decodeUtf8OrAnsi(bytes); // most fiscal files are UTF-8 without a byte-order mark
    if (text.isEmpty())
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    // Every break is a lone \n by now, so no \r gets doubled.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

bool validarCNPJ(const QString& cnpj) {
    if (cnpj.size() != 14)
        return false;
    for (int i = 0; i < 14; ++i) {
        const QChar c = cnpj[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        // Letters pass in the first twelve positions only; the subtraction of '0' below relies on
        // the last two being digits.
        if (!(digit || (letter && i < 12)))
            return false;
    }
    return talvex::text::mod11CheckDigit(cnpj, 12, 9) == cnpj[12].unicode() - '0' &&
           talvex::text::mod11CheckDigit(cnpj, 13, 9) == cnpj[13].unicode() - '0';
}

bool validarCPF(const QString& cpf) {
    if (cpf.size() != 11 || !isAllDigits(cpf))
        return false;
    return talvex::text::mod11CheckDigit(cpf, 9, 11) == cpf[9].unicode() - '0' &&
           talvex::text::mod11CheckDigit(cpf, 10, 11) == cpf[10].unicode() - '0';
}

// The content goes in unescaped, so it can hold child elements; plain text must be escaped before
// the call.
QString elementoXml(const QString& nome, const QString& conteudo) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + conteudo + QLatin1String("</") + nome +
           QLatin1Char('>');
}

} // namespace talvex::dfe
