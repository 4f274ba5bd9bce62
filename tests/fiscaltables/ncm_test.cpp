/*
 * Drives the NCM registration screen against a real database: the main record, its rates by state,
 * its benefit codes and its IBS/CBS page. The tests act through the buttons and fields, with
 * dialog answers queued before each click, and check the boxes shown and the stored rows. Benefit
 * codes and the main record have separate button frames, and an NCM is saved before benefit codes
 * are added to it. On the IBS/CBS page the chosen situation decides which classifications are
 * offered.
 */
#include "fiscal_fixture.h"
#include "fiscaltables/cadastro_ncm.h"
#include "fiscaltables/frm_cad_ncm.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/frame_btns_crud.h"
#include "screen_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using talvex::test::digitar;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// The screen is opened in SetUp on empty tables, so a test that inserts rows directly has to call
// Listar() before the screen shows them.
class NcmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("ncm")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // NCM rows may refer to a classification, so they are deleted first.
        s_db->exec(QStringLiteral(R"(DELETE FROM "NCM")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "TAX_CLASSIFICACAO_TRIBUTARIA")"));
        fx = std::make_unique<FiscalDm>(*s_db);
        tela = std::make_unique<TfrmCadNCM>(fx->consultasFiscais());
        tela->pgcNCM->setCurrentWidget(tela->tbsCadastro);
    }
    void TearDown() override {
        // The screen was built on the data module's queries, so it is destroyed before the module.
        tela.reset();
        fx.reset();
    }
    QString um(const QString& sql) { return fx->escalar(sql).toString(); }
    // Starts a new record and fills it without saving, so the caller decides whether the save is
    // expected to succeed. The description is typed in lower case and stored in capitals.
    void novo(const QString& codigo) {
        tela->FrameBtnsCRUD1->spbAdicionar->click();
        digitar(tela->edtCodigo, codigo);
        digitar(tela->edtDescricao, QStringLiteral("notebook"));
    }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    std::unique_ptr<TfrmCadNCM> tela;
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> NcmTest::s_db;

TEST_F(NcmTest, CodeIsRequiredTheStateEditsItsOwnColumnsAndDuplicatesAreRefused) {
    // The code can be typed while a record is being added. While browsing it is locked, before the
    // insert and again after the save.
    EXPECT_FALSE(tela->edtCodigo->isEnabled());
    tela->FrameBtnsCRUD1->spbAdicionar->click();
    EXPECT_TRUE(tela->edtCodigo->isEnabled());
    dialogos->Answer(mrOk);
    tela->FrameBtnsCRUD1->spbSalvar->click();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].text, QStringLiteral("Informe o Código NCM"));
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Cadastro de NCM"));
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "NCM")")), QStringLiteral("0"));

    digitar(tela->edtCodigo, QStringLiteral("84713012"));
    digitar(tela->edtDescricao, QStringLiteral("notebook"));
    // The state is chosen before the rates are typed, because it decides which columns the two
    // fields write: with BA they are IVA_BA and ALIQ_ICMS_BA.
    tela->cbxUF->setCurrentText(QStringLiteral("BA"));
    digitar(tela->edtIva, QStringLiteral("40"));
    // Typed with a decimal comma, stored as 19.5.
    digitar(tela->edtIcms, QStringLiteral("19,5"));
    tela->FrameBtnsCRUD1->spbSalvar->click();
    EXPECT_EQ(dialogos->Shown().size(), 1u) << dialogos->Messages().join(' ').toStdString();
    // coalesce turns a null IVA_ST into "-", which shows that the rate typed for BA did not also
    // go to the general column.
    EXPECT_EQ(
        um(QStringLiteral(R"(SELECT "NCM_DESCRICAO" || '|' || "NOME_EMPRESA" || '|' || "IVA_BA" || '|' || )"
                          R"("ALIQ_ICMS_BA" || '|' || coalesce("IVA_ST"::text, '-') FROM "NCM")")),
        QStringLiteral("NOTEBOOK||40|19.5|-"));
    EXPECT_FALSE(tela->edtCodigo->isEnabled());

    novo(QStringLiteral("84713012"));
    dialogos->Answer(mrOk);
    tela->FrameBtnsCRUD1->spbSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_TRUE(dialogos->Messages()[1].contains(QStringLiteral("Já existe um cadastro com est")))
        << dialogos->Messages()[1].toStdString();
    // The refused record remains open for insertion, so the user can correct the code.
    EXPECT_EQ(tela->Dados->Registro().State(), TDataSetState::dsInsert);
}

