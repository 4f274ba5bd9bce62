// The older quote screens as the operator drives them: the printouts they hand the quotes to, leaving an
// edit, the vehicle keys, the copy and the finishing dialog.
#include "orc_fixture.h"

#include "app/telas_email.h"
#include "commerce/quotes/frm_cons_orc.h"
#include "commerce/quotes/frm_finaliza_orc.h"
#include "commerce/quotes/frm_orc.h"
#include "commerce/quotes/impressos_orcamento.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/paginas_rolaveis.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace orc_tela_test {

using talvex::test::OrcTest;

namespace {

// The printouts as the screens call them, recorded.
class ImpressosGravados : public talvex::commerce::IImpressosOrcamento {
public:
    // Only counted, so a test can require that the older screens never call it: `novos` has to
    // stay 0 while quotes are printed.
    bool GerarOrc(int, const talvex::commerce::OpcoesImpressaoOrcamento&, talvex::commerce::DestinoOrcamento,
                  const QString&, QString*) override {
        ++novos;
        return true;
    }
    // Each call appends its number, destination and path to parallel lists, so the same index in
    // `antigos`, `destinos` and `caminhos` belongs to one call. The options are overwritten, so
    // `ultimas` tells about the last call alone.
    bool GerarOrcAntigo(int codOrc, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes,
                        talvex::commerce::DestinoOrcamento destino, const QString& caminhoPdf,
                        QString*) override {
        antigos << codOrc;
        ultimas = opcoes;
        destinos << destino;
        caminhos << caminhoPdf;
        return true;
    }
    // Keeps the number of rows and the captions instead of the data set, which is lent by
    // reference for the length of the call.
    bool RelatorioConsulta(TDataSet& lista, const QStringList& legendas, QString*) override {
        linhasRelatorio = lista.RecordCount();
        this->legendas = legendas;
        return true;
    }
    // The receipt is copied, so its items can still be read after the screen has gone on to
    // something else.
    bool ImprimirCupom(const talvex::commerce::CupomOrcamento& c, QString*) override {
        cupons.push_back(c);
        return true;
    }
    std::vector<talvex::commerce::CupomOrcamento> cupons;
    QList<int> antigos;
    QList<talvex::commerce::DestinoOrcamento> destinos;
    QStringList caminhos, legendas;
    talvex::commerce::OpcoesImpressaoOrcamento ultimas;
    // -1 means that no report was asked for, which 0 could not tell from a report on an empty
    // list.
    int novos = 0, linhasRelatorio = -1;
};

// Every test starts with the screen database holding quotes 60, 61 and 62, all of customer 5,
// seller 7 and vehicle 10, under negotiation and with a total of 10.
class OrcTelaTest : public OrcTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("orc-tela")); }
    void SetUp() override {
        OrcTest::SetUp();
        // The age in days is 62 - cod: quote 62 is from now, 61 from one day ago and 60 from two
        // days ago. The date search relies on this spacing, and the counts of 3 in the tests rely
        // on there being three of them.
        for (int cod : {60, 61, 62})
            gravado(cod, QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA", "TOTAL", "CODVEICULO")"),
                    QStringLiteral("5, 7, 'EM NEGOCIAÇÃO', LOCALTIMESTAMP(0) - interval '%1 days', 10, 10")
                        .arg(62 - cod));
    }
    // The installed printouts are shared by the whole program, not owned by a screen. Without the
    // reset the next test would open its screens with the printing buttons enabled.
    void TearDown() override {
        talvex::commerce::ImpressosOrcamento().reset();
        OrcTest::TearDown();
    }
    // Shows the screen at 1366 by 700 and runs the pending events, so layout and focus are settled
    // before a test touches a widget. The fit test measures against this height.
    std::unique_ptr<Tfrmconsorc> abrirTela() {
        auto t = std::make_unique<Tfrmconsorc>(
            modulo->trabalho(),
            talvex::commerce::SessaoOrc{QStringLiteral("ANA"), 7, QStringLiteral("Valor Vista"), 1});
        t->resize(1366, 700);
        t->show();
        QApplication::processEvents();
        return t;
    }
    // Finds the list row of a quote by its number, since the order of the rows depends on the
    // search. A quote outside the list gives -1, and the callers pass the result straight on as a
    // row, so they ask for listed quotes only.
    static int linhaDe(Tfrmconsorc& t, int cod) {
        TDBQuery& q = t.Dados().ZQuery1();
        for (int r = 0; r < q.RecordCount(); ++r)
            if (q.ValueAt(r, QStringLiteral("CODVENDA")).toInt() == cod)
                return r;
        return -1;
    }
    // Delivers a key press directly to the widget and returns once it has been handled, so the
    // effect can be checked on the next line. It does not depend on which widget has the focus.
    static void tecla(QWidget* w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(OrcTelaTest, PrintoutsAreOffUntilInstalledAndProposalsGoInSelectionOrder) {
    {
        // No printouts are installed yet, so this screen shows the disabled state. The block
        // destroys it before the installation, and the enabled state is then checked on a screen
        // opened afterwards.
        auto t = abrirTela();
        EXPECT_FALSE(t->btnProposta->isEnabled());
        EXPECT_FALSE(t->btnRelatorio->isEnabled());
        EXPECT_FALSE(t->Orc()->btnOrcamento->isEnabled());
        EXPECT_FALSE(t->Orc()->btnEmail->isEnabled());
        EXPECT_FALSE(t->Orc()->rbNaoFiscal->isEnabled());
    }
    // The upsert turns the option on whether or not company 1 already has a row. It is expected
    // back further down as `OcultarSoPrecos` in the options of the printout.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "OPCAO_OCULTAR_SO_PRECOS_PRODUTOS") )"
                       R"(VALUES (1, 'OFICINA', true) ON CONFLICT ("CODEMP") DO UPDATE SET )"
                       R"("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS" = true)"));
    // The test keeps its own share of the recorder so that it can read what was recorded, while
    // the screens reach it through the installed pointer.
    auto impressos = std::make_shared<ImpressosGravados>();
    talvex::commerce::ImpressosOrcamento() = impressos;
    auto t = abrirTela();
    ASSERT_TRUE(t->btnProposta->isEnabled());
    EXPECT_FALSE(t->Orc()->btnEmail->isEnabled()) << "no mail dialog installed";
    TDataSetModel& m = *t->grdOrcamentos->Model();
    // The order 61, 62, 60 is neither ascending nor by date in either direction, so printing in
    // exactly this order can come from nothing but the order of selection.
    for (int cod : {61, 62, 60})
        m.SelectRow(linhaDe(*t, cod), true);
    t->Orc()->chkOcultarValores->setChecked(true);
    // The answer is queued before the click because the question is asked and answered inside it.
    // With "No" nothing may reach the printouts.
    dialogos->Answer(mrNo);
    t->btnProposta->click();
    EXPECT_TRUE(impressos->antigos.isEmpty());
    dialogos->Answer(mrYes);
    t->btnProposta->click();
    // The whole list is compared, so it also shows that the refused click added nothing and that
    // no quote was printed twice.
    EXPECT_EQ(impressos->antigos, (QList<int>{61, 62, 60}));
    EXPECT_EQ(impressos->novos, 0);
    EXPECT_TRUE(impressos->ultimas.OcultarValores);
    EXPECT_TRUE(impressos->ultimas.OcultarSoPrecos);
    EXPECT_EQ(impressos->destinos.first(), talvex::commerce::DestinoOrcamento::Visualizar);
    // Viewing needs no file, so the path is empty. The e-mail test covers the PDF destination,
    // which does carry one.
    EXPECT_EQ(impressos->caminhos.first(), QString());
    EXPECT_EQ(dialogos->Messages(),
              (QStringList{QStringLiteral("Confirma impressão?"), QStringLiteral("Confirma impressão?")}));
    t->btnRelatorio->click();
    // The report gets the list's data set itself, here with the three quotes from the set-up.
    EXPECT_EQ(impressos->linhasRelatorio, 3);
    // The entry screen's "&Orçamento" prints the quote it shows.
    t->LocalizaCadastro(61);
    ASSERT_TRUE(t->Orc()->btnOrcamento->isEnabled());
    t->Orc()->btnOrcamento->click();
    EXPECT_EQ(impressos->antigos.last(), 61);
    // "Não Fiscal" hands the receipt copy the quote as the screen holds it, items in the grid's order.
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", )"
                              R"("ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (61, 1, 3, 'FILTRO', 2, 2.5), )"
                              R"((61, 2, 4, 'ÓLEO', 1, 5))"));
    // The items went straight into the table, so the quote is located again to bring them into the
    // screen before the receipt is made from it.
    t->LocalizaCadastro(61);
    ASSERT_TRUE(t->Orc()->rbNaoFiscal->isEnabled());
    t->Orc()->rbNaoFiscal->setChecked(true);
    t->Orc()->btnOrcamento->click();
    ASSERT_EQ(impressos->cupons.size(), 1u);
    const talvex::commerce::CupomOrcamento& c = impressos->cupons.front();
    EXPECT_EQ(c.CodVenda, 61);
    EXPECT_EQ(c.CodCli, 5);
    EXPECT_EQ(c.CodVend, 7);
    ASSERT_EQ(c.Itens.size(), 2u);
    EXPECT_EQ(c.Itens[0].Descricao, QStringLiteral("FILTRO"));
    // The insert gives no item total, so this one is worked out: quantity 2 at 2.5 gives 5.
    EXPECT_DOUBLE_EQ(c.Itens[0].Total, 5.0);
    EXPECT_EQ(c.Itens[1].CodProd, 4);
    // Three proposals and the one printed from the entry screen make four. The receipt must leave
    // that number alone.
    EXPECT_EQ(impressos->antigos.size(), 4) << "the A4 printout is not called for the receipt";
}

