/*
 * Copies a PostgreSQL database to files and puts such a file back by running pg_dump, pg_restore
 * and psql as child processes. Backup and Restaurar each create one PassFile, hand its path to
 * executar for each tool they start, and lose it on return, so the password file lives as long as
 * the run. A dump is written, listed back and given a checksum file; a restore goes through
 * checksum, listing and script before psql touches the server. Failures travel back as text in
 * Detalhe, with Ok left false. The process's application name ties these tools to the session
 * count in OutrasConexoes.
 */
#include "app/backup_banco.h"

#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace talvex::app {

namespace {

// The pass file separates its fields with colons and escapes with backslashes. Backslashes are
// doubled first, otherwise those added before the colons would be doubled too: a:b\c becomes
// a\:b\\c.
QString escaparPgpass(QString v) {
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return v;
}

// A private folder with the pass file of one run; both go when the object goes.
class PassFile {
public:
    PassFile(const QString& usuario, const QString& senha)
        : m_dir(QDir(QDir::tempPath()).filePath(QStringLiteral("talvex-pg-XXXXXX"))) {
        // An empty m_path is the sign of failure; the constructor does not throw, so callers test
        // path() before starting a tool.
        if (!m_dir.isValid())
            return;
        m_dir.setAutoRemove(true);
        QFile::setPermissions(m_dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_path = m_dir.filePath(QStringLiteral("pgpass"));
        QFile f(m_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_path.clear();
            return;
        }
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The file serves this run only, so every server, port and database may use it.
        f.write(QStringLiteral("*:*:*:%1:%2\n").arg(escaparPgpass(usuario), escaparPgpass(senha)).toUtf8());
        // The write is buffered, so a full disk may show only here. With the path cleared, the
        // folder's own removal takes the incomplete file away.
        if (!f.flush())
            m_path.clear();
    }
    ~PassFile() {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    const QString& path() const { return m_path; }
    QString pasta() const { return m_dir.path(); }

private:
    // Destroyed after the destructor's body has run, so the pass file goes first and then the
    // folder with whatever is left in it.
    QTemporaryDir m_dir;
    QString m_path;
};

// The database as a connection string, so that no name is ever read as options.
QString conninfoBanco(QString banco) {
    // Backslashes before quotes, for the same reason as in the pass file: o'neil gives
    // dbname='o\'neil'.
    banco.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    banco.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("dbname='%1'").arg(banco);
}

// A bare name makes QProcess look the tool up in the search path.
QString ferramenta(const QString& pasta, const QString& nome) {
    return pasta.isEmpty() ? nome : QDir(pasta).filePath(nome);
}

// The dump's format checks neither the list of objects nor the text of their statements: bytes damaged there
// may still restore, with other statements. So every backup carries, beside it, the SHA-256 of its bytes in
// the form of sha256sum ("<hex>  <name>"), and a restore checks it before anything else.
QString arquivoVerificacao(const QString& arquivo) {
    return arquivo + QStringLiteral(".sha256");
}

// Hashes the file as a stream, so a large dump is not loaded into memory. An empty result means
// the file could not be read; a file of zero bytes still gives 64 digits.
QByteArray sha256DoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return h.result().toHex();
}

bool gravarVerificacao(const QString& arquivo) {
    const QByteArray soma = sha256DoArquivo(arquivo);
    if (soma.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and renames it in commit, which also reports an earlier
    // failed write, so a half-written sum does not appear under the final name.
    QSaveFile f(arquivoVerificacao(arquivo));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(soma + "  " + QFileInfo(arquivo).fileName().toUtf8() + "\n");
    return f.commit();
}

// Danificado alone stops a restore; the other two let it go on.
enum class TVerificacaoBackup { Confere, SemVerificacao, Danificado };

TVerificacaoBackup verificarBackup(const QString& arquivo) {
    QFile f(arquivoVerificacao(arquivo));
    // Backups made before the check existed have nothing beside them and restore as they always did.
    if (!f.exists())
        return TVerificacaoBackup::SemVerificacao;
    if (!f.open(QIODevice::ReadOnly))
        return TVerificacaoBackup::Danificado;
    // SHA-256 is 32 bytes, hence 64 hexadecimal digits; the file name after them is not compared.
    // toHex gives lower case, so a sum stored in upper case is lowered to match.
    const QByteArray esperado = f.read(64).toLower();
    const QByteArray soma = sha256DoArquivo(arquivo);
    // The test for an empty sum matters when the dump is unreadable and the check file is empty:
    // two empty arrays would otherwise compare equal.
    return !soma.isEmpty() && esperado == soma ? TVerificacaoBackup::Confere : TVerificacaoBackup::Danificado;
}

} // namespace

TDestinoBackup TDestinoBackup::De(const TDBConnection& conexao) {
    TDestinoBackup d;
    d.Host = conexao.HostName;
    d.Port = conexao.Port;
    d.Banco = conexao.Database;
    d.Usuario = conexao.User;
    d.Senha = conexao.Password;
    return d;
}

TBackupBanco::TBackupBanco(TDestinoBackup destino) : m_destino(std::move(destino)) {}

QString TBackupBanco::PastaFerramentasPadrao() {
    QDir raiz(QStringLiteral("/usr/lib/postgresql"));
    QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, because as text "10" would come before "9.6". A folder name that is not a
    // number counts as 0 and is tried last.
    std::sort(versoes.begin(), versoes.end(),
              [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
    // Walks from the highest version down and skips a folder without an executable pg_dump. The
    // empty string at the end sends ferramenta to the search path.
    for (auto it = versoes.crbegin(); it != versoes.crend(); ++it) {
        const QString bin = raiz.filePath(*it + QStringLiteral("/bin"));
        if (QFileInfo(QDir(bin).filePath(QStringLiteral("pg_dump"))).isExecutable())
            return bin;
    }
    return QString();
}

QString TBackupBanco::NomeAplicacao() {
    return QStringLiteral("talvex-%1").arg(QCoreApplication::applicationPid());
}

void TBackupBanco::InstalarNomeAplicacao() {
    qputenv("PGAPPNAME", NomeAplicacao().toUtf8());
}

QStringList TBackupBanco::argumentosConexao() const {
    // With -w a tool fails when the password is not accepted instead of waiting at a prompt nobody
    // sees. The database is left out because pg_dump and psql receive it through -d.
    QStringList a{
        QStringLiteral("-h"), m_destino.Host,    QStringLiteral("-p"), QString::number(m_destino.Port),
        QStringLiteral("-U"), m_destino.Usuario, QStringLiteral("-w")};
    return a;
}

// Runs one tool to its end and returns true only for a normal exit with code 0. saida may be null;
// erro must not be, since each failure writes to it.
bool TBackupBanco::executar(const QString& programa, const QStringList& argumentos, const QString& passFile,
                            QString* saida, QString* erro) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libpq prefers PGPASSWORD to the pass file, so an inherited value would replace the login of
    // this run.
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("PGPASSFILE"), passFile);
    env.insert(QStringLiteral("PGAPPNAME"), NomeAplicacao());
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    p.setProcessEnvironment(env);
    // Dumps and restore scripts hold every row and secret: the tools create them for their owner only.
    p.setChildProcessModifier([] { ::umask(077); });
    p.start(ferramenta(PastaFerramentas, programa), argumentos);
    if (!p.waitForStarted(30000)) {
        *erro = QStringLiteral("%1 não pôde ser iniciado: %2").arg(programa, p.errorString());
        return false;
    }
    // A tool that tries to read its standard input meets the end of it at once instead of waiting
    // for the time limit.
    p.closeWriteChannel();
    // Milliseconds in an int: the default 4 * 3600 = 14400 seconds gives 14,400,000.
    if (!p.waitForFinished(TempoLimiteSegundos * 1000)) {
        // The short wait lets the killed process be collected before the QProcess is destroyed.
        p.kill();
        p.waitForFinished(5000);
        *erro = QStringLiteral("%1 passou do tempo limite e foi interrompido.").arg(programa);
        return false;
    }
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString stderrTexto = QString::fromUtf8(p.readAllStandardError()).trimmed();
    // Both tests are needed, because the exit code has no meaning after a crash.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QStringLiteral("%1 terminou com o código %2: %3")
                    .arg(programa)
                    .arg(p.exitCode())
                    .arg(stderrTexto);
        return false;
    }
    return true;
}

// Stops at the first folder that fails. Copies finished before it stay on disk and in Arquivos
// although Ok is false.
TResultadoBackup TBackupBanco::Backup(const QStringList& pastas) const {
    TResultadoBackup r;
    QStringList destinos;
    for (const QString& pasta : pastas)
        if (!pasta.trimmed().isEmpty())
            destinos << pasta.trimmed();
    if (destinos.isEmpty()) {
        r.Detalhe = QStringLiteral("Nenhuma pasta de backup informada.");
        return r;
    }
    PassFile pass(m_destino.Usuario, m_destino.Senha);
    if (pass.path().isEmpty()) {
        r.Detalhe = QStringLiteral("Não foi possível criar o arquivo temporário de acesso.");
        return r;
    }
    // Taken once before the loop, so the copies in all folders carry the same name.
    const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (const QString& pasta : destinos) {
        const QFileInfo info(pasta);
        if (!info.isDir() || !info.isWritable()) {
            r.Detalhe = QStringLiteral("A pasta %1 não existe ou não pode ser gravada.").arg(pasta);
            return r;
        }
        // fileName() drops anything up to a slash in the database name, so a name such as a/b
        // yields a file b_... inside the chosen folder.
        const QString arquivo = QDir(pasta).filePath(
            QStringLiteral("%1_%2.backup").arg(QFileInfo(m_destino.Banco).fileName(), carimbo));
        QStringList args = argumentosConexao();
        args << QStringLiteral("-Fc") << QStringLiteral("-f") << arquivo << QStringLiteral("-d")
             << conninfoBanco(m_destino.Banco);
        QString erro;
        if (!executar(QStringLiteral("pg_dump"), args, pass.path(), nullptr, &erro) ||
            !executar(QStringLiteral("pg_restore"), {QStringLiteral("--list"), arquivo}, pass.path(), nullptr,
                      &erro)) {
            // An incomplete dump must not stay behind looking like a usable backup.
            QFile::remove(arquivo);
            r.Detalhe = erro;
            return r;
        }
        if (!gravarVerificacao(arquivo)) {
            QFile::remove(arquivo);
            QFile::remove(arquivoVerificacao(arquivo));
            r.Detalhe = QStringLiteral("Não foi possível gravar a verificação do backup em %1.").arg(pasta);
            return r;
        }
        r.Arquivos << arquivo;
    }
    r.Ok = true;
    return r;
}

// The steps go from those that only read files to the one that changes the database, so a failure
// before psql leaves the server untouched.
TResultadoBackup TBackupBanco::Restaurar(const QString& arquivo) const {
    TResultadoBackup r;
    if (!QFileInfo(arquivo).isFile()) {
        r.Detalhe = QStringLiteral("O arquivo %1 não existe.").arg(arquivo);
        return r;
    }
    if (verificarBackup(arquivo) == TVerificacaoBackup::Danificado) {
        r.Detalhe = QStringLiteral("O arquivo de backup está danificado: seu conteúdo não confere com a "
                                   "verificação gravada junto dele (%1). Restaure outra cópia do backup "
                                   "(a de outra pasta ou um backup anterior). O banco de dados não foi "
                                   "alterado.")
                        .arg(QFileInfo(arquivoVerificacao(arquivo)).fileName());
        return r;
    }
    PassFile pass(m_destino.Usuario, m_destino.Senha);
    if (pass.path().isEmpty()) {
        r.Detalhe = QStringLiteral("Não foi possível criar o arquivo temporário de acesso.");
        return r;
    }
    QString erro;
    // A file that does not list back is not a backup: nothing is touched.
    if (!executar(QStringLiteral("pg_restore"), {QStringLiteral("--list"), arquivo}, pass.path(), nullptr,
                  &erro)) {
        r.Detalhe = erro;
        return r;
    }
    // The whole script first, in the private folder: a file that breaks off half-way must not reach the
    // server as a shorter script that commits.
    const QString script = QDir(pass.pasta()).filePath(QStringLiteral("restauracao.sql"));
    if (!executar(QStringLiteral("pg_restore"), {QStringLiteral("-f"), script, arquivo}, pass.path(), nullptr,
                  &erro)) {
        QFile::remove(script);
        r.Detalhe = erro;
        return r;
    }
    QStringList args = argumentosConexao();
    // -X ignores the user's psqlrc. psql runs the -c and -f options in the order given, so the
    // schema is emptied before the script fills it; ON_ERROR_STOP turns the first error into a
    // failing exit code, and the single transaction then undoes the drop as well.
    args << QStringLiteral("-X") << QStringLiteral("-q") << QStringLiteral("--single-transaction")
         << QStringLiteral("-v") << QStringLiteral("ON_ERROR_STOP=1") << QStringLiteral("-d")
         << conninfoBanco(m_destino.Banco) << QStringLiteral("-c")
         << QStringLiteral("drop schema public cascade") << QStringLiteral("-c")
         << QStringLiteral("create schema public") << QStringLiteral("-f") << script;
    const bool ok = executar(QStringLiteral("psql"), args, pass.path(), nullptr, &erro);
    // The script holds the data in plain text, so it goes before the result is examined, on
    // success and failure alike.
    QFile::remove(script);
    if (!ok) {
        r.Detalhe = erro;
        return r;
    }
    r.Ok = true;
    r.Arquivos << arquivo;
    return r;
}

int TBackupBanco::OutrasConexoes(TDBConnection& conexao) {
    // A session without an application name has to count as foreign; without coalesce a null name
    // would make the comparison null and drop the row. The backend_type test leaves out the
    // server's own workers.
    return conexao
        .ExecSQLScalar(
            QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                           "and pid <> pg_backend_pid() and backend_type = 'client backend' "
                           "and coalesce(application_name, '') <> :proprio"),
            {{QStringLiteral("proprio"), NomeAplicacao()}})
        .toInt();
}

bool TBackupBanco::Superusuario(TDBConnection& conexao) {
    // No row gives an invalid value, which reads as false.
    return conexao.ExecSQLScalar(QStringLiteral("select rolsuper from pg_roles where rolname = current_user"))
        .toBool();
}

} // namespace talvex::app
