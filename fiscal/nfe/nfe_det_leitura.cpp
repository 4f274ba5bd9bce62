// The item (det) and its product groups: reading.

#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "platform/base/convert_error.h"

using namespace RUVeNFeConversao;
using namespace talvex::dfe;
namespace f = talvex::nfe::campos;

// Adds one item to FNFe->Det for each call and fills it from the det element. The product, tax and
// observation parts are left to further methods, which get the new item and their own child node.
void TNFeXmlReader::LerDet(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    // Must come before the number is worked out, since the fallback below counts this entry too.
    TDetCollectionItem* item = FNFe->Det.New();
    // An item keeps the number its document gave it; one without the attribute takes its place.
    const QString numero = atributo(ANode, "nItem");
    // Without the attribute the third det becomes item 3, because Count already includes it. With
    // nItem="7" the first det stays item 7.
    const qint64 n = numero.isEmpty() ? FNFe->Det.Count() : inteiroDe(numero, QStringLiteral("nItem"));
    // The range is tested on the 64-bit value, before it is narrowed to int. Numbers such as 0 and
    // 1000 raise the error, which quotes the attribute's text.
    if (n < 1 || n > 999)
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em nItem: '%1' não é um número de item").arg(numero));
    item->Prod.nItem = int(n);
    item->infAdProd = texto(ANode, f::det::infAdProd);
    // An absent prod yields null, on which LerProd returns at once, so the product keeps its
    // initial values.
    LerProd(item, filho(ANode, "prod"));
    LerImposto(item, filho(ANode, "imposto"));
    // An optional group whose amount lies one level deeper than its percentage, in an IPI child.
    // Each level is tested on its own, so a group without IPI still gives pDevol.
    if (const TRUVeXmlNode* devol = filho(ANode, "impostoDevol")) {
        item->pDevol = talvex::dfe::valor(devol, f::impostoDevol::pDevol);
        if (const TRUVeXmlNode* ipi = filho(devol, "IPI"))
            item->vIPIDevol = talvex::dfe::valor(ipi, f::IPIDevol::vIPIDevol);
    }
    LerObsItem(item, filho(ANode, "obsItem"));
    item->vItem = talvex::dfe::valor(ANode, f::det::vItem);
    talvex::nfe::reforma::LerDFeReferenciado(item->DFeReferenciado, filho(ANode, "DFeReferenciado"));
}

// Both kinds of observation have the same shape, an xCampo attribute and a text element, so one
// lambda reads them and only the field description differs.
void TNFeXmlReader::LerObsItem(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    const auto ler = [](TobsItem& obs, const TRUVeXmlNode* no, const Campo& cTexto) {
        if (!no)
            return;
        // An absent attribute leaves xCampo as it was, while the text below is assigned whenever
        // the observation's node exists.
        if (const TRUVeXmlAttribute* campo = no->Attributes().Items(QStringLiteral("xCampo")))
            obs.xCampo = campo->Content();
        obs.xTexto = texto(no, cTexto);
    };
    ler(item->obsCont, filho(ANode, "obsCont"), f::obsCont::xTexto);
    ler(item->obsFisco, filho(ANode, "obsFisco"), f::obsFisco::xTexto);
}

