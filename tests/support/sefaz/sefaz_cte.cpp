/*
 * Stands in for the CT-e authority's web services in tests. The constructor ties each route of a
 * SefazSimulador to a handler, and iniServicos rewrites an address table so that a client under
 * test reaches those routes. A handler parses the request, settles the outcome from state guarded
 * by FMutex, builds the answer as text and passes it through conferir, which holds it to a schema
 * and wraps it in an envelope. Documents enter FAutorizadas through protocolar, so queries, events
 * and cancellations give fuller answers for a key that was sent first. Tests steer outcomes
 * beforehand through the setters and read back afterwards what arrived.
 */
#include "sefaz_cte.h"

#include "fiscal/dfe/leitura_xml.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace talvex::test {

namespace sim_cte {

const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");
const QString kWsdlCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/");

// The offset is fixed at three hours behind UTC, whatever the time zone of the machine, so the
// text ends in -03:00 and has no fraction of a second.
QString instanteAgora() {
    return QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate);
}

// The value is escaped here, so pass plain text: markup already built must be joined beside the
// result, not handed in as a value. The name goes in as it is, and an empty value still gives an
// opening and a closing tag.
QString e(const QString& nome, const QString& valor) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

// Returns the first group of the first match, or an empty string when nothing matches. The dot
// also crosses line breaks. It works on raw text, so entities in the captured part stay escaped.
QString capturar(const QString& texto, const QString& padrao) {
    return QRegularExpression(padrao, QRegularExpression::DotMatchesEverythingOption)
        .match(texto)
        .captured(1);
}

// A parsed request that does not throw on bad XML: a std::exception from the loader is swallowed,
// and the readers below have to cope with a missing root.
struct Lida {
    explicit Lida(const QString& dados) {
        try {
            doc.LoadFromXml(dados);
        } catch (const std::exception&) {
        }
    }
    const TRUVeXmlNode* raiz() const { return doc.Root(); }
    // A message names its version on its root, a document on its first element.
    QString versao() const {
        // The root wins when it has the attribute. For a bare document such as <CTe><infCte
        // versao="4.00"> the root has none, so the first child gives 4.00. With neither, or with
        // no children, the version is empty.
        const QString v = talvex::dfe::atributo(raiz(), "versao");
        if (!v.isEmpty() || !raiz())
            return v;
        const auto& filhos = raiz()->Childrens();
        return filhos.Count() > 0 ? talvex::dfe::atributo(filhos[0], "versao") : QString();
    }
    TRUVeXmlDocument doc;
};

// The answer inside its envelope, held first to the authority's answer schema.
SefazResposta conferir(const QString& schema, const QString& mensagem, const QString& wsdl,
                       const QString& resultado) {
    SefazResposta r;
    // An empty schema path skips the check, which is how a caller sends an answer that its
    // published schema does not describe.
    const QString erro = schema.isEmpty() ? QString() : SefazSimulador::validar(schema, mensagem);
    if (!erro.isEmpty()) {
        // An answer that breaks its schema becomes a Receiver fault with the validator's text, so
        // a mistake in the simulated answer is told apart from a refusal of the request, which
        // recusa reports as Sender.
        r.status = 500;
        r.body = SefazSimulador::fault(
            QStringLiteral("Receiver"),
            (QStringLiteral("resposta do simulador fora do schema: ") + erro).toHtmlEscaped());
        return r;
    }
    r.body = SefazSimulador::envelope(wsdl, mensagem, resultado);
    return r;
}

// Refuses the request as a SOAP fault, before any business answer exists. Handlers return it for a
// wrong header or form; a rejection with a cStat of its own goes out as an ordinary answer
// instead.
SefazResposta recusa(const QString& motivo) {
    SefazResposta r;
    r.status = 500;
    r.body = SefazSimulador::fault(QStringLiteral("Sender"), motivo.toHtmlEscaped());
    return r;
}

// The authority's signed element, without a declaration and with the namespace its parent declares.
QString assinado(const SefazSimulador& sim, const QString& xml, const QString& doc, const QString& inf) {
    // The result is spliced into a larger message, where an XML declaration is not allowed, so it
    // is cut off. Dropping the namespace leaves the signature valid only while the parent declares
    // the same one, because the signed element then inherits what was declared when it was signed.
    QString s = sim.assinar(xml, doc, inf);
    s.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    s.replace(QStringLiteral(" xmlns=\"") + kNsCTe + QLatin1Char('"'), QString());
    return s;
}

// The signed element carries the namespace: declared on the copy that is signed, then dropped.
QString comNs(const QString& abertura) {
    // The tag is left open, so callers can add more attributes and must write the closing bracket
    // themselves.
    return abertura + QStringLiteral(" xmlns=\"") + kNsCTe + QLatin1Char('"');
}

} // namespace sim_cte

using namespace sim_cte;

QString SefazCTe::schema(const QString& versao, const QString& arquivo) const {
    // Version 4.00 has its own package folder and other versions use the 3.00 one. For 3.00 and
    // consReciCTe the path is FPasta followed by cte/PL_CTe_300a_NT2022.001/consReciCTe_v3.00.xsd.
    const QString pacote = versao == QLatin1String("4.00") ? QStringLiteral("cte/PL_CTe_400/")
                                                           : QStringLiteral("cte/PL_CTe_300a_NT2022.001/");
    return FPasta + pacote + arquivo + QStringLiteral("_v") +
           (versao.isEmpty() ? QStringLiteral("4.00") : versao) + QStringLiteral(".xsd");
}

void SefazCTe::registrar(const QString& rota, const QString& arquivo, const QString& assinadoEm) {
    SefazServico s;
    // The schema is looked up from the version of the request, not fixed here, so one route serves
    // both 3.00 and 4.00. The file name is captured by value because the parameter is gone by the
    // time a request comes in.
    s.schemaDaVersao = [this, arquivo](const QString& v) { return schema(v, arquivo); };
    s.elementoAssinado = assinadoEm;
    s.namespaceAssinado = kNsCTe;
    FSim.configurar(rota, s);
}

