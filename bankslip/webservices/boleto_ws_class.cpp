#include "bankslip/webservices/boleto_ws_class.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/oauth.h"
#include "bankslip/webservices/webservices_exceptions.h"

using talvex::bankslip::ws::THTTPSend;

TBoletoWSClass::TBoletoWSClass(TBoletoWS* ABoletoWS)
    : FBoleto(ABoletoWS->Boleto()), FDFeSSL(&FBoleto->Configuracoes().WebService),
      FHTTPSend(std::make_unique<THTTPSend>()), FBoletoWS(ABoletoWS) {
    FHTTPSend->Protocol = QStringLiteral("1.1");
    FHTTPSend->Timeout = FDFeSSL->TimeOut;
    FOAuth = std::make_unique<TOAuth>(FHTTPSend.get(), FBoleto);
    FPURL = std::make_unique<TRUVeBoletoWebServiceURL>(FDFeSSL);
}

TBoletoWSClass::~TBoletoWSClass() = default;

void TBoletoWSClass::naoImplementado(const QString& metodo) const {
    throw ERUVeBoletoWSException(ClassName() + kMetodoNaoImplementado.arg(metodo));
}

void TBoletoWSClass::GerarRemessa(QString& ADados) {
    ADados.clear();
    naoImplementado(QStringLiteral("Gerar Remessa"));
}

bool TBoletoWSClass::Enviar() {
    naoImplementado(QStringLiteral("Enviar"));
}

void TBoletoWSClass::logRetornoEnvio(bool aceito, const QString& linhaCodigo) {
    const TRetornoEnvioClass* leitor = FBoletoWS->RetornoBanco();
    FBoletoWS->DoLog(QStringLiteral("Retorno Envio: ") + ClassName(), TNivelLog::logSimples);
    FBoletoWS->DoLog(QStringLiteral("Código do Envio: ") + linhaCodigo, TNivelLog::logSimples);
    if (aceito)
        FBoletoWS->DoLog(QStringLiteral("Retorno Envio: ") + FRetornoWS, TNivelLog::logParanoico);
    else
        FBoletoWS->DoLog(QStringLiteral("Retorno Envio: ") +
                             (leitor && leitor->FCodRetorno > 0
                                  ? QStringLiteral("\r\nErrorCode=%1").arg(leitor->FCodRetorno)
                                  : QString()) +
                             QStringLiteral("\r\nResult=") + FRetornoWS,
                         TNivelLog::logParanoico);
}

bool TBoletoWSClass::NovoTokenAutenticacao(QString&, QDateTime&) {
    return false;
}

TRetornoEnvioClass::TRetornoEnvioClass(TRUVeBoleto* ABoleto) : FRUVeBoleto(ABoleto) {}

TRetornoEnvioClass::~TRetornoEnvioClass() = default;

void TRetornoEnvioClass::naoImplementado(const QString& metodo) const {
    throw ERUVeBoletoWSException(ClassName() + kMetodoNaoImplementado.arg(metodo));
}

bool TRetornoEnvioClass::LerListaRetorno() {
    naoImplementado(QStringLiteral("LerListaRetorno"));
}

bool TRetornoEnvioClass::LerRetorno(TRUVeBoletoRetornoWS*) {
    naoImplementado(QStringLiteral("LerRetorno"));
}

bool TRetornoEnvioClass::RetornoEnvio(int) {
    naoImplementado(QStringLiteral("Retorno Envio"));
}

void TRetornoEnvioClass::Clear() {
    FRetWS.clear();
    FEnvWS.clear();
    FCodRetorno = 0;
}
