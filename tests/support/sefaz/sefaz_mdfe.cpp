/*
 * Plays the tax authority's side of the MDF-e services for tests, on top of a shared simulator.
 * The constructor gives each route a validation rule and a generator; a generator parses the
 * request, builds the answer as text and has it checked against the answer's schema before it goes
 * out in an envelope. Apart from distribution, the generators first compare the header with the
 * message. Reception creates the authorisation records that the receipt, key and non-closed
 * queries read later and that events change, so a test has to send messages in that order. The
 * setters steer later answers, and FMutex guards the state they share with the generators.
 */
#include "sefaz_mdfe.h"

#include "fiscal/dfe/distdfe.h"

#include <QDateTime>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace talvex::test {

namespace {

const QString kNsMdfe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// The fixed offset of three hours behind UTC makes the text independent of the machine's time
// zone. ISODate then writes whole seconds followed by "-03:00"; the distribution answer cuts that
// suffix off again.
QString agoraMdfe() {
    return QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate);
}

// The value is escaped, the name is not. Ready markup, such as a stored protocol, must therefore
// be joined outside this call, or its tags would turn into text.
QString elMdfe(const QString& nome, const QString& valor) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

// A parsed message with the few lookups the answers need (first element of a local name, anywhere).
class MensagemMdfe {
public:
    // Text that does not parse leaves FDoc null without printing anything, and the lookups then
    // find nothing. The tree does not refer to the byte array, which may go away when the
    // constructor ends.
    explicit MensagemMdfe(const QString& xml) {
        const QByteArray b = xml.toUtf8();
        FDoc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    ~MensagemMdfe() {
        if (FDoc)
            xmlFreeDoc(FDoc);
    }
    // A copy would hold the same tree and free it a second time.
    MensagemMdfe(const MensagemMdfe&) = delete;
    MensagemMdfe& operator=(const MensagemMdfe&) = delete;

    xmlNode* raiz() const { return FDoc ? xmlDocGetRootElement(FDoc) : nullptr; }
    // Searches depth first in document order. Without a starting node the root itself can match;
    // with one, its descendants are searched but not the node. A null start means the whole
    // document, so passing on the result of a failed lookup widens the search instead of ending
    // it.
    xmlNode* achar(const char* nome, xmlNode* de = nullptr) const {
        for (xmlNode* n = de ? de->children : raiz(); n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrEqual(n->name, BAD_CAST nome))
                return n;
            if (xmlNode* f = achar(nome, n))
                return f;
        }
        return nullptr;
    }
    // A missing element and an empty one both give an empty string, so callers cannot tell them
    // apart. The content comes back as an allocated copy that has to be freed here.
    QString texto(const char* nome, xmlNode* de = nullptr) const {
        xmlNode* n = achar(nome, de);
        if (!n)
            return QString();
        xmlChar* c = xmlNodeGetContent(n);
        const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c));
        xmlFree(c);
        return r;
    }
    // Accepts a null node, so the result of achar can be passed straight in. Freeing a null value
    // does nothing.
    QString atributo(xmlNode* n, const char* nome) const {
        xmlChar* v = n ? xmlGetProp(n, BAD_CAST nome) : nullptr;
        const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
        xmlFree(v);
        return r;
    }
    // The first child element of that element, as a document of its own that declares its namespace.
    QString primeiroFilho(const char* nome) const {
        xmlNode* pai = achar(nome);
        xmlNode* filho = pai ? pai->children : nullptr;
        // Whitespace between tags is a text node of its own and has to be stepped over.
        while (filho && filho->type != XML_ELEMENT_NODE)
            filho = filho->next;
        if (!filho)
            return QString();
        xmlDoc* um = xmlNewDoc(BAD_CAST "1.0");
        xmlNode* copia = xmlDocCopyNode(filho, um, 1);
        xmlDocSetRootElement(um, copia);
        // The element usually takes its namespace from an ancestor that stays behind. This step
        // puts the declaration on the copy; without it the dumped text could not be validated on
        // its own.
        xmlReconciliateNs(um, copia);
        xmlBuffer* buf = xmlBufferCreate();
        // The two zeros are indent level and formatting: the element is written with no whitespace
        // added.
        xmlNodeDump(buf, um, copia, 0, 0);
        const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)));
        xmlBufferFree(buf);
        // The copy became the root of this document, so it is freed along with it; the tree in
        // FDoc is untouched.
        xmlFreeDoc(um);
        return r;
    }

private:
    // Owned by this object, and null when the text did not parse.
    xmlDoc* FDoc = nullptr;
};

// The answers are held to the authority's own answer schemas, so that the simulation cannot drift from them.
SefazResposta conferidaMdfe(const QString& schema, const QString& mensagem, const QString& servico,
                            const QString& resultado) {
    SefazResposta r;
    // An empty schema name skips the check. Otherwise empty text from validar means the message is
    // valid, and anything else is the error to report.
    const QString erro = schema.isEmpty() ? QString() : SefazSimulador::validar(schema, mensagem);
    if (!erro.isEmpty()) {
        // An answer that breaks its schema reaches the client as a server error carrying the
        // validator's text, so the test fails at the call instead of passing on a malformed reply.
        r.status = 500;
        r.body = SefazSimulador::fault(
            QStringLiteral("Receiver"),
            (QStringLiteral("resposta do simulador fora do schema: ") + erro).toHtmlEscaped());
        return r;
    }
    r.body = SefazSimulador::envelope(sefaz_mdfe::Wsdl + servico, mensagem, resultado);
    return r;
}

