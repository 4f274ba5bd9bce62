// The totals "total" of the JSON form: ICMS, service tax, retentions, the selective tax and the IBS and CBS
// totals with their groups, then the grand total. Both directions copy the totals as the model holds them;
// nothing is summed from the items. A group is written when any of its values is not 0, so a retention
// of IRRF alone or a credit reversal alone is not lost.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/campos_total.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;

// Ties a group's condition to its own table: the lambda hands the group and the table to
// algumValor, so no separate list of fields has to be kept in step with the rows. It captures the
// member pointer and the function pointer by value and calls tabela() when the condition runs, not
// when the key is made.
template <class T, class S> Chave<T> seAlgum(const char* nome, S T::*m, const Tabela<S>& (*tabela)()) {
    return objeto<T, S>(nome, m, tabela, [m, tabela](const T& o) { return algumValor(o.*m, tabela()); });
}

// Each row stands on its own, and vNF is copied like the others. Changing one total in the model
// does not adjust vNF here; the totals must agree before writing.
const Tabela<TICMSTot>& tabelaICMSTot() {
    using T = TICMSTot;
    namespace c = f::ICMSTot;
    static const Tabela<T> t{"ICMSTot",
                             {decimal(c::vBC, &T::vBC),
                              decimal(c::vICMS, &T::vICMS),
                              decimal(c::vICMSDeson, &T::vICMSDeson),
                              decimal(c::vFCPUFDest, &T::vFCPUFDest),
                              decimal(c::vICMSUFDest, &T::vICMSUFDest),
                              decimal(c::vICMSUFRemet, &T::vICMSUFRemet),
                              decimal(c::vFCP, &T::vFCP),
                              decimal(c::vBCST, &T::vBCST),
                              decimal(c::vST, &T::vST),
                              decimal(c::vFCPST, &T::vFCPST),
                              decimal(c::vFCPSTRet, &T::vFCPSTRet),
                              decimal(c::qBCMono, &T::qBCMono),
                              decimal(c::vICMSMono, &T::vICMSMono),
                              decimal(c::qBCMonoReten, &T::qBCMonoReten),
                              decimal(c::vICMSMonoReten, &T::vICMSMonoReten),
                              decimal(c::qBCMonoRet, &T::qBCMonoRet),
                              decimal(c::vICMSMonoRet, &T::vICMSMonoRet),
                              decimal(c::vProd, &T::vProd),
                              decimal(c::vFrete, &T::vFrete),
                              decimal(c::vSeg, &T::vSeg),
                              decimal(c::vDesc, &T::vDesc),
                              decimal(c::vII, &T::vII),
                              decimal(c::vIPI, &T::vIPI),
                              decimal(c::vIPIDevol, &T::vIPIDevol),
                              decimal(c::vPIS, &T::vPIS),
                              decimal(c::vCOFINS, &T::vCOFINS),
                              decimal(c::vOutro, &T::vOutro),
                              decimal(c::vNF, &T::vNF),
                              decimal(c::vTotTrib, &T::vTotTrib)}};
    return t;
}

const Tabela<TISSQNtot>& tabelaISSQNtot() {
    using T = TISSQNtot;
    namespace c = f::ISSQNtot;
    // dCompet is a date and cRegTrib a code among the amounts. The code has its own condition, so
    // a regime left at RTISSNenhum gives no cRegTrib key even when the rest of the group is
    // written.
    static const Tabela<T> t{
        "ISSQNtot",
        {decimal(c::vServ, &T::vServ), decimal(c::vBC, &T::vBC), decimal(c::vISS, &T::vISS),
         decimal(c::vPIS, &T::vPIS), decimal(c::vCOFINS, &T::vCOFINS), data(c::dCompet, &T::dCompet),
         decimal(c::vDeducao, &T::vDeducao), decimal(c::vOutro, &T::vOutro),
         decimal(c::vDescIncond, &T::vDescIncond), decimal(c::vDescCond, &T::vDescCond),
         decimal(c::vISSRet, &T::vISSRet),
         codigo(c::cRegTrib, &T::cRegTrib, &L::RegTribISSQNToStr, &L::StrToRegTribISSQN)
             .gravadaSe([](const T& i) { return i.cRegTrib != TRegTribISSQN::RTISSNenhum; })}};
    return t;
}

// The retained amounts and the two bases, vBCIRRF and vBCRetPrev, are separate rows copied as they
// are; no amount is worked out from its base.
const Tabela<TretTrib>& tabelaRetTrib() {
    using T = TretTrib;
    namespace c = f::retTrib;
    static const Tabela<T> t{"retTrib",
                             {decimal(c::vRetPIS, &T::vRetPIS), decimal(c::vRetCOFINS, &T::vRetCOFINS),
                              decimal(c::vRetCSLL, &T::vRetCSLL), decimal(c::vBCIRRF, &T::vBCIRRF),
                              decimal(c::vIRRF, &T::vIRRF), decimal(c::vBCRetPrev, &T::vBCRetPrev),
                              decimal(c::vRetPrev, &T::vRetPrev)}};
    return t;
}

// With a single row, the group appears exactly when the total vIS is not 0.
const Tabela<TISTot>& tabelaISTot() {
    static const Tabela<TISTot> t{"ISTot", {decimal(f::ISTot::vIS, &TISTot::vIS)}};
    return t;
}

