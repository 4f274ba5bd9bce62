// Fiorilli's own API: the national DPS in the vendor's namespace over SOAP, the national operations as JSON.

#include "components/ruve_json.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/c14n_exclusiva.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fiorilli.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Used both for a list with no notes and for a note that cannot be stored.
const QString kSemNFSe = QStringLiteral("Não foi retornado nenhuma NFSe.");

// The vendor's message list, and the DPS each message names beside its correction.
namespace retFiorilli {
inline constexpr char ListaMensagens[] = "ListaMensagens";
inline constexpr char Mensagem[] = "Mensagem";
inline constexpr campos::retorno::CampoRetorno IdDPS{
    {"#4", "IdDPS", TRUVeTipoCampo::tcStr, 1, 45, 0, 1, "Identificação da DPS da mensagem"}};
} // namespace retFiorilli

// The issuer's document as the service takes it: its letters and digits.
QString documento(const QString& d) {
    // Letters are kept on purpose, for alphanumeric documents: "12.ABC.345/0001-00" becomes
    // "12ABC345000100". Dots, slashes, dashes and blanks go.
    QString r;
    for (QChar c : d)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

// The prefix "fio" is not declared here; the result is valid only inside a root that declares it,
// as the batch query's does.
QString elementoFio(const char* nome, const QString& texto) {
    return providers::abrasf2::el(QStringLiteral("fio:"), QLatin1String(nome), EscaparTextoXml(texto));
}

} // namespace

// --- writer -------------------------------------------------------------------------------------------

bool TNFSeW_FiorilliAPIPropria::GerarXml() {
    // Alerts and document are emptied first, so that writing the same note again does not carry
    // over what the previous run left.
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    FpVersao = VersaoNFSeParaTexto(VersaoNFSe);
    // The root in the namespace of the batch element (the vendor's), infDPS in the national one.
    Document().SetRoot(GerarDPS());
    return true;
}

TNFSeW_FiorilliAPIPropria::No TNFSeW_FiorilliAPIPropria::GerarInfDPS() {
    // The limit counts characters of the trimmed number: 14 pass, 15 are refused.
    const QString numero = NFSe->IdentificacaoRps.Numero.trimmed();
    if (numero.size() > 14)
        recusar(QStringLiteral("infDPS/nDPS"),
                QStringLiteral("o número \"%1\" passa de 14 dígitos, o máximo que o provedor aceita.")
                    .arg(numero));
    // dhEmi is the note's own emission, never the RPS's: the RPS date is out of the way while the group is
    // written, and back afterwards.
    struct Rps {
        // The destructor puts the date back even when writing the group throws, so the caller's
        // note never keeps an empty RPS date.
        TNFSe& n;
        QDateTime data;
        ~Rps() { n.DataEmissaoRps = data; }
    } rps{*NFSe, NFSe->DataEmissaoRps};
    // Has to come after the guard took its copy; the other way round, an empty date would be
    // "restored".
    NFSe->DataEmissaoRps = QDateTime();
    No inf = TNFSeW_PadraoNacional::GerarInfDPS();
    // This is the namespace the provider's configuration gives to the RPS alone. When it is empty
    // the node keeps the one the base gave it.
    const QString ns = Provider().GetConfigMsgDados().XmlRps.xmlns;
    if (!ns.isEmpty())
        inf->SetNamespace(ns);
    return inf;
}

