/*
 * Tests the bank accounts and trade references of a company, and the company form around them,
 * against a real database. SetUp seeds one bank and company 3, then opens EmpresaDados over the
 * fixture's shared queries; counts are taken through a view that shows committed rows only, so
 * they tell pending work from saved work. Most form tests release that object first, because
 * TfrmCadEmp brings its own Dados on the same queries. Dialog answers are queued before the click
 * or call that raises the question.
 */
#include "app/cad_user_permissoes.h"
#include "empresa_fixture.h"
#include "fiscal/nfe/nfe_component.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/crypto/cert_store.h"
#include "platform/crypto/prompts.h"
#include "registers/empresa_dados.h"
#include "registers/frm_cad_emp.h"

#include "host/familia_nfe.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::registers::EmpresaDados;
using talvex::test::EmpresaDm;
using talvex::test::TestDatabase;

namespace {

class ContasEmpresaTest : public ::testing::Test {
protected:
    // One database serves the whole suite, since creating it for each test would be slow; SetUp
    // therefore has to clear the tables that the tests fill.
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("empresa-contas")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // Accounts and references are deleted before the company rows they belong to.
        for (const char* t : {"CADCCEMP", "EMP_REFCOMERCIAL", "CADEMP", "CADBANCO"})
            s_db->exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromLatin1(t)));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('341', 'BANCO ITAU'))"));
        // The CPF column holds the company's CNPJ here. Its digits, 11222333000181, form the
        // suffix of the ini keys used further down.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "UF", "OBS") )"
                           R"(VALUES (3, 'LOJA FICHA LTDA', 'LOJA FICHA', '11.222.333/0001-81', 'SP', ''))"));
        // The rows must be in place before this, as the fixture is built for company 3 and Abrir
        // reads its accounts and references.
        fx = std::make_unique<EmpresaDm>(*s_db, s_db->server().user, s_db->server().password, 3);
        dados = std::make_unique<EmpresaDados>(fx->consultasEmpresa(), s_db->server().user);
        dados->Abrir();
    }
    void TearDown() override {
        // Goes first because it works on queries that belong to fx.
        dados.reset();
        fx.reset();
    }
    // Takes the same path as the screen: include, fill the fields, save. Whether the row is
    // committed at once depends on the company row: at once while browsing, held back while it is
    // being altered. The bank number must be the one seeded in SetUp for its name to be found.
    void conta(EmpresaDados& d, const char* numero) {
        d.IncluirConta();
        d.Contas->FieldByName(QStringLiteral("NUMBANCO")).SetAsString(QStringLiteral("341"));
        d.Contas->FieldByName(QStringLiteral("NUMCC")).SetAsString(QString::fromLatin1(numero));
        d.SalvarConta();
    }
    void referencia(EmpresaDados& d, const char* nome) {
        d.IncluirReferencia();
        d.Referencias->FieldByName(QStringLiteral("NOMEREF")).SetAsString(QString::fromLatin1(nome));
        d.SalvarReferencia();
    }
    // Does not count rows still pending in the open screen, which is what lets the tests see when
    // a commit happened.
    int contas() { return fx->escalar(QStringLiteral(R"(select count(*) from "CADCCEMP")")).toInt(); }
    int referencias() {
        return fx->escalar(QStringLiteral(R"(select count(*) from "EMP_REFCOMERCIAL")")).toInt();
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    // Declared before dados, so that it is also destroyed after it if TearDown is not what
    // releases them.
    std::unique_ptr<EmpresaDm> fx;
    std::unique_ptr<EmpresaDados> dados;
};

} // namespace

TEST_F(ContasEmpresaTest, SavedAtOnceWhileBrowsingAndWithTheRowWhileAltering) {
    conta(*dados, "111");
    EXPECT_EQ(contas(), 1);
    // The bank's name is not set by the helper; it is looked up from the number 341.
    EXPECT_EQ(dados->Contas->FieldByName(QStringLiteral("nome_banco")).AsString(),
              QStringLiteral("BANCO ITAU"));
    EXPECT_EQ(dados->Contas->FieldByName(QStringLiteral("CODEMP")).AsInteger(), 3);

    // From here the company row is being edited, so the second account and the first reference
    // wait for Salvar. The committed counts stay at 1 and 0, then become 2 and 1 together.
    dados->Alterar();
    conta(*dados, "222");
    referencia(*dados, "REF A");
    dados->IncluirReferencia();
    dados->CancelarReferencia(); // a cancelled edit drops only itself
    EXPECT_EQ(contas(), 1) << "pending until the company row is saved";
    EXPECT_EQ(referencias(), 0);
    dados->Salvar();
    EXPECT_EQ(contas(), 2);
    EXPECT_EQ(referencias(), 1);

    dados->Alterar();
    conta(*dados, "333");
    referencia(*dados, "REF B");
    dados->Descartar();
    EXPECT_EQ(contas(), 2) << "leaving without saving drops them";
    EXPECT_EQ(referencias(), 1);
    // The open dataset has to drop the discarded row too, not only the database; otherwise the
    // screen would still list account 333.
    EXPECT_EQ(dados->Contas->RecordCount(), 2);
}

