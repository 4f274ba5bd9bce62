/*
 * Connects the city's own REST service to the national DPS classes. A query is prepared as a GET
 * of a resource path, while an emission or an event gets its path, method and content type in
 * AjustarArquivoEnvio. The web service class first cleans the answer and turns a bare error text
 * into a list. The TratarRetorno methods then go through LerXml, which loads the document, reads
 * messages and success, and hands the root to a callback for the fields of that operation.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abase.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Shared by the message version, the schema names and the schema folder. The ve101 set in GerarXml
// and the event schema's file name state the same version separately, so they must change together
// with it.
const QString kDpsVersao = QStringLiteral("1.01");

using namespace providers::abrasf2;

// The first element of that local name at any depth.
const TRUVeXmlNode* buscar(const TRUVeXmlNode* n, const QString& nome) {
    if (!n)
        return nullptr;
    // Depth first, in document order: a child is tested before its own descendants, and the
    // starting node itself is not tested.
    for (const auto& c : n->Childrens()) {
        if (c->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        if (c->LocalName() == nome)
            return c.get();
        if (const TRUVeXmlNode* r = buscar(c.get(), nome))
            return r;
    }
    return nullptr;
}

// The own API's answer: its errors (Erros, each an Erro, or one Erro text in the list itself), the receipt's
// time, and the note's processing status and key beside the national note it returns.
namespace retABase {
using campos::retorno::CampoRetorno;
constexpr char Erros[] = "Erros";
namespace Erro {
constexpr char nome[] = "Erro";
inline constexpr CampoRetorno Erro{msg::MensagemRetorno::Mensagem.comTag(nome)};
inline constexpr CampoRetorno Descricao{msg::MensagemRetorno::Mensagem.comTag("Descricao")};
} // namespace Erro
inline constexpr CampoRetorno DataHoraRecebimento{recibo::DataRecebimento.comTag("DataHoraRecebimento")};
inline constexpr CampoRetorno StatusProcessamento{
    lote::ConsultarSituacaoLoteRpsResposta::Situacao.comTag("StatusProcessamento")};
inline constexpr CampoRetorno ChaveAcesso{campos::municipal::chaveAcesso.comTag("ChaveAcesso")};
} // namespace retABase

} // namespace

bool TNFSeW_ABaseAPIPropria::GerarXml() {
    // Set before the national writer runs, so it replaces whatever version the object held.
    VersaoNFSe = TVersaoNFSe::ve101;
    return TNFSeW_PadraoNacional::GerarXml();
}

QString TRUVeNFSeXWebserviceABaseAPIPropria::ConsultarLote(const QString&, const QString& AMSG) {
    // The header argument is ignored, and the message is kept in FPMsgOrig before it is passed on.
    FPMsgOrig = AMSG;
    return ProcessarMensagem(QString(), AMSG, {}, {});
}

QString TRUVeNFSeXWebserviceABaseAPIPropria::TratarXmlRetornado(const QString& aXML) {
    // A PDF is not XML, so it skips the clean-up below and has just its body extracted.
    if (aXML.contains(QLatin1String("%PDF-")))
        return ExtrairBody(aXML);
    QString r = TRUVeNFSeXWebservice::TratarXmlRetornado(aXML);
    // A bare error text of the API becomes the list its reading knows, the text escaped as it came.
    if (r.trimmed().startsWith(QLatin1String("<Erro>"))) {
        TRUVeXmlDocument doc;
        QString erro;
        // Loading the fragment undoes its escaping, and EscaparTextoXml below applies it again, so
        // "&amp;" does not become "&amp;amp;".
        try {
            doc.LoadFromXml(r.trimmed());
            erro = doc.Root() ? doc.Root()->Content().trimmed() : QString();
        } catch (const std::exception&) {
            // When the fragment does not load, the raw text is cut out by position; 6 is the
            // length of "<Erro>". In "<Erro>A</Erro>" ini is 6 and fim is 7, which gives "A".
            // Without a closing tag, the length -1 takes everything to the end.
            const int ini = r.indexOf(QLatin1String("<Erro>")) + 6;
            const int fim = r.indexOf(QLatin1String("</Erro>"), ini);
            erro = r.mid(ini, fim < 0 ? -1 : fim - ini);
        }
        // The outer element is needed because LerMensagensRetorno looks for Erros as a child of
        // the root. The empty code keeps the message out of the "L000" case, so it counts as an
        // error and the answer is not taken as a success.
        r = QStringLiteral("<a><Erros><Erro><Codigo></Codigo><Descricao>") + EscaparTextoXml(erro) +
            QStringLiteral("</Descricao></Erro></Erros></a>");
    }
    return r;
}

namespace providers {

// --- own API -----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABaseAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The national settings come first, since the lines below override part of them.
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ConsultaLote = true;
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarEvento = s.ConsultarLote = true;
    // The API answers neither the key nor the DF-e queries nor the parameters and the DANFSE.
    s.ConsultarEvento = s.ConsultarDFe = s.ConsultarParam = s.ConsultarNfseChave = s.ObterDANFSE = false;
    g.Autenticacao().RequerChaveAcesso = true;
    // The DPS of the API, whatever version the city table names for the ABRASF service.
    ConfigWebServices.VersaoDados = ConfigWebServices.VersaoAtrib = kDpsVersao;
    ConfigSchemas.GerarNFSe = ConfigSchemas.ConsultarNFSe = ConfigSchemas.ConsultarNFSeRps =
        QStringLiteral("DPS_v") + kDpsVersao + QStringLiteral(".xsd");
    ConfigSchemas.EnviarEvento = QStringLiteral("pedRegEvento_v1.01.xsd");
}

QString TRUVeNFSeProviderABaseAPIPropria::GetSchemaPath() {
    QString r = Owner().Configuracoes().Arquivos().PathSchemas();
    // An empty base path stays empty, which gives the relative "PadraoNacional/1.01/" instead of a
    // path from the file system's root. A base of "schemas" gives "schemas/PadraoNacional/1.01/".
    if (!r.isEmpty() && !r.endsWith(QLatin1Char('/')) && !r.endsWith(QLatin1Char('\\')))
        r += QLatin1Char('/');
    return r + QStringLiteral("PadraoNacional/") + kDpsVersao + QLatin1Char('/');
}

QString TRUVeNFSeProviderABaseAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    // Other operations keep the path and method already set for them; only the content type
    // changes here.
    if (M != TMetodo::tmGerar && M != TMetodo::tmEnviarEvento) {
        FMimeType = QStringLiteral("application/json");
        return AMensagem;
    }
    // The signed DPS or event as plain XML: no compression, no Base64, no JSON around it.
    FPath = M == TMetodo::tmGerar ? QStringLiteral("/recepcionardps") : QStringLiteral("/CancelarNfse");
    FMethod = QStringLiteral("POST");
    FMimeType = QStringLiteral("application/xml; charset=utf-8");
    // A blank message still leaves the path, method and content type set.
    if (AMensagem.trimmed().isEmpty())
        return AMensagem;
    return nacional::semQuebras(AMensagem);
}

void TRUVeNFSeProviderABaseAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    // The protocol is a segment of the path, so without it there is no resource to ask for and no
    // GET is prepared.
    if (R.Protocolo.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        return;
    }
    PrepararGet(R, QStringLiteral("/consultarlotedps/") + SegmentoCaminho(R.Protocolo));
}

void TRUVeNFSeProviderABaseAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    PrepararGet(R, QStringLiteral("/consultarnfsedps/") + SegmentoCaminho(R.NumeroRps));
}

void TRUVeNFSeProviderABaseAPIPropria::LerMensagensRetorno(const TRUVeXmlNode* raiz,
                                                           TNFSeWebserviceResponse& R) {
    const TRUVeXmlNode* lista = filho(raiz, retABase::Erros);
    if (!lista)
        return;
    TRUVeXmlNodeArray itens = lista->Childrens().FindAllAnyNs(QString::fromLatin1(retABase::Erro::nome));
    const bool proprio = itens.empty();
    if (proprio)
        itens.push_back(const_cast<TRUVeXmlNode*>(lista));
    for (const TRUVeXmlNode* i : itens) {
        const QString codigo = texto(i, msg::MensagemRetorno::Codigo);
        const QString descricao =
            proprio ? texto(i, retABase::Erro::Erro) : texto(i, retABase::Erro::Descricao);
        const QString correcao = texto(i, msg::MensagemRetorno::Correcao);
        if (descricao.isEmpty() && correcao.isEmpty())
            continue;
        // An "L000" anywhere in the code makes the item an alert, which keeps it out of the error
        // count that LerXml derives success from.
        TNFSeEventoCollectionItem* e =
            codigo.contains(QStringLiteral("L000")) ? R.Alertas().Add() : R.Erros().Add();
        e->Codigo = codigo;
        e->Descricao = descricao;
        e->Correcao = correcao;
        // The API's errors stand once more among the alerts.
        if (!descricao.isEmpty()) {
            TNFSeEventoCollectionItem* a = R.Alertas().Add();
            a->Codigo = codigo;
            a->Descricao = descricao;
            a->Correcao = correcao;
        }
    }
}

void TRUVeNFSeProviderABaseAPIPropria::LerXml(TNFSeWebserviceResponse& R,
                                              const std::function<void(const TRUVeXmlNode*)>& ALer) {
    TRUVeXmlDocument doc;
    if (!RespostaXml(R, doc))
        return;
    Guardar(R, [&] {
        const TRUVeXmlNode* raiz = doc.Root();
        // Messages must be read before Sucesso is set, because success means that no error has
        // been collected.
        LerMensagensRetorno(raiz, R);
        R.Sucesso = R.Erros().Count() == 0;
        R.Data = data(raiz, retABase::DataHoraRecebimento, TRUVeTipoCampo::tcDatHor);
        ALer(raiz);
    });
}

void TRUVeNFSeProviderABaseAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    // This protocol is the value that PrepararConsultaLoteRps asks for later.
    LerXml(R, [&](const TRUVeXmlNode* raiz) { R.Protocolo = texto(raiz, recibo::Protocolo); });
}

void TRUVeNFSeProviderABaseAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerXml(R, [&](const TRUVeXmlNode* raiz) {
        R.Situacao = texto(raiz, lote::ConsultarSituacaoLoteRpsResposta::Situacao);
    });
}

void TRUVeNFSeProviderABaseAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerXml(R, [&](const TRUVeXmlNode* raiz) {
        R.Situacao = texto(raiz, retABase::StatusProcessamento);
        R.idNota = texto(raiz, retABase::ChaveAcesso);
        // The national note may stand at any depth of the answer. When there is none, the status
        // and the key are still filled in.
        if (const TRUVeXmlNode* nfse = buscar(raiz, QString::fromLatin1(campos::retorno::notaNacional::NFSe)))
            LerNFSeRetornada(R, QString::fromUtf8(nfse->OuterXmlComEscopo()), true);
    });
}

void TRUVeNFSeProviderABaseAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // The raw text is tested before any parsing, because it decides which reader applies: an
    // answer without this exact tag is left to the national reader.
    if (!R.ArquivoRetorno.contains(QLatin1String("<CancelarNfseResponse>"))) {
        TRUVeNFSeProviderPadraoNacional::TratarRetornoEnviarEvento(R);
        return;
    }
    // The callback is empty because the messages, the success flag and the reception time are all
    // that is taken from this answer.
    LerXml(R, [](const TRUVeXmlNode*) {});
}

} // namespace providers

} // namespace talvex::nfse
