#pragma once

// Smart4's RPS: the flat upper-case "NOTA" element with its "TOMADOR", "IMPOSTOS" and "SERVICOS" groups, each
// element described once for the writer and the reader. Dates are dd/mm/yyyy, times hh:mm:ss. The notes the
// city returns are read with the AssessorPublico description, which is the same document.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::smart4 {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// "NOTA", in the order written; its own groups (the message's, the batch's and the items' are
// AssessorPublico's) first.
namespace Rps {
inline constexpr const char *kTomador = "TOMADOR", *kImpostos = "IMPOSTOS";
// clang-format off
inline constexpr Campo RPS{"#1", "RPS", T::tcStr, 1, 15, 1, 1, "Número do RPS"};
inline constexpr Campo LOTE{"#1", "LOTE", T::tcStr, 1, 15, 1, 1, "Número do lote"};
inline constexpr Campo DATAEMISSAO{"#1", "DATAEMISSAO", T::tcDatVcto, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo HORAEMISSAO{"#1", "HORAEMISSAO", T::tcHor, 1, 10, 1, 1, "Hora de emissão"};
inline constexpr Campo LOCAL{"#1", "LOCAL", T::tcStr, 1, 1, 1, 1, "Local da prestação"};
inline constexpr Campo UFFORA{"#1", "UFFORA", T::tcStr, 1, 2, 1, 1, "UF da prestação fora do município"};
inline constexpr Campo MUNICIPIOFORA{"#1", "MUNICIPIOFORA", T::tcStr, 1, 7, 1, 1, "Município da prestação fora do município"};
inline constexpr Campo SITUACAO{"#1", "SITUACAO", T::tcInt, 1, 4, 1, 1, "Situação"};
inline constexpr Campo RETIDO{"#1", "RETIDO", T::tcStr, 1, 1, 1, 1, "ISS retido"};
inline constexpr Campo ATIVIDADE{"#1", "ATIVIDADE", T::tcStr, 1, 10, 1, 1, "Atividade"};
inline constexpr Campo ALIQUOTAAPLICADA{"#1", "ALIQUOTAAPLICADA", T::tcDe2, 1, 5, 1, 1, "Alíquota aplicada"};
inline constexpr Campo DEDUCAO{"#1", "DEDUCAO", T::tcDe2, 1, 15, 1, 1, "Valor das deduções"};
inline constexpr Campo IMPOSTO{"#1", "IMPOSTO", T::tcDe2, 1, 15, 1, 1, "Valor de outras retenções"};
inline constexpr Campo RETENCAO{"#1", "RETENCAO", T::tcDe2, 1, 15, 1, 1, "Valor do ISS retido"};
inline constexpr Campo OBSERVACAO{"#1", "OBSERVACAO", T::tcStr, 1, 1000, 0, 1, "Discriminação"};
inline constexpr Campo DEDMATERIAIS{"#1", "DEDMATERIAIS", T::tcStr, 1, 1, 1, 1, "Dedução de materiais"};
// Under "TOMADOR".
inline constexpr Campo NATUREZA{"#1", "NATUREZA", T::tcStr, 1, 1, 1, 1, "Natureza do tomador"};
inline constexpr Campo CPFCNPJ{"#1", "CPFCNPJ", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo NOMERAZAO{"#1", "NOMERAZAO", T::tcStr, 1, 60, 1, 1, "Razão social do tomador"};
inline constexpr Campo NOMEFANTASIA{"#1", "NOMEFANTASIA", T::tcStr, 1, 60, 0, 1, "Nome fantasia do tomador"};
inline constexpr Campo MUNICIPIO{"#1", "MUNICIPIO", T::tcStr, 1, 7, 1, 1, "Município do tomador"};
inline constexpr Campo BAIRRO{"#1", "BAIRRO", T::tcStr, 1, 60, 1, 1, "Bairro do tomador"};
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 1, 10, 1, 1, "CEP do tomador"};
inline constexpr Campo PREFIXO{"#1", "PREFIXO", T::tcStr, 1, 10, 1, 1, "Tipo do logradouro do tomador"};
inline constexpr Campo LOGRADOURO{"#1", "LOGRADOURO", T::tcStr, 1, 60, 1, 1, "Logradouro do tomador"};
inline constexpr Campo COMPLEMENTO{"#1", "COMPLEMENTO", T::tcStr, 1, 60, 1, 1, "Complemento do tomador"};
inline constexpr Campo NUMERO{"#1", "NUMERO", T::tcStr, 1, 10, 1, 1, "Número do endereço do tomador"};
inline constexpr Campo DENTROPAIS{"#1", "DENTROPAIS", T::tcStr, 1, 1, 1, 1, "Dentro do país"};
// Under "IMPOSTOS".
inline constexpr Campo RESPONSAVELIMPOSTO{"#1", "RESPONSAVELIMPOSTO", T::tcStr, 1, 1, 1, 1, "Responsável pelo imposto"};
inline constexpr Campo PIS{"#1", "PIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo COFINS{"#1", "COFINS", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo INSS{"#1", "INSS", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo IR{"#1", "IR", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo CSLL{"#1", "CSLL", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo OUTRASRETENCOES{"#1", "OUTRASRETENCOES", T::tcDe2, 1, 15, 1, 1, "Outras retenções"};
// Under "SERVICOS", at most ten times.
inline constexpr Campo SERVICO{"#54", "SERVICO", T::tcStr, 0, 0, 1, 10, "Serviço"};
inline constexpr Campo SERVDESCRICAO{"#1", "SERVDESCRICAO", T::tcStr, 1, 60, 1, 1, "Descrição do serviço"};
inline constexpr Campo SERVVALORUNIT{"#1", "SERVVALORUNIT", T::tcDe2, 1, 15, 1, 1, "Valor unitário"};
inline constexpr Campo SERVQUANTIDADE{"#1", "SERVQUANTIDADE", T::tcDe2, 1, 10, 1, 1, "Quantidade"};
// clang-format on
} // namespace Rps

// What only the city's note carries beside AssessorPublico's: the provider's registration.
namespace Nfse {
// clang-format off
inline constexpr Campo PRESTCODMOBILIARIO{"#2", "PRESTCODMOBILIARIO", T::tcStr, 1, 20, 0, 1, "Cadastro mobiliário do prestador"};
// clang-format on
} // namespace Nfse

} // namespace talvex::nfse::campos::smart4
