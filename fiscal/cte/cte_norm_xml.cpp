// Normal content of a CT-e (infCTeNorm): cargo, carried and previous documents, the modal, new vehicles,
// billing, substitution and the global and linked services, in the layout's order; and the road modal of
// layouts 3.00 and 4.00. Writing and reading.

#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fn = talvex::cte::campos;
using talvex::dfe::GrupoWriter;

namespace {
// A new vehicle carried.
const talvex::dfe::MembroDoGrupo<TVeicNovosCollectionItem> membrosVeicNovos[] = {
    TALVEX_DFE_MEMBROS(TVeicNovosCollectionItem, fn::veicNovos, chassi, cCor, xCor, cMod, vUnit, vFrete)};
} // namespace

// Gate for the whole group: the document must be a CT-e or a CT-e OS, and its type normal or
// substitute. For anything else GerarInfCTeNorm returns null and no infCTeNorm is written.
bool TCTeXmlWriter::temInfCTeNorm() const {
    const TCTeTipoCTe t = FCTe->ide->tpCTe;
    return (ehCTe() || ehOS()) && (t == TCTeTipoCTe::tcNormal || t == TCTeTipoCTe::tcSubstituto);
}

// The form of the normal content for a CT-e OS, reached through GerarInfCTeNorm once temInfCTeNorm
// has passed. The order of the steps is the order of the elements: service, referenced documents,
// insurance, modal, substitution, cancelled CT-e, billing, GTV-e.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCTeNormOS() {
    const TInfCTeNorm& n = *FCTe->infCTeNorm;
    GrupoWriter norm(*this, QStringLiteral("infCTeNorm"));
    {
        GrupoWriter g(*this, QStringLiteral("infServico"));
        g.campo(fn::infServico::xDescServ, n.infServico->xDescServ);
        // A quantity of zero means none was given: infServico then carries its description alone,
        // without an infQ holding 0.
        if (n.infServico->qCarga > Currency()) {
            GrupoWriter q(*this, QStringLiteral("infQ"));
            q.campo(fn::infServico::qCarga, n.infServico->qCarga);
            g.anexar(q.fechar());
        }
        norm.anexar(g.fechar());
    }
    for (int i = 0; i < n.infDocRef->Count(); ++i) {
        namespace f = fn::infDocRef;
        const TinfDocRefCollectionItem& d = *(*n.infDocRef)[i];
        GrupoWriter g(*this, QStringLiteral("infDocRef"));
        // A BP-e is named by its key; a paper document by its number and date.
        if (!d.chBPe.trimmed().isEmpty()) {
            // The key excludes the rest: number, series, date and value filled in the same item
            // are not written once chBPe holds something.
            gerarChave(g, f::chBPe, d.chBPe, QStringLiteral("Chave de acesso do BP-e"));
        } else {
            g.campo(f::nDoc, d.nDoc);
            g.campo(f::serie, d.serie);
            g.campo(f::subserie, d.subserie);
            g.campo(f::dEmi, QVariant(d.dEmi.date()));
            // A value of zero counts as not given and its element is left out.
            if (d.vDoc > Currency())
                g.campo(f::vDoc, d.vDoc);
        }
        norm.anexar(g.fechar());
    }
    limite(n.infDocRef->Count(), 990, "#05", "infDocRef");
    norm.anexar(GerarSeg(*n.seg));
    // The road modal of a passenger or other service; none by air, none for valuables.
    if (FCTe->ide->modal == TModal::mdRodoviario && FCTe->ide->tpServ != TCTeTipoServico::tsTranspValores)
        norm.anexar(GerarInfModal());
    norm.anexar(GerarInfCteSub(*n.infCteSub));
    // The same service that goes without a modal above is the one that may name a cancelled CT-e;
    // for other services a filled refCTeCanc is not written.
    if (FCTe->ide->tpServ == TCTeTipoServico::tsTranspValores)
        gerarChave(norm, fn::normOS::refCTeCanc, n.refCTeCanc,
                   QStringLiteral("Chave de acesso do CT-e Cancelado"));
    norm.anexar(GerarCobr(*n.cobr));
    for (int i = 0; i < n.infGTVe->Count(); ++i) {
        const TinfGTVeCollectionItem& gtv = *(*n.infGTVe)[i];
        GrupoWriter g(*this, QStringLiteral("infGTVe"));
        gerarChave(g, fn::infGTVe::chCTe, gtv.chCTe, QStringLiteral("Chave de acesso da GTV-e"));
        for (int j = 0; j < gtv.Comp->Count(); ++j) {
            namespace f = fn::compGTVe;
            const TinfGTVeCompCollectionItem& c = *(*gtv.Comp)[j];
            // A component of no value is left out; the others keep their order.
            if (c.vComp.raw() == 0)
                continue;
            GrupoWriter comp(*this, QStringLiteral("Comp"));
            comp.campo(f::tpComp, tpCompToStr(c.tpComp));
            comp.campo(f::vComp, c.vComp);
            comp.campo(f::xComp, c.xComp);
            g.anexar(comp.fechar());
        }
        // The limit is tested on the model's list, which includes the components of no value
        // skipped above.
        limite(gtv.Comp->Count(), 990, "#211", "Comp");
        norm.anexar(g.fechar());
    }
    limite(n.infGTVe->Count(), 999, "#", "infGTVe", QStringLiteral("Informações do GTVe"));
    return norm.fechar();
}

