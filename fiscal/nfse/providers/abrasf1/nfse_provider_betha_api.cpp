// Betha's own API: the national DPS under "dps" over the system's SOAP service, its status query and the
// cancellation and substitution events; the national API for the other queries and the DANFSE.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/campos_betha_api.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_betha.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_mensagens_municipais.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

namespace nac = campos::nacional;
using T = TRUVeTipoCampo;

// The groups of the system beyond the national tables.
inline constexpr Campo cPaisNome{"#1", "cPais", T::tcStr, 1, 200, 1, 1, "País"};

// The system's answers beyond the municipal rows: the emission and the status query's answer.
namespace retBetha {
namespace mun = campos::municipal;
using campos::retorno::CampoRetorno;
constexpr char Emissao[] = "emissao";
constexpr char ConsultarStatusDpsResposta[] = "ConsultarStatusDpsResposta";
constexpr char ConsultarStatusDpsEmissaoResposta[] = "ConsultarStatusDpsEmissaoResposta";
// clang-format off
inline constexpr CampoRetorno dataHoraRecebimento{mun::dhRecebimento.comTag("dataHoraRecebimento")};
// The municipal status row under the tag of the status query's answer. The receipt of an emission
// or an event is read with the plain mun::status instead, so the two are not interchangeable.
inline constexpr CampoRetorno statusProcessamento{mun::status.comTag("statusProcessamento")};
inline constexpr CampoRetorno idDps{{"#1", "idDps", T::tcStr, 1, 60, 0, 1, "Identificador da DPS"}};
inline constexpr CampoRetorno numeroDps{{"#2", "numeroDps", T::tcStr, 1, 15, 0, 1, "Número da DPS"}};
inline constexpr CampoRetorno serieDps{{"#3", "serieDps", T::tcStr, 1, 5, 0, 1, "Série da DPS"}};
inline constexpr CampoRetorno numeroNotaFiscal{{"#4", "numeroNotaFiscal", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"}};
inline constexpr CampoRetorno linkPdf{{"#5", "linkPdf", T::tcStr, 1, 500, 0, 1, "Endereço do DANFSE"}};
// clang-format on
} // namespace retBetha

// The fallback for a city without a namespace of its own. The envelope declarations, the action
// prefix and NameSpaceSistema share it, so the body, the envelope and the action stay in
// agreement.
const char* const kNsPadrao = nacional::kNameSpaceNacional;

// The system's namespace under "dps" (and "evt"), the city's when it gives one; the actions follow it.
const TDeclaracaoEnvelope& declaracaoDps() {
    static const TDeclaracaoEnvelope t{"xmlns:dps", TValorCidade::vcNameSpace, kNsPadrao};
    return t;
}
const TDeclaracaoEnvelope& declaracaoEvt() {
    static const TDeclaracaoEnvelope t{"xmlns:evt", TValorCidade::vcNameSpace, kNsPadrao};
    return t;
}

// The event operations, the cancellation and the substitution: "evt:RecepcionarEvento" + the event +
// "Envio", the action that element's name under "-service/".
#define TALVEX_BETHA_EVENTO(evento)                                                                          \
    {                                                                                                        \
        .metodo = TMetodo::tmEnviarEvento, .elemento = "evt:RecepcionarEvento" evento "Envio",               \
        .acao = "-service/RecepcionarEvento" evento "Envio", .declaracoes = {                                \
            declaracaoEvt()                                                                                  \
        }                                                                                                    \
    }
// Both operations carry tmEnviarEvento, so a lookup by method cannot tell them apart and the
// caller passes the choice. With true, the adjacent literals join into
// "evt:RecepcionarEventoSubstituicaoEnvio" and the action
// "-service/RecepcionarEventoSubstituicaoEnvio".
const TOperacaoCliente& operacaoEvento(bool ASubstituicao) {
    static const TOperacaoCliente cancelamento TALVEX_BETHA_EVENTO("Cancelamento");
    static const TOperacaoCliente substituicao TALVEX_BETHA_EVENTO("Substituicao");
    return ASubstituicao ? substituicao : cancelamento;
}
#undef TALVEX_BETHA_EVENTO

// An action is the city's namespace, or kNsPadrao, followed by the row's suffix: a namespace N
// gives "N-service/RecepcionarDps". The event row here is the cancellation; EnviarEvento takes its
// operation from operacaoEvento directly, so a substitution does not pass through this table.
const TTabelaCliente& clienteBethaAPI() {
    static const TTabelaCliente t{.prefixoAcao = TValorCidade::vcNameSpace,
                                  .prefixoAcaoPadrao = kNsPadrao,
                                  .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpRemoverPrefixosNamespace}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmGerar,
                                       .elemento = "dps:RecepcionarDpsEnvio",
                                       .acao = "-service/RecepcionarDps",
                                       .declaracoes = {declaracaoDps()}},
                                      {.metodo = TMetodo::tmConsultarSituacao,
                                       .elemento = "dps:ConsultarStatusDpsEnvio",
                                       .acao = "-service/ConsultarStatusDpsEnvio",
                                       .declaracoesCorpo = {declaracaoDps()}},
                                      operacaoEvento(false),
                                  }};
    return t;
}

