#pragma once

// Rounding as the run-time library does it on the x87 unit: the arithmetic is carried in long double (80-bit
// extended on x86), and "Round" means nearest with ties to even. Worked values in the business rules depend
// on that precision (1.00 x 13.5% rounds to 0.14 because the extended product lies just above 13.5
// hundredths).

// Rounds to a power of ten: digit -2 keeps two decimals, digit 3 rounds to thousands; ties go to even.
double RoundTo(double value, int digit);
long double RoundTo(long double value, int digit);
// Same positions, ties away from zero.
double SimpleRoundTo(double value, int digit = -2);
long double SimpleRoundTo(long double value, int digit = -2);

// value x 10^decimals rounded to an integer with ties to even, back to the scale of value.
double RoundHalfEven(long double value, int decimals);
// value x 10^decimals, plus 0.5 (minus for a negative value), fraction dropped, back to the scale of value.
double RoundHalfAwayFromZero(long double value, int decimals);