// Serves two callers: the OS form in any layout, and the CT-e form below 3.00. Because nAver and
// vCarga depend on ehCTe, an OS gets only the responsible party, the insurer and the policy. An
// empty list gives no nodes.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarSeg(const TSegCollection& l) {
    Nodes r;
    for (int i = 0; i < l.Count(); ++i) {
        namespace f = fn::seg;
        const TSegCollectionItem& s = *l[i];
        GrupoWriter g(*this, QStringLiteral("seg"));
        g.campo(f::respSeg, TpRspSegToStr(s.respSeg));
        g.campo(f::xSeg, s.xSeg);
        g.campo(f::nApol, s.nApol);
        // The endorsement and its value belong to the CT-e's own insurance (layout 2.00).
        if (ehCTe()) {
            g.campo(f::nAver, s.nAver);
            g.campo(f::vCarga, s.vCarga);
        }
        r.push_back(g.fechar());
    }
    limite(l.Count(), 990, "#360", "seg", QStringLiteral("Informações de seguro da carga"));
    return r;
}

// Writes the cargo group, which is opened even if the model holds no cargo. Both cargo values are
// left out at zero, and vCargaAverb also needs layout 3.00 or later; it stands last, after the
// quantities.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCarga(const TInfCarga& c) {
    namespace f = fn::infCarga;
    GrupoWriter g(*this, QStringLiteral("infCarga"));
    if (c.vCarga > Currency())
        g.campo(f::vCarga, c.vCarga);
    g.campo(f::proPred, c.proPred);
    g.campo(f::xOutCat, c.xOutCat);
    for (int i = 0; i < c.infQ->Count(); ++i) {
        const TInfQCollectionItem& q = *(*c.infQ)[i];
        GrupoWriter item(*this, QStringLiteral("infQ"));
        item.campo(fn::infQ::cUnid, RUVeDFeConversao::UnidMedToStr(q.cUnid));
        item.campo(fn::infQ::tpMed, q.tpMed);
        item.campo(fn::infQ::qCarga, q.qCarga);
        g.anexar(item.fechar());
    }
    limite(c.infQ->Count(), 990, "#256", "infQ");
    if (FVersao >= 300 && c.vCargaAverb > Currency())
        g.campo(f::vCargaAverb, c.vCargaAverb);
    return g.fechar();
}

