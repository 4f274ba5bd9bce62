/*
 * Sends the national NFS-e and its events through the city system's own SOAP operations and reads
 * the answers. PrepararEmite and PrepararEnviarEvento leave the document in ArquivoEnvio; the
 * web-service client then places it in the operation that its table, or EnviarEvento, selects.
 * Both answers pass through LerRetornoXml, which gathers the messages before the fields are read.
 * FPath, FMethod and FChave are provider state, set while a request is prepared.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siltecnologia_nacional.h"
#include "fiscal/nfse/providers/abrasf2/pedido_evento_api.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_mensagens_municipais.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The system's namespace under "nfse": the city table's (NameSpace).
const TDeclaracaoEnvelope& declaracaoNfse() {
    static const TDeclaracaoEnvelope t{"xmlns:nfse", TValorCidade::vcNameSpace};
    return t;
}

// The system's answers beyond the municipal rows: the element of its bare text and the note's number.
namespace retSil {
constexpr char Return[] = "return";
inline constexpr campos::retorno::CampoRetorno nNFSe{
    {"#1", "nNFSe", TRUVeTipoCampo::tcStr, 1, 15, 0, 1, "Número da NFS-e"}};
} // namespace retSil

// The document in a CDATA section of "xml" inside the operation; no action; the answer below "return".
#define TALVEX_SIL(M, E)                                                                                     \
    {                                                                                                        \
        .metodo = TMetodo::M, .elemento = E, .resposta = {"return", "Retorno"},                              \
        .mensagem = {"xml", TEmbutir::emCDATA}, .declaracoes = {declaracaoNfse()},                           \
    }
const TOperacaoCliente& cancelar() {
    static const TOperacaoCliente t = TALVEX_SIL(tmEnviarEvento, "nfse:NotaFiscalNacionalCancelar");
    return t;
}
// Shares tmEnviarEvento with cancelar(), so the method alone cannot tell the two apart. It is
// therefore not in the table of clienteSil(); EnviarEvento passes it to ExecutarOperacao directly.
const TOperacaoCliente& substituir() {
    static const TOperacaoCliente t = TALVEX_SIL(tmEnviarEvento, "nfse:NotaFiscalNacionalSubstituir");
    return t;
}

} // namespace

// The cleaning list puts the decoding of entities ahead of the removal of declaration and
// prefixes, because an answer escaped inside the body shows its tags only once decoded. The
// readers below look elements up by their plain names, so the prefixes have to go.
const TTabelaCliente& clienteSil() {
    static const TTabelaCliente t{
        .prefixoAcao = TValorCidade::vcNenhum,
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverPrefixosNamespace}},
        .operacoes = {TALVEX_SIL(tmGerar, "nfse:NotaFiscalNacionalGerar"), cancelar()}};
    return t;
}
#undef TALVEX_SIL

// The flag is set after the base configuration, so a default given there cannot undo it.
void TNFSeW_SilTecnologiaAPIPropria::DefinirConfiguracao() {
    TNFSeW_PadraoNacional::DefinirConfiguracao();
    GerarGrupoIBSCBSNFSe = true;
}

// Builds the note's document from scratch at each call. The configuration and the INI parameters
// are loaded first and tpAmb is switched off (-1) after them, so neither can bring it back. Alerts
// and document are cleared so that a writer used for several notes carries nothing over from the
// one before.
bool TNFSeW_SilTecnologiaAPIPropria::GerarXml() {
    DefinirConfiguracao();
    CarregarIniParamsTab(true);
    NrOcorrtpAmb = -1;
    ListaDeAlertas().clear();
    Document().Clear();
    Document().SetRoot(GerarXmlNFSe());
    return true;
}

// The base reads the issuer into infNFSe.Emit, and the copy depends on that having run. Every
// field listed is overwritten, so one left empty in Emit also empties its counterpart in Emitente.
void TNFSeR_SilTecnologiaAPIPropria::LerIniEmitente(TCustomIniFile& AINIRec) {
    TNFSeR_PadraoNacional::LerIniEmitente(AINIRec);
    const TDadosPessoa& e = NFSe->infNFSe.Emit;
    TDadosPrestador& p = NFSe->Emitente;
    p.IdentificacaoPrestador.CpfCnpj = e.Identificacao.CpfCnpj;
    p.IdentificacaoPrestador.InscricaoMunicipal = e.Identificacao.InscricaoMunicipal;
    p.RazaoSocial = e.RazaoSocial;
    p.NomeFantasia = e.NomeFantasia;
    p.Endereco.Endereco = e.Endereco.Endereco;
    p.Endereco.Numero = e.Endereco.Numero;
    p.Endereco.Complemento = e.Endereco.Complemento;
    p.Endereco.Bairro = e.Endereco.Bairro;
    p.Endereco.CodigoMunicipio = e.Endereco.CodigoMunicipio;
    p.Endereco.UF = e.Endereco.UF;
    p.Endereco.CEP = e.Endereco.CEP;
    p.Contato.Telefone = e.Contato.Telefone;
    p.Contato.Email = e.Contato.Email;
}

// Chooses the operation from the message text: one that contains "e105102" anywhere goes to the
// substitution, and every other event goes to the cancellation. A new kind of event would
// therefore be sent as a cancellation unless it gets its own test here.
QString TRUVeNFSeXWebserviceSilTecnologiaAPIPropria::EnviarEvento(const QString& ACabecalho,
                                                                  const QString& AMSG) {
    return ExecutarOperacao(AMSG.contains(QLatin1String("e105102")) ? substituir() : cancelar(), ACabecalho,
                            RemoverDeclaracaoXml(AMSG));
}

namespace providers {

using namespace abrasf2;
namespace mun = campos::municipal;

void TRUVeNFSeProviderSilTecnologiaAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The national defaults give one note per request, the national namespace everywhere, its DPS and event
    // schemas (not checked here: the system's own are not published) and signed notes and events.
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("|");
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    TConfigMsgDados& m = ConfigMsgDados;
    // The note is configured as NFSe/infNFSe to agree with the writer, whose root comes from
    // GerarXmlNFSe(). These names and the writer have to change together.
    m.XmlRps.DocElemento = QStringLiteral("NFSe");
    m.XmlRps.InfElemento = QStringLiteral("infNFSe");
    m.EnviarEvento.DocElemento = QStringLiteral("evento");
    m.EnviarEvento.InfElemento = QStringLiteral("infEvento");
    ConfigSchemas.Validar = false;
}

std::unique_ptr<TRUVeNFSeXWebservice>
TRUVeNFSeProviderSilTecnologiaAPIPropria::InstanciarClienteWebservice(TMetodo M) {
    // Set before the base creates the client, so the type is already in place when the client is
    // built.
    FMimeType = QStringLiteral("text/xml");
    return TProvedorMunicipal::InstanciarClienteWebservice(M);
}

// Line breaks are removed just for the two operations of the city system; the other methods, such
// as the queries, send their message unchanged.
QString TRUVeNFSeProviderSilTecnologiaAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    return M == TMetodo::tmGerar || M == TMetodo::tmEnviarEvento ? nacional::semQuebras(AMensagem)
                                                                 : AMensagem;
}

void TRUVeNFSeProviderSilTecnologiaAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& N = Owner().NotasFiscais();
    // The count check reports through R.Erros(); when it does, the method stops with ArquivoEnvio
    // untouched and no note is processed.
    nacional::conferirQuantidadeDps(R, N.Count());
    if (R.Erros().Count() > 0)
        return;
    // The national NFS-e is a signed document whatever the mode: one sent unsigned is refused.
    QString msg;
    // The notes are joined with no element around them. With one note, msg is that note's document
    // itself; two would stand side by side without a common root.
    for (int i = 0; i < N.Count(); ++i)
        msg +=
            RpsDaMensagem(*N[i], true, QString(), [](const QString& x) { return nacional::semQuebras(x); });
    R.ArquivoEnvio = msg;
    // Path and method outlive a single request, so both are set again each time rather than left
    // from an earlier call.
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

// Messages come first, fields second. ALeitura still runs when the answer carried errors, so a
// rejected request keeps whatever date or protocol came with it; a bare text is the one case here
// that skips it.
void TRUVeNFSeProviderSilTecnologiaAPIPropria::LerRetornoXml(
    TNFSeWebserviceResponse& R, const std::function<void(const TRUVeXmlNode*)>& ALeitura) {
    LerXml(R, [&](const TRUVeXmlNode* raiz) {
        const bool lista =
            LerMensagensMunicipais(raiz, R, QStringLiteral("listaMensagens"), QStringLiteral("mensagem"));
        // Without a message list of either kind, the error may stand directly under the root, or
        // the answer may be a bare text. The latter counts only if "<return>", 8 characters long,
        // lies wholly in the first 20, that is, starts at index 12 or earlier; one deeper in the
        // answer is ignored. The text comes from the root when that is the "return" element,
        // otherwise from its child.
        if (!lista && !filho(raiz, msg::ListaMensagemAlertaRetorno)) {
            const QString erro = texto(raiz, mun::MensagemErro);
            if (!erro.isEmpty()) {
                TNFSeEventoCollectionItem* e = R.Erros().Add();
                e->Codigo = texto(raiz, mun::codigo);
                e->Descricao = erro;
                e->Correcao = texto(raiz, mun::correcao);
            } else if (R.ArquivoRetorno.left(20).contains(QLatin1String("<return>"))) {
                // The service's bare text where the answer should be.
                AdicionarErro(R, QStringLiteral("X201"),
                              raiz->LocalName() == QLatin1String(retSil::Return)
                                  ? raiz->Content().trimmed()
                                  : texto(raiz, retSil::Return));
                // A bare text has no fields, so ALeitura is not called.
                return;
            }
        }
        ALeitura(raiz);
    });
}

void TRUVeNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetornoXml(R, [&](const TRUVeXmlNode* raiz) {
        // The time of receipt is read with the city's time zone, as in the event's answer.
        R.Data = abrasf2::data(raiz, mun::dhRecebimento, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
        R.Protocolo = texto(raiz, mun::protocolo);
        R.Situacao = texto(raiz, nota::Rps::Status);
        R.NumeroNota = texto(raiz, retSil::nNFSe);
        R.Link = texto(raiz, mun::chaveAcesso);
    });
}

// Fills in the event request and turns it into the message to send. P refers to the data inside R,
// so the number and ID set here are seen by the caller afterwards. Without a valid key the method
// leaves before any of this.
void TRUVeNFSeProviderSilTecnologiaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    if (!EventoComChave(R))
        return;
    // The request's own number, 1 when unset: a second request is not the first again.
    if (P.nPedRegEvento < 1)
        P.nPedRegEvento = 1;
    TOpcoesPedidoEvento o;
    // The first layout's rejection motives go inside infRej; the 1.01 package has them under the event.
    o.rejeicao = ConfigWebServices.VersaoAtrib == QLatin1String("1.00") ? TMotivoRejeicao::mrInfRej
                                                                        : TMotivoRejeicao::mrDireto;
    o.envolverEvento = true;
    o.nSeqEventoTresDigitos = true;
    o.ambGer = 1;
    o.numeroDFSe = 1;
    TDadosPedidoEvento d;
    d.nameSpace = ConfigMsgDados.EnviarEvento.xmlns;
    // The same version that chose the place of the rejection motives marks both request and event,
    // which keeps layout and version in step: "1.00" goes with mrInfRej, any other value with
    // mrDireto.
    d.versao = d.versaoEvento = ConfigWebServices.VersaoAtrib;
    // The event's sequence follows the request's number: unset gives 1 for both, and a caller that
    // sets 2 gets event 2.
    d.nSeqEvento = P.nPedRegEvento;
    const TPedidoEvento pedido = PedidoEventoApi(P, o, d, Owner().Configuracoes());
    // The ID exists only once the request is built, and the name of the saved file below is made
    // from it.
    P.ID = pedido.idPedido;
    R.ArquivoEnvio = pedido.xml;
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

// The status comes from the municipal field here, whereas the issue reads the one named for the
// RPS; no note number or link is taken.
void TRUVeNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    LerRetornoXml(R, [&](const TRUVeXmlNode* raiz) {
        R.Data = abrasf2::data(raiz, mun::dhRecebimento, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
        R.Protocolo = texto(raiz, mun::protocolo);
        R.Situacao = texto(raiz, mun::status);
    });
}

} // namespace providers

} // namespace talvex::nfse
