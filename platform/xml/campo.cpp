/*
 * Turns variants into the text of a document's fields and reads such text back. Writing goes
 * through formatar, which gives the text with its size limits and flags, and alertaTamanho then
 * judges that result. Reading goes through lerDecimal, numeroEm and lerDataHora; the last also
 * serves formatar when a date arrives as text. Unreadable numbers become 0 in lerDecimal, while
 * numeroEm and lerDataHora raise EConvertError, so callers must be ready for both.
 */
#include "platform/xml/campo.h"

#include "platform/xml/xml_util.h"

#include <QLocale>
#include <cmath>

namespace talvex::dfe {

namespace {

// The day 1899-12-30 is the one asDateTime gives a bare time, so a QTime put in a date field
// counts as no date.
bool zeroDate(const QDate& d) {
    return !d.isValid() || d == QDate(1899, 12, 30);
}

// Date and time of a variant: QDate, QDateTime, QTime or ISO text.
QDateTime asDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return QDateTime();
    // Malformed text becomes a null date here, so formatar marks the field empty instead of
    // raising.
    try {
        return lerDataHora(s, 'Y');
    } catch (const EConvertError&) {
        return QDateTime();
    }
}

bool asNumber(const QVariant& v, double& out) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out = v.toDouble();
        return true;
    case QMetaType::Bool:
        out = v.toBool() ? 1 : 0;
        return true;
    default:
        break;
    }
    // Text may use a comma or a point as its decimal mark, "12,5" giving 12.5, but must carry no
    // thousands separators.
    QString s = v.toString().trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = QLocale::c().toDouble(s, &ok);
    return ok;
}

QString two(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}
QString four(int n) {
    return QString::number(n).rightJustified(4, QLatin1Char('0'));
}

} // namespace

// Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 gives "0.3", not
// "0.30000000000000004".
QString valorComoTexto(const QVariant& valor) {
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return QLocale::c().toString(valor.toDouble(), 'g', 15);
    return valor.toString();
}

// The answer -1 marks a kind without decimal places, and formatar uses it to choose between its
// decimal branch and the switch.
int casasDecimais(TRUVeTipoCampo tipo) {
    switch (tipo) {
    case TRUVeTipoCampo::tcDe1:
        return 1;
    case TRUVeTipoCampo::tcDe2:
        return 2;
    case TRUVeTipoCampo::tcDe3:
        return 3;
    case TRUVeTipoCampo::tcDe4:
        return 4;
    case TRUVeTipoCampo::tcDe5:
        return 5;
    case TRUVeTipoCampo::tcDe6:
        return 6;
    case TRUVeTipoCampo::tcDe7:
        return 7;
    case TRUVeTipoCampo::tcDe8:
        return 8;
    case TRUVeTipoCampo::tcDe10:
        return 10;
    default:
        return -1;
    }
}