SefazCTe::SefazCTe(SefazSimulador& ASimulador, const QString& APastaSchemas) : FSim(ASimulador) {
    // The folder is made to end in a slash because schema() and the register paths join file names
    // straight onto it.
    FPasta = APastaSchemas.endsWith(QLatin1Char('/')) ? APastaSchemas : APastaSchemas + QLatin1Char('/');
    registrar(sefaz_cte::Status, QStringLiteral("consStatServCTe"), QString());
    FSim.gerar(sefaz_cte::Status, [this](const SefazRequisicao& r) { return responderStatus(r); });
    // This call is also what configures the five reception routes, which is why no registrar call
    // for them appears in the constructor.
    setConferirAssinatura(true);
    FSim.gerar(sefaz_cte::Recepcao, [this](const SefazRequisicao& r) { return responderLote(r); });
    registrar(sefaz_cte::RetRecepcao, QStringLiteral("consReciCTe"), QString());
    FSim.gerar(sefaz_cte::RetRecepcao, [this](const SefazRequisicao& r) { return responderRecibo(r); });
    // One handler serves these four routes and tells them apart by name, so each lambda keeps its
    // own copy of rota; the loop's reference ends with the list.
    for (const QString& rota :
         {sefaz_cte::RecepcaoSinc, sefaz_cte::RecepcaoOS, sefaz_cte::RecepcaoGTVe, sefaz_cte::RecepcaoSimp})
        FSim.gerar(rota, [this, rota](const SefazRequisicao& r) { return responderSincrono(r, rota); });
    registrar(sefaz_cte::Consulta, QStringLiteral("consSitCTe"), QString());
    FSim.gerar(sefaz_cte::Consulta, [this](const SefazRequisicao& r) { return responderConsulta(r); });
    registrar(sefaz_cte::Inutilizacao, QStringLiteral("inutCTe"), QStringLiteral("infInut"));
    FSim.gerar(sefaz_cte::Inutilizacao,
               [this](const SefazRequisicao& r) { return responderInutilizacao(r); });
    // The register is the NF-e one, whatever the family asking.
    FSim.configurar(sefaz_cte::Cadastro,
                    {FPasta + QStringLiteral("nfe/PL_009_V4/consCad_v2.00.xsd"), QString()});
    FSim.gerar(sefaz_cte::Cadastro, [this](const SefazRequisicao& r) { return responderCadastro(r); });
    registrar(sefaz_cte::Evento, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"));
    FSim.gerar(sefaz_cte::Evento, [this](const SefazRequisicao& r) { return responderEvento(r); });
    registrar(sefaz_cte::EventoAN, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"));
    FSim.gerar(sefaz_cte::EventoAN, [this](const SefazRequisicao& r) { return responderEvento(r); });
    FSim.configurar(sefaz_cte::Distribuicao, {QString(), QString()});
    // Distribution has no schema configured and is answered by FDistribuicao. The names handed
    // over are the CT-e ones: namespace, service, result element, and the elements that carry a
    // key and a query by key.
    FSim.gerar(sefaz_cte::Distribuicao, [this](const SefazRequisicao& r) {
        return FDistribuicao.responder(r, {kNsCTe, kWsdlCTe + QStringLiteral("CTeDistribuicaoDFe"),
                                           QStringLiteral("cteDistDFeInteresseResult"),
                                           QStringLiteral("chCTe"), QStringLiteral("consChCTe"), QString()});
    });
}

// The handlers capture this, so each route that the constructor gave one gets an empty generator
// before the object goes. A route added there has to be added to this list too.
SefazCTe::~SefazCTe() {
    for (const QString& rota :
         {sefaz_cte::Status, sefaz_cte::Recepcao, sefaz_cte::RetRecepcao, sefaz_cte::RecepcaoSinc,
          sefaz_cte::RecepcaoOS, sefaz_cte::RecepcaoGTVe, sefaz_cte::RecepcaoSimp, sefaz_cte::Consulta,
          sefaz_cte::Inutilizacao, sefaz_cte::Cadastro, sefaz_cte::Evento, sefaz_cte::EventoAN,
          sefaz_cte::Distribuicao})
        FSim.gerar(rota, SefazGerador());
}

void SefazCTe::setConferirAssinatura(bool AValor) {
    // With false the element name is empty, so no signed element is named for these routes, while
    // their schemas are registered just as before. All five are switched together.
    const QString inf = AValor ? QStringLiteral("infCte") : QString();
    registrar(sefaz_cte::Recepcao, QStringLiteral("enviCTe"), inf);
    registrar(sefaz_cte::RecepcaoSinc, QStringLiteral("cte"), inf);
    registrar(sefaz_cte::RecepcaoOS, QStringLiteral("cteOS"), inf);
    registrar(sefaz_cte::RecepcaoGTVe, QStringLiteral("GTVe"), inf);
    registrar(sefaz_cte::RecepcaoSimp, QStringLiteral("cteSimp"), inf);
}

QString SefazCTe::iniServicos(const QString& ATabela) const {
    static const QRegularExpression chave(QStringLiteral("^([A-Za-z0-9]+)_[0-9.]+$"));
    static const QStringList extras = {
        sefaz_cte::Recepcao,     sefaz_cte::RetRecepcao, sefaz_cte::RecepcaoSinc, sefaz_cte::RecepcaoOS,
        sefaz_cte::RecepcaoGTVe, sefaz_cte::Consulta,    sefaz_cte::Status,       sefaz_cte::Inutilizacao};
    QStringList saida;
    QString secao;
    bool comEndereco = false;
    // Adds the extra entries to the section just read, but only if an address was rewritten in it,
    // so sections without service addresses keep their content. It reads comEndereco, so it must
    // run before that flag is reset for the next section.
    const auto fecharSecao = [&]() {
        if (!comEndereco)
            return;
        for (const QString& s : extras)
            saida << s + QStringLiteral("_3.00=") + FSim.url(s);
        saida << QStringLiteral("RecepcaoEvento_3.00=") + FSim.url(sefaz_cte::Evento);
        // The register takes the NF-e request of its own version.
        saida << sefaz_cte::Cadastro + QStringLiteral("_2.00=") + FSim.url(sefaz_cte::Cadastro);
        // The events of the national environment's types (EPEC and the authority's own) are asked of the
        // key's place: the simulation answers them there for the national environment.
        for (const char* v : {"_3.00=", "_4.00="})
            saida << QStringLiteral("RecepcaoEventoAN") + QLatin1String(v) + FSim.url(sefaz_cte::EventoAN);
    };
    for (const QString& linha : ATabela.split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // A new header is what ends the section before it. On the first header nothing is
            // pending and the call does nothing.
            fecharSecao();
            secao = t.mid(1, t.size() - 2);
            comEndereco = false;
            saida << linha;
            continue;
        }
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        // The key must be a name, an underscore and a version, with the address directly after the
        // equals sign. A space on either side of that sign makes the line an ordinary one, copied
        // untouched. With no equals sign igual is -1 and the test below fails.
        const auto m = chave.match(t.left(igual));
        if (igual > 0 && m.hasMatch() && t.mid(igual + 1).startsWith(QLatin1String("https://"))) {
            // From here on the section counts as one with services, which is what lets fecharSecao
            // add its entries.
            comEndereco = true;
            // Routes of their own, apart from the NF-e services of the same names.
            const QString servico = m.captured(1).startsWith(QLatin1String("CTe"))
                                        ? m.captured(1)
                                        : QStringLiteral("CTe") + m.captured(1);
            // The key keeps its name and only the route gets the prefix: StatusServico_4.00 stays
            // as the key and points to the route CTeStatusServico, while a name already starting
            // with CTe is used unchanged. The match is case sensitive.
            saida << t.left(igual + 1) + FSim.url(servico);
        } else {
            saida << linha;
        }
    }
    // The last section has no header after it, so it is closed by hand; without this its extra
    // entries would be missing.
    fecharSecao();
    return saida.join(QLatin1Char('\n'));
}

// Applies from the next status request on, since responderStatus copies the state when it answers.
// The mutex is needed because handlers read what the test sets.
void SefazCTe::setStatus(const EstadoStatus& AEstado) {
    std::lock_guard g(FMutex);
    FStatus = AEstado;
}

// Nothing checks for duplicates. Registering the same contributor twice makes a query find two and
// answer 112 instead of 111.
void SefazCTe::cadastrar(const SefazContribuinte& AContribuinte) {
    std::lock_guard g(FMutex);
    FContribuintes.push_back(AContribuinte);
}

// The refusal stays in force for every later sending of this key, unlike those for events and
// number voiding, which are used up once. A second call for the key replaces the first. Codes 100
// and 110 still give a protocol in protocolar.
void SefazCTe::recusar(const QString& AChave, int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRecusas[AChave] = {AcStat, AxMotivo};
}

// The number is copied into each batch as it is received, so a change affects later batches and
// not those already waiting.
void SefazCTe::setConsultasEmProcessamento(int AVezes) {
    std::lock_guard g(FMutex);
    FEmProcessamento = AVezes;
}

// Affects protocols issued while it is on; those already stored keep their digest.
void SefazCTe::setDigestErrado(bool AValor) {
    std::lock_guard g(FMutex);
    FDigestErrado = AValor;
}

// Empty for a key that has no protocol. After a cancellation it still gives the authorising
// number, because the cancelling methods draw a new one without storing it in nProt.
QString SefazCTe::protocolo(const QString& AChave) const {
    std::lock_guard g(FMutex);
    const auto i = FAutorizadas.find(AChave);
    return i == FAutorizadas.end() ? QString() : i->second.nProt;
}

// Returns a copy. It holds each document that reached protocolar, refused ones included, and a
// batch adds its documents one by one. Requests turned away with a fault are not in it.
QStringList SefazCTe::documentosRecebidos() const {
    std::lock_guard g(FMutex);
    return FRecebidos;
}

// Applies to the next voiding request only, which takes it and resets it. Code 0 means that no
// refusal is pending.
void SefazCTe::recusarInutilizacao(int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRecusaInutilizacao = {AcStat, AxMotivo};
}

// Gives 15 digits: two for the state and thirteen for the sequence. With cUF 35 and the counter at
// 1 the result is 351000000000001. The caller must hold FMutex, because the counter is raised here
// without a lock; batch receipts draw from it as well.
QString SefazCTe::novoProtocolo(int cUF) {
    return QStringLiteral("%1%2")
        .arg(cUF, 2, 10, QLatin1Char('0'))
        .arg(++FSequencia + 1000000000000LL, 13, 10, QLatin1Char('0'));
}

QString SefazCTe::erroCabecalho(const SefazRequisicao& r, const QString& versao) const {
    if (versao == QLatin1String("4.00") && !r.cabecalho.isEmpty())
        return QStringLiteral("Rejeição: cabeçalho SOAP não esperado na versão 4.00");
    if (versao != QLatin1String("4.00") &&
        (r.cabecalho.isEmpty() || !r.cabecalho.contains(QLatin1String("cteCabecMsg")) ||
         !r.cabecalho.contains(QStringLiteral("<versaoDados>") + versao)))
        return QStringLiteral("Rejeição: Elemento cteCabecMsg inexistente no SOAP Header");
    return QString();
}

SefazResposta SefazCTe::responderStatus(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const QString v = m.versao();
    if (const QString erro = erroCabecalho(r, v); !erro.isEmpty())
        return recusa(erro);
    EstadoStatus s;
    {
        // The state is copied so that the answer can be built and validated without holding the
        // lock.
        std::lock_guard g(FMutex);
        s = FStatus;
    }
    // The 3.00 service names its answer with a lower-case "e", as its schema does.
    const QString raiz = v == QLatin1String("4.00") ? QStringLiteral("retConsStatServCTe")
                                                    : QStringLiteral("retConsStatServCte");
    // Only the 4.00 request is read for a cUF; for 3.00 the answer gives a fixed 35.
    const QString cUF =
        v == QLatin1String("4.00") ? talvex::dfe::texto(m.raiz(), "cUF") : QStringLiteral("35");
    const QString ret =
        QLatin1Char('<') + raiz + QStringLiteral(" xmlns=\"") + kNsCTe + QStringLiteral("\" versao=\"") + v +
        QStringLiteral("\">") + e(QStringLiteral("tpAmb"), talvex::dfe::texto(m.raiz(), "tpAmb")) +
        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE_") + v) +
        e(QStringLiteral("cStat"), QString::number(s.cStat)) + e(QStringLiteral("xMotivo"), s.xMotivo) +
        e(QStringLiteral("cUF"), cUF) + e(QStringLiteral("dhRecbto"), instanteAgora()) +
        e(QStringLiteral("tMed"), QString::number(s.tMed)) + QStringLiteral("</") + raiz + QLatin1Char('>');
    // The schema file is spelled with a capital in both versions, so the root name chosen above
    // cannot serve as the file name.
    return conferir(schema(v, QStringLiteral("retConsStatServCTe")), ret,
                    kWsdlCTe + QStringLiteral("CTeStatusServicoV4"),
                    QStringLiteral("cteStatusServicoCTResult"));
}

// Judges one document and returns its signed protCTe, storing it if it was protocolled. The caller
// must hold FMutex: the received list, the refusals, the authorised map and the counter are all
// touched here without locking.
QString SefazCTe::protocolar(const QString& documento, const QString& tpAmb, const QString& versao) {
    // The key is taken from the 44 digits of the Id and not from a field. Its first two digits are
    // the state code used for the protocol number.
    const QString chave = capturar(documento, QStringLiteral("<infCte[^>]*Id=\"CTe([0-9]{44})\""));
    QString digest = capturar(documento, QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    const int cUF = chave.left(2).toInt();
    int cStat = 100;
    QString xMotivo = QStringLiteral("Autorizado o uso do CT-e");
    // Recorded before the refusal is looked up, so tests also see documents that end up refused.
    FRecebidos << documento;
    if (const auto i = FRecusas.find(chave); i != FRecusas.end()) {
        cStat = i->second.first;
        xMotivo = i->second.second;
    }
    // Changes one character only, so the digest keeps its length and its alphabet but no longer
    // matches the document: Abc= becomes Bbc=, and xyz= becomes Ayz=.
    if (FDigestErrado && digest.size() > 2)
        digest[0] = digest[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString dh = instanteAgora();
    // Codes 100 and 110 carry a protocol. For any other code no number is drawn and the answer has
    // neither nProt nor digVal.
    const bool comProtocolo = cStat == 100 || cStat == 110;
    const QString nProt = comProtocolo ? novoProtocolo(cUF) : QString();
    QString inf = e(QStringLiteral("tpAmb"), tpAmb) +
                  e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) +
                  e(QStringLiteral("chCTe"), chave) + e(QStringLiteral("dhRecbto"), dh);
    if (comProtocolo)
        inf += e(QStringLiteral("nProt"), nProt) + e(QStringLiteral("digVal"), digest);
    inf += e(QStringLiteral("cStat"), QString::number(cStat)) + e(QStringLiteral("xMotivo"), xMotivo);
    // A refusal has no number to build the Id from, so the first 15 digits of the key are used,
    // the same length as a protocol number.
    const QString id = QStringLiteral("CTe") + (comProtocolo ? nProt : chave.left(15));
    const QString prot = assinado(FSim,
                                  comNs(QStringLiteral("<protCTe")) + QStringLiteral(" versao=\"") + versao +
                                      QStringLiteral("\"><infProt Id=\"") + id + QStringLiteral("\">") + inf +
                                      QStringLiteral("</infProt></protCTe>"),
                                  QStringLiteral("protCTe"), QStringLiteral("infProt"));
    // A refused document is not stored, so a key that was only ever refused is answered 217 by a
    // query and 136 by an event. Sending an authorised key again replaces its protocol data but
    // leaves its recorded events in the entry.
    if (comProtocolo) {
        Autorizada& a = FAutorizadas[chave];
        a.protCTe = prot;
        a.nProt = nProt;
        a.dhRecbto = dh;
        a.cStat = cStat;
        a.xMotivo = xMotivo;
    }
    return prot;
}

// First half of the asynchronous exchange. The documents are judged at once, but their protocols
// are kept under a receipt number until responderRecibo hands them out, so this answer is 103 even
// when documents in the batch are refused.
SefazResposta SefazCTe::responderLote(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const QString v = m.versao();
    if (const QString erro = erroCabecalho(r, v); !erro.isEmpty())
        return recusa(erro);
    if (r.compactada)
        return recusa(QStringLiteral("Rejeição: lote não pode ser compactado"));
    // The environment comes from the batch root if it is there, and otherwise from the first tpAmb
    // found in the documents.
    const QString tpAmb = talvex::dfe::texto(m.raiz(), "tpAmb").isEmpty()
                              ? capturar(r.dados, QStringLiteral("<tpAmb>([12])</tpAmb>"))
                              : talvex::dfe::texto(m.raiz(), "tpAmb");
    // The match is the shortest possible, so two documents in a batch give two matches and not one
    // that spans both. The character after the name keeps longer element names from matching.
    static const QRegularExpression cte(QStringLiteral("<CTe[ >].*?</CTe>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QString nRec;
    {
        // The lock covers the whole batch, so its protocols, its receipt number and its entry in
        // FLotes are made without another request in between.
        std::lock_guard g(FMutex);
        Lote lote;
        for (auto it = cte.globalMatch(r.dados); it.hasNext();)
            lote.protocolos << protocolar(it.next().captured(0), tpAmb, v);
        lote.restantes = FEmProcessamento;
        // The counter is padded with zeros and not raised by the large offset of novoProtocolo: at
        // 4 the receipt is 350000000000004. Protocol numbers have a 1 after the state code, which
        // keeps the two kinds apart although they share the counter.
        nRec = QStringLiteral("35") + QStringLiteral("%1").arg(++FSequencia, 13, 10, QLatin1Char('0'));
        FLotes[nRec] = lote;
    }
    const QString ret =
        QStringLiteral("<retEnviCte xmlns=\"") + kNsCTe + QStringLiteral("\" versao=\"") + v +
        QStringLiteral("\">") + e(QStringLiteral("tpAmb"), tpAmb) + e(QStringLiteral("cUF"), "35") +
        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) + e(QStringLiteral("cStat"), "103") +
        e(QStringLiteral("xMotivo"), QStringLiteral("Lote recebido com sucesso")) +
        QStringLiteral("<infRec>") + e(QStringLiteral("nRec"), nRec) +
        e(QStringLiteral("dhRecbto"), instanteAgora()) + e(QStringLiteral("tMed"), "1") +
        QStringLiteral("</infRec></retEnviCte>");
    return conferir(schema(v, QStringLiteral("retEnviCTe")), ret, kWsdlCTe + QStringLiteral("CteRecepcao"),
                    QStringLiteral("cteRecepcaoLoteResult"));
}

// Second half of the asynchronous exchange: finds the batch by receipt number and answers 106 if
// there is none, 105 while it is still held back, and 104 with the protocols once it is done.
SefazResposta SefazCTe::responderRecibo(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const QString v = m.versao();
    if (const QString erro = erroCabecalho(r, v); !erro.isEmpty())
        return recusa(erro);
    const QString nRec = talvex::dfe::texto(m.raiz(), "nRec");
    const QString tpAmb = talvex::dfe::texto(m.raiz(), "tpAmb");
    QString cStat = QStringLiteral("105"), xMotivo = QStringLiteral("Lote em processamento"), protocolos;
    {
        std::lock_guard g(FMutex);
        const auto i = FLotes.find(nRec);
        if (i == FLotes.end()) {
            cStat = QStringLiteral("106");
            xMotivo = QStringLiteral("Lote não localizado");
        } else if (i->second.restantes > 0) {
            // Each query uses up one wait. A batch received with the setting at 2 answers 105
            // twice and 104 from the third query on.
            --i->second.restantes;
        } else {
            cStat = QStringLiteral("104");
            xMotivo = QStringLiteral("Lote processado");
            // The batch stays in FLotes, so asking again gives the same protocols. They carry no
            // namespace and rely on the one declared by the answer they are placed in.
            protocolos = i->second.protocolos.join(QString());
        }
    }
    const QString ret = QStringLiteral("<retConsReciCTe xmlns=\"") + kNsCTe + QStringLiteral("\" versao=\"") +
                        v + QStringLiteral("\">") + e(QStringLiteral("tpAmb"), tpAmb) +
                        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) +
                        e(QStringLiteral("nRec"), nRec) + e(QStringLiteral("cStat"), cStat) +
                        e(QStringLiteral("xMotivo"), xMotivo) + e(QStringLiteral("cUF"), "35") + protocolos +
                        QStringLiteral("</retConsReciCTe>");
    return conferir(schema(v, QStringLiteral("retConsReciCTe")), ret,
                    kWsdlCTe + QStringLiteral("CteRetRecepcao"), QStringLiteral("cteRetRecepcaoResult"));
}

// Answers the four services that take a single document in one exchange. The flow is the same for
// all; the route decides the header rule, the root of the answer, its schema and its result
// element.
SefazResposta SefazCTe::responderSincrono(const SefazRequisicao& r, const QString& rota) {
    const Lida m(r.dados);
    const QString v = m.versao();
    // Of the single-document services only the CT-e OS one takes the header, and only at 3.00.
    if (rota != sefaz_cte::RecepcaoOS && !r.cabecalho.isEmpty())
        return recusa(QStringLiteral("Rejeição: o serviço ") + rota +
                      QStringLiteral(" não leva cabeçalho SOAP"));
    if (const QString erro = rota == sefaz_cte::RecepcaoOS ? erroCabecalho(r, v) : QString(); !erro.isEmpty())
        return recusa(erro);
    // These defaults are for the plain CT-e service, whose result element differs by version. The
    // other routes replace all three names below.
    QString raiz = QStringLiteral("retCTe"), arquivo = QStringLiteral("retCTe"),
            resultado = v == QLatin1String("4.00") ? QStringLiteral("cteRecepcaoResult")
                                                   : QStringLiteral("cteRecepcaoSincResult");
    if (rota == sefaz_cte::RecepcaoOS) {
        raiz = arquivo = QStringLiteral("retCTeOS");
        resultado = QStringLiteral("cteRecepcaoOSResult");
    } else if (rota == sefaz_cte::RecepcaoGTVe) {
        raiz = arquivo = QStringLiteral("retGTVe");
        resultado = QStringLiteral("cteRecepcaoGTVeResult");
    } else if (rota == sefaz_cte::RecepcaoSimp) {
        raiz = arquivo = QStringLiteral("retCTeSimp");
        resultado = QStringLiteral("cteRecepcaoSimpResult");
    }
    const QString tpAmb = capturar(r.dados, QStringLiteral("<tpAmb>([12])</tpAmb>"));
    QString prot;
    int cStat = 0;
    QString xMotivo;
    {
        std::lock_guard g(FMutex);
        // The lock is taken here because protocolar expects it. That method returns only text, so
        // code and reason are read back out of the protocol it built.
        prot = protocolar(r.dados, tpAmb, v);
        cStat = capturar(prot, QStringLiteral("<cStat>([0-9]+)</cStat>")).toInt();
        xMotivo = capturar(prot, QStringLiteral("<xMotivo>([^<]*)</xMotivo>"));
    }
    // A document the authority does not protocol is answered with its code and no protocol.
    const bool protocolado = cStat == 100 || cStat == 110;
    const QString ret =
        QLatin1Char('<') + raiz + QStringLiteral(" xmlns=\"") + kNsCTe + QStringLiteral("\" versao=\"") + v +
        QStringLiteral("\">") + e(QStringLiteral("tpAmb"), tpAmb) + e(QStringLiteral("cUF"), "35") +
        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) +
        e(QStringLiteral("cStat"), QString::number(protocolado ? 100 : cStat)) +
        e(QStringLiteral("xMotivo"), protocolado ? QStringLiteral("Autorizado o uso do CT-e") : xMotivo) +
        (protocolado ? prot : QString()) + QStringLiteral("</") + raiz + QLatin1Char('>');
    // The route name is also the last part of the service namespace, so renaming a route constant
    // changes the answer's envelope.
    return conferir(schema(v, arquivo), ret, kWsdlCTe + rota, resultado);
}

// Puts a key in the cancelled state without any request, so that a query finds a cancellation the
// client did not send. It takes one of two forms: the older infCanc group, or a signed event with
// its answer. A key not yet known gets an entry here, with no authorising protocol.
void SefazCTe::cancelar(const QString& AChave, bool APorEvento) {
    std::lock_guard g(FMutex);
    Autorizada& a = FAutorizadas[AChave];
    const int cUF = AChave.left(2).toInt();
    // This is the number of the cancellation. The authorising number stays in a.nProt and is the
    // one the event below refers to.
    const QString nProt = novoProtocolo(cUF);
    a.cStat = 101;
    a.xMotivo = QStringLiteral("Cancelamento de CT-e homologado");
    if (!APorEvento) {
        a.infCanc = QStringLiteral("<infCanc>") + e(QStringLiteral("tpAmb"), "2") +
                    e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) +
                    e(QStringLiteral("cStat"), "101") + e(QStringLiteral("xMotivo"), a.xMotivo) +
                    e(QStringLiteral("cUF"), QString::number(cUF)) + e(QStringLiteral("chCTe"), AChave) +
                    e(QStringLiteral("dhRecbto"), instanteAgora()) + e(QStringLiteral("nProt"), nProt) +
                    QStringLiteral("</infCanc>");
        return;
    }
    // The Id is made of ID, the event type 110111, the 44 digits of the key and the sequence 001.
    // The CNPJ comes from the key as well: after two digits for the state and four for year and
    // month, the next fourteen are the issuer's.
    const QString evento =
        comNs(QStringLiteral("<eventoCTe")) + QStringLiteral(" versao=\"4.00\"><infEvento Id=\"ID110111") +
        AChave + QStringLiteral("001\">") + e(QStringLiteral("cOrgao"), QString::number(cUF)) +
        e(QStringLiteral("tpAmb"), "2") + e(QStringLiteral("CNPJ"), AChave.mid(6, 14)) +
        e(QStringLiteral("chCTe"), AChave) + e(QStringLiteral("dhEvento"), instanteAgora()) +
        e(QStringLiteral("tpEvento"), "110111") + e(QStringLiteral("nSeqEvento"), "1") +
        QStringLiteral("<detEvento versaoEvento=\"4.00\"><evCancCTe>") +
        e(QStringLiteral("descEvento"), QStringLiteral("Cancelamento")) +
        e(QStringLiteral("nProt"), a.nProt) +
        e(QStringLiteral("xJust"), QStringLiteral("Pedido do cliente desfeito")) +
        QStringLiteral("</evCancCTe></detEvento></infEvento></eventoCTe>");
    const QString retorno =
        comNs(QStringLiteral("<retEventoCTe")) + QStringLiteral(" versao=\"4.00\"><infEvento Id=\"ID") +
        nProt + QStringLiteral("\">") + e(QStringLiteral("tpAmb"), "2") +
        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) +
        e(QStringLiteral("cOrgao"), QString::number(cUF)) + e(QStringLiteral("cStat"), "135") +
        e(QStringLiteral("xMotivo"), QStringLiteral("Evento registrado e vinculado a CT-e")) +
        e(QStringLiteral("chCTe"), AChave) + e(QStringLiteral("tpEvento"), "110111") +
        e(QStringLiteral("xEvento"), QStringLiteral("Cancelamento")) + e(QStringLiteral("nSeqEvento"), "1") +
        e(QStringLiteral("dhRegEvento"), instanteAgora()) + e(QStringLiteral("nProt"), nProt) +
        QStringLiteral("</infEvento></retEventoCTe>");
    // Request and answer are signed separately, as two parties would do. The wrapper declares no
    // namespace because the text is later placed inside retConsSitCTe, which declares it for all
    // of them.
    a.eventos << QStringLiteral("<procEventoCTe versao=\"4.00\">") +
                     assinado(FSim, evento, QStringLiteral("eventoCTe"), QStringLiteral("infEvento")) +
                     assinado(FSim, retorno, QStringLiteral("retEventoCTe"), QStringLiteral("infEvento")) +
                     QStringLiteral("</procEventoCTe>");
}

