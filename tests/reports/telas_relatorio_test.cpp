// The filter screens of the sales and purchase reports on the data module: what the operator picks reaches
// the printout, a bad date box stops with its message, and each screen fits the smallest display.
#include "../fiscaltables/screen_driver.h"
#include "data/tdm.h"
#include "modulo_teste.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/finance/frm_grafico.h"
#include "reports/finance/frm_mov_per.h"
#include "reports/products/frm_estoque_grupo.h"
#include "reports/sales/frm_compra_per.h"
#include "reports/sales/frm_compra_produto.h"
#include "reports/sales/frm_venda_forn_per.h"
#include "reports/sales/frm_venda_per.h"
#include "test_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex::reports;

namespace {

// One database serves the whole suite, while the data module, the temporary folder and the list of
// usage labels are new for each test. Rows written by one test are therefore still there for the
// tests that run after it, and the counts they expect depend on that. A test builds a screen,
// works its widgets directly, then reads Filtro() or catches the report in the screen's static
// OnVisualizar hook in place of a preview.
class TelasRelatorioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("telas-relatorio"));
        // The suppliers' two names sort in opposite ways: by trade name BETA comes before ZETA, by
        // legal name ALFA LTDA comes before BETA SA. A screen that lists by the wrong one is
        // caught by its first item. Two of the three products start with CAF, so a search can
        // narrow the grid without emptying it.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'ANA'), (8, 'BRUNO'), (9, 'CARLA'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC") VALUES (1, 'ZETA', 'ALFA LTDA'), )"
            R"((2, 'BETA', 'BETA SA'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (10, 'ARROZ'), (11, 'CAFE'), (12, 'CAFE MOIDO'))"));
    }
    // Lets the database go at the end of the suite instead of leaving it to the destruction of
    // static objects at program exit.
    static void TearDownTestSuite() { s_db.reset(); }
    // A failed ASSERT here skips the test body, yet TearDown still runs, which is why TearDown has
    // to cope with a null modulo.
    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        modulo = reporttest::moduloConectado(*s_db, dir.filePath(QStringLiteral("Talvex.ini")));
        // Keeps the third argument alone, the label, in the order of the calls. The lambda holds
        // this fixture's address, so it must be removed before the fixture is destroyed.
        SetRegistroUso([this](const QString&, const QString&, const QString& rotulo) { usos << rotulo; });
    }
    // The hooks are static and outlive the test, while the lambdas put in them hold references to
    // locals of a test body that has already ended. A new screen with a hook needs its line here,
    // or a later test could call into a dead stack frame. The module goes last, when no hook is
    // set.
    void TearDown() override {
        SetRegistroUso(nullptr);
        TfrmCompraProduto::OnVisualizar = nullptr;
        Tfrmvendafornper::OnVisualizar = nullptr;
        Tfrmvendaper::OnVisualizar = nullptr;
        TfrmEstoqueGrupo::OnVisualizar = nullptr;
        TfrmEstoqueGrupo::OnVisualizarRetroativo = nullptr;
        Tfrmmovper::OnVisualizar = nullptr;
        modulo.reset();
    }
    // Dereferences modulo, so it can be called only once SetUp has built it. The screens made from
    // it are locals of the test body and are gone before TearDown drops the module.
    talvex::reports::EntradasImpresso entradas() const {
        return {*modulo->ZConnectionDB, *modulo->ZQEmpresa, *modulo->Ini};
    }
    // Allows 1156 by 688 pixels. It measures the size hint, not the current size, so a resize
    // before the call changes nothing. The checks are EXPECTs, so a screen that is too large is
    // reported by its title and the rest of the test still runs.
    static void cabe(QWidget& tela) {
        const QSize s = tela.sizeHint();
        EXPECT_LE(s.width(), 1366 - 210) << tela.windowTitle().toStdString();
        EXPECT_LE(s.height(), 768 - 80) << tela.windowTitle().toStdString();
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before the folder that holds its ini file, even if
    // TearDown did not reset it.
    std::unique_ptr<Tdm> modulo;
    QStringList usos;
};

