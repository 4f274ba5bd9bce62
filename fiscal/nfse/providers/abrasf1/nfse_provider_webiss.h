#pragma once

// WebISS, layout 1.00: the ABRASF 1.00 messages in the "/nfse" namespace of the ABRASF host, each in its own
// file of the WebISS package (an operation without one is not offered), the batch and a single RPS signed,
// at most three RPS per batch. Every operation is an element of the service's .NET namespace holding "cabec"
// and "msg", both escaped as XML text; the answer comes back escaped under "{Op}Result" and is read as the
// document it holds.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate as a fraction of one, unless the city's Params name "NaoDividir100"; the rate always written and
// the item code as typed.
class TNFSeW_WebISS : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_WebISS(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_WebISS = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteWebISS();
using TRUVeNFSeXWebserviceWebISS = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteWebISS>;

namespace providers {

class TRUVeNFSeProviderWebISS : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_WebISS,
                                                          TNFSeR_WebISS, TRUVeNFSeXWebserviceWebISS> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorWebISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
