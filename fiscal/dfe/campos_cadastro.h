#pragma once

// Fields of the taxpayer register question (ConsCad/infCons) and its answer (retConsCad/infCons, with one
// infCad and its address per registration found).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos {

namespace infConsPedido {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xServ{"GP04", "xServ", T::tcStr, 8, 8, 1, 1, "Serviço Solicitado"};
inline constexpr Campo UF{"GP05", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF consultada"};
// IE, CNPJ and CPF are alternatives in the layout: a question names the taxpayer by one of them.
// Each row still says one occurrence, so the choice cannot be read from the rows alone.
inline constexpr Campo IE{"GP06", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual do contribuinte"};
// The lower bound is 3, not the fixed 14 of the distribution summary's CNPJ, so length alone does
// not prove a complete number.
inline constexpr Campo CNPJ{"GP07", "CNPJ", T::tcStr, 3, 14, 1, 1, "CNPJ do contribuinte"};
inline constexpr Campo CPF{"GP08", "CPF", T::tcStr, 3, 11, 1, 1, "CPF do contribuinte"};
// clang-format on
inline constexpr const Campo* todos[] = {&xServ, &UF, &IE, &CNPJ, &CPF};
} // namespace infConsPedido

namespace infCons {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo verAplic{"GR04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo que processou a consulta"};
inline constexpr Campo cStat{"GR05", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"GR06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
// From here to CPF the answer repeats the question's keys with the same length ranges; a range
// changed on one side needs the same change on the other.
inline constexpr Campo UF{"GR06a", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF consultada"};
inline constexpr Campo IE{"GR06b", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual consultada"};
inline constexpr Campo CNPJ{"GR06c", "CNPJ", T::tcStr, 3, 14, 1, 1, "CNPJ consultado"};
inline constexpr Campo CPF{"GR06d", "CPF", T::tcStr, 3, 11, 1, 1, "CPF consultado"};
inline constexpr Campo dhCons{"GR06e", "dhCons", T::tcDatHor, 1, 50, 1, 1, "Data e hora da consulta"};
// The numeric state code, unlike UF above, which holds the two-letter abbreviation.
inline constexpr Campo cUF{"GR06f", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF que atendeu a solicitação"};
// clang-format on
inline constexpr const Campo* todos[] = {&verAplic, &cStat, &xMotivo, &UF, &IE, &CNPJ, &CPF, &dhCons, &cUF};
} // namespace infCons

namespace infCad {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo IE{"GR08", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual do contribuinte"};
inline constexpr Campo CNPJ{"GR09", "CNPJ", T::tcStr, 3, 14, 1, 1, "CNPJ do contribuinte"};
inline constexpr Campo CPF{"GR10", "CPF", T::tcStr, 3, 11, 1, 1, "CPF do contribuinte"};
inline constexpr Campo UF{"GR11", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF de localização do contribuinte"};
inline constexpr Campo cSit{"GR12", "cSit", T::tcInt, 1, 1, 1, 1, "Situação do contribuinte"};
inline constexpr Campo indCredNFe{"GR12a", "indCredNFe", T::tcInt, 1, 1, 1, 1, "Indicador de contribuinte credenciado a emitir NF-e"};
inline constexpr Campo indCredCTe{"GR12b", "indCredCTe", T::tcInt, 1, 1, 1, 1, "Indicador de contribuinte credenciado a emitir CT-e"};
inline constexpr Campo xNome{"GR13", "xNome", T::tcStr, 1, 60, 1, 1, "Razão Social ou nome do contribuinte"};
// A least occurrence of 0 starts here: this row and the rest of the group may be absent from a
// registration.
inline constexpr Campo xFant{"GR13a", "xFant", T::tcStr, 1, 60, 0, 1, "Nome fantasia"};
inline constexpr Campo xRegApur{"GR14", "xRegApur", T::tcStr, 1, 60, 0, 1, "Regime de apuração do ICMS"};
// Six digits are accepted because the kind is an integer, which drops a leading zero: 0111301
// becomes 111301.
inline constexpr Campo CNAE{"GR15", "CNAE", T::tcInt, 6, 7, 0, 1, "CNAE principal"};
// Ten characters fit a date alone, as in 2024-01-31.
inline constexpr Campo dIniAtiv{"GR16", "dIniAtiv", T::tcDat, 10, 10, 0, 1, "Data de início da atividade"};
inline constexpr Campo dUltSit{"GR17", "dUltSit", T::tcDat, 10, 10, 0, 1, "Data da última modificação da situação"};
inline constexpr Campo dBaixa{"GR18", "dBaixa", T::tcDat, 10, 10, 0, 1, "Data de ocorrência da baixa"};
inline constexpr Campo IEUnica{"GR20", "IEUnica", T::tcStr, 2, 14, 0, 1, "IE única"};
inline constexpr Campo IEAtual{"GR21", "IEAtual", T::tcStr, 2, 14, 0, 1, "IE atual (em caso de IE antiga)"};
// clang-format on
inline constexpr const Campo* todos[] = {&IE,         &CNPJ,   &CPF,     &UF,       &cSit, &indCredNFe,
                                         &indCredCTe, &xNome,  &xFant,   &xRegApur, &CNAE, &dIniAtiv,
                                         &dUltSit,    &dBaixa, &IEUnica, &IEAtual};
} // namespace infCad

namespace enderCad {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xLgr{"GR23", "xLgr", T::tcStr, 1, 255, 0, 1, "Logradouro"};
inline constexpr Campo nro{"GR24", "nro", T::tcStr, 1, 60, 0, 1, "Número"};
inline constexpr Campo xCpl{"GR25", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"GR26", "xBairro", T::tcStr, 1, 60, 0, 1, "Bairro"};
// An integer loses nothing here, since municipality codes start with a non-zero state code, as in
// 3550308.
inline constexpr Campo cMun{"GR27", "cMun", T::tcInt, 7, 7, 0, 1, "Código do município"};
inline constexpr Campo xMun{"GR28", "xMun", T::tcStr, 1, 60, 0, 1, "Nome do município"};
// Kept as text, so 01001000 retains its zero; the minimum of 7 also admits 1001000, the same code
// without it.
inline constexpr Campo CEP{"GR29", "CEP", T::tcStr, 7, 8, 0, 1, "Código do CEP"};
// clang-format on
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &cMun, &xMun, &CEP};
} // namespace enderCad

} // namespace talvex::dfe::campos
