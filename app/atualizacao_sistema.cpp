/*
 * Updates the installed program from a signed package and shows the progress in a small window.
 * The version table decides whether a newer version exists; then a manifest is downloaded, its
 * Ed25519 signature is checked, and the size and hash it states are what the 7z archive must
 * match. The archive is listed before it is unpacked, unpacked beside the program, inspected again
 * and moved into place file by file with rollback. Steps report failure by returning false with
 * the reason in Erro, and the path of the downloaded archive passes from the download to the
 * unpacking through m_arquivo. Database work stays on the caller's thread, while download and
 * installation can run on a worker.
 */
#include "app/atualizacao_sistema.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/net/http_client.h"
#include "platform/ui/segundo_plano.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QVariant>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <utility>

// Stays outside the namespace because Q_INIT_RESOURCE declares the resource's init function in the
// enclosing scope and would otherwise look for it inside talvex::app.
static void iniciarRecursosApp() {
    Q_INIT_RESOURCE(app_recursos);
}

namespace talvex::app {

namespace {

// These deleters let unique_ptr release the OpenSSL objects on every early return of the signature
// check.
struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct PkeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Empty text is refused, and so is a sign, a dot or a space: "102" passes, "1.0.2" does not.
bool soDigitos(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// A path inside the archive that could land outside the folder it is unpacked into.
bool caminhoPerigoso(const QString& caminho) {
    // The colon also rules out drive letters such as "C:".
    if (caminho.isEmpty() || caminho.startsWith(QLatin1Char('/')) || caminho.startsWith(QLatin1Char('\\')) ||
        caminho.contains(QLatin1Char(':')))
        return true;
    // Backslashes are folded first so that "a\..\b" is caught as well. Whole parts are compared,
    // so a name such as "a..b" is still accepted.
    const QStringList partes =
        QString(caminho).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return partes.contains(QStringLiteral(".."));
}

} // namespace

TConfigAtualizacao TConfigAtualizacao::Ler(TCustomIniFile& ini) {
    TConfigAtualizacao c;
    const QString s = QStringLiteral("ATUALIZACAO");
    c.Url = ini.ReadString(s, QStringLiteral("URL"), QString()).trimmed();
    c.CaFile = ini.ReadString(s, QStringLiteral("CA_FILE"), QString()).trimmed();
    const int mb = ini.ReadInteger(s, QStringLiteral("TAMANHO_MAXIMO_MB"), 0);
    // Zero, a negative number or a missing key keeps the default limit. The cast comes before the
    // product because 3000 MB is 3,145,728,000 bytes, more than a 32-bit int holds.
    if (mb > 0)
        c.TamanhoMaximo = qint64(mb) * 1024 * 1024;
    return c;
}

// Reads "key=value" lines in any order, skipping blank lines and unknown keys; a repeated key
// takes its last value. On failure m may be partly filled, so it must be used only after true is
// returned. The erro pointer must not be null.
bool TManifestoAtualizacao::Ler(const QByteArray& texto, TManifestoAtualizacao& m, QString* erro) {
    m = {};
    bool temTamanho = false;
    for (const QByteArray& bruta : texto.split('\n')) {
        const QByteArray linha = bruta.trimmed();
        if (linha.isEmpty())
            continue;
        const int igual = linha.indexOf('=');
        // Covers both a line without "=" and one with nothing before it. The split is at the first
        // "=", so a value may contain more of them.
        if (igual <= 0) {
            *erro = QStringLiteral("linha inválida no manifesto: %1").arg(QString::fromUtf8(linha.left(80)));
            return false;
        }
        const QByteArray chave = linha.left(igual).trimmed().toLower();
        const QByteArray valor = linha.mid(igual + 1).trimmed();
        if (chave == "titulo")
            m.Titulo = QString::fromUtf8(valor);
        else if (chave == "versao")
            m.Versao = QString::fromUtf8(valor);
        else if (chave == "tamanho") {
            bool ok = false;
            m.Tamanho = valor.toLongLong(&ok);
            temTamanho = ok && m.Tamanho > 0;
        } else if (chave == "sha256")
            m.Sha256 = QByteArray::fromHex(valor);
    }
    // A SHA-256 digest is 32 bytes, that is 64 hex digits in the text. Requiring a digits-only
    // version lets the later comparison convert it to a number.
    if (m.Titulo.isEmpty() || !soDigitos(m.Versao) || !temTamanho || m.Sha256.size() != 32) {
        *erro = QStringLiteral("manifesto incompleto (título, versão, tamanho e sha256 são obrigatórios).");
        return false;
    }
    return true;
}

QByteArray ChavePublicaAtualizacao() {
    // Registers the embedded resource before the ":/app" path is opened. If the key cannot be
    // read, the empty result makes the signature check fail, so the update is refused.
    iniciarRecursosApp();
    QFile f(QStringLiteral(":/app/chave_atualizacao.pem"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns true only for a valid signature over the exact bytes of dados, so the manifest must be
// passed as received, before any trimming or parsing. The erro pointer must not be null.
bool VerificarAssinaturaEd25519(const QByteArray& dados, const QByteArray& assinatura,
                                const QByteArray& chavePem, QString* erro) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(chavePem.constData(), int(chavePem.size())));
    std::unique_ptr<EVP_PKEY, PkeyDeleter> chave(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // A key text that is empty or not PEM leaves chave null and ends here, as does a valid key of
    // another type.
    if (!chave || EVP_PKEY_id(chave.get()) != EVP_PKEY_ED25519) {
        *erro = QStringLiteral("a chave pública de atualização não é uma chave Ed25519 válida.");
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing; OpenSSL accepts it only
    // through the one-shot EVP_DigestVerify used below.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) != 1) {
        *erro = QStringLiteral("não foi possível verificar a assinatura.");
        return false;
    }
    // Anything but 1 is a refusal: 0 means a mismatch, and a negative value is an error that a
    // plain truth test would take for success.
    if (EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.constData()),
                         size_t(assinatura.size()), reinterpret_cast<const unsigned char*>(dados.constData()),
                         size_t(dados.size())) != 1) {
        *erro = QStringLiteral("a assinatura do manifesto não confere.");
        return false;
    }
    return true;
}

TAtualizacaoSistema::TAtualizacaoSistema(TDBConnection* versoes, QString titulo, QString versaoAtual,
                                         QString pastaPrograma, TConfigAtualizacao config)
    : m_versoes(versoes), m_titulo(std::move(titulo)), m_versao(std::move(versaoAtual)),
      m_pasta(std::move(pastaPrograma)), m_config(std::move(config)) {
    // The name of the running executable is also the file that a package must carry at its root.
    NomePrograma = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Deletes the download folder, whose automatic removal BaixarAtualizacao turned off.
TAtualizacaoSistema::~TAtualizacaoSistema() {
    if (!m_download.isEmpty())
        QDir(m_download).removeRecursively();
}

QString TAtualizacaoSistema::ExtrairVersaoAplicacao(const QString& versaoPontuada) {
    QString v;
    // The parts are joined as numbers without the dots: "1.0.2" becomes "102". A part that is not
    // a number counts as 0.
    for (const QString& parte : versaoPontuada.split(QLatin1Char('.')))
        v += QString::number(parte.toInt());
    return v;
}

QString TAtualizacaoSistema::ExtrairVersaoAplicacao() {
    return ExtrairVersaoAplicacao(QCoreApplication::applicationVersion());
}

QString TAtualizacaoSistema::PastaDownload() const {
    return m_download;
}
QString TAtualizacaoSistema::ArquivoPrograma() const {
    return QDir(m_pasta).filePath(NomePrograma);
}
QString TAtualizacaoSistema::ArquivoBackup() const {
    return QDir(m_pasta).filePath(m_titulo + QStringLiteral("_Backup"));
}

// Reads the highest version registered for this program and registers the running one if it is
// higher. With 101 in the table and 102 running, a row for 102 is added; FVersaoRemoto stays 101,
// so HaVersaoNova then answers false.
void TAtualizacaoSistema::GravarVersaoBanco() {
    // The cast makes max() compare numbers: as text, "99" would beat "102". With no row the result
    // is NULL and counts as version 0.
    const QVariant maior = m_versoes->ExecSQLScalar(
        QStringLiteral("select max(cast(\"VERSAO\" as bigint)) as versao from \"BLOQUEIO_SISTEMA\" "
                       "where \"NOME_APP\" = :app"),
        {{QStringLiteral("app"), m_titulo}});
    FVersaoRemoto = maior.isNull() ? QStringLiteral("0") : QString::number(maior.toLongLong());
    if (m_versao.toLongLong() > FVersaoRemoto.toLongLong()) {
        // An invalid DataInternet goes in as NULL, and coalesce then takes the database server's
        // clock.
        m_versoes->ExecSQL(
            QStringLiteral("insert into \"BLOQUEIO_SISTEMA\" (\"DATA_VERSAO\", \"VERSAO\", \"NOME_APP\") "
                           "values (coalesce(:data, now()), :versao, :app)"),
            {{QStringLiteral("data"), DataInternet.isValid() ? QVariant(DataInternet) : QVariant()},
             {QStringLiteral("versao"), m_versao},
             {QStringLiteral("app"), m_titulo}});
        m_versoes->Commit();
    } else if (m_versoes->InTransaction()) {
        m_versoes->Commit();
    }
}

// Meaningful only after GravarVersaoBanco has filled FVersaoRemoto. Equal versions are not an
// update.
bool TAtualizacaoSistema::HaVersaoNova() const {
    return m_versao.toLongLong() < FVersaoRemoto.toLongLong();
}

// The && keeps the unpacking from running after a failed download, and Erro then holds the reason
// of the step that failed. "Reiniciar" after the bar appears only when the installation succeeded.
QString TAtualizacaoSistema::InstalarVersaoNova() {
    if (BaixarAtualizacao() && DescompactarAtualizacao())
        return QStringLiteral("Atualização concluída com sucesso! O sistema deve ser reiniciado.|Reiniciar");
    return QStringLiteral("Não foi possível atualizar o sistema: %1|Continuar").arg(Erro);
}

QString TAtualizacaoSistema::ResultadoAtualizado() const {
    return QStringLiteral("O sistema está atualizado! Versão: %1|Continuar").arg(m_versao);
}

// Runs all steps on the calling thread; the window's method of the same name takes the same steps
// but moves the installation to a worker.
QString TAtualizacaoSistema::ExecutarAtualizacao() {
    GravarVersaoBanco();
    return HaVersaoNova() ? InstalarVersaoNova() : ResultadoAtualizado();
}

// Fetches one file of the update address into corpo, which is touched only on success. A body of
// exactly limite bytes is accepted. With limite 4096 the client may receive 4097, enough for the
// size test below to notice the excess.
bool TAtualizacaoSistema::obter(const QString& nome, QByteArray& corpo, qint64 limite, bool progresso) {
    QString base = m_config.Url;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    talvex::net::HttpRequest req;
    req.url = base + nome;
    req.timeoutMs = m_config.TempoLimiteSegundos * 1000;
    req.maxResponseBytes = limite + 1; // its own limit below decides, with its own message
    req.tls.caFile = m_config.CaFile;
    talvex::net::HttpClient cliente;
    bool excedeu = false;
    req.progress = [&](qint64 recebidos, qint64 total) {
        // Stops as soon as the received or the announced size is too large, without waiting for
        // the whole body.
        if (recebidos > limite || total > limite) {
            excedeu = true;
            cliente.abort();
        }
        // When the server announces no size, limite stands in as the total; for the package that
        // is the exact size from the manifest.
        if (OnProgresso && progresso)
            OnProgresso(recebidos, total > 0 ? total : limite);
    };
    const talvex::net::HttpResponse r = cliente.execute(req);
    // Tested before the transport result because the abort above could otherwise be reported as a
    // connection failure.
    if (excedeu || r.bodyTooLarge || r.body.size() > limite) {
        Erro = QStringLiteral("Erro ao baixar a atualização: %1 passa do tamanho permitido.").arg(nome);
        return false;
    }
    if (!r.transportOk()) {
        Erro = QStringLiteral("Erro ao acessar o servidor de atualização: %1").arg(r.errorText);
        return false;
    }
    if (r.httpCode != 200) {
        Erro = QStringLiteral("Erro ao baixar a atualização: o servidor respondeu %1 para %2.")
                   .arg(r.httpCode)
                   .arg(nome);
        return false;
    }
    corpo = r.body;
    return true;
}

// The order matters: no field of the manifest is read until its signature has been verified, and
// the archive is requested only after title, version and size are accepted. Nothing is written to
// disk until the archive matches the manifest.
bool TAtualizacaoSistema::BaixarAtualizacao() {
    Erro.clear();
    if (m_config.Url.isEmpty()) {
        Erro = QStringLiteral("o servidor de atualização não está configurado.");
        return false;
    }
    if (!m_config.Url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        Erro = QStringLiteral("o endereço de atualização precisa ser HTTPS (%1).").arg(m_config.Url);
        return false;
    }
    QByteArray manifesto, assinatura, arquivo;
    if (!obter(m_titulo + QStringLiteral(".manifest"), manifesto, 64 * 1024) ||
        !obter(m_titulo + QStringLiteral(".manifest.sig"), assinatura, 4096))
        return false;
    // The signature as 64 raw bytes or as its Base64 text.
    if (assinatura.size() != 64)
        assinatura = QByteArray::fromBase64(assinatura.trimmed());
    QString motivo;
    // A key given in the configuration replaces the embedded one.
    const QByteArray chave =
        m_config.ChavePublica.isEmpty() ? ChavePublicaAtualizacao() : m_config.ChavePublica;
    if (!VerificarAssinaturaEd25519(manifesto, assinatura, chave, &motivo) ||
        !TManifestoAtualizacao::Ler(manifesto, m_manifesto, &motivo)) {
        Erro = QStringLiteral("atualização recusada: %1").arg(motivo);
        return false;
    }
    // A valid signature is not enough, since the same key may sign packages of other programs.
    if (m_manifesto.Titulo != m_titulo) {
        Erro = QStringLiteral("atualização recusada: o pacote é de \"%1\", não de \"%2\".")
                   .arg(m_manifesto.Titulo, m_titulo);
        return false;
    }
    // Compared with the installed version, not with the database: on 102, a package 102 or 101 is
    // refused even if correctly signed, so an old package cannot be put back.
    if (m_manifesto.Versao.toLongLong() <= m_versao.toLongLong()) {
        Erro = QStringLiteral(
                   "atualização recusada: a versão %1 do pacote não é mais nova que a instalada (%2).")
                   .arg(m_manifesto.Versao, m_versao);
        return false;
    }
    // Checked before the download, because this size becomes the download limit and must not
    // exceed the configured one.
    if (m_manifesto.Tamanho > m_config.TamanhoMaximo) {
        Erro = QStringLiteral("atualização recusada: o pacote tem %1 bytes, acima do limite.")
                   .arg(m_manifesto.Tamanho);
        return false;
    }
    if (!obter(m_titulo + QStringLiteral(".7z"), arquivo, m_manifesto.Tamanho, true))
        return false;
    // The manifest is signed and the archive is not, so this hash is what ties the archive to the
    // signature.
    if (arquivo.size() != m_manifesto.Tamanho ||
        QCryptographicHash::hash(arquivo, QCryptographicHash::Sha256) != m_manifesto.Sha256) {
        Erro = QStringLiteral("Erro ao baixar a atualização: o arquivo recebido não confere com o manifesto "
                              "(incompleto ou alterado).");
        return false;
    }
    QTemporaryDir pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("talvex-atualizacao-XXXXXX")));
    if (!pasta.isValid()) {
        Erro = QStringLiteral("Erro ao baixar a atualização: não foi possível criar a pasta temporária.");
        return false;
    }
    // The folder must outlive this function, since DescompactarAtualizacao reads the archive from
    // it; the destructor removes it.
    pasta.setAutoRemove(false);
    m_download = pasta.path();
    m_arquivo = QDir(m_download).filePath(m_titulo + QStringLiteral(".7z"));
    QFile f(m_arquivo);
    // The byte count and the flush are both checked so that a full disk is reported here and not
    // later as a damaged archive.
    if (!f.open(QIODevice::WriteOnly) || f.write(arquivo) != arquivo.size() || !f.flush()) {
        Erro = QStringLiteral("Erro ao baixar a atualização: não foi possível gravar %1.").arg(m_arquivo);
        return false;
    }
    return true;
}

namespace {

// With ok set, texto is the program's standard output; otherwise it is the message for the user.
struct Saida7z {
    bool ok = false;
    QString texto;
};

// Runs 7z and blocks the calling thread until it ends or the time is up. Arguments go as a list,
// with no shell, so spaces in paths need no quoting.
Saida7z rodar7z(const QString& programa, const QStringList& args, int segundos) {
    Saida7z s;
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted(15000)) {
        s.texto = QStringLiteral("o programa 7z não pôde ser iniciado (instale o pacote p7zip-full).");
        return s;
    }
    // With its input closed, a 7z that asks a question, such as for a password, meets the end of
    // input instead of waiting for an answer.
    p.closeWriteChannel();
    if (!p.waitForFinished(segundos * 1000)) {
        p.kill();
        // Gives the killed process time to end before the QProcess object is destroyed.
        p.waitForFinished(5000);
        s.texto = QStringLiteral("o 7z passou do tempo limite.");
        return s;
    }
    s.texto = QString::fromUtf8(p.readAllStandardOutput());
    // Any code other than 0 is a failure, 7z's warning code 1 included.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        s.texto = QStringLiteral("o 7z terminou com o código %1: %2")
                      .arg(p.exitCode())
                      .arg(QString::fromUtf8(p.readAllStandardError()).trimmed().left(400));
        return s;
    }
    s.ok = true;
    return s;
}

} // namespace

