#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_boleto.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfiguracoesTest, SettingsAndTheirRules) {
    TRUVeBoleto boleto;
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    EXPECT_EQ(ws.Ambiente, TTipoAmbienteWS::tawsHomologacao);
    EXPECT_EQ(ws.VersaoDF, QStringLiteral("1.2"));
    EXPECT_EQ(ws.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    ws.ArquivoCRT = QStringLiteral("/etc/cert.pem");
    ws.ArquivoKEY = QStringLiteral("/etc/key.pem");
    ws.SetCertificado("-----BEGIN CERTIFICATE-----");
    EXPECT_TRUE(ws.ArquivoCRT.isEmpty());
    EXPECT_EQ(ws.ArquivoKEY, QStringLiteral("/etc/key.pem"));
    ws.SetChavePrivada("-----BEGIN PRIVATE KEY-----");
    EXPECT_TRUE(ws.ArquivoKEY.isEmpty());
    try {
        ws.Enviar();
        FAIL();
    } catch (const ERUVeBoleto& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Método Enviar não implementado no RUVeBoleto!"));
    }

    TRUVeArquivos& arquivos = boleto.Configuracoes().Arquivos;
    arquivos.LogNivel = TNivelLog::logCompleto;
    arquivos.PathGravarRegistro = QStringLiteral("/var/log/boletos");
    arquivos.OnGravarLog = [](const QString&, bool& tratado) { tratado = true; };
    TRUVeArquivos copia;
    copia.Assign(arquivos);
    EXPECT_EQ(copia.LogNivel, TNivelLog::logCompleto);
    EXPECT_EQ(copia.PathGravarRegistro, QStringLiteral("/var/log/boletos"));
    EXPECT_FALSE(copia.OnGravarLog);
}

} // namespace
