#include "platform/report/report_format.h"

#include "platform/base/format_settings.h"
#include "platform/report/report_data.h"

#include <QDateTime>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace talvex::report {

namespace ReportFormat {

QString FormatFloat(const QString& pattern, double value) {
    return ::FormatFloat(pattern, value, TFormatSettings::Brazil());
}

namespace {

// A formatted date and time, by the day and the time of day it shows (all a pattern reads of it).
struct DataFormatada {
    QString pattern;
    qint64 day = std::numeric_limits<qint64>::min();
    int msecs = -1;
    QString text;
};

} // namespace

QString FormatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid())
        return QString(); // a date that is not there prints blank, not as the zero date
    // A printout formats the same days again on many records (a year has 365 of them): the last text of each
    // day is kept, per thread, and given again for the same pattern and time. The table is made by the first
    // date a thread formats: held in the thread's own storage, every thread of the program (the painter's
    // among them) would start with a copy of it.
    thread_local std::unique_ptr<std::array<DataFormatada, 512>> ultimas;
    if (!ultimas)
        ultimas = std::make_unique<std::array<DataFormatada, 512>>();
    const qint64 day = value.date().toJulianDay();
    const int msecs = value.time().msecsSinceStartOfDay();
    DataFormatada& e = (*ultimas)[std::size_t(day) % ultimas->size()];
    if (e.day == day && e.msecs == msecs && e.pattern == pattern)
        return e.text;
    e.text = ::FormatDateTime(pattern, value, TFormatSettings::Brazil());
    e.pattern = pattern;
    e.day = day;
    e.msecs = msecs;
    return e.text;
}

QString FormatCurrency(double value) {
    // An amount within 0.4 of a cent of whole cents, below 10^11, has 15 significant digits that round to
    // those cents in the pattern: the fixed-point writer below gives the same text without reading them.
    if (std::fabs(value) < 1e11) {
        const double centavos = value * 100;
        const double inteiros = std::round(centavos);
        if (std::fabs(centavos - inteiros) < 0.4)
            return FormatCurrency(Currency::fromRaw(qint64(inteiros) * 100));
    }
    const QString body = QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), std::fabs(value));
    return value < 0 && std::round(std::fabs(value) * 100) != 0 ? u'-' + body : body;
}

QString FormatCurrency(Currency value) {
    const qint64 raw = value.raw();
    const quint64 absRaw = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // Up to eleven integer digits the double of the amount carries every digit; beyond, the pattern's
    // reading of that double stays the rule.
    if (absRaw >= 1'000'000'000'000'000ULL)
        return FormatCurrency(value.toDouble());
    const quint64 cents = (absRaw + 50) / 100; // half away from zero, as the pattern rounds
    char buf[48];
    char* p = buf + sizeof buf;
    *--p = char('0' + cents % 10);
    *--p = char('0' + cents / 10 % 10);
    *--p = ',';
    quint64 whole = cents / 100;
    int group = 0;
    do {
        if (group == 3) {
            *--p = '.';
            group = 0;
        }
        *--p = char('0' + whole % 10);
        whole /= 10;
        ++group;
    } while (whole > 0);
    for (const char c : {' ', '$', 'R'})
        *--p = c;
    if (raw < 0 && cents != 0)
        *--p = '-';
    return QString::fromLatin1(p, int(buf + sizeof buf - p));
}

namespace {

// A money column that arrives as the server's decimal text ("-1234.5"): its cents when it has at most two
// decimals other than zero and eleven integer digits, whose double prints the same in the money pattern;
// false otherwise.
bool centavosDoTexto(const QString& text, qint64& centavos) {
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    const bool negativo = p != end && *p == u'-';
    if (negativo)
        ++p;
    qint64 inteiro = 0;
    int digitos = 0, decimais = 0;
    for (; p != end && p->unicode() >= u'0' && p->unicode() <= u'9'; ++p, ++digitos)
        inteiro = inteiro * 10 + (p->unicode() - u'0');
    qint64 fracao = 0;
    if (p != end && *p == u'.') {
        // Past the cents only zeros: the scale of the column ("12.3400" of a numeric(18,4)).
        for (++p; p != end && p->unicode() >= u'0' && p->unicode() <= u'9'; ++p, ++decimais)
            if (decimais < 2)
                fracao = fracao * 10 + (p->unicode() - u'0');
            else if (p->unicode() != u'0')
                return false;
    }
    if (p != end || digitos == 0 || digitos > 11)
        return false;
    decimais = std::min(decimais, 2);
    centavos = inteiro * 100 + (decimais == 1 ? fracao * 10 : fracao);
    if (negativo)
        centavos = -centavos;
    return true;
}

} // namespace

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
        if (info.currency && format.isEmpty() && value.typeId() == QMetaType::QString) {
            qint64 centavos = 0;
            if (centavosDoTexto(value.toString(), centavos))
                return FormatCurrency(Currency::fromRaw(centavos * 100));
        }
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
        // Formatting reads the date and time only: a UTC moment is made without looking up the local zone.
        return FormatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format,
                              QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QTime:
        return FormatDateTime(format.isEmpty() ? QStringLiteral("hh:nn:ss") : format,
                              QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC));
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

} // namespace talvex::report
