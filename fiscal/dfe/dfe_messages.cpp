/*
 * Builds request messages (status, receipt query, register query), reads their replies into
 * fields, and joins a document with its protocol into one proc text. Requests are written by plain
 * concatenation, through the owned generator, or from a node tree that ends in concluir. Replies
 * are read in two ways: as parsed nodes, or by searching the text for tags, as the receipt reply
 * does. The readers report failure as false and may leave the fields read so far in place.
 * TProcDFe::GerarXML first finds the key in the document, then picks one of three protocol
 * sources, and keeps both texts for later calls.
 */
#include "fiscal/dfe/dfe_messages.h"

#include "fiscal/dfe/campos_cadastro.h"
#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/campos_protocolo.h"
#include "fiscal/dfe/campos_recibo.h"
#include "fiscal/dfe/campos_status.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using T = TRUVeTipoCampo;

// The raising conversion of the status and send replies: a missing or unknown code fails the read.
TRUVeTipoAmbiente ambienteEstrito(const TRUVeXmlNode* no, const talvex::dfe::Campo& tpAmb) {
    return StrToTipoAmbiente(talvex::dfe::texto(no, tpAmb));
}

// A field of the text reader by its description.
QVariant lerCampo(TLeitor& l, const talvex::dfe::Campo& c, TRUVeTipoCampo tipo) {
    return l.rCampo(tipo, c.tagTexto());
}

// The ok flag is dropped, so a code the conversion reports as unknown does not by itself end the
// read, unlike with ambienteEstrito.
TRUVeTipoAmbiente ambienteTolerante(const QString& s) {
    bool ok = false;
    return RUVeDFeConversao::StrToTpAmb(ok, s);
}

// Local clock to the second, as 14 digits with a 24-hour clock: two names taken within the same
// second are equal.
QString prefixoHorario() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

// A number that lost characters on the left is brought back to 14, so one of 13 gains one. Empty
// stays empty, which keeps "not informed" apart from a number; 14 or longer passes unchanged.
QString cnpjLido(const QString& s) {
    return !s.isEmpty() && s.length() < 14 ? talvex::dfe::padLeft(s, 14) : s;
}

// Same rule for 11 characters: lengths 1 to 10 are filled on the left, empty and longer texts pass
// unchanged.
QString cpfLido(const QString& s) {
    return !s.isEmpty() && s.length() <= 10 ? talvex::dfe::padLeft(s, 11) : s;
}

// Text between the first occurrence of `inicio` and the next `fim` after it; empty when either is missing.
QString entre(const QString& s, const QString& inicio, const QString& fim) {
    const qsizetype a = s.indexOf(inicio);
    if (a < 0)
        return QString();
    // The search for the end starts after the opening text, so an end mark that also occurs inside
    // the opening one, such as a quote, is not taken by mistake.
    const qsizetype b = s.indexOf(fim, a + inicio.length());
    if (b < 0)
        return QString();
    // For "[k]12[/k]" with marks "[k]" and "[/k]": a is 0, b is 5, so mid(3, 2) gives "12".
    return s.mid(a + inicio.length(), b - a - inicio.length());
}

// Finds only an opening tag with no attributes and no prefix, at its first occurrence in the text.
// The content comes back as it stands in the XML, entities still escaped.
QString conteudoTag(const QString& s, const QString& tag) {
    return entre(s, QLatin1Char('<') + tag + QLatin1Char('>'), QLatin1String("</") + tag + QLatin1Char('>'));
}

// An empty path is refused like a missing file. protocoloDoRetornoRecibo catches this exception,
// while GerarXML and protocoloDoRetornoSituacao let it reach their caller.
QString lerArquivoTexto(const QString& caminho) {
    if (caminho.isEmpty() || !QFile::exists(caminho))
        throw ERUVeException(QStringLiteral("Arquivo não encontrado"));
    return talvex::dfe::readTextFile(caminho);
}

} // namespace

bool talvex::dfe::PedidoInutilizacao::LerXML(const QString& CaminhoArquivo) {
    return LerXMLFromString(
        textoGuardado<ERUVeException>(CaminhoArquivo, QStringLiteral("uma inutilização")));
}