// Wraps the one modal group chosen by ide's modal, whatever other modals the model has filled.
// versaoModal takes the same text as the document's version. The switch has no default, so a modal
// without a case gives an infModal with its attribute and no child.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfModal() {
    const TInfCTeNorm& n = *FCTe->infCTeNorm;
    Node modal = CreateElement(QStringLiteral("infModal"));
    modal->SetAttribute(QStringLiteral("versaoModal"), versaoTexto());
    // The modal group stands as the layout's open content, chosen by ide's modal.
    switch (FCTe->ide->modal) {
    case TModal::mdRodoviario:
        // Road is the one modal with a separate form for the OS; GerarRodoOS takes no argument,
        // while GerarRodo gets the model's road group.
        modal->AppendChild(ehOS() ? GerarRodoOS() : GerarRodo(*n.rodo));
        break;
    case TModal::mdAereo:
        modal->AppendChild(GerarAereo(*n.aereo));
        break;
    case TModal::mdAquaviario:
        modal->AppendChild(GerarAquav(*n.aquav));
        break;
    case TModal::mdFerroviario:
        modal->AppendChild(GerarFerrov(*n.ferrov));
        break;
    case TModal::mdDutoviario:
        modal->AppendChild(GerarDuto(*n.duto));
        break;
    case TModal::mdMultimodal:
        modal->AppendChild(GerarMultimodal(*n.multimodal));
        break;
    }
    return modal;
}

// Entry point of the writing. It returns null when the document has no normal content, hands an OS
// to its own form, and otherwise appends the groups in the layout's order; moving a call here
// moves an element in the XML.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCTeNorm() {
    if (!temInfCTeNorm())
        return nullptr;
    if (ehOS())
        return GerarInfCTeNormOS();
    const TInfCTeNorm& n = *FCTe->infCTeNorm;
    Node norm = CreateElement(QStringLiteral("infCTeNorm"));
    // A plain pointer to the node that norm owns, so the lambda can append while norm itself stays
    // free to be returned. It is valid only as long as norm holds the node.
    TRUVeXmlNode* p = norm.get();
    // Skips null nodes, so a generator with nothing to write can return null and needs no test at
    // each call.
    const auto anexar = [p](Node x) {
        if (x)
            p->AppendChild(std::move(x));
    };
    anexar(GerarInfCarga(*n.infCarga));
    // A carrier that subcontracts, forwards or hauls multimodally carries no documents of its own.
    const TCTeTipoServico serv = FCTe->ide->tpServ;
    if (serv != TCTeTipoServico::tsIntermediario && serv != TCTeTipoServico::tsMultimodal)
        anexar(GerarInfDoc(*n.infDoc));
    // The group of previous documents is opened only when there is an issuer to put in it.
    if (n.docAnt->emiDocAnt->Count() > 0)
        anexar(GerarDocAnt(*n.docAnt));
    // Insurance and dangerous goods stood here up to layout 2.00.
    if (FVersao < 300)
        for (Node& seg : GerarSeg(*n.seg))
            anexar(std::move(seg));
    // The modal sits between insurance and dangerous goods in 2.00, which is why the two tests of
    // the version around it cannot be joined into one.
    anexar(GerarInfModal());
    if (FVersao < 300)
        for (Node& peri : GerarPeri(*n.peri))
            anexar(std::move(peri));
    // The fields and their order come from membrosVeicNovos, which the reader uses too; no limit
    // on the number of vehicles is tested here.
    for (int i = 0; i < n.veicNovos->Count(); ++i) {
        GrupoWriter g(*this, QStringLiteral("veicNovos"));
        talvex::dfe::escreverMembros(g, *(*n.veicNovos)[i], membrosVeicNovos);
        anexar(g.fechar());
    }
    anexar(GerarCobr(*n.cobr));
    anexar(GerarInfCteSub(*n.infCteSub));
    // A note made of spaces counts as empty and opens no group. The test trims, but the text
    // handed to the field is the untrimmed one.
    if (FVersao >= 300 && !n.infGlobalizado->xObs.trimmed().isEmpty()) {
        GrupoWriter g(*this, QStringLiteral("infGlobalizado"));
        g.campo(fn::infGlobalizado::xObs, n.infGlobalizado->xObs);
        anexar(g.fechar());
    }
    const TInfCTeMultimodalCollection& mm = *n.infServVinc->infCTeMultimodal;
    // The group is opened only for a list with items, and each linked CT-e gets an
    // infCTeMultimodal of its own. Below 3.00 the list is ignored.
    if (FVersao >= 300 && mm.Count() > 0) {
        GrupoWriter g(*this, QStringLiteral("infServVinc"));
        for (int i = 0; i < mm.Count(); ++i) {
            GrupoWriter item(*this, QStringLiteral("infCTeMultimodal"));
            gerarChave(item, fn::infCTeMultimodal::chCTeMultimodal, mm[i]->chCTeMultimodal,
                       QStringLiteral("Chave de acesso do CT-e Multimodal"));
            g.anexar(item.fechar());
        }
        limite(mm.Count(), 999, "#413", "infCTeMultimodal");
        anexar(g.fechar());
    }
    return norm;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::texto;

