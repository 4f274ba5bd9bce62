// ISSNet's own API: the national DPS in ABRASF-shaped messages over the system's SOAP service.
#include "fiscal/nfse/providers/abrasf2/pedido_evento_api.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_issnet_api.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_issnet.h"
#include "fiscal/nfse/providers/abrasf/links_issnet.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/providers/abrasf2/campos_issnet_api.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/nacional/nfse_mensagens_municipais.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

// Sends national DPS documents to ISSNet in ABRASF-shaped SOAP messages and turns the answers into
// notes, summaries and errors. A static table maps each operation to its SOAP element, action and
// answer tags; the writer builds the Dps, and the provider wraps it in a batch or builds a query,
// link or cancellation message. The Preparar methods leave the message in ArquivoEnvio or record
// an error and return early. The TratarRetorno methods parse through LerRetornoXml, which reads
// the root's messages before the operation's own reading, so errors already stand when that
// reading starts. Notes reach the shared NotasFiscais list through ArmazenarNFSe.
const char* const kNs = nacional::kNameSpaceNacional;

// What the API answers in names of its own inside the ABRASF envelope, beside the national note it returns:
// its batch's situation, the links of a query and the cancellation event. Their fields are the national
// layout's, some under the API's spelling.
namespace retornoAPI {
using talvex::nfse::campos::retorno::CampoRetorno;
namespace nn = talvex::nfse::campos::retorno::notaNacional;
// comTag keeps the field's definition and changes the tag it is read from. The emission answer is
// read by this "status" field, while the batch query reads the original Situacao field, so the two
// are not interchangeable.
inline constexpr CampoRetorno status{
    talvex::nfse::campos::retorno::situacao::ConsultarSituacaoLoteRpsResposta::Situacao.comTag("status")};
namespace ListaLinks {
using talvex::nfse::campos::issnet::ListaLinks::nome;
// Each note's links, by its number (in its IdentificacaoNfse) and its DPS.
namespace Links {
namespace k = talvex::nfse::campos::issnet::ListaLinks::Links;
using k::nome;
using k::UrlVerificaAutenticidade;
using k::UrlVisualizacaoNfse;
using nn::infNFSe::nDFSe;
inline constexpr char IdentificacaoDps[] = "IdentificacaoDps";
// PrepararConsultaNFSeporRps writes the same tag names, NumDPS and SerieDPS inside
// IdentificacaoDps, as literals of its own. If the API's spelling changes, both places have to
// follow.
inline constexpr CampoRetorno NumDPS{nn::infDPS::nDPS.comTag("NumDPS")};
inline constexpr CampoRetorno SerieDPS{nn::infDPS::serie.comTag("SerieDPS")};
} // namespace Links
} // namespace ListaLinks
// The cancellation event as processed: its time and the note's number; its Id names the file.
namespace Evento {
inline constexpr char nome[] = "Evento";
inline constexpr char infEvento[] = "infEvento";
// This is an attribute of infEvento, not a child element, so it is looked up in the node's
// attributes and not through the field helpers.
inline constexpr char Id[] = "Id";
using nn::infNFSe::dhProc;
// The event spells the note's number nDFe, without the "S" of the nDFSe that the link answer uses.
// Reading one with the other's field would miss the number.
inline constexpr CampoRetorno nDFe{nn::infNFSe::nDFSe.comTag("nDFe")};
} // namespace Evento
} // namespace retornoAPI

} // namespace

// The header and the message escaped in nfseCabecMsg and nfseDadosMsg; "nfse" bound to the national
// namespace, which leads every action; the answer inside ValidarXmlResposta.
#define TALVEX_ISSNET_API(M, E, A, R)                                                                        \
    {                                                                                                        \
        .metodo = TMetodo::M, .elemento = E, .acao = "/" A, .resposta = { "ValidarXmlResposta", R }          \
    }
