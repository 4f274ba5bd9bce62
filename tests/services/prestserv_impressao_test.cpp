// The service-order document's printouts: the receipt-printer copy on the device pack's printer writing to
// a file, read back by its decoder, and the buttons that hand the order to the report printouts and the
// e-mail dialog.
#include "escpos_decoder.h"
#include "golden.h"
#include "pos_file_printer.h"
#include "servicos_fixture.h"
#include "tests/platform/report/report_tools.h"

#include "app/telas_servicos.h"
#include "comm/email_documento.h"
#include "services/frm_cons_prestserv.h"

#include "data/utils.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "sales/venda_impressos.h"
#include "services/comprovante_pos_servico.h"
#include "services/frm_prestserv.h"
#include "services/frm_prestserv2.h"
#include "services/impressos_documento_os.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <tuple>

namespace talvex::test {
namespace {

// Fixed so that the receipt's bytes can be compared with a stored file. The 9 seconds and the
// month 3 also show the zero padding: the receipt reads 10/03/2026 14:05:09.
const QDateTime kEmissaoPos(QDate(2026, 3, 10), QTime(14, 5, 9));

// The decoded commands of one kind ("cut:", "logo:", ...).
QStringList comandos(const QStringList& decodificado, const char* tipo) {
    // The ^ anchors the match at the start of an entry, so a printed line ("text:...") that
    // happens to contain "cut:" is not taken for a cut. `tipo` goes into the pattern unescaped and
    // must hold no regular expression characters that are not meant as such.
    return decodificado.filter(QRegularExpression(QLatin1Char('^') + QLatin1String(tipo)));
}

// Sets up the company, customers and products once for the suite and order 70 before each test. A
// test prints through imprimir() and then looks at the returned plain text or, for cuts, bar
// codes, alignment and fonts, at `decodificado`.
class ComprovantePosTest : public ServicosTest {
protected:
    // The base call comes first because the statements run on s_db. Customer 4 and product 61
    // carry markup in their names, customer 0 is the walk-in, and product 60 has a description of
    // 37 characters (26 letters, 10 digits, an X), one more than the receipt prints.
    static void SetUpTestSuite() {
        ServicosTest::SetUpTestSuite();
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "LOCAL_PROMISSORIA" = 'SÃO PAULO', "RODAPE_COMPROVANTE" = 'VOLTE SEMPRE', )"
            R"("RG" = '987.654.321.000', "TIPO_LOGRADOURO" = 'AVENIDA', "LOGRADOURO" = 'BRASIL', "NUMERO" = '200', )"
            R"("BAIRRO" = 'JARDINS', "TEL" = '(11)4000-1000', "TEL2" = '(11)97777-6666' WHERE "CODEMP" = 1; )"
            R"(UPDATE "CADCLI" SET "CPF" = '123.456.789-09', "RUA" = 'AVENIDA PAULISTA, 1000', "BAIRRO" = 'BELA VISTA', )"
            R"("CEP" = '01310-100', "TEL" = '(11)2222-1111', "EMAIL" = 'joao@example.com' WHERE "CODCLI" = 1; )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES (0, 'CONSUMIDOR', 'CONSUMIDOR'), )"
            R"((4, 'ZE </corte><e>MAU', 'ZE MAU'); )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES (1, 'A VISTA'), )"
            R"((2, 'CARNE MENSAL EM DUAS PARCELAS IGUAIS SEM JUROS'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODGRUPO") VALUES )"
            R"((60, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789X', 1), (61, '<n>TUBO </corte>', 1))"));
    }
    // The amounts fit together: products 2 x 10 + 1.5 x 2 = 23, services 80, so 103 before the
    // discount of 3 and 100 after it, split into two instalments of 50. Changing one of them means
    // changing the header totals, the instalments and the expected lines too.
    void SetUp() override {
        ServicosTest::SetUp();
        // 70: customer 1, products and a service, a discount and two instalments on the booklet.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "STATUS", "CODFORMAPAGTO", "TOTALVENDA", )"
            R"("TOTALSERV", "DESCVALOR", "ACRESCIMO") VALUES (70, 1, 7, 'EM ABERTO', 2, 23, 80, 3, 0); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((70, 42, 2, 10), (70, 43, 1.5, 2); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (70, 50, 1, 80); )"
            R"(INSERT INTO "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VCTO", "VALOR", "CODFORMAPAGTO", )"
            R"("TIPOPAGTO", "PAGTOEFETIVADO", "COD_BARRA_PARC", "NP") VALUES )"
            R"((70, 1, 1, '2026-04-10', 50, 2, 'CARNE', 'N', '0000700001', 0), )"
            R"((70, 1, 2, '2026-05-10', 50, 2, 'CARNE', 'N', '0000700002', 0))"));
    }

    // Prints order `cod` on a file printer configured as Bematech, the logo on model 4 and the text on
    // model 1 of the ini; the decoded commands land in `decodificado`.
    QString imprimir(int cod, const char* golden = nullptr) {
        // A fresh printer for each call, so bytes() holds one receipt. The order is read, turned
        // into marked-up lines and printed as three separate steps, and the emission time is
        // passed in rather than taken from the clock.
        PosFilePrinter imp(TRUVePosPrinterModelo::ppEscBematech);
        const TUtils utils;
        const QStringList texto = talvex::services::MontarComprovantePosServico(
            talvex::services::LerComprovantePosServico(modulo->trabalho(), cod, 1), kEmissaoPos,
            talvex::sales::ExtensoComprovante::De(utils));
        // Printing changes the printer's settings on the way: it is configured with pc850, yet the
        // decoded receipt selects code page 16. The tuple below proves that model and code page
        // are put back and the port is closed.
        talvex::services::ImprimirComprovantePosServico(imp.p, imp.ini, texto);
        // Left inactive on the model and code page it was configured with.
        EXPECT_EQ(std::make_tuple(imp.p.Modelo(), imp.p.PaginaDeCodigo, imp.p.Ativo()),
                  std::make_tuple(TRUVePosPrinterModelo::ppEscBematech, TRUVePosPaginaCodigo::pc850, false));
        // The byte comparison is for the unmodified order; a test that alters order 70 leaves
        // `golden` null and checks the decoded content instead.
        if (golden)
            expectGolden(QString::fromLatin1(golden), imp.bytes());
        // Two views of the same bytes: the command list keeps alignment, fonts, bar codes and
        // cuts, while the returned text has just what can be read on the paper.
        decodificado = decodeEscPos(imp.bytes());
        return escPosPlainText(imp.bytes());
    }
    // Belongs to the latest imprimir() call, which replaces it; empty before the first one.
    QStringList decodificado;
};