// Reads the cargo of any layout: vCargaAverb is asked for without a test of the version. The
// quantities are cleared first, so a second reading does not add to the first; a null node changes
// nothing.
void TCTeXmlReader::LerInfCarga(const TRUVeXmlNode* ANode, TInfCarga& carga) {
    if (!ANode)
        return;
    namespace f = fn::infCarga;
    carga.vCarga = L::valor(ANode, f::vCarga);
    carga.proPred = texto(ANode, f::proPred);
    carga.xOutCat = texto(ANode, f::xOutCat);
    carga.infQ->Clear();
    for (const TRUVeXmlNode* q : filhos(ANode, "infQ")) {
        TInfQCollectionItem* item = carga.infQ->New();
        L::codigo(q, fn::infQ::cUnid, RUVeDFeConversao::StrToUnidMed, item->cUnid);
        item->tpMed = texto(q, fn::infQ::tpMed);
        item->qCarga = L::valor(q, fn::infQ::qCarga);
    }
    carga.vCargaAverb = L::valor(ANode, f::vCargaAverb);
}

// A fresh list: a second reading keeps none of the first one's items.
void TCTeXmlReader::LerSeg(const TRUVeXmlNode* APai, TSegCollection& l) {
    l.Clear();
    for (const TRUVeXmlNode* s : filhos(APai, "seg")) {
        namespace f = fn::seg;
        TSegCollectionItem* item = l.New();
        L::codigo(s, f::respSeg, StrToTpRspSeg, item->respSeg);
        item->xSeg = texto(s, f::xSeg);
        item->nApol = texto(s, f::nApol);
        item->nAver = texto(s, f::nAver);
        item->vCarga = L::valor(s, f::vCarga);
    }
}

// Mirror of GerarInfCTeNormOS, but driven by the elements found and not by ide: the road modal and
// refCTeCanc are read for any service, though the writer limits them to some.
void TCTeXmlReader::LerInfCTeNormOS(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TInfCTeNorm& n = *FCTe->infCTeNorm;
    if (const TRUVeXmlNode* s = filho(ANode, "infServico")) {
        n.infServico->xDescServ = texto(s, fn::infServico::xDescServ);
        if (const TRUVeXmlNode* q = filho(s, "infQ"))
            n.infServico->qCarga = L::valor(q, fn::infServico::qCarga);
    }
    // Cleared before the loop, so a document without references leaves the list empty.
    n.infDocRef->Clear();
    for (const TRUVeXmlNode* d : filhos(ANode, "infDocRef")) {
        namespace f = fn::infDocRef;
        TinfDocRefCollectionItem* item = n.infDocRef->New();
        item->nDoc = texto(d, f::nDoc);
        item->serie = texto(d, f::serie);
        item->subserie = texto(d, f::subserie);
        const QDate emi = L::data(d, f::dEmi);
        // The same rule as the dia helper: a valid day is kept at midnight and a missing one as a
        // null QDateTime, so 2024-03-05 becomes 2024-03-05 00:00.
        item->dEmi = emi.isValid() ? QDateTime(emi, QTime(0, 0)) : QDateTime();
        item->vDoc = L::valor(d, f::vDoc);
        item->chBPe = texto(d, f::chBPe);
    }
    LerSeg(ANode, *n.seg);
    if (const TRUVeXmlNode* m = filho(ANode, "infModal"))
        LerRodoOS(filho(m, "rodoOS"));
    LerInfCteSub(filho(ANode, "infCteSub"), *n.infCteSub);
    n.refCTeCanc = texto(ANode, fn::normOS::refCTeCanc);
    LerCobr(filho(ANode, "cobr"), *n.cobr);
    n.infGTVe->Clear();
    for (const TRUVeXmlNode* g : filhos(ANode, "infGTVe")) {
        TinfGTVeCollectionItem* item = n.infGTVe->New();
        item->chCTe = texto(g, fn::infGTVe::chCTe);
        for (const TRUVeXmlNode* c : filhos(g, "Comp")) {
            namespace f = fn::compGTVe;
            // Components of zero value are kept in the model on reading. The writer skips them, so
            // a document read and written again comes out without them.
            TinfGTVeCompCollectionItem* comp = item->Comp->New();
            L::codigo(c, f::tpComp, StrTotpComp, comp->tpComp);
            comp->vComp = L::valor(c, f::vComp);
            comp->xComp = texto(c, f::xComp);
        }
    }
}