// One macro row gives, for tmGerar, the element "nfse:GerarNfse", the action suffix "/GerarNfse"
// after the namespace, and the answer path ValidarXmlResposta then GerarNfseResposta. The prefix
// is part of each row's element text, and the two batch rows carry none. Cancellation hangs on
// tmEnviarEvento, because it is sent as an event. In the clean-up list, decoding entities stands
// before removing the declaration and prefixes: an escaped document shows no tags to strip until
// it is decoded. The table is a local static, built on the first call, so the returned reference
// stays valid.
const TTabelaCliente& clienteISSNetAPI() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, kNs}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .prefixoAcaoPadrao = kNs,
        .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
        .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverEspacosEntreTags},
                    {TLimpeza::lpRemoverPrefixosNamespace}},
        .operacoes = {
            TALVEX_ISSNET_API(tmRecepcionar, "RecepcionarLoteDps", "RecepcionarLoteDps",
                              "RecepcionarLoteDpsResposta"),
            TALVEX_ISSNET_API(tmRecepcionarSincrono, "RecepcionarLoteDpsSincrono",
                              "RecepcionarLoteDpsSincrono", "RecepcionarLoteDpsSincronoResposta"),
            TALVEX_ISSNET_API(tmGerar, "nfse:GerarNfse", "GerarNfse", "GerarNfseResposta"),
            TALVEX_ISSNET_API(tmConsultarLote, "nfse:ConsultarLoteDps", "ConsultarLoteDps",
                              "ConsultarLoteDpsResposta"),
            TALVEX_ISSNET_API(tmConsultarNFSePorRps, "nfse:ConsultarNfseDps", "ConsultarNfseDps",
                              "ConsultarNfseDpsResposta"),
            TALVEX_ISSNET_API(tmConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa",
                              "ConsultarNfsePorFaixaResposta"),
            TALVEX_ISSNET_API(tmConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado",
                              "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
            TALVEX_ISSNET_API(tmConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado",
                              "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
            TALVEX_ISSNET_API(tmConsultarLinkNFSe, "nfse:ConsultarUrlNfse", "ConsultarUrlNfse",
                              "ConsultarUrlNfseResposta"),
            TALVEX_ISSNET_API(tmEnviarEvento, "nfse:CancelarNfse", "CancelarNfse", "CancelarNfseResposta"),
        }};
    return t;
}
#undef TALVEX_ISSNET_API

namespace {

// The content goes in as ready XML, since callers nest one tagDps in another. Plain text from
// outside therefore has to pass through EscaparTextoXml first, as the protocol and the DPS number
// do.
QString tagDps(const QString& nome, const QString& conteudo) {
    return providers::abrasf2::el(QString(), nome, conteudo);
}

} // namespace

// --- writer --------------------------------------------------------------------------------------------

bool TNFSeW_ISSNetAPIPropria::GerarXml() {
    // Configuration and city parameters are loaded before anything is built, and alerts and
    // document are cleared so that a second call does not mix with the first. FpVersao is set
    // before it is written as the root's versao, and the DPS Id is stored in the note before
    // GerarInfDPS runs. The method returns true on every path, so its result says nothing about
    // the content.
    DefinirConfiguracao();
    CarregarIniParamsTab(true);
    ListaDeAlertas().clear();
    Document().Clear();
    FpVersao = VersaoNFSeParaTexto(VersaoNFSe);
    NFSe->InfID.ID = idDPS();
    No raiz =
        CreateElement(QStringLiteral("Dps"), Provider().GetConfigMsgDados().LoteRps.xmlns, PrefixoPadrao);
    raiz->SetAttribute(QStringLiteral("versao"), FpVersao);
    // The move hands the root over to the document, so raiz can no longer be used; the infDPS
    // group is appended through Document().Root() instead.
    Document().SetRoot(std::move(raiz));
    Document().Root()->AppendChild(GerarInfDPS());
    return true;
}