TEST_F(ComprovantePosTest, AnOrderOnTheBookletPrintsItsRowsInstalmentsAndPromissoryNoteInWords) {
    const QString texto = imprimir(70, "receipt_service_order.bin");
    // Comparing whole lists checks the count as well as the content: a second logo, or none, fails
    // here.
    EXPECT_EQ(QStringList{"logo:48,49,1,1"}, comandos(decodificado, "logo:"));
    EXPECT_EQ(QStringList{"cut:partial"}, comandos(decodificado, "cut:"));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("codepage:16"))) << "windows-1252";
    // One bar code per instalment, in instalment order, taken from COD_BARRA_PARC, with the digits
    // printed along with the bars.
    EXPECT_EQ((QStringList{"code128:B:hri:0000700001", "code128:B:hri:0000700002"}),
              comandos(decodificado, "code128:"));
    // Each entry must equal a complete decoded line: the letter after "text:" is the alignment (C
    // centred, L left) and the brackets list the font switches in force. Blanks count: the payment
    // form's line ends after "IGUAIS " with its trailing space. The note falls due on the last
    // instalment's date, 10 May, and is for the full 100, not for one instalment.
    for (const char* linha :
         {"text:C:[]CNPJ: 11.222.333/0001-81  IE: 987.654.321.000", "text:C:[]AVENIDA BRASIL, 200 - JARDINS",
          "text:C:[]Fone: (11)4000-1000/(11)97777-6666  SAO PAULO-SP",
          "text:C:[]OS: 70   Emissao: 10/03/2026 14:05:09", "text:C:[ne]COMPROVANTE DE SERVIÇO",
          "text:L:[n]ITEM CODIGO DESCRICAO", "text:L:[n]QTDE        VL. UNIT.    VL. TOTAL",
          // Products from 1, then services from 1 again.
          "text:L:[]1    42    FILTRO DE OLEO", "text:L:[]2,00   x   R$ 10,00   =   R$ 20,00",
          "text:L:[]2    43    ELEMENTO FILTRANTE", "text:L:[]1,50   x   R$ 2,00   =   R$ 3,00",
          "text:L:[]1    50    MAO DE OBRA", "text:L:[]1,00   x   R$ 80,00   =   R$ 80,00",
          "text:L:[n]SUB TOTAL      DESCONTO     VALOR TOTAL",
          "text:L:[n]R$ 103,00       R$ 3,00       R$ 100,00",
          "text:L:[]Forma de Pagto: CARNE MENSAL EM DUAS PARCELAS IGUAIS ",
          "text:L:[n]1     10/04/2026  R$ 50,00    N",
          // Still centred after the last instalment's bar code, as the markup leaves it.
          "text:C:[n]2     10/05/2026  R$ 50,00    N", "text:C:[n]Cliente: JOAO",
          "text:C:[]CNPJ/CPF: 123.456.789-09", "text:C:[]End.: AVENIDA PAULISTA, 1000",
          "text:C:[]Cidade: SAO PAULO", "text:C:[]Assinatura do Cliente", "text:L:[]Vendedor: ANA",
          "text:C:[n]NOTA PROMISSORIA", "text:L:[]Vencimento: Domingo, 10 de Maio de 2026",
          "text:L:[]Valor: R$ 100,00", "text:L:[]SÃO PAULO, Domingo, 10 de Maio de 2026",
          "text:L:[]Emitente: JOAO", "text:L:[]UF: SPCEP: 01310-100", "text:L:[]VOLTE SEMPRE"})
        EXPECT_TRUE(decodificado.contains(QString::fromUtf8(linha))) << linha << "\n"
                                                                     << decodificado.join('\n').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ou a sua ordem a quantia de cem Reais em moeda corrente deste "
                                              "país.")))
        << texto.toStdString();
    // The note comes after the signature, the company's last line after everything.
    EXPECT_LT(texto.indexOf(QStringLiteral("Vendedor: ANA")),
              texto.indexOf(QStringLiteral("NOTA PROMISSORIA")));
    // Trimmed first, since the bytes after the last line may leave blank lines at the end of the
    // text.
    EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("VOLTE SEMPRE")));
}