// Walks depth first and returns the first DPS in document order, whatever its prefix, since it
// compares the local name. A DPS nested in other elements is found as well as one at the root. The
// node must not be null; text and other non-element nodes end their branch.
const TRUVeXmlNode* primeiroDps(const TRUVeXmlNode* n) {
    if (n->NodeType() != TRUVeXmlNodeType::ntElement)
        return nullptr;
    if (n->LocalName() == QLatin1String("DPS"))
        return n;
    for (const auto& c : n->Childrens())
        if (const TRUVeXmlNode* d = primeiroDps(c.get()))
            return d;
    return nullptr;
}

} // namespace

// --- writer and reader ---------------------------------------------------------------------------------

void TNFSeW_BethaAPIPropria::DefinirConfiguracao() {
    TNFSeW_PadraoNacional::DefinirConfiguracao();
    PrefixoPadrao = QStringLiteral("dps");
    GerargReeRepRes = false;
    // The system's IBS/CBS situation carries the code, the class and the presumed credit only.
    GerarTribRegular = false;
    GerargDif = false;
}

TNFSeW_BethaAPIPropria::No TNFSeW_BethaAPIPropria::GerarPrest() {
    // The layout table gives the rows of the group, and GanchosBetha fills in those that need
    // code, such as the provider's document, address and tax regime. GerarObra, GerarTribMun and
    // GerarIBSCBS follow the same pattern.
    return leiaute::escrever(*this, campos::bethaApi::leiautes::prest, *NFSe, GanchosBetha());
}

TNFSeW_BethaAPIPropria::No TNFSeW_BethaAPIPropria::GerarObra() {
    return leiaute::escrever(*this, campos::bethaApi::leiautes::obra, *NFSe, GanchosBetha());
}

TNFSeW_BethaAPIPropria::No TNFSeW_BethaAPIPropria::GerarEndExterior(const TEndereco& e) {
    namespace x = campos::endExt;
    GrupoWriter g(*this, QStringLiteral("endExt"));
    g.campo(cPaisNome, e.xPais);
    g.campo(x::cEndPost, e.CEP, 1);
    g.campo(x::xCidade, e.xMunicipio, 1);
    g.campo(x::xEstProvReg, e.UF, 1);
    return g.fechar();
}

TNFSeW_BethaAPIPropria::No TNFSeW_BethaAPIPropria::GerarFornecDedRed(int indice) {
    namespace p = nac::pessoa;
    // indice must be a valid position in DocDeducao. A supplier without a name gives a null
    // result, so the deduction gets no "fornec" group even if a document number is filled in.
    const TInfoPessoa& f = NFSe->Servico.Valores.DocDeducao[indice]->fornec;
    if (f.RazaoSocial.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("fornec"));
    gerarDocumento(g, f.Identificacao);
    g.campo(p::CAEPF, f.Identificacao.CAEPF);
    g.campo(p::IM, f.Identificacao.InscricaoMunicipal);
    g.campo(p::xNome, f.RazaoSocial);
    if (!f.Endereco.CodigoMunicipio.isEmpty() || f.Endereco.CodigoPais != 0)
        g.anexar(GerarEndereco(f.Endereco));
    return g.fechar();
}

