/*
 * Compile-time tables name the elements of the GeisWeb exchange and hold no logic or mutable
 * state. Leaf elements are Campo entries giving the element name, value type, length range,
 * occurrence range and a description, while groups are bare name strings. Entries follow the path
 * of a document: first what is written into the RPS, then what is read from the note, then the
 * answers to refusals, link queries and cancellations. Several identifiers share one element name,
 * so a value is pinned down by its entry together with the group it is looked up in.
 */
#pragma once

// GeisWeb's flat "Rps" document and the note the city returns, each element described once for the writer
// and the reader. Lengths only raise alerts.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::geisweb {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The RPS's groups, by element name.
namespace Grupo {
inline constexpr char Rps[] = "Rps", IdentificacaoRps[] = "IdentificacaoRps", Servico[] = "Servico", Valores[] = "Valores";
inline constexpr char PrestadorServico[] = "PrestadorServico", IdentificacaoPrestador[] = "IdentificacaoPrestador", TomadorServico[] = "TomadorServico", IdentificacaoTomador[] = "IdentificacaoTomador", Endereco[] = "Endereco";
inline constexpr char OrgaoGerador[] = "OrgaoGerador", OutrosImpostos[] = "OutrosImpostos";
} // namespace Grupo

// The RPS, in the order written.
inline constexpr Campo NumeroRps{"#", "NumeroRps", T::tcInt, 1, 8, 1, 1, ""};
// Kept as text of up to 10 characters for writing. DataEmissaoLida describes the same element as a
// date for reading, so a rename of the element has to touch both.
inline constexpr Campo DataEmissao{"#", "DataEmissao", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo ValorServicos{"#", "ValorServicos", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo BaseCalculo{"#", "BaseCalculo", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo Aliquota{"#", "Aliquota", T::tcDe2, 1, 13, 1, 1, ""};
// The width counts characters: 1401 fits in four, while 14.01 with its dot takes five and goes
// over.
inline constexpr Campo CodigoServico{"#", "CodigoServico", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo TipoLancamento{"#", "TipoLancamento", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo Discriminacao{"#", "Discriminacao", T::tcStr, 1, 1500, 1, 1, ""};
inline constexpr Campo MunicipioPrestacaoServico{"#", "MunicipioPrestacaoServico", T::tcStr, 1, 100, 1, 1, ""};
// Shares the element name CnpjCpf with CnpjCpfTomador, so only the enclosing group tells provider
// from customer. A search by name across the whole document could return the other party's number.
inline constexpr Campo CnpjCpfPrestador{"#", "CnpjCpf", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo InscricaoMunicipal{"#", "InscricaoMunicipal", T::tcStr, 1, 16, 1, 1, ""};
inline constexpr Campo Regime{"#", "Regime", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo CnpjCpfTomador{"#", "CnpjCpf", T::tcStr, 1, 14, 1, 1, ""};
// An occurrence minimum of 0 marks NIF and NaoNIF as elements that may be absent, unlike
// CnpjCpfTomador, whose minimum is 1.
inline constexpr Campo NIF{"#", "NIF", T::tcStr, 1, 40, 0, 1, ""};
inline constexpr Campo NaoNIF{"#", "NaoNIF", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo RazaoSocial{"#", "RazaoSocial", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo Rua{"#", "Rua", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo Numero{"#", "Numero", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo Bairro{"#", "Bairro", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo Cidade{"#", "Cidade", T::tcStr, 1, 40, 1, 1, ""};
inline constexpr Campo Estado{"#", "Estado", T::tcStr, 1, 2, 1, 1, ""};
// Eleven characters leave room for punctuation: 12345678 takes 8 and 12.345-678 takes 10.
inline constexpr Campo Cep{"#", "Cep", T::tcStr, 1, 11, 1, 1, ""};
inline constexpr Campo Pais{"#", "Pais", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo ProvReg{"#", "ProvReg", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo Telefone{"#", "Telefone", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo Email{"#", "Email", T::tcStr, 1, 100, 0, 1, ""};
inline constexpr Campo CodigoMunicipio{"#", "CodigoMunicipio", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo Uf{"#", "Uf", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo Pis{"#", "Pis", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo Cofins{"#", "Cofins", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo Csll{"#", "Csll", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo Irrf{"#", "Irrf", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo Inss{"#", "Inss", T::tcDe2, 1, 13, 1, 1, ""};
inline constexpr Campo NCM{"#", "NCM", T::tcStr, 1, 10, 0, 1, ""};
inline constexpr Campo NBS{"#", "NBS", T::tcStr, 1, 10, 0, 1, ""};

// Read from the note the city returns.
inline constexpr Campo NumeroNota{"#", "Numero", T::tcStr, 1, 15, 0, 1, ""};
// A separate element from NumeroNota, whose element is plain Numero, the same name as the address
// number. Reading Numero outside the right group would mix up a note number and a house number.
inline constexpr Campo NumeroNfse{"#", "NumeroNfse", T::tcStr, 1, 15, 0, 1, ""};
inline constexpr Campo CodigoVerificacao{"#", "CodigoVerificacao", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo DataLancamento{"#", "DataLancamento", T::tcDatVcto, 1, 10, 0, 1, ""};
inline constexpr Campo DataEmissaoLida{"#", "DataEmissao", T::tcDatVcto, 1, 10, 0, 1, ""};
inline constexpr Campo Competencia{"#", "Competencia", T::tcDatVcto, 1, 10, 0, 1, ""};
inline constexpr Campo IssDevido{"#", "IssDevido", T::tcDe2, 1, 13, 0, 1, ""};
inline constexpr Campo IssRetido{"#", "IssRetido", T::tcDe2, 1, 13, 0, 1, ""};
inline constexpr Campo LinkConsulta{"#", "LinkConsulta", T::tcStr, 1, 500, 0, 1, ""};
// The answers: each message of a refusal, the link query's link and the cancellation's batch.
inline constexpr Campo Erro{"#", "Erro", T::tcStr, 1, 10, 0, 1, "Código do erro"};
// Despite its name, this carries the error's text, hence the 500 characters; the code is in Erro.
inline constexpr Campo Status{"#", "Status", T::tcStr, 1, 500, 0, 1, "Descrição do erro"};
inline constexpr Campo Link{"#", "Link", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo NumeroLote{"#", "NumeroLote", T::tcStr, 1, 15, 0, 1, "Número do lote"};
// The groups only the note and the answers carry: the note's identification, the provider's contact and
// each message.
namespace GrupoNota {
inline constexpr char Nfse[] = "Nfse", IdentificacaoNfse[] = "IdentificacaoNfse", Contato[] = "Contato", Msg[] = "Msg";
} // namespace GrupoNota
// clang-format on

} // namespace talvex::nfse::campos::geisweb