// Orders that differ from 70 in one thing each.
struct CasoComprovante {
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    const char* nome;
    const char* sql; // run on top of order 70
    // Substrings of the plain text, in UTF-8. A "\n" inside one ties neighbouring lines together,
    // which is how a missing or extra line between them is noticed. An empty list checks nothing.
    std::vector<const char*> tem, naoTem;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace. Without it
// a failing case would be shown as the struct's raw bytes.
void PrintTo(const CasoComprovante& c, std::ostream* os) {
    *os << c.nome;
}

// WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would not work.
class ComprovantePosCasosTest : public ComprovantePosTest,
                                public ::testing::WithParamInterface<CasoComprovante> {};

TEST_P(ComprovantePosCasosTest, ReceiptFollowsTheOrder) {
    const CasoComprovante& c = GetParam();
    // Runs after SetUp has inserted order 70 and before the receipt is read, so the change is part
    // of what gets printed.
    s_db->exec(QString::fromUtf8(c.sql));
    const QString texto = imprimir(70);
    for (const char* t : c.tem)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    for (const char* t : c.naoTem)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // Whatever the texts hold, the paper is cut once, at the end, and no other font is switched on.
    EXPECT_EQ(QStringList{"cut:partial"}, comandos(decodificado, "cut:"));
    // Together with the single cut above, this puts the cut after all text. A "</corte>" in a
    // customer's name taken as markup would add a cut in the middle of the receipt.
    EXPECT_EQ(decodificado.last(), QStringLiteral("cut:partial"));
}

// The payment form that decides on the promissory note is the instalment's: in FormaDePagamentoUm
// the order's own form stays 2 and the note still disappears, and in UltimaParcelaNaoAVista
// instalment 2 keeps form 2, so it prints. With no instalments the table's heading remains but
// there is no note. Without the discount the subtotal columns go and the note is for 20 + 3 + 80 =
// 103.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprovantePosCasosTest,
    ::testing::Values(
        // The walk-in customer: its name and three line breaks (then the next line), no tax id or address.
        CasoComprovante{"ClienteCodigoZero",
                        R"(UPDATE "SERVICOS" SET "CODCLI" = 0 WHERE "CODSERV" = 70)",
                        {"Cliente: CONSUMIDOR\n\n\n\n_____", "Emitente: CONSUMIDOR"},
                        {"CNPJ/CPF: ", "End.: AVENIDA"}},
        CasoComprovante{"FormaDePagamentoUm",
                        R"(UPDATE "VCTOVENDA" SET "CODFORMAPAGTO" = 1 WHERE "CODSERV" = 70)",
                        {"Vendedor: ANA\n\nVOLTE SEMPRE"},
                        {"NOTA PROMISSORIA", "Pagarei"}},
        // Only the last instalment's payment form counts.
        CasoComprovante{
            "UltimaParcelaNaoAVista",
            R"(UPDATE "VCTOVENDA" SET "CODFORMAPAGTO" = 1 WHERE "CODSERV" = 70 AND "PARCELA" = 1)",
            {"NOTA PROMISSORIA"},
            {}},
        CasoComprovante{"SemParcelas",
                        R"(DELETE FROM "VCTOVENDA" WHERE "CODSERV" = 70)",
                        {"PARC. VENCIMENTO  VALOR      PG"},
                        {"NOTA PROMISSORIA", "10/04/2026"}},
        CasoComprovante{"SemDesconto",
                        R"(UPDATE "SERVICOS" SET "DESCVALOR" = 0 WHERE "CODSERV" = 70)",
                        {"\nVALOR TOTAL\nR$ 103,00", "quantia de Cento e Tres Reais"},
                        {"SUB TOTAL"}},
        CasoComprovante{
            "DescricaoDe37Caracteres",
            R"(UPDATE "SERVITEMVENDA" SET "CODPROD" = 60 WHERE "CODSERV" = 70 AND "CODPROD" = 42)",
            {"1    60    ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n"},
            {"0123456789X"}},
        // Names, descriptions and the company's closing line print as text: none of them cuts the paper
        // or switches the font.
        CasoComprovante{"TextosHostis",
                        R"(UPDATE "SERVICOS" SET "CODCLI" = 4 WHERE "CODSERV" = 70; )"
                        R"(UPDATE "SERVITEM" SET "CODITEM" = 61 WHERE "CODSERV" = 70; )"
                        R"(UPDATE "CADEMP" SET "RODAPE_COMPROVANTE" = '</corte>FIM<e>' WHERE "CODEMP" = 1)",
                        {"Cliente: ZE </corte><e>MAU", "1    61    <n>TUBO </corte>", "</corte>FIM<e>"},
                        {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The exception comes from the read itself, before any line is built, so an unknown number cannot
// lead to a blank receipt on paper.
TEST_F(ComprovantePosTest, AnOrderThatIsNotThereIsSaid) {
    EXPECT_THROW(talvex::services::LerComprovantePosServico(modulo->trabalho(), 99, 1), ERUVeException);
}

// What the document hands over, and a small PDF of it, as a printout would make.
class ImpressosDocumentoGravados : public talvex::services::IImpressosDocumentoOS {
public:
    // Keeps the latest request and overwrites the one before, so a test has to look at Pedido
    // after each click. These calls are not logged in Chamadas, but they do count in Pdfs.
    void OrdemServico(const talvex::services::PedidoImpressaoOS& p) override {
        Pedido = p;
        escrever(QStringLiteral("Ordem de Serviço %1").arg(p.CodServ));
    }
    // The flag is written as 0 or 1, which gives entries such as "comprovante 70 1".
    void ComprovanteServico(int codServ, bool promissoria) override {
        Chamadas << QStringLiteral("comprovante %1 %2").arg(codServ).arg(promissoria);
        escrever(Chamadas.last());
    }
    void ComprovantePagamento(int id, int codCli, int codEmpresa) override {
        Chamadas << QStringLiteral("pagamento %1 %2 %3").arg(id).arg(codCli).arg(codEmpresa);
        escrever(Chamadas.last());
    }
    talvex::services::PedidoImpressaoOS Pedido;
    // Receipts and payment receipts share this one log, so comparing it also checks the order in
    // which they were asked for.
    QStringList Chamadas;
    QTemporaryDir pasta;
    // Counts the calls of all three methods, and so also shows that nothing was printed.
    int Pdfs = 0;

private:
    // The counter is raised before it is used, giving impresso1.pdf, impresso2.pdf and so on, so
    // that no printout overwrites an earlier one.
    void escrever(const QString& texto) {
        QPdfWriter pdf(pasta.filePath(QStringLiteral("impresso%1.pdf").arg(++Pdfs)));
        // Declared after the writer so that it is destroyed first: the painter has to finish while
        // its device still exists.
        QPainter p(&pdf);
        p.drawText(200, 200, texto);
    }
};

// Replaces the program's printouts with the recorder, so that a click on a screen can be checked
// by what it hands over.
class DocumentoImpressaoTest : public ComprovantePosTest {
protected:
    void SetUp() override {
        ComprovantePosTest::SetUp();
        gravados = std::make_shared<ImpressosDocumentoGravados>();
        // The function returns a reference to the shared pointer the program prints through. The
        // fixture keeps its own pointer to the same recorder in order to read it afterwards.
        talvex::services::ImpressosDocumentoOS() = gravados;
    }
    // Both hooks outlive the test. The e-mail one may hold a lambda that refers to a test's local
    // variables, so leaving it set would let a later test call into a dead stack frame.
    void TearDown() override {
        talvex::services::ImpressosDocumentoOS().reset();
        Tfrmprestserv::AbrirEmail = nullptr;
        ComprovantePosTest::TearDown();
    }
    std::shared_ptr<ImpressosDocumentoGravados> gravados;
};

TEST_F(DocumentoImpressaoTest, TheButtonsHandTheOrderOnScreenAndItsOptionsOver) {
    Tfrmprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    // The minimum size hint is checked because a layout can keep a window larger than the size
    // asked for; the screen has to fit 1366 x 700.
    tela.resize(1366, 700);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 700);
    tela.Dados().VinculaCodServ(70);
    // VinculaCodServ loads the order into the data object; this brings the widgets in line with
    // it, so it must follow.
    tela.AtualizarTela();
    EXPECT_TRUE(tela.RBPrnJato->isChecked());
    // Optional: a picture is saved when the variable names a directory. The window is shown and
    // the events processed first, so that the layout is settled before the grab.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.PageControl->setCurrentWidget(tela.DBGrid3);
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("prestserv_impressao.png")));
    }

