// The receipts of money received and paid on instalments of the test cluster, read back from their PDFs.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/finance/rel_comp_pag.h"
#include "reports/finance/rel_comp_rec.h"
#include "test_db.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using talvex::reports::OrigemRecibo;
using talvex::reports::PedidoReciboPago;
using talvex::reports::PedidoReciboRecebido;
using talvex::reports::Tfrmrelcomppag;
using talvex::reports::Tfrmrelcomprec;

namespace {

// The tests only read the seeded instalments. What they do change is the option columns of the
// company row, and each one switches its option off again for those that follow.
class RecibosTest : public ::testing::Test {
protected:
    // The paid amounts follow value less discount plus addition: 150 - 5 = 145 for instalment 2 of
    // sale 500, 150 + 2.5 = 152.5 for instalment 3, 300 - 10 = 290 for the first of purchase 900.
    // Payable 40 has only the rows numbered 2 and 5, so a count of rows would not give the 5 its
    // receipt shows. The blank, empty and NULL notes and telephones are there on purpose: the
    // receipts must leave no label or gap for them.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-comp-rec"));
        // Sale 500 in four instalments (the fourth still open, 150.00 owed); a stand-alone receivable of
        // another customer; service order 77 in two. Purchase 900 in three; stand-alone payable 40 in five
        // beside payable 41 in two.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "RG", "TIPO_LOGRADOURO", "LOGRADOURO", "NUMERO", )"
            R"("BAIRRO", "CEP", "TEL", "EMAIL", "CIDADE", "UF") VALUES (1, 'LOJA EXEMPLO LTDA', '12.345.678/0001-95', )"
            R"('9012345678', 'RUA', 'MARECHAL DEODORO', '500', 'CENTRO', '80010-010', '41 3030-4040', )"
            R"('contato@lojaexemplo.com.br', 'Curitiba', 'PR'); )"
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (4106902, 'Curitiba', 'PR'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "CPF", "RUA", "NUMERO", "BAIRRO", "CEP", "CODCIDADE", )"
            R"("TEL", "TEL2", "TEL3") VALUES (5, 'JOAO DA SILVA', '123.456.789-09', 'RUA XV', '10', 'CENTRO', )"
            R"('80020-000', 4106902, '41 3333-0000', '', '41 99999-0000'), )"
            R"((6, 'ACME COMERCIO LTDA', '12.345.678/0001-95', 'AV BRASIL', '200', 'BATEL', '80420-000', )"
            R"(4106902, '41 3222-1111', NULL, NULL); )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES (3, 'CREDIARIO 4X'), )"
            R"((4, 'ENTRADA + 1'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODFORMAPAGTO") VALUES (500, 5, 3); )"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODFORMAPAGTO") VALUES (77, 5, 4); )"
            R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODVENDA", "CODREC_AVULSO", "CODSERV", "CODCLI", )"
            R"("PARCELA", "VCTO", "VALOR", "VALORPAGO", "DESC_VALOR", "VALOR_ACRES", "NP", "TIPOPAGTO", "NF", "OBS", )"
            R"("DESCRICAO") VALUES )"
            R"((1, 500, NULL, NULL, 5, 1, '2025-01-10', 150, 150, 0, 0, 1, 'DINHEIRO', '1234', 'PAGO NO CAIXA', 'ENTRADA'), )"
            R"((2, 500, NULL, NULL, 5, 2, '2025-02-10', 150, 145, 5, 0, 1, 'CHEQUE', '1234', '   ', 'SEGUNDA'), )"
            R"((3, 500, NULL, NULL, 5, 3, '2025-03-10', 150, 152.5, 0, 2.5, 1, 'DINHEIRO', '1234', 'COM JUROS', NULL), )"
            R"((4, 500, NULL, NULL, 5, 4, '2025-04-10', 150, 0, 0, 0, 0, NULL, '1234', NULL, NULL), )"
            R"((5, NULL, 30, NULL, 6, 1, '2025-03-01', 80, 80, 0, 0, 1, 'PIX', NULL, NULL, NULL), )"
            R"((6, NULL, NULL, 77, 5, 1, '2025-03-05', 90, 90, 0, 0, 1, 'DINHEIRO', NULL, 'NAO IMPRIME', NULL), )"
            R"((7, NULL, NULL, 77, 5, 2, '2025-04-05', 90, 0, 0, 0, 1, NULL, NULL, NULL, NULL); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC", "CPF", "RUA", "BAIRRO", "CEP", "CODCIDADE", "TEL", )"
            R"("TEL2") VALUES (8, 'DISTRIBUIDORA SUL LTDA', '98.765.432/0001-10', 'RUA DAS FLORES', 'PORTAO', )"
            R"('81070-000', 4106902, '41 3555-0000', '41 3555-0001'); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "CODFORMAPAGTO") VALUES (900, 3); )"
            R"(INSERT INTO "VCTOCOMPRA" ("ID_VCTOCOMPRA", "CODCOMPRA", "CODPAG_AVULSO", "CODFORN", "PARCELA", )"
            R"("VCTO", "VALOR", "VALORPAGO", "DESC_VALOR", "NP", "TIPOPAGTO", "NF", "OBS", "DESCRICAO") VALUES )"
            R"((1, 900, NULL, 8, 1, '2025-02-01', 300, 290, 10, 1, 'BOLETO', '5555', 'PAGO NO BANCO', 'MERCADORIA'), )"
            R"((2, 900, NULL, 8, 2, '2025-03-01', 300, 300, 0, 1, 'BOLETO', '5555', 'EM DIA', 'FRETE INCLUSO'), )"
            R"((3, 900, NULL, 8, 3, '2025-04-01', 300, 0, 0, 0, NULL, '5555', NULL, NULL), )"
            R"((4, NULL, 40, 8, 2, '2025-03-15', 70, 0, 0, 0, NULL, NULL, NULL, NULL), )"
            R"((5, NULL, 40, 8, 5, '2025-06-15', 70, 0, 0, 0, NULL, NULL, NULL, NULL), )"
            R"((6, NULL, 41, 8, 9, '2025-06-15', 70, 0, 0, 0, NULL, NULL, NULL, NULL))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        empresa = std::make_unique<TDBQuery>(conexao.get());
        empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
        empresa->Open();
        ini = std::make_unique<TMemIniFile>(dir.filePath(QStringLiteral("Talvex.ini")));
    }
    // Sets a boolean option on the company row by its column name. The UPDATE has no WHERE because
    // the fixture seeds a single company. The name goes into the statement as text, so pass a
    // plain column name. The receipt printed next must follow the change although the company
    // query is already open.
    void opcao(const char* coluna, bool ligada) {
        s_db->exec(
            QStringLiteral(R"(UPDATE "CADEMP" SET "%1" = %2)")
                .arg(QString::fromLatin1(coluna), ligada ? QStringLiteral("true") : QStringLiteral("false")));
    }
    QString pdf() const { return dir.filePath(QStringLiteral("recibo.pdf")); }
    // Builds a new printout for each receipt and reads its text back from the file, which the next
    // call overwrites. The ids in the request are those of VCTOVENDA rows, not instalment numbers.
    QStringList recebido(const PedidoReciboRecebido& pedido) {
        Tfrmrelcomprec rel(*conexao, *empresa, *ini);
        // The heading prints the date in words with its weekday, so a fixed day keeps the expected
        // text constant: 5 March 2025 is a Wednesday, "Quarta-feira".
        rel.Hoje = QDate(2025, 3, 5);
        rel.SalvarPdf(rel.Montar(pedido), pdf());
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf()));
    }
    // The counterpart for money paid: here the ids are those of VCTOCOMPRA rows and the other
    // number is the supplier's code.
    QStringList pago(const PedidoReciboPago& pedido) {
        Tfrmrelcomppag rel(*conexao, *empresa, *ini);
        rel.Hoje = QDate(2025, 3, 5);
        rel.SalvarPdf(rel.Montar(pedido), pdf());
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf()));
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> empresa;
    std::unique_ptr<TMemIniFile> ini;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RecibosTest::s_db;

