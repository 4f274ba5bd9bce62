// The selective tax "IS" and the IBS/CBS object "IBSCBS" of an item in the JSON form. The CST chooses the
// one calculation group written (by the table below, as the XML layout does, with the groups of model 55
// only); the donation indicator, the competence adjustment, the credit reversal and the presumed credit of
// the operation travel under their layout names, so that nothing the model holds is lost.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/convert_error.h"

#include <QJsonValue>

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// Exact comparison without tolerance: 0.0001 and -0.01 both count as filled. The single-phase and
// presumed credit conditions below test for > 0 instead, where a negative value does not count.
bool naoZero(double v) {
    return v != 0;
}

const Tabela<TgIS>& tabelaIS() {
    using T = TgIS;
    namespace c = f::IS;
    static const Tabela<T> t{"IS",
                             {texto(c::CSTIS, &T::CSTIS), texto(c::cClassTribIS, &T::cClassTribIS),
                              decimal(c::vBCIS, &T::vBCIS), decimal(c::pIS, &T::pIS),
                              decimal(c::pISEspec, &T::pISEspec), texto(c::uTrib, &T::uTrib),
                              decimal(c::qTrib, &T::qTrib), decimal(c::vIS, &T::vIS)}};
    return t;
}

// This table, tabelaGDevTrib and tabelaGRed are shared by the state IBS, the municipal IBS and the
// CBS through tabelaEsfera, so a row added here appears in all three.
const Tabela<TgDif>& tabelaGDif() {
    static const Tabela<TgDif> t{
        "gDif", {decimal(f::gDif::pDif, &TgDif::pDif), decimal(f::gDif::vDif, &TgDif::vDif)}};
    return t;
}
const Tabela<TgDevTrib>& tabelaGDevTrib() {
    static const Tabela<TgDevTrib> t{"gDevTrib", {decimal(f::gDevTrib::vDevTrib, &TgDevTrib::vDevTrib)}};
    return t;
}
// The effective rate uses the descriptor of gIBSUF for all three spheres, since one table serves
// them; a change to that descriptor also reaches the municipal and CBS groups.
const Tabela<TgRed>& tabelaGRed() {
    static const Tabela<TgRed> t{
        "gRed",
        {decimal(f::gRed::pRedAliq, &TgRed::pRedAliq), decimal(f::gIBSUF::pAliqEfet, &TgRed::pAliqEfet)}};
    return t;
}

// The state IBS, the municipal IBS and the CBS: a rate, the three sub-groups, the value.
template <class G>
Tabela<G> tabelaEsfera(const char* grupo, const Campo& aliquota, double G::*p, const Campo& valor,
                       double G::*v) {
    // G must have members gDif, gDevTrib and gRed of exactly these types, or the member pointers
    // do not compile. The reduction and the deferral hang on their percentage: with pDif 0 and
    // vDif 10, gDif is not written. gDevTrib has no percentage and hangs on its amount.
    return {
        grupo,
        {decimal(aliquota, p),
         objeto<G, TgDif>("gDif", &G::gDif, &tabelaGDif, [](const G& g) { return naoZero(g.gDif.pDif); }),
         objeto<G, TgDevTrib>("gDevTrib", &G::gDevTrib, &tabelaGDevTrib,
                              [](const G& g) { return naoZero(g.gDevTrib.vDevTrib); }),
         objeto<G, TgRed>("gRed", &G::gRed, &tabelaGRed, [](const G& g) { return naoZero(g.gRed.pRedAliq); }),
         decimal(valor, v)}};
}

