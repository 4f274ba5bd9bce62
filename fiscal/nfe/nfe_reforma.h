#pragma once

// The consumption-tax reform groups of an NF-e item: IBS (state and municipal shares) and CBS. Every
// group holds values only, so Assign is a plain copy.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/ibscbs_comum.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <QDate>

#include <QString>
#include <memory>

using TgIBSUF = talvex::dfe::ibscbs::GrupoIBSUF<talvex::dfe::modelo::Membro>;
using TgIBSMun = talvex::dfe::ibscbs::GrupoIBSMun<talvex::dfe::modelo::Membro>;
using TgCBS = talvex::dfe::ibscbs::GrupoCBS<talvex::dfe::modelo::Membro>;
using TgIBSCBS = talvex::dfe::ibscbs::GrupoIBSCBS<talvex::dfe::modelo::Membro, TgIBSUF, TgIBSMun>;

class TgMonoPadrao {
public:
    double qBCMono = 0;
    double adRemIBS = 0;
    double adRemCBS = 0;
    double vIBSMono = 0;
    double vCBSMono = 0;
    void Assign(const TgMonoPadrao& Source) { *this = Source; }
};

class TgMonoReten {
public:
    double qBCMonoReten = 0;
    double adRemIBSReten = 0;
    double vIBSMonoReten = 0;
    double adRemCBSReten = 0;
    double vCBSMonoReten = 0;
    void Assign(const TgMonoReten& Source) { *this = Source; }
};

class TgMonoRet {
public:
    double qBCMonoRet = 0;
    double adRemIBSRet = 0;
    double vIBSMonoRet = 0;
    double adRemCBSRet = 0;
    double vCBSMonoRet = 0;
    void Assign(const TgMonoRet& Source) { *this = Source; }
};

class TgMonoDif {
public:
    double pDifIBS = 0;
    double vIBSMonoDif = 0;
    double pDifCBS = 0;
    double vCBSMonoDif = 0;
    void Assign(const TgMonoDif& Source) { *this = Source; }
};

class TgIBSCBSMono {
public:
    TgMonoPadrao gMonoPadrao;
    TgMonoReten gMonoReten;
    TgMonoRet gMonoRet;
    TgMonoDif gMonoDif;
    double vTotIBSMonoItem = 0;
    double vTotCBSMonoItem = 0;
    void Assign(const TgIBSCBSMono& Source) { *this = Source; }
};

class TgTransfCred {
public:
    double vIBS = 0;
    double vCBS = 0;
    void Assign(const TgTransfCred& Source) { *this = Source; }
};

class TgAjusteCompet {
public:
    QDate competApur; // only year and month count
    double vIBS = 0;
    double vCBS = 0;
    void Assign(const TgAjusteCompet& Source) { *this = Source; }
};

class TgIBSCBSCredPres {
public:
    double pCredPres = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
    void Assign(const TgIBSCBSCredPres& Source) { *this = Source; }
};

class TgCredPresOper {
public:
    double vBCCredPres = 0;
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    TgIBSCBSCredPres gIBSCredPres;
    TgIBSCBSCredPres gCBSCredPres;
    void Assign(const TgCredPresOper& Source) { *this = Source; }
};

class TCredPresIBSZFM {
public:
    QDate competApur;
    RUVeNFeConversao::TTpCredPresIBSZFM tpCredPresIBSZFM = RUVeNFeConversao::TTpCredPresIBSZFM::tcpNenhum;
    double vCredPresIBSZFM = 0;
    void Assign(const TCredPresIBSZFM& Source) { *this = Source; }
};

class TIBSCBS {
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum; // cstNenhum: no group
    QString cClassTrib;
    TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
    void Assign(const TIBSCBS& Source) { *this = Source; }
};

// Selective tax of the item: read, never written.
class TgIS {
public:
    QString CSTIS;
    QString cClassTribIS;
    double vBCIS = 0;
    double pIS = 0;
    double pISEspec = 0;
    QString uTrib;
    double qTrib = 0;
    double vIS = 0;
    void Assign(const TgIS& Source) { *this = Source; }
};

// Selective-tax total.
class TISTot {
public:
    double vIS = 0;
    void Assign(const TISTot& Source) { *this = Source; }
};

class TgIBSUFTot {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSUF = 0;
    void Assign(const TgIBSUFTot& Source) { *this = Source; }
};

class TgIBSMunTot {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSMun = 0;
    void Assign(const TgIBSMunTot& Source) { *this = Source; }
};

class TgIBSTot {
public:
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    double vIBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
    void Assign(const TgIBSTot& Source) { *this = Source; }
};

class TgCBSTot {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vCBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
    void Assign(const TgCBSTot& Source) { *this = Source; }
};

class TgMono {
public:
    double vIBSMono = 0;
    double vCBSMono = 0;
    double vIBSMonoReten = 0;
    double vCBSMonoReten = 0;
    double vIBSMonoRet = 0;
    double vCBSMonoRet = 0;
    void Assign(const TgMono& Source) { *this = Source; }
};

// The document's IBS/CBS totals; the caller fills them, nothing here sums the items.
class TIBSCBSTot {
public:
    double vBCIBSCBS = 0;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMono gMono;
    TgEstornoCred gEstornoCred;
    void Assign(const TIBSCBSTot& Source) { *this = Source; }
};

// The fiscal document an item refers to.
class TDFeReferenciado {
public:
    QString chaveAcesso;
    int nItem = 0; // item number in that document; zero is not written
    void Assign(const TDFeReferenciado& Source) { *this = Source; }
};

class TTotal;
class TNFeXmlWriter;
class TRUVeXmlNode;
class TNFe;

// Writing and reading of the groups, called from the imposto writer and reader of the item.
namespace talvex::nfe::reforma {
using Node = std::unique_ptr<TRUVeXmlNode>;
// Nothing when the item has no code or no classification.
Node GerarIS(TNFeXmlWriter& w, const TgIS& g);
Node GerarISTot(TNFeXmlWriter& w, const TISTot& t);
// Fills the group from the IBSCBS child of imposto; an absent group leaves the object as it was.
void LerIBSCBS(TIBSCBS& g, const TRUVeXmlNode* ANode);
void LerIS(TgIS& g, const TRUVeXmlNode* ANode);
// Nothing when the key is blank.
Node GerarDFeReferenciado(TNFeXmlWriter& w, const TDFeReferenciado& ref);
void LerDFeReferenciado(TDFeReferenciado& ref, const TRUVeXmlNode* ANode);
// ISTot and IBSCBSTot from the children of total.
void LerTotais(TTotal& total, const TRUVeXmlNode* ANode);
} // namespace talvex::nfe::reforma