TNFSeW_BethaAPIPropria::No TNFSeW_BethaAPIPropria::GerarTribMun() {
    return leiaute::escrever(*this, campos::bethaApi::leiautes::tribMun, *NFSe, GanchosBetha());
}

// The parameter is unnamed and unused: the layout works from the whole note, and the hooks read
// the reform's data from c.nota.IBSCBS.
std::unique_ptr<TRUVeXmlNode> TNFSeW_BethaAPIPropria::GerarIBSCBS(TIBSCBSDPS&) {
    return leiaute::escrever(*this, campos::bethaApi::leiautes::IBSCBS, *NFSe, GanchosBetha());
}

const leiaute::Ganchos& TNFSeW_BethaAPIPropria::GanchosBetha() {
    // One set of hooks is built on the first call and shared by all writers of this class, so no
    // lambda may capture a writer or a note: each takes them from the context it is called with.
    static const leiaute::Ganchos g = [] {
        using C = leiaute::Contexto;
        // The downcast relies on the methods here passing *this along with these hooks; handing
        // the hooks to a writer of another class would make it undefined behaviour.
        const auto betha = [](const C& c) -> TNFSeW_BethaAPIPropria& {
            return static_cast<TNFSeW_BethaAPIPropria&>(*c.escritor);
        };
        leiaute::Ganchos r;
        // The municipal taxation's codes.
        r.codigoEscrito("tributacao", &tribISSQNToStr)
            .codigoEscrito("imunidade", &tpImunidadeToStr)
            .codigoEscrito("retencao", &tpRetISSQNToStr);
        // The number is padded on the left with zeros to eight digits, so 12345 is written as
        // "00012345" and zero as eight zeros. A longer number passes uncut.
        r.escritoTexto("cib", [](const C& c) {
             return QString::number(c.nota.ConstrucaoCivil.Cib).rightJustified(8, QLatin1Char('0'));
         }).escritoTexto("paisResultado", [](const C& c) {
            return CodigoPaisToSiglaISO2(c.nota.Servico.Valores.tribMun.cPaisResult);
        });
        // The tax reform's codes, in the occurrences the writer sets.
        r.codigoEscrito("finalidade", &finNFSeToStr).codigoEscrito("usoConsumo", &indFinalToStr);
        r.codigoEscrito("tipoEnte", &tpEnteGovToStr).codigoEscrito("destinatario", &indDestToStr);
        r.ocorrencias("finalidade", [](const C& c) { return c.escritor->NrOcorrfinNFSe; })
            .ocorrencias("usoConsumo", [](const C& c) { return c.escritor->NrOcorrindFinal; })
            .ocorrencias("operacao", [](const C& c) { return c.escritor->NrOcorrcIndOp; })
            .ocorrencias("destinatario", [](const C& c) { return c.escritor->NrOcorrindDest; });
        // The provider's names and address only when a third party issues; an address needs the city's code
        // or the country.
        r.ocorrencias("terceiro", [](const C& c) { return c.nota.tpEmit != TtpEmit::tePrestador ? 0 : -1; });
        // The address is refused only when both the city's code and the country are missing, a
        // country code of 0 counting as none. With a country alone it goes on to GerarEndereco.
        r.grupoEscrito("enderecoPrestador", [betha](const C& c, const QString&) {
             const TEndereco& e = c.nota.Prestador.Endereco;
             if (e.CodigoMunicipio.isEmpty() && e.CodigoPais == 0)
                 betha(c).recusar(QStringLiteral("prest/end"),
                                  QStringLiteral("o endereço não tem o código do município (IBGE) nem o "
                                                 "país; informe o município de um endereço no Brasil ou o "
                                                 "país de um endereço no exterior."));
             return betha(c).GerarEndereco(e);
         }).grupoEscrito("regimeTributario", [betha](const C& c, const QString&) {
            return betha(c).GerarRegTrib();
        });
        r.escrito("documentoPrestador", [betha](const C& c, talvex::dfe::GrupoWriter& w, const Campo&) {
            betha(c).gerarDocumento(w, c.nota.Prestador.IdentificacaoPrestador);
        });
        // The family's groups inside the system's.
        r.condicao("destinatario", [](const C& c) {
            return !c.nota.IBSCBS.dest.xNome.isEmpty() && c.escritor->GerarGrupoDest;
        });
        // A work without an address gets no empty group.
        r.grupoEscrito("enderecoObra",
                       [betha](const C& c, const QString&) {
                           return enderecoPreenchido(c.nota.ConstrucaoCivil.Endereco)
                                      ? betha(c).GerarEndObra()
                                      : nullptr;
                       })
            .grupoEscrito("beneficio", [betha](const C& c, const QString&) { return betha(c).GerarBM(); })
            .grupoEscrito("suspensao",
                          [betha](const C& c, const QString&) { return betha(c).GerarExigSusp(); })
            .grupoEscrito(
                "destinatario",
                [](const C& c, const QString&) { return c.escritor->GerarDest(c.nota.IBSCBS.dest); })
            .grupoEscrito("valores", [](const C& c, const QString&) {
                return c.escritor->GerarValoresIBSCBS(c.nota.IBSCBS.valores);
            });
        return r;
    }();
    return g;
}

