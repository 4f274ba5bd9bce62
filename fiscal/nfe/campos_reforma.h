#pragma once

// Fields of the tax-reform (IBS, CBS and IS) groups.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/ibscbs_comum.h"

namespace talvex::nfe::campos {

namespace IBSCBS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CST{"UB12", "CST", T::tcStr, 3, 3, 1, 1, "Código da situação tributária "};
// CST and cClassTrib are fixed-width codes kept as text: as integers, 000 and 000001 would lose
// their zeros and miss the exact sizes 3 and 6. The class code begins with the CST digits, so
// 000001 goes with CST 000 and the two have to be chosen together.
inline constexpr Campo cClassTrib{"UB13", "cClassTrib", T::tcStr, 6, 6, 1, 1, "Código de Classificação Tributária do IBS e CBS"};
// Optional, unlike the two codes before it, since it is filled in only for a donation. Its code,
// #3, shows that codes follow no fixed pattern and cannot be split into letters and a number.
inline constexpr Campo indDoacao{"#3", "indDoacao", T::tcStr, 1, 1, 0, 1, "Informar quando doação"};
// clang-format on
inline constexpr const Campo* todos[] = {&CST, &cClassTrib, &indDoacao};
} // namespace IBSCBS

namespace gIBSCBS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBC{"UB16", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
// Joins the state and municipal parts, which have their own rows in gIBSUF and gIBSMun: 1.00 and
// 0.50 give 1.50 here. CBS is not part of it.
inline constexpr Campo vIBS{"UB35", "vIBS", T::tcDe2, 1, 15, 1, 1, "Valor da IBS"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBC, &vIBS};
} // namespace gIBSCBS

