/*
 * Describes the elements of EL's RPS, its batch, the NFS-e composed after a query and the city's
 * answers, as constants that the writer and the readers share. One nested namespace stands for
 * each part of the document, because tags such as "Id", "Numero" and "CpfCnpj" recur with other
 * limits or meanings. The composed NFS-e reuses the RPS descriptors, so a change made for the one
 * reaches the other as well. Nothing here keeps state; the nesting and order of elements are up to
 * the code that uses the constants.
 */
#pragma once

// EL's own RPS ("Rps") and the NFS-e composed from it after a query ("notasFiscais"/"Nfse"), each element
// described once for the writer and the reader. Dates are year-month-day "T" hours:minutes:seconds, amounts
// with a point.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::el {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The groups, as the writer opens them and the readers look for them.
namespace Grupo {
// The containers need their own namespace because Rps and Valores are also namespaces beside it,
// and one scope cannot hold a variable and a namespace of the same name. Lengths of 0 and 0 mark
// an element that holds others instead of text.
inline constexpr Campo LoteRps{"#", "LoteRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ListaRps{"#", "ListaRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Rps{"#", "Rps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoRps{"#", "IdentificacaoRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoNfse{"#", "IdentificacaoNfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo DadosPrestador{"#", "DadosPrestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo DadosTomador{"#", "DadosTomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoPrestador{"#", "IdentificacaoPrestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoTomador{"#", "IdentificacaoTomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoIntermediario{"#", "IdentificacaoIntermediario", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Endereco{"#", "Endereco", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Contato{"#", "Contato", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Servicos{"#", "Servicos", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Valores{"#", "Valores", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RpsSubstituido{"#", "RpsSubstituido", T::tcStr, 0, 0, 0, 1, ""};
// The composed NFS-e.
inline constexpr Campo notasFiscais{"#", "notasFiscais", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Nfse{"#", "Nfse", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo

namespace Rps {
inline constexpr Campo Id{"#1", "Id", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo LocalPrestacao{"#1", "LocalPrestacao", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo IssRetido{"#1", "IssRetido", T::tcStr, 1, 1, 1, 1, ""};
// The length is exact and follows from the format: 10 characters of date, the "T" and 8 of time
// make 19. Fractions of a second or a time zone would go beyond it.
inline constexpr Campo DataEmissao{"#1", "DataEmissao", T::tcDatHor, 19, 19, 1, 1, "Data e Hora de Emissão"};
inline constexpr Campo Observacao{"#1", "Observacao", T::tcStr, 1, 255, 0, 1, ""};
inline constexpr Campo Status{"#1", "Status", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo CodigoMunicipioPrestacao{"#1", "CodigoMunicipioPrestacao", T::tcStr, 7, 7, 0, 1, ""};
// Under "IdentificacaoRps" (and "IdentificacaoNfse" of the composed NFS-e).
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Numero do RPS"};
inline constexpr Campo Serie{"#1", "Serie", T::tcStr, 1, 5, 1, 1, "Serie do RPS"};
inline constexpr Campo Tipo{"#1", "Tipo", T::tcStr, 1, 1, 1, 1, "Tipo do RPS"};
inline constexpr Campo NumeroRps{"#1", "NumeroRps", T::tcStr, 1, 15, 1, 1, ""};
// Under "RpsSubstituido".
inline constexpr Campo IdSubstituido{"#1", "Id", T::tcStr, 1, 15, 1, 1, ""};
} // namespace Rps

// The parties: "IdentificacaoPrestador"/"IdentificacaoTomador", the intermediary, their address and contact.
namespace Parte {
// Takes a CPF of 11 digits or a CNPJ of 14, without punctuation. Values of 12 or 13 characters
// also lie within the bounds, so the length check does not prove that the document is complete.
inline constexpr Campo CpfCnpj{"#1", "CpfCnpj", T::tcStr, 11, 14, 1, 1, ""};
inline constexpr Campo IndicacaoCpfCnpj{"#1", "IndicacaoCpfCnpj", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo InscricaoMunicipal{"#1", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, ""};
inline constexpr Campo InscricaoEstadual{"#1", "InscricaoEstadual", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo RazaoSocial{"#1", "RazaoSocial", T::tcStr, 1, 115, 0, 1, ""};
inline constexpr Campo NomeFantasia{"#1", "NomeFantasia", T::tcStr, 1, 115, 0, 1, ""};
inline constexpr Campo IncentivadorCultural{"#1", "IncentivadorCultural", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo OptanteSimplesNacional{"#1", "OptanteSimplesNacional", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo NaturezaOperacao{"#1", "NaturezaOperacao", T::tcStr, 1, 1, 1, 1, ""};
// Typed as a whole number, unlike the one-character text fields around it, so a caller has to pass
// a number and not a code as text.
inline constexpr Campo RegimeEspecialTributacao{"#1", "RegimeEspecialTributacao", T::tcInt, 1, 1, 1, 1, ""};
inline constexpr Campo LogradouroTipo{"#1", "LogradouroTipo", T::tcStr, 1, 125, 0, 1, ""};
inline constexpr Campo Logradouro{"#1", "Logradouro", T::tcStr, 1, 125, 0, 1, ""};
inline constexpr Campo LogradouroNumero{"#1", "LogradouroNumero", T::tcStr, 1, 10, 0, 1, ""};
inline constexpr Campo LogradouroComplemento{"#1", "LogradouroComplemento", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo Bairro{"#1", "Bairro", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo CodigoMunicipio{"#1", "CodigoMunicipio", T::tcStr, 7, 7, 0, 1, ""};
inline constexpr Campo Municipio{"#1", "Municipio", T::tcStr, 1, 100, 0, 1, ""};
// Uf and Email are the two required elements of the address and contact, whose other parts are
// optional. An address with nothing else known still needs its state.
inline constexpr Campo Uf{"#1", "Uf", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo Cep{"#1", "Cep", T::tcStr, 8, 8, 0, 1, ""};
inline constexpr Campo Telefone{"#1", "Telefone", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo Email{"#1", "Email", T::tcStr, 1, 80, 1, 1, ""};
// Has the same tag as CpfCnpj but an exact length of 14, so an 11-digit CPF, accepted for the
// other parties, is out of range for the intermediary.
inline constexpr Campo CnpjIntermediario{"#1", "CpfCnpj", T::tcStr, 14, 14, 1, 1, ""};
} // namespace Parte

// One "Servico" of "Servicos", at most fifty.
namespace Servico {
// The counts of 1 and 50 make at least one service necessary and set the ceiling. The constant has
// the name of its namespace, so it is reached as Servico::Servico.
inline constexpr Campo Servico{"#", "Servico", T::tcStr, 0, 0, 1, 50, ""};
inline constexpr Campo CodigoCnae{"#", "CodigoCnae", T::tcStr, 1, 7, 0, 1, ""};
inline constexpr Campo CodigoServico116{"#", "CodigoServico116", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo CodigoServicoMunicipal{"#", "CodigoServicoMunicipal", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo Quantidade{"#", "Quantidade", T::tcDe2, 1, 5, 1, 1, ""};
inline constexpr Campo Unidade{"#", "Unidade", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo Descricao{"#", "Descricao", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo Aliquota{"#", "Aliquota", T::tcDe4, 1, 5, 1, 1, ""};
// The service's value and tax carry four decimal places, while its quantity and discount carry
// two: 10.5 is 10.5000 here and 10.50 in ValorDesconto.
inline constexpr Campo ValorServico{"#", "ValorServico", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo ValorIssqn{"#", "ValorIssqn", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo ValorDesconto{"#", "ValorDesconto", T::tcDe2, 1, 15, 0, 1, ""};
} // namespace Servico

// "Valores": written with four places, read with two.
namespace Valores {
// The one required amount of this group; the others may be left out. The type gives the four
// places of writing, so a reader that wants two has to ask for them itself and not take the type
// from here.
inline constexpr Campo ValorServicos{"#1", "ValorServicos", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo ValorDeducoes{"#1", "ValorDeducoes", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorPis{"#1", "ValorPis", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorCofins{"#1", "ValorCofins", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorInss{"#1", "ValorInss", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorIr{"#1", "ValorIr", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorCsll{"#1", "ValorCsll", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorIss{"#1", "ValorIss", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorOutrasRetencoes{"#1", "ValorOutrasRetencoes", T::tcDe4, 1, 15, 0, 1, ""};
// A tag apart from ValorOutrasRetencoes and the exception in this group: its type has two places,
// not four.
inline constexpr Campo OutrasRetencoes{"#1", "OutrasRetencoes", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorLiquidoNfse{"#1", "ValorLiquidoNfse", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ValorIssRetido{"#1", "ValorIssRetido", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo OutrosDescontos{"#1", "OutrosDescontos", T::tcDe4, 1, 15, 0, 1, ""};
} // namespace Valores

// The batch ("LoteRps") around the RPS.
namespace Lote {
// Up to 20 characters, against 15 for the "Id" of the RPS, so the batch's identifier cannot be
// assumed to fit there.
inline constexpr Campo Id{"#1", "Id", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo NumeroLote{"#1", "NumeroLote", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo QuantidadeRps{"#1", "QuantidadeRps", T::tcInt, 1, 5, 1, 1, ""};
} // namespace Lote

// The "return" of the city's answers: its messages ("mensagens", each a text or holding one of the same
// name), the batch's number, protocol and state, and the note or the list of notes ("nfeRpsNotaFiscal")
// it names. The service publishes no sizes of these: they are ours.
namespace Retorno {
// Called "nome" because "return" is a C++ keyword and cannot name a constant; the tag itself is
// unaffected.
inline constexpr Campo nome{"#", "return", T::tcStr, 0, 0, 0, 1, ""};
// The maximum count of 1 does not describe a list: an answer may name several notes, so the reader
// has to go through the repeated elements and not stop at the first.
inline constexpr Campo nfeRpsNotaFiscal{"#", "nfeRpsNotaFiscal", T::tcStr, 0, 0, 0, 1, ""};
// An outer element may hold an inner one of the same name. A search through all descendants would
// meet both and could report one message twice, so the reader has to check for the inner one
// before it takes the text.
inline constexpr Campo mensagens{"#2", "mensagens", T::tcStr, 1, 2000, 0, 1, "Mensagem"};
inline constexpr Campo numeroLote{"#2", "numeroLote", T::tcStr, 1, 15, 0, 1, "Número do lote"};
inline constexpr Campo numeroProtocolo{"#2", "numeroProtocolo", T::tcStr, 1, 50, 0, 1, "Protocolo do lote"};
inline constexpr Campo situacaoLoteRps{"#2", "situacaoLoteRps", T::tcStr, 1, 2, 0, 1, "Situação do lote"};
inline constexpr Campo idNota{"#2", "idNota", T::tcStr, 1, 50, 0, 1, "Identificador da NFS-e"};
inline constexpr Campo idRps{"#2", "idRps", T::tcStr, 1, 50, 0, 1, "Identificador do RPS"};
// XML names are case-sensitive: this lower-case tag is the note's number in an answer and does not
// match the "Numero" of the RPS.
inline constexpr Campo numero{"#2", "numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo situacao{"#2", "situacao", T::tcStr, 1, 2, 0, 1, "Situação da NFS-e"};
inline constexpr Campo rpsNumero{"#2", "rpsNumero", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
// Unlike DataEmissao, this moment has no exact length. With 19 characters of date and time, 4 for
// milliseconds and 6 for a time zone offset it comes to 29, still within 30.
inline constexpr Campo dataRecebimento{"#1", "dataRecebimento", T::tcDatHor, 1, 30, 0, 1, ""};
inline constexpr Campo dataProcessamento{"#1", "dataProcessamento", T::tcDatHor, 1, 30, 0, 1, ""};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::el
