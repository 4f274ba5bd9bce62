// The MDF-e reader's frame: root, protocol, ide, emit, the documents by unloading municipality and the
// groups that close the document.

#include "fiscal/mdfe/mdfe_reader.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/leitura_consulta.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "fiscal/mdfe/campos_doc.h"
#include "fiscal/mdfe/campos_fim.h"
#include "fiscal/mdfe/campos_ide.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "platform/base/convert_error.h"
#include "platform/xml/campo.h"
#include "platform/xml/xml_util.h"

using namespace RUVeMDFe;
using talvex::dfe::Campo;
namespace c = talvex::mdfe::campos;
namespace d = talvex::dfe;
namespace R = talvex::mdfe::leitura;
namespace L = RUVeDFeConversao;

namespace talvex::mdfe::leitura {

// Gives the strict decimal reader the same two-argument form as inteiro, so both can be passed as
// function pointers to the shared group readers.
double decimal(const TRUVeXmlNode* no, const Campo& c) {
    return talvex::dfe::leitura::decimalEstrito(no, c);
}

// An absent tag gives an invalid QDateTime, and a tag present but empty is an error. With comFuso,
// 2024-03-05T10:00:00 is refused while 2024-03-05T10:00:00-03:00 passes.
QDateTime instante(const TRUVeXmlNode* no, const Campo& c, bool comFuso) {
    const QString t = d::texto(no, c);
    if (t.isEmpty()) {
        // The text is empty both for a missing tag and for an empty one; vazio tells them apart,
        // so an optional field may be left out but not left blank.
        if (vazio(no, c))
            throw EConvertError(
                QStringLiteral("Conteúdo inválido em %1: '' não é uma data e hora").arg(c.tagTexto()));
        return QDateTime();
    }
    const QDateTime r = d::instante(no, c);
    // UTC is accepted next to a fixed offset because Qt reports a zero offset as Qt::UTC. A local
    // time is what remains when the text names no offset.
    if (comFuso && r.isValid() && r.timeSpec() != Qt::OffsetFromUTC && r.timeSpec() != Qt::UTC)
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não traz o fuso horário (como -03:00)")
                .arg(c.tagTexto(), t));
    return r;
}

// Accepts digits with punctuation between them and refuses letters: 12.345 gives 12345, 12A
// raises. An absent tag gives 0, so a caller that needs the value must demand the tag first.
int inteiro(const TRUVeXmlNode* no, const Campo& c) {
    const QString t = d::texto(no, c);
    if (t.isEmpty()) {
        if (vazio(no, c))
            throw EConvertError(
                QStringLiteral("Conteúdo inválido em %1: '' não é um número").arg(c.tagTexto()));
        return 0;
    }
    bool digito = false, letra = false;
    for (QChar ch : t) {
        digito = digito || ch.isDigit();
        letra = letra || ch.isLetter();
    }
    bool ok = digito && !letra;
    // toLongLong reuses ok, so a run of digits too long for 64 bits also ends in the error below.
    // Only digits are converted, so the value is not negative and an upper bound is enough:
    // 2147483647 passes, 2147483648 does not.
    const qint64 v = ok ? d::onlyDigits(t).toLongLong(&ok) : 0;
    if (!ok || v > std::numeric_limits<int>::max())
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é um número").arg(c.tagTexto(), t));
    return int(v);
}

QDateTime data(const TRUVeXmlNode* no, const Campo& c) {
    const QString t = d::texto(no, c);
    if (t.isEmpty()) {
        if (vazio(no, c))
            throw EConvertError(
                QStringLiteral("Conteúdo inválido em %1: '' não é uma data").arg(c.tagTexto()));
        return QDateTime();
    }
    QDateTime r;
    // The parser's error is held back so that the zero date can still be let through below, and so
    // that the message raised for other texts names the tag.
    try {
        r = d::lerDataHora(t, 'Y');
    } catch (const EConvertError&) {
        r = QDateTime();
    }
    // The year 0000 is the layouts' way of writing no date.
    if (!r.isValid() && !t.startsWith(QLatin1String("0000-00-00")))
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data").arg(c.tagTexto(), t));
    // Keeps the day and drops the time. The zero date ends as an invalid QDateTime, just like an
    // absent tag, so callers need to test one case.
    return r.isValid() ? QDateTime(r.date(), QTime(0, 0)) : QDateTime();
}

