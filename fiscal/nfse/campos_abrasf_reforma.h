#pragma once

// The tax-reform groups some ABRASF cities add to the RPS (foreign trade, the federal PIS/COFINS and total
// tributes, the IBS/CBS values of the issued note, a foreign taker's postal data), described once for the
// providers' writers and readers, with the builders that write them from the note (the foreign-trade one
// also serves the national DPS, with its own amount).

#include "fiscal/dfe/campo_layout.h"

#include <memory>

class TRUVeXmlNode;
class TRUVeXmlWriter;

namespace talvex::nfse {

class TComExterior;
class TtribFed;
class TtotTrib;
class TIBSCBSNfse;

namespace campos::reforma {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
// The national foreign-trade group but for its amount's length.
inline constexpr Campo vServMoeda{"#1", "vServMoeda", T::tcDe2, 1, 15, 1, 1, "Valor do serviço na moeda"};
namespace piscofins {
inline constexpr Campo CST{"#1", "CST", T::tcStr, 2, 2, 1, 1, "Situação tributária do PIS/COFINS"};
inline constexpr Campo vBCPisCofins{"#1", "vBCPisCofins", T::tcDe2, 1, 15, 0, 1, "Base de cálculo do PIS/COFINS"};
inline constexpr Campo pAliqPis{"#1", "pAliqPis", T::tcDe2, 1, 5, 0, 1, "Alíquota do PIS"};
inline constexpr Campo pAliqCofins{"#1", "pAliqCofins", T::tcDe2, 1, 5, 0, 1, "Alíquota da COFINS"};
inline constexpr Campo vPis{"#1", "vPis", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo vCofins{"#1", "vCofins", T::tcDe2, 1, 15, 0, 1, "Valor da COFINS"};
inline constexpr Campo tpRetPisCofins{"#1", "tpRetPisCofins", T::tcStr, 1, 1, 0, 1, "Retenção do PIS/COFINS"};
} // namespace piscofins
namespace totTrib {
inline constexpr Campo pTotTribFed{"#1", "pTotTribFed", T::tcDe2, 1, 5, 1, 1, "Tributos federais (%)"};
inline constexpr Campo pTotTribEst{"#1", "pTotTribEst", T::tcDe2, 1, 5, 1, 1, "Tributos estaduais (%)"};
inline constexpr Campo pTotTribMun{"#1", "pTotTribMun", T::tcDe2, 1, 5, 1, 1, "Tributos municipais (%)"};
inline constexpr Campo pTotTribSN{"#1", "pTotTribSN", T::tcDe2, 1, 5, 1, 1, "Tributos do Simples Nacional (%)"};
} // namespace totTrib
namespace exterior {
inline constexpr Campo cEndPost{"#1", "cEndPost", T::tcStr, 1, 11, 1, 1, "Código de endereçamento postal"};
inline constexpr Campo xCidade{"#1", "xCidade", T::tcStr, 1, 60, 1, 1, "Cidade"};
inline constexpr Campo xEstProvReg{"#1", "xEstProvReg", T::tcStr, 1, 60, 1, 1, "Estado, província ou região"};
} // namespace exterior
namespace valoresIBSCBS {
inline constexpr Campo cLocalidadeIncid{"#1", "cLocalidadeIncid", T::tcInt, 7, 7, 1, 1, "Código da localidade de incidência"};
inline constexpr Campo pRedutor{"#1", "pRedutor", T::tcDe2, 1, 7, 1, 1, "Percentual do redutor"};
inline constexpr Campo vBC{"#1", "vBC", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
} // namespace valoresIBSCBS
// clang-format on
} // namespace campos::reforma

namespace reforma {
using No = std::unique_ptr<TRUVeXmlNode>;
// "comExt" with every element of the group, its amount by the given description, its currency through
// AMoeda when the city writes another numbering than the central bank's.
No GerarComExt(TRUVeXmlWriter& w, const TComExterior& x,
               const talvex::dfe::Campo& AVServMoeda = campos::reforma::vServMoeda,
               int (*AMoeda)(int) = nullptr);
// "piscofins": its situation and, when there is a value or the situation (04, 06) demands the rates, the
// base, rates, values and withholding; none for an empty situation.
No GerarPisCofins(TRUVeXmlWriter& w, const TtribFed& f);
// "totTrib": the three percentages when any is set, else the Simples Nacional one (also at zero).
No GerarTotTrib(TRUVeXmlWriter& w, const TtotTrib& t);
// The issued note's incidence, reducer and base after the IBS/CBS values.
void AnexarValoresNFSe(TRUVeXmlWriter& w, TRUVeXmlNode& AValores, const TIBSCBSNfse& n);
} // namespace reforma

} // namespace talvex::nfse
