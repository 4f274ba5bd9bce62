#pragma once

// What the cities that keep their notes as JSON share: the stored note ("DadosNfse" for an issued NFS-e,
// "DadosNota" for an RPS) read by one reader through its rows (campos_json_nota.campos; a city that sends it
// writes it through its own rows); the conversions their rows share; the messages read by answer rows; the
// answer's doubled closing brace repaired only when the answer does not parse; and, for the cities that
// issue, query and cancel over REST with that note (Bauhaus, XTRTecnologia), the provider operations they
// have in common.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"

class TRUVeJSONObject;

namespace talvex::nfse {

class TNFSeWebserviceResponse;
class TConfigGeral;

namespace leiaute {
class Ganchos;
}

namespace respostaPropria {
struct Resposta;
}

namespace pedido {
struct Pedido;
class Fonte;
} // namespace pedido

namespace json_nota {

// A field the city takes as a JSON integer; empty is 0. With APontuado a postal code's or registration's
// punctuation ("-", ".", "/", blanks) is dropped first; anything else that is not a whole number is refused
// naming the field (ACampo), never sent as 0.
qint64 InteiroDoTexto(const QString& ATexto, const QString& ACampo, bool APontuado = false);

// The conversions of a text member the city takes as a JSON integer, through InteiroDoTexto naming the row's
// description: "inteiro", and "pontuado" (its punctuation dropped first); both read back as the key's text.
void Inteiros(leiaute::Ganchos& AGanchos);

// The conversion ANome of the taker's kind as three codes (each "CODE", or "CODE|OTHER" where others are read
// too, the first written): a person, a company (read as of the provider's city when the taker's city read so
// far is the provider's, else of another), abroad; any other text unknown (leiaute::desconhecido).
void TipoDoTomador(leiaute::Ganchos& AGanchos, const char* ANome, const char* APessoa, const char* AEmpresa,
                   const char* AExterior);

// The whole answer or note text as a JSON object; a text that is not one raises in Portuguese, naming what
// could not be read.
std::unique_ptr<TRUVeJSONObject> LerObjeto(const QString& ATexto, const QString& AQue);

// The messages of the answer AResposta, as the answer rows AMensagens say (read over its tree,
// json_proprio.h), into the response's errors and alerts.
void LerMensagens(const TRUVeJSONObject& AResposta, TNFSeWebserviceResponse& Response,
                  const respostaPropria::Resposta& AMensagens);

// What every such city sets: one RPS at a time, JSON files, the secrets masked also in their JSON form, no
// client certificate (the server's is verified), no schema and no namespace.
void ConfigurarJson(TConfigGeral& AConfig);

// An answer marked as the city's test environment ("AMBIENTE DE TESTE" in its message): a failure with no
// NFS-e number, naming the text that held the mark.
bool AmbienteDeTeste(const QString& AMensagem, TNFSeWebserviceResponse& Response);

} // namespace json_nota

// The stored note, "DadosNfse" (an issued NFS-e) or "DadosNota" (an RPS), read through its tree by the
// note's rows. Values keep their accents; the service items are those of the text read, replacing the note's;
// a value that cannot be read leaves the note as it was (an unknown code of an issued note an alert). The INI
// form is the ABRASF one of the component.
class TNFSeR_JsonNota : public TNFSeRClass {
public:
    // What differs from one city to the next.
    struct TForma {
        bool dataRpsEmissao = false; // the RPS date is also the note's emission date
    };
    TNFSeR_JsonNota(IRUVeNFSeXProvider& AOwner, TForma AForma);
    bool LerXml() override;
    bool LerIni() override;
    // What the note's rows (campos_json_nota.campos) leave to the reader.
    static const leiaute::Ganchos& Ganchos();

private:
    // What the note read derives beyond its rows: each item's total; an item that is no object noted.
    void Derivados(const TRUVeXmlNode* ANota);

    TForma FForma;
};

// The client of those cities: the body sent as it is, as UTF-8 JSON; a query is a GET whose message is the
// query after the operation's address ("?NumeroRps=15", its value percent-encoded by the provider); an
// answer that does not parse as it came has the city's "}"} repaired before it is read.
class TRUVeNFSeXWebserviceJsonNota : public TRUVeNFSeXWebserviceRest {
public:
    using TRUVeNFSeXWebserviceRest::TRUVeNFSeXWebserviceRest;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;

protected:
    // Emission, the two queries, cancellation and substitution, each at its operation's address.
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    QString consultar(RUVeNFSeXConversao::TMetodo AMetodo, const QString& AMSG);
};

namespace providers {

// Emission of one RPS, query by RPS and by number, cancellation (and, where a city offers it,
// substitution) of the JSON note over REST. The provider names its error reader and adds what its city
// does beyond these.
class TRUVeNFSeProviderJsonNota : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // The city's errors in an answer, added to the response.
    // By default the city's "Message" error object (the answer rows campos::json_nota::respostas::erros).
    virtual void LerErros(const TRUVeJSONObject& AResposta, TNFSeWebserviceResponse& Response);
    // After a query's note is stored: what else the city's "DadosNfse" carries. Nothing by default.
    virtual void LerAnexosConsulta(const TRUVeJSONObject&, TNFSeWebserviceResponse&) {}

    // The answer read: empty "X201"; not a JSON object, or a value that cannot be read, "X999"; the city's
    // errors; an answer with neither "DadosNfse" nor an error an error showing what came. ALer gets
    // "DadosNfse" when there is no error.
    void LerResposta(TNFSeWebserviceResponse& Response,
                     const std::function<void(const TRUVeJSONObject&)>& ALer);
    // The cancellation's body (its rows: "Numero", "Cancelamento", "Prestador"; a substitution's with
    // "Substituta") into R's request, or a value missing or a number the city cannot take as R's error
    // (nothing is sent).
    void CorpoCancelamento(TNFSeCancelaNFSeResponse& R);
    void CorpoCancelamento(TNFSeSubstituiNFSeResponse& R);
    void TratarRetornoCancelamento(TNFSeCancelaNFSeResponse& Response);

private:
    void LerConsulta(TNFSeWebserviceResponse& Response);
    void CorpoPedido(TNFSeWebserviceResponse& R, const pedido::Pedido& APedido, const pedido::Fonte& AFonte);
};

} // namespace providers

} // namespace talvex::nfse
