/*
 * Exercises the purchase desk, the purchase screen, the instalment dialog, the order import and
 * the per-company options against a database created for the suite. Rows are seeded through s_db,
 * then a screen or its data object works on modulo->trabalho() or on a login made by the test, and
 * the results are read back from widgets, datasets or plain SQL. Questions to the operator go
 * through dialogos: an answer is given before the action that asks, and the messages are kept, so
 * an empty list at the end of a test shows that nothing was asked or reported.
 */
#include "../app/users_fixture.h"
#include "app/relatorios_compra.h"
#include "commerce/purchases/cons_compra.h"
#include "commerce/purchases/frm_alt_vcto_compra.h"
#include "commerce/purchases/frm_compra.h"
#include "commerce/purchases/frm_cons_compra.h"
#include "commerce/purchases/importa_pedido.h"
#include "data/opcoes_empresa.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/paginas_rolaveis.h"
#include "reports/impresso.h"
#include "tests/commerce/compra_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <tuple>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace compra_tela_test {

using talvex::commerce::CompraDados;
using talvex::commerce::SessaoCompra;
using talvex::data::OpcoesDaEmpresa;
using talvex::test::CompraTest;

namespace {

// GoogleTest runs SetUpTestSuite once before the first test of the suite, so the tests below share
// one database. A row a test seeds with a fixed key must not clash with the rows of its
// neighbours.
class CompraTelaTest : public CompraTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("compra-tela")); }
    // The session is opened for the user of the test server itself. The tests that need a
    // restricted user build their own session from that user's name instead of calling this.
    SessaoCompra sessao() const { return {s_db->server().user, 1}; }
};

// Walks the three ways out of an open edit: changing page with no, closing with yes, changing page
// with yes. Each answer is given before the action, because the question is put while
// setCurrentIndex or close is still running.
TEST_F(CompraTelaTest, LeavingAPurchaseInEditAsksAndKeepsItOnNo) {
    Tfrmconscompra tela(modulo->trabalho(), sessao(), nullptr);
    tela.resize(1366, 768);
    // The purchase screen belongs to the desk and is reached through it, so the page control and
    // the edit state checked below are those of one and the same pair of screens.
    Tfrmcompra& cadastro = *tela.Compra();
    // Browsing: the pages change freely.
    tela.PageControl->setCurrentIndex(1);
    tela.PageControl->setCurrentIndex(0);
    ASSERT_TRUE(dialogos->Shown().empty());

    tela.PageControl->setCurrentIndex(1);
    cadastro.btnIncluir->click();
    ASSERT_TRUE(cadastro.Dados().Editando());
    // The number is already there while the purchase is still being typed. It is kept to prove
    // later that the refused page change left this same purchase open and did not start another.
    const int cod = cadastro.Dados().CodCompra();
    EXPECT_FALSE(cadastro.btnIncluir->isEnabled());
    EXPECT_TRUE(cadastro.btnSalvar->isEnabled());

    // With no, the page control has to be back on page 1 by the time setCurrentIndex returns, and
    // the edit goes on under the same number.
    dialogos->Answer(mrNo);
    tela.PageControl->setCurrentIndex(0);
    EXPECT_EQ(tela.PageControl->currentIndex(), 1);
    EXPECT_TRUE(cadastro.Dados().Editando());
    EXPECT_EQ(cadastro.Dados().CodCompra(), cod);

    // Closing the tab asks the same and is refused even on yes; the next close goes.
    dialogos->Answer(mrYes);
    // The yes drops the edit, yet this close still returns false: leaving the edit and leaving the
    // tab are two steps. A caller that takes false to mean that the edit is still open would be
    // wrong.
    EXPECT_FALSE(tela.close());
    EXPECT_FALSE(cadastro.Dados().Editando());
    EXPECT_TRUE(cadastro.btnIncluir->isEnabled());
    // Two questions so far, one from the page change and one from the close, both with the same
    // words. The browsing page changes at the top added none.
    EXPECT_EQ(dialogos->Messages(), QStringList(2, QStringLiteral("Sair e NÃO SALVAR as alterações?")));

    // A new edit after the dropped one shows that the screen is usable again. This time yes lets
    // the page change through at once, unlike the close above.
    cadastro.btnIncluir->click();
    dialogos->Answer(mrYes);
    tela.PageControl->setCurrentIndex(0);
    EXPECT_EQ(tela.PageControl->currentIndex(), 0);
    EXPECT_FALSE(cadastro.Dados().Editando());
    // Two purchases were started and both abandoned, so the table must be empty. This also
    // requires that numbering a purchase leaves no row of it behind.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "COMPRAS")")).toInt(), 0) << "the edits were kept";
    EXPECT_TRUE(tela.close());
}

