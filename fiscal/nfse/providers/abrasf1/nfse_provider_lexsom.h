#pragma once

// Lexsom: the ABRASF 1.00 messages, batches and cancellations signed, sent without a client certificate to
// an ASP.NET-style SOAP 1.1 service whose operations take the message as markup inside "xml" and answer in
// "<operation>Result". The service item code is written formatted, without its leading zero.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Lexsom : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Lexsom(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Lexsom = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteLexsom();
using TRUVeNFSeXWebserviceLexsom = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteLexsom>;

namespace providers {

class TRUVeNFSeProviderLexsom : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Lexsom,
                                                          TNFSeR_Lexsom, TRUVeNFSeXWebserviceLexsom> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorLexsom(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
