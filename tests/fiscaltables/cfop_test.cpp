/*
 * Drives the CFOP registration screen through its real widgets against a real database and checks
 * the rows, button states and messages that result. The suite shares one database; before a test
 * runs, the two tables used here are emptied and a new data module and screen are built. Dialogs
 * are answered from a script, so a test queues its answer before the click that raises the
 * question. Counts taken with contar and escalar are read over a separate session and therefore
 * show committed rows only.
 */
#include "fiscal_fixture.h"
#include "fiscaltables/cadastro_cfop.h"
#include "fiscaltables/frm_cad_cfop.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "screen_driver.h"

#include <QPushButton>
#include <QTabWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using talvex::test::achar;
using talvex::test::digitar;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

class CfopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("cfop")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADCFOP")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADBANCO")"));
        fx = std::make_unique<FiscalDm>(*s_db);
        tela = std::make_unique<TfrmcadCFOP>(fx->consultasFiscais());
    }
    void TearDown() override {
        // The screen was built on raw pointers into the data module, so it has to go before the
        // module does.
        tela.reset();
        fx.reset();
    }
    // The argument is pasted into the SQL as it stands, so it must be a quoted table name,
    // optionally followed by a WHERE clause.
    int contar(const QString& onde) {
        return fx->escalar(QStringLiteral(R"(SELECT count(*) FROM %1)").arg(onde)).toInt();
    }
    // Leaves the screen in insert state with the values typed but nothing saved; the test decides
    // whether to save, fail or leave.
    void novo(const QString& cfop, const QString& descricao) {
        tela->btnIncluir->click();
        digitar(tela->edtCFOP, cfop);
        digitar(tela->edtDescricao, descricao);
    }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    std::unique_ptr<TfrmcadCFOP> tela;
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> CfopTest::s_db;

TEST_F(CfopTest, FirstCfopGetsCodeOneAndTheButtonsFollowTheState) {
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    novo(QStringLiteral("5102"), QStringLiteral("venda de mercadoria"));
    EXPECT_TRUE(tela->btnSalvar->isEnabled());
    EXPECT_FALSE(tela->btnIncluir->isEnabled() || tela->btnAlterar->isEnabled() ||
                 tela->btnExcluir->isEnabled());
    tela->btnSalvar->click();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(' ').toStdString();
    // Between typing and storing, 5102 becomes 5.102 and the description turns to upper case; with
    // the table empty, the code is 1.
    EXPECT_EQ(fx->escalar(QStringLiteral(
                              R"(SELECT "CODCFOP" || ' ' || "NUMCFOP" || ' ' || "DESCRICAO" FROM "CADCFOP")"))
                  .toString(),
              QStringLiteral("1 5.102 VENDA DE MERCADORIA"));
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    EXPECT_TRUE(tela->btnIncluir->isEnabled());
    // Only the displayed text is padded to six digits; the query above shows the stored value is a
    // plain 1.
    EXPECT_EQ(tela->Dados->Tabela->FieldByName(QStringLiteral("CODCFOP")).DisplayText(),
              QStringLiteral("000001"));

    tela->PageControl1->setCurrentWidget(tela->tbsConsulta);
    digitar(tela->edtPesquisa, QStringLiteral("5.1"));
    EXPECT_EQ(tela->Dados->Lista->RecordCount(), 1);
    // The one row would match if the percent sign reached LIKE as a wildcard, so zero rows shows
    // that it is searched for as an ordinary character.
    digitar(tela->edtPesquisa, QStringLiteral("%"));
    EXPECT_EQ(tela->Dados->Lista->RecordCount(), 0);
}