// LocalizaCadastro takes either a purchase code or 0, and 0 stands for the purchase the list is
// on. With 22 current in the list, 0 opens 22, while 21 opens 21 whatever the list is on.
TEST_F(CompraTelaTest, TheDeskOpensThePurchaseOfTheListOrOfACode) {
    gravada(21, QStringLiteral("2026-06-01"));
    gravada(22, QDate::currentDate().toString(Qt::ISODate));
    Tfrmconscompra tela(modulo->trabalho(), sessao(), nullptr);
    ASSERT_EQ(tela.Dados().CodCompraAtual(), 22);
    tela.LocalizaCadastro(0);
    EXPECT_EQ(tela.PageControl->currentIndex(), 1);
    EXPECT_EQ(tela.Compra()->Dados().CodCompra(), 22);
    // Going back to the list between the two calls makes the second one start from the same page
    // as the first. Nothing is in edit, so no question may come up.
    tela.PageControl->setCurrentIndex(0);
    tela.LocalizaCadastro(21);
    EXPECT_EQ(tela.Compra()->Dados().CodCompra(), 21);
    EXPECT_EQ(tela.Compra()->edtEntrada->text(), QStringLiteral("21"));
    EXPECT_TRUE(dialogos->Shown().empty());
}

// At 1366x768 the desk and the purchase screen keep their command rows in view, with rows on every page; with
// TALVEX_SCREENSHOTS set the pages are saved there.
TEST_F(CompraTelaTest, TheDeskAndItsPagesFitTheLaptopDisplay) {
    // The last two arguments extend the column list and the value list of the insert, which is why
    // both begin with a comma and must name the same number of entries in the same order.
    gravada(31, QDate::currentDate().toString(Qt::ISODate), 1, QStringLiteral(R"(, "TOTAL", "N_PED_FORN")"),
            QStringLiteral(", 1060, '4471'"));
    gravada(32, QDate::currentDate().addDays(-2).toString(Qt::ISODate), 2);
    // The figures agree with the seeded total of 1060: at cost the items come to 10 x 22 + 8 x 105
    // = 1060, and the two instalments below are 530 each.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "N_ITEM", "DESC_ITEM", )"
        R"("ITEMCOM_QTDE", "ITEMCOM_PRECO", "CUSTO_MEDIO") VALUES )"
        R"((31, 42, 1, 'CAFE TORRADO', 10, 20, 22), (31, 43, 2, 'ACUCAR CRISTAL', 8, 100, 105))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VCTO", "VALOR", "TIPOPAGTO", "NP") )"
        R"(VALUES (31, 1, CURRENT_DATE + 30, 530, 'BOLETO', 0), )"
        R"((31, 2, CURRENT_DATE + 60, 530, 'BOLETO', 0))"));
    Tfrmconscompra tela(modulo->trabalho(), sessao(), nullptr);
    // As the tab host docks it: pages larger than the room scroll inside their page control.
    talvex::ui::RolarPaginas(&tela);
    tela.resize(1366, 700); // the display less the main window's menu and tab bar
    tela.show();
    QApplication::processEvents();
    // Events are processed even when no picture is saved, so layout and scrolling settle the same
    // way with and without the variable. The variable holds a folder, and the file name is added
    // to it.
    const auto salvar = [&](const char* nome) {
        QApplication::processEvents();
        if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
            tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QLatin1Char('/') +
                             QLatin1String(nome));
    };
    // The size hint is checked as well as the button positions because a window cannot be laid out
    // smaller than its minimum. A hint of 720 would push the desk past the 700 available even
    // though resize asked for less.
    EXPECT_LE(tela.minimumSizeHint().height(), 700);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_TRUE(tela.btnFechar->isVisible());
    // isVisible stays true for a widget that lies beyond the edge of its window, so the lower edge
    // of the button is translated into desk coordinates and compared with the desk's height.
    EXPECT_LE(tela.btnFechar->mapTo(&tela, QPoint(0, tela.btnFechar->height())).y(), tela.height());
    salvar("compra_consulta.png");
    tela.LocalizaCadastro(31);
    Tfrmcompra& c = *tela.Compra();
    // Both inner pages are visited because the save button has to stay in reach on each of them.
    // Its position is again measured against the desk, not against the purchase screen that holds
    // it.
    for (QWidget* pagina : {c.tsProdutos, c.tsFinanceiro}) {
        c.PageControl->setCurrentWidget(pagina);
        QApplication::processEvents();
        EXPECT_TRUE(c.btnSalvar->isVisible());
        EXPECT_LE(c.btnSalvar->mapTo(&tela, QPoint(0, c.btnSalvar->height())).y(), tela.height());
        salvar(pagina == c.tsProdutos ? "compra_produtos.png" : "compra_financeiro.png");
    }
    c.PageControl->setCurrentWidget(c.tsProdutos);
    salvar("compra_cadastro.png");
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// The items grid: a click on "AC" or "EB" turns the item's mark over (posting a stored item, so that its unit
// cost and the totals follow; an item still being typed stays open), Enter walks the cells, End stores the
// item and moves on to "Desc. R$:". Outside an edit the marks stay as they are.
TEST_F(CompraTelaTest, TheItemsGridTurnsItsMarksAndEndStoresTheItem) {
    Tfrmcompra tela(modulo->trabalho(), sessao(), nullptr);
    tela.resize(1366, 700);
    tela.show();
    // hasFocus is true only inside the active window, so without this the focus check after End
    // could fail although the focus had moved to the right field.
    QApplication::setActiveWindow(&tela);
    QApplication::processEvents();
    CompraDados& d = tela.Dados();
    tela.IncluirClick();
    ASSERT_TRUE(d.Editando());
    // The freight is entered before there are items to spread it over. The cost of 21.00 expected
    // below needs the 1,000.00 of both items, so the cost of the first one has to follow when the
    // second is posted.
    d.DefinirValorCabecalho(QStringLiteral("VALORFRETE"), QStringLiteral("50,00"));
    for (auto [prod, qtde, preco] : {std::tuple{"42", "10", "20,00"}, std::tuple{"43", "8", "100,00"}}) {
        ASSERT_TRUE(d.AdicionaProduto(QString::fromLatin1(prod), QStringLiteral("codigoID")));
        d.DefinirQuantidade(QString::fromLatin1(qtde));
        ASSERT_TRUE(d.DefinirPreco(QString::fromUtf8(preco)));
        d.PostarItem();
    }
    auto* modelo = tela.grdItens->Model();
    // Columns are looked up by field name, so the test survives a reordering of the grid. A field
    // that is not shown gives -1, which the assertions on ac and eb catch before the value is used
    // as an index.
    const auto colunaDe = [&](const char* campo) {
        const auto cols = modelo->Columns();
        for (int c = 0; c < cols.size(); ++c)
            if (cols[c].FieldName == QLatin1String(campo))
                return c;
        return -1;
    };
    const int ac = colunaDe("ATUALIZA_CUSTO"), eb = colunaDe("ESTOQUE_BALANCO");
    ASSERT_GE(ac, 0);
    ASSERT_GE(eb, 0);
    EXPECT_EQ(colunaDe("NCM"), eb - 1) << "the product's NCM before EB";
    TDBQuery& i = d.ZTItemCompra();
    // Locate moves the dataset to the product it finds and leaves it there. The test therefore
    // goes back with First before it clicks on row 0 again.
    const auto item = [&](int prod, const char* col) {
        EXPECT_TRUE(i.Locate(QStringLiteral("CODPROD"), prod));
        return i.FieldByName(QString::fromLatin1(col)).AsFloat();
    };
    // The click is emitted straight from the grid after the cell is made current, so the slots run
    // before the lambda returns and the state can be checked at once, with no mouse position
    // involved.
    const auto clicar = [&](int linha, int coluna) {
        const QModelIndex c = modelo->index(linha, coluna);
        tela.grdItens->setCurrentIndex(c);
        emit tela.grdItens->clicked(c);
    };
    // Row 0 is the coffee: 10 x 20.00 with 50.00 freight over 1,000.00 costs 21.00.
    ASSERT_DOUBLE_EQ(item(42, "CUSTO_MEDIO"), 21.00);
    i.First();
    // Unticking posts the item by itself, hence dsBrowse right after the click. The cost drops
    // from 21.00 to 0, and the next click on the same cell must bring back 21.00, so the mark
    // loses nothing that the cost is worked out from.
    clicar(0, ac);
    EXPECT_EQ(i.State(), TDataSetState::dsBrowse) << "the mark is stored with the item";
    EXPECT_FALSE(i.FieldByName(QStringLiteral("ATUALIZA_CUSTO")).AsBoolean());
    EXPECT_DOUBLE_EQ(item(42, "CUSTO_MEDIO"), 0) << "no cost is carried for an unticked item";
    // After turning the mark the cursor steps one column to the right, so a second click on the
    // mark has to choose its cell again, as clicar does.
    EXPECT_EQ(tela.grdItens->currentIndex().column(), ac + 1);
    i.First();
    clicar(0, ac);
    EXPECT_DOUBLE_EQ(item(42, "CUSTO_MEDIO"), 21.00);
    // "EB" on the second row, and a click elsewhere changes nothing.
    i.Last();
    clicar(1, eb);
    EXPECT_FALSE(i.FieldByName(QStringLiteral("ESTOQUE_BALANCO")).AsBoolean());
    // The quantity column stands for the cells that carry no mark. The mark must still be off
    // after this click, which shows that only its own column turns it over.
    clicar(1, colunaDe("ITEMCOM_QTDE"));
    EXPECT_FALSE(i.FieldByName(QStringLiteral("ESTOQUE_BALANCO")).AsBoolean());
    // 200.00 + 800.00 of products and 50.00 of freight. Taking "EB" off the second item does not
    // alter what the purchase costs.
    EXPECT_DOUBLE_EQ(d.ZTCompras().FieldByName(QStringLiteral("TOTAL")).AsFloat(), 1050.00);

    // sendEvent hands the key to the grid directly and returns when it is handled. The events
    // processed afterwards let queued work, such as a change of focus, finish before the checks.
    const auto tecla = [&](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(tela.grdItens, &e);
        QApplication::processEvents();
    };
    tela.grdItens->setCurrentIndex(modelo->index(0, 3));
    tecla(Qt::Key_Return);
    EXPECT_EQ(tela.grdItens->currentIndex().column(), 4) << "Enter moves like Tab";
    // An item being typed: its mark turns over without storing it; End stores it and goes to the discount.
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("44"), QStringLiteral("codigoID")));
    tela.grdItens->setFocus();
    // Row 2 is the third item, added but not yet posted. The state must stay dsInsert, because
    // posting here would store an item whose quantity and price are still to be typed.
    clicar(2, ac);
    EXPECT_EQ(i.State(), TDataSetState::dsInsert);
    EXPECT_FALSE(i.FieldByName(QStringLiteral("ATUALIZA_CUSTO")).AsBoolean());
    // End posts the pending item, which brings the count to 3, and only then moves the focus out
    // of the grid.
    tecla(Qt::Key_End);
    EXPECT_EQ(i.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(i.RecordCount(), 3);
    EXPECT_TRUE(tela.edtDescValor->hasFocus());
    EXPECT_EQ(tela.lblTotalProdutos->text(), QStringLiteral("1.000,00")) << "the soluble coffee has no cost";
    d.ZTCompras().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
    d.ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    ASSERT_TRUE(d.Salvar());
    // Browsing: a click does not turn a mark.
    i.First();
    // The mark is compared with its own earlier value and not with a fixed one, so the check holds
    // whichever item is first after the save.
    const bool antes = i.FieldByName(QStringLiteral("ATUALIZA_CUSTO")).AsBoolean();
    clicar(0, ac);
    EXPECT_EQ(i.FieldByName(QStringLiteral("ATUALIZA_CUSTO")).AsBoolean(), antes);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// A purchase as the operator enters it: supplier, buyer, CFOP, six items with IPI and tax substitution,
// freight, a discount and three instalments, on the desk as the tab host docks it. The boxes show the totals
// the items add up to; with TALVEX_SCREENSHOTS set the main page and the instalments are saved there (the
// screenshot script draws them on its virtual display).
TEST_F(CompraTelaTest, AFullPurchaseShowsItsItemsTotalsAndInstalments) {
    // ON CONFLICT keeps the insert from failing if one of these products is already in the suite's
    // shared database. The existing row is then left as it is.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CONTROLA_ESTOQUE", "ESTOQUE", "VALOR", )"
        R"("ALIQIPI", "ALIQICMS", "COD_BARRA") VALUES )"
        R"((51, 'FILTRO DE PAPEL 103 C/30', 'CX', true, 12, 4.35, 0, 18, '7896005800015'), )"
        R"((52, 'LEITE INTEGRAL UHT 1L', 'UN', true, 40, 3.89, 0, 12, '7891000053508'), )"
        R"((53, 'CHOCOLATE EM PO 50% 400G', 'UN', true, 6, 9.72, 5, 18, '7891008121421'), )"
        R"((54, 'COPO DESCARTAVEL 180ML C/100', 'PC', true, 25, 5.10, 10, 18, '7896018701010') )"
        R"(ON CONFLICT ("CODPROD") DO NOTHING)"));
    Tfrmconscompra desk(modulo->trabalho(), sessao(), nullptr);
    talvex::ui::RolarPaginas(&desk);
    desk.resize(1366, 700);
    desk.show();
    QApplication::processEvents();
    desk.PageControl->setCurrentIndex(1);
    Tfrmcompra& tela = *desk.Compra();
    CompraDados& d = tela.Dados();
    tela.IncluirClick();
    ASSERT_TRUE(d.Editando());
    TDBQuery& c = d.ZTCompras();
    c.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
    c.FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    c.FieldByName(QStringLiteral("N_PED_FORN")).SetAsString(QStringLiteral("18244"));
    c.FieldByName(QStringLiteral("N_PEDIDO")).SetAsString(QStringLiteral("NF 18244"));
    // Values are written as the operator types them, with a decimal comma. An empty string means
    // that the item has no such tax; the last two fields are percentages, so "12,5" on 466.80
    // gives the 58.35 of tax substitution.
    struct Item {
        const char *prod, *qtde, *preco, *ipi, *st;
    } itens[] = {
        {"42", "24", "18,90", "", ""},     {"43", "50", "4,25", "", ""},  {"51", "30", "4,35", "", ""},
        {"52", "120", "3,89", "", "12,5"}, {"53", "18", "9,72", "5", ""}, {"54", "40", "5,10", "10", ""},
    };
    // The loop does not post an item itself. The six rows counted at the end show that an item
    // left open is stored by the calls that follow it, the last one at the latest by Salvar.
    for (const Item& it : itens) {
        ASSERT_TRUE(d.AdicionaProduto(QString::fromLatin1(it.prod), QStringLiteral("codigoID")));
        d.DefinirQuantidade(QString::fromLatin1(it.qtde));
        ASSERT_TRUE(d.DefinirPreco(QString::fromLatin1(it.preco)));
        d.DefinirIPI(QString::fromLatin1(it.ipi));
        d.DefinirST(QString::fromLatin1(it.st));
    }
    d.DefinirValorCabecalho(QStringLiteral("VALORFRETE"), QStringLiteral("85,00"));
    // The discount is given as a percentage after the items and the freight are in, so it is taken
    // from the whole sum and not from the products alone.
    d.DefinirDescontoPercentual(QStringLiteral("1,5"));
    ASSERT_TRUE(d.Salvar());
    const int cod = d.CodCompra();
    // 453.60 + 212.50 + 130.50 + 466.80 + 174.96 + 204.00 = 1,642.36; IPI 8.75 + 20.40; ST 58.35.
    const double total = c.FieldByName(QStringLiteral("TOTAL")).AsFloat();
    EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("SUBTOTAL")).AsFloat(), 1642.36);
    // 1,642.36 + 29.15 IPI + 58.35 ST + 85.00 freight = 1,814.86. Of that 1.5 % is 27.2229,
    // rounded to 27.22, which leaves 1,787.64.
    EXPECT_DOUBLE_EQ(total, 1814.86 - 27.22); // 1.5 % of everything
    // The third instalment takes what the first two leave: 1,787.64 - 1,191.76 = 595.88. It is
    // formatted with two decimals so that no binary remainder reaches the statement, and arg
    // writes a decimal point, as SQL needs. The first arg fills every %1 at once.
    s_db->exec(QStringLiteral(
                   R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VCTO", "VALOR", "TIPOPAGTO", "NP", )"
                   R"("LINHA_DIGITAVEL") VALUES (%1, 1, CURRENT_DATE + 28, 595.88, 'BOLETO', 0, )"
                   R"('34191.79001 01043.510047 91020.150008 1 98760000059588'), )"
                   R"((%1, 2, CURRENT_DATE + 35, 595.88, 'BOLETO', 0, NULL), )"
                   R"((%1, 3, CURRENT_DATE + 42, %2, 'BOLETO', 0, NULL))")
                   .arg(cod)
                   .arg(total - 2 * 595.88, 0, 'f', 2));
    // The instalments were written past the screen, so the purchase is linked again to bring them
    // into its datasets before the boxes and the row counts are checked.
    tela.VinculaCodCompra(cod, false, QStringLiteral("01/01/0001"));
    QApplication::processEvents();
    EXPECT_EQ(tela.lblTotalProdutos->text(), QStringLiteral("1.642,36"));
    EXPECT_EQ(tela.lblTotalNota->text(), QStringLiteral("1.787,64"));
    EXPECT_EQ(tela.lblValorST->text(), QStringLiteral("58,35"));
    EXPECT_EQ(tela.edtFrete->text(), QStringLiteral("85,00"));
    EXPECT_EQ(tela.grdItens->model()->rowCount(), 6);
    EXPECT_EQ(d.ZTVctoCompra().RecordCount(), 3);
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS")) {
        const QString pasta = qEnvironmentVariable("TALVEX_SCREENSHOTS") + QLatin1Char('/');
        tela.PageControl->setCurrentWidget(tela.tsProdutos);
        QApplication::processEvents();
        desk.grab().save(pasta + QStringLiteral("entradas.png"));
        tela.PageControl->setCurrentWidget(tela.tsFinanceiro);
        QApplication::processEvents();
        desk.grab().save(pasta + QStringLiteral("entradas_financeiro.png"));
        tela.PageControl->setCurrentWidget(tela.tsProdutos);
    }
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// Each showing of the instalment dialog answers for itself: closed by its frame it cancels, confirmed it goes
// on.
TEST_F(CompraTelaTest, TheInstalmentDialogClosedByItsFrameCancels) {
    CompraDados dados(modulo->trabalho(), sessao());
    dados.Incluir();
    // The dialog works on the current instalment of the purchase, so a new row is opened for it
    // first. It stays open through the three showings and is cancelled at the end, before the
    // purchase itself.
    dados.ZTVctoCompra().Append();
    // Mostrar does not return until the dialog is closed, so the answer has to be arranged
    // beforehand: the zero timer fires inside the dialog's own event loop. The flag is captured by
    // value because responder has long returned by then.
    const auto responder = [](bool confirmar) {
        QTimer::singleShot(0, [confirmar] {
            auto* d = qobject_cast<TfrmAltVctoCompra*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (confirmar)
                d->btnConfirmar->click();
            else
                d->close();
        });
    };
    // The order yes, no, yes matters: the second showing would fail if the earlier confirmation
    // were remembered, and the third if the cancellation were.
    responder(true);
    EXPECT_TRUE(TfrmAltVctoCompra::Mostrar(dados.FonteVcto(), nullptr));
    responder(false);
    EXPECT_FALSE(TfrmAltVctoCompra::Mostrar(dados.FonteVcto(), nullptr));
    responder(true);
    EXPECT_TRUE(TfrmAltVctoCompra::Mostrar(dados.FonteVcto(), nullptr));
    dados.ZTVctoCompra().Cancel();
    dados.Cancelar();
}

