#pragma once

// DeISS: ABRASF 2.03 cities whose SOAP service takes each request as "tns:" + operation + "Request" with the
// header and the message escaped, the namespace and the action prefix taken from the city table for the
// environment. Most amounts are always written, and whether ValorIss is depends on the note.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate with two decimals; the taxes, discounts, deductions, withholdings and the taker's country always
// written.
class TNFSeW_DeISS203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_DeISS203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // ValorIss left out when the ISS is due in the provider's own city and not withheld; otherwise written
    // unless the taker is a tax substitute.
    bool GerarXml() override;
};

using TNFSeR_DeISS203 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteDeISS();
using TRUVeNFSeXWebserviceDeISS203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteDeISS>;

namespace providers {

class TRUVeNFSeProviderDeISS203 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_DeISS203,
                                                            TNFSeR_DeISS203, TRUVeNFSeXWebserviceDeISS203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorDeISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
