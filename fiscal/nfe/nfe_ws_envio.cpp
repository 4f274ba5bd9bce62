/*
 * Sets up the free sending service with its own status and the status-service layout.
 */
#include "fiscal/nfe/nfe_ws_envio.h"
#include "fiscal/nfe/nfe_component.h"

using namespace RUVeNFeConversao;

TNFeEnvioWebService::TNFeEnvioWebService(TRUVeNFe* AOwner)
    : EnvioLivre(AOwner,
                 {"TNFeEnvioWebService", TStatusRUVeNFe::stEnvioWebService, TLayOut::LayNfeStatusServico}) {}
