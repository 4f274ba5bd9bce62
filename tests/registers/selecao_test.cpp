/*
 * Drives the picker dialogs against a real test database and checks which rows they list and which
 * screen gets the chosen one. A test makes a screen active under a tab caption, opens a picker on
 * the module's session, types or presses Enter, and then reads what the active screen received.
 * TelaDeTeste is the receiver where only the delivery matters; the people register is used where
 * the effect on a record matters. The database is seeded once for the suite while the module is
 * rebuilt for each test, so rows written by one test are still there for the next.
 */
#include "app/telas_fornecedor.h"
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_pessoa.h"
#include "registers/frm_selecao.h"
#include "registers/pessoa_dados.h"
#include "registers/selecao_dados.h"

#include "../fiscaltables/screen_driver.h"
#include "aba_ativa.h"
#include "dm_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace talvex::registers;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// A screen that exists only later: it records what each picker hands it.
class TelaDeTeste : public QWidget, public DestinoEscolha {
public:
    // Entries are flat text: caption, kind, then values, as in "Saídas:cliente:1". A whole
    // delivery can so be compared with one string. The list keeps growing until a test clears it.
    QStringList recebido;
    // Adds one entry per customer, so a multiple choice shows as several entries. It never
    // refuses, so where a test expects nothing in recebido, it was the caption that kept the
    // choice away.
    bool ReceberClientes(const QString& aba, const QList<ClienteEscolhido>& c) override {
        for (const ClienteEscolhido& x : c)
            recebido << aba + QStringLiteral(":cliente:") + QString::number(x.CodCli);
        return true;
    }
    bool ReceberCidades(const QString& aba, const QList<int>& codigos) override {
        for (int c : codigos)
            recebido << aba + QStringLiteral(":cidade:") + QString::number(c);
        return true;
    }
    bool ReceberFornecedor(const QString& aba, int cod) override {
        recebido << aba + QStringLiteral(":fornecedor:") + QString::number(cod);
        return true;
    }
    // Composition 0 and an empty search text are written too, which is why an expected entry can
    // end in a colon: "Pedidos:produto:8:0:".
    bool ReceberProduto(const QString& aba, const ProdutoEscolhido& p) override {
        recebido
            << aba +
                   QStringLiteral(":produto:%1:%2:%3").arg(p.CodProd).arg(p.CodProdComp).arg(p.TextoPesquisa);
        return true;
    }
    bool ReceberFuncionario(const QString& aba, int cod, const QString& nome) override {
        recebido << aba + QStringLiteral(":funcionario:%1:%2").arg(cod).arg(nome);
        return true;
    }
    // The product picker takes its opening text from here. The caption is ignored, as a test sets
    // one text for whichever tab is active.
    QString TextoPesquisaProduto(const QString&) override { return textoGuardado; }
    QString textoGuardado;
};

