#include "app/startup.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "test_db.h"
#include "test_paths.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetInstallationKeyFile(dir.filePath(QStringLiteral("key/installation.key")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static void writeFile(const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(StartupTest, IniFileStandsBesideTheExecutable) {
    EXPECT_EQ(Startup::IniPathForExecutable(QStringLiteral("/opt/talvex/Talvex.exe")),
              QStringLiteral("/opt/talvex/Talvex.ini"));
    EXPECT_EQ(Startup::IniPathForExecutable(QStringLiteral("/opt/talvex/talvex")),
              QStringLiteral("/opt/talvex/talvex.ini"));
    EXPECT_EQ(Startup::ApplicationTitle(), QStringLiteral("Talvex"));
    EXPECT_TRUE(Startup::Editions().contains(Startup::ApplicationTitle()));
}

TEST_F(StartupTest, MissingSectionGivesTheDefaults) {
    writeFile(path(QStringLiteral("a.ini")), "[OUTRA]\nX=1\n");
    TIniFile ini(path(QStringLiteral("a.ini")));
    const auto s = Startup::ReadServerSettings(ini);
    EXPECT_EQ(s.Port, 5432);
    EXPECT_TRUE(s.Host.isEmpty());
    EXPECT_EQ(s.CompanyListDatabase(), QStringLiteral("EMPRESA"));
    EXPECT_EQ(s.LastCompany, 0);
    EXPECT_EQ(ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("VCLSTYLE"), QStringLiteral("Windows")),
              QStringLiteral("Windows"));
    // "Windows" is the desktop's native look: Fusion on Linux.
    EXPECT_TRUE(Startup::ApplyVisualStyle(QStringLiteral("Windows")));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

    // An unknown style is reported and the look stays as it was.
    ScopedScriptedDialogs dialogs;
    dialogs->Answer(mrOk);
    EXPECT_FALSE(Startup::ApplyVisualStyle(QStringLiteral("Carbon Neon")));
    ASSERT_EQ(dialogs->Messages().size(), 1);
    EXPECT_TRUE(dialogs->Messages().first().contains(QStringLiteral("Carbon Neon")));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

    TIniFile missing(path(QStringLiteral("none.ini")));
    EXPECT_EQ(Startup::ReadServerSettings(missing).Port, 5432);
}

TEST_F(StartupTest, CompanySuffixNamesTheCompanyListDatabase) {
    writeFile(path(QStringLiteral("b.ini")), "[secao]\nempresa=2\nPort=6543\n");
    TIniFile ini(path(QStringLiteral("b.ini")));
    const auto s = Startup::ReadServerSettings(ini);
    EXPECT_EQ(s.CompanyListDatabase(), QStringLiteral("EMPRESA2"));
    EXPECT_EQ(s.Port, 6543);
}

