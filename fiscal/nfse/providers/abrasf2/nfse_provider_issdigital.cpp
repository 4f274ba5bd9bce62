/*
 * Serves cities in two ways: ABRASF 2.00 messages that carry the company's password and secret
 * phrase, and national DPS XML exchanged through the service's own API. On the ABRASF side the
 * credentials are first required of the issuer and later written into four queries, just ahead of
 * the family's schema check. On the API side the signed DPS are joined into one text, checked one
 * at a time and given their path and verb, while the status queries are built from a protocol.
 * Each API answer is parsed and its root name checked before messages and fields are copied into
 * the response. FPath, FMethod and FMimeType are provider state shared by these steps, so a step
 * that needs a value sets it again.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issdigital.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/campos_nacional_dps.h"
#include "fiscal/nfse/campos_nacional_nfse.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The own API's answers, in its own names: the emission's receipt with its note, the status of a DPS, and the
// messages of both. Their fields are those of the ABRASF answers and of the national DPS and note.
namespace retornoAPI {
using talvex::nfse::campos::retorno::CampoRetorno;
namespace rm = talvex::nfse::campos::retorno::mensagens::MensagemRetorno;
namespace rr = talvex::nfse::campos::retorno::recibo::EnviarLoteRpsResposta;
namespace rs = talvex::nfse::campos::retorno::situacao::ConsultarSituacaoLoteRpsResposta;
namespace nac = talvex::nfse::campos::nacional;

namespace mensagem {
inline constexpr char nome[] = "erro";
inline constexpr CampoRetorno codigo{rm::Codigo.comTag("codigo")};
inline constexpr CampoRetorno descricao{rm::Mensagem.comTag("descricao")};
// The text of a list that stands for its one message, when it has no description.
inline constexpr CampoRetorno detalhe{rm::Mensagem.comTag("detalhe")};
inline constexpr CampoRetorno correcao{rm::Correcao.comTag("correcao")};
} // namespace mensagem

namespace retornoNFSe {
inline constexpr char nome[] = "retornoNFSe";
inline constexpr char erros[] = "erros";
inline constexpr CampoRetorno dhRecebimento{rr::DataRecebimento.comTag("dhRecebimento")};
inline constexpr CampoRetorno protocolo{rr::Protocolo.comTag("protocolo")};
inline constexpr CampoRetorno status{rs::Situacao.comTag("status")};
namespace emissao {
inline constexpr char nome[] = "emissao";
// clang-format off
inline constexpr CampoRetorno numeroDps{nac::infDPS::nDPS.comTag("numeroDps")};
inline constexpr CampoRetorno idDps{{"#1", "idDps", TRUVeTipoCampo::tcStr, 1, 50, 0, 1, "Identificação da DPS"}};
inline constexpr CampoRetorno chaveAcesso{{"#1", "chaveAcesso", TRUVeTipoCampo::tcStr, 50, 50, 0, 1, "Chave de acesso da NFS-e"}};
inline constexpr CampoRetorno serieDps{nac::infDPS::serie.comTag("serieDps")};
inline constexpr CampoRetorno numeroNotaFiscal{nac::infNFSe::nNFSe.comTag("numeroNotaFiscal")};
inline constexpr CampoRetorno linkPdf{{"#1", "linkPdf", TRUVeTipoCampo::tcStr, 1, 500, 0, 1, "Endereço do PDF da NFS-e"}};
// clang-format on
} // namespace emissao
} // namespace retornoNFSe

namespace retornoRTC {
inline constexpr char nome[] = "retornoRTC";
namespace infRetorno {
inline constexpr char nome[] = "infRetorno";
// Taken from the emission's field, so changing the tag there changes what the status queries read
// too.
inline constexpr CampoRetorno status{retornoNFSe::status};
} // namespace infRetorno
} // namespace retornoRTC
} // namespace retornoAPI

} // namespace

namespace {

// Goes with code X201, when the expected root is missing and what came instead has no text.
const QString kSemResposta = QStringLiteral("WebService retornou um XML vazio.");

} // namespace

// The flag is set before the base call because the base builds the group, and the name's rule must
// already hold by then.
TNFSeW_PadraoNacional::No TNFSeW_ISSDigitalAPIPropria::GerarPrest() {
    FpXNomePrestadorSempre = true;
    return TNFSeW_PadraoNacional::GerarPrest();
}

// The first character that is not blank decides: a text opening with "<" gets the national
// cleaning, anything else, an empty answer included, is returned untouched. The trimming serves
// the test alone, so a JSON text keeps its leading blanks.
QString TRUVeNFSeXWebserviceISSDigitalAPIPropria::TratarXmlRetornado(const QString& aXML) {
    // A PDF or a JSON answer of a national operation goes to its reading as it came.
    if (!aXML.trimmed().startsWith(QLatin1Char('<')))
        return aXML;
    return TClienteOperacoesNacionais::TratarXmlRetornado(aXML);
}

namespace providers {

using abrasf2::filho;
using abrasf2::texto;
namespace msg = abrasf2::msg;
using No = const TRUVeXmlNode*;

// ValidarMensagemSchema writes both credentials without testing them, so they are required here,
// on top of the family's own keys.
void TRUVeNFSeProviderISSDigital200::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    ExigirDoEmitente(R, e.WSSenha, "WSSenha", QStringLiteral("a senha do web service"));
    ExigirDoEmitente(R, e.WSFraseSecr, "WSFraseSecr", QStringLiteral("a frase secreta do web service"));
}

// Changes R.ArquivoEnvio as well as checking it: the credentials go in first, so the base checks
// the text that will be sent. It appends a pair on each call, so it must run once per message.
// When the message can't be parsed or has no Prestador, an error is added, the text stays as it
// was and the base check is skipped.
void TRUVeNFSeProviderISSDigital200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M == TMetodo::tmConsultarLote || M == TMetodo::tmConsultarNFSePorRps ||
        M == TMetodo::tmConsultarNFSePorFaixa || M == TMetodo::tmConsultarNFSeServicoPrestado) {
        TRUVeXmlDocument doc;
        try {
            doc.LoadFromXml(R.ArquivoEnvio);
        } catch (const std::exception&) {
            // A parsing failure becomes an error of the response instead of an exception for the
            // caller.
            AdicionarErro(R, QStringLiteral("X800"),
                          QStringLiteral("A mensagem da consulta não é um XML legível: nada foi enviado."));
            return;
        }
        // The first Prestador in document order, which the credentials close.
        std::function<TRUVeXmlNode*(TRUVeXmlNode*)> prestador = [&](TRUVeXmlNode* n) -> TRUVeXmlNode* {
            // Depth first: a child is tested before its own descendants, and those before its next
            // sibling. With a Prestador inside the first child and another as the second child,
            // the inner one is returned.
            for (const auto& f : n->Childrens()) {
                TRUVeXmlNode* c = f.get();
                if (c->NodeType() != TRUVeXmlNodeType::ntElement)
                    continue;
                // The local name is compared, so a prefixed Prestador is found as well.
                if (c->LocalName() == QLatin1String("Prestador"))
                    return c;
                if (TRUVeXmlNode* d = prestador(c))
                    return d;
            }
            // Null sends the calling level on to its next child; at the top level it means the
            // message has no such group.
            return nullptr;
        };
        // The root itself is not tested, only what lies below it.
        TRUVeXmlNode* p = doc.Root() ? prestador(doc.Root()) : nullptr;
        if (!p) {
            AdicionarErro(
                R, QStringLiteral("X800"),
                QStringLiteral("A mensagem da consulta não traz o grupo Prestador, onde a senha e a "
                               "frase secreta vão: nada foi enviado."));
            return;
        }
        const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
        // Unprefixed, as the city reads them: in the message's default namespace.
        p->AddChild(QStringLiteral("Senha"))->SetContent(e.WSSenha);
        p->AddChild(QStringLiteral("FraseSecreta"))->SetContent(e.WSFraseSecr);
        // The message is written again from the root element, so the text sent is the edited tree
        // and not the string that was parsed.
        R.ArquivoEnvio = QString::fromUtf8(doc.Root()->OuterXml());
    }
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

// --- own API -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSDigitalAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The base goes first because the assignments below replace values of its configuration.
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("|");
    g.Identificador = QStringLiteral("Id");
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    // Only these two services are switched on here; the others stay as the national configuration
    // left them.
    s.ConsultarSituacao = s.ConsultarLote = true;
    // The batch query is made by protocol, as PrepararPorProtocolo builds it, so the batch number
    // has no part in it.
    ConfigMsgDados.UsarNumLoteConsLote = false;
}

std::unique_ptr<TRUVeNFSeXWebservice>
TRUVeNFSeProviderISSDigitalAPIPropria::InstanciarClienteWebservice(TMetodo M) {
    // The three operations that travel as XML inside SOAP; the rest are national ones. So tmGerar
    // gets "text/xml" and tmEnviarEvento "application/json". The type is stored before the base
    // call, which creates the client.
    const bool xml =
        M == TMetodo::tmConsultarSituacao || M == TMetodo::tmConsultarLote || M == TMetodo::tmGerar;
    FMimeType = xml ? QStringLiteral("text/xml") : QStringLiteral("application/json");
    return TProvedorMunicipal::InstanciarClienteWebservice(M);
}

QString TRUVeNFSeProviderISSDigitalAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    // Other operations keep their message, and also the path and verb set when they were prepared.
    if (M != TMetodo::tmGerar && M != TMetodo::tmEnviarEvento)
        return AMensagem;
    const QString xml = nacional::semQuebras(AMensagem);
    FMethod = QStringLiteral("POST");
    if (M == TMetodo::tmGerar) {
        // An empty path posts to the configured address itself and drops the path an earlier event
        // may have left.
        FPath.clear();
        return xml;
    }
    // The key is one path segment: its own 50 digits only.
    if (!nacional::chaveValida(FChave))
        throw ERUVeDFeException(
            QStringLiteral("A chave de acesso da NFS-e do evento deve ter 50 dígitos: nada foi enviado."));
    FPath = QStringLiteral("/nfse/") + FChave + QStringLiteral("/eventos");
    // The service takes the event XML itself under the national member's name, neither compressed nor
    // encoded.
    TRUVeJSONObject j;
    // Going through the JSON object escapes the quotes of the XML attributes: Id="1" travels as
    // Id=\"1\" and is the same XML again once the JSON is read.
    j.AddPair(QStringLiteral("pedidoRegistroEventoXmlGZipB64"), xml);
    return j.ToJSON();
}

void TRUVeNFSeProviderISSDigitalAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    // The national checks and DPS, signed, one after the other without an enclosing element.
    TRUVeNFSeProviderPadraoNacional::PrepararEmite(R);
    // Set even when the national preparation added errors; the message text, in contrast, is
    // replaced only when there are none.
    FPath.clear();
    FMethod = QStringLiteral("POST");
    if (R.Erros().Count() > 0)
        return;
    // Each DPS without its declaration, which may only open a document.
    TNotasFiscais& notas = Owner().NotasFiscais();
    // Trimming each piece puts one DPS right against the next, as in
    // "<DPS>...</DPS><DPS>...</DPS>". The result has several roots, so it is not an XML document
    // as a whole, and ValidarMensagemSchema has to cut it up again.
    QString msg;
    for (int i = 0; i < notas.Count(); ++i)
        msg += RemoverDeclaracaoXml(notas[i]->XmlRps).trimmed();
    R.ArquivoEnvio = msg;
}

void TRUVeNFSeProviderISSDigitalAPIPropria::LerMensagensRetorno(No raiz, TNFSeWebserviceResponse& R,
                                                                const char* AListaTag,
                                                                const char* AMensagemTag) {
    namespace m = retornoAPI::mensagem;
    // Files one message under alerts or errors. A code with only a correction is kept; a
    // correction with neither code nor text is dropped.
    const auto adicionar = [&R](No n, const QString& codigo, const QString& textoMsg) {
        const QString corr = texto(n, m::correcao);
        if (codigo.isEmpty() && textoMsg.isEmpty())
            return;
        if (textoMsg.isEmpty() && corr.isEmpty())
            return; // a code alone says nothing
        // The code is searched for "L000" and not compared with it, so a longer code that contains
        // it is an alert too.
        abrasf2::adicionarMensagem(codigo.contains(QLatin1String("L000")) ? R.Alertas() : R.Erros(), codigo,
                                   textoMsg, corr);
    };
    if (No lista = filho(raiz, AListaTag)) {
        // The result may hold the list element itself, which the loop skips: the fallback below
        // reads it instead, because only there can "detalhe" stand in for the text.
        const std::vector<No> itens = abrasf2::mensagensDaLista(lista, AMensagemTag);
        bool algum = false;
        for (No x : itens)
            if (x != lista) {
                algum = true;
                adicionar(x, texto(x, m::codigo), texto(x, m::descricao));
            }
        // No message of its own inside the list, so the list element is read as one. An infRetorno
        // holding just a status has neither code nor text, and adicionar then adds nothing.
        if (!algum) {
            const QString d = texto(lista, m::descricao);
            adicionar(lista, texto(lista, m::codigo), d.isEmpty() ? texto(lista, m::detalhe) : d);
        }
    }
    // These go to the alerts whatever their code, and one without a description is left out even
    // if it has a correction.
    if (No alertas = filho(raiz, msg::ListaMensagemAlertaRetorno))
        for (No x : abrasf2::mensagensDaLista(alertas, AMensagemTag))
            if (!texto(x, m::descricao).isEmpty())
                abrasf2::adicionarMensagem(R.Alertas(), texto(x, m::codigo), texto(x, m::descricao),
                                           texto(x, m::correcao));
}

// On true, the caller can rely on doc.Root() being the element it asked for. The document is the
// caller's because the nodes read afterwards belong to it and must not outlive it.
bool TRUVeNFSeProviderISSDigitalAPIPropria::CarregarRetorno(TNFSeWebserviceResponse& R, TRUVeXmlDocument& doc,
                                                            const char* ARaiz) {
    const No raiz = RespostaXml(R, doc);
    if (!raiz)
        return false;
    if (raiz->LocalName() == QLatin1String(ARaiz))
        return true;
    // The service's "return" without its answer: empty, or something else.
    if (raiz->Content().trimmed().isEmpty())
        AdicionarErro(R, QStringLiteral("X201"), kSemResposta);
    else
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: a resposta não traz o elemento %1.").arg(QLatin1String(ARaiz)));
    return false;
}

// For the emission, R.ArquivoEnvio is lent to the base one DPS at a time, since the base checks
// whatever that field holds.
void TRUVeNFSeProviderISSDigitalAPIPropria::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmGerar) {
        TRUVeNFSeProviderPadraoNacional::ValidarMensagemSchema(R, M);
        return;
    }
    // The DPS go one after the other, without an element around them: each is held to the schema alone.
    const QString todas = R.ArquivoEnvio;
    const QString fim = QStringLiteral("</DPS>");
    // Each turn takes the text up to and including the next "</DPS>". For
    // "<DPS>a</DPS><DPS>b</DPS>" the first turn finds the tag at 6 and cuts 0 to 12, the second
    // finds it at 18 and cuts 12 to 24, which ends the loop. The first DPS with an error also ends
    // it.
    for (int i = 0; i < todas.size() && R.Erros().Count() == 0;) {
        const int f = todas.indexOf(fim, i);
        // Text after the last closing tag forms a final piece, so it is checked too and the loop
        // still ends.
        const int ate = f < 0 ? todas.size() : f + fim.size();
        R.ArquivoEnvio = todas.mid(i, ate - i);
        TRUVeNFSeProviderPadraoNacional::ValidarMensagemSchema(R, M);
        i = ate;
    }
    // Put back after an error as well; otherwise the response would keep only the last piece
    // checked.
    R.ArquivoEnvio = todas;
}

// Reads in two stages: messages, date, protocol and status come first, then the data of the note.
// An answer without "emissao" stops after the first stage, and a foreign DPS number throws there,
// so in both cases the first stage's values stay in R and none of the note's are set.
void TRUVeNFSeProviderISSDigitalAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    namespace r = retornoAPI::retornoNFSe;
    namespace em = r::emissao;
    TRUVeXmlDocument doc;
    if (!CarregarRetorno(R, doc, r::nome))
        return;
    Guardar(R, [&] {
        const No raiz = doc.Root();
        LerMensagensRetorno(raiz, R, r::erros, retornoAPI::mensagem::nome);
        const QString dh = texto(raiz, r::dhRecebimento);
        // Without a receipt date R.Data keeps its value, and no empty text reaches the conversion.
        if (!dh.isEmpty())
            R.Data = nacional::dataXml(dh, r::dhRecebimento.tagTexto());
        R.Protocolo = texto(raiz, r::protocolo);
        R.Situacao = texto(raiz, r::status);
        const No emissao = filho(raiz, em::nome);
        if (!emissao)
            return;
        // The match is by number alone, without the series; an answer that gives no number is not
        // compared.
        const QString numeroDps = texto(emissao, em::numeroDps);
        // What the answer says of a DPS this request did not send is not kept.
        if (!numeroDps.isEmpty() && !Owner().NotasFiscais().FindByRps(numeroDps))
            throw ERUVeDFeException(
                QStringLiteral("a resposta é da DPS número %1, que não foi enviada nesta emissão.")
                    .arg(numeroDps));
        R.idRps = texto(emissao, em::idDps);
        // The note is identified by its access key; its number goes to NumeroNota.
        R.idNota = texto(emissao, em::chaveAcesso);
        R.NumeroRps = numeroDps;
        R.SerieRps = texto(emissao, em::serieDps);
        R.NumeroNota = texto(emissao, em::numeroNotaFiscal);
        R.Link = texto(emissao, em::linkPdf);
    });
}

// Builds the request of both protocol queries, which differ only in the root element's name.
// Without a protocol it adds X101 and leaves the message, path and verb alone.
void TRUVeNFSeProviderISSDigitalAPIPropria::PrepararPorProtocolo(TNFSeWebserviceResponse& R,
                                                                 const QString& AProtocolo,
                                                                 const char* AElemento) {
    if (AProtocolo.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        return;
    }
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // Drops punctuation but keeps letters, so a CNPJ with letters survives: "12.ABC.345/01DE-35"
    // becomes "12ABC34501DE35".
    const auto letrasNumeros = [](const QString& s) {
        QString r;
        for (QChar c : s)
            if (c.isLetterOrNumber())
                r += c;
        return r;
    };
    TRUVeXmlDocument doc(QLatin1String(AElemento), QString::fromLatin1(nacional::kNameSpaceNacional));
    TRUVeXmlNode* raiz = doc.Root();
    raiz->AddChild(QStringLiteral("CNPJ"))->SetContent(letrasNumeros(e.CNPJ));
    raiz->AddChild(QStringLiteral("IM"))->SetContent(letrasNumeros(e.InscMun));
    raiz->AddChild(QStringLiteral("Protocolo"))->SetContent(AProtocolo);
    R.ArquivoEnvio = QString::fromUtf8(raiz->OuterXml());
    // An event sent earlier through this provider leaves its own path behind; the queries go to
    // the address itself.
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

void TRUVeNFSeProviderISSDigitalAPIPropria::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    PrepararPorProtocolo(R, R.Protocolo, "ConsultarStatusDps");
}

void TRUVeNFSeProviderISSDigitalAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    PrepararPorProtocolo(R, R.Protocolo, "ConsultarDps");
}

// Reads the answer of both protocol queries. If the root is not the expected one it returns early,
// with the error added and Situacao and Sucesso untouched.
void TRUVeNFSeProviderISSDigitalAPIPropria::LerStatus(TNFSeWebserviceResponse& R) {
    namespace r = retornoAPI::retornoRTC;
    TRUVeXmlDocument doc;
    if (!CarregarRetorno(R, doc, r::nome))
        return;
    Guardar(R, [&] {
        const No raiz = doc.Root();
        // infRetorno is passed as the message list, so its "erro" children are read or, without
        // them, its own code and text.
        LerMensagensRetorno(raiz, R, r::infRetorno::nome, retornoAPI::mensagem::nome);
        if (const No inf = filho(raiz, r::infRetorno::nome))
            R.Situacao = texto(inf, r::infRetorno::status);
        // Only errors count against success: an answer with nothing but an "L000" message is still
        // a success.
        R.Sucesso = R.Erros().Count() == 0;
    });
}

void TRUVeNFSeProviderISSDigitalAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    LerStatus(R);
}

// Takes just the messages and the status from the answer; no note is loaded from it.
void TRUVeNFSeProviderISSDigitalAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerStatus(R);
}

} // namespace providers

} // namespace talvex::nfse
