#include "fiscal/nfe/nfe_webservices.h"

#include "fiscal/nfe/nfe_ws_consultas.h"
#include "fiscal/nfe/nfe_ws_csc.h"
#include "fiscal/nfe/nfe_ws_envio.h"

TWebServices::TWebServices(TRUVeNFe* AOwner)
    : FRUVeNFe(AOwner), FStatusServico(std::make_unique<TNFeStatusServico>(AOwner)),
      FConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      FAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(AOwner)),
      FEnvioWebService(std::make_unique<TNFeEnvioWebService>(AOwner)) {}

TWebServices::~TWebServices() {
    // Freed in the order they were made.
    FStatusServico.reset();
    FConsultaCadastro.reset();
    FAdministrarCSCNFCe.reset();
    FEnvioWebService.reset();
}