// Checks the package from its listing alone, before anything is unpacked. With -slt, 7z prints one
// "Name = value" line per property, and "--" keeps a file name from being read as a switch. Names
// are appended to entradas, which the caller passes in empty.
bool TAtualizacaoSistema::listar(const QString& arquivo, QStringList& entradas) {
    const Saida7z s =
        rodar7z(Programa7z, {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("--"), arquivo},
                m_config.TempoLimiteSegundos);
    if (!s.ok) {
        Erro = s.texto;
        return false;
    }
    // The dashes separate the archive's own properties from its entries. The part before them has
    // a "Path = " line too, holding the archive's full path, which caminhoPerigoso would refuse.
    // The 11 skipped below are the line break and ten dashes.
    const int inicio = s.texto.indexOf(QStringLiteral("\n----------"));
    if (inicio < 0 || !s.texto.left(inicio).contains(QStringLiteral("Type = 7z"))) {
        Erro = QStringLiteral("atualização recusada: o pacote não é um arquivo 7z.");
        return false;
    }
    qint64 total = 0;
    QString caminho;
    for (const QString& linha : s.texto.mid(inicio + 11).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QStringLiteral("Path = "))) {
            caminho = linha.mid(7);
            if (caminhoPerigoso(caminho)) {
                Erro = QStringLiteral("atualização recusada: o pacote tem um caminho perigoso (%1).")
                           .arg(caminho);
                return false;
            }
            entradas << caminho;
            if (entradas.size() > m_config.MaximoEntradas) {
                Erro = QStringLiteral("atualização recusada: o pacote tem entradas demais.");
                return false;
            }
        } else if (linha.startsWith(QStringLiteral("Size = "))) {
            // Adds up the unpacked sizes; "Packed Size = " lines do not match because the prefix
            // is tested at the start of the line.
            total += linha.mid(7).trimmed().toLongLong();
            if (total > m_config.TamanhoMaximo) {
                Erro = QStringLiteral(
                    "atualização recusada: o pacote descompactado passa do tamanho permitido.");
                return false;
            }
        } else if (linha.startsWith(QStringLiteral("Attributes = "))) {
            // "A -rw-r--r--", "D drwxr-xr-x": only plain files and folders.
            const QString attr = linha.mid(13).trimmed();
            // The type is the first letter after the space: "A -rw-r--r--" gives "-", "D
            // drwxr-xr-x" gives "d", and a link gives "l". Attributes without a Unix part, such as
            // "A", count as a plain file.
            const int espaco = attr.indexOf(QLatin1Char(' '));
            const QChar tipo =
                espaco >= 0 && espaco + 1 < attr.size() ? attr.at(espaco + 1) : QLatin1Char('-');
            if (tipo != QLatin1Char('-') && tipo != QLatin1Char('d')) {
                Erro = QStringLiteral("atualização recusada: o pacote tem um link ou arquivo especial (%1).")
                           .arg(caminho);
                return false;
            }
        }
    }
    if (entradas.isEmpty()) {
        Erro = QStringLiteral("atualização recusada: o pacote está vazio.");
        return false;
    }
    return true;
}

