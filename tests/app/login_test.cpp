/*
 * Runs the login window and the main window it opens against real databases, from the INI file and
 * the company list to the menu, the permissions and the closing. A suite shares a work database, a
 * company database and a cashier role, while each test has its own folder, INI file and scripted
 * dialogs. A test builds a Tdm from the INI, opens the login window on it and calls Entrar(),
 * which leaves the main window in frmprincipal. Windows have to be deleted before their Tdm, and
 * changes to the shared databases have to be undone by the test that made them.
 */
#include "analytics_simulado.h"
#include "app/conecta_bd_remoto.h"
#include "app/login.h"
#include "app/principal.h"
#include "app/startup.h"
#include "app_pedidos_simulado.h"
#include "comm/rest_cliente.h"
#include "data/tdm.h"
#include "finance/tela_contas.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "registers/dao_pessoa.h"
#include "registers/pessoa_dados.h"
#include "reports/impresso.h"
#include "sales/venda_produto_relatorio.h"
#include "test_db.h"
#include "test_pki.h"
#include "users_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <arpa/inet.h>
#include <functional>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

// The cashier's role is made with this password in SetUpTestSuite(), and the tests log in with the
// same constant.
const QString kSenhaCaixa = QStringLiteral("Caixa#2026-teste");

// The small screens below stand for the real ones. Their window title is what the tab shows, so a
// test can tell by the caption which screen was opened.
class TelaSaidas : public QWidget {
public:
    explicit TelaSaidas(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Saídas")); }
};
class TelaClientes : public QWidget {
public:
    explicit TelaClientes(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Clientes")); }
};
class TelaProdutos : public QWidget {
public:
    explicit TelaProdutos(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Produtos")); }
};
// A screen whose making fails, as one whose own connection the server refuses.
class TelaQueFalha : public QWidget {
public:
    explicit TelaQueFalha(QWidget* owner) : QWidget(owner) {
        // Thrown from the constructor, so no screen object ever exists. The text is worded like a
        // database refusal, and a test later checks that it does not reach the operator's message.
        throw ERUVeException(QStringLiteral("permission denied for table \"ROTAS\""));
    }
};

class TelaRotas : public QWidget {
public:
    explicit TelaRotas(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Rotas")); }
};

// The two quote screens the menu chooses between, by their tab captions.
class TelaOrcamentos : public QWidget {
public:
    explicit TelaOrcamentos(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Orçamentos")); }
};

// Neither quote screen declares Q_OBJECT, so the test tells them apart with dynamic_cast;
// qobject_cast could not do it.
class TelaOrcamentosL2 : public QWidget {
public:
    explicit TelaOrcamentosL2(QWidget* owner) : QWidget(owner) {
        setWindowTitle(QStringLiteral("OrçamentosL2"));
    }
};

class LoginTest : public ::testing::Test {
protected:
    // GoogleTest runs this once for LoginTest and again for PrincipalTest, which inherits it. The
    // statics are emptied by TearDownTestSuite() in between, so both suites start from newly made
    // databases and roles.
    static void SetUpTestSuite() {
        s_work = std::make_unique<TestDatabase>(QStringLiteral("login"));
        // The process id keeps the names of two runs on the same server apart: process 4321 gets
        // the suffix _login_4321 and the company database EMPRESA_login_4321. The INI carries the
        // suffix, and the program puts EMPRESA in front of it.
        s_suffix = QStringLiteral("_login_%1").arg(QCoreApplication::applicationPid());
        s_empresa = TestDatabase::named(QStringLiteral("EMPRESA") + s_suffix);
        // Two companies share a CNPJ; ZETA has none.
        s_empresa->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES )"
                                       R"((1, 'BETA LTDA', '11.222.333/0001-81'), )"
                                       R"((3, 'ALFA ME', '11.111.111/0001-11'), )"
                                       R"((5, 'ALFA FILIAL', '11.111.111/0001-11'), (7, 'ZETA', NULL))"));
        // The cashier is a user of the group "user" made on the users screen by an administrator, with the
        // rights "Gerar Permissões" gives; only its permission rows' data is set afterwards.
        s_roles = std::make_unique<RolesDeTeste>(*s_work);
        s_papel = s_roles->lembrar(QStringLiteral("caixa"));
        talvex::test::usuarioPelaTela(*s_roles, QStringLiteral("login_adm"), s_papel, kSenhaCaixa,
                                      QStringLiteral("user"));
        // This 4 is the value the main window must show later as CodVend.
        s_work->exec(
            QStringLiteral(R"(UPDATE "CADUSER" SET "CODVEND" = 4 WHERE "NOME_USUARIO" = '%1')").arg(s_papel));
        // Sets up the cases of the permission gate: Saídas is refused with 'N' and Produtos has an
        // empty value. The ELSE keeps the other rows as they are; without it CASE would give NULL
        // and wipe them.
        s_work->exec(
            QStringLiteral(R"(UPDATE "CADPERMISSAO" SET "INTERFACE" = CASE "DESCRICAO" )"
                           R"(WHEN 'Operacional - Saídas' THEN 'N' WHEN 'Cadastro - Produtos' THEN '' )"
                           R"(ELSE "INTERFACE" END)"));
        // The key is the class name the menu looks up. The registry belongs to the process, not to
        // a window, and a later registration under the same key replaces the earlier one, so a
        // test that swaps a screen has to put the old one back.
        Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsvenda"), FormClass<TelaSaidas>());
        Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmPessoa"), FormClass<TelaClientes>());
        Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmProduto"), FormClass<TelaProdutos>());
        Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmRotas"), FormClass<TelaRotas>());
        Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsorc"), FormClass<TelaOrcamentos>());
        Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmOrcamentoConsulta"), FormClass<TelaOrcamentosL2>());
    }
    static void TearDownTestSuite() {
        // The roles were made from *s_work, so they go before that database does.
        s_roles.reset();
        s_empresa.reset();
        s_work.reset();
    }

    // Also called by hand in the middle of a test to get back a clean INI, so it must stay
    // repeatable. The key file is placed in the test's own folder, and the SUPORTE number written
    // here comes back in the window title and in the refusal messages.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetInstallationKeyFile(m_dir.filePath(QStringLiteral("key/installation.key")));
        m_ini = m_dir.filePath(QStringLiteral("Talvex.ini"));
        talvex::test::iniDeLogin(m_ini, *s_work, s_suffix);
        TIniFile ini(m_ini);
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SUPORTE"), QStringLiteral("(11) 4000-1234"));
    }
    // Several tests delete the windows themselves, so this relies on both globals being null once
    // their window is gone; deleting null does nothing. The Tdm goes last because the login window
    // was built on a reference to it.
    void TearDown() override {
        delete frmprincipal;
        delete frmlogin;
        m_dm.reset();
    }

    void ini(const QString& chave, const QString& valor) {
        TIniFile f(m_ini);
        f.WriteString(QStringLiteral("SECAO"), chave, valor);
    }
    // Calls Conectar() directly instead of waiting for the event loop, so the connection attempt
    // is over when this returns. Assigning m_dm destroys the previous Tdm, so a login window from
    // an earlier call must be deleted first. The new window is reached through frmlogin for its
    // deletion.
    Tfrmlogin* abrir() {
        m_dm = std::make_unique<Tdm>(m_ini);
        m_dm->LoginServico = {s_work->server().user, s_work->server().password};
        auto* login = new Tfrmlogin(*m_dm);
        login->show();
        login->Conectar();
        return login;
    }
    // An unknown code makes findData() return -1, which clears the selection and reads back as 0,
    // so the assertion fails. An ASSERT here leaves the helper, not the calling test.
    void escolher(Tfrmlogin* l, int codigo) {
        l->cbEmpresa->setCurrentIndex(l->cbEmpresa->findData(codigo));
        ASSERT_EQ(l->cbEmpresa->currentData().toInt(), codigo);
    }
    void entrarComo(Tfrmlogin* l, const QString& usuario, const QString& senha) {
        l->edUsuario->setText(usuario);
        l->edSenha->setText(senha);
    }
    // The cashier's login with the usage reports going to the collector.
    void entrarComAnalytics(const talvex::test::AnalyticsSimulado& coletor) {
        {
            // The settings have to be in the file before abrir() builds the Tdm from it.
            TIniFile f(m_ini);
            f.WriteString(QStringLiteral("ANALYTICS"), QStringLiteral("PropertyID"),
                          QStringLiteral("UA-9-9"));
            f.WriteString(QStringLiteral("ANALYTICS"), QStringLiteral("URL"), coletor.url());
        }
        Tfrmlogin* l = abrir();
        escolher(l, 1);
        entrarComo(l, s_papel, kSenhaCaixa);
        // A failure here returns to the caller, which goes on; tests that use this helper
        // therefore check HasFatalFailure() right after it.
        ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
    }
    // Reads the first column of the first row over a connection separate from the program's, so it
    // sees committed work and nothing else. No row gives an invalid QVariant, which converts to
    // false. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    QVariant valorDB(const QString& sql) {
        QSqlDatabase db = s_work->open(QStringLiteral("login-check"));
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }

    static std::unique_ptr<TestDatabase> s_work, s_empresa;
    static std::unique_ptr<RolesDeTeste> s_roles;
    static QString s_suffix, s_papel;
    // The folder is removed with the test object, so neither the INI nor the installation key
    // passes from one test to the next.
    QTemporaryDir m_dir;
    QString m_ini;
    std::unique_ptr<Tdm> m_dm;
    // Message boxes are answered from a script: a test queues the reply with Answer() before the
    // call that shows the box, and reads the texts afterwards from Messages().
    ScopedScriptedDialogs m_dialogs;
};

std::unique_ptr<TestDatabase> LoginTest::s_work, LoginTest::s_empresa;
std::unique_ptr<RolesDeTeste> LoginTest::s_roles;
QString LoginTest::s_suffix, LoginTest::s_papel;

// Covers what the window shows before a login: the company list, the preselected company and the
// style list. The window is opened twice, with a stored company code that exists and with one that
// does not.
TEST_F(LoginTest, ListsCompaniesAndPreselectsTheLastOne) {
    ini(QStringLiteral("CODEMPRESA"), QStringLiteral("3"));
    Tfrmlogin* l = abrir();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Login - Talvex"));
    ASSERT_EQ(l->cbEmpresa->count(), 4);
    // The list is in name order, not code order: ALFA FILIAL has code 5 and stands before ALFA ME
    // with code 3.
    EXPECT_EQ(l->cbEmpresa->itemText(0), QStringLiteral("ALFA FILIAL"));
    EXPECT_EQ(l->cbEmpresa->currentData().toInt(), 3);
    EXPECT_EQ(l->edCpfCnpj->text(), QStringLiteral("11.111.111/0001-11"));
    // The box stays hidden, yet its text follows the company chosen.
    EXPECT_TRUE(l->edCpfCnpj->isHidden());
    EXPECT_TRUE(l->btEntrar->isVisible());
    EXPECT_EQ(l->lbEmpresa->text(), QStringLiteral("Empresa"));
    escolher(l, 1);
    EXPECT_EQ(l->edCpfCnpj->text(), QStringLiteral("11.222.333/0001-81"));

    // Styles sorted; picking one is written at once.
    QStringList estilos;
    for (int i = 0; i < l->cbEstilo->count(); ++i)
        estilos << l->cbEstilo->itemText(i);
    QStringList ordenados = estilos;
    ordenados.sort(Qt::CaseInsensitive);
    EXPECT_EQ(estilos, ordenados);
    // The case is levelled because a style's own name and its entry in the list may differ in it,
    // as "fusion" and "Fusion" do.
    EXPECT_EQ(l->cbEstilo->currentText().toLower(), QApplication::style()->name().toLower());
    const int fusion = l->cbEstilo->findText(QStringLiteral("Fusion"));
    ASSERT_GE(fusion, 0);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex(), so the test
    // sends the signal itself.
    emit l->cbEstilo->activated(fusion);
    EXPECT_EQ(m_dm->Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("VCLSTYLE"), {}),
              QStringLiteral("Fusion"));
    // The window goes before the Tdm it refers to, and both go before the INI is changed for the
    // second opening.
    delete frmlogin;
    m_dm.reset();

    // No last company: the first in name order.
    ini(QStringLiteral("CODEMPRESA"), QStringLiteral("0"));
    l = abrir();
    // Code 0 matches no company, so the first entry, ALFA FILIAL with code 5, is selected.
    EXPECT_EQ(l->cbEmpresa->currentData().toInt(), 5);
}

// Follows a successful login from the key press to the main window's data. The company, user and
// connection values are compared with what the suite put into the databases, and the last check
// reads the access stamp over a separate connection, so the stamp must have been committed.
TEST_F(LoginTest, RoleLogsInAndTheMainWindowGetsTheSession) {
    Tfrmlogin* l = abrir();
    escolher(l, 1);
    entrarComo(l, s_papel, kSenhaCaixa);
    // Enter in the password box logs in.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() returns after the key has been handled, so the whole login has run and
    // frmprincipal can be checked at once.
    QApplication::sendEvent(l->edSenha, &enter);
    ASSERT_NE(frmprincipal, nullptr) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_TRUE(m_dialogs->Messages().isEmpty());
    EXPECT_FALSE(l->isVisible());
    // The hidden login window holds no window of the display (nor its painting buffer) while the main
    // window is up.
    EXPECT_EQ(l->windowHandle(), nullptr);
    EXPECT_TRUE(frmprincipal->isVisible());
    EXPECT_EQ(frmprincipal->windowTitle(), QStringLiteral("Talvex - Suporte: (11) 4000-1234"));
    // Two blanks count as no support text, so the title is the bare program name without the " -
    // Suporte: " part.
    EXPECT_EQ(Startup::MainWindowTitle(QStringLiteral("  ")), QStringLiteral("Talvex")); // no empty part
    EXPECT_EQ(frmprincipal->CodEmpresa, 1);
    EXPECT_EQ(frmprincipal->CpfCnpjEmpresa, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(frmprincipal->Usuario, s_papel);
    EXPECT_EQ(frmprincipal->Senha, kSenhaCaixa);
    EXPECT_EQ(frmprincipal->Grupo, QStringLiteral("user"));
    EXPECT_EQ(frmprincipal->CodVend, 4);
    EXPECT_EQ(frmprincipal->NameDB, s_work->name());
    EXPECT_EQ(frmprincipal->HostDB, s_work->server().host);
    EXPECT_EQ(frmprincipal->PortDB, s_work->server().port);
    // Draft printing stays on: the printouts take the window's dot-matrix filter.
    ASSERT_TRUE(frmprincipal->RLDraftFilter1);
    EXPECT_EQ(talvex::report::MainDraftFilter(), frmprincipal->RLDraftFilter1);
    // The Tdm started with the service login; after Entrar() its main connection runs under the
    // cashier's role.
    EXPECT_EQ(m_dm->ZConnectionDB->User, s_papel);
    EXPECT_TRUE(m_dm->TimerBD->isActive());
    ASSERT_EQ(m_dm->ZQEmpresa->RecordCount(), 1);
    EXPECT_EQ(m_dm->ZQEmpresa->FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
              QStringLiteral("BETA LTDA"));
    // The login writes the company back to the INI, where the next start finds it for the
    // preselection.
    EXPECT_EQ(m_dm->Ini->ReadInteger(QStringLiteral("SECAO"), QStringLiteral("CODEMPRESA"), 0), 1);
    EXPECT_EQ(m_dm->Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("CPF"), {}),
              QStringLiteral("11.222.333/0001-81"));
    // The last access is stamped although the group "user" may not change the user rows.
    EXPECT_TRUE(
        valorDB(QStringLiteral(R"(select "DATA_ULTIMO_ACESSO" from "CADUSER" where "NOME_USUARIO" = '%1')")
                    .arg(s_papel))
            .toDateTime()
            .isValid());
}

