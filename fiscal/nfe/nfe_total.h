#pragma once

// Document totals (total): ICMS, ISSQN and retained taxes. The model only holds what the caller filled;
// nothing here sums the items.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfe/nfe_reforma.h"
#include "platform/base/currency.h"

#include <QDate>

class TICMSTot {
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
    Currency vICMSMono;
    Currency vICMSMonoReten;
    Currency vICMSMonoRet;
    Currency qBCMono;
    Currency qBCMonoReten;
    Currency qBCMonoRet;

    void Assign(const TICMSTot& Source) { *this = Source; }
};

class TISSQNtot {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    QDate dCompet;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    // No regime until one is given, so that a document read back (absent element) writes the same again.
    TRegTribISSQN cRegTrib = TRegTribISSQN::RTISSNenhum;

    void Assign(const TISSQNtot& Source) { *this = Source; }
};

class TretTrib {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;

    void Assign(const TretTrib& Source) { *this = Source; }
};

class TTotal {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    double vNFTot = 0; // including the taxes charged on top

    void Assign(const TTotal& Source) { *this = Source; }
};