// Picks the strict reader by the field's declared type and wraps the result. Decimal types are
// recognised by having a number of places, not by a case in the switch, so they must be handled
// first; otherwise they would reach the default and come back as text.
QVariant ler(const TRUVeXmlNode* no, const Campo& c) {
    if (d::casasDecimais(c.tipo) >= 0)
        return talvex::mdfe::leitura::decimal(no, c);
    switch (c.tipo) {
    case TRUVeTipoCampo::tcInt:
        return talvex::mdfe::leitura::inteiro(no, c);
    case TRUVeTipoCampo::tcDat:
        return talvex::mdfe::leitura::data(no, c);
    case TRUVeTipoCampo::tcDatHor:
        return talvex::mdfe::leitura::instante(no, c);
    default:
        return d::texto(no, c);
    }
}

} // namespace talvex::mdfe::leitura

namespace {
// The protocol's numbers and instant as the layout's reader takes them: strict, the instant without offset.
const d::LeituraDaResposta kLeituraDoProtocolo{
    [](const TRUVeXmlNode* no, const Campo& c) { return R::inteiro(no, c); },
    [](const TRUVeXmlNode* no, const Campo& c) { return R::instante(no, c); }};
} // namespace

TMDFeXmlReader::TMDFeXmlReader(TMDFe* AOwner) : FMDFe(AOwner) {}

TMDFeXmlReader::~TMDFeXmlReader() = default;

bool TMDFeXmlReader::LerXml() {
    return LerArvore(nullptr);
}

// Fills the model from the tree, protocol first and key fields last. Errors are raised as they are
// met, so a failure part way leaves the model partly filled. An envelope that holds no MDFe still
// returns true, with only its protocol read.
bool TMDFeXmlReader::LerArvore(const std::shared_ptr<const TRUVeXmlDocument>& lido) {
    // This pointer keeps the tree alive during the read, as the node pointers below lead into it.
    const std::shared_ptr<const TRUVeXmlDocument> arvore =
        d::abrirDocumento(*this, FMDFe, "TMDFe", QStringLiteral("Arquivo xml da MDFe não carregado."), lido);
    const TRUVeXmlNode* raiz = arvore->Root();
    const TRUVeXmlNode* mdfe = raiz;
    const QString ns = QLatin1String(kNamespaceMDFe);
    if (raiz &&
        (raiz->LocalName() == QLatin1String("mdfeProc") || raiz->LocalName() == QLatin1String("MDFeProc"))) {
        // Read before the MDFe is looked for, so an envelope carrying just the protocol still
        // delivers it.
        LerProtMDFe(d::filho(raiz, "protMDFe"));
        mdfe = d::filho(raiz, "MDFe");
        if (!mdfe)
            return true;
    }
    const d::GrupoInfLido inf = d::lerGrupoInf(mdfe, "infMDFe", ns, {}, {});
    try {
        // The version is kept in hundredths: 3.00 becomes 300, and infMDFe.versao gets 3.0 back
        // from it. It must be set before LerInfMDFe, because LerIde compares it with 300 to decide
        // on offsets and flags.
        FVersao = d::versaoLayout(inf.versao);
    } catch (const EConvertError&) {
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em versao: '%1' não é uma versão de leiaute").arg(inf.versao));
    }
    FMDFe->infMDFe.Id = inf.id;
    FMDFe->infMDFe.versao = FVersao / 100.0;
    FMDFe->lidoDeArquivo = true;
    // Shares ownership of the tree with the model, which may need it long after this reader is
    // gone.
    FMDFe->documentoLido = arvore;
    LerInfMDFe(inf.no);
    LerInfMDFeSupl(d::filho(mdfe, "infMDFeSupl"));
    // The signature belongs to the XML signature namespace and not to the manifest's, so the
    // lookup names that namespace.
    LerSignature(d::filho(mdfe, "Signature", QString::fromLatin1(d::xmldsig::Namespace)), FMDFe->signature());
    // Must follow LerInfMDFe, which fills Ide and Emit. Taken earlier, the text would describe the
    // old fields, and an untouched document would look changed by the user.
    FMDFe->camposDaChaveLidos = FMDFe->camposDaChave();
    return true;
}

