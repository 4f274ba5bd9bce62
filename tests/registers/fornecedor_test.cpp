/*
 * Tests the supplier register against a real PostgreSQL test database, at two levels. Some tests
 * drive the data object alone, filling fields, saving and then reading the tables back through a
 * separate query. Others open the supplier screen, type into its boxes and click its buttons.
 * Modal windows never block there: message boxes take answers queued beforehand, and the picker
 * dialogs run through the program-wide hook ExecucaoEscolha, which has to be set before the step
 * that opens the picker. The second fixture loads the reference data to choose a city from a full
 * list.
 */
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/fornecedor_dados.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_selecao.h"
#include "registers/registers_exceptions.h"
#include "registers/selecao_dados.h"

#include "../fiscaltables/screen_driver.h"
#include "aba_ativa.h"
#include "cep_simulado.h"
#include "dm_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "test_paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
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

// The database is created once for the suite and the module anew for each test. Tests therefore
// share the schema, the two cities and the sequence positions, while supplier, account and
// customer rows start empty.
class FornecedorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Created before the first test and released after the last one. Each module is built on
        // this database, so TearDown has to release the module first, which the gtest order
        // guarantees.
        s_db = std::make_unique<TestDatabase>(QStringLiteral("fornecedor"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'São Paulo', 'SP'), (4106902, 41, 'Curitiba', 'PR'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // Deleting rows does not rewind a sequence, so supplier codes keep growing from test to
        // test. Tests on this database read the code from CodigoFornecedor() or insert fixed codes
        // instead of expecting 1.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADFORN"; DELETE FROM "CADCCFORN"; DELETE FROM "CADCLI")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        // These two pointers are global and outlive the test. Left set, they would lead the next
        // test to a screen or a picker script that belongs to this one.
        FormularioAtivo = nullptr;
        ExecucaoEscolha = nullptr;
        modulo.reset();
    }

    SessaoBanco sessao() const { return SessaoDaConexao(*modulo->dados().ZConnectionDB); }
    // Writes straight into the record being edited, past the boxes of the screen. Latin-1 is
    // enough for the name because column names are plain ASCII.
    static void campo(FornecedorDados& d, const char* c, const QVariant& v) {
        d.Fornecedor().FieldByName(QString::fromLatin1(c)).SetValue(v);
    }
    // A new supplier with the required data filled.
    static void novo(FornecedorDados& d, const QString& nome, const QVariant& cpf = {},
                     const QVariant& ie = {}) {
        // Leaves the supplier in editing, not saved, so the caller can still spoil a field before
        // the save. The city is São Paulo, which is why state registration messages speak of SP.
        d.Incluir();
        campo(d, "NOMEFANT", nome);
        campo(d, "RAZAOSOC", nome + QStringLiteral(" LTDA"));
        campo(d, "CODCIDADE", 3550308);
        if (!cpf.isNull())
            campo(d, "CPF", cpf);
        // A null value leaves the column untouched, while an empty text is written as empty. The
        // document test needs both: nullptr for no state registration at all, "" for one left
        // blank.
        if (!ie.isNull())
            campo(d, "RG", ie);
    }
    // Turns a refused save into one comparable text, message and field joined by a bar, such as
    // "Informe a Cidade!|CODCIDADE". An empty result means the save went through. Other exception
    // types are not caught and fail the test.
    QString mensagemAoSalvar(FornecedorDados& d) {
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

TEST_F(FornecedorTest, RequiredDataStopTheSaveWithNothingWritten) {
    FornecedorDados d(sessao());
    struct Caso {
        const char* limpar;
        const char* esperado;
    } casos[] = {{"NOMEFANT", "Informe o Nome Fantasia!|NOMEFANT"},
                 {"RAZAOSOC", "Informe a Razão Social!|RAZAOSOC"},
                 {"CODCIDADE", "Informe a Cidade!|CODCIDADE"}};
    // Each round starts from a complete supplier and clears a single field, so the message can
    // only come from that field.
    for (const Caso& c : casos) {
        novo(d, QStringLiteral("ACME"));
        d.Fornecedor().FieldByName(QString::fromLatin1(c.limpar)).Clear();
        EXPECT_EQ(mensagemAoSalvar(d), QString::fromUtf8(c.esperado));
        // A refused save keeps the record in editing so the user can correct it. The round must
        // cancel it before the next one includes a new supplier.
        EXPECT_TRUE(d.Editando());
        d.Cancelar();
    }
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) from "CADFORN")")).toInt(), 0);
}