// Gives the other way a cancellation can show: no event is added, and the protocol itself is
// replaced by one with code 101. Call it for a key already authorised, since version, environment
// and digest are read from the protocol being replaced.
void SefazCTe::cancelarNoProtocolo(const QString& AChave) {
    std::lock_guard g(FMutex);
    Autorizada& a = FAutorizadas[AChave];
    a.cStat = 101;
    a.xMotivo = QStringLiteral("Cancelamento de CT-e homologado");
    const QString versao = capturar(a.protCTe, QStringLiteral("<protCTe[^>]*versao=\"([^\"]*)\""));
    // Built before a.protCTe is overwritten, because it still reads from the old one. Keeping the
    // digest keeps the new protocol tied to the same document.
    const QString inf =
        e(QStringLiteral("tpAmb"), capturar(a.protCTe, QStringLiteral("<tpAmb>([12])</tpAmb>"))) +
        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) + e(QStringLiteral("chCTe"), AChave) +
        e(QStringLiteral("dhRecbto"), instanteAgora()) +
        e(QStringLiteral("nProt"), novoProtocolo(AChave.left(2).toInt())) +
        e(QStringLiteral("digVal"), capturar(a.protCTe, QStringLiteral("<digVal>([^<]*)</digVal>"))) +
        e(QStringLiteral("cStat"), "101") + e(QStringLiteral("xMotivo"), a.xMotivo);
    // The number for the Id is read back from inf. Calling novoProtocolo again would draw another,
    // and the Id would no longer agree with nProt.
    a.protCTe = assinado(FSim,
                         comNs(QStringLiteral("<protCTe")) + QStringLiteral(" versao=\"") + versao +
                             QStringLiteral("\"><infProt Id=\"CTe") +
                             capturar(inf, QStringLiteral("<nProt>([0-9]+)<")) + QStringLiteral("\">") + inf +
                             QStringLiteral("</infProt></protCTe>"),
                         QStringLiteral("protCTe"), QStringLiteral("infProt"));
}