const Tabela<TgIBSUF>& tabelaGIBSUFItem() {
    // tabelaEsfera returns a table by value, so it is kept in a static here; returning a reference
    // to the temporary would leave the caller with a dangling one.
    static const Tabela<TgIBSUF> t = tabelaEsfera<TgIBSUF>("gIBSUF", f::gIBSUF::pIBSUF, &TgIBSUF::pIBSUF,
                                                           f::gIBSUF::vIBSUF, &TgIBSUF::vIBSUF);
    return t;
}
const Tabela<TgIBSMun>& tabelaGIBSMunItem() {
    static const Tabela<TgIBSMun> t = tabelaEsfera<TgIBSMun>(
        "gIBSMun", f::gIBSMun::pIBSMun, &TgIBSMun::pIBSMun, f::gIBSMun::vIBSMun, &TgIBSMun::vIBSMun);
    return t;
}
const Tabela<TgCBS>& tabelaGCBSItem() {
    static const Tabela<TgCBS> t =
        tabelaEsfera<TgCBS>("gCBS", f::gCBS::pCBS, &TgCBS::pCBS, f::gCBS::vCBS, &TgCBS::vCBS);
    return t;
}

// tabelaGIBSCBS writes this group when CSTReg is set, not when a rate is, so a regular taxation
// whose rates and values are all 0 still appears.
const Tabela<TgTribRegular>& tabelaGTribRegular() {
    using T = TgTribRegular;
    namespace c = f::gTribRegular;
    static const Tabela<T> t{
        "gTribRegular",
        {codigo(c::CSTReg, &T::CSTReg, &CSTIBSCBSToStr, &StrToCSTIBSCBS),
         texto(c::cClassTribReg, &T::cClassTribReg), decimal(c::pAliqEfetRegIBSUF, &T::pAliqEfetRegIBSUF),
         decimal(c::vTribRegIBSUF, &T::vTribRegIBSUF), decimal(c::pAliqEfetRegIBSMun, &T::pAliqEfetRegIBSMun),
         decimal(c::vTribRegIBSMun, &T::vTribRegIBSMun), decimal(c::pAliqEfetRegCBS, &T::pAliqEfetRegCBS),
         decimal(c::vTribRegCBS, &T::vTribRegCBS)}};
    return t;
}

// The group hangs on pAliqIBSUF alone; the municipal and CBS rates take no part in the decision.
const Tabela<TgTribCompraGov>& tabelaGTribCompraGov() {
    using T = TgTribCompraGov;
    namespace c = f::gTribCompraGov;
    static const Tabela<T> t{"gTribCompraGov",
                             {decimal(c::pAliqIBSUF, &T::pAliqIBSUF), decimal(c::vTribIBSUF, &T::vTribIBSUF),
                              decimal(c::pAliqIBSMun, &T::pAliqIBSMun),
                              decimal(c::vTribIBSMun, &T::vTribIBSMun), decimal(c::pAliqCBS, &T::pAliqCBS),
                              decimal(c::vTribCBS, &T::vTribCBS)}};
    return t;
}

const Tabela<TgIBSCBS>& tabelaGIBSCBS() {
    using T = TgIBSCBS;
    // Each sphere is decided by its own rate, independently of the others: with pIBSUF 0.1 and
    // pIBSMun 0, gIBSUF is written and gIBSMun is not, whatever vIBSMun holds. vBC and vIBS are
    // plain rows without a condition at this level.
    static const Tabela<T> t{
        "gIBSCBS",
        {decimal(f::gIBSCBS::vBC, &T::vBC), decimal(f::gIBSCBS::vIBS, &T::vIBS),
         objeto<T, TgIBSUF>("gIBSUF", &T::gIBSUF, &tabelaGIBSUFItem,
                            [](const T& g) { return naoZero(g.gIBSUF.pIBSUF); }),
         objeto<T, TgIBSMun>("gIBSMun", &T::gIBSMun, &tabelaGIBSMunItem,
                             [](const T& g) { return naoZero(g.gIBSMun.pIBSMun); }),
         objeto<T, TgCBS>("gCBS", &T::gCBS, &tabelaGCBSItem, [](const T& g) { return naoZero(g.gCBS.pCBS); }),
         objeto<T, TgTribRegular>("gTribRegular", &T::gTribRegular, &tabelaGTribRegular,
                                  [](const T& g) { return g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum; }),
         objeto<T, TgTribCompraGov>("gTribCompraGov", &T::gTribCompraGov, &tabelaGTribCompraGov,
                                    [](const T& g) { return naoZero(g.gTribCompraGov.pAliqIBSUF); })}};
    return t;
}