TEST_F(FornecedorTest, CodesComeFromTheSequenceAlsoWithAnotherSaveUnderway) {
    // A database of its own, because the test expects exact codes and the shared sequence may
    // already have advanced in other tests.
    TestDatabase vazio(QStringLiteral("fornecedor-codigo"));
    ModuloNoBanco m(vazio);
    FornecedorDados d(SessaoDaConexao(*m.dados().ZConnectionDB));
    novo(d, QStringLiteral("PRIMEIRO"));
    d.Salvar();
    EXPECT_EQ(d.CodigoFornecedor(), 1);

    // Another workstation is in the middle of saving a new supplier: this save neither waits for it nor
    // takes its code, and both succeed.
    auto outra = m.outraSessao();
    // nextval hands out 2 here and the row stays uncommitted. A code worked out from the highest
    // visible row would be 2 again and would collide with this one, whereas the sequence moves on
    // to 3.
    outra->ExecSQL(QStringLiteral(R"(insert into "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CODCIDADE") )"
                                  R"(values (nextval('cadforn_sequence'), 'OUTRA', 'OUTRA', 3550308))"));
    // Should the save wait on a lock of the open transaction, PostgreSQL raises an error after
    // three seconds. The test then fails instead of hanging, since the other session commits only
    // after the save returns.
    d.Conexao().ExecSQL(QStringLiteral("SET lock_timeout = '3s'"));
    novo(d, QStringLiteral("SEGUNDO"));
    EXPECT_NO_THROW(d.Salvar());
    outra->Commit();
    // 1 is PRIMEIRO, 2 the other workstation's row and 3 SEGUNDO. The order of the commits plays
    // no part, as the codes were handed out before them.
    EXPECT_EQ(
        m.ler(QStringLiteral(R"(select string_agg("CODFORN"::text, ',' order by "CODFORN") from "CADFORN")"))
            .toString(),
        QStringLiteral("1,2,3"));
    // The save also stamps who wrote the row and when, though the test never filled these two
    // columns.
    EXPECT_EQ(m.ler(QStringLiteral(R"(select "OPERADOR" is not null and "DATA_OPERADOR" is not null )"
                                   R"(from "CADFORN" where "NOMEFANT" = 'SEGUNDO')"))
                  .toBool(),
              true);
}

TEST_F(FornecedorTest, AccountsAreNumberedWithinEachSupplier) {
    FornecedorDados d(sessao());
    novo(d, QStringLiteral("A"));
    d.Salvar();
    const int a = d.CodigoFornecedor();
    // Another workstation adds an account to the same supplier while this one has its first open.
    d.IncluirConta();
    // The number is already shown while the account is being included, before anything is written,
    // so it is provisional until the save.
    EXPECT_EQ(d.Contas().FieldByName(QStringLiteral("CODCCFORN")).AsInteger(), 1);
    d.Contas().FieldByName(QStringLiteral("NUMBANCO")).SetAsString(QStringLiteral("001"));
    {
        // The second data object saves its account while the first still has number 1 on screen.
        // The save that follows must find a free number instead of failing or overwriting that
        // row.
        FornecedorDados outra(sessao());
        outra.AbrirFornecedor(a);
        outra.IncluirConta();
        outra.SalvarConta();
    }
    d.SalvarConta();
    d.IncluirConta();
    d.SalvarConta();
    novo(d, QStringLiteral("B"));
    d.Salvar();
    d.IncluirConta();
    d.SalvarConta();
    // Supplier A ends with three accounts, one from the other session and two from this one. B
    // starts again at 1, so the number is unique only together with the supplier code.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select string_agg(f."NOMEFANT" || c."CODCCFORN", ',' order by )"
                                       R"(f."NOMEFANT", c."CODCCFORN") from "CADCCFORN" c join "CADFORN" f )"
                                       R"(on f."CODFORN" = c."CODFORN")"))
                  .toString(),
              QStringLiteral("A1,A2,A3,B1"));
    // Exactly one account had a bank number typed. Finding it shows that the renumbered account
    // kept its data.
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "NUMBANCO" from "CADCCFORN" where "NUMBANCO" is not null)"))
            .toString(),
        QStringLiteral("001"));
    // An account needs a saved supplier.
    d.Incluir();
    EXPECT_THROW(d.IncluirConta(), ERUVeException);
}

