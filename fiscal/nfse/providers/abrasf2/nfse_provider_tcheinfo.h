#pragma once

// TcheInfo: ABRASF 2.04 one RPS at a time, on a server that asks for no client certificate, offering only
// the single issue, the RPS query and cancellation. Its own header record carries the city's code (the
// test code in homologation), the web-service user and password, made for each request from the settings of
// that moment; no Id attributes are written; each request goes in an operation element of its own.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_TcheInfo204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_TcheInfo204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_TcheInfo204 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteTcheInfo();
using TRUVeNFSeXWebserviceTcheInfo204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteTcheInfo>;

namespace providers {

class TRUVeNFSeProviderTcheInfo204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_TcheInfo204, TNFSeR_TcheInfo204,
                                TRUVeNFSeXWebserviceTcheInfo204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
    QString CabecalhoDoEnvio() override;
};

void registrarProvedorTcheInfo(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
