/*
 * Transmits the loaded CT-e documents and brings the authority's protocols back into them.
 * TCTeRecepcao works in two ways: a batch yields only a receipt, which TCTeRetRecepcao later polls
 * for protocols, while a single synchronous document gets its protocol in the same answer. On both
 * routes the document is found by key, its digest is compared, the protocol is copied and
 * processarDocumento assembles and saves the result. The classes share the FConhecimentos list,
 * whose first document decides the address and version for the whole call.
 */
#include "fiscal/cte/cte_ws_recepcao.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/resposta_soap.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QRegularExpression>

using namespace RUVeCTeConversao;
using talvex::dfe::onlyDigits;

namespace {

// This is 500 × 1024, compared with the length of DadosMsg as it will be sent, so after any
// compression.
constexpr qsizetype kLimiteMensagem = 512000;

// Compares digits only, so a prefixed key still matches. Returns null when no document has the
// key, which callers must handle: tratarSincrono raises an error, while polling skips the
// protocol. The pointer is to an element of the list, not a copy.
Conhecimento* documentoDaChave(TConhecimentos& lista, const QString& chave) {
    const QString digitos = onlyDigits(chave);
    for (int i = 0; i < lista.Count(); ++i)
        if (lista.Items(i)->NumID() == digitos)
            return lista.Items(i);
    return nullptr;
}

// The element cut out of the signed text: from its opening tag to the first closing one after it, so a
// declaration or a wrapper before it stays out.
QString elementoDoDocumento(const QString& xml, const QString& nome) {
    // The character required after the name keeps a search for "CTe" from stopping at "<CTeOS" or
    // "<CTeSimp".
    const QRegularExpression abre(QLatin1Char('<') + nome + QStringLiteral("[\\s>]"));
    const auto m = abre.match(xml);
    if (!m.hasMatch())
        return QString();
    const QString fecho = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype fim = xml.indexOf(fecho, m.capturedStart());
    if (fim < 0)
        return QString();
    // The closing tag is included. With the opening tag at 38 and "</CTe>" found at 5000, the
    // length is 5000 + 6 - 38 = 4968.
    return xml.mid(m.capturedStart(), fim + fecho.size() - m.capturedStart());
}

} // namespace

namespace talvex::cte {

// Base64 output is plain ASCII, so the conversion from Latin-1 loses nothing.
QString gzipBase64(const QByteArray& dados) {
    return QString::fromLatin1(DFeCompactarGzip(dados).toBase64());
}

// Compares the digest in the protocol with the one in the document's signature, and throws if they
// differ. The check is passed over when ValidarDigest is off or when either digest is empty.
// Callers run it before copying the protocol, so a mismatch leaves the document's protocol as it
// was.
void conferirDigest(TRUVeCTe& ACTe, Conhecimento& ADoc, const QString& ADigVal) {
    if (!ACTe.Configuracoes().Geral().ValidarDigest || ADigVal.isEmpty())
        return;
    const QString doDocumento = ADoc.CTe().signature->DigestValue;
    if (!doDocumento.isEmpty() && doDocumento != ADigVal)
        throw ERUVeCTeException(QStringLiteral("DigestValue do documento ") + ADoc.NumID() +
                                QStringLiteral(" não confere."));
}

// Joins the signed document and its protocol into the processed document, then saves it as the
// configuration says. The callers here copy the protocol into the document first.
void processarDocumento(TRUVeCTe& ACTe, const TDFeWebService& AServico, Conhecimento& ADoc,
                        const QString& AXMLProt, const QString& AVersao) {
    QString assinado = ADoc.XMLAssinado();
    // The signed text is about to be nested in another element, where a declaration isn't allowed.
    // For <?xml version="1.0"?> the "?>" is at 19, so 21 characters go. A declaration that is
    // never closed is left alone.
    if (assinado.startsWith(QLatin1String("<?xml"))) {
        const qsizetype f = assinado.indexOf(QLatin1String("?>"));
        if (f >= 0)
            assinado.remove(0, f + 2);
    }
    talvex::dfe::montarProcessado<RUVeCTe::TProcCTe, ERUVeCTeException>(
        &RUVeCTe::TProcCTe::XML_CTe, AServico, ADoc, assinado, AXMLProt, AVersao,
        QStringLiteral("Não foi possível montar o documento processado do CT-e "));
    TArquivosConfCTe& a = ACTe.Configuracoes().Arquivos();
    if (!a.Salvar || (a.SalvarApenasCTeProcessados && !ADoc.Processado()))
        return;
    const QString existente = ADoc.NomeArq();
    // A document that came from a file has that file updated in place, so the copy the user opened
    // also gains the protocol.
    if (!existente.isEmpty() && QFile::exists(existente))
        ACTe.Gravar(existente, ADoc.XMLOriginal().toUtf8());
    // When the configured name differs from the current one, the document is saved there as well.
    // One loaded from another folder therefore ends up in both places.
    if (ADoc.CalcularNomeArquivoCompleto() != existente)
        ADoc.GravarXML();
}

} // namespace talvex::cte

