#pragma once

// Fields of the service status question and its answer (consStatServ / retConsStatServ), alike in the
// families that ask it.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos {

namespace consStatServ {
// clang-format off
inline constexpr Campo tpAmb{"FP03", "tpAmb", TRUVeTipoCampo::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo cUF{"FP04", "cUF", TRUVeTipoCampo::tcInt, 2, 2, 1, 1, "Código da UF consultada"};
inline constexpr Campo xServ{"FP05", "xServ", TRUVeTipoCampo::tcStr, 6, 6, 1, 1, "Serviço Solicitado"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &cUF, &xServ};
} // namespace consStatServ

namespace retConsStatServ {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"FR03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"FR04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou a consulta"};
inline constexpr Campo cStat{"FR05", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"FR06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
inline constexpr Campo cUF{"FR07", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF que atendeu a solicitação"};
inline constexpr Campo dhRecbto{"FR08", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora do recebimento"};
inline constexpr Campo tMed{"FR09", "tMed", T::tcInt, 1, 4, 0, 1, "Tempo médio de resposta do serviço (segundos)"};
inline constexpr Campo dhRetorno{"FR10", "dhRetorno", T::tcDatHor, 1, 50, 0, 1, "Data e hora previstas para o retorno do serviço"};
inline constexpr Campo xObs{"FR11", "xObs", T::tcStr, 1, 255, 0, 1, "Informações adicionais para o contribuinte"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb,    &verAplic, &cStat,     &xMotivo, &cUF,
                                         &dhRecbto, &tMed,     &dhRetorno, &xObs};
} // namespace retConsStatServ

} // namespace talvex::dfe::campos
