#include "fiscal/sat/sat_class.h"

#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvex::sat {

namespace {

// Root's or ours, and no one else may write to it.
bool soDoDono(const struct stat& st) {
    return (st.st_uid == 0 || st.st_uid == geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void verificarPasta(const QString& pasta, const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !soDoDono(st))
        throw ERUVeSATErro(QStringLiteral("Biblioteca do SAT recusada: a pasta de %1 pode ser alterada por "
                                          "outros usuários.")
                               .arg(caminho));
}

} // namespace

void verificarBibliotecaSAT(const QString& caminho) {
    if (!caminho.startsWith(QLatin1Char('/')))
        throw ERUVeSATErro(
            QStringLiteral("Biblioteca do SAT recusada: o caminho %1 não é absoluto.").arg(caminho));
    const QFileInfo info(caminho);
    if (!info.exists())
        throw ERUVeSATErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
    // The link as named and the file it leads to must both lie where only their owner writes.
    const QString real = info.canonicalFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(real).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw ERUVeSATErro(QStringLiteral("Biblioteca do SAT recusada: %1 não é um arquivo.").arg(caminho));
    if (!soDoDono(st))
        throw ERUVeSATErro(
            QStringLiteral("Biblioteca do SAT recusada: %1 pode ser alterada por outros usuários.")
                .arg(caminho));
    verificarPasta(info.absolutePath(), caminho);
    verificarPasta(QFileInfo(real).absolutePath(), caminho);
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
        // A bare name goes through the system's library search, which never looks in the working folder.
        if (nome.contains(QLatin1Char('/')))
            talvex::sat::verificarBibliotecaSAT(nome);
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
