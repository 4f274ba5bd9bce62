/*
 * Describes the XML fields of the values part as compile-time descriptors and gathers their
 * addresses, in order, into one table per group. A descriptor carries the tag, the value type, the
 * size range, the occurrence range and a Portuguese label. A nested group such as exigSusp or BM
 * sits in an inner namespace and uses descriptors of the outer one. The outer table lists plain
 * fields and not the inner groups, so listing it alone does not cover them. The v100 tables point
 * at the same descriptors as the later layout, so a change to a shared field reaches both.
 */
#pragma once

// The national DPS values as data: the amounts, the deductions and their documents, and the taxes. The first
// layout orders the municipal tax otherwise and names the benefit's kind inside BM.

#include "fiscal/nfse/campos_nacional_dps.h"

namespace talvex::nfse::campos::nacional {

namespace vServPrest {
// clang-format off
inline constexpr Campo vReceb{"#1", "vReceb", T::tcDe2, 1, 17, 0, 1, "Valor recebido pelo intermediário"};
inline constexpr Campo vServ{"#1", "vServ", T::tcDe2, 1, 17, 1, 1, "Valor do serviço"};
// clang-format on
TALVEX_NAC_GRUPO("vServPrest", &vReceb, &vServ)
} // namespace vServPrest

namespace vDescCondIncond {
// clang-format off
inline constexpr Campo vDescIncond{"#1", "vDescIncond", T::tcDe2, 1, 17, 0, 1, "Desconto incondicionado"};
inline constexpr Campo vDescCond{"#1", "vDescCond", T::tcDe2, 1, 17, 0, 1, "Desconto condicionado"};
// clang-format on
TALVEX_NAC_GRUPO("vDescCondIncond", &vDescIncond, &vDescCond)
} // namespace vDescCondIncond

namespace vDedRed {
// clang-format off
inline constexpr Campo pDR{"#1", "pDR", T::tcDe2, 1, 5, 1, 1, "Percentual de dedução ou redução"};
// The national layout takes either the percentage or the amount, so the minimum of 1 on both
// descriptors holds for the one chosen and does not ask for the two together.
inline constexpr Campo vDR{"#1", "vDR", T::tcDe2, 1, 17, 1, 1, "Valor de dedução ou redução"};
// clang-format on
TALVEX_NAC_GRUPO("vDedRed", &pDR, &vDR)
} // namespace vDedRed

namespace docDedRed {
// clang-format off
inline constexpr Campo chNFSe{"#1", "chNFSe", T::tcStr, 50, 50, 1, 1, "Chave da NFS-e"};
// Minimum and maximum size are equal for a fixed-length key: 44 characters here and 50 for chNFSe,
// so a key one character short is already out of range.
inline constexpr Campo chNFe{"#1", "chNFe", T::tcStr, 44, 44, 1, 1, "Chave da NF-e"};
inline constexpr Campo nDocFisc{"#1", "nDocFisc", T::tcStr, 1, 255, 1, 1, "Documento fiscal"};
inline constexpr Campo nDoc{"#1", "nDoc", T::tcStr, 1, 255, 0, 1, "Documento"};
inline constexpr Campo tpDedRed{"#1", "tpDedRed", T::tcStr, 1, 2, 1, 1, "Tipo de dedução ou redução"};
inline constexpr Campo xDescOutDed{"#1", "xDescOutDed", T::tcStr, 1, 150, 0, 1, "Descrição da outra dedução"};
// The one descriptor of this header with the date type; the others are text or two-decimal
// amounts. The fixed size of 10 fits a date such as 2024-05-31.
inline constexpr Campo dtEmiDoc{"#1", "dtEmiDoc", T::tcDat, 10, 10, 1, 1, "Emissão do documento"};
inline constexpr Campo vDedutivelRedutivel{"#1", "vDedutivelRedutivel", T::tcDe2, 1, 17, 1, 1, "Valor dedutível ou redutível"};
inline constexpr Campo vDeducaoReducao{"#1", "vDeducaoReducao", T::tcDe2, 1, 17, 1, 1, "Valor da dedução ou redução"};
// From here to serieNFS the descriptors serve the two inner groups, not docDedRed's own table.
// Their minimum of 1 counts inside the group, once it is present.
inline constexpr Campo cMunNFSeMun{"#1", "cMunNFSeMun", T::tcStr, 7, 7, 1, 1, "Município da NFS-e"};
inline constexpr Campo nNFSeMun{"#1", "nNFSeMun", T::tcStr, 15, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo cVerifNFSeMun{"#1", "cVerifNFSeMun", T::tcStr, 1, 9, 1, 1, "Código de verificação"};
inline constexpr Campo nNFS{"#1", "nNFS", T::tcStr, 7, 7, 1, 1, "Número da nota"};
inline constexpr Campo modNFS{"#1", "modNFS", T::tcStr, 15, 15, 1, 1, "Modelo da nota"};
inline constexpr Campo serieNFS{"#1", "serieNFS", T::tcStr, 1, 15, 1, 1, "Série da nota"};
// clang-format on
TALVEX_NAC_GRUPO("docDedRed", &chNFSe, &chNFe, &nDocFisc, &nDoc, &tpDedRed, &xDescOutDed, &dtEmiDoc,
                 &vDedutivelRedutivel, &vDeducaoReducao)
namespace NFSeMun {
// This table has a scope of its own, as each namespace here holds a single use of the macro; the
// descriptors are found in the enclosing docDedRed by ordinary name lookup.
TALVEX_NAC_GRUPO("NFSeMun", &cMunNFSeMun, &nNFSeMun, &cVerifNFSeMun)
}
namespace NFNFS {
TALVEX_NAC_GRUPO("NFNFS", &nNFS, &modNFS, &serieNFS)
}
} // namespace docDedRed

namespace tribMun {
// clang-format off
inline constexpr Campo tribISSQN{"#1", "tribISSQN", T::tcStr, 1, 1, 1, 1, "Tributação do ISSQN"};
inline constexpr Campo cPaisResult{"#1", "cPaisResult", T::tcStr, 2, 2, 0, 1, "País do resultado"};
inline constexpr Campo tpImunidade{"#1", "tpImunidade", T::tcStr, 1, 1, 0, 1, "Tipo de imunidade"};
inline constexpr Campo tpRetISSQN{"#1", "tpRetISSQN", T::tcStr, 1, 1, 1, 1, "Retenção do ISSQN"};
inline constexpr Campo pAliq{"#1", "pAliq", T::tcDe2, 1, 3, 0, 1, "Alíquota"};
// Required inside exigSusp, not in every tribMun: a tax with no suspended collection has no such
// group, and then neither this field nor nProcesso applies.
inline constexpr Campo tpSusp{"#1", "tpSusp", T::tcStr, 1, 1, 1, 1, "Tipo de suspensão"};
inline constexpr Campo nProcesso{"#1", "nProcesso", T::tcStr, 30, 30, 1, 1, "Processo da suspensão"};
// Listed by the first layout's BM table only; the later layout's table starts at nBM.
inline constexpr Campo tpBM{"#1", "tpBM", T::tcStr, 1, 1, 1, 1, "Tipo do benefício municipal"};
inline constexpr Campo nBM{"#1", "nBM", T::tcStr, 14, 14, 1, 1, "Benefício municipal"};
inline constexpr Campo vRedBCBM{"#1", "vRedBCBM", T::tcDe2, 1, 17, 0, 1, "Redução da base pelo benefício"};
inline constexpr Campo pRedBCBM{"#1", "pRedBCBM", T::tcDe2, 1, 5, 0, 1, "Percentual de redução pelo benefício"};
// clang-format on
TALVEX_NAC_GRUPO("tribMun", &tribISSQN, &cPaisResult, &tpImunidade, &tpRetISSQN, &pAliq)
namespace exigSusp {
TALVEX_NAC_GRUPO("exigSusp", &tpSusp, &nProcesso)
}
namespace BM {
TALVEX_NAC_GRUPO("BM", &nBM, &vRedBCBM, &pRedBCBM)
}
namespace v100 {
// An XML sequence is order-sensitive, so swapping the last two fields takes a whole table: pAliq
// stands before tpRetISSQN here and after it in the later layout.
TALVEX_NAC_GRUPO("tribMun", &tribISSQN, &cPaisResult, &tpImunidade, &pAliq, &tpRetISSQN)
namespace BM {
TALVEX_NAC_GRUPO("BM", &tpBM, &nBM, &vRedBCBM, &pRedBCBM)
}
} // namespace v100
} // namespace tribMun

namespace tribFed {
// clang-format off
inline constexpr Campo CST{"#1", "CST", T::tcStr, 2, 2, 1, 1, "CST do PIS e da COFINS"};
inline constexpr Campo vBCPisCofins{"#1", "vBCPisCofins", T::tcDe2, 1, 17, 0, 1, "Base do PIS e da COFINS"};
inline constexpr Campo pAliqPis{"#1", "pAliqPis", T::tcDe2, 1, 4, 0, 1, "Alíquota do PIS"};
inline constexpr Campo pAliqCofins{"#1", "pAliqCofins", T::tcDe2, 1, 4, 0, 1, "Alíquota da COFINS"};
inline constexpr Campo vPis{"#1", "vPis", T::tcDe2, 1, 17, 0, 1, "Valor do PIS"};
inline constexpr Campo vCofins{"#1", "vCofins", T::tcDe2, 1, 17, 0, 1, "Valor da COFINS"};
inline constexpr Campo tpRetPisCofins{"#1", "tpRetPisCofins", T::tcStr, 1, 1, 0, 1, "Retenção do PIS e da COFINS"};
inline constexpr Campo vRetCP{"#1", "vRetCP", T::tcDe2, 1, 17, 0, 1, "Contribuição previdenciária retida"};
inline constexpr Campo vRetIRRF{"#1", "vRetIRRF", T::tcDe2, 1, 17, 0, 1, "IRRF retido"};
inline constexpr Campo vRetCSLL{"#1", "vRetCSLL", T::tcDe2, 1, 17, 0, 1, "CSLL retida"};
// clang-format on
TALVEX_NAC_GRUPO("tribFed", &vRetCP, &vRetIRRF, &vRetCSLL)
namespace piscofins {
TALVEX_NAC_GRUPO("piscofins", &CST, &vBCPisCofins, &pAliqPis, &pAliqCofins, &vPis, &vCofins, &tpRetPisCofins)
}
} // namespace tribFed

namespace totTrib {
// clang-format off
inline constexpr Campo vTotTribFed{"#1", "vTotTribFed", T::tcDe2, 1, 17, 1, 1, "Tributos federais"};
inline constexpr Campo vTotTribEst{"#1", "vTotTribEst", T::tcDe2, 1, 17, 1, 1, "Tributos estaduais"};
inline constexpr Campo vTotTribMun{"#1", "vTotTribMun", T::tcDe2, 1, 17, 1, 1, "Tributos municipais"};
inline constexpr Campo pTotTribFed{"#1", "pTotTribFed", T::tcDe2, 1, 5, 1, 1, "Percentual dos tributos federais"};
inline constexpr Campo pTotTribEst{"#1", "pTotTribEst", T::tcDe2, 1, 5, 1, 1, "Percentual dos tributos estaduais"};
inline constexpr Campo pTotTribMun{"#1", "pTotTribMun", T::tcDe2, 1, 5, 1, 1, "Percentual dos tributos municipais"};
// indTotTrib and pTotTribSN are alternatives to the amounts and the percentages of the inner
// groups, so the minimum of 1 applies to the form chosen.
inline constexpr Campo indTotTrib{"#1", "indTotTrib", T::tcStr, 1, 1, 1, 1, "Indicador dos tributos"};
inline constexpr Campo pTotTribSN{"#1", "pTotTribSN", T::tcDe2, 1, 4, 1, 1, "Percentual do Simples Nacional"};
// clang-format on
TALVEX_NAC_GRUPO("totTrib", &indTotTrib, &pTotTribSN)
namespace vTotTrib {
TALVEX_NAC_GRUPO("vTotTrib", &vTotTribFed, &vTotTribEst, &vTotTribMun)
}
namespace pTotTrib {
TALVEX_NAC_GRUPO("pTotTrib", &pTotTribFed, &pTotTribEst, &pTotTribMun)
}
} // namespace totTrib

} // namespace talvex::nfse::campos::nacional
