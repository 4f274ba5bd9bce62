// The service value (vPrest) and the taxes (imp): writing and reading.

#include "fiscal/cte/campos_impostos.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace ft = talvex::cte::campos;
using talvex::dfe::GrupoWriter;

namespace {
// The ICMS of the destination state; pICMSInterPart is read only (the writer leaves it out).
const talvex::dfe::MembroDoGrupo<TICMSUFFim> membrosICMSUFFim[] = {
    TALVEX_DFE_MEMBROS(TICMSUFFim, ft::ICMSUFFim, vBCUFFim, pFCPUFFim, pICMSUFFim, pICMSInter, vFCPUFFim,
                       vICMSUFFim, vICMSUFIni)};
} // namespace

TCTeXmlWriter::Node TCTeXmlWriter::GerarVPrest() {
    const TVPrest& v = *FCTe->vPrest;
    GrupoWriter g(*this, QStringLiteral("vPrest"));
    g.campo(ft::vPrest::vTPrest, v.vTPrest);
    g.campo(ft::vPrest::vRec, v.vRec);
    g.anexar(GerarComp(*v.Comp));
    return g.fechar();
}

// Builds one Comp node for each component that has both a non-blank name and a value other than
// zero. A negative value is kept, since the test is for 0 and not for a sign. GerarVPrest appends
// the nodes to its own group after the totals.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarComp(const TCompCollection& l) {
    Nodes r;
    for (int i = 0; i < l.Count(); ++i) {
        const TCompCollectionItem& c = *l[i];
        // A component without a name or a value is no component.
        if (c.xNome.trimmed().isEmpty() || c.vComp.raw() == 0)
            continue;
        GrupoWriter comp(*this, QStringLiteral("Comp"));
        comp.campo(ft::Comp::xNome, c.xNome);
        comp.campo(ft::Comp::vComp, c.vComp);
        r.push_back(comp.fechar());
    }
    // The limit is given the length of the list, skipped components included: 991 items of which
    // two are blank count as 991 here, though 989 nodes were built.
    limite(l.Count(), 990, "#211", "Comp");
    return r;
}

// Writes the relief amount and its benefit code as a pair. The amount decides for both: a cBenef
// beside an amount of 0 is not written, so it does not survive a write and a later read.
void TCTeXmlWriter::gerarDesoneracao(GrupoWriter& g, double vICMSDeson, const QString& cBenef) {
    if (vICMSDeson <= 0)
        return;
    g.campo(ft::icms::vICMSDeson, vICMSDeson);
    g.campo(ft::icms::cBenef, cBenef);
}