// Reports the present state of a key: 217 if it is unknown, otherwise its current code with the
// protocol, the older cancellation group if there is one, and the events in the order they were
// recorded.
SefazResposta SefazCTe::responderConsulta(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const QString v = m.versao();
    if (const QString erro = erroCabecalho(r, v); !erro.isEmpty())
        return recusa(erro);
    const QString chave = talvex::dfe::texto(m.raiz(), "chCTe");
    const QString tpAmb = talvex::dfe::texto(m.raiz(), "tpAmb");
    QString corpo;
    bool semSchema = false;
    {
        std::lock_guard g(FMutex);
        const auto i = FAutorizadas.find(chave);
        if (i == FAutorizadas.end()) {
            corpo = e(QStringLiteral("cStat"), "217") +
                    e(QStringLiteral("xMotivo"),
                      QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ")) +
                    e(QStringLiteral("cUF"), chave.left(2));
        } else {
            // The reference is used only under the lock. The body is put together as text here, so
            // nothing from the map is needed afterwards.
            const Autorizada& a = i->second;
            corpo = e(QStringLiteral("cStat"), QString::number(a.cStat)) +
                    e(QStringLiteral("xMotivo"), a.xMotivo) + e(QStringLiteral("cUF"), chave.left(2)) +
                    a.protCTe + a.infCanc + a.eventos.join(QString());
            // The older cancellation group and the signed protocol inside are no part of the answer schema
            // as published (its protocol content is open): the parts were held to their own schemas.
            semSchema = true;
        }
    }
    const QString ret = QStringLiteral("<retConsSitCTe xmlns=\"") + kNsCTe + QStringLiteral("\" versao=\"") +
                        v + QStringLiteral("\">") + e(QStringLiteral("tpAmb"), tpAmb) +
                        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) + corpo +
                        QStringLiteral("</retConsSitCTe>");
    // An unknown key still has its answer checked against the schema; only the one with stored
    // parts goes out unchecked.
    return conferir(semSchema ? QString() : schema(v, QStringLiteral("retConsSitCTe")), ret,
                    kWsdlCTe + QStringLiteral("CTeConsultaV4"), QStringLiteral("cteConsultaCTResult"));
}

