/*
 * Tests the customer screen and its pet shop layout by typing, clicking and moving the focus, with
 * the replies to message boxes queued in advance. Checks look at the boxes, at the data object
 * behind the screen and, after a save, at the table itself. The fixture fills the customer table
 * once for the suite, and rows saved by one test stay for those after it. Reading a test therefore
 * means following the order of its steps: an answer is queued first, then the action that asks for
 * it, then the message is compared.
 */
#include "registers/dao_pessoa.h"
#include "registers/frm_pessoa.h"
#include "registers/pessoa_dados.h"

#include "../fiscaltables/screen_driver.h"
#include "app/telas_pessoa.h"
#include "dm_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace talvex::registers;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// SetUp renews the module but does not clear rows. The search test counts on exactly 150
// customers, so it has to run before the test that saves another one, which is the order gtest
// keeps by default.
class FrmPessoaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("frm-pessoa"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'São Paulo', 'SP'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADPAISES" VALUES (1058, 'Brasil', 'Brasil'))"));
        // Creates 150 customers, more than one page of the list. Numbers are padded to three
        // digits, so number 7 is CLIENTE 007 and a search by the start of the name gives
        // predictable counts. Only the first has a CPF, which serves as the duplicate.
        s_db->exec(QStringLiteral(
            R"SQL(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "CODCIDADE", "INATIVO", "EMAIL", "TEL", "RUA")
                  SELECT g, 'CLIENTE ' || lpad(g::text, 3, '0'), 'CLIENTE ' || g || ' LTDA',
                         CASE WHEN g = 1 THEN '529.982.247-25' END, 3550308, false, 'c' || g || '@exemplo.com.br',
                         '(11) 3333-' || lpad(g::text, 4, '0'), 'RUA ' || g
                    FROM generate_series(1, 150) g)SQL"));
        // The rows above were inserted with explicit codes, which do not move the sequence.
        // Without this step new customers could get codes from 1 to 150 that are already taken.
        s_db->exec(QStringLiteral("SELECT setval('cadcli_sequence', 1000)"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        // Repeated for each test because it works on the module's data, and the module has just
        // been created anew.
        InstalarVendasPessoa(modulo->dados());
    }
    void TearDown() override { modulo.reset(); }

    // Delivers the key press directly and at once, so the widget needs neither the focus nor a
    // visible window.
    static void tecla(QWidget* w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(FrmPessoaTest, SearchAsTypedAndPagesAsScrolled) {
    ScopedScriptedDialogs dialogos;
    TFrmPessoa tela(SessaoDaConexao(*modulo->dados().ZConnectionDB), false, modulo->contextoPessoa());
    EXPECT_EQ(tela.edtTotalRegistros->text(), QStringLiteral("150"));
    // The total counts every match, while only the first page of 100 rows has been loaded.
    EXPECT_EQ(tela.Dados().Consulta().RecordCount(), 100);
    tela.DBGrid1->Model()->SetCurrentRow(99); // the list's end brings the next page
    EXPECT_EQ(tela.Dados().Consulta().RecordCount(), 150);
    // Row 99 counted from zero is record 100 counted from one. The current record therefore stays
    // where it was while 50 more rows are added.
    EXPECT_EQ(tela.Dados().Consulta().RecNo(), 100);

    talvex::test::digitar(tela.EditPesquisa, QStringLiteral("cliente 01"));
    EXPECT_EQ(tela.EditPesquisa->text(), QStringLiteral("CLIENTE 01"));
    // The names that start with "CLIENTE 01" are 010 to 019, hence 10. The lower-case typing was
    // turned into capitals by the box.
    EXPECT_EQ(tela.edtTotalRegistros->text(), QStringLiteral("10"));

    // Without "Ao Digitar" typing does not search; leaving the box does.
    tela.CheckBoxAoDigitar->setChecked(false);
    talvex::test::digitar(tela.EditPesquisa, QStringLiteral("CLIENTE 150"));
    EXPECT_EQ(tela.edtTotalRegistros->text(), QStringLiteral("10"));
    emit tela.EditPesquisa->editingFinished();
    EXPECT_EQ(tela.edtTotalRegistros->text(), QStringLiteral("1"));

    // Enter on a row shows its person, as a double click does.
    tecla(tela.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tbsCadastro);
    EXPECT_EQ(tela.edtNome->text(), QStringLiteral("CLIENTE 150"));

    // Leaving "Cadastro" while editing asks; "No" stays.
    tela.btnAlterar->click();
    dialogos->Answer(mrNo);
    tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tbsCadastro);
    EXPECT_TRUE(tela.Dados().Editando());
    dialogos->Answer(mrYes);
    tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
    EXPECT_FALSE(tela.Dados().Editando());
    // The full list of messages is compared, so this also shows that searching, scrolling and
    // opening a record raised no dialog.
    EXPECT_EQ(dialogos->Messages(), QStringList(2, QStringLiteral("Sair e NÃO SALVAR as alterações?")));

    // E-mails need rows chosen.
    tela.PageControl1->setCurrentWidget(tela.tbsEmail);
    dialogos->Answer(mrOk);
    tela.btnGerenciadorEmail->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Selecione um ou mais clientes!"));
}

TEST_F(FrmPessoaTest, RecordMessagesAndFocus) {
    ScopedScriptedDialogs dialogos;
    TFrmPessoa tela(SessaoDaConexao(*modulo->dados().ZConnectionDB), false, modulo->contextoPessoa());
    tela.show();
    // The focus checks below need an active window, as a box in an inactive one never reports the
    // focus.
    QApplication::setActiveWindow(&tela);
    tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
    tela.btnIncluir->click();
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    EXPECT_FALSE(tela.btnIncluir->isEnabled());
    dialogos->Answer(mrOk);
    tela.btnSalvar->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o Nome Fantasia!"));
    EXPECT_TRUE(tela.edtNome->hasFocus());

    // A list of a person being included waits for the person's save, which stops at the name.
    dialogos->Answer(mrOk);
    tela.pcCadastro->setCurrentWidget(tela.tbsContas);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o Nome Fantasia!"));
    EXPECT_FALSE(tela.Dados().DSContas->DataSet()->Active());
    // Accounts belong to a saved customer, so with the save refused the inner tabs go back to the
    // first page and the accounts query stays closed.
    EXPECT_EQ(tela.pcCadastro->currentIndex(), 0);
    // Leaving the document box runs its checks.
    talvex::test::digitar(tela.edtCPF, QStringLiteral("52998224725"));
    dialogos->Answer(mrOk);
    tela.edtRG->setFocus();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Cliente já cadastrado!"));
    EXPECT_TRUE(tela.edtCPF->hasFocus());
    talvex::test::digitar(tela.edtCPF, QStringLiteral("52998224724"));
    dialogos->Answer(mrOk);
    tela.edtRG->setFocus();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("CPF ou CNPJ inválido!"));
    // A duplicate sends the focus back to the document box, but an invalid number moves it to the
    // code box, so the user is not held in the document box. The save is what finally stops it.
    EXPECT_TRUE(tela.edtCodigo->hasFocus());
    // The refused document stays in the box, and the save refuses it too.
    talvex::test::digitar(tela.edtNome, QStringLiteral("novo"));
    tela.cbxCidade->setFocus();
    // The city list shows the state and is searched by the whole name as typed.
    talvex::test::digitar(tela.cbxCidade, QStringLiteral("SÃO PAULO"));
    ASSERT_EQ(tela.cbxCidade->currentText(), QStringLiteral("São Paulo - SP"));
    dialogos->Answer(mrOk);
    tela.btnSalvar->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("CPF ou CNPJ inválido!"));
    EXPECT_TRUE(tela.edtCPF->hasFocus());
    EXPECT_TRUE(tela.Dados().Editando());
    talvex::test::digitar(tela.edtCPF, QStringLiteral("39053344705"));
    tela.edtRG->setFocus();
    EXPECT_EQ(tela.edtCPF->text(), QStringLiteral("390.533.447-05"));
    // A CNPJ offers the lookup where the program has one, and copies its answer when asked to.
    TFrmPessoa::OnConsultarCNPJ = [](const QString& cnpj, ConsultaCNPJ& r) {
        EXPECT_TRUE(cnpj == QStringLiteral("45.723.174/0001-10") ||
                    cnpj == QStringLiteral("11.444.777/0001-61"))
            << cnpj.toStdString();
        r.RazaoSocial = QStringLiteral("EMPRESA CONSULTADA LTDA");
        r.NomeFantasia = QStringLiteral("CONSULTADA");
        r.CodCidade = 3550308;
        r.CEP = QStringLiteral("01001000");
        return true;
    };
    talvex::test::digitar(tela.edtCPF, QStringLiteral("45723174000110"));
    // Two questions follow each other: whether to look the CNPJ up, then whether to copy the
    // answer. Here the lookup is made but its data are refused.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrNo);
    tela.edtRG->setFocus();
    EXPECT_EQ(tela.edtNome->text(), QStringLiteral("NOVO")); // not updated when refused
    // The same CNPJ is offered once: leaving its box again asks nothing.
    const size_t perguntas = dialogos->Shown().size();
    tela.edtCPF->setFocus();
    tela.edtRG->setFocus();
    // Comparing the number of dialogs before and after shows that a second visit to the box is
    // silent. No answer was queued for it.
    EXPECT_EQ(dialogos->Shown().size(), perguntas);
    // Another CNPJ is offered again.
    talvex::test::digitar(tela.edtCPF, QStringLiteral("11444777000161"));
    dialogos->Answer(mrYes);
    dialogos->Answer(mrYes);
    tela.edtRazaoSocial->setFocus();
    // The hook is static, so it is cleared once the lookups are done and later tests are not
    // offered one.
    TFrmPessoa::OnConsultarCNPJ = nullptr;
    EXPECT_EQ(tela.Dados().Pessoa().FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
              QStringLiteral("EMPRESA CONSULTADA LTDA"));
    EXPECT_EQ(tela.edtCEP->text(), QStringLiteral("01001000"));
    // Back to a CPF, which offers no lookup, and to the name and company name that the copied
    // answer had replaced.
    talvex::test::digitar(tela.edtCPF, QStringLiteral("39053344705"));
    talvex::test::digitar(tela.edtNome, QStringLiteral("NOVO"));
    talvex::test::digitar(tela.edtRazaoSocial, QStringLiteral("NOVO"));
    tela.edtRG->setFocus();
    const int antes = int(dialogos->Messages().size());
    tela.btnSalvar->click();
    // A clean save shows no message, so the count must not change. The last message is printed if
    // it does.
    EXPECT_EQ(int(dialogos->Messages().size()), antes) << dialogos->Messages().last().toStdString();
    EXPECT_FALSE(tela.Dados().Editando());
    // Boxes left untouched stay empty: masked dates write no date.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(
                      R"(select "RAZAOSOC" || COALESCE("DATA_NASCIMENTO"::text, '') || )"
                      R"(COALESCE("DATA_ADMISSAO"::text, '') from "CADCLI" where "CPF" = '390.533.447-05')"))
                  .toString(),
              QStringLiteral("NOVO"));

    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1280, 760);
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("pessoa_cadastro.png")));
        tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("pessoa_consulta.png")));
    }
}

