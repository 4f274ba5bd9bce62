/*
 * Tests the seller register at two levels: VendedorDados directly, for validation, codes and
 * stored values, and the Tfrmconsvend screen with its embedded Tfrmcadvend, for adding links,
 * leaving an edit and jumping to a code. Results are mostly read back by SQL through the module,
 * so what was stored is checked apart from what the datasets hold. Cities and customers are seeded
 * once, while sellers and their links are emptied before each test. Dialog answers are queued
 * ahead of the step that asks.
 */
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_cons_vend.h"
#include "registers/frm_selecao.h"
#include "registers/registers_exceptions.h"
#include "registers/selecao_dados.h"
#include "registers/vendedor_dados.h"

#include "../fiscaltables/screen_driver.h"
#include "aba_ativa.h"
#include "dm_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace talvex::registers;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// Each test starts without sellers, so it can insert fixed codes such as 3 or 7 and query CADVEND
// without filtering out rows of other tests.
class VendedorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("vendedor"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'São Paulo', 'SP'), (4106902, 41, 'Curitiba', 'PR'),)"
                           R"((3304557, 33, 'Rio de Janeiro', 'RJ'))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "INATIVO") VALUES )"
                           R"((1, 'ANA', 'ANA LTDA', '529.982.247-25', false),)"
                           R"((2, 'BRUNO', 'BRUNO ME', NULL, false), (3, 'CARLA', 'CARLA SA', NULL, NULL))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // Sellers go together with both link tables, so no link of an earlier test attaches itself
        // to a reused code. This runs before the module is built, which therefore starts on the
        // emptied tables.
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "CADVEND"; DELETE FROM "ITEM_CIDADE_VEND"; DELETE FROM "ITEM_CLIENTE_VEND")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        FormularioAtivo = nullptr;
        // Cleared here and not in the test, so the hook does not outlive a test that stops at a
        // failed assertion.
        ExecucaoEscolha = nullptr;
        modulo.reset();
    }
    SessaoBanco sessao() const { return SessaoDaConexao(*modulo->dados().ZConnectionDB); }
    static void campo(VendedorDados& d, const char* c, const QVariant& v) {
        d.Vendedor().FieldByName(QString::fromLatin1(c)).SetValue(v);
    }
    // Turns a refusal into "message|field", as in "Informe o Nome!|NOME", and a successful save
    // into an empty string. Other exceptions pass through and fail the test.
    static QString salvar(VendedorDados& d) {
        try {
            d.Salvar();
        } catch (const EPessoaInvalida& e) {
            return e.Message() + u'|' + e.Campo;
        }
        return {};
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(VendedorTest, AgeAndTotalSalary) {
    // The year counts only once the birthday is reached: 35 the day before, 36 on the day. Someone
    // born on 29 February is still 25 on 28 February 2026. A null birth date gives -1.
    struct Idade {
        QDate nascimento, hoje;
        int anos;
    } idades[] = {{QDate(1990, 6, 15), QDate(2026, 6, 14), 35},
                  {QDate(1990, 6, 15), QDate(2026, 6, 15), 36},
                  {QDate(2000, 2, 29), QDate(2026, 2, 28), 25},
                  {QDate(), QDate(2026, 1, 1), -1}};
    for (const Idade& c : idades)
        EXPECT_EQ(IdadeEm(c.nascimento, c.hoje), c.anos) << c.nascimento.toString().toStdString();
    EXPECT_EQ(TotalSalario(Currency(2000), Currency(0)), Currency(2000));
    EXPECT_EQ(TotalSalario(Currency(2000), Currency(300)), Currency(2300));
    // A negative addition is ignored, not subtracted: 2000 and -5 stay 2000.
    EXPECT_EQ(TotalSalario(Currency(2000), Currency(-5)), Currency(2000));
}

TEST_F(VendedorTest, NameIsRequiredAndCodesComeFromTheSequence) {
    // Deleting rows does not set a sequence back, so the first code can be expected to be 1 only
    // in a database of its own.
    TestDatabase vazio(QStringLiteral("vendedor-codigo"));
    ModuloNoBanco m(vazio);
    VendedorDados d(SessaoDaConexao(*m.dados().ZConnectionDB));
    d.Incluir();
    EXPECT_EQ(salvar(d), QStringLiteral("Informe o Nome!|NOME"));
    EXPECT_EQ(m.ler(QStringLiteral(R"(select count(*) from "CADVEND")")).toInt(), 0);
    // The refused save leaves the new record open, so filling in the name is enough; a second
    // Incluir is not needed.
    campo(d, "NOME", QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(salvar(d), QString());
    EXPECT_EQ(d.CodigoVendedor(), 1);
    EXPECT_EQ(d.Vendedor().FieldByName(QStringLiteral("CODVEND")).DisplayText(), QStringLiteral("000001"));
    // Checks the defaults of a seller saved with only a name. In SQL a NULL on either side would
    // make the whole concatenation NULL, so both columns must be filled.
    EXPECT_EQ(m.ler(QStringLiteral(R"(select "INATIVO"::text || "COMPARTILHAR_RECEBIMENTO" from "CADVEND")"))
                  .toString(),
              QStringLiteral("falseSomente eu"));
}

TEST_F(VendedorTest, DocumentsWhenLeftAndAtSave) {
    // One document is stored with punctuation and the other without. The cases type them the
    // opposite way, so finding the duplicate requires comparing digits only.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "CPF") VALUES )"
                              R"((100, 'EXISTE', '529.982.247-25'), (101, 'OUTRA', '11444777000161'))"));
    VendedorDados d(sessao());
    // Every row is checked twice: when the document box is left, and at the save. The two can
    // differ: the registration "123" passes the first and is refused only by the second.
    struct Caso {
        const char* cpf;
        const char* uf;
        // A null pointer leaves RG untouched, which is not the same as writing an empty text to
        // it.
        const char* ie;
        // Written as messages, ">", focus. A wrong check digit still lets the focus go on to RG,
        // while a wrong length or a duplicate holds it on CPF; ">" alone means no message and no
        // focus change asked for.
        const char* aoDeixar; // messages, then the box that takes the focus
        const char* aoSalvar;
    } casos[] = {
        {"52998224724", "SP", nullptr, "CPF ou CNPJ inválido!>RG", "CPF ou CNPJ inválido!|CPF"},
        {"529982247250", "SP", nullptr, "Informe CPF ou CNPJ válido>CPF", "Informe CPF ou CNPJ válido|CPF"},
        {"52998224725", "SP", nullptr, "CPF já cadastrado!>CPF", "CPF já cadastrado!|CPF"},
        {"11.444.777/0001-61", "SP", "ISENTO", "CPF já cadastrado!>CPF", "CPF já cadastrado!|CPF"},
        {"45723174000110", "SP", "123", ">", "Inscrição Estadual inválida para SP.|RG"},
        {"45723174000110", "SP", "ISENTO", ">", ""},
        {"39053344705", "", nullptr, ">", ""}};
    for (const Caso& c : casos) {
        d.Incluir();
        campo(d, "NOME", QStringLiteral("NOVO"));
        campo(d, "CPF", QString::fromUtf8(c.cpf));
        campo(d, "UF", QString::fromUtf8(c.uf));
        if (c.ie)
            campo(d, "RG", QString::fromUtf8(c.ie));
        const VerificacaoDocumentoVendedor r = d.VerificarDocumento();
        EXPECT_EQ(r.Mensagens.join(u',') + u'>' + r.Foco, QString::fromUtf8(c.aoDeixar)) << c.cpf;
        // The document is written again so that the save judges the typed text, whatever the check
        // did to the field.
        campo(d, "CPF", QString::fromUtf8(c.cpf));
        EXPECT_EQ(salvar(d), QString::fromUtf8(c.aoSalvar)) << c.cpf;
        // A refused save leaves the record being edited, and it must be dropped before the next
        // Incluir. After a successful save there is nothing to cancel.
        if (d.Editando())
            d.Cancelar();
    }
    // Only the last two cases were saved. Both were typed as bare digits and are stored with
    // punctuation.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select string_agg("CPF", ',' order by "CPF") from "CADVEND" )"
                                       R"(where "NOME" = 'NOVO')"))
                  .toString(),
              QStringLiteral("390.533.447-05,45.723.174/0001-10"));
    // Seller 100 holds the document 529.982.247-25 itself; its own row must not count as a
    // duplicate.
    d.AbrirVendedor(100);
    d.Alterar();
    EXPECT_TRUE(d.VerificarDocumento().Mensagens.isEmpty());
}

