#pragma once

// ISSNet on the ABRASF 1.00 messages in its own schema namespaces (the types under the prefix "tc"): the
// issuer always inside a CpfCnpj group, the cancellation under "p1:CancelarNfseEnvio" with an unprefixed
// Pedido, and an ASP.NET-style SOAP 1.1 service that takes each message, behind its XML declaration, as
// escaped text in "xml" and answers in "<Operation>Result".

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Every element under "tc:"; the rate as a fraction of one unless "NaoDividir100"; the amounts and the rate
// always written; the issuer's CPF or CNPJ in a CpfCnpj group; the city of service as
// MunicipioPrestacaoServico and the taker's city and state as Cidade and Estado.
class TNFSeW_ISSNet : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSNet(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarPrestador() override;
    No GerarCodigoMunicipioServico() override;
    Nos GerarCodigoMunicipioTomador() override;
};

class TNFSeR_ISSNet : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    QString NormatizarXml(const QString& XML) override;
    bool LerNoEmLugar() const override { return false; }
};

class TRUVeNFSeXWebserviceISSNet : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // Each message goes behind its XML declaration.

protected:
    // Each message goes behind its XML declaration.
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override;
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderISSNet : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSNet,
                                                          TNFSeR_ISSNet, TRUVeNFSeXWebserviceISSNet> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& Response,
                                       TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorISSNet(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
