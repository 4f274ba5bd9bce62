#pragma once

// The national NFS-e as data: what the national system adds around the DPS it received (place names, the
// processing data, the issuer and the computed values). The values group's free text stands inside the
// group in the first layout and after it in the later one.

#include "fiscal/nfse/campos_nacional_dps.h"

namespace talvex::nfse::campos::nacional {

namespace infNFSe {
// clang-format off
inline constexpr Campo xLocEmi{"#1", "xLocEmi", T::tcStr, 1, 150, 1, 1, "Município emissor"};
inline constexpr Campo xLocPrestacao{"#1", "xLocPrestacao", T::tcStr, 1, 150, 1, 1, "Município da prestação"};
inline constexpr Campo nNFSe{"#1", "nNFSe", T::tcStr, 1, 13, 1, 1, "Número da NFS-e"};
inline constexpr Campo cLocIncid{"#1", "cLocIncid", T::tcStr, 7, 7, 0, 1, "Município de incidência"};
inline constexpr Campo xLocIncid{"#1", "xLocIncid", T::tcStr, 1, 150, 0, 1, "Nome do município de incidência"};
inline constexpr Campo xTribNac{"#1", "xTribNac", T::tcStr, 1, 600, 1, 1, "Descrição da tributação nacional"};
inline constexpr Campo xTribMun{"#1", "xTribMun", T::tcStr, 1, 600, 0, 1, "Descrição da tributação municipal"};
inline constexpr Campo xNBS{"#1", "xNBS", T::tcStr, 1, 600, 0, 1, "Descrição do NBS"};
inline constexpr Campo verAplic{"#1", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do aplicativo"};
inline constexpr Campo ambGer{"#1", "ambGer", T::tcStr, 1, 1, 1, 1, "Ambiente gerador"};
inline constexpr Campo tpEmis{"#1", "tpEmis", T::tcStr, 1, 1, 1, 1, "Tipo de emissão"};
inline constexpr Campo procEmi{"#1", "procEmi", T::tcStr, 1, 1, 0, 1, "Processo de emissão"};
inline constexpr Campo cStat{"#1", "cStat", T::tcInt, 3, 3, 1, 1, "Situação da NFS-e"};
inline constexpr Campo dhProc{"#1", "dhProc", T::tcStr, 25, 25, 1, 1, "Data e hora do processamento"};
inline constexpr Campo nDFSe{"#1", "nDFSe", T::tcStr, 1, 13, 1, 1, "Número do documento fiscal"};
inline constexpr Campo xOutInf{"#1", "xOutInf", T::tcStr, 1, 2000, 0, 1, "Outras informações"};
// Not of the national document: the municipal writers of this layout carry the environment here.
inline constexpr Campo tpAmb{"#1", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
// clang-format on
TALVEX_NAC_GRUPO("infNFSe", &xLocEmi, &xLocPrestacao, &nNFSe, &cLocIncid, &xLocIncid, &xTribNac, &xTribMun,
                 &xNBS, &verAplic, &ambGer, &tpEmis, &procEmi, &cStat, &dhProc, &nDFSe, &xOutInf)
namespace v100 {
inline constexpr Campo procEmi = infNFSe::procEmi.obrigatorio();
TALVEX_NAC_GRUPO("infNFSe", &xLocEmi, &xLocPrestacao, &nNFSe, &cLocIncid, &xLocIncid, &xTribNac, &xTribMun,
                 &xNBS, &verAplic, &ambGer, &tpEmis, &procEmi, &cStat, &dhProc, &nDFSe)
} // namespace v100
} // namespace infNFSe

// The issuer ("emit" is a word Qt keeps for itself).
namespace emitente {
// clang-format off
inline constexpr Campo xFant{"#1", "xFant", T::tcStr, 1, 150, 0, 1, "Nome fantasia"};
// clang-format on
TALVEX_NAC_GRUPO("emit", &pessoa::CNPJ, &pessoa::CPF, &pessoa::IM, &pessoa::xNome, &xFant, &pessoa::fone,
                 &pessoa::email)
} // namespace emitente

namespace enderNac {
// clang-format off
inline constexpr Campo xLgr{"#1", "xLgr", T::tcStr, 1, 255, 1, 1, "Logradouro"};
inline constexpr Campo nro{"#1", "nro", T::tcStr, 1, 60, 1, 1, "Número"};
inline constexpr Campo xCpl{"#1", "xCpl", T::tcStr, 1, 156, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"#1", "xBairro", T::tcStr, 1, 60, 1, 1, "Bairro"};
inline constexpr Campo cMun{"#1", "cMun", T::tcStr, 7, 7, 1, 1, "Município"};
inline constexpr Campo UF{"#1", "UF", T::tcStr, 2, 2, 1, 1, "UF"};
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 8, 8, 1, 1, "CEP"};
// clang-format on
TALVEX_NAC_GRUPO("enderNac", &xLgr, &nro, &xCpl, &xBairro, &cMun, &UF, &CEP)
} // namespace enderNac

namespace valoresNFSe {
// clang-format off
inline constexpr Campo vCalcDR{"#1", "vCalcDR", T::tcDe2, 1, 17, 0, 1, "Valor da dedução ou redução calculada"};
inline constexpr Campo tpBM{"#1", "tpBM", T::tcStr, 1, 1, 0, 1, "Tipo do benefício municipal"};
inline constexpr Campo vCalcBM{"#1", "vCalcBM", T::tcDe2, 1, 17, 0, 1, "Valor do benefício calculado"};
inline constexpr Campo vBC{"#1", "vBC", T::tcDe2, 1, 17, 0, 1, "Base de cálculo"};
inline constexpr Campo pAliqAplic{"#1", "pAliqAplic", T::tcDe2, 1, 3, 0, 1, "Alíquota aplicada"};
inline constexpr Campo vISSQN{"#1", "vISSQN", T::tcDe2, 1, 17, 0, 1, "Valor do ISSQN"};
inline constexpr Campo vTotalRet{"#1", "vTotalRet", T::tcDe2, 1, 17, 0, 1, "Total retido"};
inline constexpr Campo vLiq{"#1", "vLiq", T::tcDe2, 1, 17, 1, 1, "Valor líquido"};
// clang-format on
TALVEX_NAC_GRUPO("valores", &vCalcDR, &tpBM, &vCalcBM, &vBC, &pAliqAplic, &vISSQN, &vTotalRet, &vLiq)
namespace v100 {
inline constexpr Campo tpBM = valoresNFSe::tpBM.comTamanho(1, 40);
TALVEX_NAC_GRUPO("valores", &vCalcDR, &tpBM, &vCalcBM, &vBC, &pAliqAplic, &vISSQN, &vTotalRet, &vLiq,
                 &infNFSe::xOutInf)
} // namespace v100
} // namespace valoresNFSe

} // namespace talvex::nfse::campos::nacional