// A user of the group "user" given the purchase area by "Gerar Permissões" numbers, saves, alters and
// searches purchases.
TEST_F(CompraTelaTest, APlainUserWithThePurchaseAreaWorksPurchases) {
    talvex::test::RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("comprador"));
    const QString senha = QStringLiteral("Compra#2026");
    talvex::test::usuarioPelaTela(roles, QStringLiteral("compra_adm"), papel, senha, QStringLiteral("user"));
    // A fatal assertion inside the helper returns only from the helper. Without this check the
    // test would go on and try to log in as a user who may not exist.
    ASSERT_FALSE(HasFatalFailure());
    auto conexao = talvex::test::conectarComo(*s_db, papel, senha);
    int cod = 0;
    {
        // The purchase is worked on the new user's own connection and not on the module's, so each
        // statement is subject to the rights that the users screen granted.
        CompraDados dados(*conexao, {papel, 1});
        dados.Incluir();
        cod = dados.CodCompra();
        dados.ZTCompras().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
        dados.ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
        ASSERT_TRUE(dados.Salvar());
        ASSERT_TRUE(dados.Alterar());
        dados.ZTCompras().FieldByName(QStringLiteral("N_PEDIDO")).SetAsString(QStringLiteral("DOC-1"));
        ASSERT_TRUE(dados.Salvar());
        // The search by document finds the purchase through the N_PEDIDO just saved, so it also
        // proves that the alteration reached the database.
        EXPECT_TRUE(
            dados.Pesquisar(talvex::commerce::CampoPesquisaCompra::Documento, QStringLiteral("DOC-1")));
        EXPECT_EQ(dados.CodCompra(), cod);
    }
    talvex::commerce::ConsCompraDados desk(*conexao);
    desk.Filtros.Nome = QStringLiteral("ALFA");
    desk.Filtros.DataInicial = QDate::currentDate();
    desk.Pesquisar();
    EXPECT_EQ(desk.CodCompraAtual(), cod);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    // The operator stored with the purchase is the user named in the session, here the same role
    // that made the connection.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "OPERADOR" from "COMPRAS" where "CODCOMPRA" = %1)").arg(cod)).toString(),
        papel);
}