std::unique_ptr<talvex::test::TestDatabase> TelasRelatorioTest::s_db;

TEST_F(TelasRelatorioTest, PurchasesByProductTakesTheSearchedAndSelectedProducts) {
    TfrmCompraProduto tela(entradas());
    tela.show();
    cabe(tela);
    ASSERT_EQ(tela.gridProdutos->rowCount(), 3);
    tela.edtPesquisa->setFocus();
    tela.edtPesquisa->setText(QStringLiteral("caf"));
    // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand to set off the search.
    emit tela.edtPesquisa->textEdited(QStringLiteral("caf"));
    EXPECT_EQ(tela.edtPesquisa->text(), QStringLiteral("CAF"));
    ASSERT_EQ(tela.gridProdutos->rowCount(), 2);
    // Selects what the search left in the grid, CAFE and CAFE MOIDO, hence products 11 and 12
    // without 10.
    tela.gridProdutos->selectAll();
    // This box lists suppliers by legal name, so code 2 is found as BETA SA and not as BETA.
    tela.cbFornecedor->setCurrentIndex(tela.cbFornecedor->findText(QStringLiteral("BETA SA")));
    const FiltroCompraProduto f = tela.Filtro();
    EXPECT_EQ(f.Produtos, (QList<int>{11, 12}));
    EXPECT_EQ(f.CodForn, 2);

    // Empty boxes stop with the box's message and no preview; dates typed, the printout reaches the preview.
    int previews = 0;
    TfrmCompraProduto::OnVisualizar = [&](TfrmRelCompraProduto&, talvex::report::Report&) { ++previews; };
    {
        // The answer is queued before the click because the message comes up inside click(), which
        // returns only after the dialog is answered. Both dates are empty here, yet one message is
        // expected: the first bad box ends the attempt.
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        tela.btnGerar->click();
        EXPECT_EQ(dialogos->Messages(),
                  QStringList{QStringLiteral("Informe a data em \"Data inicial\" (dd/mm/aaaa).")});
    }
    EXPECT_EQ(previews, 0);
    tela.edtDataInicial->setText(QStringLiteral("01/04/2025"));
    tela.edtDataFinal->setText(QStringLiteral("30/04/2025"));
    tela.btnGerar->click();
    EXPECT_EQ(previews, 1);
    // Two clicks give two labels, so the use is recorded even when a date box stops the report.
    EXPECT_EQ(usos,
              (QStringList{QStringLiteral("Compras por Produto"), QStringLiteral("Compras por Produto")}));
}

TEST_F(TelasRelatorioTest, PurchasesByPeriodTakesEveryChosenBuyer) {
    Tfrmcompraper tela(entradas());
    tela.show();
    cabe(tela);
    EXPECT_EQ(tela.dtInicial->date(), QDate::currentDate());
    ASSERT_EQ(tela.lstCompradores->count(), 3);
    tela.lstCompradores->item(0)->setSelected(true);
    tela.lstCompradores->item(2)->setSelected(true);
    tela.rbResumido->setChecked(true);
    const FiltroCompraPer f = tela.Filtro();
    QList<int> compradores = f.Compradores;
    // The order in which the list hands over its selected buyers is not part of the check.
    std::sort(compradores.begin(), compradores.end());
    EXPECT_EQ(compradores, (QList<int>{7, 9}));
    EXPECT_TRUE(f.Resumido);
    // Zero stands for no supplier chosen.
    EXPECT_EQ(f.CodForn, 0);
}

