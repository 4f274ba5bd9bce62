// The department reports' filter forms and the financial reports menu, offscreen on the data module: what the
// operator picks reaches the report, the lookups empty as they should, and the menu docks its six forms.
#include "../fiscaltables/screen_driver.h"
#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/finance/frm_ch_periodo.h"
#include "reports/finance/frm_dep_cc.h"
#include "reports/finance/frm_mov_per.h"
#include "reports/finance/frm_rel_financeiro.h"
#include "test_db.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex::reports;

namespace {

// Every test gets its own data module and ini folder, while the database and its rows are built
// once for the suite, so a test that changed those rows would change what the later ones read. A
// form is built from entradas(), driven through its widgets, and its report is caught in a static
// OnVisualizar hook that copies the filter out.
class FrmDeptoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The lookup codes do not overlap between tables (departments 1 and 2, cost centre 4,
        // supplier 5, account 6), so a filter field fed from the wrong list shows up as a wrong
        // number.
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("frm-depto"));
        s_db->exec(QStringLiteral(
            R"(insert into "CADDEPTO" ("CODDEPTO", "DESCRICAO") values (1, 'VENDAS'), (2, 'ADMINISTRATIVO'); )"
            R"(insert into "CADCENTROCUSTO" ("CODCENTROCUSTO", "DESCRICAO") values (4, 'LOJA'); )"
            R"(insert into "CADPLANOCONTA" ("CODPLANOCONTA", "DESCRICAO") values (6, 'ENERGIA'); )"
            R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC") values (5, 'ZETA LTDA'); )"
            R"(insert into "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") values (1, 'MATRIZ', '11.222.333/0001-81'), )"
            R"((2, 'FILIAL', '11.222.333/0002-62'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // A fatal failure here skips the test body but still runs TearDown, which copes with a
        // module that was never built.
        ASSERT_TRUE(s_db->isValid());
        // The temporary ini object is gone at the end of this statement, before the module is
        // given the same path. The blank key must be in the file by then.
        TIniFile(dir.filePath(QStringLiteral("Talvex.ini")))
            .WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"),
                         QString()); // no outside clock
        modulo = std::make_unique<Tdm>(dir.filePath(QStringLiteral("Talvex.ini")));
        TDBConnection* c = modulo->ZConnectionDB.get();
        c->HostName = s_db->server().host;
        c->Port = s_db->server().port;
        c->Database = s_db->name();
        c->User = s_db->server().user;
        c->Password = s_db->server().password;
        c->Connect();
        // The company rows, read here from the work database.
        modulo->ZQEmpresa = std::make_unique<TDBQuery>(c);
        // Both companies come back, in code order, so the query stands on company 1 after opening.
        modulo->ZQEmpresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" order by "CODEMP")"));
        modulo->ZQEmpresa->Open();
        // Only the third argument, the report's label, is kept. The lambda holds this fixture, so
        // TearDown has to unhook it.
        SetRegistroUso([this](const QString&, const QString&, const QString& rotulo) { usos << rotulo; });
    }
    // The hooks are static and outlive the test, while the lambdas put in them refer to locals of
    // the test body. Left in place, they would be called by the next test with dangling
    // references.
    void TearDown() override {
        SetRegistroUso(nullptr);
        TfrmPagtoCC::OnVisualizar = nullptr;
        TfrmRecCC::OnVisualizar = nullptr;
        Tfrmmovdep_cc_pc::OnVisualizar = nullptr;
        TfrmRelFinanceiro::OnFechar = nullptr;
        modulo.reset();
    }
    // Dereferences the module's pointers, so it can be called only after SetUp has connected and
    // opened the company query.
    talvex::reports::EntradasImpresso entradas() const {
        return {*modulo->ZConnectionDB, *modulo->ZQEmpresa, *modulo->Ini};
    }
    // Picks by the code kept as item data, not by row. A code missing from the list gives -1 and
    // leaves the combo with no selection, without any error here.
    static void escolher(QComboBox* lista, int codigo) { lista->setCurrentIndex(lista->findData(codigo)); }
    // Delivers the event straight to the widget and returns once it is handled, so the result does
    // not depend on the offscreen window being active. The reason is what the lookups use to tell
    // a real entry from a return.
    static void focar(QWidget* w, Qt::FocusReason motivo = Qt::TabFocusReason) {
        QFocusEvent e(QEvent::FocusIn, motivo);
        QApplication::sendEvent(w, &e);
    }
    inline static std::unique_ptr<talvex::test::TestDatabase> s_db;
    // Declared before the module, so the folder is deleted after it.
    QTemporaryDir dir;
    std::unique_ptr<Tdm> modulo;
    QStringList usos;
};