// Last step of building the request: takes ownership of the root, adds the signature if there is
// one, and gives the text without declaration or line breaks.
QString talvex::dfe::PedidoInutilizacao::concluir(TRUVeXmlWriter& w, std::unique_ptr<TRUVeXmlNode> raiz,
                                                  const TSignature& assinatura) {
    // An empty URI means there is no signature to write. The node has to be added before the root
    // is moved into the document, because raiz is null from then on.
    if (!assinatura.URI.isEmpty())
        raiz->AppendChild(w.GerarSignature(assinatura));
    w.Document().SetRoot(std::move(raiz));
    QString xml = semDeclaracao(QString::fromUtf8(w.Document().Xml()));
    // Line breaks are removed from the whole text, inside values as well as between tags.
    xml.remove(QLatin1Char('\r'));
    xml.remove(QLatin1Char('\n'));
    return xml.trimmed();
}

// Works in one pass over the source characters, so the ampersand of an entity just written is not
// escaped again. Text that is already escaped would be escaped twice: pass raw values only.
QString DFeEscaparTexto(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        switch (c.unicode()) {
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '"':
            r += QLatin1String("&quot;");
            break;
        case '\'':
            r += QLatin1String("&#39;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// --- status request ---

TConsStatServ::TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                             bool AGerarcUF)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg), FGerarcUF(AGerarcUF) {}

// FNameSpace is placed as a complete attribute, so it must carry its own xmlns= and quotes. The
// family's suffix goes into both the opening and the closing root tag, and cUF is written only
// when the constructor asked for it.
QString TConsStatServ::GerarXML() const {
    const QString raiz = QStringLiteral("consStatServ") + FtagGrupoMsg;
    QString r = QLatin1Char('<') + raiz + QLatin1Char(' ') + FNameSpace + QLatin1String(" versao=\"") +
                FVersao + QLatin1String("\">");
    namespace c = talvex::dfe::campos::consStatServ;
    r += talvex::dfe::elementoXml(c::tpAmb.tagTexto(), RUVeDFeConversao::TpAmbToStr(tpAmb));
    if (FGerarcUF)
        r += talvex::dfe::elementoXml(c::cUF.tagTexto(), QString::number(cUF));
    r += talvex::dfe::elementoXml(c::xServ.tagTexto(), QStringLiteral("STATUS"));
    return r + QLatin1String("</") + raiz + QLatin1Char('>');
}

// The request has no number of its own, so the clock names the file.
QString TConsStatServ::ObterNomeArquivo() const {
    return prefixoHorario() + QStringLiteral("-ped-sta.xml");
}

// --- receipt query ---

TConsReciDFe::TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg)
    : FGerador(std::make_unique<TGerador>()), FVersao(AVersao), FNameSpace(ANameSpace),
      FtagGrupoMsg(AtagGrupoMsg) {}

// Defined here because unique_ptr needs the complete TGerador to delete it.
TConsReciDFe::~TConsReciDFe() = default;

// The text stays in the generator whatever the result; true means only that the generator holds no
// alerts. Each field hands its size limits and minimum occurrence to wCampo from its row in the
// field table.
bool TConsReciDFe::GerarXML() {
    TGerador& g = *FGerador;
    // The generator lives as long as this object, so the text of an earlier request is dropped
    // before a new one is written.
    g.ArquivoFormatoXML.clear();
    g.wGrupo(QStringLiteral("consReci") + FtagGrupoMsg + QLatin1Char(' ') + FNameSpace +
             QLatin1String(" versao=\"") + FVersao + QLatin1Char('"'));
    namespace c = talvex::dfe::campos::consReci;
    g.wCampo(c::tpAmb.tipo, c::tpAmb.idTexto(), c::tpAmb.tagTexto(), c::tpAmb.min, c::tpAmb.max,
             c::tpAmb.ocorrenciasMin, RUVeDFeConversao::TpAmbToStr(tpAmb), c::tpAmb.descricaoTexto());
    g.wCampo(c::nRec.tipo, c::nRec.idTexto(), c::nRec.tagTexto(), c::nRec.min, c::nRec.max,
             c::nRec.ocorrenciasMin, nRec, c::nRec.descricaoTexto());
    // The leading slash makes this the closing tag of the group opened above, so the suffix must
    // be the same in both.
    g.wGrupo(QStringLiteral("/consReci") + FtagGrupoMsg);
    return g.ListaDeAlertas.isEmpty();
}