// Tests share s_db but have their own modulo. SetUp restores no data, so a test that changes a
// seeded row changes the ground for the tests after it.
class SelecaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("selecao"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'São Paulo', 'SP'), (2927408, 29, 'Salvador', 'BA'),)"
                           R"((3548500, 35, 'Santos', 'SP'), (4205407, 42, 'Florianópolis', 'SC'),)"
                           R"((3106200, 31, 'Belo Horizonte', 'MG'))"));
        // INATIVO holds true, false and NULL. Only CARLA's true keeps a customer off the list, so
        // codes 1, 2 and 4 are expected. DANI has no city and must not be lost when the city is
        // looked up.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "CODCIDADE", "INATIVO") VALUES )"
            R"((1, 'ANA', 'ANA LTDA', '529.982.247-25', 3550308, false), (2, 'BRUNO', 'BRUNO ME', NULL, 2927408, NULL),)"
            R"((3, 'CARLA', 'CARLA SA', NULL, 4205407, true), (4, 'DANI', 'DANI EIRELI', NULL, NULL, false))"));
        // The two names sort in opposite ways: by NOMEFANT supplier 2 comes first, by RAZAOSOC
        // supplier 1. The 2 expected from the supplier picker's first row therefore pins its order
        // to NOMEFANT.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CODCIDADE") VALUES )"
                           R"((1, 'BETA', 'ALFA LTDA', 3550308), (2, 'ALFA', 'ZETA SA', NULL))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES )"
                                  R"((1, 'JOAO', false), (2, 'MARIA', true), (3, 'JOANA', NULL))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALOR", "PROD_INATIVO") VALUES )"
            R"((123, 'PARAFUSO', 12.5, false), (7, 'PORCA', 1, false), (8, 'ARRUELA', 2, true))"));
        // Composition 50 links product 123 to component 7, PORCA. The item picker test expects
        // both the code 50 and that name.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", )"
                           R"("QTDE_UNIT") VALUES (50, 123, 7, 2))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "NF", "CODFORN") VALUES )"
                                  R"((1, '2026-01-10', '100', 1), (2, '2026-03-05', '200', 2))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMCOMPRA" ("CODITEMCOMPRA", "CODCOMPRA", "CODPROD", )"
                                  R"("ITEMCOM_PRECO") VALUES (1, 1, 123, 10), (2, 2, 123, 11))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }
    void TearDown() override {
        // FormularioAtivo is global and outlives the test, so it is cleared before the module
        // goes; otherwise the next test could find a screen that no longer exists.
        FormularioAtivo = nullptr;
        modulo.reset();
    }
    SessaoBanco sessao() const { return SessaoDaConexao(*modulo->dados().ZConnectionDB); }
    // Keeps the row order, so comparing the joined result checks the sorting as well as the
    // contents. A NULL becomes an empty string.
    static QStringList coluna(const TDBQuery& q, const char* c) {
        QStringList r;
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, QString::fromLatin1(c)).toString();
        return r;
    }
    // sendEvent delivers synchronously: the picker has handled the key when this returns, and the
    // event may live on the stack.
    static void enter(QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void ativar(const QString& caption, QWidget* tela) { m_aba.ativar(caption, tela); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    talvex::test::AbaAtiva m_aba;
};

TEST_F(SelecaoTest, CitySearchIgnoresAccentsByIncidenceOrByStart) {
    TFrmConsCidade d(sessao(), nullptr);
    d.show();
    EXPECT_EQ(d.Dados().Lista().RecordCount(), 5);
    // One search per row: the text typed, the button of rgConsultarPor, and the cities expected in
    // list order.
    struct Caso {
        const char* texto;
        // Button 0 matches the text anywhere in the name, button 1 only at its start. "POLIS"
        // finds Florianópolis with 0 and nothing with 1.
        int consultarPor;
        // Order counts too. "SA" with button 1 gives Salvador, Santos, São Paulo: the accent is
        // ignored both in matching "São" and in placing it after "San".
        const char* cidades;
    } casos[] = {{"paulo", 0, "São Paulo"},
                 {"sao", 0, "São Paulo"},
                 {"SAO", 1, "São Paulo"},
                 {"POLIS", 0, "Florianópolis"},
                 {"POLIS", 1, ""},
                 {"SA", 1, "Salvador,Santos,São Paulo"},
                 {"florianópolis", 1, "Florianópolis"}};
    for (const Caso& c : casos) {
        // The mode is set before typing because the typing runs the search; no separate search
        // call follows.
        d.rgConsultarPor->button(c.consultarPor)->setChecked(true);
        talvex::test::digitar(d.edtPesquisa, QString::fromUtf8(c.texto));
        EXPECT_EQ(coluna(d.Dados().Lista(), "DESCRICAO").join(u','), QString::fromUtf8(c.cidades)) << c.texto;
    }
}

TEST_F(SelecaoTest, CustomerPickerListsActiveCustomersInTheChosenOrder) {
    TFrmConsCliVenda p(sessao(), nullptr);
    p.show();
    // An empty box lists every active customer, those without a city too.
    EXPECT_EQ(coluna(p.Dados().Lista(), "CODCLI").join(u','), QStringLiteral("1,2,4"));
    // The field's display text is padded to six digits, while the raw value read by coluna is a
    // plain 1.
    EXPECT_EQ(p.Dados().Lista().FieldByName(QStringLiteral("CODCLI")).DisplayText(),
              QStringLiteral("000001"));
    p.cbxOrdenacao->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is sent by hand to make the picker sort again.
    emit p.cbxOrdenacao->activated(2);
    // Index 2 sorts by city: Salvador (2), São Paulo (1), then customer 4, who has none. The
    // search follows the same column, so "salv" below finds BRUNO through his city.
    EXPECT_EQ(coluna(p.Dados().Lista(), "CODCLI").join(u','), QStringLiteral("2,1,4"));
    talvex::test::digitar(p.edtPesquisa, QStringLiteral("salv"));
    EXPECT_EQ(coluna(p.Dados().Lista(), "CODCLI").join(u','), QStringLiteral("2"));
    // Without incidence the text must start the city name. "LTDA" is part of ANA's company name
    // but starts no city, so nothing is listed, while "sao" still finds São Paulo.
    p.chkIncidencia->setChecked(false);
    talvex::test::digitar(p.edtPesquisa, QStringLiteral("LTDA"));
    EXPECT_EQ(p.Dados().Lista().RecordCount(), 0);
    talvex::test::digitar(p.edtPesquisa, QStringLiteral("sao"));
    EXPECT_EQ(coluna(p.Dados().Lista(), "CODCLI").join(u','), QStringLiteral("1"));

    // Runs only when the environment variable names a folder. The box is emptied and incidence
    // restored first, so the picture shows the full list; a failed save does not fail the test.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        p.chkIncidencia->setChecked(true);
        talvex::test::digitar(p.edtPesquisa, QString());
        p.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("escolha_cliente.png")));
    }
}

