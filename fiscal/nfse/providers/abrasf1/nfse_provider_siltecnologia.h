#pragma once

// SilTecnologia on the ABRASF 1.x layout: a SOAP 1.1 service with an empty action whose operations take
// the message in a CDATA section inside "xml" and answer under "return"; the batch signed, no client
// certificate on the connection.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_SilTecnologia = TNFSeW_ABRASFv1;
using TNFSeR_SilTecnologia = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteSilTecnologia();
using TRUVeNFSeXWebserviceSilTecnologia = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSilTecnologia>;

namespace providers {

class TRUVeNFSeProviderSilTecnologia
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_SilTecnologia, TNFSeR_SilTecnologia,
                                TRUVeNFSeXWebserviceSilTecnologia> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSilTecnologia(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
