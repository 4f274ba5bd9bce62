#pragma once

#include "platform/base/currency.h"

#include <QString>

class QVariant;
class QDateTime;

namespace talvex::report {

struct ReportFieldInfo;

// Number and date texts of the printouts, in the Brazilian regional format (decimal ",", thousands ".",
// dates dd/mm/yyyy), never the process locale.
namespace ReportFormat {

// Delphi FormatFloat patterns: "0", "#", ".", ",", quoted literals and up to three ";" sections
// (positive;negative;zero). "," anywhere before the decimal point turns on thousands separators.
QString FormatFloat(const QString& pattern, double value);

// Delphi FormatDateTime patterns: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm "/" ":"
// and quoted literals.
QString FormatDateTime(const QString& pattern, const QDateTime& value);

// "R$ 1.234,56": the money format of the regional settings, two decimals, minus in front.
QString FormatCurrency(double value);
// The same text of a fixed-point amount, written from its digits: a listing prints one or more per row.
QString FormatCurrency(Currency value);

// A field value as a data text prints it: the element's mask wins over the field's display format;
// money fields without a mask use the money format; dates their short form.
QString FormatValue(const QVariant& value, const ReportFieldInfo& info, const QString& mask = QString());

} // namespace ReportFormat

} // namespace talvex::report
