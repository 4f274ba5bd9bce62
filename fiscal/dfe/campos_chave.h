#pragma once

// The access key of each family's documents: 44 digits under the family's own tag (chNFe, chCTe, …). A group
// that carries a key takes its family's row with the group's id, presence and description; the frame's
// readers, which serve every family, find the row by the family's word ("NFe", "CTe", "MDFe", "BPe").

#include "fiscal/dfe/campo_layout.h"

#include <QStringView>

namespace talvex::dfe::campos::chave {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo NFe{"", "chNFe", T::tcStr, 44, 44, 1, 1, "Chave de acesso da NF-e"};
inline constexpr Campo CTe{"", "chCTe", T::tcStr, 44, 44, 1, 1, "Chave de acesso do CT-e"};
inline constexpr Campo MDFe{"", "chMDFe", T::tcStr, 44, 44, 1, 1, "Chave de acesso do MDF-e"};
inline constexpr Campo BPe{"", "chBPe", T::tcStr, 44, 44, 1, 1, "Chave de acesso do BP-e"};
// clang-format on
inline constexpr const Campo* todos[] = {&NFe, &CTe, &MDFe, &BPe};
} // namespace talvex::dfe::campos::chave

namespace talvex::dfe {
// The key row of a family word; raises ERUVeDFeException for a word of no family.
const Campo& campoChave(QStringView familia);
} // namespace talvex::dfe