SefazResposta SefazCTe::responderInutilizacao(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const QString v = m.versao();
    if (const QString erro = erroCabecalho(r, v); !erro.isEmpty())
        return recusa(erro);
    const TRUVeXmlNode* inf = talvex::dfe::filho(m.raiz(), "infInut");
    const auto campo = [inf](const char* n) { return talvex::dfe::texto(inf, n); };
    std::pair<int, QString> recusada;
    QString nProt;
    {
        // Reading the refusal and clearing it happen under one lock, so two requests at the same
        // time cannot both receive it.
        std::lock_guard g(FMutex);
        recusada = FRecusaInutilizacao;
        FRecusaInutilizacao = {0, QString()};
        // Drawn for a refusal too, because the Id of the signed answer is built from it. The nProt
        // element itself is written only on success.
        nProt = novoProtocolo(campo("cUF").toInt());
    }
    QString corpo =
        e(QStringLiteral("tpAmb"), campo("tpAmb")) + e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE"));
    // A refusal gives back only the state, while a success repeats the whole range asked for, from
    // the year to the last number, and adds time and protocol.
    if (recusada.first != 0) {
        corpo += e(QStringLiteral("cStat"), QString::number(recusada.first)) +
                 e(QStringLiteral("xMotivo"), recusada.second) + e(QStringLiteral("cUF"), campo("cUF"));
    } else {
        corpo += e(QStringLiteral("cStat"), "102") +
                 e(QStringLiteral("xMotivo"), QStringLiteral("Inutilização de número homologado")) +
                 e(QStringLiteral("cUF"), campo("cUF")) + e(QStringLiteral("ano"), campo("ano")) +
                 e(QStringLiteral("CNPJ"), campo("CNPJ")) + e(QStringLiteral("mod"), campo("mod")) +
                 e(QStringLiteral("serie"), campo("serie")) + e(QStringLiteral("nCTIni"), campo("nCTIni")) +
                 e(QStringLiteral("nCTFin"), campo("nCTFin")) +
                 e(QStringLiteral("dhRecbto"), instanteAgora()) + e(QStringLiteral("nProt"), nProt);
    }
    const QString ret = assinado(FSim,
                                 comNs(QStringLiteral("<retInutCTe")) + QStringLiteral(" versao=\"") + v +
                                     QStringLiteral("\"><infInut Id=\"ID") + nProt + QStringLiteral("\">") +
                                     corpo + QStringLiteral("</infInut></retInutCTe>"),
                                 QStringLiteral("retInutCTe"), QStringLiteral("infInut"));
    // The answer declares its namespace again, as the authority sends it alone.
    QString final = ret;
    // Only the opening tag at the start is replaced. The signed element inside is not touched and
    // sees the same namespace it was signed under.
    final.replace(0, QStringLiteral("<retInutCTe").size(), comNs(QStringLiteral("<retInutCTe")));
    return conferir(schema(v, QStringLiteral("retInutCTe")), final,
                    kWsdlCTe + QStringLiteral("CteInutilizacao"), QStringLiteral("cteInutilizacaoCTResult"));
}

