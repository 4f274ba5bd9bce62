/*
 * Runs the updater end to end against a real version database, a loopback HTTPS server and
 * archives packed by 7z. The suite shares one set of certificates and one database, while each
 * test starts with an empty version table, a new server and a program folder holding two old
 * files. A test registers a newer version, publishes manifest, signature and package on the
 * server, then runs an updater built from the fixture's config. The config therefore has to be
 * settled before the updater is built. Results are checked through the returned "message|action"
 * text and the files left in the folder.
 */
#include "app/atualizacao_sistema.h"

#include "platform/db/connection.h"
#include "test_db.h"
#include "test_paths.h"
#include "test_pki.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <thread>

using talvex::app::TAtualizacaoSistema;
using talvex::app::TConfigAtualizacao;
using talvex::test::TestDatabase;

namespace {

// A file that can't be opened reads as empty, so comparing with a non-empty text also proves that
// the file exists.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are created first, so names such as "lib/modulo.so" work. The ASSERT leaves only
// this helper: the test is marked as failed but its caller goes on.
void gravarArquivo(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A throwaway Ed25519 pair: the tests sign with it and give the public half to the update.
struct Chave {
    EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    ~Chave() { EVP_PKEY_free(k); }
    QByteArray publica() const {
        BIO* b = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(b, k);
        char* p = nullptr;
        const long n = BIO_get_mem_data(b, &p);
        // The pointer belongs to the BIO's own memory, so the PEM text is copied out before
        // BIO_free releases it.
        QByteArray r(p, n);
        BIO_free(b);
        return r;
    }
    QByteArray assinar(const QByteArray& dados) const {
        EVP_MD_CTX* c = EVP_MD_CTX_new();
        // Ed25519 takes no separate digest, so the digest argument stays null and the message is
        // signed in a single EVP_DigestSign call.
        EVP_DigestSignInit(c, nullptr, nullptr, nullptr, k);
        // On input this is the room in the buffer, on return the length written; an Ed25519
        // signature is always 64 bytes.
        size_t n = 64;
        QByteArray sig(64, '\0');
        EVP_DigestSign(c, reinterpret_cast<unsigned char*>(sig.data()), &n,
                       reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()));
        EVP_MD_CTX_free(c);
        return sig;
    }
};

// The maker's update folder on a loopback HTTPS server.
class ServidorAtualizacao {
public:
    // The port is bound before the thread starts, so url() is right as soon as the constructor
    // returns.
    explicit ServidorAtualizacao(const talvex::test::TestPki& pki)
        : m_srv(pki.serverCertFile.toLocal8Bit().constData(), pki.serverKeyFile.toLocal8Bit().constData()) {
        m_srv.Get(R"(/atualizacao/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // httplib answers requests from worker threads, so the count and the lookup are done
            // under the lock.
            std::lock_guard<std::mutex> g(m_mutex);
            // Counted before the lookup, so a request that ends in 404 counts too, and a total of
            // 0 means nothing under /atualizacao/ was asked for.
            ++pedidos;
            const auto it = arquivos.find(req.matches[1].str());
            if (it == arquivos.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second.toStdString(), "application/octet-stream");
        });
        // The system picks a free port, which lets several test runs share a machine.
        m_porta = m_srv.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_srv.listen_after_bind(); });
        // Waits until the server is really listening; otherwise a first request, or a stop() from
        // the destructor, could come too early.
        while (!m_srv.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ServidorAtualizacao() {
        // listen_after_bind returns only once the server is stopped, so join() would wait forever
        // if it came first.
        m_srv.stop();
        m_thread.join();
    }
    // Only the text of the scheme changes; the server speaks TLS whatever is passed. The "http"
    // form exists to have the address itself refused.
    QString url(const char* esquema = "https") const {
        return QStringLiteral("%1://127.0.0.1:%2/atualizacao/").arg(QLatin1String(esquema)).arg(m_porta);
    }
    std::map<std::string, QByteArray> arquivos;
    int pedidos = 0;

private:
    httplib::SSLServer m_srv;
    int m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
};

class AtualizacaoSistemaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pkiDir = std::make_unique<QTemporaryDir>();
        // The certificate files are written inside s_pkiDir, so that folder must exist first and
        // is removed last in TearDownTestSuite.
        s_pki = std::make_unique<talvex::test::TestPki>(talvex::test::makeTestPki(s_pkiDir->path()));
        s_db = std::make_unique<TestDatabase>(QStringLiteral("versoes"));
        s_db->exec(
            QString::fromUtf8(lerArquivo(talvex::test::sourcePath(QStringLiteral("db/versoes-schema.sql")))));
    }
    static void TearDownTestSuite() {
        s_db.reset();
        s_pki.reset();
        s_pkiDir.reset();
    }
    void SetUp() override {
        // A random connection name keeps each test's connection apart from the others.
        versoes = std::make_unique<TDBConnection>(QUuid::createUuid().toString());
        versoes->HostName = s_db->server().host;
        versoes->Port = s_db->server().port;
        versoes->Database = s_db->name();
        versoes->User = s_db->server().user;
        versoes->Password = s_db->server().password;
        versoes->Connect();
        // The database outlives the single test, so rows registered by an earlier one are removed,
        // and committed, before anything is compared.
        versoes->ExecSQL(QStringLiteral("delete from \"BLOQUEIO_SISTEMA\""));
        versoes->Commit();
        servidor = std::make_unique<ServidorAtualizacao>(*s_pki);
        // The program sits one level below raiz, which leaves room for helper files beside it that
        // don't upset the count of entries in pasta.
        pasta = QDir(raiz.path()).filePath(QStringLiteral("programa"));
        gravarArquivo(QDir(pasta).filePath(QStringLiteral("talvex")), "programa antigo");
        gravarArquivo(QDir(pasta).filePath(QStringLiteral("leiame.txt")), "leia-me antigo");
        config.Url = servidor->url();
        config.CaFile = s_pki->caFile;
        config.ChavePublica = chave.publica();
    }
    // Plays another workstation that has announced a version: a number above the running one makes
    // the updater look for a package.
    void registrar(const QString& versao) {
        versoes->ExecSQL(
            QStringLiteral("insert into \"BLOQUEIO_SISTEMA\" (\"NOME_APP\", \"VERSAO\", \"DATA_VERSAO\") "
                           "values ('Talvex', :v, now())"),
            {{QStringLiteral("v"), versao}});
        versoes->Commit();
    }
    // Call it after any change to config, pasta or the key, since those are handed over here. The
    // version is the digits-only form, such as "100600".
    std::unique_ptr<TAtualizacaoSistema> atualizacao(const QString& versao) {
        auto a = std::make_unique<TAtualizacaoSistema>(versoes.get(), QStringLiteral("Talvex"), versao, pasta,
                                                       config);
        a->NomePrograma = QStringLiteral("talvex");
        return a;
    }
    // A 7z archive of the given files (relative path, content), built with the archiver itself.
    QByteArray arquivo7z(const std::map<QString, QByteArray>& conteudo, bool comLink = false) {
        QTemporaryDir d;
        for (const auto& [rel, bytes] : conteudo)
            gravarArquivo(QDir(d.path()).filePath(rel), bytes);
        QStringList args{QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("pacote.7z")};
        if (comLink) {
            // Adds an entry "senhas" that is a symbolic link; -snl makes 7z store the link itself
            // instead of the content it points to.
            QFile::link(QStringLiteral("/etc/passwd"), QDir(d.path()).filePath(QStringLiteral("senhas")));
            args << QStringLiteral("-snl");
        }
        // Only the first path part is passed, as 7z walks into folders by itself: "lib/modulo.so"
        // adds "lib". Two files in one folder would name it twice, hence removeDuplicates.
        for (const auto& [rel, bytes] : conteudo)
            args << rel.section(QLatin1Char('/'), 0, 0);
        if (comLink)
            args << QStringLiteral("senhas");
        args.removeDuplicates();
        QProcess p;
        p.setWorkingDirectory(d.path());
        p.start(QStringLiteral("7z"), args);
        // A failed or slow run is recorded but doesn't stop the test; the result is then whatever
        // archive exists, or empty.
        EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        return lerArquivo(QDir(d.path()).filePath(QStringLiteral("pacote.7z")));
    }
    // Publishes an archive with its manifest, signed by the given key.
    void publicar(const QByteArray& pacote, const QString& versao, const Chave& quemAssina,
                  const QByteArray& servido = QByteArray()) {
        // Size and hash always describe `pacote`, even when `servido` is what the server hands
        // out; that is how a download that differs from its manifest is made.
        const QByteArray manifesto =
            QStringLiteral("titulo=Talvex\nversao=%1\ntamanho=%2\nsha256=%3\n")
                .arg(versao)
                .arg(pacote.size())
                .arg(
                    QString::fromLatin1(QCryptographicHash::hash(pacote, QCryptographicHash::Sha256).toHex()))
                .toUtf8();
        servidor->arquivos["Talvex.manifest"] = manifesto;
        // The signature covers the manifest's exact bytes and is served as Base64 text, so any
        // edit to the manifest needs a new signature.
        servidor->arquivos["Talvex.manifest.sig"] = quemAssina.assinar(manifesto).toBase64();
        // Tests for null, not for empty: leaving the argument out serves `pacote`, while an empty
        // but non-null array would be served as an empty file.
        servidor->arquivos["Talvex.7z"] = servido.isNull() ? pacote : servido;
    }
    // A refused update has to report the reason, let the user continue, and leave the folder as
    // SetUp made it. `caso` names the table row in the failure output.
    void esperarNadaMudou(const QString& resultado, const char* caso) {
        EXPECT_TRUE(resultado.startsWith(QStringLiteral("Não foi possível atualizar o sistema: ")))
            << caso << ": " << resultado.toStdString();
        EXPECT_TRUE(resultado.endsWith(QStringLiteral("|Continuar"))) << caso;
        EXPECT_EQ(lerArquivo(QDir(pasta).filePath(QStringLiteral("talvex"))), QByteArray("programa antigo"))
            << caso;
        EXPECT_EQ(lerArquivo(QDir(pasta).filePath(QStringLiteral("leiame.txt"))),
                  QByteArray("leia-me antigo"))
            << caso;
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Talvex_Backup")))) << caso;
        // Hidden entries are counted as well, so a temporary file or folder left behind fails the
        // check even if both old files are intact.
        EXPECT_TRUE(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() == 2)
            << caso << ": "
            << QDir(pasta)
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .join(' ')
                   .toStdString();
    }

    static inline std::unique_ptr<QTemporaryDir> s_pkiDir;
    static inline std::unique_ptr<talvex::test::TestPki> s_pki;
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<TDBConnection> versoes;
    std::unique_ptr<ServidorAtualizacao> servidor;
    QTemporaryDir raiz;
    QString pasta;
    TConfigAtualizacao config;
    // googletest builds a new fixture object for each test, so each one signs with a new key pair.
    Chave chave;
};