TEST_F(FornecedorTest, SearchListsSuppliersWithoutACityRowAndFindsByEachColumn) {
    // The rows are built so that each ordering gives a different sequence and each column has a
    // text of its own to be found by. The third has no phone or document, and its city code
    // matches no city row, so a strict join or a comparison with NULL could drop it.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "RUA", "TEL", "CPF", "CODCIDADE") VALUES )"
        R"((1, 'BETA', 'ZETA LTDA', 'RUA UM', '(41) 3333-0000', '45.723.174/0001-10', 4106902),)"
        R"((2, 'ALFA', 'ALFA SA', 'AVENIDA DOIS', '(11) 2222-0000', NULL, 3550308),)"
        R"((3, 'GAMA', 'GAMA ME', 'TRAVESSA', NULL, NULL, 9999999))"));
    FornecedorDados d(sessao());
    // With incidencia true the text is found anywhere in a column, with false only at its start.
    // "ETA" thus finds BETA in the first mode and nothing in the second. "%2222%" shows that
    // wildcards typed by the user still count in the start-only mode, and "curi" that case is
    // ignored.
    struct Caso {
        const char* texto;
        bool incidencia;
        OrdemFornecedor ordem;
        // Expected codes in list order. By trade name the order is ALFA, BETA, GAMA, giving 2,1,3;
        // by company name it is ALFA SA, GAMA ME, ZETA LTDA, giving 2,3,1.
        const char* codigos;
    } casos[] = {{"", true, OrdemFornecedor::NomeFantasia, "2,1,3"},
                 {"", true, OrdemFornecedor::RazaoSocial, "2,3,1"},
                 {"", true, OrdemFornecedor::Cidade, "1,2,3"}, // Curitiba, São Paulo, no city row
                 {"curi", false, OrdemFornecedor::NomeFantasia, "1"},
                 {"ETA", true, OrdemFornecedor::NomeFantasia, "1"},
                 {"ETA", false, OrdemFornecedor::NomeFantasia, ""},
                 {"avenida", false, OrdemFornecedor::NomeFantasia, "2"},
                 {"%2222%", false, OrdemFornecedor::NomeFantasia, "2"},
                 {"45.723", false, OrdemFornecedor::NomeFantasia, "1"},
                 {"gama", false, OrdemFornecedor::NomeFantasia, "3"}};
    for (const Caso& c : casos) {
        d.Pesquisar(QString::fromUtf8(c.texto), c.incidencia, c.ordem);
        QStringList codigos;
        for (int i = 0; i < d.Consulta().RecordCount(); ++i)
            codigos << d.Consulta().ValueAt(i, QStringLiteral("CODFORN")).toString();
        EXPECT_EQ(codigos.join(u','), QString::fromUtf8(c.codigos)) << c.texto;
    }
    d.Pesquisar({}, true, OrdemFornecedor::NomeFantasia);
    // Rows are counted from zero, so row 2 is GAMA. Its missing city reads as an empty text.
    EXPECT_EQ(d.Consulta().ValueAt(2, QStringLiteral("NOME_CIDADE")).toString(), QString());

    // Going to a code, found and not found; the list's current row follows.
    EXPECT_TRUE(d.IrParaCodigo(QStringLiteral("3")));
    EXPECT_EQ(d.Fornecedor().FieldByName(QStringLiteral("NOMEFANT")).AsString(), QStringLiteral("GAMA"));
    EXPECT_FALSE(d.IrParaCodigo(QStringLiteral("42")));
    // A code that is not found leaves the supplier shown before, here 3, as the current one.
    EXPECT_EQ(d.CodigoFornecedor(), 3);
}

