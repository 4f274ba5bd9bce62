/*
 * Sends a batch of signed NF-e documents for authorisation and brings the outcome back into each
 * document's procNFe. The shared base takes version, model and state from the first document,
 * checks its environment against the configuration, and picks layout, address and SOAP action from
 * them. TNFeRecepcao wraps the documents in enviNFe and reads either a receipt or an immediate
 * protocol; after a receipt, TNFeRetRecepcao matches the protocols that arrive to the batch by
 * access key. They work on the caller's list through FNotasFiscais, and FVersaoDF has to be
 * settled before layout and action are chosen.
 */
#include "fiscal/nfe/nfe_ws_autorizacao.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/xml/gerador.h"

#include <vector>

using namespace RUVeNFeConversao;

namespace {

const QString kAmbienteDiferente = QStringLiteral(
    "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");

// Keeps ASCII digits alone. QChar::isDigit also accepts decimal digits of other scripts, which the
// bound of 128 shuts out. An identifier such as NFe3524 becomes 3524, the form in which keys are
// compared here.
QString autorizacaoDigitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// An empty batch has no version of its own and takes the configured one; otherwise the first
// document speaks for the batch.
TDFeVersaoDF autorizacaoVersaoDoLote(TNotasFiscais& notas, TDFeVersaoDF configurada) {
    if (notas.Count() == 0)
        return configurada;
    const double v = notas[0]->NFe().infNFe.Versao;
    if (v < 3)
        return TDFeVersaoDF::ve200;
    // The small margin keeps a 3.10 that is stored slightly low as a double from being taken for
    // 3.00. Thus 2.00 gives ve200, 3.00 gives ve300, 3.10 gives ve310 and 4.00 gives ve400.
    if (v < 3.10 - 1e-9)
        return TDFeVersaoDF::ve300;
    if (v < 4)
        return TDFeVersaoDF::ve310;
    return TDFeVersaoDF::ve400;
}

// The documents of a batch must all be in the configured environment; the first one decides the state and
// the model of the address.
// False when the first document is of another environment.
bool autorizacaoEndereco(TNotasFiscais& notas, const TConfiguracoesNFe& c, TDFeModeloDF& modelo, int& cUF) {
    // Both outputs are filled from the configuration first, so they hold usable values when the
    // batch is empty and the function returns early.
    modelo = c.Geral().ModeloDF();
    cUF = c.WebServices().UFCodigo();
    if (notas.Count() == 0)
        return true;
    const TIde& ide = notas[0]->NFe().Ide;
    modelo = ide.modelo == 65 ? TDFeModeloDF::moNFCe : TDFeModeloDF::moNFe;
    cUF = ide.cUF;
    return ide.tpAmb == c.WebServices().Ambiente;
}

// The document of the batch a protocol is for; an answer naming a key the batch does not hold is another
// batch's, and raises.
NotaFiscal& autorizacaoNotaDoProtocolo(TNotasFiscais& notas, const QString& chDFe) {
    const QString chave = autorizacaoDigitos(chDFe);
    for (int i = 0; i < notas.Count(); ++i)
        if (notas[i]->NumID() == chave)
            return *notas[i];
    // Reached when no document matched. The batch's first key is handed over for the comparison,
    // and the throw that follows makes sure the function cannot end without a document to return.
    talvex::nfe::conferirChaveDaResposta(notas.Count() > 0 ? notas[0]->NumID() : QString(), chave, true);
    throw ERUVeNFeException(QStringLiteral("Protocolo recebido para a chave ") + chave +
                            QStringLiteral(", que não pertence a nenhuma NF-e do lote"));
}

// The order matters, as the fields are filled by position: the two layouts, then the service name
// of the reception layout, of authorisation before 4.00 and of authorisation 4.00, and last the
// action suffix of 4.00.
const TNFeServicoLote::Servicos kServicosLote{
    TLayOut::LayNfeAutorizacao, TLayOut::LayNfeRecepcao, "NfeRecepcao2",
    "NfeAutorizacao",           "NFeAutorizacao4",       "/nfeAutorizacaoLote"};
const TNFeServicoLote::Servicos kServicosRecibo{
    TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeRetRecepcao, "NfeRetRecepcao2",
    "NfeRetAutorizacao",           "NFeRetAutorizacao4",       "/nfeRetAutorizacaoLote"};

} // namespace

