#pragma once

// Taxes of a CT-e: ICMS in its seven groups, the interstate destination share, the federal taxes and the
// tax-reform group (IBS and CBS).

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/cte_grupo.h"
#include "fiscal/dfe/ibscbs_comum.h"
#include "fiscal/dfe/modelo_selecao.h"
#include "platform/base/currency.h"

#include <QString>

namespace RUVeCTe {

// The CST each group stands for is what a reader or the caller puts there; a fresh group holds cstVazio.
class TGrupoICMS {
    friend bool operator==(const TGrupoICMS&, const TGrupoICMS&) = default;

public:
    TCSTIcms CST = TCSTIcms::cstVazio;
};

// What the groups that may carry relieved ICMS end with: its value and the benefit code.
class TICMSDesonerado : public TGrupoICMS {
    friend bool operator==(const TICMSDesonerado&, const TICMSDesonerado&) = default;

public:
    double vICMSDeson = 0;
    QString cBenef;
};

class TCST00 : public TGrupoICMS {
    friend bool operator==(const TCST00&, const TCST00&) = default;

public:
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
};

class TCST20 : public TICMSDesonerado {
    friend bool operator==(const TCST20&, const TCST20&) = default;

public:
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
};

// CST 40, 41 and 51.
class TCST45 : public TICMSDesonerado {
    friend bool operator==(const TCST45&, const TCST45&) = default;
};

class TCST60 : public TICMSDesonerado {
    friend bool operator==(const TCST60&, const TCST60&) = default;

public:
    Currency vBCSTRet;
    Currency vICMSSTRet;
    Currency pICMSSTRet;
    Currency vCred;
};

// CST 90: CST 20's fields and the credit.
class TCST90 : public TCST20 {
    friend bool operator==(const TCST90&, const TCST90&) = default;

public:
    Currency vCred;
};

class TICMSOutraUF : public TICMSDesonerado {
    friend bool operator==(const TICMSOutraUF&, const TICMSOutraUF&) = default;

public:
    Currency pRedBCOutraUF;
    Currency vBCOutraUF;
    Currency pICMSOutraUF;
    Currency vICMSOutraUF;
};

class TICMSSN : public TGrupoICMS {
    friend bool operator==(const TICMSSN&, const TICMSSN&) = default;

public:
    int indSN = 0;
};

// The group SituTrib designates.
enum class TICMSGrupo : std::uint8_t {
    igNenhum,
    igICMS00,
    igICMS20,
    igICMS45,
    igICMS60,
    igICMS90,
    igICMSOutraUF,
    igICMSSN
};

class TICMS {
    friend bool operator==(const TICMS&, const TICMS&) = default;

public:
    TCSTIcms SituTrib = TCSTIcms::cstVazio;
    Grupo<TCST00> ICMS00;
    Grupo<TCST20> ICMS20;
    Grupo<TCST45> ICMS45;
    Grupo<TCST60> ICMS60;
    Grupo<TCST90> ICMS90;
    Grupo<TICMSOutraUF> ICMSOutraUF;
    Grupo<TICMSSN> ICMSSN;

    TICMSGrupo GrupoSelecionado() const {
        using C = TCSTIcms;
        using G = TICMSGrupo;
        static constexpr talvex::dfe::modelo::Selecao<C, G> grupos[] = {
            {C::cst00, G::igICMS00},    {C::cst20, G::igICMS20},
            {C::cst40, G::igICMS45},    {C::cst41, G::igICMS45},
            {C::cst51, G::igICMS45},    {C::cst60, G::igICMS60},
            {C::cst90, G::igICMS90},    {C::cstICMSOutraUF, G::igICMSOutraUF},
            {C::cstICMSSN, G::igICMSSN}};
        return talvex::dfe::modelo::selecionar(SituTrib, grupos, G::igNenhum);
    }
};

// Interstate destination share.
class TICMSUFFim {
    friend bool operator==(const TICMSUFFim&, const TICMSUFFim&) = default;

public:
    Currency vBCUFFim;
    Currency pFCPUFFim;
    Currency pICMSUFFim;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFFim;
    Currency vICMSUFFim;
    Currency vICMSUFIni;
};

class TinfTribFed {
    friend bool operator==(const TinfTribFed&, const TinfTribFed&) = default;

public:
    Currency vPIS;
    Currency vCOFINS;
    Currency vIR;
    Currency vINSS;
    Currency vCSLL;
};

// The state and the municipal IBS group carry the same fields.
using TgIBSUFValores = talvex::dfe::ibscbs::GrupoIBS<Grupo>;
using TgIBSMunValores = talvex::dfe::ibscbs::GrupoIBS<Grupo>;
using TgCBSValores = talvex::dfe::ibscbs::GrupoCBS<Grupo>;
using TgIBSCBS = talvex::dfe::ibscbs::GrupoIBSCBS<Grupo, TgIBSUFValores, TgIBSMunValores>;

class TIBSCBS {
    friend bool operator==(const TIBSCBS&, const TIBSCBS&) = default;

public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
    QString cClassTrib;
    TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
    Grupo<TgIBSCBS> gIBSCBS;
    Grupo<TgEstornoCred> gEstornoCred;
};

class TImp {
    friend bool operator==(const TImp&, const TImp&) = default;

public:
    Grupo<TICMS> ICMS;
    Currency vTotTrib;
    QString infAdFisco;
    Grupo<TICMSUFFim> ICMSUFFim;
    Grupo<TinfTribFed> infTribFed;
    Grupo<TIBSCBS> IBSCBS;
    double vTotDFe = 0;
};

} // namespace RUVeCTe
