#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class TCustomIniFile;
class TDBConnection;

namespace talvex::app {

// Where updates come from and how far they are trusted. The server is reached over HTTPS only, its
// certificate verified (the system's authorities plus CaFile); an update is installed only when its manifest
// carries a valid Ed25519 signature of the program's update key.
struct TConfigAtualizacao {
    QString Url;                                // base address of the update folder, "https://..."
    QString CaFile;                             // extra authorities of the update server
    QByteArray ChavePublica;                    // PEM; empty: the key the program carries
    qint64 TamanhoMaximo = 512LL * 1024 * 1024; // archive, and what it unpacks to
    int MaximoEntradas = 20000;
    int TempoLimiteSegundos = 900;

    // Section ATUALIZACAO of the configuration file: URL, CA_FILE, TAMANHO_MAXIMO_MB.
    static TConfigAtualizacao Ler(TCustomIniFile& ini);
};

// The signed description of one update: "titulo=", "versao=", "tamanho=" (bytes of the archive) and "sha256="
// (hexadecimal) lines.
struct TManifestoAtualizacao {
    QString Titulo;
    QString Versao;
    qint64 Tamanho = -1;
    QByteArray Sha256; // 32 bytes

    // False with the reason when a line is missing or malformed.
    static bool Ler(const QByteArray& texto, TManifestoAtualizacao& m, QString* erro);
};

// The public key the program carries for its updates (PEM).
QByteArray ChavePublicaAtualizacao();
// Whether assinatura is a valid Ed25519 signature of dados under the PEM public key.
bool VerificarAssinaturaEd25519(const QByteArray& dados, const QByteArray& assinatura,
                                const QByteArray& chavePem, QString* erro);

// The self-update: compares the running version with the highest one registered in the maker's version
// database, registers a newer running version for every other installation, and installs a newer build:
// manifest, signature, archive checked, unpacked into a fresh folder, moved into place with the old program
// kept as "<Title>_Backup". A failed step replaces nothing and names itself.
class TAtualizacaoSistema {
public:
    TAtualizacaoSistema(TDBConnection* versoes, QString titulo, QString versaoAtual, QString pastaPrograma,
                        TConfigAtualizacao config);

    // "1.0.0.504" gives "100504"; the numbers of the running build.
    static QString ExtrairVersaoAplicacao(const QString& versaoPontuada);
    static QString ExtrairVersaoAplicacao();

    QString FVersaoRemoto = QStringLiteral("0");
    QDateTime DataInternet; // of the data module; the server's clock when null

    // Reads the highest registered version and registers the running one when it is higher.
    void GravarVersaoBanco();
    // "<message>|<action>": "Reiniciar" when an update was installed, "Continuar" otherwise.
    QString ExecutarAtualizacao();
    // The parts of it: after GravarVersaoBanco, whether a newer build is registered; installing it (no
    // database work, so it may run off the user-interface thread); the answer when there is nothing to do.
    bool HaVersaoNova() const;
    QString InstalarVersaoNova();
    QString ResultadoAtualizado() const;

    // Steps, each false with its reason in Erro.
    bool BaixarAtualizacao();
    bool DescompactarAtualizacao();
    QString Erro;

    // Received and total bytes of the download.
    std::function<void(qint64, qint64)> OnProgresso;
    // The archiver (tests point it elsewhere to see it missing).
    QString Programa7z = QStringLiteral("7z");
    // The program's file in its folder: the running executable's name.
    QString NomePrograma;

    // The folder the download went to (private, removed with the object).
    QString PastaDownload() const;
    QString ArquivoPrograma() const;
    QString ArquivoBackup() const;

    ~TAtualizacaoSistema();

private:
    bool obter(const QString& nome, QByteArray& corpo, qint64 limite, bool progresso = false);
    bool listar(const QString& arquivo, QStringList& entradas);
    bool instalar(const QString& pastaNova, const QStringList& arquivos);

    TDBConnection* m_versoes;
    QString m_titulo, m_versao, m_pasta;
    TConfigAtualizacao m_config;
    TManifestoAtualizacao m_manifesto;
    QString m_download;
    QString m_arquivo;
};

} // namespace talvex::app

// "Atualização automática": the progress of the self-update, docked by the home page in its update panel.
class TfrmAtualizacao : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAtualizacao(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    qint64 FnTamanhoTotal = 0;

    // Runs the update on a thread of its own while this window shows the progress; returns the
    // "<message>|<action>" of TAtualizacaoSistema.
    QString ExecutarAtualizacao(talvex::app::TAtualizacaoSistema& atualizacao);
    void Progresso(qint64 recebidos, qint64 total);
};
