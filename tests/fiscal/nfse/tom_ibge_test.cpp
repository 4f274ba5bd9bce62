/*
 * Checks the translation between seven-digit IBGE city codes and TOM codes in both directions.
 * Hand-picked inputs pin the handling of unknown, malformed and extreme values. The whole table is
 * then compared with the municipality list, read from a CSV file and corrected for three cities,
 * and the same pairs are measured against fixed counts, ranges and check digits. A change to the
 * list or to the table therefore has to agree with the other and with these numbers.
 */
#include "fiscal/nfse/tom_ibge.h"

#include "qstring_print.h"
#include "test_paths.h"
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <climits>

#include <gtest/gtest.h>

TEST(TomIbge, EdgeCasesBothWays) {
    // An unknown city gives an empty string, whereas 5101837 gives "0000", a real code. Inputs
    // from 1 to 9999 in this table come back as plain digits, without padding and without a check
    // that such a code exists: 9999 is returned here, yet the reverse direction refuses it.
    const struct {
        int ibge;
        const char* tom;
    } paraTom[] = {
        {1100015, "0033"}, {5101837, "0000"}, {5300108, "9701"}, {5003157, "9997"}, {3171154, "0756"},
        {5300109, ""},     {5222303, ""},     {1100016, ""},     {1101808, ""},     {530020, ""},
        {10000, ""},       {0, ""},           {-1, ""},          {INT_MIN, ""},     {INT_MAX, ""},
        {33, "33"},        {1, "1"},          {9999, "9999"},
    };
    for (const auto& c : paraTom)
        EXPECT_EQ(TraduzirIBGEParaTOM(c.ibge), QString::fromLatin1(c.tom)) << c.ibge;

    // Leading spaces, a plus sign and the hexadecimal prefixes "$", "0x" and "X" are accepted:
    // $270D is 9997 and 0x2F4 is 756. A trailing space or a leading tab is not. 4294967296 and
    // 18446744073709551616 are 2^32 and 2^64, which would wrap to 0 and wrongly find 5101837 if
    // overflow went unnoticed.
    const struct {
        const char* tom;
        const char* ibge;
    } paraIbge[] = {
        {"0033", "1100015"},
        {"33", "1100015"},
        {"9701", "5300108"},
        {"9997", "5003157"},
        {"$270D", "5003157"},
        {"0x270d", "5003157"},
        {"X270D", "5003157"},
        {"0", "5101837"},
        {"0000", "5101837"},
        {"+0", "5101837"},
        {"$0", "5101837"},
        {" 0756", "3171154"},
        {"+756", "3171154"},
        {"0x2F4", "3171154"},
        {"319", "-1"},
        {"9996", "-1"},
        {"9998", "-1"},
        {"9999", "-1"},
        {"$270E", "-1"},
        {"-5", "-1"},
        {"4294967296", "-1"},
        {"18446744073709551616", "-1"},
        {"1234567890123456789012345", "-1"},
        {"", "-1"},
        {"   ", "-1"},
        {"abc", "-1"},
        {"33 ", "-1"},
        {"\t33", "-1"},
        {"3 3", "-1"},
        {"+", "-1"},
        {"-", "-1"},
        {"0x", "-1"},
        {"$", "-1"},
        {"+-3", "-1"},
    };
    for (const auto& c : paraIbge)
        EXPECT_EQ(TraduzirTOMParaIBGE(QString::fromLatin1(c.tom)), QString::fromLatin1(c.ibge)) << c.tom;
}

namespace {

// The pairs of the repository's copy of the municipality list, with the three cities whose codes the layouts
// set otherwise.
QMap<int, int> paresDaLista() {
    // Builds the expected pairs from IBGE code to TOM code. The map is sorted by key, and the
    // state and range checks below depend on that order.
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/ibge/municipios-brasileiros.csv")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList cab = linhas.value(0).split(QLatin1Char(','));
    // Columns are found by header name. If one were missing, indexOf would give -1, value(-1) an
    // empty string and toInt 0, and the count check in the test would catch the collapse.
    const qsizetype colIbge = cab.indexOf(QStringLiteral("codigo_ibge"));
    const qsizetype colTom = cab.indexOf(QStringLiteral("siafi_id"));
    QMap<int, int> pares;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        // Names hold no commas in this list, so a plain split keeps the columns.
        const QStringList campos = linhas[i].split(QLatin1Char(','));
        pares.insert(campos.value(colIbge).toInt(), campos.value(colTom).toInt());
    }
    // Meant to overwrite cities the list already holds; assigning to an absent key would add an
    // entry and upset the count of 5571.
    pares[5101837] = 0;
    pares[2903276] = 3077;
    pares[3102704] = 4196;
    return pares;
}

