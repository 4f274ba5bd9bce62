#pragma once

// The ABRASF 2.0x ConstrucaoCivil: the work code, or the ART when it stands alone, is required.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2::ConstrucaoCivil {
// The occurrences follow which of the two is filled (the writer decides).
inline constexpr Campo CodigoObra{"#51", "CodigoObra", T::tcStr, 1, 15, 0, 1, "Código da Obra"};
inline constexpr Campo Art{"#52", "Art", T::tcStr, 1, 15, 1, 1, "Arte"};
TALVEX_ABRASF2_GRUPO("ConstrucaoCivil", &CodigoObra, &Art)
} // namespace talvex::nfse::campos::abrasf2::ConstrucaoCivil
