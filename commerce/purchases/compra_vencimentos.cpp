/*
 * Works out one instalment's due date, by counting days or by stepping months.
 */
#include "commerce/purchases/compra_vencimentos.h"

#include <algorithm>

namespace talvex::commerce {

QDate VencimentoParcelaCompra(const QDate& entrada, int dias, int diaFixo, int& passoMes) {
    if (diaFixo <= 0)
        return entrada.addDays(dias);
    QDate base = entrada;
    if (dias != 0)
        base = entrada.addMonths(passoMes++);
    // Fixed day 31 gives 30 in April, 28 in February.
    const int ultimo = base.month() == 2 ? 28 : base.daysInMonth();
    return QDate(base.year(), base.month(), std::min(diaFixo, ultimo));
}

} // namespace talvex::commerce