// A purchase clerk made on the users screen with the orders' area turned off still imports an order into a
// purchase and saves it: the purchases' area gives what the import and the save need of the orders, and
// turning another area off takes none of that back.
TEST_F(CompraTelaTest, APurchaseUserWithoutTheOrdersAreaImportsAnOrder) {
    // One open order with a single item of 5 units at 10. The order itself carries 1 and 7 in
    // CODFORN and CODCOMP, which this test, unlike the ones above, does not set on the purchase.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "CODFORN", "CODCOMP", "STATUS", "PEDIDO_SERVICO") )"
        R"(VALUES (21, CURRENT_DATE, 1, 7, 'EM ABERTO', false); )"
        R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMPED_QTDE", )"
        R"("ITEMPED_PRECO", "PERCENTIPI", "ESTOQUEPARCIAL", "STATUS") )"
        R"(VALUES (21, 1, 42, 'CAFE TORRADO', 5, 10, 0, 5, 'EM ABERTO'))"));
    talvex::test::RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("entradas"));
    const QString senha = QStringLiteral("Entrada#2026");
    const QString admin = QStringLiteral("entradas_adm");
    const QString senhaAdmin = roles.criar(admin, QStringLiteral("INHERIT"), QStringLiteral("admin"));
    {
        // The administrator's screen and connection live only in this block, so they are gone
        // before the new user logs in. The permission rows are changed between GerarPermissoes,
        // which fills them in, and Salvar.
        auto adm = roles.conectar(talvex::test::RolesDeTeste::nome(admin), senhaAdmin);
        TfrmCadUser tela(nullptr, adm.get());
        tela.Edicao = QStringLiteral("Talvex");
        tela.Incluir();
        tela.edtNomeUsuario->setText(papel);
        tela.edtSenha->setText(senha);
        tela.edtRedigiteSenha->setText(senha);
        tela.cbxGrupo->setCurrentText(QStringLiteral("user"));
        tela.GerarPermissoes();
        TDBQuery& p = *tela.ZQPermissao;
        // Turning off another row, or none, would leave the orders' area granted and the import
        // below would prove nothing, so a missing row stops the test here.
        ASSERT_TRUE(p.Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Operacional - Pedido Compras")));
        p.Edit();
        for (const char* f : {"PM_INSERT", "PM_SELECT", "PM_UPDATE", "PM_DELETE"})
            p.FieldByName(QString::fromLatin1(f)).SetAsString(QStringLiteral("N"));
        p.Post();
        tela.Salvar();
    }
    ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    auto conexao = talvex::test::conectarComo(*s_db, papel, senha);
    // The orders' own numbering is gone with their area.
    EXPECT_THROW(
        conexao->ExecSQLScalar(QStringLiteral(R"(select nextval('"PEDIDO_COMPRA_PROVISORIO_seq"'))")),
        ERUVeException);
    // After a failed statement PostgreSQL refuses everything else in the transaction until it is
    // rolled back, so the import could not start on this connection without this line.
    conexao->Rollback();
    {
        CompraDados dados(*conexao, {papel, 1});
        dados.Incluir();
        // The import fills the purchase held by dados, which must already be in edit. The order is
        // searched by its number first, and Importar then takes over what the search found.
        talvex::commerce::ImportaPedidoDados imp(dados);
        ASSERT_TRUE(imp.PesquisarNumero(QStringLiteral("21")));
        ASSERT_TRUE(imp.Importar());
        EXPECT_EQ(dados.ZTItemCompra().RecordCount(), 1);
        ASSERT_TRUE(dados.Salvar());
    }
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    // The order began as EM ABERTO. Its change to FINALIZADO is written under the rights of a user
    // who has no access to the orders' area.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" from "PEDIDO_COMPRA" where "CODPEDIDO" = 21)")).toString(),
        QStringLiteral("FINALIZADO"));
}

