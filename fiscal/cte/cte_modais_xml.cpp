// The modal groups other than road: air, water, rail, pipeline and multimodal, each in the form of the
// document's layout; and the dangerous goods, whose form the layout decides too (the normal content's in
// 2.00, the air modal's later). Writing and reading.

#include "fiscal/cte/campos_modais.h"
#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fm = talvex::cte::campos;

namespace {
// The dangerous product's rows of the normal content (layout 2.00), which the reader takes in the air
// modal's form too.
const talvex::dfe::modelo::CamposPerigoso camposPerigosoCTe{fm::peri::nONU,      fm::peri::xNomeAE,
                                                            fm::peri::xClaRisco, fm::peri::grEmb,
                                                            fm::peri::qTotProd,  fm::peri::qVolTipo};
} // namespace

using talvex::dfe::GrupoWriter;
namespace U = RUVeDFeUtil;

namespace {
// A wagon of the railway modal.
const talvex::dfe::MembroDoGrupo<TDetVagCollectionItem> membrosDetVag[] = {
    TALVEX_DFE_MEMBROS(TDetVagCollectionItem, fm::detVag, nVag, cap, tpVag, pesoR, pesoBC)};
} // namespace

// Builds one peri per item in the form of the layout being written. It decides the form but not
// the place: GerarInfCTeNorm hangs the nodes under infCTeNorm below 3.00, and GerarAereo hangs
// them under aereo from 3.00 on. An empty list gives an empty vector, so the caller then appends
// nothing.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarPeri(const TPeriCollection& l) {
    Nodes r;
    for (int i = 0; i < l.Count(); ++i) {
        const TPeriCollectionItem& p = *l[i];
        GrupoWriter g(*this, QStringLiteral("peri"));
        // Up to 2.00 the goods are flat: the six fields of camposPerigosoCTe, then the flash
        // point. The reader uses the same table, so a change to it moves both directions at once.
        if (FVersao < 300) {
            talvex::dfe::modelo::escreverPerigoso(g, camposPerigosoCTe, p);
            g.campo(fm::peri::pontoFulgor, p.pontoFulgor);
        } else {
            namespace f = fm::periAereo;
            g.campo(f::nONU, p.nONU);
            g.campo(f::qTotEmb, p.qTotEmb);
            // The later form puts the total quantity one level down, beside its unit, while the
            // model still holds it in the same qTotProd. pontoFulgor, xNomeAE and the other
            // flat-only fields have no element here and are not written.
            GrupoWriter tot(*this, QStringLiteral("infTotAP"));
            tot.campo(f::qTotProd, p.qTotProd);
            tot.campo(f::uniAP, UniMedToStr(p.uniAP));
            g.anexar(tot.fechar());
        }
        r.push_back(g.fechar());
    }
    // The count is checked once, after the loop has built the whole list: 991 items reach this
    // call as 991 finished nodes.
    limite(l.Count(), 990, "#369", "peri", QStringLiteral("Produtos Perigosos"));
    return r;
}