TEST_F(OrcTelaTest, EmailSendsTheBrowsedQuoteToItsCustomerAsItsPdf) {
    auto impressos = std::make_shared<ImpressosGravados>();
    talvex::commerce::ImpressosOrcamento() = impressos;
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADCLI" SET "EMAIL" = 'compras@silva.com.br;dono@silva.com.br' WHERE "CODCLI" = 5)"));
    // A fixed date makes the file name predictable, as the date is part of it.
    s_db->exec(QStringLiteral(R"(UPDATE "ORC" SET "DATA" = '2027-03-14 10:30' WHERE "CODVENDA" = 61)"));
    auto t = abrirTela();
    t->LocalizaCadastro(61);
    Tfrmorc& o = *t->Orc();
    EXPECT_FALSE(o.btnEmail->isEnabled()) << "no mail dialog installed";
    int emails = 0;
    // The hook belongs to the class and not to one screen, so it receives the screen whose button
    // was clicked. The address check proves that it is this tab's entry.
    Tfrmorc::OnEmail = [&](Tfrmorc& tela) {
        EXPECT_EQ(&tela, &o);
        ++emails;
    };
    // The hook was installed after the screen had opened, so the buttons have to be worked out
    // again before "E-mail" becomes available.
    o.AtualizarBotoes();
    ASSERT_TRUE(o.btnEmail->isEnabled());
    o.btnEmail->click();
    EXPECT_EQ(emails, 1);

    // The dialog's document for this tab: the customer's addresses, the quote's PDF by its name.
    const auto documento = talvex::app::DocumentoEmailOrcamento(t.get());
    EXPECT_EQ(documento->Enderecos(), QStringLiteral("compras@silva.com.br;dono@silva.com.br"));
    // The name is built from the quote's number, the customer's name and the date as day, month
    // and year without separators: quote 61 of 14 March 2027 ends in 14032027.
    EXPECT_EQ(documento->NomeArquivo(), QStringLiteral("ORC_61_SILVA REPAROS LTDA_14032027.pdf"));
    // The document renders through the same printout as the screen's own button, with the PDF
    // destination and the path handed on unchanged.
    documento->Renderizar(QStringLiteral("/pasta/ORC_61.pdf"));
    EXPECT_EQ(impressos->antigos.last(), 61);
    EXPECT_EQ(impressos->destinos.last(), talvex::commerce::DestinoOrcamento::Pdf);
    EXPECT_EQ(impressos->caminhos.last(), QStringLiteral("/pasta/ORC_61.pdf"));

    // Not while the quote is being edited.
    o.btnAlterar->click();
    // The document object was made before the edit began, yet it follows the screen's present
    // state: it now gives no file name and refuses to render, so a half-edited quote cannot be
    // sent.
    EXPECT_FALSE(o.btnEmail->isEnabled());
    EXPECT_TRUE(documento->NomeArquivo().isEmpty());
    EXPECT_THROW(documento->Renderizar(QStringLiteral("/pasta/x.pdf")), ERUVeException);
    o.CancelarClick();
    // The lambda refers to locals of this test and the hook outlives them, so it is emptied before
    // they go out of scope.
    Tfrmorc::OnEmail = nullptr;
}

