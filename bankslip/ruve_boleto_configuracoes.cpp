/*
 * Copies log settings, lets certificate or key content displace its file path, and leaves sending
 * to a subclass, since the base Enviar throws.
 */
#include "bankslip/ruve_boleto_configuracoes.h"

#include "bankslip/bankslip_exceptions.h"

void TRUVeArquivos::Assign(const TRUVeArquivos& source) {
    LogNivel = source.LogNivel;
    PathGravarRegistro = source.PathGravarRegistro;
    NomeArquivoLog = source.NomeArquivoLog;
}

TRUVeWebService::TRUVeWebService() {
    SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
}

void TRUVeWebService::SetCertificado(const QByteArray& value) {
    m_certificado = value;
    // Emptied so that an earlier path does not compete with the new content.
    ArquivoCRT.clear();
}

void TRUVeWebService::SetChavePrivada(const QByteArray& value) {
    m_chavePrivada = value;
    ArquivoKEY.clear();
}

bool TRUVeWebService::Enviar() {
    throw ERUVeBoleto(QStringLiteral("Método Enviar não implementado no RUVeBoleto!"));
}
