/*
 * Declares the pure interface through which requests, notes and configuration pass without the
 * caller knowing which municipality is behind it. The service operations take no arguments and
 * return nothing: the base provider reads each request from a response record held by the
 * component and leaves the answer, errors and alerts in that same record, so the record must be
 * filled before the call and read after it. Reading and writing a note works the other way, with
 * the note and texts given as arguments and a bool as the result. The converters let each provider
 * put its own codes on enumerations that the rest of the program shares.
 */
#pragma once

// The seam between the NFS-e component and the provider of a municipality: every operation the component
// hands over, the provider's five configuration records, and the provider's own code converters. The
// component holds one provider at a time, shared (it goes when the last holder lets it go).

#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/nfse_provider_config.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace talvex::nfse {

// Notes cross this interface only by reference, so an incomplete type is enough here.
class TNFSe;

// Nearly every member is pure, so a provider normally derives from the base implementation and
// overrides what differs. Adding a pure member here breaks any implementer that does not define
// it.
class IRUVeNFSeXProvider {
public:
    // Deleting a provider through a pointer to this interface must run the derived destructor.
    virtual ~IRUVeNFSeXProvider() = default;

    // The base implementation returns false and puts a message in aAlertas when the provider has
    // no writer. Alerts can also come with a true result, so they are not by themselves a sign of
    // failure.
    virtual bool GerarXml(TNFSe& ANFSe, QString& aXml, QString& aAlertas) = 0;
    // ANFSe is filled in place. With no reader, the base returns false and leaves ATipo and
    // aXmlTratado as the caller had them, so initialise both before the call.
    virtual bool LerXML(const QString& aXml, TNFSe& ANFSe, RUVeNFSeXConversao::TtpXML& ATipo,
                        QString& aXmlTratado) = 0;
    // What the last LerXML read otherwise than the text says (the reader's alerts); none by default.
    virtual QStringList AlertasLeitura() const { return {}; }
    // The base gives a null string, with no message, when the provider has no writer.
    virtual QString GerarIni(TNFSe& ANFSe) = 0;
    virtual bool LerIni(const QString& aIni, TNFSe& ANFSe) = 0;
    virtual void GeraLote() = 0;
    // The send mode, the lot number and the other inputs are taken from the emission record; the
    // base may rewrite the mode there when it was left automatic.
    virtual void Emite() = 0;
    virtual void ConsultaSituacao() = 0;
    virtual void ConsultaLoteRps() = 0;
    virtual void ConsultaNFSeporRps() = 0;
    // The record's Metodo selects which of the query services is called, and the base then sets
    // the record's query kind to match it.
    virtual void ConsultaNFSe() = 0;
    virtual void ConsultaLinkNFSe() = 0;
    virtual void CancelaNFSe() = 0;
    // The base first prepares and signs a cancellation, because the substitution message can carry
    // that signed request inside it.
    virtual void SubstituiNFSe() = 0;
    virtual void GerarToken() = 0;
    virtual void EnviarEvento() = 0;
    virtual void ConsultarEvento() = 0;
    virtual void ConsultarDFe() = 0;
    virtual void ConsultarParam() = 0;
    virtual void ConsultarSeqRps() = 0;
    virtual void ObterDANFSE() = 0;

