/*
 * Supplies the compile-time descriptors with which CTAConsult's note, its batch and cancellation
 * requests and the service's answers are written and read. Nothing here runs or holds state: a
 * writer takes a descriptor for the tag, type and limits of a value, and a reader takes the same
 * one to find that value again, so a tag edited here changes on both sides together. Values of the
 * note sit directly in the namespace, while containers, requests and answers have nested ones,
 * which lets one tag carry different limits by context.
 */
#pragma once

// CTAConsult's "nfse" document, each element described once for the writer and the reader. Lengths only raise
// alerts; "req" elements are always written.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::ctaconsult {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// A person (prestador, tomador, intermediador).
inline constexpr Campo tomadorIdentificado{"#", "tomadorIdentificado", T::tcStr, 1, 1, 1, 1, ""};
// After the identifier and the element name come the value type, the minimum and maximum length,
// the minimum and maximum number of occurrences, and a label. Here 1, 1, 1, 1 means exactly one
// character in an element that appears exactly once.
inline constexpr Campo tipoPessoa{"#", "tipoPessoa", T::tcStr, 1, 1, 1, 1, ""};
// Equal bounds make the length exact: 14 characters here and 11 for cpf, which leaves no room for
// punctuation. Both are marked as required and nothing in the pair expresses a choice between
// them, so that choice falls to the code that writes the person.
inline constexpr Campo cnpj{"#", "cnpj", T::tcStr, 14, 14, 1, 1, ""};
inline constexpr Campo cpf{"#", "cpf", T::tcStr, 11, 11, 1, 1, ""};
inline constexpr Campo inscricaoMunicipal{"#", "inscricaoMunicipal", T::tcStr, 1, 16, 1, 1, ""};
inline constexpr Campo razaoSocial{"#", "razaoSocial", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo email{"#", "email", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo telefoneDdd{"#", "telefoneDdd", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo telefoneNumero{"#", "telefoneNumero", T::tcStr, 1, 10, 1, 1, ""};
// The one element of a person with a minimum count of 0: it may be left out, while the rest of the
// block is required.
inline constexpr Campo apelido{"#", "apelido", T::tcStr, 1, 60, 0, 1, ""};
// Its address.
inline constexpr Campo logradouro{"#", "logradouro", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo complemento{"#", "complemento", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo bairro{"#", "bairro", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cep{"#", "cep", T::tcStr, 1, 8, 1, 1, ""};
// Five characters at most, while Lote::codigoMunicipio allows seven, so a seven-digit code that
// fits the batch raises an alert here.
inline constexpr Campo codigoMunipio{"#", "codigoMunipio", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo descricaoMunicipio{"#", "descricaoMunicipio", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo codigoEstado{"#", "codigoEstado", T::tcStr, 2, 2, 1, 1, ""};
// Limited to two characters like codigoEstado, so a state's name written out in full raises the
// alert but is still written.
inline constexpr Campo descricaoEstado{"#", "descricaoEstado", T::tcStr, 2, 2, 1, 1, ""};
// The service.
inline constexpr Campo codigoServico{"#", "codigoServico", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo descricaoServico{"#", "descricaoServico", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo codigoAtividade{"#", "codigoAtividade", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo descricaoAtividade{"#", "descricaoAtividade", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo tipoTributacao{"#", "tipoTributacao", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tipoRecolhimento{"#", "tipoRecolhimento", T::tcStr, 1, 1, 1, 1, ""};
// tcDe4 stands for four decimal places and tcDe2, used for the amounts, for two: 2.5 is 2.5000 as
// a rate and 2.50 as an amount.
inline constexpr Campo aliquota{"#", "aliquota", T::tcDe4, 1, 7, 1, 1, ""};
inline constexpr Campo tipo{"#", "tipo", T::tcStr, 1, 1, 1, 1, ""};
// The note's detail.
inline constexpr Campo descricaoNota{"#", "descricaoNota", T::tcStr, 1, 256, 1, 1, ""};
// Kept as a plain number because the descriptor of the "item" group gives 1 as its maximum count
// and so cannot tell a caller that a list has grown too long.
inline constexpr int kMaxItens = 99;
inline constexpr Campo tributavel{"#", "tributavel", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo descricao{"#", "descricao", T::tcStr, 1, 60, 1, 1, ""};
// A whole number: a quantity such as 2.5 has no exact form in this element.
inline constexpr Campo quantidade{"#", "quantidade", T::tcInt, 1, 4, 1, 1, ""};
inline constexpr Campo valorUnitario{"#", "valorUnitario", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valorTotal{"#", "valorTotal", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valotTotalNota{"#", "valotTotalNota", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valorTotalServico{"#", "valorTotalServico", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valorTotalDeducao{"#", "valorTotalDeducao", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valorTotalISS{"#", "valorTotalISS", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valorReducaoBC{"#", "valorReducaoBC", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo codigoImposto{"#", "codigoImposto", T::tcInt, 1, 4, 1, 1, ""};
inline constexpr Campo descricaoImposto{"#", "descricaoImposto", T::tcStr, 1, 60, 1, 1, ""};
// Shares the tag "aliquota" with the service's rate but needs a C++ name of its own in this
// namespace. The parent element tells the two apart in the document, so a search by tag must start
// from the tax, not from the root.
inline constexpr Campo aliquotaImposto{"#", "aliquota", T::tcDe4, 1, 8, 1, 1, ""};
inline constexpr Campo valorImposto{"#", "valorImposto", T::tcDe2, 1, 15, 1, 1, ""};
// The note's groups, by element name: the people, the activity and its place, the detail with its items and
// totals, the federal taxes and the deductions.
namespace Grupo {
// Containers hold other elements and no text, hence the lengths of 0 and 0. Their minimum count of
// 0 leaves it to the writer whether to open one.
inline constexpr Campo nfse{"#", "nfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo prestador{"#", "prestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tomador{"#", "tomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo intermediador{"#", "intermediador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo endereco{"#", "endereco", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo atividadeExecutada{"#", "atividadeExecutada", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo localPrestacao{"#", "localPrestacao", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo deducoes{"#", "deducoes", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo detalhamentoNota{"#", "detalhamentoNota", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo itensServico{"#", "itensServico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo item{"#", "item", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo totais{"#", "totais", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo impostosFederais{"#", "impostosFederais", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo imposto{"#", "imposto", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo
// The batch around the note and the cancellation request, in the order written; sizes of ours.
namespace Lote {
inline constexpr Campo nfseLote{"#", "nfseLote", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo cancelamentoNfseLote{"#", "cancelamentoNfseLote", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo autenticacao{"#", "autenticacao", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo codigoMunicipio{"#2", "codigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código do município"};
// Typed as text, not as a date, so the descriptor does not fix a format: the caller has to supply
// the moment already formatted, in at most 30 characters.
inline constexpr Campo dtEmissao{"#2", "dtEmissao", T::tcStr, 1, 30, 1, 1, "Data e hora do envio"};
inline constexpr Campo notaIntermediada{"#2", "notaIntermediada", T::tcStr, 1, 1, 1, 1, "Nota intermediada"};
inline constexpr Campo token{"#2", "token", T::tcStr, 1, 100, 1, 1, "Chave de acesso"};
// Required here, since a request has to say which note it means; Retorno repeats this tag and
// chaveSeguranca with the same lengths but as optional, because an answer may come without a note.
inline constexpr Campo numeroNota{"#2", "numeroNota", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo chaveSeguranca{"#2", "chaveSeguranca", T::tcStr, 1, 50, 1, 1, "Chave de segurança da NFS-e"};
} // namespace Lote
// The answers, read only: the errors, the batch's protocol and status, and the note's number, key and link.
namespace Retorno {
// Everything in this namespace has a minimum count of 0. The reader must take a missing element as
// normal and judge the answer by what it does find.
inline constexpr Campo erros{"#", "erros", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo erro{"#", "erro", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo codigo{"#3", "codigo", T::tcStr, 1, 10, 0, 1, "Código do erro"};
inline constexpr Campo descricao{"#3", "descricao", T::tcStr, 1, 500, 0, 1, "Descrição do erro"};
inline constexpr Campo protocolo{"#3", "protocolo", T::tcStr, 1, 50, 0, 1, "Protocolo"};
inline constexpr Campo codigoStatus{"#3", "codigoStatus", T::tcStr, 1, 10, 0, 1, "Situação"};
inline constexpr Campo numeroNota{"#3", "numeroNota", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo linkPdfNota{"#3", "linkPdfNota", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo chaveSeguranca{"#3", "chaveSeguranca", T::tcStr, 1, 50, 0, 1, "Chave de segurança da NFS-e"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::ctaconsult
