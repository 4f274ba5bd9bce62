/*
 * Exercises the finance registers (banks, payment forms, accounts, departments) from the
 * operator's input down to the stored row. Some tests drive CadastroFinanceiro directly and others
 * go through TFrmFinanceiro, whose Dados member gives access to the same kind of object. A typical
 * test seeds rows with SQL, acts on a field or button, then checks the dataset, reads the table
 * again through modulo->ler and looks at the dialogs raised. Two orders matter throughout: a
 * dialog's answer is queued before the action that asks, and the account buttons need their
 * frame's tick before a click. The last test checks the list functions alone.
 */
#include "../fiscaltables/screen_driver.h"
#include "cep_simulado.h"
#include "components/ruve_cep.h"
#include "finance/cadastro_financeiro.h"
#include "finance/frm_financeiro.h"
#include "finance/listas_conta.h"
#include "finance/movimentos.h"
#include "finance/segredo_conta.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>
#include <QUuid>

namespace talvex::test {
namespace {

using talvex::finance::CadastroFinanceiro;

// Both dataset readers keep the dataset's own order, so the comparisons built on them check
// sorting as well as content. The scripted dialogs belong to the fixture, so messages add up over
// a whole test.
class CadastroFinanceiroTest : public FinancaTest {
protected:
    // Walks the dataset itself, so the cursor is left at the end. A test that needs a particular
    // current row has to position it again afterwards.
    QStringList coluna(TDBQuery& q, const char* campo) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QString::fromLatin1(campo)).AsString();
        return r;
    }
    // Writes the instalments as "(number, days)" pairs joined by spaces, so a whole plan compares
    // as one string. Two rows give "(1, 30) (2, 60)" and a plan without rows gives an empty
    // string.
    QString plano(CadastroFinanceiro& d) {
        QStringList r;
        TDBQuery& q = d.Query(CadastroFinanceiro::Parcelas);
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("(%1, %2)")
                     .arg(q.FieldByName(QStringLiteral("NPARC")).AsInteger())
                     .arg(q.FieldByName(QStringLiteral("QTDEDIAS")).AsInteger());
        return r.join(QLatin1Char(' '));
    }
    // "Salvar" of the account buttons, once the frame's tick has enabled it.
    static void salvarConta(TFrmFinanceiro& tela) {
        // QAbstractButton::click() does nothing on a disabled button. Without this tick the save
        // could be skipped silently, and the failure would only surface in a later check of the
        // table.
        tela.FrameBtnsCRUD1->Timer1Timer();
        tela.FrameBtnsCRUD1->spbSalvar->click();
    }
    // Answers given with Answer() wait here until a dialog uses one, and Messages() keeps the
    // texts shown. An empty Messages() at the end of a test therefore also proves that no error
    // was reported on the way.
    ScopedScriptedDialogs dialogos;
};

// Types each text into the search box and compares the bank names left in the dataset, both which
// ones and in what order.
TEST_F(CadastroFinanceiroTest, BankSearchMatchesNameOrNumberAndTakesAnyTextAsAValue) {
    // The digits 001 are the number of one bank and part of the name of another, so a single
    // search has to match on both columns. The doubled quote is SQL escaping: the stored name is
    // CAIXA D'OESTE.
    s_db->exec(QStringLiteral(
        R"(insert into "CADBANCO" ("CODBACEN", "NOMEBANCO") values ('001', 'BANCO DO BRASIL'), )"
        R"(('237', 'BRADESCO'), ('341', 'BANCO 001 DIGITAL'), ('104', 'CAIXA D''OESTE'))"));
    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    QLineEdit* pesquisa = tela.Pesquisa[CadastroFinanceiro::Bancos];
    TDBQuery& bancos = tela.Dados->Query(CadastroFinanceiro::Bancos);
    // Names are expected alphabetically: BANCO 001 DIGITAL comes before BANCO DO BRASIL although
    // it was inserted later. The last text would match all four banks if its quote ended the SQL
    // literal. As a plain value it matches none.
    const QList<QPair<QString, QStringList>> casos = {
        {QStringLiteral("001"), {QStringLiteral("BANCO 001 DIGITAL"), QStringLiteral("BANCO DO BRASIL")}},
        {QStringLiteral("brad"), {QStringLiteral("BRADESCO")}}, // typed in capitals
        {QStringLiteral("d'oeste"), {QStringLiteral("CAIXA D'OESTE")}},
        {QStringLiteral("%' or 1=1 --"), {}},
    };
    for (const auto& [texto, nomes] : casos) {
        SCOPED_TRACE(texto.toStdString());
        digitar(pesquisa, texto);
        // The box turns the text into capitals, which is how "brad" becomes BRAD and finds the
        // stored BRADESCO.
        EXPECT_EQ(pesquisa->text(), texto.toUpper());
        EXPECT_EQ(coluna(bancos, "NOMEBANCO"), nomes);
    }
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(' ').toStdString();
}