// Writes the air modal. The groups natCarga and tarifa are held in lambdas because both layouts
// carry them but in opposite order; each lambda appends to g at the moment it is called, so the
// order of the calls below is the order in the XML.
TCTeXmlWriter::Node TCTeXmlWriter::GerarAereo(const TAereo& a) {
    namespace f = fm::aereo;
    GrupoWriter g(*this, QStringLiteral("aereo"));
    // Zero stands for a minute number that was not given, and the element is then left out.
    if (a.nMinu != 0)
        g.campo(f::nMinu, a.nMinu);
    g.campo(f::nOCA, a.nOCA);
    g.campo(f::dPrevAereo, QVariant(a.dPrevAereo.date()), 0);
    const bool v200 = FVersao < 300;
    const auto natCarga = [&] {
        const TNatCarga& n = *a.natCarga;
        // An empty natCarga must not be opened, so the group needs a dimension, an instruction or,
        // in 2.00 alone, a cIMP. With only cIMP filled, a 2.00 document gets the group and a 3.00
        // one gets none, since cIMP has no element there and the group would stand empty.
        if (n.xDime.trimmed().isEmpty() && n.cinfManu->Count() == 0 && (!v200 || n.cIMP.trimmed().isEmpty()))
            return;
        GrupoWriter nat(*this, QStringLiteral("natCarga"));
        nat.campo(fm::natCarga::xDime, n.xDime);
        // Layout 2.00 knows the first nine instructions by one digit; the later ones by two.
        for (int i = 0; i < n.cinfManu->Count(); ++i) {
            // The model holds one enum value for an instruction whatever the layout. The 2.00
            // branch uses the short text and widens the field's accepted length to 1 to 2
            // characters; the other branch uses the full code with the field's own length.
            const TpInfManu m = (*n.cinfManu)[i]->nInfManu;
            if (v200)
                nat.campo(fm::natCarga::cInfManu.comTamanho(1, 2), TpInfManuToStr(m), 0);
            else
                nat.campo(fm::natCarga::cInfManu, TpInfManuToStrCompleto(m), 0);
        }
        if (v200)
            nat.campo(fm::natCarga::cIMP, n.cIMP);
        g.anexar(nat.fechar());
    };
    // Unlike natCarga, this group has no test for emptiness: tarifa is opened in both layouts even
    // when its fields hold nothing.
    const auto tarifa = [&] {
        namespace t = fm::tarifa;
        GrupoWriter tar(*this, QStringLiteral("tarifa"));
        tar.campo(t::CL, a.tarifa->CL);
        tar.campo(t::cTar, a.tarifa->cTar);
        tar.campo(t::vTar, a.tarifa->vTar);
        g.anexar(tar.fechar());
    };
    // The sequence of elements is part of the layout. 2.00 wants xLAgEmi, IdT, tarifa, natCarga;
    // from 3.00 on it is natCarga, tarifa, peri, and the first two elements are gone. Merging the
    // branches would put elements out of sequence in one of the layouts.
    if (v200) {
        g.campo(f::xLAgEmi, a.xLAgEmi);
        g.campo(f::IdT, a.IdT);
        tarifa();
        natCarga();
    } else {
        natCarga();
        tarifa();
        // Reached from 3.00 on only. Below that the goods are written from the normal content's
        // own list, n.peri, so a model whose goods sit in the wrong one of the two lists loses
        // them on writing.
        g.anexar(GerarPeri(*a.peri));
    }
    return g.fechar();
}