TEST_F(SelecaoTest, EachPickerHandsItsChoiceToTheActiveTabOnly) {
    TelaDeTeste destino;
    // The same first row is chosen under different captions. An empty recebido means that the tab
    // takes no choice of that kind, although the screen behind it would accept it.
    struct Caso {
        const char* aba;
        const char* picker; // which picker chooses its first row
        const char* recebido;
    } casos[] = {
        {"Saídas", "cliente", "Saídas:cliente:1"},
        {"ServiçosL3", "cliente", "ServiçosL3:cliente:1"},
        {"Recebimentos", "cliente", "Recebimentos:cliente:1"},
        {"CTe", "cliente", "CTe:cliente:1"},
        {"Entradas", "cliente", ""}, // not a receiver of customers
        {"CTe", "cidade", "CTe:cidade:3106200"},
        {"Rotas", "cidade", "Rotas:cidade:3106200"},
        {"Saídas", "cidade", ""},
        {"Entradas", "fornecedor", "Entradas:fornecedor:2"},
        {"Pagamentos", "fornecedor", "Pagamentos:fornecedor:2"},
        {"Fornecedores", "fornecedor", ""},
        {"ServiçosL4", "funcionario", "ServiçosL4:funcionario:3:JOANA"},
        {"Saídas", "funcionario", ""},
        {"Pedidos", "produto", "Pedidos:produto:8:0:"},
        {"Saídas", "produto", "Saídas:produto:8:0:"},
        {"Colaboradores", "produto", ""},
    };
    for (const Caso& c : casos) {
        // One receiver serves all the cases, so the entries of the case before must go first.
        destino.recebido.clear();
        ativar(QString::fromUtf8(c.aba), &destino);
        const QString tipo = QString::fromLatin1(c.picker);
        if (tipo == QLatin1String("produto")) {
            Tfrmconsitemprod p(sessao(), nullptr, nullptr, QString(), modulo->dados().ZQEmpresa.get());
            // ARRUELA (8) is inactive and missing from the default listing. With button 2 it is
            // listed and, by description, comes before PARAFUSO and PORCA, hence the expected code
            // 8.
            p.rgInativos->button(2)->setChecked(true);
            p.Pesquisar();
            p.RetornaCodigo();
        } else {
            std::unique_ptr<TFrmEscolha> d;
            if (tipo == QLatin1String("cliente"))
                d = std::make_unique<TFrmConsCliVenda>(sessao(), nullptr);
            else if (tipo == QLatin1String("cidade"))
                d = std::make_unique<TFrmConsCidade>(sessao(), nullptr);
            else if (tipo == QLatin1String("fornecedor"))
                d = std::make_unique<TFrmConsCliForn>(sessao(), nullptr);
            else
                d = std::make_unique<TFrmConsVendPrestServ>(sessao(), nullptr);
            d->show();
            // No row is selected beforehand, so Enter takes the first one: customer 1, city
            // 3106200 (Belo Horizonte), supplier 2 or JOANA.
            enter(d->grid);
            // The picker closes as accepted even when the active tab took nothing; the result says
            // that a row was chosen, not that it was delivered.
            EXPECT_EQ(d->result(), QDialog::Accepted);
        }
        EXPECT_EQ(destino.recebido.join(u';'), QString::fromUtf8(c.recebido)) << c.aba << " " << c.picker;
    }
}

