// The booklet and the credit-sale contract of sales on the test cluster, read back from their PDFs.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/sales/rel_venda_prazo.h"
#include "test_db.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::Tfrmrelvendacarne;
using talvex::reports::Tfrmrelvendacontrato;

namespace {

// The suite loads its two sales once into a shared database, and each test gets its own
// connection, company query and ini file. A test passes a sale number to texto(), which builds the
// chosen printout, saves it as a PDF and returns its text, and the checks then count or search in
// that text. The tests only read the data, so their order does not matter. The cases on tax ids at
// the end call free functions and need no database.
class VendaPrazoTest : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the suite. The pieces of SQL join into a
    // single script. The company texts are E'' literals, so the \n that the raw strings leave
    // alone becomes a real line break on the server.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda-prazo"));
        // Sale 800 in four, the first paid on the spot; sale 801 in three, none paid, to a customer without
        // tax id or registration.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "OPCAO_TITULO_CARNE", "OPCAO_CONTRATO_VENDEDORA", )"
            R"("OPCAO_CLAUSULAS_VENDA") VALUES (1, 'LOJA EXEMPLO LTDA', 'LOJA EXEMPLO - CARNE', )"
            R"(E'LOJA EXEMPLO LTDA\nRUA XV, 100 - CENTRO\nCNPJ: 12.345.678/0001-95\nI.E.: 123.456', )"
            R"(E'A VENDEDORA e o COMPRADOR ajustam as cláusulas seguintes.\n\n1. A VENDEDORA concede crédito.'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "CPF", "RG", "RUA", "CIDADE", "UF", "CEP", "TEL") VALUES )"
            R"((5, 'JOAO DA SILVA', '123.456.789-09', '12.345.678-9', 'RUA XV, 10', 'Curitiba', 'PR', '80020-000', '41 3333-0000'), )"
            R"((6, 'MARIA SOUZA', NULL, NULL, 'RUA A, 1', 'Curitiba', 'PR', '80420-000', NULL); )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (2, 'CARLOS'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "DATA") VALUES (800, 5, 2, '2025-03-03'), )"
            R"((801, 6, 2, '2025-03-04'); )"
            R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "VCTO", "VALOR", "VALORPAGO", "NP", )"
            R"("TIPOPAGTO", "PAGTOEFETIVADO", "NF") VALUES )"
            R"((800, 5, 1, '2025-03-03', 100, 100, 1, 'DINHEIRO', 'S', '55'), )"
            R"((800, 5, 2, '2025-04-03', 100, 0, 0, 'CARNE', 'N', '55'), )"
            R"((800, 5, 3, '2025-05-03', 100, 0, 0, 'CARNE', 'N', '55'), )"
            R"((800, 5, 4, '2025-06-03', 100, 0, 0, 'CARNE', 'N', '55'), )"
            R"((801, 6, 1, '2025-04-04', 70, 0, 0, 'CARNE', 'N', NULL), )"
            R"((801, 6, 2, '2025-05-04', 70, 0, 0, 'CARNE', 'N', NULL), )"
            R"((801, 6, 3, '2025-06-04', 70, 0, 0, 'CARNE', 'N', NULL))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    // The query works on the raw pointer of the connection, so the connection is made first. As
    // empresa is declared after conexao, it is also destroyed before it.
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        empresa = std::make_unique<TDBQuery>(conexao.get());
        ini = std::make_unique<TMemIniFile>(dir.filePath(QStringLiteral("Talvex.ini")));
    }
    // One template serves both printouts because they share the constructor arguments and the form
    // of Montar. The PDF is overwritten by the next call, but the text is returned by value, so a
    // test can hold the texts of two sales. Lines are joined with a line break, so an expected
    // text with spaces matches only within one printed line.
    template <class Impressao> QString texto(int codVenda) {
        Impressao rel(*conexao, *empresa, *ini);
        const QString pdf = dir.filePath(QStringLiteral("prazo.pdf"));
        rel.SalvarPdf(rel.Montar(codVenda, 1), pdf);
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf)).join(u'\n');
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> empresa;
    std::unique_ptr<TMemIniFile> ini;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> VendaPrazoTest::s_db;

// The pattern is a regular expression, so "2 ?/ ?4" finds the number with or without spaces around
// the slash. A date such as 03/04/2025 does not count as 3 of 4, since a zero follows its slash.
int vezes(const QString& texto, const QString& padrao) {
    return int(texto.count(QRegularExpression(padrao)));
}

