#pragma once

// Saatri: ABRASF 2.01 and 2.03 on the ABRASF request wrapper (actions under "/Infse/"), each call carrying
// a WS-Security user-name token with the web-service user and password in the SOAP header, over a server
// that asks for no client certificate; the RPS and the declaration carry Ids of their own, the ISS amount
// and the rate are always written, and in 2.03 the service's description and city code stand after the
// NBS code.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Saatri201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Saatri201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    void MontarIdRps() override;
    void MontarIdDeclaracao() override;
};

class TNFSeW_Saatri203 : public TNFSeW_Saatri201 {
public:
    explicit TNFSeW_Saatri203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Saatri201 = TNFSeR_ABRASFv2;

using TNFSeR_Saatri203 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceSaatri201 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    QString CabecalhoSoap() override;
};

class TRUVeNFSeXWebserviceSaatri203 : public TRUVeNFSeXWebserviceSaatri201 {
public:
    using TRUVeNFSeXWebserviceSaatri201::TRUVeNFSeXWebserviceSaatri201;
};

namespace providers {

class TRUVeNFSeProviderSaatri201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Saatri201, TNFSeR_Saatri201,
                                TRUVeNFSeXWebserviceSaatri201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

class TRUVeNFSeProviderSaatri203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Saatri203, TNFSeR_Saatri203,
                                TRUVeNFSeXWebserviceSaatri203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorSaatri(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