void TMDFeXmlReader::LerProtMDFe(const TRUVeXmlNode* ANode) {
    namespace f = c::infProt;
    const TRUVeXmlNode* inf = d::filho(ANode, "infProt");
    // Without infProt the protocol already in the model stays as it was.
    if (!inf)
        return;
    TProcDFe& p = FMDFe->procMDFe();
    // The authority's environment is never guessed: anything but 1 and 2 is refused.
    d::lerInfProt(inf, f::chMDFe, kLeituraDoProtocolo, p);
    p.cMsg = R::inteiro(inf, f::cMsg);
    p.xMsg = d::texto(inf, f::xMsg);
}

// Hands the children to their own readers. A group that is absent leaves its part of the model
// alone, as with emit or tot, whereas the lists read here and in LerSeg are emptied first. Reading
// into a model already in use can therefore keep older single groups.
void TMDFeXmlReader::LerInfMDFe(const TRUVeXmlNode* ANode) {
    LerIde(d::filho(ANode, "ide"));
    LerEmit(d::filho(ANode, "emit"));
    LerInfModal(d::filho(ANode, "infModal"));
    LerInfDoc(d::filho(ANode, "infDoc"));
    // Takes the parent node, unlike its neighbours, because seg repeats directly under infMDFe
    // without a wrapping element.
    LerSeg(ANode);
    LerProdPred(d::filho(ANode, "prodPred"));
    LerTot(d::filho(ANode, "tot"));
    // infMDFe is there: its lists are what the document lists, none included.
    FMDFe->lacres.Clear();
    for (const TRUVeXmlNode* l : d::filhos(ANode, "lacres"))
        FMDFe->lacres.New()->nLacre = d::texto(l, c::lacres::nLacre);
    FMDFe->autXML.Clear();
    for (const TRUVeXmlNode* a : d::filhos(ANode, "autXML"))
        FMDFe->autXML.New()->CNPJCPF = d::cnpjCpf(a, c::autXML::CNPJ, c::autXML::CPF);
    if (const TRUVeXmlNode* a = d::filho(ANode, "infAdic")) {
        FMDFe->infAdic.infAdFisco = d::texto(a, c::infAdic::infAdFisco);
        FMDFe->infAdic.infCpl = d::texto(a, c::infAdic::infCpl);
    }
    LerInfRespTec(d::filho(ANode, "infRespTec"));
    LerInfSolicNFF(d::filho(ANode, "infSolicNFF"));
}

void TMDFeXmlReader::LerInfSolicNFF(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    // The serialised request of the issuing application, kept whole.
    const TRUVeXmlNode* x = d::filho(ANode, c::infSolicNFF::xSolic.tag);
    // A group without xSolic empties the field, while a missing group, handled above, leaves it
    // alone.
    FMDFe->infSolicNFF.xSolic = x ? x->Content() : QString();
}