// --- what the batch and its receipt share ---

TNFeServicoLote::TNFeServicoLote(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais, const Servicos& AServicos,
                                 const Identidade& AIdentidade)
    : ServicoDoLote(AOwner, AIdentidade), FNotasFiscais(ANotasFiscais), FServicos(AServicos) {}

// FTpAmb is the environment DefinirURL stored for this request, so the answer is compared with the
// one the request was addressed to.
void TNFeServicoLote::ConferirAmbiente(TRUVeTipoAmbiente AResposta) {
    talvex::nfe::conferirAmbienteDaResposta(FTpAmb, AResposta);
}

void TNFeServicoLote::PrepararServico() {
    // Set ahead of the base preparation because DefinirURL and DefinirServicoEAction both decide
    // by FVersaoDF.
    FVersaoDF = autorizacaoVersaoDoLote(FNotasFiscais, ConfiguracoesDaFamilia().Geral().VersaoDF());
    TNFeWebService::PrepararServico();
    // The batch's own version decides the header, not the configured one.
    if (FVersaoDF >= TDFeVersaoDF::ve400)
        HeaderElement.clear();
    else if (HeaderElement.isEmpty())
        HeaderElement = QStringLiteral("nfeCabecMsg");
}

void TNFeServicoLote::DefinirURL() {
    TDFeModeloDF modelo;
    int cUF = 0;
    if (!autorizacaoEndereco(FNotasFiscais, ConfiguracoesDaFamilia(), modelo, cUF))
        GerarException(kAmbienteDiferente);
    FTpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
    // These members outlive a call. Emptying them lets DefinirServicoEAction tell a value filled
    // in since then from one left by an earlier request.
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    // This choice also drives DefinirServicoEAction, which compares FPLayout with the
    // authorisation layout to pick the service name.
    FPLayout = TRUVeNFe::EhAutorizacao(FVersaoDF, modelo, cUF) ? FServicos.layoutAutorizacao
                                                               : FServicos.layoutRecepcao;
    // LerEndereco is given just the state, so the batch's model and version are put into the
    // configuration for the duration of the call. The configuration is shared with the rest of the
    // component: both values are put back on the normal path and on an exception, or a failed
    // lookup would leave later operations on the wrong model.
    TGeralConfNFe& g = ConfiguracoesDaFamilia().Geral();
    const TDFeModeloDF antes = g.ModeloDF();
    const TDFeVersaoDF versaoAntes = g.VersaoDF();
    g.SetModeloDF(modelo);
    g.SetVersaoDF(FVersaoDF);
    try {
        LerEndereco(RUVeDFeConversao::CodigoParaUF(cUF), true);
    } catch (...) {
        g.SetModeloDF(antes);
        g.SetVersaoDF(versaoAntes);
        throw;
    }
    g.SetModeloDF(antes);
    g.SetVersaoDF(versaoAntes);
}

// There are three cases. The reception layout and authorisation before 4.00 use the service name
// as the action too. In 4.00 a name or action already present is kept and just the empty ones are
// built, so with nothing filled in the action is the namespace followed by
// NFeAutorizacao4/nfeAutorizacaoLote.
void TNFeServicoLote::DefinirServicoEAction() {
    const QString ns = ObterNameSpaceWsdl();
    if (FPLayout != FServicos.layoutAutorizacao) {
        Servico = ns + QLatin1String(FServicos.servicoRecepcao);
        SoapAction = Servico;
    } else if (FVersaoDF < TDFeVersaoDF::ve400) {
        Servico = ns + QLatin1String(FServicos.servicoAutorizacao);
        SoapAction = Servico;
    } else {
        if (Servico.isEmpty())
            Servico = ns + QLatin1String(FServicos.servicoAutorizacao4);
        if (SoapAction.isEmpty())
            SoapAction = Servico + QLatin1String(FServicos.acaoAutorizacao4);
    }
}

// --- authorisation ---