// Punctuation in the receipt number does not reach the file name. With no digits at all, the name
// is just the suffix.
QString TConsReciDFe::ObterNomeArquivo() const {
    return talvex::dfe::onlyDigits(nRec) + QStringLiteral("-ped-rec.xml");
}

// --- register query ---

QString TConsCad::GerarXML() const {
    // Register numbers come from what the user typed: escaped, so that they cannot add markup.
    namespace c = talvex::dfe::campos::infConsPedido;
    // One identifier is sent, the first one filled in the order IE, CNPJ, CPF. CPF is the last
    // resort and is used even when it is empty too.
    QString id;
    if (!IE.isEmpty())
        id = talvex::dfe::elementoXml(c::IE.tagTexto(), DFeEscaparTexto(IE));
    else if (!CNPJ.isEmpty())
        id = talvex::dfe::elementoXml(c::CNPJ.tagTexto(), DFeEscaparTexto(CNPJ));
    else
        id = talvex::dfe::elementoXml(c::CPF.tagTexto(), DFeEscaparTexto(CPF));
    return QStringLiteral("<ConsCad xmlns=\"") + QLatin1String(kNamespaceNFe) +
           QStringLiteral("\" versao=\"") + DFeEscaparTexto(Versao) + QLatin1String("\"><infCons>") +
           talvex::dfe::elementoXml(c::xServ.tagTexto(), QStringLiteral("CONS-CAD")) +
           talvex::dfe::elementoXml(c::UF.tagTexto(), DFeEscaparTexto(UF)) + id +
           QLatin1String("</infCons></ConsCad>");
}

// --- status reply ---

bool TRetConsStatServ::LerXml() {
    // What lerMensagem reports here is not passed on: the caller sees only true or false.
    QString erro;
    return talvex::dfe::lerMensagem(XmlRetorno, erro, [this](const TRUVeXmlNode* r) {
        namespace c = talvex::dfe::campos::retConsStatServ;
        versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
        // A bad environment code stops the read at this point: versao is already set, while the
        // fields below keep their earlier values.
        tpAmb = ambienteEstrito(r, c::tpAmb);
        verAplic = talvex::dfe::texto(r, c::verAplic);
        cStat = talvex::dfe::inteiro(r, c::cStat);
        xMotivo = talvex::dfe::texto(r, c::xMotivo);
        cUF = talvex::dfe::inteiro(r, c::cUF);
        dhRecbto = talvex::dfe::instante(r, c::dhRecbto);
        tMed = talvex::dfe::inteiro(r, c::tMed);
        dhRetorno = talvex::dfe::instante(r, c::dhRetorno);
        xObs = talvex::dfe::texto(r, c::xObs);
        return true;
    });
}

// --- send reply ---

TretEnvDFe::TretEnvDFe() : FinfRec(std::make_unique<TInfRec>()) {}
TretEnvDFe::~TretEnvDFe() = default;

bool TretEnvDFe::LerXml() {
    QString erro;
    return talvex::dfe::lerMensagem(XmlRetorno, erro, [this](const TRUVeXmlNode* r) {
        namespace c = talvex::dfe::campos::retEnvi;
        namespace ir = talvex::dfe::campos::infRec;
        versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
        tpAmb = ambienteEstrito(r, c::tpAmb);
        cUF = talvex::dfe::inteiro(r, c::cUF);
        verAplic = talvex::dfe::texto(r, c::verAplic);
        cStat = talvex::dfe::inteiro(r, c::cStat);
        xMotivo = talvex::dfe::texto(r, c::xMotivo);
        // The receipt group is optional: without it the reply still counts as read, and the date
        // is looked for beside it further down.
        if (const TRUVeXmlNode* inf = talvex::dfe::filho(r, QStringLiteral("infRec"))) {
            FinfRec->nRec = talvex::dfe::texto(inf, ir::nRec);
            FinfRec->dhRecbto = talvex::dfe::instante(inf, ir::dhRecbto);
            FinfRec->tMed = talvex::dfe::inteiro(inf, ir::tMed);
        }
        // The NF-e answer dates the batch beside the receipt, not inside it.
        if (!FinfRec->dhRecbto.isValid())
            FinfRec->dhRecbto = talvex::dfe::instante(r, c::dhRecbto);
        return true;
    });
}