// Both objects insert an account and a reference before either commits. Neither can see the
// other's uncommitted row, so a key taken from the highest visible one would be the same for both.
TEST_F(ContasEmpresaTest, TwoWorkstationsSavingAtOnceBothGetAKey) {
    EmpresaDados outra(fx->consultasEmpresa(), s_db->server().user);
    outra.Abrir();
    // The two objects share this query, so a single Edit makes both of them hold back their
    // commits.
    fx->d->ZQEmpresa->Edit(); // both registers hold their rows uncommitted
    conta(*dados, "A1");
    conta(outra, "B1");
    referencia(*dados, "RA");
    referencia(outra, "RB");
    // Ends the edit without Salvar, which leaves the inserted rows pending until the two explicit
    // commits below.
    fx->d->ZQEmpresa->Cancel();
    dados->Trabalho->Commit();
    outra.Trabalho->Commit();
    EXPECT_EQ(contas(), 2);
    EXPECT_EQ(referencias(), 2);
    // Two rows with two different keys: no account took the other's number.
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(select count(distinct "CODCCEMP") from "CADCCEMP")")).toInt(), 2);
}

TEST_F(ContasEmpresaTest, AnotherScreensPendingWorkIsNeitherCommittedNorRolledBack) {
    TDBConnection& db = *fx->d->ZConnectionDB;
    // Left uncommitted on the shared connection, as another open screen would leave it. The saves
    // and cancels that follow must not touch this transaction.
    db.ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('237', 'PENDENTE'))"));
    conta(*dados, "111");
    dados->Alterar();
    conta(*dados, "222");
    dados->Descartar();
    dados->CancelarReferencia();
    // The committed view shows 0, so saving account 111 did not commit the bank row along with it.
    EXPECT_EQ(
        fx->escalar(QStringLiteral(R"(select count(*) from "CADBANCO" where "CODBACEN" = '237')")).toInt(),
        0);
    ASSERT_TRUE(db.InTransaction());
    // The connection that inserted the row still sees it, so discarding did not roll it back
    // either. Both checks are needed, as each rules out only one of the two mistakes.
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADBANCO" where "CODBACEN" = '237')"))
                  .toInt(),
              1);
    db.Rollback();
}

TEST_F(ContasEmpresaTest, DeletingAskedAndCommitted) {
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    tela.btnIncluirRef->click();
    tela.Dados->Referencias->FieldByName(QStringLiteral("NOMEREF")).SetAsString(QStringLiteral("REF X"));
    tela.btnSalvarRef->click();
    EXPECT_EQ(referencias(), 1);
    // The answer is queued before the click because the question is answered while click() runs.
    // With No the reference stays; with Yes the deletion is committed at once and the count drops
    // to 0.
    dialogos->Answer(mrNo);
    tela.btnExcluirRef->click();
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Tem certeza que deseja excluir este contato?"));
    EXPECT_EQ(referencias(), 1);
    dialogos->Answer(mrYes);
    tela.btnExcluirRef->click();
    EXPECT_EQ(referencias(), 0);
}