TNFeRecepcao::TNFeRecepcao(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : EnvioDoLote({"TNFeRecepcao", TStatusRUVeNFe::stNFeRecepcao, TLayOut::LayNfeRecepcao}, AOwner,
                  ANotasFiscais, kServicosLote) {}

TNFeRecepcao::~TNFeRecepcao() = default;

// The protocol's status and reason are held apart from the batch's, so they are reset here besides
// what the base clears.
void TNFeRecepcao::Clear() {
    EnvioDoLote::Clear();
    FxMotivoProt.clear();
    FcStatProt = 0;
}

void TNFeRecepcao::PrepararServico() {
    const TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    if (c.Geral().ModeloDF() == TDFeModeloDF::moNFCe) {
        // Overrides the mode the caller asked for: with NFC-e configured, the request is
        // synchronous even if Envia was called with ASincrono false. Envia looks at this member
        // after executing, and so follows the changed value.
        Sincrono = true;
        if (FNotasFiscais.Count() > 1)
            GerarException(
                QStringLiteral(
                    "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade "
                    "atual: ") +
                QString::number(FNotasFiscais.Count()));
    } else if (FNotasFiscais.Count() > 50) {
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
            QString::number(FNotasFiscais.Count()));
    }
    TNFeServicoLote::PrepararServico();
}

void TNFeRecepcao::DefinirServicoEAction() {
    // The base has to run first, since the compressed variant adds its suffix to the action built
    // there. With the default 4.00 action the result ends in nfeAutorizacaoLoteZIP.
    TNFeServicoLote::DefinirServicoEAction();
    if (Zipado) {
        SoapAction += FVersaoDF < TDFeVersaoDF::ve400 ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
        BodyElement = QStringLiteral("nfeDadosMsgZip");
    } else {
        BodyElement = QStringLiteral("nfeDadosMsg");
    }
}

void TNFeRecepcao::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    // Without an integrator, or with an empty batch, the base parameters are all there is to set.
    // Otherwise the values below describe the first document.
    TRUVeIntegrador* integrador = FPDFeOwner->Integrador();
    if (!integrador || FNotasFiscais.Count() == 0)
        return;
    const TNFe& d = FNotasFiscais[0]->NFe();
    integrador->Parametros.SetValues(QStringLiteral("versaoDados"), QString::number(d.infNFe.Versao, 'f', 2));
    integrador->Parametros.SetValues(QStringLiteral("NumeroNFCe"), autorizacaoDigitos(d.infNFe.ID));
    integrador->Parametros.SetValues(QStringLiteral("DataHoraNFCeGerado"),
                                     d.Ide.dEmi.toString(QStringLiteral("yyyyMMddhhmmss")));
    integrador->Parametros.SetValues(QStringLiteral("ValorNFCe"),
                                     QString::number(d.Total.ICMSTot.vNF.toDouble(), 'f', 2));
    integrador->SetNomeMetodo(QStringLiteral("NfeAutorizacaoLote12"),
                              ConfiguracoesDaFamilia().WebServices().AmbienteCodigo() == 2);
}

void TNFeRecepcao::DefinirDadosMsg() {
    // indSinc is written when any one of these holds: the authorisation layout, NFC-e configured,
    // or a batch version above 3.00. Without any of them the element is left out altogether, not
    // sent as 0.
    const bool comIndSinc = FPLayout == TLayOut::LayNfeAutorizacao ||
                            ConfiguracoesDaFamilia().Geral().ModeloDF() == TDFeModeloDF::moNFCe ||
                            FVersaoDF > TDFeVersaoDF::ve300;
    QString documentos;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        // The signed text is cut out and never parsed and written again, as a change in its
        // characters could break the signature.
        const QString assinado = FNotasFiscais[i]->XMLAssinado();
        // The NFe element alone: a declaration or a wrapper around it stays out.
        const qsizetype inicio = assinado.indexOf(QLatin1String("<NFe"));
        const qsizetype fim = inicio < 0 ? -1 : assinado.indexOf(QLatin1String("</NFe>"), inicio);
        if (fim < 0)
            throw ERUVeNFeException(QStringLiteral("NFe não encontrada no XML da nota ") +
                                    FNotasFiscais[i]->NumID());
        // The 6 is the length of the closing tag, which belongs to the document. With the start at
        // 38 and the closing tag at 538, 506 characters are taken.
        documentos += assinado.mid(inicio, fim + 6 - inicio);
    }
    // The batch number is free text from the caller and is escaped; the documents are already XML
    // and go in as they are.
    DadosMsg = QStringLiteral("<enviNFe xmlns=\"") + Dono()->GetNameSpaceURI() +
               QStringLiteral("\" versao=\"") + VersaoServico + QStringLiteral("\"><idLote>") +
               DFeEscaparTexto(FLote.trimmed()) + QStringLiteral("</idLote>") +
               (comIndSinc ? QStringLiteral("<indSinc>") + (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) +
                                 QStringLiteral("</indSinc>")
                           : QString()) +
               documentos + QStringLiteral("</enviNFe>");
    if (Zipado) {
        // The UTF-8 bytes themselves: an accent in a signed document must reach the authority unchanged.
        const QByteArray texto =
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + DadosMsg).toUtf8();
        // Base64 is plain ASCII, so reading it as Latin-1 changes nothing.
        DadosMsg = QString::fromLatin1(DFeCompactarGzip(texto).toBase64());
    }
    // Checked after compression, so the limit applies to the text that is really sent. 512000 is
    // 500 times 1024, matching the division by 1024 in the message.
    if (DadosMsg.size() > 512000)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                       QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // From here on a receipt can come from this request's answer alone. Envia depends on that when
    // it uses Recibo() to decide whether to poll.
    FRecibo.clear();
}