// Each single-phase sub-group is written when a rate or value of it is positive; the quantity bases take no
// part.
bool comPadrao(const TgIBSCBSMono& m) {
    // With qBCMono 100 and the rest 0 the answer is false; adRemIBS 0.5 alone makes it true.
    const TgMonoPadrao& g = m.gMonoPadrao;
    return g.adRemIBS > 0 || g.adRemCBS > 0 || g.vIBSMono > 0 || g.vCBSMono > 0;
}
bool comReten(const TgIBSCBSMono& m) {
    const TgMonoReten& g = m.gMonoReten;
    return g.adRemIBSReten > 0 || g.vIBSMonoReten > 0 || g.adRemCBSReten > 0 || g.vCBSMonoReten > 0;
}
bool comRet(const TgIBSCBSMono& m) {
    const TgMonoRet& g = m.gMonoRet;
    return g.adRemIBSRet > 0 || g.vIBSMonoRet > 0 || g.adRemCBSRet > 0 || g.vCBSMonoRet > 0;
}
// Here the percentages pDifIBS and pDifCBS take the place of the adRem rates, and there is no
// quantity base to ignore.
bool comDif(const TgIBSCBSMono& m) {
    const TgMonoDif& g = m.gMonoDif;
    return g.pDifIBS > 0 || g.vIBSMonoDif > 0 || g.pDifCBS > 0 || g.vCBSMonoDif > 0;
}
// True when at least one of the four sub-groups would be written or an item total is positive, so
// tabelaIBSCBS does not open gIBSCBSMono for nothing. It relies on the same four functions that
// tabelaGIBSCBSMono uses for its children; a new sub-group has to be added in both places, or it
// is lost whenever it is the one filled.
bool monoPositivo(const TgIBSCBSMono& m) {
    return comPadrao(m) || comReten(m) || comRet(m) || comDif(m) || m.vTotIBSMonoItem > 0 ||
           m.vTotCBSMonoItem > 0;
}

const Tabela<TgMonoPadrao>& tabelaGMonoPadrao() {
    using T = TgMonoPadrao;
    namespace c = f::gMonoPadrao;
    static const Tabela<T> t{"gMonoPadrao",
                             {decimal(c::qBCMono, &T::qBCMono), decimal(c::adRemIBS, &T::adRemIBS),
                              decimal(c::adRemCBS, &T::adRemCBS), decimal(c::vIBSMono, &T::vIBSMono),
                              decimal(c::vCBSMono, &T::vCBSMono)}};
    return t;
}
const Tabela<TgMonoReten>& tabelaGMonoReten() {
    using T = TgMonoReten;
    namespace c = f::gMonoReten;
    static const Tabela<T> t{
        "gMonoReten",
        {decimal(c::qBCMonoReten, &T::qBCMonoReten), decimal(c::adRemIBSReten, &T::adRemIBSReten),
         decimal(c::vIBSMonoReten, &T::vIBSMonoReten), decimal(c::adRemCBSReten, &T::adRemCBSReten),
         decimal(c::vCBSMonoReten, &T::vCBSMonoReten)}};
    return t;
}
const Tabela<TgMonoRet>& tabelaGMonoRet() {
    using T = TgMonoRet;
    namespace c = f::gMonoRet;
    static const Tabela<T> t{
        "gMonoRet",
        {decimal(c::qBCMonoRet, &T::qBCMonoRet), decimal(c::adRemIBSRet, &T::adRemIBSRet),
         decimal(c::vIBSMonoRet, &T::vIBSMonoRet), decimal(c::adRemCBSRet, &T::adRemCBSRet),
         decimal(c::vCBSMonoRet, &T::vCBSMonoRet)}};
    return t;
}
const Tabela<TgMonoDif>& tabelaGMonoDif() {
    using T = TgMonoDif;
    namespace c = f::gMonoDif;
    static const Tabela<T> t{"gMonoDif",
                             {decimal(c::pDifIBS, &T::pDifIBS), decimal(c::vIBSMonoDif, &T::vIBSMonoDif),
                              decimal(c::pDifCBS, &T::pDifCBS), decimal(c::vCBSMonoDif, &T::vCBSMonoDif)}};
    return t;
}

