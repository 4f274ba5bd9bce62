/*
 * Drives the fiscal parameters window as an operator would and checks with SQL what reaches
 * PARAM_NF and AUT_XML. The tests share one database, but each begins with both tables emptied and
 * a new FiscalDm, whose connection the window uses. The usual path is to open the window, press
 * btnAlterar to start editing, fill the boxes and the grid, and press btnSalvar. Dialog answers
 * must be queued before the click that opens the dialog. The last test reconnects as a restricted
 * user before it opens the window.
 */
#include "../app/users_fixture.h"
#include "fiscal_fixture.h"
#include "fiscaltables/frm_param_nf.h"
#include "fiscaltables/parametros_nf.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/protect.h"
#include "platform/db/field.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "screen_driver.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using talvex::test::digitar;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// Names the table and column the password belongs to. The tests unprotect the stored value with
// it, so it has to match what the window uses when saving.
const TProtectBinding kSenhaApi =
    TProtectBinding::Column(QStringLiteral("PARAM_NF"), QStringLiteral("SENHA_API_NOSKEL"));

class ParamNFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("param-nf")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // The database outlives a test, so rows left by the previous one are removed before the
        // data module opens.
        s_db->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "AUT_XML")"));
        fx = std::make_unique<FiscalDm>(*s_db);
    }
    // The module was built on the shared database and is released after each test, before the
    // suite drops that database.
    void TearDown() override { fx.reset(); }
    QString um(const QString& sql) { return fx->escalar(sql).toString(); }
    // Adds a row with the Insert key, as in the grid, then writes the document into the first
    // column of the current row through the model. A failed ASSERT_TRUE leaves this helper but not
    // the test that called it.
    void novaAutorizacao(TfrmParamNF& tela, const QString& documento) {
        QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(tela.dbgAutXML, &ins);
        TDataSetModel* m = tela.dbgAutXML->Model();
        ASSERT_TRUE(m->setData(m->index(m->CurrentRow(), 0), documento, Qt::EditRole));
    }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> ParamNFTest::s_db;

TEST_F(ParamNFTest, EmptyTableGetsItsRowWithTheAuthorisationAndAProtectedPassword) {
    TfrmParamNF tela(fx->consultasFiscais());
    EXPECT_FALSE(tela.btnSalvar->isEnabled());
    EXPECT_EQ(tela.edtSenhaAPI->echoMode(), QLineEdit::Password);
    tela.btnAlterar->click();
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    EXPECT_FALSE(tela.btnAlterar->isEnabled());
    digitar(tela.findChild<QWidget*>(QStringLiteral("edtP_FCP_BA")), QStringLiteral("2"));
    digitar(tela.edtSenhaAPI, QStringLiteral("s3gr3do"));
    novaAutorizacao(tela, QStringLiteral("11.222.333/0001-81"));
    tela.btnSalvar->click();
    // A successful save is silent, so any message here is an error.
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(' ').toStdString();

    // One query checks two things: the window created a single row in the empty table, and that
    // row holds the typed 2.
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) || ' ' || max("P_FCP_BA") FROM "PARAM_NF")")),
              QStringLiteral("1 2"));
    // The punctuation is dropped on saving: 11.222.333/0001-81 is stored as 14 digits.
    EXPECT_EQ(um(QStringLiteral(R"(SELECT string_agg("CNPJCPF", ' ') FROM "AUT_XML")")),
              QStringLiteral("11222333000181"));
    const QString guardada = um(QStringLiteral(R"(SELECT "SENHA_API_NOSKEL" FROM "PARAM_NF")"));
    // Three checks go together: the value is marked as protected, does not contain the typed text,
    // and gives it back when unprotected for this column.
    EXPECT_TRUE(IsProtectedSetting(guardada));
    EXPECT_FALSE(guardada.contains(QLatin1String("s3gr3do")));
    EXPECT_EQ(UnprotectSetting(guardada, kSenhaApi), QStringLiteral("s3gr3do"));
    EXPECT_FALSE(tela.btnSalvar->isEnabled());

    // A second window has to get the password from the database, which shows that loading reverses
    // the protection.
    TfrmParamNF outra(fx->consultasFiscais());
    EXPECT_EQ(outra.edtSenhaAPI->text(), QStringLiteral("s3gr3do"));
}

