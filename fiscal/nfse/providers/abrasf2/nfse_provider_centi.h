#pragma once

// Centi: ABRASF 2.02 messages carried as a string member of a small JSON object with the issuer's login
// ({"xml", "usuario", "senha"}, in that order), posted as "application/json"; three operations only (one
// RPS to an NFS-e, the query by RPS, cancellation); the RPS number of an NFS-e stands as plain text in
// InfNfse, a cancellation is confirmed by the status "3", and the city's NFS-e are read by a reader of its
// own that reconciles the amounts of both places where they may stand.

#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Its Servico order: the NBS code after the item code, zero-filled to 12; no second positions, national
// service code, other information or additional information.
class TNFSeW_Centi202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Centi202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    void GerarElementoServico(talvex::dfe::GrupoWriter& g, TElementoServico AElemento) override;
};

class TNFSeR_Centi202 : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    using No = const TRUVeXmlNode*;

    bool LerXml() override;
    bool LerXmlNfse(No ANode);
    bool LerXmlRps(No ANode);

protected:
    virtual QDateTime LerCompetencia(No ANode);
    virtual QDateTime LerDataEmissaoRps(No ANode);
    virtual QDateTime LerDataEmissao(No ANode);

private:
    void LerInfNfse(No ANode);
    void LerValoresNfse(No ANode);
    void LerInfDeclaracaoPrestacaoServico(No ANode);
    void LerRps(No ANode);
    void LerServico(No ANode);
    void LerValores(No ANode);
    void LerPrestador(No ANode);
    void LerTomador(No ANode);
    void LerIntermediario(No ANode);
    void LerConstrucaoCivil(No ANode);
};

// The action ends with "Homologacao" in homologation; no SOAP action goes on the wire.
class TRUVeNFSeXWebserviceCenti202 : public TRUVeNFSeXWebserviceRest2 {
public:
    using TRUVeNFSeXWebserviceRest2::TRUVeNFSeXWebserviceRest2;

protected:
    const TTabelaCliente* Tabela() const override;
    // A JSON answer (a refusal at 4xx): its XML member when it has one, else its message as the family's
    // message list, so that the city's words reach the user.
    QString TratarRespostaJson(const TRUVeJSONObject& AJson, const QString& ATexto) override;
};

namespace providers {

class TRUVeNFSeProviderCenti202 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Centi202,
                                                            TNFSeR_Centi202, TRUVeNFSeXWebserviceCenti202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString SituacaoTributariaToStr(RUVeNFSeXConversao::TnfseSituacaoTributaria t) override;
    RUVeNFSeXConversao::TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, const QString& s) override;
    QString SituacaoTributariaDescricao(RUVeNFSeXConversao::TnfseSituacaoTributaria t) override;
    RUVeNFSeXConversao::TnfseSimNao StrToSimNao(bool& ok, const QString& s) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // A returned CompNfse: its note found by the RPS number that stands as InfNfse's text, stored and
    // saved; false, with "X204", when it holds no NFS-e.
    bool ArmazenarCompNfse(No ACompNfse, TNFSeWebserviceResponse& Response, bool APorNumero);
};

void registrarProvedorCenti(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
