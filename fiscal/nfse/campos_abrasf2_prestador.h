#pragma once

// The ABRASF 2.0x Prestador of the declaration; the credentials some cities ask inside it are municipal
// additions, written only when a municipal writer enables them.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2::Prestador {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Campo Cnpj{"#34", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo Cpf{"#34", "Cpf", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Elemento RazaoSocial = por({"#48", "RazaoSocial", T::tcStr, 1, 115, 0, 1, "Razão social ou Nome"}, &O::NrOcorrRazaoSocialPrest);
inline constexpr Elemento InscricaoMunicipal = fixo({"#35", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"}, 0);
inline constexpr Elemento Token = por({"#35", "Token", T::tcStr, 1, 255, 0, 1, "Chave de segurança"}, &O::NrOcorrToken);
inline constexpr Elemento Senha = por({"#36", "Senha", T::tcStr, 1, 255, 0, 1, "Senha"}, &O::NrOcorrSenha);
inline constexpr Elemento FraseSecreta = por({"#37", "FraseSecreta", T::tcStr, 1, 255, 0, 1, "Frase Secreta"}, &O::NrOcorrFraseSecreta);
// clang-format on
TALVEX_ABRASF2_GRUPO("Prestador", &InscricaoMunicipal.campo)
} // namespace talvex::nfse::campos::abrasf2::Prestador
