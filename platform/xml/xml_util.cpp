/*
 * Formats doubles as decimal text, decodes text of several encodings and checks CNPJ and CPF
 * numbers. formatDecimal sizes a buffer with tamanhoDecimal and has escreverDecimal fill it, so
 * both give the same digits. readTextFile picks a decoder from the first bytes and falls back on
 * decodeUtf8OrAnsi. The functions share no state.
 */
#include "platform/xml/xml_util.h"

#include "platform/base/text_codec.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace talvex::dfe {

namespace {

// Upper bound of the text escreverDecimal writes before its decimals: sign, 309 integer digits of the largest
// double, the separator.
constexpr int maxSemCasas = 312;

} // namespace

// An upper bound for every finite double, so the buffer can be sized before the value is known:
// two decimals need 314 bytes.
int tamanhoDecimal(int decimals) {
    return maxSemCasas + (decimals > 0 ? decimals : 0);
}

// Rounds digits as text, not by arithmetic: they are copied behind one spare byte, rounded there,
// then closed up with sign and separator. No terminating zero is written.
int escreverDecimal(char* destino, double value, int decimals, char decimalChar) {
    // NaN and the infinities come out as zero, since their text has no digits and exponent to take
    // apart.
    if (!std::isfinite(value))
        value = 0;
    if (decimals < 0)
        decimals = 0;
    // 15 significant digits drop the binary noise, so 1.005 rounds as the decimal it was typed as.
    char sci[32];
    const std::to_chars_result r =
        std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    // sci = d.dddddddddddddde[+-]xx: d0.d1..d14 x 10^exponent
    char digitos[15];
    int n = 0, exponent = 0;
    const char* p = sci;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < 15)
            digitos[n++] = *p;
    while (n < 15)
        digitos[n++] = '0';
    if (p < r.ptr && *p == 'e') {
        ++p;
        const bool neg = p < r.ptr && *p == '-';
        if (p < r.ptr && (*p == '-' || *p == '+'))
            ++p;
        for (; p < r.ptr; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (neg)
            exponent = -exponent;
    }
    // The digit at position i of the plain decimal text, the units digit being intLen - 1.
    const int intLen = exponent + 1;
    // Positions outside the 15 digits read as zero: 0.05 has intLen -1, so its first decimal is
    // digito(-1), a zero, and its second is digito(0), the 5.
    const auto digito = [&](int i) { return i >= 0 && i < 15 ? digitos[i] : '0'; };
    // kept: the integer digits and the decimals, with one place in front for a carry.
    char* kept = destino + 1;
    int k = 0;
    if (intLen > 0)
        for (int i = 0; i < intLen; ++i)
            kept[k++] = digito(i);
    else
        kept[k++] = '0';
    for (int j = 0; j < decimals; ++j)
        kept[k++] = digito(intLen + j);
    int inicio = 0;
    // The first dropped digit alone decides. The carry crosses the decimal point because kept has
    // no separator yet: 9.995 to two places holds 999, which turns to 000 with a 1 in the spare
    // byte, and ends as 10.00.
    if (digito(intLen + decimals) >= '5') {
        int i = k - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) {
            kept[-1] = '1';
            inicio = -1;
        }
    }
    // A value that rounds away to nothing loses its minus: -0.001 to two places is 0.00.
    bool zero = true;
    for (int i = inicio; i < k; ++i)
        zero = zero && kept[i] == '0';
    // The integer part without leading zeros, one digit at least.
    int primeiro = inicio;
    const int fimInteiros = k - decimals;
    while (primeiro < fimInteiros - 1 && kept[primeiro] == '0')
        ++primeiro;
    char* out = destino;
    const bool negativo = value < 0 && !zero;
    // Sign and integer digits go aside while the decimals move into place behind them.
    char tmp[maxSemCasas];
    int t = 0;
    if (negativo)
        tmp[t++] = '-';
    for (int i = primeiro; i < fimInteiros; ++i)
        tmp[t++] = kept[i];
    // The separator can land on an integer digit not yet moved: 12.34 keeps its integers in
    // destino[1] and destino[2], and out[2] takes the point. Hence tmp, and memmove for decimals
    // that shift over themselves.
    if (decimals > 0) {
        std::memmove(out + t + 1, kept + fimInteiros, std::size_t(decimals));
        out[t] = decimalChar;
    }
    std::memcpy(out, tmp, std::size_t(t));
    return t + (decimals > 0 ? 1 + decimals : 0);
}

QString formatDecimal(double value, int decimals, QChar decimalChar) {
    if (decimals < 0)
        decimals = 0;
    char pilha[400];
    std::unique_ptr<char[]> grande;
    char* buf = pilha;
    if (tamanhoDecimal(decimals) > int(sizeof pilha)) {
        grande = std::make_unique<char[]>(std::size_t(tamanhoDecimal(decimals)));
        buf = grande.get();
    }
    // The buffer holds ASCII, so another separator is written as a point and swapped in the
    // QString, counted from the end: in 1.25 at index 4 - 2 - 1 = 1.
    const char separador = decimalChar.unicode() < 0x80 ? char(decimalChar.unicode()) : '.';
    const int n = escreverDecimal(buf, value, decimals, separador);
    QString r = QString::fromLatin1(buf, n);
    if (separador != decimalChar && decimals > 0)
        r[r.size() - decimals - 1] = decimalChar;
    return r;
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
    // Stateless makes a sequence cut off at the end an error. One bad sequence sends the whole
    // text to Windows-1252: bytes E7 E3 6F are not UTF-8 and read as "ção".
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return decodeAnsi(bytes);
    return s;
}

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
    // An empty file gains no line break; only ok tells it from a file that would not open.
    if (text.isEmpty())
        return text;
    // Every break becomes LF first, so that an existing CR LF is not doubled when LF is expanded
    // below.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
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
        if (!(digit || (letter && i < 12)))
            return false;
    }
    // The loop admits letters only in the first twelve places, so subtracting '0' here yields a
    // digit. The second check digit also covers the first, hence 13 characters.
    return talvex::text::mod11CheckDigit(cnpj, 12, 9) == cnpj[12].unicode() - '0' &&
           talvex::text::mod11CheckDigit(cnpj, 13, 9) == cnpj[13].unicode() - '0';
}

bool validarCPF(const QString& cpf) {
    if (cpf.size() != 11 || !isAllDigits(cpf))
        return false;
    return talvex::text::mod11CheckDigit(cpf, 9, 11) == cpf[9].unicode() - '0' &&
           talvex::text::mod11CheckDigit(cpf, 10, 11) == cpf[10].unicode() - '0';
}

// Nothing is escaped, so nested elements can pass as content and plain text must come already
// escaped.
QString elementoXml(const QString& nome, const QString& conteudo) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + conteudo + QLatin1String("</") + nome +
           QLatin1Char('>');
}

} // namespace talvex::dfe