// Gives the lines from the first one equal to inicio down to the end. When there is none it
// returns a single line naming what was sought, so the comparison fails with a readable message.
QStringList apos(const QStringList& linhas, const QString& inicio) {
    const int i = int(linhas.indexOf(inicio));
    return i < 0 ? QStringList{QStringLiteral("(missing) ") + inicio} : linhas.mid(i);
}

// pdftotext reads the centred "3 / 4" as "3/4".

// Selected as 3, 1, 2: the lines come in that order, each with its own notes (a blank observation prints
// nothing), the sums over all three and the customer's balance of the open fourth.
TEST_F(RecibosTest, SelectedInstalmentsPrintInSelectionOrderWithOneTotalsLine) {
    const QStringList l = recebido({OrigemRecibo::Recebimentos, {3, 1, 2}, 5, 1});
    EXPECT_TRUE(l.contains(
        QStringLiteral("COMPROVANTE DE RECEBIMENTO Curitiba/PR, Quarta-feira, 5 de Março de 2025")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Cod. Cli.: 5 Cliente: JOAO DA SILVA CPF: 123.456.789-09")));
    EXPECT_TRUE(l.contains(QStringLiteral("Logradouro: RUA XV, 10 Bairro: CENTRO")));
    // The second telephone is an empty string in the customer's row, and the first and third
    // follow each other without a gap.
    EXPECT_TRUE(l.contains(
        QStringLiteral("Cidade: Curitiba UF: PR CEP: 80020-000 Fones: 41 3333-0000 41 99999-0000")));
    // Sub-Total is 3 x 150.00 = 450.00; less 5.00 and plus 2.50 it gives the 447.50 received, the
    // same as 152.50 + 150.00 + 145.00. Instalment 3 has no description and instalment 2 only
    // spaces as observation, so each prints one note where instalment 1 prints both. The balance
    // carries a minus sign because the customer owes it.
    const QStringList esperadas{
        QStringLiteral("Saldo Atual: - R$ 150,00"),
        QStringLiteral("Código Parcela Vencimento Valor Valor Pago Tipo Pagto Forma Pagto Nº DOC/NF"),
        QStringLiteral("V500 3/4 10/03/2025 R$ 150,00 R$ 152,50 DINHEIRO CREDIARIO 4X 1234"),
        QStringLiteral("Observação: COM JUROS"),
        QStringLiteral("V500 1/4 10/01/2025 R$ 150,00 R$ 150,00 DINHEIRO CREDIARIO 4X 1234"),
        QStringLiteral("Observação: PAGO NO CAIXA"),
        QStringLiteral("Descrição: ENTRADA"),
        QStringLiteral("V500 2/4 10/02/2025 R$ 150,00 R$ 145,00 CHEQUE CREDIARIO 4X 1234"),
        QStringLiteral("Descrição: SEGUNDA"),
        QStringLiteral("Sub-Total: R$ 450,00 Desc.: R$ 5,00 Acrésc.: R$ 2,50 TOTAL RECEBIMENTO: R$ 447,50"),
        QStringLiteral("_________________________________________________________"),
        QStringLiteral("LOJA EXEMPLO LTDA"),
    };
    // Compares down to the end of the text, so anything printed after the company's name under the
    // signature line would fail too.
    EXPECT_EQ(apos(l, esperadas.first()), esperadas);
}

// The preview prepares the report again: the sums start over instead of doubling.
TEST_F(RecibosTest, SumsRestartWithEveryPreparation) {
    Tfrmrelcomprec rel(*conexao, *empresa, *ini);
    talvex::report::Report& r = rel.Montar({OrigemRecibo::Recebimentos, {1, 2}, 5, 1});
    // Prepared twice on purpose: sums carried over from the first pass would read 590 and 600
    // instead of 295 and 300.
    rel.Preparar(r);
    rel.Preparar(r);
    // 150 + 145; the 5 missing from the subtotal of 300 are the discount on instalment 2.
    EXPECT_EQ(rel.Somas.total_pago, Currency(295));
    EXPECT_EQ(rel.Somas.subtotal, Currency(300));
}

// The open instalment has no payment type, so the form of payment follows the R$ 0,00 directly in
// the text.
TEST_F(RecibosTest, NothingPaidPrintsNoTotalsLine) {
    const QStringList l = recebido({OrigemRecibo::Recebimentos, {4}, 5, 1});
    EXPECT_TRUE(l.contains(QStringLiteral("V500 4/4 10/04/2025 R$ 150,00 R$ 0,00 CREDIARIO 4X 1234")))
        << l.join(u'\n').toStdString();
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("TOTAL RECEBIMENTO")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Observação")));
}

// The balance line by what the customer owes; the option removes it. The tax id's kind goes by its digits.
TEST_F(RecibosTest, BalanceLineAndTaxIdFollowTheCustomer) {
    // The field parcela holds the row's id: 5 is the single instalment of receivable 30. A null
    // saldo means that no balance line may appear at all, not even one of zero. Eleven digits in
    // the tax number give the CPF label and fourteen the CNPJ one.
    const struct {
        int codCli, parcela;
        bool semSaldo;
        const char *saldo, *documento;
    } casos[] = {
        {5, 1, false, "Saldo Atual: - R$ 150,00", "CPF: 123.456.789-09"},
        {6, 5, false, "Saldo Atual: R$ 0,00", "CNPJ: 12.345.678/0001-95"},
        {6, 5, true, nullptr, "CNPJ: 12.345.678/0001-95"},
    };
    for (const auto& c : casos) {
        // Set on each pass, off as well as on, so a case does not depend on the one before it.
        opcao("OPCAO_RECIBO_SEM_SALDO", c.semSaldo);
        const QString texto = recebido({OrigemRecibo::Recebimentos, {c.parcela}, c.codCli, 1}).join(u'\n');
        if (c.saldo)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.saldo))) << c.codCli << "\n"
                                                                    << texto.toStdString();
        else
            EXPECT_FALSE(texto.contains(QStringLiteral("Saldo Atual"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.documento))) << texto.toStdString();
    }
    // The last case leaves the option on, and the tests that follow share the company row.
    opcao("OPCAO_RECIBO_SEM_SALDO", false);
}