TEST_F(ContasEmpresaTest, RecordPdfShowsAccountsAndReferencesOnlyWhenTicked) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    conta(*dados, "98765");
    referencia(*dados, "FORNECEDOR X");
    // Both rows were committed while browsing, so the form's own Dados can read them after this
    // object is gone.
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    QTemporaryDir dir;
    // Prints the record to the same file each time and returns its text, with the layout kept so
    // that a label and its value stay on one line. The final "-" makes pdftotext write to standard
    // output.
    const auto texto = [&](bool contas, bool refs) {
        tela.chkDadosBancarios->setChecked(contas);
        tela.chkReferencias->setChecked(refs);
        const QString pdf = dir.filePath(QStringLiteral("EMP.pdf"));
        tela.GerarFicha(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString sem = texto(false, false);
    EXPECT_TRUE(sem.contains(QStringLiteral("Ficha Cadastral")));
    EXPECT_TRUE(sem.contains(QStringLiteral("Razão Social: LOJA FICHA LTDA")));
    EXPECT_TRUE(sem.contains(QStringLiteral("CNPJ: 11.222.333/0001-81")));
    EXPECT_TRUE(sem.contains(QStringLiteral("Pag.: 1-1")));
    // The rows exist in the database, so their absence shows that the unticked boxes leave them
    // out.
    EXPECT_FALSE(sem.contains(QStringLiteral("98765")));
    EXPECT_FALSE(sem.contains(QStringLiteral("FORNECEDOR X")));
    const QString com = texto(true, true);
    EXPECT_TRUE(com.contains(QStringLiteral("N° Conta: 98765")));
    EXPECT_TRUE(com.contains(QStringLiteral("Banco: BANCO ITAU")));
    EXPECT_TRUE(com.contains(QStringLiteral("Nome/Empresa: FORNECEDOR X")));
    // One box ticked alone proves that the two sections do not depend on each other.
    const QString soContas = texto(true, false);
    EXPECT_TRUE(soContas.contains(QStringLiteral("98765")));
    EXPECT_FALSE(soContas.contains(QStringLiteral("FORNECEDOR X")));
}

// A logo key whose file cannot be read stops the record printout with a message naming key and file; the
// printout never leaves the logo out unnoticed.
TEST_F(ContasEmpresaTest, RecordPrintoutStopsOnALogoItCannotRead) {
    QTemporaryDir dir;
    const QString lixo = dir.filePath(QStringLiteral("lixo.png"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text under a .png name: the file opens, but cannot be decoded as an image. The
        // other case is a path with no file at all.
        f.write("isto não é uma imagem");
    }
    // This key carries the CNPJ with its punctuation, unlike the settings keys, which use the
    // digits alone.
    const QString chave = QStringLiteral("LOGOREL_11.222.333/0001-81");
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    // The undecodable file comes last on purpose: the key still points to it when the button is
    // tried after the loop.
    for (const QString& arquivo : {dir.filePath(QStringLiteral("sumiu.png")), lixo}) {
        SCOPED_TRACE(arquivo.toStdString());
        // Written while the form is already open, so the logo key has to be read at each printout.
        // The temporary ini object is gone before GerarFicha starts.
        TIniFile(fx->ini).WriteString(QStringLiteral("SECAO"), chave, arquivo);
        const QString pdf = dir.filePath(QStringLiteral("EMP.pdf"));
        try {
            tela.GerarFicha(pdf);
            // Reached only if the printout went through, which would mean that the logo was left
            // out silently.
            ADD_FAILURE() << "no error";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(chave)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(arquivo)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("apague a chave"))) << e.Message().toStdString();
        }
        // The error must come before the PDF is created, so no partial record is left behind.
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // The button shows it instead of a preview.
    const size_t antes = dialogos->Shown().size();
    dialogos->Answer(mrOk);
    tela.btnCadastro->click();
    ASSERT_EQ(dialogos->Shown().size(), antes + 1);
    EXPECT_TRUE(dialogos->Messages().last().contains(lixo));
}

TEST_F(ContasEmpresaTest, SettingsPagesKeepAnUnlistedPositionAndReportAFailedWrite) {
    {
        TIniFile f(fx->ini);
        // 12 lies beyond the options of the list. The combo box then shows no selection, index -1,
        // and saving must keep the stored 12 rather than write -1.
        f.WriteInteger(QStringLiteral("Certificado"), QStringLiteral("HttpLib_11222333000181"), 12);
        f.WriteString(QStringLiteral("WebService"), QStringLiteral("UF_11222333000181"),
                      QStringLiteral("MG"));
    }
    dados.reset();
    ScopedScriptedDialogs dialogos;
    {
        TfrmCadEmp tela(fx->consultasEmpresa());
        auto* http = tela.findChild<QComboBox*>(QStringLiteral("Certificado_HttpLib"));
        ASSERT_NE(http, nullptr);
        EXPECT_EQ(http->currentIndex(), -1);
        EXPECT_EQ(tela.findChild<QComboBox*>(QStringLiteral("NFe_UF"))->currentText(), QStringLiteral("MG"));
        dialogos->Answer(mrOk);
        EXPECT_TRUE(tela.SalvarConfiguracoes());
        EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Configurações efetuadas com sucesso!"));
        TIniFile f(fx->ini);
        EXPECT_EQ(f.ReadString(QStringLiteral("Certificado"), QStringLiteral("HttpLib_11222333000181"), {}),
                  QStringLiteral("12"));
        EXPECT_EQ(f.ReadString(QStringLiteral("WebService"), QStringLiteral("UF_11222333000181"), {}),
                  QStringLiteral("MG"));
        // the NF-e component takes the saved page at once
        EXPECT_EQ(talvex::host::NFeDaExecucao().RUVeNFe->Configuracoes().WebServices().UF(),
                  QStringLiteral("MG"));

        // Pictures of two pages are saved only when the environment variable names a folder; the
        // checks do not depend on them.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            tela.resize(1200, 760);
            tela.PageControl1->setCurrentIndex(0);
            tela.grab().save(
                QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("empresa_dados.png")));
            tela.PageControl1->setCurrentIndex(2);
            tela.PageControlFiscal->setCurrentIndex(0);
            tela.grab().save(
                QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("empresa_fiscal_nfe.png")));
        }

        // A file that can no longer be written: the error, not the success message.
        QFile::remove(fx->ini);
        // A directory now stands where the file was, so it cannot be opened for writing. Unlike a
        // read-only flag, this also holds when the tests run as root.
        ASSERT_TRUE(QDir().mkpath(fx->ini));
        dialogos->Answer(mrOk);
        EXPECT_FALSE(tela.SalvarConfiguracoes());
        EXPECT_NE(dialogos->Messages().value(1), QStringLiteral("Configurações efetuadas com sucesso!"));
        // Each save showed exactly one message: the success text first, then the error.
        EXPECT_EQ(dialogos->Messages().size(), 2);
    }
}

