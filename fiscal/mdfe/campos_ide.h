#pragma once

// Fields of the MDF-e identification (ide and its loading municipalities and route) and of the issuer (emit,
// enderEmit), described once for the writer and the reader.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::mdfe::campos {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

namespace ide {
// clang-format off
inline constexpr Campo cUF{"#5", "cUF", T::tcInt, 2, 2, 1, 1, "Código IBGE da UF"};
// Kept as text although it is a single digit, like the other coded choices of this group, while
// real numbers such as serie use tcInt.
inline constexpr Campo tpAmb{"#6", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo tpEmit{"#7", "tpEmit", T::tcStr, 1, 1, 1, 1, "Tipo do Emitente"};
// Written only for a carrier type; required when it is.
inline constexpr Campo tpTransp{"#7", "tpTransp", T::tcStr, 1, 1, 0, 1, "Tipo de Transportador"};
inline constexpr Campo mod{"#7", "mod", T::tcInt, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
// Written without padding, so series 1 may stand as 1. Inside the 44-digit access key the same
// series takes three places, 001.
inline constexpr Campo serie{"#8", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
// Up to 999999999, again unpadded here and padded to nine places in the key.
inline constexpr Campo nMDF{"#9", "nMDF", T::tcInt, 1, 9, 1, 1, "Numero do Documento Fiscal"};
// Always eight digits, as in the key: 123 has to appear as 00000123.
inline constexpr Campo cMDF{"#10", "cMDF", T::tcInt, 8, 8, 1, 1, "Código do Documento Fiscal"};
// The last digit of the access key. Its modulo 11 rule turns the results 10 and 11 into 0, so one
// digit is always enough.
inline constexpr Campo cDV{"#11", "cDV", T::tcInt, 1, 1, 1, 1, "Digito Verificador"};
inline constexpr Campo modal{"#12", "modal", T::tcStr, 1, 1, 1, 1, "Tipo de Modal"};
// With the state's offset; the layout 1.00 form has none (comTipo tcDatHor, 19).
inline constexpr Campo dhEmi{"#13", "dhEmi", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
inline constexpr Campo tpEmis{"#14", "tpEmis", T::tcStr, 1, 1, 1, 1, "Tipo de Emissão"};
inline constexpr Campo procEmi{"#16", "procEmi", T::tcStr, 1, 1, 1, 1, "Processo de emissão do DF-e"};
inline constexpr Campo verProc{"#17", "verProc", T::tcStr, 1, 20, 1, 1, "Versão do processo de emissão"};
// The letters of the state, such as SP, whereas cUF holds its numeric IBGE code, such as 35.
inline constexpr Campo UFIni{"#18", "UFIni", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo UFFim{"#19", "UFFim", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// Written only when there is a date; required when it is.
inline constexpr Campo dhIniViagem{"#024a", "dhIniViagem", T::tcStr, 25, 25, 0, 1, "Data e Hora previstas de Inicio da Viagem"};
// Optional, but never empty when present: the minimum occurrence is 0 and the minimum length 1.
inline constexpr Campo indCanalVerde{"#27", "indCanalVerde", T::tcStr, 1, 1, 0, 1, "Indicador de Canal Verde"};
inline constexpr Campo indCarregaPosterior{"#27", "indCarregaPosterior", T::tcStr, 1, 1, 0, 1, "Indicador de Carregamento Posterior"};
// clang-format on
inline constexpr const Campo* todos[] = {&cUF,
                                         &tpAmb,
                                         &tpEmit,
                                         &tpTransp,
                                         &mod,
                                         &serie,
                                         &nMDF,
                                         &cMDF,
                                         &cDV,
                                         &modal,
                                         &dhEmi,
                                         &tpEmis,
                                         &procEmi,
                                         &verProc,
                                         &UFIni,
                                         &UFFim,
                                         &dhIniViagem,
                                         &indCanalVerde,
                                         &indCarregaPosterior};
} // namespace ide

namespace infMunCarrega {
// clang-format off
inline constexpr Campo cMunCarrega{"#21", "cMunCarrega", T::tcInt, 7, 7, 1, 1, "Código do Município de Carregamento"};
inline constexpr Campo xMunCarrega{"#22", "xMunCarrega", T::tcStr, 2, 60, 1, 1, "Nome do Município de Carregamento"};
// clang-format on
inline constexpr const Campo* todos[] = {&cMunCarrega, &xMunCarrega};
// The most loading municipalities in one manifest; each group holds exactly one code and one name.
inline constexpr int limite = 50;
} // namespace infMunCarrega

namespace infPercurso {
inline constexpr Campo UFPer{"#24", "UFPer", T::tcStr, 2, 2, 1, 1, "Sigla da UF do percurso do veículo"};
inline constexpr const Campo* todos[] = {&UFPer};
// Each infPercurso holds a single state, so this also caps the states that can be listed along the
// route.
inline constexpr int limite = 25;
} // namespace infPercurso

namespace emitente { // emit, a Qt keyword
// clang-format off
inline constexpr Campo CNPJ{"#26", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
// Stands in place of the CNPJ for an issuer who is a person. Both rows have a minimum of 1, which
// applies to the one chosen, not to the pair.
inline constexpr Campo CPF{"#26a", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo IE{"#26", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual"};
inline constexpr Campo xNome{"#22", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo xFant{"#23", "xFant", T::tcStr, 1, 60, 0, 1, "Nome fantasia"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &IE, &xNome, &xFant};
} // namespace emitente

namespace enderEmit {
// clang-format off
inline constexpr Campo xLgr{"#34", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"};
inline constexpr Campo nro{"#35", "nro", T::tcStr, 1, 60, 1, 1, "Número do Logradouro"};
// Leaving the element out is how a missing complement is expressed, since an empty one falls below
// the minimum length of 1.
inline constexpr Campo xCpl{"#36", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"#37", "xBairro", T::tcStr, 2, 60, 1, 1, "Bairro"};
// The first two of the seven digits are the IBGE state code: 3550308 lies in state 35, so this
// value and the address's UF must agree.
inline constexpr Campo cMun{"#38", "cMun", T::tcInt, 7, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMun{"#39", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"};
// An integer row with a fixed width, so postal codes that begin with 0 need that digit restored to
// reach eight.
inline constexpr Campo CEP{"#40", "CEP", T::tcInt, 8, 8, 1, 1, "CEP"};
inline constexpr Campo UF{"#41", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo fone{"#42", "fone", T::tcStr, 7, 12, 0, 1, "Telefone"};
inline constexpr Campo email{"#43", "email", T::tcStr, 6, 60, 0, 1, "Endereço de E-mail"};
// clang-format on
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &cMun,
                                         &xMun, &CEP, &UF,   &fone,    &email};
} // namespace enderEmit

} // namespace talvex::mdfe::campos