void TMDFeXmlReader::LerIde(const TRUVeXmlNode* ANode) {
    namespace f = c::ide;
    if (!ANode)
        return;
    TIde& i = FMDFe->Ide;
    // An identification without its numbers or its instant is no manifest: never a production one of 1899.
    for (const Campo* obrigatorio : {&f::cUF, &f::tpAmb, &f::tpEmit, &f::mod, &f::serie, &f::nMDF, &f::cMDF,
                                     &f::cDV, &f::modal, &f::dhEmi, &f::tpEmis, &f::procEmi})
        R::exigir(ANode, *obrigatorio);
    // Nothing has been written to Ide before this point, so a missing required field leaves it
    // untouched. Without that check an absent cUF or nMDF would pass as 0 and an absent dhEmi as
    // no date.
    i.cUF = R::inteiro(ANode, f::cUF);
    R::codigo(ANode, f::tpAmb, L::StrToTpAmb, i.tpAmb);
    R::codigo(ANode, f::tpEmit, StrToTpEmitente, i.tpEmit);
    R::codigo(ANode, f::tpTransp, StrToTTransportador, i.tpTransp);
    // Going through a number gives one spelling: 058 becomes 58. The text enters camposDaChave,
    // where two spellings would look like two keys.
    i.modelo = QString::number(R::inteiro(ANode, f::mod));
    i.serie = R::inteiro(ANode, f::serie);
    i.nMDF = R::inteiro(ANode, f::nMDF);
    i.cMDF = R::inteiro(ANode, f::cMDF);
    i.cDV = R::inteiro(ANode, f::cDV);
    R::codigo(ANode, f::modal, StrToModalMDFe, i.modal);
    // Layout 3.00 writes its instants with the offset of the issuing state; one without it is refused, never
    // read in the machine's zone.
    i.dhEmi = R::instante(ANode, f::dhEmi, FVersao >= 300);
    R::codigo(ANode, f::tpEmis, L::StrToTpEmis, i.tpEmis);
    R::codigo(ANode, f::procEmi, L::StrToProcEmi, i.procEmi);
    i.verProc = d::texto(ANode, f::verProc);
    i.UFIni = d::texto(ANode, f::UFIni);
    i.UFFim = d::texto(ANode, f::UFFim);
    // New appends, so without Clear a second read would add its municipalities to the first one's.
    i.infMunCarrega.Clear();
    for (const TRUVeXmlNode* m : d::filhos(ANode, "infMunCarrega")) {
        TinfMunCarregaCollectionItem* it = i.infMunCarrega.New();
        it->cMunCarrega = R::inteiro(m, c::infMunCarrega::cMunCarrega);
        it->xMunCarrega = d::texto(m, c::infMunCarrega::xMunCarrega);
    }
    i.infPercurso.Clear();
    for (const TRUVeXmlNode* p : d::filhos(ANode, "infPercurso"))
        i.infPercurso.New()->UFPer = d::texto(p, c::infPercurso::UFPer);
    // Not among the required fields: when absent it gives an invalid date, but when present it
    // needs its offset as dhEmi does.
    i.dhIniViagem = R::instante(ANode, f::dhIniViagem, FVersao >= 300);
    // Only the layouts from 3.00 on carry the two flags, and only "1" says yes.
    if (FVersao >= 300) {
        // Compared as text, so an absent tag or another value gives tiNao and raises nothing.
        i.indCanalVerde =
            d::texto(ANode, f::indCanalVerde) == QLatin1String("1") ? TIndicador::tiSim : TIndicador::tiNao;
        i.indCarregaPosterior = d::texto(ANode, f::indCarregaPosterior) == QLatin1String("1")
                                    ? TIndicador::tiSim
                                    : TIndicador::tiNao;
    }
}

// A missing emit leaves the issuer as it was, and a missing enderEmit leaves the address alone
// while the names and numbers are still taken.
void TMDFeXmlReader::LerEmit(const TRUVeXmlNode* ANode) {
    namespace f = c::emitente;
    if (!ANode)
        return;
    Temit& e = FMDFe->Emit;
    e.CNPJCPF = d::cnpjCpf(ANode, f::CNPJ, f::CPF);
    e.IE = d::texto(ANode, f::IE);
    e.xNome = d::texto(ANode, f::xNome);
    e.xFant = d::texto(ANode, f::xFant);
    const TRUVeXmlNode* end = d::filho(ANode, "enderEmit");
    if (!end)
        return;
    namespace a = c::enderEmit;
    TenderEmit& x = e.enderEmit;
    // The tags are passed by position, so their order must follow what lerLogradouro expects. It
    // fills the base part of TenderEmit, and R::inteiro makes its numbers as strict as the CEP
    // read next.
    talvex::dfe::modelo::lerLogradouro(end, {a::xLgr, a::nro, a::xCpl, a::xBairro, a::cMun, a::xMun}, x,
                                       &R::inteiro);
    x.CEP = R::inteiro(end, a::CEP);
    x.UF = d::texto(end, a::UF);
    x.fone = d::texto(end, a::fone);
    x.email = d::texto(end, a::email);
}

