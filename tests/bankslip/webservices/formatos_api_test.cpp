/*
 * Checks the amount, rate and day-count formatters on a machine set to decimal commas.
 * LocaleVirgula switches the process-wide number formats for the length of a scope and then puts
 * the old ones back. The table still expects decimal points, fixed widths and rounding worked out
 * from the four stored decimals of Currency.
 */
#include "bankslip/webservices/boleto_ws_formatos.h"
#include "qstring_print.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace talvex::test {
namespace {

using namespace talvex::bankslip::ws;

// A decimal-comma machine while alive: the formats must not follow it.
class LocaleVirgula {
public:
    LocaleVirgula() : FAntes(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // A null name only queries the setting. The text belongs to the C library and a later
        // setlocale may overwrite it, so it is copied before the change.
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        FAntesC = c ? c : "C";
        std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    }
    ~LocaleVirgula() {
        QLocale::setDefault(FAntes);
        std::setlocale(LC_NUMERIC, FAntesC.c_str());
    }

private:
    QLocale FAntes;
    std::string FAntesC;
};

// fromRaw counts ten-thousandths: 1250 is 0.1250, or 12.5 cents, and goes to 12, while 1251 is
// past the half and goes to 13. A minus sign takes one position of the width, and a number too
// long for Taxa12 is not cut.
TEST(FormatosApi, AmountsRatesAndDecimalsFromTheFourDigits) {
    const LocaleVirgula virgula;
    struct Caso {
        Currency valor;
        const char *centavos, *taxa, *dois, *cinco;
    };
    const Caso casos[] = {
        {Currency(1500.75), "00000000000150075", "000150075000", "1500.75", "1500.75000"},
        {Currency(2.5), "00000000000000250", "000000250000", "2.50", "2.50000"},
        // Half a cent goes to the even cent, up or down.
        {Currency::fromRaw(1250), "00000000000000012", "000000012500", "0.12", "0.12500"},
        {Currency::fromRaw(1350), "00000000000000014", "000000013500", "0.14", "0.13500"},
        {Currency::fromRaw(1251), "00000000000000013", "000000012510", "0.13", "0.12510"},
        {Currency(), "00000000000000000", "000000000000", "0.00", "0.00000"},
        // Beyond what a double holds to the cent.
        {Currency::fromRaw(92233720368547750), "00922337203685478", "922337203685477500", "9223372036854.78",
         "9223372036854.77500"},
        {Currency(-3.5), "-0000000000000350", "-00000350000", "-3.50", "-3.50000"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Centavos17(c.valor), QString::fromLatin1(c.centavos)) << c.dois;
        EXPECT_EQ(Taxa12(c.valor), QString::fromLatin1(c.taxa)) << c.dois;
        EXPECT_EQ(DecimalPonto(c.valor, 2), QString::fromLatin1(c.dois));
        EXPECT_EQ(DecimalPonto(c.valor, 5), QString::fromLatin1(c.cinco));
    }
}

// The count is negative when the second date is the earlier one, and a null date on either side
// gives 0.
TEST(FormatosApi, DayCountsByDateParts) {
    const QDate vencimento(2026, 12, 31);
    EXPECT_EQ(DiasAte(vencimento, QDate(2027, 1, 5)), 5);
    EXPECT_EQ(DiasAte(vencimento, QDate(2026, 12, 21)), -10);
    EXPECT_EQ(DiasAte(QDate(2026, 3, 1), QDate(2026, 11, 1)), 245); // across both clock changes of a year
    EXPECT_EQ(DiasAte(vencimento, QDate()), 0);
    EXPECT_EQ(DiasAte(QDate(), vencimento), 0);
}

} // namespace
} // namespace talvex::test