    // The configuration getters hand out mutable references, not copies. Hold the provider for as
    // long as such a reference is in use.
    virtual TConfigGeral& GetConfigGeral() = 0;
    virtual TConfigWebServices& GetConfigWebServices() = 0;
    virtual TConfigMsgDados& GetConfigMsgDados() = 0;
    virtual TConfigAssinar& GetConfigAssinar() = 0;
    virtual TConfigSchemas& GetConfigSchemas() = 0;
    virtual QString GetSchemaPath() = 0;
    // The version the provider really uses for the one asked.
    virtual void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe& aVersao) = 0;
    virtual bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe aVersao) = 0;

    // The provider's own codes of the shared enumerations.
    virtual QString SituacaoLoteRpsToStr(RUVeNFSeXConversao::TSituacaoLoteRps t) = 0;
    // A StrTo converter has to return some enumeration value even for a code it does not know, so
    // only ok can tell the two cases apart. Test it before using the value.
    virtual RUVeNFSeXConversao::TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, const QString& s) = 0;
    virtual QString SituacaoLoteRpsToDescr(RUVeNFSeXConversao::TSituacaoLoteRps t) = 0;
    virtual QString SimNaoToStr(RUVeNFSeXConversao::TnfseSimNao t) = 0;
    virtual RUVeNFSeXConversao::TnfseSimNao StrToSimNao(bool& ok, const QString& s) = 0;
    virtual QString SimNaoDescricao(RUVeNFSeXConversao::TnfseSimNao t) = 0;
    virtual QString SimNaoOpcToStr(RUVeNFSeXConversao::TnfseSimNaoOpc t) = 0;
    virtual RUVeNFSeXConversao::TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, const QString& s) = 0;
    virtual QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) = 0;
    virtual RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) = 0;
    virtual QString
    RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) = 0;
    virtual QString SituacaoTributariaToStr(RUVeNFSeXConversao::TnfseSituacaoTributaria t) = 0;
    virtual RUVeNFSeXConversao::TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok,
                                                                                const QString& s) = 0;
    virtual QString SituacaoTributariaDescricao(RUVeNFSeXConversao::TnfseSituacaoTributaria t) = 0;
    virtual QString ResponsavelRetencaoToStr(RUVeNFSeXConversao::TnfseResponsavelRetencao t) = 0;
    virtual RUVeNFSeXConversao::TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok,
                                                                                  const QString& s) = 0;
    virtual QString ResponsavelRetencaoDescricao(RUVeNFSeXConversao::TnfseResponsavelRetencao t) = 0;
    // This enumeration passes through the provider for its description only; no code conversion
    // pair is declared for it here.
    virtual QString NaturezaOperacaoDescricao(RUVeNFSeXConversao::TnfseNaturezaOperacao t) = 0;
    virtual QString TipoPessoaToStr(RUVeNFSeXConversao::TTipoPessoa t) = 0;
    virtual RUVeNFSeXConversao::TTipoPessoa StrToTipoPessoa(bool& ok, const QString& s) = 0;
    virtual QString ExigibilidadeISSToStr(RUVeNFSeXConversao::TnfseExigibilidadeISS t) = 0;
    virtual RUVeNFSeXConversao::TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, const QString& s) = 0;
    virtual QString ExigibilidadeISSDescricao(RUVeNFSeXConversao::TnfseExigibilidadeISS t) = 0;
    virtual QString TipoRPSToStr(RUVeNFSeXConversao::TTipoRPS t) = 0;
    virtual RUVeNFSeXConversao::TTipoRPS StrToTipoRPS(bool& ok, const QString& s) = 0;
    virtual QString SituacaoTribToStr(RUVeNFSeXConversao::TSituacaoTrib t) = 0;
    virtual RUVeNFSeXConversao::TSituacaoTrib StrToSituacaoTrib(bool& ok, const QString& s) = 0;
    virtual QString TributacaoToStr(RUVeNFSeXConversao::TTributacao t) = 0;
    virtual RUVeNFSeXConversao::TTributacao StrToTributacao(bool& ok, const QString& s) = 0;
    virtual QString TributacaoDescricao(RUVeNFSeXConversao::TTributacao t) = 0;
    virtual QString TipoDeducaoToStr(RUVeNFSeXConversao::TTipoDeducao t) = 0;
    virtual RUVeNFSeXConversao::TTipoDeducao StrToTipoDeducao(bool& ok, const QString& s) = 0;
    virtual QString DeducaoPorToStr(RUVeNFSeXConversao::TDeducaoPor t) = 0;
    virtual RUVeNFSeXConversao::TDeducaoPor StrToDeducaoPor(bool& ok, const QString& s) = 0;
    virtual QString TipoTributacaoRPSToStr(RUVeNFSeXConversao::TTipoTributacaoRPS t) = 0;
    virtual RUVeNFSeXConversao::TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, const QString& s) = 0;
    virtual QString CondicaoPagToStr(RUVeNFSeXConversao::TnfseCondicaoPagamento t) = 0;
    virtual RUVeNFSeXConversao::TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, const QString& s) = 0;
    virtual QString StatusRPSToStr(RUVeNFSeXConversao::TStatusRPS t) = 0;
    virtual RUVeNFSeXConversao::TStatusRPS StrToStatusRPS(bool& ok, const QString& s) = 0;
    virtual QString tpDedRedToStr(RUVeNFSeXConversao::TtpDedRed t) = 0;
    virtual RUVeNFSeXConversao::TtpDedRed StrTotpDedRed(bool& ok, const QString& s) = 0;
};

using IRUVeNFSeXProviderPtr = std::shared_ptr<IRUVeNFSeXProvider>;

} // namespace talvex::nfse