// --- what the three share ---

TCTeServicoLote::TCTeServicoLote(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos,
                                 const Identidade& AIdentidade)
    : ServicoDoLote(AOwner, AIdentidade), FConhecimentos(AConhecimentos) {}

// The first document's own version wins over the configured one, which remains for an empty list
// or an unrecognised version. It's settled before the base's preparation runs, because DefinirURL
// looks up the address with FVersaoCTe.
void TCTeServicoLote::PrepararServico() {
    FVersaoCTe = VersaoDF();
    if (FConhecimentos.Count() > 0) {
        bool ok = false;
        const TVersaoCTe v = DblToVersaoCTe(ok, FConhecimentos.Items(0)->CTe().infCTe->versao);
        if (ok)
            FVersaoCTe = v;
    }
    TCTeWebService::PrepararServico();
}

// The default is the receipt query layout; TCTeRecepcao overrides this to choose by model and
// mode.
void TCTeServicoLote::DefinirLayout() {
    FPLayout = TLayOutCTe::LayCTeRetRecepcao;
    AplicarRegraCabecalho();
}

// The first document speaks for the whole list, so documents sent together must share model,
// state, version and environment. The configured model and state serve only when the list is
// empty, as when a receipt is queried with no document loaded.
void TCTeServicoLote::DefinirURL() {
    DefinirLayout();
    TConfiguracoesCTe& c = ConfiguracoesDaFamilia();
    TModeloCTe modelo = c.Geral().ModeloDF();
    int cUF = c.WebServices().UFCodigo();
    if (FConhecimentos.Count() > 0) {
        const RUVeCTe::TCTe& d = FConhecimentos.Items(0)->CTe();
        bool ok = false;
        modelo = StrToModeloCTe(ok, QString::number(d.ide->modelo));
        // A simplified CT-e is recognised by its tpCTe, not by the model number, so this must come
        // after the conversion above and override it.
        if (d.ide->tpCTe == TCTeTipoCTe::tcCTeSimp || d.ide->tpCTe == TCTeTipoCTe::tcSubstCTeSimpl)
            modelo = TModeloCTe::moCTeSimp;
        cUF = d.ide->cUF;
        // Stops a document made for one environment from being sent to the other, before any
        // address is looked up.
        if (d.ide->tpAmb != c.WebServices().Ambiente)
            throw ERUVeCTeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no "
                                                   "Componente (Configuracoes.WebServices.Ambiente)"));
    }
    FTpAmb = c.WebServices().Ambiente;
    VersaoServico.clear();
    URL.clear();
    QString secao = RUVeDFeConversao::CodigoParaUF(cUF);
    // Under either contingency form the document's state no longer matters: the section of the
    // virtual authority replaces it.
    if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCRS)
        secao = QStringLiteral("SVC-RS");
    else if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCSP)
        secao = QStringLiteral("SVC-SP");
    LerEndereco(modelo, secao, VersaoCTeToDbl(FVersaoCTe));
}