namespace providers {

using namespace abrasf2;
namespace mun = campos::municipal;
namespace nn = campos::retorno::notaNacional;
using No = const TRUVeXmlNode*;

void TRUVeNFSeProviderFiorilliAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    // Either source is enough to switch signing off. The result is kept because ConfigAssinar.Rps
    // is set to true below regardless, and emission looks at this field first.
    FNaoAssinar = g.Params().ParamTemValor(QStringLiteral("Assinar"), QStringLiteral("NaoAssinar")) ||
                  ConfigAssinar.Assinaturas == TAssinaturas::taNaoAssinar;
    g.QuebradeLinha = QStringLiteral("|");
    // XML is the resting state of the four formats; an event changes them to JSON only while it
    // runs.
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaXml;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = true;
    // Every message in the vendor's namespace (the DPS root with them), infDPS in the national one.
    const bool hom = AConfiguracoes.WebServices().AmbienteCodigo() == 2;
    DefinirTodosNameSpaces(
        (hom ? ConfigWebServices.Homologacao() : ConfigWebServices.Producao()).XMLNameSpace);
    // Set after the general assignment above, so that the national namespace stands for the DPS
    // content whatever that assignment gave it.
    ConfigMsgDados.XmlRps.xmlns = QString::fromLatin1(nacional::kNameSpaceNacional);
    ConfigAssinar.Rps = true;
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderFiorilliAPIPropria::NameSpaceFiorilli(TNFSeWebserviceResponse& R) {
    // The batch's namespace stands for all the vendor's messages, since configuration gave them
    // the same one. The error names the key of the environment in use, so that the right entry of
    // the table gets filled in.
    const QString ns = ConfigMsgDados.LoteRps.xmlns;
    if (ns.isEmpty()) {
        const bool hom = Owner().Configuracoes().WebServices().AmbienteCodigo() == 2;
        AdicionarErro(R, QStringLiteral("X010"),
                      QStringLiteral("O espaço de nomes do provedor não está na tabela de cidades (%1); "
                                     "informe-o na tabela da cidade.")
                          .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, hom)));
    }
    return ns;
}

std::unique_ptr<TRUVeNFSeXWebservice>
TRUVeNFSeProviderFiorilliAPIPropria::InstanciarClienteWebservice(TMetodo M) {
    // These four methods go out as SOAP and all others as JSON. A new SOAP operation needs its
    // case here, or it is sent with the JSON content type.
    switch (M) {
    case TMetodo::tmRecepcionar:
    case TMetodo::tmConsultarLote:
    case TMetodo::tmGerar:
    case TMetodo::tmRecepcionarSincrono:
        FMimeType = QStringLiteral("text/xml; charset=utf-8");
        break;
    default:
        FMimeType = QStringLiteral("application/json");
        break;
    }
    return TProvedorMunicipal::InstanciarClienteWebservice(M);
}

QString TRUVeNFSeProviderFiorilliAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    // Line breaks are removed for every method, before an event is compressed, so the compressed
    // bytes are those of the text without breaks.
    const QString m = nacional::semQuebras(AMensagem);
    if (M != TMetodo::tmEnviarEvento)
        return m;
    // The key was held to its national form before the request was built: it stays one path segment.
    TRUVeJSONObject j;
    // The event's UTF-8 bytes are gzipped and then put in base64, because a JSON string cannot
    // hold raw bytes.
    j.AddPair(QStringLiteral("pedidoRegistroEventoXmlGZipB64"),
              QString::fromLatin1(DFeCompactarGzip(m.toUtf8()).toBase64()));
    // Path and verb stay in the provider after the event; operations that need others set them
    // again themselves.
    FPath = QStringLiteral("/nfse/") + FChave + QStringLiteral("/eventos");
    FMethod = QStringLiteral("POST");
    return j.ToJSON();
}

// --- emission -----------------------------------------------------------------------------------------

void TRUVeNFSeProviderFiorilliAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    // An earlier event may have left its own path here.
    FPath.clear();
    FMethod = QStringLiteral("POST");
    TNotasFiscais& N = Owner().NotasFiscais();
    // The namespace is checked too, so that every fault is named at once.
    nacional::conferirQuantidadeDps(R, N.Count());
    const QString ns = NameSpaceFiorilli(R);
    if (R.Erros().Count() > 0)
        return;
    // With signing off for the city, assinarDps is not even asked. When signing is on, the answer
    // holds for all the notes of this message.
    const bool assinar = !FNaoAssinar && nacional::assinarDps(R, ConfigAssinar);
    // The vendor verifies under exclusive canonicalisation: for these signatures only.
    const abrasf::TC14NExclusiva exclusiva(Owner().SSL());
    // Gathers one DPS per note, in the order of the list. If any of them throws, the error is
    // added and ArquivoEnvio is not filled, so no partial batch is prepared.
    QString lista;
    try {
        for (int i = 0; i < N.Count(); ++i)
            lista += RpsDaMensagem(*N[i], assinar, QString(),
                                   [](const QString& x) { return nacional::semQuebras(x); });
    } catch (const std::exception& e) {
        AdicionarErro(R, QStringLiteral("X801"),
                      QStringLiteral("Erro ao Assinar: ") + QString::fromUtf8(e.what()));
        return;
    }
    // A single emission sends the DPS itself, with no batch element around it; the number, issuer
    // and count below belong to the batch form only.
    if (R.ModoEnvio == TmodoEnvio::meUnitario) {
        R.ArquivoEnvio = lista;
        return;
    }
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const auto nfse = [](const char* nome, const QString& texto) {
        return abrasf2::el(QStringLiteral("nfse:"), QLatin1String(nome), EscaparTextoXml(texto));
    };
    // The prefix declared on the root covers the elements inside it. QuantidadeDps agrees with the
    // list because the loop above added exactly one DPS for each note counted.
    R.ArquivoEnvio = QStringLiteral("<nfse:LoteDps") + DeclaracaoNameSpace(ns, QStringLiteral("nfse")) +
                     QLatin1Char('>') + nfse("NumeroLote", R.NumeroLote) + nfse("CNPJ", documento(e.CNPJ)) +
                     nfse("IM", e.InscMun) + nfse("QuantidadeDps", QString::number(N.Count())) +
                     QStringLiteral("<nfse:ListaDps>") + lista +
                     QStringLiteral("</nfse:ListaDps></nfse:LoteDps>");
}

// Common path of the emission and batch query answers: parse, read the messages, then let ALer
// take what is particular to the operation. The messages come first so that ALer can already see
// whether the city reported errors.
void TRUVeNFSeProviderFiorilliAPIPropria::LerRetornoFiorilli(TNFSeWebserviceResponse& R,
                                                             const std::function<void(No)>& ALer) {
    TRUVeXmlDocument doc;
    // Without a document there is no root, so neither the messages nor ALer run.
    if (!RespostaXml(R, doc))
        return;
    Guardar(R, [&] {
        const No raiz = doc.Root();
        LerMensagensRetorno(raiz, R, retFiorilli::ListaMensagens, retFiorilli::Mensagem);
        ALer(raiz);
    });
    // Counted after ALer, so an error it adds also denies success. Alerts do not count.
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderFiorilliAPIPropria::LerMensagensRetorno(No ANo, TNFSeWebserviceResponse& R,
                                                              const char* AListaTag,
                                                              const char* AMensagemTag) {
    if (No lista = filho(ANo, AListaTag))
        for (No m : abrasf2::mensagensDaLista(lista, AMensagemTag)) {
            // Both are read before deciding, because a message may come with only one of them: a
            // text without a code is still kept.
            const QString codigo = texto(m, msg::MensagemRetorno::Codigo),
                          msg = texto(m, msg::MensagemRetorno::Mensagem);
            // The correction names the DPS it is about; the blank between them alone is no correction.
            const QString corr =
                (texto(m, msg::MensagemRetorno::Correcao) + QLatin1Char(' ') + texto(m, retFiorilli::IdDPS))
                    .trimmed();
            // A code with no text is kept if it has a correction, and the DPS identifier alone
            // counts as one: code "E1" with only IdDPS "DPS1" is reported with "DPS1" as its
            // correction. "E1" alone is dropped, and so is a correction with neither code nor
            // text.
            if ((codigo.isEmpty() && msg.isEmpty()) || (msg.isEmpty() && corr.isEmpty()))
                continue;
            // The test is "contains", not equality, so "L000" with something around it is an alert
            // as well. A message with no code goes to the errors.
            abrasf2::adicionarMensagem(codigo.contains(QLatin1String("L000")) ? R.Alertas() : R.Erros(),
                                       codigo, msg, corr);
        }
    // The second list holds alerts only, and here the text is required: a code or correction
    // without one is skipped.
    if (No alertas = filho(ANo, msg::ListaMensagemAlertaRetorno))
        for (No m : abrasf2::mensagensDaLista(alertas, AMensagemTag))
            if (!texto(m, mun::mensagem).isEmpty())
                abrasf2::adicionarMensagem(R.Alertas(), texto(m, mun::codigo), texto(m, mun::mensagem),
                                           texto(m, mun::correcao));
}

void TRUVeNFSeProviderFiorilliAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetornoFiorilli(R, [&](No raiz) {
        // These fields are read even when the answer brought errors. The protocol is the one a
        // later batch query has to give back.
        R.Data =
            abrasf2::data(raiz, abrasf2::recibo::DataRecebimento, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
        R.Protocolo = texto(raiz, mun::protocolo);
        R.Situacao = texto(raiz, nota::Rps::Status);
    });
}

// --- batch query --------------------------------------------------------------------------------------

void TRUVeNFSeProviderFiorilliAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    FPath.clear();
    FMethod = QStringLiteral("POST");
    // Without a protocol there is nothing to ask for, so the query ends here, before the namespace
    // is looked at.
    if (R.Protocolo.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        return;
    }
    const QString ns = NameSpaceFiorilli(R);
    // NameSpaceFiorilli has already added the error, so returning is enough.
    if (ns.isEmpty())
        return;
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    // The document is stripped before it is measured: 14 characters choose "CNPJ" and any other
    // length "CPF". With its punctuation a CNPJ has 18 characters and would be taken for a CPF.
    const QString d = documento(e.CNPJ);
    R.ArquivoEnvio = QStringLiteral("<fio:ConsultarLoteDpsEnvio") +
                     DeclaracaoNameSpace(ns, QStringLiteral("fio")) + QLatin1Char('>') +
                     elementoFio(d.size() == 14 ? "CNPJ" : "CPF", d) + elementoFio("IM", e.InscMun) +
                     elementoFio("Protocolo", R.Protocolo) + QStringLiteral("</fio:ConsultarLoteDpsEnvio>");
}