// Needs a successful BaixarAtualizacao first. The installed files are not touched until instalar
// runs, after all the checks have passed.
bool TAtualizacaoSistema::DescompactarAtualizacao() {
    if (m_arquivo.isEmpty()) {
        Erro = QStringLiteral("nenhuma atualização foi baixada.");
        return false;
    }
    // The first test finds a bare name through PATH, the second accepts a direct path to the
    // executable.
    if (QStandardPaths::findExecutable(Programa7z).isEmpty() && !QFileInfo(Programa7z).isExecutable()) {
        Erro = QStringLiteral("o programa 7z não foi encontrado (instale o pacote p7zip-full).");
        return false;
    }
    QStringList entradas;
    if (!listar(m_arquivo, entradas))
        return false;
    if (!QFileInfo(m_pasta).isWritable()) {
        Erro = QStringLiteral("a pasta do programa não pode ser gravada (%1).").arg(m_pasta);
        return false;
    }
    // A fresh folder beside the program, so that moving into place is a rename on the same disk.
    QTemporaryDir nova(QDir(m_pasta).filePath(QStringLiteral(".atualizacao-XXXXXX")));
    // The folder removes itself when this function returns, so no refusal below leaves unpacked
    // files behind.
    if (!nova.isValid()) {
        Erro = QStringLiteral("a pasta do programa não pode ser gravada (%1).").arg(m_pasta);
        return false;
    }
    // The "x" command keeps the folder structure, and -y answers prompts with yes. The output path
    // is joined to -o in one argument, as 7z requires.
    const Saida7z s = rodar7z(Programa7z,
                              {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-bd"),
                               QStringLiteral("-o") + nova.path(), QStringLiteral("--"), m_arquivo},
                              m_config.TempoLimiteSegundos);
    if (!s.ok) {
        Erro = s.texto;
        return false;
    }
    // What really landed: plain files and folders only, within the limits.
    QStringList arquivos;
    qint64 total = 0;
    // Hidden and System are needed to see dot files, broken links and special files. Links are not
    // followed into other folders.
    QDirIterator it(nova.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // The link test is separate because isFile() and isDir() look at the target and would
        // accept a link to a plain file.
        if (fi.isSymLink() || (!fi.isFile() && !fi.isDir())) {
            Erro = QStringLiteral("atualização recusada: o pacote tem um link ou arquivo especial (%1).")
                       .arg(fi.fileName());
            return false;
        }
        if (fi.isFile()) {
            total += fi.size();
            // Paths are kept relative so that instalar can repeat them under the program folder.
            // Folders are not recorded, so an empty one is not installed.
            arquivos << QDir(nova.path()).relativeFilePath(fi.filePath());
        }
    }
    // Measured again on disk because the sizes in the listing are just what the archive declares.
    if (total > m_config.TamanhoMaximo || arquivos.size() > m_config.MaximoEntradas) {
        Erro = QStringLiteral("atualização recusada: o pacote descompactado passa do tamanho permitido.");
        return false;
    }
    // The match is on the whole relative path, so a program inside a subfolder of the package does
    // not count.
    if (!arquivos.contains(NomePrograma)) {
        Erro = QStringLiteral("atualização recusada: o pacote não traz o programa %1.").arg(NomePrograma);
        return false;
    }
    return instalar(nova.path(), arquivos);
}