// --- sending ---

TCTeRecepcao::TCTeRecepcao(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos)
    : EnvioDoLote({"TCTeRecepcao", TStatusRUVeCTe::stCTeRecepcao, TLayOutCTe::LayCTeRecepcao}, AOwner,
                  AConhecimentos) {}

TCTeRecepcao::~TCTeRecepcao() = default;

void TCTeRecepcao::PrepararServico() {
    // Version 4.00 is always sent synchronously here. The flag must be set before the base runs,
    // since EmLote, the layout, the service name and the message all depend on it. It isn't reset
    // afterwards.
    if (VersaoDF() == TVersaoCTe::ve400)
        Sincrono = true;
    TCTeServicoLote::PrepararServico();
}

// Only the ordinary CT-e can go as a batch. CT-e OS, simplified CT-e and GTV-e are sent one at a
// time even when Sincrono is false.
bool TCTeRecepcao::EmLote() const {
    return ConfiguracoesDaFamilia().Geral().ModeloDF() == TModeloCTe::moCTe && !Sincrono;
}

void TCTeRecepcao::DefinirLayout() {
    const bool v4 = VersaoDF() == TVersaoCTe::ve400;
    const QString cabecalho = v4 ? QString() : QStringLiteral("cteCabecMsg");
    switch (ConfiguracoesDaFamilia().Geral().ModeloDF()) {
    case TModeloCTe::moCTeOS:
        FPLayout = TLayOutCTe::LayCTeRecepcaoOS;
        HeaderElement = cabecalho;
        break;
    case TModeloCTe::moCTeSimp:
        FPLayout = TLayOutCTe::LayCTeRecepcaoSimp;
        HeaderElement.clear();
        break;
    case TModeloCTe::moGTVe:
        FPLayout = TLayOutCTe::LayCTeRecepcaoGTVe;
        HeaderElement.clear();
        break;
    case TModeloCTe::moCTe:
        FPLayout = Sincrono ? TLayOutCTe::LayCTeRecepcaoSinc : TLayOutCTe::LayCTeRecepcao;
        HeaderElement = Sincrono ? QString() : cabecalho;
        break;
    }
}

// Service and action names don't follow one pattern across models and versions, so they are
// spelled out together for each case. For CT-e OS, even the order of the words in the action
// changes with 4.00.
void TCTeRecepcao::DefinirServicoEAction() {
    const bool v4 = VersaoDF() == TVersaoCTe::ve400;
    QString servico, acao;
    switch (ConfiguracoesDaFamilia().Geral().ModeloDF()) {
    case TModeloCTe::moCTeOS:
        servico = v4 ? QStringLiteral("CTeRecepcaoOSV4") : QStringLiteral("CteRecepcaoOS");
        acao = v4 ? QStringLiteral("/cteRecepcaoOS") : QStringLiteral("/cteOSRecepcao");
        break;
    case TModeloCTe::moCTeSimp:
        servico = QStringLiteral("CTeRecepcaoSimpV4");
        acao = QStringLiteral("/cteRecepcaoSimp");
        break;
    case TModeloCTe::moGTVe:
        servico = v4 ? QStringLiteral("CTeRecepcaoGTVeV4") : QStringLiteral("CTeRecepcaoGTVe");
        acao = QStringLiteral("/cteRecepcaoGTVe");
        break;
    case TModeloCTe::moCTe:
        // The batch service needs no 4.00 name, because PrepararServico has already forced
        // Sincrono for that version.
        if (!Sincrono) {
            servico = QStringLiteral("CteRecepcao");
            acao = QStringLiteral("/cteRecepcaoLote");
        } else {
            servico = v4 ? QStringLiteral("CTeRecepcaoSincV4") : QStringLiteral("CteRecepcaoSinc");
            acao = v4 ? QStringLiteral("/cteRecepcao") : QStringLiteral("/cteRecepcaoSinc");
        }
        break;
    }
    Servico = ObterNameSpaceWsdl() + servico;
    SoapAction = Servico + acao;
}

