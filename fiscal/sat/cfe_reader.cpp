/*
 * Turns the XML text in Arquivo into the fields of a TCFe. LerXml runs lerDocumento, which parses
 * the text, tells a complete CF-e from an input form, fills a temporary copy group by group and
 * assigns it to the caller's document at the end. FCompleto and FVersao are shared by the group
 * readers and have to be set before them: the first makes the issuer's regime mandatory, the
 * second decides which tags the layout has. A group absent from the XML leaves its part of the
 * copy as it was, and content that breaks a rule throws, so the caller's document stays untouched.
 */
#include "fiscal/sat/cfe_reader.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/sat/campos_det.h"
#include "fiscal/sat/campos_emit.h"
#include "fiscal/sat/campos_ide.h"
#include "fiscal/sat/campos_imposto.h"
#include "fiscal/sat/campos_total.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/conversao_sat.h"
#include "fiscal/sat/leitor_sat.h"
#include "platform/base/eruve_exception.h"

#include <QRegularExpression>

namespace talvex::sat {

namespace cp = campos;
using namespace talvex::dfe;

namespace {

// A text of the issuer replaces the document's only when it says something.
void seNaoVazio(QString& destino, const QString& lido) {
    if (!lido.trimmed().isEmpty())
        destino = lido;
}

} // namespace

// TCFe cannot be copied, so FCFe refers to the caller's document, which has to outlive the reader.
TCFeR::TCFeR(TCFe& ACFe) : FCFe(ACFe) {}

TCFeR::~TCFeR() = default;

// The result is true or an exception, never false. Arquivo must be filled before the call.
bool TCFeR::LerXml() {
    return comoErroDoSAT([this] { return lerDocumento(); });
}

bool TCFeR::lerDocumento() {
    if (Arquivo.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Arquivo xml do CF-e não carregado."));
    NovoDocumento();
    // Documents come from outside: the parser takes no entities, DTD or network.
    Document().LoadFromXml(Arquivo);
    const TRUVeXmlNode* raiz = raizEsperada(Document(), "CFe", QStringLiteral("CF-e"));
    const TRUVeXmlNode* inf = filho(raiz, "infCFe");
    const TRUVeXmlNode* ide = filho(inf, "ide");
    // A complete CF-e (the device's) takes the place of the document; an input form adds to it. Either is
    // read into a copy, which the document takes only when the whole text was read.
    const bool completo = filho(ide, cp::ide::nserieSAT.tag) != nullptr;
    // Kept in a member because LerEmit, further down the call chain, needs it; it has to be set
    // before LerInfCFe.
    FCompleto = completo;
    TCFe novo;
    // Needed even when Clear follows, because Clear leaves the writing options alone. With
    // IdentarXML true in the caller's document, a fresh TCFe would hold false and the final Assign
    // would bring that false back; copying first keeps it true.
    novo.Assign(FCFe);
    if (completo)
        novo.Clear();
    LerInfCFe(novo, inf);
    LerSignature(filho(raiz, "Signature", QString::fromLatin1(xmldsig::Namespace)), novo.signature());
    // The caller's document changes only from here on. An exception in the readers above discards
    // the copy, including items already added to it.
    FCFe.Assign(novo);
    // Assign does not touch these two fields, and after a complete CF-e they would still describe
    // the previous document. SetXMLString and LoadFromFile fill them again once the read returns.
    // An input form leaves both alone.
    if (completo) {
        FCFe.NomeArquivo.clear();
        FCFe.FXMLOriginal.clear();
    }
    return true;
}

// The versions are read first because the item, payment and note readers depend on FVersao. Lists
// grow: an input form with three det elements, read into a document that has two items, gives
// five.
void TCFeR::LerInfCFe(TCFe& c, const TRUVeXmlNode* inf) {
    if (inf) {
        const QString id = atributo(inf, cp::infCFe::Id.tag);
        // An input form may come without an Id, and the copy then keeps the key it has.
        if (!id.isEmpty()) {
            c.infCFe.ID = chaveDeId(id);
            // The key itself: blanks or other characters in it would not read back as they were written.
            static const QRegularExpression chave(QStringLiteral("^[0-9]{44}$"));
            if (!chave.match(c.infCFe.ID).hasMatch())
                throw EConvertError(
                    QStringLiteral(
                        "Conteúdo inválido em %1: '%2' não é \"CFe\" seguido da chave de 44 dígitos")
                        .arg(cp::infCFe::Id.tagTexto(), id));
        }
        // The versions must be read before FVersao is worked out below. A versao above zero wins,
        // otherwise versaoDadosEnt counts: with versao 0 and versaoDadosEnt 0.07, the layout comes
        // from 0.07.
        c.infCFe.versao = versaoDeAtributo(inf, cp::infCFe::versao, c.infCFe.versao);
        c.infCFe.versaoDadosEnt = versaoDeAtributo(inf, cp::infCFe::versaoDadosEnt, c.infCFe.versaoDadosEnt);
        c.infCFe.versaoSB = inteiroDeAtributo(inf, cp::infCFe::versaoSB, c.infCFe.versaoSB);
    }
    // The version rules follow the signed layout; an input form carries only the sale data's.
    FVersao =
        versaoLayout((c.infCFe.versao > Currency() ? c.infCFe.versao : c.infCFe.versaoDadosEnt).toDouble());
    // Tested only after FVersao is set, so a text without infCFe does not leave the version of an
    // earlier read behind.
    if (!inf)
        return;
    LerIde(c, filho(inf, "ide"));
    LerEmit(c, filho(inf, "emit"));
    LerDest(c, filho(inf, "dest"));
    LerEntrega(c, filho(inf, "entrega"));
    for (const TRUVeXmlNode* det : filhos(inf, "det"))
        LerDet(c, det);
    LerTotal(c, filho(inf, "total"));
    LerPgto(c, filho(inf, "pgto"));
    LerInfAdic(c, filho(inf, "infAdic"));
    // Older layouts keep these notes inside infAdic, where LerInfAdic collects them.
    if (FVersao >= versao008)
        for (const TRUVeXmlNode* o : filhos(inf, "obsFisco")) {
            TobsFiscoCollectionItem* n = c.obsFisco.New();
            n->xCampo = atributo(o, cp::obsFisco::xCampo.tag);
            n->xTexto = texto(o, cp::obsFisco::xTexto);
        }
}

// Unlike the issuer's texts, these fields are replaced whenever the ide group is there. The value
// already in the document is not passed to the readers, so an absent tag does not preserve it.
void TCFeR::LerIde(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    Tide& ide = c.ide;
    ide.cUF = inteiro(no, cp::ide::cUF);
    ide.cNF = inteiro(no, cp::ide::cNF);
    ide.modelo = inteiro(no, cp::ide::mod);
    ide.nserieSAT = inteiro(no, cp::ide::nserieSAT);
    ide.nCFe = inteiro(no, cp::ide::nCFe);
    // Date and time come from separate tags and are stored separately. Tide::Emissao joins them: a
    // date without a valid time counts as midnight, and a time without a valid date gives an
    // invalid moment.
    ide.SetdEmi(dataCFe(no, cp::ide::dEmi));
    ide.SethEmi(horaCFe(no, cp::ide::hEmi));
    ide.cDV = inteiro(no, cp::ide::cDV);
    ide.tpAmb = lerCodigo(StrToTpAmb, texto(no, cp::ide::tpAmb), cp::ide::tpAmb);
    ide.CNPJ = texto(no, cp::ide::CNPJ);
    ide.signAC = texto(no, cp::ide::signAC);
    ide.assinaturaQRCODE = texto(no, cp::ide::assinaturaQRCODE);
    ide.numeroCaixa = natural(no, cp::ide::numeroCaixa);
}

// An input form may carry only part of the issuer, so blank texts and empty codes keep what the
// application set. For a complete CF-e the copy was cleared, so what remains is the TEmit default.
void TCFeR::LerEmit(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    TEmit& em = c.Emit;
    seNaoVazio(em.CNPJ, cnpjCpf(no, cp::emitente::CNPJ, cp::emitente::CPF));
    seNaoVazio(em.xNome, texto(no, cp::emitente::xNome));
    seNaoVazio(em.xFant, texto(no, cp::emitente::xFant));
    seNaoVazio(em.IE, texto(no, cp::emitente::IE));
    seNaoVazio(em.IM, texto(no, cp::emitente::IM));
    // The regime has to be known because items made by the application take their ICMS group from
    // it. An empty one is therefore an error in a complete CF-e, while an input form keeps the
    // regime already set.
    const QString regTrib = texto(no, cp::emitente::cRegTrib);
    if (!regTrib.isEmpty())
        em.cRegTrib = lerCodigo(StrToRegTrib, regTrib, cp::emitente::cRegTrib);
    else if (FCompleto) // the device writes its issuer's regime; an input form leaves it to the device
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em cRegTrib: '' (o CF-e completo traz o regime do emitente)"));
    // Optional in both forms: without it a complete CF-e ends up with RTISSNenhum, the default
    // left by Clear.
    const QString regTribISSQN = texto(no, cp::emitente::cRegTribISSQN);
    if (!regTribISSQN.isEmpty())
        em.cRegTribISSQN = lerCodigo(StrToRegTribISSQN, regTribISSQN, cp::emitente::cRegTribISSQN);
    const QString rateio = texto(no, cp::emitente::indRatISSQN);
    if (!rateio.isEmpty())
        em.indRatISSQN = lerCodigo(StrToIndRatISSQN, rateio, cp::emitente::indRatISSQN);
    // The address is replaced as a whole, so a blank complement clears the old one instead of
    // mixing two addresses.
    if (const TRUVeXmlNode* end = filho(no, "enderEmit")) {
        TenderEmit& e = em.EnderEmit;
        e.xLgr = texto(end, cp::enderEmit::xLgr);
        e.nro = texto(end, cp::enderEmit::nro);
        e.xCpl = texto(end, cp::enderEmit::xCpl);
        e.xBairro = texto(end, cp::enderEmit::xBairro);
        e.xMun = texto(end, cp::enderEmit::xMun);
        e.CEP = inteiro(end, cp::enderEmit::CEP);
    }
}

void TCFeR::LerDest(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    // Both tags feed one field, so the kind of document is not recorded separately.
    c.Dest.CNPJCPF = cnpjCpf(no, cp::dest::CNPJ, cp::dest::CPF);
    c.Dest.xNome = texto(no, cp::dest::xNome);
}

void TCFeR::LerEntrega(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    TEntrega& e = c.Entrega;
    e.xLgr = texto(no, cp::entrega::xLgr);
    e.nro = texto(no, cp::entrega::nro);
    e.xCpl = texto(no, cp::entrega::xCpl);
    e.xBairro = texto(no, cp::entrega::xBairro);
    e.xMun = texto(no, cp::entrega::xMun);
    e.UF = texto(no, cp::entrega::UF);
}

void TCFeR::LerDet(TCFe& c, const TRUVeXmlNode* no) {
    // The item joins the list before its contents are read. If a later tag throws, the half-filled
    // item disappears with the copy in lerDocumento.
    TDetCollectionItem* item = c.Det.New();
    item->nItem = int(inteiroDe(atributo(no, cp::det::nItem.tag), cp::det::nItem.tagTexto()));
    item->infAdProd = texto(no, cp::det::infAdProd);
    LerProd(*item, filho(no, "prod"));
    LerImposto(*item, filho(no, "imposto"));
}

void TCFeR::LerProd(TDetCollectionItem& item, const TRUVeXmlNode* no) {
    if (!no)
        return;
    TProd& p = item.Prod;
    p.cProd = texto(no, cp::prod::cProd);
    p.cEAN = texto(no, cp::prod::cEAN);
    p.xProd = texto(no, cp::prod::xProd);
    p.NCM = texto(no, cp::prod::NCM);
    // Read only from the layout that introduced the tag; in an older one CEST stays empty even if
    // the tag is present.
    if (FVersao >= cp::prod::CEST.desde)
        p.CEST = texto(no, cp::prod::CEST);
    p.CFOP = texto(no, cp::prod::CFOP);
    p.uCom = texto(no, cp::prod::uCom);
    // Quantity and unit price go into doubles through decimal, while the amounts below go into
    // Currency through valor.
    p.qCom = decimal(no, cp::prod::qCom);
    p.vUnCom = decimal(no, cp::prod::vUnCom);
    p.vProd = valor(no, cp::prod::vProd);
    p.indRegra = lerCodigo(StrToIndRegra, texto(no, cp::prod::indRegra), cp::prod::indRegra);
    p.vDesc = valor(no, cp::prod::vDesc);
    p.vOutro = valor(no, cp::prod::vOutro);
    p.vItem = valor(no, cp::prod::vItem);
    p.vRatDesc = valor(no, cp::prod::vRatDesc);
    p.vRatAcr = valor(no, cp::prod::vRatAcr);
    // The XML has no tag of its own for fuel, so the flag follows the calculation rule:
    // irTruncamento gives true and irArredondamento gives false. It has to come after indRegra is
    // read.
    p.EhCombustivel = p.indRegra == TindRegra::irTruncamento;
    for (const TRUVeXmlNode* o : filhos(no, "obsFiscoDet")) {
        TobsFiscoDetCollectionItem* n = p.obsFiscoDet.New();
        n->xCampoDet = atributo(o, cp::obsFiscoDet::xCampoDet.tag);
        n->xTextoDet = texto(o, cp::obsFiscoDet::xTextoDet);
    }
    p.cANP = inteiro64(no, cp::prod::cANP);
}

// The structure is checked before any ICMS value is read. An item needs ICMS, ISSQN or both, and
// an ICMS element must hold one of the four known groups. An item with no imposto element at all
// keeps the defaults.
void TCFeR::LerImposto(TDetCollectionItem& item, const TRUVeXmlNode* no) {
    if (!no)
        return;
    TImposto& imp = item.Imposto;
    imp.vItem12741 = valor(no, cp::imposto::vItem12741);
    // The groups of ICMS the layout has; another, or none, is no ICMS to keep.
    const TRUVeXmlNode* grupoIcms = filho(no, "ICMS");
    const TRUVeXmlNode* icms = primeiroElemento(grupoIcms);
    static const QStringList gruposIcms{QStringLiteral("ICMS00"), QStringLiteral("ICMS40"),
                                        QStringLiteral("ICMSSN102"), QStringLiteral("ICMSSN900")};
    if (grupoIcms && !icms)
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em ICMS: '' (o grupo não traz ICMS00, ICMS40, ICMSSN102 nem "
                           "ICMSSN900)"));
    // The test goes by element name. An ICMS60 element is refused, because in this layout CST 60
    // travels inside ICMS40.
    if (icms && !gruposIcms.contains(icms->LocalName()))
        throw EConvertError(QStringLiteral("Conteúdo inválido em ICMS: '%1' não é um grupo de ICMS do CF-e "
                                           "(ICMS00, ICMS40, ICMSSN102 ou ICMSSN900)")
                                .arg(icms->LocalName()));
    // A service item has ISSQN and no ICMS, so the absence of ICMS alone is accepted.
    if (!grupoIcms && !filho(no, "ISSQN"))
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em imposto: '' (o item não traz o grupo ICMS nem o ISSQN)"));
    if (icms) {
        TICMS& i = imp.ICMS;
        const QString nome = icms->LocalName();
        // The group's name gives the regime, whatever the issuer's cRegTrib says. ICMSSN102 leads
        // to the Simples and its CSOSN tag, ICMS40 to the normal regime and its CST tag.
        const TRegTrib regime =
            nome.startsWith(QLatin1String("ICMSSN")) ? TRegTrib::RTSimplesNacional : TRegTrib::RTRegimeNormal;
        i.regimeDoGrupo = regime;
        i.orig = lerCodigo(StrToOrig, texto(icms, cp::ICMS::Orig), cp::ICMS::Orig);
        const talvex::dfe::Campo& codigo =
            regime == TRegTrib::RTSimplesNacional ? cp::ICMS::CSOSN : cp::ICMS::CST;
        // An empty code becomes csosnVazio or cstVazio, which grupoICMS places in no group, so the
        // check below refuses it too. The same check refuses CST 40 inside ICMS00, because
        // grupoICMS answers ICMS40. The raw text is kept for the error message.
        const QString lido = texto(icms, codigo);
        if (regime == TRegTrib::RTSimplesNacional) {
            // Going through an integer drops leading zeros before the lookup, so 0102 is looked up
            // as 102.
            i.CSOSN = lido.isEmpty()
                          ? TCSOSNIcms::csosnVazio
                          : lerCodigo(StrToCSOSNIcms, QString::number(inteiro(icms, codigo)), codigo);
        } else {
            i.CST = lido.isEmpty() ? TCSTIcms::cstVazio : lerCodigo(StrToCSTICMS, lido, codigo);
        }
        // A code the group does not hold would be written back in another group, or in none.
        if (grupoICMS(regime, i) != nome)
            throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é um código do grupo %3")
                                    .arg(codigo.tagTexto(), lido, nome));
        i.pICMS = valor(icms, cp::ICMS::pICMS);
        i.vICMS = valor(icms, cp::ICMS::vICMS);
    }
    // The values sit in an inner element, and its name is not checked as it is for ICMS: the CST
    // inside it tells the case. Percentage and quantity fields are both read, whichever the group
    // uses.
    if (const TRUVeXmlNode* pis = primeiroElemento(filho(no, "PIS"))) {
        imp.PIS.CST = lerCodigo(StrToCSTPIS, texto(pis, cp::PIS::CST), cp::PIS::CST);
        imp.PIS.vBC = valor(pis, cp::PIS::vBC);
        imp.PIS.pPIS = valor(pis, cp::PIS::pPIS);
        imp.PIS.vPIS = valor(pis, cp::PIS::vPIS);
        imp.PIS.qBCProd = valor(pis, cp::PIS::qBCProd);
        imp.PIS.vAliqProd = valor(pis, cp::PIS::vAliqProd);
    }
    // The ST group holds its values directly, with no inner element and no CST.
    if (const TRUVeXmlNode* st = filho(no, "PISST")) {
        imp.PISST.vBc = valor(st, cp::PISST::vBC);
        imp.PISST.pPis = valor(st, cp::PISST::pPIS);
        imp.PISST.qBCProd = valor(st, cp::PISST::qBCProd);
        imp.PISST.vAliqProd = valor(st, cp::PISST::vAliqProd);
        imp.PISST.vPIS = valor(st, cp::PISST::vPIS);
    }
    // Same shape as PIS: one inner element, identified by its CST.
    if (const TRUVeXmlNode* cofins = primeiroElemento(filho(no, "COFINS"))) {
        imp.COFINS.CST = lerCodigo(StrToCSTCOFINS, texto(cofins, cp::COFINS::CST), cp::COFINS::CST);
        imp.COFINS.vBC = valor(cofins, cp::COFINS::vBC);
        imp.COFINS.pCOFINS = valor(cofins, cp::COFINS::pCOFINS);
        imp.COFINS.qBCProd = valor(cofins, cp::COFINS::qBCProd);
        imp.COFINS.vAliqProd = valor(cofins, cp::COFINS::vAliqProd);
        imp.COFINS.vCOFINS = valor(cofins, cp::COFINS::vCOFINS);
    }
    if (const TRUVeXmlNode* st = filho(no, "COFINSST")) {
        imp.COFINSST.vBC = valor(st, cp::COFINSST::vBC);
        imp.COFINSST.pCOFINS = valor(st, cp::COFINSST::pCOFINS);
        imp.COFINSST.qBCProd = valor(st, cp::COFINSST::qBCProd);
        imp.COFINSST.vAliqProd = valor(st, cp::COFINSST::vAliqProd);
        imp.COFINSST.vCOFINS = valor(st, cp::COFINSST::vCOFINS);
    }
    if (const TRUVeXmlNode* iss = filho(no, "ISSQN")) {
        TISSQN& i = imp.ISSQN;
        i.vDeducISSQN = valor(iss, cp::ISSQN::vDeducISSQN);
        i.vBC = valor(iss, cp::ISSQN::vBC);
        i.vAliq = valor(iss, cp::ISSQN::vAliq);
        i.vISSQN = valor(iss, cp::ISSQN::vISSQN);
        i.cMunFG = inteiro(iss, cp::ISSQN::cMunFG);
        i.cListServ = texto(iss, cp::ISSQN::cListServ);
        i.cServTribMun = texto(iss, cp::ISSQN::cServTribMun);
        i.cNatOp = inteiro(iss, cp::ISSQN::cNatOp);
        // The nature of the operation is what makes the item a service: without one it would come back
        // under ICMS.
        if (i.cNatOp <= 0)
            throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é uma natureza da operação")
                                    .arg(cp::ISSQN::cNatOp.tagTexto(), texto(iss, cp::ISSQN::cNatOp)));
        // Set only after the nature of the operation has passed its check.
        i.grupoLido = true;
        // An empty text is passed on as it is and not turned into a number; any other is
        // normalised first, so 01 is looked up as 1.
        const QString inc = texto(iss, cp::ISSQN::indIncFisc);
        i.indIncFisc = lerCodigo(StrToIndIncentivo,
                                 inc.isEmpty() ? inc : QString::number(inteiro(iss, cp::ISSQN::indIncFisc)),
                                 cp::ISSQN::indIncFisc);
    }
}

