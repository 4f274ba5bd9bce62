// The sale printouts (A4 and layout L1) of sales on the test cluster, read back from their PDFs.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/rel_venda.h"
#include "test_db.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::OpcoesRelVenda;
using talvex::reports::Tfrmrelvenda;
using talvex::reports::TFrmReportSaidasL1;

namespace {

// The suite shares one database of three sales, and each test gets its own connection, an opened
// company query and an ini file. venda() runs the A4 printout with the given options, saves it to
// one fixed file and returns its text; the checks on the sheet size read that same file
// afterwards. The L1 test builds its own printout because it also prints straight to a file. The
// test of the compact option changes the shared company row and puts it back.
class RelVendaTest : public ::testing::Test {
protected:
    // The figures of sale 700 fit together: the items give 9.17 + 120.00 = 129.17, and so do the
    // instalments 43.05 + 43.06 + 43.06. Only the first instalment is paid. Sale 702 exists just
    // to add an open amount for the same customer.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda"));
        // Sale 700 due on a Friday with delivery address and notes, two items and three instalments; sale 701
        // without either text. The customer owes 40.00 more on sale 702.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "CIDADE", "UF") VALUES )"
            R"((1, 'LOJA EXEMPLO LTDA', '12.345.678/0001-95', 'Curitiba', 'PR'); )"
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (4106902, 'Curitiba', 'PR'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RG", "RUA", "NUMERO", "BAIRRO", "CEP", )"
            R"("CODCIDADE", "UF", "TEL", "ENDERECO_ENTREGA") VALUES (5, 'JOAO', 'JOAO DA SILVA', '123.456.789-09', )"
            R"('1234567', 'RUA XV', '10', 'CENTRO', '80020-000', 4106902, 'PR', '41 3333-0000', 'RUA DA OBRA, 99'), )"
            R"((6, 'MARIA', 'MARIA SOUZA', NULL, NULL, 'RUA A', '1', 'BATEL', '80420-000', 4106902, 'PR', NULL, NULL); )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (2, 'CARLOS'); )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES (3, 'CREDIARIO 3X'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (10, 'CIMENTO', 'SC'), (11, 'AREIA', 'M3'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "CODORC", "DATA", "VCTO_DUPLICATA", "SUBTOTAL", )"
            R"("DESCONTO", "DESCVALOR", "TOTAL", "DADOSADIC") VALUES )"
            R"((700, 5, 2, 88, '2025-03-03 10:00', '2025-03-14', 129.17, 0, 0, 129.17, 'ENTREGAR PELA MANHA'), )"
            R"((701, 6, NULL, NULL, '2025-03-03 11:00', '2025-03-20', 20, 10, 2, 18, NULL), )"
            R"((702, 5, 2, NULL, '2025-02-01', NULL, 40, 0, 0, 40, NULL); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "COMPLEMENTO", "UNIDADE", )"
            R"("ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (700, 1, 10, 'CIMENTO CP II 50KG', NULL, 'SC', 2.75, 3.333), )"
            R"((700, 2, 11, 'AREIA MEDIA', 'LAVADA', 'M3', 4, 30), (701, 1, 10, 'CIMENTO CP II 50KG', NULL, 'SC', 1, 20); )"
            R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "VCTO", "VALOR", "VALORPAGO", "NP", "TIPOPAGTO", )"
            R"("CODFORMAPAGTO", "PAGTOEFETIVADO") VALUES )"
            R"((700, 5, 1, '2025-03-14', 43.05, 43.05, 1, 'DINHEIRO', 3, 'S'), )"
            R"((700, 5, 2, '2025-04-14', 43.06, 0, 0, 'BOLETO', 3, 'N'), )"
            R"((700, 5, 3, '2025-05-14', 43.06, 0, 0, 'BOLETO', 3, 'N'), )"
            R"((702, 5, 1, '2025-03-01', 40, 0, 0, 'BOLETO', 3, 'N'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    // The company row is selected and opened here, before a printout receives the query. The
    // connection comes first because the query uses its raw pointer.
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        empresa = std::make_unique<TDBQuery>(conexao.get());
        empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
        empresa->Open();
        ini = std::make_unique<TMemIniFile>(dir.filePath(QStringLiteral("Talvex.ini")));
    }
    // Every printout of a test goes to this path, so the file holds the latest one.
    QString pdf() const { return dir.filePath(QStringLiteral("venda.pdf")); }
    // Without options the call gives the full copy. The text is returned by value and stays valid
    // when the next call overwrites the PDF.
    QString venda(int codVenda, const OpcoesRelVenda& o = {}) {
        Tfrmrelvenda rel(*conexao, *empresa, *ini);
        rel.SalvarPdf(rel.Montar(codVenda, o), pdf());
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf())).join(u'\n');
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> empresa;
    std::unique_ptr<TMemIniFile> ini;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelVendaTest::s_db;

