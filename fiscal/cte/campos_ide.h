/*
 * Compile-time tables describe the elements of the CT-e identification and complement groups:
 * layout id, tag, type, length range, occurrence range and description. The lists hold only the
 * addresses of the rows, so their order is data of its own, and a row must be declared above the
 * list that names it. A variant made with comId, comTipo or comTamanho is a separate object that
 * takes the rest from its base row. Nested groups are not in their parent's list, so whoever walks
 * one has to place them. compl_ ends in an underscore because compl is an operator keyword in C++.
 */
#pragma once

// Fields of the identification (ide with toma3, infPercurso and gCompraGov) and complement (compl with fluxo,
// Entrega and the observations) groups of every CT-e kind.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

namespace ide {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cUF{"#005", "cUF", T::tcInt, 2, 2, 1, 1, "Código IBGE da UF"};
// Both length limits are 8, so a smaller number fits only with its leading zeros: 1234 has to be
// 00001234. The same eight digits are part of the access key, so both must come from one value.
inline constexpr Campo cCT{"#006", "cCT", T::tcInt, 8, 8, 1, 1, "Código do Documento Fiscal"};
inline constexpr Campo CFOP{"#007", "CFOP", T::tcInt, 4, 4, 1, 1, "CFOP"};
inline constexpr Campo natOp{"#008", "natOp", T::tcStr, 1, 60, 1, 1, "Descrição da Natureza da Operação"};
inline constexpr Campo forPag{"#009", "forPag", T::tcStr, 1, 1, 1, 1, "Indicador da forma de pagamento"};
inline constexpr Campo mod{"#010", "mod", T::tcInt, 2, 2, 1, 1, ""};
// The width is not fixed here: series 7 fits as 7, while the access key carries it as 007. The
// document number behaves alike, with up to nine digits here and exactly nine in the key.
inline constexpr Campo serie{"#011", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo nCT{"#012", "nCT", T::tcInt, 1, 9, 1, 1, "Numero do Documento Fiscal"};
// The 25 characters are 10 for the date, 1 for the T, 8 for hh:mm:ss and 6 for the offset such as
// -03:00. The type is text, so the value must already be in that form.
inline constexpr Campo dhEmi{"#013", "dhEmi", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
inline constexpr Campo tpImp{"#014", "tpImp", T::tcStr, 1, 1, 1, 1, "Formato de Impressão do Documento Auxiliar"};
inline constexpr Campo tpEmis{"#015", "tpEmis", T::tcStr, 1, 1, 1, 1, "Tipo de Emissão"};
// The last digit of the access key, a modulo 11 check over the 43 digits before it. It can be set
// only once the state, series, number, emission type and code are final.
inline constexpr Campo cDV{"#016", "cDV", T::tcInt, 1, 1, 1, 1, "Digito Verificador"};
inline constexpr Campo tpAmb{"#017", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo tpCTe{"#018", "tpCTe", T::tcStr, 1, 1, 1, 1, "Tipo do Conhecimento"};
inline constexpr Campo procEmi{"#019", "procEmi", T::tcStr, 1, 1, 1, 1, "Processo de emissão do DF-e"};
inline constexpr Campo verProc{"#020", "verProc", T::tcStr, 1, 20, 1, 1, "Versão do processo de emissão"};
inline constexpr Campo indGlobalizado{"#020", "indGlobalizado", T::tcStr, 1, 1, 0, 1, "Indicador de CT-e Globalizado"};
// A key has 2 digits of state, 4 of year and month, 14 of CNPJ, 2 of model, 3 of series, 9 of
// number, 1 of emission type, 8 of code and 1 check digit: 44 in all.
inline constexpr Campo refCTE{"#021", "refCTE", T::tcStr, 44, 44, 0, 1, "Chave de acesso do CT-e referenciado"};
// An IBGE municipality code begins with the two-digit code of its state, so it has to agree with
// the UF written beside it: 3550308 belongs to state 35.
inline constexpr Campo cMunEnv{"#022", "cMunEnv", T::tcInt, 7, 7, 1, 1, "Código do Município onde o CT-e está sendo emitido"};
inline constexpr Campo xMunEnv{"#023", "xMunEnv", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo UFEnv{"#024", "UFEnv", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo modal{"#025", "modal", T::tcStr, 2, 2, 1, 1, "Tipo de Modal"};
inline constexpr Campo tpServ{"#026", "tpServ", T::tcStr, 1, 1, 1, 1, "Tipo do Serviço"};
// The CT-e OS states the taker's registration here; the CT-e and the GTV-e after the route.
inline constexpr Campo indIETomaOS{"#027", "indIEToma", T::tcStr, 1, 1, 1, 1, "Indicador de I.E. do tomador"};
inline constexpr Campo cMunIni{"#028", "cMunIni", T::tcInt, 7, 7, 1, 1, "Código do Município onde o CT-e está sendo emitido"};
inline constexpr Campo xMunIni{"#029", "xMunIni", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo UFIni{"#030", "UFIni", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo cMunFim{"#031", "cMunFim", T::tcInt, 7, 7, 1, 1, "Código do Município onde o CT-e está sendo emitido"};
inline constexpr Campo xMunFim{"#032", "xMunFim", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo UFFim{"#033", "UFFim", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// The simplified CT-e names only the states.
inline constexpr Campo UFIniSimp = UFIni.comId("#028");
// In the other kinds #028 and #029 are cMunIni and xMunIni. The simplified list leaves those two
// out, so its ids stay unique.
inline constexpr Campo UFFimSimp = UFFim.comId("#029");
inline constexpr Campo retira{"#034", "retira", T::tcStr, 1, 1, 1, 1, "Recebedor retira na Filial?"};
inline constexpr Campo xDetRetira{"#035", "xDetRetira", T::tcStr, 1, 160, 0, 1, "Detalhes da Retirada"};
inline constexpr Campo indIEToma{"#036", "indIEToma", T::tcStr, 1, 1, 1, 1, "Indicador de I.E. do tomador"};
inline constexpr Campo dhSaidaOrig{"#037", "dhSaidaOrig", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
inline constexpr Campo dhChegadaDest{"#038", "dhChegadaDest", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
// dhCont and xJust go together and close every ide list. Their minimum occurrence of 1 holds only
// when the document is issued in contingency, so the caller decides whether to write the pair at
// all.
inline constexpr Campo dhCont{"#057", "dhCont", T::tcStr, 25, 25, 1, 1, "Data e Hora da entrada em contingência"};
inline constexpr Campo xJust{"#058", "xJust", T::tcStr, 15, 256, 1, 1, "Justificativa da entrada em contingência"};
// Layout 2.00 wrote the date-times without their offset.
inline constexpr Campo dhEmi200 = dhEmi.comTipo(T::tcDatHor, 19).comTamanho(19, 19);
// Without the six characters of the offset, 25 becomes 19, and both length limits have to move
// with it. No list names the two 200 variants: code for that layout must put them in place of
// dhEmi and dhCont itself.
inline constexpr Campo dhCont200 = dhCont.comTipo(T::tcDatHor, 19).comTamanho(19, 19);
// clang-format on
inline constexpr const Campo* todos[] = {
    &cUF,     &cCT,     &CFOP,           &natOp,      &forPag,    &mod,         &serie,
    &nCT,     &dhEmi,   &tpImp,          &tpEmis,     &cDV,       &tpAmb,       &tpCTe,
    &procEmi, &verProc, &indGlobalizado, &refCTE,     &cMunEnv,   &xMunEnv,     &UFEnv,
    &modal,   &tpServ,  &indIETomaOS,    &cMunIni,    &xMunIni,   &UFIni,       &cMunFim,
    &xMunFim, &UFFim,   &retira,         &xDetRetira, &indIEToma, &dhSaidaOrig, &dhChegadaDest,
    &dhCont,  &xJust};
// The children of ide each kind writes, in their order.
inline constexpr const Campo* todosCTe[] = {
    &cUF,     &cCT,     &CFOP,  &natOp,  &mod,        &serie,     &nCT,     &dhEmi,
    &tpImp,   &tpEmis,  &cDV,   &tpAmb,  &tpCTe,      &procEmi,   &verProc, &indGlobalizado,
    &cMunEnv, &xMunEnv, &UFEnv, &modal,  &tpServ,     &cMunIni,   &xMunIni, &UFIni,
    &cMunFim, &xMunFim, &UFFim, &retira, &xDetRetira, &indIEToma, &dhCont,  &xJust};
// The taker's indicator follows tpServ here, ahead of the route. Pickup at the branch and the
// globalized indicator are absent.
inline constexpr const Campo* todosOS[] = {
    &cUF,         &cCT,     &CFOP,    &natOp,   &mod,     &serie,   &nCT,     &dhEmi,  &tpImp, &tpEmis,
    &cDV,         &tpAmb,   &tpCTe,   &procEmi, &verProc, &cMunEnv, &xMunEnv, &UFEnv,  &modal, &tpServ,
    &indIETomaOS, &cMunIni, &xMunIni, &UFIni,   &cMunFim, &xMunFim, &UFFim,   &dhCont, &xJust};
// Besides the route, this kind also leaves out procEmi, so verProc follows tpCTe directly.
inline constexpr const Campo* todosGTVe[] = {
    &cUF,   &cCT,    &CFOP,   &natOp,     &mod,         &serie,         &nCT,     &dhEmi,
    &tpImp, &tpEmis, &cDV,    &tpAmb,     &tpCTe,       &verProc,       &cMunEnv, &xMunEnv,
    &UFEnv, &modal,  &tpServ, &indIEToma, &dhSaidaOrig, &dhChegadaDest, &dhCont,  &xJust};
// The route shrinks to the two state rows with their own ids. Pointing at UFIni and UFFim instead
// would give the right tags with the wrong ids.
inline constexpr const Campo* todosSimp[] = {
    &cUF,    &cCT,    &CFOP,      &natOp,     &mod,     &serie,      &nCT,     &dhEmi,   &tpImp,
    &tpEmis, &cDV,    &tpAmb,     &tpCTe,     &procEmi, &verProc,    &cMunEnv, &xMunEnv, &UFEnv,
    &modal,  &tpServ, &UFIniSimp, &UFFimSimp, &retira,  &xDetRetira, &dhCont,  &xJust};
} // namespace ide

namespace toma3 {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// ide::indIEToma has the id #036 too. Ids identify a row only together with its group.
inline constexpr Campo toma{"#036", "toma", T::tcStr, 1, 1, 1, 1, "Tomador do Serviço"};
inline constexpr const Campo* todos[] = {&toma};
} // namespace toma3

namespace infPercurso {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The occurrence range counts inside one infPercurso: a route through three states repeats the
// group three times, each with one UFPer.
inline constexpr Campo UFPer{"#024", "UFPer", T::tcStr, 2, 2, 1, 1, "Sigla da UF do percurso do veículo"};
inline constexpr const Campo* todos[] = {&UFPer};
} // namespace infPercurso

namespace gCompraGov {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpEnteGov{"B32", "tpEnteGov", T::tcStr, 1, 1, 1, 1, "Tipo de Ente governamental"};
// The percentage lowers the tax rates of a government purchase: a rate of 10.0000 with a reducer
// of 20.0000 gives 8.0000.
inline constexpr Campo pRedutor{"B33", "pRedutor", T::tcDe4, 1, 7, 1, 1, "Percentual de redução de aliquota em compra governamental"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpEnteGov, &pRedutor};
} // namespace gCompraGov

namespace compl_ {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xCaracAd{"#060", "xCaracAd", T::tcStr, 1, 15, 0, 1, "Caracteristica adicional do transporte"};
inline constexpr Campo xCaracSer{"#061", "xCaracSer", T::tcStr, 1, 30, 0, 1, "Caracteristica adicional do serviço"};
inline constexpr Campo xEmi{"#062", "xEmi", T::tcStr, 1, 20, 0, 1, "Funcionário emissor do CTe"};
inline constexpr Campo origCalc{"#063", "origCalc", T::tcStr, 2, 40, 0, 1, "Município origem para efeito de cálculo do frete"};
inline constexpr Campo destCalc{"#064", "destCalc", T::tcStr, 2, 40, 0, 1, "Município destino para efeito de cálculo do frete"};
inline constexpr Campo xObs{"#065", "xObs", T::tcStr, 1, 2000, 0, 1, "Observações Gerais"};
// The kinds without origCalc and destCalc number xObs after xEmi.
inline constexpr Campo xObsOutros = xObs.comId("#063");
// clang-format on
inline constexpr const Campo* todos[] = {&xCaracAd, &xCaracSer, &xEmi, &origCalc, &destCalc, &xObs};
} // namespace compl_

namespace fluxo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xOrig{"#064", "xOrig", T::tcStr, 1, 60, 0, 1, "Sigla ou código interno de Origem"};
inline constexpr Campo xDest{"#067", "xDest", T::tcStr, 1, 60, 0, 1, "Sigla ou código interno do Destino"};
inline constexpr Campo xRota{"#068", "xRota", T::tcStr, 1, 10, 0, 1, "Código da Rota de Entrega"};
// clang-format on
inline constexpr const Campo* todos[] = {&xOrig, &xDest, &xRota};
} // namespace fluxo

namespace pass {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// One passage for each pass group, so a route with two passages has two groups and not two xPass
// in one.
inline constexpr Campo xPass{"#066", "xPass", T::tcStr, 1, 15, 0, 1, "Sigla ou código interno da Passagem"};
inline constexpr const Campo* todos[] = {&xPass};
} // namespace pass

// The delivery schedule: one date group and one time group.
namespace semData {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// Base row for the three date groups: a change of its type, length or description reaches comData
// and noPeriodo as well. The code written must suit the group it stands in.
inline constexpr Campo tpPer{"#071", "tpPer", T::tcStr, 1,
                             1,      1,       1,        "Tipo de data/período programado para entrega"};
inline constexpr const Campo* todos[] = {&tpPer};
} // namespace semData

namespace comData {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo tpPer = semData::tpPer.comId("#073");
// A date without time, ten characters long: four of year, two of month, two of day and two
// hyphens.
inline constexpr Campo dProg{"#074", "dProg", T::tcDat, 10, 10, 1, 1, "Data programada"};
inline constexpr const Campo* todos[] = {&tpPer, &dProg};
} // namespace comData

namespace noPeriodo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo tpPer = semData::tpPer.comId("#076");
// Both ends of the period are required, so an open period cannot be expressed with this group.
inline constexpr Campo dIni{"#077", "dIni", T::tcDat, 10, 10, 1, 1, "Data inicial"};
inline constexpr Campo dFim{"#078", "dFim", T::tcDat, 10, 10, 1, 1, "Data final"};
inline constexpr const Campo* todos[] = {&tpPer, &dIni, &dFim};
} // namespace noPeriodo

namespace semHora {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// Base row for the three time groups, as semData::tpPer is for the dates. Date and time are chosen
// independently of each other.
inline constexpr Campo tpHor{"#080", "tpHor", T::tcStr, 1, 1, 1, 1, "Tipo de hora para entrega"};
inline constexpr const Campo* todos[] = {&tpHor};
} // namespace semHora

// Hours always go out as hh:mm:ss, whatever the machine's time format.
namespace comHora {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo tpHor = semHora::tpHor.comId("#082");
// Eight characters are three pairs of digits and two colons. The row is plain text, so formatting
// is up to the code that supplies the value.
inline constexpr Campo hProg{"#083", "hProg", T::tcStr, 8, 8, 1, 1, "Hora programada"};
inline constexpr const Campo* todos[] = {&tpHor, &hProg};
} // namespace comHora

namespace noInter {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo tpHor = semHora::tpHor.comId("#085");
inline constexpr Campo hIni{"#086", "hIni", T::tcStr, 8, 8, 1, 1, "Hora inicial"};
inline constexpr Campo hFim{"#087", "hFim", T::tcStr, 8, 8, 1, 1, "Hora final"};
inline constexpr const Campo* todos[] = {&tpHor, &hIni, &hFim};
} // namespace noInter

// ObsCont and ObsFisco: the field's name is an attribute, its text the one element.
namespace obs {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xCampo{"ZO5", "xCampo", T::tcStr, 1, 20, 1, 1, "Identificação do Campo"};
inline constexpr Campo xTexto{"Z06", "xTexto", T::tcStr, 1, 160, 1, 1, "Conteúdo do Campo"};
// clang-format on
inline constexpr const Campo* todos[] = {&xTexto};
// The authority's observations are shorter.
inline constexpr Campo xTextoFisco = xTexto.comTamanho(1, 60);
inline constexpr const Campo* fisco[] = {&xTextoFisco};
} // namespace obs

} // namespace talvex::cte::campos
