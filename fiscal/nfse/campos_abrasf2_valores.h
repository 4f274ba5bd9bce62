#pragma once

// The ABRASF 2.0x Valores of the declared service, and the ValoresNfse the city returns. Amounts are two
// decimals; rates take the writer's FormatoAliq.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2 {

namespace Valores {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento BaseCalculoCRS = por({"#13", "BaseCalculoCRS", T::tcDe2, 1, 15, 0, 1, ""}, &O::NrOcorrBaseCalcCRS);
inline constexpr Elemento IrrfIndenizacao = por({"#13", "IrrfIndenizacao", T::tcDe2, 1, 15, 0, 1, ""}, &O::NrOcorrIrrfInd);
inline constexpr Elemento ValorServicos = fixo({"#13", "ValorServicos", T::tcDe2, 1, 15, 1, 1, "Valor do Serviço"}, 1);
inline constexpr Elemento ValorDeducoes = por({"#14", "ValorDeducoes", T::tcDe2, 1, 15, 0, 1, "Valor das deduções para ISSQN"}, &O::NrOcorrValorDeducoes);
inline constexpr Elemento AliquotaPis = por({"#15", "AliquotaPis", T::tcDe4, 1, 15, 0, 1, "Alíquota"}, &O::NrOcorrAliquotaPis);
inline constexpr Elemento RetidoPis = por({"#15", "RetidoPis", T::tcStr, 1, 1, 0, 1, ""}, &O::NrOcorrRetidoPis);
inline constexpr Elemento ValorPis = por({"#15", "ValorPis", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"}, &O::NrOcorrValorPis);
inline constexpr Elemento AliquotaCofins = por({"#15", "AliquotaCofins", T::tcDe4, 1, 15, 0, 1, "Alíquota"}, &O::NrOcorrAliquotaCofins);
inline constexpr Elemento RetidoCofins = por({"#15", "RetidoCofins", T::tcStr, 1, 1, 0, 1, ""}, &O::NrOcorrRetidoCofins);
inline constexpr Elemento ValorCofins = por({"#16", "ValorCofins", T::tcDe2, 1, 15, 0, 1, "Valor do COFINS"}, &O::NrOcorrValorCofins);
inline constexpr Elemento AliquotaInss = por({"#15", "AliquotaInss", T::tcDe4, 1, 15, 0, 1, "Alíquota"}, &O::NrOcorrAliquotaInss);
inline constexpr Elemento RetidoInss = por({"#15", "RetidoInss", T::tcStr, 1, 1, 0, 1, ""}, &O::NrOcorrRetidoInss);
inline constexpr Elemento ValorInss = por({"#17", "ValorInss", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"}, &O::NrOcorrValorInss);
inline constexpr Elemento AliquotaIr = por({"#15", "AliquotaIr", T::tcDe4, 1, 15, 0, 1, "Alíquota"}, &O::NrOcorrAliquotaIr);
inline constexpr Elemento RetidoIr = por({"#15", "RetidoIr", T::tcStr, 1, 1, 0, 1, ""}, &O::NrOcorrRetidoIr);
inline constexpr Elemento ValorIr = por({"#18", "ValorIr", T::tcDe2, 1, 15, 0, 1, "Valor do IR"}, &O::NrOcorrValorIr);
inline constexpr Elemento AliquotaCsll = por({"#15", "AliquotaCsll", T::tcDe4, 1, 15, 0, 1, "Alíquota"}, &O::NrOcorrAliquotaCsll);
inline constexpr Elemento RetidoCsll = por({"#15", "RetidoCsll", T::tcStr, 1, 1, 0, 1, ""}, &O::NrOcorrRetidoCsll);
inline constexpr Elemento ValorCsll = por({"#19", "ValorCsll", T::tcDe2, 1, 15, 0, 1, "Valor do CSLL"}, &O::NrOcorrValorCsll);
inline constexpr Elemento AliquotaCpp = por({"#15", "AliquotaCpp", T::tcDe4, 1, 15, 0, 1, "Alíquota"}, &O::NrOcorrAliquotaCpp);
inline constexpr Elemento RetidoCpp = por({"#15", "RetidoCpp", T::tcStr, 1, 1, 0, 1, ""}, &O::NrOcorrRetidoCpp);
inline constexpr Elemento ValorCpp = por({"#19", "ValorCpp", T::tcDe2, 1, 15, 0, 1, ""}, &O::NrOcorrValorCpp);
inline constexpr Elemento OutrasRetencoes = por({"#23", "OutrasRetencoes", T::tcDe2, 1, 15, 0, 1, "Valor de Outras Retenções"}, &O::NrOcorrOutrasRet);
inline constexpr Elemento ValTotTributos = por({"#23", "ValTotTributos", T::tcDe2, 1, 15, 0, 1, ""}, &O::NrOcorrValTotTrib);
inline constexpr Elemento ValorIss = por({"#21", "ValorIss", T::tcDe2, 1, 15, 0, 1, "Valor do Imposto sobre Serviço"}, &O::NrOcorrValorIss);
inline constexpr Elemento ValorTTS = por({"#21", "ValorTTS", T::tcDe2, 1, 15, 0, 1, "Valor Taxa Turismo"}, &O::NrOcorrValorTTS);
inline constexpr Elemento QuantDiarias = por({"#21", "QuantDiarias", T::tcDe2, 1, 15, 0, 1, "Quantidade Diaria"}, &O::NrOcorrQuantDiarias);
inline constexpr Elemento Aliquota = por({"#25", "Aliquota", T::tcDe4, 1, 5, 0, 1, "Alíquota"}, &O::NrOcorrAliquota);
inline constexpr Elemento DescontoIncondicionado = por({"#27", "DescontoIncondicionado", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Incondicionado"}, &O::NrOcorrDescIncond);
inline constexpr Elemento DescontoCondicionado = por({"#28", "DescontoCondicionado", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Condicionado"}, &O::NrOcorrDescCond);
// clang-format on
TALVEX_ABRASF2_GRUPO("Valores", &ValorServicos.campo, &ValorDeducoes.campo, &ValorPis.campo,
                     &ValorCofins.campo, &ValorInss.campo, &ValorIr.campo, &ValorCsll.campo,
                     &OutrasRetencoes.campo, &ValTotTributos.campo, &ValorIss.campo, &Aliquota.campo,
                     &DescontoIncondicionado.campo, &DescontoCondicionado.campo)
} // namespace Valores

// What the city computed, read from the NFS-e.
namespace ValoresNfse {
// clang-format off
inline constexpr Campo BaseCalculo{"#1", "BaseCalculo", T::tcDe2, 1, 15, 0, 1, "Base de Cálculo"};
inline constexpr Campo Aliquota{"#2", "Aliquota", T::tcDe4, 1, 5, 0, 1, "Alíquota"};
inline constexpr Campo ValorIss{"#3", "ValorIss", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo ValorLiquidoNfse{"#4", "ValorLiquidoNfse", T::tcDe2, 1, 15, 1, 1, "Valor Líquido da NFS-e"};
// clang-format on
TALVEX_ABRASF2_GRUPO("ValoresNfse", &BaseCalculo, &Aliquota, &ValorIss, &ValorLiquidoNfse)
} // namespace ValoresNfse

} // namespace talvex::nfse::campos::abrasf2
