#pragma once

// The ABRASF 2.0x inner Rps: its identification, emission date and status, and the RPS it replaces.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2 {

namespace IdentificacaoRps {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento Numero = fixo({"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Numero do RPS"}, 1);
inline constexpr Elemento Serie = por({"#2", "Serie", T::tcStr, 1, 5, 1, 1, "Serie do RPS"}, &O::NrOcorrSerieRPS);
inline constexpr Elemento Tipo = por({"#3", "Tipo", T::tcStr, 1, 1, 1, 1, "Tipo do RPS"}, &O::NrOcorrTipoRPS);
// clang-format on
TALVEX_ABRASF2_GRUPO("IdentificacaoRps", &Numero.campo, &Serie.campo, &Tipo.campo)
} // namespace IdentificacaoRps

// The same three elements under the replaced RPS, always written.
namespace RpsSubstituido {
inline constexpr Elemento Numero =
    fixo(IdentificacaoRps::Numero.campo.comDescricao("Numero do RPS Substituido"), 1);
inline constexpr Elemento Serie =
    fixo(IdentificacaoRps::Serie.campo.comDescricao("Serie do RPS Substituido"), 1);
inline constexpr Elemento Tipo =
    fixo(IdentificacaoRps::Tipo.campo.comDescricao("Tipo do RPS Substituido"), 1);
TALVEX_ABRASF2_GRUPO("RpsSubstituido", &Numero.campo, &Serie.campo, &Tipo.campo)
} // namespace RpsSubstituido

namespace Rps {
// clang-format off
inline constexpr Elemento DataEmissao = fixo({"#4", "DataEmissao", T::tcDat, 10, 10, 1, 1, "Data e Hora de Emissão"}, 1);
inline constexpr Elemento Status = fixo({"#9", "Status", T::tcStr, 1, 1, 1, 1, "Indicador de Status"}, 1);
// clang-format on
TALVEX_ABRASF2_GRUPO("Rps", &DataEmissao.campo, &Status.campo)
} // namespace Rps

} // namespace talvex::nfse::campos::abrasf2
