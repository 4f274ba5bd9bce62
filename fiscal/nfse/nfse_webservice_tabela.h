#pragma once

// A city's web-service client as data. A municipal provider's client derives from its transport
// (TRUVeNFSeXWebserviceSoap11, ...Soap12 or ...NoSoap) and only names its table; every operation with a row
// is composed and sent by the frame, every operation without one keeps the base refusal ("Serviço ... não
// implementado para este provedor.").
//
// How a provider declares its client (in its own file pair, providers/<family>/nfse_provider_<name>.*):
//
//     // header
//     class TRUVeNFSeXWebserviceXYZ : public TRUVeNFSeXWebserviceSoap11 {
//     public:
//         using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
//     protected:
//         const TTabelaCliente* Tabela() const override;
//     };
//
//     // source
//     const TTabelaCliente kClienteXYZ{
//         .declaracoes = {{"xmlns:ws", TValorCidade::vcNameSpace}}, // the envelope's declarations
//         .prefixoAcao = TValorCidade::vcNameSpace,                 // before each action suffix
//         .cabecalho = {"nfseCabecMsg", TEmbutir::emCDATA},         // every row's header part ...
//         .mensagem = {"nfseDadosMsg", TEmbutir::emCDATA},          // ... and message part
//         .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpRemoverQuebrasLinhaXml}}, // empty: body
//         .operacoes = {
//             {.metodo = TMetodo::tmRecepcionar, .elemento = "ws:RecepcionarLoteRpsRequest",
//              .acao = "/RecepcionarLoteRps", .resposta = {"outputXML", "EnviarLoteRpsResposta"}},
//             ...
//         }};
//     const TTabelaCliente* TRUVeNFSeXWebserviceXYZ::Tabela() const { return &kClienteXYZ; }
//
// A city beyond SOAP (REST, plain XML, JSON) derives from TRUVeNFSeXWebserviceRest (or ...NoSoap, ...Rest2)
// and gives each row its own request: `http` ("GET", "POST"), `caminho` after the operation's address
// ("/{WSUser}/lotes/{CNPJ}", each mark one percent-encoded segment), `tipo`; a row without `elemento` sends
// its message part alone; a row with `json` members sends that object, written in order by the ordered JSON
// writer, as UTF-8 with "charset=utf-8", and gets the city's answer at any HTTP status (TratarRespostaJson,
// RepararJson). `autorizacao` puts a bearer key in every request. Elmar (providers/abrasf2/
// nfse_provider_elmar.*) and Centi (..._centi.*) are written this way.
//
// A row may set its own `cabecalho` or `mensagem` part; unset, the table's applies. BHISS
// (providers/abrasf1/nfse_provider_bhiss.*) is a complete provider written this way.
//
// The body of a row is "<" + elemento + ">" + header part + message part + "</" + elemento + ">" (inside
// "<" + envolvente + ">" ... "</" + envolvente + ">" when the row names one), each part
// being "<tag>" + the text embedded as the part says + "</tag>" (no tag: the embedded text alone; emOmitido:
// nothing). A value the city supplies (a namespace, the action prefix) comes from the environment's
// ConfigWebServices; an empty one a declaration needs refuses the call before anything is sent, naming the
// city table's key, unless the declaration has a `constante` to fall back on; an empty action prefix leaves
// the bare suffix (or `prefixoAcaoPadrao`). Constant values (the ABRASF schema namespaces) go in
// `constante`. The ABRASF request wrapper is such a table made for a provider (nfse_pedido_abrasf.h).
// An operation the table cannot express stays an override of the client's
// operation, which may still compose its body with ComporCorpo.

#include "fiscal/nfse/nfse_conversao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace talvex::nfse {

class TWebserviceInfo;

// How a text enters the body.
enum class TEmbutir {
    emPadrao,   // the table's choice for every row (in a row only)
    emCDATA,    // in a CDATA section (a "]]>" inside is split, so the city reads the text given)
    emEscapado, // escaped as XML text ("&" first, then "<" and ">")
    emCru,      // unchanged
    emOmitido,  // left out, tag and all
    // The message's root taken off: its children as the parser read them, in order, each serialised as it
    // stands (a message that is no XML is refused before anything is sent). The namespaces the root
    // declared are the row's to declare, on the body element or the envelope.
    emFilhosDaRaiz,
    // The message parsed and written again whole, root included, as elements of the body (a message that
    // is no XML is refused before anything is sent), never pasted as text.
    emElemento,
};