// The hooks are static and shared by every writer instance, so they must not capture "this". Each
// one finds the current writer through the context, and the cast holds because GerarPrest passes
// *this to the layout. A capture of one writer would outlive it and serve the wrong note.
const leiaute::Ganchos& TNFSeW_ISSNetAPIPropria::GanchosPrest() {
    using leiaute::Contexto;
    const auto escritor = [](const Contexto& c) -> TNFSeW_ISSNetAPIPropria& {
        return static_cast<TNFSeW_ISSNetAPIPropria&>(*c.escritor);
    };
    // The document and the tax regime are the parts the layout table leaves to code: the first
    // writes straight into the group, the second returns the node GerarRegTrib builds. The last
    // function of regTrib is its reading side and does nothing, as GerarPrest only writes.
    static const leiaute::Ganchos g =
        leiaute::Ganchos()
            .escrito("documento",
                     [escritor](const Contexto& c, GrupoWriter& w, const talvex::dfe::Campo&) {
                         escritor(c).gerarDocumento(w, c.nota.Prestador.IdentificacaoPrestador);
                     })
            .grupo(
                "regTrib",
                [escritor](const Contexto& c, const QString&) { return escritor(c).GerarRegTrib(); },
                [](const Contexto&, const TRUVeXmlNode*) {});
    return g;
}

TNFSeW_ISSNetAPIPropria::No TNFSeW_ISSNetAPIPropria::GerarPrest() {
    return leiaute::escrever(*this, campos::issnetApi::leiautes::prest, *NFSe, GanchosPrest());
}

// --- provider ------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;
using No = const TRUVeXmlNode*;

namespace {

// The ABRASF message list of the answer, read as the municipal services' messages are.
void lerMensagensAbrasf(No no, TNFSeWebserviceResponse& R) {
    namespace m = abrasf2::msg::MensagemRetorno;
    // Only the tag names are ABRASF's; the shared municipal reader does the walking and fills the
    // response. It is called on the answer's root and again on a separate ListaNfse, so messages
    // in either place are collected.
    LerMensagensMunicipais(no, R, QString::fromLatin1(abrasf2::msg::ListaMensagemRetorno),
                           QString::fromLatin1(m::nome),
                           {m::Codigo.tagTexto(), m::Mensagem.tagTexto(), m::Correcao.tagTexto()});
}

} // namespace

// The family's configuration runs first and is then overridden. Calling it last could put back its
// own namespaces and undo the two switches below.
void TAbrasf2DaISSNet::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TFamiliaAbrasf2DaApiPropria::DefinirConfiguracao(AConfiguracoes);
    DefinirTodosNameSpaces(QString::fromLatin1(kNs));
    ConfigMsgDados.UsarNumLoteConsLote = false;
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = false;
}

void TRUVeNFSeProviderISSNetAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TProvedorApiPropriaSoap::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("|");
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    // The flags are only switched on here; a service not named keeps whatever the base
    // configuration left.
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarFaixaNfse =
        s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.ConsultarLinkNfse = true;
    TConfigMsgDados& m = ConfigMsgDados;
    // The data version appears twice, as the versao attribute and as the versaoDados text, both
    // from ConfigWebServices.VersaoDados. The string is built once at this point, so a version
    // changed afterwards does not reach the header.
    m.DadosCabecalho = QStringLiteral("<cabecalho versao=\"") + ConfigWebServices.VersaoDados +
                       QStringLiteral("\" xmlns=\"") + QString::fromLatin1(kNs) +
                       QStringLiteral("\"><versaoDados>") + ConfigWebServices.VersaoDados +
                       QStringLiteral("</versaoDados></cabecalho>");
    m.XmlRps.InfElemento = QStringLiteral("infDPS");
    m.XmlRps.DocElemento = QStringLiteral("Dps");
    m.EnviarEvento.InfElemento = QStringLiteral("infPedReg");
    m.EnviarEvento.DocElemento = QStringLiteral("pedRegEvento");
    // PrepararConsultaLoteRps and PrepararConsultaNFSeporRps take their root element from these
    // two entries, for the opening and the closing tag alike. The link query and the event do not:
    // they name ConsultarUrlNfseEnvio and CancelarNfseEnvio themselves.
    m.ConsultarLote.DocElemento = QStringLiteral("ConsultarLoteDpsEnvio");
    m.ConsultarNFSeRps.DocElemento = QStringLiteral("ConsultarNfseDpsEnvio");
    m.ConsultarNFSe.DocElemento = QStringLiteral("ConsultarNfseEnvio");
    m.ConsultarNFSePorFaixa.DocElemento = QStringLiteral("ConsultarNfseFaixaEnvio");
    m.ConsultarNFSeServicoPrestado.DocElemento = QStringLiteral("ConsultarNfseServicoPrestadoEnvio");
    m.ConsultarNFSeServicoTomado.DocElemento = QStringLiteral("ConsultarNfseServicoTomadoEnvio");
    m.CancelarNFSe.InfElemento = QStringLiteral("InfPedidoCancelamento");
    m.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    // A national DPS is a signed document in a batch as alone: one sent unsigned is refused.
    ConfigAssinar.Rps = true;
    DefinirTodosSchemas(QStringLiteral("schema_v101-ISSNet.xsd"));
}

// Line breaks are taken out only of the single-note emission and the event request; batches and
// queries pass through unchanged.
QString TRUVeNFSeProviderISSNetAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    return M == TMetodo::tmGerar || M == TMetodo::tmEnviarEvento ? nacional::semQuebras(AMensagem)
                                                                 : AMensagem;
}

// The opening tag is thrown away and rebuilt with versao alone, so its prefix and namespace
// declarations go with it, while the content is copied as it stands. For example, a root "ns:Dps"
// with a declaration and one infDPS comes back as a plain Dps around the same infDPS. Text without
// a Dps element is returned untouched.
QString TRUVeNFSeProviderISSNetAPIPropria::AjustarPrefixoRps(const QString& ARps) {
    // The final class demands a space or ">" after the name, so a longer name starting with Dps
    // does not match. The match is case-sensitive, and "DPS" is not taken either.
    static const QRegularExpression abre(QStringLiteral(R"(<(?:[\w.-]+:)?Dps[\s>])"));
    const QRegularExpressionMatch a = abre.match(ARps);
    if (!a.hasMatch())
        return ARps;
    const int inicio = ARps.indexOf(QLatin1Char('>'), a.capturedStart()) + 1;
    static const QRegularExpression fecha(QStringLiteral(R"(</(?:[\w.-]+:)?Dps>)"));
    const QRegularExpressionMatch f = fecha.match(ARps, inicio);
    // Without a closing tag the content runs to the end of the text, and the closing tag added
    // below completes it. Anything after the first closing tag is dropped.
    const int fim = f.hasMatch() ? f.capturedStart() : ARps.size();
    return QStringLiteral("<Dps versao=\"") + ConfigWebServices.VersaoDados + QStringLiteral("\">") +
           ARps.mid(inicio, fim - inicio) + QStringLiteral("</Dps>");
}

QString TRUVeNFSeProviderISSNetAPIPropria::Emitente() const {
    // The emission batch, the batch query, the query by DPS and the link query all carry this
    // fragment, so a change here alters four messages. Only the document is wrapped in CpfCnpj;
    // the registration follows it as a sibling.
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    return tagDps(QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(e.CNPJ, QString())) +
           MontarTagInscricaoMunicipal(e.InscMun, QString());
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSNetAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    // PrepararEmissaoSoap supplies the root name, the namespace declaration and the list of DPS
    // documents. When it returns false, nothing is assembled here. The batch tag then gets its id
    // and a version attribute whose name comes from AtribVerLote and whose value is escaped.
    TEmissaoSoap emissao;
    if (!PrepararEmissaoSoap(R, emissao))
        return;
    TNFSeParamsResponse p;
    p.TagEnvio = emissao.raiz;
    p.NameSpace = emissao.declaracao;
    p.Xml = emissao.lista;
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        p, R.NumeroLote, Emitente(), Owner().NotasFiscais().Count(),
        {.emitenteEmPrestador = ConfigMsgDados.GerarPrestadorLoteRps,
         .atributosLote = MontarIdLote(R.NumeroLote) + QLatin1Char(' ') + ConfigWebServices.AtribVerLote +
                          QStringLiteral("=\"") + EscaparTextoXml(ConfigWebServices.VersaoDados) +
                          QLatin1Char('"')});
}