TEST_F(AtualizacaoSistemaTest, VersionTextAndTheVersionDatabase) {
    EXPECT_EQ(TAtualizacaoSistema::ExtrairVersaoAplicacao(QStringLiteral("1.0.0.504")),
              QStringLiteral("100504"));
    EXPECT_EQ(TAtualizacaoSistema::ExtrairVersaoAplicacao(QStringLiteral("2.10.3.7")),
              QStringLiteral("21037"));

    // No row: counts as 0 and the running version is registered.
    auto a = atualizacao(QStringLiteral("100504"));
    EXPECT_EQ(a->ExecutarAtualizacao(),
              QStringLiteral("O sistema está atualizado! Versão: 100504|Continuar"));
    EXPECT_EQ(a->FVersaoRemoto, QStringLiteral("0"));
    EXPECT_EQ(versoes
                  ->ExecSQLScalar(
                      QStringLiteral("select count(*) from \"BLOQUEIO_SISTEMA\" where \"VERSAO\" = '100504'"))
                  .toInt(),
              1);
    // Equal: nothing registered, nothing fetched.
    auto b = atualizacao(QStringLiteral("100504"));
    EXPECT_EQ(b->ExecutarAtualizacao(),
              QStringLiteral("O sistema está atualizado! Versão: 100504|Continuar"));
    EXPECT_EQ(versoes->ExecSQLScalar(QStringLiteral("select count(*) from \"BLOQUEIO_SISTEMA\"")).toInt(), 1);
    // Higher: registered for all others, reported up to date.
    auto c = atualizacao(QStringLiteral("100600"));
    EXPECT_EQ(c->ExecutarAtualizacao(),
              QStringLiteral("O sistema está atualizado! Versão: 100600|Continuar"));
    // FVersaoRemoto keeps the number read before this run registered its own, so it shows 100504
    // although the table now holds 100600.
    EXPECT_EQ(c->FVersaoRemoto, QStringLiteral("100504"));
    // The cast compares the versions as numbers; as text, "99" would rank above "100".
    EXPECT_EQ(versoes
                  ->ExecSQLScalar(
                      QStringLiteral("select max(cast(\"VERSAO\" as bigint)) from \"BLOQUEIO_SISTEMA\""))
                  .toLongLong(),
              100600);
    // Another edition's rows do not count.
    versoes->ExecSQL(QStringLiteral(
        "insert into \"BLOQUEIO_SISTEMA\" (\"NOME_APP\", \"VERSAO\") values ('Felgra', '999999')"));
    versoes->Commit();
    // Were the 999999 of the other application counted, this run would find a newer version and
    // ask the server for it.
    EXPECT_EQ(atualizacao(QStringLiteral("100600"))->ExecutarAtualizacao(),
              QStringLiteral("O sistema está atualizado! Versão: 100600|Continuar"));
    // Covers every run above: none of them found a newer version, so not even the manifest was
    // requested.
    EXPECT_EQ(servidor->pedidos, 0);
}

