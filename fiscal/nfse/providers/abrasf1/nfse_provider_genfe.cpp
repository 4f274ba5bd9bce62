#include "fiscal/nfse/providers/abrasf1/nfse_provider_genfe.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace providers {

// The city signs its batch, situation and RPS queries, which the ABRASF 1.00 package describes unsigned:
// the package holds the message the signature covers.
void TRUVeNFSeProvidergeNFe::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmConsultarSituacao && M != TMetodo::tmConsultarLote &&
        M != TMetodo::tmConsultarNFSePorRps) {
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
        return;
    }
    ValidarSemAssinatura(R, [&] { TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M); });
}

} // namespace providers

} // namespace talvex::nfse
