/*
 * Lays out the closing part of a sale as constant rows: the totals, the payments and the free or
 * fiscal notes. The ids show how the groups nest: vCFe (W11) falls between ICMSTot and ISSQNtot,
 * and vCFeLei12741 (W22) follows DescAcrEntr, although both rows sit in total. The totals groups
 * are wholly F, while the subtotal adjustments and the payment means are wholly A. The maximum
 * constants are plain numbers outside the rows, so code that writes repeated groups has to compare
 * its count with them itself.
 */
#pragma once

// Fields of the totals, payments and additional information of the sale CF-e.

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos {

namespace total {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat vCFe{{"W11", "vCFe", T::tcDe2, 3, 15, 1, 1, "Valor Total do CF-e"}, F};
// The A row of this pair, and required: the approximate tax total has to be present even though
// its item counterpart, vItem12741, is optional.
inline constexpr CampoSat vCFeLei12741{{"W22", "vCFeLei12741", T::tcDe2, 3, 15, 1, 1, "Valor aproximado dos tributos do CF-e"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vCFe, &vCFeLei12741};
} // namespace total

namespace ICMSTot {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat vICMS{{"W03", "vICMS", T::tcDe2, 3, 15, 1, 1, "Valor Total do ICMS"}, F};
inline constexpr CampoSat vProd{{"W04", "vProd", T::tcDe2, 3, 15, 1, 1, "Valor Total dos produtos e serviços"}, F};
inline constexpr CampoSat vDesc{{"W05", "vDesc", T::tcDe2, 3, 15, 1, 1, "Valor Total dos descontos"}, F};
inline constexpr CampoSat vPIS{{"W06", "vPIS", T::tcDe2, 3, 15, 1, 1, "Valor Total do PIS"}, F};
inline constexpr CampoSat vCOFINS{{"W07", "vCOFINS", T::tcDe2, 3, 15, 1, 1, "Valor Total da COFINS"}, F};
inline constexpr CampoSat vPISST{{"W08", "vPISST", T::tcDe2, 3, 15, 1, 1, "Valor Total do PIS ST"}, F};
inline constexpr CampoSat vCOFINSST{{"W09", "vCOFINSST", T::tcDe2, 3, 15, 1, 1, "Valor Total da COFINS ST"}, F};
inline constexpr CampoSat vOutro{{"W10", "vOutro", T::tcDe2, 3, 15, 1, 1, "Valor Total de Outras despesas acessórias"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vICMS,   &vProd,  &vDesc,     &vPIS,
                                                      &vCOFINS, &vPISST, &vCOFINSST, &vOutro};
} // namespace ICMSTot

namespace ISSQNtot {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat vBC{{"W13", "vBC", T::tcDe2, 3, 15, 1, 1, "Base de Cálculo do ISSQN"}, F};
inline constexpr CampoSat vISS{{"W14", "vISS", T::tcDe2, 3, 15, 1, 1, "Valor Total do ISSQN"}, F};
inline constexpr CampoSat vPIS{{"W15", "vPIS", T::tcDe2, 3, 15, 1, 1, "Valor Total do PIS sobre serviços"}, F};
inline constexpr CampoSat vCOFINS{{"W16", "vCOFINS", T::tcDe2, 3, 15, 1, 1, "Valor Total da COFINS sobre serviços"}, F};
inline constexpr CampoSat vPISST{{"W17", "vPISST", T::tcDe2, 3, 15, 1, 1, "Valor Total do PIS ST sobre serviços"}, F};
inline constexpr CampoSat vCOFINSST{{"W18", "vCOFINSST", T::tcDe2, 3, 15, 1, 1, "Valor Total da COFINS ST sobre serviços"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vBC, &vISS, &vPIS, &vCOFINS, &vPISST, &vCOFINSST};
} // namespace ISSQNtot

namespace DescAcrEntr {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat vDescSubtot{{"W20", "vDescSubtot", T::tcDe2, 3, 15, 0, 1, "Valor de Desconto sobre Subtotal"}, A};
inline constexpr CampoSat vAcresSubtot{{"W21", "vAcresSubtot", T::tcDe2, 3, 15, 0, 1, "Valor de Acréscimo sobre Subtotal"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vDescSubtot, &vAcresSubtot};
} // namespace DescAcrEntr

namespace pgto {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat vTroco{{"WA06", "vTroco", T::tcDe2, 3, 15, 1, 1, "Valor do troco"}, F};
// clang-format on
inline constexpr int maximoMP = 10;
inline constexpr const talvex::dfe::Campo* todos[] = {&vTroco};
} // namespace pgto

namespace MP {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat cMP{{"WA03", "cMP", T::tcStr, 2, 2, 0, 1, "Código do Meio de Pagamento"}, A};
// The one required row of a payment; code, card company and authorization may be absent.
inline constexpr CampoSat vMP{{"WA04", "vMP", T::tcDe2, 3, 15, 1, 1, "Valor do Meio de Pagamento"}, A};
// A number of fixed size three: code 5 has to appear as 005.
inline constexpr CampoSat cAdmC{{"WA05", "cAdmC", T::tcInt, 3, 3, 0, 1, "Credenciadora de cartão de débito ou crédito"}, A};
// Tied to layout 0.09 onward. Its id follows that of vTroco, yet it is part of each MP group.
inline constexpr CampoSat cAut{{"WA07", "cAut", T::tcStr, 1, 20, 0, 1, "Código de autorização"}, A, versao009};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&cMP, &vMP, &cAdmC, &cAut};
} // namespace MP

namespace infAdic {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat infCpl{{"Z02", "infCpl", T::tcStr, 1, 5000, 0, 1, "Informações Complementares de interesse do Contribuinte"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&infCpl};
} // namespace infAdic

// The fiscal notes: inside infAdic up to 0.07, on the document from 0.08, with ids of their own.
namespace obsFisco {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat xCampo{{"ZA02", "xCampo", T::tcStr, 1, 20, 1, 1, "Identificação do campo"}, F, versao008};
inline constexpr CampoSat xTexto{{"ZA03", "xTexto", T::tcStr, 1, 60, 1, 1, "Conteúdo do campo"}, F, versao008};
// Same tag, sizes and description as xCampo, so only the id tells which place a message refers to:
// Z04 inside infAdic, ZA02 on the document.
inline constexpr CampoSat xCampoInfAdic{{"Z04", "xCampo", T::tcStr, 1, 20, 1, 1, "Identificação do campo"}, F};
inline constexpr CampoSat xTextoInfAdic{{"Z05", "xTexto", T::tcStr, 1, 60, 1, 1, "Conteúdo do campo"}, F};
// clang-format on
inline constexpr int maximo = 10;
inline constexpr const talvex::dfe::Campo* todos[] = {&xCampo, &xTexto};
inline constexpr const talvex::dfe::Campo* todosInfAdic[] = {&xCampoInfAdic, &xTextoInfAdic};
} // namespace obsFisco

} // namespace talvex::sat::campos