// Works on the data object without a screen. EntrarParcelas and SairParcelas stand for entering
// and leaving the instalment count, and the plan is rebuilt on leaving.
TEST_F(CadastroFinanceiroTest, ThePlanFollowsTheNumberOfInstalmentsAsTheOperatorConfirms) {
    CadastroFinanceiro d(*modulo->dados().ZConnectionDB, QStringLiteral("gerente"));
    d.Abrir();
    d.IncluirForma();
    TDBQuery& forma = d.Query(CadastroFinanceiro::FormasPagto);
    forma.FieldByName(QStringLiteral("DESCFORMAPAGTO")).SetAsString(QStringLiteral("a prazo"));
    d.EntrarParcelas(); // a new form is saved with one instalment and comes back first, in edit
    EXPECT_EQ(forma.State(), TDataSetState::dsEdit);
    EXPECT_EQ(forma.FieldByName(QStringLiteral("PARC")).AsInteger(), 1);
    // Taken after EntrarParcelas has saved the form, because the code is used below to count that
    // form's rows in the table.
    const int cod = d.FormaAtual();
    // Shows that the description is stored in capitals and that the operator is the name given to
    // the constructor. In SQL a null operand makes the whole concatenation null, so an unset
    // column would fail here too.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select "DESCFORMAPAGTO" || '|' || "IMPORTA" || '|' || "OPERADOR" )"
                                       R"(from "CADFORMAPAGTO")"))
                  .toString(),
              QStringLiteral("A PRAZO|false|gerente"));

    // The steps build on each other and can't be reordered: each starts from the plan the previous
    // one left. That is why refusing the change to 1 still shows the two rows made by the step
    // before.
    struct Passo {
        int parc;
        int resposta; // mrNone: not asked
        const char* plano;
    };
    const Passo passos[] = {
        {3, mrNone, "(1, 30) (2, 60) (3, 90)"}, // no rows yet: made without asking
        {2, mrYes, "(1, 30) (2, 60)"},
        {1, mrNo, "(1, 30) (2, 60)"},
        {0, mrYes, ""},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.parc);
        forma.FieldByName(QStringLiteral("PARC")).SetAsInteger(p.parc);
        // An answer is queued only where a question is expected. The check that none is pending
        // after leaving the field then proves the question was really asked.
        if (p.resposta != mrNone)
            dialogos->Answer(p.resposta);
        d.SairParcelas();
        EXPECT_EQ(dialogos->Pending(), 0);
        EXPECT_EQ(plano(d), QString::fromLatin1(p.plano));
        // Compares the dataset with the table after each step, so a plan rebuilt only in memory
        // would fail. The counts go 3, 2, 2, 0.
        EXPECT_EQ(
            modulo
                ->ler(QStringLiteral(R"(select count(*) from "CADPARCFORMAPAGTO" where "CODFORMAPAGTO" = )") +
                      QString::number(cod))
                .toInt(),
            d.Query(CadastroFinanceiro::Parcelas).RecordCount())
            << "each change of the plan is committed";
    }
    // Steps 2, 1 and 0 each ask once, including the refused one. The first step adds no message
    // because there were no rows to lose.
    EXPECT_EQ(
        dialogos->Messages().count(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?")),
        3);
    d.SalvarForma();
    // A saved form without plan rows gets them when the field is left, without a question.
    d.Editar(CadastroFinanceiro::FormasPagto);
    // The last step left the plan empty, so this is again the case with nothing to delete. No
    // answer is queued for it.
    forma.FieldByName(QStringLiteral("PARC")).SetAsInteger(3);
    d.SairParcelas();
    EXPECT_EQ(plano(d), QStringLiteral("(1, 30) (2, 60) (3, 90)"));
}