TEST_F(OrcTelaTest, LeavingANewQuoteAsksAndAbandonsItWithoutARow) {
    auto t = abrirTela();
    // Page 0 is the search and page 1 the entry. The question about unsaved changes belongs to
    // leaving page 1.
    t->PageControl->setCurrentIndex(1);
    Tfrmorc& o = *t->Orc();
    o.btnIncluir->click();
    ASSERT_TRUE(t->EmEdicao());
    // While a quote is being edited it can be saved, but another one cannot be started, and
    // finishing is closed because it works on a stored quote.
    EXPECT_TRUE(o.btnSalvar->isEnabled());
    EXPECT_FALSE(o.btnIncluir->isEnabled());
    EXPECT_FALSE(o.btnFinalizar->isEnabled());
    // The question comes up inside the page change. On "No" the screen goes back to page 1 by
    // itself, so the index reads 1 although 0 was just set.
    dialogos->Answer(mrNo);
    t->PageControl->setCurrentIndex(0);
    EXPECT_EQ(t->PageControl->currentIndex(), 1) << "\"No\" stays on the entry";
    EXPECT_TRUE(t->EmEdicao());
    dialogos->Answer(mrYes);
    t->PageControl->setCurrentIndex(0);
    EXPECT_EQ(t->PageControl->currentIndex(), 0);
    EXPECT_FALSE(t->EmEdicao());
    EXPECT_TRUE(o.btnIncluir->isEnabled());
    // Closing the screen during a new quote asks too.
    t->PageControl->setCurrentIndex(1);
    o.btnIncluir->click();
    dialogos->Answer(mrNo);
    // `close` returns whether the widget accepted being closed, so "No" has to make it false and
    // keep the edit.
    EXPECT_FALSE(t->close());
    dialogos->Answer(mrYes);
    t->close();
    // After the "Yes" no edit is left, so this close is accepted without a question. A question
    // here would be a fifth message below.
    EXPECT_TRUE(t->close());
    // These are the three quotes of the set-up: neither of the two abandoned new quotes has left a
    // row.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 3);
    // Four questions in all: "No" and "Yes" on leaving the page, then "No" and "Yes" on closing
    // the screen.
    EXPECT_EQ(dialogos->Messages(), (QStringList(4, QStringLiteral("Sair e NÃO SALVAR as alterações?"))));
}

