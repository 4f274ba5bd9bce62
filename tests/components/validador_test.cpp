/*
 * Checks the document validators by their messages: an empty string means accepted, and a refusal
 * must carry its exact wording, since that tells which rule refused. Most tests walk a table of
 * cases, pairing good values with near misses so that a rule that accepts everything fails too.
 * The last test goes through the object form, which keeps the document and its kind in fields and
 * reports the message separately.
 */
#include "components/ruve_validador.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

namespace {

// Makes a near miss of a number by raising its last digit, looking from the right and stepping
// over punctuation. A 9 wraps to 0, so the length and the layout stay: "030123459" becomes
// "030123450" and "224/3658792" becomes "224/3658793". Text without a digit comes back unchanged.
QString withLastDigitChanged(const QString& s) {
    QString out = s;
    for (int i = out.size() - 1; i >= 0; --i) {
        if (out[i].isDigit()) {
            out[i] = QChar('0' + (out[i].unicode() - '0' + 1) % 10);
            break;
        }
    }
    return out;
}

// One valid registration and, through bad or withLastDigitChanged, one invalid neighbour. The SP
// entry with the letter P needs its own bad value, because there the digit that decides sits
// before the slash (3 against 4) and not at the end.
struct IeCase {
    const char* uf;
    const char* ie;
    const char* bad = nullptr; // an invalid neighbour, when changing the last digit is not one
};

// Published example registrations of each state's rule, in the punctuation people type.
const IeCase kIe[] = {
    {"AC", "01.004.823/001-12"},
    {"AL", "240000048"},
    {"AP", "030123459"},
    {"AM", "99.999.999-0"},
    {"BA", "123456-63"},
    {"BA", "1000003-06"},
    {"CE", "06000001-5"},
    {"DF", "07.300001.001-09"},
    {"ES", "999.999.99-0"},
    {"GO", "10.987.654-7"},
    {"MA", "12000038-5"},
    {"MT", "0013000001-9"},
    {"MT", "130000019"},
    {"MS", "28.312.345-1"},
    {"MG", "062.307.904/0081"},
    {"PA", "15-999999-5"},
    {"PB", "06000001-5"},
    {"PR", "123.45678-50"},
    {"PE", "0321418-40"},
    {"PE", "18.1.001.0000004-9"},
    {"PI", "01234567-9"},
    {"RJ", "99.999.99-3"},
    {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},
    {"RS", "224/3658792"},
    {"RO", "0000000062521-3"},
    {"RO", "101.62521-3"},
    {"RR", "24006628-1"},
    {"SC", "251.040.852"},
    {"SP", "110.042.490.114"},
    {"SP", "P-01100424.3/002", "P-01100424.4/002"},
    {"SE", "27123456-3"},
    {"TO", "29.01.022783-6"},
    {"TO", "29.022783-6"},
};

} // namespace

TEST(Validador, StateRegistrationOfEveryState) {
    QStringList covered;
    for (const IeCase& c : kIe) {
        const QString uf = c.uf, ie = c.ie;
        covered << uf;
        EXPECT_EQ(TRUVeValidador::ValidarIE(ie, uf), QString()) << c.uf << " " << c.ie;
        const QString bad = c.bad ? QString(c.bad) : withLastDigitChanged(ie);
        EXPECT_EQ(TRUVeValidador::ValidarIE(bad, uf),
                  QStringLiteral("Inscrição Estadual inválida para %1.").arg(uf))
            << c.uf << " " << bad.toStdString();
    }
    // Some states have two layouts and so two entries; without the repeats the table must name all
    // 26 states and the Federal District.
    covered.removeDuplicates();
    EXPECT_EQ(covered.size(), 27);
}

