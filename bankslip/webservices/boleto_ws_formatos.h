#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>

// The number and day formats of the banks' JSON bodies, worked from the four decimal digits of the amount
// (never through a double) and written with "." whatever the machine's locale.
namespace talvex::bankslip::ws {

// The amount in cents, halves to even, left-filled with zeros to 17 digits ("1500.75" is 150075 behind eleven
// zeros). A negative amount keeps its sign in front of 16 digits.
QString Centavos17(const Currency& valor);
// The rate times 100000, 12 digits ("2.5" is 250000 behind six zeros); exact from the four decimals.
QString Taxa12(const Currency& valor);
// The amount with `casas` decimals, halves to even (places past the fourth are zeros): "1500.75",
// "2.50000".
QString DecimalPonto(const Currency& valor, int casas);
// Whole days from `de` to `ate` by their date parts (negative when `ate` lies before); 0 when either is not
// set, so that a missing date never turns into a count of thousands of days.
int DiasAte(const QDate& de, const QDate& ate);

} // namespace talvex::bankslip::ws
