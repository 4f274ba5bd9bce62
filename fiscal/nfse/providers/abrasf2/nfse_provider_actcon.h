#pragma once

// Actcon: ABRASF 2.01 and 2.02 cities on one SOAP client whose element namespace, action prefix and message
// namespace all come from the city table for the environment, and whose schema files lie in one
// sub-folder per environment.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Dates without time; the taker's group written as "TomadorServico".
class TNFSeW_Actcon200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Actcon200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeW_Actcon201 = TNFSeW_Actcon200;

// The emission with its time unless the city's "DataEmissao" parameter says "Date"; the rate divided by 100
// unless the city says "NaoDividir100"; the taker's group "Tomador".
class TNFSeW_Actcon202 : public TNFSeW_Actcon200 {
public:
    explicit TNFSeW_Actcon202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Actcon201 = TNFSeR_ABRASFv2;

using TNFSeR_Actcon202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteActcon();
using TRUVeNFSeXWebserviceActcon200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteActcon>;

namespace providers {

class TRUVeNFSeProviderActcon201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Actcon201, TNFSeR_Actcon201,
                                TRUVeNFSeXWebserviceActcon200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The family's folder followed by "Homologacao" or "Producao".
    QString GetSchemaPath() override;
    // A city table without the environment's message namespace stops the request, naming the key.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

class TRUVeNFSeProviderActcon202
    : public TProvedorMunicipal<TRUVeNFSeProviderActcon201, TNFSeW_Actcon202, TNFSeR_Actcon202,
                                TRUVeNFSeXWebserviceActcon200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorActcon(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