TEST_F(CfopTest, ACodeTakenMeanwhileByAnotherWorkstationIsTakenAgain) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP") VALUES (1, '5.101'))"));
    novo(QStringLiteral("5102"), QStringLiteral("VENDA"));
    // The other workstation has read the same largest code and inserts 2; it commits while we wait on it.
    std::atomic<bool> inserido{false};
    std::thread t([&] {
        auto outra = fx->outraSessao(); // a session belongs to the thread that made it
        outra->ExecSQL(QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP") VALUES (2, '6.101'))"));
        // Set after the insert but before the commit, so the save below starts while code 2 is
        // still pending in the other session.
        inserido = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra->Commit();
        outra->Disconnect();
    });
    while (!inserido)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Only code 1 is visible at this point, so 2 is the next candidate. When the other session
    // commits, 2 is a duplicate, and the save is expected to move on to 3 without showing a
    // dialog.
    tela->btnSalvar->click();
    t.join();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(' ').toStdString();
    EXPECT_EQ(
        fx->escalar(QStringLiteral(R"(SELECT "CODCFOP" FROM "CADCFOP" WHERE "NUMCFOP" = '5.102')")).toInt(),
        3);
}

TEST_F(CfopTest, RefusedSaveKeepsTheOperatorsValuesAndOtherTabsWork) {
    // Pending work of another tab on the same connection. A refused save that rolled back the
    // whole transaction would lose it.
    fx->d->ZConnectionDB->ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('001', 'OUTRA ABA'))"));
    novo(QStringLiteral("5102"), QStringLiteral("VENDA"));
    tela->memObs->setPlainText(QString(1001, QLatin1Char('x'))); // longer than the column
    dialogos->Answer(mrOk);
    tela->btnSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_EQ(tela->Dados->Tabela->State(), TDataSetState::dsInsert);
    EXPECT_EQ(tela->edtDescricao->text(), QStringLiteral("VENDA"));
    EXPECT_TRUE(tela->btnSalvar->isEnabled());

    tela->memObs->setPlainText(QStringLiteral("Dados adicionais"));
    tela->btnSalvar->click();
    EXPECT_EQ(dialogos->Messages().size(), 1);
    EXPECT_EQ(contar(QStringLiteral(R"("CADCFOP")")), 1);
    // Seen from another session, this shows that the other tab's row outlived the refused save and
    // was committed by the successful one.
    EXPECT_EQ(contar(QStringLiteral(R"("CADBANCO")")), 1);
}

TEST_F(CfopTest, LeavingWithoutSavingUndoesOnlyThisRow) {
    fx->d->ZConnectionDB->ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('001', 'OUTRA ABA'))"));
    novo(QStringLiteral("5102"), QStringLiteral("VENDA"));
    dialogos->Answer(mrNo);
    tela->PageControl1->setCurrentWidget(tela->tbsConsulta);
    // Answering No puts the tab back, with the row still being inserted.
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tbsCadastro);
    EXPECT_EQ(tela->Dados->Tabela->State(), TDataSetState::dsInsert);

    dialogos->Answer(mrYes);
    tela->PageControl1->setCurrentWidget(tela->tbsConsulta);
    ASSERT_EQ(dialogos->Messages(), QStringList({QStringLiteral("Sair e NÃO SALVAR as alterações?"),
                                                 QStringLiteral("Sair e NÃO SALVAR as alterações?")}));
    EXPECT_EQ(tela->Dados->Tabela->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(tela->btnIncluir->isEnabled());
    // The commit comes after the row was abandoned: the bank row must still be in the transaction,
    // and the CFOP row must not.
    fx->d->ZConnectionDB->Commit();
    EXPECT_EQ(contar(QStringLiteral(R"("CADBANCO")")), 1);
    EXPECT_EQ(contar(QStringLiteral(R"("CADCFOP")")), 0);
}

TEST_F(CfopTest, DeleteAsksFirst) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP") VALUES (1, '5.101'))"));
    tela->Listar();
    // The index is invalid, so the record that opens does not come from it but from the list,
    // where Listar has loaded the single row.
    emit tela->DBGrid1->doubleClicked(QModelIndex());
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tbsCadastro);
    dialogos->Answer(mrNo);
    tela->btnExcluir->click();
    EXPECT_EQ(contar(QStringLiteral(R"("CADCFOP")")), 1);
    dialogos->Answer(mrYes);
    tela->btnExcluir->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Tem certeza que deseja excluir este CFOP?"));
    EXPECT_EQ(contar(QStringLiteral(R"("CADCFOP")")), 0);
}

} // namespace
