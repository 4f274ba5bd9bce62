#include "fiscal/nfe/nfe_ws_envio.h"

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/resposta_soap.h"

#include <QUrl>

using namespace RUVeNFeConversao;

TNFeEnvioWebService::TNFeEnvioWebService(TRUVeNFe* AOwner) : TNFeWebService(AOwner) {
    TNFeEnvioWebService::Clear();
}

void TNFeEnvioWebService::Clear() {
    TNFeWebService::Clear();
    FPStatus = TStatusRUVeNFe::stEnvioWebService;
    FVersao.clear();
}

void TNFeEnvioWebService::DefinirURL() {
    URL = URLEnvio.trimmed();
    // The certificate goes only to a server that proves who it is.
    if (!URL.isEmpty() && QUrl(URL).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        const QString recusada = URL;
        URL.clear();
        GerarException(QStringLiteral("Endereço recusado, informe um endereço https: ") + recusada);
    }
}

void TNFeEnvioWebService::DefinirServicoEAction() {
    SoapAction = SoapActionEnvio;
    Servico = SoapActionEnvio;
}

void TNFeEnvioWebService::DefinirDadosMsg() {
    TLeitor leitor;
    leitor.Arquivo = XMLEnvio;
    leitor.Grupo = XMLEnvio;
    FVersao = leitor.rAtributo(QStringLiteral("versao")).toString();
    DadosMsg = XMLEnvio;
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap() {
    return QStringLiteral("<versaoDados>") + FVersao + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta() {
    RetWS = talvex::dfe::conteudoDoElemento(RetornoWS, {QStringLiteral("Body")});
    VerificarRetornoVazio();
    return true;
}

QString TNFeEnvioWebService::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}