// ---------------------------------------------------------------------------------------------------------------
// Documents by unloading municipality

void TMDFeXmlReader::LerInfUnidTransp(const TRUVeXmlNode* ANode, Lista<TinfUnidTranspCollectionItem>& lista) {
    // Used for the five kinds of document in LerInfDoc, with the document's own list as target.
    // Clearing it makes a document without units end with an empty list.
    lista.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infUnidTransp")) {
        namespace f = c::infUnidTransp;
        TinfUnidTranspCollectionItem* u = lista.New();
        R::codigo(n, f::tpUnidTransp, L::StrToUnidTransp, u->tpUnidTransp);
        u->idUnidTransp = d::texto(n, f::idUnidTransp);
        for (const TRUVeXmlNode* l : d::filhos(n, "lacUnidTransp"))
            u->lacUnidTransp.New()->nLacre = d::texto(l, c::lacUnidTransp::nLacre);
        // The inner lists need no clearing, since u was made just above. A lorry with two
        // containers becomes one item here with two in infUnidCarga, each holding its own seals
        // and qtdRat.
        for (const TRUVeXmlNode* k : d::filhos(n, "infUnidCarga")) {
            namespace g = c::infUnidCarga;
            TinfUnidCargaCollectionItem* uc = u->infUnidCarga.New();
            R::codigo(k, g::tpUnidCarga, L::StrToUnidCarga, uc->tpUnidCarga);
            uc->idUnidCarga = d::texto(k, g::idUnidCarga);
            for (const TRUVeXmlNode* l : d::filhos(k, "lacUnidCarga"))
                uc->lacUnidCarga.New()->nLacre = d::texto(l, c::lacUnidCarga::nLacre);
            uc->qtdRat = R::decimal(k, g::qtdRat);
        }
        u->qtdRat = R::decimal(n, f::qtdRat);
    }
}

void TMDFeXmlReader::LerPeri(const TRUVeXmlNode* ANode, Lista<TPeriCollectionItem>& lista) {
    namespace f = c::peri;
    lista.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "peri")) {
        TPeriCollectionItem* p = lista.New();
        // Positional like the address: the six tags must stay in the order lerPerigoso expects, or
        // values would land in the wrong fields.
        talvex::dfe::modelo::lerPerigoso(
            n, {f::nONU, f::xNomeAE, f::xClaRisco, f::grEmb, f::qTotProd, f::qVolTipo}, *p);
    }
}