TEST_F(FornecedorTest, DocumentsAreCheckedWhenLeftAndAgainAtSave) {
    // One document is stored with punctuation and the other as bare digits. The cases below type
    // each in the opposite form, so a duplicate is only noticed if punctuation is left out of the
    // comparison.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CPF", "RG", "CODCIDADE") )"
        R"(VALUES (1, 'EXISTE', 'EXISTE', '529.982.247-25', NULL, 3550308),)"
        R"((2, 'OUTRO', 'OUTRO', '11444777000161', 'ISENTO', 3550308))"));
    FornecedorDados d(sessao());
    // The first document has a wrong check digit, and the second has 12 digits, which fits neither
    // a CPF (11) nor a CNPJ (14). For a CNPJ the state registration may be a valid number or
    // ISENTO in either case, but not blank. The final CPF is saved with none at all.
    struct Caso {
        const char* cpf;
        const char* ie;
        const char* aoDeixar; // message when the box is left
        const char* aoSalvar; // message|field of the save; empty: saved
    } casos[] = {
        {"52998224724", nullptr, "CPF ou CNPJ inválido!", "CPF ou CNPJ inválido!|CPF"},
        {"529982247250", nullptr, "CPF ou CNPJ inválido!", "CPF ou CNPJ inválido!|CPF"},
        {"52998224725", nullptr, "Fornecedor já cadastrado!", "Fornecedor já cadastrado!|CPF"},
        {"11.444.777/0001-61", "ISENTO", "Fornecedor já cadastrado!", "Fornecedor já cadastrado!|CPF"},
        {"45723174000110", "", "", "Inscrição Estadual não pode ser vazia.|RG"},
        {"45723174000110", "123", "", "Inscrição Estadual inválida para SP.|RG"},
        {"45723174000110", "isento", "", ""},
        {"39053344705", nullptr, "", ""}};
    for (const Caso& c : casos) {
        novo(d, QStringLiteral("NOVO"), QString::fromUtf8(c.cpf),
             c.ie ? QVariant(QString::fromUtf8(c.ie)) : QVariant());
        // Returns the message that leaving the box would show, or an empty text when the document
        // is accepted. Problems with the state registration do not appear here, only at the save.
        EXPECT_EQ(d.VerificarDocumento(), QString::fromUtf8(c.aoDeixar)) << c.cpf;
        // A refused document left in the box is refused by the save too.
        campo(d, "CPF", QString::fromUtf8(c.cpf));
        EXPECT_EQ(mensagemAoSalvar(d), QString::fromUtf8(c.aoSalvar)) << c.cpf;
        // The last two cases are saved and have already left editing, so there is nothing to
        // cancel.
        if (d.Editando())
            d.Cancelar();
    }
    // Both were written back as bare digits just before the save, so the punctuation in the table
    // comes from the save itself. The order is that of text, which puts "390" before "45.".
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select string_agg("CPF", ',' order by "CPF") from "CADFORN" )"
                                       R"(where "NOMEFANT" = 'NOVO')"))
                  .toString(),
              QStringLiteral("390.533.447-05,45.723.174/0001-10"));
    // The existing row, left unchanged, is no duplicate of itself.
    d.AbrirFornecedor(1);
    d.Alterar();
    EXPECT_EQ(d.VerificarDocumento(), QString());
    EXPECT_EQ(mensagemAoSalvar(d), QString());
}

TEST_F(FornecedorTest, PostalCodeFillsTheAddressFromTheService) {
    talvex::test::CepSimulado servico;
    FornecedorDados d(sessao());
    d.URLServicoCEP = servico.url();
    novo(d, QStringLiteral("CEP"));
    // Curitiba is set first so that the change to São Paulo by the lookup can be seen.
    campo(d, "CODCIDADE", 4106902);
    campo(d, "RUA", QStringLiteral("DIGITADA"));
    campo(d, "CEP", QStringLiteral("01001-000"));
    EXPECT_TRUE(d.PreencherCEP());
    const auto v = [&](const char* c) {
        return d.Fornecedor().FieldByName(QString::fromLatin1(c)).AsString();
    };
    EXPECT_EQ(v("RUA"), QStringLiteral("Praça da Sé")); // also over a typed street
    EXPECT_EQ(v("BAIRRO"), QStringLiteral("Sé"));
    EXPECT_EQ(v("COMPLEMENTO"), QStringLiteral("lado ímpar"));
    // City name, state and city code joined without separators. The lookup has to change the code
    // together with the name, because the code points to the city row.
    EXPECT_EQ(v("CIDADE") + v("UF") + v("CODCIDADE"), QStringLiteral("São PauloSP3550308"));
    EXPECT_EQ(v("UF_CIDADE"), QStringLiteral("SP"));
    campo(d, "CEP", QStringLiteral("99999-999"));
    // A postal code the service does not know returns false and leaves the address from the
    // previous lookup in place.
    EXPECT_FALSE(d.PreencherCEP());
    EXPECT_EQ(v("RUA"), QStringLiteral("Praça da Sé"));
}

