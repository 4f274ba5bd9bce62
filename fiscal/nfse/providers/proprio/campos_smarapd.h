/*
 * Gives the SmarAPD writer and readers one shared table of XML elements, as compile-time constants
 * with no state and no logic. Nfd holds what goes out in an RPS, Nota what is read from the
 * returned note, Retorno the wrappers and messages of the answers, and Pedido the other request
 * elements. A row joins the exact XML name with a type, length limits and occurrence limits, so a
 * change to it reaches whatever code uses it. Nesting is not encoded in the rows: the code using
 * them has to open the containers in the right order.
 */
#pragma once

// SmarAPD's own RPS "nfd" (flat, lower-case elements, its instalments in "tbfatura" and its services in
// "tbservico") and the note the city returns ("nfdok"/"NewDataSet"/"NOTA_FISCAL"), each element described
// once for the writer and the reader. Dates are dd/mm/yyyy, decimals with a comma.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::smarapd {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
namespace Nfd {
// The batch and the RPS.
inline constexpr Campo tbnfd{"#", "tbnfd", T::tcStr, 0, 0, 0, 1, ""};
// A container row: both lengths are 0 because the element holds other elements, not text of its
// own.
inline constexpr Campo nfd{"#", "nfd", T::tcStr, 0, 0, 0, 1, ""};
// The four numbers are the shortest and longest text, then the fewest and most occurrences: 1, 12,
// 1, 1 means one to twelve characters, exactly once.
inline constexpr Campo numeronfd{"#1", "numeronfd", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo codseriedocumento{"#2", "codseriedocumento", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo codnaturezaoperacao{"#2", "codnaturezaoperacao", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo codigocidade{"#2", "codigocidade", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo inscricaomunicipalemissor{"#2", "inscricaomunicipalemissor", T::tcStr, 1, 11, 1, 1, ""};
// The date type yields dd/mm/yyyy, ten characters, well within the 21 allowed here.
inline constexpr Campo dataemissao{"#2", "dataemissao", T::tcDatVcto, 1, 21, 1, 1, ""};
inline constexpr Campo razaotomador{"#2", "razaotomador", T::tcStr, 1, 120, 1, 1, ""};
inline constexpr Campo tppessoa{"#2", "tppessoa", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo nomefantasiatomador{"#2", "nomefantasiatomador", T::tcStr, 1, 120, 1, 1, ""};
inline constexpr Campo enderecotomador{"#2", "enderecotomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo numeroendereco{"#2", "numeroendereco", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo cidadetomador{"#2", "cidadetomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo estadotomador{"#2", "estadotomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo paistomador{"#2", "paistomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo fonetomador{"#2", "fonetomador", T::tcStr, 1, 50, 1, 1, ""};
// Eight characters hold a CEP as bare digits; with its hyphen it would have nine.
inline constexpr Campo ceptomador{"#2", "ceptomador", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo bairrotomador{"#2", "bairrotomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo emailtomador{"#2", "emailtomador", T::tcStr, 1, 50, 1, 1, ""};
// Fits an 11-digit CPF or a 14-character CNPJ without punctuation. A punctuated CNPJ has 18
// characters, so the mask has to come off first.
inline constexpr Campo cpfcnpjtomador{"#2", "cpfcnpjtomador", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo inscricaoestadualtomador{"#2", "inscricaoestadualtomador", T::tcStr, 1, 14, 1, 1, ""};
// Minimum occurrence 0 lets this element be left out, while the state registration above has 1 and
// must be present.
inline constexpr Campo inscricaomunicipaltomador{"#2", "inscricaomunicipaltomador", T::tcStr, 1, 14, 0, 1, ""};
inline constexpr Campo observacao{"#2", "observacao", T::tcStr, 1, 50, 1, 1, ""};
// The three carrier elements are optional, but tipofrete, pesoliquido and pesobruto after them are
// required, so a note without a carrier still needs those.
inline constexpr Campo razaotransportadora{"#2", "razaotransportadora", T::tcStr, 1, 255, 0, 1, ""};
inline constexpr Campo cpfcnpjtransportadora{"#2", "cpfcnpjtransportadora", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo enderecotransportadora{"#2", "enderecotransportadora", T::tcStr, 1, 255, 0, 1, ""};
inline constexpr Campo tipofrete{"#2", "tipofrete", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pesoliquido{"#2", "pesoliquido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pesobruto{"#2", "pesobruto", T::tcStr, 1, 1, 1, 1, ""};
// The five federal amounts are required even when nothing is withheld: a zero is sent as 0,00
// instead of dropping the element.
inline constexpr Campo pis{"#2", "pis", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo cofins{"#2", "cofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo csll{"#2", "csll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo irrf{"#2", "irrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo inss{"#2", "inss", T::tcDe2, 1, 15, 1, 1, ""};
// The deduction's text and its total are both optional, but they are separate rows, so nothing
// here forces one to accompany the other.
inline constexpr Campo descdeducoesconstrucao{"#2", "descdeducoesconstrucao", T::tcStr, 1, 500, 0, 1, ""};
inline constexpr Campo totaldeducoesconstrucao{"#2", "totaldeducoesconstrucao", T::tcDe2, 1, 15, 0, 1, ""};
// Typed as text, so the caller supplies the literal the city expects; no row here turns a bool
// into one. The same goes for impostoretido.
inline constexpr Campo tributadonomunicipio{"#1", "tributadonomunicipio", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo numerort{"#2", "numerort", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo codigoseriert{"#2", "codigoseriert", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo dataemissaort{"#2", "dataemissaort", T::tcDatVcto, 1, 21, 1, 1, ""};
// Shares the 21-character limit of the dates but is plain text, so a date placed here must already
// be formatted.
inline constexpr Campo fatorgerador{"#2", "fatorgerador", T::tcStr, 1, 21, 1, 1, ""};
// "tbfatura"/"fatura", at most ten.
inline constexpr Campo tbfatura{"#", "tbfatura", T::tcStr, 0, 0, 0, 1, ""};
// The repeating element inside tbfatura. The wrapper may be absent (minimum 0), but once it is
// opened at least one fatura is expected, and an eleventh exceeds the limit.
inline constexpr Campo fatura{"#54", "fatura", T::tcStr, 0, 0, 1, 10, ""};
inline constexpr Campo numfatura{"#55", "numfatura", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo vencimentofatura{"#56", "vencimentofatura", T::tcDatVcto, 1, 12, 1, 1, ""};
// Twelve characters with two decimals reach 999999999,99: nine digits, the comma and two more. The
// other amounts allow 15.
inline constexpr Campo valorfatura{"#57", "valorfatura", T::tcDe2, 1, 12, 1, 1, ""};
// "tbservico"/"servico", at most ten.
inline constexpr Campo tbservico{"#", "tbservico", T::tcStr, 0, 0, 0, 1, ""};
// Follows the pattern of fatura: one optional wrapper, then one to ten entries, each with its own
// quantity, activity, price and rate.
inline constexpr Campo servico{"#54", "servico", T::tcStr, 0, 0, 1, 10, ""};
inline constexpr Campo quantidade{"#55", "quantidade", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo descricao{"#56", "descricao", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo codatividade{"#57", "codatividade", T::tcStr, 1, 20, 1, 1, ""};
// The price is sent with four decimals, whereas Nota::ValorUnitario has two. A price of 2,3456
// therefore cannot be expected back unchanged, and comparing the two needs a tolerance.
inline constexpr Campo valorunitario{"#2", "valorunitario", T::tcDe4, 1, 15, 1, 1, ""};
// Two decimals here against four in Nota::Aliquota, so the rate's precision differs between
// sending and reading.
inline constexpr Campo aliquota{"#2", "aliquota", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo impostoretido{"#2", "impostoretido", T::tcStr, 1, 5, 1, 1, ""};
} // namespace Nfd

// The city's "NOTA_FISCAL" (inside "nfdok"/"NewDataSet") and its "ITENS". The city publishes no sizes of
// the elements read only from it: those are ours.
namespace Nota {
// The nesting to walk when reading is nfdok, NewDataSet, NOTA_FISCAL, then ITENS. XML names are
// case-sensitive, so these rows cannot be swapped with the lower-case ones of Nfd.
inline constexpr Campo nfdok{"#", "nfdok", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NewDataSet{"#", "NewDataSet", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NOTA_FISCAL{"#", "NOTA_FISCAL", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ITENS{"#", "ITENS", T::tcStr, 0, 0, 0, 1, ""};
// From here to the end of the namespace the minimum occurrence is 0: an element the city omits
// does not break the layout, and the reader has to cope with its absence.
inline constexpr Campo NumeroNota{"#1", "NumeroNota", T::tcStr, 1, 12, 0, 1, "Número da NFS-e"};
inline constexpr Campo ChaveValidacao{"#1", "ChaveValidacao", T::tcStr, 1, 50, 0, 1, "Chave de validação"};
// Text, unlike Nfd::dataemissao, so turning it into a date is a separate step for the reader.
inline constexpr Campo DataEmissao{"#1", "DataEmissao", T::tcStr, 1, 21, 0, 1, "Data de emissão"};
inline constexpr Campo NaturezaOperacao{"#1", "NaturezaOperacao", T::tcStr, 1, 12, 0, 1, "Natureza da operação"};
inline constexpr Campo Observacao{"#1", "Observacao", T::tcStr, 1, 1000, 0, 1, "Observação"};
inline constexpr Campo SituacaoNf{"#1", "SituacaoNf", T::tcStr, 1, 20, 0, 1, "Situação da NFS-e"};
inline constexpr Campo NumeroRps{"#1", "NumeroRps", T::tcStr, 1, 12, 0, 1, "Número do RPS"};
inline constexpr Campo TimbreContribuinteLinha1{"#1", "TimbreContribuinteLinha1", T::tcStr, 1, 255, 0, 1, "Timbre: nome"};
inline constexpr Campo TimbreContribuinteLinha2{"#1", "TimbreContribuinteLinha2", T::tcStr, 1, 255, 0, 1, "Timbre: logradouro, número e bairro"};
inline constexpr Campo TimbreContribuinteLinha3{"#1", "TimbreContribuinteLinha3", T::tcStr, 1, 255, 0, 1, "Timbre: cidade e UF"};
inline constexpr Campo TimbreContribuinteLinha4{"#1", "TimbreContribuinteLinha4", T::tcStr, 1, 255, 0, 1, "Timbre: inscrição e documento"};
// Described only as a telephone, while ClienteFone is described as the taker's; despite the name,
// the two rows should not be treated as interchangeable.
inline constexpr Campo TelefoneTomador{"#1", "TelefoneTomador", T::tcStr, 1, 50, 0, 1, "Telefone"};
inline constexpr Campo ClienteNomeRazaoSocial{"#1", "ClienteNomeRazaoSocial", T::tcStr, 1, 120, 0, 1, "Razão social do tomador"};
inline constexpr Campo ClienteInscricaoMunicipal{"#1", "ClienteInscricaoMunicipal", T::tcStr, 1, 14, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo ClienteCNPJCPF{"#1", "ClienteCNPJCPF", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo ClienteEndereco{"#1", "ClienteEndereco", T::tcStr, 1, 50, 0, 1, "Endereço do tomador"};
inline constexpr Campo ClienteNumeroLogradouro{"#1", "ClienteNumeroLogradouro", T::tcStr, 1, 50, 0, 1, "Número do tomador"};
inline constexpr Campo ClienteBairro{"#1", "ClienteBairro", T::tcStr, 1, 50, 0, 1, "Bairro do tomador"};
inline constexpr Campo ClienteCidade{"#1", "ClienteCidade", T::tcStr, 1, 50, 0, 1, "Cidade do tomador"};
inline constexpr Campo ClienteUF{"#1", "ClienteUF", T::tcStr, 1, 50, 0, 1, "UF do tomador"};
inline constexpr Campo ClienteCEP{"#1", "ClienteCEP", T::tcStr, 1, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo ClienteEmail{"#1", "ClienteEmail", T::tcStr, 1, 50, 0, 1, "E-mail do tomador"};
inline constexpr Campo ClienteFone{"#1", "ClienteFone", T::tcStr, 1, 50, 0, 1, "Telefone do tomador"};
inline constexpr Campo CodigoAtividade{"#1", "CodigoAtividade", T::tcStr, 1, 20, 0, 1, "Código da atividade"};
inline constexpr Campo ImpostoRetido{"#1", "ImpostoRetido", T::tcStr, 1, 5, 0, 1, "Imposto retido"};
inline constexpr Campo Servico{"#1", "Servico", T::tcStr, 1, 255, 0, 1, "Descrição do serviço"};
inline constexpr Campo Aliquota{"#1", "Aliquota", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ISSQNCliente{"#1", "ISSQNCliente", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Pis{"#1", "Pis", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Cofins{"#1", "Cofins", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Inss{"#1", "Inss", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Irrf{"#1", "Irrf", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Csll{"#1", "Csll", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Quantidade{"#1", "Quantidade", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorUnitario{"#1", "ValorUnitario", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorTotal{"#1", "ValorTotal", T::tcDe2, 1, 15, 0, 1, ""};
} // namespace Nota

// The answers ("return": a text, a message with "Codigo" and "Descricao" or an "nfd" holding one, the
// batch's "recibo", the query's "tbnfd" and the link's "util") and the elements of the requests that are
// none of the RPS's; the city publishes no sizes of these.
namespace Retorno {
// Named nome because return is a C++ keyword; the element itself is still "return".
inline constexpr Campo nome{"#", "return", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo recibo{"#", "recibo", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo util{"#", "util", T::tcStr, 0, 0, 0, 1, ""};
// Codigo and Descricao together form one message. Both are optional, since an answer may carry
// plain text or a result instead.
inline constexpr Campo Codigo{"#3", "Codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo Descricao{"#3", "Descricao", T::tcStr, 1, 2000, 0, 1, "Mensagem"};
inline constexpr Campo codrecibo{"#3", "codrecibo", T::tcStr, 1, 50, 0, 1, "Recibo do lote"};
// Kept as text. A full dd/mm/yyyy hh:mm:ss takes 19 characters and so fits the 21.
inline constexpr Campo datahora{"#3", "datahora", T::tcStr, 1, 21, 0, 1, "Recebimento do lote"};
inline constexpr Campo urlAutenticidade{"#3", "urlAutenticidade", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
} // namespace Retorno

namespace Pedido {
// Exactly 11 characters, a CPF in bare digits; the punctuated form has 14 and falls outside the
// range.
inline constexpr Campo cpfUsuario{"#4", "cpfUsuario", T::tcStr, 11, 11, 1, 1, "CPF do usuário"};
// Describes the password after it has been transformed; the row performs no hashing, so the caller
// must supply the finished text.
inline constexpr Campo hashSenha{"#4", "hashSenha", T::tcStr, 1, 100, 1, 1, "Senha cifrada"};
inline constexpr Campo inscricaoMunicipal{"#4", "inscricaoMunicipal", T::tcStr, 1, 11, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo codigoMunicipio{"#4", "codigoMunicipio", T::tcStr, 1, 7, 1, 1, "Município"};
// Two rows name the note's number: numeroNfd and numeronf. Their limits and descriptions agree but
// the elements differ, so each request must use the spelling its own format has.
inline constexpr Campo numeroNfd{"#4", "numeroNfd", T::tcStr, 1, 12, 1, 1, "Número da NFS-e"};
inline constexpr Campo serieNfd{"#4", "serieNfd", T::tcStr, 1, 12, 1, 1, "Série da NFS-e"};
inline constexpr Campo numeronf{"#4", "numeronf", T::tcStr, 1, 12, 1, 1, "Número da NFS-e"};
inline constexpr Campo motivocancelamento{"#4", "motivocancelamento", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
// Fixed at ten characters and typed as text, so the caller formats dd/mm/yyyy itself; a one-digit
// day needs its leading zero, as in 05/03/2024.
inline constexpr Campo datacancelamento{"#4", "datacancelamento", T::tcStr, 10, 10, 1, 1, "Data do cancelamento"};
} // namespace Pedido
// clang-format on

} // namespace talvex::nfse::campos::smarapd