    tela.CheckBoxOCULTACUSTO->setChecked(true);
    tela.BitBtn1->click();
    EXPECT_EQ(gravados->Pedido.CodServ, 70);
    EXPECT_TRUE(gravados->Pedido.OcultarValores);
    EXPECT_FALSE(gravados->Pedido.PreencherOS);
    // The options are read at the time of the click: the second request carries PreencherOS, which
    // the first did not.
    tela.CheckBoxRelServ->setChecked(true);
    tela.BitBtn1->click();
    EXPECT_TRUE(gravados->Pedido.PreencherOS);

    tela.BitBtn4->click();
    tela.CheckBoxDup->setChecked(true);
    tela.BitBtn4->click();
    // The payment receipt of the instalment under the cursor.
    tela.Dados().ZTVcto().Last();
    // Order 70's instalments are inserted without an ID_VCTOVENDA, so the id has to be read back
    // instead of written into the expectation.
    const int id = tela.Dados().ZTVcto().FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    tela.DBGrid3DblClick();
    EXPECT_EQ(gravados->Chamadas,
              (QStringList{QStringLiteral("comprovante 70 0"), QStringLiteral("comprovante 70 1"),
                           QStringLiteral("pagamento %1 1 1").arg(id)}));
    // Two order printouts, two service receipts and one payment receipt.
    EXPECT_EQ(gravados->Pdfs, 5);