TEST_F(FornecedorTest, ScreenImportsACustomerAndLeavesOtherScreensWorkAlone) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "NUMERO", "BAIRRO", "EMAIL", "CEP", )"
        R"("RG", "TEL", "TIPO_DOC", "CONTATO", "CODCIDADE", "INATIVO") VALUES )"
        R"((7, 'LOJA DA ANA', 'ANA COMERCIO LTDA', '45.723.174/0001-10', 'RUA A', '10', 'CENTRO', )"
        R"('Ana@Loja.com', '01001-000', '110042490114', '(11) 3333-4444', 'CNPJ', 'ANA', 3550308, false))"));
    // Another screen keeps a pending edit on the work connection.
    TDBConnection& trabalho = modulo->trabalho();
    trabalho.ExecSQL(QStringLiteral(R"(insert into "CADCLI" ("CODCLI", "NOME") values (500, 'PENDENTE'))"));

    ScopedScriptedDialogs dialogos;
    TfrmConsForn tela(sessao());
    tela.show();
    talvex::test::AbaAtiva aba;
    aba.ativar(QStringLiteral("Fornecedores"), &tela);
    // Runs in place of the modal loop of the customer picker. The cast to a reference throws if
    // another dialog is opened, and a failed ASSERT leaves only this function, so the import would
    // then go on without a choice.
    ExecucaoEscolha = [](QDialog& d) {
        auto& picker = dynamic_cast<TFrmConsCliVenda&>(d);
        picker.show();
        talvex::test::digitar(picker.edtPesquisa, QStringLiteral("ana"));
        ASSERT_EQ(picker.Dados().Lista().RecordCount(), 1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(picker.grid, &enter);
    };
    tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
    Tfrmcadforn& cad = *tela.frmcadforn;
    cad.btnImportar->click();
    EXPECT_TRUE(cad.btnSalvar->isEnabled());
    EXPECT_FALSE(cad.btnImportar->isEnabled());
    const auto v = [&](const char* c) {
        return tela.Dados().Fornecedor().FieldByName(QString::fromLatin1(c)).AsString();
    };
    // The imported customer fills a new supplier still in editing; nothing is in the supplier
    // table until the save below.
    EXPECT_EQ(v("NOMEFANT") + u'|' + v("RAZAOSOC") + u'|' + v("CPF") + u'|' + v("RG") + u'|' + v("CODCIDADE"),
              QStringLiteral("LOJA DA ANA|ANA COMERCIO LTDA|45.723.174/0001-10|110042490114|3550308"));
    EXPECT_EQ(v("TIPO_DOC") + v("CONTATO") + v("NUMERO") + v("TEL"),
              QStringLiteral("CNPJANA10(11) 3333-4444"));
    // The customer row holds only a city code, so the state shown comes from the city.
    EXPECT_EQ(cad.edtUF->text(), QStringLiteral("SP"));
    cad.btnSalvar->click();
    EXPECT_FALSE(cad.btnSalvar->isEnabled()) << dialogos->Messages().join(u'\n').toStdString();
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "EMAIL" from "CADFORN")")).toString(),
              QStringLiteral("ana@loja.com"));
    // The save committed the supplier only: the other screen's row is still pending, not lost.
    EXPECT_TRUE(trabalho.InTransaction());
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) from "CADCLI" where "CODCLI" = 500)")).toInt(),
              0);

    // Leaving the page while editing: No stays, Yes discards this register's edit alone.
    cad.btnAlterar->click();
    talvex::test::digitar(cad.edtNomeFantasia, QStringLiteral("MUDOU"));
    cad.edtRazaoSocial->setFocus();
    // The question comes up inside setCurrentWidget, so the answer has to be queued before the
    // page is changed.
    dialogos->Answer(mrNo);
    tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tbsCadastro);
    EXPECT_TRUE(tela.Dados().Editando());
    dialogos->Answer(mrYes);
    tela.PageControl1->setCurrentWidget(tela.tbsConsulta);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    EXPECT_FALSE(tela.Dados().Editando());
    EXPECT_TRUE(cad.btnIncluir->isEnabled());
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "NOMEFANT" from "CADFORN")")).toString(),
              QStringLiteral("LOJA DA ANA"));
    EXPECT_TRUE(trabalho.InTransaction());
    // Committing now proves that the pending row survived both the save and the discarded edit:
    // the count goes from 0 to 1.
    trabalho.Commit();
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) from "CADCLI" where "CODCLI" = 500)")).toInt(),
              1);

    // Closing while editing asks; No keeps the screen open.
    tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
    cad.btnIncluir->click();
    // On the way, the CNPJ lookup is offered once for each number typed, not on every leaving of the box.
    QStringList consultados;
    // A static hook that captures a local list by reference. It has to be cleared before the test
    // ends, or a later lookup would write to a list that no longer exists.
    Tfrmcadforn::OnConsultarCNPJ = [&](const QString& cnpj) { consultados << cnpj; };
    struct Saida {
        const char* cnpj;
        bool pergunta;
    } saidas[] = {{"11.222.333/0001-81", true}, {"11.222.333/0001-81", false}, {"45.997.418/0001-53", true}};
    for (const Saida& s : saidas) {
        // Messages pile up over the whole test, so each round compares the count before and after
        // instead of expecting a total.
        const qsizetype antes = dialogos->Messages().count(QStringLiteral("Consultar o CNPJ?"));
        // An answer is queued only where a question is expected. A spare one would be taken by the
        // next dialog, here the question asked on closing.
        if (s.pergunta)
            dialogos->Answer(mrYes);
        talvex::test::digitar(cad.edtCPF, QString::fromLatin1(s.cnpj));
        // Typing does not move the focus, so the signal that marks the end of editing is sent by
        // hand.
        emit cad.edtCPF->editingFinished();
        EXPECT_EQ(dialogos->Messages().count(QStringLiteral("Consultar o CNPJ?")) - antes, s.pergunta ? 1 : 0)
            << s.cnpj;
    }
    Tfrmcadforn::OnConsultarCNPJ = nullptr;
    EXPECT_EQ(consultados,
              (QStringList{QStringLiteral("11.222.333/0001-81"), QStringLiteral("45.997.418/0001-53")}));
    dialogos->Answer(mrNo);
    EXPECT_FALSE(tela.close());
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Tem certeza que deseja sair sem salvar as alterações deste fornecedor?"));
    dialogos->Answer(mrYes);
    EXPECT_TRUE(tela.close());
}