Formatado formatar(TRUVeTipoCampo tipo, const QVariant& valor, int min, int max, int ocorrencias,
                   QChar decimalChar, bool suprimirDecimais) {
    Formatado f;
    f.min = min;
    f.max = max;
    using T = TRUVeTipoCampo;
    const int casas = casasDecimais(tipo);
    if (casas >= 0) {
        double v = 0;
        // A value that is not a number is written as zero, which an optional field then treats as
        // empty.
        if (!asNumber(valor, v))
            v = 0;
        // Drops the decimals of whole values only: with two places 5 becomes "5", while 5.25 keeps
        // both. The 1e18 bound keeps the cast inside the range of qint64.
        if (suprimirDecimais && v == std::floor(v) && std::fabs(v) < 1e18) {
            f.conteudo = QString::number(qint64(v));
        } else {
            f.conteudo = talvex::dfe::formatDecimal(v, casas, decimalChar);
            // The limits count digits, so the decimal mark needs one more place: a maximum of 5
            // becomes 6 and admits "123.45".
            if (!suprimirDecimais) {
                f.min = min + 1;
                f.max = max + 1;
            }
        }
        f.conteudo = talvex::dfe::padLeft(f.conteudo, f.min);
        // Zero is no value only in an optional field; a required one keeps its zero as content.
        f.vazio = v == 0 && ocorrencias == 0;
        return f;
    }
    switch (tipo) {
    case T::tcStr:
        f.conteudo = valorComoTexto(valor).trimmed();
        f.vazio = f.conteudo.isEmpty();
        break;
    // Spaces are kept, so a text of blanks is content here, while tcStr trims it to empty.
    case T::tcStrOrig:
        f.conteudo = valorComoTexto(valor);
        f.vazio = f.conteudo.isEmpty();
        break;
    case T::tcNumStr:
        f.conteudo = talvex::dfe::padLeft(valorComoTexto(valor).trimmed(), min);
        // Judged on the value itself, because padding has already given an empty one the minimum
        // length.
        f.vazio = valorComoTexto(valor).trimmed().isEmpty();
        break;
    case T::tcEsp:
        f.conteudo = valorComoTexto(valor).trimmed();
        // Only this kind sets invalido, and its text is neither padded nor corrected.
        f.invalido = !talvex::dfe::isAllDigits(f.conteudo);
        f.vazio = f.conteudo.isEmpty();
        break;
    case T::tcInt:
    case T::tcInt64: {
        bool ok = false;
        // Text that does not read as a whole number, "5.5" for one, is written as zero.
        const QString s = valorComoTexto(valor).trimmed();
        // A field of more than nine digits holds more than an int: its size says so, not the kind.
        const qint64 n = tipo == T::tcInt && max <= 9 ? qint64(s.toInt(&ok)) : s.toLongLong(&ok);
        f.conteudo = talvex::dfe::padLeft(ok ? QString::number(n) : QStringLiteral("0"), min);
        // Emptiness is the value's, not the padded text's: a zero padded to "0000" is still no value.
        f.vazio = (!ok || n == 0) && ocorrencias == 0;
        break;
    }
    case T::tcDat:
    case T::tcDatCFe:
    case T::tcDatVcto:
    case T::tcDatUSA:
    case T::tcDatBol:
    case T::tcDatHor:
    case T::tcDatHorCFe: {
        const QDateTime dt = asDateTime(valor);
        const QDate d = dt.date();
        const QTime t = dt.time().isValid() ? dt.time() : QTime(0, 0);
        // A date field without a date is empty whatever ocorrencias says, and its text stays
        // empty; alertaTamanho reports it when it is required.
        f.vazio = zeroDate(d);
        if (f.vazio)
            break;
        // For 5 March 2024 the branches give, in order, 2024-03-05, 20240305, 05/03/2024,
        // 03/05/2024 and 05032024; the last two add the time, without a zone offset.
        if (tipo == T::tcDat)
            f.conteudo = four(d.year()) + '-' + two(d.month()) + '-' + two(d.day());
        else if (tipo == T::tcDatCFe)
            f.conteudo = four(d.year()) + two(d.month()) + two(d.day());
        else if (tipo == T::tcDatVcto)
            f.conteudo = two(d.day()) + '/' + two(d.month()) + '/' + four(d.year());
        else if (tipo == T::tcDatUSA)
            f.conteudo = two(d.month()) + '/' + two(d.day()) + '/' + four(d.year());
        else if (tipo == T::tcDatBol)
            f.conteudo = two(d.day()) + two(d.month()) + four(d.year());
        else if (tipo == T::tcDatHor)
            f.conteudo = four(d.year()) + '-' + two(d.month()) + '-' + two(d.day()) + 'T' + two(t.hour()) +
                         ':' + two(t.minute()) + ':' + two(t.second());
        else
            f.conteudo = four(d.year()) + two(d.month()) + two(d.day()) + two(t.hour()) + two(t.minute()) +
                         two(t.second());
        break;
    }
    case T::tcHor:
    case T::tcHorCFe: {
        const QDateTime dt = asDateTime(valor);
        const QTime t = dt.time().isValid() ? dt.time() : QTime(0, 0);
        // Midnight counts as no time, so 00:00:00 leaves the text empty.
        f.vazio = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
        if (!f.vazio)
            f.conteudo = tipo == T::tcHor ? two(t.hour()) + ':' + two(t.minute()) + ':' + two(t.second())
                                          : two(t.hour()) + two(t.minute()) + two(t.second());
        break;
    }
    case T::tcBool:
    case T::tcBoolStr: {
        bool b = valor.toBool();
        // QVariant would take nearly any non-empty text as true; here only the word "true" does,
        // in any case, so "1" as text gives "false".
        if (valor.typeId() == QMetaType::QString)
            b = valor.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        f.conteudo = b ? QStringLiteral("true") : QStringLiteral("false");
        // False is a value too, so a boolean field is never left out as empty.
        f.vazio = false;
        break;
    }
    default:
        break;
    }
    return f;
}