TEST_F(AtualizacaoSistemaTest, ASignedNewerBuildIsInstalledAndTheOldProgramKept) {
    registrar(QStringLiteral("100700"));
    // The package brings a new program and a file in a new subfolder but no leiame.txt, so one
    // update shows replacing, adding and leaving alone.
    publicar(
        arquivo7z({{QStringLiteral("talvex"), "programa novo"}, {QStringLiteral("lib/modulo.so"), "modulo"}}),
        QStringLiteral("100700"), chave);
    auto a = atualizacao(QStringLiteral("100600"));
    qint64 ultimo = 0;
    a->OnProgresso = [&](qint64 recebidos, qint64) { ultimo = recebidos; };
    EXPECT_EQ(a->ExecutarAtualizacao(),
              QStringLiteral("Atualização concluída com sucesso! O sistema deve ser reiniciado.|Reiniciar"));
    EXPECT_EQ(lerArquivo(QDir(pasta).filePath(QStringLiteral("talvex"))), QByteArray("programa novo"));
    EXPECT_EQ(lerArquivo(QDir(pasta).filePath(QStringLiteral("Talvex_Backup"))),
              QByteArray("programa antigo"));
    EXPECT_EQ(lerArquivo(QDir(pasta).filePath(QStringLiteral("lib/modulo.so"))), QByteArray("modulo"));
    EXPECT_EQ(lerArquivo(QDir(pasta).filePath(QStringLiteral("leiame.txt"))), QByteArray("leia-me antigo"));
    // gravarArquivo gives the packed program no execute permission, so the bit seen here has to
    // come from the installation.
    EXPECT_TRUE(QFileInfo(QDir(pasta).filePath(QStringLiteral("talvex"))).isExecutable());
    EXPECT_GT(ultimo, 0);
    const QStringList sobras = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The four are talvex, Talvex_Backup, lib and leiame.txt; a leftover working file would make
    // five.
    EXPECT_EQ(sobras.size(), 4) << sobras.join(' ').toStdString();
}