TEST_F(NcmTest, BenefitCodesAskForEachFieldInTurnAndGoWithTheirNcm) {
    novo(QStringLiteral("22021000"));
    // The NCM is saved first, since benefit codes are linked to it by CODNCM.
    tela->FrameBtnsCRUD1->spbSalvar->click();
    tela->pgcCadastro->setCurrentWidget(tela->tbsCBenef);
    tela->FrameBtnsCBenef->spbAdicionar->click();
    ASSERT_TRUE(tela->FrameBtnsCBenef->spbSalvar->isEnabled());
    // Each round saves with one more field filled than the round before. The first save asks for
    // the state, the second for the CST, the third for the benefit code, and each field is filled
    // after its own message.
    for (auto [campo, valor, mensagem] :
         {std::tuple{tela->edtUF, "sp", "Informe a UF"}, std::tuple{tela->edtCST, "020", "Informe o CST"},
          std::tuple{tela->edtCBenef, "sp802000", "Informe o Código do Benefício"}}) {
        dialogos->Answer(mrOk);
        tela->FrameBtnsCBenef->spbSalvar->click();
        ASSERT_EQ(dialogos->Shown().back().text, QString::fromUtf8(mensagem));
        EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Cadastro de NCM"));
        digitar(campo, QString::fromLatin1(valor));
    }
    tela->FrameBtnsCBenef->spbSalvar->click();
    // Still the three boxes of the loop, so the fourth save went through without one.
    EXPECT_EQ(dialogos->Shown().size(), 3u);
    // The state and the benefit code were typed in lower case and are stored in capitals. OPERADOR
    // holds the database user and is trimmed before the comparison.
    EXPECT_EQ(um(QStringLiteral(
                  R"(SELECT b."UF" || b."CST" || ' ' || b."CBENEF" || ' ' || trim(b."OPERADOR") )"
                  R"(FROM "NCM_CBENEF" b JOIN "NCM" n USING ("CODNCM") WHERE n."NCM_CODIGO" = '22021000')")),
              QStringLiteral("SP020 SP802000 ") + s_db->server().user);

    tela->FrameBtnsCBenef->spbAdicionar->click();
    digitar(tela->edtUF, QStringLiteral("SP"));
    digitar(tela->edtCST, QStringLiteral("020"));
    // A different benefit code for the same state and CST is still a duplicate: within an NCM, SP
    // with 020 may appear once.
    digitar(tela->edtCBenef, QStringLiteral("SP999"));
    dialogos->Answer(mrOk);
    tela->FrameBtnsCBenef->spbSalvar->click();
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("Já existe um cadastro com est")))
        << dialogos->Messages().last().toStdString();
    // Drops the refused benefit code, so no edit is pending when the NCM is deleted.
    tela->FrameBtnsCBenef->spbCancelar->click();

    dialogos->Answer(mrYes);
    tela->FrameBtnsCRUD1->spbExcluir->click();
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "NCM_CBENEF")")), QStringLiteral("0"));
}

TEST_F(NcmTest, EveryVisitOfTheIbsCbsPageListsEverySituation) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO") )"
        R"(SELECT v.c, v.d, s."ID" FROM (VALUES ('200001', 'Redução de 60%', '200'), ('000001', 'Integral', '000')) )"
        R"(v(c, d, k) JOIN "TAX_CST_IBS_CBS" s ON s."CODIGO" = v.k)"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "NCM" ("NCM_CODIGO", "CST_IBS_CBS") VALUES ('30049099', '200'))"));
    tela->Listar();
    // The second visit matters: a list narrowed to situation 200 by the first one would no longer
    // have all 18 rows.
    for (int visita = 0; visita < 2; ++visita) {
        tela->pgcCadastro->setCurrentWidget(tela->tbsIBSCBS);
        EXPECT_EQ(tela->Dados->Situacoes().RecordCount(), 18) << visita;
        // Of the two classifications, just the one belonging to the record's situation, 200, is
        // offered.
        ASSERT_EQ(tela->Dados->Classificacoes().RecordCount(), 1);
        EXPECT_EQ(tela->Dados->Classificacoes().FieldByName(QStringLiteral("CODIGO_CLASSTRIB")).AsString(),
                  QStringLiteral("200001"));
        EXPECT_EQ(tela->lblDescCst->text(), QStringLiteral("Alíquota reduzida"));
        // Leaves the page, because setting a page that is already current causes no page change
        // and the next round would test nothing.
        tela->pgcCadastro->setCurrentWidget(tela->tbsDados);
    }
    // Choosing another situation offers its classifications, and the choice is saved.
    tela->pgcCadastro->setCurrentWidget(tela->tbsIBSCBS);
    tela->FrameBtnsCRUD1->spbEditar->click();
    tela->lcbCstIbsCbs->setCurrentText(QStringLiteral("000"));
    // setCurrentText does not emit activated, so the test emits it, as a user's choice would. The
    // classifications are then listed again for situation 000.
    emit tela->lcbCstIbsCbs->activated(tela->lcbCstIbsCbs->currentIndex());
    ASSERT_EQ(tela->Dados->Classificacoes().RecordCount(), 1);
    EXPECT_EQ(tela->Dados->Classificacoes().FieldByName(QStringLiteral("CODIGO_CLASSTRIB")).AsString(),
              QStringLiteral("000001"));
    tela->lcbClassTrib->setCurrentIndex(0);
    emit tela->lcbClassTrib->activated(0);
    tela->FrameBtnsCRUD1->spbSalvar->click();
    // The NCM started with situation 200 and no classification. Now it holds 000 and points to
    // 000001 by its ID.
    EXPECT_EQ(um(QStringLiteral(R"(SELECT n."CST_IBS_CBS" || ' ' || t."CODIGO_CLASSTRIB" FROM "NCM" n )"
                                R"(JOIN "TAX_CLASSIFICACAO_TRIBUTARIA" t ON t."ID" = n."ID_CLASSTRIB")")),
              QStringLiteral("000 000001"));
}

} // namespace