TEST_F(CompraTelaTest, CompanyOptionsReadPerCompanyWithTheirDefaults) {
    TDBConnection& c = modulo->trabalho();
    // One numbered column can answer for several on/off options: with LAYOUT_ETIQUETA = 3 the
    // option for layout 3 is on and the one for layout 2 is off.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "LAYOUT_ORCAMENTO" = 2, "LAYOUT_ETIQUETA" = 3, )"
                              R"("OPCAO_CABECALHO_ORCAMENTO" = 'CASA DO CAFE' WHERE "CODEMP" = 2)"));
    const OpcoesDaEmpresa um = OpcoesDaEmpresa::Ler(c, 1);
    const OpcoesDaEmpresa dois = OpcoesDaEmpresa::LerPorCNPJ(c, QStringLiteral("22333444000190"));
    // No company has this number. The call still returns a usable object, which gives the defaults
    // below: model 1, CALCULADO, an empty heading, and the CFOP option off.
    const OpcoesDaEmpresa nenhuma = OpcoesDaEmpresa::LerPorCNPJ(c, QStringLiteral("99.999.999/0001-99"));
    // The options are read in full when they are loaded, so they can still be queried after the
    // transaction that read them has ended.
    c.Rollback();
    EXPECT_TRUE(um.Ligada(QStringLiteral("OPCAO_CFOP_PADRAO_ENTRADA")));
    EXPECT_FALSE(dois.Ligada(QStringLiteral("OPCAO_CFOP_PADRAO_ENTRADA")));
    EXPECT_FALSE(um.Ligada(QStringLiteral("OPCAO_ORCAMENTO_L2")));
    EXPECT_TRUE(dois.Ligada(QStringLiteral("OPCAO_ORCAMENTO_L2")));
    EXPECT_FALSE(dois.Ligada(QStringLiteral("OPCAO_ETIQUETA_LAYOUT_2")));
    EXPECT_TRUE(dois.Ligada(QStringLiteral("OPCAO_ETIQUETA_LAYOUT_3")));
    EXPECT_EQ(dois.Texto(QStringLiteral("OPCAO_CABECALHO_ORCAMENTO")), QStringLiteral("CASA DO CAFE"));
    for (const OpcoesDaEmpresa* o : {&um, &nenhuma}) {
        EXPECT_EQ(o->Inteiro(QStringLiteral("OPCAO_MODELO_ORCAMENTO")), 1);
        EXPECT_EQ(o->Texto(QStringLiteral("OPCAO_PRECO_VENDA_ENTRADA")), QStringLiteral("CALCULADO"));
        EXPECT_EQ(o->Texto(QStringLiteral("OPCAO_CABECALHO_ORCAMENTO")), QString());
    }
    EXPECT_FALSE(nenhuma.Ligada(QStringLiteral("OPCAO_CFOP_PADRAO_ENTRADA")));
}