// Fills the product in place, first the plain fields and then the groups. Repeated groups are
// passed on one node at a time to a method that appends one entry; single groups are passed on
// once, possibly as null.
void TNFeXmlReader::LerProd(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TProd& p = item->Prod;
    // The version comes from the reader, not from this node. Below 400 the fields guarded by it
    // keep their initial values even if the elements are there.
    const bool v400 = FVersao >= 400;
    bool ok = false;
    p.cProd = texto(ANode, f::prod::cProd);
    p.cEAN = texto(ANode, f::prod::cEAN);
    p.cBarra = texto(ANode, f::prod::cBarra);
    p.xProd = texto(ANode, f::prod::xProd);
    p.NCM = texto(ANode, f::prod::NCM);
    p.CEST = texto(ANode, f::prod::CEST);
    if (v400) {
        p.indEscala = StrToIndEscala(ok, texto(ANode, f::prod::indEscala));
        p.CNPJFab = texto(ANode, f::prod::CNPJFab);
        p.cBenef = texto(ANode, f::prod::cBenef);
        // Each gCred element becomes one entry, in document order.
        for (const TRUVeXmlNode* g : talvex::dfe::filhos(ANode, "gCred")) {
            TCredPresumidoCollectionItem* c = p.CredPresumido.New();
            c->cCredPresumido = texto(g, f::gCred::cCredPresumido);
            c->pCredPresumido = decimal(g, f::gCred::pCredPresumido);
            c->vCredPresumido = decimal(g, f::gCred::vCredPresumido);
        }
    }
    p.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(texto(ANode, f::prod::tpCredPresIBSZFM));
    p.EXTIPI = texto(ANode, f::prod::EXTIPI);
    p.CFOP = texto(ANode, f::prod::CFOP);
    p.uCom = texto(ANode, f::prod::uCom);
    p.qCom = talvex::dfe::valor(ANode, f::prod::qCom);
    // The unit prices use decimalExato where the other amounts use valor: going through a double
    // would lose digits that DecimalExato can hold.
    p.vUnCom = talvex::dfe::decimalExato(ANode, f::prod::vUnCom);
    p.vProd = talvex::dfe::valor(ANode, f::prod::vProd);
    p.cEANTrib = texto(ANode, f::prod::cEANTrib);
    p.cBarraTrib = texto(ANode, f::prod::cBarraTrib);
    p.uTrib = texto(ANode, f::prod::uTrib);
    p.qTrib = talvex::dfe::valor(ANode, f::prod::qTrib);
    p.vUnTrib = talvex::dfe::decimalExato(ANode, f::prod::vUnTrib);
    p.vFrete = talvex::dfe::valor(ANode, f::prod::vFrete);
    p.vSeg = talvex::dfe::valor(ANode, f::prod::vSeg);
    p.vDesc = talvex::dfe::valor(ANode, f::prod::vDesc);
    p.vOutro = talvex::dfe::valor(ANode, f::prod::vOutro);
    // Text the converter rejects means the item does not count towards the total. This differs
    // from the initial value in TProd, which does count, so a product that was read and one built
    // in code do not share a default.
    p.IndTot = StrToIndicadorTotal(ok, texto(ANode, f::prod::indTot));
    if (!ok)
        p.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe;
    // Compared with the texts the converter itself gives for yes and no, so the codes are not
    // repeated here. Text matching neither ends as tieNenhum, which keeps "not stated" apart from
    // "no".
    const QString usado = texto(ANode, f::prod::indBemMovelUsado);
    if (usado == IndicadorExToStr(TIndicadorEx::tieSim))
        p.indBemMovelUsado = TIndicadorEx::tieSim;
    else if (usado == IndicadorExToStr(TIndicadorEx::tieNao))
        p.indBemMovelUsado = TIndicadorEx::tieNao;
    else
        p.indBemMovelUsado = TIndicadorEx::tieNenhum;
    p.xPed = texto(ANode, f::prod::xPed);
    p.nItemPed = texto(ANode, f::prod::nItemPed);
    p.nRECOPI = texto(ANode, f::prod::nRECOPI);
    p.nFCI = texto(ANode, f::prod::nFCI);

    // These elements have no children, so the code is the node's own content, with surrounding
    // spaces removed.
    for (const TRUVeXmlNode* n : filhos(ANode, "NVE"))
        p.NVE.New()->NVE = n->Content().trimmed();
    // LerDI appends, so old entries have to go first or they would stay in front of the new ones.
    // The lists detExport, rastro, med and arma are treated the same way.
    p.DI.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "DI"))
        LerDI(item, n);
    p.detExport.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "detExport"))
        LerDetExport(item, n);
    p.rastro.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "rastro"))
        LerRastro(item, n);
    // Without a veicProd element the chassi of a new item stays empty, which the writer takes as
    // no vehicle.
    LerVeicProd(item, filho(ANode, "veicProd"));
    p.med.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "med"))
        LerMed(item, n);
    p.arma.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "arma"))
        LerArma(item, n);
    LerComb(item, filho(ANode, "comb"));
}