// The e-mail copy: every block, both footers, the due date in words of its own weekday, 2.75 at 3.333
// giving 9.17 with the quantity as a whole number, the instalments two to a row, the balance with its minus.
TEST_F(RelVendaTest, FullPrintoutOfASale) {
    const QString t = venda(700);
    // The line total comes from the stored 2.75 and 3.333, not from the printed 3 and 3,33, which
    // would give 9,99. The sum of the quantities keeps its decimals: 2.75 + 4 = 6,75. The balance
    // covers all the customer's open instalments, not just those of this sale: 43.06 + 43.06 +
    // 40.00 = 126,12.
    for (const char* esperado : {
             "Saída: 000700 Proposta: 88 Vendedor: CARLOS 03/03/2025",
             "Cód. Cli.: 000005 Cliente: JOAO DA SILVA Telefone: 41 3333-0000",
             "Logradouro: RUA XV, 10 Bairro: CENTRO",
             "CPF/CNPJ: 123.456.789-09 RG/IE: 1234567 Cidade: Curitiba U.F.: PR CEP: 80020-000",
             "Endereco Entrega: RUA DA OBRA, 99",
             "Obs: ENTREGAR PELA MANHA",
             "Forma Pagto: CREDIARIO 3X Saldo: - R$ 126,12",
             "1 14/03/2025 R$ 43,05 DINHEIRO 2 14/04/2025 R$ 43,06 BOLETO",
             "3 14/05/2025 R$ 43,06 BOLETO",
             "Qtde Descrição Vl. Unit. Vl. Total Cód. Prod. Un.",
             "3 CIMENTO CP II 50KG R$ 3,33 R$ 9,17 10 SC",
             "4 AREIA MEDIA R$ 30,00 R$ 120,00 11 M3",
             "LAVADA",
             "6,75 Sub-Total: R$ 129,17 Desc. (%): 0,00 Desc. (R$): R$ 0,00 TOTAL: R$ 129,17",
             "Pedido: 000700 Vencimento: Sexta-feira, 14 de Março de 2025",
             "Em Sexta-feira, 14 de Março de 2025, pagarei por esta única via de NOTA PROMISSÓRIA",
             "A LOJA EXEMPLO LTDA, INSCRITO NO CNPJ N° 12.345.678/0001-95",
             "Pagável em: Curitiba - PR Curitiba - PR, Sexta-feira, 14 de Março de 2025",
             "Emitente: JOAO DA SILVA",
         })
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ass. Cliente: ____"))) << t.toStdString();
}

// What each option takes away, and only that.
TEST_F(RelVendaTest, OptionsHideOnlyTheirBlocks) {
    // Hiding the values concerns the item rows alone.
    OpcoesRelVenda semValor;
    semValor.OcultarValor = true;
    const QString t = venda(700, semValor);
    EXPECT_FALSE(t.contains(QStringLiteral("Vl. Unit."))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("R$ 9,17")));
    // With both value columns gone, the product code follows the description directly in the text.
    EXPECT_TRUE(t.contains(QStringLiteral("3 CIMENTO CP II 50KG 10 SC"))) << t.toStdString();
    // The sale total and the instalment amounts must survive the option.
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL: R$ 129,17")));
    EXPECT_TRUE(t.contains(QStringLiteral("1 14/03/2025 R$ 43,05 DINHEIRO")));

    OpcoesRelVenda tela; // as the sale screen asks: no instalments, neither footer
    tela.ExibirParcelas = false;
    tela.OcultarPromissoria = tela.OcultarEmissao = true;
    const QString s = venda(700, tela);
    EXPECT_FALSE(s.contains(QStringLiteral("Parc."))) << s.toStdString();
    // The second due date is the one to look for: the first, 14/03/2025, is also the due date of
    // the sale and could print outside the instalments.
    EXPECT_FALSE(s.contains(QStringLiteral("14/04/2025")));
    EXPECT_FALSE(s.contains(QStringLiteral("PROMISSÓRIA")));
    EXPECT_FALSE(s.contains(QStringLiteral("Pagável em")));
    // The item values are still there, as this set of options leaves OcultarValor alone.
    EXPECT_TRUE(s.contains(QStringLiteral("R$ 9,17")));

    // Without delivery address and notes neither band prints; without instalments no header either.
    const QString v = venda(701);
    EXPECT_FALSE(v.contains(QStringLiteral("Endereco Entrega"))) << v.toStdString();
    EXPECT_FALSE(v.contains(QStringLiteral("Obs:")));
    EXPECT_FALSE(v.contains(QStringLiteral("Forma Pagto")));
    // The stored 10 percent of 20,00 is the 2,00 taken off, which leaves 18,00.
    EXPECT_TRUE(v.contains(QStringLiteral("Desc. (%): 10,00 Desc. (R$): R$ 2,00 TOTAL: R$ 18,00")))
        << v.toStdString();
}

