#pragma once

// Elmar: ABRASF 2.02 documents over REST. The batch is a bare LoteRps document posted as "application/xml"
// to "/<user>/api/Rps/Xml/<CNPJ>" after the operation's address, with "Authorization: Bearer <access key>";
// in the synchronous mode it travels escaped inside the family's request element. The other operations
// post the family's request elements (header and message escaped) without a SOAP envelope. No schema
// validation.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_Elmar202 = TNFSeW_ABRASFv2;

using TNFSeR_Elmar202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteElmar();
using TRUVeNFSeXWebserviceElmar202 = TClienteTabela<TRUVeNFSeXWebserviceRest, clienteElmar>;

namespace providers {

class TRUVeNFSeProviderElmar202 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Elmar202,
                                                            TNFSeR_Elmar202, TRUVeNFSeXWebserviceElmar202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
};

void registrarProvedorElmar(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