// The paid first instalment is the down payment: the booklet prints 2, 3 and 4, each twice, out of 4.
TEST_F(VendaPrazoTest, BookletPrintsEachOpenInstalmentTwice) {
    const QString t = texto<Tfrmrelvendacarne>(800);
    EXPECT_EQ(vezes(t, QStringLiteral("1 ?/ ?4")), 0) << t.toStdString();
    for (const char* p : {"2 ?/ ?4", "3 ?/ ?4", "4 ?/ ?4"})
        EXPECT_EQ(vezes(t, QString::fromLatin1(p)), 2) << p << "\n" << t.toStdString();
    // Three open instalments in two copies make six slips, each with the title and the customer
    // code padded to six digits.
    EXPECT_EQ(vezes(t, QStringLiteral("LOJA EXEMPLO - CARNE")), 6);
    EXPECT_EQ(vezes(t, QStringLiteral("Cliente: 000005")), 6);
    // Only instalment 2 falls due on this day, so two hits are its two copies and nothing else
    // prints the date.
    EXPECT_EQ(vezes(t, QStringLiteral("03/04/2025")), 2);
    // Both copies of a slip lie side by side, so their values come out on one line of text.
    EXPECT_TRUE(t.contains(QStringLiteral("Valor do documento: R$ 100,00 Valor do documento: R$ 100,00")))
        << t.toStdString();

    // With nothing paid, instalment 1 is printed as well: what drops it from sale 800 is the
    // payment, not its position.
    const QString s = texto<Tfrmrelvendacarne>(801);
    for (const char* p : {"1 ?/ ?3", "2 ?/ ?3", "3 ?/ ?3"})
        EXPECT_EQ(vezes(s, QString::fromLatin1(p)), 2) << p << "\n" << s.toStdString();
}

TEST_F(VendaPrazoTest, ContractListsTheSameInstalmentsAndTheDownPayment) {
    const QString t = texto<Tfrmrelvendacontrato>(800);
    // The rows keep the stored instalment numbers: the list starts at 2 after the down payment and
    // is not renumbered. The title is the booklet's own, and the seller's details and clauses come
    // from the company's record.
    for (const char* esperado :
         {"LOJA EXEMPLO - CARNE Contrato de Abertura de Crédito Número: 800", "Vendedor: CARLOS",
          "CNPJ: 12.345.678/0001-95", "Comprador: 5", "Cliente: JOAO DA SILVA",
          "CPF: 123.456.789-09 RG: 12.345.678-9", "Telefone: 41 3333-0000",
          "A VENDEDORA e o COMPRADOR ajustam as cláusulas seguintes.", "Condições de Venda",
          "Valor recebido em DINHEIRO: R$ 100,00", "Parcela Vencimento Valor", "2 03/04/2025 R$ 100,00",
          "4 03/06/2025 R$ 100,00", "COMPRADOR (A)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Date and value are searched together because 03/03/2025 is also the day of the sale and may
    // stand elsewhere on the contract.
    EXPECT_FALSE(t.contains(QStringLiteral("03/03/2025 R$ 100,00")));

    const QString s = texto<Tfrmrelvendacontrato>(801);
    // No instalment of sale 801 is paid, so the line of the down payment has to be missing
    // altogether.
    EXPECT_FALSE(s.contains(QStringLiteral("Valor recebido em"))) << s.toStdString();
    // The customer's NULL tax id and registration print as ISENTO under the double labels, since
    // no kind can be told from them.
    EXPECT_TRUE(s.contains(QStringLiteral("CPF/CNPJ: ISENTO RG/IE: ISENTO"))) << s.toStdString();
    for (const char* p : {"1 04/04/2025 R$ 70,00", "2 04/05/2025 R$ 70,00", "3 04/06/2025 R$ 70,00"})
        EXPECT_TRUE(s.contains(QString::fromLatin1(p))) << p;
}

// The buyer's tax id by its digits (a punctuated CPF has 14 characters) and the registration by the same
// person's kind.
TEST(VendaPrazoDocumentos, KindGoesByTheDigitsOfTheTaxId) {
    // A punctuated CPF has 11 digits and 3 signs, 14 characters in all, as many as a CNPJ has
    // digits, so a test on the plain length would confuse them. The numbers print as they were
    // given, with or without punctuation. ISENTA stays as typed; only an empty value turns into
    // ISENTO.
    const struct {
        const char *cpf, *rg, *documento, *registro;
    } casos[] = {
        {"123.456.789-09", "12.345.678-9", "CPF: 123.456.789-09", "RG: 12.345.678-9"},
        {"12345678909", "123456789", "CPF: 12345678909", "RG: 123456789"},
        {"12.345.678/0001-95", "123.456.789.110", "CNPJ: 12.345.678/0001-95", "IE: 123.456.789.110"},
        {"12.345.678/0001-95", "ISENTA", "CNPJ: 12.345.678/0001-95", "IE: ISENTA"},
        {"", "", "CPF/CNPJ: ISENTO", "RG/IE: ISENTO"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(talvex::reports::DocumentoComprador(QString::fromLatin1(c.cpf)),
                  QString::fromLatin1(c.documento));
        // The registration needs the tax id too, as that alone decides between RG and IE.
        EXPECT_EQ(talvex::reports::RegistroComprador(QString::fromLatin1(c.cpf), QString::fromLatin1(c.rg)),
                  QString::fromLatin1(c.registro));
    }
}

} // namespace
