// Numbers on their way into and out of a document: the decimal text the writers format into bytes, and the
// field readings that take numbers straight from the parsed bytes.

#include "fiscal/dfe/leitura_xml.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <cmath>
#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <limits>

using namespace talvex::dfe;

namespace {

TEST(FormatoDecimal, ArredondaComoODecimalDigitado) {
    struct Caso {
        double valor;
        int casas;
        const char* texto;
    } casos[] = {
        {1.005, 2, "1.01"}, // 15 digits make the binary 1.00499... the decimal it was typed as
        {2.675, 2, "2.68"},
        {9.995, 2, "10.00"}, // a carry through every digit
        {999999.995, 2, "1000000.00"},
        {-0.005, 2, "-0.01"},
        {-0.004, 2, "0.00"}, // rounded to zero, no sign
        {-0.0, 2, "0.00"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {123.456, 0, "123"},
        {0.00000000005, 10, "0.0000000001"},
        {1234.5, 10, "1234.5000000000"},
        {1e15, 2, "1000000000000000.00"},
        {1.23456789012345678e20, 1, "123456789012346000000.0"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
        {std::numeric_limits<double>::infinity(), 4, "0.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(formatDecimal(c.valor, c.casas), QLatin1String(c.texto));
        char buf[400];
        const int n = escreverDecimal(buf, c.valor, c.casas);
        EXPECT_EQ(QByteArray(buf, n), QByteArray(c.texto));
    }
    EXPECT_EQ(formatDecimal(1234.5, 2, QLatin1Char(',')), QLatin1String("1234,50"));
    // The largest double: every integer digit, in the buffer size the writers are given.
    std::vector<char> grande(std::size_t(tamanhoDecimal(2)));
    const int n = escreverDecimal(grande.data(), std::numeric_limits<double>::max(), 2);
    EXPECT_EQ(n, 309 + 3);
    EXPECT_EQ(QByteArray(grande.data(), 15), QByteArray("179769313486232"));
}

// A leaf <v>texto</v> of a parsed document, as the readers meet it.
struct FolhaNumerica {
    TRUVeXmlDocument doc;
    explicit FolhaNumerica(const QByteArray& conteudo) { doc.LoadFromXml("<g><v>" + conteudo + "</v></g>"); }
    const TRUVeXmlNode* g() const { return doc.Root(); }
};

// Reading from the bytes gives what reading the text gives, errors included, for every form a document may
// carry: signs, a decimal comma, blanks around, leading zeros, more places than money keeps, text split by a
// comment, an entity, non-ASCII text.
TEST(LeituraNumeros, BytesLidosComoOTexto) {
    const char* textos[] = {
        "12.50",
        "-12.50",
        "+2.5",
        "1,5",
        "  7.25\n",
        "007",
        "0.12345",
        "0.12355",
        "-0.00005",
        "5.",
        ".5",
        "-",
        "1.2.3",
        "1e5",
        "abc",
        "",
        "99999999999999.9999",
        "999999999999999.00",
        "123456789012345678",
        "1234567890123456789012",
        "1<!-- c -->2.5",
        "1&#x32;.5",
        "\xC2\xA0"
        "3.5",
        "2147483648",
        "-2147483648",
    };
    for (const char* t : textos) {
        SCOPED_TRACE(t);
        const FolhaNumerica f{QByteArray(t)};
        const QString texto = conteudoDoNo(f.g()->xmlNode()->children).trimmed();
        const auto mesmo = [&](auto lerBytes, auto lerTexto) {
            bool erroBytes = false, erroTexto = false;
            decltype(lerBytes()) a{}, b{};
            try {
                a = lerBytes();
            } catch (const EConvertError&) {
                erroBytes = true;
            }
            try {
                b = lerTexto();
            } catch (const EConvertError&) {
                erroTexto = true;
            }
            EXPECT_EQ(erroBytes, erroTexto);
            if (!erroBytes && !erroTexto)
                EXPECT_TRUE(a == b);
        };
        mesmo([&] { return decimal(f.g(), "v"); }, [&] { return decimalDe(texto, QStringLiteral("v")); });
        mesmo([&] { return valor(f.g(), "v").raw(); },
              [&] { return valorDe(texto, QStringLiteral("v")).raw(); });
        mesmo([&] { return inteiro64(f.g(), "v"); }, [&] { return inteiroDe(texto, QStringLiteral("v")); });
        mesmo([&] { return inteiro(f.g(), "v"); }, [&] { return inteiro(f.g(), QStringLiteral("v")); });
    }
    // Half to even past the four places of money.
    EXPECT_EQ(valor(FolhaNumerica("0.12345").g(), "v").raw(), 1234);
    EXPECT_EQ(valor(FolhaNumerica("0.12355").g(), "v").raw(), 1236);
    // The refusal names the field.
    try {
        decimal(FolhaNumerica("1.2.3").g(), "v");
        ADD_FAILURE() << "read without complaint";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("em v"))) << e.what();
    }
    // An absent field reads as zero.
    EXPECT_EQ(decimal(FolhaNumerica("1").g(), "w"), 0.0);
}

} // namespace