TEST_F(StartupTest, LastLoginIsRecordedForTheNextStart) {
    {
        TIniFile ini(path(QStringLiteral("c.ini")));
        Startup::RecordLastLogin(ini, 3, QStringLiteral("11.111.111/0001-11"));
    }
    QFile f(path(QStringLiteral("c.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[SECAO]"));
    EXPECT_TRUE(text.contains("CODEMPRESA=3"));
    EXPECT_TRUE(text.contains("CPF=11.111.111/0001-11"));
    TIniFile again(path(QStringLiteral("c.ini")));
    EXPECT_EQ(Startup::ReadServerSettings(again).LastCompany, 3);
}

TEST_F(StartupTest, ServicePasswordIsKeptProtectedAndAClearOneIsRewritten) {
    writeFile(path(QStringLiteral("d.ini")), "[SECAO]\nSENHA_SERVICO=velha-senha\n");
    {
        TIniFile ini(path(QStringLiteral("d.ini")));
        const auto login = Startup::ReadServiceLogin(ini);
        EXPECT_EQ(login.User, QStringLiteral("talvex_servico"));
        EXPECT_EQ(login.Password, QStringLiteral("velha-senha"));
    }
    QFile f(path(QStringLiteral("d.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("velha-senha")) << text.constData();
    TIniFile ini(path(QStringLiteral("d.ini")));
    EXPECT_TRUE(
        IsProtectedSetting(ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("SENHA_SERVICO"), {})));
    EXPECT_EQ(Startup::ReadServiceLogin(ini).Password, QStringLiteral("velha-senha"));
}

TEST_F(StartupTest, AConfigurationThatCannotWorkIsNamedBeforeAnythingConnects) {
    struct Caso {
        const char* nome;
        QByteArray conteudo; // empty: no file at all
        QString trecho;      // in the message; empty: the file is usable
    };
    const Caso casos[] = {
        {"no file", {}, QStringLiteral("não foi encontrado")},
        {"letters in the port", "[SECAO]\nHOST=127.0.0.1\nPORT=21228x\n", QStringLiteral("PORT=21228x")},
        {"port out of range", "[SECAO]\nPORT=70000\n", QStringLiteral("de 1 a 65535")},
        {"time-out not a number", "[SECAO]\nPORT=5432\nTIMEOUT_CONEXAO=dez\n",
         QStringLiteral("TIMEOUT_CONEXAO=dez")},
        {"host with a space", "[SECAO]\nHOST=servidor 2\n", QStringLiteral("HOST=servidor 2")},
        {"usable", "[SECAO]\nHOST=127.0.0.1\nPORT=5432\nTIMEOUT_CONEXAO=5\n", QString()},
        {"no port at all", "[SECAO]\nHOST=127.0.0.1\n", QString()},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString ini = path(QStringLiteral("c%1.ini").arg(++n));
        if (!c.conteudo.isEmpty())
            writeFile(ini, c.conteudo);
        const QString erro = Startup::CheckConfiguration(ini);
        if (c.trecho.isEmpty()) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        } else {
            EXPECT_TRUE(erro.contains(c.trecho)) << erro.toStdString();
            EXPECT_TRUE(erro.contains(ini)) << erro.toStdString(); // says which file to fix
        }
    }
    // What talvex-config refuses to write.
    EXPECT_FALSE(
        Startup::ValidateSetting(QStringLiteral("SECAO"), QStringLiteral("PORT"), QStringLiteral("abc"))
            .isEmpty());
    EXPECT_FALSE(Startup::ValidateSetting(QStringLiteral("SECAO"), QStringLiteral("SENHA_SERVICO"),
                                          QStringLiteral("x"))
                     .isEmpty());
    EXPECT_TRUE(
        Startup::ValidateSetting(QStringLiteral("SECAO"), QStringLiteral("PORT"), QStringLiteral("5433"))
            .isEmpty());
    EXPECT_TRUE(
        Startup::ValidateSetting(QStringLiteral("OUTRA"), QStringLiteral("PORT"), QStringLiteral("abc"))
            .isEmpty());
}

TEST_F(StartupTest, TheLocalInstallationsClusterIsStartedOnlyWhenItsServerDoesNotAnswer) {
    // A stand-in for the cluster script: every call is written down, "start" ends as the file says.
    const QString script = path(QStringLiteral("cluster.sh"));
    const QString chamadas = path(QStringLiteral("chamadas"));
    const QString estado = path(QStringLiteral("estado"));
    writeFile(script, QStringLiteral("#!/bin/sh\necho \"$1 $2\" >> '%1'\nexit $(cat '%2')\n")
                          .arg(chamadas, estado)
                          .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto lidas = [&] {
        QFile f(chamadas);
        const QString t = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        QFile::remove(chamadas);
        return t;
    };
    // A loopback port nobody listens on.
    int fechada = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        fechada = s.serverPort();
    }
    const talvex::test::ServerParams cluster = talvex::test::serverParams();
    TIniFile ini(path(QStringLiteral("local.ini")));
    EXPECT_TRUE(Startup::StartLocalServer(ini).isEmpty()); // not a local installation: nothing runs
    ini.WriteString(QStringLiteral("LOCAL"), QStringLiteral("SCRIPT"), script);
    ini.WriteString(QStringLiteral("LOCAL"), QStringLiteral("CLUSTER"), path(QStringLiteral("pg")));
    writeFile(estado, "0\n");

    struct Caso {
        const char* nome;
        QString host;
        int porta;
        QByteArray inicio; // exit code of "start"
        bool chamaInicio;
        bool falha;
    };
    const Caso casos[] = {
        {"server answers", cluster.host, cluster.port, "0\n", false, false},
        {"server answers by name", QStringLiteral("localhost"), cluster.port, "0\n", false, false},
        {"nothing listens", QStringLiteral("127.0.0.1"), fechada, "0\n", true, false},
        {"no address in the settings", QString(), 0, "0\n", true, false},
        {"the start fails", QStringLiteral("127.0.0.1"), fechada, "1\n", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("HOST"), c.host);
        ini.WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), c.porta);
        writeFile(estado, c.inicio);
        const QString erro = Startup::StartLocalServer(ini, 10);
        EXPECT_EQ(erro.contains(QStringLiteral("scripts/run")), c.falha) << erro.toStdString();
        EXPECT_EQ(lidas(),
                  c.chamaInicio ? QStringLiteral("start %1\n").arg(path(QStringLiteral("pg"))) : QString());
    }

    // A missing script is said only when the server is down.
    ini.WriteString(QStringLiteral("LOCAL"), QStringLiteral("SCRIPT"), path(QStringLiteral("nao-existe.sh")));
    EXPECT_TRUE(Startup::StartLocalServer(ini).contains(QStringLiteral("scripts/run")));
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("HOST"), cluster.host);
    ini.WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), cluster.port);
    EXPECT_TRUE(Startup::StartLocalServer(ini).isEmpty());
}

