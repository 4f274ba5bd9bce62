/*
 * Describes, as compile-time constants, the elements of eGoverneISS's note, of the requests that
 * carry or name a note, and of the answers. The writer and the reader share each descriptor, so
 * tag, type and limits cannot drift apart between them. Tags are stored bare: the prefixes "eis1"
 * and "eis2" are not part of them and have to be added or skipped by the code that uses them. Note
 * and taker values share one namespace, while containers and answers are nested so that a tag such
 * as "Numero" can be described twice. There is no state and no order of calls.
 */
#pragma once

// eGoverneISS's "NotaFiscal" data contract, each element described once for the writer and the reader (the
// note's elements under the prefix "eis1", the taker's under "eis2"). Lengths only raise alerts.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::egoverneiss {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
inline constexpr Campo Aliquota{"#", "Aliquota", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo Atividade{"#", "Atividade", T::tcStr, 1, 9, 1, 1, ""};
// The place of service has limits of its own, mostly 36 characters, tighter than the taker's 50
// for Bairro, Cidade and Logradouro. A street of 40 characters passes for the taker and raises an
// alert in EnderecoPrestacaoServico.
inline constexpr Campo BairroPrestacaoServico{"#", "BairroPrestacaoServico", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo CEPPrestacaoServico{"#", "CEPPrestacaoServico", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo ChaveAutenticacao{"#", "ChaveAutenticacao", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo CidadePrestacaoServico{"#", "CidadePrestacaoServico", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo CodigoCidadeIBGEPrestacaoServico{"#", "CodigoCidadeIBGEPrestacaoServico", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo CodObra{"#", "CodObra", T::tcStr, 1, 15, 0, 1, ""};
// A date without a time. Ten characters are what a four-digit year, a two-digit month and day and
// two separators take: 4 + 2 + 2 + 2 = 10.
inline constexpr Campo DataRecibo{"#", "DataRecibo", T::tcDat, 1, 10, 0, 1, ""};
inline constexpr Campo EnderecoPrestacaoServico{"#", "EnderecoPrestacaoServico", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo EqptoRecibo{"#", "EqptoRecibo", T::tcStr, 1, 5, 0, 1, ""};
inline constexpr Campo EstadoPrestacaoServico{"#", "EstadoPrestacaoServico", T::tcStr, 2, 2, 1, 1, ""};
// Four to five characters is the span of the words "true" and "false"; a one-character 1 or 0
// would fall below the minimum and raise an alert. The other flags of the note with bounds 4 and 5
// follow the same rule.
inline constexpr Campo Homologacao{"#", "Homologacao", T::tcStr, 4, 5, 1, 1, ""};
inline constexpr Campo InformacoesAdicionais{"#", "InformacoesAdicionais", T::tcStr, 1, 2300, 0, 1, ""};
inline constexpr Campo NotaSubstituida{"#", "NotaSubstituida", T::tcStr, 1, 10, 0, 1, ""};
inline constexpr Campo NotificarTomadorPorEmail{"#", "NotificarTomadorPorEmail", T::tcStr, 4, 5, 1, 1, ""};
inline constexpr Campo NumeroPrestacaoServico{"#", "NumeroPrestacaoServico", T::tcStr, 1, 36, 1, 1, ""};
inline constexpr Campo NumeroCDC{"#", "NumeroCDC", T::tcStr, 1, 15, 0, 1, ""};
inline constexpr Campo NumeroCei{"#", "NumeroCei", T::tcStr, 1, 15, 0, 1, ""};
// Optional in the note, where a receipt may be absent. The request that looks a note up by its
// receipt uses NumeroReciboUnico, a different tag, which is required.
inline constexpr Campo NumeroRecibo{"#", "NumeroRecibo", T::tcStr, 1, 15, 0, 1, ""};
inline constexpr Campo PaisPrestacaoServico{"#", "PaisPrestacaoServico", T::tcStr, 1, 36, 0, 1, ""};
inline constexpr Campo SemIncidenciaISS{"#", "SemIncidenciaISS", T::tcStr, 4, 5, 1, 1, ""};
inline constexpr Campo SimplesNacional{"#", "SimplesNacional", T::tcStr, 4, 5, 1, 1, ""};
inline constexpr Campo SubstituicaoTributaria{"#", "SubstituicaoTributaria", T::tcStr, 4, 5, 1, 1, ""};
inline constexpr Campo TomadorEstrangeiro{"#", "TomadorEstrangeiro", T::tcStr, 4, 5, 1, 1, ""};
// Valor and ValorDeducao are the two amounts with a minimum count of 1, so a note without
// deductions still has the element. The taxes and the transfer around them are optional.
inline constexpr Campo Valor{"#", "Valor", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo ValorCSLL{"#", "ValorCSLL", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorCOFINS{"#", "ValorCOFINS", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorDeducao{"#", "ValorDeducao", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo ValorINSS{"#", "ValorINSS", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorIR{"#", "ValorIR", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorOutrosImpostos{"#", "ValorOutrosImpostos", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorPisPasep{"#", "ValorPisPasep", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorRepasse{"#", "ValorRepasse", T::tcDe2, 1, 15, 0, 1, ""};
// The requests' own elements (the key and the environment as in the note); sizes of ours.
inline constexpr Campo EmailContato{"#2", "EmailContato", T::tcStr, 1, 120, 0, 1, "E-mail de contato"};
// The keys of the requests, unlike the contact e-mail, have a minimum count of 1: without the
// batch, receipt or note number there is nothing to look up or act on.
inline constexpr Campo CodigoLote{"#2", "CodigoLote", T::tcStr, 1, 36, 1, 1, "Código do lote"};
inline constexpr Campo NumeroReciboUnico{"#2", "NumeroReciboUnico", T::tcStr, 1, 15, 1, 1, "Número do RPS"};
inline constexpr Campo NumeroNota{"#2", "NumeroNota", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
// The taker ("eis2").
inline constexpr Campo CPF{"#", "CPF", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo CNPJ{"#", "CNPJ", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo DDD{"#", "DDD", T::tcStr, 1, 3, 0, 1, ""};
inline constexpr Campo Email{"#", "Email", T::tcStr, 1, 120, 0, 1, ""};
inline constexpr Campo Bairro{"#", "Bairro", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo CEP{"#", "CEP", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo Cidade{"#", "Cidade", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo Complemento{"#", "Complemento", T::tcStr, 1, 30, 0, 1, ""};
inline constexpr Campo Estado{"#", "Estado", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo Logradouro{"#", "Logradouro", T::tcStr, 1, 50, 1, 1, ""};
// The number of the taker's address, up to 9 characters. Retorno::Numero has the same tag for the
// number of the NFS-e, up to 15, so a reader has to search under the right parent and name the
// right namespace.
inline constexpr Campo Numero{"#", "Numero", T::tcStr, 1, 9, 1, 1, ""};
inline constexpr Campo Pais{"#", "Pais", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo TipoLogradouro{"#", "TipoLogradouro", T::tcStr, 1, 10, 0, 1, ""};
inline constexpr Campo InscricaoMunicipal{"#", "InscricaoMunicipal", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo Nome{"#", "Nome", T::tcStr, 1, 120, 0, 1, ""};
// Holds up to 8 characters because the area code goes apart in DDD; a number of nine digits, or
// one with its area code in front, raises the alert.
inline constexpr Campo Telefone{"#", "Telefone", T::tcStr, 1, 8, 0, 1, ""};
// The note's groups and the batch's list, by element name.
namespace Grupo {
inline constexpr Campo NotaFiscal{"#", "NotaFiscal", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NotaFiscalLoteDTO{"#", "NotaFiscalLoteDTO", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Notas{"#", "Notas", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Tomador{"#", "Tomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Endereco{"#", "Endereco", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo
// The answers, read only: each operation's result, the notes it lists and their messages.
namespace Retorno {
// Each operation wraps its answer in a result element of its own, so the reader has to look for
// the one that belongs to the operation it called. An answer to Emitir, for instance, is not found
// under EmitirEmLoteResult.
inline constexpr Campo EmitirEmLoteResult{"#", "EmitirEmLoteResult", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo EmitirResult{"#", "EmitirResult", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ConsultarLoteResult{"#", "ConsultarLoteResult", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ConsultarResult{"#", "ConsultarResult", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo CancelarResult{"#", "CancelarResult", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NotaFiscalGerada{"#", "NotaFiscalGerada", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NotasGeradas{"#", "NotasGeradas", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NotaFiscalLoteGeradaDTO{"#", "NotaFiscalLoteGeradaDTO", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NotaFiscalConsultaDTO{"#", "NotaFiscalConsultaDTO", T::tcStr, 0, 0, 0, 1, ""};
// The element holds text of four or five characters, so its presence alone does not mean failure:
// the reader has to compare the value. As it is optional, absence needs handling too.
inline constexpr Campo Erro{"#3", "Erro", T::tcStr, 4, 5, 0, 1, "Houve erro"};
inline constexpr Campo Mensagem{"#3", "Mensagem", T::tcStr, 1, 500, 0, 1, "Mensagem"};
inline constexpr Campo MensagemErro{"#3", "MensagemErro", T::tcStr, 1, 500, 0, 1, "Mensagem de erro"};
inline constexpr Campo Numero{"#3", "Numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
// Autenticador and CodigoAutenticidade carry the same label, as do Link and LinkNFE below: two
// tags for one piece of data. A reader that tries just one of a pair misses the value in an answer
// that uses the other.
inline constexpr Campo Autenticador{"#3", "Autenticador", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo CodigoAutenticidade{"#3", "CodigoAutenticidade", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo Link{"#3", "Link", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo LinkNFE{"#3", "LinkNFE", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::egoverneiss
