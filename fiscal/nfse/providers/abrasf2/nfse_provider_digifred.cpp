/*
 * Describes the ABRASF 2.00 SOAP client as a table and adapts the national provider to the cities'
 * own API. There an emission or event is prepared, adjusted by AjustarArquivoEnvio and posted;
 * EnviarEvento picks the operation for events, and LerRetorno reads both kinds of answer. That
 * reader merges the city's part and the national system's part into one response object, whose
 * error list decides success. FPath and FMethod are provider state that each preparation sets anew
 * for its request.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_digifred.h"
#include "fiscal/nfse/providers/abrasf2/pedido_evento_api.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using L = TLimpeza;

// The operation element "ns2:" + operation + "Request" in the city's web-service namespace, which also leads
// every action; header and message escaped; the answer escaped inside outputXML.
const TTabelaCliente& clienteDigifred200() {
    // For an operation named GerarNfse the prefix and suffix give the element
    // ns2:GerarNfseRequest. The cleaning steps depend on their order: the inner answer is escaped,
    // so its XML declaration can be recognised and removed only after the entities are decoded.
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:ns2", TValorCidade::vcNameSpace}},
         .prefixoAcao = TValorCidade::vcNameSpace,
         .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
         .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
         .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}, {L::lpRemoverDeclaracao}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .prefixoElemento = "ns2:",
         .sufixoElemento = "Request",
         .acao = TAcaoPedido::apBarraOperacao,
         .caminho = {"outputXML"}}};
    return t.Tabela();
}

namespace {

// The own API's answers: the city's answer (and the note) in "outputXML", the national system's in
// "respostaADN" as JSON; a refusal may come as a single "MensagemErro".
namespace retDigifred {
constexpr char OutputXML[] = "outputXML";
constexpr char RespostaADN[] = "respostaADN";
// Second spelling of the same element; LerRetorno accepts either.
constexpr char RespostaADNCapital[] = "RespostaADN";
constexpr char NFSe[] = "NFSe";
inline constexpr campos::retorno::CampoRetorno resposta{
    {"#1", "resposta", TRUVeTipoCampo::tcStr, 1, 0, 0, 1, "Resposta do sistema nacional em JSON"}};
} // namespace retDigifred

} // namespace

// Adjacent string literals are joined at compile time, so OPERACAO must itself be a literal:
// "CancelarNfse" gives the element "tns:CancelarNfse" and the action "CancelarNfse".
#define TALVEX_DIGIFRED_API(M, OPERACAO)                                                                     \
    { .metodo = TMetodo::M, .elemento = "tns:" OPERACAO, .acao = OPERACAO }

namespace {

// Built on first use and kept for the whole run, so the reference returned stays valid; the same
// holds for the substitution below.
const TOperacaoCliente& eventoCancelamento() {
    static const TOperacaoCliente t = TALVEX_DIGIFRED_API(tmEnviarEvento, "CancelarNfse");
    return t;
}
const TOperacaoCliente& eventoSubstituicao() {
    static const TOperacaoCliente t = TALVEX_DIGIFRED_API(tmEnviarEvento, "SubstituirNfse");
    return t;
}
#undef TALVEX_DIGIFRED_API

// The code of the cancellation by substitution, as the event's element names it.
const QString kSubstituicao = QStringLiteral("e105102");

} // namespace

// Replaces the inherited generation instead of extending it, so the whole sequence has to be
// repeated here. Alerts and document are emptied first, or a second note made by the same writer
// would start with those of the one before.
bool TNFSeW_DigifredAPIPropria::GerarXml() {
    DefinirConfiguracao();
    CarregarIniParamsTab(true);
    ListaDeAlertas().clear();
    Document().Clear();
    // The switches come after the configuration and the parameter table are loaded, so that
    // neither step can undo them before GerarXmlNFSe reads the result.
    NrOcorrtpAmb = -1;
    IDNFSeVazio = IDDPSVazio = true;
    GerarGrupoIBSCBSNFSe = false;
    Document().SetRoot(GerarXmlNFSe());
    return true;
}

// The event type is no parameter here, so the choice is made on the message text: one holding
// e105102 goes out as SubstituirNfse, one that holds only another code, such as e101101, as
// CancelarNfse.
QString TRUVeNFSeXWebserviceDigifredAPIPropria::EnviarEvento(const QString& ACabecalho, const QString& AMSG) {
    return ExecutarOperacao(AMSG.contains(kSubstituicao) ? eventoSubstituicao() : eventoCancelamento(),
                            ACabecalho, AMSG);
}

namespace providers {

using abrasf2::filho;
using abrasf2::texto;
namespace mun = campos::municipal;
namespace msg = abrasf2::msg;
using No = const TRUVeXmlNode*;

// --- own API -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderDigifredAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // Has to run first, since the inherited defaults would otherwise replace the values set below.
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    // The national defaults give one note per request, the national namespace everywhere and the DPS and
    // event schemas; what Digifred changes: XML files, the NFS-e document as the note, nothing signed or
    // checked against a schema, SOAP requests.
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("|");
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    // These names must match the root that TNFSeW_DigifredAPIPropria generates, which is an NFS-e
    // and not a bare DPS.
    ConfigMsgDados.XmlRps.InfElemento = QStringLiteral("infNFSe");
    ConfigMsgDados.XmlRps.DocElemento = QStringLiteral("NFSe");
    ConfigAssinar.RpsGerarNFSe = ConfigAssinar.EnviarEvento = false;
    ConfigSchemas.Validar = false;
    FMimeType = QStringLiteral("text/xml");
}

QString TRUVeNFSeProviderDigifredAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    // Only the two messages that travel inside a SOAP operation are changed; the message of any
    // other method is returned as it came.
    if (M != TMetodo::tmGerar && M != TMetodo::tmEnviarEvento)
        return AMensagem;
    return nacional::semQuebras(AMensagem);
}

void TRUVeNFSeProviderDigifredAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    // The national checks and documents (here the NFS-e the writer makes), none signed.
    TRUVeNFSeProviderPadraoNacional::PrepararEmite(R);
    // Cleared after the inherited preparation, so that no path it may have set is added to the
    // address: SOAP operations are told apart by element and action, not by path.
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

void TRUVeNFSeProviderDigifredAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    FPath.clear();
    FMethod = QStringLiteral("POST");
    // A reference into the response, so the ID assigned further down is stored there as well.
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    // Stops before anything is built, which leaves ArquivoEnvio and PathNome untouched by this
    // method.
    if (!EventoComChave(R))
        return;
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    // The options o say how the request is laid out; d carries the values taken from the
    // configuration and the event.
    TOpcoesPedidoEvento o;
    o.rejeicao = TMotivoRejeicao::mrInfRej;
    o.envolverEvento = true;
    o.ambGer = 1;
    TDadosPedidoEvento d;
    d.nameSpace = ConfigMsgDados.EnviarEvento.xmlns;
    d.versao = d.versaoEvento = ConfigWebServices.VersaoAtrib;
    d.autor = c.Geral().Emitente.CNPJ;
    // The offset of the service's state at that date, as the national request writes it.
    d.fusoHorario = RUVeDFeUtil::TimeZoneOffsetUF(c.WebServices().UF(), P.dhEvento);
    d.xDesc = DescricaoEventoLeiaute(P.tpEvento, ConfigWebServices.VersaoAtrib);
    const TPedidoEvento pedido = MontarPedidoEvento(P, o, d);
    // The Id is only known once the request is built, and must be stored before the file name is
    // formed from it: Id plus "-pedRegEvento".
    P.ID = pedido.idEvento;
    R.ArquivoEnvio = pedido.xml;
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
}

void TRUVeNFSeProviderDigifredAPIPropria::LerMensagensRetorno(No ANo, TNFSeWebserviceResponse& R,
                                                              const char* AListaTag,
                                                              const char* AMensagemTag) {
    // A missing list is no failure; the alerts and MensagemErro are looked at in either case.
    if (No lista = filho(ANo, AListaTag))
        for (No m : abrasf2::mensagensDaLista(lista, AMensagemTag)) {
            // The local msg hides the namespace alias of that name, but a name before "::" is
            // looked up without regard to variables, so msg::MensagemRetorno still resolves.
            const QString codigo = texto(m, msg::MensagemRetorno::Codigo),
                          msg = texto(m, msg::MensagemRetorno::Mensagem),
                          corr = texto(m, msg::MensagemRetorno::Correcao);
            // Both have to be empty for the entry to be dropped: a correction alone keeps it, a
            // code alone does not.
            if (msg.isEmpty() && corr.isEmpty())
                continue;
            // The code is matched by content, not equality, so one with L000 inside a longer text
            // also becomes an alert and does not prevent success.
            abrasf2::adicionarMensagem(codigo.contains(QLatin1String("L000")) ? R.Alertas() : R.Erros(),
                                       codigo, msg, corr);
        }
    // For alerts the text alone decides, so one with just a correction is dropped. MensagemErro is
    // read only when this list is absent; a list that is present but empty also skips it.
    if (No alertas = filho(ANo, msg::ListaMensagemAlertaRetorno)) {
        for (No m : abrasf2::mensagensDaLista(alertas, AMensagemTag))
            if (!texto(m, msg::MensagemRetorno::Mensagem).isEmpty())
                abrasf2::adicionarMensagem(R.Alertas(), texto(m, msg::MensagemRetorno::Codigo),
                                           texto(m, msg::MensagemRetorno::Mensagem),
                                           texto(m, msg::MensagemRetorno::Correcao));
    } else if (!texto(ANo, mun::MensagemErro).isEmpty())
        // The city's refusal, whatever the rest of the answer says.
        abrasf2::adicionarMensagem(R.Erros(), texto(ANo, msg::MensagemRetorno::Codigo),
                                   texto(ANo, mun::MensagemErro), texto(ANo, msg::MensagemRetorno::Correcao));
}

void TRUVeNFSeProviderDigifredAPIPropria::LerRetorno(TNFSeWebserviceResponse& R, const char* AResposta,
                                                     bool ANota) {
    TRUVeXmlDocument doc;
    // Leaves before Sucesso is assigned by this method.
    if (!RespostaXml(R, doc))
        return;
    Guardar(R, [&] {
        const No raiz = doc.Root();
        const No saida = filho(raiz, retDigifred::OutputXML);
        const No resposta = filho(saida, AResposta);
        const No adn = filho(raiz, retDigifred::RespostaADN, retDigifred::RespostaADNCapital);
        // Either part is enough to go on; only an answer with neither is refused.
        if (!resposta && !adn)
            throw ERUVeDFeException(QStringLiteral("a resposta não traz %1 nem respostaADN.")
                                        .arg(QString::fromLatin1(AResposta)));
        if (resposta) {
            LerMensagensRetorno(resposta, R, msg::ListaMensagemRetorno, msg::MensagemRetorno::nome);
            R.Data = abrasf2::data(resposta, mun::dhRecebimento, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
            R.Protocolo = texto(resposta, mun::protocolo);
            R.Situacao = texto(resposta, mun::status);
        }
        if (adn) {
            // An empty text fails the parse too, and valid JSON that is an array is refused by the
            // object check.
            const QString j = texto(adn, retDigifred::resposta);
            QJsonParseError e;
            const QJsonDocument d = QJsonDocument::fromJson(j.toUtf8(), &e);
            if (e.error != QJsonParseError::NoError || !d.isObject())
                throw ERUVeDFeException(
                    QStringLiteral("a resposta do sistema nacional (respostaADN/resposta) não é um objeto "
                                   "JSON legível."));
            const QJsonObject J = d.object();
            const QDateTime dh = nacional::dataIso(J, QStringLiteral("DataHoraProcessamento"));
            // The national processing time takes precedence over the city's dhRecebimento; when it
            // is not valid, the city's date stays.
            if (dh.isValid())
                R.Data = dh;
            const QJsonValue lote = J.value(QStringLiteral("Lote"));
            // An absent Lote is accepted and gives an empty list, so Link keeps its value; a Lote
            // of any other type than a list is an error.
            if (!lote.isUndefined() && !lote.isArray())
                throw ERUVeDFeException(QStringLiteral("o membro \"Lote\" da resposta não é uma lista."));
            // Each entry overwrites Link, so the key of the last one remains.
            for (const QJsonValue& v : lote.toArray())
                R.Link = nacional::texto(v.toObject(), QStringLiteral("ChaveAcesso"));
        }
        R.Sucesso = R.Erros().Count() == 0;
        // Returns from the lambda only; the final count after Guardar still runs.
        if (!ANota || !R.Sucesso)
            return;
        // The note lies under outputXML beside the operation's answer, not inside it.
        if (const No n = filho(saida, retDigifred::NFSe))
            LerNFSeRetornada(R, QString::fromUtf8(n->OuterXmlComEscopo()), false);
    });
    // Counted again, because reading the note comes after the first count and may add errors.
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderDigifredAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, "GerarNfseResposta", true);
}

void TRUVeNFSeProviderDigifredAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // A substitution is answered as a cancellation.
    LerRetorno(R, "CancelarNfseResposta", false);
}

} // namespace providers

} // namespace talvex::nfse
