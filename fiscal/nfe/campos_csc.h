#pragma once

// Fields of the NFC-e security-code administration: the request (admCscNFCe), the answer
// (retAdmCscNFCe) and the codes both carry (dadosCsc).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace admCscNFCe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"AP03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo indOp{"AP04", "indOp", T::tcStr, 1, 1, 1, 1, "Indicador de operação solicitada"};
inline constexpr Campo raizCNPJ{"AP05", "raizCNPJ", T::tcStr, 8, 8, 1, 1, "Raiz do CNPJ do contribuinte"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &indOp, &raizCNPJ};
} // namespace admCscNFCe

namespace retAdmCscNFCe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"AR03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo indOp{"AR04", "indOp", T::tcStr, 1, 1, 1, 1, "Indicador de operação solicitada"};
inline constexpr Campo cStat{"AR05", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"AR06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &indOp, &cStat, &xMotivo};
} // namespace retAdmCscNFCe

namespace dadosCsc {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo idCsc{"AR08", "idCsc", T::tcInt, 6, 6, 1, 1, "Identificador do CSC"};
inline constexpr Campo codigoCsc{"AR09", "codigoCsc", T::tcStr, 16, 36, 1, 1, "Código do CSC"};
// clang-format on
inline constexpr const Campo* todos[] = {&idCsc, &codigoCsc};
} // namespace dadosCsc

} // namespace talvex::nfe::campos