// --- receipt-query reply ---

TRetConsReciDFe::TRetConsReciDFe(const QString& AtagGrupoMsg)
    : FLeitor(std::make_unique<TLeitor>()), FtagGrupoMsg(AtagGrupoMsg) {}

TRetConsReciDFe::~TRetConsReciDFe() = default;

bool TRetConsReciDFe::LerXML() {
    TLeitor& l = *FLeitor;
    // The tags are found in the text: an answer under a prefix is read as the same answer without it, and the
    // caller's text is left as it gave it.
    const QString recebido = l.Arquivo;
    l.Arquivo = talvex::dfe::semPrefixoDaRaiz(recebido);
    const bool lido = lerRecibo();
    // lerRecibo turns standard exceptions into false, so the caller's text is put back after a
    // failed read as well.
    l.Arquivo = recebido;
    return lido;
}

// Reads by narrowing the reader's current group: level 1 picks the reply or one protocol in it,
// level 2 the infProt inside that protocol. False when the family's root tag is not found or when
// something throws.
bool TRetConsReciDFe::lerRecibo() {
    try {
        TLeitor& l = *FLeitor;
        l.Grupo = l.Arquivo;
        if (l.rExtrai(1, QStringLiteral("retConsReci") + FtagGrupoMsg).isEmpty())
            return false;
        namespace c = talvex::dfe::campos::retConsReci;
        namespace ip = talvex::dfe::campos::infProt;
        // The header fields have to be read before the loop below, because each rExtrai there
        // moves the reader to another group.
        versao = l.rAtributo(QStringLiteral("versao")).toString();
        tpAmb = ambienteTolerante(lerCampo(l, c::tpAmb, T::tcStr).toString());
        verAplic = lerCampo(l, c::verAplic, T::tcStr).toString();
        nRec = lerCampo(l, c::nRec, T::tcStr).toString();
        cStat = lerCampo(l, c::cStat, T::tcInt).toInt();
        xMotivo = lerCampo(l, c::xMotivo, T::tcStr).toString();
        cUF = lerCampo(l, c::cUF, T::tcInt).toInt();
        cMsg = lerCampo(l, c::cMsg, T::tcInt).toInt();
        xMsg = lerCampo(l, c::xMsg, T::tcStr).toString();

        // Protocol groups are looked for only under status 104. With another status the read still
        // succeeds and adds no items.
        if (cStat == 104) {
            const QString tagProt = QStringLiteral("prot") + FtagGrupoMsg;
            for (int i = 1;; ++i) {
                // The last argument is the occurrence wanted, counted from 1. With two protocols,
                // i = 1 and 2 yield items and i = 3 comes back empty, which ends the loop.
                const QString grupo = l.rExtrai(1, tagProt, QString(), i);
                if (grupo.isEmpty())
                    break;
                TProtDFeCollectionItem& p = *FProtDFe.New();
                p.XMLprotDFe = grupo;
                // The item is already in the list here, so a protocol without infProt remains as
                // an entry that holds only its XML.
                if (l.rExtrai(2, QStringLiteral("infProt")).isEmpty())
                    continue;
                p.Id = l.rAtributo(QStringLiteral("Id"), QStringLiteral("infProt")).toString();
                p.tpAmb = ambienteTolerante(lerCampo(l, ip::tpAmb, T::tcStr).toString());
                p.verAplic = lerCampo(l, ip::verAplic, T::tcStr).toString();
                // The key's row is the family's own (chNFe, chCTe, …).
                p.chDFe = lerCampo(l, talvex::dfe::campoChave(FtagGrupoMsg), T::tcStr).toString();
                p.dhRecbto = talvex::dfe::instanteDe(lerCampo(l, ip::dhRecbto, T::tcStr).toString(),
                                                     ip::dhRecbto.tagTexto());
                p.nProt = lerCampo(l, ip::nProt, T::tcStr).toString();
                p.digVal = lerCampo(l, ip::digVal, T::tcStr).toString();
                p.cStat = lerCampo(l, ip::cStat, T::tcInt).toInt();
                p.xMotivo = lerCampo(l, ip::xMotivo, T::tcStr).toString();
                p.cMSg = lerCampo(l, ip::cMsg, T::tcInt).toInt();
                p.xMsg = lerCampo(l, ip::xMsg, T::tcStr).toString();
            }
        }
        return true;
    } catch (const std::exception&) {
        // Items and fields read before the failure are not taken back, so they count only when the
        // result is true.
        return false;
    }
}

