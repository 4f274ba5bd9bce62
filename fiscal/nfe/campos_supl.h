#pragma once

// Fields of the infNFeSupl group (the NFC-e's QR code and consultation address).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace infNFeSupl {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qrCode{"ZX02", "qrCode", T::tcStr, 60, 1000, 1, 1, "Texto com o QR-Code impresso no DANFE NFC-e."};
inline constexpr Campo urlChave{"ZX03", "urlChave", T::tcStr, 21, 85, 1, 1, "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"};
// clang-format on
inline constexpr const Campo* todos[] = {&qrCode, &urlChave};
} // namespace infNFeSupl

} // namespace talvex::nfe::campos
