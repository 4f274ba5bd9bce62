/*
 * Compile-time tables describe the elements of the CT-e service value and taxes; no amount is
 * calculated here. The ICMS groups build their rows from the base rows in icms, changing id, tag
 * or obligation, so an edit to a base row spreads to the groups derived from it. Each list holds
 * addresses in a fixed order and names only the direct fields of its group, apart from nested
 * groups. The last three groups are aliases of the NF-e tables: they are the same objects, and a
 * change there affects both documents.
 */
#pragma once

// Fields of the service value (vPrest and its components) and of the taxes (imp: the ICMS situations,
// ICMSUFFim, infTribFed and the IBS/CBS groups of the tax reform).

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/ibscbs_comum.h"

namespace talvex::cte::campos {

namespace vPrest {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTPrest{"#209", "vTPrest", T::tcDe2, 1, 15, 1, 1, "Valor total da prestação do serviço"};
// A required amount of its own, which may be lower than the total: with 100.00 of service and
// 12.00 withheld by the taker, 88.00 is left to receive.
inline constexpr Campo vRec{"#210", "vRec", T::tcDe2, 1, 15, 1, 1, "Valor a Receber"};
// clang-format on
inline constexpr const Campo* todos[] = {&vTPrest, &vRec};
} // namespace vPrest

namespace Comp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The range 1 to 1 applies within one Comp. A service with several components repeats the group,
// and a name longer than 15 characters does not fit.
inline constexpr Campo xNome{"#212", "xNome", T::tcStr, 1, 15, 1, 1, "Nome do Componente"};
inline constexpr Campo vComp{"#213", "vComp", T::tcDe2, 1, 15, 1, 1, "Valor do Componente"};
inline constexpr const Campo* todos[] = {&xNome, &vComp};
} // namespace Comp

