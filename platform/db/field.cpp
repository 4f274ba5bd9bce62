/*
 * Converts loosely typed QVariant values between the storage form of a field type and the types
 * callers ask for, and builds the field accessors on top. A field holds no value itself: reading
 * asks the dataset and converts the result, writing passes through coerce and then hands the
 * stored form to the dataset. Null reads as zero, false or empty, while a value that cannot be
 * converted raises EDatabaseError naming the field. Numbers as text may come with a comma or a
 * dot, and dates with slashes are read day first.
 */
#include "field.h"

#include "dataset.h"
#include "db_error.h"
#include "platform/base/format_settings.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace talvex::db {

namespace {

// Returns the error instead of throwing it, so that the throw stays visible at the place of use.
EDatabaseError conversionError(const QVariant& v, const QString& what, const char* kind) {
    return EDatabaseError(
        QStringLiteral("'%1' is not a valid %2 value for %3").arg(v.toString(), QLatin1String(kind), what));
}

QDateTime parseDateTimeText(const QString& text) {
    const QString t = text.trimmed();
    static const char* const forms[] = {"dd/MM/yyyy hh:mm:ss.zzz",
                                        "dd/MM/yyyy hh:mm:ss",
                                        "dd/MM/yyyy hh:mm",
                                        "dd/MM/yyyy",
                                        "yyyy-MM-dd hh:mm:ss.zzz",
                                        "yyyy-MM-dd hh:mm:ss",
                                        "yyyy-MM-ddThh:mm:ss.zzz",
                                        "yyyy-MM-ddThh:mm:ss",
                                        "yyyy-MM-dd"};
    for (const char* f : forms) {
        // The whole text must match a form, so the list can be tried in turn: "03/04/2024 10:15"
        // fails the first two and is read by the third as 3 April. No match gives an invalid date,
        // and the caller decides whether to raise.
        QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QString numericText(const QVariant& v) {
    // Accepts both decimal separators; a comma and a dot together read as Brazilian thousands grouping.
    QString s = v.toString().trimmed();
    // "1.234,56" becomes "1234.56", but a dot alone is a decimal point: "1.234" stays a little
    // over one.
    if (s.contains(QLatin1Char(',')) && s.contains(QLatin1Char('.')))
        s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

} // namespace

QString variantToString(const QVariant& v) {
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". The separator is a
        // dot.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // Exact midnight counts as a date without a time and loses its "00:00:00".
        if (d.time() == QTime(0, 0))
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

qint64 variantToInt64(const QVariant& v, const QString& what) {
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        // Halves go away from zero, so a double 2.5 gives 3 and -2.5 gives -3. The text "2.5" is
        // refused further down instead of being rounded.
        return qint64(std::llround(v.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return v.toLongLong();
    default:
        break;
    }
    bool ok = false;
    const QString s = v.toString().trimmed();
    // Tried before the double below, which cannot hold every integer above 2^53 exactly. Blank
    // text fails both attempts and raises, so coerce tests for it beforehand.
    qint64 r = s.toLongLong(&ok);
    if (ok)
        return r;
    // Exact numerics come as text: "12.0000" is still an integer.
    const double d = numericText(v).toDouble(&ok);
    if (ok && d == std::floor(d))
        return qint64(d);
    throw conversionError(v, what, "integer");
}

double variantToDouble(const QVariant& v, const QString& what) {
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const QString s = numericText(v);
        // Blank text counts as zero here, unlike in variantToInt64.
        if (s.isEmpty())
            return 0.0;
        const double d = s.toDouble(&ok);
        if (!ok)
            throw conversionError(v, what, "floating point");
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw conversionError(v, what, "floating point");
    return d;
}

Currency variantToCurrency(const QVariant& v, const QString& what) {
    if (v.isNull())
        return Currency();
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return Currency(variantToDouble(v, what));
    // Decimal text is taken digit by digit so that a numeric column keeps its exact value.
    const QString s = numericText(v);
    if (s.isEmpty())
        return Currency();
    int i = 0;
    bool negative = false;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    // For "-12,34567" the loop leaves units 12, frac 3456 and roundUp set by the 7, which gives
    // -12.3457. The fifth decimal alone decides the rounding; later ones are checked to be digits
    // and otherwise ignored.
    qint64 units = 0;
    qint64 frac = 0;
    int fracDigits = 0;
    bool seenDot = false, seenDigit = false, roundUp = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.') && !seenDot) {
            seenDot = true;
        } else if (c.isDigit()) {
            seenDigit = true;
            if (!seenDot) {
                units = units * 10 + c.digitValue();
            } else if (fracDigits < 4) {
                frac = frac * 10 + c.digitValue();
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = c.digitValue() >= 5; // half away from zero for exact decimal text
                ++fracDigits;
            }
        } else {
            throw conversionError(v, what, "currency");
        }
    }
    // Refuses a lone sign or a lone dot, which pass the loop without an error.
    if (!seenDigit)
        throw conversionError(v, what, "currency");
    // Pads to four decimals: "7,5" arrives as frac 5 with one digit and becomes 5000.
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    qint64 raw = units * Currency::Scale + frac + (roundUp ? 1 : 0);
    // The sign is applied last, so the rounding unit moves negative amounts away from zero too.
    return Currency::fromRaw(negative ? -raw : raw);
}

QDateTime variantToDateTime(const QVariant& v, const QString& what) {
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A bare time needs some date to sit on; this one is day zero of Delphi's TDateTime.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        break;
    }
    const QString s = v.toString();
    // Blank text means no date and returns an invalid value, the same answer as for null; other
    // text that cannot be read raises.
    if (s.trimmed().isEmpty())
        return {};
    QDateTime d = parseDateTimeText(s);
    if (!d.isValid())
        throw conversionError(v, what, "date and time");
    return d;
}

bool variantToBoolean(const QVariant& v, const QString& what) {
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        if (s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1") ||
            s == QLatin1String("S") || s == QLatin1String("Y"))
            return true;
        if (s == QLatin1String("FALSE") || s == QLatin1String("F") || s == QLatin1String("0") ||
            s == QLatin1String("N") || s.isEmpty())
            return false;
        throw conversionError(v, what, "boolean");
    }
    // Numbers and byte arrays go by their integer value, so a double 0.4 rounds to 0 and is false.
    return variantToInt64(v, what) != 0;
}

// Gives the type in which coerce stores a field's value, and with it the type of its nulls,
// because a QVariant built from a QMetaType alone is null. ftBCD falls to the default since it is
// kept as decimal text.
QMetaType metaTypeOf(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return QMetaType(QMetaType::Int);
    case TFieldType::ftLargeint:
        return QMetaType(QMetaType::LongLong);
    case TFieldType::ftBoolean:
        return QMetaType(QMetaType::Bool);
    case TFieldType::ftFloat:
        return QMetaType(QMetaType::Double);
    case TFieldType::ftDate:
        return QMetaType(QMetaType::QDate);
    case TFieldType::ftTime:
        return QMetaType(QMetaType::QTime);
    case TFieldType::ftDateTime:
        return QMetaType(QMetaType::QDateTime);
    case TFieldType::ftBlob:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// Judges the declared type and not the stored value: ftBCD counts although its value is text.
bool isNumeric(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return true;
    default:
        return false;
    }
}

// Brings a value to the storage form of a field type or raises. Nulls come back as typed nulls,
// and blank text becomes null for the numeric and date types, where an emptied editor means no
// value.
QVariant coerce(const QVariant& v, TFieldType type, const QString& what) {
    if (v.isNull())
        return QVariant(metaTypeOf(type));
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: {
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant(metaTypeOf(type));
        const qint64 i = variantToInt64(v, what);
        // The conversion works in 64 bits, so 3000000000 gets this far and must be stopped before
        // the cast to int.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            throw EDatabaseError(QStringLiteral("%1 is out of range for %2").arg(i).arg(what));
        return QVariant(int(i));
    }
    case TFieldType::ftLargeint:
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant(metaTypeOf(type));
        return QVariant(variantToInt64(v, what));
    case TFieldType::ftBoolean:
        // Blank text becomes false here and not null, since variantToBoolean accepts it.
        return QVariant(variantToBoolean(v, what));
    case TFieldType::ftFloat:
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant(metaTypeOf(type));
        return QVariant(variantToDouble(v, what));
    case TFieldType::ftBCD: {
        if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
            const QString s = numericText(v);
            if (s.isEmpty())
                return QVariant(metaTypeOf(type));
            bool ok = false;
            // The double serves only as a syntax check. The text itself is stored, so "1.234,50"
            // is kept as "1234.50" and long numbers lose no digits.
            s.toDouble(&ok);
            if (!ok)
                throw conversionError(v, what, "numeric");
            return QVariant(s);
        }
        // Seventeen digits are enough to get the same double back, at the price of showing its
        // noise: 0.1 is stored as "0.10000000000000001".
        return QVariant(QString::number(variantToDouble(v, what), 'g', 17));
    }
    case TFieldType::ftDate: {
        const QDateTime d = variantToDateTime(v, what);
        // The time of day is dropped.
        return d.isValid() ? QVariant(d.date()) : QVariant(metaTypeOf(type));
    }
    case TFieldType::ftTime: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QString) {
            // Times alone are tried first because no form in parseDateTimeText matches "08:30".
            // Text with a date as well falls through, and its time part is kept.
            QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm"));
            if (t.isValid())
                return QVariant(t);
        }
        const QDateTime d = variantToDateTime(v, what);
        return d.isValid() ? QVariant(d.time()) : QVariant(metaTypeOf(type));
    }
    case TFieldType::ftDateTime: {
        const QDateTime d = variantToDateTime(v, what);
        return d.isValid() ? QVariant(d) : QVariant(metaTypeOf(type));
    }
    case TFieldType::ftBlob:
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        // Text fields store what variantToString shows, so true becomes "True". Empty text stays
        // empty text and does not become null.
        return QVariant(variantToString(v));
    case TFieldType::ftUnknown:
        return v;
    }
    return v;
}