// Appends one import declaration with its additions. The list is emptied by LerProd, not here, as
// this runs once for each DI element.
void TNFeXmlReader::LerDI(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TDICollectionItem* di = item->Prod.DI.New();
    bool ok = false;
    di->nDi = texto(ANode, f::DI::nDI);
    di->dDi = data(ANode, f::DI::dDI);
    di->xLocDesemb = texto(ANode, f::DI::xLocDesemb);
    di->UFDesemb = texto(ANode, f::DI::UFDesemb);
    di->dDesemb = data(ANode, f::DI::dDesemb);
    // Read as numbers: an absent element is "0", no code, and so the table's first value.
    di->tpViaTransp = StrToTipoViaTransp(ok, QString::number(inteiro(ANode, f::DI::tpViaTransp)));
    di->vAFRMM = talvex::dfe::valor(ANode, f::DI::vAFRMM);
    // The number goes back to text because the converter takes text. What the converter returns is
    // kept without a look at ok, so the fallback is the converter's own.
    di->tpIntermedio = StrToTipoIntermedio(ok, QString::number(inteiro(ANode, f::DI::tpIntermedio)));
    // The document has either of two elements for this; both end in the one field.
    di->CNPJ = cnpjCpf(ANode, f::DI::CNPJ, f::DI::CPF);
    di->UFTerceiro = texto(ANode, f::DI::UFTerceiro);
    di->cExportador = texto(ANode, f::DI::cExportador);
    di->adi.Clear();
    for (const TRUVeXmlNode* n : talvex::dfe::filhos(ANode, "adi")) {
        TAdiCollectionItem* a = di->adi.New();
        a->nAdicao = inteiro(n, f::adi::nAdicao);
        // The model's name and the element's name differ by a letter here, so the two cannot be
        // matched by name.
        a->nSeqAdi = inteiro(n, f::adi::nSeqAdic);
        a->cFabricante = texto(n, f::adi::cFabricante);
        a->vDescDI = talvex::dfe::valor(n, f::adi::vDescDI);
        a->nDraw = texto(n, f::adi::nDraw);
    }
}

// Appends one export entry. Three of its four values come from the nested exportInd element.
void TNFeXmlReader::LerDetExport(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TdetExportCollectionItem* e = item->Prod.detExport.New();
    e->nDraw = texto(ANode, f::detExport::nDraw);
    // Without the element nRE and chNFe stay empty, and by that the writer later knows to leave
    // the group out.
    if (const TRUVeXmlNode* ind = filho(ANode, "exportInd")) {
        e->nRE = texto(ind, f::exportInd::nRE);
        e->chNFe = texto(ind, f::exportInd::chNFe);
        e->qExport = talvex::dfe::valor(ind, f::exportInd::qExport);
    }
}

// Appends one tracking entry; it does not look at the version, so a group found in an older
// document is kept in the model.
void TNFeXmlReader::LerRastro(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TRastroCollectionItem* r = item->Prod.rastro.New();
    r->nLote = texto(ANode, f::rastro::nLote);
    r->qLote = talvex::dfe::valor(ANode, f::rastro::qLote);
    r->dFab = data(ANode, f::rastro::dFab);
    r->dVal = data(ANode, f::rastro::dVal);
    r->cAgreg = texto(ANode, f::rastro::cAgreg);
}

