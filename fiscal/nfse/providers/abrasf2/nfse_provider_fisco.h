#pragma once

// Fisco: ABRASF 2.03 cities over SOAP 1.2. Each message goes alone in a CDATA section of "nfse:xml" inside a
// lower-case operation element, without the ABRASF header; the "nfse" namespace and the actions are the
// service address of the environment (the city's host and the system's fixed path), the action travelling in
// the content type. The ABRASF namespace declaration leaves each message after its schema check; the
// answers write their dates as DD/MM/YYYY; rates go with two decimals.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Fisco203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Fisco203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// The dates of a returned note, its cancellation and its competence as DD/MM/YYYY.
class TNFSeR_Fisco203 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    QDateTime LerDataHoraCancelamento(No ANode) override;
    QDateTime LerDataHora(No ANode) override;
    QDateTime LerDataEmissao(No ANode) override;
    QDateTime LerDataEmissaoRps(No ANode) override;
    QDateTime LerCompetencia(No ANode) override;
};

const TTabelaCliente& clienteFisco();
using TRUVeNFSeXWebserviceFisco203 = TClienteTabela<TRUVeNFSeXWebserviceSoap12, clienteFisco>;

namespace providers {

// A service address on the city's host: the scheme, host and port of its address followed by the system's
// own path (the city's path and query are not taken); empty when the city gives no address.
QString EnderecoNoHost(const QString& AURL, const QString& ACaminho);

class TRUVeNFSeProviderFisco203 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Fisco203,
                                                            TNFSeR_Fisco203, TRUVeNFSeXWebserviceFisco203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // Checked as built, then sent without the ABRASF namespace declaration.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorFisco(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