QString FormatFloat(const QString& format, double value) {
    // The leading :: is needed to reach the global three-argument function, which the one of the
    // same name in this namespace hides.
    return ::FormatFloat(format, value, TFormatSettings::Brazil());
}

QString FormatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid())
        return QString(); // an empty date shows blank, not as the zero date
    return ::FormatDateTime(format, value, TFormatSettings::Brazil());
}

} // namespace talvex::db

using namespace talvex::db;

TField::TField(TDataSet* dataSet, const QString& name, TFieldType type, TFieldKind kind, int size)
    : DisplayLabel(name), m_dataSet(dataSet), m_name(name), m_type(type), m_kind(kind), m_size(size) {
    switch (type) {
    case TFieldType::ftString:
        // Size 12 gives width 12, size 200 is held to 60, and an unknown size of 0 gives 20.
        DisplayWidth = size > 0 ? std::min(size, 60) : 20;
        break;
    case TFieldType::ftMemo:
    case TFieldType::ftBlob:
        DisplayWidth = 30;
        break;
    case TFieldType::ftBoolean:
        DisplayWidth = 5;
        break;
    case TFieldType::ftDate:
        DisplayWidth = 10;
        break;
    case TFieldType::ftDateTime:
        DisplayWidth = 19;
        break;
    default:
        DisplayWidth = 10;
        break;
    }
}

