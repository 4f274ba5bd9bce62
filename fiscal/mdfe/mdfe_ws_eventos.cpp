/*
 * Rebuilds the caller's events into a separate request, signs it, validates it against two schemas
 * and, once accepted, pairs each event with its answer and assembles the processed event text.
 * DefinirURL must run before DefinirDadosMsg, because it sets the environment written into the
 * events. The identifiers generated for the request go back into FEvento, where TratarResposta
 * takes the file names from. Distribution leaves reading and storing to its base class and
 * supplies only the naming and folder rules, while free sending passes on the caller's own text
 * after checking the address scheme.
 */
#include "fiscal/dfe/campos_distdfe.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/distdfe_arquivos.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/campos_ide.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/mdfe_ws_texto.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

using namespace RUVeMDFeConversao;
using namespace RUVeEventoMDFe;

// Events of a manifest, the distribution of documents to a CNPJ or CPF, and the free sending of a message
// the caller made.

namespace RUVeMDFeWebServices {

namespace {

// The detail element and schema of each event type the program sends.
struct Detalhe {
    TRUVeTipoEvento tipo;
    // Serves both to find the detail inside the signed message and to write its tag again for
    // validation, so it must match the generated element letter for letter.
    const char* elemento;
    TSchemaMDFe schema;
};
// A new event type needs an entry here and a case in copiarDetalhe: without the entry it has no
// schema, and without the case its detail goes out empty.
constexpr Detalhe kDetalhes[] = {
    {TRUVeTipoEvento::teCancelamento, "evCancMDFe", TSchemaMDFe::schevCancMDFe},
    {TRUVeTipoEvento::teEncerramento, "evEncMDFe", TSchemaMDFe::schevEncMDFe},
    {TRUVeTipoEvento::teInclusaoCondutor, "evIncCondutorMDFe", TSchemaMDFe::schevIncCondutorMDFe},
    {TRUVeTipoEvento::teInclusaoDFe, "evIncDFeMDFe", TSchemaMDFe::schevInclusaoDFeMDFe},
    {TRUVeTipoEvento::tePagamentoOperacao, "evPagtoOperMDFe", TSchemaMDFe::schevPagtoOperMDFe},
    {TRUVeTipoEvento::teConfirmaServMDFe, "evConfirmaServMDFe", TSchemaMDFe::schevConfirmaServMDFe},
    {TRUVeTipoEvento::teAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe",
     TSchemaMDFe::schevAlteracaoPagtoServMDFe},
};

// The pointer leads into the constant table, so it stays valid for the whole run. An unlisted type
// gives nullptr.
const Detalhe* detalheDe(TRUVeTipoEvento tipo) {
    for (const Detalhe& d : kDetalhes)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

// Copies field by field into an item the caller has just created; a field added to the payment
// must be added here to reach the request.
void copiarPagamento(const RUVeMDFe::TinfPagCollectionItem& de, RUVeMDFe::TinfPagCollectionItem& para) {
    para.xNome = de.xNome;
    para.idEstrangeiro = de.idEstrangeiro;
    para.CNPJCPF = de.CNPJCPF;
    para.Comp.Assign(de.Comp);
    para.vContrato = de.vContrato;
    para.indAltoDesemp = de.indAltoDesemp;
    para.indPag = de.indPag;
    para.vAdiant = de.vAdiant;
    para.indAntecipaAdiant = de.indAntecipaAdiant;
    para.tpAntecip = de.tpAntecip;
    // Instalments belong to a payment in instalments only.
    if (de.indPag == RUVeMDFeConversao::TIndPag::ipPrazo)
        para.infPrazo.Assign(de.infPrazo);
    para.infBanc = de.infBanc;
}

// What the request of each type carries of the caller's detail.
void copiarDetalhe(const TInfEvento& de, TInfEvento& para) {
    const TDetEvento& d = de.detEvento;
    TDetEvento& p = para.detEvento;
    using E = TRUVeTipoEvento;
    // Selects by type, so detail fields the caller filled for another kind of event do not reach
    // the request. A closing, for example, takes nProt, dtEnc, cUF, cMun and indEncPorTerceiro,
    // and a justification left in xJust is dropped.
    switch (de.tpEvento) {
    case E::teCancelamento:
        p.nProt = d.nProt;
        p.xJust = d.xJust;
        break;
    case E::teEncerramento:
        p.nProt = d.nProt;
        p.dtEnc = d.dtEnc;
        p.cUF = d.cUF;
        p.cMun = d.cMun;
        p.indEncPorTerceiro = d.indEncPorTerceiro;
        break;
    case E::teInclusaoCondutor:
        p.xNome = d.xNome;
        p.CPF = d.CPF;
        break;
    case E::teInclusaoDFe:
        p.nProt = d.nProt;
        p.cMunCarrega = d.cMunCarrega;
        p.xMunCarrega = d.xMunCarrega;
        p.infDoc.Assign(d.infDoc);
        break;
    case E::tePagamentoOperacao:
        p.nProt = d.nProt;
        p.infViagens = d.infViagens;
        // Every payment is copied in its original order, each into a new item of the request.
        for (int i = 0; i < d.infPag.Count(); ++i)
            copiarPagamento(*d.infPag[i], *p.infPag.New());
        break;
    case E::teConfirmaServMDFe:
        p.nProt = d.nProt;
        break;
    case E::teAlteracaoPagtoServMDFe:
        p.nProt = d.nProt;
        // This type takes a single payment, the first; the test keeps an empty list from being
        // indexed.
        if (d.infPag.Count() > 0)
            copiarPagamento(*d.infPag[0], *p.infPag.New());
        break;
    // Other types still get their identification copied by the caller, but no detail.
    default:
        break;
    }
}

// What the distribution reads of a full manifest for its summary.
constexpr talvex::dfe::campos::DocumentoDistribuido kDocumentoDistribuido{
    &talvex::mdfe::campos::ide::dhEmi,
    nullptr,
    nullptr,
    &talvex::mdfe::campos::emitente::CNPJ,
    &talvex::mdfe::campos::emitente::CPF,
    &talvex::mdfe::campos::emitente::xNome,
    &talvex::mdfe::campos::emitente::IE,
    nullptr,
    nullptr};

} // namespace

// Gives schErro for a type missing from the table, so callers have a value to test instead of a
// null pointer.
TSchemaMDFe schemaDoEvento(TRUVeTipoEvento ATipo) {
    const Detalhe* det = detalheDe(ATipo);
    return det ? det->schema : TSchemaMDFe::schErro;
}

// --- events ---

TMDFeEnvEvento::TMDFeEnvEvento(TRUVeMDFe* AOwner, TEventoMDFe& AEvento)
    : ServicoDeEvento(AOwner, Identidade{"TMDFeEnvEvento", TStatusRUVeMDFe::stMDFeEvento,
                                         TLayOutMDFe::LayMDFeEvento, "ped-eve", "eve"}),
      FEvento(AEvento) {}

TMDFeEnvEvento::~TMDFeEnvEvento() = default;

void TMDFeEnvEvento::Clear() {
    ServicoDeEvento::Clear();
    FCNPJ.clear();
}

// The first event decides environment and address for the whole batch. For an empty batch the
// configured state is used and FTpAmb keeps its value.
void TMDFeEnvEvento::DefinirURL() {
    FPLayout = TLayOutMDFe::LayMDFeEvento;
    QString uf = ConfiguracoesDaFamilia().WebServices().UF();
    if (FEvento.Evento.Count() > 0) {
        const TInfEvento& e = FEvento.Evento[0]->InfEvento;
        FCNPJ = e.CNPJCPF;
        FTpAmb = e.tpAmb;
        // The state is read from the manifest's key, not from the configuration: a key beginning
        // with 35 is sent to the address for code 35. Non-digits are stripped first so a prefix
        // cannot shift those two positions.
        uf = RUVeDFeConversao::CodigoParaUF(talvex::dfe::onlyDigits(e.chMDFe).left(2).toInt());
    }
    LerEndereco(uf, FTpAmb, VersaoMDFeToDbl(ConfiguracoesDaFamilia().Geral().VersaoDF));
}

void TMDFeEnvEvento::DefinirServicoEAction() {
    DefinirServico("MDFeRecepcaoEvento", "/mdfeRecepcaoEvento");
}

// Works on a copy called pedido, so the caller's events stay unchanged until the identifiers are
// returned at the end. The order matters: generate, sign, validate, and only then hand back the
// identifiers.
void TMDFeEnvEvento::DefinirDadosMsg() {
    TEventoMDFe pedido;
    pedido.idLote = idLote;
    for (int i = 0; i < FEvento.Evento.Count(); ++i) {
        const TInfEvento& de = FEvento.Evento[i]->InfEvento;
        TInfEvento& para = pedido.Evento.New()->InfEvento;
        // The identifier is written anew from the key; the environment is the service's.
        para.copiarIdentificacao(de);
        para.tpAmb = FTpAmb;
        para.CNPJCPF = de.CNPJCPF;
        para.chMDFe = de.chMDFe;
        copiarDetalhe(de, para);
    }
    // The code below reads the first event by index, so an empty batch has to be stopped here.
    if (pedido.Evento.Count() == 0)
        GerarException(talvex::dfe::evento::semEventosNoLote());
    pedido.Versao = VersaoServico;
    pedido.TimeZoneConf = ConfiguracoesDaFamilia().WebServices().TimeZoneConf;
    // The writer options and the time zone must be in place before GerarXml, which produces the
    // text to be signed.
    CopiarOpcoesParaWriter(pedido.Opcoes());
    pedido.GerarXml();

    AssinarXML(talvex::dfe::semDeclaracao(pedido.XmlEnvio), QStringLiteral("eventoMDFe"),
               QStringLiteral("infEvento"), QStringLiteral("Falha ao assinar o Envio de Evento "));
    // The signed text may carry a declaration again, and it has to go because the message is
    // embedded in an envelope.
    DadosMsg = talvex::dfe::semDeclaracao(DadosMsg);

    const TRUVeTipoEvento tipo = pedido.Evento[0]->InfEvento.tpEvento;
    const Detalhe* det = detalheDe(tipo);
    // The general event schema and the schema of the particular detail are separate, so the detail
    // is lifted out of the signed message and made into a small document of its own.
    QString detalhe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (det) {
        const QString tag = QLatin1String(det->elemento);
        const QString el = texto::elemento(DadosMsg, tag);
        const qsizetype abre = el.indexOf(QLatin1Char('>'));
        // The closing tag is as long as its name plus 3 characters for "</" and ">". For
        // evCancMDFe, of 10 letters, 13 are cut from the end, and the start is cut just after the
        // first ">".
        const QString corpo = el.mid(abre + 1, el.size() - abre - 1 - tag.size() - 3).trimmed();
        // The namespace is written on the tag because, once taken out, the detail no longer
        // inherits it from the enclosing event.
        detalhe += QLatin1Char('<') + tag + QStringLiteral(" xmlns=\"") +
                   QLatin1String(RUVeMDFe::kNamespaceMDFe) + QStringLiteral("\">") + corpo +
                   QStringLiteral("</") + tag + QLatin1Char('>');
    }
    Msg.clear();
    const double versao = VersaoServico.toDouble();
    QString erro;
    TRUVeMDFe& c = *Dono();
    bool valido = c.SSL().Validar(DadosMsg, c.GerarNomeArqSchema(TLayOutMDFe::LayMDFeEvento, versao), erro);
    // The detail is checked only if the whole message passed, so erro holds the text of the first
    // check that failed.
    if (valido)
        valido = c.SSL().Validar(detalhe, c.GerarNomeArqSchemaEvento(schemaDoEvento(tipo), versao), erro);
    if (!valido)
        throw ERUVeMDFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
    // Reached only after validation. TratarResposta builds the file name from this identifier, so
    // the step cannot be dropped.
    for (int i = 0; i < FEvento.Evento.Count() && i < pedido.Evento.Count(); ++i)
        FEvento.Evento[i]->InfEvento.Id = pedido.Evento[i]->InfEvento.Id;
}

// Reads the answer, stops unless the batch status is 135 or 136, then goes through the caller's
// events and records for each one its result and the processed XML.
bool TMDFeEnvEvento::TratarResposta() {
    FEvento.idLote = idLote;
    LerRetWS({QStringLiteral("mdfeRecepcaoEventoResult")});
    // Read as it came: escaped text in the answer stays text.
    FEventoRetorno = std::make_unique<TRetEventoMDFe>();
    FEventoRetorno->XmlRetorno = RetWS;
    if (!FEventoRetorno->LerXml())
        RespostaIlegivel(FEventoRetorno->Erro());
    lerCabecalho();
    Msg = FxMotivo;
    if (FcStat != 135 && FcStat != 136)
        return false;

    const QString V = Dono()->LerVersaoDeParams(TLayOutMDFe::LayMDFeEvento);
    const QString infPedido = texto::elemento(DadosMsg, QStringLiteral("infEvento"));
    const QString assinatura = texto::elemento(DadosMsg, QStringLiteral("Signature"));
    TArquivosConfMDFe& arq = ConfiguracoesDaFamilia().Arquivos();
    for (int i = 0; i < FEvento.Evento.Count(); ++i) {
        TInfEventoCollectionItem& ev = *FEvento.Evento[i];
        TRetInfEvento* item = nullptr;
        for (int j = 0; j < FEventoRetorno->retEvento.Count() && !item; ++j)
            if (FEventoRetorno->retEvento[j]->RetInfEvento.chMDFe == ev.InfEvento.chMDFe)
                item = &FEventoRetorno->retEvento[j]->RetInfEvento;
        // An event with no answer for its key is passed over: no result is registered and no file
        // is written for it.
        if (!item)
            continue;
        ev.RetInfEvento.registrar(*item);
        QString infResposta = texto::elemento(RetWS, QStringLiteral("infEvento"));
        // Uses the text cut from the answer, and falls back on the XML kept by the parsed item.
        // The item's XML is replaced further down, so it must be read before that.
        if (infResposta.isEmpty())
            infResposta = item->XML;
        const QString texto =
            QStringLiteral("<procEventoMDFe versao=\"") + V + QStringLiteral("\" xmlns=\"") +
            QLatin1String(RUVeMDFe::kNamespaceMDFe) + QStringLiteral("\"><eventoMDFe versao=\"") + V +
            QStringLiteral("\">") + infPedido + assinatura +
            QStringLiteral("</eventoMDFe><retEventoMDFe versao=\"") + V + QStringLiteral("\">") +
            infResposta + QStringLiteral("</retEventoMDFe></procEventoMDFe>");
        if (arq.SalvarEvento) {
            const QString pasta = arq.GetPathEvento(FEvento.Evento[0]->InfEvento.tpEvento,
                                                    talvex::dfe::onlyDigits(ev.InfEvento.CNPJCPF), QString(),
                                                    QDateTime::currentDateTime());
            // The letters in front of the identifier are dropped, leaving digits and the suffix:
            // ID110111 and so on becomes 110111 and so on.
            const QString nome =
                talvex::dfe::onlyDigits(ev.InfEvento.Id) + QStringLiteral("-procEventoMDFe.xml");
            // The path is recorded only when the write succeeded, so a filled NomeArquivo points
            // to a file that was written.
            if (Dono()->Gravar(nome, texto.toUtf8(), pasta)) {
                const QString completo = QDir(pasta).filePath(nome);
                item->NomeArquivo = completo;
                ev.RetInfEvento.NomeArquivo = completo;
            }
        }
        // Both copies receive the assembled text even when saving is off, so the caller can store
        // it another way.
        item->XML = texto;
        ev.RetInfEvento.XML = texto;
    }
    return true;
}

QString TMDFeEnvEvento::GerarMsgLog() {
    const TRetEventoMDFe& r = *FEventoRetorno;
    return talvex::dfe::evento::msgLogEnvioEvento(
        r.versao, r.tpAmb, r.verAplic, r.cStat, r.xMotivo,
        r.retEvento.Count() > 0 ? &r.retEvento[0]->RetInfEvento.dhRegEvento : nullptr);
}

// --- distribution ---

TDistribuicaoDFe::TDistribuicaoDFe(TRUVeMDFe* AOwner)
    : ServicoDeDistribuicao(
          AOwner,
          Identidade{"TDistribuicaoDFe", TStatusRUVeMDFe::stMDFeDistDFeInt, TLayOutMDFe::LayMDFeDistDFeInt},
          QStringLiteral("MDFe"), kDocumentoDistribuido, chMDFe) {}

// Describes to the base class, through four small functions, how each document is named, whether
// it should have a name, where it goes and whether it is written. guardarDocumentos then applies
// them.
bool TDistribuicaoDFe::TratarResposta() {
    using S = TSchemaDFe;
    if (!lerDistribuicao({QStringLiteral("mdfeDistDFeInteresseResult")}))
        RespostaIlegivel(FretDistDFeInt->ErroLeitura());
    TArquivosConfMDFe& arq = ConfiguracoesDaFamilia().Arquivos();
    // Captured by copy in the rules below, so they do not depend on this local variable.
    const auto evento = [](const TdocZipCollectionItem& i) { return i.schema == S::schprocEventoMDFe; };
    talvex::dfe::DistribuicaoArquivos regras;
    regras.nome = [evento](const TdocZipCollectionItem& i) {
        if (evento(i)) {
            // An event is named by the 52 digits of its identifier; if they cannot be obtained the
            // name is left empty.
            const QString id = talvex::dfe::digitosDoIdEvento(i.procEvento.Id, 52);
            return id.isEmpty() ? QString() : id + QStringLiteral("-procEventoMDFe.xml");
        }
        const QString chave = i.resDFe.chDFe.trimmed();
        // A full manifest is named by its key, and only if that key passes the 44-digit check.
        // Other schemas get an empty name.
        return i.schema == S::schprocMDFe && talvex::dfe::chaveDe44(chave)
                   ? chave + QStringLiteral("-mdfe.xml")
                   : QString();
    };
    // Separates the two meanings of an empty name: for an event or a full manifest it signals a
    // bad identifier or key, for other documents it is expected.
    regras.esperaNome = [evento](const TdocZipCollectionItem& i) {
        return evento(i) || i.schema == S::schprocMDFe;
    };
    regras.pasta = [&arq, evento](const TdocZipCollectionItem& i) {
        // Today is the starting value. With EmissaoPathMDFe on, the emission date replaces it, or
        // the event's date when the document has no valid emission.
        QDateTime data = QDateTime::currentDateTime();
        if (arq.EmissaoPathMDFe)
            data = i.resDFe.dhEmi.isValid() ? i.resDFe.dhEmi : i.procEvento.dhEvento;
        const TresDFe& res = i.resDFe;
        return evento(i) ? arq.GetPathDownloadEvento(i.procEvento.tpEvento, res.xNome, i.procEvento.CNPJ,
                                                     res.IE, data)
                         : arq.GetPathDownload(res.xNome, res.CNPJCPF, res.IE, data);
    };
    regras.grava = [&arq, evento](const TdocZipCollectionItem& i) {
        // Salvar governs everything; an event needs SalvarEvento as well, so with Salvar on and
        // SalvarEvento off manifests are written and events are not.
        return arq.Salvar && (!evento(i) || arq.SalvarEvento);
    };
    return guardarDocumentos(regras);
}

// --- free sending ---

// The caller's message, address and version are inputs: they outlive the reset of each call.
TMDFeEnvioWebService::TMDFeEnvioWebService(TRUVeMDFe* AOwner)
    : TMDFeWebService(AOwner, {"TMDFeEnvioWebService", TStatusRUVeMDFe::stMDFeEnvioWebService,
                               TLayOutMDFe::LayMDFeStatusServico}) {}

void TMDFeEnvioWebService::DefinirURL() {
    URL = URLEnvio.trimmed();
    // The certificate goes only to a server that proves who it is.
    if (!URL.isEmpty() && QUrl(URL).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        // A copy is kept for the message because URL is emptied before the error is raised,
        // leaving no refused address behind in the service.
        const QString recusada = URL;
        URL.clear();
        GerarException(QStringLiteral("Endereço recusado, informe um endereço https: ") + recusada);
    }
}

// The caller gives one text that serves as both the action and the service name; GerarMsgErro
// shows it too.
void TMDFeEnvioWebService::DefinirServicoEAction() {
    SoapAction = SoapActionEnvio;
    Servico = SoapActionEnvio;
}

// The caller's XML goes out as given: it is neither signed nor validated here, so both must be
// done beforehand if the service requires them.
void TMDFeEnvioWebService::DefinirDadosMsg() {
    DadosMsg = XMLEnvio;
}

QString TMDFeEnvioWebService::GerarVersaoDadosSoap() {
    return QStringLiteral("<versaoDados>") + Versao + QStringLiteral("</versaoDados>");
}

// Hands back whatever the SOAP Body contains. The result is true for any content, so a rejection
// status inside it has to be read by the caller from RetWS.
bool TMDFeEnvioWebService::TratarResposta() {
    RetWS = talvex::dfe::conteudoDoElemento(RetornoWS, {QStringLiteral("Body")});
    return true;
}

QString TMDFeEnvioWebService::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace RUVeMDFeWebServices