TEST_F(AtualizacaoSistemaTest, AnUpdateThatFailsAnyCheckReplacesNothing) {
    registrar(QStringLiteral("100700"));
    // Holds new versions of both files in the folder, so even a partial installation would show up
    // in esperarNadaMudou.
    const QByteArray bom =
        arquivo7z({{QStringLiteral("talvex"), "programa novo"}, {QStringLiteral("leiame.txt"), "novo"}});
    Chave outra;
    // A fake archiver whose listing names what a hostile archive would carry.
    auto falso7z = [&](const QString& caminho) {
        const QString script = QDir(raiz.path()).filePath(QStringLiteral("falso7z"));
        // The script ignores its arguments and prints a listing with one ordinary file under the
        // given path. The published package stays valid, so the listed path is what gets refused.
        gravarArquivo(script,
                      QStringLiteral("#!/bin/sh\necho 'Type = 7z'\necho '----------'\necho 'Path = %1'\n"
                                     "echo 'Size = 3'\necho 'Attributes = A -rw-r--r--'\n")
                          .arg(caminho)
                          .toUtf8());
        QFile::setPermissions(script,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return script;
    };
    // `motivo` is a fragment the result must contain, which ties each refusal to its own check.
    // `preparar` publishes the package and may alter config or the archiver of the updater it
    // receives.
    struct Caso {
        const char* nome;
        const char* motivo;
        std::function<void(TAtualizacaoSistema&)> preparar;
    } casos[] = {
        {"assinatura adulterada", "assinatura do manifesto não confere",
         [&](TAtualizacaoSistema&) {
             publicar(bom, QStringLiteral("100700"), chave);
             QByteArray sig = QByteArray::fromBase64(servidor->arquivos["Talvex.manifest.sig"]);
             // One bit is flipped after decoding, so the text is still proper Base64 of the right
             // length and only the verification can fail.
             sig[5] = char(sig[5] ^ 1);
             servidor->arquivos["Talvex.manifest.sig"] = sig.toBase64();
         }},
        {"outra chave", "assinatura do manifesto não confere",
         [&](TAtualizacaoSistema&) { publicar(bom, QStringLiteral("100700"), outra); }},
        {"pacote alterado", "não confere com o manifesto",
         [&](TAtualizacaoSistema&) {
             QByteArray mexido = bom;
             // The length stays the same, so the size in the manifest still matches and only the
             // hash differs.
             mexido[mexido.size() / 2] = char(mexido[mexido.size() / 2] ^ 0x40);
             publicar(bom, QStringLiteral("100700"), chave, mexido);
         }},
        {"versão mais antiga assinada", "não é mais nova",
         [&](TAtualizacaoSistema&) { publicar(bom, QStringLiteral("100500"), chave); }},
        {"download cortado", "não confere com o manifesto",
         [&](TAtualizacaoSistema&) {
             publicar(bom, QStringLiteral("100700"), chave, bom.left(bom.size() - 10));
         }},
        {"entrada ../", "caminho perigoso",
         [&](TAtualizacaoSistema& a) {
             publicar(bom, QStringLiteral("100700"), chave);
             a.Programa7z = falso7z(QStringLiteral("../fora"));
         }},
        {"caminho absoluto", "caminho perigoso",
         [&](TAtualizacaoSistema& a) {
             publicar(bom, QStringLiteral("100700"), chave);
             a.Programa7z = falso7z(QStringLiteral("/etc/cron.d/x"));
         }},
        {"link", "link ou arquivo especial",
         [&](TAtualizacaoSistema&) {
             publicar(arquivo7z({{QStringLiteral("talvex"), "programa novo"}}, true),
                      QStringLiteral("100700"), chave);
         }},
        {"grande demais", "acima do limite",
         [&](TAtualizacaoSistema&) {
             // The limit is lowered in the fixture's config, which works because the updater under
             // test is built after this runs.
             config.TamanhoMaximo = 100;
             publicar(bom, QStringLiteral("100700"), chave);
         }},
        {"sem o programa", "não traz o programa",
         [&](TAtualizacaoSistema&) {
             publicar(arquivo7z({{QStringLiteral("outro"), "x"}}), QStringLiteral("100700"), chave);
         }},
        {"servidor não confiável", "Erro ao acessar o servidor de atualização",
         [&](TAtualizacaoSistema&) {
             // Swaps the authority used to check the server's certificate, so the connection fails
             // before any manifest can be read.
             config.CaFile = s_pki->otherCaFile;
             publicar(bom, QStringLiteral("100700"), chave);
         }},
        {"endereço http", "precisa ser HTTPS",
         [&](TAtualizacaoSistema&) {
             config.Url = servidor->url("http");
             publicar(bom, QStringLiteral("100700"), chave);
         }},
        {"sem 7z", "7z não foi encontrado",
         [&](TAtualizacaoSistema& a) {
             publicar(bom, QStringLiteral("100700"), chave);
             a.Programa7z = QStringLiteral("/nao/existe/7z");
         }},
    };
    for (const Caso& c : casos) {
        // Starts each row from default settings; otherwise the limit of 100, the other authority
        // or the http address would leak into the rows after it.
        config = TConfigAtualizacao{};
        config.Url = servidor->url();
        config.CaFile = s_pki->caFile;
        config.ChavePublica = chave.publica();
        // The case may change the settings first; the update is made with them.
        TAtualizacaoSistema sonda(versoes.get(), QStringLiteral("Talvex"), QStringLiteral("100600"), pasta,
                                  config);
        c.preparar(sonda);
        auto a = atualizacao(QStringLiteral("100600"));
        // Config changes reach the new updater through atualizacao, but the archiver was set on
        // the probe and has to be carried over by hand.
        a->Programa7z = sonda.Programa7z;
        const QString r = a->ExecutarAtualizacao();
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << r.toStdString();
        esperarNadaMudou(r, c.nome);
    }
    // A folder that cannot take the program.
    config = TConfigAtualizacao{};
    config.Url = servidor->url();
    config.CaFile = s_pki->caFile;
    config.ChavePublica = chave.publica();
    // Package, signature and settings are all good here, which leaves the folder as the only
    // reason to refuse.
    publicar(bom, QStringLiteral("100700"), chave);
    // Built directly because atualizacao always passes `pasta`; this path under raiz is never
    // created.
    TAtualizacaoSistema semPasta(versoes.get(), QStringLiteral("Talvex"), QStringLiteral("100600"),
                                 QDir(raiz.path()).filePath(QStringLiteral("nao-existe")), config);
    semPasta.NomePrograma = QStringLiteral("talvex");
    const QString r = semPasta.ExecutarAtualizacao();
    EXPECT_TRUE(r.contains(QStringLiteral("não pode ser gravada"))) << r.toStdString();
}

} // namespace