// Answers with a fault instead of a service message with its own cStat. The reason is escaped
// here, so callers pass plain text, validator messages included.
SefazResposta rejeicaoMdfe(const QString& motivo) {
    SefazResposta r;
    r.status = 500;
    r.body = SefazSimulador::fault(QStringLiteral("Sender"), motivo.toHtmlEscaped());
    return r;
}

// Yields a digest that differs in value but keeps its length and alphabet. The loop stops two
// characters before the end: "AbC=" becomes "aBC=", with "C=" left alone. Digits and signs have no
// case and stay as they are, and text of one or two characters comes back unchanged.
QString trocarCaixaMdfe(const QString& s) {
    // The last characters stay: they carry the padding bits, and the digest must remain Base64.
    QString r = s;
    for (qsizetype i = 0; i + 2 < r.size(); ++i)
        r[i] = r[i].isUpper() ? r[i].toLower() : r[i].toUpper();
    return r;
}

// Pairs the mode's tag with the base name of its schema; reception adds the folder and
// "_v3.00.xsd". The tag is compared as a prefix of the extracted element, so a new tag must not be
// the beginning of another one.
const char* const kModaisMdfe[][2] = {{"rodo", "mdfeModalRodoviario"},
                                      {"aereo", "mdfeModalAereo"},
                                      {"aquav", "mdfeModalAquaviario"},
                                      {"ferrov", "mdfeModalFerroviario"}};

// Pairs the event type with the base name of the schema for its detail. The code is compared
// whole, and a type without a row here is refused, so a new event type starts with a row in this
// table.
const char* const kDetalhesMdfe[][2] = {{"110111", "evCancMDFe"},
                                        {"110112", "evEncMDFe"},
                                        {"110114", "evIncCondutorMDFe"},
                                        {"110115", "evInclusaoDFeMDFe"},
                                        {"110116", "evPagtoOperMDFe"},
                                        {"110117", "evConfirmaServMDFe"},
                                        {"110118", "evAlteracaoPagtoServMDFe"}};

} // namespace

// The simulator has to outlive this object, because the destructor calls it again. A slash is
// appended to both folders, so schema names can be joined to them directly.
SefazMDFe::SefazMDFe(SefazSimulador& ASimulador, const QString& APastaSchemas,
                     const QString& APastaDistribuicao)
    : FSim(ASimulador), FPasta(APastaSchemas + QLatin1Char('/')),
      FPastaDist(APastaDistribuicao + QLatin1Char('/')) {
    // The second argument names the element whose signature is to be checked; left empty, none is
    // asked for. The {versao} marker is handed over as it stands and not filled in here.
    const auto regra = [this](const QString& schema, const QString& assinado = QString()) {
        SefazServico s{schema.isEmpty() ? QString() : FPasta + schema, assinado, kNsMdfe, true};
        return s;
    };
    FSim.configurar(sefaz_mdfe::Status, regra(QStringLiteral("consStatServMDFe_v{versao}.xsd")));
    // The generators capture this, so the object must stay at its address for as long as they are
    // registered.
    FSim.gerar(sefaz_mdfe::Status, [this](const SefazRequisicao& r) { return responderStatus(r); });
    // Sets up the reception rule with signature checking on. It goes through the setter because a
    // test can switch that part later.
    setConferirAssinatura(true);
    FSim.gerar(sefaz_mdfe::Recepcao, [this](const SefazRequisicao& r) { return responderRecepcao(r); });
    FSim.configurar(sefaz_mdfe::RetRecepcao, regra(QStringLiteral("consReciMDFe_v{versao}.xsd")));
    FSim.gerar(sefaz_mdfe::RetRecepcao, [this](const SefazRequisicao& r) { return responderRecibo(r); });
    FSim.configurar(sefaz_mdfe::Consulta, regra(QStringLiteral("consSitMDFe_v{versao}.xsd")));
    FSim.gerar(sefaz_mdfe::Consulta, [this](const SefazRequisicao& r) { return responderConsulta(r); });
    FSim.configurar(sefaz_mdfe::NaoEnc, regra(QStringLiteral("consMDFeNaoEnc_v{versao}.xsd")));
    FSim.gerar(sefaz_mdfe::NaoEnc, [this](const SefazRequisicao& r) { return responderNaoEnc(r); });
    FSim.configurar(sefaz_mdfe::Evento,
                    regra(QStringLiteral("eventoMDFe_v{versao}.xsd"), QStringLiteral("infEvento")));
    FSim.gerar(sefaz_mdfe::Evento, [this](const SefazRequisicao& r) { return responderEvento(r); });
    // Built by hand because regra puts the manifest folder in front, and the distribution schemas
    // lie in a folder of their own.
    SefazServico dist{FPastaDist + QStringLiteral("distDFeInt_v{versao}.xsd"), QString(), kNsMdfe, true};
    FSim.configurar(sefaz_mdfe::Distribuicao, dist);
    FSim.gerar(sefaz_mdfe::Distribuicao,
               [this](const SefazRequisicao& r) { return responderDistribuicao(r); });
}