// A value left to the city: read from the environment's configuration.
enum class TValorCidade { vcNenhum, vcNameSpace, vcXMLNameSpace, vcSoapAction };

struct TParteCorpo {
    const char* tag = nullptr; // the element around the text; none: the text alone
    TEmbutir embutir = TEmbutir::emPadrao;
};

struct TDeclaracaoEnvelope {
    const char* atributo;                         // "xmlns:ws"
    TValorCidade origem = TValorCidade::vcNenhum; // the city's value ...
    const char* constante = nullptr;              // ... or this one (with both: when the city gives none)
    const char* constanteHomologacao = nullptr;   // in homologation instead of `constante`, when set
    bool opcional = false; // without a value: left out (no element of the body may use it), not refused
    // After the city's value (a namespace under a root the city gives, one per contract of its service).
    const char* sufixo = nullptr;
};

// The answer clean-up steps, each one routine, applied in the table's order.
enum class TLimpeza {
    lpBody,                   // the content of the SOAP Body (the text itself when there is none)
    lpRemoverDeclaracao,      // the first "<?" ... "?>", wherever it stands
    lpUTF8ComDeclaracao,      // drop the declaration, then put the UTF-8 one in front of markup
    lpDecodificarEntidades,   // the entities decoded (see ConverterEntidadesXml)
    lpRemoverQuebrasLinhaXml, // as the document helpers of the same names do
    lpRemoverPrefixosNamespace,
    lpRemoverEspacosEntreTags,
    lpRemoverCDATA,
    lpDocumentoDoCDATA, // an element holding only a CDATA section of markup gets that markup as elements
    lpDesescaparMenorMaiorAspas,
    lpSubstituir, // de -> para, every occurrence
    // An "&" that begins no character reference and none of the five predefined entities becomes "&amp;";
    // a well-formed reference stays, so it reads as its character.
    lpEscaparEComercialSolto,
};

struct TPassoLimpeza {
    TLimpeza passo;
    const char* de = nullptr;
    const char* para = nullptr;
};

// A member of a JSON row's body, in the row's order.
enum class TValorJson {
    vjMensagem,  // the operation's message
    vjCabecalho, // its header
    vjUsuario,   // the issuer's WSUser, trimmed (empty: refused before anything is sent)
    vjSenha,     // the issuer's WSSenha, trimmed (likewise)
};

struct TMembroJson {
    const char* nome;
    TValorJson valor;
};

struct TOperacaoCliente {
    RUVeNFSeXConversao::TMetodo metodo;
    const char* elemento;                // the body element, prefix included; null: the parts alone
    const char* acao = "";               // the suffix after the action prefix
    std::vector<const char*> resposta{}; // the answer path; empty: the whole cleaned answer
    TParteCorpo cabecalho{};             // unset: the table's
    TParteCorpo mensagem{};
    const char* envolvente = nullptr; // an element around the body element, prefix included; none: none
    // The table's body-element declarations go on the envelope instead (a city whose one operation
    // declares its namespace there).
    bool declaracoesCorpoNoEnvelope = false;
    // Rows beyond SOAP (REST, plain XML and JSON). Each row sets its own method, type and path, so no
    // request depends on the one sent before it. A GET goes without body and without content type.
    const char* http = nullptr; // "GET", "POST" ...; none: the client's
    // After the operation's address. "{WSUser}" and "{CNPJ}" (digits) are the issuer's values, each filled
    // in as one percent-encoded segment, so that no value adds a path level or a query.
    const char* caminho = nullptr;
    const char* tipo = nullptr; // the content type; none: the client's (JSON goes as UTF-8, charset named)
    // A JSON row: the body is this object, written in this order by the ordered JSON writer; the answer is
    // handed over as it came, whatever the HTTP status, for the provider to read.
    std::vector<TMembroJson> json{};
    // A city whose test service names its operations apart: the body element and the action suffix in
    // homologation, when set.
    const char* elementoHomologacao = nullptr;
    const char* acaoHomologacao = nullptr;
    // The row's own envelope and body-element declarations, in place of the table's when set.
    std::vector<TDeclaracaoEnvelope> declaracoes{};
    std::vector<TDeclaracaoEnvelope> declaracoesCorpo{};

    bool Rest() const { return http || caminho || tipo || !json.empty(); }
};