QString alertaTamanho(const Formatado& f, const QVariant& valor, int ocorrencias,
                      bool menorSoComUmCaractere) {
    QString alerta;
    const qsizetype len = f.conteudo.size();
    // A required field without a value is reported only when its minimum is above zero.
    if (ocorrencias == 1 && f.vazio && f.min > 0)
        alerta = QStringLiteral("Nenhum valor informado");
    // Empty text is not called short, and with menorSoComUmCaractere neither is a single
    // character: with a minimum of 4, lengths 2 and 3 are reported and length 1 passes.
    if (len < f.min && alerta.isEmpty() && (menorSoComUmCaractere ? len > 1 : len > 0))
        alerta = QStringLiteral("Tamanho menor que o mínimo permitido");
    if (len > f.max)
        alerta = QStringLiteral("Tamanho maior que o máximo permitido");
    // Shows the value as it was given, before padding or formatting.
    if (!alerta.isEmpty() && !alerta.contains(QLatin1String("Nenhum valor informado")) && !f.vazio)
        alerta += QStringLiteral(" [") + valorComoTexto(valor) + QLatin1Char(']');
    return alerta;
}

double lerDecimal(const QString& texto, int casas, bool floatIsIntString) {
    bool ok = false;
    double v = 0;
    // The text has no decimal mark and its last casas digits are the decimals: with two places
    // "12345" is 123.45 and "5" is padded to "05" and read as 0.05. The sign is taken off first so
    // the padding zeros do not land in front of it: "-5" gives -0.05.
    if (floatIsIntString) {
        QString s = texto;
        const bool negativo = s.startsWith(QLatin1Char('-'));
        if (negativo)
            s.remove(0, 1);
        s = talvex::dfe::padLeft(s, casas);
        s.insert(s.size() - casas, QLatin1Char('.'));
        v = QLocale::c().toDouble(s, &ok);
        return ok ? (negativo ? -v : v) : 0;
    }
    QString s = texto;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // The last separator is the decimal mark and earlier ones are thousands: "1.234,56" becomes
    // "1234.56". A lone point is therefore decimal too, and "1.234" reads as 1.234.
    const qsizetype last = s.lastIndexOf(QLatin1Char('.'));
    if (last >= 0) {
        QString head = s.left(last);
        head.remove(QLatin1Char('.'));
        s = head + s.mid(last);
    }
    v = QLocale::c().toDouble(s, &ok);
    return ok ? v : 0;
}

// The position counts from 1: from 5 and len 2 in "20240305" give "03", so 3. A range past the end
// of the text yields an empty part and raises.
int numeroEm(const QString& texto, int from, int len) {
    const QString part = texto.mid(from - 1, len);
    bool ok = false;
    const int n = part.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part));
    return n;
}

