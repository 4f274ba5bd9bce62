#pragma once

// Equiplano's RPS and the NFS-e the city returns: lower camel-case elements with their type prefixes, each
// described once for the writer and the reader. The notes the city returns carry the RPS elements beside
// their own (number, authentication code, issue date, cancellation).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::equiplano {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// "rps", in the order written.
namespace Rps {
inline constexpr Campo nrRps{"#1", "nrRps", T::tcInt, 1, 15, 1, 1, "Numero do RPS"};
inline constexpr Campo nrEmissorRps{"#1", "nrEmissorRps", T::tcStr, 1, 1, 1, 1, "Serie do RPS"};
inline constexpr Campo dtEmissaoRps{"#1", "dtEmissaoRps", T::tcDatHor, 19, 19, 1, 1, "Data e Hora de Emissão"};
inline constexpr Campo stRps{"#1", "stRps", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tpTributacao{"#1", "tpTributacao", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo nrCidadeIbgeServico{"#1", "nrCidadeIbgeServico", T::tcStr, 0, 7, 0, 1, ""};
inline constexpr Campo isIssRetido{"#1", "isIssRetido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo vlTotalRps{"#1", "vlTotalRps", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlLiquidoRps{"#1", "vlLiquidoRps", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlDesconto{"#1", "vlDesconto", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo dsImpostos{"#1", "dsImpostos", T::tcStr, 1, 500, 0, 1, ""};
} // namespace Rps

// "tomador" (and the provider's block of the city's notes, under the same names).
namespace Pessoa {
inline constexpr Campo nrDocumento{"#1", "nrDocumento", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo tpDocumento{"#1", "tpDocumento", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo dsDocumentoEstrangeiro{"#1", "dsDocumentoEstrangeiro", T::tcStr, 0, 20, 1, 1, ""};
inline constexpr Campo nmTomador{"#1", "nmTomador", T::tcStr, 1, 80, 1, 1, ""};
inline constexpr Campo nmPrestador{"#1", "nmPrestador", T::tcStr, 1, 80, 1, 1, ""};
inline constexpr Campo dsEmail{"#1", "dsEmail", T::tcStr, 1, 80, 0, 1, ""};
inline constexpr Campo nrInscricaoEstadual{"#1", "nrInscricaoEstadual", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo nrInscricaoMunicipal{"#1", "nrInscricaoMunicipal", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo dsEndereco{"#1", "dsEndereco", T::tcStr, 1, 40, 1, 1, ""};
inline constexpr Campo nrEndereco{"#1", "nrEndereco", T::tcStr, 0, 10, 1, 1, ""};
inline constexpr Campo dsComplemento{"#1", "dsComplemento", T::tcStr, 0, 60, 1, 1, ""};
inline constexpr Campo nmBairro{"#1", "nmBairro", T::tcStr, 0, 25, 1, 1, ""};
inline constexpr Campo nrCidadeIbge{"#1", "nrCidadeIbge", T::tcStr, 0, 7, 1, 1, ""};
inline constexpr Campo nmUf{"#1", "nmUf", T::tcStr, 0, 2, 1, 1, ""};
inline constexpr Campo nmPais{"#1", "nmPais", T::tcStr, 0, 40, 1, 1, ""};
inline constexpr Campo nrCep{"#1", "nrCep", T::tcStr, 0, 15, 1, 1, ""};
inline constexpr Campo nrTelefone{"#1", "nrTelefone", T::tcStr, 0, 20, 1, 1, ""};
} // namespace Pessoa

// "servico" of "listaServicos".
namespace Servico {
inline constexpr Campo nrServico{"#", "nrServico", T::tcStr, 1, 12, 0, 1, ""};
inline constexpr Campo cdNbs{"#", "cdNbs", T::tcStr, 1, 9, 0, 1, ""};
inline constexpr Campo nrServicoItem{"#1", "nrServicoItem", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo nrServicoSubItem{"#1", "nrServicoSubItem", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo vlServico{"#1", "vlServico", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlAliquota{"#1", "vlAliquota", T::tcDe2, 1, 2, 1, 1, ""};
inline constexpr Campo vlDeducao{"#1", "vlDeducao", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo dsJustificativaDeducao{"#1", "dsJustificativaDeducao", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo vlBaseCalculo{"#1", "vlBaseCalculo", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlIssServico{"#1", "vlIssServico", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo dsDiscriminacaoServico{"#1", "dsDiscriminacaoServico", T::tcStr, 1, 1024, 1, 1, ""};
} // namespace Servico

// "retencoes".
namespace Retencoes {
inline constexpr Campo vlCofins{"#1", "vlCofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlCsll{"#1", "vlCsll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlInss{"#1", "vlInss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlIrrf{"#1", "vlIrrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlPis{"#1", "vlPis", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlIss{"#1", "vlIss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlAliquotaCofins{"#1", "vlAliquotaCofins", T::tcDe2, 1, 2, 1, 1, ""};
inline constexpr Campo vlAliquotaCsll{"#1", "vlAliquotaCsll", T::tcDe2, 1, 2, 1, 1, ""};
inline constexpr Campo vlAliquotaInss{"#1", "vlAliquotaInss", T::tcDe2, 1, 2, 1, 1, ""};
inline constexpr Campo vlAliquotaIrrf{"#1", "vlAliquotaIrrf", T::tcDe2, 1, 2, 1, 1, ""};
inline constexpr Campo vlAliquotaPis{"#1", "vlAliquotaPis", T::tcDe2, 1, 2, 1, 1, ""};
} // namespace Retencoes

// "ibsCbs".
namespace IbsCbs {
inline constexpr Campo finNFSe{"#1", "finNFSe", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo indFinal{"#1", "indFinal", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tpOper{"#1", "tpOper", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo tpEnteGov{"#1", "tpEnteGov", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo indDest{"#1", "indDest", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo cClassTrib{"#1", "cClassTrib", T::tcStr, 6, 6, 1, 1, ""};
inline constexpr Campo indOp{"#1", "indOp", T::tcStr, 6, 6, 1, 1, ""};
} // namespace IbsCbs

// What only the city's notes carry.
namespace Nfse {
inline constexpr Campo nrNfse{"#1", "nrNfse", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo cdAutenticacao{"#1", "cdAutenticacao", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo dtEmissaoNfs{"#1", "dtEmissaoNfs", T::tcDatHor, 19, 19, 1, 1, ""};
inline constexpr Campo dtCancelamento{"#1", "dtCancelamento", T::tcDatHor, 19, 19, 1, 1, ""};
inline constexpr Campo dsCancelamento{"#1", "dsCancelamento", T::tcStr, 1, 255, 1, 1, ""};
} // namespace Nfse
// clang-format on

} // namespace talvex::nfse::campos::equiplano
