#pragma once

#include <QDate>

namespace talvex::commerce {

// The due date of a purchase instalment from the entry date, the days of its row in the payment form and the
// fixed day of the month (0: none). With a fixed day, a row with days moves one month further for each such
// row before it (passoMes counts them, starting at 1); the day is then the fixed one, or the month's last day
// when the month is shorter (February: 28, leap years included).
QDate VencimentoParcelaCompra(const QDate& entrada, int dias, int diaFixo, int& passoMes);

} // namespace talvex::commerce
