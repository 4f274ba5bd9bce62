#pragma once

// NFSe Brasil's answer envelope, which is none of the ABRASF answers: the batch answer (RespostaLoteRps)
// with its status and protocol, its lists of errors and of alerts (each entry a bare text), and the notes it
// returns, each the note's own XML inside "xml"; and the element the service's bare sentence comes in when
// there is no answer at all. The service publishes no schema of these: sizes and descriptions are ours.

#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"

namespace talvex::nfse::campos::nfsebrasil {

using retorno::CampoRetorno;
using T = TRUVeTipoCampo;

// The RPC answer's part, whatever its letters' case.
inline constexpr char Return[] = "return";

namespace RespostaLoteRps {
inline constexpr char nome[] = "RespostaLoteRps";
inline constexpr char erros[] = "erros";
inline constexpr char avisos[] = "avisos";
inline constexpr char notas[] = "notas";
// clang-format off
inline constexpr CampoRetorno status{{"#1", "status", T::tcStr, 1, 2, 0, 1, "Situação do lote"}};
inline constexpr CampoRetorno protocolo{{"#2", "protocolo", T::tcStr, 1, 50, 0, 1, "Protocolo do lote"}};
inline constexpr CampoRetorno erro{{"#3", "erro", T::tcStr, 1, 2000, 0, 1, "Mensagem de erro"}};
inline constexpr CampoRetorno aviso{{"#4", "aviso", T::tcStr, 1, 2000, 0, 1, "Mensagem de aviso"}};
// clang-format on
} // namespace RespostaLoteRps

// Each returned note: the note's XML (CompNfse) inside "xml".
namespace nota {
inline constexpr char nome[] = "nota";
inline constexpr char xml[] = "xml";
} // namespace nota

// What the answer reader takes from the returned note's InfNfse itself, beside the ABRASF answer rows.
namespace InfNfse {
inline constexpr char Id[] = "Id";
inline constexpr CampoRetorno Competencia{abrasf1::InfNfse::Competencia};
} // namespace InfNfse

} // namespace talvex::nfse::campos::nfsebrasil
