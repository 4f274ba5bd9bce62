/*
 * Exercises backup and restore against a real PostgreSQL test database, both through TBackupBanco
 * directly and through the TfrmBackRestore screen. The suite shares one database and one set of
 * roles, while each test gets its own temporary folder and its own auto-committing connection,
 * trabalho. A marker row in CADCIDADE carries the proof: a test writes one name, backs up, writes
 * another, and after the restore the name that is read tells which state the database is in.
 * Screen tests queue the dialog answers before the click that consumes them.
 */
#include "app/backup_banco.h"
#include "app/frm_backup.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "users_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using talvex::app::TBackupBanco;
using talvex::app::TDestinoBackup;
using talvex::test::conectarComo;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

// The static members live for the whole suite, so a marker row committed by one test is still
// there for the next; each test therefore writes the marker it needs before relying on it.
class BackupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Every connection of this process carries the program's name, as the program's own do.
        TBackupBanco::InstalarNomeAplicacao();
        s_db = std::make_unique<TestDatabase>(QStringLiteral("backup"));
        // The roles are built over the database object, so it has to exist first.
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_senhaUsr =
            s_roles->criar(QStringLiteral("bkp_usr"), QStringLiteral("NOINHERIT"), QStringLiteral("user"));
    }
    static void TearDownTestSuite() {
        // Reverse order of construction: the role helper was given *s_db and must go before it.
        s_roles.reset();
        s_db.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(pastas.isValid());
        trabalho = conectarComo(*s_db, s_db->server().user, s_db->server().password);
        // The dump is taken by a separate program on its own connection, which sees committed rows
        // only. Without auto-commit the marker would stay invisible to it.
        trabalho->AutoCommit = true;
    }
    void TearDown() override {
        // A test that stops halfway may leave a transaction open; it is ended here so that it
        // holds no locks on the shared database.
        if (trabalho->InTransaction())
            trabalho->Rollback();
    }
    // A null senha keeps the password taken from the connection, whereas an empty but non-null one
    // replaces it, since the test is isNull and not isEmpty.
    TDestinoBackup destino(const QString& senha = QString()) const {
        TDestinoBackup d = TDestinoBackup::De(*trabalho);
        if (!senha.isNull())
            d.Senha = senha;
        return d;
    }
    // Creates the folder as well as naming it. mkpath also succeeds on a folder that exists, so a
    // test may call this again with the same name to get the same path.
    QString pasta(const QString& nome) const {
        QDir(pastas.path()).mkpath(nome);
        return QDir(pastas.path()).filePath(nome);
    }
    // The marker city whose name each case changes to see what a restore brought back.
    void marcar(const QString& nome) {
        // Deleting first lets the insert work whether or not an earlier call, test or restore left
        // the row behind.
        trabalho->ExecSQL(QStringLiteral("delete from \"CADCIDADE\" where \"CODCIDADE\" = 990001"));
        trabalho->ExecSQL(QStringLiteral("insert into \"CADCIDADE\" (\"CODCIDADE\", \"DESCRICAO\", \"UF\") "
                                         "values (990001, :n, 'SP')"),
                          {{QStringLiteral("n"), nome}});
    }
    QString marca() {
        return trabalho
            ->ExecSQLScalar(
                QStringLiteral("select \"DESCRICAO\" from \"CADCIDADE\" where \"CODCIDADE\" = 990001"))
            .toString();
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline std::unique_ptr<RolesDeTeste> s_roles;
    static inline QString s_senhaUsr;
    // Removed with its contents when the fixture object of the test is destroyed.
    QTemporaryDir pastas;
    std::unique_ptr<TDBConnection> trabalho;
};

