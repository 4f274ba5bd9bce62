/*
 * Turns an argument that is either a text or a file name into text, and converts single values
 * taken from such texts. The INI and JSON loaders share one path: test the form of the argument,
 * read the file with lerArquivoRegular, decode it, then test the form of the content. The value
 * converters hold no state between calls and raise EConvertError with the text they could not
 * read, except the decimal pair, which reports failure by its result or a default. JSON dates are
 * first made text by jsonTexto and then read by position.
 */
#include "fiscal/dfe/entrada_texto.h"

#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/text_codec.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvex::dfe {

namespace {

// Ausente is kept apart from Recusado because the callers treat them differently: the INI loader
// names the missing file, and the JSON loader goes on with an empty text.
enum class Leitura { Lido, Ausente, Recusado };

// Reads a regular file of at most kTamanhoMaximoEntrada bytes. The descriptor is checked after opening, so a
// name swapped for a device, a pipe or a directory in between is refused as well; opening never blocks.
Leitura lerArquivoRegular(const QString& nome, QByteArray& conteudo) {
    const QByteArray caminho = QFile::encodeName(nome);
    // O_NONBLOCK lets the open of a pipe without a writer return at once, O_NOCTTY keeps a
    // terminal from becoming the process's own, and O_CLOEXEC keeps the descriptor from programs
    // started meanwhile.
    const int fd = ::open(caminho.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // ENOTDIR means that a part of the path is not a directory, so the file cannot exist and
    // counts as absent. Other errors, such as a denied permission, are refusals.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Leitura::Ausente : Leitura::Recusado;
    struct stat st {};
    Leitura r = Leitura::Recusado;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kTamanhoMaximoEntrada) {
        QFile f;
        if (f.open(fd, QIODevice::ReadOnly)) {
            // One byte more than the limit is asked for, so a file that grew after fstat shows
            // itself: 16777217 bytes read means refused, not silently cut.
            conteudo = f.read(kTamanhoMaximoEntrada + 1);
            if (conteudo.size() <= kTamanhoMaximoEntrada)
                r = Leitura::Lido;
            // A QFile opened on a descriptor does not own it, so this leaves fd open and the close
            // below remains necessary on each path.
            f.close();
        }
    }
    ::close(fd);
    return r;
}

// A byte-order mark selects UTF-8 or UTF-16; otherwise UTF-8 when valid, else Windows-1252.
QString decodificar(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // UTF-16 is recognised by its first two bytes, which are then cut off: FF FE 5B 00 becomes
        // "[".
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(dec.decode(bytes.mid(2)));
    }
    return DecodeText(bytes);
}

EConvertError erroData(const QString& texto) {
    return EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
}

EConvertError erroDataHora(const QString& texto) {
    return EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(texto));
}

} // namespace

bool pareceIni(const QString& texto) {
    // Only the presence of the three characters counts, not their order. A file name that holds
    // all three is therefore taken as INI text and never opened.
    return texto.contains(QLatin1Char('[')) && texto.contains(QLatin1Char(']')) &&
           texto.contains(QLatin1Char('='));
}