// The heading names the record on screen, none for a new one, and "UF:" is the state of the record's city
// however the city was set.
TEST_F(FrmPessoaTest, HeadingAndStateFollowTheRecord) {
    ScopedScriptedDialogs dialogos;
    TFrmPessoa tela(SessaoDaConexao(*modulo->dados().ZConnectionDB), false, modulo->contextoPessoa());
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
    auto* uf = tela.findChild<QLabel*>(QStringLiteral("lblUF"));
    ASSERT_NE(uf, nullptr);
    // This is the query the screen itself shows, so setting a field on it changes the record
    // without passing through a box.
    TDBQuery& p = tela.Dados().Pessoa();
    ASSERT_TRUE(p.Active() && !p.IsEmpty());
    EXPECT_EQ(tela.lblNome->text(), p.FieldByName(QStringLiteral("NOME")).AsString());
    EXPECT_EQ(uf->text(), QStringLiteral("SP"));

    tela.btnIncluir->click();
    // A new record has neither name nor city yet, so both labels must lose what the previous
    // customer left in them.
    EXPECT_EQ(tela.lblNome->text(), QString());
    EXPECT_EQ(uf->text(), QString());
    // As the postal-code and CNPJ lookups set it.
    p.FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(3550308);
    EXPECT_EQ(uf->text(), QStringLiteral("SP"));
    talvex::test::digitar(tela.edtNome, QStringLiteral("novo"));
    // The heading is checked after the focus leaves the name box, when the typed name has reached
    // the record in capitals.
    tela.edtRG->setFocus();
    EXPECT_EQ(tela.lblNome->text(), QStringLiteral("NOVO"));
    // Closes the edit before the screen is destroyed, and keeps this customer out of the shared
    // table.
    tela.Dados().Cancelar();
}