// Moves the files in one by one, setting aside each file it replaces under a suffix. If a move
// fails, the finished ones are undone and false is returned. The set-aside files are dropped only
// after the last move succeeded.
bool TAtualizacaoSistema::instalar(const QString& pastaNova, const QStringList& arquivos) {
    struct Passo {
        QString destino;
        QString anterior; // where the replaced file went; empty when there was none
    };
    // Holds finished replacements only; the file being handled when a failure occurs is not in it
    // yet.
    QList<Passo> feitos;
    const QString programa = ArquivoPrograma();
    const QString sufixo = QStringLiteral(".talvex-anterior");
    auto desfazer = [&] {
        // Undone from last to first. The new file is removed before the old one returns because
        // QFile::rename does not overwrite an existing file.
        for (auto p = feitos.crbegin(); p != feitos.crend(); ++p) {
            QFile::remove(p->destino);
            if (!p->anterior.isEmpty())
                QFile::rename(p->anterior, p->destino);
        }
    };
    // The program goes in last, so that a failure before it leaves the installed program untouched.
    QStringList ordem = arquivos;
    ordem.removeAll(NomePrograma);
    ordem << NomePrograma;
    QFile::remove(programa + sufixo);
    for (const QString& rel : ordem) {
        const QString destino = QDir(m_pasta).filePath(rel);
        // A rename does not create folders, so those that are new in this version are made first.
        QDir().mkpath(QFileInfo(destino).absolutePath());
        Passo passo{destino, QString()};
        if (QFileInfo::exists(destino)) {
            // For example, "dados/a.txt" waits as "dados/a.txt.talvex-anterior". A leftover of
            // that name is removed first, or the rename would fail.
            passo.anterior = destino + sufixo;
            QFile::remove(passo.anterior);
            if (!QFile::rename(destino, passo.anterior)) {
                desfazer();
                Erro = QStringLiteral("não foi possível substituir %1.").arg(rel);
                return false;
            }
        }
        if (!QFile::rename(QDir(pastaNova).filePath(rel), destino)) {
            // This step is not in feitos yet, so desfazer would miss it; its old file goes back
            // here.
            if (!passo.anterior.isEmpty())
                QFile::rename(passo.anterior, destino);
            desfazer();
            Erro = QStringLiteral("não foi possível instalar %1.").arg(rel);
            return false;
        }
        feitos << passo;
    }
    // The archive may carry the program without the execute bit, which would keep it from
    // starting. The other permissions stay as unpacked.
    QFile(programa).setPermissions(QFile(programa).permissions() | QFileDevice::ExeOwner |
                                   QFileDevice::ReadOwner);
    // The previous program stays as "<Title>_Backup" until the next update; the other replaced files go.
    for (const Passo& p : feitos) {
        // A file that did not exist before has nothing to clean up.
        if (p.anterior.isEmpty())
            continue;
        // The strings match because both are built from m_pasta and NomePrograma in the same way.
        if (p.destino == programa) {
            QFile::remove(ArquivoBackup());
            QFile::rename(p.anterior, ArquivoBackup());
        } else {
            QFile::remove(p.anterior);
        }
    }
    return true;
}

} // namespace talvex::app