TEST_F(BackupTest, TwoFoldersGiveTwoDumpsThatEachRestore) {
    marcar(QStringLiteral("ANTES"));
    TBackupBanco b(destino());
    // The empty entry in the middle stands for a folder left blank on the screen: three entries go
    // in, two files come out, and the backup still counts as a success.
    const auto r = b.Backup({pasta(QStringLiteral("a")), QString(), pasta(QStringLiteral("b"))});
    ASSERT_TRUE(r.Ok) << r.Detalhe.toStdString();
    ASSERT_EQ(r.Arquivos.size(), 2);
    for (const QString& arquivo : r.Arquivos) {
        EXPECT_TRUE(arquivo.endsWith(QStringLiteral(".backup")));
        // The dump and its check beside it, each for the owner only.
        for (const QString& f : {arquivo, arquivo + QStringLiteral(".sha256")})
            EXPECT_EQ(QFileInfo(f).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup |
                                                    QFileDevice::WriteOther | QFileDevice::WriteGroup),
                      0)
                << f.toStdString();
    }
    for (const QString& arquivo : r.Arquivos) {
        // The marker is changed before each restore. Otherwise the second file would pass on what
        // the first one had already brought back.
        marcar(QStringLiteral("DEPOIS"));
        const auto rr = b.Restaurar(arquivo);
        ASSERT_TRUE(rr.Ok) << rr.Detalhe.toStdString();
        // The marker is read through a session opened after the restore, not through the one that
        // was open while the database was being replaced.
        trabalho->Disconnect();
        trabalho->Connect();
        EXPECT_EQ(marca(), QStringLiteral("ANTES")) << arquivo.toStdString();
    }
}

