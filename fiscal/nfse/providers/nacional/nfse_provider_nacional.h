#pragma once

// The national NFS-e system's API: GETs on resource paths and POSTs of small JSON objects carrying a signed
// DPS or event request as Base64 of its gzip; answers are JSON (the issued NFS-e and the events inside them,
// compressed the same way) or, for the DANFSE, a PDF. Every part of a path that comes from outside is
// checked for its form before anything is sent, and every answer is read inside a guard: what cannot be
// read is an "X999" error, never an exception past the operation.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_webservice.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class TRUVeXmlNode;

namespace talvex::nfse {

namespace providers {
class RegistroProvedores;
}

struct TEventoApiMunicipal;

// The REST client of the national API: one request per object, any HTTP status with a body taken as the
// answer (the API reports its refusals as JSON with 4xx), the answer's bytes handed to the provider as
// they came (a PDF must not go through a text decoding).
class TRUVeNFSeXWebservicePadraoNacional : public TRUVeNFSeXWebserviceRest {
public:
    TRUVeNFSeXWebservicePadraoNacional(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo,
                                       const QString& AURL, const QString& AMethod, QByteArray* ABytes,
                                       const QString& AMimeType = QStringLiteral("application/json"));
    // Made by a factory that hands over the bytes' destination itself (SetDestinoBytes).
    TRUVeNFSeXWebservicePadraoNacional(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo,
                                       const QString& AURL, const QString& AMethod, const QString& AMimeType)
        : TRUVeNFSeXWebservicePadraoNacional(AOwner, AMetodo, AURL, AMethod, nullptr, AMimeType) {}

    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorChave(const QString& ACabecalho, const QString& AMSG) override;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString EnviarEvento(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarEvento(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarDFe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarParam(const QString& ACabecalho, const QString& AMSG) override;
    QString ObterDANFSE(const QString& ACabecalho, const QString& AMSG) override;

    // A PDF as it is; JSON as it is; anything else (an HTML error page, plain text) becomes the API's
    // answer object with one error "E9999" holding the text.
    static QString TratarRetornoNacional(const QString& ARetorno);
    // The API's answer object with the one error "E9999" whose description is the text.
    static QString RespostaDeErro(const QString& ATexto);

protected:
    QString TratarXmlRetornado(const QString& aXML) override;
    void VerificarRetornoHttp(int& HttpResultCode, int& InternalErrorCode) override;

private:
    QString enviar(const QString& AMSG);
};

class TRUVeNFSeProviderPadraoNacional : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe& ANFSe) override;
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe& ANFSe) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;

    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override;
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;

    // The message groups of an answer: AGrupo, "erros" and "erro" as errors, "Alertas" and "alertas" as
    // alerts; each an array of objects or one object.
    virtual void LerMensagensJson(const QJsonObject& AJson, TNFSeWebserviceResponse& Response,
                                  const QString& AGrupo);

    // The event's xDesc as the layout's schema spells it.
    static QString DescricaoEventoLeiaute(RUVeNFSeXConversao::TtpEvento ATipo, const QString& AVersao);

