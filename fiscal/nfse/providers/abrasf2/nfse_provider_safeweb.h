#pragma once

// SafeWeb: ABRASF 2.0x messages through a .NET SOAP 1.1 service that takes the header and the message as
// escaped text in two parameters of each operation. Only the asynchronous batch, its query, the RPS and
// range queries, cancellation and substitution are offered. The header is the city's own "CabecalhoEnvio"
// record (environment, the web-service user as CNPJ, the city's code), made for each request from the
// settings of that moment; the RPS carries an Id and the declaration none, so each signature covers the
// document it is made in; emission and competence go with their time, the rate with two decimals.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_SafeWeb200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SafeWeb200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    void MontarIdRps() override;
    void MontarIdDeclaracao() override;
};

using TNFSeR_SafeWeb200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteSafeWeb();
using TRUVeNFSeXWebserviceSafeWeb200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSafeWeb>;

namespace providers {

class TRUVeNFSeProviderSafeWeb200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SafeWeb200, TNFSeR_SafeWeb200,
                                TRUVeNFSeXWebserviceSafeWeb200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
    QString CabecalhoDoEnvio() override;
};

void registrarProvedorSafeWeb(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