const Tabela<TgIBSCBSMono>& tabelaGIBSCBSMono() {
    using T = TgIBSCBSMono;
    // The sub-groups decide for themselves, so a total alone gives a gIBSCBSMono with the totals
    // and no sub-group. The two totals have no condition of their own.
    static const Tabela<T> t{
        "gIBSCBSMono",
        {objeto<T, TgMonoPadrao>("gMonoPadrao", &T::gMonoPadrao, &tabelaGMonoPadrao, &comPadrao),
         objeto<T, TgMonoReten>("gMonoReten", &T::gMonoReten, &tabelaGMonoReten, &comReten),
         objeto<T, TgMonoRet>("gMonoRet", &T::gMonoRet, &tabelaGMonoRet, &comRet),
         objeto<T, TgMonoDif>("gMonoDif", &T::gMonoDif, &tabelaGMonoDif, &comDif),
         decimal(f::gIBSCBSMono::vTotIBSMonoItem, &T::vTotIBSMonoItem),
         decimal(f::gIBSCBSMono::vTotCBSMonoItem, &T::vTotCBSMonoItem)}};
    return t;
}

// Both values belong to one transfer: tabelaIBSCBS writes the group when either is not 0, so a
// transfer of CBS alone is kept.
const Tabela<TgTransfCred>& tabelaGTransfCred() {
    static const Tabela<TgTransfCred> t{"gTransfCred",
                                        {decimal(f::gTransfCred::vIBS, &TgTransfCred::vIBS),
                                         decimal(f::gTransfCred::vCBS, &TgTransfCred::vCBS)}};
    return t;
}

// The competence month, yyyy-mm as in the layout; a full date is read for its month.
template <class T> Chave<T> competencia(QDate T::*m) {
    // Built by hand because the JSON carries a month while the model holds a QDate. The member
    // pointer lets TgAjusteCompet and TCredPresIBSZFM share it, and both take the name and element
    // from the gAjusteCompet descriptor.
    Chave<T> c;
    c.nome = QString::fromLatin1(f::gAjusteCompet::competApur.tag);
    c.elemento = &f::gAjusteCompet::competApur;
    c.tipo = Tipo::Texto;
    // The name is captured as a copy, because the local key ends with this function while the
    // lambda lives on in a static table. 2026-03-01 is written as "2026-03", and an unset date
    // passes an empty string to textoJson.
    c.grava = [m, n = c.nome](const T& o, TRUVeJSONObject& j) {
        j.AddPair(n, textoJson((o.*m).isValid() ? (o.*m).toString(QStringLiteral("yyyy-MM")) : QString()));
    };
    c.le = [m, n = c.nome](T& o, const TRUVeJSONObject& j, const QString&) {
        const QString s = membro(j, n).asString().trimmed();
        // Empty or blank text clears the month instead of raising an error, the counterpart of how
        // an unset date is written.
        if (s.isEmpty()) {
            o.*m = QDate();
            return;
        }
        // The first seven characters give the month, and the pattern has no day, so Qt sets it to
        // 1: "2026-03-15" gives 2026-03-01 here.
        const QDate d = QDate::fromString(s.left(7), QStringLiteral("yyyy-MM"));
        // The validity test must come first, since year and month are taken from d afterwards.
        // Text of another length than 7 must also read as a full date agreeing with its own parts:
        // "2026-03-15" is compared with 15 March 2026, the day coming from positions 8 and 9.
        // "2026-13" already fails as a month and raises the conversion error.
        if (!d.isValid() || (s.size() != 7 && talvex::dfe::jsonData(QJsonValue(s)) !=
                                                  QDate(d.year(), d.month(), s.mid(8, 2).toInt())))
            throw EConvertError(QStringLiteral("'%1' is not a valid month").arg(s));
        // The day of a full date is dropped on purpose of the format: "2026-03-15" is stored as
        // 2026-03-01 and goes out again as "2026-03".
        o.*m = d;
    };
    return c;
}

