#pragma once

// Fields of the two CT-e exchanges that carry no document: the situation query of one key (consSitCTe, its
// answer and the older cancellation group it may carry) and the voiding of a range of numbers (infInut of the
// request, and the answer's own values). The protocol an answer carries is read through the protocol's table.

#include "fiscal/dfe/campos_chave.h"

namespace talvex::cte::campos {

namespace consSitCTe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"EP03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo xServ{"EP04", "xServ", T::tcStr, 9, 9, 1, 1, "Serviço Solicitado"};
inline constexpr Campo chCTe = talvex::dfe::campos::chave::CTe.comId("EP05");
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &xServ, &chCTe};
} // namespace consSitCTe

// The answer's head; infCanc repeats it with its own protocol.
namespace retConsSitCTe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"ER03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"ER04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo"};
inline constexpr Campo cStat{"ER05", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"ER06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição do status"};
inline constexpr Campo cUF{"ER07", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF"};
inline constexpr Campo nRec{"ER08", "nRec", T::tcStr, 1, 15, 0, 1, "Número do recibo"};
inline constexpr Campo dhRecbto{"ER09", "dhRecbto", T::tcStr, 25, 25, 0, 1, "Data e hora do recebimento"};
inline constexpr Campo chCTe = talvex::dfe::campos::chave::CTe.comId("ER10").obrigatorio(false);
inline constexpr Campo nProt{"ER11", "nProt", T::tcStr, 15, 15, 0, 1, "Número do Protocolo"};
// clang-format on
} // namespace retConsSitCTe

namespace infInut {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"DP05", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo xServ{"DP06", "xServ", T::tcStr, 10, 10, 1, 1, ""};
inline constexpr Campo cUF{"DP07", "cUF", T::tcInt, 2, 2, 1, 1, "Código IBGE da UF"};
inline constexpr Campo ano{"DP08", "ano", T::tcInt, 2, 2, 1, 1, "Ano"};
inline constexpr Campo CNPJ{"DP09", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo mod{"DP10", "mod", T::tcInt, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo serie{"DP11", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo nCTIni{"DP12", "nCTIni", T::tcInt, 1, 9, 1, 1, "Numero inicial"};
inline constexpr Campo nCTFin{"DP13", "nCTFin", T::tcInt, 1, 9, 1, 1, "Numero final"};
inline constexpr Campo xJust{"CP14", "xJust", T::tcStr, 15, 255, 1, 1, "Justificativa"};
// The answer's own values.
inline constexpr Campo verAplic{"DR06", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo"};
inline constexpr Campo cStat{"DR07", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"DR08", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição do status"};
inline constexpr Campo dhRecbto{"DR16", "dhRecbto", T::tcStr, 25, 25, 1, 1, "Data e hora do recebimento"};
inline constexpr Campo nProt{"DR17", "nProt", T::tcStr, 15, 15, 0, 1, "Número do Protocolo"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &xServ, &cUF,    &ano,    &CNPJ,
                                         &mod,   &serie, &nCTIni, &nCTFin, &xJust};
} // namespace infInut

} // namespace talvex::cte::campos