// The totals are taken as written, without being added up from the items or compared with them.
// Each inner group is optional and, when absent, leaves its values in the copy unchanged.
void TCFeR::LerTotal(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    TTotal& t = c.Total;
    t.vCFe = valor(no, cp::total::vCFe);
    t.vCFeLei12741 = valor(no, cp::total::vCFeLei12741);
    if (const TRUVeXmlNode* icms = filho(no, "ICMSTot")) {
        t.ICMSTot.vICMS = valor(icms, cp::ICMSTot::vICMS);
        t.ICMSTot.vProd = valor(icms, cp::ICMSTot::vProd);
        t.ICMSTot.vDesc = valor(icms, cp::ICMSTot::vDesc);
        t.ICMSTot.vPIS = valor(icms, cp::ICMSTot::vPIS);
        t.ICMSTot.vCOFINS = valor(icms, cp::ICMSTot::vCOFINS);
        t.ICMSTot.vPISST = valor(icms, cp::ICMSTot::vPISST);
        t.ICMSTot.vCOFINSST = valor(icms, cp::ICMSTot::vCOFINSST);
        t.ICMSTot.vOutro = valor(icms, cp::ICMSTot::vOutro);
    }
    if (const TRUVeXmlNode* iss = filho(no, "ISSQNtot")) {
        t.ISSQNtot.vBC = valor(iss, cp::ISSQNtot::vBC);
        t.ISSQNtot.vISS = valor(iss, cp::ISSQNtot::vISS);
        t.ISSQNtot.vPIS = valor(iss, cp::ISSQNtot::vPIS);
        t.ISSQNtot.vCOFINS = valor(iss, cp::ISSQNtot::vCOFINS);
        t.ISSQNtot.vPISST = valor(iss, cp::ISSQNtot::vPISST);
        t.ISSQNtot.vCOFINSST = valor(iss, cp::ISSQNtot::vCOFINSST);
    }
    if (const TRUVeXmlNode* d = filho(no, "DescAcrEntr")) {
        t.DescAcrEntr.vDescSubtot = valor(d, cp::DescAcrEntr::vDescSubtot);
        t.DescAcrEntr.vAcresSubtot = valor(d, cp::DescAcrEntr::vAcresSubtot);
    }
}