// A stand-alone receivable reads "R" and counts its own instalments.
TEST_F(RecibosTest, StandAloneReceivableShowsItsOwnCode) {
    // The receivable has one row, hence 1/1. It belongs to no sale and has no document number, so
    // the line ends with the payment type.
    const QStringList l = recebido({OrigemRecibo::Recebimentos, {5}, 6, 1});
    EXPECT_TRUE(l.contains(QStringLiteral("R30 1/1 01/03/2025 R$ 80,00 R$ 80,00 PIX")))
        << l.join(u'\n').toStdString();
}

// A service order's instalment: "S" + the order, the order's own last instalment and form of payment, and
// none of the notes.
TEST_F(RecibosTest, ServiceOrderInstalmentShowsTheOrder) {
    // The 2 in 1/2 comes from the order's other row, which was not selected and adds nothing to
    // the totals.
    const QStringList l = recebido({OrigemRecibo::OrdemServico, {6}, 5, 1});
    EXPECT_TRUE(l.contains(QStringLiteral("S77 1/2 05/03/2025 R$ 90,00 R$ 90,00 DINHEIRO ENTRADA + 1")))
        << l.join(u'\n').toStdString();
    // The row does have this observation, so its absence shows that receipts of service orders
    // leave notes out.
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("NAO IMPRIME")));
    EXPECT_TRUE(l.contains(
        QStringLiteral("Sub-Total: R$ 90,00 Desc.: R$ 0,00 Acrésc.: R$ 0,00 TOTAL RECEBIMENTO: R$ 90,00")));
}