// The counterpart of the previous test's draft filter check: with the company's switch on, both
// the window's filter and the report module's reference to it must be empty.
TEST_F(LoginTest, ACompanyWithoutDraftPrintingReleasesTheDotMatrixFilter) {
    s_empresa->exec(
        QStringLiteral(R"(UPDATE "CADEMP" SET "DESATIVAR_IMPRESSAO_RASCUNHO" = true WHERE "CODEMP" = 1)"));
    Tfrmlogin* l = abrir();
    escolher(l, 1);
    entrarComo(l, s_papel, kSenhaCaixa);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(l->edSenha, &enter);
    // The switch is put back before the ASSERT below, which could leave the test early; the
    // company database is shared with the rest of the suite.
    s_empresa->exec(
        QStringLiteral(R"(UPDATE "CADEMP" SET "DESATIVAR_IMPRESSAO_RASCUNHO" = false WHERE "CODEMP" = 1)"));
    ASSERT_NE(frmprincipal, nullptr) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_FALSE(frmprincipal->RLDraftFilter1);
    EXPECT_FALSE(talvex::report::MainDraftFilter());
}

// The workstations' own service login, as the base schema makes it: it lists the companies and nothing more;
// from the login on, every session is the user's.
TEST_F(LoginTest, TheServiceLoginOnlyListsCompaniesAndTheUserWorksUnderItsOwnRole) {
    const auto& srv = s_work->server();
    ASSERT_FALSE(srv.serviceUser.isEmpty()) << "scripts/test-db exports the service login";
    // Were both logins the same, the refusals below would not describe the restricted one.
    ASSERT_NE(srv.serviceUser, srv.user);
    {
        auto servico = s_roles->conectar(srv.serviceUser, srv.servicePassword);
        // Tested on the role's own attributes: a superuser would pass the privilege checks, and
        // the other two attributes would let it make roles or databases.
        EXPECT_FALSE(servico
                         ->ExecSQLScalar(
                             QStringLiteral("select rolsuper or rolcreaterole or rolcreatedb from pg_roles "
                                            "where rolname = current_user"))
                         .toBool());
        servico->Rollback();
        // Each statement is one the service login must not be able to run: reading customers,
        // users and a mail password, inserting a group, and creating a role or a table.
        const QString recusas[] = {
            QStringLiteral(R"(select count(*) from "CADCLI")"),
            QStringLiteral(R"(select count(*) from "CADUSER")"),
            QStringLiteral(R"(select "SMTP_SENHA" from "CADCC")"),
            QStringLiteral(R"(insert into "CADGRUPO" ("CODGRUPO", "DESCRICAO") values (99, 'x'))"),
            QStringLiteral(R"(create role "%1")").arg(RolesDeTeste::nome(QStringLiteral("intruso"))),
            QStringLiteral(R"(create table "INTRUSO" (x int))"),
        };
        for (const QString& sql : recusas) {
            EXPECT_THROW(servico->ExecSQL(sql), ERUVeException) << sql.toStdString();
            // After an error PostgreSQL rejects further statements until the transaction is rolled
            // back. Without this the next statement would throw for that reason and prove nothing
            // about its own privilege.
            servico->Rollback();
        }
    }

    // The steps of abrir() are written out because that helper puts the server's own user into
    // LoginServico, while this test needs the restricted service login.
    m_dm = std::make_unique<Tdm>(m_ini);
    m_dm->LoginServico = {srv.serviceUser, srv.servicePassword};
    auto* l = new Tfrmlogin(*m_dm);
    l->show();
    l->Conectar();
    ASSERT_FALSE(l->FalhaConexao()) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_EQ(l->cbEmpresa->count(), 4) << m_dialogs->Messages().join(u'|').toStdString();
    escolher(l, 1);
    entrarComo(l, s_papel, kSenhaCaixa);
    // The login's own work logs nothing: the old-secrets pass skips what a plain user may not read whole.
    static QStringList avisos;
    avisos.clear();
    // A Qt message handler is a plain function pointer, so the lambda cannot capture and writes to
    // the static list. The previous handler is restored before the ASSERT, so a failed login does
    // not leave this one installed.
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
    const bool entrou = l->Entrar();
    qInstallMessageHandler(anterior);
    ASSERT_TRUE(entrou) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_TRUE(avisos.filter(QStringLiteral("segredos")).isEmpty()) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(m_dialogs->Messages().isEmpty()) << m_dialogs->Messages().join(u'|').toStdString();
    // session_user is the role that logged in and is not changed by SET ROLE. All three
    // connections must show the cashier, which proves that they were opened again and not merely
    // switched. The current_user check after the loop excludes a switched role on the main
    // connection.
    for (TDBConnection* c :
         {m_dm->ZConnectionDB.get(), m_dm->ZConnectionAUT.get(), m_dm->ZConnectionEMPRESA.get()}) {
        EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("select session_user")).toString(), s_papel)
            << c->Database.toStdString();
        c->Rollback();
    }
    EXPECT_EQ(m_dm->ZConnectionDB->ExecSQLScalar(QStringLiteral("select current_user")).toString(), s_papel);
    m_dm->ZConnectionDB->Rollback();
    EXPECT_EQ(m_dm->ZQEmpresa->FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
              QStringLiteral("BETA LTDA"));

    // A plain user reads the accounts and the invoice parameters, but none of their secrets.
    s_work->exec(QStringLiteral(R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "INATIVO", "SMTP_SENHA") )"
                                R"(VALUES (1, 'CONTA', false, 'protegida'))"));
    s_work->exec(
        QStringLiteral(R"(INSERT INTO "PARAM_NF" ("CODPARAM", "SENHA_API_NOSKEL") VALUES (1, 'protegida'))"));
    TDBConnection& db = *m_dm->ZConnectionDB;
    // The star queries belong here too: with privileges granted by column, select * needs every
    // column and fails on the secret one even though the others may be read.
    const QString segredos[] = {QStringLiteral(R"(select "SMTP_SENHA" from "CADCC")"),
                                QStringLiteral(R"(select * from "CADCC")"),
                                QStringLiteral(R"(select "SENHA_API_NOSKEL" from "PARAM_NF")"),
                                QStringLiteral(R"(select "SENHA_REFU" from "PARAM_NF")"),
                                QStringLiteral(R"(select "SENHA" from "CADCLI")"),
                                QStringLiteral(R"(select * from "CADCLI")")};
    for (const QString& sql : segredos) {
        try {
            db.ExecSQL(sql);
            ADD_FAILURE() << "a plain user read " << sql.toStdString();
        } catch (const EDatabaseError& e) {
            // The code 42501 is PostgreSQL's insufficient_privilege. Comparing it instead of the
            // text works in any server language, and a mistyped column, which has another code,
            // would not pass as a refusal.
            EXPECT_EQ(e.SqlState(), QStringLiteral("42501")) << e.Message().toStdString();
        }
        db.Rollback();
    }
    // The program's own query must open for the plain user and find the row, but without the
    // secret column. FindField() is used because it gives null for a field that is absent.
    m_dm->ZQParamNF->Open();
    EXPECT_EQ(m_dm->ZQParamNF->RecordCount(), 1);
    EXPECT_EQ(m_dm->ZQParamNF->FindField(QStringLiteral("SENHA_API_NOSKEL")), nullptr);
    // The people register, which reads the invoice parameters, opens on this login too.
    {
        // Built on the Tdm's own connection and queries, so the block ends its life before
        // ZQParamNF is closed and the transaction is rolled back.
        talvex::registers::PessoaDados pessoas(
            talvex::registers::SessaoDaConexao(*m_dm->ZConnectionDB), false,
            {m_dm->ZConnectionDB.get(), m_dm->ZQPessoa.get(), m_dm->ZQPessoaIndIntermed.get(),
             m_dm->ZQUpdate.get(), m_dm->ZQuery.get()});
        EXPECT_NO_THROW(pessoas.AbrirListas());
    }
    m_dm->ZQParamNF->Close();
    db.Rollback();
    // The rows are removed because the work database is shared and later tests count on these
    // tables being empty.
    s_work->exec(QStringLiteral(R"(DELETE FROM "CADCC"; DELETE FROM "PARAM_NF")"));
}

