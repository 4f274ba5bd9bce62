#pragma once

// The base of the providers whose cities use a layout of their own: the batch numbering they share, the
// NFS-e query split by kind, and a refusal naming the service for every operation a provider does not
// override.

#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/resposta_propria.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class TRUVeXmlDocument;

namespace talvex::nfse {

namespace leiaute {
struct Codigos;
}

// The enumerations an own-layout provider converts through its code tables when it has one (else as the
// family does): X(Name, Type) for NameToStr / StrToName, D(Name, Function, Type) for a description.
#define TALVEX_NFSE_CODIGOS_PROPRIOS(X, D)                                                                   \
    X(SimNao, TnfseSimNao)                                                                                   \
    X(RegimeEspecialTributacao, TnfseRegimeEspecialTributacao)                                               \
    X(SituacaoTributaria, TnfseSituacaoTributaria)                                                           \
    X(ResponsavelRetencao, TnfseResponsavelRetencao)                                                         \
    X(TipoPessoa, TTipoPessoa)                                                                               \
    X(ExigibilidadeISS, TnfseExigibilidadeISS)                                                               \
    X(TipoRPS, TTipoRPS)                                                                                     \
    X(SituacaoTrib, TSituacaoTrib)                                                                           \
    X(Tributacao, TTributacao)                                                                               \
    X(TipoTributacaoRPS, TTipoTributacaoRPS)                                                                 \
    X(StatusRPS, TStatusRPS)                                                                                 \
    X(SituacaoLoteRps, TSituacaoLoteRps)                                                                     \
    X(TipoDeducao, TTipoDeducao)                                                                             \
    X(SimNaoOpc, TnfseSimNaoOpc)                                                                             \
    X(CondicaoPag, TnfseCondicaoPagamento)                                                                   \
    D(SimNao, Descricao, TnfseSimNao)                                                                        \
    D(RegimeEspecialTributacao, Descricao, TnfseRegimeEspecialTributacao)                                    \
    D(SituacaoTributaria, Descricao, TnfseSituacaoTributaria)                                                \
    D(ResponsavelRetencao, Descricao, TnfseResponsavelRetencao)                                              \
    D(ExigibilidadeISS, Descricao, TnfseExigibilidadeISS)                                                    \
    D(Tributacao, Descricao, TTributacao)                                                                    \
    D(SituacaoLoteRps, ToDescr, TSituacaoLoteRps)
#define TALVEX_NFSE_PAR_DECLARADO(Nome, Tipo)                                                                \
    QString Nome##ToStr(RUVeNFSeXConversao::Tipo t) override;                                                \
    RUVeNFSeXConversao::Tipo StrTo##Nome(bool& ok, const QString& s) override;
#define TALVEX_NFSE_DESCRICAO_DECLARADA(Nome, Funcao, Tipo)                                                  \
    QString Nome##Funcao(RUVeNFSeXConversao::Tipo t) override;

enum class TValorCidade;

class TRUVeNFSeProviderProprio : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;

    // The provider's code tables (the `codes` of its .campos file), set in its configuration.
    void DefinirCodigos(const leiaute::Codigos& ACodigos) { FCodigos = &ACodigos; }
    TALVEX_NFSE_CODIGOS_PROPRIOS(TALVEX_NFSE_PAR_DECLARADO, TALVEX_NFSE_DESCRICAO_DECLARADA)

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe&) override {}
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe) override { return true; }

    // CR LF and CR become LF, then every LF the separator; blank texts come back as they are.
    virtual QString TrocarQuebradeLinha(const QString& ATexto, const QString& ASeparador);
    // The RPS as a batch takes it: its root element ALocal (any prefix, any attributes) written again bare as
    // <AEscrita>, what it holds unchanged; a text without that root comes back as it is.
    static QString RpsComRaiz(const QString& ARps, const QString& ALocal, const QString& AEscrita);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse&) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse&) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse&) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse&) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse&, TNFSeParamsResponse&) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse&) override;
    void GerarMsgDadosGerarToken(TNFSeGerarTokenResponse&, TNFSeParamsResponse&) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse&) override;
    void GerarMsgDadosEnviarEvento(TNFSeEnviarEventoResponse&, TNFSeParamsResponse&) override;
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse&) override;
    void GerarMsgDadosConsultarEvento(TNFSeConsultarEventoResponse&, TNFSeParamsResponse&) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse&) override;
    void GerarMsgDadosConsultarDFe(TNFSeConsultarDFeResponse&, TNFSeParamsResponse&) override;
    void PrepararConsultarParam(TNFSeConsultarParamResponse&) override;
    void GerarMsgDadosConsultarParam(TNFSeConsultarParamResponse&, TNFSeParamsResponse&) override;
    void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) override;
    void GerarMsgDadosConsultarSeqRps(TNFSeConsultarSeqRpsResponse&, TNFSeParamsResponse&) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse&) override;
    void GerarMsgDadosObterDANFSE(TNFSeObterDANFSEResponse&, TNFSeParamsResponse&) override;

    // The NFS-e query, one set of hooks per kind.
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    virtual void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse&);
    virtual void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse&);
    virtual void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse&);
    virtual void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse&);
    virtual void PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse&);
    virtual void AssinarConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response);
    virtual void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse&) {}
    virtual void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse&) {}
    virtual void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse&) {}
    virtual void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse&) {}
    virtual void TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse&) {}

private:
    const leiaute::Codigos* FCodigos = nullptr;
};

#undef TALVEX_NFSE_PAR_DECLARADO
#undef TALVEX_NFSE_DESCRICAO_DECLARADA

} // namespace talvex::nfse