TEST(Validador, StateRegistrationRefusals) {
    // A valid registration of one state is not one of another, nor is a wrong prefix or length.
    EXPECT_FALSE(TRUVeValidador::ValidarIE("110.042.490.114", "RJ").isEmpty());
    EXPECT_FALSE(TRUVeValidador::ValidarIE("250000048", "AL").isEmpty()); // AL must start with 24
    // The MG number of the table with its last digit cut off, twelve digits in place of thirteen.
    EXPECT_EQ(TRUVeValidador::ValidarIE("062307904008", "MG"),
              QStringLiteral("Inscrição Estadual inválida para MG."));
    // The letter P belongs to SP's rule alone: the registration accepted there is refused for PR
    // because of its characters, before any check digit matters.
    EXPECT_EQ(TRUVeValidador::ValidarIE("P-01100424.3/002", "PR"),
              QStringLiteral("Inscrição Estadual inválida, deve conter somente números."));
    EXPECT_EQ(TRUVeValidador::ValidarIE("12A45", "SP"),
              QStringLiteral("Inscrição Estadual inválida, deve conter somente números."));
    EXPECT_EQ(TRUVeValidador::ValidarIE("", "SP"), QStringLiteral("Inscrição Estadual não pode ser vazia."));
    EXPECT_EQ(TRUVeValidador::ValidarIE("123", "XX"), QStringLiteral("UF inválida: XX"));
    // The word for an exempt party passes in place of a number, whatever its case and outer
    // blanks, and the state may be in lower case.
    EXPECT_EQ(TRUVeValidador::ValidarIE(" isento ", "sp"), QString());
}

TEST(Validador, CpfAndCnpj) {
    // A null expectation skips that validator for the row, while an empty one demands that it
    // accept the document. The blank document has both, as each validator words its refusal for
    // itself.
    struct Case {
        const char* doc;
        const char* cpf;  // expected ValidarCPF
        const char* cnpj; // expected ValidarCNPJ
    };
    // The check digits follow the modulo 11 rule. For 529.982.247-25 the first nine digits times
    // 10 down to 2 add up to 295, and 2950 mod 11 is 2; with that digit and the weights 11 down to
    // 2 the sum is 347, and 3470 mod 11 is 5. The number in parentheses in a length message is the
    // count of digits found.
    const Case cases[] = {
        {"529.982.247-25", "", nullptr},
        {"111.444.777-35", "", nullptr},
        {"123.456.789-00", "CPF inválido.", nullptr},
        {"111.111.111-11", "CPF inválido.", nullptr}, // check digits compute, but repeated digits are refused
        {"1234567890", "CPF inválido, o CPF deve ter 11 dígitos. (10)", nullptr},
        {"529.982.247-2X", "CPF inválido, o CPF deve conter somente números.", nullptr},
        {"  ", "CPF não pode ser vazio.", "CNPJ não pode ser vazio."},
        {"11.222.333/0001-81", nullptr, ""},
        {"11.444.777/0001-61", nullptr, ""},
        {"11.222.333/0001-82", nullptr, "CNPJ inválido."},
        {"00.000.000/0000-00", nullptr, "CNPJ inválido."},
        {"11.222.333/0001-8", nullptr, "CNPJ inválido, o CNPJ deve ter 14 dígitos. (13)"},
    };
    for (const Case& c : cases) {
        if (c.cpf)
            EXPECT_EQ(TRUVeValidador::ValidarCPF(c.doc), QString::fromUtf8(c.cpf)) << c.doc;
        if (c.cnpj)
            EXPECT_EQ(TRUVeValidador::ValidarCNPJ(c.doc), QString::fromUtf8(c.cnpj)) << c.doc;
    }
    // The number of digits decides which rule applies: fourteen are read as a CNPJ, eleven as a
    // CPF. The last line shows that a bad CNPJ is reported as such.
    EXPECT_EQ(TRUVeValidador::ValidarCNPJouCPF("11222333000181"), QString());
    EXPECT_EQ(TRUVeValidador::ValidarCNPJouCPF("52998224725"), QString());
    EXPECT_EQ(TRUVeValidador::ValidarCNPJouCPF("11222333000180"), QStringLiteral("CNPJ inválido."));
}

