#pragma once

// Fields of a document's authorisation protocol (prot…/infProt), alike in the families; each family adds
// the row of its own access key (chNFe, chCTe, …).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos::infProt {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"PR04", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"PR05", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou o documento"};
inline constexpr Campo dhRecbto{"PR07", "dhRecbto", T::tcStr, 25, 25, 1, 1, "Data e hora de processamento"};
inline constexpr Campo nProt{"PR08", "nProt", T::tcStr, 15, 17, 0, 1, "Número do Protocolo do documento"};
inline constexpr Campo digVal{"PR09", "digVal", T::tcStr, 28, 28, 0, 1, "Digest Value do documento processado"};
inline constexpr Campo cStat{"PR10", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da mensagem enviada"};
inline constexpr Campo xMotivo{"PR11", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status do serviço solicitado"};
inline constexpr Campo cMsg{"PR12", "cMsg", T::tcInt, 1, 4, 0, 1, "Código da Mensagem"};
inline constexpr Campo xMsg{"PR13", "xMsg", T::tcStr, 1, 200, 0, 1, "Mensagem da SEFAZ para o emissor"};
// clang-format on
} // namespace talvex::dfe::campos::infProt