TEST_F(ParamNFTest, AClearPasswordIsProtectedOnTheNextSaveAndAWrongCnpjIsRefused) {
    // A password stored as plain text. The window must show it unchanged and not fail trying to
    // unprotect it.
    s_db->exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("SENHA_API_NOSKEL") VALUES ('antiga'))"));
    TfrmParamNF tela(fx->consultasFiscais());
    EXPECT_EQ(tela.edtSenhaAPI->text(), QStringLiteral("antiga"));
    tela.btnAlterar->click();
    // The same number as in the first test but with the last check digit 2 instead of 1, so
    // validation must refuse it.
    novaAutorizacao(tela, QStringLiteral("11.222.333/0001-82"));
    dialogos->Answer(mrOk);
    tela.btnSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_TRUE(dialogos->Messages()[0].contains(QLatin1String("CNPJ")))
        << dialogos->Messages()[0].toStdString();
    // After the refusal the window stays in editing, so the operator can correct the row without
    // typing the rest again.
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    EXPECT_TRUE(tela.Dados->Editando());
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "AUT_XML")")), QStringLiteral("0"));

    // Corrects the refused row instead of adding another. A CPF is accepted in the same column and
    // stored as 11 digits.
    TDataSetModel* m = tela.dbgAutXML->Model();
    ASSERT_TRUE(m->setData(m->index(m->CurrentRow(), 0), QStringLiteral("529.982.247-25"), Qt::EditRole));
    tela.btnSalvar->click();
    // Still the one message from the refused save: the second save raised none.
    EXPECT_EQ(dialogos->Messages().size(), 1);
    EXPECT_EQ(um(QStringLiteral(R"(SELECT string_agg("CNPJCPF", ' ') FROM "AUT_XML")")),
              QStringLiteral("52998224725"));
    const QString guardada = um(QStringLiteral(R"(SELECT "SENHA_API_NOSKEL" FROM "PARAM_NF")"));
    // The password box was not touched, yet the save replaced the plain value with a protected
    // one.
    EXPECT_TRUE(IsProtectedSetting(guardada));
    EXPECT_EQ(UnprotectSetting(guardada, kSenhaApi), QStringLiteral("antiga"));
}

TEST_F(ParamNFTest, FolderButtonsWorkOnlyWhileEditing) {
    TfrmParamNF tela(fx->consultasFiscais());
    tela.btnPastaProdutos->click(); // browse: no dialog (an unscripted one would fail the test)
    EXPECT_TRUE(dialogos->Shown().empty());
    tela.btnAlterar->click();
    dialogos->AnswerFile(QStringLiteral("/srv/imagens/produtos/foto.jpg"));
    tela.btnPastaProdutos->click();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Selecione o Arquivo de Imagem."));
    EXPECT_EQ(
        dialogos->Shown()[0].filter,
        QStringLiteral(
            "Arquivos IMAGEM (*.jpg)|*.jpg| Arquivos IMAGEM (*.png)|*.png| Todos os Arquivos (*.*)|*.*"));
    tela.btnSalvar->click();
    // The folder of the chosen file is stored, without foto.jpg and with a closing separator.
    // Nothing after the bar means that the other folder's column was left alone.
    EXPECT_EQ(um(QStringLiteral(
                  R"(SELECT trim("CAM_IMG_PROD") || '|' || coalesce("CAM_IMG_VEIC", '') FROM "PARAM_NF")")),
              QStringLiteral("/srv/imagens/produtos") + QDir::separator() + QStringLiteral("|"));
}

} // namespace

// A user of the group "user", made on the users screen, does not see the API password's column: saving the
// parameters with the box left empty works, and a password typed in is still refused.
TEST_F(ParamNFTest, APlainUserSavesTheParametersButCannotSetTheApiPassword) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("SENHA_API_NOSKEL") VALUES ('antiga'))"));
    talvex::test::RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("param_nf_comum"));
    const QString senha = QStringLiteral("Comum#2024");
    talvex::test::usuarioPelaTela(roles, QStringLiteral("param_nf_adm"), papel, senha,
                                  QStringLiteral("user"));
    // A fatal failure inside the helper ends only the helper, so the test has to stop here itself
    // if the user was not created.
    ASSERT_FALSE(HasFatalFailure());
    TDBConnection& db = *fx->d->ZConnectionDB;
    // The session is reopened as the new user before the window exists, because the window's
    // fields depend on what that user may see.
    db.Disconnect();
    db.User = papel;
    db.Password = senha;
    db.Connect();

    TfrmParamNF tela(fx->consultasFiscais());
    // The column is absent from the data set, not merely empty, and the window must work without
    // it.
    EXPECT_EQ(tela.Dados->Parametros().FindField(QStringLiteral("SENHA_API_NOSKEL")), nullptr);
    tela.btnAlterar->click();
    digitar(tela.findChild<QWidget*>(QStringLiteral("edtP_FCP_BA")), QStringLiteral("3"));
    tela.btnSalvar->click();
    EXPECT_TRUE(dialogos->Messages().empty()) << dialogos->Messages().join(' ').toStdString();
    EXPECT_FALSE(tela.Dados->Editando());
    // The 3 was saved and the old password is still there: the empty box did not overwrite a
    // column the user cannot see.
    EXPECT_EQ(um(QStringLiteral(R"(SELECT "P_FCP_BA" || ' ' || "SENHA_API_NOSKEL" FROM "PARAM_NF")")),
              QStringLiteral("3 antiga"));

    tela.btnAlterar->click();
    digitar(tela.edtSenhaAPI, QStringLiteral("nova"));
    dialogos->Answer(mrOk);
    tela.btnSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].contains(
        QStringLiteral("Somente um administrador pode informar a senha da API.")))
        << dialogos->Messages()[0].toStdString();
    // The refused password leaves the window in editing and the stored one unchanged.
    EXPECT_TRUE(tela.Dados->Editando());
    EXPECT_EQ(um(QStringLiteral(R"(SELECT "SENHA_API_NOSKEL" FROM "PARAM_NF")")), QStringLiteral("antiga"));
    // The refused save left the edit open, so the data is closed before the window is destroyed.
    tela.Dados->Fechar();
}
