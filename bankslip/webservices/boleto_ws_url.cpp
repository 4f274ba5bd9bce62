/*
 * Holds one service's address per environment and joins the configured one with a path.
 */
#include "bankslip/webservices/boleto_ws_url.h"

#include "bankslip/ruve_boleto_configuracoes.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/webservices/webservices_exceptions.h"

// The path goes too, so it has to be set again with the addresses.
void TRUVeBoletoWebServiceURL::Clear() {
    URLProducao.clear();
    URLHomologacao.clear();
    URLSandBox.clear();
    FPathURI.clear();
}

// No separator is added, so the path must bring its own slash.
QString TRUVeBoletoWebServiceURL::GetURL() const {
    const TTipoAmbienteWS ambiente = FSettings->Ambiente;
    const QString& url = ambiente == TTipoAmbienteWS::tawsProducao      ? URLProducao
                         : ambiente == TTipoAmbienteWS::tawsHomologacao ? URLHomologacao
                                                                        : URLSandBox;
    // Only the chosen environment's address is checked; the others may stay empty.
    if (url.trimmed().isEmpty())
        throw ERUVeBoletoWSException(QStringLiteral("A URL %1 não foi definida para o metodo")
                                         .arg(RUVeBoletoConversao::TipoAmbienteWSToDescricao(ambiente)));
    return url + FPathURI;
}