// Puts empty generators in place of the ones that captured this, so that the simulator does not
// call into a destroyed object. The validation rules stay configured.
SefazMDFe::~SefazMDFe() {
    for (const QString& rota :
         {sefaz_mdfe::Status, sefaz_mdfe::Recepcao, sefaz_mdfe::RetRecepcao, sefaz_mdfe::Consulta,
          sefaz_mdfe::NaoEnc, sefaz_mdfe::Evento, sefaz_mdfe::Distribuicao})
        FSim.gerar(rota, SefazGerador());
}

QString SefazMDFe::iniServicos(const QString& ATabela) const {
    // A key must be letters and digits, an underscore and a version. "URL-QRCode" has a hyphen and
    // no version, so its address is not redirected.
    static const QRegularExpression chave(QStringLiteral("^([A-Za-z0-9]+)_[0-9.]+$"));
    QStringList saida;
    // Looked up over the whole table: one such line in any section is enough for none to be added.
    const bool temQRCode = ATabela.contains(QLatin1String("URL-QRCode="));
    for (const QString& linha : ATabela.split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        // The shipped table leaves the QR-code page to the installation; the manifests sent here need one.
        if (!temQRCode && t.startsWith(QLatin1String("[MDFe_SVRS_"))) {
            // Written directly below the section header, so that the entry belongs to that
            // section. It is added for each section whose name starts this way.
            saida << linha << QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode");
            continue;
        }
        // Without an equals sign this is -1 and left() returns the whole line; the test for a
        // position above zero then keeps such a line out of the rewriting.
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        const auto m = chave.match(t.left(igual));
        if (igual > 0 && m.hasMatch() && t.mid(igual + 1).startsWith(QLatin1String("https://")))
            saida << t.left(igual + 1) + FSim.url(QStringLiteral("MDFe_") + m.captured(1));
        else
            saida << linha;
    }
    return saida.join(QLatin1Char('\n'));
}

// Sets what the status query answers and nothing else: reception goes on authorising whatever the
// status says. The three values change under one lock, so an answer cannot mix old and new ones.
void SefazMDFe::setStatus(int AcStat, const QString& AxMotivo, int AtMed) {
    std::lock_guard g(FMutex);
    FStatus = AcStat;
    FxMotivoStatus = AxMotivo;
    FtMed = AtMed;
}

// Plans the answer for one manifest before it is sent. A second call for the same key replaces the
// first.
void SefazMDFe::recusar(const QString& AChave, int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRecusas[AChave] = {AcStat, AxMotivo};
}

// The second value is how many receipt queries are answered "in process" before the result comes
// out. It is copied into each lot at reception, so a change does not affect receipts already
// given.
void SefazMDFe::setAssincrono(bool AValor, int AEmProcessamento) {
    std::lock_guard g(FMutex);
    FAssincrono = AValor;
    FEmProcessamento = AEmProcessamento;
}

// Changes the outer cStat of a synchronous answer to an authorised manifest; the protocol inside
// still says 100.
void SefazMDFe::setCStatLote(int AcStat) {
    std::lock_guard g(FMutex);
    FcStatLote = AcStat;
}

// While this is on, the altered digest is also what gets stored, so later queries by key or
// receipt return the same protocol.
void SefazMDFe::setDigestErrado(bool AValor) {
    std::lock_guard g(FMutex);
    FDigestErrado = AValor;
}

// Replaces the whole reception rule, schema included, and leaves the generator in place. It
// touches the simulator and none of the fields under FMutex, hence no lock.
void SefazMDFe::setConferirAssinatura(bool AValor) {
    SefazServico s{FPasta + QStringLiteral("mdfe_v3.00.xsd"), AValor ? QStringLiteral("infMDFe") : QString(),
                   kNsMdfe, true};
    s.compactado = true;
    FSim.configurar(sefaz_mdfe::Recepcao, s);
}

// Cancelled and closed manifests are listed too, since events change a record's cStat but do not
// remove the record.
QStringList SefazMDFe::autorizadas() const {
    std::lock_guard g(FMutex);
    QStringList r;
    for (const auto& [chave, a] : FAutorizadas)
        r << chave;
    return r;
}

// Empty for a key that was refused or not received. After a cancellation it is still the
// authorisation's number, not the event's.
QString SefazMDFe::protocolo(const QString& AChave) const {
    std::lock_guard g(FMutex);
    const auto i = FAutorizadas.find(AChave);
    return i == FAutorizadas.end() ? QString() : i->second.nProt;
}

// Returns a copy taken under the lock, so a test can walk through it while more requests arrive.
// Events refused through recusarEventos are in it; those stopped by the header or detail check are
// not.
std::vector<SefazMDFe::EventoRecebido> SefazMDFe::eventosRecebidos() const {
    std::lock_guard g(FMutex);
    return FEventos;
}

// Applies to all events from now on, whatever their manifest. A cStat of 0 switches the refusal
// off.
void SefazMDFe::recusarEventos(int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRecusaEventos = {AcStat, AxMotivo};
}