bool pareceJson(const QString& texto) {
    // Only the two ends are looked at and nothing is parsed, so "{x}" passes and the parser still
    // has to judge it.
    const QString t = texto.trimmed();
    return (t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}'))) ||
           (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')));
}

bool pareceNomeArquivo(const QString& texto) {
    if (texto.isEmpty() || texto.size() > 254)
        return false;
    // Keeps XML handed in by mistake from being tried as a file name.
    if (texto.contains(QLatin1Char('<')) && texto.contains(QLatin1Char('>')))
        return false;
    return !pareceIni(texto) && !pareceJson(texto);
}

namespace {

// A text kept with its byte-order mark (a file saved by a text editor, then pasted or decoded as it was)
// would lose the name of its first section to the mark.
QString semMarca(QString texto) {
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

} // namespace

QString carregarTextoIni(const QString& AIniString) {
    // Tested before the file name, so INI text never reaches the disk.
    if (pareceIni(AIniString))
        return semMarca(AIniString);
    if (!pareceNomeArquivo(AIniString))
        throw ERUVeException(kIniInvalida);
    QByteArray bytes;
    // The two failures throw, so the code after the switch can rely on bytes holding the whole
    // file.
    switch (lerArquivoRegular(AIniString, bytes)) {
    case Leitura::Ausente:
        throw ERUVeException(QStringLiteral("Arquivo: %1 não encontrado.").arg(AIniString));
    case Leitura::Recusado:
        throw ERUVeException(kIniInvalida);
    case Leitura::Lido:
        break;
    }
    // A file that is not itself INI text is never taken for one, so no other file can be read through here.
    const QString texto = decodificar(bytes);
    if (!pareceIni(texto))
        throw ERUVeException(kIniInvalida);
    return semMarca(texto);
}

QStringList carregarLinhasIni(const QString& AIniString) {
    // CR LF stands first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
    // not three. Empty lines are kept.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    return carregarTextoIni(AIniString).split(quebra);
}

QString carregarTextoJson(const QString& AJsonString) {
    QString texto = AJsonString;
    if (pareceNomeArquivo(AJsonString)) {
        QByteArray bytes;
        const Leitura r = lerArquivoRegular(AJsonString, bytes);
        if (r == Leitura::Recusado)
            throw ERUVeException(kJsonInvalido);
        // A missing file becomes the empty text, which fails the pareceJson test below. A name
        // that does not exist and a malformed short text thus end in the same kJsonInvalido.
        texto = r == Leitura::Lido ? decodificar(bytes) : QString();
    }
    if (!pareceJson(texto))
        throw ERUVeException(kJsonInvalido);
    return texto;
}

bool tentarLerDecimal(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    // The last separator of either kind is the decimal one. "1.234,56" is cut at the comma and
    // becomes "1234.56", but "1.234" has a single separator and is read as 1.234, not as a
    // thousand.
    const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    if (ultimo >= 0) {
        QString inteira = t.left(ultimo);
        inteira.remove(QLatin1Char('.'));
        inteira.remove(QLatin1Char(','));
        t = inteira + QLatin1Char('.') + t.mid(ultimo + 1);
    }
    return TryStrToFloat(t, valor, TFormatSettings::Invariant());
}

double lerDecimal(const QString& texto, double padrao) {
    double v = 0;
    // The default stands for both an empty and an unreadable text; a caller that must tell failure
    // from a value needs tentarLerDecimal.
    return tentarLerDecimal(texto, v) ? v : padrao;
}

QDateTime lerDataHoraBR(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return QDateTime();
    // The offset is dropped and not applied: "10/03/2025 08:00-03:00" keeps 08:00 as its clock
    // time.
    static const QRegularExpression fuso(QStringLiteral("(?:[zZ]|[+-]\\d\\d:\\d\\d)$"));
    // An offset only follows a time; a bare date such as "10-03-25" keeps its last part.
    if (t.contains(QLatin1Char(':')))
        t.remove(fuso);
    // Other programs often hand the ISO form; its four-digit year first cannot be mistaken for a day.
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d(?:[T ]\\d\\d:\\d\\d(?::\\d\\d(?:\\.\\d+)?)?)?$"));
    if (iso.match(t).hasMatch()) {
        QString isoTexto = t;
        isoTexto.replace(QLatin1Char(' '), QLatin1Char('T'));
        // Ten characters are a bare date, which gets midnight. The pattern checks only the shape,
        // so "2025-02-30" comes this far and is refused by isValid.
        const QDateTime v = isoTexto.size() == 10
                                ? QDateTime(QDate::fromString(isoTexto, Qt::ISODate), QTime(0, 0))
                                : QDateTime::fromString(isoTexto, Qt::ISODateWithMs);
        if (!v.isValid())
            throw erroDataHora(texto);
        return v;
    }
    const qsizetype branco = t.indexOf(QLatin1Char(' '));
    QString data = branco < 0 ? t : t.left(branco);
    // The rest keeps its leading blank, so joining it to the date again needs no separator.
    // Splitting first limits the replacements below to the date: "10-03-2025 08:00" becomes
    // "10/03/2025 08:00".
    const QString resto = branco < 0 ? QString() : t.mid(branco);
    // A first part with a colon is no plain date, so its characters are left alone.
    if (!data.contains(QLatin1Char(':'))) {
        data.replace(QLatin1Char('-'), QLatin1Char('/'));
        data.replace(QLatin1Char('.'), QLatin1Char('/'));
    }
    QDateTime v;
    if (!TryStrToDateTime(data + resto, v, TFormatSettings::Brazil()))
        throw erroDataHora(texto);
    return v;
}

QString jsonTexto(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        // Written with the invariant settings, so the text of a number does not depend on the
        // process locale.
        return FloatToStr(v.toDouble(), TFormatSettings::Invariant());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects end here as well as null and absent values.
    default:
        return QString();
    }
}

int jsonInteiro(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Double:
        // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return int(std::trunc(v.toDouble()));
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    case QJsonValue::String: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const int i = s.toInt(&ok);
        if (ok)
            return i;
        double d = 0;
        // Reached by strings that are numbers but not plain integers, such as "12.7", which gives
        // 12. The bound is 2 to the 31st, so the cast always fits an int; "2147483648" raises
        // instead.
        if (TryStrToFloat(s, d, TFormatSettings::Invariant()) && std::abs(d) < 2147483648.0)
            return int(std::trunc(d));
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    }
    default:
        return 0;
    }
}

double jsonDecimal(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Double:
        return v.toDouble();
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    case QJsonValue::String: {
        double d = 0;
        // Unlike tentarLerDecimal, this does not rearrange separators; the string goes to the
        // conversion as it came.
        if (!TryStrToFloat(v.toString(), d, TFormatSettings::Invariant()))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    default:
        return 0;
    }
}

