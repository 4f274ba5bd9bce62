/*
 * Fills the TCTe model from an XML tree. LerXml and LerArvore both end in lerDocumento, which
 * clears the model, finds the document inside its envelope or takes the root itself, and reads the
 * layout version before any group. LerInfCte then reads ide and uses it to choose the groups that
 * follow; supplement, signature and protocol come after it. When all is read, the model is marked
 * as coming from a file and keeps both the tree and a snapshot of its groups, against which later
 * changes can be told.
 */
#include "fiscal/cte/cte_reader.h"

#include "fiscal/cte/campos_fechamento.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/dfe/conversao_legada.h"

namespace RUVeCTe {

namespace fr = talvex::cte::campos;
namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::texto;

TCTeXmlReader::TCTeXmlReader(TCTe* AOwner) : FCTe(AOwner) {}

TCTeXmlReader::~TCTeXmlReader() = default;

namespace {

// Pairs the root name of a processed envelope with the document expected inside. A root not listed
// in the table is taken to be the document itself.
struct Envelope {
    const char* raiz;
    const char* documento;
};
constexpr Envelope envelopes[] = {{"cteProc", "CTe"},
                                  {"cteOSProc", "CTeOS"},
                                  {"cteProcSimp", "CTeSimp"},
                                  {"GTVeProc", "GTVe"},
                                  // the name this program wrote before it followed the schema's root
                                  {"cteSimpProc", "CTeSimp"}};

} // namespace

// Passes no tree, which leaves it to abrirDocumento to provide one. A caller that already has a
// parsed tree uses LerArvore and saves the second parsing.
bool TCTeXmlReader::LerXml() {
    return LerArvore(nullptr);
}

bool TCTeXmlReader::LerArvore(const std::shared_ptr<const TRUVeXmlDocument>& lido) {
    try {
        // The caller still receives the original exception after the model has been emptied, so a
        // false result is not how a failed reading shows.
        return lerDocumento(lido);
    } catch (...) {
        // A document that cannot be read leaves nothing of it behind: the model is empty, not half filled.
        if (FCTe)
            FCTe->Clear();
        throw;
    }
}

bool TCTeXmlReader::lerDocumento(const std::shared_ptr<const TRUVeXmlDocument>& lido) {
    const std::shared_ptr<const TRUVeXmlDocument> arvore = talvex::dfe::abrirDocumento(
        *this, FCTe, "TCTe", QStringLiteral("Arquivo Xml do CTe não carregado."), lido);
    // Each reading fills a fresh document: nothing of the one read before stays.
    FCTe->Clear();
    const TRUVeXmlNode* raiz = arvore->Root();
    if (!raiz)
        throw ERUVeException(QStringLiteral("Arquivo Xml incorreto."));
    const QString ns = QLatin1String(NamespaceCTe);
    const QString nomeRaiz = raiz->LocalName();
    const TRUVeXmlNode* documento = raiz;
    bool envelope = false;
    for (const Envelope& e : envelopes) {
        if (nomeRaiz != QLatin1String(e.raiz))
            continue;
        // Remembered for the end of the reading, because the protocol hangs on the envelope root
        // and not on the document; a bare document has none to look for.
        envelope = true;
        documento = talvex::dfe::documentoDoEnvelope(raiz, e.documento, ns);
    }
    const talvex::dfe::GrupoInfLido inf = talvex::dfe::lerGrupoInf(
        documento, "infCte", ns, {"CTe", "CTeOS", "CTeSimp", "GTVe"},
        {QStringLiteral("Arquivo Xml incorreto"), QStringLiteral("Não encontrei o atributo: Id."),
         QStringLiteral("Não encontrei o atributo: versão.")});
    FCTe->infCTe->Id = inf.id;
    // Held in hundredths, so layout 4.00 is 400 here and 4.0 in the model. It must be set before
    // LerInfCte, since instanteDoLayout chooses the date form by it.
    FVersao = talvex::dfe::versaoLayout(inf.versao);
    FCTe->infCTe->versao = FVersao / 100.0;

    LerInfCte(inf.no);
    LerInfCTeSupl(filho(documento, "infCTeSupl"));
    LerSignature(filho(documento, "Signature", QString::fromLatin1(talvex::dfe::xmldsig::Namespace)),
                 *FCTe->signature);
    if (envelope)
        LerProtCTe(filho(raiz, "protCTe", talvex::dfe::namespaceDe(raiz)));
    // Set after all groups have been read. The writer's paisDe looks at this flag and does not
    // fill in a country code on a document that was read.
    FCTe->lidoDeArquivo = true;
    FCTe->documentoLido = arvore;
    // Kept as read, to tell later what was changed since without reading the tree again.
    FCTe->comoLido = std::make_shared<const TCTeGrupos>(static_cast<const TCTeGrupos&>(*FCTe));
    FCTe->comoLidoDe = arvore;
    return true;
}

// Reads the body of the document. The order matters at the start: ide must be in the model before
// its kind can be worked out, while the other groups are looked up by name.
void TCTeXmlReader::LerInfCte(const TRUVeXmlNode* ANode) {
    LerIde(filho(ANode, "ide"));
    const TIde& ide = *FCTe->ide;
    // The kind follows from what ide says, not from the name of the root.
    enum class Tipo { CTe, OS, Simp, GTVe };
    // The model gives a first answer which tpCTe may correct. A simplified CT-e of model 57 starts
    // as CTe and becomes Simp; a GTV-e, not being 57, starts as OS and becomes GTVe. Any other
    // model stays OS.
    Tipo tipo = ide.modelo == 57 ? Tipo::CTe : Tipo::OS;
    if (ide.tpCTe == TCTeTipoCTe::tcGTVe)
        tipo = Tipo::GTVe;
    else if (ide.tpCTe == TCTeTipoCTe::tcCTeSimp || ide.tpCTe == TCTeTipoCTe::tcSubstCTeSimpl)
        tipo = Tipo::Simp;
    LerCompl(filho(ANode, "compl"));
    LerEmit(filho(ANode, "emit"));
    switch (tipo) {
    case Tipo::CTe:
        LerRem(filho(ANode, "rem"));
        LerExped(filho(ANode, "exped"));
        LerReceb(filho(ANode, "receb"));
        LerDest(filho(ANode, "dest"));
        LerVPrest(filho(ANode, "vPrest"));
        LerImp(filho(ANode, "imp"));
        LerInfCTeNorm(filho(ANode, "infCTeNorm"));
        // Gets the infCte node itself rather than a child, as do LerDet and LerAutXML: these look
        // for their own elements below it.
        LerInfCteComp(ANode);
        LerInfCteAnu(filho(ANode, "infCteAnu"));
        break;
    case Tipo::OS:
        LerToma(filho(ANode, "toma"));
        LerVPrest(filho(ANode, "vPrest"));
        LerImp(filho(ANode, "imp"));
        LerInfCTeNormOS(filho(ANode, "infCTeNorm"));
        LerInfCteComp(ANode);
        break;
    case Tipo::Simp:
        LerToma(filho(ANode, "toma"));
        LerInfCarga(filho(ANode, "infCarga"), *FCTe->infCarga);
        LerDet(ANode);
        LerInfModalSimp(filho(ANode, "infModal"));
        LerCobr(filho(ANode, "cobr"), *FCTe->cobr);
        LerInfCteSub(filho(ANode, "infCteSub"), *FCTe->infCteSub);
        LerImp(filho(ANode, "imp"));
        LerTotal(filho(ANode, "total"));
        break;
    case Tipo::GTVe:
        LerRem(filho(ANode, "rem"));
        LerDest(filho(ANode, "dest"));
        // The places of collection and delivery share the issuer's address form, so its reader
        // serves them and no country is read.
        LerEnderEmit(filho(ANode, "origem"), *FCTe->origem);
        LerEnderEmit(filho(ANode, "destino"), *FCTe->destino);
        LerDetGTV(filho(ANode, "detGTV"));
        break;
    }
    LerAutXML(ANode);
    LerInfRespTec(filho(ANode, "infRespTec"));
}

// Reads the supplement that stands beside infCte in the document. Without it the link stays empty
// from the clearing.
void TCTeXmlReader::LerInfCTeSupl(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    // Written as a CDATA section or as escaped text with the markers: the bare URL either way.
    const QString qr = talvex::dfe::textoSemCData(ANode, fr::infCTeSupl::qrCodCTe);
    FCTe->infCTeSupl->qrCodCTe = qr;
}

// Layouts from 300 up carry the time zone offset in their instants and the earlier ones do not, so
// FVersao picks the reading.
QDateTime TCTeXmlReader::instanteDoLayout(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) const {
    return FVersao >= 300 ? L::instanteComFuso(no, c) : L::instante(no, c);
}

// Reads the protocol into the same class that builds envelopes, so its fields can later serve
// protocoloDosCampos.
void TCTeXmlReader::LerProtCTe(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TProcCTe& p = *FCTe->procCTe;
    p.Versao = talvex::dfe::atributo(ANode, "versao");
    if (const TRUVeXmlNode* inf = filho(ANode, "infProt")) {
        namespace f = fr::infProt;
        p.Id = talvex::dfe::atributo(inf, "Id");
        L::codigo(inf, f::tpAmb, RUVeDFeConversao::StrToTpAmb, p.tpAmb);
        p.verAplic = texto(inf, f::verAplic);
        p.chCTe = texto(inf, f::chCTe);
        p.dhRecbto = instanteDoLayout(inf, f::dhRecbto);
        p.nProt = texto(inf, f::nProt);
        p.digVal = texto(inf, f::digVal);
        p.cStat = talvex::dfe::inteiro(inf, f::cStat);
        p.xMotivo = texto(inf, f::xMotivo);
        // Some protocols have the message inside infProt. It is read here first, so that a
        // separate infFisco group, when present, replaces both values and otherwise these stay.
        p.cMsg = talvex::dfe::inteiro(inf, f::cMsg);
        p.xMsg = texto(inf, f::xMsg);
    }
    // The authority's message to the issuer stands beside infProt.
    if (const TRUVeXmlNode* fisco = filho(ANode, "infFisco")) {
        p.cMsg = talvex::dfe::inteiro(fisco, fr::infFisco::cMsg);
        p.xMsg = texto(fisco, fr::infFisco::xMsg);
    }
}

} // namespace RUVeCTe