// Numbers documents per recipient, starting from "000000000000001". The padding to 15 digits
// matters: the distribution answer compares these numbers as text, and equal length makes that
// order the numeric one.
void SefazMDFe::distribuir(const QString& ACNPJCPF, const QString& ASchema, const QByteArray& AXml) {
    std::lock_guard g(FMutex);
    std::vector<Distribuido>& lista = FDistribuidos[ACNPJCPF];
    lista.push_back({QStringLiteral("%1").arg(lista.size() + 1, 15, 10, QLatin1Char('0')), ASchema,
                     QString::fromLatin1(DFeCompactarGzip(AXml).toBase64())});
}

// Gives 15 digits: a 9, the two-digit state and a 12-digit sequence, so state 43 and sequence 7
// make "943000000000007". The caller must hold FMutex, because the counter is advanced here
// without a lock. Receipts draw on the same counter, so protocol numbers can have gaps.
QString SefazMDFe::novoProtocolo(int cUF) {
    return QStringLiteral("9%1%2")
        .arg(cUF, 2, 10, QLatin1Char('0'))
        .arg(++FSequencia, 12, 10, QLatin1Char('0'));
}

// Returns empty text when the header fits and the reason otherwise. It reads the request alone, so
// callers run it before taking the lock. AcUF is what the message implies, often the first two
// digits of a key: a key starting with 43 needs cUF 43 in the header.
QString SefazMDFe::conferirCabecalho(const SefazRequisicao& r, const QString& AcUF) const {
    const MensagemMdfe cab(r.cabecalho), dados(r.dados);
    if (!cab.raiz() || !xmlStrEqual(cab.raiz()->name, BAD_CAST "mdfeCabecMsg"))
        return QStringLiteral("Rejeição: mdfeCabecMsg inexistente no SOAP Header");
    if (cab.texto("cUF") != AcUF)
        return QStringLiteral("Rejeição: cUF do cabeçalho (%1) difere do esperado (%2)")
            .arg(cab.texto("cUF"), AcUF);
    // The manifest carries its version on infMDFe; the other messages on their root.
    QString versao = dados.atributo(dados.raiz(), "versao");
    if (versao.isEmpty())
        versao = dados.atributo(dados.achar("infMDFe"), "versao");
    if (cab.texto("versaoDados") != versao)
        return QStringLiteral("Rejeição: versaoDados do cabeçalho difere da versão da mensagem");
    return QString();
}

SefazResposta SefazMDFe::responderStatus(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    // The status request carries no state: the header does.
    const QString cUF = MensagemMdfe(r.cabecalho).texto("cUF");
    // The header's cUF is compared with itself here, so an absent one would pass as equal; the
    // extra test for empty refuses it.
    if (const QString e = conferirCabecalho(r, cUF); !e.isEmpty() || cUF.isEmpty())
        return rejeicaoMdfe(e.isEmpty() ? QStringLiteral("Rejeição: cUF ausente") : e);
    std::lock_guard g(FMutex);
    const QString versao = m.atributo(m.raiz(), "versao");
    const QString ret =
        QStringLiteral("<retConsStatServMDFe xmlns=\"") + kNsMdfe + QStringLiteral("\" versao=\"") + versao +
        QStringLiteral("\">") + elMdfe(QStringLiteral("tpAmb"), m.texto("tpAmb")) +
        elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) +
        elMdfe(QStringLiteral("cStat"), QString::number(FStatus)) +
        elMdfe(QStringLiteral("xMotivo"), FxMotivoStatus) + elMdfe(QStringLiteral("cUF"), cUF) +
        elMdfe(QStringLiteral("dhRecbto"), agoraMdfe()) +
        elMdfe(QStringLiteral("tMed"), QString::number(FtMed)) + QStringLiteral("</retConsStatServMDFe>");
    return conferidaMdfe(FPasta + QStringLiteral("retConsStatServMDFe_v3.00.xsd"), ret,
                         QStringLiteral("MDFeStatusServico"), QStringLiteral("mdfeStatusServicoMDFResult"));
}