void TRUVeNFSeProviderISSNetAPIPropria::LerRetornoXml(TNFSeWebserviceResponse& R,
                                                      const std::function<void(No)>& ALeitura) {
    // The messages are read before ALeitura runs. TratarRetornoEnviarEvento depends on this order,
    // since it refuses to confirm a cancellation once the response holds an error.
    LerXml(R, [&](No raiz) {
        lerMensagensAbrasf(raiz, R);
        ALeitura(raiz);
    });
}

bool TRUVeNFSeProviderISSNetAPIPropria::ArmazenarNFSe(No comp, TNFSeWebserviceResponse& R) {
    namespace r = campos::retorno::notaNacional;
    // The nesting is CompNfse, then Nfse, then the national NFSe, then infNFSe, with the DPS
    // inside the last. A note without any DPS is accepted; one whose DPS has no infDPS is refused,
    // as its number and series could not be read.
    const No nfse = filho(comp, nota::Nfse, r::NFSe);
    const No inf = filho(nfse, r::infNFSe::nome);
    const No dps = filho(inf, r::DPS);
    const No infDps = filho(dps, r::infDPS::nome);
    if (!inf || (dps && !infDps))
        return false;
    // Everything read before anything is kept: a note that cannot be read leaves nothing behind.
    const QString numero = texto(inf, r::infNFSe::nNFSe);
    const QDateTime dh = abrasf2::data(inf, r::infNFSe::dhProc, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
    const QString nDps = texto(infDps, r::infDPS::nDPS);
    const QString serie = texto(infDps, r::infDPS::serie);
    // The note keeps the national NFS-e (what the reader takes), stored before anything is reported of it.
    const QString xml = QString::fromUtf8(nfse->OuterXmlComEscopo());
    TNotasFiscais& notas = Owner().NotasFiscais();
    // The DPS number is the preferred key, because it ties the answer to the note that was sent;
    // the NFS-e number serves only when the answer has no DPS number. The result may be null, and
    // then the summary is still added, without a file name.
    TNotaFiscal* nota =
        AtribuirXmlNFSe(nDps.isEmpty() ? notas.FindByNFSe(numero) : notas.FindByRps(nDps), xml);
    R.NumeroNota = numero;
    R.Data = dh;
    R.NumeroRps = nDps;
    R.SerieRps = serie;
    TNFSeResumoCollectionItem* item = R.Resumos().Add();
    item->NumeroNota = numero;
    item->NumeroRps = nDps;
    item->SerieRps = serie;
    if (nota) {
        GravarArquivoNFSe(*nota);
        item->NomeArq = nota->NomeArq;
    }
    return true;
}

void TRUVeNFSeProviderISSNetAPIPropria::LerListaNFSe(No raiz, TNFSeWebserviceResponse& R, bool opcional) {
    // With opcional set, a CompNfse directly under the root is enough and the root itself plays
    // the list. The later comparison with raiz then avoids reading the root's messages twice.
    // Without it, a missing ListaNfse ends in X202, while a list with no CompNfse ends in X203.
    No lista = filho(raiz, nota::ListaNfse);
    if (!lista && opcional && filho(raiz, nota::CompNfse))
        lista = raiz;
    if (!lista) {
        AdicionarErro(R, QStringLiteral("X202"), QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
        return;
    }
    if (lista != raiz)
        lerMensagensAbrasf(lista, R);
    const TRUVeXmlNodeArray comps = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
    if (comps.empty()) {
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    // Reading stops at the first note that fails, but the ones before it stay stored. With three
    // notes and a bad second one, the first has its summary, the third is never looked at, and the
    // response carries X203.
    for (No c : comps) {
        // A CompNfse without its NFS-e is no note either: the answer does not pass for a success.
        if (!filho(c, nota::Nfse, campos::retorno::notaNacional::NFSe) || !ArmazenarNFSe(c, R)) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
    }
}

void TRUVeNFSeProviderISSNetAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetornoXml(R, [&](No raiz) {
        R.Data = abrasf2::data(raiz, recibo::DataRecebimento, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
        R.Protocolo = texto(raiz, recibo::Protocolo);
        R.Situacao = texto(raiz, retornoAPI::status);
        // Only the synchronous batch and the single emission are expected to bring notes at once.
        // For other modes the list is not required, so its absence is no error and the protocol is
        // what remains for a later query.
        if (R.ModoEnvio == TmodoEnvio::meLoteSincrono || R.ModoEnvio == TmodoEnvio::meUnitario)
            LerListaNFSe(raiz, R, false);
    });
}

// --- queries -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSNetAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    PrepararSoap();
    // A missing protocol ends the method before ArquivoEnvio is filled. The protocol is escaped,
    // because it goes into the XML as text.
    if (R.Protocolo.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        return;
    }
    const TDocElement& e = ConfigMsgDados.ConsultarLote;
    R.ArquivoEnvio = QLatin1Char('<') + e.DocElemento + DeclaracaoNameSpace(e.xmlns) + QLatin1Char('>') +
                     tagDps(QStringLiteral("Prestador"), Emitente()) +
                     tagDps(QStringLiteral("Protocolo"), EscaparTextoXml(R.Protocolo)) +
                     QStringLiteral("</") + e.DocElemento + QLatin1Char('>');
}

void TRUVeNFSeProviderISSNetAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerRetornoXml(R, [&](No raiz) {
        R.Situacao = texto(raiz, lote::ConsultarSituacaoLoteRpsResposta::Situacao);
        // The count is taken beforehand so that only summaries added by this answer matter. If the
        // response already held 2 and none is added, the situation read from the answer stands; a
        // third one sets it to "4".
        const int antes = R.Resumos().Count();
        LerListaNFSe(raiz, R, false);
        // A batch with its notes read is processed.
        if (R.Resumos().Count() > antes)
            R.Situacao = QStringLiteral("4");
    });
}

void TRUVeNFSeProviderISSNetAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    PrepararSoap();
    // Only the number is required here; the series is written as given, even when empty.
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    const TDocElement& e = ConfigMsgDados.ConsultarNFSeRps;
    R.ArquivoEnvio = QLatin1Char('<') + e.DocElemento + DeclaracaoNameSpace(e.xmlns) + QLatin1Char('>') +
                     tagDps(QStringLiteral("IdentificacaoDps"),
                            tagDps(QStringLiteral("NumDPS"), EscaparTextoXml(R.NumeroRps)) +
                                tagDps(QStringLiteral("SerieDPS"), EscaparTextoXml(R.SerieRps))) +
                     tagDps(QStringLiteral("Prestador"), Emitente()) + QStringLiteral("</") + e.DocElemento +
                     QLatin1Char('>');
}

void TRUVeNFSeProviderISSNetAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRetornoXml(R, [&](No raiz) {
        No lista = filho(raiz, nota::ListaNfse);
        // The CompNfse may lie in a ListaNfse or directly under the root. Only the first one is
        // taken, as the query asks for a single DPS.
        const No comp = filho(lista ? lista : raiz, nota::CompNfse);
        if (!filho(comp, nota::Nfse, campos::retorno::notaNacional::NFSe)) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        ArmazenarNFSe(comp, R);
    });
}

void TRUVeNFSeProviderISSNetAPIPropria::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    // The query by key has its own handling and leaves before the note list is cleared. The other
    // queries empty the list first, so that it holds just what this answer brings. Only the query
    // of services taken may omit ListaNfse.
    if (R.Metodo == TMetodo::tmConsultarNFSePorChave) {
        TratarRetornoConsultaNFSeporChave(R);
        return;
    }
    Owner().NotasFiscais().Clear();
    LerRetornoXml(R,
                  [&](No raiz) { LerListaNFSe(raiz, R, R.Metodo == TMetodo::tmConsultarNFSeServicoTomado); });
}

void TRUVeNFSeProviderISSNetAPIPropria::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    PrepararSoap();
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    const bool semData = !i.Competencia.isValid() && !i.DtEmissao.isValid();
    // Each refusal records one error and returns, so the caller sees the first problem only and
    // ArquivoEnvio is not built.
    const auto recusa = [&](const char* c, const char* t) {
        AdicionarErro(R, QLatin1String(c), QString::fromUtf8(t));
    };
    if (e.CNPJ.trimmed().isEmpty())
        return recusa("X130", "Emitente.CNPJ não informado.");
    if (e.InscMun.trimmed().isEmpty())
        return recusa("X129", "Emitente.InscMun não informada.");
    // A note number makes all DPS details unnecessary. Without it, RPS number 0 and no date give
    // X108, while RPS number 15 with an empty series gives X103, even if a date is present.
    if (i.NumeroNFSe.isEmpty()) {
        if (i.NumeroRps == 0 && semData)
            return recusa("X108", "Número da NFSe não informado.");
        if (i.NumeroRps != 0 && i.SerieRps.isEmpty())
            return recusa("X103", "Série do Rps não informada.");
        if (i.NumeroRps != 0 && i.TipoRps.isEmpty())
            return recusa("X104", "Tipo do Rps não informado.");
    }
    if (i.Pagina == 0)
        return recusa("X132", "Página de retorno da consulta não informada.");
    const auto periodo = [](const char* nome, const QDate& inicio, const QDate& fim) {
        return tagDps(QLatin1String(nome),
                      tagDps(QStringLiteral("DataInicial"), inicio.toString(Qt::ISODate)) +
                          tagDps(QStringLiteral("DataFinal"), fim.toString(Qt::ISODate)));
    };
    // Exactly one criterion is sent at most: the note number wins over the emission date, which
    // wins over the competence. An emission date becomes a period that begins and ends on that
    // same day.
    QString seletor;
    if (!i.NumeroNFSe.isEmpty())
        seletor = tagDps(QStringLiteral("NumeroNfse"), EscaparTextoXml(i.NumeroNFSe));
    else if (i.DtEmissao.isValid())
        seletor = periodo("PeriodoEmissao", i.DtEmissao.date(), i.DtEmissao.date());
    else if (i.Competencia.isValid()) {
        const QDate d = i.Competencia.date();
        // The competence is widened to its whole month, with the end held back to today. For 10
        // February of a leap year, the start is the 1st; one month later less one day gives the
        // 29th, or today if that comes first.
        const QDate inicio(d.year(), d.month(), 1);
        seletor = periodo("PeriodoCompetencia", inicio,
                          std::min(inicio.addMonths(1).addDays(-1), QDate::currentDate()));
    }
    R.ArquivoEnvio = QStringLiteral("<ConsultarUrlNfseEnvio") +
                     DeclaracaoNameSpace(QString::fromLatin1(kNs)) + QLatin1Char('>') +
                     tagDps(QStringLiteral("Prestador"), Emitente()) + seletor +
                     tagDps(QStringLiteral("Pagina"), QString::number(i.Pagina)) +
                     QStringLiteral("</ConsultarUrlNfseEnvio>");
}

