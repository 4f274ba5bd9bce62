// The sales-by-seller screen and the two report menus offscreen on the data module: what the operator picks
// reaches the run, refusals show their message and move the focus, each layout reaches its printout, and
// the menus dock their screens in order.
#include "data/tdm.h"
#include "modulo_teste.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/impresso.h"
#include "reports/sales/frm_compra_per.h"
#include "reports/sales/frm_compra_produto.h"
#include "reports/sales/frm_rel_vendas.h"
#include "reports/sales/frm_venda_forn_per.h"
#include "reports/sales/frm_venda_per.h"
#include "reports/sales/frm_venda_vendedor.h"
#include "sales/frm_venda_produto.h"
#include "test_db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace talvex::reports;

namespace {

// One database serves the whole suite, while each test gets its own data module, temporary folder
// and empty lists. The screens report through process-wide hooks that SetUp points at the running
// test.
class TelasVendedorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("telas-vendedor"));
        // ANA, BRUNO and CARLA take codes 7, 8 and 9, with BRUNO inactive. The approved order 900
        // belongs to CARLA alone, so she can trigger the refusal over pending orders while ANA
        // passes every layout.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false), )"
            R"((8, 'BRUNO', true), (9, 'CARLA', false); )"
            R"(INSERT INTO "CADDEPTO" ("CODDEPTO", "DESCRICAO") VALUES (1, 'LOJA'); )"
            R"(INSERT INTO "ORC" ("CODVENDA", "CODVEND", "STATUS") VALUES (900, 9, 'APROVADO'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        modulo = reporttest::moduloConectado(*s_db, dir.filePath(QStringLiteral("Talvex.ini")));
        // The label of each logged use is kept in place of the real log. The lambda holds this
        // fixture's pointer, so it must not outlive the test.
        SetRegistroUso([this](const QString&, const QString&, const QString& rotulo) { usos << rotulo; });
        // The report is caught at its preview, and its name is enough to tell which printout a
        // layout built.
        TfrmVendaVendedor::OnVisualizar = [this](Impresso&, talvex::report::Report& r) {
            relatorios << r.Name;
        };
    }
    void TearDown() override {
        // The hooks outlive the fixture, and their lambdas point into it or into a test's locals.
        // They are cleared here so that a later test cannot call into a destroyed object.
        SetRegistroUso(nullptr);
        TfrmVendaVendedor::OnVisualizar = nullptr;
        TfrmRelVendas::OnFechar = nullptr;
        modulo.reset();
    }
    // Selects the rows whose first column is one of the names, dropping any earlier selection. A
    // name that is not in the grid is passed over silently, and several names rely on selectRow
    // adding to the selection instead of replacing it.
    static void escolher(TfrmVendaVendedor& tela, const QStringList& nomes) {
        tela.gridVendedores->clearSelection();
        for (int i = 0; i < tela.gridVendedores->rowCount(); ++i)
            if (nomes.contains(tela.gridVendedores->item(i, 0)->text()))
                tela.gridVendedores->selectRow(i);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    QTemporaryDir dir;
    std::unique_ptr<Tdm> modulo;
    // usos grows with each logged run, refused ones included, but relatorios only when a report
    // reaches its preview. Comparing the two tells a refusal from a printout.
    QStringList usos, relatorios;
};

std::unique_ptr<talvex::test::TestDatabase> TelasVendedorTest::s_db;