TEST_F(OrcTelaTest, VehicleKeysAndThePlateSearchOnTheEntry) {
    int cadastro = -1;
    Tfrmorc::AbrirCadastroCliente = [&](int cli) { cadastro = cli; };
    auto t = abrirTela();
    t->LocalizaCadastro(60);
    Tfrmorc& o = *t->Orc();
    EXPECT_EQ(o.edtPlacaVeiculo->text(), QStringLiteral("ABC1D23"));
    o.btnAlterar->click();
    ASSERT_TRUE(o.Dados().Editando());
    // The entry has pages of its own. The one with the vehicle boxes is brought forward first,
    // because the plate search depends on its box really taking and losing the focus.
    o.PageControl->setCurrentIndex(1);
    o.edtBuscaPlaca->setFocus();
    QApplication::processEvents();
    o.edtBuscaPlaca->setText(QStringLiteral("XYZ9K88"));
    // Moving the focus away is what starts the search. The plate found belongs to vehicle 11,
    // which replaces 10 in the quote, and the search box is emptied for the next plate.
    o.edtKM->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(o.edtBuscaPlaca->text().isEmpty());
    EXPECT_EQ(o.Dados().ZTVendas().FieldByName(QStringLiteral("CODVEICULO")).AsInteger(), 11);
    // F1 hands the quote's customer code, 5, to the hook that opens the customer's record.
    // `cadastro` started at -1, so a hook that was not called would show.
    tecla(o.cbxVeiculo, Qt::Key_F1);
    EXPECT_EQ(cadastro, 5);
    // F2 empties the field in the edit. The query after the save shows that a real null is stored
    // and not a 0.
    tecla(o.cbxVeiculo, Qt::Key_F2);
    EXPECT_TRUE(o.Dados().ZTVendas().FieldByName(QStringLiteral("CODVEICULO")).IsNull());
    o.btnSalvar->click();
    EXPECT_FALSE(o.Dados().Editando());
    EXPECT_TRUE(ler(QStringLiteral(R"(select "CODVEICULO" from "ORC" where "CODVENDA" = 60)")).isNull());
    Tfrmorc::AbrirCadastroCliente = nullptr;
}