// --- register reply ---

bool TRetConsCad::LerXML() {
    // An empty reply is a failure, whereas a parsed reply without infCons counts as read.
    if (XmlRetorno.isEmpty())
        return false;
    try {
        // The text is already decoded: a declaration of another code page no longer holds for it.
        TRUVeXmlDocument doc;
        doc.LoadFromXml(talvex::dfe::semDeclaracao(XmlRetorno));
        const TRUVeXmlNode* r = doc.Root();
        if (!r)
            return true;
        versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
        const TRUVeXmlNode* inf = talvex::dfe::filho(r, QStringLiteral("infCons"));
        // Without the group only versao has been updated; the other fields and the list keep what
        // they held.
        if (!inf)
            return true;
        namespace ic = talvex::dfe::campos::infCons;
        namespace cad = talvex::dfe::campos::infCad;
        namespace en = talvex::dfe::campos::enderCad;
        CNPJ = cnpjLido(talvex::dfe::texto(inf, ic::CNPJ));
        CPF = cpfLido(talvex::dfe::texto(inf, ic::CPF));
        verAplic = talvex::dfe::texto(inf, ic::verAplic);
        cStat = talvex::dfe::inteiro(inf, ic::cStat);
        xMotivo = talvex::dfe::texto(inf, ic::xMotivo);
        UF = talvex::dfe::texto(inf, ic::UF);
        IE = talvex::dfe::texto(inf, ic::IE);
        dhCons = talvex::dfe::instante(inf, ic::dhCons);
        cUF = talvex::dfe::inteiro(inf, ic::cUF);

        // Emptied before filling, so reading again with the same object does not double the
        // entries.
        FInfCad.Clear();
        // One reply can carry several registrations, each becoming an item in document order,
        // whatever namespace its tag is in.
        for (const TRUVeXmlNode* c : inf->Childrens().FindAllAnyNs(QStringLiteral("infCad"))) {
            TInfCadCollectionItem& i = *FInfCad.New();
            i.CNPJ = cnpjLido(talvex::dfe::texto(c, cad::CNPJ));
            i.CPF = cpfLido(talvex::dfe::texto(c, cad::CPF));
            i.IE = talvex::dfe::texto(c, cad::IE);
            i.UF = talvex::dfe::texto(c, cad::UF);
            i.cSit = talvex::dfe::inteiro(c, cad::cSit);
            i.indCredNFe = talvex::dfe::inteiro(c, cad::indCredNFe);
            i.indCredCTe = talvex::dfe::inteiro(c, cad::indCredCTe);
            i.xNome = talvex::dfe::texto(c, cad::xNome);
            i.xFant = talvex::dfe::texto(c, cad::xFant);
            i.xRegApur = talvex::dfe::texto(c, cad::xRegApur);
            i.CNAE = talvex::dfe::inteiro(c, cad::CNAE);
            i.dIniAtiv = talvex::dfe::data(c, cad::dIniAtiv);
            i.dUltSit = talvex::dfe::data(c, cad::dUltSit);
            i.dBaixa = talvex::dfe::data(c, cad::dBaixa);
            i.IEUnica = talvex::dfe::texto(c, cad::IEUnica);
            i.IEAtual = talvex::dfe::texto(c, cad::IEAtual);
            // The address is optional: without it the item keeps the address values it was created
            // with.
            if (const TRUVeXmlNode* e = talvex::dfe::filho(c, QStringLiteral("ender"))) {
                i.xLgr = talvex::dfe::texto(e, en::xLgr);
                i.nro = talvex::dfe::texto(e, en::nro);
                i.xCpl = talvex::dfe::texto(e, en::xCpl);
                i.xBairro = talvex::dfe::texto(e, en::xBairro);
                i.cMun = talvex::dfe::inteiro(e, en::cMun);
                i.xMun = talvex::dfe::texto(e, en::xMun);
                i.CEP = talvex::dfe::texto(e, en::CEP);
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- proc document ---

TProcDFe::TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo,
                   const QString& AtagDFe)
    : FpVersao(AVersao), FpNameSpace(ANameSpace), FptagGrupo(AtagGrupo), FptagDFe(AtagDFe) {
    // An empty number tells protocoloDoRetornoRecibo to take it from the reply.
    nProt.clear();
}

// Copies the data but not the version, namespace and tag names given to the constructor, so the
// target keeps its own family. The two stored texts come along: when both are filled, GerarXML on
// the target reads no files.
void TProcDFe::Assign(const TProcDFe& Source) {
    PathDFe = Source.PathDFe;
    PathRetConsReciDFe = Source.PathRetConsReciDFe;
    PathRetConsSitDFe = Source.PathRetConsSitDFe;
    Id = Source.Id;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chDFe = Source.chDFe;
    dhRecbto = Source.dhRecbto;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_DFe = Source.XML_DFe;
    XML_prot = Source.XML_prot;
}

// Parses the receipt reply and cuts out the protocol of this document. It relies on chDFe, which
// GerarXML sets beforehand, and may fill nProt as a side effect.
QString TProcDFe::protocoloDoRetornoRecibo() {
    namespace ip = talvex::dfe::campos::infProt;
    // Failures here leave the protocol empty, so the proc document comes out empty.
    try {
        const QString conteudo = lerArquivoTexto(PathRetConsReciDFe);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(conteudo);
        const TRUVeXmlNode* r = doc.Root();
        if (!r)
            return QString();
        const QString tagProt = QStringLiteral("prot") + FptagDFe;
        const talvex::dfe::Campo& chave = talvex::dfe::campoChave(FptagDFe);
        // The protocol of this document: the group whose key (under infProt) matches; the first otherwise.
        const TRUVeXmlNode* prot = nullptr;
        // With keys A and B in the reply and chDFe equal to B, the first round keeps A as
        // fallback, the second replaces it with B and stops.
        for (const TRUVeXmlNode* p : r->Childrens().FindAllAnyNs(tagProt)) {
            const TRUVeXmlNode* inf = talvex::dfe::filho(p, QStringLiteral("infProt"));
            if (inf && talvex::dfe::texto(inf, chave) == chDFe) {
                prot = p;
                break;
            }
            if (!prot)
                prot = p;
        }
        if (!prot)
            return QString();
        // A number the caller has set wins over the one in the reply.
        if (nProt.trimmed().isEmpty())
            nProt =
                talvex::dfe::texto(talvex::dfe::filho(prot, QStringLiteral("infProt")), ip::nProt.tagTexto());
        // Caught just below, so a missing number ends as an empty protocol and not as an error for
        // the caller.
        if (nProt.trimmed().isEmpty())
            throw ERUVeException(QStringLiteral("Nenhum valor informado"));
        QString xml = QString::fromUtf8(talvex::dfe::textoProprio(prot));
        // The Id is added only when infProt has none: number 135 gives Id="ID135". A tag that
        // already has its Id is left alone.
        if (!xml.contains(QLatin1String("infProt Id")))
            xml.replace(QLatin1String("<infProt>"),
                        QLatin1String("<infProt Id=\"ID") + nProt + QLatin1String("\">"));
        return xml;
    } catch (const std::exception&) {
        return QString();
    }
}

// Rebuilds the protocol from the situation reply by searching its text, without parsing it. Unlike
// the receipt variant, it lets a missing file raise to the caller.
QString TProcDFe::protocoloDoRetornoSituacao() {
    namespace ip = talvex::dfe::campos::infProt;
    const QString s = lerArquivoTexto(PathRetConsSitDFe);
    const QString stat = conteudoTag(s, ip::cStat.tagTexto()).trimmed();
    // For these three statuses the number and date are taken from the cancellation group,
    // otherwise from the protocol group. The remaining values are the first match in the whole
    // reply.
    const bool cancelamento =
        stat == QLatin1String("101") || stat == QLatin1String("151") || stat == QLatin1String("155");
    const QString f = cancelamento ? entre(s, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                   : entre(s, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    const QString tagCh = talvex::dfe::campoChave(FptagDFe).tagTexto();
    // The values are copied straight from XML and are still escaped, so passing them through
    // DFeEscaparTexto would escape them twice.
    return QStringLiteral("<prot") + FptagDFe + QLatin1String(" versao=\"") + FpVersao +
           QLatin1String("\">") + QLatin1String("<infProt Id=\"ID") + conteudoTag(f, ip::nProt.tagTexto()) +
           QLatin1String("\">") +
           talvex::dfe::elementoXml(ip::tpAmb.tagTexto(), conteudoTag(s, ip::tpAmb.tagTexto())) +
           talvex::dfe::elementoXml(ip::verAplic.tagTexto(), conteudoTag(s, ip::verAplic.tagTexto())) +
           talvex::dfe::elementoXml(tagCh, conteudoTag(s, tagCh)) +
           talvex::dfe::elementoXml(ip::dhRecbto.tagTexto(), conteudoTag(f, ip::dhRecbto.tagTexto())) +
           talvex::dfe::elementoXml(ip::nProt.tagTexto(), conteudoTag(f, ip::nProt.tagTexto())) +
           talvex::dfe::elementoXml(ip::digVal.tagTexto(), conteudoTag(s, ip::digVal.tagTexto())) +
           talvex::dfe::elementoXml(ip::cStat.tagTexto(), conteudoTag(s, ip::cStat.tagTexto())) +
           talvex::dfe::elementoXml(ip::xMotivo.tagTexto(), conteudoTag(s, ip::xMotivo.tagTexto())) +
           talvex::dfe::elementoXml(ip::cMsg.tagTexto(), conteudoTag(s, ip::cMsg.tagTexto())) +
           talvex::dfe::elementoXml(ip::xMsg.tagTexto(), conteudoTag(s, ip::xMsg.tagTexto())) +
           QLatin1String("</infProt></prot") + FptagDFe + QLatin1Char('>');
}

// Used when no reply file is given: the protocol is written from the members the caller filled in.
// They are raw values, so the free texts are escaped here.
QString TProcDFe::protocoloDosCampos() const {
    namespace ip = talvex::dfe::campos::infProt;
    // The offset of the authorising state at that moment; a virtual authoriser ("SV...") stands for the
    // state of the key.
    QString uf = verAplic.left(2);
    // With verAplic starting "SVRS" and a key starting "35", uf is first "SV" and then the state
    // of code 35, SP. Any other prefix is taken as the state itself.
    if (uf == QLatin1String("SV"))
        uf = RUVeDFeConversao::CodigoParaUF(chDFe.left(2).toInt());
    // The offset is appended as text, so a time ends like 14:30:00-03:00. An invalid receipt time
    // gives an empty text instead of a made-up one.
    const QString dh = dhRecbto.isValid()
                           ? dhRecbto.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) +
                                 RUVeDFeUtil::TimeZoneOffset(RUVeDFeUtil::TimeZoneConfGlobal(), uf, dhRecbto)
                           : QString();
    const QString tagCh = talvex::dfe::campoChave(FptagDFe).tagTexto();
    return QStringLiteral("<prot") + FptagDFe + QLatin1String(" versao=\"") + FpVersao +
           QLatin1String("\">") + QLatin1String("<infProt Id=\"ID") + DFeEscaparTexto(nProt) +
           QLatin1String("\">") + talvex::dfe::elementoXml(ip::tpAmb.tagTexto(), TipoAmbienteToStr(tpAmb)) +
           talvex::dfe::elementoXml(ip::verAplic.tagTexto(), DFeEscaparTexto(verAplic)) +
           talvex::dfe::elementoXml(tagCh, DFeEscaparTexto(chDFe)) +
           talvex::dfe::elementoXml(ip::dhRecbto.tagTexto(), dh) +
           talvex::dfe::elementoXml(ip::nProt.tagTexto(), DFeEscaparTexto(nProt)) +
           talvex::dfe::elementoXml(ip::digVal.tagTexto(), DFeEscaparTexto(digVal)) +
           talvex::dfe::elementoXml(ip::cStat.tagTexto(), QString::number(cStat)) +
           talvex::dfe::elementoXml(ip::xMotivo.tagTexto(), DFeEscaparTexto(xMotivo)) +
           talvex::dfe::elementoXml(ip::cMsg.tagTexto(), QString::number(cMsg)) +
           talvex::dfe::elementoXml(ip::xMsg.tagTexto(), DFeEscaparTexto(xMsg)) +
           QLatin1String("</infProt></prot") + FptagDFe + QLatin1Char('>');
}

// When both texts are already present they are used as they are and no file is read. If either is
// missing, both are built again, replacing the one that was set.
QString TProcDFe::GerarXML() {
    if (XML_DFe.isEmpty() || XML_prot.isEmpty()) {
        nProt = talvex::dfe::onlyDigits(nProt);
        const QString documento = lerArquivoTexto(PathDFe);
        // The document's Id is the tag name followed by the key, so for NFe the key is what stands
        // between Id="NFe and the next quote. It replaces any chDFe set before, and must be known
        // before the protocol is built, which uses it to match the reply or find the state.
        chDFe = entre(documento, QLatin1String("Id=\"") + FptagDFe, QStringLiteral("\""));
        if (chDFe.trimmed().isEmpty())
            throw ERUVeException(QStringLiteral("Numero da chave da DFe:Nenhum valor informado"));
        QString protocolo;
        const bool reci = !PathRetConsReciDFe.isEmpty(), sit = !PathRetConsSitDFe.isEmpty();
        // One reply path selects that reply, and none selects the members. With both set no source
        // is chosen, so the protocol and the final result are empty.
        if (reci && !sit)
            protocolo = protocoloDoRetornoRecibo();
        else if (sit && !reci)
            protocolo = protocoloDoRetornoSituacao();
        else if (!reci && !sit)
            protocolo = protocoloDosCampos();
        // Stored only once the protocol step has returned, so an exception above leaves both texts
        // as they were. An empty protocol makes the next call build again.
        XML_DFe = documento;
        XML_prot = protocolo;
    }
    if (XML_DFe.isEmpty() || XML_prot.isEmpty())
        return QString();
    // Cutting from the opening tag drops whatever precedes it, such as an XML declaration, which
    // may not stand inside another element. The body starts right after "xmlns", so abre has to be
    // written back before it.
    const QString abre = QLatin1Char('<') + FptagDFe + QLatin1String(" xmlns");
    const QString corpo = entre(XML_DFe, abre, QLatin1String("</") + FptagDFe + QLatin1Char('>'));
    // The document is inserted as text and not written anew from a tree, which keeps signed
    // content character for character. The protocol follows it as its sibling inside the group.
    return QLatin1Char('<') + FptagGrupo + QLatin1Char(' ') + FpNameSpace + QLatin1String(" versao=\"") +
           FpVersao + QLatin1String("\">") + abre + corpo + QLatin1String("</") + FptagDFe +
           QLatin1Char('>') + XML_prot + QLatin1String("</") + FptagGrupo + QLatin1Char('>');
}
