#pragma once

// Fields of the issuer, buyer and delivery groups of the sale CF-e.

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos {

namespace emitente { // emit, a Qt keyword
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat CNPJ{{"C02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do emitente"}, A};
// Shares the id C02 with CNPJ, because the issuer has one or the other. Both rows ask for one
// occurrence, yet they are alternatives, and the id alone cannot tell them apart.
inline constexpr CampoSat CPF{{"C02", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do emitente"}, A};
inline constexpr CampoSat xNome{{"C03", "xNome", T::tcStr, 1, 60, 0, 1, "Razão Social ou Nome do emitente"}, F};
inline constexpr CampoSat xFant{{"C04", "xFant", T::tcStr, 1, 60, 0, 1, "Nome fantasia"}, F};
// The digits go out untrimmed for the size checks, so a registration of less than 12 counts as 12.
inline constexpr CampoSat IE{{"C12", "IE", T::tcStrOrig, 2, 14, 1, 1, "Inscrição Estadual do emitente"}, A};
inline constexpr CampoSat IM{{"C13", "IM", T::tcStr, 1, 15, 1, 1, "Inscrição Municipal do emitente"}, A};
inline constexpr CampoSat cRegTrib{{"C14", "cRegTrib", T::tcInt, 1, 1, 1, 1, "Código de Regime Tributário"}, F};
inline constexpr CampoSat cRegTribISSQN{{"C15", "cRegTribISSQN", T::tcInt, 1, 1, 1, 1, "Regime Especial de Tributação do ISSQN"}, A};
inline constexpr CampoSat indRatISSQN{{"C16", "indRatISSQN", T::tcStr, 1, 1, 1, 1, "Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&CNPJ, &CPF,      &xNome,         &xFant,      &IE,
                                                      &IM,   &cRegTrib, &cRegTribISSQN, &indRatISSQN};
} // namespace emitente

namespace enderEmit {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat xLgr{{"C06", "xLgr", T::tcStr, 2, 60, 0, 1, "Logradouro"}, F};
inline constexpr CampoSat nro{{"C07", "nro", T::tcStr, 1, 60, 0, 1, "Número"}, F};
inline constexpr CampoSat xCpl{{"C08", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"}, F};
inline constexpr CampoSat xBairro{{"C09", "xBairro", T::tcStr, 2, 60, 0, 1, "Bairro"}, F};
inline constexpr CampoSat xMun{{"C10", "xMun", T::tcStr, 2, 60, 0, 1, "Nome do município"}, F};
// Taken as a number, 01310100 is 1310100, seven digits against a fixed size of eight.
inline constexpr CampoSat CEP{{"C11", "CEP", T::tcInt, 8, 8, 0, 1, "Código do CEP"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &xMun, &CEP};
} // namespace enderEmit

namespace dest {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat CNPJ{{"E02", "CNPJ", T::tcStr, 14, 14, 0, 1, "CNPJ do destinatário"}, A};
inline constexpr CampoSat CPF{{"E03", "CPF", T::tcStr, 11, 11, 0, 1, "CPF do destinatário"}, A};
inline constexpr CampoSat xNome{{"E04", "xNome", T::tcStr, 1, 60, 0, 1, "Razão Social ou Nome do destinatário"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&CNPJ, &CPF, &xNome};
} // namespace dest

namespace entrega {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat xLgr{{"G02", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"}, A};
inline constexpr CampoSat nro{{"G03", "nro", T::tcStr, 1, 60, 1, 1, "Número"}, A};
inline constexpr CampoSat xCpl{{"G04", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"}, A};
// One character is enough here, while the issuer's xBairro asks for two, so the address rows of
// the two groups are not interchangeable.
inline constexpr CampoSat xBairro{{"G05", "xBairro", T::tcStr, 1, 60, 1, 1, "Bairro"}, A};
inline constexpr CampoSat xMun{{"G06", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"}, A};
inline constexpr CampoSat UF{{"G07", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &xMun, &UF};
} // namespace entrega

} // namespace talvex::sat::campos
