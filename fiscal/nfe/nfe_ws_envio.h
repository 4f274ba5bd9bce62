#pragma once

// Sends a message the caller built to an address and SOAP action the caller gives; the answer's SOAP body
// comes back unread.

#include "fiscal/dfe/webservice_envio.h"
#include "fiscal/nfe/nfe_webservice.h"

class TNFeEnvioWebService : public talvex::dfe::EnvioLivre<TNFeWebService> {
public:
    explicit TNFeEnvioWebService(TRUVeNFe* AOwner);

protected:
};
