#pragma once

// ISSe: an ABRASF 2.01 city whose service namespace and action base are the city table's "SoapAction" of the
// environment ("xmlns:ws" and base + "#" + operation); each message travels alone in "xml", in a CDATA
// section for the three emissions and escaped for the rest. The RPS closes its declaration with the IBS/CBS
// group when the issuer declared tax-reform data, and the returned NFS-e is read back with it.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Every federal amount and the rate always written; the description and the service's city after the NBS
// code, present even when empty; the item code in digits only.
class TNFSeW_ISSe201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSe201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarInfDeclaracaoPrestacaoServico() override;
};

class TNFSeR_ISSe201 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerInfNfse(No ANode) override;
};

const TTabelaCliente& clienteISSe();
using TRUVeNFSeXWebserviceISSe201 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSe>;

namespace providers {

class TRUVeNFSeProviderISSe201 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSe201,
                                                           TNFSeR_ISSe201, TRUVeNFSeXWebserviceISSe201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorISSe(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