// The selected group decides which single child ICMS gets; values left in the other members of
// TICMS are ignored. The calls in each case follow the order the schema expects, so a new field
// has to go in at its schema position.
TCTeXmlWriter::Node TCTeXmlWriter::GerarICMS() {
    const TICMS& icms = *FCTe->imp->ICMS;
    GrupoWriter g(*this, QStringLiteral("ICMS"));
    // The CST text is derived from SituTrib, not from the CST member that LerICMS fills inside
    // each group. Changing that inner CST alone changes nothing in the XML.
    const QString cst = CSTIcmsToStr(icms.SituTrib);
    switch (icms.GrupoSelecionado()) {
    case TICMSGrupo::igICMS00: {
        namespace f = ft::ICMS00;
        GrupoWriter s(*this, QStringLiteral("ICMS00"));
        s.campo(f::CST, cst);
        s.campo(f::vBC, icms.ICMS00->vBC);
        s.campo(f::pICMS, icms.ICMS00->pICMS);
        s.campo(f::vICMS, icms.ICMS00->vICMS);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igICMS20: {
        namespace f = ft::ICMS20;
        const TCST20& v = *icms.ICMS20;
        GrupoWriter s(*this, QStringLiteral("ICMS20"));
        s.campo(f::CST, cst);
        s.campo(f::pRedBC, v.pRedBC);
        s.campo(f::vBC, v.vBC);
        s.campo(f::pICMS, v.pICMS);
        s.campo(f::vICMS, v.vICMS);
        gerarDesoneracao(s, v.vICMSDeson, v.cBenef);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igICMS45: {
        GrupoWriter s(*this, QStringLiteral("ICMS45"));
        s.campo(ft::ICMS45::CST, cst);
        gerarDesoneracao(s, icms.ICMS45->vICMSDeson, icms.ICMS45->cBenef);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igICMS60: {
        namespace f = ft::ICMS60;
        const TCST60& v = *icms.ICMS60;
        GrupoWriter s(*this, QStringLiteral("ICMS60"));
        s.campo(f::CST, cst);
        s.campo(f::vBCSTRet, v.vBCSTRet);
        s.campo(f::vICMSSTRet, v.vICMSSTRet);
        s.campo(f::pICMSSTRet, v.pICMSSTRet);
        s.campo(f::vCred, v.vCred);
        gerarDesoneracao(s, v.vICMSDeson, v.cBenef);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igICMS90: {
        namespace f = ft::ICMS90;
        const TCST90& v = *icms.ICMS90;
        GrupoWriter s(*this, QStringLiteral("ICMS90"));
        s.campo(f::CST, cst);
        s.campo(f::pRedBC, v.pRedBC);
        s.campo(f::vBC, v.vBC);
        s.campo(f::pICMS, v.pICMS);
        s.campo(f::vICMS, v.vICMS);
        s.campo(f::vCred, v.vCred);
        gerarDesoneracao(s, v.vICMSDeson, v.cBenef);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igICMSOutraUF: {
        namespace f = ft::ICMSOutraUF;
        const TICMSOutraUF& v = *icms.ICMSOutraUF;
        GrupoWriter s(*this, QStringLiteral("ICMSOutraUF"));
        s.campo(f::CST, cst);
        s.campo(f::pRedBCOutraUF, v.pRedBCOutraUF);
        s.campo(f::vBCOutraUF, v.vBCOutraUF);
        s.campo(f::pICMSOutraUF, v.pICMSOutraUF);
        s.campo(f::vICMSOutraUF, v.vICMSOutraUF);
        gerarDesoneracao(s, v.vICMSDeson, v.cBenef);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igICMSSN: {
        GrupoWriter s(*this, QStringLiteral("ICMSSN"));
        // FVersao holds the layout version times one hundred, so 300 is 3.00. The CST is a fixed
        // 90 in this group, whatever cst holds, and older layouts get indSN alone.
        if (FVersao >= 300)
            s.campo(ft::ICMSSN::CST, QStringLiteral("90"));
        s.campo(ft::ICMSSN::indSN, icms.ICMSSN->indSN);
        g.anexar(s.fechar());
        break;
    }
    case TICMSGrupo::igNenhum:
        break;
    }
    return g.fechar();
}

// Returns the group in two cases: a tested value is filled in, or the service crosses a state
// border for a taker who is not a contributor. In the second case it goes out even with zeros, for
// example from SP to RJ.
TCTeXmlWriter::Node TCTeXmlWriter::GerarICMSUFFim() {
    const TICMSUFFim& u = *FCTe->imp->ICMSUFFim;
    const TIde& ide = *FCTe->ide;
    // The test is for non-zero, so negative figures count as filled in. pICMSInter is written by
    // the table but not tested here: an interstate rate alone does not bring the group out.
    const bool valores = u.vBCUFFim.raw() != 0 || u.pFCPUFFim.raw() != 0 || u.pICMSUFFim.raw() != 0 ||
                         u.vFCPUFFim.raw() != 0 || u.vICMSUFFim.raw() != 0 || u.vICMSUFIni.raw() != 0;
    if (!valores && !(ide.UFIni != ide.UFFim && ide.indIEToma == TindIEDest::inNaoContribuinte))
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("ICMSUFFim"));
    talvex::dfe::escreverMembros(g, u, membrosICMSUFFim);
    return g.fechar();
}

// Returns nullptr unless a tax is above zero or the INSS has to be stated. That rule joins two
// conditions: the taker has a 14-digit CNPJ or a country code other than 0 and 1058, and the
// service is passenger or excess-baggage transport. A cPais of 0 counts as not filled in and does
// not make the taker foreign.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfTribFed() {
    const TinfTribFed& t = *FCTe->imp->infTribFed;
    const TCTe& c = *FCTe;
    // Passenger and excess-baggage transport for a company or a foreign taker must state the INSS.
    const bool inss = (talvex::dfe::onlyDigits(c.toma->CNPJCPF).size() == 14 ||
                       (c.toma->enderToma->cPais != 0 && c.toma->enderToma->cPais != 1058)) &&
                      (c.ide->tpServ == TCTeTipoServico::tsTranspPessoas ||
                       c.ide->tpServ == TCTeTipoServico::tsExcessoBagagem);
    if (t.vPIS <= Currency() && t.vCOFINS <= Currency() && t.vIR <= Currency() && t.vINSS <= Currency() &&
        t.vCSLL <= Currency() && !inss)
        return nullptr;
    namespace f = ft::infTribFed;
    GrupoWriter g(*this, QStringLiteral("infTribFed"));
    g.campo(f::vPIS, t.vPIS);
    g.campo(f::vCOFINS, t.vCOFINS);
    g.campo(f::vIR, t.vIR);
    // When inss holds, the group can get here with five zero amounts. The 1 then marks vINSS as
    // required, where the 0 of the other case leaves it optional.
    g.campo(f::vINSS, t.vINSS, inss ? 1 : 0);
    g.campo(f::vCSLL, t.vCSLL);
    return g.fechar();
}

// Which situations carry amounts depends on the model: 000 and 222 for the OS, 000 and 200 for the
// rest. So a CST of 200 yields the group in a CT-e and nullptr in an OS, whatever amounts gIBSCBS
// holds.
TCTeXmlWriter::Node TCTeXmlWriter::GerargIBSCBS() {
    const TIBSCBS& ib = *FCTe->imp->IBSCBS;
    const TCSTIBSCBS cst = ib.CST;
    const bool comGrupo = ehOS() ? (cst == TCSTIBSCBS::cst000 || cst == TCSTIBSCBS::cst222)
                                 : (cst == TCSTIBSCBS::cst000 || cst == TCSTIBSCBS::cst200);
    if (!comGrupo)
        return nullptr;
    const TgIBSCBS& gi = *ib.gIBSCBS;
    GrupoWriter g(*this, QStringLiteral("gIBSCBS"));
    g.campo(ft::gIBSCBS::vBC, gi.vBC);
    // The sub-fields common to the three taxes, given by position. LerIBSCBS builds the same
    // bundle, and the order has to agree in both.
    const talvex::dfe::ibscbs::CamposTributo c{ft::gDif::pDif, ft::gDif::vDif, ft::gDevTrib::vDevTrib,
                                               ft::gRed::pRedAliq, ft::gRed::pAliqEfet};
    const bool reducao = FCTe->ide->gCompraGov->pRedutor > 0;
    // t is generic because the three value types are distinct but share gDif, gDevTrib and gRed.
    // Their rates and amounts have different names (pIBS against pCBS), so the caller passes those
    // separately.
    const auto tributo = [&](const char* tag, const talvex::dfe::Campo& cAliq, double aliq,
                             const talvex::dfe::Campo& cValor, double valor, const auto& t) {
        return talvex::dfe::ibscbs::gerarTributo(*this, QString::fromLatin1(tag), c, cAliq, aliq, *t.gDif,
                                                 *t.gDevTrib, *t.gRed, reducao, cValor, valor);
    };
    const TgIBSUFValores& uf = *gi.gIBSUF;
    g.anexar(tributo("gIBSUF", ft::gIBSUF::pIBSUF, uf.pIBS, ft::gIBSUF::vIBSUF, uf.vIBS, uf));
    const TgIBSMunValores& mun = *gi.gIBSMun;
    g.anexar(tributo("gIBSMun", ft::gIBSMun::pIBSMun, mun.pIBS, ft::gIBSMun::vIBSMun, mun.vIBS, mun));
    // vIBS is written as it is stored; nothing here adds up the state and municipal parts. Its
    // place is after both IBS groups and before gCBS.
    g.campo(ft::gIBSCBS::vIBS, gi.vIBS);
    const TgCBSValores& cbs = *gi.gCBS;
    g.anexar(tributo("gCBS", ft::gCBS::pCBS, cbs.pCBS, ft::gCBS::vCBS, cbs.vCBS, cbs));
    if (gi.gTribRegular->CSTReg != TCSTIBSCBS::cstNenhum)
        g.anexar(talvex::dfe::ibscbs::gerarTribRegular(*this, *gi.gTribRegular));
    // Needs both a state rate above zero and a kind of government body; no other member of
    // gTribCompraGov is consulted.
    if (gi.gTribCompraGov->pAliqIBSUF > 0 && FCTe->ide->gCompraGov->tpEnteGov != TtpEnteGov::tcgNenhum)
        g.anexar(talvex::dfe::ibscbs::gerarTribCompraGov(*this, *gi.gTribCompraGov));
    return g.fechar();
}

// Both the situation and the classification code are needed; without either one the result is
// nullptr and amounts already filled in are not written. GerarImp repeats this condition for
// vTotDFe, so the two have to change together.
TCTeXmlWriter::Node TCTeXmlWriter::GerarIBSCBS() {
    const TIBSCBS& ib = *FCTe->imp->IBSCBS;
    if (ib.CST == TCSTIBSCBS::cstNenhum || ib.cClassTrib.isEmpty())
        return nullptr;
    namespace f = ft::IBSCBS;
    GrupoWriter g(*this, QStringLiteral("IBSCBS"));
    g.campo(f::CST, CSTIBSCBSToStr(ib.CST));
    g.campo(f::cClassTrib, ib.cClassTrib);
    // Only a yes is written, so a no and an unset indicator look alike in the XML.
    if (ib.indDoacao == TIndicadorEx::tieSim)
        g.campo(f::indDoacao, QStringLiteral("1"));
    g.anexar(GerargIBSCBS());
    const TgEstornoCred& e = *ib.gEstornoCred;
    if (e.vIBSEstCred > 0 || e.vCBSEstCred > 0)
        g.anexar(talvex::dfe::ibscbs::gerarEstornoCred(*this, e));
    return g.fechar();
}

// Joins the parts in schema order and gates them by layout: the federal taxes go out for an OS
// from 3.00, IBSCBS from 4.00 whatever the model. ICMSUFFim is tried in each version and decides
// for itself.
TCTeXmlWriter::Node TCTeXmlWriter::GerarImp() {
    const TImp& imp = *FCTe->imp;
    GrupoWriter g(*this, QStringLiteral("imp"));
    g.anexar(GerarICMS());
    g.campo(ft::imp::vTotTrib, imp.vTotTrib);
    g.campo(ft::imp::infAdFisco, imp.infAdFisco);
    g.anexar(GerarICMSUFFim());
    if (ehOS() && FVersao >= 300)
        g.anexar(GerarInfTribFed());
    if (FVersao >= 400) {
        g.anexar(GerarIBSCBS());
        if (imp.IBSCBS->CST != TCSTIBSCBS::cstNenhum && !imp.IBSCBS->cClassTrib.isEmpty())
            g.campo(ft::imp::vTotDFe, imp.vTotDFe);
    }
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::inteiro;
using talvex::dfe::texto;

// A null node means the group is absent, and FCTe keeps what it had. Otherwise both totals are
// demanded before the first one is stored.
void TCTeXmlReader::LerVPrest(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TVPrest& v = *FCTe->vPrest;
    // A service without its values is no service of 0,00.
    L::exigir(ANode, ft::vPrest::vTPrest);
    L::exigir(ANode, ft::vPrest::vRec);
    v.vTPrest = L::valor(ANode, ft::vPrest::vTPrest);
    v.vRec = L::valor(ANode, ft::vPrest::vRec);
    LerComp(ANode, *v.Comp);
}

// The list is cleared first, so reading twice into one object does not double the components.
// There is no filter here: a component of 0,00 is read, and GerarComp drops it when the document
// is written again.
void TCTeXmlReader::LerComp(const TRUVeXmlNode* APai, TCompCollection& l) {
    l.Clear();
    for (const TRUVeXmlNode* c : filhos(APai, "Comp")) {
        TCompCollectionItem* item = l.New();
        item->xNome = texto(c, ft::Comp::xNome);
        item->vComp = L::valor(c, ft::Comp::vComp);
    }
}

// The tag of the child group sets SituTrib, except for ICMS45, where the CST decides. The tests
// are independent ifs, so with several groups present each is read and the last one tested decides
// SituTrib. With none present it keeps its earlier value.
void TCTeXmlReader::LerICMS(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TICMS& icms = *FCTe->imp->ICMS;
    const auto cst = [](const TRUVeXmlNode* no, TCSTIcms& destino) {
        L::codigo(no, ft::icms::CST, RUVeDFeConversao::StrToCSTICMS, destino);
    };
    if (const TRUVeXmlNode* s = filho(ANode, "ICMS00")) {
        icms.SituTrib = TCSTIcms::cst00;
        TCST00& v = *icms.ICMS00;
        cst(s, v.CST);
        v.vBC = L::valor(s, ft::ICMS00::vBC);
        v.pICMS = L::valor(s, ft::ICMS00::pICMS);
        v.vICMS = L::valor(s, ft::ICMS00::vICMS);
    }
    if (const TRUVeXmlNode* s = filho(ANode, "ICMS20")) {
        icms.SituTrib = TCSTIcms::cst20;
        TCST20& v = *icms.ICMS20;
        cst(s, v.CST);
        v.pRedBC = L::valor(s, ft::ICMS20::pRedBC);
        v.vBC = L::valor(s, ft::ICMS20::vBC);
        v.pICMS = L::valor(s, ft::ICMS20::pICMS);
        v.vICMS = L::valor(s, ft::ICMS20::vICMS);
        v.vICMSDeson = L::decimal(s, ft::icms::vICMSDeson);
        v.cBenef = texto(s, ft::icms::cBenef);
    }
    if (const TRUVeXmlNode* s = filho(ANode, "ICMS45")) {
        TCST45& v = *icms.ICMS45;
        // Has to run before SituTrib is set, which is derived from the value just read: 41 gives
        // cst41, 51 gives cst51, and everything else, 40 included, gives cst40.
        cst(s, v.CST);
        // The group stands for three situations; its CST says which.
        icms.SituTrib = v.CST == TCSTIcms::cst41 || v.CST == TCSTIcms::cst51 ? v.CST : TCSTIcms::cst40;
        v.vICMSDeson = L::decimal(s, ft::icms::vICMSDeson);
        v.cBenef = texto(s, ft::icms::cBenef);
    }
    if (const TRUVeXmlNode* s = filho(ANode, "ICMS60")) {
        icms.SituTrib = TCSTIcms::cst60;
        TCST60& v = *icms.ICMS60;
        cst(s, v.CST);
        v.vBCSTRet = L::valor(s, ft::ICMS60::vBCSTRet);
        v.vICMSSTRet = L::valor(s, ft::ICMS60::vICMSSTRet);
        v.pICMSSTRet = L::valor(s, ft::ICMS60::pICMSSTRet);
        v.vCred = L::valor(s, ft::ICMS60::vCred);
        v.vICMSDeson = L::decimal(s, ft::icms::vICMSDeson);
        v.cBenef = texto(s, ft::icms::cBenef);
    }
    if (const TRUVeXmlNode* s = filho(ANode, "ICMS90")) {
        icms.SituTrib = TCSTIcms::cst90;
        TCST90& v = *icms.ICMS90;
        cst(s, v.CST);
        v.pRedBC = L::valor(s, ft::ICMS90::pRedBC);
        v.vBC = L::valor(s, ft::ICMS90::vBC);
        v.pICMS = L::valor(s, ft::ICMS90::pICMS);
        v.vICMS = L::valor(s, ft::ICMS90::vICMS);
        v.vCred = L::valor(s, ft::ICMS90::vCred);
        v.vICMSDeson = L::decimal(s, ft::icms::vICMSDeson);
        v.cBenef = texto(s, ft::icms::cBenef);
    }
    if (const TRUVeXmlNode* s = filho(ANode, "ICMSOutraUF")) {
        icms.SituTrib = TCSTIcms::cstICMSOutraUF;
        TICMSOutraUF& v = *icms.ICMSOutraUF;
        cst(s, v.CST);
        v.pRedBCOutraUF = L::valor(s, ft::ICMSOutraUF::pRedBCOutraUF);
        v.vBCOutraUF = L::valor(s, ft::ICMSOutraUF::vBCOutraUF);
        v.pICMSOutraUF = L::valor(s, ft::ICMSOutraUF::pICMSOutraUF);
        v.vICMSOutraUF = L::valor(s, ft::ICMSOutraUF::vICMSOutraUF);
        v.vICMSDeson = L::decimal(s, ft::icms::vICMSDeson);
        v.cBenef = texto(s, ft::icms::cBenef);
    }
    if (const TRUVeXmlNode* s = filho(ANode, "ICMSSN")) {
        icms.SituTrib = TCSTIcms::cstICMSSN;
        cst(s, icms.ICMSSN->CST);
        icms.ICMSSN->indSN = inteiro(s, ft::ICMSSN::indSN);
    }
}

// Reads the amounts that are present without looking at the CST or the model, whereas the writer
// filters by both. An absent gIBSUF, gIBSMun or gCBS leaves its members untouched.
void TCTeXmlReader::LerIBSCBS(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TIBSCBS& ib = *FCTe->imp->IBSCBS;
    // An unknown situation code raises the table's own message.
    ib.CST = StrToCSTIBSCBS(texto(ANode, ft::IBSCBS::CST));
    ib.cClassTrib = texto(ANode, ft::IBSCBS::cClassTrib);
    L::codigo(ANode, ft::IBSCBS::indDoacao, RUVeDFeConversao::StrToTIndicadorEx, ib.indDoacao);
    if (const TRUVeXmlNode* g = filho(ANode, "gIBSCBS")) {
        TgIBSCBS& gi = *ib.gIBSCBS;
        gi.vBC = L::decimal(g, ft::gIBSCBS::vBC);
        gi.vIBS = L::decimal(g, ft::gIBSCBS::vIBS);
        const talvex::dfe::ibscbs::CamposTributo c{ft::gDif::pDif, ft::gDif::vDif, ft::gDevTrib::vDevTrib,
                                                   ft::gRed::pRedAliq, ft::gRed::pAliqEfet};
        const auto tributo = [&](const TRUVeXmlNode* no, auto& t) {
            talvex::dfe::ibscbs::lerTributo(no, c, *t.gDif, *t.gDevTrib, *t.gRed, &L::decimal);
        };
        if (const TRUVeXmlNode* u = filho(g, "gIBSUF")) {
            gi.gIBSUF->pIBS = L::decimal(u, ft::gIBSUF::pIBSUF);
            gi.gIBSUF->vIBS = L::decimal(u, ft::gIBSUF::vIBSUF);
            tributo(u, *gi.gIBSUF);
        }
        if (const TRUVeXmlNode* m = filho(g, "gIBSMun")) {
            gi.gIBSMun->pIBS = L::decimal(m, ft::gIBSMun::pIBSMun);
            gi.gIBSMun->vIBS = L::decimal(m, ft::gIBSMun::vIBSMun);
            tributo(m, *gi.gIBSMun);
        }
        if (const TRUVeXmlNode* cb = filho(g, "gCBS")) {
            gi.gCBS->pCBS = L::decimal(cb, ft::gCBS::pCBS);
            gi.gCBS->vCBS = L::decimal(cb, ft::gCBS::vCBS);
            tributo(cb, *gi.gCBS);
        }
        // These two get the enclosing gIBSCBS node rather than their own; finding the sub-group is
        // left to them.
        talvex::dfe::ibscbs::lerTribRegular(g, *gi.gTribRegular, &L::decimal);
        talvex::dfe::ibscbs::lerTribCompraGov(g, *gi.gTribCompraGov, &L::decimal);
    }
    // Reads from IBSCBS itself and outside the test above, because GerarIBSCBS places the reversal
    // next to gIBSCBS and not within it.
    talvex::dfe::ibscbs::lerEstornoCred(ANode, *ib.gEstornoCred, &L::decimal);
}

// Takes the parts that are present with no check of layout version or model; those rules live in
// GerarImp. LerICMS and LerIBSCBS return at once on the null of an absent group.
void TCTeXmlReader::LerImp(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TImp& imp = *FCTe->imp;
    LerICMS(filho(ANode, "ICMS"));
    imp.vTotTrib = L::valor(ANode, ft::imp::vTotTrib);
    imp.infAdFisco = texto(ANode, ft::imp::infAdFisco);
    if (const TRUVeXmlNode* u = filho(ANode, "ICMSUFFim")) {
        TICMSUFFim& v = *imp.ICMSUFFim;
        talvex::dfe::lerMembros(u, v, membrosICMSUFFim, {&inteiro, &L::decimal, &L::valor});
        // Read apart from the table, because an entry there would also make GerarICMSUFFim write
        // it.
        v.pICMSInterPart = L::valor(u, ft::ICMSUFFim::pICMSInterPart);
    }
    if (const TRUVeXmlNode* t = filho(ANode, "infTribFed")) {
        namespace f = ft::infTribFed;
        TinfTribFed& v = *imp.infTribFed;
        v.vPIS = L::valor(t, f::vPIS);
        v.vCOFINS = L::valor(t, f::vCOFINS);
        v.vIR = L::valor(t, f::vIR);
        v.vINSS = L::valor(t, f::vINSS);
        v.vCSLL = L::valor(t, f::vCSLL);
    }
    LerIBSCBS(filho(ANode, "IBSCBS"));
    imp.vTotDFe = L::decimal(ANode, ft::imp::vTotDFe);
}

} // namespace RUVeCTe
