#pragma once

// The consumption-tax reform groups of an NF-e item: IBS (state and municipal shares) and CBS.

#include "fiscal/dfe/conversao.h"

#include <QString>
#include <memory>

class TgDif {
public:
    double pDif = 0;
    double vDif = 0;
    void Assign(const TgDif& Source) { *this = Source; }
};

class TgDevTrib {
public:
    double vDevTrib = 0;
    void Assign(const TgDevTrib& Source) { *this = Source; }
};

class TgRed {
public:
    double pRedAliq = 0;
    double pAliqEfet = 0;
    void Assign(const TgRed& Source) { *this = Source; }
};

class TgIBSUF {
public:
    double pIBSUF = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSUF = 0;
    void Assign(const TgIBSUF& Source);
};

class TgIBSMun {
public:
    double pIBSMun = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSMun = 0;
    void Assign(const TgIBSMun& Source);
};

class TgCBS {
public:
    double pCBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vCBS = 0;
    void Assign(const TgCBS& Source);
};

class TgTribRegular {
public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    QString cClassTribReg;
    double pAliqEfetRegIBSUF = 0;
    double vTribRegIBSUF = 0;
    double pAliqEfetRegIBSMun = 0;
    double vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;
    void Assign(const TgTribRegular& Source) { *this = Source; }
};

class TgTribCompraGov {
public:
    double pAliqIBSUF = 0;
    double vTribIBSUF = 0;
    double pAliqIBSMun = 0;
    double vTribIBSMun = 0;
    double pAliqCBS = 0;
    double vTribCBS = 0;
    void Assign(const TgTribCompraGov& Source) { *this = Source; }
};

class TgIBSCBS {
public:
    double vBC = 0;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    double vIBS = 0;
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
    void Assign(const TgIBSCBS& Source);
};

class TIBSCBS {
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum; // cstNenhum: no group
    QString cClassTrib;
    TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
    TgIBSCBS gIBSCBS;
    void Assign(const TIBSCBS& Source);
};

class TNFeXmlWriter;
class TRUVeXmlNode;
class TNFe;

// Writing and reading of the groups, called from the imposto writer and reader of the item.
namespace nfe_reforma {
using Node = std::unique_ptr<TRUVeXmlNode>;
// Nothing when the item has no code or no classification.
Node GerarIBSCBS(TNFeXmlWriter& w, int i);
// Fills the group from the IBSCBS child of imposto; an absent group leaves the object as it was.
void LerIBSCBS(TIBSCBS& g, const TRUVeXmlNode* ANode);
} // namespace nfe_reforma