void TMDFeXmlReader::LerInfDoc(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TinfMunDescargaCollection& lista = FMDFe->infDoc.infMunDescarga;
    // Deletes the earlier municipalities with the documents under them, so pointers into the old
    // list must not be used after a read.
    lista.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infMunDescarga")) {
        TinfMunDescargaCollectionItem* m = lista.New();
        m->cMunDescarga = R::inteiro(n, c::infMunDescarga::cMunDescarga);
        m->xMunDescarga = d::texto(n, c::infMunDescarga::xMunDescarga);
        // One loop per kind of document follows. A new kind needs its list in
        // TinfMunDescargaCollectionItem as well as a loop here, because elements without a loop
        // are passed over silently.
        for (const TRUVeXmlNode* e : d::filhos(n, "infCTe")) {
            namespace f = c::infCTe;
            TinfCTeCollectionItem* it = m->infCTe.New();
            it->chCTe = d::texto(e, f::chCTe);
            it->SegCodBarra = d::texto(e, f::SegCodBarra);
            it->indReentrega = d::texto(e, f::indReentrega);
            LerInfUnidTransp(e, it->infUnidTransp);
            LerPeri(e, it->peri);
            // The item is new, so without this group both quantities remain at zero.
            if (const TRUVeXmlNode* p = d::filho(e, "infEntregaParcial")) {
                it->infEntregaParcial.qtdTotal = R::decimal(p, c::infEntregaParcial::qtdTotal);
                it->infEntregaParcial.qtdParcial = R::decimal(p, c::infEntregaParcial::qtdParcial);
            }
            R::codigo(e, f::indPrestacaoParcial, L::StrToTIndicadorEx, it->indPrestacaoParcial);
            for (const TRUVeXmlNode* p : d::filhos(e, "infNFePrestParcial"))
                it->infNFePrestParcial.New()->chNFe = d::texto(p, c::infNFePrestParcial::chNFe);
        }
        for (const TRUVeXmlNode* e : d::filhos(n, "infCT")) {
            namespace f = c::infCT;
            TinfCTCollectionItem* it = m->infCT.New();
            it->nCT = d::texto(e, f::nCT);
            it->serie = R::inteiro(e, f::serie);
            it->subser = R::inteiro(e, f::subser);
            // Read as a day, so no offset is demanded here, whatever the layout version.
            it->dEmi = R::data(e, f::dEmi);
            it->vCarga = R::decimal(e, f::vCarga);
            LerInfUnidTransp(e, it->infUnidTransp);
        }
        for (const TRUVeXmlNode* e : d::filhos(n, "infNFe")) {
            namespace f = c::infNFe;
            TinfNFeCollectionItem* it = m->infNFe.New();
            it->chNFe = d::texto(e, f::chNFe);
            it->SegCodBarra = d::texto(e, f::SegCodBarra);
            it->indReentrega = d::texto(e, f::indReentrega);
            LerInfUnidTransp(e, it->infUnidTransp);
            // Dangerous goods are read for CT-e, NF-e and MDF-e entries; the two kinds without an
            // access key have no such list.
            LerPeri(e, it->peri);
        }
        for (const TRUVeXmlNode* e : d::filhos(n, "infNF")) {
            namespace f = c::infNF;
            TinfNFCollectionItem* it = m->infNF.New();
            it->CNPJ = d::texto(e, f::CNPJ);
            it->UF = d::texto(e, f::UF);
            // A whole number, though the layout writes it as text.
            it->nNF = int(d::inteiroDe(d::texto(e, f::nNF), f::nNF.tagTexto()));
            it->serie = R::inteiro(e, f::serie);
            it->dEmi = R::data(e, f::dEmi);
            it->vNF = R::decimal(e, f::vNF);
            it->PIN = R::inteiro(e, f::PIN);
            LerInfUnidTransp(e, it->infUnidTransp);
        }
        for (const TRUVeXmlNode* e : d::filhos(n, "infMDFeTransp")) {
            namespace f = c::infMDFeTransp;
            TinfMDFeTranspCollectionItem* it = m->infMDFeTransp.New();
            it->chMDFe = d::texto(e, f::chMDFe);
            it->indReentrega = d::texto(e, f::indReentrega);
            LerInfUnidTransp(e, it->infUnidTransp);
            LerPeri(e, it->peri);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Insurance to supplement

void TMDFeXmlReader::LerSeg(const TRUVeXmlNode* ANode) {
    FMDFe->seg.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "seg")) {
        TSegCollectionItem* s = FMDFe->seg.New();
        // Without infResp the new item keeps its default, rsEmitente, and an empty CNPJCPF.
        if (const TRUVeXmlNode* r = d::filho(n, "infResp")) {
            R::codigo(r, c::infResp::respSeg, StrToRspSegMDFe, s->respSeg);
            s->CNPJCPF = d::cnpjCpf(r, c::infResp::CNPJ, c::infResp::CPF);
        }
        if (const TRUVeXmlNode* i = d::filho(n, "infSeg")) {
            s->xSeg = d::texto(i, c::infSeg::xSeg);
            s->CNPJ = d::cnpjCpf(i, c::infSeg::CNPJ, c::infSeg::CPF);
        }
        // The policy number stands directly under seg, so it is read even when infResp and infSeg
        // are both absent.
        s->nApol = d::texto(n, c::seg::nApol);
        // The endorsement number keeps its blanks, as the insurer gave it.
        for (const TRUVeXmlNode* a : d::filhos(n, "nAver"))
            s->aver.New()->nAver = a->Content();
    }
}

