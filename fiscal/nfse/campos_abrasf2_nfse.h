#pragma once

// The ABRASF 2.0x issued NFS-e as the city returns it: InfNfse with its generating body, the cancellation
// confirmation and the substitution. Read only: the program does not write them.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2 {

namespace InfNfse {
// clang-format off
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo CodigoVerificacao{"#2", "CodigoVerificacao", T::tcStr, 1, 9, 1, 1, "Código de Verificação"};
inline constexpr Campo DataEmissao{"#3", "DataEmissao", T::tcDatHor, 19, 19, 1, 1, "Data de Emissão"};
inline constexpr Campo NfseSubstituida{"#4", "NfseSubstituida", T::tcStr, 1, 15, 0, 1, "NFS-e substituída"};
inline constexpr Campo OutrasInformacoes{"#5", "OutrasInformacoes", T::tcStr, 1, 255, 0, 1, "Outras Informações"};
inline constexpr Campo DescricaoCodigoTributacaoMunicipio{"#6", "DescricaoCodigoTributacaoMunicípio", T::tcStr, 1, 1000, 0, 1, "Descrição do código de tributação"};
inline constexpr Campo ValorCredito{"#7", "ValorCredito", T::tcDe2, 1, 15, 0, 1, "Valor do crédito"};
// Elements some cities add.
inline constexpr Campo InformacoesComplementares{"#8", "InformacoesComplementares", T::tcStr, 1, 2000, 0, 1, ""};
inline constexpr Campo UrlNfse{"#9", "UrlNfse", T::tcStr, 1, 2000, 0, 1, ""};
inline constexpr Campo LinkNota{"#9", "LinkNota", T::tcStr, 1, 2000, 0, 1, ""};
inline constexpr Campo Competencia{"#10", "Competencia", T::tcDat, 10, 10, 0, 1, ""};
inline constexpr Campo IssRetido{"#11", "IssRetido", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo ChaveAcesso{"#12", "ChaveAcesso", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo NumeroRps{"#13", "NumeroRps", T::tcStr, 1, 15, 0, 1, ""};
// clang-format on
TALVEX_ABRASF2_GRUPO("InfNfse", &Numero, &CodigoVerificacao, &DataEmissao, &NfseSubstituida,
                     &OutrasInformacoes, &DescricaoCodigoTributacaoMunicipio, &ValorCredito)
} // namespace InfNfse

namespace OrgaoGerador {
inline constexpr Campo CodigoMunicipio{"#1", "CodigoMunicipio",         T::tcStr, 1, 7, 1,
                                       1,    "Código IBGE do município"};
inline constexpr Campo Uf{"#2", "Uf", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
TALVEX_ABRASF2_GRUPO("OrgaoGerador", &CodigoMunicipio, &Uf)
} // namespace OrgaoGerador

namespace IdentificacaoNfse {
// clang-format off
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo InscricaoMunicipal{"#2", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"};
inline constexpr Campo CodigoMunicipio{"#3", "CodigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código IBGE do município"};
// clang-format on
TALVEX_ABRASF2_GRUPO("IdentificacaoNfse", &Numero, &InscricaoMunicipal, &CodigoMunicipio)
} // namespace IdentificacaoNfse

namespace Confirmacao {
inline constexpr Campo DataHora{"#1", "DataHora", T::tcDatHor, 19, 19, 1, 1, "Data e hora do cancelamento"};
inline constexpr Campo CodigoCancelamento{"#2", "CodigoCancelamento", T::tcStr, 1, 4, 0, 1, "Código"};
inline constexpr Campo Sucesso{"#3", "Sucesso", T::tcStr, 1, 5, 0, 1, "Sucesso"};
TALVEX_ABRASF2_GRUPO("Confirmacao", &DataHora)
} // namespace Confirmacao

namespace SubstituicaoNfse {
inline constexpr Campo NfseSubstituidora{"#1", "NfseSubstituidora",  T::tcStr, 1, 15, 1,
                                         1,    "NFS-e substituidora"};
TALVEX_ABRASF2_GRUPO("SubstituicaoNfse", &NfseSubstituidora)
} // namespace SubstituicaoNfse

} // namespace talvex::nfse::campos::abrasf2