// The "Authorization" header of every request of a table.
enum class TAutorizacao {
    auPadrao,            // the issuer's WSChaveAutoriz when ConfigGeral.UseAuthorizationHeader is set
    auBearerChaveAcesso, // "Bearer " + the issuer's WSChaveAcesso, also when it is empty
};

struct TTabelaCliente {
    std::vector<TDeclaracaoEnvelope> declaracoes{};
    // The operation element's own declarations, after its name (a city whose body element declares its
    // namespace itself); their values as the envelope's, an empty city value refusing the call.
    std::vector<TDeclaracaoEnvelope> declaracoesCorpo{};
    TValorCidade prefixoAcao = TValorCidade::vcSoapAction;
    const char* prefixoAcaoPadrao = nullptr; // the action prefix where the city gives none
    TParteCorpo cabecalho{nullptr, TEmbutir::emOmitido};
    TParteCorpo mensagem{nullptr, TEmbutir::emCru};
    std::vector<TPassoLimpeza> limpeza{};
    std::vector<TOperacaoCliente> operacoes{};
    TAutorizacao autorizacao = TAutorizacao::auPadrao;
    // Appended to every action in homologation (a city whose test service names its operations so).
    const char* sufixoAcaoHomologacao = nullptr;

    const TOperacaoCliente* Linha(RUVeNFSeXConversao::TMetodo AMetodo) const;
};

// One path segment from a value: every character outside the unreserved set percent-encoded (a "/", "?"
// or "#" too), so that the value stays one segment.
QString SegmentoCaminho(const QString& AValor);
// The row's path with its "{WSUser}" and "{CNPJ}" marks filled.
QString CaminhoDaLinha(const char* AModelo, const QString& AUsuario, const QString& ACNPJ);

// The text as the part embeds it.
QString Embutir(const QString& ATexto, TEmbutir AComo);
// The body of a row (the table's parts where the row leaves them unset); the operation element (its
// homologation name in homologation, when the row has one) carries the declarations given
// (DeclaracoesCorpo), each after a blank.
QString ComporCorpo(const TTabelaCliente& ATabela, const TOperacaoCliente& ALinha, const QString& ACabecalho,
                    const QString& AMensagem, const QStringList& ADeclaracoesCorpo = {},
                    bool AHomologacao = false);
// The city's value of that kind in one environment's settings; empty for vcNenhum.
QString ValorCidade(const TWebserviceInfo& AInfo, TValorCidade AOrigem);
// The city table's key of that value in the environment ("ProNameSpace", "HomSoapAction" ...).
QString ChaveCidade(TValorCidade AOrigem, bool AHomologacao);
// The envelope's declarations, each a whole attribute with its value escaped; an empty city value raises
// (naming its key), as a prefixed declaration without a namespace is not well-formed XML.
// The row's own, when it has them, stand in place of the table's.
QStringList DeclaracoesEnvelope(const TTabelaCliente& ATabela, const TWebserviceInfo& AInfo,
                                bool AHomologacao, const TOperacaoCliente* ALinha = nullptr);
// The operation element's declarations, by the same rule.
QStringList DeclaracoesCorpo(const TTabelaCliente& ATabela, const TWebserviceInfo& AInfo, bool AHomologacao,
                             const TOperacaoCliente* ALinha = nullptr);

// The answer through the steps; `ABody` is the client's own body extraction. No steps: the body.
QString AplicarLimpeza(const QString& ATexto, const std::vector<TPassoLimpeza>& APassos,
                       const std::function<QString(const QString&)>& ABody);
QString RemoverDeclaracaoXml(const QString& ATexto);
QString RecodificarXmlUTF8(const QString& ATexto);
// In a well-formed document, an element whose only content is escaped markup (an "outputXML" answer) gets
// that markup as elements, parsed on its own and one level only: what stays escaped inside it (an echoed
// "&lt;/Discriminacao&gt;") stays text; the accented letters' named entities become their letters and a bare
// "&" of that markup is escaped. Any
// other text has the entities replaced in turn ("&amp;" first, so a doubly escaped "&amp;lt;" ends as "<").
QString ConverterEntidadesXml(const QString& ATexto);
// In a well-formed document, an element whose only content is a CDATA section of markup (an answer carried
// as CDATA) gets that markup as elements, parsed as a document of its own, one level only; a CDATA of plain
// text stays the text it is. A text that is no document is returned as it came.
QString ConverterCDATAXml(const QString& ATexto);

} // namespace talvex::nfse