// The options table and the company row of the base schema: every option has its column, with the table's
// default for a new company.
TEST_F(CompraTelaTest, EveryOptionHasItsColumnWithItsDefault) {
    // Only the code and the name are given, so each option column of this row holds whatever
    // default the database schema defines. The loop compares those with the defaults in the
    // options table.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC") VALUES (9, 'NOVA'))"));
    TDBConnection& c = modulo->trabalho();
    const OpcoesDaEmpresa nova = OpcoesDaEmpresa::Ler(c, 9);
    for (const talvex::data::OpcaoEmpresa& o : talvex::data::OpcoesEmpresa()) {
        // Names the option in each failure message of this round; otherwise a failed count or
        // comparison would not tell which option it belongs to.
        SCOPED_TRACE(o.Nome);
        EXPECT_EQ(c.ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                                 "table_name = 'CADEMP' and column_name = :c"),
                                  {{QStringLiteral("c"), o.ColunaDe()}})
                      .toInt(),
                  1);
        // The table keeps each default as text, and the form of the option decides how it is read:
        // "1" means on and anything else off, a number is converted, a text is compared as it
        // stands.
        const QString padrao = QString::fromUtf8(o.Padrao);
        switch (o.Forma) {
        case talvex::data::FormaOpcao::Ligada:
            EXPECT_EQ(nova.Ligada(QString::fromLatin1(o.Nome)), padrao == QLatin1String("1"));
            break;
        case talvex::data::FormaOpcao::Inteiro:
            EXPECT_EQ(nova.Inteiro(QString::fromLatin1(o.Nome)), padrao.toInt());
            break;
        case talvex::data::FormaOpcao::Texto:
            EXPECT_EQ(nova.Texto(QString::fromLatin1(o.Nome)), padrao);
            break;
        }
    }
    // Ends the reading transaction on the work connection before the company is deleted through
    // s_db. The delete keeps company 9 out of the tests that share this database.
    c.Rollback();
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP" WHERE "CODEMP" = 9)"));
}

