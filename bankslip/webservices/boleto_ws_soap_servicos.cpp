/*
 * Looks up bank-specific service values in an ini file, first for the environment and then in
 * general; only the file's name is kept between calls, shared under a mutex.
 */
#include "bankslip/webservices/boleto_ws_soap_servicos.h"

#include "bankslip/webservices/webservices_exceptions.h"
#include "platform/base/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <mutex>

namespace talvex::bankslip::ws {

namespace {

std::mutex gMutexServicos;
QString gArquivoServicos;

// tawsSandBox, like any value without its own case, ends at the last return.
QString sufixo(TTipoAmbienteWS ambiente) {
    switch (ambiente) {
    case TTipoAmbienteWS::tawsProducao:
        return QStringLiteral("_Producao");
    case TTipoAmbienteWS::tawsHomologacao:
        return QStringLiteral("_Homologacao");
    case TTipoAmbienteWS::tawsSandBox:
        break;
    }
    return QStringLiteral("_SandBox");
}

} // namespace

// Takes the mutex, which is not recursive, so it must not be called while gMutexServicos is held.
QString ServicosSOAP::Arquivo() {
    std::lock_guard g(gMutexServicos);
    return gArquivoServicos.isEmpty()
               ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BoletoWSSOAP.ini"))
               : gArquivoServicos;
}

void ServicosSOAP::SetArquivo(const QString& arquivo) {
    std::lock_guard g(gMutexServicos);
    gArquivoServicos = arquivo;
}

QString ServicosSOAP::Valor(const QString& secao, const QString& chave, TTipoAmbienteWS ambiente) {
    // Read on every request: an edited file takes effect without a restart, and requests are few.
    TMemIniFile ini(Arquivo());
    // For the key "URL" in homologation, "URL_Homologacao" is read first and "URL" only if that is
    // missing or blank.
    const QString proprio = ini.ReadString(secao, chave + sufixo(ambiente), QString()).trimmed();
    return proprio.isEmpty() ? ini.ReadString(secao, chave, QString()).trimmed() : proprio;
}

QString ServicosSOAP::Exigir(const QString& secao, const QString& chave, TTipoAmbienteWS ambiente,
                             const QString& oQue) {
    // A value of spaces is refused as well, since Valor trims it.
    const QString v = Valor(secao, chave, ambiente);
    if (v.isEmpty())
        throw ERUVeBoletoWSException(
            QStringLiteral(
                "%1 não está configurado: informe a chave %2%3 (ou %2) na seção [%4] do arquivo %5.")
                .arg(oQue, chave, sufixo(ambiente), secao, Arquivo()));
    return v;
}

} // namespace talvex::bankslip::ws