    // The request last prepared (kept for the client and the answer's reading).
    const QString& Path() const { return FPath; }
    const QString& Method() const { return FMethod; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;

    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse& Response) override;
    void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& Response) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
    void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
    void PrepararConsultarParam(TNFSeConsultarParamResponse& Response) override;
    void TratarRetornoConsultarParam(TNFSeConsultarParamResponse& Response) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    void PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response) override;

    // A GET of the path: kept for the client and as the operation's message.
    void PrepararGet(TNFSeWebserviceResponse& Response, const QString& APath);
    // The query of a note by its key: the key checked, then a GET of ACaminho followed by the key.
    void PrepararConsultaPorChave(TNFSeConsultaNFSeResponse& Response, const QString& ACaminho);
    // What answers such a query before any reading: "X201" for an empty answer, or the PDF asked for and
    // given, kept under the key's name; false when the answer is to be read.
    bool RespostaSemLeitura(TNFSeConsultaNFSeResponse& Response);
    // The answer as a JSON object; false, with "X201" or "X999" added, when there is none to read.
    bool LerJson(TNFSeWebserviceResponse& Response, QJsonObject& AJson);
    // The answer read as JSON inside the guard: its messages, Sucesso, the processing time from ADataMembro
    // (ISO 8601; none when empty), then ALeitura.
    void LerResposta(TNFSeWebserviceResponse& Response, const QString& ADataMembro,
                     const std::function<void(const QJsonObject&)>& ALeitura);
    // Runs the reading; whatever it raises becomes "X999", what it set before stays.
    void Guardar(TNFSeWebserviceResponse& Response, const std::function<void()>& ALeitura);
    // A compressed note of an answer (nothing when AB64 is empty) into the summary's XmlRetorno, then ALer
    // with its text, inside the guard.
    void LerNFSeCompactada(TNFSeWebserviceResponse& Response, TNFSeResumoCollectionItem& AResumo,
                           const QString& AB64, const std::function<void(const QString&)>& ALer);
    // The answer of an own-API variant's SOAP operation parsed as XML inside the guard: an empty one is
    // "X201", one without an element a reading error; ALeitura gets the root.
    void LerXml(TNFSeWebserviceResponse& Response, const std::function<void(const TRUVeXmlNode*)>& ALeitura);
    // The text of a Base64 member holding gzip (ADecodificacoes Base64 layers), bounded by the XML size
    // setting; raises on bad Base64, bad gzip or an oversized document.
    static QString Descompactar(const QString& AB64, int ADecodificacoes = 1);
    // The text's UTF-8 bytes gzipped and in Base64, as a municipal API's batch carries each document.
    static QString Compactar(const QString& ATexto);
    // A municipal API's compressed batch: the national checks and signed DPS (at most AMaximo), each DPS as
    // APreparo gives it (none: as signed) compressed on its own, the texts joined by commas (no Base64
    // digit).
    void PrepararLoteCompactado(TNFSeEmiteResponse& Response, int AMaximo,
                                const std::function<QString(const QString&)>& APreparo = {});
    // The JSON object of such a batch: the one member AMembro, an array of the compressed texts — those of
    // the emission's message, or the event request without line breaks, as APreparo gives it, compressed.
    static QString LoteCompactadoJson(const QString& AMembro, const QString& AMensagem, bool AEvento,
                                      const std::function<QString(const QString&)>& APreparo = {});
    // A municipal API's batch answer: its time from ADataMembro and its messages ("Erros"), then each object
    // of the array ALoteMembro (its messages, then AItem); Sucesso after each.
    void LerLoteJson(TNFSeWebserviceResponse& Response, const QString& ADataMembro,
                     const QString& ALoteMembro, const std::function<void(const QJsonObject&)>& AItem);
    // An issued NFS-e: number, processing time (when asked), the note's NFS-e and its file.
    void LerNFSeRetornada(TNFSeWebserviceResponse& Response, const QString& AXml, bool ALerDhProc);
    // An event document into the response; the event's kind (teNenhum when its code is unknown).
    RUVeNFSeXConversao::TtpEvento LerEvento(TNFSeWebserviceResponse& Response, const QString& AXml,
                                            bool AGuardarXml);

    // A municipal API's row of the events table (nfse_eventos_api_municipal.h); none: the national events.
    virtual const TEventoApiMunicipal* EventoMunicipal() const { return nullptr; }
    // An accepted event of that kind cancels the note: a cancellation, and a substitution where the row says.
    bool CancelaNota(RUVeNFSeXConversao::TtpEvento ATipo) const;
    // An event document of an answer read and kept; the note's state after it.
    void LerEventoEnviado(TNFSeWebserviceResponse& Response, const QString& AXml);
    // A municipal API's batch answer ("lote"): each item's summary ("id", "chaveAcesso"), then its document
    // ("xmlGZipB64"), inflated, to ADocumento; an item without a document has none.
    void LerLoteCompactado(TNFSeWebserviceResponse& Response,
                           const std::function<void(const QString&)>& ADocumento);

    QString FPath;
    QString FMethod;
    // The content type of the requests (an own-API variant sets its own).
    QString FMimeType = QStringLiteral("application/json");
    QString FChave;
    int FpTipoConsultaEvento = 0;
    // The last answer's bytes as the API sent them.
    QByteArray FRetornoBytes;
};

void registrarProvedorPadraoNacional(providers::RegistroProvedores& ARegistro);

} // namespace talvex::nfse
