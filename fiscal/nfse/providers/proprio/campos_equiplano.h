/*
 * Describes the elements of Equiplano's RPS, of the notes the city returns, and of the requests
 * and answers around them, as constants shared by writer and reader. A batch goes out under a
 * request root, its answer brings a protocol, and later queries send that protocol or another key
 * and get a status or notes back; the namespaces follow those stages. RPS, person and service
 * descriptors serve in both directions, so a change to one affects what is sent as well as what is
 * understood. Nothing here holds state, but the order in the RPS block mirrors the order of
 * writing.
 */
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
// Typed as a whole number, so leading zeros are not part of the value: 007 and 7 are the same RPS.
// The note's own number, nrNfse, is text and keeps them.
inline constexpr Campo nrRps{"#1", "nrRps", T::tcInt, 1, 15, 1, 1, "Numero do RPS"};
// The label calls this the series of the RPS, and it has room for exactly one character. A series
// of two or more, such as "A1", is out of range.
inline constexpr Campo nrEmissorRps{"#1", "nrEmissorRps", T::tcStr, 1, 1, 1, 1, "Serie do RPS"};
// Exactly 19 characters: 10 for the date, one separator and 8 for the time. The city's dates of
// issue, cancellation and receipt below have the same exact length.
inline constexpr Campo dtEmissaoRps{"#1", "dtEmissaoRps", T::tcDatHor, 19, 19, 1, 1, "Data e Hora de Emissão"};
inline constexpr Campo stRps{"#1", "stRps", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tpTributacao{"#1", "tpTributacao", T::tcStr, 1, 1, 1, 1, ""};
// Optional, and its minimum length is 0, so both a missing element and an empty one are within the
// limits.
inline constexpr Campo nrCidadeIbgeServico{"#1", "nrCidadeIbgeServico", T::tcStr, 0, 7, 0, 1, ""};
inline constexpr Campo isIssRetido{"#1", "isIssRetido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo vlTotalRps{"#1", "vlTotalRps", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlLiquidoRps{"#1", "vlLiquidoRps", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlDesconto{"#1", "vlDesconto", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo dsImpostos{"#1", "dsImpostos", T::tcStr, 1, 500, 0, 1, ""};
} // namespace Rps

// "tomador" (and the provider's block of the city's notes, under the same names).
namespace Pessoa {
// One element takes either kind of number, the 11 digits of a CPF or the 14 of a CNPJ. The bounds
// start at 1, so a number cut short still passes the length check.
inline constexpr Campo nrDocumento{"#1", "nrDocumento", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo tpDocumento{"#1", "tpDocumento", T::tcStr, 1, 1, 1, 1, ""};
// A minimum length of 0 together with a minimum count of 1 means that the element belongs in the
// document even when empty. That covers the taker who has no foreign document; the address parts
// from nrEndereco to nrTelefone follow the same rule.
inline constexpr Campo dsDocumentoEstrangeiro{"#1", "dsDocumentoEstrangeiro", T::tcStr, 0, 20, 1, 1, ""};
// The name is the point where the two people differ: the taker's tag is nmTomador and the
// provider's nmPrestador. A reader shared by both blocks has to be told which to look for, while
// the other descriptors can stay the same.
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
// The service code is split into two whole numbers of up to two digits. Item 7 with subitem 2
// stands for a code written 7.02, so code that joins them has to put the zero back: plain joining
// would give 7.2.
inline constexpr Campo nrServicoItem{"#1", "nrServicoItem", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo nrServicoSubItem{"#1", "nrServicoSubItem", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo vlServico{"#1", "vlServico", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlAliquota{"#1", "vlAliquota", T::tcDe2, 1, 2, 1, 1, ""};
inline constexpr Campo vlDeducao{"#1", "vlDeducao", T::tcDe2, 1, 15, 1, 1, ""};
// Its minimum length of 1 leaves an empty justification out of range, unlike the fields of a
// person that accept empty text.
inline constexpr Campo dsJustificativaDeducao{"#1", "dsJustificativaDeducao", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo vlBaseCalculo{"#1", "vlBaseCalculo", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlIssServico{"#1", "vlIssServico", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo dsDiscriminacaoServico{"#1", "dsDiscriminacaoServico", T::tcStr, 1, 1024, 1, 1, ""};
} // namespace Servico

// "retencoes".
namespace Retencoes {
// Each withheld amount has a minimum count of 1, so the block is complete even where nothing was
// withheld, and a tax without a value needs a zero rather than a gap.
inline constexpr Campo vlCofins{"#1", "vlCofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlCsll{"#1", "vlCsll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlInss{"#1", "vlInss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlIrrf{"#1", "vlIrrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vlPis{"#1", "vlPis", T::tcDe2, 1, 15, 1, 1, ""};
// The one tax here without a rate beside it: the five rates below cover the federal withholdings,
// while the rate of the ISS stands with the service as vlAliquota.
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
// tpOper and tpEnteGov are the optional elements of this block; the remaining ones have a minimum
// count of 1 and have to be filled whenever "ibsCbs" is written.
inline constexpr Campo tpOper{"#1", "tpOper", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo tpEnteGov{"#1", "tpEnteGov", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo indDest{"#1", "indDest", T::tcStr, 1, 1, 1, 1, ""};
// Exactly six characters, as text, because zeros in front count: a code such as 000001 passed
// through a number would become 1 and fall short by five. The same holds for indOp.
inline constexpr Campo cClassTrib{"#1", "cClassTrib", T::tcStr, 6, 6, 1, 1, ""};
inline constexpr Campo indOp{"#1", "indOp", T::tcStr, 6, 6, 1, 1, ""};
} // namespace IbsCbs

// What only the city's notes carry.
namespace Nfse {
inline constexpr Campo nrNfse{"#1", "nrNfse", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo cdAutenticacao{"#1", "cdAutenticacao", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo dtEmissaoNfs{"#1", "dtEmissaoNfs", T::tcDatHor, 19, 19, 1, 1, ""};
// The minimum count of 1 describes the cancellation data itself, not every note. A note in force
// has no cancellation to report, so the reader must not treat this element's absence as an error.
inline constexpr Campo dtCancelamento{"#1", "dtCancelamento", T::tcDatHor, 19, 19, 1, 1, ""};
inline constexpr Campo dsCancelamento{"#1", "dsCancelamento", T::tcStr, 1, 255, 1, 1, ""};
} // namespace Nfse

// The groups, by element name: the RPS's, the notes' ("nfse" inside "compNfse", a list's "nfs"/"nfse") and
// the requests'.
namespace Grupo {
inline constexpr Campo rps{"#", "rps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo listaServicos{"#", "listaServicos", T::tcStr, 0, 0, 0, 1, ""};
// Several blocks have two possible tags, such as listaServicos and servicos, or tomador and
// tomadorServico. A reader that knows one of them finds nothing in a document that uses the other,
// so both have to be tried where either may occur.
inline constexpr Campo servicos{"#", "servicos", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo servico{"#", "servico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo deducao{"#", "deducao", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tomador{"#", "tomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tomadorServico{"#", "tomadorServico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo prestador{"#", "prestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo prestadorServico{"#", "prestadorServico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo documento{"#", "documento", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo retencoes{"#", "retencoes", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ibsCbs{"#", "ibsCbs", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo cancelamento{"#", "cancelamento", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo compNfse{"#", "compNfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo nfse{"#", "nfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo nfs{"#", "nfs", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo lote{"#", "lote", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo listaRps{"#", "listaRps", T::tcStr, 0, 0, 0, 1, ""};
// Meant for a comparison with the start of the name, not the whole of it: "listaNfs" is also the
// first eight characters of "listaNfse", so both roots match. An exact comparison would miss the
// longer one.
inline constexpr Campo listaNfs{"#", "listaNfs", T::tcStr, 0, 0, 0, 1, ""}; // how a list of notes' root begins
} // namespace Grupo

// The requests: their roots, the batch's and the provider's elements and the queries' keys; sizes of ours.
namespace Mensagem {
// The one request root without the "es" in front, although its answer, esEnviarLoteRpsResposta,
// has it. Deriving an answer's root by swapping "Envio" for "Resposta" works for the other five
// requests and fails for this one.
inline constexpr Campo enviarLoteRpsEnvio{"#", "enviarLoteRpsEnvio", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarSituacaoLoteRpsEnvio{"#", "esConsultarSituacaoLoteRpsEnvio", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarLoteRpsEnvio{"#", "esConsultarLoteRpsEnvio", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarNfsePorRpsEnvio{"#", "esConsultarNfsePorRpsEnvio", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarNfseEnvio{"#", "esConsultarNfseEnvio", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esCancelarNfseEnvio{"#", "esCancelarNfseEnvio", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo nrLote{"#2", "nrLote", T::tcStr, 1, 15, 1, 1, "Número do lote"};
inline constexpr Campo qtRps{"#2", "qtRps", T::tcInt, 1, 4, 1, 1, "Quantidade de RPS"};
inline constexpr Campo nrVersaoXml{"#2", "nrVersaoXml", T::tcStr, 1, 4, 1, 1, "Versão do leiaute"};
// nrCnpj and cnpj have the same label and the same exact length of 14; just the tag differs. They
// are not interchangeable, since the tag is what the receiver looks for.
inline constexpr Campo nrCnpj{"#2", "nrCnpj", T::tcStr, 14, 14, 1, 1, "CNPJ do prestador"};
inline constexpr Campo cnpj{"#2", "cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ do prestador"};
inline constexpr Campo isOptanteSimplesNacional{"#2", "isOptanteSimplesNacional", T::tcStr, 1, 1, 1, 1, "Optante do Simples Nacional"};
inline constexpr Campo idEntidade{"#2", "idEntidade", T::tcStr, 1, 10, 1, 1, "Entidade (município)"};
// Up to 50 characters, the same limit as Retorno::nrProtocolo, so a protocol taken from the
// batch's answer can be sent back whole. It is required here and optional there.
inline constexpr Campo nrProtocolo{"#2", "nrProtocolo", T::tcStr, 1, 50, 1, 1, "Número do protocolo"};
inline constexpr Campo nrLoteRps{"#2", "nrLoteRps", T::tcStr, 1, 15, 1, 1, "Número do lote"};
// The reason sent with a request; the text that comes back in a cancelled note has another tag,
// dsCancelamento, with the same limit of 255.
inline constexpr Campo dsMotivoCancelamento{"#2", "dsMotivoCancelamento", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
} // namespace Mensagem

// The answers, read only: their roots, the errors, the batch's protocol and status, the notes' list and the
// cancellation's outcome.
namespace Retorno {
// The root tells which operation an answer belongs to. All six are optional descriptors, so a
// reader that does not find the expected root has to handle that case before looking for content.
inline constexpr Campo esEnviarLoteRpsResposta{"#", "esEnviarLoteRpsResposta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarSituacaoLoteRpsResposta{"#", "esConsultarSituacaoLoteRpsResposta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarLoteRpsResposta{"#", "esConsultarLoteRpsResposta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarNfsePorRpsResposta{"#", "esConsultarNfsePorRpsResposta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esConsultarNfseResposta{"#", "esConsultarNfseResposta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo esCancelarNfseResposta{"#", "esCancelarNfseResposta", T::tcStr, 0, 0, 0, 1, ""};
// Errors are nested: a list holds "erro" elements, each with a code and a text. Although the
// maximum count of "erro" is 1, a list may bring several, so the reader should collect them all.
inline constexpr Campo mensagemRetorno{"#", "mensagemRetorno", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo listaErros{"#", "listaErros", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo erro{"#", "erro", T::tcStr, 0, 0, 0, 1, ""};
// A container, as its lengths of 0 and 0 show: the protocol's number is the text of nrProtocolo,
// not of this element.
inline constexpr Campo protocolo{"#", "protocolo", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo listaNfse{"#", "listaNfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo cdMensagem{"#3", "cdMensagem", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo dsMensagem{"#3", "dsMensagem", T::tcStr, 1, 500, 0, 1, "Texto da mensagem"};
// Shares its tag with the request's descriptor but is optional, since a rejected batch may come
// back without a protocol. Code that goes on to query must check for an empty value first.
inline constexpr Campo nrProtocolo{"#3", "nrProtocolo", T::tcStr, 1, 50, 0, 1, "Número do protocolo"};
inline constexpr Campo dtRecebimento{"#3", "dtRecebimento", T::tcDatHor, 19, 19, 0, 1, "Data e hora do recebimento"};
inline constexpr Campo nrLoteRps{"#3", "nrLoteRps", T::tcStr, 1, 15, 0, 1, "Número do lote"};
inline constexpr Campo stLote{"#3", "stLote", T::tcStr, 1, 1, 0, 1, "Situação do lote"};
// Text of up to ten characters rather than a one-character flag like stLote, so the reader has to
// compare the whole value and decide what a missing one means.
inline constexpr Campo sucesso{"#3", "sucesso", T::tcStr, 1, 10, 0, 1, "Resultado do cancelamento"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::equiplano