// Nothing is cached, so two calls can differ if the dataset moved or was edited in between.
QVariant TField::Value() const {
    return m_dataSet->GetFieldValue(*this);
}
bool TField::IsNull() const {
    return Value().isNull();
}
QString TField::AsString() const {
    return variantToString(Value());
}
int TField::AsInteger() const {
    return int(variantToInt64(Value(), m_name));
}
qint64 TField::AsLargeInt() const {
    return variantToInt64(Value(), m_name);
}
double TField::AsFloat() const {
    return variantToDouble(Value(), m_name);
}
Currency TField::AsCurrency() const {
    return variantToCurrency(Value(), m_name);
}
QDateTime TField::AsDateTime() const {
    return variantToDateTime(Value(), m_name);
}
bool TField::AsBoolean() const {
    return variantToBoolean(Value(), m_name);
}
QString TField::DisplayText() const {
    return DisplayTextOf(Value());
}

// Takes the value as an argument, so text can be made for a value other than the current one.
// DisplayFormat applies to numeric and date types; for other types it is ignored and the plain
// text is returned.
QString TField::DisplayTextOf(const QVariant& v) const {
    if (v.isNull())
        return QString();
    if (!DisplayFormat.isEmpty()) {
        if (isNumeric(m_type))
            return FormatFloat(DisplayFormat, variantToDouble(v, m_name));
        if (m_type == TFieldType::ftDate || m_type == TFieldType::ftDateTime || m_type == TFieldType::ftTime)
            return FormatDateTime(DisplayFormat, variantToDateTime(v, m_name));
    }
    // Keeps the time even at midnight, where variantToString would leave it out.
    if (m_type == TFieldType::ftDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (m_type == TFieldType::ftFloat || m_type == TFieldType::ftBCD)
        return variantToString(v).replace(QLatin1Char('.'),
                                          QLatin1Char(',')); // shown with the Brazilian comma
    return variantToString(v);
}

void TField::SetValue(const QVariant& v) {
    // coerce runs before the dataset is called, so a refused value raises with the record
    // untouched.
    m_dataSet->SetFieldValue(*this, coerce(v, m_type, m_name));
}
void TField::SetAsString(const QString& v) {
    // An empty text clears every non-text field, as the Delphi fields do.
    if (v.isEmpty() && m_type != TFieldType::ftString && m_type != TFieldType::ftMemo)
        Clear();
    else
        SetValue(v);
}
void TField::SetAsInteger(qint64 v) {
    SetValue(QVariant(v));
}
void TField::SetAsFloat(double v) {
    SetValue(QVariant(v));
}
void TField::SetAsCurrency(Currency v) {
    // Exact and text fields get the amount as text, so that it does not pass through a double and
    // pick up binary noise.
    SetValue(m_type == TFieldType::ftBCD || m_type == TFieldType::ftString ? QVariant(v.toString())
                                                                           : QVariant(v.toDouble()));
}
void TField::SetAsDateTime(const QDateTime& v) {
    // An invalid date is passed as a plain null, which coerce turns into a null of the field's
    // type.
    SetValue(v.isValid() ? QVariant(v) : QVariant());
}
void TField::SetAsDate(const QDate& v) {
    SetValue(v.isValid() ? QVariant(v) : QVariant());
}
void TField::SetAsBoolean(bool v) {
    SetValue(QVariant(v));
}
void TField::Clear() {
    // A text field becomes null this way, whereas SetAsString with an empty text stores the empty
    // text.
    m_dataSet->SetFieldValue(*this, QVariant(metaTypeOf(m_type)));
}
