/*
 * Drives the NBS and IBS/CBS registration screens through their buttons against a real database,
 * with scripted answers for the dialogs. Each test types into the fields, clicks save or delete,
 * and then checks the box shown, the state of the dataset and the stored rows. The IBS/CBS screen
 * edits a classification together with the tax situation it points to, so its tests look at both
 * tables after each save or delete. Dialog answers are queued before the click that uses them, and
 * a save that succeeds shows no box.
 */
#include "fiscal_fixture.h"
#include "fiscaltables/cadastro_ibscbs.h"
#include "fiscaltables/cadastro_nbs.h"
#include "fiscaltables/frm_fiscal_ibscbs.h"
#include "fiscaltables/frm_fiscal_nbs.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/frame_btns_crud.h"
#include "screen_driver.h"

#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using talvex::test::achar;
using talvex::test::digitar;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// The tax situations in TAX_CST_IBS_CBS are not emptied between tests, as the tests rely on rows
// already in that table, such as code 200. That is why the save test compares its count with one
// taken beforehand instead of with a fixed number.
class RegistrosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("nbs-ibscbs")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        s_db->exec(QStringLiteral(R"(DELETE FROM "TAX_NBS")"));
        // NCM rows go before the classifications, because an NCM that points to a classification
        // blocks its deletion.
        s_db->exec(QStringLiteral(R"(DELETE FROM "NCM")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "TAX_CLASSIFICACAO_TRIBUTARIA")"));
        fx = std::make_unique<FiscalDm>(*s_db);
    }
    void TearDown() override { fx.reset(); }
    QString um(const QString& sql) { return fx->escalar(sql).toString(); }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> RegistrosTest::s_db;

// Follows one record through a save with empty fields, a duplicate code, a good save and a delete.
TEST_F(RegistrosTest, NbsChecksItsFieldsInOneBoxAndReportsTheDatabasesRefusal) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "TAX_NBS" ("CODIGO", "DESCRICAO") VALUES ('101011100', 'OBRAS'))"));
    TfrmFiscalNBS tela(*fx->d->ZConnectionDB);
    EXPECT_EQ(tela.Dados->Lista().RecordCount(), 1);
    tela.pgcNBS->setCurrentWidget(tela.tbsCadastro);
    tela.FrameBtnsCRUD1->spbAdicionar->click();
    EXPECT_TRUE(tela.FrameBtnsCRUD1->spbSalvar->isEnabled());
    EXPECT_FALSE(tela.FrameBtnsCRUD1->spbExcluir->isEnabled());

    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbSalvar->click();
    // Both missing fields come in a single box, one line each, so the user does not have to save
    // again to learn about the second.
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->Shown()[0].text, QStringLiteral("Informe o Código\nInforme a Descrição\n"));

    digitar(tela.edtCodigo, QStringLiteral("101011100"));
    digitar(tela.edtDescricao, QStringLiteral("Outra obra"));
    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].startsWith(QStringLiteral("Erro ao salvar: ")));
    // The server's refusal in the user's words (its own text goes to the log).
    EXPECT_TRUE(dialogos->Messages()[1].contains(QStringLiteral("Já existe um cadastro com est")))
        << dialogos->Messages()[1].toStdString();
    // The name of the constraint is of no use to the user and must not appear in the box.
    EXPECT_FALSE(dialogos->Messages()[1].contains(QLatin1String("UK_TAX_NBS_CODIGO")));
    // The refused record stays open for insertion with what was typed, so below only the code is
    // typed again before saving.
    EXPECT_EQ(tela.Dados->Edicao().State(), TDataSetState::dsInsert);

    digitar(tela.edtCodigo, QStringLiteral("101011200"));
    tela.FrameBtnsCRUD1->spbSalvar->click();
    EXPECT_EQ(um(QStringLiteral(R"(SELECT string_agg("CODIGO", ' ' ORDER BY "CODIGO") FROM "TAX_NBS")")),
              QStringLiteral("101011100 101011200"));
    EXPECT_TRUE(tela.FrameBtnsCRUD1->spbAdicionar->isEnabled());

    dialogos->Answer(mrYes);
    // Deletes the current record, which is the one just saved: 101011100 is what remains.
    tela.FrameBtnsCRUD1->spbExcluir->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(um(QStringLiteral(R"(SELECT string_agg("CODIGO", ' ') FROM "TAX_NBS")")),
              QStringLiteral("101011100"));
}