SefazResposta SefazMDFe::responderRecepcao(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    xmlNode* inf = m.achar("infMDFe");
    // The Id is "MDFe" followed by the key, so dropping four characters leaves the key under which
    // everything is stored.
    const QString chave = m.atributo(inf, "Id").mid(4);
    const QString cUF = m.texto("cUF");
    if (const QString e = conferirCabecalho(r, cUF); !e.isEmpty())
        return rejeicaoMdfe(e);
    // The mode group, which the document's schema leaves open, against its own schema.
    const QString modal = m.primeiroFilho("infModal");
    // Stays empty when the mode is unknown or infModal has no child element, and both cases end in
    // the same refusal below. Nothing has been stored by then, so the same key can be sent again.
    QString schemaModal;
    for (const auto& [tag, schema] : kModaisMdfe)
        if (modal.startsWith(QLatin1Char('<') + QLatin1String(tag)))
            schemaModal = FPasta + QLatin1String(schema) + QStringLiteral("_v3.00.xsd");
    const QString erroModal = schemaModal.isEmpty() ? QStringLiteral("modal desconhecido")
                                                    : SefazSimulador::validar(schemaModal, modal);
    if (!erroModal.isEmpty())
        return rejeicaoMdfe(QStringLiteral("Rejeição: Falha no Schema XML do modal: ") + erroModal);

    std::lock_guard g(FMutex);
    const QString tpAmb = m.texto("tpAmb", inf);
    int cStat = 100;
    QString xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
    // A planned refusal is looked up first and so wins over the duplicate check. A cancelled or
    // closed manifest still counts as a duplicate, because its record remains.
    if (const auto i = FRecusas.find(chave); i != FRecusas.end())
        std::tie(cStat, xMotivo) = i->second;
    else if (FAutorizadas.count(chave))
        std::tie(cStat, xMotivo) = std::pair{609, QStringLiteral("Rejeição: Duplicidade de MDF-e")};
    QString prot;
    if (cStat == 100) {
        const QString nProt = novoProtocolo(cUF.toInt());
        // The protocol repeats the digest of the request's own signature, which ties it to the
        // document that was sent.
        QString digVal = m.texto("DigestValue");
        if (FDigestErrado)
            digVal = trocarCaixaMdfe(digVal);
        // The fragment has no xmlns because it is placed inside answers that declare the namespace
        // on their root. It is kept in this form for the synchronous, receipt and key answers
        // alike.
        prot = QStringLiteral("<protMDFe versao=\"3.00\"><infProt Id=\"MDFe") + nProt +
               QStringLiteral("\">") + elMdfe(QStringLiteral("tpAmb"), tpAmb) +
               elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) +
               elMdfe(QStringLiteral("chMDFe"), chave) + elMdfe(QStringLiteral("dhRecbto"), agoraMdfe()) +
               elMdfe(QStringLiteral("nProt"), nProt) + elMdfe(QStringLiteral("digVal"), digVal) +
               elMdfe(QStringLiteral("cStat"), QStringLiteral("100")) +
               elMdfe(QStringLiteral("xMotivo"), xMotivo) + QStringLiteral("</infProt></protMDFe>");
        // Stored before the choice between receipt and direct answer, so in asynchronous mode a
        // query by key finds the manifest while its receipt still says "in process".
        Autorizada& a = FAutorizadas[chave];
        a.protMDFe = prot;
        a.nProt = nProt;
        // The issuer is a company or a person; whichever number is present is what the query for
        // non-closed manifests compares with.
        a.emitente = m.texto("CNPJ", m.achar("emit"));
        if (a.emitente.isEmpty())
            a.emitente = m.texto("CPF", m.achar("emit"));
    }
    const QString cabecalho = elMdfe(QStringLiteral("tpAmb"), tpAmb) + elMdfe(QStringLiteral("cUF"), cUF) +
                              elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE"));
    // A refused manifest gets no receipt even in asynchronous mode; it falls through to the direct
    // answer below.
    if (FAssincrono && cStat == 100) {
        // The receipt is the state and a 13-digit sequence, for example "430000000000008" for
        // state 43 and sequence 8. The receipt query takes the state back from the first two
        // digits, so they must stay in front.
        const QString nRec =
            QStringLiteral("%1%2").arg(cUF, 2, QLatin1Char('0')).arg(++FSequencia, 13, 10, QLatin1Char('0'));
        FLotes[nRec] = {prot, FEmProcessamento};
        const QString ret =
            QStringLiteral("<retEnviMDFe xmlns=\"") + kNsMdfe + QStringLiteral("\" versao=\"3.00\">") +
            cabecalho + elMdfe(QStringLiteral("cStat"), QStringLiteral("103")) +
            elMdfe(QStringLiteral("xMotivo"), QStringLiteral("Arquivo recebido com sucesso")) +
            QStringLiteral("<infRec>") + elMdfe(QStringLiteral("nRec"), nRec) +
            elMdfe(QStringLiteral("dhRecbto"), agoraMdfe()) +
            elMdfe(QStringLiteral("tMed"), QStringLiteral("1")) + QStringLiteral("</infRec></retEnviMDFe>");
        return conferidaMdfe(FPasta + QStringLiteral("retEnviMDFe_v3.00.xsd"), ret,
                             QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("mdfeRecepcaoResult"));
    }
    // The configured outer code replaces 100 alone; a refusal keeps its own. With a value other
    // than 100 the answer still carries the protocol with cStat 100, so the client has to read the
    // protocol to learn of the authorisation. A refusal has an empty prot and thus no protocol
    // element.
    const int cStatLote = cStat == 100 ? FcStatLote : cStat;
    const QString ret = QStringLiteral("<retMDFe xmlns=\"") + kNsMdfe +
                        QStringLiteral("\" versao=\"3.00\">") + cabecalho +
                        elMdfe(QStringLiteral("cStat"), QString::number(cStatLote)) +
                        elMdfe(QStringLiteral("xMotivo"),
                               cStatLote == 100 ? QStringLiteral("Autorizado o uso do MDF-e") : xMotivo) +
                        prot + QStringLiteral("</retMDFe>");
    return conferidaMdfe(FPasta + QStringLiteral("retMDFe_v3.00.xsd"), ret,
                         QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("mdfeRecepcaoResult"));
}