void TCFeR::LerPgto(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    // The change is replaced while the payments below are added, so an input form read into a
    // document with payments extends the list but takes its own vTroco.
    c.Pagto.vTroco = valor(no, cp::pgto::vTroco);
    for (const TRUVeXmlNode* mp : filhos(no, "MP")) {
        TMPCollectionItem* n = c.Pagto.New();
        n->cMP = lerCodigo(StrToCodigoMP, texto(mp, cp::MP::cMP), cp::MP::cMP);
        n->vMP = valor(mp, cp::MP::vMP);
        n->cAdmC = inteiro(mp, cp::MP::cAdmC);
        // Layouts before the tag was introduced leave the authorisation number empty.
        if (FVersao >= cp::MP::cAut.desde)
            n->cAut = texto(mp, cp::MP::cAut);
    }
}

// infCpl is replaced whenever the group exists, even by an empty text. The notes here belong to
// layouts up to 0.07; later ones are read by LerInfCFe.
void TCFeR::LerInfAdic(TCFe& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    c.InfAdic.infCpl = texto(no, cp::infAdic::infCpl);
    if (FVersao > versao007)
        return;
    // Each note goes into InfAdic.obsFisco and is also copied to the document's obsFisco, so a
    // caller finds the notes of either layout in that one list. Two notes in a 0.07 document give
    // two entries in both lists; in a 0.08 document they appear only in the document's.
    for (const TRUVeXmlNode* o : filhos(no, "obsFisco")) {
        TobsFiscoCollectionItem* n = c.InfAdic.obsFisco.New();
        n->xCampo = atributo(o, cp::obsFisco::xCampoInfAdic.tag);
        n->xTexto = texto(o, cp::obsFisco::xTextoInfAdic);
        *c.obsFisco.New() = *n;
    }
}

} // namespace talvex::sat