// Each refusal must leave the login window up, make no main window and give the operator a message
// in Portuguese. A wrong password and an unknown role get the same text, so the message does not
// tell whether the role exists.
TEST_F(LoginTest, EachRefusedLoginSaysWhatToDoAndKeepsTheWindow) {
    // A port where nothing listens: the lowest ephemeral ports of this host are taken only briefly.
    const QString semServidor = QStringLiteral("1");
    // chave and valor name one INI setting to spoil; an empty chave leaves the INI as it is, for
    // the cases where the typed user or password is at fault.
    struct Caso {
        const char* nome;
        QString usuario, senha, chave, valor;
        QString inicio; // the message starts so
    };
    const Caso casos[] = {
        {"wrong password",
         s_papel,
         QStringLiteral("errada"),
         {},
         {},
         QStringLiteral("Senha ou usuário inválido!")},
        {"unknown role",
         QStringLiteral("ninguem_%1").arg(QCoreApplication::applicationPid()),
         kSenhaCaixa,
         {},
         {},
         QStringLiteral("Senha ou usuário inválido!")},
        {"empty user", QString(), QString(), {}, {}, QStringLiteral("Informe o usuário e a senha.")},
        {"server down", s_papel, kSenhaCaixa, QStringLiteral("PORT"), semServidor,
         QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1:1.")
             .arg(s_work->server().host)},
        {"no such database", s_papel, kSenhaCaixa, QStringLiteral("CAMINHO"), QStringLiteral("nao_existe_29"),
         QStringLiteral("O banco de dados \"nao_existe_29\" não existe no servidor")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The window opens with good settings, so the company list is loaded and escolher() finds
        // its entry. The setting is spoilt after that, which moves the failure from the opening to
        // the login.
        Tfrmlogin* l = abrir();
        escolher(l, 1);
        if (!c.chave.isEmpty())
            ini(c.chave, c.valor); // read again by the login itself
        entrarComo(l, c.usuario, c.senha);
        m_dialogs->Answer(mrOk);
        EXPECT_FALSE(l->Entrar());
        ASSERT_FALSE(m_dialogs->Messages().isEmpty());
        // The messages add up over the cases, since m_dialogs lives for the whole test, so the
        // newest one is the one to read.
        const QString texto = m_dialogs->Messages().last();
        EXPECT_TRUE(texto.startsWith(c.inicio)) << texto.toStdString();
        // The server's own English text stays in the log.
        EXPECT_FALSE(texto.contains(QStringLiteral("FATAL")) || texto.contains(QStringLiteral("failed")))
            << texto.toStdString();
        EXPECT_EQ(frmprincipal, nullptr);
        EXPECT_TRUE(l->isVisible());
        delete frmlogin;
        m_dm.reset();
        // Writes a clean INI for the next case; otherwise PORT = 1 of the "server down" case would
        // still hold when "no such database" runs.
        SetUp();
    }

    // A company without a CPF/CNPJ on record cannot be entered by an ordinary role.
    Tfrmlogin* l = abrir();
    // Company 7 is ZETA, whose CPF is NULL. The user and password are right here, so the refusal
    // can come from the company alone.
    escolher(l, 7);
    entrarComo(l, s_papel, kSenhaCaixa);
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(l->Entrar());
    // The second line of the message is the SUPORTE number written by SetUp().
    EXPECT_EQ(m_dialogs->Messages().last(), QStringLiteral("Acesso não autorizado!\n(11) 4000-1234"));
    EXPECT_EQ(m_dialogs->Shown().back().title, QStringLiteral("Atenção"));
    EXPECT_EQ(frmprincipal, nullptr);
    EXPECT_TRUE(l->isVisible());
}

// Typing must work without a click first: the letters go to the user box, Enter moves to the
// password box, and the next letter lands there.
TEST_F(LoginTest, TheFirstKeystrokeLandsInTheUserBoxAndEnterMovesOn) {
    Tfrmlogin* l = abrir();
    QCoreApplication::processEvents();
    // No pop-up of the window is open to catch the keys or the first click.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(l->cbEmpresa->view()->isVisible());
    // Keys as the window system delivers them: to the window, which hands them to its focused control.
    QWindow* janela = l->windowHandle();
    ASSERT_NE(janela, nullptr);
    // The keys go to the QWindow and not to a line edit, so the focus decides who receives them;
    // sending them to edUsuario would pass even with the focus elsewhere.
    const auto teclar = [janela](Qt::Key k, const QString& t) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(janela, &press);
        QCoreApplication::sendEvent(janela, &release);
    };
    // Qt's letter key codes equal the upper-case characters: 'a' is sent as Qt::Key_A with the
    // text "a", and the box takes the text.
    for (const QChar ch : QStringLiteral("ana"))
        teclar(Qt::Key(ch.toUpper().unicode()), ch);
    EXPECT_EQ(l->edUsuario->text(), QStringLiteral("ana"));
    teclar(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(l->focusWidget(), l->edSenha);
    teclar(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(l->edSenha->text(), QStringLiteral("x"));
    // The user box is read again to show that the x went to one box only.
    EXPECT_EQ(l->edUsuario->text(), QStringLiteral("ana"));
}

// Companies 3 and 5 have the same CNPJ. An ordinary role that picks either one enters the first of
// them, while a superuser enters the one it picked.
TEST_F(LoginTest, SharedCnpjTakesTheFirstCompanyUnlessTheRoleIsASuperuser) {
    const bool superuser =
        valorDB(
            QStringLiteral("select rolsuper from pg_roles where rolname = '%1'").arg(s_work->server().user))
            .toBool();
    Tfrmlogin* l = abrir();
    escolher(l, 3);
    entrarComo(l, s_papel, kSenhaCaixa);
    ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
    // ALFA ME (3) was chosen, but ALFA FILIAL (5) comes first by name and has the same CNPJ, so 5
    // is entered.
    EXPECT_EQ(frmprincipal->CodEmpresa, 5);
    EXPECT_EQ(m_dm->IdEmpresa, 5);
    delete frmprincipal;
    delete frmlogin;
    m_dm.reset();
    // The first half has already run for any server; what follows needs a server user that is a
    // superuser.
    if (!superuser)
        GTEST_SKIP() << "the service role of this cluster is no superuser";

    // The superuser enters the company chosen, even one without a CPF/CNPJ, with its own password.
    l = abrir();
    escolher(l, 7);
    // Being a superuser does not replace the password: with a wrong one the login is refused.
    entrarComo(l, s_work->server().user, QStringLiteral("not-the-password"));
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(l->Entrar());
    EXPECT_EQ(m_dialogs->Messages().last(), QStringLiteral("Acesso não autorizado!\n(11) 4000-1234"));
    // The same window is used again after the refusal, so a failed attempt must not spoil the next
    // one.
    escolher(l, 3);
    entrarComo(l, s_work->server().user, s_work->server().password);
    ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
    // The choice stands this time: 3 and not 5, although the CNPJ is shared.
    EXPECT_EQ(frmprincipal->CodEmpresa, 3);
}

// The window is on screen before the server is tried: the connection follows its first paint (a failure is
// reported after it), and a login typed before that makes the connection first.
TEST_F(LoginTest, TheWindowPaintsBeforeTheServerIsReached) {
    // An event filter that notes how many messages had been shown at the window's first paint. The
    // starting -1 means not painted yet; once a count of 0 or more is stored, later paints leave
    // it alone. Events are passed on through the base class.
    class Pintura : public QObject {
    public:
        std::function<qsizetype()> mensagens;
        qsizetype aoPintar = -1; // messages shown by the first paint
    protected:
        bool eventFilter(QObject* alvo, QEvent* e) override {
            if (e->type() == QEvent::Paint && aoPintar < 0)
                aoPintar = mensagens();
            return QObject::eventFilter(alvo, e);
        }
    };
    ini(QStringLiteral("PORT"), QStringLiteral("1"));
    m_dialogs->Answer(mrOk);
    m_dm = std::make_unique<Tdm>(m_ini);
    m_dm->LoginServico = {s_work->server().user, s_work->server().password};
    // Built by hand because abrir() calls Conectar() at once, and here the window has to start the
    // connection by itself.
    auto* l = new Tfrmlogin(*m_dm);
    Pintura pintura;
    pintura.mensagens = [this] { return m_dialogs->Messages().size(); };
    // Installed before show(), so the first paint cannot be missed.
    l->installEventFilter(&pintura);
    l->show();
    // Showing the window has not tried the server yet; the attempt needs the event loop, which the
    // loop below runs for up to ten seconds.
    EXPECT_FALSE(l->FalhaConexao());
    QDeadlineTimer limite(10000);
    while (!l->FalhaConexao() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(l->FalhaConexao());
    // 0 means the window was painted before the error appeared; 1 would mean the message came
    // first, and -1 that there was no paint at all.
    EXPECT_EQ(pintura.aoPintar, 0);
    ASSERT_EQ(m_dialogs->Messages().size(), 1);
    EXPECT_TRUE(
        m_dialogs->Messages().first().startsWith(QStringLiteral("Erro de conexão ao banco de dados.")));
    delete frmlogin;
    m_dm.reset();

    ini(QStringLiteral("PORT"), QString::number(s_work->server().port));
    m_dm = std::make_unique<Tdm>(m_ini);
    m_dm->LoginServico = {s_work->server().user, s_work->server().password};
    l = new Tfrmlogin(*m_dm);
    l->show();
    // No events are processed between show() and Entrar(), so the list is still empty and Entrar()
    // has to make the connection and load the four companies itself.
    EXPECT_EQ(l->cbEmpresa->count(), 0);
    entrarComo(l, s_work->server().user, s_work->server().password);
    ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_EQ(l->cbEmpresa->count(), 4);
}

// Separates two failures: without the server FalhaConexao() is true, whereas a missing company
// database gives a message and an empty list but leaves FalhaConexao() false.
TEST_F(LoginTest, UnreachableServerEndsTheRunAndAMissingCompanyListIsReported) {
    ini(QStringLiteral("PORT"), QStringLiteral("1"));
    m_dialogs->Answer(mrOk);
    Tfrmlogin* l = abrir();
    EXPECT_TRUE(l->FalhaConexao());
    ASSERT_EQ(m_dialogs->Messages().size(), 1);
    EXPECT_TRUE(m_dialogs->Messages().first().startsWith(
        QStringLiteral(
            "Erro de conexão ao banco de dados.\nNão foi possível conectar ao servidor de banco de "
            "dados %1:1.")
            .arg(s_work->server().host)))
        << m_dialogs->Messages().first().toStdString();
    delete frmlogin;
    m_dm.reset();

    // The company list is named as the file names it.
    ini(QStringLiteral("PORT"), QString::number(s_work->server().port));
    ini(QStringLiteral("EMPRESA"), QStringLiteral("_nao_existe"));
    m_dialogs->Answer(mrOk);
    l = abrir();
    EXPECT_FALSE(l->FalhaConexao());
    EXPECT_TRUE(m_dialogs->Messages().last().startsWith(QStringLiteral(
        "Erro ao conectar na base de dados EMPRESA_nao_existe!\nO banco de dados \"EMPRESA_nao_existe\" não "
        "existe")))
        << m_dialogs->Messages().last().toStdString();
    // The window stays usable without companies: the list is empty and nothing crashes on it.
    EXPECT_EQ(l->cbEmpresa->count(), 0);
}

TEST_F(LoginTest, ASilentServerGivesTheTimeOutMessageWithinTheSetting) {
    // Accepts connections (the kernel does) and never answers.
    const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(escuta, 8), 0);
    socklen_t n = sizeof a;
    // The address was bound with port 0, so the system picked a free one. getsockname() reads it
    // back in network byte order, hence the ntohs() wherever it is used.
    ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n), 0);
    ini(QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
    ini(QStringLiteral("PORT"), QString::number(ntohs(a.sin_port)));
    ini(QStringLiteral("TIMEOUT_CONEXAO"), QStringLiteral("2"));
    m_dialogs->Answer(mrOk);
    QElapsedTimer relogio;
    relogio.start();
    Tfrmlogin* l = abrir();
    // Conectar() runs inside abrir(), so the elapsed time covers the whole wait: about 2 x 2 = 4
    // seconds against the limit of 8.
    const qint64 ms = relogio.elapsed();
    ::close(escuta);
    EXPECT_TRUE(l->FalhaConexao());
    EXPECT_LT(ms, 8000); // two connections of the window, two seconds each, and some slack
    ASSERT_FALSE(m_dialogs->Messages().isEmpty());
    EXPECT_TRUE(m_dialogs->Messages().first().contains(
        QStringLiteral("O servidor 127.0.0.1:%1 não respondeu em 2 segundos.").arg(ntohs(a.sin_port))))
        << m_dialogs->Messages().first().toStdString();
}

// Opening the login window must bring an older database up to date. The test drops columns and a
// function from databases of its own, opens the window and looks for them in the catalogue.
TEST_F(LoginTest, CreationAddsTheMissingUserAndCompanyColumns) {
    // These two databases belong to this test, so the dropped columns do not affect the shared
    // ones.
    TestDatabase velho(QStringLiteral("login-old"));
    auto empresaVelha = TestDatabase::named(QStringLiteral("EMPRESA") + s_suffix + QStringLiteral("_v"));
    velho.exec(
        QStringLiteral(R"(ALTER TABLE "CADUSER" DROP COLUMN "CODCLI", DROP COLUMN "SOMENTE_LOCACAO")"));
    velho.exec(QStringLiteral(R"(ALTER TABLE "CADUSER" DROP COLUMN "IMPRIMIR_RECIBO")"));
    velho.exec(QStringLiteral(R"(ALTER TABLE "CADCIDADE" DROP COLUMN "ALIQ_ISS")"));
    velho.exec(QStringLiteral("DROP FUNCTION talvex_registrar_acesso(integer)"));
    // CAMINHO holds the work database's name and EMPRESA the suffix of the company database, so
    // both have to point to the old pair before abrir() reads them.
    ini(QStringLiteral("CAMINHO"), velho.name());
    ini(QStringLiteral("EMPRESA"), s_suffix + QStringLiteral("_v"));
    abrir();
    EXPECT_TRUE(m_dialogs->Messages().isEmpty()) << m_dialogs->Messages().join(u'|').toStdString();
    // Lists a table's columns from information_schema. The name is compared as stored, so it has
    // to be given in the upper case of the quoted table names.
    auto colunas = [](const TestDatabase& db, const QString& tabela) {
        QSqlDatabase c = db.open(QStringLiteral("cols-") + db.name());
        QSqlQuery q(c);
        q.prepare(QStringLiteral("select column_name from information_schema.columns where table_name = ?"));
        q.addBindValue(tabela);
        q.exec();
        QStringList nomes;
        while (q.next())
            nomes << q.value(0).toString();
        return nomes;
    };
    const QStringList user = colunas(velho, QStringLiteral("CADUSER"));
    // CODCLI, SOMENTE_LOCACAO and IMPRIMIR_RECIBO were dropped above and must be back; the other
    // two were not dropped and simply have to be there.
    for (const char* c :
         {"CODCLI", "IMPRIMIR_RECIBO", "ESTORNAR_PARCELA", "SOMENTE_DESPESAS", "SOMENTE_LOCACAO"})
        EXPECT_TRUE(user.contains(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(colunas(velho, QStringLiteral("CADCIDADE")).contains(QStringLiteral("ALIQ_ISS")));
    {
        QSqlDatabase c = velho.open(QStringLiteral("func-") + velho.name());
        QSqlQuery q(c);
        // to_regprocedure() gives NULL for an unknown function instead of raising an error, so a
        // missing function shows as false in the row.
        ASSERT_TRUE(
            q.exec(QStringLiteral("select to_regprocedure('talvex_registrar_acesso(integer)') is not null")));
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toBool()) << "the last-access stamp of the login";
    }
    const QStringList emp = colunas(*empresaVelha, QStringLiteral("CADEMP"));
    EXPECT_TRUE(emp.contains(QStringLiteral("IP_SERVER_WPP")));
    EXPECT_TRUE(emp.contains(QStringLiteral("PATH_FILES")));
    // The two local databases go out of scope before TearDown() runs, so the window and the Tdm,
    // which are connected to them, have to go here.
    delete frmlogin;
    m_dm.reset();
}

// Without settings for the version database no connection is started. Once they are stored,
// opening the login window starts one that is waited for separately.
TEST_F(LoginTest, VersionDatabaseIsReachedOnlyWhenItIsSetUp) {
    Tfrmlogin* l = abrir();
    EXPECT_FALSE(TConectaBDRemoto::EmAndamento());
    EXPECT_FALSE(m_dm->FDConnectionKv->Connected());
    delete l;
    m_dm.reset();
    if (!TConectaBDRemoto::ComputadorConectado())
        GTEST_SKIP() << "no network interface up";

    {
        TIniFile f(m_ini);
        // The version database is simply the suite's work database, reached with the server's own
        // user.
        TConfigBDRemoto::Gravar(f, {s_work->server().host, s_work->server().port, s_work->name(),
                                    s_work->server().user, s_work->server().password});
    }
    QFile arquivo(m_ini);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The raw bytes of the INI are searched, so the password must not stand there in plain text
    // under any key.
    EXPECT_FALSE(arquivo.readAll().contains(s_work->server().password.toUtf8()));
    abrir();
    // The connection is made beside the login, so the test waits for it, up to 15 seconds, before
    // looking at its state.
    EXPECT_TRUE(TConectaBDRemoto::Aguardar(15000));
    EXPECT_TRUE(m_dm->FDConnectionKv->Connected());
    EXPECT_EQ(m_dm->FDConnectionKv->Database, s_work->name());
}

// --- main window ------------------------------------------------------------------------------------------

class PrincipalTest : public LoginTest {
protected:
    // Starts each test with the cashier logged in and the main window open. The page view hook is
    // set after the login, so vistas begins empty and holds entries of the form user|page|title.
    void SetUp() override {
        LoginTest::SetUp();
        Tfrmlogin* l = abrir();
        escolher(l, 1);
        entrarComo(l, s_papel, kSenhaCaixa);
        ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
        p = frmprincipal;
        p->OnPageView = [this](const QString& u, const QString& pagina, const QString& titulo) {
            vistas << u + u'|' + pagina + u'|' + titulo;
        };
    }
    // The start tab counts too, so 1 means that no screen is open and the first screen is tab 1.
    int abas() const { return p->TDI->PageControl()->count(); }
    Tfrmprincipal* p = nullptr;
    QStringList vistas;
};

// Four permission states are tried: 'N' refuses, while 'S', an empty value and no row at all let
// the entry open. The values come from the UPDATE in SetUpTestSuite().
TEST_F(PrincipalTest, GateRefusesOnlyARowWithInterfaceN) {
    ASSERT_EQ(abas(), 1);
    EXPECT_EQ(p->TDI->PageControl()->tabText(0), QStringLiteral("Início"));

    // "N": refused, nothing opened or recorded.
    m_dialogs->Answer(mrOk);
    p->Acao(QStringLiteral("ActionVendas"))->trigger();
    EXPECT_EQ(m_dialogs->Messages().last(),
              QStringLiteral("Usuário sem permissão para acessar este recurso!"));
    EXPECT_EQ(abas(), 1);
    EXPECT_TRUE(vistas.isEmpty());

    // "S" opens, once per class.
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    // Two triggers give one tab more: the second goes to the screen already open. It is still
    // recorded as a page view, which is why Clientes appears twice below.
    EXPECT_EQ(abas(), 2);
    EXPECT_EQ(p->TDI->PageControl()->tabText(1), QStringLiteral("Clientes"));
    // Empty value and no row at all proceed too.
    p->Acao(QStringLiteral("ActionCadProd"))->trigger();
    p->Acao(QStringLiteral("ActionRotas"))->trigger();
    EXPECT_EQ(abas(), 4);
    // Still the one message of the refused Saídas entry, so the other entries opened without any.
    EXPECT_EQ(m_dialogs->Messages().size(), 1);
    EXPECT_EQ(vistas, (QStringList{s_papel + QStringLiteral("|CadastroClientes|Clientes"),
                                   s_papel + QStringLiteral("|CadastroClientes|Clientes"),
                                   s_papel + QStringLiteral("|CadastroProdutos|Produtos"),
                                   s_papel + QStringLiteral("|CadastrosRotas|Cadastros")}));
}

TEST_F(PrincipalTest, AScreenThatCannotBeMadeSaysSoAndTheProgramGoesOn) {
    // Replaces the Rotas screen by one that throws. The registry outlives the window, so the good
    // screen is registered again before the first ASSERT, which could end the test early.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmRotas"), FormClass<TelaQueFalha>());
    m_dialogs->Answer(mrOk);
    p->Acao(QStringLiteral("ActionRotas"))->trigger();
    // Delivers what the failed opening posted, so the tab count below is taken after the
    // placeholder tab has gone.
    QCoreApplication::sendPostedEvents();
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmRotas"), FormClass<TelaRotas>());
    ASSERT_EQ(m_dialogs->Messages().size(), 1);
    EXPECT_TRUE(m_dialogs->Messages().last().startsWith(QStringLiteral("Não foi possível abrir a tela")))
        << m_dialogs->Messages().last().toStdString();
    // The server's text stays out of the message; the "Carregando..." tab goes, nothing is recorded.
    EXPECT_FALSE(m_dialogs->Messages().last().contains(QStringLiteral("permission denied")));
    EXPECT_EQ(abas(), 1);
    EXPECT_TRUE(vistas.isEmpty());
    // The same entry opens once the screen can be made.
    p->Acao(QStringLiteral("ActionRotas"))->trigger();
    // The action still works after the failure: the start tab and Rotas make 2.
    EXPECT_EQ(abas(), 2);
}

TEST_F(PrincipalTest, EntriesWithoutTheirScreenAreGreyedOutAndOpenNothing) {
    struct Caso {
        const char* acao;
        bool disponivel;
    };
    // Registered by this suite: Saídas, Clientes, Produtos, Rotas; not in this build: SPED. (The screen
    // walk of the same executable registers every screen the program has, so only entries that no screen of
    // the program serves can be checked here.)
    for (const Caso& c : {Caso{"ActionVendas", true}, Caso{"ActionCadCli", true}, Caso{"ActionRotas", true},
                          Caso{"ActionSPED", false}}) {
        QAction* a = p->Acao(QString::fromLatin1(c.acao));
        ASSERT_NE(a, nullptr) << c.acao;
        EXPECT_EQ(a->isEnabled(), c.disponivel) << c.acao;
        EXPECT_EQ(a->toolTip() == QStringLiteral("Disponível em breve"), !c.disponivel) << c.acao;
    }
    // Triggering a disabled QAction does nothing, so no tab opens and no page view is recorded.
    p->Acao(QStringLiteral("ActionSPED"))->trigger();
    EXPECT_EQ(abas(), 1);
    EXPECT_TRUE(vistas.isEmpty());
    // An entry made outside the menu table follows the same rule.
    QAction extra(QStringLiteral("Extra"));
    MarcarDisponibilidade(&extra, false);
    EXPECT_FALSE(extra.isEnabled());
    EXPECT_EQ(extra.toolTip(), QStringLiteral("Disponível em breve"));
}

// A session left idle in a transaction holds back the server's clean-up, so reading must not leave
// one open. The event loop ends transactions that only read, but must leave one that wrote.
TEST_F(PrincipalTest, AnIdleLoggedInProgramHoldsNoOpenTransaction) {
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    p->AplicarPermissaoView();
    // A few rounds of the event loop let the posted work, such as the ending of read transactions,
    // take place before the server is asked.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QSqlDatabase db = s_work->open(QStringLiteral("login-atividade"));
    QSqlQuery q(db);
    // The view is read over another connection, and for both the work and the company database.
    // The trailing % also matches the state "idle in transaction (aborted)".
    q.prepare(QStringLiteral("select count(*) from pg_stat_activity where datname in (?, ?) "
                             "and state like 'idle in transaction%'"));
    q.addBindValue(s_work->name());
    q.addBindValue(QStringLiteral("EMPRESA") + s_suffix);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Work that wrote (it holds a transaction id) waits for its commit or rollback.
    m_dm->ZConnectionDB->ExecSQLScalar(QStringLiteral("select txid_current()"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_dm->ZConnectionDB->InTransaction());
    m_dm->ZConnectionDB->Rollback();
}

// The quote entry: the older search with its entry screen on the company's quote layout 1 (the default), the
// newer desk on layout 2; the page view is the same either way.
TEST_F(PrincipalTest, TheQuoteEntryOpensTheOlderPairOnLayoutOneAndTheDeskOnLayoutTwo) {
    struct Caso {
        int layout;
        bool antigo; // the older search, else the desk
    };
    // Layout 1 comes back after 2, so the test also shows that the choice is made anew at each
    // opening and does not stick.
    for (const Caso& c : {Caso{1, true}, Caso{2, false}, Caso{1, true}}) {
        SCOPED_TRACE(c.layout);
        s_empresa->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "LAYOUT_ORCAMENTO" = %1)").arg(c.layout));
        // ZQEmpresa still holds the row read at login; it has to be reopened to see the changed
        // layout.
        m_dm->ZQEmpresa->Close();
        m_dm->ZQEmpresa->Open();
        p->Acao(QStringLiteral("ActionOrc"))->trigger();
        ASSERT_EQ(abas(), 2);
        QWidget* tela = p->TDI->Formulario(1);
        EXPECT_EQ(dynamic_cast<TelaOrcamentos*>(tela) != nullptr, c.antigo);
        EXPECT_EQ(dynamic_cast<TelaOrcamentosL2*>(tela) != nullptr, !c.antigo);
        // Closing the tab brings the count back to 1, which the next round's check for 2 tabs
        // relies on.
        p->TDI->FecharAba(1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(vistas.size(), 3);
    for (const QString& v : vistas)
        EXPECT_EQ(v, s_papel + QStringLiteral("|OperacionalOrçamentos|Orçamentos"));
    // Puts back the default layout, as the company database is shared by the suite.
    s_empresa->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "LAYOUT_ORCAMENTO" = 1)"));
}

// With a screen open, close() is refused and the timer and connection stay up. With the screens
// closed it ends the timer, the connections and both windows.
TEST_F(PrincipalTest, RefusesToCloseWhileScreensAreOpen) {
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    ASSERT_EQ(abas(), 2);
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(p->close());
    EXPECT_EQ(m_dialogs->Messages().last(), QStringLiteral("Feche todas as abas antes de sair!"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(m_dm->TimerBD->isActive());
    EXPECT_TRUE(m_dm->ZConnectionDB->Connected());

    p->TDI->Fechar(true);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(abas(), 1);
    // A QPointer turns null when its object is destroyed, so it can be asked after the deletion,
    // when the raw pointer p would dangle.
    QPointer<Tfrmprincipal> guarda(p);
    EXPECT_TRUE(p->close());
    EXPECT_FALSE(m_dm->TimerBD->isActive());
    EXPECT_FALSE(m_dm->ZConnectionDB->Connected());
    EXPECT_FALSE(m_dm->ZConnectionEMPRESA->Connected());
    EXPECT_EQ(frmlogin, nullptr); // freed with the main window
    // Objects released with deleteLater() are not freed by a plain sendPostedEvents() outside an
    // event loop, so the deferred deletions are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
}

// The run's usage reports reach the collection address the installation names, with a pseudonym in place
// of the user name, and the session's end arrives before the program is gone.
TEST_F(LoginTest, UsageReportsCarryAPseudonymAndTheSessionEnd) {
    talvex::test::AnalyticsSimulado coletor;
    entrarComAnalytics(coletor);
    // The assertion inside the helper does not stop this test, so it is checked here before
    // frmprincipal is used.
    ASSERT_FALSE(HasFatalFailure());
    Tfrmprincipal* p = frmprincipal;
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    p->TDI->Fechar(true);
    QCoreApplication::sendPostedEvents();
    // The hits are read after the close, so the End event must have arrived by the time close()
    // returns.
    ASSERT_TRUE(p->close());
    QStringList vistos, acoes;
    // A hit is a list of name and value pairs. Each value is searched for the user name regardless
    // of case, so it may not slip through in a page, a title or any other field.
    for (const auto& hit : coletor.hits())
        for (const auto& [nome, valor] : hit) {
            EXPECT_FALSE(valor.contains(s_papel, Qt::CaseInsensitive)) << nome.toStdString();
            if (nome == QStringLiteral("dp"))
                vistos << valor;
            if (nome == QStringLiteral("ea"))
                acoes << valor;
            if (nome == QStringLiteral("dh"))
                EXPECT_TRUE(valor.startsWith(QStringLiteral("u-")));
        }
    EXPECT_TRUE(vistos.contains(QStringLiteral("CadastroClientes")));
    EXPECT_TRUE(acoes.contains(QStringLiteral("Start")));
    EXPECT_TRUE(acoes.contains(QStringLiteral("End")));
}

// The single row of "PERMISSAO_INTERFACE" switches entries for the whole installation, apart from
// the user's own permissions. It is tried without a row and then with a mixture of 'N' and 'S'.
TEST_F(PrincipalTest, InstallationSwitchesDisableEntries) {
    // No row: every entry this build can open is on, WhatsApp off.
    p->AplicarPermissaoView();
    EXPECT_FALSE(p->Acao(QStringLiteral("actWhatsApp"))->isEnabled());
    for (const TAcaoMenu& a : p->Acoes())
        if (a.Nome != QStringLiteral("actWhatsApp"))
            EXPECT_EQ(a.Action->isEnabled(), p->Disponivel(a.Nome)) << a.Nome.toStdString();

    s_work->exec(
        QStringLiteral(R"(INSERT INTO "PERMISSAO_INTERFACE" ("CADASTRO_CLIENTE", "CADASTRO_PRODUTO", )"
                       R"("OPERACIONAL_SAIDA", "INTEGRACOES_WHATSAPP") VALUES ('N', 'N  ', 'S', 'S'))"));
    p->AplicarPermissaoView();
    // The row has done its work once AplicarPermissaoView() has read it; it is removed at once
    // because the database is shared.
    s_work->exec(QStringLiteral(R"(DELETE FROM "PERMISSAO_INTERFACE")"));
    EXPECT_FALSE(p->Acao(QStringLiteral("ActionCadCli"))->isEnabled());
    EXPECT_FALSE(p->Acao(QStringLiteral("ActionCadProd"))->isEnabled()); // trailing blanks do not count
    EXPECT_TRUE(p->Acao(QStringLiteral("ActionVendas"))->isEnabled());
    // "S" turns WhatsApp on only where its window is part of the build.
    EXPECT_EQ(p->Acao(QStringLiteral("actWhatsApp"))->isEnabled(),
              p->Disponivel(QStringLiteral("actWhatsApp")));
    // A disabled entry cannot run.
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    // ActionCadCli opens a tab for this user in other tests, so the count of 1 is due to the
    // installation switch.
    EXPECT_EQ(abas(), 1);
}

// Builds the main window directly, without a login or a Tdm, so the menu can be checked per
// edition without a database.
TEST(PrincipalMenu, EditionsAndWidthShapeTheMenu) {
    Tfrmprincipal talvex(nullptr, QStringLiteral("Talvex"));
    EXPECT_EQ(talvex.BotoesCategoria(QStringLiteral("Cadastros")),
              (QStringList{QStringLiteral("Clientes"), QStringLiteral("Fornecedores"),
                           QStringLiteral("Colaboradores"), QStringLiteral("Produtos"),
                           QStringLiteral("Financeiro"), QStringLiteral("Mesas"), QStringLiteral("Rotas"),
                           QStringLiteral("Veículos")}));
    EXPECT_FALSE(talvex.BotoesCategoria(QStringLiteral("Operacional")).contains(QStringLiteral("Produção")));
    EXPECT_EQ(talvex.BotoesCategoria(QStringLiteral("Fiscal")).at(4), QStringLiteral("C&FOP"));
    EXPECT_EQ(talvex.BotoesCategoria(QStringLiteral("Integrações")), QStringList{QStringLiteral("WhatsApp")});

    Tfrmprincipal dunmar(nullptr, QStringLiteral("Dunmar"));
    // This edition leaves out Fornecedores, Mesas, Rotas and Veículos. The check of ActionRotas
    // below shows that the action still exists when its button is not in the menu.
    EXPECT_EQ(dunmar.BotoesCategoria(QStringLiteral("Cadastros")),
              (QStringList{QStringLiteral("Clientes"), QStringLiteral("Colaboradores"),
                           QStringLiteral("Produtos"), QStringLiteral("Financeiro")}));
    EXPECT_TRUE(dunmar.BotoesCategoria(QStringLiteral("Operacional")).contains(QStringLiteral("Produção")));
    EXPECT_NE(dunmar.Acao(QStringLiteral("ActionRotas")), nullptr);

    // The menu closes below 640 pixels and opens again above; the toggle flips it.
    dunmar.setWindowState(Qt::WindowNoState);
    // A hidden widget gets its resize event when it is shown, so the events are processed after
    // show() and after each later resize before the menu's state is read.
    dunmar.resize(600, 400);
    dunmar.show();
    QCoreApplication::processEvents();
    dunmar.resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dunmar.MenuAberto());
    dunmar.resize(900, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dunmar.MenuAberto());
    // At 900 pixels the width alone would keep the menu open, so the closing comes from the
    // toggle.
    dunmar.OcultarSplit();
    EXPECT_FALSE(dunmar.MenuAberto());
    dunmar.hide();
}

} // namespace

// With the ordering app in use, the main window logs in to it with the invoice parameters' user and
// protected password at the address they name: a user whose group reads the password gets the token; a plain
// user, who may not read it, is told the login failed.
TEST_F(LoginTest, WithTheOrderingAppTheMainWindowLogsInWithTheInvoiceParametersUser) {
    QDir().mkpath(m_dir.filePath(QStringLiteral("pki")));
    const auto pki = talvex::test::makeTestPki(m_dir.filePath(QStringLiteral("pki")));
    // The simulated app answers over TLS with a certificate of the authority made here, so the
    // program has to be told of that authority in Config_API.Ini, next to its own INI.
    talvex::test::AppPedidosSimulado app(pki.serverCertFile, pki.serverKeyFile);
    {
        // The extra authority of the app's server, in the program's folder.
        TIniFile config(m_dir.filePath(QStringLiteral("Config_API.Ini")));
        config.WriteString(QStringLiteral("Config"), QStringLiteral("CA_File"), pki.caFile);
    }
    // The protected value is bound to its table and column, so it has to be made with the same
    // binding the program uses to read SENHA_API_NOSKEL.
    const QString senhaProtegida =
        ProtectSetting(QStringLiteral("s3nh@"), TProtectBinding::Column(QStringLiteral("PARAM_NF"),
                                                                        QStringLiteral("SENHA_API_NOSKEL")));
    s_work->exec(
        QStringLiteral(R"(INSERT INTO "PARAM_NF" ("CODPARAM", "USA_API_NOSKEL", "USUARIO_API_NOSKEL", )"
                       R"("SENHA_API_NOSKEL", "URL_API_NOSKEL") VALUES (1, true, 'loja', '%1', '%2'))")
            .arg(senhaProtegida, app.base()));
    // Deletes the row on every way out of the test, including an ASSERT that returns early; the
    // work database is shared.
    struct Limpar {
        ~Limpar() { LoginTest::s_work->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF")")); }
    } limpar;
    const QString gerente = s_roles->lembrar(QStringLiteral("gerente"));
    const QString senhaGerente = QStringLiteral("G3rente!2026");
    talvex::test::usuarioPelaTela(*s_roles, QStringLiteral("login_adm_app"), gerente, senhaGerente,
                                  QStringLiteral("admin"));
    ASSERT_FALSE(HasFatalFailure());

    struct Caso {
        const char* nome;
        QString usuario, senha;
        bool token;
    };
    // Both users log in to the program itself; the cases differ in whether the database lets them
    // read the protected password.
    for (const Caso& c : {Caso{"administrator", gerente, senhaGerente, true},
                          Caso{"plain user", s_papel, kSenhaCaixa, false}}) {
        SCOPED_TRACE(c.nome);
        // The simulated app keeps its requests over both cases, so the count before the login is
        // what shows that this login sent exactly one.
        const size_t antes = app.pedidos().size();
        Tfrmlogin* l = abrir();
        escolher(l, 1);
        entrarComo(l, c.usuario, c.senha);
        ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
        ASSERT_NE(frmprincipal->Autenticar_API, nullptr);
        TAuthentication& a = *frmprincipal->Autenticar_API;
        // Only the refused case shows a message box, so an answer is queued for that one alone.
        if (!c.token)
            m_dialogs->Answer(mrOk);
        // The login to the app runs on its own, so the test waits up to ten seconds for it to
        // finish before reading the token.
        ASSERT_TRUE(a.AguardarLogin(10000));
        QCoreApplication::sendPostedEvents(); // the failure reaches the operator on the main thread
        const auto pedidos = app.pedidos();
        ASSERT_EQ(pedidos.size(), antes + 1);
        EXPECT_EQ(pedidos.back().caminho, "/v1/authorization");
        const QJsonObject corpo =
            QJsonDocument::fromJson(QByteArray::fromStdString(pedidos.back().corpo)).object();
        EXPECT_EQ(corpo.value(QStringLiteral("usuario")).toString(), QStringLiteral("loja"));
        if (c.token) {
            // The app received the clear password, so the protected column was read and opened
            // again on the way.
            EXPECT_EQ(corpo.value(QStringLiteral("senha")).toString(), QStringLiteral("s3nh@"));
            EXPECT_EQ(a.Token(), QStringLiteral("tok-123"));
            EXPECT_TRUE(m_dialogs->Messages().isEmpty()) << m_dialogs->Messages().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(a.Token().isEmpty());
            ASSERT_FALSE(m_dialogs->Messages().isEmpty());
            EXPECT_TRUE(m_dialogs->Messages().last().startsWith(QStringLiteral("Aplicativo de pedidos: ")))
                << m_dialogs->Messages().last().toStdString();
            // The message to the operator must not give away the app's password.
            EXPECT_FALSE(m_dialogs->Messages().last().contains(QStringLiteral("s3nh@")));
        }
        delete frmprincipal;
        delete frmlogin;
        m_dm.reset();
    }
}

// The print events of the report screens, the sales-by-product report and the receivables and payables
// lists reach the collection address as events; once the main window has ended the session they send
// nothing.
TEST_F(LoginTest, PrintEventsAreRecordedWhileTheSessionLasts) {
    talvex::test::AnalyticsSimulado coletor;
    entrarComAnalytics(coletor);
    ASSERT_FALSE(HasFatalFailure());
    talvex::reports::RegistrarUsoRelatorio(QStringLiteral("Vendas por Vendedor"));
    // The hook belongs to the sales module and is set from outside; calling an empty std::function
    // would throw, so it is checked first.
    ASSERT_TRUE(talvex::sales::OnEventoUso);
    talvex::sales::OnEventoUso(QStringLiteral("Relatório"), QStringLiteral("Imprimir"),
                               QStringLiteral("Vendas por Produto"));
    talvex::finance::RegistrarUsoLista(QStringLiteral("Recebimentos"), 2);
    talvex::finance::RegistrarUsoLista(QStringLiteral("Pagamentos"), 0);
    // Closing ends the session. The two calls after it must leave no trace, which the exact
    // comparison at the end proves.
    ASSERT_TRUE(frmprincipal->close());
    talvex::reports::RegistrarUsoRelatorio(QStringLiteral("Depois do Fim"));
    talvex::finance::RegistrarUsoLista(QStringLiteral("Recebimentos"), 1);

    QStringList eventos;
    for (const auto& hit : coletor.hits()) {
        // The pairs become a map for lookup by name; a name the hit does not carry reads as an
        // empty string.
        QMap<QString, QString> p;
        for (const auto& [nome, valor] : hit)
            p.insert(nome, valor);
        // The Start and End events of the session itself are left out, so what remains are the
        // print events.
        if (p.value(QStringLiteral("t")) == QStringLiteral("event") &&
            p.value(QStringLiteral("ec")) != QStringLiteral("Session"))
            eventos << QStringList{p.value(QStringLiteral("ec")), p.value(QStringLiteral("ea")),
                                   p.value(QStringLiteral("el")), p.value(QStringLiteral("ev"))}
                           .join(u'|');
    }
    // Sorted so that the comparison does not depend on the order in which the hits arrived.
    eventos.sort();
    // The number given to RegistrarUsoLista() ends up last: "Recebimentos" with 2 becomes
    // Recebimentos|Imprimir|Relatório|2. The two report events were sent without a number and
    // carry 0.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("Pagamentos|Imprimir|Relatório|0"),
                                    QStringLiteral("Recebimentos|Imprimir|Relatório|2"),
                                    QStringLiteral("Relatório|Imprimir|Vendas por Produto|0"),
                                    QStringLiteral("Relatório|Imprimir|Vendas por Vendedor|0")}));
}