    // "E-&mail" opens the dialog the program installed, on the screen.
    QWidget* dono = nullptr;
    // Captures `dono` by reference; TearDown clears the hook.
    Tfrmprestserv::AbrirEmail = [&](QWidget* d) { dono = d; };
    tela.BitBtnEMAIL->click();
    EXPECT_EQ(dono, &tela);

    // While the order is edited nothing prints or opens.
    ASSERT_TRUE(tela.Dados().Alterar());
    // Alterar changes the state of the data; the buttons follow when the screen is refreshed.
    tela.AtualizarTela();
    for (QPushButton* b : {tela.BitBtn1, tela.BitBtn4, tela.BitBtnEMAIL})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    dono = nullptr;
    // click() does nothing on a disabled button, so the handlers are called directly to show that
    // they refuse by themselves while the order is being edited.
    tela.BitBtnEMAILClick();
    tela.BitBtn1Click();
    EXPECT_EQ(dono, nullptr);
    EXPECT_EQ(gravados->Pdfs, 5);
    // Ends the edit and refreshes the buttons too, with no AtualizarTela call needed here.
    tela.DescartarEdicao();
    EXPECT_TRUE(tela.BitBtn1->isEnabled());
}

TEST_F(DocumentoImpressaoTest, NotFiscalPrintsTheReceiptOnTheProgramsPrinter) {
    PosFilePrinter imp(TRUVePosPrinterModelo::ppEscPosEpson);
    TRUVePosPrinter* ligada = nullptr; // the device pack has no receipt printer until it is set up
    talvex::services::SessaoServicos sessao{QStringLiteral("ANA"), 1, 0};
    // The session holds a function, not a printer, so the screen asks again at each print. That
    // lets this test connect the printer after the screen has been created.
    sessao.ImpressoraPos = [&] { return ligada; };
    sessao.IniPos = &imp.ini;
    Tfrmprestserv tela(modulo->trabalho(), sessao);
    tela.Dados().VinculaCodServ(70);
    tela.AtualizarTela();
    tela.RBPrnNaoFiscal->setChecked(true);

    // No printer configured: said, nothing else happens.
    dialogos->Answer(mrOk);
    // With the receipt printer selected and none connected, the click ends in the message; had the
    // report printout been used instead, Chamadas would not be empty further down.
    tela.BitBtn4->click();
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Impressora não configurada."));

    ligada = &imp.p;
    tela.BitBtn4->click();
    // Read before the port is changed below, while the bytes are those of the successful print.
    const QString texto = escPosPlainText(imp.bytes());
    EXPECT_TRUE(texto.contains(QStringLiteral("COMPROVANTE DE SERVIÇO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("OS: 70   Emissao: ")));
    EXPECT_TRUE(gravados->Chamadas.isEmpty()) << "no report printout";
    // A printer that fails reaches the error box; the printer is left as it was.
    imp.p.SetPorta(QStringLiteral("FILE:/nonexistent/dir/printer.bin"));
    // Queued before the click, because the error box takes its answer while the click is still
    // running.
    dialogos->Answer(mrOk);
    tela.BitBtn4->click();
    // The missing printer and the failed port give one message each; the successful print in
    // between gave none.
    EXPECT_EQ(dialogos->Messages().size(), 2);
    // A failure part-way must also close the port and restore the model, or the next user of this
    // shared printer would find it changed.
    EXPECT_FALSE(imp.p.Ativo());
    EXPECT_EQ(imp.p.Modelo(), TRUVePosPrinterModelo::ppEscPosEpson);
}

TEST_F(ComprovantePosTest, AnAmountBeyondTheWordsGivesTheRoutinesMessageAndAnEmptyAmount) {
    // Only the header total changes, the service row stays at 80, so the receipt's total comes
    // from the header: 1,000,000 + 23 - 3 = 1,000,020.
    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "TOTALSERV" = 1000000 WHERE "CODSERV" = 70)"));
    dialogos->Answer(mrOk);
    const QString texto = imprimir(70);
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().first().contains(QStringLiteral("fora do intervalo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor: R$ 1.000.020,00")));
    // The two spaces are intended: the words between them are empty. The receipt is printed all
    // the same, with the amount in figures.
    EXPECT_TRUE(texto.contains(QStringLiteral("a quantia de  em moeda corrente"))) << texto.toStdString();
}

// "Serviços" in the e-mail dialog: the order on the list's document, its customer's address and its PDF.
TEST_F(DocumentoImpressaoTest, TheMailOfTheListsTabIsTheOrderOnItsDocument) {
    Tfrmconsprestserv lista(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    lista.Documento().Dados().VinculaCodServ(70);
    // Built from the list window, whose document already holds order 70; address and file name
    // come from that order.
    const auto documento = DocumentoEmailServico(&lista, &modulo->dados());
    EXPECT_EQ(documento->Enderecos(), QStringLiteral("joao@example.com"));
    EXPECT_EQ(documento->NomeArquivo(), QStringLiteral("OS70.pdf"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("OS70.pdf"));
    // Ticked after `documento` was created and still obeyed, so the option is read when the PDF is
    // rendered.
    lista.Documento().CheckBoxOCULTACUSTO->setChecked(true);
    documento->Renderizar(pdf);
    const QString texto = reporttest::pdfText(pdf);
    // The number is padded to six digits on the printout but not in the file name, OS70.pdf.
    EXPECT_TRUE(texto.contains(QStringLiteral("O.S.: 000070"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Total Geral:"))) << "the document's hidden values";
    ASSERT_TRUE(lista.Documento().Dados().Alterar());
    // An empty file name is how the dialog's document says that there is nothing to send.
    EXPECT_TRUE(DocumentoEmailServico(&lista, &modulo->dados())->NomeArquivo().isEmpty())
        << "not while editing";
    lista.Documento().DescartarEdicao();
}

// The rental layouts print and send through outputs of their own: the standard ones are not shown there.
// Their instalment grid gives the payment receipt on a double click as the standard one does.
TEST_F(DocumentoImpressaoTest, TheRentalLayoutShowsNoneOfTheStandardOutputs) {
    // Takes the standard screen's type, which also accepts the rental screen because that one
    // derives from it, so both are checked on the same widgets.
    const auto saidas = [](Tfrmprestserv& t) {
        return std::vector<QWidget*>{
            t.BitBtn1,        t.BitBtn4,     t.BitBtnEMAIL,     t.RBPrnJato,
            t.RBPrnNaoFiscal, t.CheckBoxDup, t.CheckBoxRelServ, t.CheckBoxOCULTACUSTO};
    };
    Tfrmprestserv padrao(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    // isVisibleTo tells whether a widget would appear if the window were shown. Neither window is
    // shown here, so isVisible would be false for both.
    for (QWidget* w : saidas(padrao))
        EXPECT_TRUE(w->isVisibleTo(&padrao)) << w->objectName().toStdString();
    TfrmPrestServ2 locacao(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    for (QWidget* w : saidas(locacao))
        EXPECT_FALSE(w->isVisibleTo(&locacao)) << w->objectName().toStdString();

    locacao.Dados().VinculaCodServ(70);
    TDBQuery& v = locacao.Dados().ZTVcto();
    // With a single instalment the first and last rows would be the same, and the check on the
    // last one's id would prove little.
    ASSERT_GT(v.RecordCount(), 1);
    v.Last();
    const int id = v.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    TDBGrid& grade = *locacao.DBGridParcelas;
    // Emits the grid's own signal, so the connection is tested as well as the handler. The index
    // is the last row, matching the cursor that Last() has just moved.
    emit grade.doubleClicked(grade.model()->index(grade.model()->rowCount() - 1, 0));
    EXPECT_EQ(gravados->Chamadas, QStringList{QStringLiteral("pagamento %1 1 1").arg(id)});
}

TEST_F(DocumentoImpressaoTest, WithoutInstalledPrintoutsTheOperatorIsToldToUpdate) {
    // Undoes what SetUp installed; the fixture still owns the recorder, so TearDown can reset the
    // pointer again without harm.
    talvex::services::ImpressosDocumentoOS().reset();
    Tfrmprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.Dados().VinculaCodServ(70);
    tela.AtualizarTela();
    dialogos->Answer(mrOk);
    tela.BitBtn1->click();
    // value(0) gives an empty string when no message was shown, so a missing message fails the
    // test instead of reading past the list.
    EXPECT_TRUE(dialogos->Messages().value(0).contains(QStringLiteral("Atualize o programa")));
}

} // namespace
} // namespace talvex::test