// Looks contributors up by state plus one identifier and answers in the NF-e format. It makes no
// check of the SOAP header, unlike the CT-e queries.
SefazResposta SefazCTe::responderCadastro(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const TRUVeXmlNode* inf = talvex::dfe::filho(m.raiz(), "infCons");
    const QString uf = talvex::dfe::texto(inf, "UF"), ie = talvex::dfe::texto(inf, "IE"),
                  cnpj = talvex::dfe::texto(inf, "CNPJ"), cpf = talvex::dfe::texto(inf, "CPF");
    std::vector<SefazContribuinte> achados;
    {
        std::lock_guard g(FMutex);
        // An identifier counts only if the request filled it in. Without that test a request with
        // no CPF would match every contributor of the state that has none registered.
        for (const SefazContribuinte& c : FContribuintes)
            if (c.UF == uf && ((!ie.isEmpty() && c.IE == ie) || (!cnpj.isEmpty() && c.CNPJ == cnpj) ||
                               (!cpf.isEmpty() && c.CPF == cpf)))
                achados.push_back(c);
    }
    int cStat = 259;
    QString xMotivo = QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
    // The code follows the number found: none gives 259, one gives 111 and two or more give 112.
    if (achados.size() == 1) {
        cStat = 111;
        xMotivo = QStringLiteral("Consulta cadastro com uma ocorrência");
    } else if (achados.size() > 1) {
        cStat = 112;
        xMotivo = QStringLiteral("Consulta cadastro com mais de uma ocorrência");
    }
    QString ret =
        QStringLiteral("<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>") +
        e(QStringLiteral("verAplic"), QStringLiteral("SIM_CAD")) +
        e(QStringLiteral("cStat"), QString::number(cStat)) + e(QStringLiteral("xMotivo"), xMotivo) +
        e(QStringLiteral("UF"), uf);
    // Only one identifier is repeated in the answer, taken in the order IE, CNPJ, CPF, even if the
    // request had more than one.
    if (!ie.isEmpty())
        ret += e(QStringLiteral("IE"), ie);
    else if (!cnpj.isEmpty())
        ret += e(QStringLiteral("CNPJ"), cnpj);
    else
        ret += e(QStringLiteral("CPF"), cpf);
    ret += e(QStringLiteral("dhCons"), instanteAgora()) + e(QStringLiteral("cUF"), QStringLiteral("51"));
    for (const SefazContribuinte& c : achados)
        ret += QStringLiteral("<infCad>") + e(QStringLiteral("IE"), c.IE) +
               (c.CNPJ.isEmpty() ? e(QStringLiteral("CPF"), c.CPF) : e(QStringLiteral("CNPJ"), c.CNPJ)) +
               e(QStringLiteral("UF"), c.UF) + e(QStringLiteral("cSit"), QString::number(c.cSit)) +
               e(QStringLiteral("indCredNFe"), "1") + e(QStringLiteral("indCredCTe"), "4") +
               e(QStringLiteral("xNome"), c.xNome) + QStringLiteral("</infCad>");
    ret += QStringLiteral("</infCons></retConsCad>");
    return conferir(FPasta + QStringLiteral("nfe/PL_009_V4/retConsCad_v2.00.xsd"), ret,
                    QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4"),
                    QStringLiteral("nfeResultMsg"));
}

