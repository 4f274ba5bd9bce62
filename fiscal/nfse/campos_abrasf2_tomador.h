#pragma once

// The ABRASF 2.0x taker (Tomador, or TomadorServico in 2.04) with its identification, Brazilian or foreign
// address and contact.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2 {

namespace Tomador {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento NifTomador = fixo({"#38", "NifTomador", T::tcStr, 1, 40, 0, 1, ""}, 1);
inline constexpr Elemento RazaoSocial = fixo({"#38", "RazaoSocial", T::tcStr, 1, 115, 0, 1, "Razão social ou Nome"}, 0);
inline constexpr Elemento InscricaoEstadual = por({"#38", "InscricaoEstadual", T::tcStr, 1, 20, 0, 1, "Inscrição Estadual"}, &O::NrOcorrInscEstTomador_2);
inline constexpr Elemento AtualizaTomador = por({"#", "AtualizaTomador", T::tcStr, 1, 1, 0, 1, "****"}, &O::NrOcorrAtualizaTomador);
inline constexpr Elemento TomadorExterior = por({"#", "TomadorExterior", T::tcStr, 1, 1, 0, 1, "****"}, &O::NrOcorrTomadorExterior);
// clang-format on
TALVEX_ABRASF2_GRUPO("Tomador", &NifTomador.campo, &RazaoSocial.campo)
} // namespace Tomador

namespace IdentificacaoTomador {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Campo Cnpj{"#36", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo Cpf{"#36", "Cpf", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Elemento InscricaoMunicipal = por({"#37", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"}, &O::NrOcorrInscMunTomador);
inline constexpr Elemento InscricaoEstadual = por(Tomador::InscricaoEstadual.campo, &O::NrOcorrInscEstTomador_1);
// clang-format on
TALVEX_ABRASF2_GRUPO("IdentificacaoTomador", &InscricaoMunicipal.campo)
} // namespace IdentificacaoTomador

namespace Endereco {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento Endereco = por({"#39", "Endereco", T::tcStr, 1, 125, 0, 1, "Logradouro"}, &O::NrOcorrEndereco);
inline constexpr Elemento TipoLogradouro = por({"#39", "TipoLogradouro", T::tcStr, 1, 50, 0, 1, "Logradouro"}, &O::NrOcorrTipoLogradouro);
inline constexpr Elemento Logradouro = por({"#39", "Logradouro", T::tcStr, 1, 125, 0, 1, "Logradouro"}, &O::NrOcorrLogradouro);
inline constexpr Elemento Numero = fixo({"#40", "Numero", T::tcStr, 1, 10, 0, 1, "Número do Logradouro"}, 0);
inline constexpr Elemento Complemento = por({"#41", "Complemento", T::tcStr, 1, 60, 0, 1, "Complemento"}, &O::NrOcorrComplTomador);
inline constexpr Elemento Bairro = fixo({"#42", "Bairro", T::tcStr, 1, 60, 0, 1, "Bairro"}, 0);
inline constexpr Campo Cep{"#45", "Cep", T::tcStr, 8, 8, 0, 1, "CEP"};
inline constexpr Elemento Cep_2 = por(Cep, &O::NrOcorrCepTomador_2);
inline constexpr Elemento CodigoMunicipio = fixo({"#43", "CodigoMunicipio", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"}, 0);
inline constexpr Elemento Uf = por({"#44", "Uf", T::tcStr, 2, 2, 0, 1, "Sigla da UF"}, &O::NrOcorrUFTomador);
inline constexpr Elemento CodigoPais = por({"#44", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código do País"}, &O::NrOcorrCodigoPaisTomador);
inline constexpr Elemento Cep_1 = por(Cep, &O::NrOcorrCepTomador);
// clang-format on
TALVEX_ABRASF2_GRUPO("Endereco", &Endereco.campo, &Numero.campo, &Complemento.campo, &Bairro.campo,
                     &CodigoMunicipio.campo, &Uf.campo, &CodigoPais.campo, &Cep)
} // namespace Endereco

namespace EnderecoExterior {
// clang-format off
inline constexpr Elemento CodigoPais = fixo({"#38", "CodigoPais", T::tcInt, 4, 4, 1, 1, "Código do País"}, 0);
inline constexpr Elemento EnderecoCompletoExterior = fixo({"#39", "EnderecoCompletoExterior", T::tcStr, 1, 255, 1, 1, "Logradouro"}, 0);
// clang-format on
TALVEX_ABRASF2_GRUPO("EnderecoExterior", &CodigoPais.campo, &EnderecoCompletoExterior.campo)
} // namespace EnderecoExterior

namespace Contato {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento Telefone = por({"#46", "Telefone", T::tcStr, 1, 11, 0, 1, "Telefone"}, &O::NrOcorrFoneTomador);
inline constexpr Elemento Ddd = por({"#47", "Ddd", T::tcStr, 1, 3, 0, 1, "DDD"}, &O::NrOcorrDDD);
inline constexpr Elemento TipoTelefone = por({"#48", "TipoTelefone", T::tcStr, 1, 2, 0, 1, "Tipo Telefone"}, &O::NrOcorrTipoTelefone);
inline constexpr Elemento Email = por({"#47", "Email", T::tcStr, 1, 80, 0, 1, "Endereço de E-mail"}, &O::NrOcorrEmailTomador);
// clang-format on
TALVEX_ABRASF2_GRUPO("Contato", &Telefone.campo, &Email.campo)
} // namespace Contato

} // namespace talvex::nfse::campos::abrasf2
