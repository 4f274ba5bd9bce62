// The simplified CT-e's own groups: the legs of the service (det) with their components, carried NF-e and
// previous transport documents, its modal (road, air or water) and the totals. Writing and reading.

#include "fiscal/cte/campos_simp.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fs = talvex::cte::campos;
using talvex::dfe::GrupoWriter;
namespace U = RUVeDFeUtil;

TCTeXmlWriter::Nodes TCTeXmlWriter::GerarDet() {
    const TdetCollection& l = *FCTe->det;
    Nodes r;
    for (int i = 0; i < l.Count(); ++i) {
        namespace f = fs::det;
        const TdetCollectionItem& d = *l[i];
        GrupoWriter g(*this, QStringLiteral("det"));
        g.no()->SetAttribute(QStringLiteral("nItem"), QString::number(i + 1));
        g.municipio(f::cMunIni, d.cMunIni);
        g.campo(f::xMunIni, d.xMunIni);
        g.municipio(f::cMunFim, d.cMunFim);
        g.campo(f::xMunFim, d.xMunFim);
        g.campo(f::vPrest, d.vPrest);
        g.campo(f::vRec, d.vRec);
        g.anexar(GerarComp(*d.Comp));
        g.anexar(GerarInfNFe(*d.infNFe));
        const TinfDocAntCollection& ant = *d.infdocAnt;
        for (int j = 0; j < ant.Count(); ++j) {
            namespace fa = fs::infDocAntSimp;
            const TinfDocAntCollectionItem& a = *ant[j];
            GrupoWriter item(*this, QStringLiteral("infDocAnt"));
            gerarChave(item, fa::chCTe, a.chCTe);
            item.campo(fa::tpPrest, tpPrestToStr(a.tpPrest));
            const TinfNFeTranspParcialCollection& parc = *a.infNFeTranspParcial;
            for (int k = 0; k < parc.Count(); ++k) {
                GrupoWriter p(*this, QStringLiteral("infNFeTranspParcial"));
                gerarChave(p, fs::infNFeTranspParcial::chNFe, parc[k]->chNFe);
                item.anexar(p.fechar());
            }
            limite(parc.Count(), 999, "#351", "infNFeTranspParcial",
                   QStringLiteral("Documentos de transporte anterior"));
            g.anexar(item.fechar());
        }
        limite(ant.Count(), 990, "#345", "infDocAnt", QStringLiteral("Documentos anteriores"));
        r.push_back(g.fechar());
    }
    limite(l.Count(), 999, "#148", "det");
    return r;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfModalSimp() {
    const TinfModal& m = *FCTe->infModal;
    Node modal = CreateElement(QStringLiteral("infModal"));
    modal->SetAttribute(QStringLiteral("versaoModal"), versaoTexto());
    // The simplified CT-e goes by road, air or water; another modal leaves the holder empty.
    switch (FCTe->ide->modal) {
    case TModal::mdRodoviario:
        modal->AppendChild(GerarRodo(*m.rodo));
        break;
    case TModal::mdAereo:
        modal->AppendChild(GerarAereo(*m.aereo));
        break;
    case TModal::mdAquaviario:
        modal->AppendChild(GerarAquav(*m.aquav));
        break;
    default:
        break;
    }
    return modal;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarTotal() {
    GrupoWriter g(*this, QStringLiteral("total"));
    g.campo(fs::total::vTPrest, FCTe->total->vTPrest);
    g.campo(fs::total::vTRec, FCTe->total->vTRec);
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::texto;

void TCTeXmlReader::LerDet(const TRUVeXmlNode* AInfCte) {
    TdetCollection& l = *FCTe->det;
    l.Clear();
    for (const TRUVeXmlNode* n : filhos(AInfCte, "det")) {
        namespace f = fs::det;
        TdetCollectionItem* d = l.New();
        d->cMunIni = talvex::dfe::inteiro(n, f::cMunIni);
        d->xMunIni = texto(n, f::xMunIni);
        d->cMunFim = talvex::dfe::inteiro(n, f::cMunFim);
        d->xMunFim = texto(n, f::xMunFim);
        d->vPrest = L::valor(n, f::vPrest);
        d->vRec = L::valor(n, f::vRec);
        LerComp(n, *d->Comp);
        LerInfNFe(n, *d->infNFe);
        d->infdocAnt->Clear();
        for (const TRUVeXmlNode* a : filhos(n, "infDocAnt")) {
            namespace fa = fs::infDocAntSimp;
            TinfDocAntCollectionItem* item = d->infdocAnt->New();
            item->chCTe = texto(a, fa::chCTe);
            L::codigo(a, fa::tpPrest, StrTotpPrest, item->tpPrest);
            for (const TRUVeXmlNode* p : filhos(a, "infNFeTranspParcial"))
                item->infNFeTranspParcial->New()->chNFe = texto(p, fs::infNFeTranspParcial::chNFe);
        }
    }
}

void TCTeXmlReader::LerInfModalSimp(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TinfModal& m = *FCTe->infModal;
    LerRodo(filho(ANode, "rodo"), *m.rodo);
    LerAereo(filho(ANode, "aereo"), *m.aereo);
    LerAquav(filho(ANode, "aquav"), *m.aquav);
}

void TCTeXmlReader::LerTotal(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    FCTe->total->vTPrest = L::valor(ANode, fs::total::vTPrest);
    FCTe->total->vTRec = L::valor(ANode, fs::total::vTRec);
}

} // namespace RUVeCTe
