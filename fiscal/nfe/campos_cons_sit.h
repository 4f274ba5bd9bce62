#pragma once

// Fields of the situation query by access key: the request (consSitNFe), the answer's own values
// (retConsSitNFe) and the voiding of the older layouts it may carry (retCancNFe/infCanc). The protocol it
// carries is read through the protocol's own table.

#include "fiscal/dfe/campos_chave.h"

namespace talvex::nfe::campos {

namespace consSitNFe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"EP03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo xServ{"EP04", "xServ", T::tcStr, 9, 9, 1, 1, "Serviço Solicitado"};
// clang-format on
inline constexpr Campo chNFe = talvex::dfe::campos::chave::NFe.comId("EP05");
inline constexpr const Campo* todos[] = {&tpAmb, &xServ, &chNFe};
} // namespace consSitNFe

namespace retConsSitNFe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"ER03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"ER04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou a consulta"};
inline constexpr Campo cStat{"ER05", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"ER06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
inline constexpr Campo cUF{"ER07", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF que atendeu a solicitação"};
inline constexpr Campo dhRecbto{"ER07a", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora de processamento"};
// The synchronous send answer is read by the same reader; its receipt number stands here.
inline constexpr Campo nRec{"ER08a", "nRec", T::tcStr, 15, 15, 0, 1, "Número do Recibo"};
// clang-format on
inline constexpr Campo chNFe =
    talvex::dfe::campos::chave::NFe.comId("ER08").comDescricao("Chave de Acesso da NF-e consultada");
inline constexpr const Campo* todos[] = {&tpAmb, &verAplic, &cStat, &xMotivo, &cUF, &dhRecbto, &chNFe, &nRec};
} // namespace retConsSitNFe

namespace infCanc {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"CR03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"CR04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou o cancelamento"};
inline constexpr Campo cStat{"CR05", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status do cancelamento"};
inline constexpr Campo xMotivo{"CR06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status do cancelamento"};
inline constexpr Campo cUF{"CR07", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF que atendeu a solicitação"};
inline constexpr Campo dhRecbto{"CR09", "dhRecbto", T::tcDatHor, 1, 50, 0, 1, "Data e hora de recebimento"};
inline constexpr Campo nProt{"CR10", "nProt", T::tcStr, 15, 17, 0, 1, "Número do Protocolo do cancelamento"};
// clang-format on
inline constexpr Campo chNFe = talvex::dfe::campos::chave::NFe.comId("CR08")
                                   .comDescricao("Chave de Acesso da NF-e cancelada")
                                   .obrigatorio(false);
inline constexpr const Campo* todos[] = {&tpAmb, &verAplic, &cStat,    &xMotivo,
                                         &cUF,   &chNFe,    &dhRecbto, &nProt};
} // namespace infCanc

} // namespace talvex::nfe::campos