const Tabela<TgAjusteCompet>& tabelaGAjusteCompet() {
    using T = TgAjusteCompet;
    static const Tabela<T> t{"gAjusteCompet",
                             {competencia(&T::competApur), decimal(f::gAjusteCompet::vIBS, &T::vIBS),
                              decimal(f::gAjusteCompet::vCBS, &T::vCBS)}};
    return t;
}

// Uses the same struct and descriptors as the credit reversal of the totals, so a field added to
// TgEstornoCred needs a row in both tables.
const Tabela<TgEstornoCred>& tabelaGEstornoCredItem() {
    using T = TgEstornoCred;
    static const Tabela<T> t{"gEstornoCred",
                             {decimal(f::gEstornoCred::vIBSEstCred, &T::vIBSEstCred),
                              decimal(f::gEstornoCred::vCBSEstCred, &T::vCBSEstCred)}};
    return t;
}

// The credit of one sphere with one of its two values: the credit when there is one, else the suspended one.
const Tabela<TgIBSCBSCredPres>& tabelaCredPres(bool ibs) {
    using T = TgIBSCBSCredPres;
    namespace c = f::gCredPres;
    // Both spheres have the same rows and differ in the group name alone, so one lambda builds the
    // two tables.
    const auto montar = [](const char* g) {
        return Tabela<T>{
            g,
            {decimal(c::pCredPres, &T::pCredPres),
             decimal(c::vCredPres, &T::vCredPres).gravadaSe([](const T& o) { return o.vCredPres > 0; }),
             decimal(c::vCredPresCondSus, &T::vCredPresCondSus).gravadaSe([](const T& o) {
                 // This is the exact negation of the condition above, not a test of the second
                 // value, so one of the two keys is written and never both. With vCredPres 5 it is
                 // vCredPres; with both at 0 it is vCredPresCondSus, as 0.
                 return !(o.vCredPres > 0);
             })}};
    };
    // Both tables are built on the first call, whichever sphere is asked for, and both outlive the
    // call, so either reference can be returned.
    static const Tabela<T> i = montar("gIBSCredPres"), b = montar("gCBSCredPres");
    return ibs ? i : b;
}
// The group key is given the address of a function without parameters, so this function and the
// next fix the flag of tabelaCredPres.
const Tabela<TgIBSCBSCredPres>& tabelaGIBSCredPres() {
    return tabelaCredPres(true);
}
const Tabela<TgIBSCBSCredPres>& tabelaGCBSCredPres() {
    return tabelaCredPres(false);
}

const Tabela<TgCredPresOper>& tabelaGCredPresOper() {
    using T = TgCredPresOper;
    // Each sphere is decided by its own percentage, so a credit with pCredPres 2 for the IBS and 0
    // for the CBS writes gIBSCredPres alone beside the base and the code.
    static const Tabela<T> t{
        "gCredPresOper",
        {decimal(f::gCredPresOper::vBCCredPres, &T::vBCCredPres),
         codigo(f::gCredPresOper::cCredPres, &T::cCredPres, &cCredPresToStr, &StrTocCredPres),
         objeto<T, TgIBSCBSCredPres>("gIBSCredPres", &T::gIBSCredPres, &tabelaGIBSCredPres,
                                     [](const T& o) { return o.gIBSCredPres.pCredPres > 0; }),
         objeto<T, TgIBSCBSCredPres>("gCBSCredPres", &T::gCBSCredPres, &tabelaGCBSCredPres,
                                     [](const T& o) { return o.gCBSCredPres.pCredPres > 0; })}};
    return t;
}

