/*
 * Holds the NFS-e conversion helpers to known pairs of input and result: country and currency
 * codes, the long identifier, the content of an XML element and a service's description read from
 * a text file. The helpers signal "not found" by value, 0 or an empty string, so the misses are
 * checked beside the hits. The first three tests work on literals alone, while the last writes its
 * own files in a temporary folder that goes away with it. No test depends on another's result or
 * order.
 */
#include "fiscal/nfse/nfse_conversao.h"

#include "platform/base/text_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;

namespace {

TEST(NFSePaises, CountryAndCurrencyTablesKeepTheirTellingRows) {
    // Several codes may share one sigla: 477 and 5738 both give "NL". An unlisted code such as
    // 1059 gives an empty string, as 0 does.
    const struct {
        int bacen;
        const char* sigla;
    } siglas[] = {{1058, "BR"}, {477, "NL"}, {5738, "NL"}, {1511, "ES"}, {2003, "CW"}, {6980, "MF"},
                  {6998, "SX"}, {715, ""},   {0, ""},      {1059, ""},   {8958, "PA"}, {132, "AF"}};
    for (const auto& c : siglas)
        EXPECT_EQ(CodigoPaisToSiglaISO2(c.bacen), c.sigla) << c.bacen;

    // The way back must settle on one code, so "NL" gives 5738 and never 477. The lookup heeds
    // case: "br" finds nothing.
    const struct {
        const char* sigla;
        int bacen;
    } codigos[] = {{"BR", 1058}, {"br", 0},    {"NL", 5738}, {"CW", 200},
                   {"SX", 6980}, {"MF", 6998}, {"", 0},      {"ZM", 8907}};
    for (const auto& c : codigos)
        EXPECT_EQ(SiglaISO2ToCodigoPais(c.sigla), c.bacen) << c.sigla;

    EXPECT_EQ(CodigoPaisToCodigoISO(1058), 76);
    // A code can have a sigla and still no ISO number: 477 gave "NL" above and gives 0 here.
    EXPECT_EQ(CodigoPaisToCodigoISO(477), 0);
    EXPECT_EQ(CodigoISOToCodigoPais(76), 1058);
    EXPECT_EQ(CodigoISOToCodigoPais(534), 6980);
    EXPECT_EQ(CodigoISOToCodigoPais(0), 0);

    // Not reversible either: 720 and 721 both become 170, 197 and 715 both 990.
    const struct {
        int bacen;
        int iso;
    } moedas[] = {{790, 986}, {715, 990}, {721, 170}, {725, 931}, {741, 979}, {745, 940},
                  {665, 64},  {197, 990}, {720, 170}, {45, 222},  {440, 332}, {173, 516},
                  {20, 590},  {831, 974}, {220, 0},   {218, 932}, {5, 971}};
    for (const auto& m : moedas)
        EXPECT_EQ(CodigoMoedaToCodigoISO(m.bacen), m.iso) << m.bacen;
}

TEST(NFSePaises, LongIdentifier) {
    const QDateTime marco(QDate(2025, 3, 10), QTime(8, 0));
    // Reads as 35, then 2503 for March 2025, "X", 56, and 123 filled with zeros to fifteen places.
    EXPECT_EQ(MontarIdentificadorAAMM(35, marco, "X", 56, 123), "352503X56000000000000123");
    // A first number of one digit is padded to two, which keeps the parts after it in place.
    EXPECT_EQ(MontarIdentificadorAAMM(5, marco, "11222333000181", 56, 1).left(2), "05");
    // A number wider than its fifteen places keeps its leftmost digits.
    EXPECT_EQ(MontarIdentificadorAAMM(35, marco, "", 56, 1234567890123456LL), "35250356123456789012345");
}

TEST(NFSePaises, ElementContent) {
    // NumeroLote comes first on purpose: a search for the mere start of the name would return 9.
    const QString xml = "<Lote><NumeroLote>9</NumeroLote><Numero a=\"1\">42</Numero></Lote>";
    EXPECT_EQ(ExtrairConteudoTag(xml, "Numero"), "42");
    EXPECT_EQ(ExtrairConteudoTag(xml, "Numero", true), "<Numero a=\"1\">42</Numero>");
    EXPECT_EQ(ExtrairConteudoTag(xml, "NumeroLote"), "9");

    // The start and end tags differ in case, and both still count as the same element.
    const QString prefixado = "<ns2:Resposta><NS2:NumeroLote>9</NS2:NumeroLote><NS2:Numero>42</ns2:numero>"
                              "</ns2:Resposta>";
    EXPECT_EQ(ExtrairConteudoTag(prefixado, "Numero"), "42");
    EXPECT_EQ(ExtrairConteudoTag(prefixado, "Numero", true), "<NS2:Numero>42</ns2:numero>");
    EXPECT_EQ(ExtrairConteudoTag(prefixado, "Numero", false, false), "");

    EXPECT_EQ(ExtrairConteudoTag("<a><Numero>42</a>", "Numero"), "") << "no end tag";
    EXPECT_EQ(ExtrairConteudoTag("<a><x:Numero>42</a>", "Numero"), "");
    // Line breaks in the content come back untrimmed.
    EXPECT_EQ(ExtrairConteudoTag("<Numero>\n42\n</Numero>", "Numero"), "\n42\n");
    EXPECT_EQ(ExtrairConteudoTag("<Numero\n  id=\"1\">7</Numero>", "Numero"), "7");
    EXPECT_EQ(ExtrairConteudoTag("", "Numero"), "");
}

TEST(NFSePaises, ServiceDescriptionFromTheServiceFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("TabServicos.txt");
    {
        // The inner block closes the file, and so writes it out, before the function under test
        // opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line holds "0101" inside "10101", and the second has the code without a
        // description; neither may answer for "0101". The wanted line also has blanks around both
        // parts, which must not reach the result.
        f.write(EncodeWin1252(QStringLiteral("10101 Serviço de outro código\r\n"
                                             "0101\r\n"
                                             "  0101   Análise de sistemas  \r\n"
                                             "0102 Programação\r\n"
                                             "1401 Manutenção\n")));
    }
    EXPECT_EQ(BuscarDescricaoServicoArquivo(file, "0101"), "Análise de sistemas");
    EXPECT_EQ(BuscarDescricaoServicoArquivo(file, "0102"), "Programação");
    EXPECT_EQ(BuscarDescricaoServicoArquivo(file, "1401"), "Manutenção");
    EXPECT_EQ(BuscarDescricaoServicoArquivo(file, "10101"), "Serviço de outro código");
    EXPECT_EQ(BuscarDescricaoServicoArquivo(file, "01"), "") << "a code inside a longer number is no match";
    EXPECT_EQ(BuscarDescricaoServicoArquivo(file, ""), "");
    EXPECT_EQ(BuscarDescricaoServicoArquivo(dir.filePath("nada.txt"), "0101"), "");

    const QString utf8 = dir.filePath("utf8.txt");
    {
        QFile f(utf8);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
        // the 0107 would become part of the last escape. The three bytes are the UTF-8 byte order
        // mark, which must not hide the first line's code.
        f.write("\xEF\xBB\xBF"
                "0107 Suporte técnico\n");
    }
    EXPECT_EQ(BuscarDescricaoServicoArquivo(utf8, "0107"), "Suporte técnico");
}

} // namespace