TEST_F(StartupTest, TheInstallationToolRefusesBadValuesAndShowsSecretsMasked) {
    const auto rodar = [&](const QStringList& args, const QByteArray& entrada = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
        p.setProcessEnvironment(env);
        p.start(talvex::test::buildPath(QStringLiteral(TALVEX_CONFIG_EXE)), args);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(20000));
        return std::make_tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                               QString::fromUtf8(p.readAllStandardError()));
    };
    const QString ini = path(QStringLiteral("talvex.ini"));
    struct Caso {
        const char* nome;
        QStringList args;
        QString erro;
    };
    const Caso recusados[] = {
        {"port with letters",
         {ini, QStringLiteral("set"), QStringLiteral("SECAO"), QStringLiteral("PORT"), QStringLiteral("abc")},
         QStringLiteral("PORT=abc")},
        {"password in clear",
         {ini, QStringLiteral("set"), QStringLiteral("SECAO"), QStringLiteral("SENHA_SERVICO"),
          QStringLiteral("x")},
         QStringLiteral("set-service-login")},
        {"missing folder",
         {path(QStringLiteral("nao/existe/talvex.ini")), QStringLiteral("set"), QStringLiteral("SECAO"),
          QStringLiteral("HOST"), QStringLiteral("db")},
         QStringLiteral("não existe")},
    };
    for (const Caso& c : recusados) {
        SCOPED_TRACE(c.nome);
        const auto [codigo, saida, erro] = rodar(c.args);
        EXPECT_EQ(codigo, 1);
        EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
    }
    EXPECT_FALSE(QFile::exists(ini));

    EXPECT_EQ(std::get<0>(rodar({ini, QStringLiteral("set"), QStringLiteral("SECAO"), QStringLiteral("PORT"),
                                 QStringLiteral("5433")})),
              0);
    EXPECT_EQ(std::get<0>(rodar({ini, QStringLiteral("set-service-login"), QStringLiteral("postgres")},
                                "s3gr3d0-29\n")),
              0);
    const auto [codigo, saida, erro] = rodar({ini, QStringLiteral("show")});
    EXPECT_EQ(codigo, 0) << erro.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("PORT=5433"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("SENHA_SERVICO=********"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("s3gr3d0-29")));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("s3gr3d0-29"));
}

TEST_F(StartupTest, AServicePasswordOfAnotherAccountIsAMessageNotAnAbort) {
    const QString arquivo = path(QStringLiteral("outra.ini"));
    {
        TIniFile ini(arquivo);
        Startup::WriteServiceLogin(ini, {QStringLiteral("postgres"), QStringLiteral("segredo-29")});
    }
    // Another account: another installation key.
    SetInstallationKeyFile(dir.filePath(QStringLiteral("outra-conta/installation.key")));
    TIniFile ini(arquivo);
    Startup::ServiceLogin login;
    const QString erro = Startup::LoadServiceLogin(ini, arquivo, login);
    EXPECT_TRUE(erro.contains(QStringLiteral("set-service-login"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(arquivo));
    EXPECT_TRUE(login.Password.isEmpty());
}
