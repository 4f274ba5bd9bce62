#pragma once

// Fields of the batch send answer (retEnvi…, with its receipt infRec), of the receipt question (consReci…)
// and of its answer (retConsReci…), alike in the families that send in batches. The protocols the answers
// carry are read through the protocol's own table.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos {

namespace retEnvi {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"AR03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"AR04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que recebeu o lote"};
inline constexpr Campo cStat{"AR05", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"AR06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
inline constexpr Campo cUF{"AR07", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF que atendeu a solicitação"};
inline constexpr Campo dhRecbto{"AR08", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora do recebimento"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &verAplic, &cStat, &xMotivo, &cUF, &dhRecbto};
} // namespace retEnvi

namespace infRec {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nRec{"AR10", "nRec", T::tcStr, 15, 15, 1, 1, "Número do Recibo"};
// Older layouts dated the receipt inside it.
inline constexpr Campo dhRecbto{"AR10a", "dhRecbto", T::tcDatHor, 1, 50, 0, 1, "Data e hora do recebimento"};
inline constexpr Campo tMed{"AR11", "tMed", T::tcInt, 1, 4, 1, 1, "Tempo médio de resposta do serviço (segundos)"};
// clang-format on
inline constexpr const Campo* todos[] = {&nRec, &dhRecbto, &tMed};
} // namespace infRec

namespace consReci {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"BP03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo nRec{"BP04", "nRec", T::tcEsp, 15, 15, 1, 1, "Numero do recibo"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &nRec};
} // namespace consReci

namespace retConsReci {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"BR03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"BR04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou o lote"};
inline constexpr Campo nRec{"BR04a", "nRec", T::tcStr, 15, 15, 1, 1, "Número do Recibo consultado"};
inline constexpr Campo cStat{"BR05", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"BR06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
inline constexpr Campo cUF{"BR06a", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF que atendeu a solicitação"};
inline constexpr Campo cMsg{"BR06c", "cMsg", T::tcInt, 1, 4, 0, 1, "Código da Mensagem"};
inline constexpr Campo xMsg{"BR06d", "xMsg", T::tcStr, 1, 200, 0, 1, "Mensagem da SEFAZ para o emissor"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &verAplic, &nRec, &cStat, &xMotivo, &cUF, &cMsg, &xMsg};
} // namespace retConsReci

} // namespace talvex::dfe::campos