// The compact sheet: 209 x 140 mm, the letterhead in two lines and no logo even when one is set.
TEST_F(RecibosTest, CompactOptionPrintsOnTheSmallSheetWithoutLogo) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(arquivo));
    // The logo is named here by the key without a tax number.
    ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL"), arquivo);
    // Called on the spot: it prints a full-size receipt first and then lists the pictures of that
    // file, before the compact receipt overwrites it.
    const QString imagens = [&] {
        recebido({OrigemRecibo::Recebimentos, {1}, 5, 1});
        return QString::fromUtf8(
            reporttest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()}));
    }();
    // The listing opens with two heading lines, so three or more mean a picture. Without this
    // check the compact sheet could pass merely because the logo was never found.
    ASSERT_GE(imagens.split(u'\n', Qt::SkipEmptyParts).size(), 3) << "the full letterhead prints the logo";

    opcao("OPCAO_IMPRESSAO_COMPACTA", true);
    const QStringList l = recebido({OrigemRecibo::Recebimentos, {1}, 5, 1});
    // Switched off right after printing and before the checks, so the shared row is restored
    // whatever they find.
    opcao("OPCAO_IMPRESSAO_COMPACTA", false);
    // 209 mm are about 592.4 points and 140 mm about 396.9. Only the leading digits are compared,
    // which leaves room for rounding.
    const QString tamanho = reporttest::pdfPageSize(pdf());
    EXPECT_TRUE(tamanho.startsWith(QStringLiteral("592")) && tamanho.contains(QStringLiteral(" x 39")))
        << tamanho.toStdString();
    // Two lines are the listing's heading alone: no picture in the file.
    EXPECT_EQ(
        QString::fromUtf8(reporttest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()}))
            .split(u'\n', Qt::SkipEmptyParts)
            .size(),
        2);
    EXPECT_EQ(reporttest::pdfPages(pdf()), 1);
    EXPECT_TRUE(l.contains(
        QStringLiteral("COMPROVANTE DE RECEBIMENTO Curitiba/PR, Quarta-feira, 5 de Março de 2025")))
        << l.join(u'\n').toStdString();
}

