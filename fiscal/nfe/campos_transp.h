#pragma once

// Fields of the transp groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace transp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo modFrete{"X02", "modFrete", T::tcStr, 1, 1, 1, 1, "Modalidade do Frete"};
// The ids X25a and X25b come after the trailer's X23 to X25, yet both fields belong to the outer
// group, so ids do not run in step with the namespaces.
inline constexpr Campo vagao{"X25a", "vagao", T::tcStr, 1, 20, 0, 1, "Identificação do vagão"};
inline constexpr Campo balsa{"X25b", "balsa", T::tcStr, 1, 20, 0, 1, "Identificação da balsa"};
// clang-format on
inline constexpr const Campo* todos[] = {&modFrete, &vagao, &balsa};
} // namespace transp

namespace transporta {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"X04", "CNPJ", T::tcStr, 14, 14, 0, 1, "CNPJ do Transportador"};
// CPF and CNPJ each have a lower occurrence of 0. The table does not say that one excludes the
// other, so that choice rests with the code that uses the records.
inline constexpr Campo CPF{"X05", "CPF", T::tcStr, 11, 11, 0, 1, "CPF do Transportador"};
inline constexpr Campo xNome{"X06", "xNome", T::tcStr, 2, 60, 0, 1, "Razão social ou Nome"};
inline constexpr Campo IE{"X07", "IE", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual"};
inline constexpr Campo xEnder{"X08", "xEnder", T::tcStr, 1, 60, 0, 1, "Endereço Completo"};
inline constexpr Campo xMun{"X09", "xMun", T::tcStr, 1, 60, 0, 1, "Nome do município"};
inline constexpr Campo UF{"X10", "UF", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &xNome, &IE, &xEnder, &xMun, &UF};
} // namespace transporta

namespace retTransp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vServ{"X12", "vServ", T::tcDe2, 1, 15, 1, 1, "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS / Valor do Serviço"};
inline constexpr Campo vBCRet{"X13", "vBCRet", T::tcDe2, 1, 15, 1, 1, "BC da Retenção do ICMS"};
// A rate, so its upper size is 5 where the amounts around it have 15, though all of them share the
// type tcDe2.
inline constexpr Campo pICMSRet{"X14", "pICMSRet", T::tcDe2, 1, 5, 1, 1, "Alíquota da Retenção"};
inline constexpr Campo vICMSRet{"X15", "vICMSRet", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Retido"};
// The one field of this group typed tcEsp; the other fixed-size code, cMunFG, is tcStr.
inline constexpr Campo CFOP{"X16", "CFOP", T::tcEsp, 4, 4, 1, 1, "CFOP"};
inline constexpr Campo cMunFG{"X17", "cMunFG", T::tcStr, 7, 7, 1, 1, "Código do Município FG"};
// clang-format on
inline constexpr const Campo* todos[] = {&vServ, &vBCRet, &pICMSRet, &vICMSRet, &CFOP, &cMunFG};
} // namespace retTransp

namespace veicTransp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo placa{"X19", "placa", T::tcStr, 6, 7, 1, 1, "Placa do Veículo"};
inline constexpr Campo UF{"X20", "UF", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Campo RNTC{"X21", "RNTC", T::tcStr, 1, 20, 0, 1, "Registro Nacional de Transportador de Carga (ANTT)"};
// clang-format on
inline constexpr const Campo* todos[] = {&placa, &UF, &RNTC};
} // namespace veicTransp

namespace reboque {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo placa{"X23", "placa", T::tcStr, 6, 7, 1, 1, "Placa do Veículo"};
// The three trailer records repeat the sizes and occurrences of veicTransp with other ids, so a
// change to a plate, state or RNTC limit has to be made in both groups.
inline constexpr Campo UF{"X24", "UF", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Campo RNTC{"X25", "RNTC", T::tcStr, 1, 20, 0, 1, "Registro Nacional de Transportador de Carga (ANTT)"};
// clang-format on
inline constexpr const Campo* todos[] = {&placa, &UF, &RNTC};
} // namespace reboque

namespace vol {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qVol{"X27", "qVol", T::tcInt, 1, 15, 0, 1, "Quantidade de volumes transportados"};
inline constexpr Campo esp{"X28", "esp", T::tcStr, 1, 60, 0, 1, "Espécie dos volumes transportados"};
inline constexpr Campo marca{"X29", "marca", T::tcStr, 1, 60, 0, 1, "Marca dos volumes transportados"};
// Text up to 60 characters, unlike the count qVol, which is tcInt, so a numbering such as "1-10"
// fits.
inline constexpr Campo nVol{"X30", "nVol", T::tcStr, 1, 60, 0, 1, "Numeração dos volumes transportados"};
inline constexpr Campo pesoL{"X31", "pesoL", T::tcDe3, 1, 15, 0, 1, "Peso Líquido (em kg)"};
inline constexpr Campo pesoB{"X32", "pesoB", T::tcDe3, 1, 15, 0, 1, "Peso Bruto (em kg)"};
// clang-format on
inline constexpr const Campo* todos[] = {&qVol, &esp, &marca, &nVol, &pesoL, &pesoB};
} // namespace vol

namespace lacres {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nLacre{"X34", "nLacre", T::tcStr, 1, 60, 1, 1, "Número dos Lacres"};
// clang-format on
inline constexpr const Campo* todos[] = {&nLacre};
} // namespace lacres

} // namespace talvex::nfe::campos
