#pragma once

// Fields of the air, waterway and rail modes (aereo, aquav, ferrov), described once for the writer and the
// reader.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::mdfe::campos {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

namespace aereo {
// clang-format off
inline constexpr Campo nac{"#02", "nac", T::tcStr, 1, 4, 1, 1, "Marca da Nacionalidade da Aeronave"};
// Separate from nac: the nationality mark goes there and the registration mark here, so each has
// its own length limit.
inline constexpr Campo matr{"#03", "matr", T::tcStr, 1, 6, 1, 1, "Marca da Matricula da Aeronave"};
inline constexpr Campo nVoo{"#04", "nVoo", T::tcStr, 5, 9, 1, 1, "Número do Vôo"};
// Three or four characters take in both common airport codes, the IATA form GRU and the ICAO form
// SBGR.
inline constexpr Campo cAerEmb{"#05", "cAerEmb", T::tcStr, 3, 4, 1, 1, "Aeródromo de Embarque"};
inline constexpr Campo cAerDes{"#06", "cAerDes", T::tcStr, 3, 4, 1, 1, "Aeródromo de Destino"};
// A date alone is 10 characters, four for the year, two each for month and day and two separators.
// The element may be left out.
inline constexpr Campo dVoo{"#07", "dVoo", T::tcDat, 10, 10, 0, 1, "Data do Vôo"};
// clang-format on
inline constexpr const Campo* todos[] = {&nac, &matr, &nVoo, &cAerEmb, &cAerDes, &dVoo};
} // namespace aereo

namespace aquav {
// clang-format off
inline constexpr Campo CNPJAgeNav{"#02", "CNPJAgeNav", T::tcStr, 14, 14, 1, 1, "CNPJ da Agência de Navegação"};
inline constexpr Campo irin{"#03", "irin", T::tcStr, 1, 10, 1, 1, "Irin do navio sempre deverá ser informado"};
// Two characters exactly, so a code below ten needs its leading zero in the text.
inline constexpr Campo tpEmb{"#04", "tpEmb", T::tcStr, 2, 2, 1, 1, "Tipo de Embarcação"};
inline constexpr Campo cEmbar{"#05", "cEmbar", T::tcStr, 1, 10, 1, 1, "Código da Embarcação"};
inline constexpr Campo xEmbar{"#06", "xEmbar", T::tcStr, 1, 60, 1, 1, "Nome da Embarcação"};
inline constexpr Campo nViag{"#07", "nViag", T::tcStr, 1, 10, 1, 1, "Número da Viagem"};
// Five characters hold a UN/LOCODE such as BRSSZ, though shorter codes pass the length bounds too.
inline constexpr Campo cPrtEmb{"#08", "cPrtEmb", T::tcStr, 1, 5, 1, 1, "Código do Porto de Embarque"};
inline constexpr Campo cPrtDest{"#09", "cPrtDest", T::tcStr, 1, 5, 1, 1, "Código do Porto de Destino"};
inline constexpr Campo prtTrans{"#10", "prtTrans", T::tcStr, 1, 60, 0, 1, "Porto de Transbordo"};
inline constexpr Campo tpNav{"#11", "tpNav", T::tcStr, 1, 1, 0, 1, "Tipo de Navegação"};
// Shares the id "#11" with tpNav, so a message that shows only the id does not tell the two apart.
// An MMSI has nine digits, yet the bounds accept fewer, so length does not prove it complete.
inline constexpr Campo MMSI{"#11", "MMSI", T::tcStr, 1, 9, 0, 1, "Maritime Mobile Service Identify"};
// clang-format on
inline constexpr const Campo* todos[] = {&irin,    &tpEmb,    &cEmbar,   &xEmbar, &nViag,
                                         &cPrtEmb, &cPrtDest, &prtTrans, &tpNav,  &MMSI};
} // namespace aquav

namespace infTermCarreg {
inline constexpr Campo cTermCarreg{
    "#13", "cTermCarreg", T::tcStr, 1, 8, 1, 1, "Código do Terminal de Carregamento"};
inline constexpr Campo xTermCarreg{
    "#14", "xTermCarreg", T::tcStr, 1, 60, 1, 1, "Nome do Terminal de Carregamento"};
inline constexpr const Campo* todos[] = {&cTermCarreg, &xTermCarreg};
// Loading and unloading terminals are capped separately, so a voyage may list five of each.
inline constexpr int limite = 5;
} // namespace infTermCarreg

namespace infTermDescarreg {
// clang-format off
inline constexpr Campo cTermDescarreg{"#16", "cTermDescarreg", T::tcStr, 1, 8, 1, 1, "Código do Terminal de Descarregamento"};
inline constexpr Campo xTermDescarreg{"#17", "xTermDescarreg", T::tcStr, 1, 60, 1, 1, "Nome do Terminal de Descarregamento"};
// clang-format on
inline constexpr const Campo* todos[] = {&cTermDescarreg, &xTermDescarreg};
// Equal to the cap on loading terminals but an independent constant; changing one leaves the other
// as it is.
inline constexpr int limite = 5;
} // namespace infTermDescarreg

