#include "platform/report/report_format.h"

#include "platform/base/format_settings.h"
#include "platform/report/report_data.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>

namespace talvex::report {

namespace ReportFormat {

QString FormatFloat(const QString& pattern, double value) {
    return ::FormatFloat(pattern, value, TFormatSettings::Brazil());
}

QString FormatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid())
        return QString(); // a date that is not there prints blank, not as the zero date
    return ::FormatDateTime(pattern, value, TFormatSettings::Brazil());
}

QString FormatCurrency(double value) {
    const QString body = QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), std::fabs(value));
    return value < 0 && std::round(std::fabs(value) * 100) != 0 ? u'-' + body : body;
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

} // namespace talvex::report