// The ICMS situations. Every CST has the same description, with its trailing blank.
namespace icms {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CST{"#217", "CST", T::tcStr, 2, 2, 1, 1, "Código da situação tributária "};
// Base for the calculation base in ICMS00, ICMS20, ICMS60, ICMS90 and ICMSOutraUF. Its id #218 is
// right only for ICMS00, so the others replace it.
inline constexpr Campo vBC{"#218", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pICMS{"#219", "pICMS", T::tcDe2, 1, 5, 1, 1, "Alíquota do imposto"};
inline constexpr Campo vICMS{"#220", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
// Required as declared, which ICMS20 keeps. ICMS90 and ICMSOutraUF make their copies optional,
// since a reduction need not exist there.
inline constexpr Campo pRedBC{"#223", "pRedBC", T::tcDe2, 1, 5, 1, 1, "Percentual da Redução de BC"};
inline constexpr Campo vCred{"#234", "vCred", T::tcDe2, 1, 15, 0, 1, "Valor do Crédito outorgado/presumido"};
// Five groups put this row and cBenef in their lists directly, without a copy: ICMS20, ICMS45,
// ICMS60, ICMS90 and ICMSOutraUF. It therefore has the same id in all of them, and an edit changes
// all five at once.
inline constexpr Campo vICMSDeson{"#227", "vICMSDeson", T::tcDe2, 1, 15, 1, 1, "Valor de ICMS de Desoneração"};
inline constexpr Campo cBenef{"#228", "cBenef", T::tcStr, 8, 10, 1, 1, "Código do Benefício Fiscal"};
// clang-format on
} // namespace icms

namespace ICMS00 {
using talvex::dfe::Campo;
// A copy with its own address, so comparing &ICMS00::CST with &icms::CST gives false although the
// contents match. Compare rows by tag, not by pointer.
inline constexpr Campo CST = icms::CST;
inline constexpr Campo vBC = icms::vBC;
inline constexpr Campo pICMS = icms::pICMS;
inline constexpr Campo vICMS = icms::vICMS;
inline constexpr const Campo* todos[] = {&CST, &vBC, &pICMS, &vICMS};
} // namespace ICMS00

namespace ICMS20 {
using talvex::dfe::Campo;
inline constexpr Campo CST = icms::CST;
inline constexpr Campo pRedBC = icms::pRedBC;
// The base is the one left after the reduction. With a value of 1000.00 and pRedBC of 20.00 it is
// 800.00, and a rate of 12.00 then gives 96.00 of ICMS.
inline constexpr Campo vBC = icms::vBC.comId("#224");
inline constexpr Campo pICMS = icms::pICMS.comId("#225");
inline constexpr Campo vICMS = icms::vICMS.comId("#226");
inline constexpr const Campo* todos[] = {&CST,   &pRedBC,           &vBC,         &pICMS,
                                         &vICMS, &icms::vICMSDeson, &icms::cBenef};
} // namespace ICMS20

namespace ICMS45 {
using talvex::dfe::Campo;
// No base, rate or amount row follows, because this group states a service on which no ICMS is
// charged.
inline constexpr Campo CST = icms::CST.comId("#228");
inline constexpr const Campo* todos[] = {&CST, &icms::vICMSDeson, &icms::cBenef};
} // namespace ICMS45

namespace ICMS60 {
using talvex::dfe::Campo;
inline constexpr Campo CST = icms::CST.comId("#230");
// The tag has to change along with the id, since the element name differs from vBC. Type, length
// and occurrence stay those of the base row.
inline constexpr Campo vBCSTRet = icms::vBC.comId("#231").comTag("vBCSTRet");
inline constexpr Campo vICMSSTRet = icms::vICMS.comId("#232").comTag("vICMSSTRet");
// Here the amount comes before the rate, the reverse of the other ICMS groups. The list keeps that
// order, so do not align it with them.
inline constexpr Campo pICMSSTRet = icms::pICMS.comId("#233").comTag("pICMSSTRet");
inline constexpr Campo vCred = icms::vCred;
inline constexpr const Campo* todos[] = {&CST,   &vBCSTRet,         &vICMSSTRet,  &pICMSSTRet,
                                         &vCred, &icms::vICMSDeson, &icms::cBenef};
} // namespace ICMS60

namespace ICMS90 {
using talvex::dfe::Campo;
inline constexpr Campo CST = icms::CST.comId("#236");
// Without obrigatorio(false) the copy would inherit the minimum occurrence of 1, and a document
// without a reduction would lack a required field.
inline constexpr Campo pRedBC = icms::pRedBC.comId("#237").obrigatorio(false);
inline constexpr Campo vBC = icms::vBC.comId("#238");
inline constexpr Campo pICMS = icms::pICMS.comId("#239");
inline constexpr Campo vICMS = icms::vICMS.comId("#240");
inline constexpr Campo vCred = icms::vCred.comId("#241");
inline constexpr const Campo* todos[] = {&CST,   &pRedBC,           &vBC,         &pICMS, &vICMS,
                                         &vCred, &icms::vICMSDeson, &icms::cBenef};
} // namespace ICMS90

namespace ICMSOutraUF {
using talvex::dfe::Campo;
inline constexpr Campo CST = icms::CST.comId("#243");
// Three changes are chained on one base row: id, tag and obligation. The calls yield a new value
// and leave icms::pRedBC, a constant, as it was.
inline constexpr Campo pRedBCOutraUF = icms::pRedBC.comId("#244").comTag("pRedBCOutraUF").obrigatorio(false);
inline constexpr Campo vBCOutraUF = icms::vBC.comId("#245").comTag("vBCOutraUF");
inline constexpr Campo pICMSOutraUF = icms::pICMS.comId("#246").comTag("pICMSOutraUF");
inline constexpr Campo vICMSOutraUF = icms::vICMS.comId("#247").comTag("vICMSOutraUF");
inline constexpr const Campo* todos[] = {&CST,          &pRedBCOutraUF,    &vBCOutraUF,  &pICMSOutraUF,
                                         &vICMSOutraUF, &icms::vICMSDeson, &icms::cBenef};
} // namespace ICMSOutraUF

namespace ICMSSN {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// This group has no amounts, only the situation code and the indicator.
inline constexpr Campo CST = icms::CST.comId("#248");
inline constexpr Campo indSN{"#249", "indSN", T::tcInt, 1, 1, 1, 1, "Indicador de Simples Nacional"};
inline constexpr const Campo* todos[] = {&CST, &indSN};
} // namespace ICMSSN

namespace imp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTotTrib{"#250", "vTotTrib", T::tcDe2, 1, 15, 0, 1, "Valor do Componente"};
inline constexpr Campo infAdFisco{"#251", "infAdFisco", T::tcStr, 1, 2000, 0, 1, "Informações adicionais de interesse do Fisco"};
// Unlike the two rows before it, this one is required. The tax groups have lists of their own, so
// this list alone does not give the full sequence of imp.
inline constexpr Campo vTotDFe{"#250", "vTotDFe", T::tcDe2, 1, 15, 1, 1, "Valor total do documento fiscal"};
// clang-format on
inline constexpr const Campo* todos[] = {&vTotTrib, &infAdFisco, &vTotDFe};
} // namespace imp

namespace ICMSUFFim {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCUFFim{"#244", "vBCUFFim", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pFCPUFFim{"#245", "pFCPUFFim", T::tcDe2, 1, 5, 1, 1, "Alíquota do imposto"};
inline constexpr Campo pICMSUFFim{"#246", "pICMSUFFim", T::tcDe2, 1, 5, 1, 1, "Alíquota do imposto"};
inline constexpr Campo pICMSInter{"#247", "pICMSInter", T::tcDe2, 1, 5, 1, 1, "Alíquota do imposto"};
// From pICMSInter to vICMSUFIni the rows have one id, #247. A message that shows only the id
// cannot tell them apart, so use the tag.
inline constexpr Campo vFCPUFFim{"#247", "vFCPUFFim", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vICMSUFFim{"#247", "vICMSUFFim", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vICMSUFIni{"#247", "vICMSUFIni", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
// Read from documents of other programs; never written.
inline constexpr Campo pICMSInterPart{"#247", "pICMSInterPart", T::tcDe2, 1, 5, 0, 1, "Alíquota do imposto"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCUFFim,  &pFCPUFFim,  &pICMSUFFim, &pICMSInter,
                                         &vFCPUFFim, &vICMSUFFim, &vICMSUFIni};
} // namespace ICMSUFFim

namespace infTribFed {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vPIS{"#244", "vPIS", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
// All five rows are optional and share the id #244, so the group can carry whichever taxes apply,
// told apart by tag.
inline constexpr Campo vCOFINS{"#244", "vCOFINS", T::tcDe2, 1, 15, 0, 1, "Valor do COFINS"};
inline constexpr Campo vIR{"#244", "vIR", T::tcDe2, 1, 15, 0, 1, "Valor do IR"};
inline constexpr Campo vINSS{"#244", "vINSS", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"};
inline constexpr Campo vCSLL{"#244", "vCSLL", T::tcDe2, 1, 15, 0, 1, "Valor do CSLL"};
// clang-format on
inline constexpr const Campo* todos[] = {&vPIS, &vCOFINS, &vIR, &vINSS, &vCSLL};
} // namespace infTribFed

namespace IBSCBS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CST{"#1", "CST", T::tcStr, 3, 3, 1, 1, "Código da situação tributária "};
// The first three of the six digits repeat the CST: 000001 goes with CST 000. This CST has three
// characters where the ICMS one has two, so it is not derived from icms::CST.
inline constexpr Campo cClassTrib{"#2", "cClassTrib", T::tcStr, 6, 6, 1, 1, "Código de Classificação Tributária do IBS e CBS"};
inline constexpr Campo indDoacao{"#3", "indDoacao", T::tcStr, 1, 1, 0, 1, "Informar quando doação"};
// clang-format on
inline constexpr const Campo* todos[] = {&CST, &cClassTrib, &indDoacao};
} // namespace IBSCBS

namespace gIBSCBS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo vBC{"#4", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
// Sum of the state and municipal amounts: 60.00 in vIBSUF and 40.00 in vIBSMun give 100.00. The
// groups gIBSUF and gIBSMun stand between vBC and this row, so the two rows are not written back
// to back.
inline constexpr Campo vIBS{"#26a", "vIBS", T::tcDe2, 1, 15, 1, 1, "Valor da IBS"};
inline constexpr const Campo* todos[] = {&vBC, &vIBS};
} // namespace gIBSCBS

namespace gIBSUF {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pIBSUF{"#6", "pIBSUF", T::tcDe4, 1, 7, 1, 1, "Alíquota do IBS de competência das UF"};
// Comes after the deferral, return and reduction groups, whose ids lie between #6 and #23. A base
// of 1000.00 at 10.0000 gives 100.00; with 30.00 deferred and 5.00 returned, 65.00 remains.
inline constexpr Campo vIBSUF{"#23", "vIBSUF", T::tcDe2, 1, 15, 1, 1, "Valor do IBS de competência da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&pIBSUF, &vIBSUF};
} // namespace gIBSUF

namespace gIBSMun {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pIBSMun{"#6", "pIBSMun", T::tcDe4, 1, 7, 1, 1, "Alíquota do IBS de competência do Município"};
// The ids repeat those of gIBSUF, so here too only group and tag identify the row.
inline constexpr Campo vIBSMun{"#23", "vIBSMun", T::tcDe2, 1, 15, 1, 1, "Valor do IBS de competência do Município"};
// clang-format on
inline constexpr const Campo* todos[] = {&pIBSMun, &vIBSMun};
} // namespace gIBSMun

namespace gCBS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo pCBS{"#44", "pCBS", T::tcDe4, 1, 7, 1, 1, "Alíquota da CBS"};
// As with IBS, rate and amount are not adjacent: the gap from #44 to #61 is taken by the nested
// groups.
inline constexpr Campo vCBS{"#61", "vCBS", T::tcDe2, 1, 15, 1, 1, "Valor da CBS"};
inline constexpr const Campo* todos[] = {&pCBS, &vCBS};
} // namespace gCBS

namespace gDif {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo pDif{"#10", "pDif", T::tcDe4, 1, 7, 1, 1, "Percentual de diferimento"};
// The deferred part of the tax, not of the base: 100.00 of tax with pDif of 30.0000 gives 30.00.
inline constexpr Campo vDif{"#11", "vDif", T::tcDe2, 1, 15, 1, 1, "Valor do Diferimento"};
inline constexpr const Campo* todos[] = {&pDif, &vDif};
} // namespace gDif

namespace gDevTrib {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// When the group is present its amount is required. With nothing returned, leave out the whole
// group.
inline constexpr Campo vDevTrib{"#13", "vDevTrib", T::tcDe2, 1, 15, 1, 1, "Valor do tributo devolvido"};
inline constexpr const Campo* todos[] = {&vDevTrib};
} // namespace gDevTrib

namespace gRed {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pRedAliq{"#15", "pRedAliq", T::tcDe4, 1, 7, 1, 1, "Percentual da redução de alíquota"};
// The rate after the reduction: 10.0000 reduced by 60.0000 percent becomes 4.0000. In a government
// purchase the reducer of gCompraGov lowers it further.
inline constexpr Campo pAliqEfet{"#16", "pAliqEfet", T::tcDe4, 1, 7, 1, 1, "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"};
// clang-format on
inline constexpr const Campo* todos[] = {&pRedAliq, &pAliqEfet};
} // namespace gRed

// The rows NF-e has alike.
namespace gTribRegular = talvex::dfe::campos::gTribRegular;
namespace gTribCompraGov = talvex::dfe::campos::gTribCompraGov;
namespace gEstornoCred = talvex::dfe::campos::gEstornoCred;

} // namespace talvex::cte::campos