namespace gMonoPadrao {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qBCMono{"UB85", "qBCMono", T::tcDe4, 1, 15, 1, 1, "Quantidade tributada"};
// An ad rem rate is money per unit, not a percentage, so the tax follows the quantity and not the
// price: 1000.0000 units at 0.0500 give 50.00.
inline constexpr Campo adRemIBS{"UB86", "adRemIBS", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do IBS"};
inline constexpr Campo adRemCBS{"UB87", "adRemCBS", T::tcDe4, 1, 7, 1, 1, "Alíqutoa ad rem da CBS"};
// Quantity and rate carry four decimals but the amount two, so rounding falls on the amount:
// 33.3333 units at 0.1250 make 4.1666625, which fits here as 4.17.
inline constexpr Campo vIBSMono{"UB88", "vIBSMono", T::tcDe2, 1, 15, 1, 1, "Valor do IBS monofásico"};
inline constexpr Campo vCBSMono{"UB89", "vCBSMono", T::tcDe2, 1, 15, 1, 1, "Valor da CBS monofásica"};
// clang-format on
inline constexpr const Campo* todos[] = {&qBCMono, &adRemIBS, &adRemCBS, &vIBSMono, &vCBSMono};
} // namespace gMonoPadrao

namespace gMonoReten {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qBCMonoReten{"UB91", "qBCMonoReten", T::tcDe4, 1, 15, 1, 1, "Quantidade tributada sujeita a retenção"};
// Reten is tax subject to withholding, while gMonoRet below is tax withheld earlier. The names
// differ by two letters and the rows agree in type and size, so neither would reveal that the
// wrong group was used.
inline constexpr Campo adRemIBSReten{"UB92", "adRemIBSReten", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto sujeito a retenção"};
inline constexpr Campo vIBSMonoReten{"UB93", "vIBSMonoReten", T::tcDe2, 1, 15, 1, 1, "Valor do IBS monofásico sujeito a retenção"};
// The CBS rate shares code UB92 with the IBS rate, and the two amounts share UB93. Within the
// group it is the tag, not the code, that identifies a row.
inline constexpr Campo adRemCBSReten{"UB92", "adRemCBSReten", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto sujeito a retenção"};
inline constexpr Campo vCBSMonoReten{"UB93", "vCBSMonoReten", T::tcDe2, 1, 15, 1, 1, "Valor da CBS monofásica sujeita a retenção"};
// clang-format on
inline constexpr const Campo* todos[] = {&qBCMonoReten, &adRemIBSReten, &vIBSMonoReten, &adRemCBSReten,
                                         &vCBSMonoReten};
} // namespace gMonoReten

namespace gMonoRet {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qBCMonoRet{"UB91", "qBCMonoRet", T::tcDe4, 1, 15, 1, 1, "Quantidade tributada retida anteriormente"};
inline constexpr Campo adRemIBSRet{"UB92", "adRemIBSRet", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto retido anteriormente"};
inline constexpr Campo vIBSMonoRet{"UB93", "vIBSMonoRet", T::tcDe2, 1, 15, 1, 1, "Valor do IBS monofásico retido anteriormente"};
inline constexpr Campo adRemCBSRet{"UB92", "adRemCBSRet", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto retido anteriormente"};
inline constexpr Campo vCBSMonoRet{"UB93", "vCBSMonoRet", T::tcDe2, 1, 15, 1, 1, "Valor da CBS monofásica retida anteriormente"};
// clang-format on
inline constexpr const Campo* todos[] = {&qBCMonoRet, &adRemIBSRet, &vIBSMonoRet, &adRemCBSRet, &vCBSMonoRet};
} // namespace gMonoRet

namespace gMonoDif {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pDifIBS{"UB100", "pDifIBS", T::tcDe4, 1, 7, 1, 1, "Percentual do diferimento do imposto monofásico"};
inline constexpr Campo vIBSMonoDif{"UB101", "vIBSMonoDif", T::tcDe2, 1, 15, 1, 1, "Valor do IBS mono diferido."};
inline constexpr Campo pDifCBS{"UB102", "pDifCBS", T::tcDe4, 1, 7, 1, 1, "Percentual do diferimento do imposto monofásico"};
inline constexpr Campo vCBSMonoDif{"UB103", "vCBSMonoDif", T::tcDe2, 1, 15, 1, 1, "Valor do CBS Mono diferido."};
// clang-format on
inline constexpr const Campo* todos[] = {&pDifIBS, &vIBSMonoDif, &pDifCBS, &vCBSMonoDif};
} // namespace gMonoDif

// The item's monophase totals, beside its groups.
namespace gIBSCBSMono {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTotIBSMonoItem{"UB104", "vTotIBSMonoItem", T::tcDe2, 1, 15, 1, 1, "Total de IBS Monofásico."};
// Both totals concern a single item; the sums for the whole document have their rows in gMonoTot.
inline constexpr Campo vTotCBSMonoItem{"UB105", "vTotCBSMonoItem", T::tcDe2, 1, 15, 1, 1, "Total da CBS Monofásica"};
// clang-format on
inline constexpr const Campo* todos[] = {&vTotIBSMonoItem, &vTotCBSMonoItem};
} // namespace gIBSCBSMono

namespace gTransfCred {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vIBS{"UB85", "vIBS", T::tcDe2, 1, 15, 1, 1, "Valor da IBS"};
// The tags vIBS and vCBS are declared again in each group that has them because the code differs:
// UB85 and UB86 here, UB113 and UB114 in gAjusteCompet.
inline constexpr Campo vCBS{"UB86", "vCBS", T::tcDe2, 1, 15, 1, 1, "Valor da CBS"};
// clang-format on
inline constexpr const Campo* todos[] = {&vIBS, &vCBS};
} // namespace gTransfCred

namespace gAjusteCompet {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo competApur{"UB112", "competApur", T::tcStr, 7, 7, 1, 1, ""};
// The period in competApur is text of exactly seven characters, a year and month such as 2026-01.
// A tcDat date would not fit, as it needs a day and ten characters.
inline constexpr Campo vIBS{"UB113", "vIBS", T::tcDe2, 1, 15, 1, 1, "Valor da IBS"};
inline constexpr Campo vCBS{"UB114", "vCBS", T::tcDe2, 1, 15, 1, 1, "Valor da CBS"};
// clang-format on
inline constexpr const Campo* todos[] = {&competApur, &vIBS, &vCBS};
} // namespace gAjusteCompet

namespace gCredPresOper {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCCredPres{"#1", "vBCCredPres", T::tcDe2, 1, 15, 1, 1, "Valor da Base de Cálculo do Crédito Presumido da Operação "};
// Text of two characters, so a code such as 01 keeps its zero. The percentage and the credit
// amounts are not in this group but in gCredPres.
inline constexpr Campo cCredPres{"#1", "cCredPres", T::tcStr, 2, 2, 1, 1, "Código de Classificação do Crédito Presumido"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCCredPres, &cCredPres};
} // namespace gCredPresOper

namespace gCredPresIBSZFM {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo competApur{"UB132", "competApur", T::tcStr, 7, 7, 1, 1, ""};
inline constexpr Campo tpCredPresIBSZFM{"UB133", "tpCredPresIBSZFM", T::tcStr, 1, 1, 1, 1, "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"};
// This credit is worked out on the balance due for the period, not on the base of one item, which
// is why the group carries competApur and no rate.
inline constexpr Campo vCredPresIBSZFM{"UB134", "vCredPresIBSZFM", T::tcDe2, 1, 15, 1, 1, "Valor do crédito presumido calculado sobre o saldo devedor apurado"};
// clang-format on
inline constexpr const Campo* todos[] = {&competApur, &tpCredPresIBSZFM, &vCredPresIBSZFM};
} // namespace gCredPresIBSZFM

namespace IBSCBSTot {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCIBSCBS{"W35", "vBCIBSCBS", T::tcDe2, 1, 15, 1, 1, "Valor total da BC do IBS e da CBS"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCIBSCBS};
} // namespace IBSCBSTot

namespace gIBSUF { // of the item
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pIBSUF{"UB18", "pIBSUF", T::tcDe4, 1, 7, 1, 1, "Alíquota do IBS de competência das UF"};
// The effective rate is what remains after the reduction in gRed: a rate of 0.1000 with pRedAliq
// at 60.0000 leaves 0.0400. Four decimals matter here, since two would turn 0.0400 into 0.04 but
// 0.0450 into 0.05.
inline constexpr Campo pAliqEfet{"UB28", "pAliqEfet", T::tcDe4, 1, 7, 1, 1, "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"};
// Follows from the effective rate when there is a reduction: a base of 1000.00 at 0.0400 percent
// gives 0.40, where the full 0.1000 would give 1.00.
inline constexpr Campo vIBSUF{"UB35", "vIBSUF", T::tcDe2, 1, 15, 1, 1, "Valor do IBS de competência da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&pIBSUF, &pAliqEfet, &vIBSUF};
} // namespace gIBSUF

namespace gIBSMun { // of the item
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pIBSMun{"UB18", "pIBSMun", T::tcDe4, 1, 7, 1, 1, "Alíquota do IBS de competência do Município"};
inline constexpr Campo pAliqEfet{"UB28", "pAliqEfet", T::tcDe4, 1, 7, 1, 1, "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"};
inline constexpr Campo vIBSMun{"UB35", "vIBSMun", T::tcDe2, 1, 15, 1, 1, "Valor do IBS de competência do Município"};
// clang-format on
inline constexpr const Campo* todos[] = {&pIBSMun, &pAliqEfet, &vIBSMun};
} // namespace gIBSMun

namespace gCBS { // of the item
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pCBS{"UB18", "pCBS", T::tcDe4, 1, 7, 1, 1, "Alíquota da CBS"};
inline constexpr Campo pAliqEfet{"UB28", "pAliqEfet", T::tcDe4, 1, 7, 1, 1, "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"};
// CBS has no state and municipal split, so this single amount is the whole tax, while the IBS of
// an item is spread over two groups.
inline constexpr Campo vCBS{"UB83", "vCBS", T::tcDe2, 1, 15, 1, 1, "Valor da CBS"};
// clang-format on
inline constexpr const Campo* todos[] = {&pCBS, &pAliqEfet, &vCBS};
} // namespace gCBS

namespace gDif {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pDif{"UB22", "pDif", T::tcDe4, 1, 7, 1, 1, "Percentual do diferimento"};
// The percentage applies to the tax and not to its base: with 80.00 of tax and pDif at 50.0000,
// the deferred amount is 40.00.
inline constexpr Campo vDif{"UB23", "vDif", T::tcDe2, 1, 15, 1, 1, "Valor do Diferimento"};
// clang-format on
inline constexpr const Campo* todos[] = {&pDif, &vDif};
} // namespace gDif

namespace gDevTrib {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vDevTrib{"UB25", "vDevTrib", T::tcDe2, 1, 15, 1, 1, "Valor do tributo devolvido"};
// clang-format on
inline constexpr const Campo* todos[] = {&vDevTrib};
} // namespace gDevTrib

namespace gRed {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pRedAliq{"UB27", "pRedAliq", T::tcDe4, 1, 7, 1, 1, "Percentual da redução de alíquota"};
// clang-format on
inline constexpr const Campo* todos[] = {&pRedAliq};
} // namespace gRed

namespace gCredPres { // gIBSCredPres and gCBSCredPres
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pCredPres{"UB57", "pCredPres", T::tcDe4, 1, 7, 1, 1, "Percentual do Crédito Presumido"};
inline constexpr Campo vCredPresCondSus{"UB59", "vCredPresCondSus", T::tcDe2, 1, 15, 1, 1, "Valor do Crédito Presumido em condição suspensiva."};
// A credit belongs in one of the two amounts: here when it can be used at once, in
// vCredPresCondSus while its condition is still pending.
inline constexpr Campo vCredPres{"UB58", "vCredPres", T::tcDe2, 1, 15, 1, 1, "Valor do Crédito Presumido"};
// clang-format on
inline constexpr const Campo* todos[] = {&pCredPres, &vCredPres, &vCredPresCondSus};
} // namespace gCredPres

namespace gIBSTot { // gIBS of the totals
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vIBS{"W48", "vIBS", T::tcDe2, 1, 15, 1, 1, "Valor da IBS"};
inline constexpr Campo vCredPres{"W48", "vCredPres", T::tcDe2, 1, 15, 1, 1, "Valor do Crédito Presumido"};
// Pending credits are totalled apart from the usable ones: items with 10.00 and 4.00 usable and
// 3.00 pending give 14.00 in vCredPres and 3.00 here.
inline constexpr Campo vCredPresCondSus{"W49", "vCredPresCondSus", T::tcDe2, 1, 15, 1, 1, "Valor do Crédito Presumido em condição suspensiva."};
// clang-format on
inline constexpr const Campo* todos[] = {&vIBS, &vCredPres, &vCredPresCondSus};
} // namespace gIBSTot

namespace gIBSUFTot { // gIBSUF of the totals
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vDif{"W38", "vDif", T::tcDe2, 1, 15, 1, 1, "Valor do Diferimento"};
inline constexpr Campo vDevTrib{"W39", "vDevTrib", T::tcDe2, 1, 15, 1, 1, "Valor do tributo devolvido"};
// There is no rate among the totals, since the items added up may have been taxed at different
// rates.
inline constexpr Campo vIBSUF{"W41", "vIBSUF", T::tcDe2, 1, 15, 1, 1, "Valor do IBS de competência da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&vDif, &vDevTrib, &vIBSUF};
} // namespace gIBSUFTot

namespace gIBSMunTot { // gIBSMun of the totals
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vDif{"W43", "vDif", T::tcDe2, 1, 15, 1, 1, "Valor do Diferimento"};
// State and municipal amounts are kept apart in the totals too: returns of 2.00 and 1.00 stay two
// values, each in its own group, and are not added into one.
inline constexpr Campo vDevTrib{"W44", "vDevTrib", T::tcDe2, 1, 15, 1, 1, "Valor do tributo devolvido"};
inline constexpr Campo vIBSMun{"W46", "vIBSMun", T::tcDe2, 1, 15, 1, 1, "Valor do IBS de competência do Município"};
// clang-format on
inline constexpr const Campo* todos[] = {&vDif, &vDevTrib, &vIBSMun};
} // namespace gIBSMunTot

namespace gCBSTot { // gCBS of the totals
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vDif{"W53", "vDif", T::tcDe2, 1, 15, 1, 1, "Valor do Diferimento"};
inline constexpr Campo vDevTrib{"W54", "vDevTrib", T::tcDe2, 1, 15, 1, 1, "Valor do tributo devolvido"};
inline constexpr Campo vCBS{"W56", "vCBS", T::tcDe2, 1, 15, 1, 1, "Valor da CBS"};
// The CBS credits are totalled inside this group, while those of IBS sit one level up in gIBSTot,
// because IBS is divided between state and municipality and CBS is not.
inline constexpr Campo vCredPres{"W56a", "vCredPres", T::tcDe2, 1, 15, 1, 1, "Valor total do crédito presumido"};
inline constexpr Campo vCredPresCondSus{"W56b", "vCredPresCondSus", T::tcDe2, 1, 15, 1, 1, "Valor do Crédito Presumido em condição suspensiva."};
// clang-format on
inline constexpr const Campo* todos[] = {&vDif, &vDevTrib, &vCBS, &vCredPres, &vCredPresCondSus};
} // namespace gCBSTot

namespace gMonoTot { // gMono of the totals
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vIBSMono{"W58", "vIBSMono", T::tcDe2, 1, 15, 1, 1, "Valor do IBS monofásico"};
inline constexpr Campo vCBSMono{"W59", "vCBSMono", T::tcDe2, 1, 15, 1, 1, "Valor da CBS monofásica"};
// What the item splits over gMonoPadrao, gMonoReten and gMonoRet is gathered here in one group,
// with only the amounts. The three IBS rows share code W58 and the three CBS rows W59, so the tag
// has to tell them apart.
inline constexpr Campo vIBSMonoReten{"W58", "vIBSMonoReten", T::tcDe2, 1, 15, 1, 1, "Valor do IBS monofásico sujeito a retenção"};
inline constexpr Campo vCBSMonoReten{"W59", "vCBSMonoReten", T::tcDe2, 1, 15, 1, 1, "Valor total da CBS monofásica sujeita a retenção"};
inline constexpr Campo vIBSMonoRet{"W58", "vIBSMonoRet", T::tcDe2, 1, 15, 1, 1, "Valor do IBS monofásico retido anteriormente"};
inline constexpr Campo vCBSMonoRet{"W59", "vCBSMonoRet", T::tcDe2, 1, 15, 1, 1, "Valor da CBS monofásica retida anteriormente"};
// clang-format on
inline constexpr const Campo* todos[] = {&vIBSMono,      &vCBSMono,    &vIBSMonoReten,
                                         &vCBSMonoReten, &vIBSMonoRet, &vCBSMonoRet};
} // namespace gMonoTot

namespace IS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CSTIS{"UB02", "CSTIS", T::tcStr, 3, 3, 1, 1, "CST do Imposto Seletivo"};
// Text of exact width like the IBS and CBS codes, but with tags of its own ending in IS, so the
// two classifications of an item cannot be confused.
inline constexpr Campo cClassTribIS{"UB03", "cClassTribIS", T::tcStr, 6, 6, 1, 1, "Classificação Tributária do Imposto Seletivo"};
inline constexpr Campo vBCIS{"UB05", "vBCIS", T::tcDe2, 1, 15, 1, 1, "Valor da Base de Cálculo do Imposto Seletivo"};
inline constexpr Campo pIS{"UB06", "pIS", T::tcDe4, 1, 7, 1, 1, "Alíquota do Imposto Seletivo"};
// The only optional row of this group. It is money per unit and works on qTrib, while pIS is a
// percentage of vBCIS: 200.0000 units at 0.5000 give 100.00 whatever the price.
inline constexpr Campo pISEspec{"UB07", "pISEspec", T::tcDe4, 1, 7, 0, 1, "Alíquota específica do Imposto Seletivo"};
inline constexpr Campo uTrib{"UB09", "uTrib", T::tcStr, 1, 6, 1, 1, "Unidade de medida tributável"};
// Counted in the unit that uTrib names, so the specific rate has to be stated for that same unit;
// a rate per litre against a quantity in boxes gives a wrong tax.
inline constexpr Campo qTrib{"UB10", "qTrib", T::tcDe4, 1, 15, 1, 1, "Quantidade tributável"};
inline constexpr Campo vIS{"UB11", "vIS", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto Seletivo"};
// clang-format on
inline constexpr const Campo* todos[] = {&CSTIS,    &cClassTribIS, &vBCIS, &pIS,
                                         &pISEspec, &uTrib,        &qTrib, &vIS};
} // namespace IS

namespace ISTot {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vIS{"W33", "vIS", T::tcDe2, 1, 15, 1, 1, "Valor total do Imposto Seletivo"};
// clang-format on
inline constexpr const Campo* todos[] = {&vIS};
} // namespace ISTot

namespace DFeReferenciado {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chaveAcesso{"VB02", "chaveAcesso", T::tcStr, 44, 44, 1, 1, "Chave de acesso do DF-e referenciado"};
// Optional, because a reference may concern the whole document. The key in chaveAcesso is exactly
// 44 characters: 2 for the state, 4 for year and month, 14 for the issuer, 2 for the model, 3 for
// the series, 9 for the number, 1 for the emission type, 8 for the random code and 1 check digit.
inline constexpr Campo nItem{"VB03", "nItem", T::tcInt, 1, 3, 0, 1, "Numero do item"};
// clang-format on
inline constexpr const Campo* todos[] = {&chaveAcesso, &nItem};
} // namespace DFeReferenciado

// The groups whose rows are CT-e's too, in this table's order.
namespace gTribRegular = talvex::dfe::campos::gTribRegular;
namespace gEstornoCred = talvex::dfe::campos::gEstornoCred;
namespace gTribCompraGov = talvex::dfe::campos::gTribCompraGov;

} // namespace talvex::nfe::campos
