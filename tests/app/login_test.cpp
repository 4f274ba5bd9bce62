#include "app/conecta_bd_remoto.h"
#include "app/login.h"
#include "app/principal.h"
#include "data/tdm.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using talvex::test::TestDatabase;

namespace {

const QString kSenhaCaixa = QStringLiteral("Caixa#2026-teste");

class TelaSaidas : public QWidget {
public:
    explicit TelaSaidas(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Saídas")); }
};
class TelaClientes : public QWidget {
public:
    explicit TelaClientes(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Clientes")); }
};

class LoginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_work = std::make_unique<TestDatabase>(QStringLiteral("login"));
        s_suffix = QStringLiteral("_login_%1").arg(QCoreApplication::applicationPid());
        s_empresa = TestDatabase::named(QStringLiteral("EMPRESA") + s_suffix);
        s_papel = QStringLiteral("caixa_%1").arg(QCoreApplication::applicationPid());
        // Two companies share a CNPJ; ZETA has none.
        s_empresa->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES )"
                                       R"((1, 'BETA LTDA', '11.222.333/0001-81'), )"
                                       R"((3, 'ALFA ME', '11.111.111/0001-11'), )"
                                       R"((5, 'ALFA FILIAL', '11.111.111/0001-11'), (7, 'ZETA', NULL))"));
        s_work->exec(
            QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER PASSWORD '%2'").arg(s_papel, kSenhaCaixa));
        s_work->exec(QStringLiteral(R"(GRANT SELECT, UPDATE ON "CADUSER" TO %1)").arg(s_papel));
        s_work->exec(
            QStringLiteral(R"(GRANT SELECT ON "CADPERMISSAO", "PERMISSAO_INTERFACE" TO %1)").arg(s_papel));
        s_empresa->exec(QStringLiteral(R"(GRANT SELECT ON "CADEMP" TO %1)").arg(s_papel));
        s_work->exec(
            QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                           R"(VALUES (10, '%1', 'caixa', 4))")
                .arg(s_papel));
        s_work->exec(
            QStringLiteral(R"(INSERT INTO "CADPERMISSAO" ("CODUSER", "DESCRICAO", "INTERFACE") VALUES )"
                           R"((10, 'Operacional - Saídas', 'N'), (10, 'Cadastro - Clientes', 'S'), )"
                           R"((10, 'Cadastro - Produtos', ''))"));
        Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsvenda"), FormClass<TelaSaidas>());
        Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmPessoa"), FormClass<TelaClientes>());
    }
    static void TearDownTestSuite() {
        s_work->exec(QStringLiteral("DROP OWNED BY %1").arg(s_papel));
        s_empresa->exec(QStringLiteral("DROP OWNED BY %1").arg(s_papel));
        s_work->exec(QStringLiteral("DROP ROLE %1").arg(s_papel));
        s_empresa.reset();
        s_work.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetInstallationKeyFile(m_dir.filePath(QStringLiteral("key/installation.key")));
        m_ini = m_dir.filePath(QStringLiteral("Talvex.ini"));
        TIniFile ini(m_ini);
        const auto& srv = s_work->server();
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("HOST"), srv.host);
        ini.WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), srv.port);
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("EMPRESA"), s_suffix);
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("CAMINHO"), s_work->name());
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SUPORTE"), QStringLiteral("(11) 4000-1234"));
    }
    void TearDown() override {
        delete frmprincipal;
        delete frmlogin;
        m_dm.reset();
    }

    void ini(const QString& chave, const QString& valor) {
        TIniFile f(m_ini);
        f.WriteString(QStringLiteral("SECAO"), chave, valor);
    }
    Tfrmlogin* abrir() {
        m_dm = std::make_unique<Tdm>(m_ini);
        m_dm->LoginServico = {s_work->server().user, s_work->server().password};
        auto* login = new Tfrmlogin;
        login->show();
        return login;
    }
    void escolher(Tfrmlogin* l, int codigo) {
        l->cbEmpresa->setCurrentIndex(l->cbEmpresa->findData(codigo));
        ASSERT_EQ(l->cbEmpresa->currentData().toInt(), codigo);
    }
    void entrarComo(Tfrmlogin* l, const QString& usuario, const QString& senha) {
        l->edUsuario->setText(usuario);
        l->edSenha->setText(senha);
    }
    QVariant valorDB(const QString& sql) {
        QSqlDatabase db = s_work->open(QStringLiteral("login-check"));
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }

    static std::unique_ptr<TestDatabase> s_work, s_empresa;
    static QString s_suffix, s_papel;
    QTemporaryDir m_dir;
    QString m_ini;
    std::unique_ptr<Tdm> m_dm;
    ScopedScriptedDialogs m_dialogs;
};