// The certificate page opens the file with its password before anything is saved: a wrong password, a file
// that is not a certificate or one that is not there is refused in Portuguese naming the file, and the file
// of settings keeps the earlier values; the right password is saved with the success message.
TEST_F(ContasEmpresaTest, TheCertificatePageOpensTheCertificateWithItsPasswordBeforeSaving) {
    const QString pfx =
        talvex::test::fixturePath(QStringLiteral("certs/cert_cnpj_06157250000116_senha_minhasenha.pfx"));
    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("texto.pfx"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um certificado");
    }
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    auto* caminho = tela.findChild<QLineEdit*>(QStringLiteral("Certificado_Caminho"));
    auto* senha = tela.findChild<QLineEdit*>(QStringLiteral("Certificado_Senha"));
    ASSERT_TRUE(caminho && senha);
    // The accepted row has to stay last. It stores the same path that the first row tries with a
    // wrong password, so running it earlier would make that row's "nothing saved" check fail.
    const struct {
        QString arquivo, senha;
        const char* mensagem; // the start of the refusal; null: saved
    } casos[] = {
        {pfx, QStringLiteral("senhaerrada"), "A senha informada não abre o certificado digital"},
        {texto, QStringLiteral("minhasenha"), "O arquivo \""},
        {pasta.filePath(QStringLiteral("sumiu.pfx")), QStringLiteral("minhasenha"),
         "O arquivo do certificado digital"},
        {pfx, QStringLiteral("minhasenha"), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString() + " " + c.senha.toStdString());
        caminho->setText(c.arquivo);
        senha->setText(c.senha);
        // Counted in each round, so the checks look at the one message of this save. A refusal and
        // a success each take one OK.
        const auto antes = dialogos->Messages().size();
        dialogos->Answer(mrOk);
        EXPECT_EQ(tela.SalvarConfiguracoes(), c.mensagem == nullptr);
        ASSERT_EQ(dialogos->Messages().size(), antes + 1);
        const QString m = dialogos->Messages().last();
        TIniFile f(fx->ini);
        const QString gravado =
            f.ReadString(QStringLiteral("Certificado"), QStringLiteral("Caminho_11222333000181"), {});
        if (c.mensagem) {
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagem))) << m.toStdString();
            EXPECT_TRUE(m.contains(c.arquivo)) << m.toStdString();
            // The refusal names the file but must not repeat what was typed as the password, since
            // messages can end up in screenshots and logs.
            EXPECT_FALSE(m.contains(c.senha)) << "no password in the message";
            EXPECT_NE(gravado, c.arquivo) << "nothing saved";
        } else {
            EXPECT_EQ(m, QStringLiteral("Configurações efetuadas com sucesso!"));
            EXPECT_EQ(gravado, pfx);
        }
    }
}

