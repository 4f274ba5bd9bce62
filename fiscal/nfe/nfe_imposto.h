/*
 * Holds the tax data of one invoice item as plain values. A top object gathers one object per tax,
 * and the reader of the item fills those objects in place. The ICMS data is flat: one set of
 * fields serves all the ICMS groups, and the CST, with the layout version for one of the repass
 * codes, decides the group name used in the XML. Copies start at the top object and go down
 * through each tax's Assign.
 */
#pragma once

// The taxes of an NF-e item (imposto): the ICMS shared by every ICMS group and the ICMS due to the state of
// destination.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_imposto_outros.h"
#include "fiscal/nfe/nfe_reforma.h"
#include "platform/base/currency.h"

#include <QString>

class TICMS {
public:
    TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
    // Finer than the two-digit code of the XML: cstPart10 and cstRep41, for example, share the
    // codes 10 and 41 with cst10 and cst41, and only the group name tells them apart.
    TCSTIcms CST = TCSTIcms::cstVazio;
    TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
    // A new object starts with a real code here, while reading a group without modBC stores
    // dbiNenhum.
    RUVeNFeConversao::TDFeDeterminacaoBaseIcms modBC =
        RUVeNFeConversao::TDFeDeterminacaoBaseIcms::dbiMargemValorAgregado;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    RUVeNFeConversao::TDFeDeterminacaoBaseIcmsST modBCST =
        RUVeNFeConversao::TDFeDeterminacaoBaseIcmsST::dbisPrecoTabelado;
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    RUVeNFeConversao::TDFeMotivoDesoneracaoICMS motDesICMS =
        RUVeNFeConversao::TDFeMotivoDesoneracaoICMS::mdiTaxi;
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    Currency vICMSSTDeson;
    RUVeNFeConversao::TDFeMotivoDesoneracaoICMS motDesICMSST =
        RUVeNFeConversao::TDFeMotivoDesoneracaoICMS::mdiTaxi;
    Currency pFCPDif;
    Currency vFCPDif;
    Currency vFCPEfet;
    Currency adRemICMS;
    Currency vICMSMono;
    Currency qBCMono;
    Currency adRemICMSReten;
    Currency vICMSMonoReten;
    Currency qBCMonoReten;
    Currency pRedAdRem;
    // Reading sets this only along with a filled pRedAdRem.
    RUVeNFeConversao::TmotRedAdRem motRedAdRem = RUVeNFeConversao::TmotRedAdRem::motTranspColetivo;
    Currency vICMSMonoOp;
    Currency vICMSMonoDif;
    Currency adRemICMSRet;
    Currency vICMSMonoRet;
    Currency qBCMonoRet;
    // Three states: tieSim for "1", tieNao for "0" and tieNenhum for anything else, so a missing
    // tag is not taken for a "no".
    TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
    QString cBenefRBC;

    void Assign(const TICMS& Source) { *this = Source; }
};

class TICMSUFDest {
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;

    void Assign(const TICMSUFDest& Source) { *this = Source; }
};

class TImposto {
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;
    TIBSCBS IBSCBS;

    // Copies member by member, so a tax added to this class also needs its line there; otherwise
    // copies silently keep the old value.
    void Assign(const TImposto& Source);
};

namespace talvex::nfe::imposto {
// Suffix of the normal-regime group name for a CST ("00", "Part", "ST", ...); empty for the codes that have
// no group of their own, which are then written in an inner element named "ICMS".
QString NomeGrupoICMS(TCSTIcms CST, int versao);
} // namespace talvex::nfe::imposto
