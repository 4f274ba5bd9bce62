#pragma once

// The ABRASF 2.0x intermediary of the service; its city is written only by 2.03 and 2.04.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2 {

namespace IdentificacaoIntermediario {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento InscricaoMunicipal = por({"#50", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"}, &O::NrOcorrInscEstInter);
// clang-format on
TALVEX_ABRASF2_GRUPO("IdentificacaoIntermediario", &InscricaoMunicipal.campo)
} // namespace IdentificacaoIntermediario

namespace Intermediario {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento RazaoSocial = por({"#48", "RazaoSocial", T::tcStr, 1, 115, 1, 1, "Razão social ou Nome"}, &O::NrOcorrRazaoSocialInterm);
inline constexpr Elemento CodigoMunicipio = por({"#49", "CodigoMunicipio", T::tcStr, 7, 7, 1, 1, "Código IBGE do município"}, &O::NrOcorrCodigoMunicInterm);
// clang-format on
TALVEX_ABRASF2_GRUPO("Intermediario", &RazaoSocial.campo, &CodigoMunicipio.campo)
} // namespace Intermediario

} // namespace talvex::nfse::campos::abrasf2
