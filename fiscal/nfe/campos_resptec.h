#pragma once

// Fields of the infRespTec and agropecuario groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace infRespTec {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#82", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo xContato{"#083", "xContato", T::tcStr, 2, 60, 1, 1, "Nome da pessoa a ser contatada"};
inline constexpr Campo email{"#084", "email", T::tcStr, 6, 60, 1, 1, "Endereço de E-mail"};
inline constexpr Campo fone{"#085", "fone", T::tcStr, 6, 14, 1, 1, "Telefone"};
// Both size limits are 2, so an identifier such as 7 fits only when written as 07.
inline constexpr Campo idCSRT{"#086", "idCSRT", T::tcInt, 2, 2, 1, 1, "Identificador do código de segurança do responsável técnico"};
// A 20-byte SHA-1 digest in Base64 takes 28 characters: seven blocks of four, the last one padded.
inline constexpr Campo hashCSRT{"#087", "hashCSRT", T::tcStr, 28, 28, 1, 1, "Hash do token do código de segurança do responsável técnico"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &xContato, &email, &fone, &idCSRT, &hashCSRT};
} // namespace infRespTec

namespace guiaTransito {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpGuia{"ZF06", "tpGuia", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo UFGuia{"ZF05", "UFGuia", T::tcStr, 2, 2, 1, 1, ""};
// The one optional row of the permit.
inline constexpr Campo serieGuia{"ZF07", "serieGuia", T::tcStr, 1, 9, 0, 1, ""};
inline constexpr Campo nGuia{"ZF08", "nGuia", T::tcInt, 1, 9, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&tpGuia, &UFGuia, &serieGuia, &nGuia};
} // namespace guiaTransito

namespace defensivo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nReceituario{"ZF03", "nReceituario", T::tcStr, 1, 30, 1, 1, ""};
inline constexpr Campo CPFRespTec{"ZF03a", "CPFRespTec", T::tcStr, 11, 11, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&nReceituario, &CPFRespTec};
} // namespace defensivo

} // namespace talvex::nfe::campos