// The same rule seen from the screen: gaining focus on the count saves the new form, and losing it
// builds the plan.
TEST_F(CadastroFinanceiroTest, OnTheScreenANewFormIsSavedOnEnteringItsInstalmentsAndGetsItsPlanOnLeaving) {
    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    tela.btnFormaIncluir->click();
    digitar(tela.edtDescForma, QStringLiteral("quinzenal"));
    QFocusEvent entra(QEvent::FocusIn);
    // sendEvent delivers the event before it returns, so the form is already saved when the next
    // line reads the table, and the test does not depend on the window having real keyboard focus.
    QApplication::sendEvent(tela.edtParc, &entra);
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "DESCFORMAPAGTO" || '|' || "PARC" from "CADFORMAPAGTO")"))
                  .toString(),
              QStringLiteral("QUINZENAL|1"));
    digitar(tela.edtParc, QStringLiteral("2"));
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(tela.edtParc, &sai);
    EXPECT_EQ(plano(*tela.Dados), QStringLiteral("(1, 30) (2, 60)"));
    EXPECT_TRUE(tela.btnParcelaIncluir->isEnabled());
    tela.btnFormaSalvar->click();
    // Sets the stored count beside the number of plan rows. The inner join returns nothing for a
    // form without rows, so a plan that was not stored gives an empty text instead of "2|2".
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select "PARC" || '|' || count(p.*) from "CADFORMAPAGTO" f join )"
                                       R"("CADPARCFORMAPAGTO" p using ("CODFORMAPAGTO") group by "PARC")"))
                  .toString(),
              QStringLiteral("2|2"));
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(' ').toStdString();
}

// Checks the formatting function first, then how the screen treats a document that the function
// refuses.
TEST_F(CadastroFinanceiroTest, HolderDocumentIsCheckedAndStoredWithItsPunctuation) {
    // An empty second value marks an input that must throw. Eleven digits are grouped 3-3-3-2 and
    // fourteen 2-3-3-4-2, and a text that already has its punctuation comes back unchanged.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("52998224725"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("529.982.247-25"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("11222333000181"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("529982247250"), QString()}, // twelve digits
        {QStringLiteral("52998224724"), QString()},  // a wrong check digit
    };
    for (const auto& [digitado, guardado] : casos) {
        SCOPED_TRACE(digitado.toStdString());
        if (guardado.isEmpty())
            EXPECT_THROW(CadastroFinanceiro::DocumentoFormatado(digitado), ERUVeException);
        else
            EXPECT_EQ(CadastroFinanceiro::DocumentoFormatado(digitado), guardado);
    }
    // On the screen a refused document is reported and the account can still be saved.
    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    tela.Adicionar();
    digitar(tela.edtCPF, QStringLiteral("529982247250"));
    // Queued before CPFExit, which reports the refused document through a dialog.
    dialogos->Answer(mrOk);
    tela.CPFExit();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("CPF ou CNPJ inválido!")});
    salvarConta(tela);
    // Still the one message from leaving the field: saving neither repeats the complaint nor is
    // stopped by it. The next check shows the twelve digits stored just as typed.
    EXPECT_EQ(dialogos->Messages().size(), 1) << dialogos->Messages().join(' ').toStdString();
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "CPF" from "CADCC")")).toString(),
              QStringLiteral("529982247250"));
}

