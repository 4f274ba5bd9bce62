#pragma once

// VersaTecnologia, layouts 2.00, 2.01, 2.02 and 2.04 of the ABRASF 2.x family over one client on the ABRASF
// request wrapper (prefix "ns1"). Its address for namespace and actions is the city's "URLProducao" or
// "URLHomologacao" (its Params) with the version's path; the messages are the family's, built and held to
// the city's own package (<schemas>/VersaTecnologia/<version>/<IBGE code>/) with the city's XML namespace,
// then sent with the web-service namespace on their root. 2.01 and 2.04 write their own cancellation
// request; 2.04 its own service group and, for a city with "GerarGrupoIBSCBS", the IBS/CBS group on the
// ABRASF namespace. No client certificate is presented (the server is verified all the same).

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>
#include <memory>

namespace talvex::nfse {

class TTabelaPedidoAbrasf;

class TNFSeW_VersaTecnologia200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_VersaTecnologia200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// A zero ISS value with a withheld one goes as that value in the XML; the note keeps its own values.
class TNFSeW_VersaTecnologia201 : public TNFSeW_VersaTecnologia200 {
public:
    explicit TNFSeW_VersaTecnologia201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    No GerarValores() override;
};

class TNFSeW_VersaTecnologia202 : public TNFSeW_VersaTecnologia200 {
public:
    explicit TNFSeW_VersaTecnologia202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TNFSeW_VersaTecnologia204 : public TNFSeW_VersaTecnologia200 {
public:
    explicit TNFSeW_VersaTecnologia204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    No GerarInfDeclaracaoPrestacaoServico() override;
};

class TRUVeNFSeXWebserviceVersaTecnologia200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    ~TRUVeNFSeXWebserviceVersaTecnologia200() override;

    // The city's address of the environment with the version's path; a city without it, or with one that is
    // no http(s) address, is refused naming the parameter.
    QString URL() const;
    // The "ns1" declaration and the actions' beginning, over plain http.
    QString NameSpace() const;
    QString SoapAction() const;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    QString UrlHttp() const;

    mutable QByteArray FNameSpace, FSoapAction;
    mutable std::unique_ptr<TTabelaPedidoAbrasf> FTabela;
};

namespace providers {

class TRUVeNFSeProviderVersaTecnologia200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_VersaTecnologia200, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceVersaTecnologia200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString ResponsavelRetencaoToStr(RUVeNFSeXConversao::TnfseResponsavelRetencao t) override;
    RUVeNFSeXConversao::TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok,
                                                                          const QString& s) override;
    QString ResponsavelRetencaoDescricao(RUVeNFSeXConversao::TnfseResponsavelRetencao t) override;

protected:
    // After the family's validation, the message's root takes the web-service namespace.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo M) override;
    // The city's own folder below the version's; the IBGE code checked first.
    QString PastaDaCidade();
    bool CodigoIbgeValido() const;
    // A later version's data version and attribute over 2.00's settings.
    void DefinirVersao(const QString& AVersaoDados, const QString& AVersaoAtrib);
    // The header in the environment's service namespace, the messages in the city's XML namespace, checked
    // against AEsquema.
    void DefinirNameSpacesDaCidade(TConfiguracoesNFSe& AConfiguracoes, const QString& AEsquema);
};

// The provider of a later version: its writer over the shared client and base.
template <class Escritor> class TVersaTecnologiaVersao : public TRUVeNFSeProviderVersaTecnologia200 {
public:
    using TRUVeNFSeProviderVersaTecnologia200::TRUVeNFSeProviderVersaTecnologia200;
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        return std::make_unique<Escritor>(*this);
    }
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override {
        return std::make_unique<TNFSeR_ABRASFv2>(*this);
    }
    QString GetSchemaPath() override { return PastaDaCidade(); }
};

class TRUVeNFSeProviderVersaTecnologia201 : public TVersaTecnologiaVersao<TNFSeW_VersaTecnologia201> {
public:
    using TVersaTecnologiaVersao::TVersaTecnologiaVersao;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

class TRUVeNFSeProviderVersaTecnologia202 : public TVersaTecnologiaVersao<TNFSeW_VersaTecnologia202> {
public:
    using TVersaTecnologiaVersao::TVersaTecnologiaVersao;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderVersaTecnologia204 : public TVersaTecnologiaVersao<TNFSeW_VersaTecnologia204> {
public:
    using TVersaTecnologiaVersao::TVersaTecnologiaVersao;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString GetSchemaPath() override;

protected:
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorVersaTecnologia(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