// Two instalments of one purchase, each followed by its observation and then its description.
TEST_F(RecibosTest, PaymentReceiptListsPurchaseInstalmentsWithTheirNotes) {
    const QStringList l = pago({{1, 2}, 8});
    EXPECT_TRUE(
        l.contains(QStringLiteral("COMPROVANTE DE PAGAMENTO Curitiba/PR, Quarta-feira, 5 de Março de 2025")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(
        QStringLiteral("Cód. Forn.: 8 Fornecedor: DISTRIBUIDORA SUL LTDA CPF/CNPJ: 98.765.432/0001-10")));
    EXPECT_TRUE(l.contains(
        QStringLiteral("Cidade: Curitiba U.F.: PR CEP: 81070-000 Telefone: 41 3555-0000 41 3555-0001")));
    // Payment lines have one more amount than those of the other receipt: the discount, between
    // the form of payment and the document number. The sums are 300.00 + 300.00 = 600.00, less
    // 10.00, which gives the 590.00 paid.
    const QStringList esperadas{
        QStringLiteral("C900 1/3 01/02/2025 R$ 300,00 R$ 290,00 BOLETO CREDIARIO 4X R$ 10,00 5555"),
        QStringLiteral("Observação: PAGO NO BANCO"),
        QStringLiteral("Descrição: MERCADORIA"),
        QStringLiteral("C900 2/3 01/03/2025 R$ 300,00 R$ 300,00 BOLETO CREDIARIO 4X R$ 0,00 5555"),
        QStringLiteral("Observação: EM DIA"),
        QStringLiteral("Descrição: FRETE INCLUSO"),
        QStringLiteral("Sub-Total: R$ 600,00 Desc.: R$ 10,00 Acrésc.: R$ 0,00 TOTAL PAGAMENTO: R$ 590,00"),
        QStringLiteral("_____________________________________________________________"),
        QStringLiteral("DISTRIBUIDORA SUL LTDA"),
    };
    EXPECT_EQ(apos(l, esperadas.first()), esperadas);
    // Unlike the receipt of money received, this one has no balance line.
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Saldo")));
}

// A stand-alone payable: "D" + its code and its own highest instalment (not payable 41's); unpaid, no totals.
TEST_F(RecibosTest, PaymentReceiptOfAStandAlonePayable) {
    // Row 4 is instalment 2 of payable 40. With no payment type, form of payment or document
    // number, the three amounts end the line: value, paid and discount.
    const QStringList l = pago({{4}, 8});
    EXPECT_TRUE(l.contains(QStringLiteral("D40 2/5 15/03/2025 R$ 70,00 R$ 0,00 R$ 0,00")))
        << l.join(u'\n').toStdString();
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("TOTAL PAGAMENTO")));
}

// The receipt of three instalments in the preview window the "&Recibo" button opens, sized to the laptop
// display (drawn for the screenshots when TALVEX_SCREENSHOTS names a folder).
TEST_F(RecibosTest, ThePreviewShowsTheReceiptOnTheLaptopDisplay) {
    Tfrmrelcomprec rel(*conexao, *empresa, *ini);
    rel.Hoje = QDate(2025, 3, 5);
    talvex::report::Report& r = rel.Montar({OrigemRecibo::Recebimentos, {3, 1, 2}, 5, 1});
    QString titulo;
    // Queued before Visualizar, which blocks while its window is open; the timer then fires inside
    // the window's own event loop. Capturing the locals by reference works because the function is
    // still waiting at that point.
    QTimer::singleShot(0, [&] {
        // The cast gives null when no modal window is active or it is of another kind; titulo then
        // stays empty and the check on it fails.
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        titulo = dlg->windowTitle();
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            dlg->resize(1366, 740);
            if (auto* view = dlg->findChild<QPrintPreviewWidget*>())
                view->fitToWidth();
            // Lets the new size and zoom be laid out and drawn before the window is grabbed.
            QApplication::processEvents();
            dlg->grab().save(
                QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("recibo_preview.png")));
        }
        // Closes the window, which lets Visualizar return and the test go on.
        dlg->reject();
    });
    rel.Visualizar(r);
    EXPECT_EQ(titulo, QStringLiteral("Comprovante de Pagamento"));
    // Three instalments with their notes still fit on a single page.
    EXPECT_EQ(r.PageCount(), 1);
}

} // namespace