void TRUVeNFSeProviderISSNetAPIPropria::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    LerRetornoXml(R, [&](No raiz) {
        // The note's number under its national name, its DPS in an IdentificacaoDps beside it.
        lerLinksISSNet(R, raiz, [](No nfse, No link, TNFSeResumoCollectionItem& item) {
            namespace k = retornoAPI::ListaLinks::Links;
            // The note's number comes from the NFS-e identification node, but the DPS number and
            // series come from a sibling group under the link node, so the callback needs both
            // nodes.
            const No dps = filho(link, k::IdentificacaoDps);
            item.NumeroNota = texto(nfse, k::nDFSe);
            item.NumeroRps = texto(dps, k::NumDPS);
            item.SerieRps = texto(dps, k::SerieDPS);
        });
    });
}

// --- cancellation event --------------------------------------------------------------------------------

void TRUVeNFSeProviderISSNetAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    PrepararSoap();
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    // The request is built only when this check of the event's key succeeds; everything below
    // relies on chNFSe being there.
    if (!EventoComChave(R))
        return;
    TOpcoesPedidoEvento o;
    // The first layout's request carries its sequence, in its Id and in nPedRegEvento; the 1.01 request has
    // neither (its Id has no room for it).
    o.sequenciaNoIdPedido = o.nPedRegEvento = ConfigWebServices.VersaoAtrib == QLatin1String("1.00");
    o.envoltorio = QStringLiteral("CancelarNfseEnvio");
    TDadosPedidoEvento d;
    d.nameSpace = ConfigMsgDados.EnviarEvento.xmlns;
    d.versao = ConfigWebServices.VersaoAtrib;
    const TPedidoEvento pedido = PedidoEventoApi(P, o, d, Owner().Configuracoes());
    // The Id produced with the request is put back into the event, because the file name below is
    // formed from it. The XML declaration is removed before the text becomes the message to send,
    // and the saved file holds that same text.
    P.ID = pedido.idPedido;
    R.ArquivoEnvio = RemoverDeclaracaoXml(pedido.xml);
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
}

void TRUVeNFSeProviderISSNetAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // An earlier situation must not survive a failed answer. From here on, "Cancelado" is set only
    // after an event with infEvento, a valid processing time and no errors; otherwise the field
    // stays empty.
    R.Situacao.clear();
    LerRetornoXml(R, [&](No raiz) {
        namespace e = retornoAPI::Evento;
        const No evento = filho(raiz, e::nome);
        if (!evento) {
            AdicionarErro(R, QStringLiteral("X211"), QStringLiteral("Não foi retornado nenhum Evento."));
            return;
        }
        const No inf = filho(evento, e::infEvento);
        if (!inf)
            return;
        const QDateTime dh = abrasf2::data(evento, e::dhProc, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
        const QString numero = texto(evento, e::nDFe);
        // Only a processing time confirms the cancellation; an error beside it does not.
        if (!dh.isValid() || R.Erros().Count() > 0)
            return;
        R.DataCanc = dh;
        R.NumeroNota = numero;
        R.Situacao = QStringLiteral("Cancelado");
        // Each cancellation its own file: the event's Id, else the note's key (both checked for their form).
        const TRUVeXmlAttribute* id = inf->Attributes().Items(QString::fromLatin1(e::Id));
        // Only the digits of the Id are kept, so "ID12-34" would give "1234" and the file name
        // "1234-procCancNFSe". An absent Id, or one without digits, falls back to the note's key
        // from the request.
        QString nome = talvex::text::onlyDigits(id ? id->Content() : QString());
        if (nome.isEmpty())
            nome = R.InfEvento().pedRegEvento.chNFSe;
        R.idEvento = nome;
        R.PathNome = GravarArquivoCancelamento(nome + QStringLiteral("-procCancNFSe"), R.ArquivoRetorno);
    });
}

} // namespace providers

} // namespace talvex::nfse
