/*
 * Builds, takes apart and checks the 44-digit access key of fiscal documents, and checks the other
 * codes a document carries. It also cuts elements out of XML text, writes the empty signature
 * block, and works out the time offset and municipality of an issuer. Key building and key
 * checking must agree on one layout of positions and one mod-11 rule, so a change to either
 * touches both. Three things are shared by the whole process: the time zone configuration, the
 * adjustment set by DefinirAjusteFusoUF and the municipality table, whose cache path is set again
 * before each search.
 */
#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/base/xml_namespaces.h"

#include "components/ruve_ibge.h"
#include "components/ruve_validador.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <memory>

using talvex::dfe::onlyDigits;

namespace RUVeDFeUtil {

namespace {

// Left-padded to the width; a longer text keeps its first characters.
QString fit(const QString& s, int width) {
    const QString t = s.trimmed();
    if (t.size() >= width)
        return t.left(width);
    return QString(width - t.size(), QLatin1Char('0')) + t;
}

// Meant for numbers that are not negative and fit the width: 12 in three places gives 012, but
// 1234 is cut to 123.
QString fitNum(qint64 v, int width) {
    return fit(QString::number(v), width);
}

// Empty text, stray characters and numbers too large for an int all give 0, so 0 does not prove
// that a zero was read.
int toIntOr0(const QString& s) {
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Whether the issuer of a key is a person (its CPF at positions 10 to 20) rather than a company (its CNPJ at
// 7 to 20), by the model, series and emission type the key carries.
static bool documentoCPF(int modelo, int serie, int tpEmis, QChar c30) {
    // With emission type 3 the series is ignored and character 30 of the key, which lies inside
    // the document number, decides instead.
    if (modelo == 55 || modelo == 65)
        return (tpEmis == 3 && c30 == QLatin1Char('2')) || (tpEmis != 3 && serie >= 910 && serie <= 969);
    if (modelo == 57)
        return tpEmis == 3;
    if (modelo == 58)
        return serie >= 920 && serie <= 969;
    return false;
}

namespace {

// Weights from the right running from minW to maxW and back to minW; 11 - remainder, 0 for 0 and 1.
int mod11Weights(const QString& digits, int minW, int maxW) {
    // For 12 with weights 2 to 9: 2 x 2 + 1 x 3 = 7, so the digit is 11 - 7 = 4. Callers must pass
    // digits only, since digitValue gives -1 for anything else.
    int sum = 0;
    int w = minW;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * w;
        w = (w >= maxW) ? minW : w + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// Codes in use whose last digit differs from the computed one: for 220191 the rule in
// municipioDigito gives 1, yet the code ends in 9. They must be looked up before the rule is
// applied.
const int kMunicipioExcecoes[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                  3152131, 4305871, 5203939, 5203962};

// Weights 1 and 2 alternate from the left and the digits of each product are added. For 355030
// that is 3 + 1 + 5 + 0 + 3 + 0 = 12, so the digit is 8. The text must hold at least six digits.
int municipioDigito(const QString& six) {
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        int p = six.at(i).digitValue() * ((i % 2 == 0) ? 1 : 2);
        sum += p / 10 + p % 10;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

// Codes accepted as they are, without a check digit test; ValidarCodigoPais answers 1 for them.
const int kPaises[] = {
    9946, 132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,
    736,  779,  809,  9950, 817,  833,  850,  876,  884,  2291, 906,  973,  990,  981,  1015, 1058, 1082,
    1112, 310,  1155, 1198, 1279, 1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118,
    7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2003, 2321, 7838,
    2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453, 2496, 2518, 7544, 2534, 2550, 2593, 8702, 2674,
    2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 1504, 3379, 3255,
    3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727, 3697, 3751, 3794, 3832, 3867, 3913,
    3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499,
    4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855, 4880, 4885, 4936, 930,
    4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380,
    5428, 5487, 5568, 9970, 5665, 5738, 5754, 5780, 5800, 5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114,
    6076, 9903, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912, 6971,
    7102, 7153, 6955, 6980, 6998, 699,  7005, 7200, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7595,
    7600, 7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249,
    8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653, 8958};

// A range of service codes, both ends included.
struct Faixa {
    int de, ate;
};
// The gaps count: 1707 falls between 1701-1706 and 1708-1724 and is refused.
const Faixa kServicos[] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};

int anoCorrente2() {
    return QDate::currentDate().year() % 100;
}

} // namespace

// One configuration for the whole process, created on first use. The reference can be written
// through, and DataHoraAtualTimeZone replaces the content with the configuration it receives.
TTimeZoneConf& TimeZoneConfGlobal() {
    static TTimeZoneConf conf;
    return conf;
}

namespace {
// Kept inside a function so that it exists before its first use, even during the start-up of other
// static objects.
AjusteFusoUF& ajusteFusoUF() {
    static AjusteFusoUF ajuste;
    return ajuste;
}
} // namespace

void DefinirAjusteFusoUF(AjusteFusoUF AAjuste) {
    ajusteFusoUF() = std::move(AAjuste);
}

QDateTime AjustarFusoUF(const QDateTime& AData, int ACodigoUF) {
    const AjusteFusoUF& ajuste = ajusteFusoUF();
    // Until an adjustment is set the date comes back unchanged.
    return ajuste ? ajuste(AData, ACodigoUF) : AData;
}

// Separators are dropped first. The weights start at 2 from the right and go back to 2 after
// maxWeight.
int Modulo11(const QString& digits, int maxWeight) {
    return mod11Weights(onlyDigits(digits), 2, maxWeight);
}

// The key is state (2), year and month (4), issuer (14), model (2), series (3), number (9),
// emission type (1) and code (8), which makes 43, plus the check digit. An 11-digit CPF is padded
// to 14, so it starts at the tenth position, where the readers look for it. The date must be
// valid: an invalid one adds no text and leaves the key short.
QString GerarChaveAcesso(int AUF, const QDate& ADataEmissao, const QString& ACNPJ, int ASerie, int ANumero,
                         int ATpEmi, int ACodigo, int AModelo, int ASiteAutorizador) {
    // Codes -1 and 0 ask for a random one; anything lower stands for eight zeros. A caller that
    // must rebuild the same key later has to pass the code it used.
    int codigo = ACodigo;
    if (codigo == -1 || codigo == 0)
        codigo = GerarCodigoDFe(ANumero, 8);
    else if (codigo < -1)
        codigo = 0;

    QString chave = fitNum(AUF, 2) + ADataEmissao.toString(QStringLiteral("yyMM"));
    chave += fit(onlyDigits(ACNPJ), 14) + fitNum(AModelo, 2) + fitNum(ASerie, 3) + fitNum(ANumero, 9) +
             fitNum(ATpEmi, 1);
    // With an authorizing site, its digit takes the first place of the code, which then has seven
    // digits. A longer code keeps its first seven: 12345678 is written as 1234567.
    if (ASiteAutorizador == -1)
        chave += fitNum(codigo, 8);
    else
        chave += fitNum(ASiteAutorizador, 1) + fitNum(codigo, 7);
    return chave + QString::number(mod11Weights(chave, 2, 9));
}

QString FormatarChaveAcesso(const QString& AChave) {
    const QString d = onlyDigits(AChave);
    QStringList grupos;
    // 44 digits give eleven groups; a length that is not a multiple of four leaves a short last
    // group.
    for (qsizetype i = 0; i < d.size(); i += 4)
        grupos << d.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

// ADigito is 0 on failure, and 0 is also a real check digit, so only the returned value tells the
// two apart.
bool CalcularDigitoChave(int& ADigito, const QString& AChave43) {
    const QString d = onlyDigits(AChave43);
    ADigito = 0;
    if (d.size() != 43)
        return false;
    ADigito = mod11Weights(d, 2, 9);
    return true;
}

namespace {

// Weights of a mod-11 check digit over `n` digits, from the left: they run from 2 to `maximo` from the right
// and start again at 2. Held as tables, the sums run over whole vectors of digits.
template <int n> constexpr std::array<int, n> pesosMod11(int maximo) {
    // Filled from the right, so the last position gets weight 2 whatever the length.
    std::array<int, n> p{};
    for (int i = n - 1, w = 2; i >= 0; --i, w = w == maximo ? 2 : w + 1)
        p[std::size_t(i)] = w;
    return p;
}
constexpr auto kPesosChave = pesosMod11<43>(9);
// These weights are 5 4 3 2 9 8 7 6 5 4 3 2; the ones for the second digit put a 6 in front of
// them.
constexpr auto kPesosCnpj1 = pesosMod11<12>(9);
constexpr auto kPesosCnpj2 = pesosMod11<13>(9);
// With a maximum of 11 the weights do not start again over nine or ten digits: they run from 10,
// or from 11, down to 2.
constexpr auto kPesosCpf1 = pesosMod11<9>(11);
constexpr auto kPesosCpf2 = pesosMod11<10>(11);

// Same result as mod11Weights, but over digits already converted; v must hold at least n of them.
template <std::size_t n> int digitoMod11(const int* v, const std::array<int, n>& pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < n; ++i)
        soma += v[i] * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

// Checks in turn the length, the digits, the key's own check digit, the state and month, and last
// the issuer's document. The year, series and number are not judged.
bool ValidarChave(const QString& AChave) {
    // Read straight from the digits: a manifest validates thousands of referenced keys.
    // A key of 44 characters is read as it stands (any other character in it leaves fewer than 44 digits).
    const QString d = AChave.size() == 44 ? AChave : onlyDigits(AChave);
    if (d.size() != 44)
        return false;
    const QChar* c = d.constData();
    int v[44];
    unsigned fora = 0;
    for (int i = 0; i < 44; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so one comparison catches
        // both sides. The loop does not stop at the first bad character; the values in v count as
        // digits only after fora has been tested.
        const unsigned x = unsigned(c[i].unicode()) - u'0';
        fora |= unsigned(x > 9);
        v[i] = int(x);
    }
    if (fora)
        return false;
    if (digitoMod11(v, kPesosChave) != v[43])
        return false;
    const int mes = v[4] * 10 + v[5];
    if (!ValidarCodigoUF(v[0] * 10 + v[1]) || mes < 1 || mes > 12)
        return false;
    const int modelo = v[20] * 10 + v[21];
    int serie = v[22] * 100 + v[23] * 10 + v[24];
    // Model 59 has a series of nine digits, so the six that follow the usual three are appended.
    // Its keys carry no emission type, hence the 0 passed below.
    if (modelo == 59)
        for (int i = 25; i < 31; ++i)
            serie = serie * 10 + v[i];
    const bool cpf = documentoCPF(modelo, serie, modelo == 59 ? 0 : v[34], c[29]);
    // The issuer's CPF or CNPJ inside the key, its digits known to be digits: not one digit repeated, and
    // both check digits right.
    const int inicio = cpf ? 9 : 6, tamanho = cpf ? 11 : 14;
    // A row of one repeated digit can satisfy the mod-11 sums, as 11111111111 does for a CPF, so
    // it is refused before they are tried.
    bool repetido = true;
    for (int i = inicio + 1; i < inicio + tamanho; ++i)
        repetido = repetido && v[i] == v[inicio];
    if (repetido)
        return false;
    // The second check digit is computed over the first one as well, so its weights cover one
    // position more.
    const int* doc = v + inicio;
    if (cpf)
        return digitoMod11(doc, kPesosCpf1) == doc[9] && digitoMod11(doc, kPesosCpf2) == doc[10];
    return digitoMod11(doc, kPesosCnpj1) == doc[12] && digitoMod11(doc, kPesosCnpj2) == doc[13];
}

int ExtrairUFChaveAcesso(const QString& AChave) {
    return toIntOr0(onlyDigits(AChave).left(2));
}

// Reads positions 21 and 22 of the text as it stands, so the key must come without prefix or
// separators. The readers below that branch on the model depend on this too.
QString ExtrairModeloChaveAcesso(const QString& AChave) {
    return AChave.mid(20, 2);
}

// For model 59 the series takes nine digits, the same span that ValidarChave reads.
int ExtrairSerieChaveAcesso(const QString& AChave) {
    const QString d = onlyDigits(AChave);
    if (ExtrairModeloChaveAcesso(AChave) == QLatin1String("59"))
        return toIntOr0(d.mid(22, 9));
    return toIntOr0(d.mid(22, 3));
}

// Model 59 has no such digit in its key, so 0 stands for none.
int ExtrairTipoEmissaoChaveAcesso(const QString& AChave) {
    if (ExtrairModeloChaveAcesso(AChave) == QLatin1String("59"))
        return 0;
    return toIntOr0(onlyDigits(AChave).mid(34, 1));
}

// The place of the code depends on the model: six digits from position 38 for model 59, seven from
// 37 for 62, 66 and 99, and eight from 36 for the others. The seven-digit form leaves position 36
// free for the site digit that GerarChaveAcesso can write there.
int ExtrairCodigoChaveAcesso(const QString& AChave) {
    const QString d = onlyDigits(AChave);
    const QString m = ExtrairModeloChaveAcesso(AChave);
    if (m == QLatin1String("59"))
        return toIntOr0(d.mid(37, 6));
    if (m == QLatin1String("62") || m == QLatin1String("66") || m == QLatin1String("99"))
        return toIntOr0(d.mid(36, 7));
    return toIntOr0(d.mid(35, 8));
}

// Takes the last digit whatever the length, so a key cut to 43 gives a digit of its code instead.
int ExtrairDigitoChaveAcesso(const QString& AChave) {
    return toIntOr0(onlyDigits(AChave).right(1));
}

QString ExtrairCNPJCPFChaveAcesso(const QString& AChave) {
    const QString d = onlyDigits(AChave);
    // A key too short for a character 30 gives a null one, which never equals '2'.
    const QChar c30 = AChave.size() >= 30 ? AChave.at(29) : QChar();
    const bool cpf = documentoCPF(toIntOr0(ExtrairModeloChaveAcesso(AChave)), ExtrairSerieChaveAcesso(AChave),
                                  ExtrairTipoEmissaoChaveAcesso(AChave), c30);
    // A CPF starts three places later, after the zeros that padded it to 14. Nothing is validated
    // here: a short key gives a short or empty text.
    return cpf ? d.mid(9, 11) : d.mid(6, 14);
}

// Refuses a code that is easy to guess. With seven or eight digits, repeated ones such as 55555555
// and rising ones such as 56789012, where 9 is followed by 0, are refused too; with other lengths
// only equality with the document number counts.
bool ValidarCodigoDFe(int ACodigo, int ANumero, int ADigitos) {
    if (ACodigo == ANumero)
        return false;
    if (ADigitos == 7 || ADigitos == 8) {
        for (int first = 0; first <= 9; ++first) {
            qint64 repetido = 0, crescente = 0;
            for (int i = 0; i < ADigitos; ++i) {
                repetido = repetido * 10 + first;
                crescente = crescente * 10 + (first + i) % 10;
            }
            if (ACodigo == repetido || ACodigo == crescente)
                return false;
        }
    }
    return true;
}

int GerarCodigoDFe(int ANumero, int ADigitos) {
    qint64 limite = 1;
    // At most nine digits, so the limit fits the int returned.
    for (int i = 0; i < qBound(1, ADigitos, 9); ++i)
        limite *= 10;
    limite -= 1; // the number made of ADigitos nines, excluded
    // The code makes the access key hard to guess, so it comes from the operating system's random source.
    int codigo = 0;
    // Drawn again until the code is neither the document number nor an obvious sequence. The
    // result can have fewer digits than asked, since leading zeros are left to whoever writes it.
    do {
        codigo = int(QRandomGenerator::system()->bounded(limite));
    } while (!ValidarCodigoDFe(codigo, ANumero, ADigitos));
    return codigo;
}

// Compares exactly, so lower case or blanks fail. EX, for abroad, passes beside the 27 federative
// units.
bool ValidarUF(const QString& AUF) {
    static const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                    "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                    "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
    return ufs.contains(AUF);
}

// Besides the codes of the 27 federative units, 90 and 91 pass.
bool ValidarCodigoUF(int AcUF) {
    static const int codigos[] = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                                  41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91};
    for (int c : codigos)
        if (c == AcUF)
            return true;
    return false;
}

// Gives the first day of the month of issue, so 2405 in the key gives 1 May 2024. A prefix other
// than NFe or CTe leaves the wrong length and so a null date; the check digit is not looked at.
QDate MesDaChave(const QString& AChave) {
    QString d = AChave;
    if (d.startsWith(QLatin1String("NFe")) || d.startsWith(QLatin1String("CTe")))
        d = d.mid(3);
    if (d.size() != 44 || !talvex::dfe::isAllDigits(d) || !ValidarAAMM(d.mid(2, 4)))
        return QDate();
    return QDate(2000 + d.mid(2, 2).toInt(), d.mid(4, 2).toInt(), 1);
}

// Any two-digit year passes; only the month is limited, from 01 to 12.
bool ValidarAAMM(const QString& AAAMM) {
    if (AAAMM.size() != 4 || !talvex::dfe::isAllDigits(AAAMM))
        return false;
    const int mes = AAAMM.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

bool ValidarMunicipio(int AcMun) {
    // The code NormatizarMunicipio gives to places abroad; its first two digits, 99, are no state,
    // so it must be let through before the tests below.
    if (AcMun == 9999999)
        return true;
    // On the digits themselves: every address of a document passes here. A negative code has no digit to
    // match.
    if (AcMun < 0)
        return false;
    // Counts the digits, then drops from the right until six remain: 3550308 has seven and leaves
    // 355030.
    int digitos = 1, seis = AcMun;
    for (int v = AcMun; v >= 10; v /= 10)
        ++digitos;
    for (int i = digitos; i > 6; --i)
        seis /= 10;
    // The exceptions are known by their first six digits.
    if (digitos >= 6)
        for (int e : kMunicipioExcecoes)
            if (seis == e / 10)
                return AcMun == e;
    // A right code has seven digits, starts with a known state and has a municipality part other
    // than 0000.
    if (digitos != 7 || !ValidarCodigoUF(AcMun / 100000) || seis % 10000 == 0)
        return false;
    int soma = 0;
    // The sum of municipioDigito taken from the right: i still numbers the positions from the
    // left, so each digit keeps its weight of 1 or 2. The two must stay alike.
    for (int i = 5, v = seis; i >= 0; --i, v /= 10) {
        const int p = (v % 10) * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    return AcMun % 10 == (soma % 10 == 0 ? 0 : 10 - soma % 10);
}

// Takes six digits or more and recomputes the seventh, ignoring any that came: 355030 gives
// 3550308. A failure gives the text Codigo Invalido and not an empty one, so callers must compare
// with it.
QString ObterCodigoMunicipioComDigito(const QString& AcMun6) {
    if (AcMun6 == QLatin1String("9999999"))
        return AcMun6;
    const QString six = AcMun6.left(6);
    // Looked up before the rule, which would give these municipalities another digit.
    for (int e : kMunicipioExcecoes)
        if (QString::number(e).left(6) == six && six.size() == 6)
            return QString::number(e);
    if (AcMun6.size() > 5 && talvex::dfe::isAllDigits(six) && ValidarCodigoUF(six.left(2).toInt()) &&
        six.mid(2, 4) != QLatin1String("0000"))
        return six + QString::number(municipioDigito(six));
    return QStringLiteral("Codigo Invalido");
}

// Three answers: 1 for a listed code, 0 for an unlisted one whose check digit is right, -1 for a
// wrong one. It must not be used as a bool, since -1 would count as true.
short ValidarCodigoPais(int AcPais) {
    const int codigo = qAbs(AcPais) % 10000;
    for (int p : kPaises)
        if (p == codigo)
            return 1;
    const QString s = fitNum(codigo, 4);
    // For 1236 the sum is 1 x 4 + 2 x 3 + 3 x 2 = 16, remainder 5, digit 6, so the answer is 0;
    // 1237 gives -1.
    const int sum = s.at(0).digitValue() * 4 + s.at(1).digitValue() * 3 + s.at(2).digitValue() * 2;
    const int r = sum % 11;
    const int dv = r < 2 ? 0 : 11 - r;
    return s.at(3).digitValue() == dv ? 0 : -1;
}

bool ValidarListaServicos(int AcListServ) {
    for (const Faixa& f : kServicos)
        if (AcListServ >= f.de && AcListServ <= f.ate)
            return true;
    return false;
}

// From layout 4.0 on model 2 is accepted beside model 1.
bool ValidarModeloRefNF(int AModelo, double AVersao) {
    if (AVersao < 4.0)
        return AModelo == 1;
    return AModelo == 1 || AModelo == 2;
}

// An empty number and twelve zeros pass as not informed. Otherwise the first two digits must be
// within one year of the machine's date and the last three must not be 000; the seven between them
// only have to be digits.
bool ValidarNRE(const QString& AnRE) {
    if (AnRE.isEmpty() || AnRE == QLatin1String("000000000000"))
        return true;
    if (AnRE.size() != 12 || !talvex::dfe::isAllDigits(AnRE))
        return false;
    const int ano = AnRE.left(2).toInt();
    const int atual = anoCorrente2();
    const int seq = AnRE.mid(9, 3).toInt();
    return ano >= atual - 1 && ano <= atual + 1 && seq >= 1 && seq <= 999;
}

bool ValidarDrawback(const QString& AnDraw) {
    QString d = onlyDigits(AnDraw);
    // The form of eleven digits has a four-digit year: dropping the first two turns 2024 into 24
    // and leaves the form of nine.
    if (d.size() == 11)
        d = d.mid(2);
    if (d.size() != 9)
        return false;
    const int ano = d.left(2).toInt();
    const int atual = anoCorrente2();
    // The year may lie up to two years before or after the machine's date.
    if (ano < atual - 2 || ano > atual + 2)
        return false;
    return d.at(8).digitValue() == mod11Weights(d.left(8), 2, 9);
}

bool ValidarRECOPI(const QString& AnRecopi) {
    const QString d = onlyDigits(AnRecopi);
    if (d.size() != 20)
        return false;
    // Here the weights start at 1, and the maximum equals the number of digits, so they do not
    // start again. The second check digit covers the first.
    return d.at(18).digitValue() == mod11Weights(d.left(18), 1, 18) &&
           d.at(19).digitValue() == mod11Weights(d.left(19), 1, 19);
}

// Two letters of either case and four digits, such as AB1234.
bool ValidarNVE(const QString& ANVE) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{2}[0-9]{4}$"));
    return re.match(ANVE).hasMatch();
}

bool ValidarISUF(const QString& AISUF) {
    const QString d = onlyDigits(AISUF);
    if (d.size() <= 8)
        return false;
    // Taken from the text as it came, so a separator among the first nine characters refuses it.
    const QString nove = AISUF.left(9);
    if (!talvex::dfe::isAllDigits(nove))
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += nove.at(i).digitValue() * (9 - i);
    int v = 11 - sum % 11;
    if (v > 9)
        v = 0;
    return v == nove.at(8).digitValue();
}

// The validator answers with a message, and an empty one means valid; the wrappers below read it
// in the same way.
bool ValidarCNPJ(const QString& ACNPJ) {
    return TRUVeValidador::ValidarCNPJ(ACNPJ).isEmpty();
}

bool ValidarCPF(const QString& ACPF) {
    return TRUVeValidador::ValidarCPF(ACPF).isEmpty();
}

// Twelve digits or more are judged as a CNPJ, anything shorter as a CPF, empty text included.
bool ValidarCNPJouCPF(const QString& ADoc) {
    return onlyDigits(ADoc).size() > 11 ? ValidarCNPJ(ADoc) : ValidarCPF(ADoc);
}

bool ValidarIE(const QString& AIE, const QString& AUF) {
    return TRUVeValidador::ValidarIE(AIE, AUF).isEmpty();
}

bool ValidarGTIN(const QString& AGTIN) {
    return TRUVeValidador::ValidarGTIN(AGTIN).isEmpty();
}

bool ValidarPrefixoGTIN(const QString& AGTIN) {
    return TRUVeValidador::ValidarPrefixoGTIN(AGTIN).isEmpty();
}

// A search for the name without regard to case, and only for an element without prefix. It says
// that a signature is present, not that it is right.
bool XmlEstaAssinado(const QString& AXML) {
    return AXML.toLower().contains(QLatin1String("<signature"));
}

// Writes the signature block with its digest, signature value and certificate empty, to be filled
// in by whoever signs. AIdSignature and AIdSignatureValue are put inside start tags as they are,
// so each must be empty or a whole attribute with a leading blank.
QString GerarElementoAssinatura(const QString& AURI, bool AAddX509Data, const QString& AIdSignature,
                                TSSLDgst ADigest, const QString& AIdSignatureValue, bool AC14NExclusivo) {
    QString metodo, digest;
    switch (ADigest) {
    case TSSLDgst::dgstSHA256:
        metodo = QStringLiteral(TALVEX_XMLNS_DSIG_MORE "rsa-sha256");
        digest = QStringLiteral(TALVEX_XMLNS_XMLENC "sha256");
        break;
    case TSSLDgst::dgstSHA512:
        metodo = QStringLiteral(TALVEX_XMLNS_DSIG_MORE "rsa-sha512");
        digest = QStringLiteral(TALVEX_XMLNS_XMLENC "sha512");
        break;
    // Any digest other than SHA-256 and SHA-512 is written as SHA-1.
    default:
        metodo = QStringLiteral(TALVEX_XMLNS_DSIG "rsa-sha1");
        digest = QStringLiteral(TALVEX_XMLNS_DSIG "sha1");
    }
    // Used twice below, for SignedInfo and for the referenced content, so the two agree.
    const QString c14n =
        AC14NExclusivo ? QStringLiteral(TALVEX_XML_EXC_C14N) : QStringLiteral(TALVEX_XML_C14N);
    // An empty URI refers to the whole document; otherwise # and the identifier point to the
    // element that carries it.
    const QString uri = AURI.isEmpty() ? QString() : QLatin1Char('#') + AURI;
    QString s = QStringLiteral("<Signature xmlns=\"" TALVEX_XMLNS_DSIG "\"") + AIdSignature +
                QStringLiteral("><SignedInfo><CanonicalizationMethod Algorithm=\"") + c14n +
                QStringLiteral("\" /><SignatureMethod Algorithm=\"") + metodo +
                QStringLiteral("\" /><Reference URI=\"") + uri +
                QStringLiteral("\"><Transforms><Transform "
                               "Algorithm=\"" TALVEX_XMLNS_DSIG "enveloped-signature\" />"
                               "<Transform Algorithm=\"") +
                c14n + QStringLiteral("\" /></Transforms><DigestMethod Algorithm=\"") + digest +
                QStringLiteral("\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue") +
                AIdSignatureValue + QStringLiteral("></SignatureValue><KeyInfo>");
    if (AAddX509Data)
        s += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
    return s + QStringLiteral("</KeyInfo></Signature>");
}

// Converts the whole text to bytes and the result back; a caller that already holds UTF-8 spares
// this by using ExtrairURIUtf8.
QString ExtrairURI(const QString& AXML, const QString& AdocElement, const QString& AIdAttr) {
    return QString::fromUtf8(ExtrairURIUtf8(AXML.toUtf8(), AdocElement, AIdAttr));
}

// On the bytes: a signed document is UTF-8, and converting all of it costs more than the search.
QByteArray ExtrairURIUtf8(const QByteArray& AXML, const QString& AdocElement, const QString& AIdAttr) {
    // A missing element or attribute gives an empty result, while an attribute without both its
    // quotes raises. Without AdocElement the search starts at the beginning of the text.
    const QByteArray attr = AIdAttr.isEmpty() ? QByteArray("Id") : AIdAttr.toUtf8();
    qsizetype inicio = 0;
    if (!AdocElement.isEmpty()) {
        inicio = AXML.indexOf('<' + AdocElement.toUtf8());
        if (inicio < 0)
            return QByteArray();
    }
    const qsizetype p = AXML.indexOf(attr + '=', inicio);
    if (p < 0)
        return QByteArray();
    // Only double quotes are recognised: from Id="NFe35" the result is NFe35, without the # that
    // GerarElementoAssinatura adds.
    const qsizetype q1 = AXML.indexOf('"', p + 2);
    if (q1 < 0)
        throw ERUVeDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype q2 = AXML.indexOf('"', q1 + 1);
    if (q2 < 0)
        throw ERUVeDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return AXML.mid(q1 + 1, q2 - q1 - 1);
}

// Returns the element with the XML declaration of the text, if any, in front. The first try takes
// an element whose xmlns comes right after its name and copies it untouched; only when that fails
// are other spellings looked for.
QString ObterDFeXML(const QString& AXML, const QString& AElement, const QString& ANameSpace) {
    QString declaracao;
    const qsizetype d1 = AXML.indexOf(QLatin1String("<?"));
    if (d1 >= 0) {
        const qsizetype d2 = AXML.indexOf(QLatin1String("?>"), d1);
        if (d2 >= 0)
            declaracao = AXML.mid(d1, d2 + 2 - d1);
    }
    QString result;
    const qsizetype i = AXML.indexOf(QLatin1Char('<') + AElement + QLatin1String(" xmlns"));
    const QString fim = QLatin1String("</") + AElement + QLatin1Char('>');
    const qsizetype j = i >= 0 ? AXML.indexOf(fim, i) : -1;
    if (i >= 0 && j >= 0) {
        result = AXML.mid(i, j + fim.size() - i);
    } else {
        // Escaped, so that a dot or another special character in the name is taken literally.
        const QString nome = QRegularExpression::escape(AElement);
        const QRegularExpression abre(QStringLiteral("<(\\w+:)?") + nome + QStringLiteral("(\\s[^>]*)?>"),
                                      QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = abre.match(AXML);
        if (m.hasMatch()) {
            const QRegularExpression fecha(QStringLiteral("</(\\w+:)?") + nome + QStringLiteral("\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch f = fecha.match(AXML, m.capturedEnd());
            const QString prefixo = m.captured(1);
            if (f.hasMatch() && !prefixo.isEmpty()) {
                // Under a prefix the element stands as written, its prefix declared on it: the children
                // keep their names, and a signature over them their canonical form.
                QString inicio = m.captured(0);
                const QString declaracaoPrefixo = QLatin1String("xmlns:") + prefixo.chopped(1);
                // Without this the prefix would be undeclared when its declaration stood on an
                // envelope outside the piece cut out. The position counts the <, the prefix with
                // its colon and the name, so the text goes right after the name.
                if (!inicio.contains(declaracaoPrefixo + QLatin1Char('=')))
                    inicio.insert(1 + prefixo.size() + AElement.size(), QLatin1Char(' ') + declaracaoPrefixo +
                                                                            QLatin1String("=\"") +
                                                                            ANameSpace + QLatin1Char('"'));
                result = inicio + AXML.mid(m.capturedEnd(), f.capturedEnd() - m.capturedEnd());
            } else if (f.hasMatch()) {
                // Without a prefix the start tag is written anew, with the namespace as its only
                // attribute and the name spelt as AElement, since the search ignored case.
                result = QLatin1Char('<') + AElement + QLatin1String(" xmlns=\"") + ANameSpace +
                         QLatin1String("\">") +
                         AXML.mid(m.capturedEnd(), f.capturedStart() - m.capturedEnd()) + fim;
            }
        }
    }
    // When the element is not found the result is empty, never the declaration alone.
    return result.isEmpty() ? result : declaracao + result;
}

// The order matters: first the CSRT, then the key. The Base64 is made from the 20 raw bytes of the
// digest, not from their hexadecimal text, and has 28 characters.
QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave) {
    return QString::fromLatin1(
        QCryptographicHash::hash(talvex::dfe::encodeAnsi(ACSRT + AChave), QCryptographicHash::Sha1)
            .toBase64());
}

namespace {

QString formatOffset(int seconds) {
    // The sign is set apart and the division done on the absolute value: -12600 seconds are 210
    // minutes, written -03:30.
    const QChar sinal = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int m = qAbs(seconds) / 60;
    return sinal + fitNum(m / 60, 2) + QLatin1Char(':') + fitNum(m % 60, 2);
}

// "-03:00", "+05:30", "-0300": seconds east of UTC; ok false when unreadable.
int parseOffset(const QString& s, bool& ok) {
    static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(s.trimmed());
    ok = m.hasMatch();
    if (!ok)
        return 0;
    // For -03:00 this is (3 x 60 + 0) x 60 = 10800, returned as -10800. An offset of zero also
    // returns 0, so callers must look at ok.
    const int secs = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
    return m.captured(1) == QLatin1String("-") ? -secs : secs;
}

// Names zones and not fixed offsets, so past daylight saving time is respected. An unknown state,
// EX included, gives an empty name and each caller chooses its own fallback.
QByteArray zonaDaUF(const QString& uf) {
    static const QHash<QString, QByteArray> zonas = {
        {"AC", "America/Rio_Branco"},  {"AM", "America/Manaus"},    {"RR", "America/Boa_Vista"},
        {"RO", "America/Porto_Velho"}, {"MT", "America/Cuiaba"},    {"MS", "America/Campo_Grande"},
        {"PA", "America/Belem"},       {"AP", "America/Belem"},     {"TO", "America/Araguaina"},
        {"MA", "America/Fortaleza"},   {"PI", "America/Fortaleza"}, {"CE", "America/Fortaleza"},
        {"RN", "America/Fortaleza"},   {"PB", "America/Fortaleza"}, {"PE", "America/Recife"},
        {"AL", "America/Maceio"},      {"SE", "America/Maceio"},    {"BA", "America/Bahia"},
        {"MG", "America/Sao_Paulo"},   {"ES", "America/Sao_Paulo"}, {"RJ", "America/Sao_Paulo"},
        {"SP", "America/Sao_Paulo"},   {"PR", "America/Sao_Paulo"}, {"SC", "America/Sao_Paulo"},
        {"RS", "America/Sao_Paulo"},   {"GO", "America/Sao_Paulo"}, {"DF", "America/Sao_Paulo"}};
    return zonas.value(uf.trimmed().toUpper());
}

} // namespace

QTimeZone FusoDaUF(const QString& AUF) {
    const QByteArray id = zonaDaUF(AUF);
    const QTimeZone tz(id.isEmpty() ? QByteArrayLiteral("America/Sao_Paulo") : id);
    // Three hours behind UTC when the system does not know the zone.
    return tz.isValid() ? tz : QTimeZone(-3 * 3600);
}

QTimeZone FusoDaUF(int ACodigoUF) {
    return FusoDaUF(RUVeDFeConversao::CodigoParaUF(ACodigoUF));
}

QString TimeZoneOffsetUF(const QString& AUF, const QDateTime& AMomento) {
    const QByteArray id = zonaDaUF(AUF);
    // Unlike FusoDaUF, an unknown state gets a fixed offset here, not the zone of São Paulo with
    // its past daylight saving time.
    if (id.isEmpty())
        return QStringLiteral("-03:00");
    const QTimeZone tz(id);
    if (!tz.isValid())
        return QStringLiteral("-03:00");
    // The offset is the one in force at AMomento, not today's.
    return formatOffset(tz.offsetFromUtc(AMomento));
}

QString TimeZoneOffset(const TTimeZoneConf& AConf, const QString& AUF, const QDateTime& AMomento) {
    switch (AConf.ModoDeteccao) {
    case TTimeZoneModoDeteccao::tzPCN:
        return TimeZoneOffsetUF(AUF, AMomento);
    case TTimeZoneModoDeteccao::tzManual: {
        bool ok = false;
        const int secs = parseOffset(AConf.TimeZoneStr, ok);
        // A readable offset is put in the form with a colon, so -0300 gives -03:00. An unreadable
        // one goes back as typed, which is why callers parse the result again and check it.
        return ok ? formatOffset(secs) : AConf.TimeZoneStr.trimmed();
    }
    case TTimeZoneModoDeteccao::tzSistema:
        break;
    }
    return formatOffset(AMomento.toLocalTime().offsetFromUtc());
}

// Writes the date with the offset it carries, without converting it. Local times and named zones
// give an empty text, which leaves the choice of offset to the caller.
QString DataHoraComOffsetProprio(const QDateTime& AMomento) {
    if (!AMomento.isValid() || (AMomento.timeSpec() != Qt::OffsetFromUTC && AMomento.timeSpec() != Qt::UTC))
        return QString();
    const int segundos = AMomento.offsetFromUtc();
    const int minutos = qAbs(segundos) / 60;
    return AMomento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (segundos < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutos / 60, 2, 10, QLatin1Char('0'))
               .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// The present moment, shown at the offset the configuration asks for. Except in the system mode,
// the configuration passed also becomes the global one.
QDateTime DataHoraAtualTimeZone(const TTimeZoneConf& AConf, const QString& AUF) {
    const QDateTime agora = QDateTime::currentDateTime();
    if (AConf.ModoDeteccao == TTimeZoneModoDeteccao::tzSistema)
        return agora;
    TimeZoneConfGlobal() = AConf;
    bool ok = false;
    const int secs = parseOffset(TimeZoneOffset(AConf, AUF, agora), ok);
    if (!ok)
        return agora;
    // Same instant, another clock: 12:00 UTC becomes 09:00 with -03:00.
    return agora.toUTC().toOffsetFromUtc(secs);
}

QDateTime InstanteDoEmitente(const QDateTime& AInstante, const QString& AUF, const TTimeZoneConf& AConf) {
    if (!AInstante.isValid())
        return AInstante;
    TTimeZoneConf zona = AConf;
    // Only a manual offset is kept; otherwise the issuer's state decides, so the result does not
    // depend on the zone of the machine.
    if (zona.ModoDeteccao != TTimeZoneModoDeteccao::tzManual)
        zona.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    bool ok = false;
    const int secs = parseOffset(TimeZoneOffset(zona, AUF, AInstante), ok);
    return ok ? AInstante.toUTC().toOffsetFromUtc(secs) : AInstante;
}

namespace {

// One table shared by all searches. Results are read from it through Cidades, so they must be
// taken right after the search.
TRUVeIBGE& tabelaIBGE() {
    static TRUVeIBGE tabela;
    return tabela;
}

void apontarCache(const QString& pasta) {
    // Without a folder, the one of the application is used. Only the folder changes: a file name
    // already set is kept. The path stays in the shared table until the next call.
    QString dir = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
    TRUVeIBGE& t = tabelaIBGE();
    QString nome = QFileInfo(t.CacheArquivo).fileName();
    if (nome.isEmpty())
        nome = QStringLiteral("RUVeIBGE.txt");
    t.CacheArquivo = QDir(dir).filePath(nome);
}

} // namespace

QString ObterMunicipioUFPorCodigo(int AcMun, QString& AUF, const QString& APathArquivo, bool ALevantarErro) {
    // Cleared first, so a failed search does not leave the caller's former state beside an empty
    // name.
    AUF.clear();
    if (!ValidarCodigoUF(AcMun / 100000))
        return QString();
    try {
        apontarCache(APathArquivo);
        TRUVeIBGE& t = tabelaIBGE();
        if (t.BuscarPorCodigo(AcMun) > 0) {
            AUF = t.Cidades()[0]->UF;
            return t.Cidades()[0]->Municipio;
        }
    } catch (const std::exception& e) {
        // By default a failure of the table looks like a municipality not found; with
        // ALevantarErro it is raised as the exception type of this module.
        if (ALevantarErro)
            throw ERUVeDFeException(QString::fromUtf8(e.what()));
    }
    return QString();
}

// Gives 0 when nothing is found. Unlike the search by code, it lets exceptions of the table
// through.
int ObterCodigoMunicipioPorNome(const QString& ACidade, const QString& AUF, const QString& APathArquivo) {
    apontarCache(APathArquivo);
    TRUVeIBGE& t = tabelaIBGE();
    if (t.BuscarPorNome(ACidade, AUF, false) > 0)
        return t.Cidades()[0]->CodMunicipio;
    return 0;
}

void NormatizarMunicipio(int& cMun, QString& xMun, QString& UF, bool exterior, bool normatizar,
                         const QString& APathArquivo, bool ALevantarErro) {
    // Done even when normatizar is false: for places abroad all three fields are replaced.
    if (exterior) {
        cMun = 9999999;
        xMun = QStringLiteral("EXTERIOR");
        UF = QStringLiteral("EX");
    }
    if (!normatizar)
        return;
    // Fills only what is missing: the code from the name, or the name from the code. The second
    // search also writes UF, which ends up empty when the code is not found. With both present
    // nothing is looked up.
    if (cMun == 0 && xMun != QLatin1String("EXTERIOR"))
        cMun = ObterCodigoMunicipioPorNome(xMun, UF, APathArquivo);
    else if (xMun.isEmpty() && cMun != 9999999)
        xMun = ObterMunicipioUFPorCodigo(cMun, UF, APathArquivo, ALevantarErro);
}

QString AjustarTagNro(bool AAjustar, const QString& ANro) {
    const QString n = ANro.trimmed();
    // Only one or two digits are padded: 7 gives 007 and 12 gives 012, while 123, 5A and S/N are
    // only trimmed.
    if (AAjustar && !n.isEmpty() && n.size() <= 2 && talvex::dfe::isAllDigits(n))
        return fit(n, 3);
    return n;
}

QString FormatarNumeroDocumentoFiscal(const QString& ANumero) {
    // 1234 gives 000.001.234; beyond nine digits only the first nine are kept.
    const QString n = fit(ANumero, 9);
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

QString FormatarNumeroDocumentoFiscalNFSe(const QString& ANumero) {
    // Fifteen digits, cut after the fourth: 202400000000012 gives 2024.00000000012.
    const QString n = fit(ANumero, 15);
    return n.left(4) + QLatin1Char('.') + n.mid(4);
}

} // namespace RUVeDFeUtil
