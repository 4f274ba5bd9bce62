#pragma once

// The ABRASF 1.00 parties (provider, taker, intermediary), the building work, and the groups of the NFS-e a
// city returns (InfNfse, the cancellation and the substitution), as data.

#include "fiscal/nfse/campos_abrasf1.h"

namespace talvex::nfse::campos::abrasf1 {

namespace Prestador {
// clang-format off
inline constexpr Campo Cnpj{"#34", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo InscricaoMunicipal{"#35", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"};
// clang-format on
TALVEX_ABRASF1_GRUPO("Prestador", &Cnpj, &InscricaoMunicipal)
} // namespace Prestador

// The document of a taker or an intermediary: a CNPJ over 11 digits, a CPF otherwise.
namespace CpfCnpj {
// clang-format off
inline constexpr Campo Cpf{"#34", "Cpf", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo Cnpj{"#34", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
// clang-format on
TALVEX_ABRASF1_GRUPO("CpfCnpj", &Cpf, &Cnpj)
} // namespace CpfCnpj

namespace IdentificacaoTomador {
// clang-format off
inline constexpr Elemento InscricaoMunicipal = por({"#37", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"}, &O::NrOcorrInscMunTomador);
inline constexpr Elemento InscricaoEstadual = por({"#38", "InscricaoEstadual", T::tcStr, 1, 20, 0, 1, "Inscrição Estadual"}, &O::NrOcorrInscEstTomador);
inline constexpr Campo Nif{"#39", "Nif", T::tcStr, 1, 40, 0, 1, "NIF"};
// clang-format on
TALVEX_ABRASF1_GRUPO("IdentificacaoTomador", &InscricaoMunicipal.campo)
} // namespace IdentificacaoTomador

namespace Tomador {
inline constexpr Campo RazaoSocial{"#38", "RazaoSocial", T::tcStr, 1, 115, 0, 1, "Razão social ou Nome"};
TALVEX_ABRASF1_GRUPO("Tomador", &RazaoSocial)
} // namespace Tomador

namespace Endereco {
// clang-format off
inline constexpr Campo Endereco{"#39", "Endereco", T::tcStr, 1, 125, 0, 1, "Logradouro"};
inline constexpr Campo Numero{"#40", "Numero", T::tcStr, 1, 10, 0, 1, "Número do Logradouro"};
inline constexpr Elemento Complemento = por({"#41", "Complemento", T::tcStr, 1, 60, 0, 1, "Complemento"}, &O::NrOcorrComplTomador);
inline constexpr Campo Bairro{"#42", "Bairro", T::tcStr, 1, 60, 0, 1, "Bairro"};
inline constexpr Campo CodigoMunicipio{"#43", "CodigoMunicipio", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"};
inline constexpr Campo Uf{"#44", "Uf", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Elemento CodigoPais = por({"#45", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código do País"}, &O::NrOcorrCodigoPaisTomador);
inline constexpr Campo Cep{"#45", "Cep", T::tcStr, 8, 8, 0, 1, "CEP"};
// clang-format on
TALVEX_ABRASF1_GRUPO("Endereco", &Endereco, &Numero, &Complemento.campo, &Bairro, &CodigoMunicipio, &Uf, &Cep)
} // namespace Endereco

namespace Contato {
// clang-format off
inline constexpr Elemento Telefone = por({"#46", "Telefone", T::tcStr, 1, 11, 0, 1, "Telefone"}, &O::NrOcorrFoneTomador);
inline constexpr Elemento Email = por({"#47", "Email", T::tcStr, 1, 80, 0, 1, "Endereço de E-mail"}, &O::NrOcorrEmailTomador);
// clang-format on
TALVEX_ABRASF1_GRUPO("Contato", &Telefone.campo, &Email.campo)
} // namespace Contato

namespace IntermediarioServico {
// clang-format off
inline constexpr Campo RazaoSocial{"#48", "RazaoSocial", T::tcStr, 1, 115, 1, 1, "Razão social ou Nome"};
inline constexpr Campo InscricaoMunicipal{"#50", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"};
// clang-format on
TALVEX_ABRASF1_GRUPO("IntermediarioServico", &RazaoSocial, &InscricaoMunicipal)
} // namespace IntermediarioServico

// The package spells the group "ContrucaoCivil"; the writer writes it as the cities' systems read it, and
// the reader takes either.
namespace ConstrucaoCivil {
// clang-format off
inline constexpr Campo CodigoObra{"#51", "CodigoObra", T::tcStr, 1, 15, 1, 1, "Código da Obra"};
inline constexpr Campo Art{"#52", "Art", T::tcStr, 1, 15, 1, 1, "Arte"};
// clang-format on
TALVEX_ABRASF1_GRUPO("ContrucaoCivil", &CodigoObra, &Art)
} // namespace ConstrucaoCivil

// --- what the city returns ------------------------------------------------------------------------------

namespace InfNfse {
// clang-format off
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo CodigoVerificacao{"#2", "CodigoVerificacao", T::tcStr, 1, 9, 1, 1, "Código de Verificação"};
inline constexpr Campo DataEmissao{"#3", "DataEmissao", T::tcDatHor, 19, 19, 1, 1, "Data de Emissão"};
inline constexpr Campo DataEmissaoRps{"#4", "DataEmissaoRps", T::tcDat, 10, 10, 0, 1, "Data de Emissão do RPS"};
inline constexpr Campo Competencia{"#5", "Competencia", T::tcDatHor, 19, 19, 1, 1, "Competência"};
inline constexpr Campo NfseSubstituida{"#6", "NfseSubstituida", T::tcStr, 1, 15, 0, 1, "NFS-e Substituída"};
inline constexpr Campo OutrasInformacoes{"#7", "OutrasInformacoes", T::tcStr, 1, 255, 0, 1, "Outras Informações"};
inline constexpr Campo ValorCredito{"#8", "ValorCredito", T::tcDe2, 1, 15, 0, 1, "Valor do Crédito"};
// Links some cities add.
inline constexpr Campo LinkVisualizacaoNfse{"#9", "LinkVisualizacaoNfse", T::tcStr, 1, 500, 0, 1, ""};
inline constexpr Campo LinkPdf{"#9", "LinkPdf", T::tcStr, 1, 500, 0, 1, ""};
// clang-format on
TALVEX_ABRASF1_GRUPO("InfNfse", &Numero, &CodigoVerificacao, &DataEmissao, &DataEmissaoRps, &Competencia,
                     &NfseSubstituida, &OutrasInformacoes, &ValorCredito)
} // namespace InfNfse

namespace PrestadorServico {
// clang-format off
inline constexpr Campo RazaoSocial{"#1", "RazaoSocial", T::tcStr, 1, 115, 1, 1, "Razão social"};
inline constexpr Campo NomeFantasia{"#2", "NomeFantasia", T::tcStr, 1, 60, 0, 1, "Nome fantasia"};
// clang-format on
TALVEX_ABRASF1_GRUPO("PrestadorServico", &RazaoSocial, &NomeFantasia)
} // namespace PrestadorServico

namespace IdentificacaoNfse {
// clang-format off
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo Cnpj{"#2", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo InscricaoMunicipal{"#3", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"};
inline constexpr Campo CodigoMunicipio{"#4", "CodigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código IBGE do município"};
// clang-format on
TALVEX_ABRASF1_GRUPO("IdentificacaoNfse", &Numero, &Cnpj, &InscricaoMunicipal, &CodigoMunicipio)
} // namespace IdentificacaoNfse

namespace InfPedidoCancelamento {
inline constexpr Campo CodigoCancelamento{"#1", "CodigoCancelamento",    T::tcStr, 1, 4, 1,
                                          1,    "Código de Cancelamento"};
TALVEX_ABRASF1_GRUPO("InfPedidoCancelamento", &CodigoCancelamento)
} // namespace InfPedidoCancelamento

namespace Confirmacao {
// clang-format off
inline constexpr Campo DataHoraCancelamento{"#1", "DataHoraCancelamento", T::tcDatHor, 19, 19, 1, 1, "Data e Hora do Cancelamento"};
// What several cities send in its place, and inside InfConfirmacaoCancelamento.
inline constexpr Campo DataHora{"#1", "DataHora", T::tcDatHor, 19, 19, 0, 1, ""};
inline constexpr Campo Datahora{"#1", "Datahora", T::tcDatHor, 19, 19, 0, 1, ""};
inline constexpr Campo Sucesso{"#2", "Sucesso", T::tcStr, 1, 5, 0, 1, ""};
// clang-format on
TALVEX_ABRASF1_GRUPO("Confirmacao", &DataHoraCancelamento)
} // namespace Confirmacao

namespace SubstituicaoNfse {
inline constexpr Campo NfseSubstituidora{"#1", "NfseSubstituidora",  T::tcStr, 1, 15, 1,
                                         1,    "NFS-e Substituidora"};
TALVEX_ABRASF1_GRUPO("SubstituicaoNfse", &NfseSubstituidora)
} // namespace SubstituicaoNfse

namespace OrgaoGerador {
// clang-format off
inline constexpr Campo CodigoMunicipio{"#1", "CodigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo Uf{"#2", "Uf", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// clang-format on
TALVEX_ABRASF1_GRUPO("OrgaoGerador", &CodigoMunicipio, &Uf)
} // namespace OrgaoGerador

// Items some cities return beside the description.
namespace ItensServico {
inline constexpr char nome[] = "ItensServico";
// clang-format off
inline constexpr Campo Descricao{"#1", "Descricao", T::tcStr, 1, 2000, 0, 1, ""};
inline constexpr Campo Quantidade{"#2", "Quantidade", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorUnitario{"#3", "ValorUnitario", T::tcDe4, 1, 15, 0, 1, ""};
// clang-format on
} // namespace ItensServico

} // namespace talvex::nfse::campos::abrasf1