// BuscarCEP returns true when it has filled the address, and false both for an unknown code and
// for an address already present.
TEST_F(CadastroFinanceiroTest, PostalCodeFillsAnEmptyBranchAddressOnly) {
    CepSimulado cep;
    // Points the lookup at the local simulator, so no real service is called. It has to be set
    // before the first BuscarCEP, and cep has to stay alive until the last one.
    modulo->dados().Ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("URL_CEP"), cep.url());

    CadastroFinanceiro d(*modulo->dados().ZConnectionDB, QStringLiteral("gerente"));
    d.Abrir();
    d.Incluir(CadastroFinanceiro::Contas);
    TDBQuery& c = d.Query(CadastroFinanceiro::Contas);
    // The unknown code goes first because it leaves the address empty, which the successful lookup
    // after it depends on.
    c.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("99999-999"));
    EXPECT_FALSE(d.BuscarCEP()) << "an unknown code fills nothing";
    c.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("01001-000"));
    EXPECT_TRUE(d.BuscarCEP());
    EXPECT_EQ(c.FieldByName(QStringLiteral("ENDERECO")).AsString(), QStringLiteral("Praça da Sé"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("BAIRRO")).AsString(), QStringLiteral("Sé"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("CIDADEAG")).AsString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("SP"));
    // The code is still one that the lookup knows, so the false below comes from the address
    // already being there. What the operator typed must survive.
    c.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("RUA JA DIGITADA"));
    c.FieldByName(QStringLiteral("BAIRRO")).SetAsString(QStringLiteral("CENTRO"));
    EXPECT_FALSE(d.BuscarCEP());
    EXPECT_EQ(c.FieldByName(QStringLiteral("ENDERECO")).AsString(), QStringLiteral("RUA JA DIGITADA"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("BAIRRO")).AsString(), QStringLiteral("CENTRO"));
    // Drops the account that was being inserted; this test looks at field values only and saves
    // nothing.
    d.Cancelar(CadastroFinanceiro::Contas);
}

// Saves one department, makes a second save fail, then destroys the screen and checks what the
// table kept.
TEST_F(CadastroFinanceiroTest, ADepartmentSurvivesClosingTheScreenAndAFailedSaveKeepsTheRowInEdit) {
    // Held by pointer so that the screen can be destroyed in the middle of the test. The grid and
    // dataset references taken from it must not be used after the reset.
    auto tela = std::make_unique<TFrmFinanceiro>(*modulo->dados().ZConnectionDB);
    const auto botao = [&](const char* nome) { return achar<QToolButton>(tela.get(), nome); };
    TDBGrid* grade = tela->Grade[CadastroFinanceiro::Departamentos];
    botao("nbInsertCADDEPTO")->click();
    TDBQuery& deptos = tela->Dados->Query(CadastroFinanceiro::Departamentos);
    // Row 0 is the new row and column 1 its description. It is the only row, so the same index
    // still points at it after the save, when its editable flag is checked.
    const QModelIndex celula = grade->Model()->index(0, 1);
    EXPECT_TRUE(grade->Model()->setData(celula, QStringLiteral("vendas"))) << "typed into the grid";
    botao("nbPostCADDEPTO")->click();
    EXPECT_FALSE(grade->Model()->flags(celula) & Qt::ItemIsEditable)
        << "a saved row is edited after Editar only";
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(' ').toStdString();

    botao("nbInsertCADDEPTO")->click();
    // 101 characters make the save fail, and the error comes back as a dialog, which needs its
    // answer queued first.
    deptos.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QString(101, QLatin1Char('X')));
    dialogos->Answer(mrOk);
    botao("nbPostCADDEPTO")->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().first().startsWith(QStringLiteral("Erro ao salvar: ")));
    // After the failure the row is still being inserted with its whole text, so the operator can
    // shorten it and save again instead of retyping it.
    EXPECT_EQ(deptos.State(), TDataSetState::dsInsert);
    EXPECT_EQ(deptos.FieldByName(QStringLiteral("DESCRICAO")).AsString().size(), 101);

    // Closes the screen with the refused row still pending. Only VENDAS may remain in the table,
    // which shows that the first save was committed and the second left nothing behind.
    tela.reset();
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select string_agg("DESCRICAO", ',') from "CADDEPTO")")).toString(),
        QStringLiteral("VENDAS"));
}