// The compact option: the 209 x 140 mm sheet, no percentage and no signature line, the small page footer.
TEST_F(RelVendaTest, CompactOptionPrintsOnTheSmallSheet) {
    // The option belongs to the company, not to OpcoesRelVenda, so it has to be set in the table
    // before venda() builds the printout.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_IMPRESSAO_COMPACTA" = true)"));
    const QString t = venda(701);
    // The option is switched off before the checks, since the other tests share this row and
    // expect the A4 layout. The PDF is already written, so its size can still be read below.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_IMPRESSAO_COMPACTA" = false)"));
    const QString tamanho = reporttest::pdfPageSize(pdf());
    // The size is given in points of 1/72 inch: 209 mm are 592.4 and 140 mm are 396.9. Comparing
    // only the leading digits leaves room for rounding.
    EXPECT_TRUE(tamanho.startsWith(QStringLiteral("592")) && tamanho.contains(QStringLiteral(" x 39")))
        << tamanho.toStdString();
    // Sale 701 does have a percentage of 10, so the gap after the label shows that the layout
    // leaves it out and not that the value is missing.
    EXPECT_TRUE(
        t.contains(QStringLiteral("Sub-Total: R$ 20,00 Desc. (%): Desc. (R$): R$ 2,00 TOTAL: R$ 18,00")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Ass. Cliente")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Saída: 000701")));
}

TEST_F(RelVendaTest, MissingSaleStopsWithAMessage) {
    Tfrmrelvenda rel(*conexao, *empresa, *ini);
    try {
        // Montar is called directly because the refusal has to come while the report is being
        // built, before there is anything to save.
        rel.Montar(999, {});
        // Reached only if Montar returns normally; without it the test would pass when no
        // exception is thrown.
        FAIL() << "no sale";
    } catch (const talvex::reports::ERelatorio& e) {
        // The message has to name the sale that was asked for.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("999"))) << e.Message().toStdString();
    }
}

// Quantity times price at four decimals, to the cent with halves to the even cent.
TEST(RelVendaTotalItem, RoundsHalvesToTheEvenCent) {
    // The products 0.025 and 0.045 go down to 0.02 and 0.04, where plain rounding up of halves
    // would give 0.03 and 0.05; 0.035 goes up to 0.04. Taking four decimals first matters because
    // a double holds 0.05 only approximately, and the leftover could tip an exact half to the
    // wrong side. 0.3705 is no half and simply becomes 0.37.
    const struct {
        double qtde, preco, total;
    } casos[] = {
        {2.75, 3.333, 9.17}, {0.5, 0.05, 0.02}, {0.5, 0.07, 0.04}, {1.5, 0.03, 0.04}, {3, 0.1235, 0.37}};
    for (const auto& c : casos)
        EXPECT_EQ(talvex::reports::TotalItem(c.qtde, c.preco), Currency(c.total))
            << c.qtde << " x " << c.preco;
}

// Layout L1: its own small sheet, the quantity with three decimals, "PG: " per instalment; as a PDF and
// straight to a printer file.
TEST_F(RelVendaTest, LayoutL1OnItsSmallSheet) {
    // One object serves both outputs. ImprimirDireto gets only the file name and no report, so
    // Montar has to come before it.
    TFrmReportSaidasL1 rel(*conexao, *empresa, *ini);
    talvex::report::Report& r = rel.Montar(700);
    rel.SalvarPdf(r, pdf());
    const QString impressora = dir.filePath(QStringLiteral("impressora.pdf"));
    rel.ImprimirDireto(impressora);
    const QString tamanho = reporttest::pdfPageSize(pdf());
    // 131 mm are 371.3 points and 139 mm are 394.0, again compared by their leading digits.
    EXPECT_TRUE(tamanho.startsWith(QStringLiteral("371")) && tamanho.contains(QStringLiteral(" x 394")))
        << tamanho.toStdString();
    // The printer keeps its own sheet (emulation forced): the form lies unscaled in its top-left 131 x 139
    // mm.
    ASSERT_TRUE(QFileInfo::exists(impressora));
    const auto palavras = reporttest::pdfWords(impressora, 1);
    // Finding a known word first makes sure that the page has text; with an empty list the loop
    // below would check nothing and pass.
    ASSERT_NE(reporttest::findWord(palavras, QStringLiteral("Materiais")), nullptr);
    // Word boxes are in points, so the limits are converted from millimetres. The right and bottom
    // edges are enough to show that nothing was enlarged or moved beyond the form.
    for (const auto& w : palavras)
        EXPECT_TRUE(w.xMax <= reporttest::mmToPt(131) && w.yMax <= reporttest::mmToPt(139))
            << w.text.toStdString();
    const QString t = reporttest::linhasDoTexto(reporttest::pdfText(pdf())).join(u'\n');
    // This text comes from the saved PDF, not from the printer file. Unlike the A4 copy, L1 prints
    // the sale number without leading zeros and the customer's NOME instead of RAZAOSOC. The S
    // after "PG:" is the paid mark of instalment 1, and 2,750 still gives the same 9,17.
    for (const char* esperado :
         {"Orçamento de Materiais", "Pedido: 700", "Cliente: JOAO Vendedor: CARLOS",
          "Endereço: RUA XV 10 Bairro: CENTRO", "1 14/03/2025 R$ 43,05 DINHEIRO PG: S",
          "2,750 CIMENTO CP II 50KG R$ 3,33 R$ 9,17", "TOTAL: R$ 129,17", "Assinatura do Cliente:____"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

} // namespace