QDateTime lerDataHora(const QString& texto, char ordem) {
    QString s = texto.trimmed();
    if (s.isEmpty())
        return QDateTime();
    const auto invalid = [&] {
        return EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(texto));
    };
    // The zone is cut off, not applied: 10:00:00-03:00 stays 10:00:00. An offset is looked for
    // only in text longer than a ten-character date.
    if (s.endsWith(QLatin1Char('Z')) || s.endsWith(QLatin1Char('z')))
        s.chop(1);
    else if (s.size() > 10 &&
             (s.at(s.size() - 6) == QLatin1Char('-') || s.at(s.size() - 6) == QLatin1Char('+')) &&
             s.at(s.size() - 3) == QLatin1Char(':'))
        s.chop(6);
    QString datePart = s, timePart;
    const qsizetype sep = [&] {
        const qsizetype t = s.indexOf(QLatin1Char('T'));
        return t >= 0 ? t : s.indexOf(QLatin1Char(' '));
    }();
    if (sep >= 0) {
        datePart = s.left(sep);
        timePart = s.mid(sep + 1).trimmed();
    }
    // One separator from here on, so dates with dashes, points or slashes share the same branches.
    datePart.replace(QLatin1Char('-'), QLatin1Char('/'));
    datePart.replace(QLatin1Char('.'), QLatin1Char('/'));

    int y = 0, m = 0, d = 0;
    bool ok1 = true, ok2 = true, ok3 = true;
    // Year and month alone mean the first of the month: "202403" and "03/2024" both give 1 March
    // 2024.
    if (datePart.size() == 6 && talvex::dfe::isAllDigits(datePart)) {
        y = datePart.left(4).toInt(&ok1);
        m = datePart.mid(4, 2).toInt(&ok2);
        d = 1;
    } else if (datePart.size() == 8 && talvex::dfe::isAllDigits(datePart)) {
        y = datePart.left(4).toInt(&ok1);
        m = datePart.mid(4, 2).toInt(&ok2);
        d = datePart.mid(6, 2).toInt(&ok3);
    } else if (datePart.size() == 7 && datePart.at(2) == QLatin1Char('/')) {
        m = datePart.left(2).toInt(&ok1);
        y = datePart.mid(3).toInt(&ok2);
        d = 1;
    } else {
        const QStringList p = datePart.split(QLatin1Char('/'));
        if (p.size() != 3)
            throw invalid();
        // Any order other than 'Y' and 'D' reads the month first: "05/03/2024" is 5 March with 'D'
        // and 3 May with 'M'.
        char o = ordem;
        // A four-digit first part is a year whatever the expected order.
        if (p[0].size() == 4)
            o = 'Y';
        if (o == 'Y') {
            y = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
            d = p[2].toInt(&ok3);
        } else if (o == 'D') {
            d = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
            y = p[2].toInt(&ok3);
        } else {
            m = p[0].toInt(&ok1);
            d = p[1].toInt(&ok2);
            y = p[2].toInt(&ok3);
        }
    }
    if (!ok1 || !ok2 || !ok3)
        throw invalid();
    // Tested before the date is checked, so a zero-filled "0000-00-00" means no date instead of
    // raising.
    if (y == 0)
        return QDateTime();
    const QDate date(y, m, d);
    if (!date.isValid())
        throw invalid();
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        // Fractions of a second are dropped: "10:15:30.250" gives 10:15:30.
        const qsizetype frac = timePart.indexOf(QLatin1Char('.'));
        if (frac >= 0)
            timePart = timePart.left(frac);
        const QStringList p = timePart.split(QLatin1Char(':'));
        // The hour must be there and readable, while absent minutes and seconds count as zero:
        // "10" is 10:00:00. A time outside the day, such as 24:00:00, raises.
        bool okh = false, okm = true, oks = true;
        const int h = p.value(0).toInt(&okh);
        const int mi = p.size() > 1 ? p[1].toInt(&okm) : 0;
        const int se = p.size() > 2 ? p[2].toInt(&oks) : 0;
        time = QTime(h, mi, se);
        if (!okh || !okm || !oks || !time.isValid())
            throw invalid();
    }
    return QDateTime(date, time);
}

} // namespace talvex::dfe