// The same register is active throughout, under "Clientes", while three kinds of picker hand over
// a choice. Person 1 starts in São Paulo (3550308), the value that must survive whatever is not a
// permitted edit.
TEST_F(SelecaoTest, ThePeopleRegisterTakesACityAndTheStaffChoiceButNoCustomer) {
    ScopedScriptedDialogs dialogos;
    TFrmPessoa pessoas(sessao(), false, modulo->contextoPessoa());
    ativar(QStringLiteral("Clientes"), &pessoas);
    pessoas.Dados().AbrirPessoa(1);
    {
        TFrmConsCliVenda p(sessao(), nullptr);
        p.show();
        talvex::test::digitar(p.edtPesquisa, QStringLiteral("bruno"));
        p.RetornaCodigo();
    }
    // Choosing BRUNO neither starts an edit nor moves the register to him: the city is still
    // ANA's, not 2927408.
    EXPECT_EQ(pessoas.Dados().Pessoa().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(pessoas.Dados().Pessoa().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 3550308);
    // The staff picker keeps the choice for the register, emptied whenever it is shown again.
    TFrmConsVendPrestServ f(sessao(), nullptr);
    f.show();
    EXPECT_EQ(coluna(f.Dados().Lista(), "NOME").join(u','), QStringLiteral("JOANA,JOAO"));
    talvex::test::digitar(f.edtPesquisa, QStringLiteral("oao"));
    enter(f.grid);
    // CodVend and Nome are joined to check both at once: code 1 and JOAO. The text "oao" is found
    // inside the name and leaves JOANA out.
    EXPECT_EQ(f.CodVend + f.Nome, QStringLiteral("1JOAO"));
    f.hide();
    f.show();
    EXPECT_TRUE(f.CodVend.isEmpty());
    // A city goes to the person being edited; one not being edited refuses the write.
    pessoas.Dados().Alterar();
    {
        TFrmConsCidade c(sessao(), nullptr);
        c.show();
        talvex::test::digitar(c.edtPesquisa, QStringLiteral("santos"));
        c.RetornaCodigo();
    }
    // Santos replaced São Paulo in the record being edited; the Cancelar that follows brings
    // 3550308 back.
    EXPECT_EQ(pessoas.Dados().Pessoa().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 3548500);
    pessoas.Dados().Cancelar();
    // The answer is queued before the dialog appears. The single message counted below also shows
    // that nothing earlier in this test raised one.
    dialogos->Answer(mrOk);
    TFrmConsCidade c(sessao(), nullptr);
    c.show();
    c.RetornaCodigo();
    EXPECT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(pessoas.Dados().Pessoa().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 3550308);
}

TEST_F(SelecaoTest, AddSellerOfThePeopleRegisterUsesTheStaffPicker) {
    ScopedScriptedDialogs dialogos;
    InstalarTelasFornecedor(modulo->dados());
    // Replaces the running of the dialog, so the test can work the picker without a modal loop.
    // The cast to a reference throws if a different dialog is opened.
    talvex::registers::ExecucaoEscolha = [](QDialog& d) {
        auto& picker = dynamic_cast<TFrmConsVendPrestServ&>(d);
        picker.show();
        talvex::test::digitar(picker.edtPesquisa, QStringLiteral("joao"));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(picker.grid, &e);
    };
    {
        TFrmPessoa pessoas(sessao(), false, modulo->contextoPessoa());
        ativar(QStringLiteral("Clientes"), &pessoas);
        pessoas.Dados().AbrirPessoa(2);
        pessoas.btnAdicionarVendedor->click();
        EXPECT_EQ(coluna(pessoas.Dados().Vendedores(), "CODVEND").join(u','), QStringLiteral("1"));
    }
    // Both hooks are global and TearDown does not clear them, so they are cleared here; later
    // tests would otherwise run with this lambda.
    talvex::registers::ExecucaoEscolha = nullptr;
    TFrmPessoa::OnEscolherVendedor = nullptr;
    // The link is read back from the database after the window has closed. The test calls no save,
    // so the click alone must have stored it.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select count(*) from "ITEM_CLIENTE_VEND" where "CODCLI" = 2 )"
                                       R"(and "CODVEND" = 1)"))
                  .toInt(),
              1);
}

