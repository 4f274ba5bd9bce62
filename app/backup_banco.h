#pragma once

#include <QString>
#include <QStringList>

class TDBConnection;

namespace talvex::app {

// The database a backup copies or a restore replaces, and the login that does it.
struct TDestinoBackup {
    QString Host;
    int Port = 5432;
    QString Banco;
    QString Usuario;
    QString Senha;

    static TDestinoBackup De(const TDBConnection& conexao);
};

// What a backup or restore did. Detalhe names the step that failed, for the log and the support; the user
// reads the screen's own messages.
struct TResultadoBackup {
    bool Ok = false;
    QStringList Arquivos;
    QString Detalhe;
};

// Backup and restore with the server's own tools (pg_dump, pg_restore, psql), started with argument lists.
// The password never reaches an argument, the environment of another program or a log: each run writes it to
// a pass file of its own (0600, in a private folder) that is removed when the run ends.
class TBackupBanco {
public:
    explicit TBackupBanco(TDestinoBackup destino);

    // Folder of the tools: the newest server's binaries when installed, else the search path.
    static QString PastaFerramentasPadrao();
    QString PastaFerramentas = PastaFerramentasPadrao();
    // Longest a single tool may run.
    int TempoLimiteSegundos = 4 * 3600;

    // One dump (custom format) per folder that is not empty, named "<database>_<yyyyMMdd_HHmmss>.backup",
    // with the SHA-256 of its bytes beside it ("<file>.sha256", as sha256sum writes it). Succeeds only when
    // each dump exited normally, its file lists back and its check is written.
    TResultadoBackup Backup(const QStringList& pastas) const;

    // Checks the file first: its SHA-256 against the one beside it, when there is one (a file whose bytes do
    // not match is refused untouched), then its listing. Then empties the schema public and restores the file
    // in one transaction, so that a failure anywhere leaves the database as it was.
    TResultadoBackup Restaurar(const QString& arquivo) const;

    // Sessions on the database other than those of this program (their application name is this process's).
    static int OutrasConexoes(TDBConnection& conexao);
    static bool Superusuario(TDBConnection& conexao);

    // The application name every connection of this process carries ("talvex-<pid>"), and the call that
    // makes it so for every connection libpq opens from here on (the start-up calls it once).
    static QString NomeAplicacao();
    static void InstalarNomeAplicacao();

private:
    struct Execucao;
    bool executar(const QString& programa, const QStringList& argumentos, const QString& passFile,
                  QString* saida, QString* erro) const;
    QStringList argumentosConexao() const;

    TDestinoBackup m_destino;
};

} // namespace talvex::app