TEST_F(TelasRelatorioTest, SalesBySupplierAsksForASupplierOrTheGeneralForm) {
    Tfrmvendafornper tela(entradas());
    tela.show();
    cabe(tela);
    // By trade name, and none taken for the operator.
    ASSERT_EQ(tela.cbFornecedor->count(), 2);
    EXPECT_EQ(tela.cbFornecedor->itemText(0), QStringLiteral("BETA"));
    // With no current item, a forgotten choice is refused instead of printing the first supplier
    // in the list.
    EXPECT_EQ(tela.cbFornecedor->currentIndex(), -1);
    // The dates are filled first so that the missing supplier is the only thing left to complain
    // about.
    tela.edtDataInicial->setText(QStringLiteral("01/04/2025"));
    tela.edtDataFinal->setText(QStringLiteral("30/04/2025"));
    int previews = 0;
    Tfrmvendafornper::OnVisualizar = [&](TfrmRelVendaFornPer&, talvex::report::Report&) { ++previews; };
    {
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        tela.btnGerar->click();
        EXPECT_EQ(
            dialogos->Messages(),
            QStringList{QStringLiteral(
                "Escolha o fornecedor em \"Nome Fornecedor\" ou marque \"Relatório Geral de Vendas\".")});
    }
    EXPECT_EQ(previews, 0);
    // With the general form ticked, the same click goes through although the supplier box is still
    // empty.
    tela.chkGeral->setChecked(true);
    tela.btnGerar->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(usos.last(), QStringLiteral("Vendas por Fornecedor"));
}