// Overwrites the item's one vehicle group instead of appending. A null node returns before
// anything is touched.
void TNFeXmlReader::LerVeicProd(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TveicProd& v = item->Prod.veicProd;
    bool ok = false;
    // On rejected text the converter's result is replaced by the same value a new TveicProd starts
    // with, so a bad code and a missing one look alike afterwards.
    v.tpOP = StrTotpOP(ok, texto(ANode, f::veicProd::tpOp));
    if (!ok)
        v.tpOP = TDFeTipoOperacao::toVendaConcessionaria;
    v.chassi = texto(ANode, f::veicProd::chassi);
    v.cCor = texto(ANode, f::veicProd::cCor);
    v.xCor = texto(ANode, f::veicProd::xCor);
    v.pot = texto(ANode, f::veicProd::pot);
    v.Cilin = texto(ANode, f::veicProd::cilin);
    v.pesoL = texto(ANode, f::veicProd::pesoL);
    v.pesoB = texto(ANode, f::veicProd::pesoB);
    v.nSerie = texto(ANode, f::veicProd::nSerie);
    // Not converted to a number: CombDescricao does that itself and needs the original text for
    // codes it has no caption for.
    v.tpComb = texto(ANode, f::veicProd::tpComb);
    v.nMotor = texto(ANode, f::veicProd::nMotor);
    v.CMT = texto(ANode, f::veicProd::CMT);
    v.dist = texto(ANode, f::veicProd::dist);
    v.anoMod = inteiro(ANode, f::veicProd::anoMod);
    v.anoFab = inteiro(ANode, f::veicProd::anoFab);
    v.tpPint = texto(ANode, f::veicProd::tpPint);
    v.tpVeic = inteiro(ANode, f::veicProd::tpVeic);
    v.espVeic = inteiro(ANode, f::veicProd::espVeic);
    v.VIN = texto(ANode, f::veicProd::VIN);
    // The ok flag is used again; that works because the first conversion has been dealt with by
    // now.
    v.condVeic = StrToCondicaoVeiculo(ok, texto(ANode, f::veicProd::condVeic));
    if (!ok)
        v.condVeic = TDFeCondicaoVeiculo::cvAcabado;
    v.cMod = texto(ANode, f::veicProd::cMod);
    v.cCorDENATRAN = texto(ANode, f::veicProd::cCorDENATRAN);
    v.lota = inteiro(ANode, f::veicProd::lota);
    v.tpRest = inteiro(ANode, f::veicProd::tpRest);
}

// Reads the fields of both medicine layouts whatever the version. Those the document lacks are
// simply not found, and the writer later picks the set that fits its version.
void TNFeXmlReader::LerMed(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TMedCollectionItem* m = item->Prod.med.New();
    m->cProdANVISA = texto(ANode, f::med::cProdANVISA);
    m->xMotivoIsencao = texto(ANode, f::med::xMotivoIsencao);
    m->nLote = texto(ANode, f::med::nLote);
    m->qLote = talvex::dfe::valor(ANode, f::med::qLote);
    m->dFab = data(ANode, f::med::dFab);
    m->dVal = data(ANode, f::med::dVal);
    m->vPMC = talvex::dfe::valor(ANode, f::med::vPMC);
}

void TNFeXmlReader::LerArma(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TArmaCollectionItem* a = item->Prod.arma.New();
    bool ok = false;
    // The fallback taUsoPermitido equals the initial value of the class.
    a->tpArma = StrToTipoArma(ok, texto(ANode, f::arma::tpArma));
    if (!ok)
        a->tpArma = TDFeTipoArma::taUsoPermitido;
    a->nSerie = texto(ANode, f::arma::nSerie);
    a->nCano = texto(ANode, f::arma::nCano);
    a->descr = texto(ANode, f::arma::descr);
}