std::unique_ptr<TestDatabase> LoginTest::s_work, LoginTest::s_empresa;
QString LoginTest::s_suffix, LoginTest::s_papel;

TEST_F(LoginTest, ListsCompaniesAndPreselectsTheLastOne) {
    ini(QStringLiteral("CODEMPRESA"), QStringLiteral("3"));
    Tfrmlogin* l = abrir();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Login - Talvex"));
    ASSERT_EQ(l->cbEmpresa->count(), 4);
    EXPECT_EQ(l->cbEmpresa->itemText(0), QStringLiteral("ALFA FILIAL"));
    EXPECT_EQ(l->cbEmpresa->currentData().toInt(), 3);
    EXPECT_EQ(l->edCpfCnpj->text(), QStringLiteral("11.111.111/0001-11"));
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
    EXPECT_EQ(l->cbEstilo->currentText().toLower(), QApplication::style()->name().toLower());
    const int fusion = l->cbEstilo->findText(QStringLiteral("Fusion"));
    ASSERT_GE(fusion, 0);
    emit l->cbEstilo->activated(fusion);
    EXPECT_EQ(m_dm->Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("VCLSTYLE"), {}),
              QStringLiteral("Fusion"));
    delete frmlogin;
    m_dm.reset();

    // No last company: the first in name order.
    ini(QStringLiteral("CODEMPRESA"), QStringLiteral("0"));
    l = abrir();
    EXPECT_EQ(l->cbEmpresa->currentData().toInt(), 5);
}

