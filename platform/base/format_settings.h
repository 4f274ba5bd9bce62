#pragma once

#include "platform/base/convert_error.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Currency;

// The separators, patterns and names that number and date text goes through. Every conversion takes one
// explicitly; the process locale is never consulted.
struct TFormatSettings {
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QString CurrencyString;
    int CurrencyDecimals = 2;
    int TwoDigitYearCenturyWindow = 50;
    QStringList ShortMonthNames; // January first
    QStringList LongMonthNames;
    QStringList ShortDayNames; // Sunday first
    QStringList LongDayNames;

    // "," "." "dd/mm/yyyy" "hh:nn:ss" "R$", Portuguese names.
    static const TFormatSettings& Brazil();
    // The dot form of XML and INI values ("1234.5", "mm/dd/yyyy"), English names.
    static const TFormatSettings& Invariant();
};

// Pattern sections "positive;negative;zero" of "0", "#", ".", ",", "E+"/"E-" and quoted literals; an empty
// pattern gives FloatToStr's text. Digits are taken from the value's 15 significant digits and rounded half
// away from zero, as the run-time library does.
QString FormatFloat(const QString& format, double value, const TFormatSettings& fs);
// The same patterns over the exact four-decimal amount.
QString FormatCurr(const QString& format, const Currency& value, const TFormatSettings& fs);
// Shortest text of at most 15 significant digits; scientific form ("1E15", "1,5E-7") outside the plain range.
QString FloatToStr(double value, const TFormatSettings& fs);
QString CurrToStr(const Currency& value, const TFormatSettings& fs);

// Optional sign, digits with the decimal separator of fs, optional exponent; surrounding blanks allowed, no
// thousands separators. StrToFloat raises EConvertError("'x' is not a valid floating point value").
double StrToFloat(const QString& text, const TFormatSettings& fs);
double StrToFloatDef(const QString& text, double def, const TFormatSettings& fs);
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs);

// d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt c am/pm a/p ampm, "/" and ":"
// as the separators of fs, text in quotes as it stands. A null value formats as the zero date.
QString FormatDateTime(const QString& format, const QDateTime& value, const TFormatSettings& fs);
QString FormatDateTime(const QString& format, const QDate& value, const TFormatSettings& fs);
QString DateToStr(const QDate& date, const TFormatSettings& fs);
QString TimeToStr(const QTime& time, const TFormatSettings& fs);
// Date and long time; the time is left out at midnight.
QString DateTimeToStr(const QDateTime& value, const TFormatSettings& fs);

// Day, month and year in the order of ShortDateFormat, separated by DateSeparator; a missing year is the
// current one, two-digit years fall in the century window. Errors: "'x' is not a valid date" and
// "'x' is not a valid date and time".
QDate StrToDate(const QString& text, const TFormatSettings& fs);
QDate StrToDateDef(const QString& text, const QDate& def, const TFormatSettings& fs);
bool TryStrToDate(const QString& text, QDate& date, const TFormatSettings& fs);
QDateTime StrToDateTime(const QString& text, const TFormatSettings& fs);
QDateTime StrToDateTimeDef(const QString& text, const QDateTime& def, const TFormatSettings& fs);
bool TryStrToDateTime(const QString& text, QDateTime& value, const TFormatSettings& fs);
bool TryStrToTime(const QString& text, QTime& time, const TFormatSettings& fs);