void TMDFeXmlReader::LerProdPred(const TRUVeXmlNode* ANode) {
    namespace f = c::prodPred;
    if (!ANode)
        return;
    TprodPred& p = FMDFe->prodPred;
    R::codigo(ANode, f::tpCarga, StrToTCarga, p.tpCarga);
    p.xProd = d::texto(ANode, f::xProd);
    p.cEAN = d::texto(ANode, f::cEAN);
    p.NCM = d::texto(ANode, f::NCM);
    // The two places are optional: without infLotacao the product is still read and the places
    // keep what they held.
    const TRUVeXmlNode* lot = d::filho(ANode, "infLotacao");
    if (!lot)
        return;
    // One mapping for both ends of the trip. An absent end is skipped, so the loading place can be
    // given without the unloading one.
    const auto local = [](const TRUVeXmlNode* n, TinfLocal& l) {
        if (!n)
            return;
        l.CEP = R::inteiro(n, c::infLocal::CEP);
        l.latitude = R::decimal(n, c::infLocal::latitude);
        l.longitude = R::decimal(n, c::infLocal::longitude);
    };
    local(d::filho(lot, "infLocalCarrega"), p.infLocalCarrega);
    local(d::filho(lot, "infLocalDescarrega"), p.infLocalDescarrega);
}

// The cargo's value, unit and quantity are demanded before the model is touched. The document
// counts are not demanded, since a manifest lists just the kinds it carries.
void TMDFeXmlReader::LerTot(const TRUVeXmlNode* ANode) {
    namespace f = c::tot;
    if (!ANode)
        return;
    Ttot& t = FMDFe->tot;
    for (const Campo* obrigatorio : {&f::vCarga, &f::cUnid, &f::qCarga})
        R::exigir(ANode, *obrigatorio);
    // The members are filled from the table contagensDoTot. The readers are passed by position, so
    // their order in the braces matters.
    d::lerMembros(ANode, t, talvex::mdfe::contagensDoTot,
                  {&R::inteiro, &R::decimal, &d::leitura::valorEstrito});
    // The manifest weighs its cargo in kilograms or tonnes only: the other units of the table are refused.
    R::codigo(
        ANode, f::cUnid,
        [](bool& ok, const QString& s) {
            // Narrows the shared unit table: uM3 is known there, yet ok turns false for it here.
            // Keeping the old ok in the condition matters too, as an unknown code must stay
            // refused whatever unit the table returns with it.
            const TUnidMed u = L::StrToUnidMed(ok, s);
            ok = ok && (u == TUnidMed::uKG || u == TUnidMed::uTON);
            return u;
        },
        t.cUnid);
    t.qCarga = R::decimal(ANode, f::qCarga);
}

void TMDFeXmlReader::LerInfRespTec(const TRUVeXmlNode* ANode) {
    namespace f = c::infRespTec;
    if (!ANode)
        return;
    TinfRespTec& t = FMDFe->infRespTec;
    // The tags are again matched by position, and an absent group leaves infRespTec as it was.
    talvex::dfe::modelo::lerRespTec(ANode, {f::CNPJ, f::xContato, f::email, f::fone, f::idCSRT, f::hashCSRT},
                                    t, &R::inteiro);
}

// This group stands beside infMDFe and not inside it, which is why LerArvore calls this method
// itself. When it is absent, a QR-code text already in the model stays.
void TMDFeXmlReader::LerInfMDFeSupl(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    // The text may be wrapped in CDATA because it holds characters such as "&"; the model keeps it
    // without the wrapper.
    const QString qr = d::textoSemCData(ANode, c::infMDFeSupl::qrCodMDFe);
    FMDFe->infMDFeSupl.qrCodMDFe = qr;
}