void TNFSeR_BethaAPIPropria::LerIBSCBS(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS) {
    // The base reads the national content first; "indPessoas" then overrides indDest when it is
    // present. A null node is accepted at this step, and without the tag the value left by the
    // base stays.
    TNFSeR_PadraoNacional::LerIBSCBS(ANode, IBSCBS);
    const TRUVeXmlNode* n = ANode ? ANode->Childrens().FindAnyNs(QStringLiteral("indPessoas")) : nullptr;
    if (!n)
        return;
    // An exception from the conversion is caught and noted against the tag, so one unknown code
    // does not stop the reading of the rest of the note.
    try {
        IBSCBS.indDest = StrToindDest(n->Content().trimmed());
    } catch (const std::exception& e) {
        anotar(QStringLiteral("indPessoas"), QString::fromUtf8(e.what()));
    }
}

// --- client ------------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceBethaAPIPropria::Tabela() const {
    return &clienteBethaAPI();
}

// Turns the prepared message into what goes inside the operation element: it drops the XML
// declaration, finds the first DPS at any depth and writes it again under a new start tag. It
// throws when there is no DPS or its prefix is another, so GerarNFSe stops before anything is
// sent.
QString TRUVeNFSeXWebserviceBethaAPIPropria::CorpoDps(const QString& AMensagem) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(RemoverDeclaracaoXml(AMensagem));
    const TRUVeXmlNode* dps = doc.Root() ? primeiroDps(doc.Root()) : nullptr;
    if (!dps)
        throw ERUVeDFeException(QStringLiteral("A mensagem não traz nenhuma DPS para enviar."));
    // The wrapper binds "dps": a DPS written under another prefix (or none) would leave its elements out.
    if (dps->Name() != QLatin1String("dps:DPS"))
        throw ERUVeDFeException(
            QStringLiteral("A DPS da mensagem não está no prefixo \"dps\" (%1): gere-a pelo provedor Betha.")
                .arg(dps->Name()));
    // The new start tag carries the version and no other attribute; the envelope declares
    // xmlns:dps through declaracaoDps. InnerXml leaves out the original start tag, and its
    // attributes with it.
    return QStringLiteral("<dps:DPS versao=\"1.0\">") + QString::fromUtf8(dps->InnerXml()) +
           QStringLiteral("</dps:DPS>");
}

