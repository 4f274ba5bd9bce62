#pragma once

// The item taxes besides ICMS: IPI, import tax, PIS, COFINS and their tax-substitution groups, and ISSQN.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QString>
#include <memory>

class TIPI {
public:
    QString clEnq; // written only below layout 4.00
    QString CNPJProd;
    QString cSelo;
    qint64 qSelo = 0; // up to twelve digits
    QString cEnq;     // an empty code is written, and kept, as "999"
    RUVeNFeConversao::TDFeCstIpi CST = RUVeNFeConversao::TDFeCstIpi::ipi00;
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;

    void Assign(const TIPI& Source) { *this = Source; }
};

class TII {
public:
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;

    void Assign(const TII& Source) { *this = Source; }
};

class TPIS {
public:
    TCSTPis CST = TCSTPis::pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;

    void Assign(const TPIS& Source) { *this = Source; }
};

class TPISST {
public:
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    RUVeNFeConversao::TIndSomaPISST indSomaPISST = RUVeNFeConversao::TIndSomaPISST::ispNenhum;

    void Assign(const TPISST& Source) { *this = Source; }
};

class TCOFINS {
public:
    TCSTCofins CST = TCSTCofins::cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd; // model only
    Currency vAliqProd;
    Currency qBCProd;

    void Assign(const TCOFINS& Source) { *this = Source; }
};

class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    RUVeNFeConversao::TIndSomaCOFINSST indSomaCOFINSST = RUVeNFeConversao::TIndSomaCOFINSST::iscNenhum;

    void Assign(const TCOFINSST& Source) { *this = Source; }
};

class TISSQN {
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    // Written only for layouts 2.00 to below 3.00; a filled value also sends the item down the service path.
    RUVeNFeConversao::TDFeISSQNcSitTrib cSitTrib = RUVeNFeConversao::TDFeISSQNcSitTrib::ISSQNcSitTribVazio;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    RUVeNFeConversao::TDFeindISSRet indISSRet = RUVeNFeConversao::TDFeindISSRet::iirSim; // model only
    Currency vISSRet;
    RUVeNFeConversao::TDFeindISS indISS = RUVeNFeConversao::TDFeindISS::iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TindIncentivo indIncentivo = TindIncentivo::iiSim;

    void Assign(const TISSQN& Source) { *this = Source; }
};

class TRUVeXmlNode;
class TImposto;
class TNFe;

// Reading of these groups, called from the imposto reader of the item; TNFeXmlWriter's members write them.
namespace talvex::nfe::imposto_outros {
// Whether the item's imposto takes the service path (ISSQN in place of ICMS and II).
bool CaminhoServico(const TNFe& n, int i, int versao);
// Fills the groups from the children of imposto; an absent group leaves its object as it was.
void Ler(const TNFe& n, TImposto& imp, const TRUVeXmlNode* imposto);
} // namespace talvex::nfe::imposto_outros
