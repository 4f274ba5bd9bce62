#include "finance/ordem_parcelas.h"

#include <gtest/gtest.h>

using talvex::finance::VencimentoForaDeOrdem;

namespace {

// Instalment 2 among 1 (10/03), 3 (10/05) and 4 (10/06): bounded by the latest earlier and the earliest
// later one, the same day allowed, an empty date left to the field's own check.
TEST(OrdemParcelasTest, AnInstalmentIsDueBetweenItsNeighbours) {
    const QList<QPair<int, QDate>> outras{
        {1, QDate(2027, 3, 10)}, {4, QDate(2027, 6, 10)}, {3, QDate(2027, 5, 10)}, {5, QDate()}};
    const struct {
        QDate vcto;
        const char* recusa;
    } casos[] = {
        {QDate(2027, 3, 9), "O Vencimento 09/03/2027 da parcela 2 é anterior ao da parcela 1 (10/03/2027). "
                            "Informe um vencimento a partir de 10/03/2027."},
        {QDate(2027, 3, 10), ""},
        {QDate(2027, 5, 10), ""},
        {QDate(2027, 7, 1), "O Vencimento 01/07/2027 da parcela 2 é posterior ao da parcela 3 (10/05/2027). "
                            "Informe um vencimento até 10/05/2027."},
        {QDate(), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vcto.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(VencimentoForaDeOrdem(2, c.vcto, outras), QString::fromUtf8(c.recusa));
    }
}

} // namespace