TEST_F(OrcTelaTest, ADateBoxThatIsNoDateStopsTheSearch) {
    auto t = abrirTela();
    ASSERT_EQ(t->grdOrcamentos->model()->rowCount(), 3);
    // February has no 31st, so the text has the right shape but is no date. The search must stop
    // before it touches the list.
    t->edtDataFinal->setText(QStringLiteral("31/02/2026"));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(t->Pesquisar());
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Data Inválida!")});
    EXPECT_EQ(t->grdOrcamentos->model()->rowCount(), 3) << "the list stays as it was";
    // With yesterday as the last day, quote 62 of today drops out and 61 and 60 stay. Quote 61
    // carries a time of day, so the last day has to count up to its end and not just to midnight.
    t->edtDataFinal->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(t->Pesquisar());
    EXPECT_EQ(t->grdOrcamentos->model()->rowCount(), 2);
}

TEST_F(OrcTelaTest, DuplicateTakesTheCurrentOrOneSelectedQuoteAndRefusesTwo) {
    auto t = abrirTela();
    dialogos->Answer(mrOk);
    // Nothing is selected here, so the current quote is the one copied, and the count goes from 3
    // to 4.
    t->btnDuplicar->click();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 4);
    TDataSetModel& m = *t->grdOrcamentos->Model();
    // The rows are looked up after the copy was made, since a new quote can shift the rows of the
    // list.
    m.SelectRow(linhaDe(*t, 60), true);
    m.SelectRow(linhaDe(*t, 61), true);
    dialogos->Answer(mrOk);
    t->btnDuplicar->click();
    // With two selected nothing is copied, not even the first of them, so the count stays at 4.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 4);
    EXPECT_EQ(dialogos->Messages(),
              (QStringList{QStringLiteral("Duplicado com sucesso!"),
                           QStringLiteral("Selecione somente um orçamento para duplicar!")}));
}

