/*
 * A voiding request names one issuer, model, series and year plus a first and last number, and
 * these constant rows give each element its tag, type, size range and occurrence range. No array
 * gathers the rows here, so code has to name each row it uses.
 */
#pragma once

// Fields of the voiding of a number range: the request (infInut) and the authority's answer, which repeats
// the range and adds its own values.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos::infInut {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"DP05", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo xServ{"DP06", "xServ", T::tcStr, 10, 10, 1, 1, "Serviço Solicitado"};
inline constexpr Campo cUF{"DP07", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF do emitente"};
// Two digits held as text, so 2009 stays 09 and does not shrink to 9.
inline constexpr Campo ano{"DP08", "ano", T::tcStr, 2, 2, 1, 1, "Ano de inutilização da numeração"};
inline constexpr Campo CNPJ{"DP09", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do emitente"};
inline constexpr Campo CPF{"DP09a", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do emitente"};
inline constexpr Campo mod{"DP10", "mod", T::tcInt, 2, 2, 1, 1, "Modelo da NF-e"};
inline constexpr Campo serie{"DP11", "serie", T::tcInt, 1, 3, 1, 1, "Série da NF-e"};
inline constexpr Campo nNFIni{"DP12", "nNFIni", T::tcInt, 1, 9, 1, 1, "Número da NF-e inicial"};
// Each row bounds its own number, up to 999999999; that the last is not below the first cannot be
// expressed here.
inline constexpr Campo nNFFin{"DP13", "nNFFin", T::tcInt, 1, 9, 1, 1, "Número da NF-e final"};
inline constexpr Campo xJust{"DP14", "xJust", T::tcStr, 15, 255, 1, 1, "Justificativa do pedido de inutilização"};
// The answer's own values.
inline constexpr Campo verAplic{"DR06", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo"};
inline constexpr Campo cStat{"DR07", "cStat", T::tcInt, 3, 4, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"DR08", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição do status"};
inline constexpr Campo dhRecbto{"DR16", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora do recebimento"};
// The minimum occurrence is 0 because a refused request gets no protocol.
inline constexpr Campo nProt{"DR17", "nProt", T::tcStr, 15, 17, 0, 1, "Número do Protocolo"};
// clang-format on
} // namespace talvex::nfe::campos::infInut
