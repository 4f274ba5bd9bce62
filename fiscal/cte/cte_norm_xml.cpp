// Normal content of a CT-e (infCTeNorm): cargo, carried and previous documents, the modal, new vehicles,
// billing, substitution and the global and linked services, in the layout's order; and the road modal of
// layouts 3.00 and 4.00. Writing and reading.

#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"

namespace RUVeCTe {

namespace fn = talvex::cte::campos;
using talvex::dfe::GrupoWriter;

bool TCTeXmlWriter::temInfCTeNorm() const {
    const TCTeTipoCTe t = FCTe->ide->tpCTe;
    return (ehCTe() || ehOS()) && (t == TCTeTipoCTe::tcNormal || t == TCTeTipoCTe::tcSubstituto);
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCTeNormOS() {
    const TInfCTeNorm& n = *FCTe->infCTeNorm;
    GrupoWriter norm(*this, QStringLiteral("infCTeNorm"));
    {
        GrupoWriter g(*this, QStringLiteral("infServico"));
        g.campo(fn::infServico::xDescServ, n.infServico->xDescServ);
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
            gerarChave(g, f::chBPe, d.chBPe, QStringLiteral("Chave de acesso do BP-e"));
        } else {
            g.campo(f::nDoc, d.nDoc);
            g.campo(f::serie, d.serie);
            g.campo(f::subserie, d.subserie);
            g.campo(f::dEmi, QVariant(d.dEmi.date()));
            if (d.vDoc > Currency())
                g.campo(f::vDoc, d.vDoc);
        }
        norm.anexar(g.fechar());
    }
    limite(n.infDocRef->Count(), 990, "#05", "infDocRef");
    for (int i = 0; i < n.seg->Count(); ++i) {
        namespace f = fn::seg;
        const TSegCollectionItem& s = *(*n.seg)[i];
        GrupoWriter g(*this, QStringLiteral("seg"));
        g.campo(f::respSeg, TpRspSegToStr(s.respSeg));
        g.campo(f::xSeg, s.xSeg);
        g.campo(f::nApol, s.nApol);
        norm.anexar(g.fechar());
    }
    // The road modal of a service with a charter authorisation or state registry; none for valuables.
    const TRodoOS& r = *n.rodoOS;
    if (FCTe->ide->modal == TModal::mdRodoviario &&
        FCTe->ide->tpServ != TCTeTipoServico::tsTranspValores &&
        (!r.TAF.isEmpty() || !r.NroRegEstadual.isEmpty())) {
        Node modal = CreateElement(QStringLiteral("infModal"));
        modal->SetAttribute(QStringLiteral("versaoModal"), versaoTexto());
        modal->AppendChild(GerarRodoOS());
        norm.anexar(std::move(modal));
    }
    norm.anexar(GerarInfCteSub(*n.infCteSub));
    gerarChave(norm, fn::normOS::refCTeCanc, n.refCTeCanc, QStringLiteral("Chave de acesso do CT-e Cancelado"));
    norm.anexar(GerarCobr(*n.cobr));
    for (int i = 0; i < n.infGTVe->Count(); ++i) {
        const TinfGTVeCollectionItem& gtv = *(*n.infGTVe)[i];
        GrupoWriter g(*this, QStringLiteral("infGTVe"));
        gerarChave(g, fn::infGTVe::chCTe, gtv.chCTe, QStringLiteral("Chave de acesso da GTV-e"));
        for (int j = 0; j < gtv.Comp->Count(); ++j) {
            namespace f = fn::compGTVe;
            const TinfGTVeCompCollectionItem& c = *(*gtv.Comp)[j];
            GrupoWriter comp(*this, QStringLiteral("Comp"));
            comp.campo(f::tpComp, tpCompToStr(c.tpComp));
            comp.campo(f::vComp, c.vComp);
            comp.campo(f::xComp, c.xComp);
            g.anexar(comp.fechar());
        }
        norm.anexar(g.fechar());
    }
    return norm.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCarga() {
    const TInfCarga& c = *FCTe->infCTeNorm->infCarga;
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
    if (c.vCargaAverb > Currency())
        g.campo(f::vCargaAverb, c.vCargaAverb);
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarRodo() {
    const TRodo& r = *FCTe->infCTeNorm->rodo;
    GrupoWriter g(*this, QStringLiteral("rodo"));
    // "ISENTO" stands as written; any other registry number goes out as its digits.
    const QString rntrc = r.RNTRC.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("ISENTO")
                              : talvex::dfe::onlyDigits(r.RNTRC);
    g.campo(fn::rodo::RNTRC, rntrc);
    for (int i = 0; i < r.occ->Count(); ++i) {
        namespace f = fn::occ;
        const TOccCollectionItem& o = *(*r.occ)[i];
        GrupoWriter item(*this, QStringLiteral("occ"));
        item.campo(f::serie, o.serie);
        item.campo(f::nOcc, o.nOcc);
        item.campo(f::dEmi, QVariant(o.dEmi.date()));
        GrupoWriter emi(*this, QStringLiteral("emiOcc"));
        namespace e = fn::emiOcc;
        emi.campo(e::CNPJ, talvex::dfe::onlyDigits(o.emiOcc->CNPJ));
        emi.campo(e::cInt, o.emiOcc->cInt);
        emi.campo(e::IE, o.emiOcc->IE);
        emi.campo(e::UF, o.emiOcc->UF);
        emi.campo(e::fone, talvex::dfe::onlyDigits(o.emiOcc->fone));
        item.anexar(emi.fechar());
        g.anexar(item.fechar());
    }
    limite(r.occ->Count(), 10, "#04", "occ");
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarRodoOS() {
    const TRodoOS& r = *FCTe->infCTeNorm->rodoOS;
    GrupoWriter g(*this, QStringLiteral("rodoOS"));
    const auto registro = [](GrupoWriter& w, const QString& taf, const QString& reg, const talvex::dfe::Campo& cTaf,
                             const talvex::dfe::Campo& cReg) {
        if (!taf.isEmpty())
            w.campo(cTaf, taf);
        else
            w.campo(cReg, reg);
    };
    registro(g, r.TAF, r.NroRegEstadual, fn::rodoOS::TAF, fn::rodoOS::NroRegEstadual);
    const TVeicOS& v = *r.veic;
    if (!v.placa.isEmpty()) {
        namespace f = fn::veicOS;
        GrupoWriter veic(*this, QStringLiteral("veic"));
        veic.campo(f::placa, v.placa);
        veic.campo(f::RENAVAM, v.RENAVAM);
        const TPropOS& p = *v.prop;
        if (!p.CNPJCPF.isEmpty()) {
            namespace fp = fn::propOS;
            GrupoWriter prop(*this, QStringLiteral("prop"));
            prop.anexar(AddNodeCNPJCPF(fp::CNPJ, fp::CPF, p.CNPJCPF, true, true));
            registro(prop, p.TAF, p.NroRegEstadual, fp::TAF, fp::NroRegEstadual);
            prop.campo(fp::xNome, p.xNome);
            if (!p.UF.isEmpty()) {
                prop.campo(fp::IE, p.IE);
                prop.campo(fp::UF, p.UF);
                prop.campo(fp::tpProp, RUVeDFeConversao::TpPropToStr(p.tpProp));
            }
            veic.anexar(prop.fechar());
        }
        veic.campo(f::UF, v.UF);
        g.anexar(veic.fechar());
    }
    const TinfFretamento& fr = *r.infFretamento;
    if (fr.tpFretamento != TtpFretamento::tfNenhum) {
        namespace f = fn::infFretamento;
        GrupoWriter fret(*this, QStringLiteral("infFretamento"));
        fret.campo(f::tpFretamento, tpFretamentoToStr(fr.tpFretamento));
        fret.campo(f::dhViagem, dataHoraComOffset(fr.dhViagem));
        g.anexar(fret.fechar());
    }
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfModal() {
    Node modal = CreateElement(QStringLiteral("infModal"));
    modal->SetAttribute(QStringLiteral("versaoModal"), versaoTexto());
    // The modal group stands as the layout's open content; the road is the one this writer builds.
    if (FCTe->ide->modal == TModal::mdRodoviario)
        modal->AppendChild(GerarRodo());
    else
        wAlerta(QStringLiteral("#01"), QStringLiteral("infModal"), QStringLiteral("Informações do modal"),
                QStringLiteral("Modal não suportado pelo gerador; grupo do modal não informado"));
    return modal;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCTeNorm() {
    if (!temInfCTeNorm())
        return nullptr;
    if (ehOS())
        return GerarInfCTeNormOS();
    const TInfCTeNorm& n = *FCTe->infCTeNorm;
    Node norm = CreateElement(QStringLiteral("infCTeNorm"));
    TRUVeXmlNode* p = norm.get();
    const auto anexar = [p](Node x) {
        if (x)
            p->AppendChild(std::move(x));
    };
    anexar(GerarInfCarga());
    // A carrier that subcontracts, forwards or hauls multimodally carries no documents of its own.
    const TCTeTipoServico serv = FCTe->ide->tpServ;
    if (serv != TCTeTipoServico::tsIntermediario && serv != TCTeTipoServico::tsMultimodal)
        anexar(GerarInfDoc(*n.infDoc));
    if (n.docAnt->emiDocAnt->Count() > 0)
        anexar(GerarDocAnt(*n.docAnt));
    anexar(GerarInfModal());
    for (int i = 0; i < n.veicNovos->Count(); ++i) {
        namespace f = fn::veicNovos;
        const TVeicNovosCollectionItem& v = *(*n.veicNovos)[i];
        GrupoWriter g(*this, QStringLiteral("veicNovos"));
        g.campo(f::chassi, v.chassi);
        g.campo(f::cCor, v.cCor);
        g.campo(f::xCor, v.xCor);
        g.campo(f::cMod, v.cMod);
        g.campo(f::vUnit, v.vUnit);
        g.campo(f::vFrete, v.vFrete);
        anexar(g.fechar());
    }
    anexar(GerarCobr(*n.cobr));
    anexar(GerarInfCteSub(*n.infCteSub));
    if (!n.infGlobalizado->xObs.trimmed().isEmpty()) {
        GrupoWriter g(*this, QStringLiteral("infGlobalizado"));
        g.campo(fn::infGlobalizado::xObs, n.infGlobalizado->xObs);
        anexar(g.fechar());
    }
    const TInfCTeMultimodalCollection& mm = *n.infServVinc->infCTeMultimodal;
    if (mm.Count() > 0) {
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
using talvex::dfe::valor;

void TCTeXmlReader::LerRodo(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TRodo& r = *FCTe->infCTeNorm->rodo;
    r.RNTRC = texto(ANode, fn::rodo::RNTRC);
    r.occ->Clear();
    for (const TRUVeXmlNode* o : filhos(ANode, "occ")) {
        TOccCollectionItem* item = r.occ->New();
        item->serie = texto(o, fn::occ::serie);
        item->nOcc = L::numeroObrigatorio(o, fn::occ::nOcc);
        const QDate d = L::data(o, fn::occ::dEmi);
        item->dEmi = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
        if (const TRUVeXmlNode* e = filho(o, "emiOcc")) {
            TEmiOCC& emi = *item->emiOcc;
            emi.CNPJ = texto(e, fn::emiOcc::CNPJ);
            // The internal code is the carrier's own text, leading zeros and letters included.
            emi.cInt = texto(e, fn::emiOcc::cInt);
            emi.IE = texto(e, fn::emiOcc::IE);
            emi.UF = texto(e, fn::emiOcc::UF);
            emi.fone = texto(e, fn::emiOcc::fone);
        }
    }
}

void TCTeXmlReader::LerRodoOS(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TRodoOS& r = *FCTe->infCTeNorm->rodoOS;
    r.TAF = texto(ANode, fn::rodoOS::TAF);
    r.NroRegEstadual = texto(ANode, fn::rodoOS::NroRegEstadual);
    if (const TRUVeXmlNode* v = filho(ANode, "veic")) {
        namespace f = fn::veicOS;
        r.veic->placa = texto(v, f::placa);
        r.veic->RENAVAM = texto(v, f::RENAVAM);
        r.veic->UF = texto(v, f::UF);
        if (const TRUVeXmlNode* p = filho(v, "prop")) {
            namespace fp = fn::propOS;
            TPropOS& prop = *r.veic->prop;
            prop.CNPJCPF = talvex::dfe::cnpjCpf(p, fp::CNPJ, fp::CPF);
            prop.TAF = texto(p, fp::TAF);
            prop.NroRegEstadual = texto(p, fp::NroRegEstadual);
            prop.xNome = texto(p, fp::xNome);
            prop.IE = texto(p, fp::IE);
            prop.UF = texto(p, fp::UF);
            L::codigo(p, fp::tpProp, RUVeDFeConversao::StrToTpProp, prop.tpProp);
        }
    }
    if (const TRUVeXmlNode* fr = filho(ANode, "infFretamento")) {
        L::codigo(fr, fn::infFretamento::tpFretamento, StrTotpFretamento, r.infFretamento->tpFretamento);
        r.infFretamento->dhViagem = L::instante(fr, fn::infFretamento::dhViagem);
    }
}

void TCTeXmlReader::LerInfCTeNormOS(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TInfCTeNorm& n = *FCTe->infCTeNorm;
    if (const TRUVeXmlNode* s = filho(ANode, "infServico")) {
        n.infServico->xDescServ = texto(s, fn::infServico::xDescServ);
        if (const TRUVeXmlNode* q = filho(s, "infQ"))
            n.infServico->qCarga = valor(q, fn::infServico::qCarga);
    }
    n.infDocRef->Clear();
    for (const TRUVeXmlNode* d : filhos(ANode, "infDocRef")) {
        namespace f = fn::infDocRef;
        TinfDocRefCollectionItem* item = n.infDocRef->New();
        item->nDoc = texto(d, f::nDoc);
        item->serie = texto(d, f::serie);
        item->subserie = texto(d, f::subserie);
        const QDate emi = L::data(d, f::dEmi);
        item->dEmi = emi.isValid() ? QDateTime(emi, QTime(0, 0)) : QDateTime();
        item->vDoc = valor(d, f::vDoc);
        item->chBPe = texto(d, f::chBPe);
    }
    n.seg->Clear();
    for (const TRUVeXmlNode* s : filhos(ANode, "seg")) {
        TSegCollectionItem* item = n.seg->New();
        L::codigo(s, fn::seg::respSeg, StrToTpRspSeg, item->respSeg);
        item->xSeg = texto(s, fn::seg::xSeg);
        item->nApol = texto(s, fn::seg::nApol);
    }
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
            TinfGTVeCompCollectionItem* comp = item->Comp->New();
            L::codigo(c, f::tpComp, StrTotpComp, comp->tpComp);
            comp->vComp = valor(c, f::vComp);
            comp->xComp = texto(c, f::xComp);
        }
    }
}

void TCTeXmlReader::LerInfCTeNorm(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TInfCTeNorm& n = *FCTe->infCTeNorm;
    if (const TRUVeXmlNode* c = filho(ANode, "infCarga")) {
        namespace f = fn::infCarga;
        TInfCarga& carga = *n.infCarga;
        carga.vCarga = valor(c, f::vCarga);
        carga.proPred = texto(c, f::proPred);
        carga.xOutCat = texto(c, f::xOutCat);
        carga.infQ->Clear();
        for (const TRUVeXmlNode* q : filhos(c, "infQ")) {
            TInfQCollectionItem* item = carga.infQ->New();
            L::codigo(q, fn::infQ::cUnid, RUVeDFeConversao::StrToUnidMed, item->cUnid);
            item->tpMed = texto(q, fn::infQ::tpMed);
            item->qCarga = valor(q, fn::infQ::qCarga);
        }
        carga.vCargaAverb = valor(c, f::vCargaAverb);
    }
    LerInfDoc(filho(ANode, "infDoc"), *n.infDoc);
    LerDocAnt(filho(ANode, "docAnt"), *n.docAnt);
    // Every modal group present is read, whatever ide's modal says.
    if (const TRUVeXmlNode* m = filho(ANode, "infModal"))
        LerRodo(filho(m, "rodo"));
    n.veicNovos->Clear();
    for (const TRUVeXmlNode* v : filhos(ANode, "veicNovos")) {
        namespace f = fn::veicNovos;
        TVeicNovosCollectionItem* item = n.veicNovos->New();
        item->chassi = texto(v, f::chassi);
        item->cCor = texto(v, f::cCor);
        item->xCor = texto(v, f::xCor);
        item->cMod = texto(v, f::cMod);
        item->vUnit = valor(v, f::vUnit);
        item->vFrete = valor(v, f::vFrete);
    }
    LerCobr(filho(ANode, "cobr"), *n.cobr);
    LerInfCteSub(filho(ANode, "infCteSub"), *n.infCteSub);
    if (const TRUVeXmlNode* g = filho(ANode, "infGlobalizado"))
        n.infGlobalizado->xObs = texto(g, fn::infGlobalizado::xObs);
    n.infServVinc->infCTeMultimodal->Clear();
    if (const TRUVeXmlNode* s = filho(ANode, "infServVinc"))
        for (const TRUVeXmlNode* m : filhos(s, "infCTeMultimodal"))
            n.infServVinc->infCTeMultimodal->New()->chCTeMultimodal =
                texto(m, fn::infCTeMultimodal::chCTeMultimodal);
}

} // namespace RUVeCTe
