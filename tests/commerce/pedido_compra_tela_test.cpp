/*
 * Drives the purchase order desk and its entry screen through their real widgets, against a test
 * database, and checks box texts, button states, table rows, dialogs and calls to the printouts.
 * The fixture empties the order tables before each test, so every test inserts or types the orders
 * it needs. Answers to dialogs are queued before the action that raises them, and the dialogs
 * shown are compared afterwards. Printouts and the e-mail action are process-wide hooks: a test
 * installs its own and a local guard removes them at the end, so nothing leaks into the next test.
 */
#include "app/relatorios_compra.h"
#include "comm/email_documento.h"
#include "commerce/purchase_orders/cons_pedido_compra.h"
#include "commerce/purchase_orders/frm_cons_pedido_compra.h"
#include "commerce/purchase_orders/frm_pedido_compra.h"
#include "commerce/purchase_orders/impressos_compra.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "commerce/purchase_orders/produtos_pedido_compra.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/paginas_rolaveis.h"
#include "tests/commerce/compra_fixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <tuple>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace pedido_compra_tela_test {

using talvex::test::CompraTest;

namespace {

// The database is created once for the suite and shared by its tests; what separates one test from
// the next is the clearing in SetUp.
class PedidoCompraTelaTest : public CompraTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("pedido-compra-tela")); }
    void SetUp() override {
        // The counters are emptied together with the orders, so that the first order saved in a
        // test can be expected to take number 1.
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMPEDIDO_COMPRA"; DELETE FROM "PEDIDO_COMPRA"; DELETE FROM "NUMERACAO")"));
        CompraTest::SetUp();
    }
    // Types into a box and leaves it, as the operator does.
    static void digitar(QLineEdit* e, const QString& texto, QWidget* depois) {
        // The order of steps matters. QLineEdit::setText clears the modified flag, so the flag is
        // set after it, and only then does the focus move on, which is what makes the box act on
        // its text. Events are processed on both sides so that the focus changes are delivered
        // before the caller checks anything.
        e->setFocus();
        QApplication::processEvents();
        e->setText(texto);
        e->setModified(true);
        depois->setFocus();
        QApplication::processEvents();
    }
};

// An order typed on the entry screen: items from their codes, the freight type, freight and discount boxes,
// the totals shown, and the save giving the first number.
TEST_F(PedidoCompraTelaTest, AnOrderTypedOnTheScreenIsSavedWithItsTotals) {
    Tfrmconspedido_compra desk(modulo->trabalho(), s_db->server().user);
    desk.resize(1366, 700);
    desk.show();
    // Focus changes reach the boxes only in an active window, and digitar depends on them.
    QApplication::setActiveWindow(&desk);
    desk.PageControl->setCurrentIndex(1);
    TfrmPedidoCompra& t = *desk.Pedido();
    t.btnIncluir->click();
    ASSERT_TRUE(t.Dados().Editando());
    EXPECT_FALSE(t.btnIncluir->isEnabled());
    EXPECT_TRUE(t.btnSalvar->isEnabled());
    EXPECT_FALSE(t.btnPedido->isEnabled()) << "the printout is not there yet";
    // Supplier and buyer go straight into the dataset; this test is about the item, freight and
    // discount boxes.
    t.Dados().ZTPedido().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
    t.Dados().ZTPedido().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    // 10 x 2.50 = 25.00 with 10 % IPI gives 2.50 of tax, and 4 x 5.00 = 20.00 has none: 45.00 of
    // goods and 2.50 of IPI.
    for (auto [prod, qtde, preco, ipi] :
         {std::tuple{"42", "10", "2,50", "10"}, std::tuple{"43", "4", "5,00", "0"}}) {
        t.btnIncluirItem->click();
        // The product code goes through digitar because leaving its box is part of what is tested.
        // The other three boxes are filled without a focus change, so saving the item has to work
        // with their text as it stands.
        digitar(t.edtItemProduto, QString::fromLatin1(prod), t.edtItemQtde);
        t.edtItemQtde->setText(QString::fromLatin1(qtde));
        t.edtItemPreco->setText(QString::fromLatin1(preco));
        t.edtItemIPI->setText(QString::fromLatin1(ipi));
        t.btnSalvarItem->click();
    }
    EXPECT_EQ(t.edtSubtotal->text(), QStringLiteral("45,00"));
    EXPECT_EQ(t.edtIPI->text(), QStringLiteral("2,50"));
    t.cbxFrete->setCurrentText(QStringLiteral("CIF"));
    // Each box is left for the other, so both values are applied before the total is read: 45.00 +
    // 2.50 + 20.00 - 5.00 = 62.50.
    digitar(t.edtFrete, QStringLiteral("20,00"), t.edtDescValor);
    digitar(t.edtDescValor, QStringLiteral("5,00"), t.edtFrete);
    EXPECT_EQ(t.edtTotal->text(), QStringLiteral("62,50"));
    // Under FOB the 20.00 of freight stays in its box but leaves the total: 62.50 - 20.00 = 42.50.
    // This is also the total expected in the saved row.
    t.cbxFrete->setCurrentText(QStringLiteral("FOB"));
    EXPECT_EQ(t.edtTotal->text(), QStringLiteral("42,50"));
    t.btnSalvar->click();
    EXPECT_FALSE(t.Dados().Editando());
    EXPECT_EQ(t.Dados().CodPedido(), 1);
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "TOTAL" from "PEDIDO_COMPRA" where "CODPEDIDO" = 1)")).toDouble(),
        42.50);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// Leaving "Cadastro" in the middle of a new order asks; no stays, yes drops the order and its items. A