// The account's lists show their choices in Portuguese and store them as they always were: a value name
// ("tbCliEmite") is never an option's text, and an older row's value shows in words.
TEST_F(CadastroFinanceiroTest, ListsShowWordsAndStoreTheirValues) {
    s_db->exec(QStringLiteral(R"(insert into "CADCC" ("TITULAR", "RESPONSAVEL_EMISSAO", "AMBIENTE_WS") )"
                              R"(values ('CONTA ANTIGA', '1 - tbBancoEmite', '1 - tawsHomologacao'))"));
    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    // Matches an optional number, one of the listed prefixes and a capital letter, to the end of
    // the text. "1 - tbBancoEmite" matches, while "1 - Banco emite" does not.
    const QRegularExpression nomeDeValor(
        QStringLiteral("^(\\d+ - )?(tb|taws|tch|log|tc|tct|l|http)[A-Z]\\w*$"));
    QStringList emIngles;
    // findChildren searches the whole widget tree, so a list added to any page of the screen is
    // covered without changing this test. Offenders are collected as "name:text" to make a failure
    // readable.
    for (auto* b : tela.findChildren<TDBComboBox*>())
        for (int i = 0; i < b->count(); ++i)
            if (nomeDeValor.match(b->itemText(i)).hasMatch())
                emIngles << b->objectName() + u':' + b->itemText(i);
    EXPECT_TRUE(emIngles.isEmpty()) << emIngles.join(u' ').toStdString();

    auto* responsavel = tela.findChild<TDBComboBox*>(QStringLiteral("cbxRESPONSAVEL_EMISSAO"));
    auto* ambiente = tela.findChild<TDBComboBox*>(QStringLiteral("cbxAMBIENTE_WS"));
    ASSERT_TRUE(responsavel && ambiente);
    // The only account is the old one, so the lists show its row: the stored "1 - tbBancoEmite"
    // appears as "1 - Banco emite".
    EXPECT_EQ(responsavel->currentText(), QStringLiteral("1 - Banco emite"));
    EXPECT_EQ(ambiente->currentText(), QStringLiteral("1 - Homologação"));

    tela.Adicionar();
    TDBQuery& contas = tela.Dados->Query(CadastroFinanceiro::Contas);
    contas.FieldByName(QStringLiteral("TITULAR")).SetAsString(QStringLiteral("CONTA NOVA"));
    const struct {
        TDBComboBox* lista;
        const char* mostrado;
        const char* guardado;
    } casos[] = {
        {responsavel, "0 - Cliente emite", "0 - tbCliEmite"},
        {ambiente, "2 - Testes do banco (sandbox)", "2 - tawsSandBox"},
        {tela.findChild<TDBComboBox*>(QStringLiteral("cbxLAYOUT_IMPRESSAO_BOLETO")), "1 - Carnê",
         "1 - lCarne"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(c.lista);
        const int i = c.lista->findText(QString::fromUtf8(c.mostrado));
        // findText gives -1 for a missing text, and setCurrentIndex(-1) would just clear the list.
        // Stopping here names the option that was not found.
        ASSERT_GE(i, 0) << c.mostrado;
        c.lista->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to imitate the operator.
        emit c.lista->activated(i);
    }
    salvarConta(tela);
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(' ').toStdString();
    // The column name is the list's object name without its first three letters: cbxAMBIENTE_WS
    // reads AMBIENTE_WS. Renaming a control breaks this query.
    for (const auto& c : casos)
        EXPECT_EQ(modulo
                      ->ler(QStringLiteral(R"(select "%1" from "CADCC" where "TITULAR" = 'CONTA NOVA')")
                                .arg(c.lista->objectName().mid(3)))
                      .toString(),
                  QString::fromUtf8(c.guardado));
}

// Covers a secret typed now and one left in clear text by an older row. Both must be readable
// through the code, protected in the table and absent from the boxes.
TEST_F(CadastroFinanceiroTest, SecretsAreStoredProtectedReadBackAndNeverShown) {
    s_db->exec(QStringLiteral(
        R"(insert into "CADCC" ("TITULAR", "KEY_USER") values ('CONTA ANTIGA', 'chave-antiga'))"));
    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    TDBQuery& contas = tela.Dados->Query(CadastroFinanceiro::Contas);
    EXPECT_EQ(tela.Dados->Segredo(QStringLiteral("KEY_USER")), QStringLiteral("chave-antiga"))
        << "an older clear value";

    tela.Adicionar();
    contas.FieldByName(QStringLiteral("TITULAR")).SetAsString(QStringLiteral("CONTA NOVA"));
    digitar(tela.edtSenhaSMTP, QStringLiteral("s3gr3do!"));
    EXPECT_EQ(tela.edtSenhaSMTP->echoMode(), QLineEdit::Password);
    tela.chkMostrarSenha->setChecked(true);
    EXPECT_EQ(tela.edtSenhaSMTP->displayText(), QStringLiteral("s3gr3do!")) << "what was typed in this edit";
    salvarConta(tela);
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(' ').toStdString();

    const QString guardado =
        modulo->ler(QStringLiteral(R"(select "SMTP_SENHA" from "CADCC" where "TITULAR" = 'CONTA NOVA')"))
            .toString();
    EXPECT_FALSE(guardado.contains(QStringLiteral("s3gr3do")));
    EXPECT_TRUE(IsProtectedSetting(guardado));
    // The reader takes the column name together with the stored text; pass the column that the
    // value was saved in.
    EXPECT_EQ(talvex::finance::LerSegredoConta(guardado, QStringLiteral("SMTP_SENHA")),
              QStringLiteral("s3gr3do!"));
    EXPECT_EQ(tela.Dados->Segredo(QStringLiteral("SMTP_SENHA")), QStringLiteral("s3gr3do!"));
    EXPECT_TRUE(tela.edtSenhaSMTP->text().isEmpty()) << "a stored secret is never put back into the box";

    // The older account: saving it rewrites its clear value protected.
    ASSERT_TRUE(contas.Locate(QStringLiteral("TITULAR"), QStringLiteral("CONTA ANTIGA")));
    // The box is empty although the account has a key. The edit below types nothing into it, so
    // the save has to keep the stored key and not take the empty box for a new value.
    EXPECT_TRUE(tela.edtKeyUser->text().isEmpty());
    tela.Editar();
    salvarConta(tela);
    const QString chave =
        modulo->ler(QStringLiteral(R"(select "KEY_USER" from "CADCC" where "TITULAR" = 'CONTA ANTIGA')"))
            .toString();
    EXPECT_TRUE(IsProtectedSetting(chave));
    EXPECT_EQ(talvex::finance::LerSegredoConta(chave, QStringLiteral("KEY_USER")),
              QStringLiteral("chave-antiga"));
}

// On a plain user's screen, where and how the mail password goes (server, port, login, TLS/SSL), the password
// and the bank's API keys stay locked in an account's edit; the rest of the account is its to change. The
// user is made by the schema's own role functions.
TEST_F(CadastroFinanceiroTest, APlainUserSeesTheMailDestinationAndTheBankKeysLocked) {
    s_db->exec(QStringLiteral(
        R"(insert into "CADCC" ("TITULAR", "SMTP_HOST") values ('LOJA', 'smtp.loja.example'))"));
    // PostgreSQL roles belong to the whole server, not to one database. The process id keeps test
    // runs going on at the same time from using the same role name.
    const QString papel = QStringLiteral("t%1_financeiro").arg(QCoreApplication::applicationPid());
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    TDBConnection& trabalho = modulo->trabalho();
    const QVariantMap p{{QStringLiteral("p"), papel}};
    trabalho.ExecSQLScalar(QStringLiteral("select talvex_criar_papel(:p, 'user')"), p);
    // SET LOCAL lasts until the transaction ends, so the two functions below run as admin within
    // it. RESET ROLE then returns to the session's own role before the password is set.
    trabalho.ExecSQL(QStringLiteral(R"(SET LOCAL ROLE "admin")"));
    trabalho.ExecSQLScalar(QStringLiteral("select talvex_conceder_direitos(:p)"), p);
    trabalho.ExecSQLScalar(QStringLiteral("select talvex_restringir_segredos(:p)"), p);
    trabalho.ExecSQL(QStringLiteral("RESET ROLE"));
    // ALTER ROLE accepts no bound parameters, so both values go into the text. The password is 32
    // hexadecimal digits and can't contain a quote.
    trabalho.ExecSQL(QStringLiteral("ALTER ROLE \"%1\" PASSWORD '%2'").arg(papel, senha));
    // Creating a role is transactional in PostgreSQL: disconnecting without this commit would
    // discard it, and the login below would fail.
    trabalho.Commit();
    // Removes the role even when an ASSERT leaves the test early. It opens another session because
    // the working one is by then logged in as the plain user. Being declared before the screen, it
    // runs after the screen is destroyed.
    const auto excluir = qScopeGuard([&] {
        auto dono = modulo->outraSessao();
        dono->ExecSQLScalar(QStringLiteral("select talvex_excluir_papel(:p)"), p);
        dono->Commit();
    });
    trabalho.Disconnect();
    trabalho.User = papel;
    trabalho.Password = senha;
    trabalho.Connect();

    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    ASSERT_TRUE(tela.Dados->Query(CadastroFinanceiro::Contas)
                    .Locate(QStringLiteral("TITULAR"), QStringLiteral("LOJA")));
    tela.Editar();
    // Text boxes show the lock through their binding, check boxes by being disabled and the secret
    // boxes by being read-only, hence three separate loops. The null checks make a renamed control
    // fail by name.
    for (const char* campo : {"SMTP_HOST", "SMTP_PORTA", "SMTP_USUARIO", "CLIENT_ID"}) {
        auto* e = tela.findChild<TDBEdit*>(QStringLiteral("edt") + QLatin1String(campo));
        ASSERT_NE(e, nullptr) << campo;
        EXPECT_TRUE(e->Binding().ReadOnly()) << campo;
    }
    for (const char* campo : {"EMAIL_USAR_TLS", "EMAIL_USAR_SSL"}) {
        auto* b = tela.findChild<TDBCheckBox*>(QStringLiteral("chk") + QLatin1String(campo));
        ASSERT_NE(b, nullptr) << campo;
        EXPECT_FALSE(b->isEnabled()) << campo;
    }
    for (QLineEdit* c : {tela.edtSenhaSMTP, tela.edtClientSecret, tela.edtKeyUser})
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
    // The counterpart to the locks: the holder's name stays editable in the same edit, so the
    // restriction applies to single fields and not to the account as a whole.
    auto* titular = tela.findChild<TDBEdit*>(QStringLiteral("edtTITULAR"));
    ASSERT_NE(titular, nullptr);
    EXPECT_FALSE(titular->Binding().ReadOnly());
    tela.Cancelar();
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(' ').toStdString();
}

// The inactive account must stay visible in the register but must not be picked for cards. It is
// then deleted through the screen.
TEST_F(CadastroFinanceiroTest, AccountListKeepsInactiveAccountsWhileCardsSeeOnlyActiveOnes) {
    const int ativa = conta(QStringLiteral("ATIVA"));
    conta(QStringLiteral("INATIVA"), true);
    s_db->exec(
        QStringLiteral(R"(insert into "CADFORMAPAGTO" ("DESCFORMAPAGTO", "PARC", "TIPO_PAGTO") values )"
                       R"(('30/60/90', 3, 'BOLETO'), ('A VISTA', 1, 'DINHEIRO'))"));
    // Gives the three-instalment form its rows at 30, 60 and 90 days; the cash form gets none. No
    // check below reads them, but they fill the payment form page in the screenshots.
    s_db->exec(QStringLiteral(
        R"(insert into "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") select )"
        R"("CODFORMAPAGTO", n, 30 * n from "CADFORMAPAGTO", generate_series(1, 3) n where "PARC" = 3)"));
    TFrmFinanceiro tela(*modulo->dados().ZConnectionDB);
    // Images are written only when the variable names a folder. Nothing is asserted about them, so
    // an ordinary run skips this block.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1200, 760);
        tela.PageControl1->setCurrentWidget(tela.tbsFormas);
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("financeiro_formas.png")));
        tela.PageControl1->setCurrentWidget(tela.tbsContas);
        tela.pgcContas->setCurrentWidget(tela.tbsCadastroConta);
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("financeiro_conta.png")));
    }
    EXPECT_EQ(coluna(tela.Dados->Query(CadastroFinanceiro::Contas), "TITULAR"),
              (QStringList{QStringLiteral("ATIVA"), QStringLiteral("INATIVA")}));
    EXPECT_EQ(talvex::finance::ContaDoCartao(modulo->trabalho(), nullptr), ativa);

    // Deleting asks first and is committed at once.
    tela.pgcContas->setCurrentWidget(tela.tbsConsultaConta);
    // Makes the inactive account the current row, which is the one the delete button acts on. If
    // it were not found, the test must stop before deleting another account.
    ASSERT_TRUE(tela.Dados->Query(CadastroFinanceiro::Contas)
                    .Locate(QStringLiteral("TITULAR"), QStringLiteral("INATIVA")));
    dialogos->Answer(mrYes);
    tela.FrameBtnsCRUD1->Timer1Timer(); // the buttons follow the state on the frame's tick
    tela.FrameBtnsCRUD1->spbExcluir->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Confirma exclusão?")});
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select string_agg("TITULAR", ',') from "CADCC")")).toString(),
              QStringLiteral("ATIVA"));
}

