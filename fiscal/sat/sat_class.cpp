#include "fiscal/sat/sat_class.h"

#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtAlgorithms>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace talvex::sat {

namespace {

[[noreturn]] void recusar(const QString& motivo) {
    throw ERUVeSATErro(QStringLiteral("Biblioteca do SAT recusada: ") + motivo);
}

QString permissoes(const struct stat& st) {
    return QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0'));
}

bool donoAceito(const struct stat& st) {
    return st.st_uid == 0 || st.st_uid == geteuid();
}

// A folder on the way to the library: root's or ours, and no one else may write to it, unless it is sticky
// (as /tmp): there others may add entries but not rename or remove ours, and every entry on the way is
// checked in its turn.
void verificarPasta(const struct stat& st, const QString& pasta, const QString& caminho) {
    if (!S_ISDIR(st.st_mode))
        recusar(QStringLiteral("%1 não é uma pasta (no caminho %2).").arg(pasta, caminho));
    if (!donoAceito(st))
        recusar(QStringLiteral("a pasta %1 (no caminho %2) pertence a outro usuário (uid %3); use uma pasta "
                               "do administrador (root) ou deste usuário.")
                    .arg(pasta, caminho)
                    .arg(st.st_uid));
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
        recusar(QStringLiteral("a pasta %1 (no caminho %2) pode ser alterada por outros usuários (permissões "
                               "%3); retire a escrita do grupo e dos outros.")
                    .arg(pasta, caminho, permissoes(st)));
}

void verificarArquivo(const struct stat& st, const QString& caminho) {
    if (!S_ISREG(st.st_mode))
        recusar(QStringLiteral("%1 não é um arquivo.").arg(caminho));
    if (!donoAceito(st))
        recusar(QStringLiteral("%1 pertence a outro usuário (uid %2); o arquivo deve ser do administrador "
                               "(root) ou deste usuário.")
                    .arg(caminho)
                    .arg(st.st_uid));
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        recusar(
            QStringLiteral("%1 pode ser alterada por outros usuários (permissões %2); retire a escrita do "
                           "grupo e dos outros.")
                .arg(caminho, permissoes(st)));
}

struct Descritor {
    int fd = -1;
    Descritor() = default;
    explicit Descritor(int f) : fd(f) {}
    Descritor(Descritor&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    Descritor& operator=(Descritor&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Descritor() {
        if (fd >= 0)
            ::close(fd);
    }
};

QString erroDoSistema(int erro) {
    return QString::fromLocal8Bit(strerror(erro));
}

// Opens the folders of an absolute path without links one by one from the root, each inside the one
// checked before it, so that what is checked is what the next step opens. Gives the last folder opened.
Descritor abrirPastas(const QStringList& partes, const QString& caminho) {
    Descritor pasta(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    QString atual = QStringLiteral("/");
    for (qsizetype i = -1; i < partes.size(); ++i) {
        if (i >= 0) {
            const QString& parte = partes[i];
            atual = (i == 0 ? QString() : atual) + QLatin1Char('/') + parte;
            pasta = Descritor(::openat(pasta.fd, QFile::encodeName(parte).constData(),
                                       O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (pasta.fd < 0) {
            const int erro = errno;
            if (erro == ENOTDIR || erro == ELOOP)
                recusar(QStringLiteral("o caminho %1 mudou durante a verificação (%2 não é mais uma pasta).")
                            .arg(caminho, atual));
            recusar(QStringLiteral("a pasta %1 (no caminho %2) não pôde ser aberta (%3).")
                        .arg(atual, caminho, erroDoSistema(erro)));
        }
        struct stat st {};
        if (::fstat(pasta.fd, &st) != 0)
            recusar(QStringLiteral("a pasta %1 não pôde ser lida (%2).").arg(atual, erroDoSistema(errno)));
        verificarPasta(st, atual, caminho);
    }
    return pasta;
}

QStringList partesDe(const QString& absoluto) {
    return absoluto.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

int abrirBibliotecaSAT(const QString& caminho) {
    if (!caminho.startsWith(QLatin1Char('/')))
        recusar(QStringLiteral("o caminho %1 não é absoluto.").arg(caminho));
    const QFileInfo info(caminho);
    if (!info.exists())
        throw ERUVeSATErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
    // The folder the name is in, as named, must be safe too: a link there is the one the next start follows.
    const QString pastaDoNome = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (pastaDoNome.isEmpty())
        recusar(QStringLiteral("a pasta de %1 não pôde ser lida.").arg(caminho));
    abrirPastas(partesDe(pastaDoNome), caminho);

    // The file it leads to, reached through folders without links and opened once.
    const QString real = info.canonicalFilePath();
    QStringList partes = partesDe(real);
    if (partes.isEmpty())
        recusar(QStringLiteral("%1 não é um arquivo.").arg(caminho));
    const QString nome = partes.takeLast();
    const Descritor pasta = abrirPastas(partes, caminho);
    Descritor arquivo(::openat(pasta.fd, QFile::encodeName(nome).constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (arquivo.fd < 0) {
        const int erro = errno;
        if (erro == ELOOP)
            recusar(QStringLiteral("o caminho %1 mudou durante a verificação (%2 virou um link).")
                        .arg(caminho, real));
        if (erro == EISDIR)
            recusar(QStringLiteral("%1 não é um arquivo.").arg(caminho));
        recusar(QStringLiteral("%1 não pôde ser aberto (%2).").arg(caminho, erroDoSistema(erro)));
    }
    struct stat st {};
    if (::fstat(arquivo.fd, &st) != 0)
        recusar(QStringLiteral("%1 não pôde ser lido (%2).").arg(caminho, erroDoSistema(errno)));
    verificarArquivo(st, caminho);
    return std::exchange(arquivo.fd, -1);
}

void* carregarBibliotecaSAT(int fd) {
    // The loader opens the file this descriptor holds, whatever the name leads to by now. It also takes a
    // name it has loaded before for the same object, and descriptor numbers come back: each load gets a
    // name of its own, the load's serial number in binary spelled as "./" (0) and ".//" (1) before the
    // number, which the system reads as the same descriptor.
    static std::atomic<quint64> serie{0};
    QByteArray nome = "/proc/self/fd/";
    const quint64 n = ++serie;
    for (int bit = 63 - qCountLeadingZeroBits(n); bit >= 0; --bit)
        nome += (n >> bit) & 1 ? ".//" : "./";
    nome += QByteArray::number(fd);
    void* h = dlopen(nome.constData(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    return h;
}

} // namespace talvex::sat

TRUVeSATClass::TRUVeSATClass(TRUVeSAT& AOwner) : FOwner(AOwner) {}

TRUVeSATClass::~TRUVeSATClass() {
    TRUVeSATClass::UnLoadDLLFunctions();
}

void TRUVeSATClass::LoadDLLFunctions() {
    NaoImplementado(QStringLiteral("LoadDLLFunctions"));
}

void TRUVeSATClass::UnLoadDLLFunctions() {
    if (FBiblioteca)
        dlclose(FBiblioteca);
    FBiblioteca = nullptr;
}

void TRUVeSATClass::GetDLLFunction(const char* FuncName, void*& Funcao) {
    if (Funcao)
        return;
    if (!FBiblioteca) {
        const QString nome = FOwner.NomeDLL();
        if (nome.isEmpty())
            ErroCarregar(FuncName);
        // A bare name goes through the system's library search, which never looks in the working folder; a
        // path is checked, opened once and the file opened is the one loaded.
        if (nome.contains(QLatin1Char('/')))
            FBiblioteca = talvex::sat::carregarBibliotecaSAT(talvex::sat::abrirBibliotecaSAT(nome));
        else
            FBiblioteca = dlopen(QFile::encodeName(nome).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    Funcao = FBiblioteca ? dlsym(FBiblioteca, FuncName) : nullptr;
    if (!Funcao)
        ErroCarregar(FuncName);
}

void TRUVeSATClass::ErroCarregar(const char* FuncName) const {
    throw ERUVeSATErro(QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
                           .arg(QString::fromLatin1(FuncName), FOwner.NomeDLL()));
}

void TRUVeSATClass::NaoImplementado(const QString& Procedure) {
    throw ERUVeSATErro(QStringLiteral("Procedure: %1 \r\n não implementada para o SAT: %2\r\n\r\n"
                                      "Este comando não existe para este modelo de SAT.\r\n"
                                      "Veja os modelos e seus comandos na seção \"SAT\" do README.")
                           .arg(Procedure, ModeloStr()));
}

QByteArray TRUVeSATClass::AssociarAssinatura(const QByteArray&, const QByteArray&) {
    NaoImplementado(QStringLiteral("AssociarAssinatura"));
}
QByteArray TRUVeSATClass::AtivarSAT(int, const QByteArray&, int) {
    NaoImplementado(QStringLiteral("AtivarSAT"));
}
QByteArray TRUVeSATClass::AtualizarSoftwareSAT() {
    NaoImplementado(QStringLiteral("AtualizarSoftwareSAT"));
}
QByteArray TRUVeSATClass::BloquearSAT() {
    NaoImplementado(QStringLiteral("BloquearSAT"));
}
QByteArray TRUVeSATClass::CancelarUltimaVenda(const QByteArray&, const QByteArray&) {
    NaoImplementado(QStringLiteral("CancelarUltimaVenda"));
}
QByteArray TRUVeSATClass::ComunicarCertificadoICPBRASIL(const QByteArray&) {
    NaoImplementado(QStringLiteral("ComunicarCertificadoICPBRASIL"));
}
QByteArray TRUVeSATClass::ConfigurarInterfaceDeRede(const QByteArray&) {
    NaoImplementado(QStringLiteral("ConfigurarInterfaceDeRede"));
}
QByteArray TRUVeSATClass::ConsultarNumeroSessao(int) {
    NaoImplementado(QStringLiteral("ConsultarNumeroSessao"));
}
QByteArray TRUVeSATClass::ConsultarSAT() {
    NaoImplementado(QStringLiteral("ConsultarSAT"));
}
QByteArray TRUVeSATClass::ConsultarStatusOperacional() {
    NaoImplementado(QStringLiteral("ConsultarStatusOperacional"));
}
QByteArray TRUVeSATClass::DesbloquearSAT() {
    NaoImplementado(QStringLiteral("DesbloquearSAT"));
}
QByteArray TRUVeSATClass::EnviarDadosVenda(const QByteArray&) {
    NaoImplementado(QStringLiteral("EnviarDadosVenda"));
}
QByteArray TRUVeSATClass::ExtrairLogs() {
    NaoImplementado(QStringLiteral("ExtrairLogs"));
}
QByteArray TRUVeSATClass::TesteFimAFim(const QByteArray&) {
    NaoImplementado(QStringLiteral("TesteFimAFim"));
}
QByteArray TRUVeSATClass::TrocarCodigoDeAtivacao(const QByteArray&, int, const QByteArray&) {
    NaoImplementado(QStringLiteral("TrocarCodigoDeAtivacao"));
}
QByteArray TRUVeSATClass::ConsultarUltimaSessaoFiscal() {
    NaoImplementado(QStringLiteral("ConsultarUltimaSessaoFiscal"));
}