const Tabela<TCredPresIBSZFM>& tabelaGCredPresIBSZFM() {
    using T = TCredPresIBSZFM;
    namespace c = f::gCredPresIBSZFM;
    // The month comes from the shared competencia key, so this group accepts and rejects the same
    // text as gAjusteCompet.
    static const Tabela<T> t{
        "gCredPresIBSZFM",
        {competencia(&T::competApur),
         codigo(c::tpCredPresIBSZFM, &T::tpCredPresIBSZFM, &TpCredPresIBSZFMToStr, &StrToTpCredPresIBSZFM),
         decimal(c::vCredPresIBSZFM, &T::vCredPresIBSZFM)}};
    return t;
}

// The calculation group a CST selects, as the XML layout has it; some only in an NF-e.
enum class Grupo { Nenhum, IBSCBS, Mono, TransfCred, AjusteCompet, CredPresIBSZFM };

// The answer depends on the current document as well as on the CST, so documentoAtual() must
// already point to the note being written when a condition calls this.
Grupo selecionado(TCSTIBSCBS cst) {
    // Without a current document the pointer is null and nfe is false, so the groups reserved for
    // model 55 are left out rather than the null pointer being followed.
    const TNFe* n = documentoAtual().nfe;
    const bool nfe = n && n->Ide.modelo == 55;
    const QString c = CSTIBSCBSToStr(cst);
    // The first list holds for any model, the second for model 55 alone: "000" gives IBSCBS in
    // both models 55 and 65, while "550" gives IBSCBS in 55 and Nenhum in 65.
    static const QStringList sempre{"000", "200", "220", "510"}, soNFe{"515", "550", "830"};
    if (sempre.contains(c))
        return Grupo::IBSCBS;
    if (soNFe.contains(c))
        return nfe ? Grupo::IBSCBS : Grupo::Nenhum;
    if (c == QLatin1String("620"))
        return Grupo::Mono;
    if (c == QLatin1String("800"))
        return nfe ? Grupo::TransfCred : Grupo::Nenhum;
    if (c == QLatin1String("810"))
        return nfe ? Grupo::CredPresIBSZFM : Grupo::Nenhum;
    if (c == QLatin1String("811"))
        return nfe ? Grupo::AjusteCompet : Grupo::Nenhum;
    // A CST not named above has no calculation group, yet the IBSCBS object still carries its CST
    // and cClassTrib.
    return Grupo::Nenhum;
}

// The function keeps g by value and calls selecionado each time it runs. That matters because
// tabelaIBSCBS is static: if the choice were made while the table is built, the model of the first
// document would decide for the later ones.
std::function<bool(const TIBSCBS&)> se(Grupo g) {
    return [g](const TIBSCBS& i) { return selecionado(i.CST) == g; };
}
// The first condition is asked before the second, which is skipped when the first fails; the CST
// therefore decides before the values are looked at.
template <class A, class B> std::function<bool(const TIBSCBS&)> eTambem(A a, B b) {
    return [a, b](const TIBSCBS& i) { return a(i) && b(i); };
}