TEST_F(FrmDeptoTest, PaymentsFormHandsOverItsChoices) {
    TfrmPagtoCC tela(entradas());
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatório de Pagamentos "));
    EXPECT_EQ(tela.dtpInicial->date(), QDate::currentDate());
    EXPECT_EQ(tela.RadioGroupPrevReal->checkedButton()->text(), QStringLiteral("&Pago"));
    EXPECT_EQ(tela.RadioGroupOpcoes->checkedButton()->text(), QStringLiteral("Relatório Resumido"));
    // The list shows the CPF column of each company and has no blank row: two companies, two
    // items. Nothing is selected at the start, hence the empty current text below.
    ASSERT_EQ(tela.ComboBoxEMPRESA->count(), 2);
    EXPECT_EQ(tela.ComboBoxEMPRESA->itemText(1), QStringLiteral("11.222.333/0002-62"));
    EXPECT_TRUE(tela.ComboBoxEMPRESA->currentText().isEmpty());

    // Entering a lookup empties it; Ctrl+L empties the supplier.
    // Its own list closing, or the window coming back, keeps the choice.
    escolher(tela.cbDepartamento, 1);
    focar(tela.cbDepartamento, Qt::PopupFocusReason);
    focar(tela.cbDepartamento, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(tela.cbDepartamento->currentData().toInt(), 1);
    // The default reason is Tab, a real entry into the field, so the choice that survived the two
    // events above now falls back to index 0.
    focar(tela.cbDepartamento);
    EXPECT_EQ(tela.cbDepartamento->currentIndex(), 0);
    escolher(tela.cbFornecedor, 5);
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QApplication::sendEvent(tela.cbFornecedor, &ctrlL);
    EXPECT_EQ(tela.cbFornecedor->currentIndex(), 0);

    // Grouping by chart of accounts forces the summary and locks the choice until unchecked.
    tela.RadioGroupOpcoes->button(0)->setChecked(true);
    tela.ckAgruparPlano->setChecked(true);
    // The detailed option, id 0, was checked just before, so reaching id 1 can only come from the
    // tick box.
    EXPECT_EQ(tela.RadioGroupOpcoes->checkedId(), 1);
    EXPECT_FALSE(tela.gbOpcoes->isEnabled());
    tela.ckAgruparPlano->setChecked(false);
    EXPECT_TRUE(tela.gbOpcoes->isEnabled());

    escolher(tela.cbDepartamento, 2);
    escolher(tela.cbCentroCusto, 4);
    escolher(tela.cbFornecedor, 5);
    escolher(tela.cbPlanoConta, 6);
    // Unlike the lookups, where index 0 means nothing chosen, index 0 here is the first company,
    // 11.222.333/0001-81.
    tela.ComboBoxEMPRESA->setCurrentIndex(0);
    tela.RadioGroupPrevReal->button(0)->setChecked(true);
    tela.RadioGroupOpcoes->button(0)->setChecked(true);
    tela.dtpInicial->setDate(QDate(2026, 3, 1));
    // Filled inside the hook during click(), which returns after its handlers have run. Had the
    // hook not been called, the expected codes 2, 4, 5 and 6 would be missing.
    FiltroPagtoCC visto;
    TfrmPagtoCC::OnVisualizar = [&](TfrmRelPagtoCC& rel, talvex::report::Report&) {
        visto = rel.Dados().Filtro;
    };
    tela.btnGerar->click();
    EXPECT_EQ(usos, QStringList{QStringLiteral("Pagamentos")});
    EXPECT_EQ(visto.Inicial, QDate(2026, 3, 1));
    EXPECT_EQ(visto.Depto, 2);
    EXPECT_EQ(visto.CentroCusto, 4);
    EXPECT_EQ(visto.Fornecedor, 5);
    EXPECT_EQ(visto.PlanoConta, 6);
    EXPECT_EQ(visto.NomePlano, QStringLiteral("ENERGIA"));
    EXPECT_EQ(visto.Empresa, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(visto.Situacao, FiltroPagtoCC::Modo::APagar);
    EXPECT_TRUE(visto.Detalhado);
    EXPECT_FALSE(visto.AgruparPlano);

    // Shown again (its page chosen again): the choices stay.
    tela.hide();
    // A form that applied its opening values on each show would return to today's date and to
    // &Pago here.
    tela.show();
    EXPECT_EQ(tela.RadioGroupPrevReal->checkedId(), 0);
    EXPECT_EQ(tela.dtpInicial->date(), QDate(2026, 3, 1));
    EXPECT_EQ(tela.cbDepartamento->currentData().toInt(), 2);
}

TEST_F(FrmDeptoTest, ReceiptsAndCashFlowFormsHandOverTheirChoices) {
    TfrmRecCC rec(entradas());
    rec.show();
    EXPECT_EQ(rec.RadioGroupPrevReal->checkedButton()->text(), QStringLiteral("&Recebido"));
    escolher(rec.cbDepartamento, 1);
    FiltroRecCC fr;
    TfrmRecCC::OnVisualizar = [&](TfrmRelRecCC& rel, talvex::report::Report&) { fr = rel.Dados().Filtro; };
    rec.btnGerar->click();
    EXPECT_EQ(fr.Depto, 1);
    EXPECT_EQ(fr.Situacao, FiltroRecCC::Modo::Recebido);

    Tfrmmovdep_cc_pc mov(entradas());
    mov.show();
    EXPECT_EQ(mov.RadioGroupPrevReal->checkedButton()->text(), QStringLiteral("&Realizado"));
    escolher(mov.cbCentroCusto, 4);
    // Moves the choice away from &Realizado, the opening one, so Previsto() below proves that the
    // click was carried over.
    mov.RadioGroupPrevReal->button(0)->setChecked(true);
    FiltroMovDep fm;
    Tfrmmovdep_cc_pc::OnVisualizar = [&](TfrmRelMovdep_cc_pc& rel, talvex::report::Report&) {
        fm = rel.Dados().Filtro;
    };
    mov.btnGerar->click();
    EXPECT_EQ(fm.CentroCusto, 4);
    // A lookup left alone reaches the filter as 0.
    EXPECT_EQ(fm.Depto, 0);
    EXPECT_TRUE(fm.Previsto());
    // Both forms ran in this test, so the labels stand in click order. The outer parentheses keep
    // the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(usos, (QStringList{QStringLiteral("Recebimentos"), QStringLiteral("Fluxo Caixa Depto/CC/PC")}));
}

TEST_F(FrmDeptoTest, MenuDocksTheSixFormsInOrder) {
    TfrmRelFinanceiro menu(entradas());
    // The room given is 1156 by 688, and the size hint must fit in it too.
    menu.resize(1366 - 210, 768 - 80);
    menu.show();
    QApplication::processEvents();
    EXPECT_LE(menu.sizeHint().width(), 1366 - 210);
    EXPECT_LE(menu.sizeHint().height(), 768 - 80);
    // This array and the captions below run in parallel: entry i of both belongs to tab i.
    const QWidget* formas[] = {menu.frmRecCC,      menu.frmPagtoCC,    menu.frmmovper,
                               menu.frmChPagtoPer, menu.frmChRectoPer, menu.frmmovdep_cc_pc};
    const char* const paginas[] = {"Recebimentos",      "Pagamentos",          "Fluxo de Caixa",
                                   "Cheque Pagamentos", "Cheque Recebimentos", "Fluxo de Caixa Depto/CC/PC"};
    // Fatal on purpose of the loop below, which dereferences widget(i) for six pages.
    ASSERT_EQ(menu.PageControl->count(), 6);
    EXPECT_EQ(menu.PageControl->currentIndex(), 0);
    EXPECT_TRUE(menu.frmRecCC->isVisible());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(paginas[i]);
        EXPECT_EQ(menu.PageControl->tabText(i), QString::fromUtf8(paginas[i]));
        menu.PageControl->setCurrentIndex(i);
        QApplication::processEvents();
        const QWidget* pagina = menu.PageControl->widget(i);
        EXPECT_TRUE(pagina->isAncestorOf(formas[i]));
        // Geometry is relative to the parent, so equality with the page's rectangle means the form
        // starts at its corner and fills it. The events processed above let the layout settle
        // first.
        EXPECT_EQ(formas[i]->geometry(), pagina->rect());
        EXPECT_FALSE(formas[i]->isWindow());
    }
    // The operator's periods stay when the pages are chosen again.
    menu.frmmovper->edtDataInicial->setText(QStringLiteral("01/02/2026"));
    menu.frmChPagtoPer->dtpInicial->setDate(QDate(2026, 2, 2));
    menu.frmmovdep_cc_pc->dtpInicial->setDate(QDate(2026, 2, 3));
    // The loop above ended on page 5, so each step here is a real page change. Pages 2, 3 and 5,
    // whose dates were just set, are each shown and left again.
    for (int i : {0, 2, 3, 5, 0}) {
        menu.PageControl->setCurrentIndex(i);
        QApplication::processEvents();
    }
    EXPECT_EQ(menu.frmmovper->edtDataInicial->text(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(menu.frmChPagtoPer->dtpInicial->date(), QDate(2026, 2, 2));
    EXPECT_EQ(menu.frmmovdep_cc_pc->dtpInicial->date(), QDate(2026, 2, 3));
    menu.PageControl->setCurrentIndex(1);
    talvex::test::fotografar(&menu, QStringLiteral("relatorios_financeiro_pagamentos.png"));
    int fechados = 0;
    // The comparison adds 1 only when the hook receives this very menu, so a count of 1 checks
    // both the sender and that it closed once.
    TfrmRelFinanceiro::OnFechar = [&](TfrmRelFinanceiro& m) { fechados += &m == &menu; };
    menu.BitBtnSair->click();
    EXPECT_EQ(fechados, 1);
    EXPECT_EQ(menu.BitBtnSair->toolTip(), QStringLiteral("Fechar"));
}

} // namespace