void TCTeRecepcao::DefinirDadosMsg() {
    const bool v4 = VersaoDF() == TVersaoCTe::ve400;
    const int total = FConhecimentos.Count();
    const QString quantidade = QString::number(total);
    QString mensagem;
    bool compactar = false;
    if (EmLote()) {
        QString documentos;
        // Each document is cut from its signed text and joined as text. Parsing and writing it
        // again could alter the bytes covered by the signature.
        for (int i = 0; i < total; ++i)
            documentos += elementoDoDocumento(FConhecimentos.Items(i)->XMLAssinado(), QStringLiteral("CTe"));
        mensagem = QStringLiteral("<enviCTe xmlns=\"") + Dono()->GetNameSpaceURI() +
                   QStringLiteral("\" versao=\"") + VersaoServico + QStringLiteral("\"><idLote>") +
                   FLote.toHtmlEscaped() + QStringLiteral("</idLote>") + documentos +
                   QStringLiteral("</enviCTe>");
    } else {
        QString elemento, limite;
        switch (ConfiguracoesDaFamilia().Geral().ModeloDF()) {
        case TModeloCTe::moCTeOS:
            elemento = QStringLiteral("CTeOS");
            limite = QStringLiteral("ERRO: Conjunto de CT-e OS transmitidos (máximo de 1 CT-e OS) excedido. "
                                    "Quantidade atual: ");
            // CT-e OS and simplified CT-e are compressed only in 4.00, while GTV-e and the
            // synchronous CT-e are compressed in both versions.
            compactar = v4;
            break;
        case TModeloCTe::moCTeSimp:
            elemento = QStringLiteral("CTeSimp");
            limite = QStringLiteral("ERRO: Conjunto de CT-e Simplificado transmitidos (máximo de 1 CT-e "
                                    "Simplificado) excedido. Quantidade atual: ");
            compactar = v4;
            break;
        case TModeloCTe::moGTVe:
            elemento = QStringLiteral("GTVe");
            limite = QStringLiteral(
                "ERRO: Conjunto de GTV-e transmitidos (máximo de 1 GTV-e) excedido. Quantidade atual: ");
            compactar = true;
            break;
        case TModeloCTe::moCTe:
            elemento = QStringLiteral("CTe");
            limite = QStringLiteral(
                "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: ");
            compactar = true;
            break;
        }
        // A synchronous request carries exactly one document. Both counts are refused here, before
        // the first item is read below.
        if (total > 1)
            GerarException(limite + quantidade);
        if (total == 0)
            GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
        mensagem = elementoDoDocumento(FConhecimentos.Items(0)->XMLAssinado(), elemento);
    }
    // Keeps the readable message, since DadosMsg may hold only its compressed form.
    FMsgUnZip = mensagem;
    // The UTF-8 bytes are compressed: the signed text must reach the authority as it was signed.
    DadosMsg = compactar ? talvex::cte::gzipBase64(mensagem.toUtf8()) : mensagem;
    // Exactly 512000 characters still pass. A message of 600000 is refused and reported as 585
    // Kbytes, because the division drops the remainder.
    if (DadosMsg.size() > kLimiteMensagem)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                       QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // A receipt from an earlier sending must not be taken for the answer to this one.
    FRecibo.clear();
}