namespace infEmbComb {
inline constexpr Campo cEmbComb{"#18", "cEmbComb", T::tcStr, 1, 10, 1, 1, "Código da Embarcação do comboio"};
inline constexpr Campo xBalsa{"#19", "xBalsa", T::tcStr, 1, 60, 1, 1, "Identificador da Balsa"};
inline constexpr const Campo* todos[] = {&cEmbComb, &xBalsa};
// Counts the vessels of the convoy. The main vessel is described by aquav's own rows and takes no
// place here.
inline constexpr int limite = 30;
} // namespace infEmbComb

namespace infUnidCargaVazia {
// clang-format off
inline constexpr Campo idUnidCargaVazia{"#21", "idUnidCargaVazia", T::tcStr, 1, 20, 1, 1, "Identificação da Unidade de Carga"};
inline constexpr Campo tpUnidCargaVazia{"#22", "tpUnidCargaVazia", T::tcStr, 1, 1, 1, 1, "Tipo de Unidade de Carga"};
// clang-format on
inline constexpr const Campo* todos[] = {&idUnidCargaVazia, &tpUnidCargaVazia};
// Empty cargo units and empty transport units each have their own cap of 990, not a joint one.
inline constexpr int limite = 990;
} // namespace infUnidCargaVazia

namespace infUnidTranspVazia {
// clang-format off
inline constexpr Campo idUnidTranspVazia{"#24", "idUnidTranspVazia", T::tcStr, 1, 20, 1, 1, "Identificação da Unidade de Transporte"};
inline constexpr Campo tpUnidTranspVazia{"#25", "tpUnidTranspVazia", T::tcStr, 1, 1, 1, 1, "Tipo de Unidade de Transporte"};
// clang-format on
inline constexpr const Campo* todos[] = {&idUnidTranspVazia, &tpUnidTranspVazia};
inline constexpr int limite = 990;
} // namespace infUnidTranspVazia

namespace trem {
// clang-format off
// The published schema takes 1 to 10 characters (a real prefix such as "A12" is short).
inline constexpr Campo xPref{"#03", "xPref", T::tcStr, 1, 10, 1, 1, "Prefixo do Trem"};
// With the state's offset; the layout 1.00 form has none.
inline constexpr Campo dhTrem{"#04", "dhTrem", T::tcStr, 25, 25, 0, 1, "Data e Hora de liberação do Trem na origem"};
inline constexpr Campo xOri{"#05", "xOri", T::tcStr, 1, 3, 1, 1, "Origem do Trem"};
inline constexpr Campo xDest{"#06", "xDest", T::tcStr, 1, 3, 1, 1, "Destino do Trem"};
// Three digits let 999 through, while vag::limite stops at 990. A count of 995 therefore passes
// the row and still cannot be matched by as many vag groups.
inline constexpr Campo qVag{"#07", "qVag", T::tcInt, 1, 3, 1, 1, "Quantidade de vagões carregados"};
// clang-format on
inline constexpr const Campo* todos[] = {&xPref, &dhTrem, &xOri, &xDest, &qVag};
} // namespace trem

namespace vag {
// clang-format off
inline constexpr Campo pesoBC{"#09", "pesoBC", T::tcDe3, 1, 6, 1, 1, "****"};
inline constexpr Campo pesoR{"#10", "pesoR", T::tcDe3, 1, 6, 1, 1, "****"};
inline constexpr Campo tpVag{"#11", "tpVag", T::tcStr, 3, 3, 0, 1, "****"};
// A text of exactly three characters, unrelated to ide::serie, which is an integer of one to three
// digits. The namespaces keep the two names apart.
inline constexpr Campo serie{"#12", "serie", T::tcStr, 3, 3, 1, 1, "Número de série"};
inline constexpr Campo nVag{"#13", "nVag", T::tcInt, 1, 8, 1, 1, "Número de Identificação do vagão"};
// Optional, so a wagon's place in the train cannot be relied on when reading a document.
inline constexpr Campo nSeq{"#14", "nSeq", T::tcInt, 1, 3, 0, 1, "Sequência do vagão na composição"};
inline constexpr Campo TU{"#15", "TU", T::tcDe3, 1, 6, 1, 1, "Tonelada Útil"};
// clang-format on
inline constexpr const Campo* todos[] = {&pesoBC, &pesoR, &tpVag, &serie, &nVag, &nSeq, &TU};
// The cap on wagon groups under one train; keep qVag and nSeq wide enough for it if it grows.
inline constexpr int limite = 990;
} // namespace vag

} // namespace talvex::mdfe::campos
