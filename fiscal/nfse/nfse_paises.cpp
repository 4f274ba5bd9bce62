/*
 * Translates country and currency codes by scanning constant tables from the top and taking the
 * first matching row, so row order decides wherever a code repeats. Country letters are looked up
 * in one table and the other country conversions in a second one, so going to letters and back can
 * end on another code. The rest works on text: the service description lookup decodes a whole file
 * and passes each line to the isolated-code search, and the tag reader tries the plain name before
 * a prefixed one. Calls share nothing but the constant tables, and a failed lookup returns 0 or an
 * empty text.
 */
#include "fiscal/nfse/nfse_paises.h"

#include "platform/base/text_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <iterator>

namespace RUVeNFSeXConversao {

namespace {

// Serves only the way from code to letters. Several codes may share letters here (2496 and 3964
// both give US), so a backward search would have no single answer. The third char of sigla is the
// terminating zero at which the Latin-1 conversion stops.
struct PaisSigla {
    int bacen;
    char sigla[3];
};
// Searched by any of its three values, which is why each must be unique in its column: a second
// row with the same value would never be reached by that search.
struct Pais {
    char sigla[3];
    int bacen;
    int iso;
};
// Either code may repeat across rows: 720 is paired with 170 and 970, and 170 also appears in a
// row of 721.
struct Moeda {
    int bacen;
    int iso;
};

// Central bank country code to ISO alpha-2, searched in order. Some codes of former territories give the
// letters of the country they belong to now (477 and 5738 both give NL).
constexpr PaisSigla kPaisSigla[] = {
    {132, "AF"},  {175, "AL"},  {230, "DE"},  {310, "BF"},  {370, "AD"},  {400, "AO"},  {418, "AI"},
    {434, "AG"},  {477, "NL"},  {531, "SA"},  {590, "DZ"},  {639, "AR"},  {647, "AM"},  {655, "AW"},
    {698, "AU"},  {728, "AT"},  {736, "AZ"},  {779, "BS"},  {809, "BH"},  {817, "BD"},  {833, "BB"},
    {850, "BY"},  {876, "BE"},  {884, "BZ"},  {906, "BM"},  {930, "MM"},  {973, "BO"},  {981, "BA"},
    {1015, "BW"}, {1058, "BR"}, {1082, "BN"}, {1112, "BG"}, {1155, "BI"}, {1198, "BT"}, {1279, "CV"},
    {1376, "KY"}, {1414, "KH"}, {1457, "CM"}, {1490, "CA"}, {1504, "GG"}, {1508, "JE"}, {1511, "ES"},
    {1538, "KZ"}, {1546, "QA"}, {1589, "CL"}, {1600, "CN"}, {1619, "TW"}, {1635, "CY"}, {1651, "CC"},
    {1694, "CO"}, {1732, "KM"}, {1775, "CG"}, {1830, "CK"}, {1872, "KP"}, {1902, "KR"}, {1937, "CI"},
    {1953, "HR"}, {1961, "CR"}, {1988, "KW"}, {1996, "CU"}, {2003, "CW"}, {2291, "BJ"}, {2321, "DK"},
    {2356, "DM"}, {2399, "EC"}, {2402, "EG"}, {2437, "ER"}, {2445, "AE"}, {2453, "ES"}, {2461, "SI"},
    {2470, "SK"}, {2496, "US"}, {2518, "EE"}, {2534, "ET"}, {2550, "FK"}, {2593, "FO"}, {2674, "PH"},
    {2712, "FI"}, {2755, "FR"}, {2810, "GA"}, {2852, "GM"}, {2895, "GH"}, {2917, "GE"}, {2933, "GI"},
    {2976, "GD"}, {3018, "GR"}, {3050, "GL"}, {3093, "GP"}, {3131, "GU"}, {3174, "GT"}, {3255, "GF"},
    {3298, "GN"}, {3310, "GQ"}, {3344, "GW"}, {3379, "GY"}, {3417, "HT"}, {3450, "HN"}, {3514, "HK"},
    {3557, "HU"}, {3573, "YE"}, {3595, "IM"}, {3611, "IN"}, {3654, "ID"}, {3697, "IQ"}, {3727, "IR"},
    {3751, "IE"}, {3794, "IS"}, {3832, "IL"}, {3867, "IT"}, {3913, "JM"}, {3964, "US"}, {3999, "JP"},
    {4030, "JO"}, {4111, "KI"}, {4200, "LA"}, {4235, "MY"}, {4260, "LS"}, {4278, "LV"}, {4316, "LB"},
    {4340, "LR"}, {4383, "LY"}, {4405, "LI"}, {4421, "LT"}, {4456, "LU"}, {4472, "MO"}, {4499, "MK"},
    {4502, "MG"}, {4525, "PT"}, {4553, "MY"}, {4588, "MW"}, {4618, "MV"}, {4642, "ML"}, {4677, "MT"},
    {4723, "MP"}, {4740, "MA"}, {4766, "MH"}, {4774, "MQ"}, {4855, "MU"}, {4880, "MR"}, {4885, "YT"},
    {4901, "US"}, {4936, "MX"}, {4944, "MD"}, {4952, "MC"}, {4979, "MN"}, {4985, "ME"}, {4995, "FM"},
    {5010, "MS"}, {5053, "MZ"}, {5070, "NA"}, {5088, "NR"}, {5118, "CX"}, {5177, "NP"}, {5215, "NI"},
    {5258, "NE"}, {5282, "NG"}, {5312, "NU"}, {5355, "NF"}, {5380, "NO"}, {5428, "NC"}, {5452, "PG"},
    {5487, "NZ"}, {5517, "VU"}, {5568, "OM"}, {5665, "UM"}, {5738, "NL"}, {5754, "PW"}, {5762, "PK"},
    {5780, "PS"}, {5800, "PA"}, {5860, "PY"}, {5894, "PE"}, {5932, "PN"}, {5991, "PF"}, {6033, "PL"},
    {6076, "PT"}, {6114, "PR"}, {6238, "KE"}, {6254, "KG"}, {6289, "GB"}, {6408, "CF"}, {6475, "DO"},
    {6602, "RE"}, {6653, "ZW"}, {6700, "RO"}, {6750, "RW"}, {6769, "RU"}, {6777, "SB"}, {6781, "KN"},
    {6858, "EH"}, {6874, "SV"}, {6904, "WS"}, {6912, "AS"}, {6955, "KN"}, {6971, "SM"}, {6980, "MF"},
    {6998, "SX"}, {7005, "PM"}, {7056, "VC"}, {7102, "SH"}, {7153, "LC"}, {7200, "ST"}, {7285, "SN"},
    {7315, "SC"}, {7358, "SL"}, {7370, "RS"}, {7412, "SG"}, {7447, "SY"}, {7480, "SO"}, {7501, "LK"},
    {7544, "SZ"}, {7560, "ZA"}, {7595, "SD"}, {7600, "SS"}, {7641, "SE"}, {7676, "CH"}, {7706, "SR"},
    {7722, "TJ"}, {7765, "TH"}, {7803, "TZ"}, {7820, "IO"}, {7838, "DJ"}, {7889, "TD"}, {7919, "CZ"},
    {7951, "TL"}, {8001, "TG"}, {8052, "TK"}, {8109, "TO"}, {8150, "TT"}, {8206, "TN"}, {8230, "TC"},
    {8249, "TM"}, {8273, "TR"}, {8281, "TV"}, {8311, "UA"}, {8338, "UG"}, {8451, "UY"}, {8478, "UZ"},
    {8486, "VA"}, {8508, "VE"}, {8583, "VN"}, {8630, "VG"}, {8664, "VI"}, {8702, "FJ"}, {8737, "US"},
    {8885, "CD"}, {8907, "ZM"}, {8958, "PA"},
};

// Alpha-2, central bank and ISO numeric codes of one country per row; no key repeats in a column.
constexpr Pais kPaises[] = {
    {"AF", 132, 4},    {"AL", 175, 8},    {"CW", 200, 531},  {"DE", 230, 276},  {"BF", 310, 854},
    {"AD", 370, 20},   {"AO", 400, 24},   {"AI", 418, 660},  {"AQ", 420, 10},   {"AG", 434, 28},
    {"SA", 531, 682},  {"DZ", 590, 12},   {"AR", 639, 32},   {"AM", 647, 51},   {"AW", 655, 533},
    {"AU", 698, 36},   {"AT", 728, 40},   {"AZ", 736, 31},   {"BS", 779, 44},   {"BH", 809, 48},
    {"BD", 817, 50},   {"BB", 833, 52},   {"BY", 850, 112},  {"BE", 876, 56},   {"BZ", 884, 84},
    {"BM", 906, 60},   {"MM", 930, 104},  {"BO", 973, 68},   {"BQ", 990, 535},  {"BA", 981, 70},
    {"BW", 1015, 72},  {"BV", 1023, 74},  {"BR", 1058, 76},  {"BN", 1082, 96},  {"BG", 1112, 100},
    {"BI", 1155, 108}, {"BT", 1198, 64},  {"CV", 1279, 132}, {"KY", 1376, 136}, {"KH", 1414, 116},
    {"CM", 1457, 120}, {"CA", 1490, 124}, {"KZ", 1538, 398}, {"QA", 1546, 634}, {"CL", 1589, 152},
    {"CN", 1600, 156}, {"TW", 1619, 158}, {"CY", 1635, 196}, {"CC", 1651, 166}, {"CO", 1694, 170},
    {"KM", 1732, 174}, {"CG", 1775, 178}, {"CK", 1830, 184}, {"KP", 1872, 408}, {"KR", 1902, 410},
    {"CI", 1937, 384}, {"HR", 1953, 191}, {"CR", 1961, 188}, {"KW", 1988, 414}, {"CU", 1996, 192},
    {"BJ", 2291, 204}, {"DK", 2321, 208}, {"DM", 2356, 212}, {"EC", 2399, 218}, {"EG", 2402, 818},
    {"ER", 2437, 232}, {"AE", 2445, 784}, {"ES", 2453, 724}, {"SI", 2461, 705}, {"SK", 2470, 703},
    {"US", 2496, 840}, {"EE", 2518, 233}, {"ET", 2534, 231}, {"FK", 2550, 238}, {"FO", 2593, 234},
    {"PH", 2674, 608}, {"FI", 2712, 246}, {"FR", 2755, 250}, {"GA", 2810, 266}, {"GM", 2852, 270},
    {"GH", 2895, 288}, {"GE", 2917, 268}, {"GS", 2925, 239}, {"GI", 2933, 292}, {"GD", 2976, 308},
    {"GR", 3018, 300}, {"GL", 3050, 304}, {"GP", 3093, 312}, {"GU", 3131, 316}, {"GT", 3174, 320},
    {"GG", 3212, 831}, {"GF", 3255, 254}, {"GN", 3298, 324}, {"GQ", 3310, 226}, {"GW", 3344, 624},
    {"GY", 3379, 328}, {"HT", 3417, 332}, {"HM", 3433, 334}, {"HN", 3450, 340}, {"HK", 3514, 344},
    {"HU", 3557, 348}, {"YE", 3573, 887}, {"IM", 3595, 833}, {"IN", 3611, 356}, {"ID", 3654, 360},
    {"IQ", 3697, 368}, {"IR", 3727, 364}, {"IE", 3751, 372}, {"IS", 3794, 352}, {"IL", 3832, 376},
    {"IT", 3867, 380}, {"JM", 3913, 388}, {"JE", 3930, 832}, {"JP", 3999, 392}, {"JO", 4030, 400},
    {"KI", 4111, 296}, {"LA", 4200, 418}, {"LS", 4260, 426}, {"LV", 4278, 428}, {"LB", 4316, 422},
    {"LR", 4340, 430}, {"LY", 4383, 434}, {"LI", 4405, 438}, {"LT", 4421, 440}, {"LU", 4456, 442},
    {"MO", 4472, 446}, {"MK", 4499, 807}, {"MG", 4502, 450}, {"MY", 4553, 458}, {"MW", 4588, 454},
    {"MV", 4618, 462}, {"ML", 4642, 466}, {"MT", 4677, 470}, {"MP", 4723, 580}, {"MA", 4740, 504},
    {"MH", 4766, 584}, {"MQ", 4774, 474}, {"MU", 4855, 480}, {"MR", 4880, 478}, {"YT", 4898, 175},
    {"MX", 4936, 484}, {"MD", 4944, 498}, {"MC", 4952, 492}, {"MN", 4979, 496}, {"ME", 4985, 499},
    {"FM", 4995, 583}, {"MS", 5010, 500}, {"MZ", 5053, 508}, {"NA", 5070, 516}, {"NR", 5088, 520},
    {"CX", 5118, 162}, {"NP", 5177, 524}, {"NI", 5215, 558}, {"NE", 5258, 562}, {"NG", 5282, 566},
    {"NU", 5312, 570}, {"NF", 5355, 574}, {"NO", 5380, 578}, {"NC", 5428, 540}, {"PG", 5452, 598},
    {"NZ", 5487, 554}, {"VU", 5517, 548}, {"OM", 5568, 512}, {"UM", 5665, 581}, {"NL", 5738, 528},
    {"PW", 5754, 585}, {"PK", 5762, 586}, {"PS", 5780, 275}, {"PA", 5800, 591}, {"PY", 5860, 600},
    {"PE", 5894, 604}, {"PN", 5932, 612}, {"PF", 5991, 258}, {"PL", 6033, 616}, {"PT", 6076, 620},
    {"PR", 6114, 630}, {"KE", 6238, 404}, {"KG", 6254, 417}, {"GB", 6289, 826}, {"CF", 6408, 140},
    {"DO", 6475, 214}, {"RE", 6602, 638}, {"ZW", 6653, 716}, {"RO", 6700, 642}, {"RW", 6750, 646},
    {"RU", 6769, 643}, {"SB", 6777, 90},  {"EH", 6858, 732}, {"SV", 6874, 222}, {"WS", 6904, 882},
    {"AS", 6912, 16},  {"BL", 6939, 652}, {"KN", 6955, 659}, {"SX", 6980, 534}, {"SM", 6971, 674},
    {"MF", 6998, 663}, {"PM", 7005, 666}, {"VC", 7056, 670}, {"SH", 7102, 654}, {"LC", 7153, 662},
    {"ST", 7200, 678}, {"SN", 7285, 686}, {"SC", 7315, 690}, {"SL", 7358, 694}, {"RS", 7370, 688},
    {"SG", 7412, 702}, {"SY", 7447, 760}, {"SO", 7480, 706}, {"LK", 7501, 144}, {"SZ", 7544, 748},
    {"SJ", 7552, 744}, {"ZA", 7560, 710}, {"SD", 7595, 729}, {"SS", 7600, 728}, {"SE", 7641, 752},
    {"CH", 7676, 756}, {"SR", 7706, 740}, {"TJ", 7722, 762}, {"TH", 7765, 764}, {"TZ", 7803, 834},
    {"TF", 7811, 260}, {"IO", 7820, 86},  {"DJ", 7838, 262}, {"TD", 7889, 148}, {"CZ", 7919, 203},
    {"TL", 7951, 626}, {"TG", 8001, 768}, {"TK", 8052, 772}, {"TO", 8109, 776}, {"TT", 8150, 780},
    {"TN", 8206, 788}, {"TC", 8230, 796}, {"TM", 8249, 795}, {"TR", 8273, 792}, {"TV", 8281, 798},
    {"UA", 8311, 804}, {"UG", 8338, 800}, {"UY", 8451, 858}, {"UZ", 8478, 860}, {"VA", 8486, 336},
    {"VE", 8508, 862}, {"VN", 8583, 704}, {"VG", 8630, 92},  {"VI", 8664, 850}, {"WF", 8753, 876},
    {"FJ", 8702, 242}, {"CD", 8885, 180}, {"ZM", 8907, 894},
};

// Central bank currency code and ISO 4217 numeric code; a code with two ISO currencies has two rows and
// the first one counts.
constexpr Moeda kMoedas[] = {
    {5, 971},   {785, 710}, {490, 8},   {635, 973}, {820, 682}, {95, 12},   {706, 32},  {275, 51},
    {328, 533}, {150, 36},  {607, 944}, {155, 44},  {105, 48},  {905, 50},  {175, 52},  {831, 974},
    {180, 84},  {160, 60},  {30, 68},   {612, 977}, {755, 72},  {790, 986}, {185, 96},  {365, 108},
    {665, 64},  {665, 356}, {295, 132}, {825, 116}, {165, 124}, {800, 634}, {190, 136}, {913, 398},
    {197, 990}, {197, 152}, {715, 990}, {715, 152}, {795, 156}, {195, 702}, {720, 170}, {720, 970},
    {721, 170}, {721, 970}, {368, 174}, {363, 976}, {925, 408}, {930, 410}, {40, 188},  {100, 414},
    {725, 931}, {725, 192}, {55, 208},  {390, 262}, {535, 818}, {45, 222},  {45, 840},  {145, 784},
    {625, 232}, {9, 230},   {545, 238}, {200, 242}, {735, 608}, {640, 901}, {90, 270},  {35, 936},
    {482, 981}, {530, 292}, {770, 320}, {170, 328}, {398, 324}, {440, 332}, {440, 840}, {495, 340},
    {205, 344}, {345, 348}, {810, 886}, {860, 356}, {865, 360}, {815, 364}, {115, 368}, {60, 352},
    {880, 376}, {230, 388}, {470, 392}, {125, 400}, {780, 418}, {603, 426}, {560, 422}, {235, 430},
    {130, 434}, {685, 446}, {132, 807}, {406, 969}, {828, 458}, {760, 454}, {870, 462}, {139, 504},
    {840, 480}, {670, 478}, {671, 478}, {741, 979}, {741, 484}, {775, 104}, {622, 943}, {503, 498},
    {915, 496}, {173, 516}, {173, 710}, {845, 524}, {51, 558},  {630, 566}, {65, 578},  {805, 512},
    {20, 590},  {20, 840},  {778, 598}, {875, 586}, {450, 600}, {660, 604}, {380, 953}, {975, 985},
    {950, 404}, {892, 417}, {730, 214}, {506, 946}, {420, 646}, {830, 643}, {250, 90},  {912, 882},
    {570, 654}, {500, 694}, {133, 941}, {850, 690}, {575, 760}, {960, 706}, {855, 144}, {585, 748},
    {134, 938}, {136, 728}, {70, 752},  {255, 968}, {835, 972}, {15, 764},  {946, 834}, {75, 203},
    {680, 776}, {210, 780}, {135, 788}, {608, 934}, {642, 949}, {460, 980}, {955, 800}, {745, 940},
    {745, 858}, {893, 860}, {920, 548}, {260, 704}, {766, 967}, {218, 932},
};

// Adding or dropping a row stops the build until the count here is changed too. Only the counts
// are checked, not the contents or the order of the rows.
static_assert(std::size(kPaisSigla) == 248 && std::size(kPaises) == 248 && std::size(kMoedas) == 158);

} // namespace

// Not always reversible: 477 gives NL, while SiglaISO2ToCodigoPais turns NL into 5738.
QString CodigoPaisToSiglaISO2(int CodigoPais) {
    for (const PaisSigla& p : kPaisSigla)
        if (p.bacen == CodigoPais)
            return QString::fromLatin1(p.sigla);
    return {};
}

// The comparison is exact, case included: BR gives 1058, but br, or BR with a blank beside it,
// gives 0. Callers have to trim and upper-case first.
int SiglaISO2ToCodigoPais(const QString& Sigla) {
    for (const Pais& p : kPaises)
        if (Sigla == QLatin1String(p.sigla))
            return p.bacen;
    return 0;
}

// The result is a plain number without the leading zeros of a three-digit ISO code: 132 gives 4,
// not 004. A caller that writes three digits has to pad it.
int CodigoPaisToCodigoISO(int CodigoPais) {
    for (const Pais& p : kPaises)
        if (p.bacen == CodigoPais)
            return p.iso;
    return 0;
}

// Scans the same rows by their last column, so it undoes CodigoPaisToCodigoISO as long as no value
// repeats: 1058 gives 76, and 76 gives 1058 again.
int CodigoISOToCodigoPais(int CodigoISO) {
    for (const Pais& p : kPaises)
        if (p.iso == CodigoISO)
            return p.bacen;
    return 0;
}

// For a code with two rows the upper one wins: 720 is listed with 170 before 970 and gives 170.
// Swapping such rows changes the result.
int CodigoMoedaToCodigoISO(int CodigoMoeda) {
    for (const Moeda& m : kMoedas)
        if (m.bacen == CodigoMoeda)
            return m.iso;
    return 0;
}

// An ISO code shared by several central bank codes gives the one listed first: 721 converts to
// 170, but 170 converts back to 720. A round trip need not return the starting code.
int CodigoISOToCodigoMoeda(int CodigoISO) {
    for (const Moeda& m : kMoedas)
        if (m.iso == CodigoISO)
            return m.bacen;
    return 0;
}

namespace {

// Blanks and control characters off both ends.
QString aparar(const QString& s) {
    // The second loop stops where the first one did, so a text of nothing but blanks ends with a
    // equal to b and comes out empty. Only characters up to 0x20 are cut; a no-break space (0xA0)
    // stays.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= 0x20)
        ++a;
    while (b > a && s[b - 1].unicode() <= 0x20)
        --b;
    return s.mid(a, b - a);
}

// The first bytes alone choose the decoding, and the mark is cut off so that it does not become
// part of the first line. A UTF-8 file needs its mark to keep its accents, because without one the
// bytes go to the Windows-1252 branch.
QString lerTexto(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // FF FE means little endian and FE FF big endian. What decode returns is a proxy over the
        // bytes it was given, turned into a QString within this return statement; kept in an auto
        // variable it would outlive the temporary made by mid.
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                      : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    return DecodeWin1252(bytes);
}

// First place of the code with no digit right before or after it.
qsizetype codigoIsolado(const QString& linha, const QString& codigo) {
    // A refused hit moves the search on by one place, not by the length of the code, so
    // overlapping hits are tried too. For 0101 in the line "10101 0101", the hit at 1 has a digit
    // before it and is refused, and the one at 6 is returned.
    for (qsizetype i = linha.indexOf(codigo); i >= 0; i = linha.indexOf(codigo, i + 1)) {
        const qsizetype fim = i + codigo.size();
        // Only digits count as neighbours; a letter, a dot, a dash or either end of the line
        // leaves the code isolated. The position is tested before the character is read, so the
        // line is never indexed outside its ends.
        const bool antes = i > 0 && linha[i - 1].isDigit();
        const bool depois = fim < linha.size() && linha[fim].isDigit();
        if (!antes && !depois)
            return i;
    }
    return -1;
}

} // namespace

// The first line that has the code on its own and some other text besides gives the result: that
// line with this one occurrence cut out and its ends trimmed. For 0101, the line "0101 - Software"
// gives "- Software", since separators are kept. The file is read and decoded in full on each
// call.
QString BuscarDescricaoServicoArquivo(const QString& AArquivo, const QString& ACodigo) {
    // An empty code would be found at the start of any line that does not begin with a digit, and
    // that whole line would pass for its description.
    if (ACodigo.isEmpty())
        return {};
    QFile f(AArquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = lerTexto(f.readAll());
    for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
        QString linha = bruta;
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const qsizetype i = codigoIsolado(linha, ACodigo);
        if (i < 0)
            continue;
        // The text on both sides of the code is joined, so the code may stand anywhere in the
        // line. A line with nothing but the code leaves an empty rest, and the search goes on to
        // the lines below it.
        const QString resto = aparar(linha.left(i) + linha.mid(i + ACodigo.size()));
        if (!resto.isEmpty())
            return resto;
    }
    return {};
}

// Call this only once a QCoreApplication exists, because applicationDirPath depends on it.
QString BuscarDescricaoServicoTab(const QString& ACodigo) {
    // Only the program's own folder: a file in the working folder is never read.
    return BuscarDescricaoServicoArquivo(
        QCoreApplication::applicationDirPath() + QStringLiteral("/TabServicos.txt"), ACodigo);
}

namespace {

// rightJustified pads but does not shorten, so left does the cutting: in a width of 2, 5 gives 05
// while 123 and 129 both give 12.
QString digitos(qint64 n, int largura) {
    QString t = QString::number(n).rightJustified(largura, QLatin1Char('0'));
    return t.left(largura);
}

} // namespace

// The CNPJ's length decides the length of the whole and the place of all that follows it: with 14
// characters the result has 37. For UF 35, March 2024, model 7 and number 123 the parts are 35,
// 2403, the CNPJ, 07 and 000000000000123. Punctuation has to be removed beforehand, for instance
// with SomenteDigitos.
QString MontarIdentificadorAAMM(int UF, const QDateTime& Data, const QString& CNPJ, int Modelo,
                                qint64 Numero) {
    // Year and month are each padded to two digits, as a bare 5 for 2005 or 3 for March would
    // shift the parts after them.
    const QDate d = Data.date();
    const QString aamm = d.isValid() ? QStringLiteral("%1%2")
                                           .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                                           .arg(d.month(), 2, 10, QLatin1Char('0'))
                                     : QStringLiteral("9912"); // the zero date is 30/12/1899
    return digitos(UF, 2) + aamm + CNPJ + digitos(Modelo, 2) + digitos(Numero, 15);
}

namespace {

// Tells a whole tag name from the start of a longer one. A slash is not among the accepted
// characters, so a self-closed tag with the slash right after its name is passed over. A name cut
// off by the end of the text does not count either.
bool fimDeNome(const QString& t, qsizetype i) {
    if (i >= t.size())
        return false;
    const QChar c = t[i];
    return c == QLatin1Char('>') || c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The element named nome, or nothing; the end tag is looked for after the start tag.
bool extrair(const QString& t, const QString& nome, bool comTags, Qt::CaseSensitivity cs, QString& out) {
    // This is a search in raw text, not XML parsing: entities stay as written, and comments or
    // CDATA sections are not told apart from markup. The result goes into out only when both tags
    // are found; on failure out keeps its value.
    const QString abre = QLatin1Char('<') + nome;
    // Looking for Numero also hits NumeroLote; the loop below refuses such a hit and resumes one
    // place further on.
    qsizetype s = t.indexOf(abre, 0, cs);
    while (s >= 0 && !fimDeNome(t, s + abre.size()))
        s = t.indexOf(abre, s + 1, cs);
    if (s < 0)
        return false;
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    // The start tag may carry attributes, so its end is searched for and not assumed to follow the
    // name.
    const qsizetype gt = t.indexOf(QLatin1Char('>'), s + abre.size());
    if (gt < 0)
        return false;
    // Nesting is not counted: the first matching end tag after the start tag closes the element.
    const qsizetype p = t.indexOf(fecha, gt + 1, cs);
    if (p < 0)
        return false;
    // For an element a that holds 12 and is the whole text, s is 0, gt is 2 and p is 5: the
    // content is mid(3, 2), and with tags it is mid(0, 9).
    out = comTags ? t.mid(s, p + fecha.size() - s) : t.mid(gt + 1, p - gt - 1);
    return true;
}

} // namespace

// An element without content and a missing one both give an empty text, so callers cannot tell
// them apart by the result.
QString ExtrairConteudoTag(const QString& AXML, const QString& ATag, bool AcomTags, bool ATentarPrefixo) {
    QString out;
    if (ATag.isEmpty())
        return out;
    // The unprefixed name has priority, even when a prefixed element of that name comes earlier in
    // the text.
    if (extrair(AXML, ATag, AcomTags, Qt::CaseSensitive, out))
        return out;
    if (!ATentarPrefixo)
        return {};
    // This hit serves only to learn a prefix, so it may belong to a longer name or an end tag. At
    // 0 there would be no room for a prefix, hence the test for zero as well as for -1.
    const qsizetype dp = AXML.indexOf(QLatin1Char(':') + ATag);
    if (dp <= 0)
        return {};
    // The prefix is what lies between the nearest opening bracket and the colon. With the prefix
    // ns2 in a tag at the very start, lt is 0 and dp is 4, so mid(1, 3) gives ns2.
    const qsizetype lt = AXML.lastIndexOf(QLatin1Char('<'), dp);
    const QString prefixo = AXML.mid(lt + 1, dp - lt - 1);
    // The search starts again from the top with the full prefixed name and now ignores case in
    // both tags. Only the prefix of the first hit is tried; an element under a second prefix is
    // not looked for.
    if (extrair(AXML, prefixo + QLatin1Char(':') + ATag, AcomTags, Qt::CaseInsensitive, out))
        return out;
    return {};
}

// Compares with the character range because QChar::isDigit also accepts digits of other scripts.
// Order is kept and the rest dropped: 12.345-6 gives 123456, and a text without digits gives an
// empty one.
QString SomenteDigitos(const QString& Texto) {
    QString r;
    for (QChar c : Texto)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
    return r;
}

} // namespace RUVeNFSeXConversao