// browsing screen changes pages freely, and the desk lists what was saved.
TEST_F(PedidoCompraTelaTest, LeavingAnOrderInEditAsksBothWays) {
    Tfrmconspedido_compra desk(modulo->trabalho(), s_db->server().user);
    desk.PageControl->setCurrentIndex(1);
    // Nothing is being edited yet, so going to the entry page and back must not raise a question.
    desk.PageControl->setCurrentIndex(0);
    EXPECT_TRUE(dialogos->Shown().empty());
    desk.PageControl->setCurrentIndex(1);
    TfrmPedidoCompra& t = *desk.Pedido();
    t.btnIncluir->click();
    t.Dados().IncluirItem();
    t.Dados().DefinirProduto(42);
    ASSERT_TRUE(t.Dados().PostarItem());
    // The answer is queued first because the question is asked inside setCurrentIndex, before that
    // call returns.
    dialogos->Answer(mrNo);
    desk.PageControl->setCurrentIndex(0);
    // A refused change puts the tab back on the entry page, with the order still in edit.
    EXPECT_EQ(desk.PageControl->currentIndex(), 1);
    EXPECT_TRUE(t.Dados().Editando());
    dialogos->Answer(mrYes);
    desk.PageControl->setCurrentIndex(0);
    EXPECT_EQ(desk.PageControl->currentIndex(), 0);
    EXPECT_FALSE(t.Dados().Editando());
    EXPECT_TRUE(t.btnIncluir->isEnabled());
    // The item had already been posted, so this shows that dropping the order takes its posted
    // items along.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMPEDIDO_COMPRA")")).toInt(), 0);
    // One question for each attempt to leave during the edit, and none from the free page changes
    // before it.
    EXPECT_EQ(dialogos->Messages(), QStringList(2, QStringLiteral("Sair e NÃO SALVAR as alterações?")));
}

// At 1366x768 the desk and the order screen keep their command rows in view; the list is coloured by status
// and expected day and totals what it lists. With TALVEX_SCREENSHOTS set both pages are saved there.
// The printouts as the screens call them: what each call received.
struct ImpressosGravados : talvex::commerce::IImpressosCompra {
    // Order number and destination of each GerarPedido call, in call order.
    QList<std::pair<int, talvex::commerce::DestinoPedidoCompra>> Pedidos;
    QList<int> StatusRelatorio, LinhasRelatorio;
    QList<talvex::commerce::OpcoesProdutosPedidoCompra> Produtos;
    // Neither the file name nor the error text is used: nothing is printed or written, and the
    // caller sees a success.
    bool GerarPedido(int cod, talvex::commerce::DestinoPedidoCompra destino, const QString&,
                     QString*) override {
        Pedidos << std::pair{cod, destino};
        return true;
    }
    bool RelatorioPedidos(TDataSet& lista, int status, QString*) override {
        // The row count is taken during the call, so it shows the list as the report received it,
        // whatever the desk filters later.
        StatusRelatorio << status;
        LinhasRelatorio << lista.RecordCount();
        return true;
    }
    bool RelatorioProdutos(const talvex::commerce::OpcoesProdutosPedidoCompra& o, QString*) override {
        // Stores a copy, so the options can still be checked after the call has ended.
        Produtos << o;
        return true;
    }
    // Not expected in these tests, so it reports a failure. It writes through erro, which must
    // therefore not be null.
    bool RelatorioCompras(TDataSet&, const talvex::commerce::OpcoesRelatorioCompras&,
                          QString* erro) override {
        *erro = QStringLiteral("não usado");
        return false;
    }
};