// For models other than NFC-e, a version before 3.10 is answered asynchronously whatever Sincrono
// says. The reading of the answer, the file prefix and the log message all ask this method, so
// they agree on the kind of answer.
bool TNFeRecepcao::respostaAssincrona() const {
    return (ConfiguracoesDaFamilia().Geral().ModeloDF() != TDFeModeloDF::moNFCe &&
            FVersaoDF < TDFeVersaoDF::ve310) ||
           !Sincrono;
}

bool TNFeRecepcao::TratarResposta() {
    LerRetWS({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
              QStringLiteral("nfeAutorizacaoLoteZipResult"), QStringLiteral("nfeResultMsg"),
              QStringLiteral("nfeResultMsgZip"), QStringLiteral("nfeRecepcaoLote2Result")});
    if (respostaAssincrona()) {
        // An asynchronous answer carries no protocol, just a receipt. 103 is the one status that
        // counts as success, and the documents stay untouched until the receipt is polled.
        lerEnvio(FRetornoEnvio);
        return FcStat == 103;
    }

    // The situation reader takes the batch answer under its own root name.
    QString texto = RetWS;
    if (texto.contains(QLatin1String("retEnviNFe"), Qt::CaseInsensitive))
        texto.replace(QLatin1String("retEnviNFe"), QLatin1String("retConsSitNFe"), Qt::CaseInsensitive);
    else if (texto.contains(QLatin1String("retConsReciNFe"), Qt::CaseInsensitive))
        texto.replace(QLatin1String("retConsReciNFe"), QLatin1String("retConsSitNFe"), Qt::CaseInsensitive);
    TRetConsSitNFe& ret = novoRetornoSincrono();
    ret.XmlRetorno = texto;
    if (!ret.LerXml())
        RespostaIlegivel();
    const TProcDFe& prot = ret.protNFe();
    // Nothing of an answer for another environment or another document is taken.
    talvex::nfe::conferirAmbienteDaResposta(FTpAmb, ret.tpAmb);
    // Stays null when the answer holds no protocol status. The document is looked up before
    // lerSincrono, so an answer with a foreign key raises before the operation's own fields take
    // anything from it.
    NotaFiscal* nota = nullptr;
    if (prot.cStat > 0) {
        talvex::nfe::conferirAmbienteDaResposta(FTpAmb, prot.tpAmb);
        nota = &autorizacaoNotaDoProtocolo(FNotasFiscais, prot.chDFe);
    }
    lerSincrono(ret, prot);
    // The answer's own time, not the protocol's.
    FdhRecbto = ret.dhRecbto;
    FRecibo = ret.nRec;
    if (FRecibo.isEmpty()) {
        // A synchronous request the authority took asynchronously: the receipt stands in infRec.
        FRetornoEnvio = std::make_unique<TretEnvDFe>();
        // Parsed from RetWS and not from texto, whose root was renamed for the other reader.
        FRetornoEnvio->XmlRetorno = RetWS;
        if (FRetornoEnvio->LerXml()) {
            FRecibo = FRetornoEnvio->infRec().nRec;
            FTMed = FRetornoEnvio->infRec().tMed;
        }
    }
    FChave = ret.chNfe;
    FcStatProt = prot.cStat;
    FxMotivoProt = prot.xMotivo;
    // Protocol data is written back just for a processed batch (104) that named a document. A
    // queued batch leaves here with false, and Envia still polls it when it finds a receipt and
    // status 103.
    if (ret.cStat != 104 || !nota)
        return false;

    // A denial is kept as an authorisation is (protocol and processed XML); a rejection keeps only its
    // status and reason, whatever protocol number its text may carry.
    const bool comProtocolo = TRUVeNFe::CstatComProtocolo(prot.cStat);
    // Compared before the first field of proc is written, so an exception raised by the check
    // leaves the document's earlier protocol as it was.
    if (comProtocolo)
        talvex::nfe::conferirDigest(*Dono(), *nota, prot.digVal);
    TProcNFe& proc = nota->NFe().procNFe();
    proc.cStat = prot.cStat;
    proc.chNFe = prot.chDFe;
    proc.dhRecbto = prot.dhRecbto;
    proc.nProt = comProtocolo ? prot.nProt : QString();
    proc.digVal = comProtocolo ? prot.digVal : QString();
    proc.xMotivo = prot.xMotivo;
    proc.cMsg = prot.cMsg;
    proc.xMsg = prot.xMsg;
    proc.tpAmb = ret.tpAmb;
    proc.verAplic = ret.verAplic;
    proc.XML_prot = comProtocolo ? ret.XMLprotNFe : QString();
    if (!comProtocolo)
        return false;
    // Only a status that carries a protocol gets this far, so a rejection does not set FProtocolo.
    FProtocolo = prot.nProt;
    talvex::nfe::processarDocumento(*Dono(), *this, *nota, ret.XMLprotNFe, VersaoServico);
    // Narrower than comProtocolo: a denial has its protocol stored and its document processed
    // above, yet the operation does not report success for it.
    return TRUVeNFe::CstatProcessado(prot.cStat);
}

