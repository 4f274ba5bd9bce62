#pragma once

// ISSNet on ABRASF 2.04: the ABRASF messages with the system's own RPS, range, services and cancellation
// bodies (the party inside a Pedido), the link query of a note's view and check addresses, and a SOAP 1.1
// service taking header and message unescaped in "nfse:<Operation>".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QDate>
#include <functional>

namespace talvex::nfse {

// The rate with two decimals; description and city of the service in their second places; no country but
// for a foreign taker of a taxable or exported service; the taker as TomadorServico; the rate and the ISS
// amount required of a Simples Nacional issuer when the city's Params say so.
class TNFSeW_ISSNet204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSNet204(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
};

class TNFSeR_ISSNet204 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    QString NormatizarXml(const QString& XML) override;
    bool LerNoEmLugar() const override { return false; }
};

const TTabelaCliente& clienteISSNet204();
using TRUVeNFSeXWebserviceISSNet204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSNet204>;

namespace providers {

class TRUVeNFSeProviderISSNet204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSNet204, TNFSeR_ISSNet204,
                                TRUVeNFSeXWebserviceISSNet204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString NaturezaOperacaoDescricao(RUVeNFSeXConversao::TnfseNaturezaOperacao t) override;

    // Today, for a link query by the current month's competence.
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

protected:
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    // The page-wise queries without prefix, their issuer and criteria inside a Pedido.
    void MensagemPaginada(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params,
                          TConsultaPaginada AConsulta) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void GerarMsgDadosConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response,
                                       TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

private:
    // The issuer without prefix: CpfCnpj and the municipal registration.
    QString Emissor(const QString& AElemento) const;
};

void registrarProvedorISSNet204(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
