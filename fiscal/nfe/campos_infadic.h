#pragma once

// Fields of the infadic groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace infAdic {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo infAdFisco{"Z02", "infAdFisco", T::tcStr, 1, 2000, 0, 1, "Informações adicionais de interesse do Fisco"};
inline constexpr Campo infCpl{"Z03", "infCpl", T::tcStr, 1, 5000, 0, 1, "Informações complementares de interesse do Contribuinte"};
// clang-format on
inline constexpr const Campo* todos[] = {&infAdFisco, &infCpl};
} // namespace infAdic

// obsCont and obsFisco of infAdic; the item's observations (obsItem) take the same rows under their own ids.
namespace obsCont {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xTexto{"Z06", "xTexto", T::tcStr, 1, 60, 1, 1, "Conteúdo do Campo"};
// clang-format on
inline constexpr const Campo* todos[] = {&xTexto};
} // namespace obsCont

namespace obsFisco {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xTexto{"Z09", "xTexto", T::tcStr, 1, 60, 1, 1, "Conteúdo do Campo"};
// clang-format on
inline constexpr const Campo* todos[] = {&xTexto};
} // namespace obsFisco

namespace procRef {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nProc{"Z11", "nProc", T::tcStr, 1, 60, 1, 1, "Identificador do processo ou ato concessório"};
inline constexpr Campo indProc{"Z12", "indProc", T::tcStr, 1, 1, 1, 1, "Indicador da origem do processo"};
inline constexpr Campo tpAto{"Z13", "tpAto", T::tcStr, 2, 2, 0, 1, "Tipo do Ato Concessório"};
// clang-format on
inline constexpr const Campo* todos[] = {&nProc, &indProc, &tpAto};
} // namespace procRef

namespace infIntermed {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"YB02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do Intermediador da Transação"};
inline constexpr Campo idCadIntTran{"YB03", "idCadIntTran", T::tcStr, 2, 60, 1, 1, "Nome do usuário ou identificação do perfil do vendedor no site do intermediador"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &idCadIntTran};
} // namespace infIntermed

namespace exporta {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo UFSaidaPais{"ZA02", "UFSaidaPais", T::tcStr, 2, 2, 1, 1, "Sigla da UF onde ocorrerá o embarque dos produtos"};
inline constexpr Campo xLocExporta{"ZA03", "xLocExporta", T::tcStr, 1, 60, 1, 1, "Local onde ocorrerá o embarque dos produtos"};
inline constexpr Campo xLocDespacho{"ZA04", "xLocDespacho", T::tcStr, 1, 60, 0, 1, "Local de Despacho"};
// clang-format on
// The same fields under the tags of the layouts before 3.10.
inline constexpr Campo UFEmbarq = UFSaidaPais.comTag("UFEmbarq");
inline constexpr Campo xLocEmbarq = xLocExporta.comTag("xLocEmbarq");
inline constexpr const Campo* todos[] = {&UFSaidaPais, &xLocExporta, &xLocDespacho};
} // namespace exporta

namespace compra {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xNEmp{"ZB02", "xNEmp", T::tcStr, 1, 22, 0, 1, "Nota de Empenho"};
inline constexpr Campo xPed{"ZB03", "xPed", T::tcStr, 1, 60, 0, 1, "Pedido"};
inline constexpr Campo xCont{"ZB04", "xCont", T::tcStr, 1, 60, 0, 1, "Contrato"};
// clang-format on
inline constexpr const Campo* todos[] = {&xNEmp, &xPed, &xCont};
} // namespace compra

namespace cana {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo safra{"ZC02", "safra", T::tcStr, 4, 9, 1, 1, "Identificação da safra"};
inline constexpr Campo ref{"ZC03", "ref", T::tcStr, 7, 7, 1, 1, "Mês e ano de referência"};
inline constexpr Campo qTotMes{"ZC07", "qTotMes", T::tcDe10, 1, 21, 1, 1, "Quantidade Total do Mês"};
inline constexpr Campo qTotAnt{"ZC08", "qTotAnt", T::tcDe10, 1, 21, 1, 1, "Quantidade Total Anterior"};
inline constexpr Campo qTotGer{"ZC09", "qTotGer", T::tcDe10, 1, 21, 1, 1, "Quantidade Total Geral"};
inline constexpr Campo vFor{"ZC13", "vFor", T::tcDe2, 1, 15, 1, 1, "Valor dos Fornecimentos"};
inline constexpr Campo vTotDed{"ZC14", "vTotDed", T::tcDe2, 1, 15, 1, 1, "Valor Total da Dedução"};
inline constexpr Campo vLiqFor{"ZC15", "vLiqFor", T::tcDe2, 1, 15, 1, 1, "Valor Líquido dos Fornecimentos"};
// clang-format on
inline constexpr const Campo* todos[] = {&safra,   &ref,  &qTotMes, &qTotAnt,
                                         &qTotGer, &vFor, &vTotDed, &vLiqFor};
} // namespace cana

namespace forDia {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qtde{"ZC06", "qtde", T::tcDe10, 11, 21, 1, 1, "Quantidade"};
// clang-format on
inline constexpr const Campo* todos[] = {&qtde};
} // namespace forDia

namespace deduc {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xDed{"ZC11", "xDed", T::tcStr, 1, 60, 1, 1, "Descrição da Dedução"};
inline constexpr Campo vDed{"ZC12", "vDed", T::tcDe2, 1, 15, 1, 1, "Valor da Dedução"};
// clang-format on
inline constexpr const Campo* todos[] = {&xDed, &vDed};
} // namespace deduc

} // namespace talvex::nfe::campos