// Holds the raw requests that got past the header and detail checks, including those then rejected
// through recusarEvento.
QStringList SefazCTe::eventosRecebidos() const {
    std::lock_guard g(FMutex);
    return FEventosRecebidos;
}

// The answer is kept for one key and event type together and is used up by the first matching
// event; the next one is judged normally. A second call before that replaces the first, and
// alertarEvento shares the same slot.
void SefazCTe::recusarEvento(const QString& AChave, const QString& ATipo, int AcStat,
                             const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRespostasEvento[AChave + ATipo] = {AcStat, AxMotivo};
}

// Code 134 registers the event with a warning. It is the one prepared code that still gets a
// protocol number, and for a cancellation it still cancels.
void SefazCTe::alertarEvento(const QString& AChave, const QString& ATipo, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRespostasEvento[AChave + ATipo] = {134, AxMotivo};
}

// Validates the group inside detEvento against the schema named after it: evCancCTe at 4.00 uses
// evCancCTe_v4.00.xsd. An empty result means that no error was found, or that there was no group
// or no schema to check against.
QString SefazCTe::erroDoDetalhe(const QString& evento, const QString& versao) const {
    static const QRegularExpression grupo(QStringLiteral("<detEvento[^>]*>\\s*<([A-Za-z]+)[ >]"));
    const auto m = grupo.match(evento);
    if (!m.hasMatch())
        return QString();
    const QString nome = m.captured(1);
    const QString arquivo = schema(versao, nome);
    // The authority's own types have no detail schema in the package.
    if (!QFileInfo::exists(arquivo))
        return QString();
    // The content starts after the bracket that closes the group's opening tag, so attributes on
    // that tag are skipped, and it runs up to the first closing tag of the same name.
    const qsizetype ini = evento.indexOf(QLatin1Char('>'), m.capturedStart(1)) + 1;
    const qsizetype fim = evento.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), ini);
    if (fim < 0)
        return QStringLiteral("detalhe sem fim");
    // The group is cut out of its document and loses the namespace declared further up, so it is
    // rebuilt with one of its own before it can be validated alone.
    return SefazSimulador::validar(arquivo, comNs(QLatin1Char('<') + nome) + QLatin1Char('>') +
                                                evento.mid(ini, fim - ini) + QStringLiteral("</") + nome +
                                                QLatin1Char('>'));
}