TEST_F(LoginTest, RoleLogsInAndTheMainWindowGetsTheSession) {
    Tfrmlogin* l = abrir();
    escolher(l, 1);
    entrarComo(l, s_papel, kSenhaCaixa);
    // Enter in the password box logs in.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(l->edSenha, &enter);
    ASSERT_NE(frmprincipal, nullptr) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_TRUE(m_dialogs->Messages().isEmpty());
    EXPECT_FALSE(l->isVisible());
    EXPECT_TRUE(frmprincipal->isVisible());
    EXPECT_EQ(frmprincipal->windowTitle(), QStringLiteral("Talvex - Suporte: (11) 4000-1234"));
    EXPECT_EQ(frmprincipal->CodEmpresa, 1);
    EXPECT_EQ(frmprincipal->CpfCnpjEmpresa, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(frmprincipal->Usuario, s_papel);
    EXPECT_EQ(frmprincipal->Senha, kSenhaCaixa);
    EXPECT_EQ(frmprincipal->Grupo, QStringLiteral("caixa"));
    EXPECT_EQ(frmprincipal->CodVend, 4);
    EXPECT_EQ(frmprincipal->NameDB, s_work->name());
    EXPECT_EQ(frmprincipal->HostDB, s_work->server().host);
    EXPECT_EQ(frmprincipal->PortDB, s_work->server().port);
    EXPECT_EQ(m_dm->ZConnectionDB->User, s_papel);
    EXPECT_TRUE(m_dm->TimerBD->isActive());
    ASSERT_EQ(m_dm->ZQEmpresa->RecordCount(), 1);
    EXPECT_EQ(m_dm->ZQEmpresa->FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
              QStringLiteral("BETA LTDA"));
    EXPECT_EQ(m_dm->Ini->ReadInteger(QStringLiteral("SECAO"), QStringLiteral("CODEMPRESA"), 0), 1);
    EXPECT_EQ(m_dm->Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("CPF"), {}),
              QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(valorDB(QStringLiteral(R"(select "DATA_ULTIMO_ACESSO" from "CADUSER" where "CODUSER" = 10)"))
                    .toDateTime()
                    .isValid());
}

TEST_F(LoginTest, WrongPasswordAndUnknownCompanyKeepTheWindow) {
    Tfrmlogin* l = abrir();
    escolher(l, 1);
    entrarComo(l, s_papel, QStringLiteral("errada"));
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(l->Entrar());
    EXPECT_EQ(m_dialogs->Messages().last(),
              QStringLiteral("Houve uma falha de conexão com o banco de dados!"));
    EXPECT_EQ(frmprincipal, nullptr);

    // A company without a CPF/CNPJ on record cannot be entered by an ordinary role.
    escolher(l, 7);
    entrarComo(l, s_papel, kSenhaCaixa);
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(l->Entrar());
    EXPECT_EQ(m_dialogs->Messages().last(), QStringLiteral("Acesso não autorizado!\n(11) 4000-1234"));
    EXPECT_EQ(m_dialogs->Shown().back().title, QStringLiteral("Atenção"));
    EXPECT_EQ(frmprincipal, nullptr);
    EXPECT_TRUE(l->isVisible());
}

TEST_F(LoginTest, SharedCnpjTakesTheFirstCompanyUnlessTheRoleIsASuperuser) {
    const bool superuser =
        valorDB(
            QStringLiteral("select rolsuper from pg_roles where rolname = '%1'").arg(s_work->server().user))
            .toBool();
    Tfrmlogin* l = abrir();
    escolher(l, 3);
    entrarComo(l, s_papel, kSenhaCaixa);
    ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_EQ(frmprincipal->CodEmpresa, 5);
    EXPECT_EQ(m_dm->IdEmpresa, 5);
    delete frmprincipal;
    delete frmlogin;
    m_dm.reset();
    if (!superuser)
        GTEST_SKIP() << "the service role of this cluster is no superuser";

    // The superuser enters the company chosen, even one without a CPF/CNPJ, with its own password.
    l = abrir();
    escolher(l, 7);
    entrarComo(l, s_work->server().user, QStringLiteral("not-the-password"));
    m_dialogs->Answer(mrOk);
    EXPECT_FALSE(l->Entrar());
    EXPECT_EQ(m_dialogs->Messages().last(), QStringLiteral("Acesso não autorizado!\n(11) 4000-1234"));
    escolher(l, 3);
    entrarComo(l, s_work->server().user, s_work->server().password);
    ASSERT_TRUE(l->Entrar()) << m_dialogs->Messages().join(u'|').toStdString();
    EXPECT_EQ(frmprincipal->CodEmpresa, 3);
}

TEST_F(LoginTest, UnreachableServerEndsTheRunAndAMissingCompanyListIsReported) {
    ini(QStringLiteral("PORT"), QStringLiteral("1"));
    m_dialogs->Answer(mrOk);
    Tfrmlogin* l = abrir();
    EXPECT_TRUE(l->FalhaConexao());
    ASSERT_EQ(m_dialogs->Messages().size(), 1);
    EXPECT_TRUE(m_dialogs->Messages().first().startsWith(QStringLiteral(
        "Erro de conexão ao banco de dados.\nSe o problema persistir, entre em contato com nosso "
        "suporte.\nDetalhes: ")));
    delete frmlogin;
    m_dm.reset();

    ini(QStringLiteral("PORT"), QString::number(s_work->server().port));
    ini(QStringLiteral("EMPRESA"), QStringLiteral("_nao_existe"));
    m_dialogs->Answer(mrOk);
    l = abrir();
    EXPECT_FALSE(l->FalhaConexao());
    EXPECT_EQ(m_dialogs->Messages().last(), QStringLiteral("Erro ao conectar na base de dados EMPRESA!"));
    EXPECT_EQ(l->cbEmpresa->count(), 0);
}

TEST_F(LoginTest, CreationAddsTheMissingUserAndCompanyColumns) {
    TestDatabase velho(QStringLiteral("login-old"));
    auto empresaVelha = TestDatabase::named(QStringLiteral("EMPRESA") + s_suffix + QStringLiteral("_v"));
    velho.exec(
        QStringLiteral(R"(ALTER TABLE "CADUSER" DROP COLUMN "CODCLI", DROP COLUMN "SOMENTE_LOCACAO")"));
    velho.exec(QStringLiteral(R"(ALTER TABLE "CADUSER" DROP COLUMN "IMPRIMIR_RECIBO")"));
    velho.exec(QStringLiteral(R"(ALTER TABLE "CADCIDADE" DROP COLUMN "ALIQ_ISS")"));
    ini(QStringLiteral("CAMINHO"), velho.name());
    ini(QStringLiteral("EMPRESA"), s_suffix + QStringLiteral("_v"));
    abrir();
    EXPECT_TRUE(m_dialogs->Messages().isEmpty()) << m_dialogs->Messages().join(u'|').toStdString();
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
    for (const char* c :
         {"CODCLI", "IMPRIMIR_RECIBO", "ESTORNAR_PARCELA", "SOMENTE_DESPESAS", "SOMENTE_LOCACAO"})
        EXPECT_TRUE(user.contains(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(colunas(velho, QStringLiteral("CADCIDADE")).contains(QStringLiteral("ALIQ_ISS")));
    const QStringList emp = colunas(*empresaVelha, QStringLiteral("CADEMP"));
    EXPECT_TRUE(emp.contains(QStringLiteral("IP_SERVER_WPP")));
    EXPECT_TRUE(emp.contains(QStringLiteral("PATH_FILES")));
    delete frmlogin;
    m_dm.reset();
}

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
        TConfigBDRemoto::Gravar(f, {s_work->server().host, s_work->server().port, s_work->name(),
                                    s_work->server().user, s_work->server().password});
    }
    QFile arquivo(m_ini);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(arquivo.readAll().contains(s_work->server().password.toUtf8()));
    abrir();
    EXPECT_TRUE(TConectaBDRemoto::Aguardar(15000));
    EXPECT_TRUE(m_dm->FDConnectionKv->Connected());
    EXPECT_EQ(m_dm->FDConnectionKv->Database, s_work->name());
}

// --- main window ------------------------------------------------------------------------------------------

class PrincipalTest : public LoginTest {
protected:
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
    int abas() const { return p->TDI->PageControl()->count(); }
    Tfrmprincipal* p = nullptr;
    QStringList vistas;
};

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
    EXPECT_EQ(abas(), 2);
    EXPECT_EQ(p->TDI->PageControl()->tabText(1), QStringLiteral("Clientes"));
    // Empty value and no row at all proceed too; these screens are not wired yet, so nothing opens.
    p->Acao(QStringLiteral("ActionCadProd"))->trigger();
    p->Acao(QStringLiteral("ActionRotas"))->trigger();
    p->Acao(QStringLiteral("ActionCTE"))->trigger();
    EXPECT_EQ(abas(), 2);
    EXPECT_EQ(m_dialogs->Messages().size(), 1);
    EXPECT_EQ(vistas, (QStringList{s_papel + QStringLiteral("|CadastroClientes|Clientes"),
                                   s_papel + QStringLiteral("|CadastroClientes|Clientes"),
                                   s_papel + QStringLiteral("|CadastroProdutos|Produtos"),
                                   s_papel + QStringLiteral("|CadastrosRotas|Cadastros")}));
}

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
    QPointer<Tfrmprincipal> guarda(p);
    EXPECT_TRUE(p->close());
    EXPECT_FALSE(m_dm->TimerBD->isActive());
    EXPECT_FALSE(m_dm->ZConnectionDB->Connected());
    EXPECT_FALSE(m_dm->ZConnectionEMPRESA->Connected());
    EXPECT_EQ(frmlogin, nullptr); // freed with the main window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
}

