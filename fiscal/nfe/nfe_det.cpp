#include "fiscal/nfe/nfe_det.h"

void TDICollectionItem::Assign(const TDICollectionItem& Source) {
    if (&Source == this)
        return;
    nDi = Source.nDi;
    dDi = Source.dDi;
    xLocDesemb = Source.xLocDesemb;
    UFDesemb = Source.UFDesemb;
    dDesemb = Source.dDesemb;
    tpViaTransp = Source.tpViaTransp;
    vAFRMM = Source.vAFRMM;
    tpIntermedio = Source.tpIntermedio;
    CNPJ = Source.CNPJ;
    UFTerceiro = Source.UFTerceiro;
    cExportador = Source.cExportador;
    adi.Assign(Source.adi);
}

QString TveicProd::CombDescricao() const {
    static const char* const descricoes[] = {"01 - ALCOOL",
                                             "02 - GASOLINA",
                                             "03 - DIESEL",
                                             "04 - GASOGENIO",
                                             "05 - GAS METANO",
                                             "06 - ELETRICO/FONTE INTERNA",
                                             "07 - ELETRICO/FONTE EXTERNA",
                                             "08 - GASOL/GAS NATURAL COMBUSTIVEL",
                                             "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
                                             "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
                                             "11 - VIDE/CAMPO/OBSERVACAO",
                                             "12 - ALCOOL/GAS NATURAL VEICULAR",
                                             "13 - GASOLINA/GAS NATURAL VEICULAR",
                                             "14 - DIESEL/GAS NATURAL VEICULAR",
                                             "15 - GAS NATURAL VEICULAR",
                                             "16 - ALCOOL/GASOLINA",
                                             "17 - GASOLINA/ALCOOL/GAS NATURAL",
                                             "18 - GASOLINA/ELETRICO"};
    bool ok = false;
    const int codigo = tpComb.trimmed().toInt(&ok);
    if (ok && codigo >= 1 && codigo <= 18)
        return QString::fromUtf8(descricoes[codigo - 1]);
    return tpComb;
}

void TComb::Assign(const TComb& Source) {
    if (&Source == this)
        return;
    cProdANP = Source.cProdANP;
    pMixGN = Source.pMixGN;
    descANP = Source.descANP;
    pGLP = Source.pGLP;
    pGNn = Source.pGNn;
    pGNi = Source.pGNi;
    vPart = Source.vPart;
    CODIF = Source.CODIF;
    qTemp = Source.qTemp;
    UFcons = Source.UFcons;
    CIDE.Assign(Source.CIDE);
    ICMS.Assign(Source.ICMS);
    ICMSInter.Assign(Source.ICMSInter);
    ICMSCons.Assign(Source.ICMSCons);
    encerrante.Assign(Source.encerrante);
    pBio = Source.pBio;
    origComb.Assign(Source.origComb);
}

void TProd::Assign(const TProd& Source) {
    if (&Source == this)
        return;
    cProd = Source.cProd;
    nItem = Source.nItem;
    cEAN = Source.cEAN;
    cBarra = Source.cBarra;
    xProd = Source.xProd;
    NCM = Source.NCM;
    NVE.Assign(Source.NVE);
    EXTIPI = Source.EXTIPI;
    CFOP = Source.CFOP;
    uCom = Source.uCom;
    qCom = Source.qCom;
    vUnCom = Source.vUnCom;
    vProd = Source.vProd;
    cEANTrib = Source.cEANTrib;
    cBarraTrib = Source.cBarraTrib;
    uTrib = Source.uTrib;
    qTrib = Source.qTrib;
    vUnTrib = Source.vUnTrib;
    vFrete = Source.vFrete;
    vSeg = Source.vSeg;
    vDesc = Source.vDesc;
    vOutro = Source.vOutro;
    IndTot = Source.IndTot;
    DI.Assign(Source.DI);
    xPed = Source.xPed;
    nItemPed = Source.nItemPed;
    detExport.Assign(Source.detExport);
    rastro.Assign(Source.rastro);
    veicProd.Assign(Source.veicProd);
    med.Assign(Source.med);
    arma.Assign(Source.arma);
    comb.Assign(Source.comb);
    nRECOPI = Source.nRECOPI;
    nFCI = Source.nFCI;
    CEST = Source.CEST;
    indEscala = Source.indEscala;
    CNPJFab = Source.CNPJFab;
    cBenef = Source.cBenef;
    CredPresumido.Assign(Source.CredPresumido);
    indBemMovelUsado = Source.indBemMovelUsado;
    tpCredPresIBSZFM = Source.tpCredPresIBSZFM;
}

void TDetCollectionItem::Assign(const TDetCollectionItem& Source) {
    if (&Source == this)
        return;
    Prod.Assign(Source.Prod);
    Imposto.Assign(Source.Imposto);
    pDevol = Source.pDevol;
    vIPIDevol = Source.vIPIDevol;
    infAdProd = Source.infAdProd;
    vItem = Source.vItem;
    DFeReferenciado.Assign(Source.DFeReferenciado);
    obsCont.Assign(Source.obsCont);
    obsFisco.Assign(Source.obsFisco);
}