TEST_F(VendedorTest, CollectorPasswordIsStoredProtected) {
    VendedorDados d(sessao());
    d.Incluir();
    campo(d, "NOME", QStringLiteral("COLETOR"));
    d.DefinirSenhaColetor(QStringLiteral("s3nh@"));
    d.Salvar();
    const QString guardada =
        modulo->ler(QStringLiteral(R"(select "SENHA_COLETOR" from "CADVEND")")).toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3nh@")));
    EXPECT_TRUE(IsProtectedSetting(guardada));
    // A second object loads the seller from the database, so the password must come from the
    // stored, protected value and not from what d still holds in memory.
    VendedorDados outra(sessao());
    outra.AbrirVendedor(d.CodigoVendedor());
    EXPECT_EQ(outra.SenhaColetor(), QStringLiteral("s3nh@"));
}

TEST_F(VendedorTest, CitiesAndCustomersAreAddedWhileEditingAndCommittedWithTheSeller) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'SETE'))"));
    // There is no column list, so the values depend on the order of the table's columns.
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEM_CIDADE_VEND" VALUES (7, 4106902, 'SETE'))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEM_CLIENTE_VEND" ("CODVEND", "CODCLI", "NOME_CLIENTE") )"
                              R"(VALUES (7, 2, 'BRUNO ME'))"));
    ScopedScriptedDialogs dialogos;
    Tfrmconsvend tela(sessao());
    tela.show();
    QApplication::setActiveWindow(&tela);
    talvex::test::AbaAtiva aba;
    aba.ativar(QStringLiteral("Colaboradores"), &tela);
    // The city lookup and the customer picker open with several rows selectable; all rows are chosen.
    ExecucaoEscolha = [](QDialog& d) {
        // The common base serves both the city and the customer picker. An unexpected kind of
        // dialog makes the cast throw.
        auto& escolha = dynamic_cast<TFrmEscolha&>(d);
        escolha.show();
        for (int i = 0; i < escolha.Dados().Lista().RecordCount(); ++i)
            escolha.grid->Model()->SelectRow(i, true);
        escolha.RetornaCodigo();
    };
    tela.LocalizaCadastro(7);
    Tfrmcadvend& cad = *tela.frmcadvend;
    // Reads the database, not the screen's dataset, so additions that are still pending do not
    // appear.
    const auto cidades = [&] {
        return modulo
            ->ler(QStringLiteral(R"(select string_agg("CODCIDADE"::text, ',' order by "CODCIDADE") )"
                                 R"(from "ITEM_CIDADE_VEND" where "CODVEND" = 7)"))
            .toString();
    };
    cad.pcCadastro->setCurrentWidget(cad.tbsCidades);
    cad.btnAdicionarCidades->click(); // not editing: nothing opens, nothing added
    EXPECT_EQ(tela.Dados().CidadesVendedor().RecordCount(), 1);

    cad.btnAlterar->click();
    cad.btnAdicionarCidades->click();
    // All three cities were chosen, but Curitiba was already linked: one existing plus two new
    // make 3, not 4. The customers below work the same way, with BRUNO already there.
    EXPECT_EQ(tela.Dados().CidadesVendedor().RecordCount(), 3);
    cad.pcCadastro->setCurrentWidget(cad.tbsClientes);
    cad.btnAdicionarClientes->click();
    EXPECT_EQ(tela.Dados().ClientesVendedor().RecordCount(), 3);
    EXPECT_EQ(cidades(), QStringLiteral("4106902")); // not before the seller's save
    // Stops the test if the save is refused, printing the dialog messages that tell why.
    ASSERT_TRUE(cad.Salvar()) << dialogos->Messages().join(u'\n').toStdString();
    EXPECT_EQ(cidades(), QStringLiteral("3304557,3550308,4106902"));
    // COALESCE keeps customers without a document in the result; with a NULL in the concatenation,
    // string_agg would skip them.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(
                      R"(select string_agg("CODCLI"::text || ':' || "NOME_CLIENTE" || ':' || )"
                      R"(COALESCE("CPF_CNPJ", ''), ',' order by "CODCLI") from "ITEM_CLIENTE_VEND")"))
                  .toString(),
              QStringLiteral("1:ANA LTDA:529.982.247-25,2:BRUNO ME:,3:CARLA SA:"));
    EXPECT_EQ(
        modulo
            ->ler(QStringLiteral(R"(select count(*) from "ITEM_CIDADE_VEND" where "NOME_VENDEDOR" = 'SETE')"))
            .toInt(),
        3);

    // Additions of an edit that is abandoned go with it.
    s_db->exec(QStringLiteral(R"(DELETE FROM "ITEM_CIDADE_VEND" where "CODCIDADE" <> 4106902)"));
    // The rows were deleted behind the screen's back, so its list is reloaded to start again from
    // Curitiba alone.
    tela.Dados().CarregarCidades();
    cad.btnAlterar->click();
    cad.btnAdicionarCidades->click();
    // Leaving the register tab during an edit asks for confirmation. The yes has to be queued
    // before the tab changes; it drops the edit along with the pending cities.
    dialogos->Answer(mrYes);
    tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
    EXPECT_EQ(cidades(), QStringLiteral("4106902"));
    EXPECT_FALSE(tela.Dados().Editando());
}

