#pragma once

// Fields of the item groups of the sale CF-e: det, prod and the item's fiscal notes.

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos {

namespace det {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat nItem{{"H01", "nItem", T::tcInt, 1, 3, 1, 1, "Número do item"}, A};
// The id jumps from H01 to V01 because the product and tax groups hold the letters between, so
// neighbours in this list need not be neighbours in the XML.
inline constexpr CampoSat infAdProd{{"V01", "infAdProd", T::tcStr, 1, 500, 0, 1, "Informações adicionais do produto"}, A};
// clang-format on
inline constexpr int maximoItens = 500;
// The rows are inline, so the program has one address per row and a pointer from this list equals
// &nItem taken elsewhere. Through the list only the base Campo is visible; Forma and version need
// the CampoSat.
inline constexpr const talvex::dfe::Campo* todos[] = {&nItem, &infAdProd};
} // namespace det

namespace prod {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat cProd{{"I02", "cProd", T::tcStr, 1, 60, 1, 1, "Código do produto ou serviço"}, A};
// Required from 0.10, when an item without one says "SEM GTIN".
inline constexpr CampoSat cEAN{{"I03", "cEAN", T::tcStr, 8, 14, 0, 1, "GTIN (Global Trade Item Number) do produto"}, A};
inline constexpr CampoSat xProd{{"I04", "xProd", T::tcStr, 1, 120, 1, 1, "Descrição do produto ou serviço"}, A};
inline constexpr CampoSat NCM{{"I05", "NCM", T::tcStr, 2, 8, 0, 1, "Código NCM"}, A};
// The last argument ties the row to layout 0.08 onward; most rows leave it at the default.
inline constexpr CampoSat CEST{{"I05w", "CEST", T::tcStr, 7, 7, 0, 1, "Código CEST"}, A, versao008};
inline constexpr CampoSat CFOP{{"I06", "CFOP", T::tcEsp, 4, 4, 1, 1, "Código Fiscal de Operações e Prestações"}, A};
inline constexpr CampoSat uCom{{"I07", "uCom", T::tcStr, 1, 6, 1, 1, "Unidade Comercial"}, A};
inline constexpr CampoSat qCom{{"I08", "qCom", T::tcDe4, 5, 15, 1, 1, "Quantidade Comercial"}, A};
// Motor fuel goes out with three decimals.
inline constexpr CampoSat vUnCom{{"I09", "vUnCom", T::tcDe2, 3, 15, 1, 1, "Valor unitário de comercialização"}, A};
inline constexpr CampoSat vProd{{"I10", "vProd", T::tcDe2, 3, 15, 1, 1, "Valor Total Bruto dos Produtos ou Serviços"}, F};
inline constexpr CampoSat indRegra{{"I11", "indRegra", T::tcStr, 1, 1, 1, 1, "Indicador da regra de cálculo utilizada para Valor Bruto dos Produtos e Serviços"}, A};
inline constexpr CampoSat vDesc{{"I12", "vDesc", T::tcDe2, 3, 15, 0, 1, "Valor do Desconto"}, A};
inline constexpr CampoSat vOutro{{"I13", "vOutro", T::tcDe2, 3, 15, 0, 1, "Outras despesas acessórias"}, A};
inline constexpr CampoSat vItem{{"I14", "vItem", T::tcDe2, 3, 15, 1, 1, "Valor líquido do Item"}, F};
// The item's share of a discount given on the subtotal, kept apart from vDesc, which is the item's
// own discount.
inline constexpr CampoSat vRatDesc{{"I15", "vRatDesc", T::tcDe2, 3, 15, 0, 1, "Rateio do desconto sobre subtotal"}, F};
inline constexpr CampoSat vRatAcr{{"I16", "vRatAcr", T::tcDe2, 3, 15, 0, 1, "Rateio do acréscimo sobre subtotal"}, F};
inline constexpr CampoSat cANP{{"I20", "cANP", T::tcInt64, 9, 9, 0, 1, "Código de produto da ANP"}, A, versao010};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&cProd,  &cEAN,  &xProd,    &NCM,     &CEST,     &CFOP,
                                                      &uCom,   &qCom,  &vUnCom,   &vProd,   &indRegra, &vDesc,
                                                      &vOutro, &vItem, &vRatDesc, &vRatAcr, &cANP};
} // namespace prod

namespace obsFiscoDet {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat xCampoDet{{"I18", "xCampoDet", T::tcStr, 1, 20, 1, 1, "Identificação do campo"}, A};
inline constexpr CampoSat xTextoDet{{"I19", "xTextoDet", T::tcStr, 1, 60, 1, 1, "Conteúdo do campo"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&xCampoDet, &xTextoDet};
} // namespace obsFiscoDet

} // namespace talvex::sat::campos