// Writes the water modal. The layouts differ in the booking and control numbers and the three
// ports, which exist in 2.00 alone, and in where tpNav stands; the vessel, barges and containers
// are common to both.
TCTeXmlWriter::Node TCTeXmlWriter::GerarAquav(const TAquav& a) {
    namespace f = fm::aquav;
    const bool v200 = FVersao < 300;
    GrupoWriter g(*this, QStringLiteral("aquav"));
    g.campo(f::vPrest, a.vPrest);
    g.campo(f::vAFRMM, a.vAFRMM);
    if (v200) {
        g.campo(f::nBooking, a.nBooking);
        g.campo(f::nCtrl, a.nCtrl);
    }
    g.campo(f::xNavio, a.xNavio);
    for (int i = 0; i < a.balsa->Count(); ++i) {
        GrupoWriter b(*this, QStringLiteral("balsa"));
        b.campo(fm::balsa::xBalsa, (*a.balsa)[i]->xBalsa);
        g.anexar(b.fechar());
    }
    limite(a.balsa->Count(), 3, "#07", "balsa", QStringLiteral("Identificador da Balsa"));
    g.campo(f::nViag, a.nViag);
    g.campo(f::direc, TpDirecaoToStr(a.direc));
    // Converted once because it is written at one of two places: in 2.00 after the ports and
    // before irin, in later layouts as the last element, after the containers.
    const QString tpNav = RUVeDFeConversao::TpNavegacaoToStr(a.tpNav);
    if (v200) {
        g.campo(f::prtEmb, a.prtEmb);
        g.campo(f::prtTrans, a.prtTrans);
        g.campo(f::prtDest, a.prtDest);
        g.campo(f::tpNav.comId("#14"), tpNav, 1);
    }
    g.campo(f::irin, a.irin);
    // Each container is closed and appended before the next one starts, with its seals first and
    // its documents after them. The limit on seals is tested per container, so two containers of
    // three seals each stay within it.
    const TdetContCollection& conts = *a.detCont;
    for (int i = 0; i < conts.Count(); ++i) {
        const TdetContCollectionItem& c = *conts[i];
        GrupoWriter cont(*this, QStringLiteral("detCont"));
        cont.campo(fm::detCont::nCont, c.nCont);
        for (int j = 0; j < c.Lacre->Count(); ++j) {
            GrupoWriter l(*this, QStringLiteral("lacre"));
            l.campo(fm::lacreCont::nLacre, (*c.Lacre)[j]->nLacre);
            cont.anexar(l.fechar());
        }
        limite(c.Lacre->Count(), 3, "#18", "lacre", QStringLiteral("Número dos Lacres"));
        const TInfDocAquav& d = *c.infDoc;
        // infDoc is opened only if at least one of the two lists has an item; otherwise a
        // container without documents would carry an empty group. When both have items, the infNF
        // entries all come before the infNFe ones.
        if (d.infNF->Count() > 0 || d.infNFe->Count() > 0) {
            GrupoWriter doc(*this, QStringLiteral("infDoc"));
            for (int j = 0; j < d.infNF->Count(); ++j) {
                namespace n = fm::infNFAquav;
                const TInfNFAquavCollectionItem& nf = *(*d.infNF)[j];
                GrupoWriter item(*this, QStringLiteral("infNF"));
                item.campo(n::serie, nf.serie);
                // Punctuation typed into the note number is dropped on writing: 12.345 goes out as
                // 12345. The reader keeps the text as it finds it.
                item.campo(n::nDoc, talvex::dfe::onlyDigits(nf.nDoc));
                item.campo(n::unidRat, nf.unidRat);
                doc.anexar(item.fechar());
            }
            limite(d.infNF->Count(), 999, "#21", "infNF", QStringLiteral("Informações da Nota Fiscal"));
            for (int j = 0; j < d.infNFe->Count(); ++j) {
                namespace n = fm::infNFeAquav;
                const TInfNFeAquavCollectionItem& nfe = *(*d.infNFe)[j];
                GrupoWriter item(*this, QStringLiteral("infNFe"));
                gerarChave(item, n::chave, nfe.chave);
                item.campo(n::unidRat, nfe.unidRat);
                doc.anexar(item.fechar());
            }
            limite(d.infNFe->Count(), 999, "#25", "infNFe", QStringLiteral("Informações da Nota Fiscal"));
            cont.anexar(doc.fechar());
        }
        g.anexar(cont.fechar());
    }
    limite(conts.Count(), 999, "#16", "detCont", QStringLiteral("Detalhamento dos Containers"));
    if (!v200)
        g.campo(f::tpNav, tpNav);
    return g.fechar();
}