TEST_F(BackupTest, ThePasswordNeverReachesAnArgumentAndItsFileIsPrivateAndGone) {
    // Wrappers in place of the tools record their arguments and the pass file they were given.
    const QString ferramentas = pasta(QStringLiteral("bin"));
    const QString registro = QDir(pastas.path()).filePath(QStringLiteral("registro.txt"));
    // Each wrapper has the name of the tool it stands for, so pointing PastaFerramentas at this
    // folder is enough for it to be run instead.
    for (const QString& nome :
         {QStringLiteral("pg_dump"), QStringLiteral("pg_restore"), QStringLiteral("psql")}) {
        QFile f(QDir(ferramentas).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The wrapper appends its notes to the record, then execs the real tool with the same
        // arguments, so backup and restore still do their work. grep -c prints the number of
        // matching lines: "ENV 0" means PGPASSWORD is not in the environment, "ENV 1" that it is.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "{ echo \"ARGS $*\"; echo \"ENV $(env | grep -c '^PGPASSWORD=')\"; "
                               "echo \"MODE $(stat -c %a \"$PGPASSFILE\")\"; echo \"FILE $PGPASSFILE\"; "
                               "echo \"UMASK $(umask)\"; } >> '%1'\n"
                               "exec '%2/%3' \"$@\"\n")
                    .arg(registro, TBackupBanco::PastaFerramentasPadrao(), nome)
                    .toUtf8());
        f.close();
        // Without the owner's execute bit the script could not be started as a program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString senha = s_db->server().password;
    TBackupBanco b(destino());
    b.PastaFerramentas = ferramentas;
    const auto r = b.Backup({pasta(QStringLiteral("c"))});
    ASSERT_TRUE(r.Ok) << r.Detalhe.toStdString();
    // The restore runs with the same wrappers, so the record checked below covers both directions.
    ASSERT_TRUE(b.Restaurar(r.Arquivos.first()).Ok);

    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // Qt finds an empty string in any text, so an empty password would make the next check fail
    // for a reason that has nothing to do with the arguments.
    EXPECT_FALSE(senha.isEmpty());
    EXPECT_FALSE(texto.contains(senha));
    EXPECT_TRUE(texto.contains(QStringLiteral("ARGS -h")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MODE 600")));
    // The dump and the restore script are created for the owner only while the tools write them.
    EXPECT_EQ(texto.count(QStringLiteral("UMASK ")), texto.count(QStringLiteral("UMASK 0077")))
        << texto.toStdString();
    // The comparison above also holds for zero against zero; this makes sure that at least one
    // tool call was recorded.
    EXPECT_GT(texto.count(QStringLiteral("UMASK 0077")), 0);
    EXPECT_FALSE(texto.contains(QStringLiteral("ENV 1")));
    // Cutting the first five characters, "FILE ", leaves the path of the pass file, which must no
    // longer exist once the tools have finished.
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (linha.startsWith(QStringLiteral("FILE ")))
            EXPECT_FALSE(QFileInfo::exists(linha.mid(5))) << linha.toStdString();
}

TEST_F(BackupTest, AWrongPasswordShowsTheFailureOnTheScreen) {
    TMemIniFile ini(QString{});
    // The key ends in the digits of the company number: "11.222.333/0001-81" given to the screen
    // below is looked up as Caminho1_11222333000181.
    ini.WriteString(QStringLiteral("BACK"), QStringLiteral("Caminho1_11222333000181"),
                    pasta(QStringLiteral("d")));
    auto outro = conectarComo(*s_db, s_db->server().user, s_db->server().password);
    // The connection is opened with the right password first and the wrong one is set on the
    // object afterwards, so it is the backup that fails and not the opening of the screen.
    outro->Password = QStringLiteral("senha-errada");
    TfrmBackRestore tela(nullptr, &ini, QStringLiteral("11.222.333/0001-81"), outro.get());
    EXPECT_EQ(tela.edtCaminho1->text(), pasta(QStringLiteral("d")));
    ScopedScriptedDialogs dlg;
    // Two dialogs are expected in this order: the confirmation, answered yes, and then the failure
    // message, answered OK.
    dlg->Answer(mrYes);
    dlg->Answer(mrOk);
    tela.BackupClick();
    ASSERT_EQ(dlg->Messages().size(), 2);
    EXPECT_TRUE(dlg->Messages()[1].startsWith(QStringLiteral("Não foi possível realizar o Backup.")));
    // A failed backup must leave neither a partial dump nor a check file in the folder.
    EXPECT_TRUE(QDir(pasta(QStringLiteral("d"))).entryList(QDir::Files).isEmpty());
}

TEST_F(BackupTest, ADamagedFileLeavesTheDatabaseAsItWas) {
    marcar(QStringLiteral("ORIGINAL"));
    TBackupBanco b(destino());
    const auto r = b.Backup({pasta(QStringLiteral("e"))});
    ASSERT_TRUE(r.Ok) << r.Detalhe.toStdString();
    QFile f(r.Arquivos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The good dump and its check are kept in memory, and the damaged variants are cut from these
    // bytes.
    const QByteArray inteiro = f.readAll();
    f.close();
    QFile v(r.Arquivos.first() + QStringLiteral(".sha256"));
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    const QByteArray verificacao = v.readAll();
    v.close();
    // The dump keeps the statements of its objects as plain text ahead of the compressed rows, and nothing in
    // the format checks that text: zeros over a part a restore does not use (a drop statement, a name in a
    // comment) restore without error, zeros elsewhere mostly fail, so only the check beside the file tells.
    const qsizetype n = inteiro.size();
    // The positions used below need this size: n - 2048 must be positive, and 64 bytes must fit
    // after each offset.
    ASSERT_GT(n, 4096);
    // Overwrites 64 bytes and keeps the length. With n = 10000, zeros(n / 10) replaces bytes 1000
    // to 1063 and the result is still 10000 bytes long.
    const auto zeros = [&](qsizetype pos) {
        return inteiro.left(pos) + QByteArray(64, '\0') + inteiro.mid(pos + 64);
    };
    // Written after the backup, so a restore that went through by mistake would show ORIGINAL
    // instead.
    marcar(QStringLiteral("ATUAL"));
    // An empty verificacao means that no .sha256 file is written beside the damaged dump.
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QByteArray verificacao;
    } casos[] = {
        {"inicio", zeros(0), verificacao},
        {"lista de objetos", zeros(n / 10), verificacao},
        {"meio", zeros(n / 2), verificacao},
        {"dados", zeros(n - 2048), verificacao},
        {"fim", zeros(n - 64), verificacao},
        {"um byte trocado", inteiro.left(n / 3) + QByteArray(1, inteiro[n / 3] ^ 1) + inteiro.mid(n / 3 + 1),
         verificacao},
        {"cortado", inteiro.left(n * 2 / 3), verificacao},
        {"verificacao ilegivel", inteiro, QByteArray("nada\n")},
        // Without a check beside them (backups made before it), files the tools cannot read are still
        // refused.
        {"cortado sem verificacao", inteiro.left(n * 2 / 3), QByteArray()},
        {"lixo sem verificacao", QByteArray(4096, 'x'), QByteArray()},
    };
    for (const Caso& c : casos) {
        // Each case has a file name of its own, so it cannot pick up the check file of another
        // case.
        const QString arq =
            QDir(pasta(QStringLiteral("e"))).filePath(QString::fromLatin1(c.nome) + ".backup");
        QFile g(arq);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(c.bytes);
        // Closing flushes the buffered bytes before the restore reads the file; the check file h
        // is closed by its destructor at the end of its block.
        g.close();
        if (!c.verificacao.isEmpty()) {
            QFile h(arq + QStringLiteral(".sha256"));
            ASSERT_TRUE(h.open(QIODevice::WriteOnly));
            h.write(c.verificacao);
        }
        const auto rr = b.Restaurar(arq);
        EXPECT_FALSE(rr.Ok) << c.nome;
        // The fixed message belongs to the comparison with the check. Without a check file the
        // refusal may come with another text, so only the failure itself is required.
        if (!c.verificacao.isEmpty())
            EXPECT_TRUE(rr.Detalhe.startsWith(QStringLiteral("O arquivo de backup está danificado")))
                << c.nome << ": " << rr.Detalhe.toStdString();
        EXPECT_EQ(marca(), QStringLiteral("ATUAL")) << c.nome;
    }
    // A whole file restores with its check and, as a backup made before the check existed, without it.
    for (const bool comVerificacao : {true, false}) {
        const QString arq =
            QDir(pasta(QStringLiteral("e")))
                .filePath(comVerificacao ? QStringLiteral("com.backup") : QStringLiteral("antigo.backup"));
        // QFile::copy does not overwrite and returns false if the target exists, hence a new name
        // for each round.
        ASSERT_TRUE(QFile::copy(r.Arquivos.first(), arq));
        if (comVerificacao)
            ASSERT_TRUE(
                QFile::copy(r.Arquivos.first() + QStringLiteral(".sha256"), arq + QStringLiteral(".sha256")));
        // The first round restored ORIGINAL, so the marker has to be moved away again before the
        // second.
        marcar(QStringLiteral("ATUAL"));
        const auto rr = b.Restaurar(arq);
        ASSERT_TRUE(rr.Ok) << comVerificacao << ": " << rr.Detalhe.toStdString();
        trabalho->Disconnect();
        trabalho->Connect();
        EXPECT_EQ(marca(), QStringLiteral("ORIGINAL")) << comVerificacao;
    }
}

TEST_F(BackupTest, RestoreIsRefusedToAnOrdinaryRoleAndWhileOthersAreConnected) {
    TMemIniFile ini(QString{});
    {
        // The block closes this session and its screen before the part below, which later waits
        // until no other connection is left.
        auto usr = conectarComo(*s_db, RolesDeTeste::nome(QStringLiteral("bkp_usr")), s_senhaUsr);
        TfrmBackRestore tela(nullptr, &ini, QStringLiteral("1"), usr.get());
        EXPECT_FALSE(tela.btnRestauracao->isEnabled());
        ScopedScriptedDialogs dlg;
        dlg->Answer(mrOk);
        // The handler is called directly although the button is disabled, which shows that it
        // checks the role itself and does not rely on the button.
        tela.RestauracaoClick();
        ASSERT_EQ(dlg->Messages().size(), 1);
        EXPECT_TRUE(dlg->Messages()[0].contains(QStringLiteral("superusuário")));
    }
    marcar(QStringLiteral("FICA"));
    // Built by hand so that it can carry an application_name different from that of this process,
    // like a program on another machine.
    auto estacao = std::make_unique<TDBConnection>(QStringLiteral("outra-estacao"));
    estacao->HostName = trabalho->HostName;
    estacao->Port = trabalho->Port;
    estacao->Database = trabalho->Database;
    estacao->User = trabalho->User;
    estacao->Password = trabalho->Password;
    estacao->Properties << QStringLiteral("application_name=outra-estacao");
    estacao->Connect();
    TfrmBackRestore tela(nullptr, &ini, QStringLiteral("1"), trabalho.get());
    EXPECT_TRUE(tela.btnRestauracao->isEnabled());
    ScopedScriptedDialogs dlg;
    dlg->Answer(mrOk);
    tela.RestauracaoClick();
    ASSERT_EQ(dlg->Messages().size(), 1);
    EXPECT_TRUE(dlg->Messages()[0].contains(QStringLiteral("outra(s) conexão(ões)")));
    EXPECT_EQ(marca(), QStringLiteral("FICA"));
    // Cancelling the confirmation changes nothing either. A closed session leaves the server's list a moment
    // after the client let go of it.
    estacao.reset();
    QElapsedTimer espera;
    espera.start();
    // Polls every 20 ms for at most 10 seconds. The assertion after the loop tells a closed
    // session from a timeout.
    while (TBackupBanco::OutrasConexoes(*trabalho) > 0 && espera.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_EQ(TBackupBanco::OutrasConexoes(*trabalho), 0);
    dlg->Answer(mrNo);
    tela.RestauracaoClick();
    EXPECT_EQ(marca(), QStringLiteral("FICA"));
}

TEST_F(BackupTest, EachCompanyKeepsItsOwnFolders) {
    TMemIniFile ini(QString{});
    TfrmBackRestore a(nullptr, &ini, QStringLiteral("11.222.333/0001-81"), trabalho.get());
    TfrmBackRestore b(nullptr, &ini, QStringLiteral("22.333.444/0001-90"), trabalho.get());
    ScopedScriptedDialogs dlg;
    // AnswerFile queues the path that the next folder or file dialog returns, so each call must
    // come just before its click.
    dlg->AnswerFile(pasta(QStringLiteral("empresaA")));
    a.Caminho2Click();
    dlg->AnswerFile(QStringLiteral("/tmp/copia.backup"));
    b.ArquivoClick();
    EXPECT_EQ(ini.ReadString(QStringLiteral("BACK"), QStringLiteral("Caminho2_11222333000181"), QString()),
              pasta(QStringLiteral("empresaA")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("BACK"), QStringLiteral("Caminho2_22333444000190"), QString()),
              QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("BACK"), QStringLiteral("Restaura1_22333444000190"), QString()),
              QStringLiteral("/tmp/copia.backup"));
    // The number is given without punctuation this time and must lead to the same keys as
    // "11.222.333/0001-81".
    TfrmBackRestore a2(nullptr, &ini, QStringLiteral("11222333000181"), trabalho.get());
    EXPECT_EQ(a2.edtCaminho2->text(), pasta(QStringLiteral("empresaA")));
    EXPECT_TRUE(a2.edtRestauracao->text().isEmpty());
    // Runs only with the variable set, and after the checks, so the sample paths typed here cannot
    // influence them.
    if (const char* saida = std::getenv("TALVEX_SCREENSHOTS")) {
        a2.edtCaminho1->setText(QStringLiteral("/srv/backup/talvex"));
        a2.edtRestauracao->setText(QStringLiteral("/srv/backup/talvex/talvex_20261215_183000.backup"));
        a2.grab().save(QDir(QString::fromLocal8Bit(saida)).filePath(QStringLiteral("backup.png")));
    }
}

} // namespace