SefazResposta SefazMDFe::responderRecibo(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    const QString nRec = m.texto("nRec");
    if (const QString e = conferirCabecalho(r, nRec.left(2)); !e.isEmpty())
        return rejeicaoMdfe(e);
    std::lock_guard g(FMutex);
    int cStat = 104;
    QString xMotivo = QStringLiteral("Arquivo processado"), prot;
    auto i = FLotes.find(nRec);
    // An unknown receipt is a normal answer with cStat 248, not a fault.
    if (i == FLotes.end()) {
        cStat = 248;
        xMotivo = QStringLiteral("Rejeição: Recibo inexistente");
    } else if (i->second.restantes > 0) {
        // Each query uses up one "in process" answer: with 2 left, the first two give 105 and the
        // third gives 104 with the protocol. The lot is not removed, so later queries repeat the
        // result.
        --i->second.restantes;
        cStat = 105;
        xMotivo = QStringLiteral("Lote em processamento");
    } else {
        prot = i->second.protMDFe;
    }
    const QString ret =
        QStringLiteral("<retConsReciMDFe xmlns=\"") + kNsMdfe + QStringLiteral("\" versao=\"3.00\">") +
        elMdfe(QStringLiteral("tpAmb"), m.texto("tpAmb")) +
        elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) +
        elMdfe(QStringLiteral("nRec"), nRec) + elMdfe(QStringLiteral("cStat"), QString::number(cStat)) +
        elMdfe(QStringLiteral("xMotivo"), xMotivo) + elMdfe(QStringLiteral("cUF"), nRec.left(2)) + prot +
        QStringLiteral("</retConsReciMDFe>");
    return conferidaMdfe(FPasta + QStringLiteral("retConsReciMDFe_v3.00.xsd"), ret,
                         QStringLiteral("MDFeRetRecepcao"), QStringLiteral("mdfeRetRecepcaoResult"));
}

SefazResposta SefazMDFe::responderConsulta(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    const QString chave = m.texto("chMDFe");
    if (const QString e = conferirCabecalho(r, chave.left(2)); !e.isEmpty())
        return rejeicaoMdfe(e);
    std::lock_guard g(FMutex);
    const auto i = FAutorizadas.find(chave);
    QString corpo, eventos;
    if (i == FAutorizadas.end()) {
        corpo = elMdfe(QStringLiteral("cStat"), QStringLiteral("217")) +
                elMdfe(QStringLiteral("xMotivo"),
                       QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ")) +
                elMdfe(QStringLiteral("cUF"), chave.left(2));
    } else {
        const Autorizada& a = i->second;
        // The outer status follows the events, 101 after a cancellation and 132 after a closing,
        // while the stored protocol goes on showing the original 100.
        const QString motivo = a.cStat == 101   ? QStringLiteral("Cancelamento de MDF-e homologado")
                               : a.cStat == 132 ? QStringLiteral("Encerramento de MDF-e homologado")
                                                : QStringLiteral("Autorizado o uso do MDF-e");
        corpo = elMdfe(QStringLiteral("cStat"), QString::number(a.cStat)) +
                elMdfe(QStringLiteral("xMotivo"), motivo) + elMdfe(QStringLiteral("cUF"), chave.left(2)) +
                a.protMDFe;
        eventos = a.eventos.join(QString());
        // The answer's schema leaves each event open (and admits one element in it); each is held to the
        // processed event's own schema instead, in the form the authority sends: request and answer side
        // by side.
        for (const QString& ev : a.eventos) {
            // A stored event relies on the enclosing answer for its namespace, so validating it
            // alone needs the declaration added. The text searched for must match, character for
            // character, the opening tag that responderEvento writes; otherwise nothing is
            // replaced and validation fails.
            QString proprio = ev;
            proprio.replace(QStringLiteral("<procEventoMDFe versao=\"3.00\">"),
                            QStringLiteral("<procEventoMDFe xmlns=\"") + kNsMdfe +
                                QStringLiteral("\" versao=\"3.00\">"));
            const QString erro =
                SefazSimulador::validar(FPasta + QStringLiteral("procEventoMDFe_v3.00.xsd"), proprio);
            if (!erro.isEmpty())
                return rejeicaoMdfe(QStringLiteral("evento do simulador fora do schema: ") + erro);
        }
    }
    // The closing tag is kept apart so that the events can be put in front of it after the check.
    const QString ret = QStringLiteral("<retConsSitMDFe xmlns=\"") + kNsMdfe +
                        QStringLiteral("\" versao=\"3.00\">") +
                        elMdfe(QStringLiteral("tpAmb"), m.texto("tpAmb")) +
                        elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) + corpo;
    const QString fim = QStringLiteral("</retConsSitMDFe>");
    SefazResposta resposta =
        conferidaMdfe(FPasta + QStringLiteral("retConsSitMDFe_v3.00.xsd"), ret + fim,
                      QStringLiteral("MDFeConsulta"), QStringLiteral("mdfeConsultaMDFResult"));
    // The answer is checked without its events and then wrapped again with them. The test on the
    // status keeps a schema fault from being overwritten by a normal answer.
    if (resposta.status == 200 && !eventos.isEmpty())
        resposta.body =
            SefazSimulador::envelope(sefaz_mdfe::Wsdl + QStringLiteral("MDFeConsulta"), ret + eventos + fim,
                                     QStringLiteral("mdfeConsultaMDFResult"));
    return resposta;
}

