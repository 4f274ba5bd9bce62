#pragma once

// The rows of the event layout that every family's events share (the request's infEvento, the common values
// of its detEvento, and the answer's head and infEvento); each family adds its key (chNFe, chCTe, …) and its
// own event details.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos {

namespace infEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cOrgao{"HP08", "cOrgao", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo tpAmb{"HP09", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo CNPJ{"HP10", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo CPF{"HP11", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo dhEvento{"HP13", "dhEvento", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo tpEvento{"HP14", "tpEvento", T::tcInt, 6, 6, 1, 1, ""};
inline constexpr Campo nSeqEvento{"HP15", "nSeqEvento", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo verEvento{"HP16", "verEvento", T::tcStr, 1, 4, 1, 1, ""};
// clang-format on
} // namespace infEvento

namespace detEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo descEvento{"HP19", "descEvento", T::tcStr, 4, 60, 1, 1, ""};
inline constexpr Campo xCorrecao{"HP20", "xCorrecao", T::tcStr, 15, 1000, 1, 1, ""};
inline constexpr Campo nProt{"HP20", "nProt", T::tcStr, 15, 17, 1, 1, ""};
inline constexpr Campo xJust{"HP21", "xJust", T::tcStr, 15, 255, 1, 1, ""};
inline constexpr Campo tpAutor{"HP21", "tpAutor", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo verAplic{"HP22", "verAplic", T::tcStr, 1, 20, 1, 1, ""};
// clang-format on
} // namespace detEvento

// The authority's answer: the batch head and each event's infEvento.
namespace retEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo idLote{"HR03", "idLote", T::tcInt64, 1, 15, 1, 1, "Numero do Lote"};
inline constexpr Campo tpAmb{"HR09", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"HR10", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo"};
inline constexpr Campo cOrgao{"HR11", "cOrgao", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo cStat{"HR12", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"HR13", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição do Status"};
inline constexpr Campo tpEvento{"HR15", "tpEvento", T::tcInt, 6, 6, 0, 1, ""};
inline constexpr Campo xEvento{"HR16", "xEvento", T::tcStr, 5, 60, 0, 1, ""};
inline constexpr Campo nSeqEvento{"HR17", "nSeqEvento", T::tcInt, 1, 2, 0, 1, ""};
inline constexpr Campo cOrgaoAutor{"HR18", "cOrgaoAutor", T::tcInt, 2, 2, 0, 1, ""};
inline constexpr Campo CNPJDest{"HR19", "CNPJDest", T::tcStr, 14, 14, 0, 1, ""};
inline constexpr Campo CPFDest{"HR20", "CPFDest", T::tcStr, 11, 11, 0, 1, ""};
inline constexpr Campo emailDest{"HR21", "emailDest", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo dhRegEvento{"HR22", "dhRegEvento", T::tcStr, 25, 25, 1, 1, ""};
inline constexpr Campo nProt{"HR23", "nProt", T::tcStr, 15, 17, 0, 1, ""};
// clang-format on
} // namespace retEvento

} // namespace talvex::dfe::campos
