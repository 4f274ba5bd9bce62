#pragma once

// Siat: the ISSDSF layout and messages sent as an asynchronous batch, with the batch query, the query of the
// notes of a period and the cancellation; each request escaped as the text of "mensagemXml" in the city's
// four SOAP 1.1 operations, the answer read from its inner element. The city offers no query by RPS, no
// sequence query, no synchronous or test send: each is refused before anything is built.

#include "fiscal/nfse/providers/proprio/nfse_provider_issdsf.h"

namespace talvex::nfse {

class TNFSeW_Siat : public TNFSeW_ISSDSF {
public:
    using TNFSeW_ISSDSF::TNFSeW_ISSDSF;
};

class TNFSeR_Siat : public TNFSeR_ISSDSF {
public:
    using TNFSeR_ISSDSF::TNFSeR_ISSDSF;
};

class TRUVeNFSeXWebserviceSiat : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderSiat : public TRUVeNFSeProviderISSDSF {
public:
    using TRUVeNFSeProviderISSDSF::TRUVeNFSeProviderISSDSF;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe& ANFSe) override;
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe& ANFSe) override;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
};

void registrarProvedorSiat(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
