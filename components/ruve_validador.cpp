/*
 * Validates and formats Brazilian document numbers, postal codes, e-mail addresses and GTIN codes.
 * The static validators return an empty string for a good value and a Portuguese message
 * otherwise; Validar picks one by TipoDocto and keeps its message in m_msgErro. State
 * registrations go through a table that pairs each state with a rule function. The digit
 * arithmetic does no checking of its own, so text is stripped and tested for digits and length
 * before any sum is made. The formatters do not validate: input with the wrong number of digits
 * comes back unchanged.
 */
#include "components/ruve_validador.h"

#include "platform/base/text_utils.h"

#include <QRegularExpression>
#include <initializer_list>
#include <vector>

namespace {

// The punctuation people type inside documents, and the blanks around them, are not part of the number; a
// blank inside is.
QString stripPunctuation(const QString& s) {
    // Trimming comes last so that blanks uncovered by a removed mark go too: "- 123" becomes
    // "123", while "12 3" keeps its blank and is later refused as not all digits.
    QString out = s;
    out.remove(QLatin1Char('.'));
    out.remove(QLatin1Char('/'));
    out.remove(QLatin1Char('-'));
    return out.trimmed();
}

// The caller must guarantee that i is inside s and that the character is 0 to 9; anything else
// would enter the sums as a wrong number.
int digit(const QString& s, int i) {
    return s.at(i).unicode() - '0';
}

// Weighted sum of the first weights.size() digits of s.
int weightedSum(const QString& s, std::initializer_list<int> weights, int from = 0) {
    // The sum starts at digit from, so s needs at least from + weights.size() characters. Digits
    // 123 with weights 4, 3, 2 give 4 + 6 + 6 = 16.
    int sum = 0, i = from;
    for (int w : weights)
        sum += digit(s, i++) * w;
    return sum;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int descendingSum(const QString& s, int n, int from = 0) {
    // With n = 9 it covers eight digits with weights 9 to 2 and leaves index 8, the check digit,
    // out of the sum.
    int sum = 0;
    for (int w = n, i = from; w >= 2; --w, ++i)
        sum += digit(s, i) * w;
    return sum;
}

// 11 minus the remainder; 10 and 11 become 0 (remainders 0 and 1).
int mod11(int sum) {
    // A sum of 24 leaves 2 and gives 9; a sum of 23 leaves 1 and gives 0.
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// ---- CPF / CNPJ -------------------------------------------------------------------------------------

// ---- State registrations ----------------------------------------------------------------------------
// One rule per state, on the registration's digits (SP rural registrations keep their leading "P").

// 11 - r, with 10 and 11 written as 0.
int mod11Zero(int sum) {
    // Agrees with mod11 for the non-negative sums used here: remainders 0 and 1 give 11 and 10,
    // both written as 0.
    const int dv = 11 - sum % 11;
    return dv >= 10 ? 0 : dv;
}

bool ieAC(const QString& d) {
    // The length test must come first in these rules, because digit() reads fixed positions.
    if (d.size() != 13 || !d.startsWith(QLatin1String("01")))
        return false;
    const int d1 = mod11Zero(weightedSum(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The second sum takes in the first check digit as typed, at index 11, with weight 2.
    const int d2 = mod11Zero(weightedSum(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d1 == digit(d, 11) && d2 == digit(d, 12);
}

bool ieAL(const QString& d) {
    if (d.size() != 9 || !d.startsWith(QLatin1String("24")))
        return false;
    // Ten times the sum, modulo 11, equals 11 minus the remainder: a sum of 24 gives 240 % 11 = 9,
    // just as 11 - 2 does. The result 10 is written as 0.
    int dv = (descendingSum(d, 9) * 10) % 11;
    if (dv == 10)
        dv = 0;
    return dv == digit(d, 8);
}

bool ieAP(const QString& d) {
    if (d.size() != 9 || !d.startsWith(QLatin1String("03")))
        return false;
    // The number formed by the first eight digits decides an extra term p for the sum and the
    // digit dd used when the result is 11. For 03012345 the sum is 74, p is 5, 79 % 11 is 2, and
    // the check digit is 9. Numbers above 3019022 use 0 for both.
    const int n = d.left(8).toInt();
    int p = 0, dd = 0;
    if (n >= 3000001 && n <= 3017000) {
        p = 5;
    } else if (n >= 3017001 && n <= 3019022) {
        p = 9;
        dd = 1;
    }
    int dv = 11 - (p + descendingSum(d, 9)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = dd;
    return dv == digit(d, 8);
}

bool ieAM(const QString& d) {
    if (d.size() != 9)
        return false;
    const int sum = descendingSum(d, 9);
    // Differs from plain mod11 only for eight leading zeros: the sum 0 gives 11, which no digit
    // equals, so such a registration is refused.
    const int dv = sum < 11 ? 11 - sum : mod11(sum);
    return dv == digit(d, 8);
}

bool ieBA(const QString& d) {
    if (d.size() != 8 && d.size() != 9)
        return false;
    const int n = d.size();
    // The first digit (8-digit registrations) or the second (9-digit ones) chooses modulo 10 or 11.
    const int key = digit(d, n == 8 ? 0 : 1);
    // Key digits 6, 7 and 9 select modulo 11, the others modulo 10; both check digits use the same
    // modulus.
    const bool m10 = !(key == 6 || key == 7 || key == 9);
    auto dvOf = [&](int sum) {
        if (m10) {
            const int r = sum % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return mod11(sum);
    };
    // The last two places are check digits: the first at n - 2, the second at n - 1.
    const int base = n - 2;
    // The second check digit is computed first, over the base digits only.
    int s2 = 0;
    // Weights run from base + 1 down to 2.
    for (int i = 0; i < base; ++i)
        s2 += digit(d, i) * (base + 1 - i);
    const int d2 = dvOf(s2);
    int s1 = 0;
    for (int i = 0; i < base; ++i)
        s1 += digit(d, i) * (base + 2 - i);
    // The base digits took weights base + 2 down to 3, which leaves weight 2 for the second check
    // digit. For 123456 the first loop gives 77, so d2 is 3; the second gives 98 + 6 = 104, so d1
    // is 6, and 12345663 is accepted.
    s1 += d2 * 2;
    const int d1 = dvOf(s1);
    return d1 == digit(d, n - 2) && d2 == digit(d, n - 1);
}

bool ieDescending9Zero(const QString& d) {
    // The length test guards the sum, since && stops before descendingSum reads a short string.
    return d.size() == 9 && mod11Zero(descendingSum(d, 9)) == digit(d, 8);
}

bool ieDescending9(const QString& d) {
    return d.size() == 9 && mod11(descendingSum(d, 9)) == digit(d, 8);
}

bool ieDF(const QString& d) {
    if (d.size() != 13 || !(d.startsWith(QLatin1String("07")) || d.startsWith(QLatin1String("08"))))
        return false;
    // Same two weight rows as ieAC; only the accepted prefixes differ.
    const int d1 = mod11Zero(weightedSum(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = mod11Zero(weightedSum(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d1 == digit(d, 11) && d2 == digit(d, 12);
}

bool ieGO(const QString& d) {
    if (d.size() != 9)
        return false;
    const int prefix = d.left(2).toInt();
    if (!(prefix == 10 || prefix == 11 || prefix == 15 || (prefix >= 20 && prefix <= 29)))
        return false;
    const int base = d.left(8).toInt();
    // This one base number is accepted with either 0 or 1 as its check digit.
    if (base == 11094402)
        return digit(d, 8) == 0 || digit(d, 8) == 1;
    // Remainder 1 would give 10, which is not a digit; it is written as 1 inside one number range
    // and as 0 outside it. Base 10103105 sums to 45, remainder 1, and lies in the range, so its
    // check digit is 1.
    const int r = descendingSum(d, 9) % 11;
    int dv;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = (base >= 10103105 && base <= 10119997) ? 1 : 0;
    else
        dv = 11 - r;
    return dv == digit(d, 8);
}

bool ieMA(const QString& d) {
    return d.startsWith(QLatin1String("12")) && ieDescending9(d);
}

bool ieMT(const QString& in) {
    if (in.size() > 11)
        return false;
    // Shorter registrations are filled with zeros on the left so that the ten weights line up:
    // 130000019 becomes 00130000019, sums to 35, leaves 2 and needs the final 9.
    const QString d = in.rightJustified(11, QLatin1Char('0'));
    return mod11(weightedSum(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == digit(d, 10);
}

bool ieMS(const QString& d) {
    if (d.size() != 9 || !(d.startsWith(QLatin1String("28")) || d.startsWith(QLatin1String("50"))))
        return false;
    const int r = descendingSum(d, 9) % 11;
    // Remainder 1 gives 10, which the next test turns into 0.
    int dv = r == 0 ? 0 : 11 - r;
    if (dv > 9)
        dv = 0;
    return dv == digit(d, 8);
}

bool ieMG(const QString& d) {
    if (d.size() != 13)
        return false;
    // First digit: a zero goes in after the municipality code, then weights 1 and 2 alternate and the
    // digits of each product are added.
    const QString b = d.left(3) + QLatin1Char('0') + d.mid(3, 8);
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        // Adding tens and units separately means a 9 with weight 2 gives 18 and counts as 1 + 8 =
        // 9.
        const int p = digit(b, i) * (i % 2 == 0 ? 1 : 2);
        sum += p / 10 + p % 10;
    }
    // The outer modulo turns 10 into 0 when the sum is a multiple of ten.
    const int d1 = (10 - sum % 10) % 10;
    // Works on d, not on b: the inserted zero counts only for the first check digit.
    const int d2 = mod11(weightedSum(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d1 == digit(d, 11) && d2 == digit(d, 12);
}

bool iePA(const QString& d) {
    return d.startsWith(QLatin1String("15")) && ieDescending9(d);
}

bool iePR(const QString& d) {
    if (d.size() != 10)
        return false;
    const int d1 = mod11(weightedSum(d, {3, 2, 7, 6, 5, 4, 3, 2}));
    // Nine weights here against eight above, because the first check digit at index 8 joins the
    // sum.
    const int d2 = mod11(weightedSum(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return d1 == digit(d, 8) && d2 == digit(d, 9);
}

bool iePE(const QString& d) {
    if (d.size() == 9) {
        const int d1 = mod11(weightedSum(d, {8, 7, 6, 5, 4, 3, 2}));
        const int d2 = mod11(weightedSum(d, {9, 8, 7, 6, 5, 4, 3, 2}));
        return d1 == digit(d, 7) && d2 == digit(d, 8);
    }
    if (d.size() == 14) { // registrations issued before the current 9-digit form
        // Here 10 becomes 0 but 11 becomes 1, unlike mod11, which writes both as 0. The weights
        // also pass through 1 before starting again at 9.
        int dv = 11 - weightedSum(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return dv == digit(d, 13);
    }
    return false;
}

bool ieRJ(const QString& d) {
    return d.size() == 8 && mod11(weightedSum(d, {2, 7, 6, 5, 4, 3, 2})) == digit(d, 7);
}

bool ieRN(const QString& d) {
    if ((d.size() != 9 && d.size() != 10) || !d.startsWith(QLatin1String("20")))
        return false;
    // The first weight is the length itself, so ten-digit registrations start at 10 and nine-digit
    // ones at 9; the check digit is last in both.
    int dv = (descendingSum(d, d.size()) * 10) % 11;
    if (dv == 10)
        dv = 0;
    return dv == digit(d, d.size() - 1);
}

bool ieRS(const QString& d) {
    return d.size() == 10 && mod11Zero(weightedSum(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == digit(d, 9);
}

bool ieRO(const QString& d) {
    auto dvOf = [](int sum) {
        int dv = 11 - sum % 11;
        // 10 becomes 0 and 11 becomes 1, so mod11 cannot replace this.
        return dv >= 10 ? dv - 10 : dv;
    };
    if (d.size() == 14)
        return dvOf(weightedSum(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == digit(d, 13);
    if (d.size() == 9) // older form: municipality code, then five digits and the check digit
        return dvOf(weightedSum(d, {6, 5, 4, 3, 2}, 3)) == digit(d, 8);
    return false;
}

bool ieRR(const QString& d) {
    if (d.size() != 9 || !d.startsWith(QLatin1String("24")))
        return false;
    // The weights rise and the remainder of 9 is itself the check digit: 24000000 sums to 2 + 8 =
    // 10, so the digit is 1.
    return weightedSum(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == digit(d, 8);
}

bool ieSP(const QString& raw) {
    auto first = [](const QString& d, int from) {
        // The remainder is used directly, without subtracting from 11, and % 10 writes a remainder
        // of 10 as 0.
        return weightedSum(d, {1, 3, 4, 5, 6, 7, 8, 10}, from) % 11 % 10;
    };
    if (raw.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) { // rural producer: P + 8 digits, DV, 3 digits
        const QString d = raw.mid(1);
        // Only the digit after the first eight is computed; the last three just have to be digits.
        return d.size() == 12 && talvex::text::isAllDigits(d) && first(d, 0) == digit(d, 8);
    }
    if (raw.size() != 12)
        return false;
    // Covers eleven digits, including the first check digit at index 8.
    const int d2 = weightedSum(raw, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return first(raw, 0) == digit(raw, 8) && d2 == digit(raw, 11);
}

bool ieTO(const QString& d) {
    if (d.size() == 9)
        return ieDescending9(d);
    if (d.size() == 11) { // older form with a two-digit company kind in the 3rd and 4th places
        const QString kind = d.mid(2, 2);
        if (kind != QLatin1String("01") && kind != QLatin1String("02") && kind != QLatin1String("03") &&
            kind != QLatin1String("99"))
            return false;
        // Taking out the kind leaves nine digits for the common rule: 29020000017 becomes
        // 290000017, whose sum 92 leaves 4 and gives 7.
        const QString b = d.left(2) + d.mid(4);
        return mod11(descendingSum(b, 9)) == digit(b, 8);
    }
    return false;
}

using IeRule = bool (*)(const QString&);
// A rule gets the registration already stripped and returns true when its check digits agree.
struct StateRule {
    const char* uf;
    IeRule rule;
};

// Also the list of known states: ValidarUF, ValidarIE and ValidarCEP refuse a code that has no row
// here.
const StateRule kStates[] = {
    {"AC", ieAC},
    {"AL", ieAL},
    {"AP", ieAP},
    {"AM", ieAM},
    {"BA", ieBA},
    {"CE", ieDescending9Zero},
    {"DF", ieDF},
    {"ES", ieDescending9},
    {"GO", ieGO},
    {"MA", ieMA},
    {"MT", ieMT},
    {"MS", ieMS},
    {"MG", ieMG},
    {"PA", iePA},
    {"PB", ieDescending9Zero},
    {"PR", iePR},
    {"PE", iePE},
    {"PI", ieDescending9Zero},
    {"RJ", ieRJ},
    {"RN", ieRN},
    {"RS", ieRS},
    {"RO", ieRO},
    {"RR", ieRR},
    {"SC", ieDescending9},
    {"SP", ieSP},
    {"SE", ieDescending9Zero},
    {"TO", ieTO},
};

// Ignores case and outer blanks. The result points into the static table, so nobody frees it; null
// means an unknown or empty code.
const StateRule* findState(const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    for (const StateRule& s : kStates)
        if (u == QLatin1String(s.uf))
            return &s;
    return nullptr;
}

// ---- Postal codes -----------------------------------------------------------------------------------

struct CepRange {
    const char* uf;
    // Both ends are included. They are plain integers, so 1000 stands for the prefix 01000.
    int from, to; // first five digits
};

// Ranges do not overlap, but AM, DF and GO have more than one row, so a search by state cannot
// stop at its first row. Prefixes in a gap, such as 78900, belong to no state and are refused.
const CepRange kCepRanges[] = {
    {"SP", 1000, 19999},  {"RJ", 20000, 28999}, {"ES", 29000, 29999}, {"MG", 30000, 39999},
    {"BA", 40000, 48999}, {"SE", 49000, 49999}, {"PE", 50000, 56999}, {"AL", 57000, 57999},
    {"PB", 58000, 58999}, {"RN", 59000, 59999}, {"CE", 60000, 63999}, {"PI", 64000, 64999},
    {"MA", 65000, 65999}, {"PA", 66000, 68899}, {"AP", 68900, 68999}, {"AM", 69000, 69299},
    {"RR", 69300, 69399}, {"AM", 69400, 69899}, {"AC", 69900, 69999}, {"DF", 70000, 72799},
    {"GO", 72800, 72999}, {"DF", 73000, 73699}, {"GO", 73700, 76799}, {"RO", 76800, 76999},
    {"TO", 77000, 77999}, {"MT", 78000, 78899}, {"MS", 79000, 79999}, {"PR", 80000, 87999},
    {"SC", 88000, 89999}, {"RS", 90000, 99999},
};

// ---- GTIN -------------------------------------------------------------------------------------------

int gtinCheckDigit(const QString& d) {
    // Weights 3 and 1 alternate from the digit left of the check digit.
    int sum = 0;
    // Counting from the right gives one rule for all four lengths, whatever the number of digits
    // on the left. For 12345670 the seven digits before the check digit sum to 60, which gives 0.
    const int n = d.size() - 1;
    for (int i = 0; i < n; ++i)
        sum += digit(d, n - 1 - i) * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

// GS1 company prefixes of member organisations and the book and serial numbering ranges. Restricted
// circulation (in-store numbers), coupons and refund receipts are not product codes.
struct PrefixRange {
    // Both ends are included; prefixes are compared as integers, so 19 means 019.
    int from, to;
};
const PrefixRange kGs1Prefixes[] = {
    {0, 19},    {30, 39},   {60, 139},  {300, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 390},
    {400, 440}, {450, 471}, {474, 489}, {490, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549},
    {560, 560}, {569, 579}, {590, 590}, {594, 594}, {599, 601}, {603, 609}, {611, 611}, {613, 613},
    {615, 631}, {640, 649}, {680, 681}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771},
    {773, 773}, {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860},
    {865, 865}, {867, 881}, {883, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 919},
    {930, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 979},
};

const QString kGtinDigits =
    QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.");

// Fills d with the stripped code even when it fails. An empty result promises that d is all digits
// with 8, 12, 13 or 14 of them, which lets the callers index it freely.
QString checkGtinShape(const QString& gtin, QString& d) {
    d = stripPunctuation(gtin);
    if (d.isEmpty())
        return QStringLiteral("GTIN") + QStringLiteral(" não pode ser vazio.");
    if (!talvex::text::isAllDigits(d))
        return kGtinDigits;
    if (d.size() != 8 && d.size() != 12 && d.size() != 13 && d.size() != 14)
        return QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
    return QString();
}

} // namespace

QString TRUVeValidador::ValidarCPF(const QString& documento) {
    // The order of the tests chooses the message, and the check digits are computed only for
    // exactly eleven digits. The %1 in the length message is the stripped length.
    const QString d = stripPunctuation(documento);
    if (d.isEmpty())
        return QStringLiteral("CPF não pode ser vazio.");
    if (!talvex::text::isAllDigits(d))
        return QStringLiteral("CPF inválido, o CPF deve conter somente números.");
    if (d.size() != 11)
        return QStringLiteral("CPF inválido, o CPF deve ter 11 dígitos. (%1)").arg(d.size());
    return talvex::text::cpfDigitsOk(d) ? QString() : QStringLiteral("CPF inválido.");
}

QString TRUVeValidador::ValidarCNPJ(const QString& documento) {
    const QString d = stripPunctuation(documento);
    if (d.isEmpty())
        return QStringLiteral("CNPJ não pode ser vazio.");
    if (!talvex::text::isAllDigits(d))
        return QStringLiteral("CNPJ inválido, o CNPJ deve conter somente números.");
    if (d.size() != 14)
        return QStringLiteral("CNPJ inválido, o CNPJ deve ter 14 dígitos. (%1)").arg(d.size());
    return talvex::text::cnpjDigitsOk(d) ? QString() : QStringLiteral("CNPJ inválido.");
}

QString TRUVeValidador::ValidarCNPJouCPF(const QString& documento) {
    // The count of digits alone chooses the rule, so twelve or thirteen digits are reported as a
    // CNPJ of the wrong length. The original text is passed on, so stray letters are still
    // refused.
    return talvex::text::onlyDigits(documento).size() > 11 ? ValidarCNPJ(documento) : ValidarCPF(documento);
}

QString TRUVeValidador::ValidarUF(const QString& uf) {
    return findState(uf) ? QString() : QStringLiteral("UF inválida: %1").arg(uf.trimmed());
}

QString TRUVeValidador::ValidarIE(const QString& ie, const QString& uf) {
    const StateRule* state = findState(uf);
    if (!state)
        return QStringLiteral("UF inválida: %1").arg(uf.trimmed());
    const QString trimmed = ie.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Inscrição Estadual não pode ser vazia.");
    // The whole word, in any case, is accepted without a number, but only once the state is known
    // to exist.
    if (trimmed.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return QString();
    QString d = stripPunctuation(trimmed);
    // The leading P is kept only for SP, where ieSP uses it to pick the rural form; in other
    // states it fails the digits test.
    const bool rural = QLatin1String(state->uf) == QLatin1String("SP") &&
                       d.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
    if (!talvex::text::isAllDigits(rural ? d.mid(1) : d))
        return QStringLiteral("Inscrição Estadual inválida, deve conter somente números.");
    if (!state->rule(d))
        return QStringLiteral("Inscrição Estadual inválida para %1.").arg(QLatin1String(state->uf));
    return QString();
}

QString TRUVeValidador::ValidarCEP(const QString& cep, const QString& uf) {
    const QString d = stripPunctuation(cep);
    if (d.isEmpty())
        return QStringLiteral("CEP não pode ser vazio.");
    if (!talvex::text::isAllDigits(d) || d.size() != 8)
        return QStringLiteral("CEP inválido, o CEP deve ter 8 dígitos.");
    // The conversion drops leading zeros: 01310100 gives 1310, which falls in the first SP row.
    const int prefix = d.left(5).toInt();
    const CepRange* found = nullptr;
    for (const CepRange& r : kCepRanges)
        if (prefix >= r.from && prefix <= r.to)
            found = &r;
    // The prefix must belong to some state even when no state was given.
    if (!found)
        return QStringLiteral("CEP inválido.");
    // The state is optional; when given, it must exist and one of its own ranges must hold the
    // prefix.
    if (!uf.trimmed().isEmpty()) {
        if (!findState(uf))
            return QStringLiteral("UF inválida: %1").arg(uf.trimmed());
        bool inState = false;
        // Every row is looked at because of states with several ranges: 69450 misses the first AM
        // row and matches the second.
        for (const CepRange& r : kCepRanges)
            if (uf.trimmed().toUpper() == QLatin1String(r.uf) && prefix >= r.from && prefix <= r.to)
                inState = true;
        if (!inState)
            return QStringLiteral("CEP inválido para %1.").arg(uf.trimmed().toUpper());
    }
    return QString();
}

QString TRUVeValidador::ValidarEmail(const QString& email) {
    const QString e = email.trimmed();
    if (e.isEmpty())
        return QStringLiteral("Email não pode ser vazio.");
    static const QRegularExpression re(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,}$)"));
    return re.match(e).hasMatch() ? QString() : QStringLiteral("Email inválido: %1").arg(e);
}

QString TRUVeValidador::ValidarGTIN(const QString& gtin) {
    QString d;
    const QString shape = checkGtinShape(gtin, d);
    if (!shape.isEmpty())
        return shape;
    return gtinCheckDigit(d) == digit(d, d.size() - 1) ? QString() : QStringLiteral("Código GTIN inválido.");
}

// Looks at the prefix only; a wrong check digit passes here and is caught by ValidarGTIN.
QString TRUVeValidador::ValidarPrefixoGTIN(const QString& gtin) {
    QString d;
    const QString shape = checkGtinShape(gtin, d);
    if (!shape.isEmpty())
        return shape;
    int prefix;
    if (d.size() == 8) {
        // Eight-digit codes beginning with 0 or 2 are restricted circulation numbers.
        if (d.at(0) == QLatin1Char('0') || d.at(0) == QLatin1Char('2'))
            return QStringLiteral("Prefixo do código GTIN inválido.");
        prefix = d.left(3).toInt();
    } else if (d.size() == 12) {
        // Two digits here equal the three-digit prefix with its zero: 21 stands for 021, which has
        // no row and is refused.
        prefix = d.left(2).toInt(); // a UPC is a GTIN-13 with a leading zero
    } else if (d.size() == 13) {
        prefix = d.left(3).toInt();
    } else {
        prefix = d.mid(1, 3).toInt(); // past the packaging indicator
    }
    for (const PrefixRange& r : kGs1Prefixes)
        if (prefix >= r.from && prefix <= r.to)
            return QString();
    return QStringLiteral("Prefixo do código GTIN inválido.");
}

QString TRUVeValidador::FormatarCPF(const QString& documento) {
    // Other characters are dropped before counting, so an already formatted number gives the same
    // result again: 11122233344 becomes 111.222.333-44.
    const QString d = talvex::text::onlyDigits(documento);
    if (d.size() != 11)
        return documento;
    return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
}

QString TRUVeValidador::FormatarCNPJ(const QString& documento) {
    // With fourteen digits, 11222333444455 becomes 11.222.333/4444-55.
    const QString d = talvex::text::onlyDigits(documento);
    if (d.size() != 14)
        return documento;
    return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
}

QString TRUVeValidador::FormatarCEP(const QString& cep) {
    const QString d = talvex::text::onlyDigits(cep);
    // On any other length the caller gets its own text back, not the digits taken from it.
    if (d.size() != 8)
        return cep;
    return d.left(5) + '-' + d.mid(5);
}

// Each call replaces the message of the one before, so m_msgErro is empty after a success. A new
// document kind needs its own case, or the earlier message would decide the result.
bool TRUVeValidador::Validar() {
    switch (TipoDocto) {
    case TRUVeValTipoDocto::docCPF:
        m_msgErro = ValidarCPF(Documento);
        break;
    case TRUVeValTipoDocto::docCNPJ:
        m_msgErro = ValidarCNPJ(Documento);
        break;
    case TRUVeValTipoDocto::docUF:
        m_msgErro = ValidarUF(Documento);
        break;
    case TRUVeValTipoDocto::docInscEst:
        // Complemento carries the state for registrations and postal codes; the other kinds do not
        // read it.
        m_msgErro = ValidarIE(Documento, Complemento);
        break;
    case TRUVeValTipoDocto::docCEP:
        m_msgErro = ValidarCEP(Documento, Complemento);
        break;
    case TRUVeValTipoDocto::docEmail:
        m_msgErro = ValidarEmail(Documento);
        break;
    case TRUVeValTipoDocto::docGTIN:
        m_msgErro = ValidarGTIN(Documento);
        break;
    case TRUVeValTipoDocto::docPrefixoGTIN:
        m_msgErro = ValidarPrefixoGTIN(Documento);
        break;
    }
    return m_msgErro.isEmpty();
}

QString TRUVeValidador::Formatar() const {
    switch (TipoDocto) {
    case TRUVeValTipoDocto::docCPF:
        return FormatarCPF(Documento);
    case TRUVeValTipoDocto::docCNPJ:
        return FormatarCNPJ(Documento);
    case TRUVeValTipoDocto::docCEP:
        return FormatarCEP(Documento);
    // Kinds without a fixed layout return the text as entered.
    default:
        return Documento;
    }
}
