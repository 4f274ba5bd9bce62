#pragma once

// The messages of Sudoeste's system (and of the systems built on it): each an "Erro" whose code, text and
// correction may stand under names of their own.

#include "fiscal/nfse/campos_abrasf_retorno.h"

namespace talvex::nfse::campos::sudoeste::Erro {

using retorno::CampoRetorno;
namespace m = retorno::mensagens::MensagemRetorno;

inline constexpr char nome[] = "Erro";
inline constexpr CampoRetorno ErroID{m::Codigo.comTag("ErroID")};
inline constexpr CampoRetorno ErroMensagem{m::Mensagem.comTag("ErroMensagem")};
inline constexpr CampoRetorno ErroSolucao{m::Correcao.comTag("ErroSolucao")};

} // namespace talvex::nfse::campos::sudoeste::Erro
