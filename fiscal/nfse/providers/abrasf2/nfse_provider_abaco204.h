#pragma once

// Abaco on ABRASF 2.04: the same service as its 1.00 cities ("A24_<Operation>.Execute", header and message
// escaped in "Nfsecabecmsg" and "Nfsedadosmsg", the answer escaped inside "Outputxml"), batches sent for
// asynchronous processing, RPS and cancellations signed.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The taker group under "TomadorServico", without a country code.
class TNFSeW_Abaco204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Abaco204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Abaco204 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteAbaco204();
using TRUVeNFSeXWebserviceAbaco204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteAbaco204>;

namespace providers {

class TRUVeNFSeProviderAbaco204 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Abaco204,
                                                            TNFSeR_Abaco204, TRUVeNFSeXWebserviceAbaco204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorAbaco204(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