TEST_F(SelecaoTest, ItemPickerByCodeHistoryCompositionAndCost) {
    ScopedScriptedDialogs dialogos;
    TelaDeTeste venda;
    venda.textoGuardado = QStringLiteral("PAR");
    ativar(QStringLiteral("Saídas"), &venda);
    // The picker reads the kept text while being constructed, so the sale screen must be active
    // and textoGuardado filled before this point. No show is needed for the search to have run.
    Tfrmconsitemprod p(sessao(), nullptr, nullptr, QString(), modulo->dados().ZQEmpresa.get());
    // It opens with the text the sale screen kept.
    EXPECT_EQ(p.edtPesquisar->text(), QStringLiteral("PAR"));
    EXPECT_EQ(coluna(p.Dados().Produtos.Produtos(), "CODPROD").join(u','), QStringLiteral("123"));
    p.chkSomenteCodigo->setChecked(true);
    // Only the digits of the text count. "ABC123" searches for 123; "ABC" leaves no digits and
    // lists the active products; a number that no product has finds nothing.
    struct Caso {
        const char* texto;
        const char* codigos;
    } casos[] = {{"ABC123", "123"}, {"ABC", "123,7"}, {"7", "7"}, {"1234567891", ""}};
    for (const Caso& c : casos) {
        talvex::test::digitar(p.edtPesquisar, QString::fromUtf8(c.texto));
        EXPECT_EQ(coluna(p.Dados().Produtos.Produtos(), "CODPROD").join(u','), QString::fromUtf8(c.codigos))
            << c.texto;
    }
    // Narrows the list to product 123, on which the purchases, composition, cost and final choice
    // below all depend.
    talvex::test::digitar(p.edtPesquisar, QStringLiteral("123"));
    // The purchases of the product, newest first, and its composition.
    EXPECT_EQ(coluna(p.Dados().Compras(), "NF").join(u','), QStringLiteral("200,100"));
    EXPECT_EQ(coluna(p.Dados().Compras(), "RAZAOSOC").join(u','), QStringLiteral("ZETA SA,ALFA LTDA"));
    // An assertion that stops the test, since the next line reads item 0.
    ASSERT_EQ(p.cbxComposicao->count(), 1);
    EXPECT_EQ(p.cbxComposicao->itemText(0), QStringLiteral("PORCA"));
    // Esc shows the cost in the operator's currency format.
    dialogos->Answer(mrOk);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(p.grid, &esc);
    // 12.5 is the product's VALOR, not the 11 paid in its latest purchase.
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Valor de Custo: ") + QLocale().toCurrencyString(12.5));
    // The choice goes to the sale with the composition and the text typed.
    enter(p.grid);
    // Product 123, composition 50, and the typed text "123", which has replaced the "PAR" the
    // picker opened with.
    EXPECT_EQ(venda.recebido.join(u';'), QStringLiteral("Saídas:produto:123:50:123"));
    EXPECT_FALSE(p.edtCFOP->isEnabled());
}

} // namespace
