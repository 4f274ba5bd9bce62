#pragma once

// Infisc, layouts 2.01 and 2.03 of the ABRASF 2.x family over one client. Every operation is an element of
// the ABRASF namespace (the envelope's default one) holding "nfseCabecMsg" and "nfseDadosMsg", the header
// and the message as elements (parsed and written again, never pasted), with no SOAP action. The answers
// come with two closing tags written without their slash and with "<Signature>)" in message texts, both
// repaired before they are read. 2.01 writes its messages without a namespace, its own header and the RPS
// Id "rps" + number + series; 2.03 writes the ABRASF namespace, a rate of two decimals and fills the range
// query's last note and the cancellation's series.
//
// Infisc's own API on the national layout: the national DPS and REST operations, its municipal tax group
// with the rate always written for a retained-free note of an optant, and the DANFSE under "/nfse/pdf/".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Infisc201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Infisc201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
    // The signed declaration carries the same Id.
    void MontarIdDeclaracao() override { MontarIdRps(); }
};

class TNFSeW_Infisc203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Infisc203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Infisc201 = TNFSeR_ABRASFv2;

using TNFSeR_Infisc203 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteInfisc();
using TRUVeNFSeXWebserviceInfisc201 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteInfisc>;

class TRUVeNFSeXWebserviceInfisc203 : public TRUVeNFSeXWebserviceInfisc201 {
public:
    using TRUVeNFSeXWebserviceInfisc201::TRUVeNFSeXWebserviceInfisc201;
};

// tribMun: the immunity only for an immune note; the rate required when the ISS is not withheld and the
// issuer is an optant, else left out when zero.
class TNFSeW_InfiscAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;

protected:
    No GerarTribMun() override;
};

using TNFSeR_InfiscAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceInfiscAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;
};

namespace providers {

class TRUVeNFSeProviderInfisc201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Infisc201, TNFSeR_Infisc201,
                                TRUVeNFSeXWebserviceInfisc201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The messages are held to the package in its namespace, the signed queries without their signature.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

class TRUVeNFSeProviderInfisc203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Infisc203, TNFSeR_Infisc203,
                                TRUVeNFSeXWebserviceInfisc203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The package describes the queries unsigned and the cancelled note without its series: each request
    // is held to it without the signature or the series the city asks for.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

class TRUVeNFSeProviderInfiscAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_InfiscAPIPropria,
                                TNFSeR_InfiscAPIPropria, TRUVeNFSeXWebserviceInfiscAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;

protected:
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    const TEventoApiMunicipal* EventoMunicipal() const override;
};

void registrarProvedorInfisc(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