// The state and municipal IBS totals under the form's names; the layout calls them gIBSUF and gIBSMun.
const Tabela<TgIBSUFTot>& tabelaGIBSUF() {
    using T = TgIBSUFTot;
    // The first name is the JSON key and the last argument the layout's name for the same group.
    // Both are needed because the form adds "Tot" where the layout does not; the municipal table
    // below does the same.
    static const Tabela<T> t{"gIBSUFTot",
                             {decimal(f::gIBSUFTot::vDif, &T::vDif),
                              decimal(f::gIBSUFTot::vDevTrib, &T::vDevTrib),
                              decimal(f::gIBSUFTot::vIBSUF, &T::vIBSUF)},
                             "gIBSUF"};
    return t;
}
const Tabela<TgIBSMunTot>& tabelaGIBSMun() {
    using T = TgIBSMunTot;
    static const Tabela<T> t{"gIBSMunTot",
                             {decimal(f::gIBSMunTot::vDif, &T::vDif),
                              decimal(f::gIBSMunTot::vDevTrib, &T::vDevTrib),
                              decimal(f::gIBSMunTot::vIBSMun, &T::vIBSMun)},
                             "gIBSMun"};
    return t;
}

const Tabela<TgIBSTot>& tabelaGIBS() {
    using T = TgIBSTot;
    // The two spheres are nested groups with conditions of their own, so a note with state IBS
    // alone has gIBSUFTot and no gIBSMunTot. The names given here repeat those inside the nested
    // tables and must match them.
    static const Tabela<T> t{"gIBS",
                             {seAlgum("gIBSUFTot", &T::gIBSUFTot, &tabelaGIBSUF),
                              seAlgum("gIBSMunTot", &T::gIBSMunTot, &tabelaGIBSMun),
                              decimal(f::gIBSTot::vIBS, &T::vIBS),
                              decimal(f::gIBSTot::vCredPres, &T::vCredPres),
                              decimal(f::gIBSTot::vCredPresCondSus, &T::vCredPresCondSus)}};
    return t;
}

// The CBS is not split into spheres, so vDif and vDevTrib stand directly in the group, whereas for
// the IBS they sit inside gIBSUFTot and gIBSMunTot.
const Tabela<TgCBSTot>& tabelaGCBS() {
    using T = TgCBSTot;
    static const Tabela<T> t{
        "gCBS",
        {decimal(f::gCBSTot::vDif, &T::vDif), decimal(f::gCBSTot::vDevTrib, &T::vDevTrib),
         decimal(f::gCBSTot::vCBS, &T::vCBS), decimal(f::gCBSTot::vCredPres, &T::vCredPres),
         decimal(f::gCBSTot::vCredPresCondSus, &T::vCredPresCondSus)}};
    return t;
}

const Tabela<TgMono>& tabelaGMono() {
    using T = TgMono;
    // The single-phase totals come in pairs of IBS and CBS for the normal, Reten and Ret amounts.
    // They are values only; the quantity bases are not among these rows.
    static const Tabela<T> t{"gMono",
                             {decimal(f::gMonoTot::vIBSMono, &T::vIBSMono),
                              decimal(f::gMonoTot::vCBSMono, &T::vCBSMono),
                              decimal(f::gMonoTot::vIBSMonoReten, &T::vIBSMonoReten),
                              decimal(f::gMonoTot::vCBSMonoReten, &T::vCBSMonoReten),
                              decimal(f::gMonoTot::vIBSMonoRet, &T::vIBSMonoRet),
                              decimal(f::gMonoTot::vCBSMonoRet, &T::vCBSMonoRet)}};
    return t;
}

// The credit reversal under its layout name.
const Tabela<TgEstornoCred>& tabelaGEstornoCred() {
    using T = TgEstornoCred;
    // The struct and descriptors are those of the item's credit reversal, but this is the total
    // held by the model, not a sum of the items. A new field needs a row in both tables.
    static const Tabela<T> t{"gEstornoCred",
                             {decimal(f::gEstornoCred::vIBSEstCred, &T::vIBSEstCred),
                              decimal(f::gEstornoCred::vCBSEstCred, &T::vCBSEstCred)}};
    return t;
}

const Tabela<TIBSCBSTot>& tabelaIBSCBSTot() {
    using T = TIBSCBSTot;
    // vBCIBSCBS is a plain row, while the four groups after it each decide by their own values. A
    // note taxed in the single phase alone thus gets gMono without empty gIBS and gCBS objects
    // beside it.
    static const Tabela<T> t{"IBSCBSTot",
                             {decimal(f::IBSCBSTot::vBCIBSCBS, &T::vBCIBSCBS),
                              seAlgum("gIBS", &T::gIBS, &tabelaGIBS), seAlgum("gCBS", &T::gCBS, &tabelaGCBS),
                              seAlgum("gMono", &T::gMono, &tabelaGMono),
                              seAlgum("gEstornoCred", &T::gEstornoCred, &tabelaGEstornoCred)}};
    return t;
}

} // namespace

// The entry point to the totals for other source files, as it stands outside the unnamed
// namespace; the tables above are reached through it.
const Tabela<TTotal>& tabelaTotal() {
    using T = TTotal;
    // vNFTot belongs directly to "total" and to no group, so it does not depend on any of the five
    // conditions: a group left out because its values are 0 does not take the grand total with it.
    static const Tabela<T> t{
        "total",
        {seAlgum("ICMSTot", &T::ICMSTot, &tabelaICMSTot), seAlgum("ISSQNtot", &T::ISSQNtot, &tabelaISSQNtot),
         seAlgum("retTrib", &T::retTrib, &tabelaRetTrib), seAlgum("ISTot", &T::ISTot, &tabelaISTot),
         seAlgum("IBSCBSTot", &T::IBSCBSTot, &tabelaIBSCBSTot), decimal(f::total::vNFTot, &T::vNFTot)}};
    return t;
}

} // namespace talvex::nfe::json