// The screen writes two rows, a situation and a classification that refers to it. The test makes
// the database refuse the classification and checks that the situation is undone too, then
// corrects the value and saves both.
TEST_F(RegistrosTest, IbsCbsShowsEveryMissingFieldAndSavesBothRowsOrNeither) {
    TfrmFiscalIBSCBS tela(*fx->d->ZConnectionDB);
    tela.pgcIBSCBS->setCurrentWidget(tela.tbsCadastro);
    tela.FrameBtnsCRUD1->spbAdicionar->click();
    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbSalvar->click();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].text,
              QStringLiteral("Informe o Código CST\nInforme a Descrição CST\nInforme o Tipo Tributação\n"
                             "Informe o Código Classificação\nInforme a Descrição Classificação\n"));

    digitar(tela.edtCodigoCST, QStringLiteral("9a9"));
    digitar(tela.edtDescricaoCST, QStringLiteral("Situação nova"));
    tela.cbxTipoTributacao->setCurrentText(QStringLiteral("REDUZIDA"));
    // Qt emits activated only for a choice made by the user, not for setCurrentText, so the test
    // emits it to have the choice reach the dataset.
    emit tela.cbxTipoTributacao->activated(tela.cbxTipoTributacao->currentIndex());
    digitar(tela.edtCodigoClass, QStringLiteral("990001"));
    digitar(tela.edtDescricaoClass, QStringLiteral("Classe nova"));
    // numeric(5,2) holds at most 999.99, so the database itself refuses this value.
    digitar(achar<QWidget>(&tela, "edtReducaoIBS"), QStringLiteral("12345")); // beyond numeric(5,2)
    const QString situacoes = QStringLiteral(R"(SELECT count(*) FROM "TAX_CST_IBS_CBS")");
    const QString antes = um(situacoes);
    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_EQ(um(situacoes), antes); // the situation did not stay behind
    EXPECT_EQ(tela.edtCodigoCST->text(), QStringLiteral("9A9"));

    // Only the refused field is corrected. The other values are still in the screen, and the next
    // save uses them.
    digitar(achar<QWidget>(&tela, "edtReducaoIBS"), QStringLiteral("60"));
    tela.FrameBtnsCRUD1->spbSalvar->click();
    EXPECT_EQ(dialogos->Messages().size(), 2);
    // The join shows that the classification points to the situation created with it, and 60 comes
    // back as 60.00 because the column has two decimals.
    EXPECT_EQ(
        um(QStringLiteral(R"(SELECT c."CODIGO" || ' ' || c."TIPO_TRIBUTACAO" || ' ' || t."PERC_REDUCAO_IBS" )"
                          R"(FROM "TAX_CLASSIFICACAO_TRIBUTARIA" t JOIN "TAX_CST_IBS_CBS" c )"
                          R"(ON c."ID" = t."ID_CST_PADRAO" WHERE t."CODIGO_CLASSTRIB" = '990001')")),
        QStringLiteral("9A9 REDUZIDA 60.00"));
    // After saving, the screen is back to browsing and stands on the new record, which is the one
    // the delete below removes.
    EXPECT_EQ(tela.Dados->Classificacao().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tela.Dados->Classificacao().FieldByName(QStringLiteral("CODIGO_CLASSTRIB")).AsString(),
              QStringLiteral("990001"));

    // Its own situation goes with it.
    dialogos->Answer(mrYes);
    tela.FrameBtnsCRUD1->spbExcluir->click();
    EXPECT_EQ(um(situacoes), antes);
}

TEST_F(RegistrosTest, ASharedSituationSurvivesTheDeleteOfOneClassification) {
    // Both classifications point to the existing situation 200.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO") )"
        R"(SELECT v.c, v.d, s."ID" FROM (VALUES ('200001', 'Primeira'), ('200002', 'Segunda')) v(c, d), )"
        R"("TAX_CST_IBS_CBS" s WHERE s."CODIGO" = '200')"));
    TfrmFiscalIBSCBS tela(*fx->d->ZConnectionDB);
    ASSERT_EQ(tela.Dados->Lista().RecordCount(), 2);
    tela.pgcIBSCBS->setCurrentWidget(tela.tbsCadastro);
    EXPECT_EQ(tela.edtCodigoCST->text(), QStringLiteral("200"));
    dialogos->Answer(mrYes);
    // The first classification is the current one, so 200001 goes and 200002 stays. Situation 200
    // has to remain because 200002 still refers to it.
    tela.FrameBtnsCRUD1->spbExcluir->click();
    EXPECT_EQ(dialogos->Messages(), QStringList({QStringLiteral("Confirma exclusão?")}));
    EXPECT_EQ(um(QStringLiteral(
                  R"(SELECT string_agg("CODIGO_CLASSTRIB", ' ') FROM "TAX_CLASSIFICACAO_TRIBUTARIA")")),
              QStringLiteral("200002"));
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '200')")),
              QStringLiteral("1"));
}

// The situation here belongs to one classification only, so deleting that classification would
// normally take it along. When the NCM blocks the delete, both rows must still be there.
TEST_F(RegistrosTest, AClassificationAnNcmUsesIsNotDeletedAndNothingElseGoes) {
    // The last insert has no WHERE: SetUp emptied the classifications, so its SELECT finds just
    // the one created here.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "TAX_CST_IBS_CBS" ("CODIGO", "DESCRICAO", "TIPO_TRIBUTACAO") VALUES ('901', 'Própria', 'NORMAL'); )"
        R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO") )"
        R"(SELECT '901001', 'Usada', "ID" FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '901'; )"
        R"(INSERT INTO "NCM" ("NCM_CODIGO", "ID_CLASSTRIB") SELECT '11111111', "ID" FROM "TAX_CLASSIFICACAO_TRIBUTARIA")"));
    TfrmFiscalIBSCBS tela(*fx->d->ZConnectionDB);
    tela.pgcIBSCBS->setCurrentWidget(tela.tbsCadastro);
    dialogos->Answer(mrYes);
    // Answers the error box that follows the confirmation.
    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbExcluir->click();
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].startsWith(QStringLiteral("Erro ao excluir: ")));
    EXPECT_TRUE(dialogos->Messages()[1].contains(QStringLiteral("ligado a outros cadastros")))
        << dialogos->Messages()[1].toStdString();
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "TAX_CLASSIFICACAO_TRIBUTARIA")")),
              QStringLiteral("1"));
    // Checked apart from the classification, since a delete undone halfway could keep one row and
    // lose the other.
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '901')")),
              QStringLiteral("1"));
}

} // namespace
