#pragma once

// Fields of the authorisation protocol (protNFe/infProt), as the authority returns it and as nfeProc carries
// it.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace infProt {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"PR04", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"PR05", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou a NF-e"};
inline constexpr Campo chNFe{"PR06", "chNFe", T::tcStr, 44, 44, 1, 1, "Chave de acesso da NF-e"};
inline constexpr Campo dhRecbto{"PR07", "dhRecbto", T::tcStr, 25, 25, 1, 1, "Data e hora de processamento"};
inline constexpr Campo nProt{"PR08", "nProt", T::tcStr, 15, 17, 0, 1, "Número do Protocolo da NF-e"};
inline constexpr Campo digVal{"PR09", "digVal", T::tcStr, 28, 28, 0, 1, "Digest Value da NF-e processada"};
inline constexpr Campo cStat{"PR10", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da mensagem enviada"};
inline constexpr Campo xMotivo{"PR11", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status do serviço solicitado"};
inline constexpr Campo cMsg{"PR12", "cMsg", T::tcInt, 1, 4, 0, 1, "Código da Mensagem"};
inline constexpr Campo xMsg{"PR13", "xMsg", T::tcStr, 1, 200, 0, 1, "Mensagem da SEFAZ para o emissor"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb,  &verAplic, &chNFe,   &dhRecbto, &nProt,
                                         &digVal, &cStat,    &xMotivo, &cMsg,     &xMsg};
} // namespace infProt

} // namespace talvex::nfe::campos
