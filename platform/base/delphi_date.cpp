/*
 * Converts between Qt dates and times and a day number counted from 30/12/1899, and does calendar
 * arithmetic on that number. The day and the time of day are handled apart: the day is the
 * truncated value, the time is the absolute fraction. When they are joined again, a negative day
 * has the fraction subtracted, so that truncation still finds the same day.
 */
#include "platform/base/delphi_date.h"

#include "platform/base/convert_error.h"

#include <cmath>

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate epoch() {
    return QDate(1899, 12, 30);
}

// Milliseconds from the epoch on a continuous scale, so that negative values compare and subtract properly.
qint64 toMilliseconds(TDateTime value) {
    const double day = std::trunc(value);
    const qint64 frac = qint64(std::llround(std::fabs(value - day) * MSecsPerDay));
    const qint64 days = qint64(day);
    return days * MSecsPerDay + frac;
}

} // namespace

bool IsZeroDate(TDateTime value) {
    return value == 0.0;
}
// A date equal to the epoch counts as empty even though QDate considers it valid.
bool IsZeroDate(const QDate& date) {
    return !date.isValid() || date == epoch();
}
bool IsZeroDate(const QDateTime& value) {
    return !value.isValid() || (value.date() == epoch() && value.time() == QTime(0, 0));
}

TDateTime DateTimeFromQDate(const QDate& date) {
    if (!date.isValid())
        return 0.0;
    return double(epoch().daysTo(date));
}

TDateTime DateTimeFromQTime(const QTime& time) {
    if (!time.isValid())
        return 0.0;
    return double(time.msecsSinceStartOfDay()) / MSecsPerDay;
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    if (!value.isValid())
        return 0.0;
    const qint64 days = epoch().daysTo(value.date());
    const double frac = double(value.time().msecsSinceStartOfDay()) / MSecsPerDay;
    // Day -1 at 06:00 must become -1.25; adding the fraction would give -0.75, which truncates to
    // day 0.
    return days < 0 ? double(days) - frac : double(days) + frac;
}

QDate QDateFromDateTime(TDateTime value) {
    const qint64 days = qint64(std::trunc(value));
    // A value holding only a time, such as 0.75, also has day 0 and gives a null date.
    if (days == 0)
        return {};
    return epoch().addDays(days);
}

QTime QTimeFromDateTime(TDateTime value) {
    qint64 ms = qint64(std::llround(std::fabs(value - std::trunc(value)) * MSecsPerDay));
    // There is no date to carry into here, so a fraction that rounds up to 24 hours stops at
    // 23:59:59.999. A full day of milliseconds would make an invalid QTime.
    if (ms >= MSecsPerDay)
        ms = MSecsPerDay - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime QDateTimeFromDateTime(TDateTime value) {
    // Only exactly 0.0 is null: 0.25 gives 30/12/1899 06:00, although QDateFromDateTime returns
    // null for it.
    if (IsZeroDate(value))
        return {};
    const qint64 days = qint64(std::trunc(value));
    qint64 ms = qint64(std::llround(std::fabs(value - std::trunc(value)) * MSecsPerDay));
    // A fraction that rounds up to a whole day belongs to the next day.
    QDate date = epoch().addDays(days);
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        date = date.addDays(value < 0 ? -1 : 1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime EncodeDate(int year, int month, int day) {
    // The year is checked separately because QDate itself accepts years outside 1 to 9999.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return double(epoch().daysTo(QDate(year, month, day)));
}

// Noon is 43200000 of 86400000 milliseconds, or 0.5. Hour 24 and second 60 are refused.
TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const TDateTime d = EncodeDate(year, month, day);
    const TDateTime t = EncodeTime(hour, minute, second, msec);
    return d < 0 ? d - t : d + t;
}

// The zero date gets no special treatment: 0.0 decodes as 30/12/1899.
void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const QDate d = epoch().addDays(qint64(std::trunc(value)));
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    const QTime t = QTimeFromDateTime(value);
    hour = t.hour();
    minute = t.minute();
    second = t.second();
    msec = t.msec();
}

QDate IncMonth(const QDate& date, int months) {
    // QDate::addMonths keeps the day where it exists and clamps to the last day otherwise.
    return date.addMonths(months);
}

// The time is set aside while the calendar moves, then joined by the sign of the new day, which
// may differ from the old one.
TDateTime IncMonth(TDateTime value, int months) {
    const QDate d = epoch().addDays(qint64(std::trunc(value))).addMonths(months);
    const double frac = std::fabs(value - std::trunc(value));
    const double day = double(epoch().daysTo(d));
    return day < 0 ? day - frac : day + frac;
}

TDateTime IncDay(TDateTime value, int days) {
    return value + days;
}

// Compares in whole milliseconds and drops the partial day: 1.5 and 3.25 are 1.75 days apart, so
// the result is 1.
qint64 DaysBetween(TDateTime a, TDateTime b) {
    const qint64 diff = toMilliseconds(a) - toMilliseconds(b);
    return (diff < 0 ? -diff : diff) / MSecsPerDay;
}

qint64 DaysBetween(const QDate& a, const QDate& b) {
    const qint64 n = a.daysTo(b);
    return n < 0 ? -n : n;
}

// The time of day is dropped: the result is midnight on day 1.
TDateTime StartOfTheMonth(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EncodeDateTime(y, m, QDate(y, m, 1).daysInMonth(), 23, 59, 59, 999);
}

TDateTime Now() {
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

TDateTime Date() {
    return DateTimeFromQDate(QDate::currentDate());
}