QString TRUVeNFSeXWebserviceBethaAPIPropria::GerarNFSe(const QString& ACabecalho, const QString& AMSG) {
    // The result of Linha is dereferenced at once, so the tmGerar row must remain in the table.
    // CorpoDps runs as an argument, so its exceptions come before the request goes out.
    return ExecutarOperacao(*clienteBethaAPI().Linha(TMetodo::tmGerar), ACabecalho, CorpoDps(AMSG));
}

QString TRUVeNFSeXWebserviceBethaAPIPropria::EnviarEvento(const QString& ACabecalho, const QString& AMSG) {
    // The method is the same for both events, so the choice rests on the text of the request: one
    // containing "e105102" goes to the substitution operation, and any other to the cancellation.
    const bool substituicao = AMSG.contains(QLatin1String("e105102"));
    return ExecutarOperacao(operacaoEvento(substituicao), ACabecalho, RemoverDeclaracaoXml(AMSG));
}

// --- provider ------------------------------------------------------------------------------------------

namespace providers {

using abrasf2::filho;
using abrasf2::texto;
namespace mun = campos::municipal;

void TRUVeNFSeProviderBethaAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador = QStringLiteral("id");
    g.QuebradeLinha = QStringLiteral("|");
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    g.ServicosDisponibilizados().ConsultarSituacao = true;
    TConfigMsgDados& m = ConfigMsgDados;
    m.EnviarEvento.DocElemento = QStringLiteral("evento");
    m.EnviarEvento.InfElemento = QStringLiteral("infEvento");
    // The system's own schema is not published: the messages go unchecked.
    DefinirTodosSchemas(QStringLiteral("SchemaDPS.xsd"));
    ConfigSchemas.Validar = false;
}

// Chooses by the environment: code 1 is production and any other value is taken as homologation.
// An empty setting falls back to kNsPadrao, as in the envelope's declarations, so the event's XML
// and the envelope name one namespace.
QString TRUVeNFSeProviderBethaAPIPropria::NameSpaceSistema() const {
    const TConfigWebServices& w = ConfigWebServices;
    const bool producao = Owner().Configuracoes().WebServices().AmbienteCodigo() == 1;
    const QString ns = producao ? w.Producao().NameSpace : w.Homologacao().NameSpace;
    return ns.isEmpty() ? QString::fromLatin1(kNsPadrao) : ns;
}

std::unique_ptr<TRUVeNFSeXWebservice>
TRUVeNFSeProviderBethaAPIPropria::InstanciarClienteWebservice(TMetodo M) {
    // These are the methods with an operation in the SOAP client. A new SOAP operation must be
    // added here too, or it would go out with the JSON type.
    const bool soap =
        M == TMetodo::tmGerar || M == TMetodo::tmConsultarSituacao || M == TMetodo::tmEnviarEvento;
    FMimeType = soap ? QStringLiteral("text/xml") : QStringLiteral("application/json");
    return TProvedorMunicipal::InstanciarClienteWebservice(M);
}

QString TRUVeNFSeProviderBethaAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    return M == TMetodo::tmGerar || M == TMetodo::tmEnviarEvento ? nacional::semQuebras(AMensagem)
                                                                 : AMensagem;
}

void TRUVeNFSeProviderBethaAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    // The national checks and signed DPS; sent to the system's address itself.
    TRUVeNFSeProviderPadraoNacional::PrepararEmite(R);
    // Must follow the base call: whatever path and HTTP method it leaves in the provider are
    // replaced here for this request.
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