// What the barcode reader, the item picker and the customer picker hand the tab "Orçamentos": only its entry
// page takes them.
TEST_F(OrcTelaTest, TheReaderAndThePickersReachTheEntryPage) {
    auto t = abrirTela();
    // The screen is used through the two interfaces that the pickers and the reader know, so the
    // test goes the way their calls go.
    talvex::registers::DestinoEscolha& destino = *t;
    talvex::registers::TelaCodigoBarras& leitor = *t;
    // On the search page there is no barcode box to offer, and a chosen product is refused with
    // false instead of landing in an entry that is not in view.
    EXPECT_EQ(leitor.CampoCodigoBarras(), nullptr);
    EXPECT_FALSE(destino.ReceberProduto(QStringLiteral("Orçamentos"), {124, 30}));
    t->PageControl->setCurrentIndex(1);
    Tfrmorc& o = *t->Orc();
    o.btnIncluir->click();
    ASSERT_TRUE(
        destino.ReceberClientes(QStringLiteral("Orçamentos"), {talvex::registers::ClienteEscolhido{6}}));
    // Handing over customer 6 also runs the customer's rules, which bring payment form 3 along
    // with the code.
    EXPECT_EQ(o.Dados().ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger(), 3);
    talvex::registers::ProdutoEscolhido comp{124, 30};
    comp.TextoPesquisa = QStringLiteral("PASTILHA");
    ASSERT_TRUE(destino.ReceberProduto(QStringLiteral("Orçamentos"), comp));
    // The second number of the choice, 30, is a composition. Its sale value of 77.78 becomes the
    // price, not the 100 that product 124 costs by itself.
    EXPECT_DOUBLE_EQ(o.Dados().ZTItemVenda().FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat(), 77.78);
    EXPECT_EQ(destino.TextoPesquisaProduto(QStringLiteral("Orçamentos")), QStringLiteral("PASTILHA"));
    // The item from the picker is still open, so it is posted before the barcode starts another
    // one.
    o.Dados().PostarItem();
    ASSERT_EQ(leitor.CampoCodigoBarras(), o.edtCodBarras);
    leitor.CampoCodigoBarras()->setText(QStringLiteral("7891234567895"));
    // The reader flow is to fill the box that the screen offers and then call `LerCB`. This
    // barcode belongs to product 126, sold at 30.
    leitor.LerCB();
    o.Dados().PostarItem();
    o.btnSalvar->click();
    // Both items come back as one text in item order. The cast to two decimals fixes the form of
    // the prices, so 30 reads as 30.00.
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select string_agg("CODPROD"::text || ':' || "ITEMVEN_PRECO"::numeric(10,2), ',' )"
                      R"(order by "N_ITEM") from "ITEMORC")"))
                  .toString(),
              QStringLiteral("124:77.78,126:30.00"));
}

// In the items grid letters typed become upper case, and the description is editable only on an item that
// has no product: a product's item keeps the product's name.
TEST_F(OrcTelaTest, TheItemsGridUpperCasesTypingAndKeepsAProductsDescription) {
    auto t = abrirTela();
    t->PageControl->setCurrentIndex(1);
    Tfrmorc& o = *t->Orc();
    o.btnIncluir->click();
    talvex::registers::DestinoEscolha& destino = *t;
    ASSERT_TRUE(
        destino.ReceberClientes(QStringLiteral("Orçamentos"), {talvex::registers::ClienteEscolhido{6}}));
    ASSERT_TRUE(destino.ReceberProduto(QStringLiteral("Orçamentos"), {124, 0}));
    o.Dados().PostarItem();
    TDataSetModel& m = *o.grdItens->Model();
    // The columns are found by field name, so the test holds when the grid's order changes. An
    // absent column leaves -1 and stops the test before the index is used.
    int desc = -1, garantia = -1;
    for (int c = 0; c < m.columnCount(); ++c) {
        if (m.Columns()[c].FieldName == QLatin1String("DESC_ITEM"))
            desc = c;
        if (m.Columns()[c].FieldName == QLatin1String("TEMPO_GARANTIA"))
            garantia = c;
    }
    ASSERT_GE(desc, 0);
    ASSERT_GE(garantia, 0);
    const QString doProduto = o.Dados().ZTItemVenda().FieldByName(QStringLiteral("DESC_ITEM")).AsString();
    // The view asks the flags before it opens an editor, but `setData` can also be called
    // directly, so both have to refuse.
    EXPECT_FALSE(m.flags(m.index(0, desc)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, desc), QStringLiteral("outro nome")));
    // Writing through the model is the same path that typing in the grid takes. The upper-case
    // text must already be in the data set, before the item is posted.
    ASSERT_TRUE(m.setData(m.index(0, garantia), QStringLiteral("seis meses")));
    EXPECT_EQ(o.Dados().ZTItemVenda().FieldByName(QStringLiteral("TEMPO_GARANTIA")).AsString(),
              QStringLiteral("SEIS MESES"));
    EXPECT_EQ(o.Dados().ZTItemVenda().FieldByName(QStringLiteral("DESC_ITEM")).AsString(), doProduto);
    o.Dados().PostarItem();
    // An item without a product takes the description typed, in upper case.
    o.Dados().ZTItemVenda().Append();
    // `RecNo` counts from 1 and the model's rows from 0, hence the subtraction.
    const int nova = o.Dados().ZTItemVenda().RecNo() - 1;
    ASSERT_TRUE(m.flags(m.index(nova, desc)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m.setData(m.index(nova, desc), QStringLiteral("mão de obra avulsa")));
    EXPECT_EQ(o.Dados().ZTItemVenda().FieldByName(QStringLiteral("DESC_ITEM")).AsString(),
              QStringLiteral("MÃO DE OBRA AVULSA"));
    // The appended item served only to try the grid, so it is dropped instead of posted.
    o.Dados().ZTItemVenda().Cancel();
}

