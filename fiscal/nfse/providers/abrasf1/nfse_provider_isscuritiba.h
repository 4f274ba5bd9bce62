#pragma once

// ISSCuritiba: the ABRASF 1.00 messages in the city's own schema namespace, its "InfRps" Id named "id" and
// its batches signed, sent over SOAP 1.2: the message as markup inside the operation element of the
// service namespace (the action in the content type, no SOAPAction header), the answer in
// "<operation>Result". The service item code goes without formatting and the rate as a fraction of one.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_ISSCuritiba : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSCuritiba(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSCuritiba = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteISSCuritiba();
using TRUVeNFSeXWebserviceISSCuritiba = TClienteTabela<TRUVeNFSeXWebserviceSoap12, clienteISSCuritiba>;

namespace providers {

class TRUVeNFSeProviderISSCuritiba
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSCuritiba, TNFSeR_ISSCuritiba,
                                TRUVeNFSeXWebserviceISSCuritiba> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorISSCuritiba(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
