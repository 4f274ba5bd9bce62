#pragma once

// Sistemas4R: an ABRASF 2.0 city of four operations (synchronous batch, batch query, query by RPS,
// cancellation), each an ".Execute" element holding the escaped message in "Entrada", whose homologation
// service names its operations and actions apart ("h" before the element, "AH" in the action). The RPS is
// an "Rps" element whose information element is also "Rps", the Id on the latter; a bare "&" of an answer
// is escaped before it is read.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Emission and competence as date and time; the Id on the RPS, none on the declaration.
class TNFSeW_Sistemas4R200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Sistemas4R200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

const TTabelaCliente& cliente4R();
using TRUVeNFSeXWebservice4R200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, cliente4R>;

namespace providers {

class TRUVeNFSeProvider4R200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Sistemas4R200,
                                                         TNFSeR_ABRASFv2, TRUVeNFSeXWebservice4R200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSistemas4R(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