SefazResposta SefazMDFe::responderNaoEnc(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    const QString cUF = MensagemMdfe(r.cabecalho).texto("cUF");
    if (const QString e = conferirCabecalho(r, cUF); !e.isEmpty())
        return rejeicaoMdfe(e);
    // A company number takes precedence; the personal one is used when it is absent or empty.
    const QString doc = m.texto("CNPJ").isEmpty() ? m.texto("CPF") : m.texto("CNPJ");
    std::lock_guard g(FMutex);
    QString lista;
    // Only records still at 100 count as open, so a cancellation or a closing takes a manifest off
    // the list. Whether anything was found also decides between cStat 111 and 112 below.
    for (const auto& [chave, a] : FAutorizadas)
        if (a.cStat == 100 && a.emitente == doc)
            lista += QStringLiteral("<infMDFe>") + elMdfe(QStringLiteral("chMDFe"), chave) +
                     elMdfe(QStringLiteral("nProt"), a.nProt) + QStringLiteral("</infMDFe>");
    const QString ret =
        QStringLiteral("<retConsMDFeNaoEnc xmlns=\"") + kNsMdfe + QStringLiteral("\" versao=\"3.00\">") +
        elMdfe(QStringLiteral("tpAmb"), m.texto("tpAmb")) +
        elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) +
        elMdfe(QStringLiteral("cStat"), lista.isEmpty() ? QStringLiteral("112") : QStringLiteral("111")) +
        elMdfe(QStringLiteral("xMotivo"),
               lista.isEmpty() ? QStringLiteral("Consulta não encontrou MDF-e não encerrados")
                               : QStringLiteral("Consulta de não encerrados localizou MDF-e")) +
        elMdfe(QStringLiteral("cUF"), cUF) + lista + QStringLiteral("</retConsMDFeNaoEnc>");
    return conferidaMdfe(FPasta + QStringLiteral("retConsMDFeNaoEnc_v3.00.xsd"), ret,
                         QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("mdfeConsNaoEncResult"));
}

SefazResposta SefazMDFe::responderEvento(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    xmlNode* inf = m.achar("infEvento");
    const QString chave = m.texto("chMDFe", inf), tipo = m.texto("tpEvento", inf),
                  seq = m.texto("nSeqEvento", inf);
    if (const QString e = conferirCabecalho(r, chave.left(2)); !e.isEmpty())
        return rejeicaoMdfe(e);
    // The detail, which the event's schema leaves open, against the schema of its type.
    QString schema;
    for (const auto& [codigo, nome] : kDetalhesMdfe)
        if (tipo == QLatin1String(codigo))
            schema = FPasta + QLatin1String(nome) + QStringLiteral("_v3.00.xsd");
    const QString detalhe = m.primeiroFilho("detEvento");
    const QString erro = schema.isEmpty() ? QStringLiteral("tipo de evento desconhecido")
                                          : SefazSimulador::validar(schema, detalhe);
    if (!erro.isEmpty())
        return rejeicaoMdfe(QStringLiteral("Rejeição: Falha no Schema XML do detalhe do evento: ") + erro);

    std::lock_guard g(FMutex);
    EventoRecebido recebido{chave,
                            tipo,
                            seq,
                            m.atributo(inf, "Id"),
                            m.texto("CNPJ", inf).isEmpty() ? m.texto("CPF", inf) : m.texto("CNPJ", inf),
                            r.dados};
    // Recorded before the outcome is decided, so a test can also see events that are answered with
    // a refusal.
    FEventos.push_back(recebido);
    int cStat = 135;
    QString xMotivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
    const auto a = FAutorizadas.find(chave);
    // A configured refusal comes first, even for a manifest that is not known. Without one, an
    // event for an unknown key is still registered, with 136 in place of 135.
    if (FRecusaEventos.first != 0) {
        std::tie(cStat, xMotivo) = FRecusaEventos;
    } else if (a == FAutorizadas.end()) {
        cStat = 136;
        xMotivo = QStringLiteral("Evento registrado, mas não vinculado a MDF-e");
    }
    const bool registrado = cStat == 135 || cStat == 136;
    // A protocol number is drawn for registered events alone. A refusal gets none, and its answer
    // also lacks the Id and the fields that describe the event.
    const QString nProt = registrado ? novoProtocolo(chave.left(2).toInt()) : QString();
    QString infRet = (registrado ? QStringLiteral("<infEvento Id=\"ID") + nProt + QStringLiteral("\">")
                                 : QStringLiteral("<infEvento>")) +
                     elMdfe(QStringLiteral("tpAmb"), m.texto("tpAmb", inf)) +
                     elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) +
                     elMdfe(QStringLiteral("cOrgao"), m.texto("cOrgao", inf)) +
                     elMdfe(QStringLiteral("cStat"), QString::number(cStat)) +
                     elMdfe(QStringLiteral("xMotivo"), xMotivo);
    if (registrado)
        infRet += elMdfe(QStringLiteral("chMDFe"), chave) + elMdfe(QStringLiteral("tpEvento"), tipo) +
                  elMdfe(QStringLiteral("xEvento"), m.texto("descEvento")) +
                  elMdfe(QStringLiteral("nSeqEvento"), seq) +
                  elMdfe(QStringLiteral("dhRegEvento"), agoraMdfe()) + elMdfe(QStringLiteral("nProt"), nProt);
    infRet += QStringLiteral("</infEvento>");
    const QString ret = QStringLiteral("<retEventoMDFe xmlns=\"") + kNsMdfe +
                        QStringLiteral("\" versao=\"3.00\">") + infRet + QStringLiteral("</retEventoMDFe>");
    // Kept with the manifest under the same lock as the answer, so the next query by key shows
    // both event and new status. An event for an unknown key has no record to go into and survives
    // only in FEventos.
    if (registrado && a != FAutorizadas.end()) {
        // The processed event, as the query by key gives it back.
        a->second.eventos << QStringLiteral("<procEventoMDFe versao=\"3.00\">") + r.dados +
                                 QStringLiteral("<retEventoMDFe versao=\"3.00\">") + infRet +
                                 QStringLiteral("</retEventoMDFe></procEventoMDFe>");
        // Cancellation and closing are the two types that change the status; the others are just
        // added to the list. If both arrive, the later one decides.
        if (tipo == QLatin1String("110111"))
            a->second.cStat = 101;
        else if (tipo == QLatin1String("110112"))
            a->second.cStat = 132;
    }
    return conferidaMdfe(FPasta + QStringLiteral("retEventoMDFe_v3.00.xsd"), ret,
                         QStringLiteral("MDFeRecepcaoEvento"), QStringLiteral("mdfeRecepcaoEventoResult"));
}