// Shared by both forms of the rail modal: GerarFerrov puts the nodes inside trafMut from 3.00 on
// and straight under ferrov in 2.00. Skipped items leave no gap, so the result can be shorter than
// the list, or empty.
TCTeXmlWriter::Nodes TCTeXmlWriter::gerarFerroEnv(const TFerroEnvCollection& l) {
    Nodes r;
    for (int i = 0; i < l.Count(); ++i) {
        const TFerroEnvCollectionItem& e = *l[i];
        // A railway with neither document nor name is no railway.
        if (e.CNPJ.trimmed().isEmpty() && e.xNome.trimmed().isEmpty())
            continue;
        namespace f = fm::ferroEnv;
        GrupoWriter g(*this, QStringLiteral("ferroEnv"));
        g.anexar(AddNodeCNPJ(f::CNPJ, e.CNPJ));
        g.campo(f::cInt, e.cInt);
        const TEnderFerro& a = *e.enderFerro;
        // The state registration is optional, and it is checked only when present and when
        // ValidarInscricoes is on. The check uses the state as the model holds it, before
        // ajustarMunicipio handles the copies below. A failed check is reported through invalido
        // with the element already written.
        if (!e.IE.trimmed().isEmpty()) {
            g.campo(f::IE, e.IE);
            if (Opcoes().ValidarInscricoes && !U::ValidarIE(e.IE, a.UF))
                g.invalido(f::IE);
        }
        g.campo(f::xNome, e.xNome);
        // ajustarMunicipio is given local copies because the item is const here; cMun, xMun and UF
        // must be written from these copies below, not from the address, or the adjustment would
        // be lost.
        int cMun = a.cMun;
        QString xMun = a.xMun, UF = a.UF;
        ajustarMunicipio(cMun, xMun, UF, 1058);
        namespace fe = fm::enderFerro;
        GrupoWriter end(*this, QStringLiteral("enderFerro"));
        end.campo(fe::xLgr, a.xLgr);
        end.campo(fe::nro, U::AjustarTagNro(Opcoes().AjustarTagNro, a.nro.trimmed()), 1);
        end.campo(fe::xCpl, a.xCpl);
        end.campo(fe::xBairro, a.xBairro, 1);
        end.municipio(fe::cMun, cMun);
        end.campo(fe::xMun, xMun);
        end.campo(fe::CEP, a.CEP);
        end.uf(fe::UF, UF);
        g.anexar(end.fechar());
        r.push_back(g.fechar());
    }
    return r;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarFerrov(const TFerrov& fv) {
    namespace f = fm::ferrov;
    GrupoWriter g(*this, QStringLiteral("ferrov"));
    g.campo(f::tpTraf, TpTrafegoToStr(fv.tpTraf));
    const bool mutuo = fv.tpTraf == TCTeTipoTrafego::ttMutuo;
    const TTrafMut& t = *fv.trafMut;
    namespace ft = fm::trafMut;
    if (FVersao >= 300) {
        // The railways involved stand in the mutual traffic from layout 3.00 on.
        if (mutuo) {
            // Here trafMut is the sole home of the freight, the origin key and the railways. With
            // a traffic type other than ttMutuo none of them is written, even if the model holds
            // them.
            GrupoWriter tm(*this, QStringLiteral("trafMut"));
            tm.campo(ft::respFat, TpTrafegoMutuoToStr(t.respFat));
            tm.campo(ft::ferrEmi, TpTrafegoMutuoToStr(t.ferrEmi));
            tm.campo(ft::vFrete, t.vFrete, 0);
            gerarChave(tm, ft::chCTeFerroOrigem, t.chCTeFerroOrigem, QStringLiteral("Chave do DFe"));
            tm.anexar(gerarFerroEnv(*fv.ferroEnv));
            g.anexar(tm.fechar());
        }
        g.campo(f::fluxo, fv.fluxo);
        return g.fechar();
    }
    // In 2.00 the mutual traffic carries just its two codes. The freight comes from fv.vFrete and
    // not from trafMut's own vFrete, and the railways follow outside this test, so they are
    // written for any type of traffic.
    if (mutuo) {
        GrupoWriter tm(*this, QStringLiteral("trafMut"));
        tm.campo(ft::respFat, TpTrafegoMutuoToStr(t.respFat));
        tm.campo(ft::ferrEmi, TpTrafegoMutuoToStr(t.ferrEmi));
        g.anexar(tm.fechar());
    }
    g.campo(f::fluxo, fv.fluxo);
    g.campo(f::idTrem, fv.idTrem);
    g.campo(f::vFrete, fv.vFrete);
    g.anexar(gerarFerroEnv(*fv.ferroEnv));
    for (int i = 0; i < fv.detVag->Count(); ++i) {
        GrupoWriter vag(*this, QStringLiteral("detVag"));
        // The table membrosDetVag gives the wagon's elements and their order; LerFerrov reads
        // through the same table, so a field added there is both written and read.
        talvex::dfe::escreverMembros(vag, *(*fv.detVag)[i], membrosDetVag);
        g.anexar(vag.fechar());
    }
    limite(fv.detVag->Count(), 990, "#23", "detVag", QStringLiteral("Identificação do vagão"));
    return g.fechar();
}

// Writes the pipeline modal, which has one form here: no element depends on FVersao. The start and
// end are cut to their date, so a time of day kept in the model does not reach the XML.
TCTeXmlWriter::Node TCTeXmlWriter::GerarDuto(const TDuto& d) {
    namespace f = fm::duto;
    GrupoWriter g(*this, QStringLiteral("duto"));
    g.campo(f::vTar, d.vTar);
    g.campo(f::dIni, QVariant(d.dIni.date()));
    g.campo(f::dFim, QVariant(d.dFim.date()));
    g.campo(f::classDuto, TclassDutoToStr(d.classDuto));
    g.campo(f::tpContratacao, TtpContratacaoToStr(d.tpContratacao));
    g.campo(f::codPontoEntrada, d.codPontoEntrada);
    g.campo(f::codPontoSaida, d.codPontoSaida);
    g.campo(f::nContrato, d.nContrato);
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarMultimodal(const TMultimodal& m) {
    namespace f = fm::multimodal;
    GrupoWriter g(*this, QStringLiteral("multimodal"));
    g.campo(f::COTM, m.COTM);
    g.campo(f::indNegociavel, indNegociavelToStr(m.indNegociavel));
    // The insurer's name decides the whole group: a policy or endorsement number without xSeg is
    // not written, nor is anything of it in 2.00. The test does not trim, so a name made of spaces
    // still opens the group.
    if (FVersao >= 300 && !m.xSeg.isEmpty()) {
        namespace s = fm::segMultimodal;
        GrupoWriter seg(*this, QStringLiteral("seg"));
        // Two levels: the insurer's name and CNPJ go inside infSeg, while the policy and
        // endorsement numbers stand beside it in seg. LerMultimodal looks for them at these same
        // levels.
        GrupoWriter inf(*this, QStringLiteral("infSeg"));
        inf.campo(s::xSeg, m.xSeg, 0);
        inf.anexar(AddNodeCNPJ(s::CNPJ, m.CNPJ));
        seg.anexar(inf.fechar());
        seg.campo(s::nApol, m.nApol, 0);
        seg.campo(s::nAver, m.nAver, 0);
        g.anexar(seg.fechar());
    }
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::texto;

// Fills the list from the peri children of the node it is given, in either form. The list is
// emptied before the null test, so a null parent leaves it empty instead of keeping the goods of
// an earlier reading.
void TCTeXmlReader::LerPeri(const TRUVeXmlNode* APai, TPeriCollection& l) {
    l.Clear();
    if (!APai)
        return;
    for (const TRUVeXmlNode* n : filhos(APai, "peri")) {
        TPeriCollectionItem* p = l.New();
        // Both forms: the normal content's of layout 2.00 and the air modal's.
        talvex::dfe::modelo::lerPerigoso(n, camposPerigosoCTe, *p);
        p->pontoFulgor = texto(n, fm::peri::pontoFulgor);
        p->qTotEmb = texto(n, fm::periAereo::qTotEmb);
        // The reader does not ask the layout: the presence of infTotAP tells. When the group is
        // there, its quantity replaces what the flat reading left in qTotProd; when it is not, the
        // flat quantity stays.
        if (const TRUVeXmlNode* t = filho(n, "infTotAP")) {
            p->qTotProd = texto(t, fm::periAereo::qTotProd);
            L::codigo(t, fm::periAereo::uniAP, StrToUniMed, p->uniAP);
        }
    }
}

// Reads the air modal by element name, with no look at the version, so elements of both layouts
// are tried and the order in the file does not matter. A null node leaves the model as it was.
void TCTeXmlReader::LerAereo(const TRUVeXmlNode* ANode, TAereo& a) {
    if (!ANode)
        return;
    namespace f = fm::aereo;
    a.nMinu = talvex::dfe::inteiro(ANode, f::nMinu);
    a.nOCA = texto(ANode, f::nOCA);
    // A text that is no date raises naming the element; a good one is kept as midnight, so
    // 2024-03-05 becomes 2024-03-05 00:00.
    a.dPrevAereo = L::dia(L::data(ANode, f::dPrevAereo));
    a.xLAgEmi = texto(ANode, f::xLAgEmi);
    a.IdT = texto(ANode, f::IdT);
    if (const TRUVeXmlNode* t = filho(ANode, "tarifa")) {
        a.tarifa->CL = texto(t, fm::tarifa::CL);
        a.tarifa->cTar = texto(t, fm::tarifa::cTar);
        a.tarifa->vTar = L::valor(t, fm::tarifa::vTar);
    }
    // Cleared before the group is looked for, so a document without natCarga ends with no
    // instructions.
    a.natCarga->cinfManu->Clear();
    if (const TRUVeXmlNode* n = filho(ANode, "natCarga")) {
        a.natCarga->xDime = texto(n, fm::natCarga::xDime);
        a.natCarga->cIMP = texto(n, fm::natCarga::cIMP);
        for (const TRUVeXmlNode* m : filhos(n, "cInfManu")) {
            const QString codigo = talvex::dfe::textoDe(m).trimmed();
            bool ok = false;
            // The full code is tried first and the short text only if that fails, so the full
            // table wins where both could match. The loop walks the enum up to imOUTRO, stops at
            // the first match because its condition tests ok, and never accepts an empty text. The
            // item is added only after this check.
            TpInfManu v = StrToTpInfManu(ok, codigo);
            // A layout 2.00 document gives the first nine by one digit.
            for (int i = 0; !ok && i <= int(TpInfManu::imOUTRO); ++i)
                if (!codigo.isEmpty() && TpInfManuToStr(TpInfManu(i)) == codigo) {
                    v = TpInfManu(i);
                    ok = true;
                }
            if (!ok)
                L::codigoInvalido(fm::natCarga::cInfManu, codigo);
            a.natCarga->cinfManu->New()->nInfManu = v;
        }
    }
    // Goods directly under aereo, the place used from 3.00 on. In a 2.00 document there are none
    // here and the call just empties a.peri; its goods go to the normal content's list.
    LerPeri(ANode, *a.peri);
}

// Reads the water modal of either layout. tpNav is found by name, so its two positions need no
// distinction. The lists of barges and containers are cleared first; seals and documents are not,
// since they belong to containers just created.
void TCTeXmlReader::LerAquav(const TRUVeXmlNode* ANode, TAquav& a) {
    if (!ANode)
        return;
    namespace f = fm::aquav;
    a.vPrest = L::valor(ANode, f::vPrest);
    a.vAFRMM = L::valor(ANode, f::vAFRMM);
    a.nBooking = texto(ANode, f::nBooking);
    a.nCtrl = texto(ANode, f::nCtrl);
    a.xNavio = texto(ANode, f::xNavio);
    a.nViag = texto(ANode, f::nViag);
    L::codigo(ANode, f::direc, StrToTpDirecao, a.direc);
    a.prtEmb = texto(ANode, f::prtEmb);
    a.prtTrans = texto(ANode, f::prtTrans);
    a.prtDest = texto(ANode, f::prtDest);
    L::codigo(ANode, f::tpNav, RUVeDFeConversao::StrToTpNavegacao, a.tpNav);
    a.irin = texto(ANode, f::irin);
    a.balsa->Clear();
    for (const TRUVeXmlNode* b : filhos(ANode, "balsa"))
        a.balsa->New()->xBalsa = texto(b, fm::balsa::xBalsa);
    a.detCont->Clear();
    for (const TRUVeXmlNode* c : filhos(ANode, "detCont")) {
        TdetContCollectionItem* cont = a.detCont->New();
        cont->nCont = texto(c, fm::detCont::nCont);
        for (const TRUVeXmlNode* l : filhos(c, "lacre"))
            cont->Lacre->New()->nLacre = texto(l, fm::lacreCont::nLacre);
        if (const TRUVeXmlNode* d = filho(c, "infDoc")) {
            for (const TRUVeXmlNode* n : filhos(d, "infNF")) {
                TInfNFAquavCollectionItem* nf = cont->infDoc->infNF->New();
                nf->serie = texto(n, fm::infNFAquav::serie);
                nf->nDoc = texto(n, fm::infNFAquav::nDoc);
                nf->unidRat = L::decimal(n, fm::infNFAquav::unidRat);
            }
            for (const TRUVeXmlNode* n : filhos(d, "infNFe")) {
                TInfNFeAquavCollectionItem* nfe = cont->infDoc->infNFe->New();
                nfe->chave = texto(n, fm::infNFeAquav::chave);
                nfe->unidRat = L::decimal(n, fm::infNFeAquav::unidRat);
            }
        }
    }
}

// Appends to the list without clearing it and without testing the parent, because LerFerrov calls
// it twice on the same list. Clearing here would throw away what the first call found.
void TCTeXmlReader::lerFerroEnv(const TRUVeXmlNode* APai, TFerroEnvCollection& l) {
    for (const TRUVeXmlNode* n : filhos(APai, "ferroEnv")) {
        namespace f = fm::ferroEnv;
        TFerroEnvCollectionItem* e = l.New();
        e->CNPJ = texto(n, f::CNPJ);
        e->cInt = texto(n, f::cInt);
        e->IE = texto(n, f::IE);
        e->xNome = texto(n, f::xNome);
        if (const TRUVeXmlNode* a = filho(n, "enderFerro")) {
            namespace fe = fm::enderFerro;
            TEnderFerro& end = *e->enderFerro;
            talvex::dfe::modelo::lerLogradouro(a,
                                               {fe::xLgr, fe::nro, fe::xCpl, fe::xBairro, fe::cMun, fe::xMun},
                                               end, &talvex::dfe::inteiro);
            end.CEP = talvex::dfe::inteiro(a, fe::CEP);
            end.UF = texto(a, fe::UF);
        }
    }
}

void TCTeXmlReader::LerFerrov(const TRUVeXmlNode* ANode, TFerrov& fv) {
    if (!ANode)
        return;
    namespace f = fm::ferrov;
    L::codigo(ANode, f::tpTraf, StrToTpTrafego, fv.tpTraf);
    fv.fluxo = texto(ANode, f::fluxo);
    fv.idTrem = texto(ANode, f::idTrem);
    fv.vFrete = L::valor(ANode, f::vFrete);
    // Must come before both calls of lerFerroEnv. In a 3.00 document with two railways in trafMut,
    // the first call adds two and the second, on ferrov itself, adds none; in 2.00 the second call
    // finds them.
    fv.ferroEnv->Clear();
    if (const TRUVeXmlNode* t = filho(ANode, "trafMut")) {
        namespace ft = fm::trafMut;
        L::codigo(t, ft::respFat, StrToTpTrafegoMutuo, fv.trafMut->respFat);
        L::codigo(t, ft::ferrEmi, StrToTpTrafegoMutuo, fv.trafMut->ferrEmi);
        fv.trafMut->vFrete = L::valor(t, ft::vFrete);
        fv.trafMut->chCTeFerroOrigem = texto(t, ft::chCTeFerroOrigem);
        lerFerroEnv(t, *fv.ferroEnv);
    }
    // Layout 2.00 keeps the railways and the wagons under ferrov itself.
    lerFerroEnv(ANode, *fv.ferroEnv);
    fv.detVag->Clear();
    for (const TRUVeXmlNode* v : filhos(ANode, "detVag")) {
        // The three readers passed serve the integer, decimal and currency fields of the table, so
        // wagon weights get the same strict reading of numbers as the rest of the modal.
        talvex::dfe::lerMembros(v, *fv.detVag->New(), membrosDetVag,
                                {&talvex::dfe::inteiro, &L::decimal, &L::valor});
    }
}

// Reads the pipeline modal. Its tariff is read as a decimal, whereas the air modal's vTar goes
// through valor as Currency.
void TCTeXmlReader::LerDuto(const TRUVeXmlNode* ANode, TDuto& d) {
    if (!ANode)
        return;
    namespace f = fm::duto;
    d.vTar = L::decimal(ANode, f::vTar);
    d.dIni = L::dia(L::data(ANode, f::dIni));
    d.dFim = L::dia(L::data(ANode, f::dFim));
    // Exact codes: a text outside them raises with the conversion's own message.
    const QString classe = texto(ANode, f::classDuto);
    // An absent or empty code is an accepted state and becomes tcdNenhum; the test comes first so
    // that the exact conversion is not asked about an empty text. The type of contract below
    // follows the same rule with tcNenhum.
    d.classDuto = classe.isEmpty() ? TclassDuto::tcdNenhum : StrToTclassDuto(classe);
    const QString contratacao = texto(ANode, f::tpContratacao);
    d.tpContratacao = contratacao.isEmpty() ? TtpContratacao::tcNenhum : StrToTtpContratacao(contratacao);
    d.codPontoEntrada = texto(ANode, f::codPontoEntrada);
    d.codPontoSaida = texto(ANode, f::codPontoSaida);
    d.nContrato = texto(ANode, f::nContrato);
}

void TCTeXmlReader::LerMultimodal(const TRUVeXmlNode* ANode, TMultimodal& m) {
    if (!ANode)
        return;
    m.COTM = texto(ANode, fm::multimodal::COTM);
    L::codigo(ANode, fm::multimodal::indNegociavel, StrToindNegociavel, m.indNegociavel);
    // Without this group the four insurance fields keep the values the model already had. When it
    // is there, the numbers are read from seg and the insurer's name and CNPJ from infSeg below
    // it.
    if (const TRUVeXmlNode* s = filho(ANode, "seg")) {
        namespace f = fm::segMultimodal;
        m.nApol = texto(s, f::nApol);
        m.nAver = texto(s, f::nAver);
        if (const TRUVeXmlNode* i = filho(s, "infSeg")) {
            m.xSeg = texto(i, f::xSeg);
            m.CNPJ = texto(i, f::CNPJ);
        }
    }
}

} // namespace RUVeCTe