TEST_F(PedidoCompraTelaTest, TheDeskListsColoursAndFitsTheLaptopDisplay) {
    // Dates are relative to CURRENT_DATE, so the expected colours hold on any day. Issue dates run
    // backwards from 41 to 44, which puts the orders in rows 0 to 3, newest first. Order 43 has no
    // buyer.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "DATA_PRAZO_ENTREGA", "CODFORN", "CODCOMP", )"
        R"("STATUS", "SUBTOTAL", "IPI", "TOTAL", "TIPO_FRETE", "VALORFRETE", "DESC_PRAZO_ENTREGA") VALUES )"
        R"((41, CURRENT_DATE - 6, CURRENT_DATE + 4, 1, 7, 'EM ABERTO', 453.6, 0, 473.6, 'CIF', 20, '10 DIAS'), )"
        R"((42, CURRENT_DATE - 9, CURRENT_DATE, 2, 7, 'EM ABERTO', 212.5, 0, 212.5, 'FOB', 0, 'IMEDIATO'), )"
        R"((43, CURRENT_DATE - 20, CURRENT_DATE - 5, 1, NULL, 'PARCIAL', 130.5, 13.05, 143.55, 'FOB', 0, NULL), )"
        R"((44, CURRENT_DATE - 30, CURRENT_DATE - 15, 2, 8, 'FINALIZADO', 90, 0, 90, 'FOB', 0, NULL))"));
    // Only 41 and 43 get items. The list total still covers all four, as it comes from the order
    // rows: 473.60 + 212.50 + 143.55 + 90.00 = 919.65.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMPED_QTDE", )"
        R"("ITEMPED_PRECO", "PERCENTIPI", "ESTOQUEPARCIAL", "STATUS") VALUES )"
        R"((41, 1, 42, 'CAFE TORRADO', 24, 18.90, 0, 24, 'EM ABERTO'), )"
        R"((43, 1, 43, 'ACUCAR CRISTAL', 30, 4.35, 10, 12, 'PARCIAL'))"));
    // As the program shows it: with its printouts.
    talvex::commerce::ImpressosCompra() = std::make_shared<ImpressosGravados>();
    // Removes the printouts however the test ends, a failed ASSERT included. It is declared before
    // the desk, so the desk is destroyed first, while they are still installed.
    struct Desinstalar {
        ~Desinstalar() { talvex::commerce::ImpressosCompra().reset(); }
    } desinstalar;
    Tfrmconspedido_compra desk(modulo->trabalho(), s_db->server().user);
    talvex::ui::RolarPaginas(&desk);
    desk.resize(1366, 700);
    desk.show();
    QApplication::processEvents();
    EXPECT_EQ(desk.grdPedidos->model()->rowCount(), 4) << "the order without a buyer is listed";
    EXPECT_EQ(desk.edtValorTotal->text(), QStringLiteral("919,65"));
    const auto cor = [&](int linha) {
        return desk.grdPedidos->model()
            ->data(desk.grdPedidos->model()->index(linha, 0), Qt::ForegroundRole)
            .value<QColor>();
    };
    // Row by row: open and due in four days is black, open and due today is blue, partly received
    // and five days late is red, and finished is green although its expected day has passed too.
    EXPECT_EQ(cor(0), QColor(Qt::black));
    EXPECT_EQ(cor(1), QColor(Qt::blue)) << "open and due today";
    EXPECT_EQ(cor(2), QColor(Qt::red));
    EXPECT_EQ(cor(3), QColor(Qt::darkGreen));
    // Pending events are handled first so that the picture shows the settled layout. The variable
    // names a folder that must already exist, since saving a picture creates none.
    const auto salvar = [&](const char* nome) {
        QApplication::processEvents();
        if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
            desk.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QLatin1Char('/') +
                             QLatin1String(nome));
    };
    EXPECT_LE(desk.minimumSizeHint().height(), 700);
    // Maps the bottom edge of the button into the desk's coordinates; a value beyond the desk's
    // height would mean the button is cut off.
    EXPECT_LE(desk.btnFechar->mapTo(&desk, QPoint(0, desk.btnFechar->height())).y(), desk.height());
    salvar("pedidos_consulta.png");
    desk.LocalizaCadastro(41);
    EXPECT_EQ(desk.PageControl->currentIndex(), 1);
    TfrmPedidoCompra& t = *desk.Pedido();
    EXPECT_EQ(t.Dados().CodPedido(), 41);
    EXPECT_EQ(t.edtTotal->text(), QStringLiteral("473,60"));
    EXPECT_TRUE(t.btnSalvar->isVisible());
    EXPECT_LE(t.btnSalvar->mapTo(&desk, QPoint(0, t.btnSalvar->height())).y(), desk.height());
    salvar("pedidos_cadastro.png");
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

