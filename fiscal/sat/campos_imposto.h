/*
 * Describes an item's taxes as constant rows, one namespace per tax and no code that runs. PIS and
 * COFINS follow the same pattern: a base with a percentage, or a quantity with an amount in reais,
 * and then the resulting value. The ST namespaces repeat that pattern with their own ids, optional
 * inputs and a different order. Tags such as CST, vBC and vAliqProd recur from tax to tax, so code
 * that opens two of these namespaces at once makes those names ambiguous and should qualify them.
 */
#pragma once

// Fields of the item's tax groups of the sale CF-e. The inner groups of ICMS, PIS and COFINS share the rows
// of their tax; a size that differs between inner groups is stated where the group is written.

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos {

namespace imposto {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat vItem12741{{"M02", "vItem12741", T::tcDe2, 3, 15, 0, 1, "Valor aproximado dos tributos do produto ou serviço"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vItem12741};
} // namespace imposto

namespace ICMS {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat Orig{{"N06", "Orig", T::tcStr, 1, 1, 1, 1, "Origem da mercadoria"}, A};
// Alternative to CSOSN: two characters here, three there. Each is marked as required because the
// inner group that carries it cannot go without it, not because an item needs both.
inline constexpr CampoSat CST{{"N07", "CST", T::tcStr, 2, 2, 1, 1, "Tributação do ICMS"}, A};
inline constexpr CampoSat pICMS{{"N08", "pICMS", T::tcDe2, 3, 5, 1, 1, "Alíquota efetiva do imposto"}, A};
inline constexpr CampoSat vICMS{{"N09", "vICMS", T::tcDe2, 3, 15, 1, 1, "Valor do ICMS"}, F};
inline constexpr CampoSat CSOSN{{"N10", "CSOSN", T::tcStr, 3, 3, 1, 1, "Código de Situação da Operação – Simples Nacional"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&Orig, &CST, &pICMS, &vICMS, &CSOSN};
} // namespace ICMS

namespace PIS {
using T = TRUVeTipoCampo;
// A is for the inputs and F for the resulting value: vPIS is the only F row of this group.
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat CST{{"Q07", "CST", T::tcStr, 2, 2, 1, 1, "Código de Situação Tributária do PIS"}, A};
inline constexpr CampoSat vBC{{"Q08", "vBC", T::tcDe2, 3, 15, 1, 1, "Valor da Base de Cálculo do PIS"}, A};
// PIS and COFINS rates have four decimals, while the ICMS and ISSQN rates have two, so the rate
// rows cannot be swapped between taxes.
inline constexpr CampoSat pPIS{{"Q09", "pPIS", T::tcDe4, 5, 5, 1, 1, "Alíquota do PIS (em valor percentual)"}, A};
// 1-15 in PISAliq, 3-15 in the other groups.
inline constexpr CampoSat vPIS{{"Q10", "vPIS", T::tcDe2, 3, 15, 1, 1, "Valor do PIS"}, F};
// 1-16 in PISQtde, 5-16 in PISOutr.
inline constexpr CampoSat qBCProd{{"Q11", "qBCProd", T::tcDe4, 5, 16, 1, 1, "Quantidade Vendida"}, A};
// Reais per unit sold and not a percentage: a quantity of 10.0000 at 0.1650 gives a tax of 1.65.
inline constexpr CampoSat vAliqProd{{"Q12", "vAliqProd", T::tcDe4, 5, 15, 1, 1, "Alíquota do PIS (em reais)"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&CST, &vBC, &pPIS, &vPIS, &qBCProd, &vAliqProd};
} // namespace PIS

namespace PISST {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat vBC{{"R02", "vBC", T::tcDe2, 3, 15, 0, 1, "Valor da Base de Cálculo do PIS ST"}, A};
inline constexpr CampoSat pPIS{{"R03", "pPIS", T::tcDe4, 5, 5, 0, 1, "Alíquota do PIS ST (em valor percentual)"}, A};
inline constexpr CampoSat qBCProd{{"R04", "qBCProd", T::tcDe4, 5, 16, 0, 1, "Quantidade Vendida"}, A};
inline constexpr CampoSat vAliqProd{{"R05", "vAliqProd", T::tcDe4, 5, 15, 0, 1, "Alíquota do PIS ST (em reais)"}, A};
// Comes after the quantity rows here (R06 after R04 and R05), while in PIS the value Q10 comes
// before the quantity Q11. The order of one list cannot be copied to the other.
inline constexpr CampoSat vPIS{{"R06", "vPIS", T::tcDe2, 3, 15, 1, 1, "Valor do PIS ST"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vBC, &pPIS, &qBCProd, &vAliqProd, &vPIS};
} // namespace PISST

namespace COFINS {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat CST{{"S07", "CST", T::tcStr, 2, 2, 1, 1, "Código de Situação Tributária da COFINS"}, A};
inline constexpr CampoSat vBC{{"S08", "vBC", T::tcDe2, 3, 15, 1, 1, "Valor da Base de Cálculo da COFINS"}, A};
inline constexpr CampoSat pCOFINS{{"S09", "pCOFINS", T::tcDe4, 5, 5, 1, 1, "Alíquota da COFINS (em percentual)"}, A};
inline constexpr CampoSat vCOFINS{{"S10", "vCOFINS", T::tcDe2, 3, 15, 1, 1, "Valor da COFINS"}, F};
inline constexpr CampoSat qBCProd{{"S11", "qBCProd", T::tcDe4, 5, 16, 1, 1, "Quantidade Vendida"}, A};
inline constexpr CampoSat vAliqProd{{"S12", "vAliqProd", T::tcDe4, 5, 15, 1, 1, "Alíquota da COFINS (em reais)"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&CST, &vBC, &pCOFINS, &vCOFINS, &qBCProd, &vAliqProd};
} // namespace COFINS

namespace COFINSST {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat vBC{{"T02", "vBC", T::tcDe2, 3, 15, 0, 1, "Valor da Base de Cálculo da COFINS ST"}, A};
inline constexpr CampoSat pCOFINS{{"T03", "pCOFINS", T::tcDe4, 5, 5, 0, 1, "Alíquota da COFINS ST (em percentual)"}, A};
// The smallest size is 4 in this row and in vAliqProd, against 5 in the PIS, PISST and COFINS rows
// of the same names.
inline constexpr CampoSat qBCProd{{"T04", "qBCProd", T::tcDe4, 4, 16, 0, 1, "Quantidade Vendida"}, A};
inline constexpr CampoSat vAliqProd{{"T05", "vAliqProd", T::tcDe4, 4, 15, 0, 1, "Alíquota da COFINS ST (em reais)"}, A};
// Left out when zero, unlike the PIS ST value.
inline constexpr CampoSat vCOFINS{{"T06", "vCOFINS", T::tcDe2, 1, 15, 0, 1, "Valor da COFINS ST"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vBC, &pCOFINS, &qBCProd, &vAliqProd, &vCOFINS};
} // namespace COFINSST

namespace ISSQN {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat vDeducISSQN{{"U02", "vDeducISSQN", T::tcDe2, 3, 15, 1, 1, "Valor das deduções para ISSQN"}, A};
// An F row, unlike the base of PIS and COFINS, which is A. The deductions in vDeducISSQN are the A
// row beside it.
inline constexpr CampoSat vBC{{"U03", "vBC", T::tcDe2, 3, 15, 1, 1, "Valor da Base de Cálculo do ISSQN"}, F};
// Exactly five in size, where pICMS, also with two decimals, takes 3 to 5.
inline constexpr CampoSat vAliq{{"U04", "vAliq", T::tcDe2, 5, 5, 1, 1, "Alíquota do ISSQN"}, A};
inline constexpr CampoSat vISSQN{{"U05", "vISSQN", T::tcDe2, 3, 15, 1, 1, "Valor do ISSQN"}, F};
inline constexpr CampoSat cMunFG{{"U06", "cMunFG", T::tcInt, 7, 7, 0, 1, "Código do município do fato gerador do ISSQN"}, A};
// Text, so that an item such as 01.07 keeps its leading zero and its dot and fills the five
// characters.
inline constexpr CampoSat cListServ{{"U07", "cListServ", T::tcStr, 5, 5, 0, 1, "Item da Lista de Serviços"}, A};
// Both limits are 20, so a shorter municipal code does not fit the size by itself.
inline constexpr CampoSat cServTribMun{{"U08", "cServTribMun", T::tcStr, 20, 20, 0, 1, "Código do serviço prestado dentro do município"}, A};
// A number of fixed size two: nature 1 has to appear as 01.
inline constexpr CampoSat cNatOp{{"U09", "cNatOp", T::tcInt, 2, 2, 1, 1, "Natureza da Operação de ISSQN"}, A};
inline constexpr CampoSat indIncFisc{{"U10", "indIncFisc", T::tcStr, 1, 1, 1, 1, "Indicador de Incentivo Fiscal do ISSQN"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {
    &vDeducISSQN, &vBC, &vAliq, &vISSQN, &cMunFG, &cListServ, &cServTribMun, &cNatOp, &indIncFisc};
} // namespace ISSQN

} // namespace talvex::sat::campos
