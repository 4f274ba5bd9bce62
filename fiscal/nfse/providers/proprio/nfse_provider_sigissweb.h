#pragma once

// SigISSWeb: a small REST service under "rest/". The issuer logs in with its CNPJ and password and receives a
// text holding "Bearer" and the token, which then goes whole as the "Authorization" of every request: one RPS
// at a time as a flat "notafiscal" XML document, the query of a note by its RPS and the cancellation, both
// with their values as path segments. The answers are flat XML documents or plain text.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <memory>

class TRUVeXmlDocument;

namespace talvex::dfe {
struct Campo;
}

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The RPS: every element directly under "notafiscal"; the building site, the intermediary and the
// tax-reform groups only when the note has them.
class TNFSeW_SigISSWeb : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The names of the RPS's tree (campos_sigissweb.campos).
    static const leiaute::Ganchos& Ganchos();
};

// The note the city returns (it holds "numero_nf") or the RPS this program wrote.
class TNFSeR_SigISSWeb : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    RUVeNFSeXConversao::TtpXML IdentificarXmlNFSe(const QString& AArquivo) override;
    // The text is already characters: the declaration's "ISO-8859-1" no longer describes it.
    QString NormatizarXml(const QString& XML) override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);

private:
    friend class TNFSeW_SigISSWeb;
    void LerTomador(const TRUVeXmlNode* ANode);
    // The taker's kind: abroad by the flag, else by its document.
    void TipoDoTomador(const QString& AExterior);
    // An amount of the city's note: a text with a separator read as the decimal it is, digits alone with
    // the last two as the cents; anything else noted.
    double ValorDaNota(const TRUVeXmlNode* ANode, const talvex::dfe::Campo& ACampo, double AAtual);
    // A date written dd/mm/yyyy; empty reads as none, anything else is noted.
    QDateTime DataDaNota(const TRUVeXmlNode* ANode, const talvex::dfe::Campo& ACampo,
                         const QDateTime& AAtual);
};

// Each request at the operation's address plus the provider's path: the login without authorisation, every
// other under the token as it was received. The RPS travels in the Latin-1 its declaration names; a
// plain-text answer comes back as one message of an XML document.
class TRUVeNFSeXWebserviceSigISSWeb : public TRUVeNFSeXWebserviceRest {
public:
    TRUVeNFSeXWebserviceSigISSWeb(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL)
        : TRUVeNFSeXWebserviceRest(AOwner, AMetodo, AURL), FpMetodo(AMetodo) {}

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
    QString TratarXmlRetornado(const QString& aXML) override;
    // The token being received, masked in the login answer's own file.
    QStringList SegredosDerivados() const override;

private:
    RUVeNFSeXConversao::TMetodo FpMetodo;
};

namespace providers {

class TRUVeNFSeProviderSigISSWeb
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_SigISSWeb, TNFSeR_SigISSWeb,
                                TRUVeNFSeXWebserviceSigISSWeb> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString TributacaoToStr(RUVeNFSeXConversao::TTributacao t) override;
    RUVeNFSeXConversao::TTributacao StrToTributacao(bool& ok, const QString& s) override;
    QString TributacaoDescricao(RUVeNFSeXConversao::TTributacao t) override;

    // The token of a login answer's text: taken only in a token's form (one line of printable characters,
    // no markup, bounded) and holding the word "Bearer". Empty when it is not one.
    static QString TokenDoTexto(const QString& ATexto);

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    // The content of the RPS's "notafiscal" element.
    QString AjustarPrefixoRps(const QString& ARps) override;

    void PrepararGerarToken(TNFSeGerarTokenResponse& Response) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse& Response) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void AssinarEmite(TNFSeEmiteResponse&) override {}
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse&) override {}
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The answer's document: as it came, or the document its root carries escaped as text (parsed once);
    // null with the error added when there is none to read.
    std::unique_ptr<TRUVeXmlDocument> Resposta(TNFSeWebserviceResponse& Response);
    // The "erro" items of the root's "erros" (or of the root) that are not the success text, as errors.
    void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);
    // The note of an emission's or query's answer stored on the note of its RPS (ARps, the one asked for);
    // a note of another RPS, or one without number, stores nothing.
    void GuardarNota(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response, const QString& ARps);
    // An emission's or query's answer: its summary into the response, the city's messages, and the note
    // stored (GuardarNota); a query's cancellation data into ACancelamento.
    void TratarRetornoNota(TNFSeWebserviceResponse& Response, const QString& ARps,
                           TNFSeCancelamento* ACancelamento);

    QString FpPath;
};

void registrarProvedorSigISSWeb(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