TEST_F(PedidoCompraTelaTest, PrintingButtonsStayOffWithoutPrintoutsAndCallTheInstalledOnes) {
    // Issue dates again give the rows: 51, 52, 53 from newest to oldest. Two of the three are
    // open, which the status filter below relies on.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "CODFORN", "CODCOMP", "STATUS", "TOTAL", )"
        R"("CODCENTROCUSTO") VALUES (51, CURRENT_DATE - 1, 1, 7, 'EM ABERTO', 10, NULL), )"
        R"((52, CURRENT_DATE - 2, 2, 7, 'PARCIAL', 20, NULL), (53, CURRENT_DATE - 3, 1, 7, 'EM ABERTO', 30, NULL))"));
    {
        // This desk lives in a scope of its own, with no printouts installed, and is gone before
        // they are. The one that expects enabled buttons is built after the installation.
        Tfrmconspedido_compra desk(modulo->trabalho(), s_db->server().user);
        for (QPushButton* b : {desk.btnPedido, desk.btnRelatorio, desk.btnProdutos})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        desk.LocalizaCadastro(51);
        EXPECT_FALSE(desk.Pedido()->btnPedido->isEnabled());
    }
    // The test keeps its own pointer to the recorder, to read the calls that the screens make
    // through the shared hook.
    auto gravados = std::make_shared<ImpressosGravados>();
    talvex::commerce::ImpressosCompra() = gravados;
    struct Desinstalar {
        ~Desinstalar() {
            talvex::commerce::ImpressosCompra().reset();
            // The e-mail hook set below captures a local counter by reference, so it must not
            // outlive this test.
            TfrmPedidoCompra::OnEmail = nullptr;
        }
    } desinstalar;

    Tfrmconspedido_compra desk(modulo->trabalho(), s_db->server().user);
    for (QPushButton* b : {desk.btnPedido, desk.btnRelatorio, desk.btnProdutos})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    using D = talvex::commerce::DestinoPedidoCompra;
    // None chosen: the current order; two chosen: in the list's order; each to the printer.
    desk.btnPedido->click();
    // Row 2 is chosen before row 0 on purpose: the expected 51 and then 53 can only come from the
    // list's order, not from the order of the choice.
    desk.grdPedidos->Model()->SelectRow(2, true);
    desk.grdPedidos->Model()->SelectRow(0, true);
    desk.btnPedido->click();
    EXPECT_EQ(gravados->Pedidos,
              (QList<std::pair<int, D>>{{51, D::Impressora}, {51, D::Impressora}, {53, D::Impressora}}));

    // Button 3 stands for the open orders, so the report must receive the list already filtered:
    // 51 and 53, two rows.
    desk.rgStatus->button(3)->click();
    desk.btnRelatorio->click();
    EXPECT_EQ(gravados->StatusRelatorio, QList<int>{3});
    EXPECT_EQ(gravados->LinhasRelatorio, QList<int>{2});

    // The products report takes the filters and captions as the boxes stand, without the product choice.
    desk.edtFornecedor->setText(QStringLiteral("FORN"));
    desk.edtDataInicial->setText(QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy")));
    // Chooses a product whenever the box offers one, so that the 0 expected in CodProd shows the
    // choice being left out of the report.
    desk.cbxProduto->setCurrentIndex(desk.cbxProduto->count() > 1 ? 1 : 0);
    desk.chkSoAbertos->setChecked(true);
    desk.rbSintetico->setChecked(true);
    desk.btnProdutos->click();
    // Stops the test here if the count is wrong, as the next line reads the first element.
    ASSERT_EQ(gravados->Produtos.size(), 1);
    const auto& o = gravados->Produtos[0];
    EXPECT_EQ(o.Filtros.Fornecedor, QStringLiteral("FORN"));
    EXPECT_EQ(o.Filtros.Status, 3);
    EXPECT_EQ(o.Filtros.DataInicial, QDate::currentDate().addDays(-5));
    EXPECT_EQ(o.Filtros.CodProd, 0);
    EXPECT_TRUE(o.SoAbertos);
    EXPECT_FALSE(o.Analitico);
    EXPECT_EQ(o.Status, QStringLiteral("Em Aberto"));
    EXPECT_EQ(o.Ordenacao, QStringLiteral("Data de Emissão"));
    // The final date was never typed, so its caption is the empty mask, not an empty string.
    EXPECT_EQ(o.DataFinal, QStringLiteral("__/__/____"));
    EXPECT_TRUE(o.CentroCusto.isEmpty() && o.PlanoConta.isEmpty());

    // The entry screen previews the order it browses, not one being edited.
    desk.edtFornecedor->clear();
    desk.cbxProduto->setCurrentIndex(0);
    // Order 52 is partly received and would not pass the status filter, so the filters are undone
    // before it is opened.
    desk.rgStatus->button(0)->click();
    desk.LocalizaCadastro(52);
    TfrmPedidoCompra& t = *desk.Pedido();
    ASSERT_TRUE(t.btnPedido->isEnabled());
    t.btnPedido->click();
    // The desk's button sends to the printer; the entry screen's button asks for a preview.
    EXPECT_EQ(gravados->Pedidos.last(), (std::pair{52, D::Visualizar}));

    // "E-&mail" once the dialog is there; its document is the browsed order, to its supplier, as
    // "PC" + number + ".pdf".
    EXPECT_FALSE(t.btnEmail->isEnabled());
    int emails = 0;
    TfrmPedidoCompra::OnEmail = [&](TfrmPedidoCompra&) { ++emails; };
    // Assigning the hook does not tell an open screen anything, so its buttons are updated by
    // hand.
    t.AtualizarBotoes();
    ASSERT_TRUE(t.btnEmail->isEnabled());
    t.btnEmail->click();
    EXPECT_EQ(emails, 1);
    // The address is stored after the order was opened and must still be found. A field with two
    // addresses comes through whole, separator included.
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADFORN" SET "EMAIL" = 'vendas@beta.com.br;sac@beta.com.br' WHERE "CODFORN" = 2)"));
    const auto documento = talvex::app::DocumentoEmailPedido(&desk);
    EXPECT_EQ(documento->NomeArquivo(), QStringLiteral("PC52.pdf"));
    EXPECT_EQ(documento->Enderecos(), QStringLiteral("vendas@beta.com.br;sac@beta.com.br"));
    // Rendering goes through the same installed printouts, with the PDF destination. The recorder
    // only notes the call, so the folder need not exist.
    documento->Renderizar(QStringLiteral("/pasta/PC52.pdf"));
    EXPECT_EQ(gravados->Pedidos.last(), (std::pair{52, D::Pdf}));

    // Once the order is in edit, both buttons go off and the e-mail document has no file name.
    t.btnAlterar->click();
    EXPECT_FALSE(t.btnPedido->isEnabled());
    EXPECT_FALSE(t.btnEmail->isEnabled());
    EXPECT_TRUE(talvex::app::DocumentoEmailPedido(&desk)->NomeArquivo().isEmpty()) << "not while editing";
    // Cancelling by the screen's own command asks nothing, unlike leaving the page in edit; the
    // check below counts on that.
    t.CancelarClick();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

} // namespace

} // namespace pedido_compra_tela_test