TEST_F(FornecedorTest, ScreenGoesToACodeAndTakesTheChosenCity) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CODCIDADE") )"
                              R"(VALUES (5, 'CINCO', 'CINCO', 3550308))"));
    ScopedScriptedDialogs dialogos;
    TfrmConsForn tela(sessao());
    tela.show();
    // A box only reports the focus while its window is active, so the hasFocus() check below
    // depends on this.
    QApplication::setActiveWindow(&tela);
    talvex::test::AbaAtiva aba;
    aba.ativar(QStringLiteral("Fornecedores"), &tela);
    tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
    Tfrmcadforn& cad = *tela.frmcadforn;
    cad.edtIrCodigo->setFocus();
    talvex::test::digitar(cad.edtIrCodigo, QStringLiteral("9"));
    dialogos->Answer(mrOk);
    emit cad.edtIrCodigo->editingFinished();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Fornecedor não encontrado!"));
    // After an unknown code the focus stays in the box, so another code can be typed at once.
    EXPECT_TRUE(cad.edtIrCodigo->hasFocus());
    talvex::test::digitar(cad.edtIrCodigo, QStringLiteral("5"));
    emit cad.edtIrCodigo->editingFinished();
    EXPECT_EQ(cad.lblNomeFantasia->text(), QStringLiteral("CINCO"));

    // The city box left empty opens the city lookup, whose choice goes to the supplier being edited.
    ExecucaoEscolha = [](QDialog& d) {
        auto& cidades = dynamic_cast<TFrmConsCidade&>(d);
        cidades.show();
        talvex::test::digitar(cidades.edtPesquisa, QStringLiteral("curi"));
        ASSERT_EQ(cidades.Dados().Lista().RecordCount(), 1);
        cidades.RetornaCodigo();
    };
    cad.btnAlterar->click();
    cad.edtCodCidade->setFocus();
    talvex::test::digitar(cad.edtCodCidade, QString());
    cad.edtCodCidade->clear();
    emit cad.edtCodCidade->editingFinished();
    EXPECT_EQ(tela.Dados().Fornecedor().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 4106902);
    EXPECT_EQ(cad.edtUF->text(), QStringLiteral("PR"));
    EXPECT_TRUE(cad.Salvar());

    // The picture is written only when the environment variable names a folder, so ordinary runs
    // leave no files behind.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1280, 760);
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("fornecedor_cadastro.png")));
    }
}

} // namespace