// Checks the last digit of a seven-digit code. The first six digits are weighted 1, 2, 1, 2 and so
// on, and the digits of each product are added. For 1100015 the sum is 1+2+0+0+0+2 = 5, and 10-5
// gives the final 5. A shorter number would be read past its end.
bool digitoConfere(int codigo) {
    const QString s = QString::number(codigo);
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        const int p = (s[i].unicode() - '0') * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - soma % 10) % 10 == s[6].unicode() - '0';
}

// Pads to the four digits the table uses, so 33 becomes "0033".
QString quatro(int tom) {
    return QStringLiteral("%1").arg(tom, 4, 10, QLatin1Char('0'));
}

} // namespace

TEST(TomIbge, WholeTableMatchesTheListAndItsInvariants) {
    const QMap<int, int> pares = paresDaLista();
    // Stops here if the list is incomplete, since the later numbers would then fail in great
    // quantity without saying why.
    ASSERT_EQ(pares.size(), 5571);

    // Both directions over every pair, and nothing else answers: every slot from "0000" to "9997".
    QMap<int, int> porTom;
    for (auto it = pares.begin(); it != pares.end(); ++it) {
        EXPECT_EQ(TraduzirIBGEParaTOM(it.key()), quatro(it.value())) << it.key();
        EXPECT_EQ(TraduzirTOMParaIBGE(quatro(it.value())), QString::number(it.key())) << it.value();
        porTom.insert(it.value(), it.key());
    }
    // Inserting a repeated TOM code replaces the earlier city, so a smaller size would reveal a
    // duplicate.
    EXPECT_EQ(porTom.size(), 5571) << "one TOM code per city";
    int cheios = 0;
    // Walks every slot, not just those in the list, so an answer for a code that belongs to no
    // city is noticed too.
    for (int tom = 0; tom <= 9997; ++tom) {
        const QString ibge = TraduzirTOMParaIBGE(quatro(tom));
        if (ibge == QLatin1String("-1")) {
            EXPECT_FALSE(porTom.contains(tom)) << tom;
            continue;
        }
        ++cheios;
        // Each answer has to translate back to the slot it came from.
        EXPECT_EQ(TraduzirIBGEParaTOM(ibge.toInt()), quatro(tom));
    }
    EXPECT_EQ(cheios, 5571);

    // Count, first and last code per state.
    const struct {
        int uf, primeiro, ultimo, cidades;
    } estados[] = {
        {11, 1100015, 1101807, 52},  {12, 1200013, 1200807, 22},  {13, 1300029, 1304401, 62},
        {14, 1400027, 1400704, 15},  {15, 1500107, 1508407, 144}, {16, 1600055, 1600808, 16},
        {17, 1700251, 1722107, 139}, {21, 2100055, 2114007, 217}, {22, 2200053, 2211704, 224},
        {23, 2300101, 2314102, 184}, {24, 2400109, 2415008, 167}, {25, 2500106, 2517407, 223},
        {26, 2600054, 2616506, 185}, {27, 2700102, 2709400, 102}, {28, 2800100, 2807600, 75},
        {29, 2900108, 2933604, 417}, {31, 3100104, 3172202, 853}, {32, 3200102, 3205309, 78},
        {33, 3300100, 3306305, 92},  {35, 3500105, 3557303, 645}, {41, 4100103, 4128807, 399},
        {42, 4200051, 4220000, 295}, {43, 4300034, 4323804, 497}, {50, 5000203, 5008404, 79},
        {51, 5100102, 5108956, 142}, {52, 5200050, 5222302, 246}, {53, 5300108, 5300108, 1},
    };
    QMap<int, QList<int>> porEstado;
    // Dividing by 100000 leaves the state number: 1100015 gives 11. Keys arrive in ascending
    // order, so first() and last() are the lowest and highest codes of a state.
    for (auto it = pares.begin(); it != pares.end(); ++it)
        porEstado[it.key() / 100000].append(it.key());
    ASSERT_EQ(porEstado.size(), 27);
    for (const auto& e : estados) {
        const QList<int>& codigos = porEstado.value(e.uf);
        // Has to stop the test on a mismatch, because first() and last() need a list that is not
        // empty.
        ASSERT_EQ(codigos.size(), e.cidades) << e.uf;
        EXPECT_EQ(codigos.first(), e.primeiro) << e.uf;
        EXPECT_EQ(codigos.last(), e.ultimo) << e.uf;
    }

    // Southern and central states: entries, key span and main run of keys (MG from 3145877 on).
    const struct {
        // City codes from de to ate, how many there are, the lowest and highest TOM code among
        // them, and how many odd TOM codes fall between runDe and runAte, both included.
        int de, ate, entradas, menor, maior, runDe, runAte, noRun;
    } sul[] = {
        {3145877, 3172202, 318, 674, 5443, 4001, 5443, 264},
        {3200102, 3205309, 78, 758, 6011, 5601, 5729, 65},
        {3300100, 3306305, 92, 770, 6009, 5801, 5929, 65},
        {3500105, 3557303, 645, 790, 7273, 6101, 7273, 582},
        {4100103, 4128807, 399, 830, 9983, 7401, 7999, 300},
        {4200051, 4220000, 295, 886, 9991, 8001, 8397, 199},
        {4300034, 4323804, 497, 952, 9829, 8483, 8977, 248},
        {5000203, 5008404, 79, 141, 9997, 8979, 9199, 56},
        {5100102, 5108956, 142, 0, 9937, 8979, 9199, 55},
        {5200050, 5222302, 246, 31, 9995, 9201, 9699, 184},
        {5300108, 5300108, 1, 9701, 9701, 9701, 9701, 1},
    };
    for (const auto& s : sul) {
        int n = 0, menor = 9999, maior = -1, noRun = 0;
        // lowerBound finds the first city at or after the start of the range, and the loop ends
        // past ate or at the end of the map.
        for (auto it = pares.lowerBound(s.de); it != pares.end() && it.key() <= s.ate; ++it) {
            ++n;
            menor = std::min(menor, it.value());
            maior = std::max(maior, it.value());
            // Adds 1 when the code is odd and inside the run, otherwise 0.
            noRun += it.value() >= s.runDe && it.value() <= s.runAte && it.value() % 2 == 1;
        }
        EXPECT_EQ(n, s.entradas) << s.de;
        EXPECT_EQ(menor, s.menor) << s.de;
        EXPECT_EQ(maior, s.maior) << s.de;
        EXPECT_EQ(noRun, s.noRun) << s.de;
    }

    const struct {
        int tom, ibge;
    } reveladoras[] = {
        {0, 5101837},    {31, 5204557},   {674, 3145877},  {756, 3171154},  {870, 4119954},
        {1192, 4220000}, {4917, 3145901}, {5421, 3172202}, {5601, 3200102}, {6001, 3304557},
        {6291, 3509502}, {7107, 3550308}, {7493, 4104808}, {8105, 4205407}, {8483, 4302451},
        {9051, 5002704}, {9701, 5300108}, {9939, 4200051}, {9997, 5003157}, {1, 1100106},
    };
    // Passes the numbers without padding, so "31" has to work as well as "0031".
    for (const auto& r : reveladoras)
        EXPECT_EQ(TraduzirTOMParaIBGE(QString::number(r.tom)), QString::number(r.ibge)) << r.tom;

    // Key layout: 0 to 318 filled; below 1200 only five empty; from 1200 odd keys only, but 4196; the empty
    // odd keys from 1200 up are the listed ones.
    QSet<int> vaziosImpares;
    // These nine keys, six from 6089 and nine from 7275 make 24 empty odd keys.
    for (int k : {4053, 6253, 7229, 7261, 7269, 7271, 9707, 9709, 9987})
        vaziosImpares.insert(k);
    for (int k = 6089; k <= 6099; k += 2)
        vaziosImpares.insert(k);
    for (int k = 7275; k <= 7291; k += 2)
        vaziosImpares.insert(k);
    // The layout agrees with the total: 1200-5 = 1195 keys below 1200, 4399-24 = 4375 odd ones
    // from 1201 to 9997, and 4196, which makes 5571.
    for (int k = 0; k <= 9997; ++k) {
        const bool cheio = porTom.contains(k);
        if (k < 1200)
            EXPECT_EQ(cheio, !(k == 319 || k == 1106 || k == 1110 || k == 1182 || k == 1198)) << k;
        else if (k % 2 == 0)
            EXPECT_EQ(cheio, k == 4196) << k;
        else
            EXPECT_EQ(cheio, !vaziosImpares.contains(k)) << k;
    }

    // Check digits with exactly the nine named exceptions; no two codes alike in their first six digits.
    const QSet<int> excecoes{2201919, 2202251, 2201988, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962};
    QSet<int> falham, seis;
    for (auto it = pares.begin(); it != pares.end(); ++it) {
        if (!digitoConfere(it.key()))
            falham.insert(it.key());
        // Drops the check digit, so 1100015 is kept as 110001; two cities differing only in that
        // digit would shrink the set.
        seis.insert(it.key() / 10);
    }
    // Comparing whole sets fails both when a further code breaks the rule and when a listed
    // exception starts to satisfy it.
    EXPECT_EQ(falham, excecoes);
    EXPECT_EQ(seis.size(), 5571);
}