QString TNFeRecepcao::GerarPrefixoArquivo() {
    return prefixoDoEnvio(*this, respostaAssincrona(), Lote(), Recibo());
}

// A synchronous answer has two levels of status, so the protocol's status, reason and key are
// logged along with it; the asynchronous message has no protocol to show.
QString TNFeRecepcao::GerarMsgLog() {
    if (!respostaAssincrona())
        return msgLogSincrono(FcStatProt, FxMotivoProt, QStringLiteral("chNFe"), FChave);
    return msgLogEnvio();
}

// --- receipt operations ---

TNFeConsultaRecibo::TNFeConsultaRecibo(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais,
                                       const Identidade& AIdentidade)
    : ConsultaDoRecibo(
          "NFe",
          {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"},
          AOwner, ANotasFiscais, kServicosRecibo, AIdentidade) {}

TNFeConsultaRecibo::~TNFeConsultaRecibo() = default;

void TNFeConsultaRecibo::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

// --- polling ---

TNFeRetRecepcao::TNFeRetRecepcao(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : RetornoDoLote(AOwner, ANotasFiscais,
                    {"TNFeRetRecepcao", TStatusRUVeNFe::stNFeRetRecepcao, TLayOut::LayNfeRetRecepcao}) {}

// Takes back protocol data that did not lead to an authorisation. Confirmed documents are passed
// over, so a granted protocol survives, and the loop goes on after a match, so a key listed twice
// is undone in both places. The helper is told which member holds the key; the two message fields
// are cleared here.
void TNFeRetRecepcao::desfazerProtocolo(const QString& AChave) {
    const QString chave = autorizacaoDigitos(AChave);
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        NotaFiscal& nota = *FNotasFiscais[i];
        if (nota.NumID() != chave || nota.Confirmada())
            continue;
        TProcNFe& proc = nota.NFe().procNFe();
        talvex::dfe::desfazerProtocoloDoDocumento(proc, &TProcNFe::chNFe);
        proc.xMsg.clear();
        proc.cMsg = 0;
    }
}

void TNFeRetRecepcao::FinalizarServico() {
    // The status stays with the loop.
    const TStatusRUVeNFe atual = Dono()->Status();
    // The base step stands between reading the status and setting it back, so any status it leaves
    // behind is overwritten.
    TNFeWebService::FinalizarServico();
    Dono()->SetStatus(atual);
}

bool TNFeRetRecepcao::TratarProtocolos(TProtDFeCollection& protocolos) {
    // A protocol for a key the batch does not hold means the answer is another batch's: none of it is taken.
    std::vector<NotaFiscal*> notas;
    // This first pass does nothing but look up, so a foreign key raises before any document
    // changes. Entry p of notas belongs to protocol p, and the second loop relies on the two
    // staying in step.
    for (int p = 0; p < protocolos.Count(); ++p)
        notas.push_back(&autorizacaoNotaDoProtocolo(FNotasFiscais, protocolos.Items(p)->chDFe));
    int doLote = -1; // the first protocol of a document of the batch
    for (int p = 0; p < protocolos.Count(); ++p) {
        const TProtDFeCollectionItem& prot = *protocolos.Items(p);
        NotaFiscal* nota = notas[size_t(p)];
        const bool comProtocolo = TRUVeNFe::CstatComProtocolo(prot.cStat);
        // A document already authorised keeps its protocol (a batch sent again answers 204 for it).
        if (nota->Confirmada() && !TRUVeNFe::CstatProcessado(prot.cStat))
            continue;
        // Protocols skipped above do not count. If the first of two documents is already
        // authorised and answers 204, doLote becomes 1 and the second one represents the batch.
        if (doLote < 0)
            doLote = p;
        if (comProtocolo)
            talvex::nfe::conferirDigest(*Dono(), *nota, prot.digVal);
        // Each protocol of a receipt brings its own environment and application version, so both
        // are taken from prot.
        TProcNFe& proc = nota->NFe().procNFe();
        proc.tpAmb = prot.tpAmb;
        proc.verAplic = prot.verAplic;
        proc.chNFe = prot.chDFe;
        proc.dhRecbto = prot.dhRecbto;
        // A rejection keeps its status and reason only, whatever protocol number it carries.
        proc.nProt = comProtocolo ? prot.nProt : QString();
        proc.digVal = comProtocolo ? prot.digVal : QString();
        proc.cStat = prot.cStat;
        proc.xMotivo = prot.xMotivo;
        proc.cMsg = prot.cMSg;
        proc.xMsg = prot.xMsg;
        proc.XML_prot = comProtocolo ? prot.XMLprotDFe : QString();
        if (comProtocolo)
            talvex::nfe::processarDocumento(*Dono(), *this, *nota, prot.XMLprotDFe, VersaoServico);
    }

    QString pendentes;
    // One confirmed document is enough for success. With three documents of which one was
    // rejected, the result is true, and the text gathered in pendentes goes into Msg to tell the
    // caller about the one that failed.
    const bool algumaConfirmada = talvex::dfe::algumConfirmado(
        FNotasFiscais.Count(),
        [this](int i) {
            const NotaFiscal& n = *FNotasFiscais[i];
            return talvex::dfe::SituacaoDoDocumento{n.Confirmada(), n.NFe().Ide.nNF, n.cStat(), n.Msg()};
        },
        QStringLiteral("Nota(s) não confirmadas:\r\n"), pendentes);
    Msg += pendentes;
    // The operation's key, protocol and status come from that first protocol. When all were
    // skipped, or none came, doLote is still -1 and the three fields keep the values they had.
    if (doLote >= 0) {
        const TProtDFeCollectionItem& prot = *protocolos.Items(doLote);
        FChave = prot.chDFe;
        FProtocolo = TRUVeNFe::CstatComProtocolo(prot.cStat) ? prot.nProt : QString();
        FcStat = prot.cStat;
    }
    return algumaConfirmada;
}

// --- single receipt query ---

TNFeRecibo::TNFeRecibo(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : ReciboDoLote(AOwner, ANotasFiscais,
                   {"TNFeRecibo", TStatusRUVeNFe::stNFeRecibo, TLayOut::LayNfeRetRecepcao}) {}