TEST_F(TelasVendedorTest, ScreenStartsAsTheOperatorExpectsAndReadsItsBoxes) {
    TfrmVendaVendedor tela;
    tela.show();
    // The preferred size has to fit in 1156 by 648 pixels, so a control that widens or heightens
    // the screen past that fails here.
    EXPECT_LE(tela.sizeHint().width(), 1366 - 210);
    EXPECT_LE(tela.sizeHint().height(), 768 - 120);
    // Every seller, the inactive one too, by name.
    ASSERT_EQ(tela.gridVendedores->rowCount(), 3);
    EXPECT_EQ(tela.gridVendedores->item(1, 0)->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(tela.dtInicial->date(), QDate::currentDate());
    EXPECT_TRUE(tela.rbLayout[0]->isChecked());
    EXPECT_TRUE(tela.rbTipoPedido[1]->isChecked());
    // The box has three states, and isChecked() is true for a partial check as well as a full one,
    // so checkState() is what tells them apart.
    EXPECT_EQ(tela.chkNFEmitida->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(tela.chkFinanceiro->checkState(), Qt::Checked);
    EXPECT_EQ(tela.chkOcultarPrazo->checkState(), Qt::Checked);
    EXPECT_TRUE(tela.chkDomesticaResumido->isChecked());

    // Characters that do not belong in a percentage are dropped even when the text is set by code:
    // "2,5a%" loses the letter and the sign and keeps the comma.
    tela.edtComissao->setText(QStringLiteral("2,5a%"));
    EXPECT_EQ(tela.edtComissao->text(), QStringLiteral("2,5"));
    // Emitting the signal stands in for a mouse double click. Row 2 is CARLA in name order, and
    // her name goes to the box.
    emit tela.gridVendedores->cellDoubleClicked(2, 0);
    EXPECT_EQ(tela.edtNomeVendedor->text(), QStringLiteral("CARLA"));
    escolher(tela, {QStringLiteral("CARLA"), QStringLiteral("ANA")});
    // findText gives -1 for a missing entry, which would leave no department chosen and make the
    // CodDepto check below fail.
    tela.cbDepartamento->setCurrentIndex(tela.cbDepartamento->findText(QStringLiteral("LOJA")));
    // Button 1 is the default, so choosing button 0 proves that the filter reads the operator's
    // choice.
    tela.rbTipoPedido[0]->setChecked(true);
    const FiltroVendaVendedor f = tela.Filtro();
    ASSERT_EQ(f.Vendedores.size(), 2);
    EXPECT_EQ(f.Vendedores[0].Codigo, 7); // the grid's order
    EXPECT_EQ(f.Vendedores[1].Nome, QStringLiteral("CARLA"));
    EXPECT_EQ(f.CodDepto, 1);
    EXPECT_EQ(f.TipoPedido, TipoPedidoVendedor::Todos);
    EXPECT_EQ(f.Comissao, QStringLiteral("2,5"));
}

TEST_F(TelasVendedorTest, RefusalsShowTheirMessageAndTakeTheFocus) {
    TfrmVendaVendedor tela;
    tela.show();
    // Runs the report once and returns every message shown, joined by a bar, so an unexpected
    // second dialog also breaks the comparison. A null argument skips the focus check.
    // focusWidget() is the screen's own record of its focused child, so the window need not be
    // active.
    const auto recusa = [&](QWidget* foco) {
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        tela.BitBtn1->click();
        if (foco)
            EXPECT_EQ(tela.focusWidget(), foco);
        return dialogos->Messages().join(u'|');
    };
    // The steps mend one refusal at a time, which fixes the order of the checks for layout 2:
    // sellers first, then the name, then the commission.
    EXPECT_EQ(recusa(tela.gridVendedores), QStringLiteral("Selecione um ou mais vendedores!"));
    escolher(tela, {QStringLiteral("CARLA")});
    tela.rbLayout[2]->setChecked(true);
    EXPECT_EQ(recusa(tela.edtNomeVendedor), QStringLiteral("Informe o Nome do Vendedor!"));
    tela.edtNomeVendedor->setText(QStringLiteral("CARLA"));
    EXPECT_EQ(recusa(tela.edtComissao), QStringLiteral("Informe a Comissão %!"));
    // Layout 1 gets past the selection check with CARLA still chosen, and is then stopped by her
    // order 900.
    tela.rbLayout[1]->setChecked(true);
    EXPECT_EQ(recusa(nullptr),
              QStringLiteral("Vendedor CARLA possui pedidos pendentes de importação para Saídas!"));
    EXPECT_TRUE(relatorios.isEmpty());
    // Four clicks were refused and four uses were logged, so a run is recorded even when it prints
    // nothing.
    EXPECT_EQ(usos.size(), 4);
    EXPECT_EQ(usos.first(), QStringLiteral("Vendas por Vendedor"));
}

// Each layout reaches its own printout; the service login is a member of "admin", so the domestic line
// runs (its refusal to other roles is the run's test).
TEST_F(TelasVendedorTest, EachLayoutReachesItsPrintout) {
    TfrmVendaVendedor tela;
    tela.show();
    // ANA has no pending order, and with the name and commission filled in none of the four
    // layouts has a reason to refuse.
    escolher(tela, {QStringLiteral("ANA")});
    tela.edtNomeVendedor->setText(QStringLiteral("ANA"));
    tela.edtComissao->setText(QStringLiteral("3"));
    for (int i = 0; i < 4; ++i) {
        tela.rbLayout[i]->setChecked(true);
        ScopedScriptedDialogs dialogos;
        tela.BitBtn1->click();
        EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    }
    // The loop leaves layout 3 chosen, so this fifth run repeats it without the summary option.
    // Both forms use the same report, hence rlComissao twice.
    tela.chkDomesticaResumido->setChecked(false);
    tela.BitBtn1->click();
    EXPECT_EQ(relatorios, (QStringList{QStringLiteral("RelVendaVendedor"), QStringLiteral("RLFechamento"),
                                       QStringLiteral("RLDemonstrativo"), QStringLiteral("rlComissao"),
                                       QStringLiteral("rlComissao")}));
}

TEST_F(TelasVendedorTest, MenusDockTheirScreensInOrder) {
    // The menus work on the module's connection and queries. Being locals of the test, they are
    // gone before TearDown frees the module.
    const talvex::reports::EntradasImpresso entradas{*modulo->ZConnectionDB, *modulo->ZQEmpresa,
                                                     *modulo->Ini};
    TfrmRelVendas vendas(entradas);
    vendas.resize(1366 - 210, 768 - 80);
    vendas.show();
    EXPECT_EQ(vendas.windowTitle(), QStringLiteral("Relatórios Vendas / Saídas"));
    QStringList abas;
    for (int i = 0; i < vendas.PageControl1->count(); ++i)
        abas << vendas.PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Clientes"), QStringLiteral("Produtos"),
                                 QStringLiteral("Fornecedores"), QStringLiteral("Vendedores")}));
    EXPECT_EQ(vendas.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(vendas.PageControl1->tabBar()->font().bold());
    EXPECT_TRUE(vendas.frmvendaper->isVisible());
    // The parent widget shows which page really holds a screen, which the tab titles alone would
    // not prove.
    EXPECT_EQ(vendas.frmvendaper->parentWidget(), vendas.PageControl1->widget(0));
    EXPECT_EQ(vendas.frmVendaVendedor->parentWidget(), vendas.PageControl1->widget(3));
    // The docked screens run as on their own: the sellers screen fills its lists when its tab opens.
    vendas.PageControl1->setCurrentIndex(3);
    EXPECT_EQ(vendas.frmVendaVendedor->gridVendedores->rowCount(), 3);
    // The picture is taken only when the variable names a folder. That folder must already exist,
    // since save() does not create it, and a failed save does not fail the test.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        vendas.frmVendaVendedor->gridVendedores->selectRow(0);
        vendas.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("rel_vendas_vendedores.png")));
    }
    EXPECT_EQ(vendas.btnFechar->toolTip(), QStringLiteral("Fechar"));
    QWidget* fechada = nullptr;
    // The close button hands its own menu to the hook, so whoever docks the menu decides how to
    // remove it.
    TfrmRelVendas::OnFechar = [&](QWidget* tela) { fechada = tela; };
    vendas.btnFechar->click();
    EXPECT_EQ(fechada, &vendas);

    TfrmRelCompras compras(entradas);
    compras.show();
    EXPECT_EQ(compras.windowTitle(), QStringLiteral("Relatórios Compras / Entradas"));
    ASSERT_EQ(compras.PageControl1->count(), 2);
    EXPECT_EQ(compras.PageControl1->tabText(0), QStringLiteral("Fornecedores"));
    EXPECT_EQ(compras.PageControl1->tabText(1), QStringLiteral("Produtos"));
    EXPECT_EQ(compras.PageControl1->currentIndex(), 0);
    EXPECT_EQ(compras.frmCompraProduto->parentWidget(), compras.PageControl1->widget(1));
}

} // namespace
