#pragma once

// IPM, layouts 1.00 and 1.01: one "nfse" document per RPS in the city's own layout (TOM city codes, "," as
// the decimal separator, ";" as the line break), posted as a multipart form to the city's one address (1.00
// with the login and password as form fields, 1.01 with an HTTP Basic header), and answered in XML of the
// same layout, XML cut by an HTML page, bare text or a JSON object, all brought to one "retorno" shape. An
// answer without the note completes the RPS that was sent with the answer's values. The DANFSE comes from
// the national API by the note's key. IPM's ABRASF 2.04 cities reuse the IBS/CBS totals group declared here.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>
#include <functional>

namespace talvex::nfse {

class TIBSCBSNfse;
class TEndereco;
namespace leiaute {
class Ganchos;
}

namespace ipm {

// The IBS/CBS totals group of the issued note ("IBSCBS": pRedutor, valores, totCIBS), every value
// required, in the writer's decimal form.
std::unique_ptr<TRUVeXmlNode> GerarTotaisIBSCBS(TRUVeXmlWriter& AWriter, const TIBSCBSNfse& ANfse);

// The named and numeric character references the city's answers carry, as their characters; "&lt;" and
// "&gt;" stay references, so that a text keeps its markup out of the document.
QString DecodificarReferencias(QString ATexto);
// Every "&" that starts no "&lt;", "&gt;" or numeric character reference escaped.
QString EscaparAmp(const QString& ATexto);
// An answer that is one JSON object (an opening brace and a quote, and a quoted member with a quoted
// value): its "retorno" object's "code" and "msg"; false when it is no such answer or has no "retorno".
bool LerRetornoJson(const QString& ATexto, bool& AJson, QString& ACodigo, QString& AMensagem);
// One message as the city's "retorno" holds it: "mensagem" with "codigo" and "Mensagem" (and an empty
// "Correcao" when asked), the texts escaped by the XML writer.
QString RetornoComMensagem(const QString& ACodigo, const QString& AMensagem, bool ACorrecao);

} // namespace ipm

// The "nfse" document of 1.00: no identifier attribute, no "codigo_atividade", no payment group.
class TNFSeW_IPM : public TNFSeWClass {
public:
    explicit TNFSeW_IPM(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    // The names of the document's tree (campos_ipm.campos), for its writer and its reader.
    static const leiaute::Ganchos& Ganchos();

protected:
    bool FpGerarID = false;
    int FpNrOcorrCodigoAtividade = -1;
    bool FpNaoGerarGrupoRps = false;

private:
    // A free text's line breaks as the city's line-break text.
    QString Quebras(const QString& ATexto);
    // The TOM code of an IBGE code ("" for a code that is no number).
    static QString Tom(const QString& AIbge);
};

// 1.01: the identifier attribute, "codigo_atividade" where the city asks for it ("GerarTag"), and the
// payment group of a normal note.
class TNFSeW_IPM101 : public TNFSeW_IPM {
public:
    explicit TNFSeW_IPM101(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// A returned "nfse" (or a sent RPS completed with the answer's values), read where its elements stand; an
// answer cut by an HTML page is read up to the page.
class TNFSeR_IPM : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    // The text up to its first "<codigo_html>", closed with "</retorno>"; any other text as it is.
    static QString RemoverCodigoHtml(const QString& ATexto);

protected:
    QString NormatizarXml(const QString& XML) override;

private:
    friend class TNFSeW_IPM;
    using No = const TRUVeXmlNode*;
    // What the tree does not read on its own: the taker's kind and document by its "tipo", the places'
    // names, the answer's fallbacks and the totals of the items.
    void CompletarTomador(No ANode);
    void CompletarPrestador();
    void CompletarNF(No ANode);
    void CompletarItens();
    void Localizar(TEndereco& AEndereco);
    // The IBGE code of a TOM code; empty for an empty one.
    static QString Ibge(const QString& ATom);
    // "dd/mm/yyyy" and "hh:mm:ss" (a zone after "-" dropped) at the city's clock; none when empty.
    QDateTime DataHora(const QString& AData, const QString& AHora) const;
};

class TNFSeR_IPM101 : public TNFSeR_IPM {
public:
    using TNFSeR_IPM::TNFSeR_IPM;
};

namespace ipm {
// The operations both multipart clients send: the message as it is, the whole cleaned answer back; a PDF
// or the national API's JSON to the DANFSE download as it came.
template <class Transporte> class TClienteIPM : public Transporte {
public:
    using Transporte::Transporte;
    QString GerarNFSe(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ConsultarLote(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ConsultarNFSe(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString Cancelar(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    // The national API answers its refusals in the body of a 4xx: they go to the reading.
    QString ObterDANFSE(const QString&, const QString& AMSG) override {
        this->FPLinhaRest = true;
        return enviar(AMSG);
    }

protected:
    QString TratarXmlRetornado(const QString& aXML) override;
    QString enviar(const QString& AMSG) {
        this->FPMsgOrig = AMSG;
        return this->ProcessarMensagem(QString(), AMSG, {}, {});
    }
};

// "Authorization: Basic" of the issuer's user and password (Windows-1252), the value named to the masks.
QByteArray ValorBasic(TConfiguracoes* AConfiguracoes);
} // namespace ipm

// 1.00: the login and the password as form fields; the query by RPS.
class TRUVeNFSeXWebserviceIPM : public ipm::TClienteIPM<TRUVeNFSeXWebserviceMisto3> {
public:
    using TClienteIPM::TClienteIPM;
    QString ConsultarNFSePorRps(const QString&, const QString& AMSG) override { return enviar(AMSG); }
};

// 1.01: the message as the one file part, the issuer's login in a Basic header; no query by RPS.
class TRUVeNFSeXWebserviceIPM101 : public ipm::TClienteIPM<TRUVeNFSeXWebserviceMisto4> {
public:
    using TClienteIPM::TClienteIPM;

protected:
    void IncluirCabecalhoHttp() override;
    QStringList SegredosDerivados() const override;
};

namespace providers {

class TRUVeNFSeProviderIPM
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_IPM, TNFSeR_IPM, TRUVeNFSeXWebserviceIPM> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString SimNaoToStr(RUVeNFSeXConversao::TnfseSimNao t) override;
    RUVeNFSeXConversao::TnfseSimNao StrToSimNao(bool& ok, const QString& s) override;
    QString SimNaoOpcToStr(RUVeNFSeXConversao::TnfseSimNaoOpc t) override;
    RUVeNFSeXConversao::TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, const QString& s) override;
    QString CondicaoPagToStr(RUVeNFSeXConversao::TnfseCondicaoPagamento t) override;
    RUVeNFSeXConversao::TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, const QString& s) override;

    // The sent document with the answer's values appended to its "nf"; empty for an empty document or one
    // without "nf".
    QString MontarXmlNFSe(const QString& AXml, const TNFSeWebserviceResponse& Response);

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    // The client of the version over the call's address, type and method.
    virtual std::unique_ptr<TRUVeNFSeXWebservice> CriarCliente(RUVeNFSeXConversao::TMetodo M,
                                                               const QString& AURL, const QString& AMimeType,
                                                               const QString& AMethod);

    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    // No query is signed.
    void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse&) override {}
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& Response) override;