TEST_F(VendedorTest, ScreenCodeBoxAndTotals) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "SALARIO", "INSALUBRIDADE", "INATIVO") )"
                       R"(VALUES (3, 'TRES', 2000, 0, false), (4, 'QUATRO', 1000, 250, true))"));
    ScopedScriptedDialogs dialogos;
    Tfrmconsvend tela(sessao());
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Both sellers are listed, although QUATRO is inactive.
    EXPECT_EQ(tela.Dados().Consulta().RecordCount(), 2);
    tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
    Tfrmcadvend& cad = *tela.frmcadvend;
    cad.edtIrCodigo->setFocus();
    talvex::test::digitar(cad.edtIrCodigo, QStringLiteral("99"));
    dialogos->Answer(mrOk);
    // Typing does not leave the box, so the signal that starts the search by code is sent by hand.
    emit cad.edtIrCodigo->editingFinished();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Colaborador não encontrado!"));
    talvex::test::digitar(cad.edtIrCodigo, QStringLiteral("3"));
    emit cad.edtIrCodigo->editingFinished();
    EXPECT_EQ(cad.edtNome->text(), QStringLiteral("TRES"));
    EXPECT_EQ(cad.edtTotalSalario->text(), QLocale().toCurrencyString(2000.0));
    talvex::test::digitar(cad.edtIrCodigo, QStringLiteral("4"));
    emit cad.edtIrCodigo->editingFinished();
    // 1000 of salary plus 250 of INSALUBRIDADE make 1250. An inactive seller can still be opened
    // by code.
    EXPECT_EQ(cad.edtTotalSalario->text(), QLocale().toCurrencyString(1250.0));
    EXPECT_EQ(cad.edtSenhaColetor->echoMode(), QLineEdit::Password);
}

} // namespace