TEST_F(PrincipalTest, InstallationSwitchesDisableEntries) {
    // No row: everything on but WhatsApp.
    p->AplicarPermissaoView();
    EXPECT_FALSE(p->Acao(QStringLiteral("actWhatsApp"))->isEnabled());
    for (const TAcaoMenu& a : p->Acoes())
        if (a.Nome != QStringLiteral("actWhatsApp"))
            EXPECT_TRUE(a.Action->isEnabled()) << a.Nome.toStdString();

    s_work->exec(
        QStringLiteral(R"(INSERT INTO "PERMISSAO_INTERFACE" ("CADASTRO_CLIENTE", "FINANCEIRO_CAIXA", )"
                       R"("OPERACIONAL_SAIDA", "INTEGRACOES_WHATSAPP") VALUES ('N', 'N', 'S', 'S'))"));
    p->AplicarPermissaoView();
    s_work->exec(QStringLiteral(R"(DELETE FROM "PERMISSAO_INTERFACE")"));
    EXPECT_FALSE(p->Acao(QStringLiteral("ActionCadCli"))->isEnabled());
    EXPECT_FALSE(p->Acao(QStringLiteral("ActionMovCaixa"))->isEnabled());
    EXPECT_TRUE(p->Acao(QStringLiteral("ActionVendas"))->isEnabled());
    EXPECT_TRUE(p->Acao(QStringLiteral("actWhatsApp"))->isEnabled());
    // A disabled entry cannot run.
    p->Acao(QStringLiteral("ActionCadCli"))->trigger();
    EXPECT_EQ(abas(), 1);
}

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
    EXPECT_EQ(dunmar.BotoesCategoria(QStringLiteral("Cadastros")),
              (QStringList{QStringLiteral("Clientes"), QStringLiteral("Colaboradores"),
                           QStringLiteral("Produtos"), QStringLiteral("Financeiro")}));
    EXPECT_TRUE(dunmar.BotoesCategoria(QStringLiteral("Operacional")).contains(QStringLiteral("Produção")));
    EXPECT_NE(dunmar.Acao(QStringLiteral("ActionRotas")), nullptr);

    // The menu closes below 640 pixels and opens again above; the toggle flips it.
    dunmar.setWindowState(Qt::WindowNoState);
    dunmar.resize(600, 400);
    dunmar.show();
    QCoreApplication::processEvents();
    dunmar.resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dunmar.MenuAberto());
    dunmar.resize(900, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dunmar.MenuAberto());
    dunmar.OcultarSplit();
    EXPECT_FALSE(dunmar.MenuAberto());
    dunmar.hide();
}

} // namespace