// Serves both the state and the national event routes. The outcome is settled and the request
// recorded under the lock, the answer is signed outside it, and a second lock then applies a
// cancellation to the stored document.
SefazResposta SefazCTe::responderEvento(const SefazRequisicao& r) {
    const Lida m(r.dados);
    const QString v = m.versao();
    if (!r.cabecalho.isEmpty())
        return recusa(QStringLiteral("Rejeição: o envio de eventos não leva cabeçalho SOAP"));
    const TRUVeXmlNode* inf = talvex::dfe::filho(m.raiz(), "infEvento");
    const TRUVeXmlNode* det = talvex::dfe::filho(inf, "detEvento");
    // The detail has a version of its own in versaoEvento, and that one picks its schema, not the
    // version of the message.
    const QString erro = erroDoDetalhe(r.dados, talvex::dfe::atributo(det, "versaoEvento"));
    if (!erro.isEmpty())
        return recusa(QStringLiteral("Rejeição: Falha no Schema XML do detalhe do evento: ") + erro);
    const QString chave = talvex::dfe::texto(inf, "chCTe"), tipo = talvex::dfe::texto(inf, "tpEvento"),
                  seq = talvex::dfe::texto(inf, "nSeqEvento"), tpAmb = talvex::dfe::texto(inf, "tpAmb");
    const int cUF = chave.left(2).toInt();
    QString nProt, cStat, xMotivo;
    {
        std::lock_guard g(FMutex);
        FEventosRecebidos << r.dados;
        const auto dada = FRespostasEvento.find(chave + tipo);
        const auto i = FAutorizadas.find(chave);
        // A prepared answer comes before the real state of the key. Without one, a key authorised
        // here gives 135 and any other gives 136; both are registered and get a protocol.
        if (dada != FRespostasEvento.end()) {
            cStat = QString::number(dada->second.first);
            xMotivo = dada->second.second;
            if (dada->second.first == 134)
                nProt = novoProtocolo(cUF);
            // Removed once its values have been read, as the iterator is no longer valid after
            // this.
            FRespostasEvento.erase(dada);
        } else if (i != FAutorizadas.end()) {
            nProt = novoProtocolo(cUF);
            cStat = QStringLiteral("135");
            xMotivo = QStringLiteral("Evento registrado e vinculado a CT-e");
        } else {
            nProt = novoProtocolo(cUF);
            cStat = QStringLiteral("136");
            xMotivo = QStringLiteral("Evento registrado, mas não vinculado a CT-e");
        }
    }
    // A rejection carries no protocol and is not signed.
    const bool registrado = !nProt.isEmpty();
    // The Id is built from the protocol number, so a rejection, which has none, gets an infEvento
    // without an Id.
    const QString conteudo =
        comNs(QStringLiteral("<retEventoCTe")) + QStringLiteral(" versao=\"") + v +
        (registrado ? QStringLiteral("\"><infEvento Id=\"ID") + nProt + QStringLiteral("\">")
                    : QStringLiteral("\"><infEvento>")) +
        e(QStringLiteral("tpAmb"), tpAmb) + e(QStringLiteral("verAplic"), QStringLiteral("SIM_CTE")) +
        e(QStringLiteral("cOrgao"), QString::number(cUF)) + e(QStringLiteral("cStat"), cStat) +
        e(QStringLiteral("xMotivo"), xMotivo) + e(QStringLiteral("chCTe"), chave) +
        e(QStringLiteral("tpEvento"), tipo) + e(QStringLiteral("xEvento"), QStringLiteral("Evento")) +
        e(QStringLiteral("nSeqEvento"), seq) + e(QStringLiteral("dhRegEvento"), instanteAgora()) +
        (registrado ? e(QStringLiteral("nProt"), nProt) : QString()) +
        QStringLiteral("</infEvento></retEventoCTe>");
    // Both branches end with text that has no CT-e namespace: assinado removes it after signing,
    // and the other branch removes it directly. The code below can then treat both alike.
    QString retorno = conteudo;
    if (registrado)
        retorno = assinado(FSim, conteudo, QStringLiteral("retEventoCTe"), QStringLiteral("infEvento"));
    else
        retorno.replace(QStringLiteral(" xmlns=\"") + kNsCTe + QLatin1Char('"'), QString());
    // A cancellation registered on a key authorised here, with or without a warning, cancels it.
    {
        std::lock_guard g(FMutex);
        // Looked up again because the lock was released while signing, and the entry found earlier
        // must not be relied on. A 134 can also come for a key that was never authorised, which
        // the last condition leaves out.
        const auto autorizada = FAutorizadas.find(chave);
        if ((cStat == QLatin1String("135") || cStat == QLatin1String("134")) &&
            tipo == QLatin1String("110111") && autorizada != FAutorizadas.end()) {
            Autorizada& a = autorizada->second;
            a.cStat = 101;
            a.xMotivo = QStringLiteral("Cancelamento de CT-e homologado");
            // The request is stored without its namespace, like the answer beside it, since both
            // end up inside a query answer that declares it. The stored pair has the same form as
            // the one cancelar builds.
            QString pedido = r.dados;
            pedido.replace(QStringLiteral(" xmlns=\"") + kNsCTe + QLatin1Char('"'), QString());
            a.eventos << QStringLiteral("<procEventoCTe versao=\"") + v + QStringLiteral("\">") + pedido +
                             retorno + QStringLiteral("</procEventoCTe>");
        }
    }
    QString final = retorno;
    // Only the copy sent back declares the namespace, as it stands alone there. The text already
    // stored in the events stays without it.
    final.replace(0, QStringLiteral("<retEventoCTe").size(), comNs(QStringLiteral("<retEventoCTe")));
    return conferir(schema(v, QStringLiteral("retEventoCTe")), final,
                    kWsdlCTe + QStringLiteral("CTeRecepcaoEventoV4"),
                    QStringLiteral("cteRecepcaoEventoResult"));
}

} // namespace talvex::test