namespace {

// The supplier's city chosen by its name as typed, among every municipality of an installation: on the
// city list itself, and in the city lookup the emptied code box opens (picked with Enter or a double click).
class FornecedorCidadeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("fornecedor_cidade"));
        // Brings in the full list of municipalities. With so many similar names, a search that
        // stops at a near match would take the wrong city, which a list of two could not show.
        QFile referencia(talvex::test::dbPath(QStringLiteral("reference-data.sql")));
        ASSERT_TRUE(referencia.open(QIODevice::ReadOnly)) << referencia.fileName().toStdString();
        s_db->exec(QString::fromUtf8(referencia.readAll()));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    // No rows are deleted between tests, because every case cancels its edit and saves nothing.
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }
    void TearDown() override {
        // The picker script of the test captures variables of its loop by reference, so it must
        // not outlive the test.
        ExecucaoEscolha = nullptr;
        modulo.reset();
    }
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(FornecedorCidadeTest, TheCityTypedIsTheCityTaken) {
    enum class Jeito { Lista, ListaAberta, BuscaEnter, BuscaDuploClique };
    // The same city is expected by each way of choosing it. The São Paulo case types the name
    // without its accent and with the state, as the list shows it.
    const struct {
        const char* nome;
        Jeito jeito;
        const char* digitado;
        int esperado;
    } casos[] = {
        {"list", Jeito::Lista, "SAPIRANGA", 4319901},
        {"list, accents left out", Jeito::Lista, "SAO PAULO - SP", 3550308},
        {"open list, then Enter", Jeito::ListaAberta, "SAPIRANGA", 4319901},
        {"lookup, Enter", Jeito::BuscaEnter, "SAPIRANGA", 4319901},
        {"lookup, double click", Jeito::BuscaDuploClique, "SAPIRANGA", 4319901},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ScopedScriptedDialogs dialogos;
        TfrmConsForn tela(SessaoDaConexao(*modulo->dados().ZConnectionDB));
        tela.resize(1280, 760);
        tela.show();
        QApplication::setActiveWindow(&tela);
        talvex::test::AbaAtiva aba;
        aba.ativar(QStringLiteral("Fornecedores"), &tela);
        tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
        Tfrmcadforn& cad = *tela.frmcadforn;
        cad.btnIncluir->click();
        ASSERT_TRUE(tela.Dados().Editando());
        if (c.jeito == Jeito::Lista || c.jeito == Jeito::ListaAberta) {
            cad.cbxCidade->setFocus();
            if (c.jeito == Jeito::ListaAberta) {
                cad.cbxCidade->showPopup();
                talvex::test::digitar(cad.cbxCidade->view(), QString::fromUtf8(c.digitado));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                // The text goes to the open list, but Enter is sent to the combo box itself, which
                // has to take the highlighted city.
                QApplication::sendEvent(cad.cbxCidade, &enter);
            } else {
                talvex::test::digitar(cad.cbxCidade, QString::fromUtf8(c.digitado));
            }
            // Leaving the box is part of the check: the choice must still be in the record after
            // the focus has moved on.
            cad.edtCPF->setFocus();
        } else {
            QString escolhida;
            ExecucaoEscolha = [&](QDialog& d) {
                auto& cidades = dynamic_cast<TFrmConsCidade&>(d);
                cidades.show();
                talvex::test::digitar(cidades.edtPesquisa, QString::fromUtf8(c.digitado));
                // Lets pending events run, so the list is up to date with the search before a row
                // is picked.
                QApplication::processEvents();
                cidades.grid->setFocus();
                if (c.jeito == Jeito::BuscaEnter) {
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(cidades.grid, &enter);
                } else {
                    // Row 0 has to be the city typed. The double click is signalled directly, with
                    // no mouse position involved.
                    const QModelIndex primeira = cidades.grid->model()->index(0, 1);
                    escolhida = primeira.data().toString();
                    emit cidades.grid->doubleClicked(primeira);
                }
            };
            cad.edtCodCidade->setFocus();
            cad.edtCodCidade->clear();
            emit cad.edtCodCidade->editingFinished();
        }
        EXPECT_EQ(tela.Dados().Fornecedor().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), c.esperado)
            << cad.cbxCidade->currentText().toStdString();
        // None of these ways of choosing a city may raise a message; if one does, its text is
        // printed.
        EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
        // Drops the new supplier, so the screen is destroyed with no edit open and the next case
        // finds the same database.
        tela.Dados().Cancelar();
    }
}

} // namespace
