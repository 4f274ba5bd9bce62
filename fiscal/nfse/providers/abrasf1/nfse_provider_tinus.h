#pragma once

// Tinus 1.00, 1.01 and 1.02: the ABRASF 1.00 messages of the family, RPS, batches and cancellations signed,
// each sent as it stands inside an operation element prefixed "tin". 1.00 and 1.01 write the Tinus
// namespace (in homologation the homologation host's); 1.02 the ABRASF short one. A 1.00 message goes with
// "Arg" as the name of its document element.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Tinus : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Tinus(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // The Tinus package spells the group "ContrucaoCivil".
    No GerarConstrucaoCivil() override;
    // An optant's RPS always carries the rate and never the ISS value.
    bool GerarXml() override;
};

using TNFSeR_Tinus = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceTinus : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    // 1.02 binds "tin" to the ABRASF namespace; the others to the message namespace of the environment.
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderTinus : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Tinus,
                                                         TNFSeR_Tinus, TRUVeNFSeXWebserviceTinus> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The Tinus namespace: the package's, the production host.
    static const QString& NameSpaceProducao();

protected:
    // Validated as signed (in homologation against the package under the homologation namespace), then a
    // 1.00 message's document element renamed "Arg" on the parsed document, nothing signed touched.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

    // Each message is written in the namespace of the environment, before it is signed.
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // Whether the messages stand in the Tinus namespace (1.02 writes the ABRASF one).
    virtual bool UsaNameSpaceTinus() const { return true; }

private:
    bool Homologacao() const;
    // The namespaces of the environment set; false, with "X011", when homologation has none.
    bool DefinirNameSpaces(TNFSeWebserviceResponse& Response);
    void ValidarNaHomologacao(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo);
};

class TRUVeNFSeProviderTinus102 : public TRUVeNFSeProviderTinus {
public:
    using TRUVeNFSeProviderTinus::TRUVeNFSeProviderTinus;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    bool UsaNameSpaceTinus() const override { return false; }
};

void registrarProvedorTinus(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