TEST_F(FrmPessoaTest, PetShopLayout) {
    ScopedScriptedDialogs dialogos;
    TFrmPessoaPetShop tela(SessaoDaConexao(*modulo->dados().ZConnectionDB), modulo->contextoPessoa());
    // Controls this layout does not have are null pointers rather than hidden ones, so code shared
    // by the two layouts has to test them before use.
    EXPECT_EQ(tela.cbxVendedor, nullptr);
    EXPECT_EQ(tela.tbsConsultaVeiculos, nullptr);
    EXPECT_EQ(tela.CheckBoxPlaca->text(), QStringLiteral("Nome do animal"));
    EXPECT_EQ(tela.cbxOrdenacao->count(), 4);
    EXPECT_EQ(tela.cbxContratos->count(), 5);
    EXPECT_EQ(tela.cbxTipoData->currentText(), QStringLiteral("Aniversariante"));
    EXPECT_EQ(tela.pcCadastro->tabText(tela.pcCadastro->indexOf(tela.tbsVeiculos)),
              QStringLiteral("Animais"));
    const QString total = tela.edtTotalRegistros->text();
    // Compared with the table instead of a fixed 150, because an earlier test may have saved a
    // customer.
    EXPECT_EQ(total, modulo->ler(QStringLiteral(R"(select count(*) from "CADCLI")")).toString());
    // Arriving at "Consulta" does not search again.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES (999, 'TARDIO', 'TARDIO'))"));
    tela.PageControl1->setCurrentWidget(tela.tbsCargo);
    tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
    EXPECT_EQ(tela.edtTotalRegistros->text(), total);
    // Removed again because the customer table is shared by the suite.
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADCLI" WHERE "CODCLI" = 999)"));
    tela.PageControl1->setCurrentWidget(tela.tbsEmail);
    tela.EditPesquisa->setText(QStringLiteral("NINGUEM"));
    dialogos->Answer(mrOk);
    tela.btnGerenciadorEmail->click();
    // With no customer matching the text the message speaks of an empty list. It differs from the
    // one in the search test, where the list had rows but none was selected.
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Nenhum cliente na lista!"));
}

} // namespace