// Expects the messages to be in R already: called before LerMensagensMunicipais, the test on the
// error count would let a rejected DPS fill in the note's fields. The emission and the status
// query share it. Without an "emissao" child nothing is changed.
void TRUVeNFSeProviderBethaAPIPropria::LerEmissao(const TRUVeXmlNode* raiz, TNFSeWebserviceResponse& R) {
    const TRUVeXmlNode* e = filho(raiz, retBetha::Emissao);
    // An answer that reports errors gives nothing of the note.
    if (!e || R.Erros().Count() > 0)
        return;
    const QString id = texto(e, retBetha::idDps);
    // An answer about a DPS this issue did not send (a late answer of another one) is not taken for it.
    TNotasFiscais& notas = Owner().NotasFiscais();
    // With no identifier in the answer, or no note loaded to compare with, the data is accepted.
    // Otherwise one match is enough: with notes A and B loaded, an answer about B passes and one
    // about C is refused.
    bool nossa = id.isEmpty() || notas.Count() == 0;
    for (int i = 0; i < notas.Count() && !nossa; ++i)
        nossa = notas[i]->NFSe().InfID.ID == id;
    if (!nossa) {
        // This does more than inform the user: it makes the error count non-zero, so
        // TratarRetornoConsultaSituacao, which sets Sucesso after this call, reports a failure.
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("A resposta trata da DPS %1, que não foi a enviada: nada foi guardado.").arg(id));
        return;
    }
    R.idRps = id;
    R.idNota = texto(e, mun::chaveAcesso);
    R.NumeroRps = texto(e, retBetha::numeroDps);
    R.SerieRps = texto(e, retBetha::serieDps);
    R.NumeroNota = texto(e, retBetha::numeroNotaFiscal);
    R.Link = texto(e, retBetha::linkPdf);
}

// Reads the receipt common to emissions and events. The messages come first because, in an
// emission, LerEmissao tests the error count right after this. The date is read with the city's
// time zone.
void TRUVeNFSeProviderBethaAPIPropria::LerRecibo(const TRUVeXmlNode* raiz, TNFSeWebserviceResponse& R) {
    LerMensagensMunicipais(raiz, R, QStringLiteral("listaMensagens"), QStringLiteral("mensagem"));
    R.Data = abrasf2::data(raiz, mun::dhRecebimento, T::tcDatHor, FusoDaCidade());
    R.Protocolo = texto(raiz, mun::protocolo);
    R.Situacao = texto(raiz, mun::status);
}

void TRUVeNFSeProviderBethaAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerXml(R, [&](const TRUVeXmlNode* raiz) {
        LerRecibo(raiz, R);
        LerEmissao(raiz, R);
    });
}

void TRUVeNFSeProviderBethaAPIPropria::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    ConfigMsgDados.Prefixo.clear();
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    // R.tpEvento tells which kind of request the protocol belongs to. Any value other than the two
    // cancellations is asked about as an emission, so a new event type needs its own case here.
    const QString tipo = R.tpEvento == TtpEvento::teCancelamento ? QStringLiteral("CANCELAMENTO")
                         : R.tpEvento == TtpEvento::teCancelamentoSubstituicao
                             ? QStringLiteral("CANCELAMENTO_POR_SUBSTICAO")
                             : QStringLiteral("EMISSAO");
    // The five elements are the operation element's children: written through a document, their values
    // escaped by it, and sent without a root of their own.
    TRUVeXmlDocument doc(QStringLiteral("dps:ConsultarStatusDpsEnvio"), NameSpaceSistema(),
                         QStringLiteral("dps"));
    const auto campo = [&](const char* nome, const QString& valor) {
        doc.Root()->AddChild(QStringLiteral("dps:") + QLatin1String(nome))->SetContent(valor);
    };
    campo("tpAmb", c.WebServices().AmbienteCodigo() == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    campo("codigoIbge", QString::number(c.Geral().CodigoMunicipio()));
    campo("cpfCnpjPrestador", c.Geral().Emitente.CNPJ);
    campo("protocolo", R.Protocolo);
    campo("tipoIntegracao", tipo);
    QString m;
    // Only the children are serialised; the root served to bind "dps" while they were built. The
    // operation element of the client takes its place, and the table declares the prefix on the
    // body for this method.
    for (const auto& f : doc.Root()->Childrens())
        m += QString::fromUtf8(f->OuterXml());
    R.ArquivoEnvio = m;
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

void TRUVeNFSeProviderBethaAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    LerXml(R, [&](const TRUVeXmlNode* raiz) {
        const auto nome = [](const TRUVeXmlNode* n) { return n ? n->LocalName() : QString(); };
        const TRUVeXmlNode* a = raiz;
        // The answer element may be the root itself or lie under it, where filho looks for either
        // name. With neither, X999 is recorded and the reading stops before Sucesso is set.
        if (nome(a) != QLatin1String(retBetha::ConsultarStatusDpsResposta) &&
            nome(a) != QLatin1String(retBetha::ConsultarStatusDpsEmissaoResposta))
            a = filho(raiz, retBetha::ConsultarStatusDpsEmissaoResposta,
                      retBetha::ConsultarStatusDpsResposta);
        if (!a) {
            AdicionarErro(R, QStringLiteral("X999"), QStringLiteral("Resposta DPS fora do padrão esperado"));
            return;
        }
        LerMensagensMunicipais(a, R, QStringLiteral("listaMensagens"), QStringLiteral("mensagem"));
        R.Protocolo = texto(a, mun::protocolo);
        // The DPS identifier at this level goes to NumeroLote; the one inside "emissao" goes to
        // idRps through LerEmissao.
        R.NumeroLote = texto(a, retBetha::idDps);
        R.Situacao = texto(a, retBetha::statusProcessamento);
        R.Data = abrasf2::data(a, retBetha::dataHoraRecebimento, T::tcDatHor, FusoDaCidade());
        LerEmissao(a, R);
        // Computed last, as both the messages and LerEmissao may add errors.
        R.Sucesso = R.Erros().Count() == 0;
    });
}

void TRUVeNFSeProviderBethaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // A reference, so the ID assigned further down is kept in the response's own event.
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    if (P.chNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X004"), QStringLiteral("Nenhum Evento adicionado ao componente"));
        return;
    }
    // The key names the event's file and enters the request: only its own form.
    if (!nacional::conferirChaveNacional(R, P.chNFSe))
        return;
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    TOpcoesPedidoEvento o;
    // Must match the prefix that declaracaoEvt binds on the envelope.
    o.prefixo = QStringLiteral("evt");
    o.atributoId = QStringLiteral("id");
    o.chaveAntes = true;
    // The first layout's rejection motives go inside infRej; the 1.01 package has them under the event.
    o.rejeicao = ConfigWebServices.VersaoAtrib == QLatin1String("1.00") ? TMotivoRejeicao::mrInfRej
                                                                        : TMotivoRejeicao::mrDireto;
    o.envolverEvento = true;
    o.sequenciaNoIdEvento = false;
    o.nSeqEventoTresDigitos = true;
    o.ambGer = 1;
    o.elementoNumeroDFSe = QStringLiteral("nDFe");
    o.numeroDFSe = 0;
    TDadosPedidoEvento d;
    // The namespace the envelope binds to "evt"; with another one here, the request's elements and
    // the operation element around them would disagree.
    d.nameSpace = NameSpaceSistema();
    d.versao = d.versaoEvento = ConfigWebServices.VersaoAtrib;
    d.autor = talvex::text::onlyDigits(c.Geral().Emitente.CNPJ);
    // The offset is worked out for the date of the event itself, not for the moment of sending, so
    // an event dated under another offset, as with summer time, gets its own.
    d.fusoHorario =
        RUVeDFeUtil::TimeZoneOffset(c.WebServices().TimeZoneConf, c.WebServices().UF(), P.dhEvento);
    d.xDesc = DescricaoEventoLeiaute(P.tpEvento, ConfigWebServices.VersaoAtrib);
    const TPedidoEvento pedido = MontarPedidoEvento(P, o, d);
    // The identifier is a product of MontarPedidoEvento, so it is stored after the build and
    // before the file name below uses it.
    P.ID = pedido.idPedido;
    // The declaration goes: the request is the operation element's content.
    R.ArquivoEnvio = RemoverDeclaracaoXml(pedido.xml);
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

void TRUVeNFSeProviderBethaAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // For an event just the receipt is read: LerEmissao is not called, so the loaded notes play no
    // part.
    LerXml(R, [&](const TRUVeXmlNode* raiz) { LerRecibo(raiz, R); });
}

} // namespace providers

} // namespace talvex::nfse
