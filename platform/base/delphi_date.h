#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The run-time library's date-time number: days since 30/12/1899, the fraction being the time of day. Before
// that day the integer part counts backwards while the fraction still runs forward (-1.25 is 29/12/1899
// 06:00).
using TDateTime = double;

// 30/12/1899 00:00 stands for "no date" in the records the system reads and writes.
bool IsZeroDate(TDateTime value);
bool IsZeroDate(const QDate& date);
bool IsZeroDate(const QDateTime& value);

// Null Qt values become the zero date and back.
TDateTime DateTimeFromQDateTime(const QDateTime& value);
TDateTime DateTimeFromQDate(const QDate& date);
TDateTime DateTimeFromQTime(const QTime& time);
QDateTime QDateTimeFromDateTime(TDateTime value);
QDate QDateFromDateTime(TDateTime value); // null when the date part is the zero date
QTime QTimeFromDateTime(TDateTime value);

// Raise EConvertError on an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

// The day of the month is kept where the target month has it, else the month's last day (31/01 -> 28/02 or
// 29/02); the time of day is kept.
TDateTime IncMonth(TDateTime value, int months = 1);
QDate IncMonth(const QDate& date, int months = 1);
TDateTime IncDay(TDateTime value, int days = 1);
// Whole days between two moments, regardless of order (a fraction of a day does not count).
qint64 DaysBetween(TDateTime a, TDateTime b);
qint64 DaysBetween(const QDate& a, const QDate& b);
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value); // last day, 23:59:59.999

TDateTime Now();
TDateTime Date();