TEST(Validador, Gtin) {
    struct Case {
        const char* gtin;
        const char* digit;  // expected ValidarGTIN
        const char* prefix; // expected ValidarPrefixoGTIN
    };
    const char* bad = "Código GTIN inválido.";
    const char* badPrefix = "Prefixo do código GTIN inválido.";
    // The check digit brings the sum, weighted 3 and 1 alternately from the right, to a multiple
    // of ten: 789100031550 gives 73, so the digit is 7 and the row ending in 8 fails. Cutting that
    // 7 off leaves twelve digits, a permitted length, so the row fails on its digit and not on its
    // length. Blanks are ignored only at the ends; one inside counts as a wrong character.
    const Case cases[] = {
        {"7891000315507", "", ""},      // GTIN-13, Brazil
        {"96385074", "", ""},           // GTIN-8
        {"036000291452", "", ""},       // GTIN-12 (UPC)
        {"17891000315504", "", ""},     // GTIN-14, prefix after the indicator digit
        {" 789-1000.315/507 ", "", ""}, // punctuation and blanks ignored
        {"7891000315508", bad, ""},
        {"2000000000008", "", badPrefix}, // in-store numbering
        {"02345673", "", badPrefix},      // restricted eight-digit code
        {"9800000000007", "", badPrefix}, // refund receipt
        {"", "GTIN não pode ser vazio.", "GTIN não pode ser vazio."},
        {"78910003155A7", "Código GTIN inválido, o código GTIN deve conter somente números.", nullptr},
        {"789 1000315507", "Código GTIN inválido, o código GTIN deve conter somente números.", nullptr},
        {"789100031550", bad, nullptr},
        {"7891000", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TRUVeValidador::ValidarGTIN(c.gtin), QString::fromUtf8(c.digit)) << c.gtin;
        // Rows with a null prefix already fail on the code itself, so the prefix check is left out
        // for them.
        if (c.prefix)
            EXPECT_EQ(TRUVeValidador::ValidarPrefixoGTIN(c.gtin), QString::fromUtf8(c.prefix)) << c.gtin;
    }
}

TEST(Validador, PostalCodeEmailAndTheObjectForm) {
    EXPECT_EQ(TRUVeValidador::ValidarCEP("01310-100"), QString());
    EXPECT_EQ(TRUVeValidador::ValidarCEP("01310-100", "SP"), QString());
    EXPECT_EQ(TRUVeValidador::ValidarCEP("70040-010", "DF"), QString());
    // The same postal code that SP accepts above: with a state given, the code must also belong to
    // that state.
    EXPECT_EQ(TRUVeValidador::ValidarCEP("01310-100", "RJ"), QStringLiteral("CEP inválido para RJ."));
    EXPECT_EQ(TRUVeValidador::ValidarCEP("00000-000"), QStringLiteral("CEP inválido."));
    EXPECT_EQ(TRUVeValidador::ValidarCEP("1310-100"),
              QStringLiteral("CEP inválido, o CEP deve ter 8 dígitos."));

    EXPECT_EQ(TRUVeValidador::ValidarEmail("fulano.tal@empresa.com.br"), QString());
    for (const char* e : {"fulano", "fulano@", "@empresa.com", "ful ano@empresa.com", "a@b", "a@@b.com"})
        EXPECT_FALSE(TRUVeValidador::ValidarEmail(e).isEmpty()) << e;

    // The object form takes the kind, the document and, for a state registration, the state in
    // Complemento. Changing Complemento alone turns the same number from valid to invalid, so
    // Validar must judge the fields as they are at the call.
    TRUVeValidador v;
    v.TipoDocto = TRUVeValTipoDocto::docInscEst;
    v.Documento = "110042490114";
    v.Complemento = "SP";
    EXPECT_TRUE(v.Validar());
    EXPECT_TRUE(v.MsgErro().isEmpty());
    v.Complemento = "MG";
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), QStringLiteral("Inscrição Estadual inválida para MG."));

    // Complemento still holds "MG" here, which has no part in formatting a CNPJ.
    v.TipoDocto = TRUVeValTipoDocto::docCNPJ;
    v.Documento = "11222333000181";
    EXPECT_EQ(v.Formatar(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(TRUVeValidador::FormatarCPF("52998224725"), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(TRUVeValidador::FormatarCEP("01310100"), QStringLiteral("01310-100"));
    EXPECT_EQ(TRUVeValidador::FormatarCPF("123"), QStringLiteral("123")); // wrong length stays as given
}
