// The item's tax group (imposto) with its ICMS groups and the ICMS due to the state of destination: reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/nfe_imposto_outros.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_reforma.h"
#include "fiscal/nfe/nfe_valores.h"

using namespace RUVeNFeConversao;
using namespace talvex::dfe;
using namespace talvex::nfe::valores;
namespace f = talvex::nfe::campos;

namespace {

// An empty code is the reserved "not given" value; an unknown one the first member.
template <class E, class F> E codigoOuVazio(const QString& s, F ler, E vazio) {
    // Tested before the conversion, because a missing tag would otherwise fail in ler and end up
    // as E{}, which cannot be told from a code that was really given.
    if (s.isEmpty())
        return vazio;
    bool ok = false;
    const E v = ler(ok, s);
    return ok ? v : E{};
}

// Reads the full set of ICMS fields from whichever group it gets, without regard to which tags
// that group may hold. Apart from motRedAdRem, each field is assigned on every call, so a second
// call for the same item replaces the first group's data instead of merging with it.
void LerGrupoICMS(const TRUVeXmlNode* g, TICMS& icms) {
    bool ok = false;
    // For orig, CST and CSOSN the ok flag is not consulted: what the converter returns for an
    // empty or unknown code is what the model keeps.
    icms.orig = RUVeDFeConversao::StrToOrig(ok, texto(g, f::ICMS::orig));
    icms.CST = RUVeDFeConversao::StrToCSTICMS(ok, texto(g, f::ICMS::CST));
    icms.CSOSN = RUVeDFeConversao::StrToCSOSNIcms(ok, texto(g, f::ICMS::CSOSN));
    icms.modBC = codigoOuVazio(texto(g, f::ICMS::modBC), StrToDeterminacaoBaseIcms,
                               TDFeDeterminacaoBaseIcms::dbiNenhum);
    icms.pRedBC = valor(g, f::ICMS::pRedBC);
    icms.vBC = valor(g, f::ICMS::vBC);
    icms.pICMS = valor(g, f::ICMS::pICMS);
    icms.vICMSOp = valor(g, f::ICMS::vICMSOp);
    icms.pDif = valor(g, f::ICMS::pDif);
    icms.vICMSDif = valor(g, f::ICMS::vICMSDif);
    icms.vICMS = valor(g, f::ICMS::vICMS);
    icms.vBCFCP = valor(g, f::ICMS::vBCFCP);
    icms.pFCP = valor(g, f::ICMS::pFCP);
    icms.vFCP = valor(g, f::ICMS::vFCP);
    // This enumeration and the exemption reasons below use valorNaoInformado as their "not given"
    // value, where modBC has dbiNenhum for it.
    icms.modBCST = codigoOuVazio(texto(g, f::ICMS::modBCST), StrToDeterminacaoBaseIcmsST,
                                 valorNaoInformado<TDFeDeterminacaoBaseIcmsST>());
    icms.pMVAST = valor(g, f::ICMS::pMVAST);
    icms.pRedBCST = valor(g, f::ICMS::pRedBCST);
    icms.vBCST = valor(g, f::ICMS::vBCST);
    icms.pICMSST = valor(g, f::ICMS::pICMSST);
    icms.vICMSST = valor(g, f::ICMS::vICMSST);
    icms.vBCFCPST = valor(g, f::ICMS::vBCFCPST);
    icms.pFCPST = valor(g, f::ICMS::pFCPST);
    icms.vFCPST = valor(g, f::ICMS::vFCPST);
    icms.UFST = texto(g, f::ICMS::UFST);
    icms.pBCOp = valor(g, f::ICMS::pBCOp);
    icms.vBCSTRet = valor(g, f::ICMS::vBCSTRet);
    icms.vICMSSTRet = valor(g, f::ICMS::vICMSSTRet);
    icms.vICMSDeson = valor(g, f::ICMS::vICMSDeson);
    icms.vBCFCPSTRet = valor(g, f::ICMS::vBCFCPSTRet);
    icms.pFCPSTRet = valor(g, f::ICMS::pFCPSTRet);
    icms.vFCPSTRet = valor(g, f::ICMS::vFCPSTRet);
    icms.pST = valor(g, f::ICMS::pST);
    icms.motDesICMS = codigoOuVazio(texto(g, f::ICMS::motDesICMS), StrToMotivoDesoneracaoICMS,
                                    valorNaoInformado<TDFeMotivoDesoneracaoICMS>());
    icms.pCredSN = valor(g, f::ICMS::pCredSN);
    icms.vCredICMSSN = valor(g, f::ICMS::vCredICMSSN);
    icms.vBCSTDest = valor(g, f::ICMS::vBCSTDest);
    icms.vICMSSTDest = valor(g, f::ICMS::vICMSSTDest);
    icms.pRedBCEfet = valor(g, f::ICMS::pRedBCEfet);
    icms.vBCEfet = valor(g, f::ICMS::vBCEfet);
    icms.pICMSEfet = valor(g, f::ICMS::pICMSEfet);
    icms.vICMSEfet = valor(g, f::ICMS::vICMSEfet);
    icms.vICMSSubstituto = valor(g, f::ICMS::vICMSSubstituto);
    icms.vICMSSTDeson = valor(g, f::ICMS::vICMSSTDeson);
    icms.motDesICMSST = codigoOuVazio(texto(g, f::ICMS::motDesICMSST), StrToMotivoDesoneracaoICMS,
                                      valorNaoInformado<TDFeMotivoDesoneracaoICMS>());
    icms.pFCPDif = valor(g, f::ICMS::pFCPDif);
    icms.vFCPDif = valor(g, f::ICMS::vFCPDif);
    icms.vFCPEfet = valor(g, f::ICMS::vFCPEfet);
    icms.adRemICMS = valor(g, f::ICMS::adRemICMS);
    icms.vICMSMono = valor(g, f::ICMS::vICMSMono);
    icms.adRemICMSReten = valor(g, f::ICMS::adRemICMSReten);
    icms.vICMSMonoReten = valor(g, f::ICMS::vICMSMonoReten);
    icms.vICMSMonoDif = valor(g, f::ICMS::vICMSMonoDif);
    icms.adRemICMSRet = valor(g, f::ICMS::adRemICMSRet);
    icms.vICMSMonoRet = valor(g, f::ICMS::vICMSMonoRet);
    icms.qBCMono = valor(g, f::ICMS::qBCMono);
    icms.qBCMonoReten = valor(g, f::ICMS::qBCMonoReten);
    icms.pRedAdRem = valor(g, f::ICMS::pRedAdRem);
    // The reason only goes with a reduction. Without one, motRedAdRem keeps its earlier value;
    // with one, an unknown reason becomes motTranspColetivo.
    if (!nulo(icms.pRedAdRem)) {
        const QString mot = texto(g, f::ICMS::motRedAdRem);
        const TmotRedAdRem m = StrTomotRedAdRem(ok, mot);
        icms.motRedAdRem = ok ? m : TmotRedAdRem::motTranspColetivo;
    }
    icms.qBCMonoRet = valor(g, f::ICMS::qBCMonoRet);
    icms.vICMSMonoOp = valor(g, f::ICMS::vICMSMonoOp);
    // Compared as text, so that a missing tag stays distinct from "0".
    const QString ind = texto(g, f::ICMS::indDeduzDeson);
    icms.indDeduzDeson = ind == QLatin1String("1")   ? TIndicadorEx::tieSim
                         : ind == QLatin1String("0") ? TIndicadorEx::tieNao
                                                     : TIndicadorEx::tieNenhum;
    icms.cBenefRBC = texto(g, f::ICMS::cBenefRBC);
}

// The order counts if several groups are present, since the last one read wins: with ICMS00 and
// ICMSST both there, the data of ICMSST stays.
const char* const gruposICMS[] = {
    "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
    "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};

// "ICMS" here is the inner element, looked up among the children of the outer element of the same
// name.
const char* const gruposSemLeitura[] = {"ICMS", "ICMSSN", "ICMS80", "ICMS81"};

} // namespace

// Fills the item's Imposto in place. It reads the ICMS group first, then corrects the CST by the
// group's name, then reads the destination-state ICMS, and last hands the other taxes to their own
// readers. A null item or node leaves everything untouched.
void TNFeXmlReader::LerImposto(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TImposto& imp = item->Imposto;
    imp.vTotTrib = valor(ANode, f::imposto::vTotTrib);
    if (const TRUVeXmlNode* icms = filho(ANode, "ICMS")) {
        // The writer also emits groups the published list leaves out: the bare inner ICMS and ICMSSN of the
        // codes without a group of their own (01, 12, 45, an empty code, ...) and ICMS80/ICMS81. Read them
        // first so that a listed group still wins.
        for (const char* nome : gruposSemLeitura)
            if (const TRUVeXmlNode* g = filho(icms, nome))
                LerGrupoICMS(g, imp.ICMS);
        for (const char* nome : gruposICMS)
            if (const TRUVeXmlNode* g = filho(icms, nome))
                LerGrupoICMS(g, imp.ICMS);
        // A reference into the model, so the corrections below change the item itself. They have
        // to come after both loops, because each LerGrupoICMS call sets the CST again from the
        // two-digit code.
        TCSTIcms& cst = imp.ICMS.CST;
        // The shared group is the only sign of the split: CST 10 under ICMSPart becomes cstPart10,
        // and CST 90 becomes cstPart90. Any other code is kept as read. NomeGrupoICMS maps both
        // back to "Part".
        if (icms->Childrens().FindAnyNs(QStringLiteral("ICMSPart"))) {
            if (cst == TCSTIcms::cst10)
                cst = TCSTIcms::cstPart10;
            else if (cst == TCSTIcms::cst90)
                cst = TCSTIcms::cstPart90;
        } else if (icms->Childrens().FindAnyNs(QStringLiteral("ICMSST"))) {
            // In the repass group, 41 becomes cstRep41 and 60 becomes cstRep60, so writing the
            // item again at layout 4.00 selects ICMSST and not ICMS40 or ICMS60.
            if (cst == TCSTIcms::cst41)
                cst = TCSTIcms::cstRep41;
            else if (cst == TCSTIcms::cst60)
                cst = TCSTIcms::cstRep60;
        } else if (const TRUVeXmlNode* g60 = filho(icms, "ICMS60"); g60 && filho(g60, "vBCSTDest")) {
            // Before 4.00 the repasse of code 60 is written under ICMS60; only it carries the destination
            // base.
            if (cst == TCSTIcms::cst60)
                cst = TCSTIcms::cstRep60;
        }
    }
    // A sibling of the ICMS element, not a child of it, so it is read even when the item has no
    // ICMS. If it is absent, ICMSUFDest keeps its values.
    if (const TRUVeXmlNode* u = filho(ANode, "ICMSUFDest")) {
        TICMSUFDest& d = imp.ICMSUFDest;
        d.vBCUFDest = valor(u, f::ICMSUFDest::vBCUFDest);
        d.vBCFCPUFDest = valor(u, f::ICMSUFDest::vBCFCPUFDest);
        d.pFCPUFDest = valor(u, f::ICMSUFDest::pFCPUFDest);
        d.pICMSUFDest = valor(u, f::ICMSUFDest::pICMSUFDest);
        d.pICMSInter = valor(u, f::ICMSUFDest::pICMSInter);
        d.pICMSInterPart = valor(u, f::ICMSUFDest::pICMSInterPart);
        d.vFCPUFDest = valor(u, f::ICMSUFDest::vFCPUFDest);
        d.vICMSUFDest = valor(u, f::ICMSUFDest::vICMSUFDest);
        d.vICMSUFRemet = valor(u, f::ICMSUFDest::vICMSUFRemet);
    }
    // The whole document goes along because the IPI reading looks at Ide.tpNF; the identification
    // must therefore be filled before the items are read.
    talvex::nfe::imposto_outros::Ler(*FNFe, imp, ANode);
    // No test for presence here: an absent IS or IBSCBS reaches these readers as a null node, and
    // handling it is left to them.
    talvex::nfe::reforma::LerIS(imp.ISel, filho(ANode, "IS"));
    talvex::nfe::reforma::LerIBSCBS(imp.IBSCBS, filho(ANode, "IBSCBS"));
}
