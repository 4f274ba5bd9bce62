#pragma once

// GovDigital: ABRASF 2.00 and 2.01 cities on the ABRASF request wrapper in the service namespace of the city
// table. Both versions send the data version 2.00; the RPS adds the place, country, NBS code, operation
// indicator and tax classification of the service, a PIS/COFINS situation after the values, the rate as a
// fraction; 2.01 adds the event of the service. The cancellation requires its motive and names it
// "XMotivo", the code as "CMotivo".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_GovDigital200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_GovDigital200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarServico() override;
    No GerarValores() override;
};

// The event of the service after IncentivoFiscal: its identifier, or its address (abroad when it names a
// state of its own).
class TNFSeW_GovDigital201 : public TNFSeW_GovDigital200 {
public:
    using TNFSeW_GovDigital200::TNFSeW_GovDigital200;
    No GerarEvento() override;
    No GerarEnderecoEvento() override;
    No GerarEndExtEvento() override;
};

using TNFSeR_GovDigital200 = TNFSeR_ABRASFv2;
using TNFSeR_GovDigital201 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceGovDigital200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};
class TRUVeNFSeXWebserviceGovDigital201 : public TRUVeNFSeXWebserviceGovDigital200 {
public:
    using TRUVeNFSeXWebserviceGovDigital200::TRUVeNFSeXWebserviceGovDigital200;
};

namespace providers {

// What both versions configure and send alike.
template <class Escritor, class Leitor, class Cliente>
class TProvedorGovDigital : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, Escritor, Leitor, Cliente> {
public:
    using TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, Escritor, Leitor, Cliente>::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    // The package holds the queries as the city takes them; the emission, substitution and cancellation
    // carry elements it does not describe and are left to the city's own check.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    // 2.00 sends the code as "CMotivo" only; 2.01 as "CodigoCancelamento" and "CMotivo".
    virtual bool CodigoCancelamentoTambem() const = 0;
};

class TRUVeNFSeProviderGovDigital200 : public TProvedorGovDigital<TNFSeW_GovDigital200, TNFSeR_GovDigital200,
                                                                  TRUVeNFSeXWebserviceGovDigital200> {
public:
    using TProvedorGovDigital::TProvedorGovDigital;

protected:
    bool CodigoCancelamentoTambem() const override { return false; }
};

class TRUVeNFSeProviderGovDigital201 : public TProvedorGovDigital<TNFSeW_GovDigital201, TNFSeR_GovDigital201,
                                                                  TRUVeNFSeXWebserviceGovDigital201> {
public:
    using TProvedorGovDigital::TProvedorGovDigital;

protected:
    bool CodigoCancelamentoTambem() const override { return true; }
};

void registrarProvedorGovDigital(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