bool TCTeRecepcao::TratarResposta() {
    // The result element is named differently by each service and version, so the possible names
    // are all offered to the reader.
    LerRetWS({QStringLiteral("cteRecepcaoLoteResult"), QStringLiteral("cteRecepcaoOSResult"),
              QStringLiteral("cteOSRecepcaoResult"), QStringLiteral("cteRecepcaoOSCTResult"),
              QStringLiteral("cteRecepcaoSincResult"), QStringLiteral("CTeRecepcaoGTVeResult"),
              QStringLiteral("cteRecepcaoSimpResult"), QStringLiteral("cteRecepcaoResult")});
    if (!EmLote())
        return tratarSincrono();
    lerEnvio(FRetornoEnvio);
    // Success here means only that the batch was taken in. No protocol is read and no document
    // changes until the receipt is polled.
    return FcStat == 103;
}

// Reads the protocol that comes with the synchronous answer and applies it to the document sent.
// Returns true only once the document has been processed; an unprocessed status returns false
// before any document is touched.
bool TCTeRecepcao::tratarSincrono() {
    QStringList nomes;
    switch (ConfiguracoesDaFamilia().Geral().ModeloDF()) {
    case TModeloCTe::moCTeOS:
        nomes = {QStringLiteral("retCTeOS"), QStringLiteral("retEnviOS"), QStringLiteral("retConsReciCTe")};
        break;
    case TModeloCTe::moCTeSimp:
        nomes = {QStringLiteral("retCTeSimp")};
        break;
    case TModeloCTe::moGTVe:
        nomes = {QStringLiteral("retGTVe")};
        break;
    case TModeloCTe::moCTe:
        nomes = {QStringLiteral("retCTe")};
        break;
    }
    QString texto = RetWS;
    for (const QString& n : nomes) {
        if (texto.contains(n)) {
            // The answer is renamed to the form of a situation query, so one reader serves every
            // model: <retCTe>…</retCTe> becomes <retConsSitCTe>…</retConsSitCTe>. Only the first
            // name found is replaced, and only in this copy; RetWS keeps the original text.
            texto.replace(n, QStringLiteral("retConsSitCTe"), Qt::CaseInsensitive);
            break;
        }
    }
    RUVeCTe::TRetConsSitCTe& ret = novoRetornoSincrono();
    ret.XmlRetorno = texto;
    if (!ret.LerXml())
        RespostaIlegivel();
    const TProcDFe& prot = ret.protCTe();
    lerSincrono(ret, prot);
    // A refusal may come without a key of its own, so the protocol's key stands in. GerarMsgLog
    // reports this value.
    FChave = ret.chCTe.isEmpty() ? prot.chDFe : ret.chCTe;
    if (!TRUVeCTe::cStatProcessado(prot.cStat))
        return false;

    Conhecimento* doc = documentoDaChave(FConhecimentos, prot.chDFe);
    // Just one document was sent, so a protocol for an unknown key is an error here, not something
    // to skip.
    if (!doc)
        throw ERUVeCTeException(QStringLiteral("Protocolo recebido para a chave ") + onlyDigits(prot.chDFe) +
                                QStringLiteral(", que não pertence a nenhum CT-e enviado"));
    talvex::cte::conferirDigest(*Dono(), *doc, prot.digVal);
    FProtocolo = prot.nProt;
    talvex::dfe::copiarProtocolo(*doc->CTe().procCTe, &RUVeCTe::TProcCTe::chCTe, prot, ret.tpAmb,
                                 ret.verAplic);
    talvex::cte::processarDocumento(*Dono(), *this, *doc, ret.XMLprotCTe, VersaoServico);
    return true;
}

QString TCTeRecepcao::GerarPrefixoArquivo() {
    return prefixoDoEnvio(*this,
                          ConfiguracoesDaFamilia().Geral().ModeloDF() != TModeloCTe::moCTeOS && !Sincrono,
                          Lote(), Recibo());
}

// A synchronous call is logged by the document's key, which tratarSincrono must have set, and a
// batch by the data of its sending.
QString TCTeRecepcao::GerarMsgLog() {
    if (!EmLote())
        return msgLogSincrono(FcStat, FxMotivo, QStringLiteral("chCTe"), FChave);
    return msgLogEnvio();
}

