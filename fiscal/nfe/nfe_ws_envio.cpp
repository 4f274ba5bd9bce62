#include "fiscal/nfe/nfe_ws_envio.h"

using namespace RUVeNFeConversao;

TNFeEnvioWebService::TNFeEnvioWebService(TRUVeNFe* AOwner) : EnvioLivre(AOwner) {
    TNFeEnvioWebService::Clear();
}

void TNFeEnvioWebService::Clear() {
    EnvioLivre::Clear();
    FPStatus = TStatusRUVeNFe::stEnvioWebService;
}