// Reads the normal content with no test of the version: groups are found by name, and a missing
// one reaches its reader as a null node. Among the modals shown here, a null node means the
// matching model part is left untouched.
void TCTeXmlReader::LerInfCTeNorm(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TInfCTeNorm& n = *FCTe->infCTeNorm;
    LerInfCarga(filho(ANode, "infCarga"), *n.infCarga);
    LerInfDoc(filho(ANode, "infDoc"), *n.infDoc);
    LerDocAnt(filho(ANode, "docAnt"), *n.docAnt);
    // Looks for seg directly under infCTeNorm, where a 2.00 document has its insurance; the list
    // is emptied even when there is none.
    LerSeg(ANode, *n.seg);
    // Every modal group present is read, whatever ide's modal says.
    if (const TRUVeXmlNode* m = filho(ANode, "infModal")) {
        LerRodo(filho(m, "rodo"), *n.rodo);
        LerRodoOS(filho(m, "rodoOS"));
        LerAereo(filho(m, "aereo"), *n.aereo);
        LerAquav(filho(m, "aquav"), *n.aquav);
        LerFerrov(filho(m, "ferrov"), *n.ferrov);
        LerDuto(filho(m, "duto"), *n.duto);
        LerMultimodal(filho(m, "multimodal"), *n.multimodal);
    }
    // Takes the goods standing directly under infCTeNorm, the 2.00 place. Those of the air modal
    // were already read by LerAereo into its own list, so the two do not mix.
    LerPeri(ANode, *n.peri);
    n.veicNovos->Clear();
    for (const TRUVeXmlNode* v : filhos(ANode, "veicNovos")) {
        // Reads each vehicle through the writer's table; the three readers given cover its
        // integer, decimal and currency fields.
        talvex::dfe::lerMembros(v, *n.veicNovos->New(), membrosVeicNovos,
                                {&talvex::dfe::inteiro, &L::decimal, &L::valor});
    }
    LerCobr(filho(ANode, "cobr"), *n.cobr);
    LerInfCteSub(filho(ANode, "infCteSub"), *n.infCteSub);
    if (const TRUVeXmlNode* g = filho(ANode, "infGlobalizado"))
        n.infGlobalizado->xObs = texto(g, fn::infGlobalizado::xObs);
    // Cleared outside the test below, so that a document without infServVinc does not keep the
    // linked keys of an earlier reading.
    n.infServVinc->infCTeMultimodal->Clear();
    if (const TRUVeXmlNode* s = filho(ANode, "infServVinc"))
        for (const TRUVeXmlNode* m : filhos(s, "infCTeMultimodal"))
            n.infServVinc->infCTeMultimodal->New()->chCTeMultimodal =
                texto(m, fn::infCTeMultimodal::chCTeMultimodal);
}

} // namespace RUVeCTe
