#include "platform/report/report_format.h"

#include "platform/report/report_data.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>

namespace ReportFormat {
namespace {

// Splits on ";" outside quotes.
QStringList sections(const QString& pattern) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

struct NumberPattern {
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0, maxDec = 0;
    bool thousands = false;
    bool hasDigits = false;
};

NumberPattern parse(const QString& s) {
    NumberPattern p;
    bool inNumber = false, afterPoint = false, done = false;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (p.hasDigits ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        if (!done && (placeholder || ((c == u'.' || c == u',') && (inNumber || i + 1 < s.size())))) {
            if (c == u'.' && !afterPoint) {
                afterPoint = true;
                inNumber = true;
                continue;
            }
            if (c == u',') {
                if (!afterPoint)
                    p.thousands = true;
                inNumber = true;
                continue;
            }
            if (placeholder) {
                inNumber = true;
                p.hasDigits = true;
                if (afterPoint) {
                    ++p.maxDec;
                    if (c == u'0')
                        p.minDec = p.maxDec;
                } else if (c == u'0') {
                    ++p.minInt;
                }
                continue;
            }
        }
        if (inNumber)
            done = true;
        (p.hasDigits ? p.suffix : p.prefix) += c;
    }
    return p;
}

QString groupThousands(const QString& digits) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

// Half away from zero on the decimal text, so 0.125 with two decimals gives 0.13 as the desktop formats do.
QString fixed(double value, int decimals) {
    const QString exact = QString::number(value, 'f', std::min(decimals + 6, 17));
    const double scaled = std::round(exact.toDouble() * std::pow(10.0, decimals));
    return QString::number(scaled / std::pow(10.0, decimals), 'f', decimals);
}

QString formatSection(const NumberPattern& p, double absValue) {
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    QString text = fixed(absValue, p.maxDec);
    QString intPart = text.section(u'.', 0, 0);
    QString decPart = text.section(u'.', 1);
    while (decPart.size() > p.minDec && decPart.endsWith(u'0'))
        decPart.chop(1);
    if (intPart == u"0" && p.minInt == 0)
        intPart.clear();
    while (intPart.size() < p.minInt)
        intPart.prepend(u'0');
    if (p.thousands)
        intPart = groupThousands(intPart);
    QString out = intPart;
    if (!decPart.isEmpty())
        out += u',' + decPart;
    if (out.isEmpty())
        out = QStringLiteral("0");
    return p.prefix + out + p.suffix;
}

const char* const shortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const longDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};
const char* const shortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
const char* const longMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

QString two(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FormatFloat(const QString& pattern, double value) {
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15).replace(u'.', u',');
    const QStringList secs = sections(pattern);
    const NumberPattern pos = parse(secs[0]);
    const double rounded = fixed(std::fabs(value), pos.maxDec).toDouble();
    if (rounded == 0 && secs.size() > 2 && !secs[2].isEmpty())
        return formatSection(parse(secs[2]), 0);
    if (value < 0 && rounded != 0) {
        if (secs.size() > 1 && !secs[1].isEmpty())
            return formatSection(parse(secs[1]), std::fabs(value));
        return u'-' + formatSection(pos, std::fabs(value));
    }
    return formatSection(pos, std::fabs(value));
}

QString FormatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    const int n = pattern.size();
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == lc)
            ++run;
        if (c == u'"' || c == u'\'') {
            const int end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (pattern.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        switch (lc.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += QString::fromUtf8(shortDays[d.dayOfWeek() % 7]);
            else if (run == 4)
                out += QString::fromUtf8(longDays[d.dayOfWeek() % 7]);
            else
                out += FormatDateTime(QStringLiteral("dd/mm/yyyy"), value);
            lastWasHour = false;
            break;
        case 'm':
            if (lastWasHour && run <= 2)
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += two(d.month());
            else if (run == 3)
                out += QString::fromUtf8(shortMonths[d.month() - 1]);
            else
                out += QString::fromUtf8(longMonths[d.month() - 1]);
            lastWasHour = false;
            break;
        case 'y':
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
            lastWasHour = false;
            break;
        case 'h':
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            lastWasHour = true;
            break;
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            break;
        case 'z':
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'))
                            : QString::number(t.msec());
            break;
        case 'c':
            out += FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
            break;
        default:
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

QString FormatCurrency(double value) {
    const QString body = QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), std::fabs(value));
    return value < 0 && fixed(std::fabs(value), 2).toDouble() != 0 ? u'-' + body : body;
}

QString FormatValue(const QVariant& value, const ReportFieldInfo& info, const QString& mask) {
    if (!value.isValid() || value.isNull())
        return QString();
    QMetaType::Type type = QMetaType::Type(value.typeId());
    if (type == QMetaType::QString && info.type != QMetaType::QString)
        type = info.type; // numeric columns that arrive as text
    const QString format = mask.isEmpty() ? info.displayFormat : mask;
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!format.isEmpty())
            return FormatFloat(format, v);
        return info.currency ? FormatCurrency(v) : FormatFloat(QString(), v);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        if (!format.isEmpty())
            return FormatFloat(format, value.toDouble());
        return info.currency ? FormatCurrency(value.toDouble()) : QString::number(value.toLongLong());
    case QMetaType::QDate:
        return FormatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format,
                              QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        return FormatDateTime(format.isEmpty() ? QStringLiteral("hh:nn:ss") : format,
                              QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return FormatDateTime(format, dt);
        return FormatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                       : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                              dt);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace ReportFormat