SefazResposta SefazMDFe::responderDistribuicao(const SefazRequisicao& r) {
    const MensagemMdfe m(r.dados);
    const QString versao = m.atributo(m.raiz(), "versao");
    const QString interessado = m.texto("CNPJ").isEmpty() ? m.texto("CPF") : m.texto("CNPJ");
    const QString ultNSU = m.texto("ultNSU"), nsu = m.texto("NSU");
    std::vector<Distribuido> escolhidos;
    // Fifteen zeros stand for a recipient who has no documents, the same width as a real number.
    QString maxNSU = QStringLiteral("000000000000000");
    {
        // The lock covers just the selection. The chosen documents are copied, so the answer can
        // be built after it is released.
        std::lock_guard g(FMutex);
        // Looking up an unknown recipient adds an empty list for it, which counts the same as
        // having no documents.
        const std::vector<Distribuido>& lista = FDistribuidos[interessado];
        if (!lista.empty())
            maxNSU = lista.back().nsu;
        // A filled NSU asks for that one document; otherwise the documents after ultNSU follow in
        // order, at most 50 per answer. With 120 documents and a start at zero, three queries end
        // at 50, 100 and 120, and maxNSU says 120 each time, so the client can tell that more is
        // waiting.
        for (const Distribuido& d : lista)
            if ((nsu.isEmpty() ? d.nsu > ultNSU : d.nsu == nsu) && escolhidos.size() < 50)
                escolhidos.push_back(d);
    }
    // The client continues from this number. If nothing new was found it gets its own ultNSU back,
    // so its position does not move; a single NSU that was not found gives maxNSU.
    const QString ultimo = escolhidos.empty() ? (nsu.isEmpty() ? ultNSU : maxNSU) : escolhidos.back().nsu;
    // The time in dhResp is cut to 19 characters, which leaves date and time without the offset.
    QString ret =
        QStringLiteral("<retDistDFeInt xmlns=\"") + kNsMdfe + QStringLiteral("\" versao=\"") + versao +
        QStringLiteral("\">") + elMdfe(QStringLiteral("tpAmb"), m.texto("tpAmb")) +
        elMdfe(QStringLiteral("verAplic"), QStringLiteral("SIM_MDFE")) +
        elMdfe(QStringLiteral("cStat"), escolhidos.empty() ? QStringLiteral("137") : QStringLiteral("138")) +
        elMdfe(QStringLiteral("xMotivo"), escolhidos.empty() ? QStringLiteral("Nenhum documento localizado")
                                                             : QStringLiteral("Documento(s) localizado(s)")) +
        elMdfe(QStringLiteral("dhResp"), agoraMdfe().left(19)) + elMdfe(QStringLiteral("ultNSU"), ultimo) +
        elMdfe(QStringLiteral("maxNSU"), maxNSU);
    // The lot element is left out altogether when there is nothing to deliver.
    if (!escolhidos.empty()) {
        ret += QStringLiteral("<loteDistDFeInt>");
        for (const Distribuido& d : escolhidos)
            ret += QStringLiteral("<docZip NSU=\"") + d.nsu + QStringLiteral("\" schema=\"") +
                   d.schema.toHtmlEscaped() + QStringLiteral("\">") + d.base64 + QStringLiteral("</docZip>");
        ret += QStringLiteral("</loteDistDFeInt>");
    }
    ret += QStringLiteral("</retDistDFeInt>");
    // The version comes from the request, both in the answer's root and in the schema's name,
    // whereas the other answers are held to the 3.00 schemas.
    return conferidaMdfe(FPastaDist + QStringLiteral("retDistDFeInt_v%1.xsd").arg(versao), ret,
                         QStringLiteral("MDFeDistribuicaoDFe"), QStringLiteral("mdfeDistDFeInteresseResult"));
}

} // namespace talvex::test
