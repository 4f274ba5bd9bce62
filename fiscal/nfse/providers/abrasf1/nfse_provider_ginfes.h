#pragma once

// Ginfes: the ABRASF 1.00 messages in the software house's version-3 schemas, messages under "ns3" and types
// under "ns4", every request signed, header and message escaped as "arg0" and "arg1" of an "ns1" operation
// with no SOAP action. The cancellation is a short message of its own, its code zero-filled to four digits.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Ginfes : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Ginfes(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;

protected:
    // The NBS code and the foreign-trade group after the service; the federal-tax group after the values.
    No GerarServico() override;
    No GerarValores() override;
    No GerarTrib();
    // A foreign taker's address as EnderecoExterior.
    No GerarEnderecoTomador() override;
    // The note's incidence place, reducer and base after the frame's IBS/CBS values.
    std::unique_ptr<TRUVeXmlNode> GerarValoresIBSCBS(Tvalorestrib& Valores) override;
};

class TNFSeR_Ginfes : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    // The whole note is read; what could not be (a code outside its table) is then raised, naming it.
    bool LerXml() override;

protected:
    void LerServico(No ANode) override;
    void LerValores(No ANode) override;
    void LerTomador(No ANode) override;
};

class TRUVeNFSeXWebserviceGinfes : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderGinfes : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Ginfes,
                                                          TNFSeR_Ginfes, TRUVeNFSeXWebserviceGinfes> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    QString MontarIdCancelamento(const QString&, const QString&, const QString&) override { return QString(); }
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorGinfes(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