// Only active sellers are offered; every choice reaches the printout's filter, three-state boxes start
// undecided, Ctrl+L empties the customer, and a bad date box stops before the preview.
TEST_F(TelasRelatorioTest, SalesByPeriodHandsOverEveryChoice) {
    // Written before the screen is built so that its lists can show these rows. Seller 9 becomes
    // inactive and stays so in the shared database, which leaves 7 and 8 for the grid.
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADVEND" SET "INATIVO" = true WHERE "CODVEND" = 9; )"
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME") VALUES (41, 'CLIENTE UM'), (42, 'CLIENTE DOIS'); )"
        R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES (1, '5.102', 'VENDA'), )"
        R"((2, '5.910', 'BONIFICACAO'))"));
    Tfrmvendaper tela(entradas());
    tela.show();
    cabe(tela);
    talvex::test::fotografar(&tela, QStringLiteral("vendas_periodo.png"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(tela.edtDataInicial->text(), hoje);
    ASSERT_EQ(tela.gridVendedores->rowCount(), 2);
    EXPECT_EQ(tela.gridVendedores->item(1, 0)->text(), QStringLiteral("BRUNO"));
    ASSERT_EQ(tela.gridCfops->rowCount(), 2);

    // Read before anything is touched, to pin the defaults. No seller selected gives an empty
    // list, not a list of all sellers.
    FiltroVendaPer f = tela.Filtro();
    EXPECT_TRUE(f.Resumido);
    EXPECT_EQ(f.Agrupamento, TTipoAgrupamento::taVendedor);
    EXPECT_EQ(f.TipoVenda, TTipoVenda::tvTodos);
    EXPECT_EQ(f.FinanceiroEfetivado, talvex::sales::EscolhaTripla::Qualquer);
    EXPECT_EQ(f.DFeEmitido, talvex::sales::EscolhaTripla::Qualquer);
    EXPECT_TRUE(f.Vendedores.isEmpty());

    tela.gridVendedores->selectAll();
    // The second row is handed over as its number, the text 5.910, and not as its CODCFOP, 2.
    tela.gridCfops->selectRow(1);
    tela.cbCliente->setCurrentIndex(tela.cbCliente->findText(QStringLiteral("CLIENTE UM")));
    tela.rbDetalhado->setChecked(true);
    // The radio buttons and combo entries are picked by position, so a reordered button or item
    // shows up below as a different enum value.
    tela.rbAgrupar[3]->setChecked(true);
    tela.rbTipoSaida[3]->setChecked(true);
    tela.cbClassificacao->setCurrentIndex(1);
    tela.cbOrdenacao->setCurrentIndex(3);
    // Unticked is a choice of its own: the box starts at Qualquer and must now give Desmarcada,
    // not Qualquer again.
    tela.chkFinanceiro->setCheckState(Qt::Unchecked);
    tela.chkDFeEmitido->setCheckState(Qt::Checked);
    f = tela.Filtro();
    EXPECT_EQ(f.Vendedores, (QList<int>{7, 8}));
    EXPECT_EQ(f.Cfops, QStringList{QStringLiteral("5.910")});
    EXPECT_EQ(f.CodCli, 41);
    EXPECT_FALSE(f.Resumido);
    EXPECT_EQ(f.Agrupamento, TTipoAgrupamento::taTipoSaida);
    EXPECT_EQ(f.TipoVenda, TTipoVenda::tvTroca);
    EXPECT_EQ(f.Classificacao, TClassificacao::cfDataEmissao);
    EXPECT_EQ(f.Ordenacao, TOrdenacao::orVendasMaiorValor);
    EXPECT_EQ(f.FinanceiroEfetivado, talvex::sales::EscolhaTripla::Desmarcada);
    EXPECT_EQ(f.DFeEmitido, talvex::sales::EscolhaTripla::Marcada);
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    // sendEvent delivers at once and straight to the box, whatever has the focus, and leaves
    // ownership with the caller, so the event can live on the stack.
    QApplication::sendEvent(tela.cbCliente, &ctrlL);
    EXPECT_EQ(tela.Filtro().CodCli, 0);

    int previews = 0;
    // The pages are laid out under the wait cursor, which the preview's window takes away.
    bool esperando = false;
    // The hook runs inside click(), the moment at which the cursor has to be looked at.
    // overrideCursor() is null when none is set, so it is tested before its shape is read.
    Tfrmvendaper::OnVisualizar = [&](TfrmRelVendaPer&, talvex::report::Report&) {
        ++previews;
        esperando =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    tela.edtDataFinal->clear();
    {
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        tela.btnRelatorio->click();
        EXPECT_EQ(dialogos->Messages(),
                  QStringList{QStringLiteral("Informe a data em \"Data final\" (dd/mm/aaaa).")});
    }
    EXPECT_EQ(previews, 0);
    tela.edtDataFinal->setText(hoje);
    tela.btnRelatorio->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(esperando);
    // The wait cursor is expected to be gone only after the pending events have been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(usos.last(), QStringLiteral("Vendas por Cliente"));
}

// "REstoque": today in both dates when shown, the groups by description, the selected ones in the grid's
// order, and "Estoque Retroativo" choosing the report.
TEST_F(TelasRelatorioTest, StockScreenHandsItsChoicesToTheChosenReport) {
    // Codes that already exist are skipped, so the insert cannot fail on a duplicate. The
    // descriptions sort as BEBIDAS 1, LIMPEZA 3, MERCEARIA 2, which differs from the order of the
    // codes.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (3, 'LIMPEZA'), )"
                              R"((1, 'BEBIDAS'), (2, 'MERCEARIA') ON CONFLICT DO NOTHING)"));
    TfrmEstoqueGrupo tela(entradas());
    tela.resize(900, 560);
    tela.show();
    cabe(tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatório de Estoque"));
    EXPECT_EQ(tela.dtInicial->date(), QDate::currentDate());
    ASSERT_EQ(tela.gridGrupos->rowCount(), 3);
    EXPECT_EQ(tela.gridGrupos->item(0, 0)->text(), QStringLiteral("BEBIDAS"));
    // Row 2 is picked before row 0, so a list kept in order of selection would be 2, 1. The
    // expected 1, 2 follows the grid from top to bottom.
    tela.gridGrupos->selectRow(2);
    tela.gridGrupos->selectRow(0);
    tela.rbCodigo->setChecked(true);
    tela.chkContabil->setChecked(true);
    const FiltroEstoque f = tela.Filtro();
    EXPECT_EQ(f.Grupos, (QList<int>{1, 2}));
    // The legend keeps the comma and blank after the last name.
    EXPECT_EQ(LegendaGrupos(f.NomesGrupos), QStringLiteral("Grupo: BEBIDAS, MERCEARIA, "));
    EXPECT_TRUE(f.OrdemCodigo && f.Contabil && !f.Retroativo);
    // The picture is saved only when the environment variable names a folder; an ordinary run
    // writes nothing.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("estoque_grupo.png")));

    int estoque = 0, retroativo = 0;
    TfrmEstoqueGrupo::OnVisualizar = [&](Tfrmrelestoque&, talvex::report::Report&) { ++estoque; };
    // Each report has its own hook and counter, so a click that opened the wrong one would show as
    // 2 and 0 instead of 1 and 1.
    TfrmEstoqueGrupo::OnVisualizarRetroativo = [&](Tfrmrelestoqueretroativo& rel, talvex::report::Report&) {
        ++retroativo;
        EXPECT_EQ(rel.Data, QDate::currentDate());
    };
    tela.btnGerar->click();
    tela.chkRetroativo->setChecked(true);
    tela.btnGerar->click();
    EXPECT_EQ(estoque, 1);
    EXPECT_EQ(retroativo, 1);
    EXPECT_EQ(usos, (QStringList{QStringLiteral("Estoque"), QStringLiteral("Estoque")}));
}

// The cash-flow screen opens on today, stops on a box without a date naming it, and hands the edition over.
TEST_F(TelasRelatorioTest, CashFlowStartsOnTodayAndStopsOnABadBox) {
    Tfrmmovper tela(entradas());
    tela.show();
    cabe(tela);
    talvex::test::fotografar(&tela, QStringLiteral("fluxo_periodo.png"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(tela.edtDataInicial->text(), hoje);
    EXPECT_EQ(tela.edtDataFinal->text(), hoje);
    QStringList edicoes;
    // Notes for each preview whether the cash flow includes the receptions, the difference between
    // the two editions. An empty list also proves that the click with the bad date reached no
    // preview.
    Tfrmmovper::OnVisualizar = [&](TfrmRelMovPer& rel, talvex::report::Report&) {
        edicoes << (rel.Fluxo().Recepcoes() ? QStringLiteral("recepções") : QStringLiteral("sem recepções"));
    };
    tela.edtDataFinal->clear();
    {
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        tela.btnGerar->click();
        EXPECT_EQ(dialogos->Messages(),
                  QStringList{QStringLiteral("Informe a data em \"Data final\" (dd/mm/aaaa).")});
    }
    EXPECT_TRUE(edicoes.isEmpty());
    tela.edtDataFinal->setText(hoje);
    tela.btnGerar->click();
    // Edicao is static and shared by every screen of this class, so it is put back right after the
    // click and before the checks. The first click ran with the value it already had.
    Tfrmmovper::Edicao = QStringLiteral("Brisel");
    tela.btnGerar->click();
    Tfrmmovper::Edicao = QStringLiteral("Talvex");
    EXPECT_EQ(edicoes, (QStringList{QStringLiteral("recepções"), QStringLiteral("sem recepções")}));
    EXPECT_EQ(usos.last(), QStringLiteral("Fluxo Caixa"));
}

// The balance screen opens on today's whole day; "Calcular" fills the boxes and the four bars; a stock below
// zero lowers nothing and, without a cash session, its boxes stay empty.
TEST_F(TelasRelatorioTest, BalanceShowsTheSumsAndTheirBars) {
    // The sale of 100 with 40 paid leaves 60 to receive, and the purchase of 25 is fully paid.
    // Stock is worth 3 x 2 = 6 from product 10; product 11 would take off 9 x 5 = 45 if its
    // negative quantity counted.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "DATA", "DATAPAGTO", "VALOR", "VALORPAGO", "VALORPAGOATUAL", )"
        R"("PAGTOEFETIVADO", "VALORPARCIAL") VALUES (1, now(), now(), 100, 40, 40, 'N', 'S'); )"
        R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "DATA", "DATAPAGTO", "VALOR", "VALORPAGO", "VALORPAGOATUAL", )"
        R"("PAGTOEFETIVADO") VALUES (2, now(), now(), 25, 25, 25, 'S'); )"
        R"(UPDATE "CADPROD" SET "VALOR" = 3, "ESTOQUE" = 2 WHERE "CODPROD" = 10; )"
        R"(UPDATE "CADPROD" SET "VALOR" = 9, "ESTOQUE" = -5 WHERE "CODPROD" = 11)"));
    Tfrmgrafico tela;
    tela.show();
    cabe(tela);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(tela.dtInicial->dateTime(), QDateTime(hoje, QTime(0, 0, 0)));
    // Reaching to the last second keeps rows dated now() inside the period at whatever hour the
    // test runs.
    EXPECT_EQ(tela.dtFinal->dateTime(), QDateTime(hoje, QTime(23, 59, 59)));
    tela.btnCalcular->click();
    // As the tab host shows it on a 1366x768 display.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1366, 660);
        // Lets the layout settle at the new size before the picture is taken.
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("balanco.png")));
    }
    // From the seeded rows: 40 received plus 60 to receive is 100, and 100 less the 25 of
    // purchases is 75. The last line, 66, is the 6 of stock on top of 60, not on top of that 75.
    // The cash balance is expected empty, not as R$ 0,00.
    const struct {
        const char *grupo, *legenda, *valor;
    } casos[] = {
        {"Vendas e Receitas - Recebido (A)", "Total Recebido:", "R$ 40,00"},
        {"Compras e Despesas - Pago (B)", "Compras:", "R$ 25,00"},
        {"Total de Vendas e Receitas (C) / Recebidos + A Receber", "Total:", "R$ 100,00"},
        {"Receitas - A Receber", "Vendas:", "R$ 60,00"},
        {"", "Total (C) - (D) :", "R$ 75,00"},
        {"", "Total Estoque:", "R$ 6,00"},
        {"Caixa", "Saldo Total Caixa:", ""},
        {"", "Lucro Líq. Prev. + Bancos + Caixa + Estoque:", "R$ 66,00"},
    };
    for (const auto& c : casos) {
        QLineEdit* e = tela.Caixa(QString::fromUtf8(c.grupo), QString::fromUtf8(c.legenda));
        // Fatal, unlike the check after it, because the pointer is dereferenced next.
        ASSERT_NE(e, nullptr) << c.legenda;
        EXPECT_EQ(e->text(), QString::fromUtf8(c.valor)) << c.grupo << " " << c.legenda;
    }
    // The first two tell received from total, 40 of 100. The last two are equal because the
    // purchase is fully paid, so swapping them would go unnoticed.
    const double barras[] = {40, 100, 25, 25};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(tela.ValorBarra(i), barras[i]) << i;
    // The bars are drawn: the largest one, "Vendas", covers far more than its legend marker.
    const QImage desenho = tela.grab().toImage();
    // Counts exact matches of the colour, so blended edge pixels are left out. Each comparison
    // adds 0 or 1.
    int verdeClaro = 0;
    for (int y = 0; y < desenho.height(); ++y)
        for (int x = 0; x < desenho.width(); ++x)
            verdeClaro += desenho.pixelColor(x, y) == QColor(144, 238, 144);
    EXPECT_GT(verdeClaro, 1000);
    // Every date: the instalments dated next year count too.
    s_db->exec(QStringLiteral(
        R"(UPDATE "VCTOVENDA" SET "DATA" = now() + interval '1 year', "DATAPAGTO" = now() + interval '1 year')"));
    // The sale now lies a year outside the period while the purchase has not moved. A sum over no
    // rows shows as R$ 0,00, and the 40,00 of the first calculation must not linger.
    tela.btnCalcular->click();
    EXPECT_EQ(
        tela.Caixa(QStringLiteral("Vendas e Receitas - Recebido (A)"), QStringLiteral("Vendas:"))->text(),
        QStringLiteral("R$ 0,00"));
    // With the dates ignored, the same sale counts again and its 40,00 comes back.
    tela.chkIgnorar->setChecked(true);
    tela.btnCalcular->click();
    EXPECT_EQ(
        tela.Caixa(QStringLiteral("Vendas e Receitas - Recebido (A)"), QStringLiteral("Vendas:"))->text(),
        QStringLiteral("R$ 40,00"));
    // The database outlives this test, so the instalments are removed; the prices and stock set on
    // products 10 and 11 stay.
    s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOVENDA"; DELETE FROM "VCTOCOMPRA")"));
}

} // namespace