namespace {

// Digits at [pos, pos + len) of s; -1 when they are not all there.
int digitos(const QString& s, int pos, int len) {
    if (s.size() < pos + len)
        return -1;
    int n = 0;
    for (int i = pos; i < pos + len; ++i) {
        // isDigit also accepts the digits of other scripts, whose codes lie above '9'. The second
        // test leaves only 0 to 9, for which the subtraction below is right.
        if (!s[i].isDigit() || s[i].unicode() > '9')
            return -1;
        n = n * 10 + (s[i].unicode() - '0');
    }
    return n;
}

} // namespace

QDate jsonData(const QJsonValue& v) {
    const QString s = jsonTexto(v).trimmed();
    if (s.isEmpty())
        return QDate();
    const int ano = digitos(s, 0, 4), mes = digitos(s, 5, 2), dia = digitos(s, 8, 2);
    // Indexes the text without a bounds check, so it may be called only after the size test; the
    // order of the condition below sees to that.
    const auto sep = [&](int i) { return s[i] == QLatin1Char('-') || s[i] == QLatin1Char('/'); };
    if (ano < 0 || mes < 0 || dia < 0 || s.size() != 10 || !sep(4) || !sep(7))
        throw erroData(s);
    // Comes before the date is built, so "0000-00-00" gives the null date instead of an error for
    // month 0.
    if (ano == 0)
        return QDate();
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        throw erroData(s);
    return d;
}

QDateTime jsonDataHora(const QJsonValue& v) {
    const QString s = jsonTexto(v).trimmed();
    if (s.isEmpty())
        return QDateTime();
    const int ano = digitos(s, 0, 4), mes = digitos(s, 5, 2), dia = digitos(s, 8, 2);
    if (ano < 0 || mes < 0 || dia < 0)
        throw erroDataHora(s);
    if (ano == 0)
        return QDateTime();
    // A missing or unreadable part of the time counts as 0: "2025-03-10" gives midnight and
    // "2025-03-10T08:30" gives 08:30:00. A part that is there but out of range, such as hour 25,
    // still raises below.
    const auto parte = [&](int pos) { return std::max(0, digitos(s, pos, 2)); };
    // Milliseconds only after the point: an offset right after the seconds ("-03:00") is no fraction. The
    // digits are a fraction of the second, so ".5" is half a second.
    int ms = 0, casas = 0;
    // At most three digits are taken, so ".1234" gives 123 ms and the rest is ignored.
    if (s.size() > 19 && s[19] == QLatin1Char('.'))
        for (int i = 20; i < 23 && i < s.size() && s[i].isDigit() && s[i].unicode() <= '9'; ++i, ++casas)
            ms = ms * 10 + (s[i].unicode() - '0');
    // Pads a short fraction to milliseconds: ".5" leaves ms = 5 and casas = 1, then two rounds
    // give 50 and 500. Without any digit the loop does not run.
    for (; casas > 0 && casas < 3; ++casas)
        ms *= 10;
    const QDate d(ano, mes, dia);
    const QTime t(parte(11), parte(14), parte(17), ms);
    if (!d.isValid() || !t.isValid())
        throw erroDataHora(s);
    return QDateTime(d, t);
}

namespace {
// Both letter cases are accepted, although escapeHexa writes upper case.
bool digitoHexa(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}
} // namespace

QString escapeHexa(char16_t u) {
    // Only the digits are put in upper case; the "x" must stay lower, as iniciaEscapeHexa looks
    // for it. The code has to be at most FF to be read back, because decoding takes exactly two
    // digits.
    return QStringLiteral("\\x") + QString::number(u, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

bool iniciaEscapeHexa(const QString& texto, qsizetype i) {
    // The length is tested first, since all the later terms index up to i + 3.
    return i + 3 < texto.size() && texto[i] == QLatin1Char('\\') && texto[i + 1] == QLatin1Char('x') &&
           digitoHexa(texto[i + 2]) && digitoHexa(texto[i + 3]);
}

QString desescaparHexa(const QString& valor, bool bytesWin1252) {
    if (!valor.contains(QLatin1String("\\x")))
        return valor;
    QString r;
    r.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        // One pass, and decoded characters are not looked at again: "\x5Cx41" gives the text
        // "\x41", not "A". A backslash that starts no full escape is copied as it is.
        if (iniciaEscapeHexa(valor, i)) {
            const ushort codigo = valor.mid(i + 2, 2).toUShort(nullptr, 16);
            // The flag matters for codes 80 to 9F: "\x80" is the euro sign as a Windows-1252 byte,
            // but the control character U+0080 as a code.
            r += bytesWin1252 ? DecodeWin1252(QByteArray(1, char(codigo))) : QString(QChar(codigo));
            // Three here and one from the loop step over the four characters of the escape.
            i += 3;
        } else {
            r += valor[i];
        }
    }
    return r;
}

} // namespace talvex::dfe