const Tabela<TIBSCBS>& tabelaIBSCBS() {
    using T = TIBSCBS;
    namespace c = f::IBSCBS;
    // selecionado returns a single Grupo, so at most one of the groups guarded by se() is written.
    // With CST 000 and vBC 100 that is gIBSCBS, and values left in gTransfCred stay out of the
    // JSON. The group must also hold something, so the CST alone does not open an empty one.
    static const Tabela<T> t{
        "IBSCBS",
        {codigo(c::CST, &T::CST, &CSTIBSCBSToStr, &StrToCSTIBSCBS), texto(c::cClassTrib, &T::cClassTrib),
         codigo(c::indDoacao, &T::indDoacao, &L::TIndicadorExToStr, &L::StrToTIndicadorEx)
             .gravadaSe([](const T& i) { return i.indDoacao != TIndicadorEx::tieNenhum; })
             .mantidaSeVazia(),
         objeto<T, TgIBSCBS>("gIBSCBS", &T::gIBSCBS, &tabelaGIBSCBS,
                             eTambem(se(Grupo::IBSCBS), [](const T& i) { return naoZero(i.gIBSCBS.vBC); })),
         objeto<T, TgIBSCBSMono>(
             "gIBSCBSMono", &T::gIBSCBSMono, &tabelaGIBSCBSMono,
             eTambem(se(Grupo::Mono), [](const T& i) { return monoPositivo(i.gIBSCBSMono); })),
         objeto<T, TgTransfCred>(
             "gTransfCred", &T::gTransfCred, &tabelaGTransfCred,
             eTambem(se(Grupo::TransfCred),
                     [](const T& i) { return naoZero(i.gTransfCred.vIBS) || naoZero(i.gTransfCred.vCBS); })),
         objeto<T, TgAjusteCompet>("gAjusteCompet", &T::gAjusteCompet, &tabelaGAjusteCompet,
                                   eTambem(se(Grupo::AjusteCompet),
                                           [](const T& i) {
                                               // A valid month is enough, so an adjustment with
                                               // both values at 0 is still written.
                                               return i.gAjusteCompet.competApur.isValid() ||
                                                      naoZero(i.gAjusteCompet.vIBS) ||
                                                      naoZero(i.gAjusteCompet.vCBS);
                                           })),
         objeto<T, TgEstornoCred>("gEstornoCred", &T::gEstornoCred, &tabelaGEstornoCredItem,
                                  [](const T& i) {
                                      // There is no se() here: the reversal goes with any CST and
                                      // can stand beside a calculation group. The presumed credit
                                      // of the operation below is equally free of the CST and
                                      // depends on its code.
                                      return naoZero(i.gEstornoCred.vIBSEstCred) ||
                                             naoZero(i.gEstornoCred.vCBSEstCred);
                                  }),
         objeto<T, TgCredPresOper>(
             "gCredPresOper", &T::gCredPresOper, &tabelaGCredPresOper,
             [](const T& i) { return i.gCredPresOper.cCredPres != TcCredPres::cpNenhum; }),
         objeto<T, TCredPresIBSZFM>("gCredPresIBSZFM", &T::gCredPresIBSZFM, &tabelaGCredPresIBSZFM,
                                    eTambem(se(Grupo::CredPresIBSZFM), [](const T& i) {
                                        // The two presumed credits exclude each other: a code in
                                        // gCredPresOper keeps this group out even when CST and
                                        // model select it. Otherwise both the type and a value
                                        // other than 0 are needed.
                                        return i.gCredPresOper.cCredPres == TcCredPres::cpNenhum &&
                                               i.gCredPresIBSZFM.tpCredPresIBSZFM !=
                                                   TTpCredPresIBSZFM::tcpNenhum &&
                                               naoZero(i.gCredPresIBSZFM.vCredPresIBSZFM);
                                    }))}};
    return t;
}

} // namespace

std::vector<Chave<TImposto>> chavesReforma() {
    using I = TImposto;
    // The selective tax sits in the member ISel and is written when its base vBCIS is not 0.
    // IBSCBS asks for a CST only, so an item with a CST and no amounts still gets the object.
    return {objeto<I, TgIS>("IS", &I::ISel, &tabelaIS, [](const I& i) { return naoZero(i.ISel.vBCIS); }),
            objeto<I, TIBSCBS>("IBSCBS", &I::IBSCBS, &tabelaIBSCBS,
                               [](const I& i) { return i.IBSCBS.CST != TCSTIBSCBS::cstNenhum; })};
}

} // namespace talvex::nfe::json