TEST_F(ContasEmpresaTest, LeavingAPendingEditAsksAndDiscards) {
    dados.reset();
    ScopedScriptedDialogs dialogos;
    auto tela = std::make_unique<TfrmCadEmp>(fx->consultasEmpresa());
    // Puts the company row in edit, so the account added next stays pending and closing has
    // something to ask about.
    tela->btnAlterar->click();
    conta(*tela->Dados, "555");
    dialogos->Answer(mrNo);
    // close() returns false when the window refuses to close; answering No keeps the form and its
    // pending edit.
    EXPECT_FALSE(tela->close());
    EXPECT_EQ(dialogos->Messages().value(0),
              QStringLiteral("Tem certeza que deseja sair sem salvar as alterações?"));
    dialogos->Answer(mrYes);
    EXPECT_TRUE(tela->close());
    tela.reset();
    EXPECT_EQ(contas(), 0);
    // The company query is shared and outlives the form. Left in edit, it would make the next
    // screen start in the middle of an alteration.
    EXPECT_EQ(fx->d->ZQEmpresa->State(), TDataSetState::dsBrowse);
}

// Each button is clicked twice: first with a chosen path, which must land in the matching field,
// then with an empty answer, which stands for a cancelled dialog and must not clear the field.
TEST_F(ContasEmpresaTest, ChoosersFillTheirFieldAndACancelledOneLeavesIt) {
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    const struct {
        const char *botao, *campo, *titulo, *escolha;
    } casos[] = {
        {"btnNFe_PathDoc", "NFe_PathDoc", "Selecione uma pasta", "/dados/nfe"},
        {"btnCertificado_Caminho", "Certificado_Caminho", "Selecione o Certificado", "/certs/loja.pfx"},
        {"btnCTe_LogoMarca", "CTe_LogoMarca", "Selecione o Logo", "/logos/cte.png"},
        {"btnNFe_FasFile", "NFe_FasFile", "Selecione o FastFile", "/fr3/danfe.fr3"},
    };
    for (const auto& c : casos) {
        auto* botao = tela.findChild<QAbstractButton*>(QString::fromLatin1(c.botao));
        auto* campo = tela.findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_TRUE(botao && campo) << c.botao;
        dialogos->AnswerFile(QString::fromLatin1(c.escolha));
        botao->click();
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.escolha));
        EXPECT_EQ(dialogos->Shown().back().title, QString::fromUtf8(c.titulo));
        dialogos->AnswerFile(QString());
        botao->click();
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.escolha)) << "cancelled";
    }
}

TEST_F(ContasEmpresaTest, CertificateSearchCancelledKeepsTheSerialNumber) {
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    auto* serie = tela.findChild<QLineEdit*>(QStringLiteral("Certificado_NumSerie"));
    ASSERT_NE(serie, nullptr);
    serie->setText(QStringLiteral("1A2B"));
    QTemporaryDir lojas; // the certificate store of this test only
    // Empty folders replace the user and machine stores, so certificates installed on the computer
    // cannot influence the test.
    talvex::crypto::CertificateStore::setRoots(lojas.filePath(QStringLiteral("user")),
                                               lojas.filePath(QStringLiteral("machine")));
    int perguntas = 0;
    // Stands in for the selection window. It counts its calls and returns -1, meaning that no
    // certificate was picked.
    talvex::crypto::setCertificateChooser([&](const QString&, const QString&, const auto&) {
        ++perguntas;
        return -1;
    });
    tela.btnBuscarCertificado->click();
    // The chooser refers to a local counter, so it must be removed before the test ends, or a
    // later search would call it with a dangling reference. The store roots are reset as well,
    // because both settings outlast this test.
    talvex::crypto::setCertificateChooser(nullptr);
    talvex::crypto::CertificateStore::setRoots(QString(), QString());
    // The chooser was really asked, once; otherwise the unchanged serial number would prove
    // nothing about cancelling.
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(serie->text(), QStringLiteral("1A2B"));
    // Cancelling is a normal outcome, so no message may appear.
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char(' ')).toStdString();
}