bool TRUVeNFSeProviderFiorilliAPIPropria::ArmazenarNFSeRetornada(No inf, No nfse,
                                                                 TNFSeWebserviceResponse& R) {
    const No declaracao = filho(inf, nota::DeclaracaoPrestacaoServico, nota::Rps::nome);
    const No infDecl = filho(declaracao, nota::InfDeclaracaoPrestacaoServico);
    // Tested before anything is written, so that a refused note leaves no half-filled summary
    // behind.
    if (!infDecl)
        return false;
    const No id = filho(filho(infDecl, nota::Rps::nome), nota::IdentificacaoRps::nome);
    const QString numero = texto(inf, nn::infNFSe::nNFSe);
    // The verification code is taken from the digits of the Id attribute: "NFS123" gives "123".
    // With no attribute it is empty.
    const TRUVeXmlAttribute* a = inf->Attributes().Items(QString::fromLatin1(nn::infNFSe::Id));
    const QString verificacao = talvex::text::onlyDigits(a ? a->Content() : QString());
    const QDateTime dh = abrasf2::data(inf, nn::infNFSe::dhProc, TRUVeTipoCampo::tcDatHor, FusoDaCidade());
    const QString rps = texto(id, nota::IdentificacaoRps::Numero),
                  serie = texto(id, nota::IdentificacaoRps::Serie);
    // Each note gets a summary of its own, while the fields of the response are overwritten each
    // time: after a batch of three they hold the third note's values.
    TNFSeResumoCollectionItem* item = R.Resumos().Add();
    item->NumeroNota = numero;
    item->Data = dh;
    item->CodigoVerificacao = verificacao;
    item->NumeroRps = rps;
    item->SerieRps = serie;
    R.NumeroNota = numero;
    R.CodigoVerificacao = verificacao;
    R.NumeroRps = rps;
    R.SerieRps = serie;
    TNotasFiscais& notas = Owner().NotasFiscais();
    // An RPS number that is empty, zero or not a number converts to 0, and the search then goes by
    // the NFSe number.
    TNotaFiscal* nota = rps.toLongLong() > 0 ? notas.FindByRps(rps) : notas.FindByNFSe(numero);
    // The search may have found nothing, so from here on the pointer AtribuirXmlNFSe returns is
    // the one to use.
    nota = AtribuirXmlNFSe(nota, nfse);
    // When no note results, the summary remains without file name and link, and the function still
    // returns true.
    if (nota) {
        GravarArquivoNFSe(*nota);
        item->NomeArq = nota->NomeArq;
        item->Link = nota->NFSe().Link;
        R.Link = nota->NFSe().Link;
    }
    return true;
}

void TRUVeNFSeProviderFiorilliAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerRetornoFiorilli(R, [&](No raiz) {
        R.Situacao = texto(raiz, lote::ConsultarSituacaoLoteRpsResposta::Situacao);
        // Success is settled here too, because LerRetornoFiorilli sets it only after this function
        // ends. With errors from the city the status is kept and the list is not looked for.
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        const No lista = filho(raiz, nota::ListaNfse);
        if (!lista) {
            AdicionarErro(R, QStringLiteral("X202"),
                          QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            return;
        }
        // The search ignores the namespace, so the notes are found whichever one the answer puts
        // them in.
        const auto notas = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nn::NFSe));
        if (notas.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), kSemNFSe);
            return;
        }
        for (const TRUVeXmlNode* n : notas) {
            const No inf = filho(n, nn::infNFSe::nome);
            // The first note that cannot be stored ends the reading. If it is the second of three,
            // the first stays stored, the third is not read, and the error added makes the whole
            // query unsuccessful.
            if (!inf || !ArmazenarNFSeRetornada(inf, n, R)) {
                AdicionarErro(R, QStringLiteral("X203"), kSemNFSe);
                return;
            }
            // Replaces the status read from the answer as soon as one note has been stored.
            R.Situacao = QStringLiteral("4");
        }
    });
}

// --- events -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderFiorilliAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // Changes settings shared with the other operations, and only EnviarEvento puts them back;
    // called on its own, this would leave the provider in JSON.
    TConfigGeral& g = ConfigGeral;
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        TFormatoArq::tfaJson;
    ConfigMsgDados.EnviarEvento.xmlns = QString::fromLatin1(nacional::kNameSpaceNacional);
    ConfigWebServices.VersaoAtrib = QStringLiteral("1.01");
    // Runs last, so that the base prepares the event under the format, namespace and version set
    // above.
    TRUVeNFSeProviderPadraoNacional::PrepararEnviarEvento(R);
}

void TRUVeNFSeProviderFiorilliAPIPropria::EnviarEvento() {
    // What the event changes is put back as it was, however the operation ends.
    struct Restaurar {
        // The values are given by position, and the four formats have the same type: reordering
        // these members without reordering the initialiser below would still compile and would
        // restore the wrong ones.
        TRUVeNFSeProviderFiorilliAPIPropria& p;
        TFormatoArq envio, retorno, envioSoap, retornoSoap;
        QString nameSpace, versao;
        ~Restaurar() {
            TConfigGeral& g = p.ConfigGeral;
            g.FormatoArqEnvio = envio;
            g.FormatoArqRetorno = retorno;
            g.FormatoArqEnvioSoap = envioSoap;
            g.FormatoArqRetornoSoap = retornoSoap;
            p.ConfigMsgDados.EnviarEvento.xmlns = nameSpace;
            p.ConfigWebServices.VersaoAtrib = versao;
        }
    } r{*this,
        ConfigGeral.FormatoArqEnvio,
        ConfigGeral.FormatoArqRetorno,
        ConfigGeral.FormatoArqEnvioSoap,
        ConfigGeral.FormatoArqRetornoSoap,
        ConfigMsgDados.EnviarEvento.xmlns,
        ConfigWebServices.VersaoAtrib};
    // The guard is still alive during this call and acts when the function is left, by return or
    // by exception.
    TRUVeNFSeProviderPadraoNacional::EnviarEvento();
}

} // namespace providers

} // namespace talvex::nfse
