#pragma once

// RLZ's flat "nota" document, each element described once for its writer and reader: what the issuer sends
// under "nota" (the issuer, the key, the dates, the federal taxes, the items and the taker), and what the
// city returns of an issued note (its number, code, link and both parties). No element has a namespace.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::rlz {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// Under "nota".
namespace Nota {
// clang-format off
inline constexpr Campo cpfcnpj{"#1", "cpfcnpj", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo inscricao{"#1", "inscricao", T::tcStr, 1, 20, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo chave{"#1", "chave", T::tcStr, 1, 50, 1, 1, "Chave de acesso"};
inline constexpr Campo cep{"#1", "cep", T::tcStr, 1, 10, 1, 1, "CEP do prestador"};
inline constexpr Campo data{"#1", "data", T::tcDat, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo modelo{"#1", "modelo", T::tcStr, 1, 10, 1, 1, "Modelo"};
inline constexpr Campo serie{"#1", "serie", T::tcStr, 1, 5, 1, 1, "Série"};
inline constexpr Campo vencimento{"#1", "vencimento", T::tcDat, 1, 10, 1, 1, "Vencimento"};
inline constexpr Campo pis{"#1", "pis", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo csll{"#1", "csll", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo cofins{"#1", "cofins", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo irff{"#1", "irff", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo situacao{"#1", "situacao", T::tcStr, 1, 10, 1, 1, "Situação"};
inline constexpr Campo optante{"#1", "optante", T::tcStr, 1, 3, 1, 1, "Optante do Simples Nacional"};
inline constexpr Campo aliquota{"#1", "aliquota", T::tcDe4, 1, 6, 0, 1, "Alíquota"};
inline constexpr Campo texto{"#1", "texto", T::tcStr, 1, 3200, 0, 1, "Outras informações"};
// What the city returns of an issued note.
inline constexpr Campo numero{"#1", "numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo optantesimples{"#1", "optantesimples", T::tcStr, 1, 3, 0, 1, "Optante do Simples Nacional"};
inline constexpr Campo codigoverificacao{"#1", "codigoverificacao", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo url{"#1", "url", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo guia{"#1", "guia", T::tcStr, 1, 50, 0, 1, "Guia"};
inline constexpr Campo codigo{"#1", "codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo mensagem{"#1", "mensagem", T::tcStr, 1, 500, 0, 1, "Mensagem"};
// The month's list request ("notas"): its period, then the issuer's cpfcnpj, inscricao and chave above.
inline constexpr Campo ano{"#1", "ano", T::tcInt, 4, 4, 1, 1, "Ano da consulta"};
inline constexpr Campo mes{"#1", "mes", T::tcInt, 1, 2, 1, 1, "Mês da consulta"};
// clang-format on
} // namespace Nota

// Each "servico" under "servicos".
namespace Servico {
// clang-format off
inline constexpr Campo quantidade{"#1", "quantidade", T::tcDe2, 1, 18, 1, 1, "Quantidade"};
inline constexpr Campo atividade{"#1", "atividade", T::tcStr, 1, 320, 1, 1, "Descrição do serviço"};
inline constexpr Campo valor{"#1", "valor", T::tcDe2, 1, 18, 1, 1, "Valor unitário"};
inline constexpr Campo deducao{"#1", "deducao", T::tcDe2, 1, 18, 1, 1, "Desconto incondicionado"};
inline constexpr Campo codigoservico{"#1", "codigoservico", T::tcStr, 1, 5, 1, 1, "Código do serviço"};
inline constexpr Campo aliquota{"#1", "aliquota", T::tcDe2, 1, 6, 0, 1, "Alíquota"};
inline constexpr Campo inss{"#1", "inss", T::tcDe2, 1, 18, 0, 1, "Valor do INSS"};
inline constexpr Campo total{"#1", "total", T::tcDe2, 1, 18, 0, 1, "Valor total"};
// clang-format on
inline constexpr int kMaximo = 10;
} // namespace Servico

// "tomador" (and, in what the city returns, "prestador" alike).
namespace Pessoa {
// clang-format off
inline constexpr Campo endereco{"#2", "endereco", T::tcStr, 1, 40, 1, 1, "Endereço"};
inline constexpr Campo numero{"#2", "numero", T::tcStr, 1, 10, 0, 1, "Número"};
inline constexpr Campo complemento{"#2", "complemento", T::tcStr, 1, 20, 0, 1, "Complemento"};
inline constexpr Campo bairro{"#2", "bairro", T::tcStr, 1, 40, 1, 1, "Bairro"};
inline constexpr Campo cep{"#2", "cep", T::tcStr, 1, 10, 1, 1, "CEP"};
inline constexpr Campo cidade{"#2", "cidade", T::tcStr, 1, 50, 1, 1, "Cidade"};
inline constexpr Campo uf{"#2", "uf", T::tcStr, 1, 2, 1, 1, "UF"};
inline constexpr Campo nome{"#2", "nome", T::tcStr, 1, 80, 1, 1, "Razão social"};
inline constexpr Campo nomefantasia{"#2", "nomefantasia", T::tcStr, 1, 40, 0, 1, "Nome fantasia"};
inline constexpr Campo inscricao{"#2", "inscricao", T::tcStr, 1, 20, 0, 1, "Inscrição municipal"};
inline constexpr Campo cpfcnpj{"#2", "cpfcnpj", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ"};
inline constexpr Campo rgie{"#2", "rgie", T::tcStr, 1, 20, 0, 1, "Inscrição estadual"};
inline constexpr Campo email{"#2", "email", T::tcStr, 1, 40, 0, 1, "E-mail"};
inline constexpr Campo ddd{"#2", "ddd", T::tcStr, 1, 2, 0, 1, "DDD"};
inline constexpr Campo fone{"#2", "fone", T::tcStr, 1, 8, 0, 1, "Telefone"};
// clang-format on
} // namespace Pessoa

// The groups: the note, its items and parties, the list the query answers with, and the RPC answer's
// element around the city's document.
namespace Grupo {
inline constexpr char nota[] = "nota", servicos[] = "servicos", servico[] = "servico", tomador[] = "tomador",
                      prestador[] = "prestador", notas[] = "notas", retorno[] = "return";
} // namespace Grupo

} // namespace talvex::nfse::campos::rlz