// Fills the item's one fuel group. The subgroups below are optional, and an absent one leaves its
// part of the model alone.
void TNFeXmlReader::LerComb(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TComb& c = item->Prod.comb;
    // The key of the group: if it ends as zero, the writer leaves out the whole fuel group,
    // however much of the rest was read.
    c.cProdANP = inteiro(ANode, f::comb::cProdANP);
    c.pMixGN = talvex::dfe::valor(ANode, f::comb::pMixGN);
    c.descANP = texto(ANode, f::comb::descANP);
    c.pGLP = talvex::dfe::valor(ANode, f::comb::pGLP);
    c.pGNn = talvex::dfe::valor(ANode, f::comb::pGNn);
    c.pGNi = talvex::dfe::valor(ANode, f::comb::pGNi);
    c.vPart = talvex::dfe::valor(ANode, f::comb::vPart);
    c.CODIF = texto(ANode, f::comb::CODIF);
    c.qTemp = talvex::dfe::valor(ANode, f::comb::qTemp);
    c.UFcons = texto(ANode, f::comb::UFCons);
    if (const TRUVeXmlNode* n = filho(ANode, "CIDE")) {
        c.CIDE.qBCProd = talvex::dfe::valor(n, f::CIDE::qBCProd);
        c.CIDE.vAliqProd = talvex::dfe::valor(n, f::CIDE::vAliqProd);
        c.CIDE.vCIDE = talvex::dfe::valor(n, f::CIDE::vCIDE);
    }
    // nBico matters most here, since the writer puts this group out only when it is above zero.
    if (const TRUVeXmlNode* n = filho(ANode, "encerrante")) {
        c.encerrante.nBico = inteiro(n, f::encerrante::nBico);
        c.encerrante.nBomba = inteiro(n, f::encerrante::nBomba);
        c.encerrante.nTanque = inteiro(n, f::encerrante::nTanque);
        c.encerrante.vEncIni = talvex::dfe::valor(n, f::encerrante::vEncIni);
        c.encerrante.vEncFin = talvex::dfe::valor(n, f::encerrante::vEncFin);
    }
    c.pBio = talvex::dfe::valor(ANode, f::comb::pBio);
    // Appends one origin per element; the shares in pOrig are taken as they come, with no check on
    // their sum.
    for (const TRUVeXmlNode* n : talvex::dfe::filhos(ANode, "origComb")) {
        TorigCombCollectionItem* o = c.origComb.New();
        bool ok = false;
        o->indImport = StrToindImport(ok, texto(n, f::origComb::indImport));
        if (!ok)
            o->indImport = TindImport::iiNacional;
        o->cUFOrig = inteiro(n, f::origComb::cUFOrig);
        o->pOrig = talvex::dfe::valor(n, f::origComb::pOrig);
    }
    // These groups are looked for at any version: their presence in the document decides, while
    // the writer goes by version and amounts.
    if (const TRUVeXmlNode* n = filho(ANode, "ICMSComb")) {
        c.ICMS.vBCICMS = talvex::dfe::valor(n, f::ICMSComb::vBCICMS);
        c.ICMS.vICMS = talvex::dfe::valor(n, f::ICMSComb::vICMS);
        c.ICMS.vBCICMSST = talvex::dfe::valor(n, f::ICMSComb::vBCICMSST);
        c.ICMS.vICMSST = talvex::dfe::valor(n, f::ICMSComb::vICMSST);
    }
    if (const TRUVeXmlNode* n = filho(ANode, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = talvex::dfe::valor(n, f::ICMSInter::vBCICMSSTDest);
        c.ICMSInter.vICMSSTDest = talvex::dfe::valor(n, f::ICMSInter::vICMSSTDest);
    }
    if (const TRUVeXmlNode* n = filho(ANode, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = talvex::dfe::valor(n, f::ICMSCons::vBCICMSSTCons);
        c.ICMSCons.vICMSSTCons = talvex::dfe::valor(n, f::ICMSCons::vICMSSTCons);
        // Kept apart from the state read into c.UFcons above, since each has its own element.
        c.ICMSCons.UFcons = texto(n, f::ICMSCons::UFCons);
    }
}
