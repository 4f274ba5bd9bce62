#pragma once

// Fields of the GTV-e's own groups: the cargo detail (detGTV) with its cash kinds and vehicles. The
// collection and delivery addresses (origem, destino) are the issuer's address shape.

#include "fiscal/cte/campos_partes.h"

namespace talvex::cte::campos {

namespace origem {
using talvex::dfe::Campo;
inline constexpr Campo fone = enderEmit::fone.comId("126");
} // namespace origem

namespace detGTV {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo qCarga{"#143", "qCarga", T::tcDe4, 1, 15, 1, 1, "Quantidade de Carga"};
inline constexpr const Campo* todos[] = {&qCarga};
} // namespace detGTV

namespace infEspecie {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpEspecie{"#139", "tpEspecie", T::tcStr, 1, 1, 1, 1, "Tipo de Espécie"};
inline constexpr Campo vEspecie{"#140", "vEspecie", T::tcDe2, 1, 15, 1, 1, "Valor em Espécie"};
inline constexpr Campo tpNumerario{"#141", "tpNumerario", T::tcStr, 1, 1, 1, 1, "Tipo de Numerário"};
inline constexpr Campo xMoedaEstr{"#142", "xMoedaEstr", T::tcStr, 2, 60, 0, 1, "Nome da Moeda Estrangeira"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpEspecie, &vEspecie, &tpNumerario, &xMoedaEstr};
} // namespace infEspecie

namespace infVeiculo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo placa{"#145", "placa", T::tcStr, 6, 7, 1, 1, "Placa do Veículo"};
inline constexpr Campo UF{"#146", "UF", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Campo RNTRC{"#147", "RNTRC", T::tcStr, 6, 8, 0, 1, "Registro Nacional de Transportadores Rodoviários de Carga"};
// clang-format on
inline constexpr const Campo* todos[] = {&placa, &UF, &RNTRC};
} // namespace infVeiculo

} // namespace talvex::cte::campos