// Needs no database, so it uses TEST without the fixture. An item's position in the list must
// equal the number in its text.
TEST(ListasConta, ChoicesCarryTheirOrdinalAndTheCollectionTypesTheirShortenedNames) {
    const QStringList bancos = talvex::finance::ItensTipoCobranca();
    // An ASSERT because at(65) below would be out of range on a shorter list.
    ASSERT_EQ(bancos.size(), 66);
    const QList<QPair<int, const char*>> casos = {{0, "0 - Nenhum"},
                                                  {1, "1 - BancoDoBrasil"},
                                                  {4, "4 - CaixaSi"},
                                                  {7, "7 - Mercantil"},
                                                  {9, "9 - Bancoob"},
                                                  {13, "13 - BancoDoNordeste"},
                                                  {21, "21 - BancoDoBrasilSICOOB"},
                                                  {29, "29 - BancoABCBrasil"},
                                                  {52, "52 - BancoIndustrialBrasil"},
                                                  {65, "65 - Asaas"}};
    for (const auto& [ordinal, item] : casos)
        EXPECT_EQ(bancos.at(ordinal), QString::fromLatin1(item));
    // Itens holds the stored value names, not the words shown on the screen. value(1) gives an
    // empty string when the index does not exist, so a short list fails the comparison.
    EXPECT_EQ(talvex::finance::ListaDaColuna(QStringLiteral("AMBIENTE_WS")).Itens.value(1),
              QStringLiteral("1 - tawsHomologacao"));
    // The whole leading number is read, so "10 - lCarneA5" gives 10 and not 1. A text without a
    // number gives -1, which can't be mistaken for the valid ordinal 0.
    EXPECT_EQ(talvex::finance::OrdinalDoItem(QStringLiteral("10 - lCarneA5")), 10);
    EXPECT_EQ(talvex::finance::OrdinalDoItem(QStringLiteral("Tradicional")), -1);
}

} // namespace
} // namespace talvex::test