// A workshop's quotes of each status: the list tinted and coloured by status, and both pages, the entry on a
// quote with its vehicle, within the laptop display with their command rows shown.
TEST_F(OrcTelaTest, TheSearchColoursItsRowsAndBothPagesFitTheLaptopDisplay) {
    // Quote 62 becomes approved and 61 not approved, with another customer and vehicle, while 60
    // stays under negotiation. The total of 277.78 matches the items inserted below: 2 at 100 and
    // 1 at 77.78.
    s_db->exec(QStringLiteral(
        R"(UPDATE "ORC" SET "STATUS" = 'APROVADO', "TOTAL" = 277.78, "SUBTOTAL" = 277.78, )"
        R"("PLACA_CLI" = 'ABC1D23', "KM" = 84210, "CODFORMAPAGTO" = 3, "TIPO_FRETE" = 'CIF', )"
        R"("SOLICITANTE" = 'SR. ANTONIO', "DESC_PRAZO_ENTREGA" = '2 DIAS ÚTEIS', )"
        R"("DESC_PRAZO_VALIDADE" = '15 DIAS', "VALOR_VISTA_PRAZO" = 'Valor Vista', )"
        R"("OBS" = 'TROCA DAS PASTILHAS DIANTEIRAS E REVISÃO DO SISTEMA DE FREIO' )"
        R"(WHERE "CODVENDA" = 62; UPDATE "ORC" SET "STATUS" = 'NÃO APROVADO', "CODCLI" = 6, )"
        R"("CODVEICULO" = 12, "PLACA_CLI" = 'QWE4R56', "TOTAL" = 1250 WHERE "CODVENDA" = 61)"));
    // The fourth status goes to a quote with customer code 0 and a typed name, so the list also
    // has to show a customer who is not registered.
    gravado(
        63, QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA", "TOTAL", "NOME_ORC", "PLACA_CLI")"),
        QStringLiteral("0, 8, 'FINALIZADO', CURRENT_DATE - 3, 89.9, 'MARCOS VINICIUS (BALCÃO)', 'JKL2M34'"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("CODPROD_COMP", "TEMPO_GARANTIA") VALUES (62, 1, 124, 'PASTILHA DE FREIO', 2, 100, 0, '90 DIAS'), )"
        R"((62, 2, 124, 'PASTILHA DE FREIO', 1, 77.78, 30, '90 DIAS'))"));
    auto t = abrirTela();
    talvex::ui::RolarPaginas(t.get());
    QApplication::processEvents();
    ASSERT_EQ(t->grdOrcamentos->model()->rowCount(), 4);
    // Asks the model for the text colour as the view does. The first column stands for the row.
    const auto cor = [&](int cod) {
        return t->grdOrcamentos->model()
            ->data(t->grdOrcamentos->model()->index(linhaDe(*t, cod), 0), Qt::ForegroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(cor(60), QColor(Qt::black));
    EXPECT_EQ(cor(61), QColor(Qt::red));
    EXPECT_EQ(cor(62), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(cor(63), QColor(0x00, 0xA0, 0xA0));
    // The sum of the listed quotes, 10 + 1250 + 277.78 + 89.9 = 1627.68, written with a point for
    // thousands and a comma for decimals.
    EXPECT_EQ(t->edtValorTotal->text(), QStringLiteral("1.627,68"));
    // Writes a picture only when the environment variable names a folder. The events run in either
    // case, so the checks that follow a call see a settled layout.
    const auto salvar = [&](const char* nome) {
        QApplication::processEvents();
        if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
            t->grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QLatin1Char('/') +
                           QLatin1String(nome));
    };
    // If the content needed more than 700 in height, the window could not be brought down to the
    // laptop's display at all.
    EXPECT_LE(t->minimumSizeHint().height(), 700);
    // The button's lower edge is translated into the screen's coordinates, so the check holds
    // however deeply the button is nested.
    EXPECT_LE(t->btnFechar->mapTo(t.get(), QPoint(0, t->btnFechar->height())).y(), t->height());
    salvar("orc_consulta.png");
    t->LocalizaCadastro(62);
    Tfrmorc& o = *t->Orc();
    EXPECT_EQ(o.Dados().CodVenda(), 62);
    EXPECT_EQ(o.edtTotal->text(), QStringLiteral("277,78"));
    o.PageControl->setCurrentIndex(1);
    EXPECT_EQ(o.edtPlacaVeiculo->text(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(o.cbxVeiculo->currentText(), QStringLiteral("GOL 1.0"));
    EXPECT_TRUE(o.btnSalvar->isVisible());
    EXPECT_LE(o.btnSalvar->mapTo(t.get(), QPoint(0, o.btnSalvar->height())).y(), t->height());
    salvar("orc_cadastro.png");
    // Opening and walking through both pages must not raise a dialog. If one came up, its text is
    // printed with the failure.
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

TEST_F(OrcTelaTest, TheFinishingDialogAsksForAChoiceThenStoresIt) {
    auto t = abrirTela();
    t->LocalizaCadastro(62);
    // The dialog works on the entry's own data, so the quote located just before is the one it
    // finishes. It is never shown; its button handler is called directly.
    TfrmFinalizaOrc d(t->Orc()->Dados(), t.get());
    dialogos->Answer(mrOk);
    // With no option chosen the handler stops at a message and does not get as far as asking for
    // confirmation.
    d.FinalizarClick();
    d.rbNaoAprovado->setChecked(true);
    d.edtDataFin->setText(QStringLiteral("10/02/2026"));
    // A refused confirmation leaves the stored status as it was and keeps the dialog's choices, so
    // the next click can use them unchanged.
    dialogos->Answer(mrNo);
    d.FinalizarClick();
    EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 62)")).toString(),
              QStringLiteral("EM NEGOCIAÇÃO"));
    dialogos->Answer(mrYes);
    d.FinalizarClick();
    EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" || ' ' || to_char("DATA_FIN", 'DD/MM/YYYY') from "ORC" )"
                                 R"(where "CODVENDA" = 62)"))
                  .toString(),
              QStringLiteral("NÃO APROVADO 10/02/2026"));
    // The order shows that the choice is checked before the confirmation is asked, and that each
    // of the two later clicks asks again.
    EXPECT_EQ(dialogos->Messages(),
              (QStringList{QStringLiteral("Escolha uma das opções!"), QStringLiteral("Confirma operação?"),
                           QStringLiteral("Confirma operação?")}));
}

} // namespace
} // namespace orc_tela_test