    // Each AElemento child of the AListaElemento child of ANode (or of ANode): "00001" an alert, any other
    // code an error; a message in "codigo" alone ("00001 - Sucesso") split into code and text.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response,
                             const QString& AElemento, const QString& AListaElemento = QString());

private:
    // The answer's values from AElemento into the response, with a summary entry.
    void LerValores(const TRUVeXmlNode* AElemento, TNFSeWebserviceResponse& Response,
                    bool AFallbacksRps = false);
    // An answer without the document: the note of its RPS number, or of its NFS-e number, or AEnviada (the
    // note the call was about) completed with the answer's values and stored; none of them: a new note of
    // those values, with an alert naming the number. Nothing is stored for an answer without a number.
    void AtualizarNFSe(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response, TNotaFiscal* AEnviada);
    // A document ("nfse" element or whole answer) into the note of its RPS number (or, AApenasRps unset,
    // of its NFS-e number), or a new note, stored.
    void ArmazenarDocumento(const TRUVeXmlNode* ADocumento, const QString& ARps,
                            TNFSeWebserviceResponse& Response, bool AApenasRps);
    // Each "nfse" document with the values of its "nf" stored, but one its reading refused (no number).
    void ArmazenarNotas(const std::vector<const TRUVeXmlNode*>& ANotas, TNFSeWebserviceResponse& Response);
    // The answer parsed and read; an empty or unreadable one, or a failure of the reading, its error.
    void LerResposta(TNFSeWebserviceResponse& Response, const std::function<void(TRUVeXmlNode&)>& ALeitura);
    // A query's answer after its messages: without the note, its values completing the note (ARps: the
    // values of its "rps", with their fallbacks, for the note of the RPS asked) and null; with it, its
    // document with the values of its "nf".
    const TRUVeXmlNode* LerConsulta(const TRUVeXmlNode& ARaiz, TNFSeWebserviceResponse& Response, bool ARps);
    // The answer parsed: its root, or null with the error given (empty, unreadable).
    TRUVeXmlNode* Carregar(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento);
    // The query parameter of the next XML request.
    QString Parametro(bool AConsulta) const;
    // The provider block of the cancellation.
    void AnexarPrestador(TRUVeXmlNode& APai) const;

    QString FpParametro;
    QString FPath;
    QString FMethod = QStringLiteral("POST");
    QByteArray FRetornoBytes;
};

class TRUVeNFSeProviderIPM101 : public TRUVeNFSeProviderIPM {
public:
    using TRUVeNFSeProviderIPM::TRUVeNFSeProviderIPM;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        return std::make_unique<TNFSeW_IPM101>(*this);
    }
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override {
        return std::make_unique<TNFSeR_IPM101>(*this);
    }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> CriarCliente(RUVeNFSeXConversao::TMetodo M, const QString& AURL,
                                                       const QString& AMimeType,
                                                       const QString& AMethod) override;
};

void registrarProvedorIPM(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
