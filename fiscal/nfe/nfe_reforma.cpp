// The tax-reform group models.

#include "fiscal/nfe/nfe_reforma.h"

// Copies member by member, with each nested group copied through its own Assign. A member added to
// the type must be added here too, or the target keeps its old value.
void TgIBSUF::Assign(const TgIBSUF& Source) {
    pIBSUF = Source.pIBSUF;
    gDif.Assign(Source.gDif);
    gDevTrib.Assign(Source.gDevTrib);
    gRed.Assign(Source.gRed);
    vIBSUF = Source.vIBSUF;
}

void TgIBSMun::Assign(const TgIBSMun& Source) {
    pIBSMun = Source.pIBSMun;
    gDif.Assign(Source.gDif);
    gDevTrib.Assign(Source.gDevTrib);
    gRed.Assign(Source.gRed);
    vIBSMun = Source.vIBSMun;
}

void TgCBS::Assign(const TgCBS& Source) {
    pCBS = Source.pCBS;
    gDif.Assign(Source.gDif);
    gDevTrib.Assign(Source.gDevTrib);
    gRed.Assign(Source.gRed);
    vCBS = Source.vCBS;
}

// vIBS is copied as it stands and not rebuilt from the state and municipal shares, so a source
// whose total differs from their sum stays that way in the copy.
void TgIBSCBS::Assign(const TgIBSCBS& Source) {
    vBC = Source.vBC;
    gIBSUF.Assign(Source.gIBSUF);
    gIBSMun.Assign(Source.gIBSMun);
    vIBS = Source.vIBS;
    gCBS.Assign(Source.gCBS);
    gTribRegular.Assign(Source.gTribRegular);
    gTribCompraGov.Assign(Source.gTribCompraGov);
}

// Copies all the special groups whatever the CST is; choosing which of them belong to the code is
// left to the writer, GerarIBSCBS.
void TIBSCBS::Assign(const TIBSCBS& Source) {
    CST = Source.CST;
    cClassTrib = Source.cClassTrib;
    indDoacao = Source.indDoacao;
    gIBSCBS.Assign(Source.gIBSCBS);
    gIBSCBSMono.Assign(Source.gIBSCBSMono);
    gTransfCred.Assign(Source.gTransfCred);
    gAjusteCompet.Assign(Source.gAjusteCompet);
    gEstornoCred.Assign(Source.gEstornoCred);
    gCredPresOper.Assign(Source.gCredPresOper);
    gCredPresIBSZFM.Assign(Source.gCredPresIBSZFM);
}

void TgIBSCBSMono::Assign(const TgIBSCBSMono& Source) {
    gMonoPadrao.Assign(Source.gMonoPadrao);
    gMonoReten.Assign(Source.gMonoReten);
    gMonoRet.Assign(Source.gMonoRet);
    gMonoDif.Assign(Source.gMonoDif);
    vTotIBSMonoItem = Source.vTotIBSMonoItem;
    vTotCBSMonoItem = Source.vTotCBSMonoItem;
}

void TgCredPresOper::Assign(const TgCredPresOper& Source) {
    vBCCredPres = Source.vBCCredPres;
    cCredPres = Source.cCredPres;
    gIBSCredPres.Assign(Source.gIBSCredPres);
    gCBSCredPres.Assign(Source.gCBSCredPres);
}

void TgIBSTot::Assign(const TgIBSTot& Source) {
    gIBSUFTot.Assign(Source.gIBSUFTot);
    gIBSMunTot.Assign(Source.gIBSMunTot);
    vIBS = Source.vIBS;
    vCredPres = Source.vCredPres;
    vCredPresCondSus = Source.vCredPresCondSus;
}

// The document totals follow the same rule: amounts are taken over from the source, and nothing is
// recalculated or checked against the groups below.
void TIBSCBSTot::Assign(const TIBSCBSTot& Source) {
    vBCIBSCBS = Source.vBCIBSCBS;
    gIBS.Assign(Source.gIBS);
    gCBS.Assign(Source.gCBS);
    gMono.Assign(Source.gMono);
    gEstornoCred.Assign(Source.gEstornoCred);
}