// "Imprimir Relatório" stays off until the printouts are installed; then it previews the list as it stands,
// with the items only when "Detalhar Produtos" is checked.
TEST_F(CompraTelaTest, ThePrintButtonPreviewsTheListedPurchasesOnceInstalled) {
    gravada(601, QStringLiteral("2026-05-10"), 1, QStringLiteral(R"(, "TOTAL")"), QStringLiteral(", 40"));
    gravada(602, QStringLiteral("2026-05-11"), 2, QStringLiteral(R"(, "TOTAL")"), QStringLiteral(", 2.5"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO") )"
        R"(VALUES (601, 42, 4, 10))"));
    {
        // This screen exists only to show the button off before the installation. It is destroyed
        // with the block, and a new one is built once the printouts are in place.
        Tfrmconscompra tela(modulo->trabalho(), sessao(), nullptr);
        EXPECT_FALSE(tela.btnRelatorio->isEnabled());
    }
    Tdm* anterior = dm;
    dm = &modulo->dados();
    talvex::app::InstalarRelatoriosCompra(modulo->dados());
    QStringList previas;
    // The viewer is replaced by one that keeps each report as plain text, 120 columns wide, so the
    // preview can be checked without a window. It holds previas by reference and must be removed
    // before previas goes.
    talvex::reports::SetVisualizador(
        [&](talvex::report::Report& r, const QString&, const QString&) { previas << r.PlainText(120); });
    // Puts the globals back when the test ends, also when an ASSERT returns early. Locals are
    // destroyed in reverse order, so the screen declared below goes first, while dm and the hooks
    // are still set, and previas goes last.
    struct Desinstalar {
        Tdm* anterior;
        ~Desinstalar() {
            talvex::reports::SetVisualizador(nullptr);
            Tfrmconscompra::ImprimirRelatorio = nullptr;
            talvex::commerce::ImpressosCompra().reset();
            dm = anterior;
        }
    } desinstalar{anterior};

    Tfrmconscompra tela(modulo->trabalho(), sessao(), nullptr);
    // The dates take in both seeded purchases, of 10 and 11 May, so the report adds 40 + 2.50 =
    // 42,50 whether or not the items are detailed.
    tela.edtDataInicial->setText(QStringLiteral("01/05/2026"));
    tela.edtDataFinal->setText(QStringLiteral("31/05/2026"));
    tela.Pesquisar();
    ASSERT_TRUE(tela.btnRelatorio->isEnabled());
    tela.chkDetalhar->setChecked(true);
    tela.btnRelatorio->click();
    tela.chkDetalhar->setChecked(false);
    tela.btnRelatorio->click();
    // Fatal, because the checks below index both previews. The first was made with the box checked
    // and must name the product; the second was made without it and must not.
    ASSERT_EQ(previas.size(), 2) << dialogos->Messages().join(u'|').toStdString();
    for (const QString& p : previas) {
        EXPECT_TRUE(p.contains(QStringLiteral("RELATÓRIO DE ENTRADAS"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Data Inicial: 01/05/2026    Data Final: 31/05/2026")))
            << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Total Entradas: R$ 42,50"))) << p.toStdString();
    }
    EXPECT_TRUE(previas[0].contains(QStringLiteral("CAFE TORRADO"))) << previas[0].toStdString();
    EXPECT_FALSE(previas[1].contains(QStringLiteral("CAFE TORRADO"))) << previas[1].toStdString();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

} // namespace

} // namespace compra_tela_test
