#pragma once

// ISS Net's answer to the link query, in both its 2.04 layout and its own API: a list of Links, each with
// the addresses to see the note and to check it.

#include "fiscal/nfse/campos_abrasf_retorno.h"

namespace talvex::nfse::campos::issnet::ListaLinks {

using retorno::CampoRetorno;

inline constexpr char nome[] = "ListaLinks";

namespace Links {
inline constexpr char nome[] = "Links";
// clang-format off
inline constexpr CampoRetorno UrlVisualizacaoNfse{{"#1", "UrlVisualizacaoNfse", TRUVeTipoCampo::tcStr, 1, 500, 0, 1, "Endereço de visualização da NFS-e"}};
inline constexpr CampoRetorno UrlVerificaAutenticidade{{"#2", "UrlVerificaAutenticidade", TRUVeTipoCampo::tcStr, 1, 500, 0, 1, "Endereço de verificação da autenticidade da NFS-e"}};
// clang-format on
} // namespace Links

} // namespace talvex::nfse::campos::issnet::ListaLinks