// --- receipt operations ---

TCTeConsultaRecibo::TCTeConsultaRecibo(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos,
                                       const Identidade& AIdentidade)
    : ConsultaDoRecibo("CTe", {"cteRetRecepcaoResult"}, AOwner, AConhecimentos, AIdentidade) {}

TCTeConsultaRecibo::~TCTeConsultaRecibo() = default;

// There is no 4.00 variant, as TCTeRecepcao never sends a batch in that version and so gets no
// receipt to query.
void TCTeConsultaRecibo::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + QStringLiteral("CteRetRecepcao");
    SoapAction = Servico + QStringLiteral("/cteRetRecepcao");
}

// --- polling ---

TCTeRetRecepcao::TCTeRetRecepcao(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos)
    : RetornoDoLote(AOwner, AConhecimentos,
                    {"TCTeRetRecepcao", TStatusRUVeCTe::stCTeRetRecepcao, TLayOutCTe::LayCTeRetRecepcao}) {}

// Clears the protocol data of a document that isn't confirmed. A confirmed one is left alone so
// that its authorisation isn't lost, and a key not in the list is ignored.
void TCTeRetRecepcao::desfazerProtocolo(const QString& AChave) {
    Conhecimento* doc = documentoDaChave(FConhecimentos, AChave);
    if (!doc || doc->Confirmado())
        return;
    talvex::dfe::desfazerProtocoloDoDocumento(*doc->CTe().procCTe, &RUVeCTe::TProcCTe::chCTe);
}

// Applies each protocol of the batch to its document, then reports the documents still
// unconfirmed.
bool TCTeRetRecepcao::TratarProtocolos(TProtDFeCollection& protocolos) {
    for (int p = 0; p < protocolos.Count(); ++p) {
        const TProtDFeCollectionItem& prot = *protocolos.Items(p);
        Conhecimento* doc = documentoDaChave(FConhecimentos, prot.chDFe);
        // A protocol for a document that isn't loaded is skipped, so a receipt can be polled with
        // only part of its batch at hand.
        if (!doc)
            continue;
        // A mismatch throws and ends the loop: documents handled earlier keep their protocols and
        // files, and later ones aren't reached.
        talvex::cte::conferirDigest(*Dono(), *doc, prot.digVal);
        // Copied for refused documents too, so that their status and reason are there for the list
        // of pending ones below. Only a processed status goes on to assembly and saving.
        talvex::dfe::copiarProtocolo(*doc->CTe().procCTe, &RUVeCTe::TProcCTe::chCTe, prot, prot.tpAmb,
                                     prot.verAplic);
        if (TRUVeCTe::cStatProcessado(prot.cStat))
            talvex::cte::processarDocumento(*Dono(), *this, *doc, prot.XMLprotDFe, VersaoServico);
    }
    QString pendentes;
    const bool algum = talvex::dfe::algumConfirmado(
        FConhecimentos.Count(),
        [this](int i) {
            const Conhecimento& d = *FConhecimentos.Items(i);
            return talvex::dfe::SituacaoDoDocumento{d.Confirmado(), d.CTe().ide->nCT, d.cStat(), d.Msg()};
        },
        QStringLiteral("Conhecimento(s) não confirmados:\r\n"), pendentes);
    // Msg is replaced only when something is pending. The returned value is separate from it, so a
    // batch can succeed in part and still name the documents left over.
    if (!pendentes.isEmpty())
        Msg = pendentes;
    lerPrimeiroProtocolo(protocolos);
    return algum;
}

// --- single receipt query ---

TCTeRecibo::TCTeRecibo(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos)
    : ReciboDoLote(AOwner, AConhecimentos,
                   {"TCTeRecibo", TStatusRUVeCTe::stCTeRecibo, TLayOutCTe::LayCTeRetRecepcao}) {}
