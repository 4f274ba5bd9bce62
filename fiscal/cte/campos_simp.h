#pragma once

// Fields of the simplified CT-e's own groups: each leg of the service (det) with its previous transport
// documents, and the totals.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

namespace det {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cMunIni{"#027", "cMunIni", T::tcInt, 7, 7, 1, 1, "Código do Município onde o CT-e está sendo emitido"};
inline constexpr Campo xMunIni{"#028", "xMunIni", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo cMunFim{"#030", "cMunFim", T::tcInt, 7, 7, 1, 1, "Código do Município onde o CT-e está sendo emitido"};
inline constexpr Campo xMunFim{"#031", "xMunFim", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo vPrest{"#209", "vPrest", T::tcDe2, 1, 15, 1, 1, "Valor total da prestação do serviço"};
inline constexpr Campo vRec{"#210", "vRec", T::tcDe2, 1, 15, 1, 1, "Valor a Receber"};
// clang-format on
inline constexpr const Campo* todos[] = {&cMunIni, &xMunIni, &cMunFim, &xMunFim, &vPrest, &vRec};
} // namespace det

namespace infDocAntSimp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chCTe{"#298", "chCTe", T::tcStr, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
inline constexpr Campo tpPrest{"#349", "tpPrest", T::tcStr, 1, 1, 1, 1, "Tipo de Prestação"};
// clang-format on
inline constexpr const Campo* todos[] = {&chCTe, &tpPrest};
} // namespace infDocAntSimp

namespace infNFeTranspParcial {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo chNFe{"#298", "chNFe", T::tcStr, 44,
                             44,     1,       1,        "Chave de acesso das NF-e referenciadas"};
inline constexpr const Campo* todos[] = {&chNFe};
} // namespace infNFeTranspParcial

namespace total {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTPrest{"#209", "vTPrest", T::tcDe2, 1, 15, 1, 1, "Valor total da prestação do serviço"};
inline constexpr Campo vTRec{"#210", "vTRec", T::tcDe2, 1, 15, 1, 1, "Valor a Receber"};
// clang-format on
inline constexpr const Campo* todos[] = {&vTPrest, &vTRec};
} // namespace total

} // namespace talvex::cte::campos