// Shows the progress of an update as a label and a bar. The bar's own percentage is hidden because
// the label already gives the amounts in KB.
TfrmAtualizacao::TfrmAtualizacao(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Atualização automática"));
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Verificando atualizações..."), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    l->addWidget(Label1);
    l->addWidget(ProgressBar1);
}

// Must run on the window's thread, since it changes widgets. A total of zero or less is ignored; a
// maximum of 0 would turn the bar into a busy indicator.
void TfrmAtualizacao::Progresso(qint64 recebidos, qint64 total) {
    if (total <= 0)
        return;
    if (FnTamanhoTotal != total) {
        FnTamanhoTotal = total;
        // The bar counts in KB because its range is an int: 3 GB is 3,221,225,472 bytes, too many
        // for it, but just 3,145,728 KB.
        ProgressBar1->setMaximum(int(FnTamanhoTotal / 1024));
    }
    // The fixed locale groups digits the Brazilian way whatever the system's settings: 2,097,152
    // bytes show as "2.048 KB".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    Label1->setText(
        QStringLiteral("%1 KB de %2 KB").arg(br.toString(recebidos / 1024), br.toString(total / 1024)));
    ProgressBar1->setValue(int(recebidos / 1024));
}

QString TfrmAtualizacao::ExecutarAtualizacao(talvex::app::TAtualizacaoSistema& atualizacao) {
    // The progress arrives from the worker and is shown on this window's thread.
    atualizacao.OnProgresso = [this](qint64 recebidos, qint64 total) {
        // With this window as the context object, a queued call is dropped if the window is
        // destroyed before it is delivered.
        QMetaObject::invokeMethod(
            this, [this, recebidos, total] { Progresso(recebidos, total); }, Qt::QueuedConnection);
    };
    // The version database on this thread, which owns its connection; its errors reach the caller.
    atualizacao.GravarVersaoBanco();
    if (!atualizacao.HaVersaoNova())
        return atualizacao.ResultadoAtualizado();
    QString resultado;
    // The lambda writes to a local variable by reference, so the helper must not return before the
    // worker has finished.
    talvex::ui::ExecutarEmSegundoPlano([&] { resultado = atualizacao.InstalarVersaoNova(); });
    // The callback captures this window, and the update object may outlive it.
    atualizacao.OnProgresso = nullptr;
    // Delivers the progress calls still queued, so the final amount is shown before the method
    // returns.
    QCoreApplication::sendPostedEvents(this);
    return resultado;
}
