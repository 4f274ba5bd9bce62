#pragma once

// Horus: an ABRASF 1.00 city on the short-form namespace served under a sub-domain of its own, named by the
// city parameter "AliasCidade" ("teste" in homologation). The SOAP namespace and actions are built from
// that name and the provider's domain (the environment's NameSpace in the city table); the messages go
// escaped inside "xml" of a "ser" operation element, the answer comes in "return".

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_Horus = TNFSeW_ABRASFv1;
using TNFSeR_Horus = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceHorus : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // The city's name in the service address: "teste" in homologation, else the city parameter
    // "AliasCidade", which must be a DNS label; anything else raises, naming the parameter.
    QString AliasCidade() const;
    // "http://" + alias + "." + domain + "/service?wsdl": the text the server dispatches on (namespace and
    // actions only; the connection goes to the city table's address). A missing domain raises, naming the
    // city table's key.
    QString EnderecoServico() const;

protected:
    // Every operation of the table under the namespace and the actions the city's alias makes.
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override;
    const TTabelaCliente* Tabela() const override;

private:
    QString operar(RUVeNFSeXConversao::TMetodo AMetodo, const QString& AMSG);
    bool Homologacao() const;
};

namespace providers {

class TRUVeNFSeProviderHorus : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Horus,
                                                         TNFSeR_Horus, TRUVeNFSeXWebserviceHorus> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorHorus(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
