#pragma once

// Simple's "Nota" record, each element described once for its writer and reader: what the issuer sends and
// what the city returns have the same form (the city fills "sRetorno", "iNota" and "sCodigoVerificador"),
// with the taker under "tTomador" and one "Itens" per service item under "tItens". No element has a
// namespace.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::simple {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
inline constexpr Campo sRetorno{"#1", "sRetorno", T::tcStr, 1, 2000, 1, 1, "Retorno"};
// The cancellation's answer (read only): its header and verdict.
inline constexpr Campo Cabecalho{"#", "Cabecalho", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Sucesso{"#4", "Sucesso", T::tcStr, 1, 1, 0, 1, "Sucesso"};
inline constexpr Campo sContribuinte{"#1", "sContribuinte", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo iRecibo{"#1", "iRecibo", T::tcInt, 1, 8, 1, 1, "Número do RPS"};
inline constexpr Campo dDataRecibo{"#1", "dDataRecibo", T::tcDat, 1, 10, 1, 1, "Data do RPS"};
inline constexpr Campo iNota{"#1", "iNota", T::tcInt, 1, 8, 1, 1, "Número da NFS-e"};
inline constexpr Campo sSerie{"#1", "sSerie", T::tcStr, 1, 2, 1, 1, "Série"};
inline constexpr Campo dDataEmissao{"#1", "dDataEmissao", T::tcDat, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo sCodigoVerificador{"#1", "sCodigoVerificador", T::tcStr, 1, 2000, 1, 1, "Código de verificação"};
inline constexpr Campo sSituacao{"#1", "sSituacao", T::tcStr, 1, 1, 1, 1, "Situação"};
inline constexpr Campo sSt{"#1", "sSt", T::tcStr, 1, 1, 1, 1, "Substituição tributária"};
inline constexpr Campo sTributacao{"#1", "sTributacao", T::tcStr, 1, 1, 1, 1, "Tributação"};
inline constexpr Campo nValorTotal{"#1", "nValorTotal", T::tcDe2, 1, 15, 1, 1, "Valor total"};
inline constexpr Campo nValorIss{"#1", "nValorIss", T::tcDe2, 1, 15, 1, 1, "Valor do ISS"};
inline constexpr Campo nValorBaseCalculo{"#1", "nValorBaseCalculo", T::tcDe2, 1, 15, 1, 1, "Base de cálculo"};
inline constexpr Campo iLinhas{"#1", "iLinhas", T::tcInt, 2, 2, 1, 1, "Quantidade de itens"};
inline constexpr Campo nIrAliquota{"#1", "nIrAliquota", T::tcDe2, 1, 15, 1, 1, "Alíquota do IR"};
inline constexpr Campo nIrValor{"#1", "nIrValor", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo nPisPasep{"#1", "nPisPasep", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo nCofins{"#1", "nCofins", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo nInss{"#1", "nInss", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo nCsll{"#1", "nCsll", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
// The observations in ten pieces of 100 characters.
inline constexpr Campo sObservacao[] = {
    {"#1", "sObservacao1", T::tcStr, 1, 100, 1, 1, "Observação"}, {"#1", "sObservacao2", T::tcStr, 1, 100, 1, 1, "Observação"},
    {"#1", "sObservacao3", T::tcStr, 1, 100, 1, 1, "Observação"}, {"#1", "sObservacao4", T::tcStr, 1, 100, 1, 1, "Observação"},
    {"#1", "sObservacao5", T::tcStr, 1, 100, 1, 1, "Observação"}, {"#1", "sObservacao6", T::tcStr, 1, 100, 1, 1, "Observação"},
    {"#1", "sObservacao7", T::tcStr, 1, 100, 1, 1, "Observação"}, {"#1", "sObservacao8", T::tcStr, 1, 100, 1, 1, "Observação"},
    {"#1", "sObservacao9", T::tcStr, 1, 100, 1, 1, "Observação"}, {"#1", "sObservacao10", T::tcStr, 1, 100, 1, 1, "Observação"},
};
inline constexpr int kPecasObservacao = int(sizeof(sObservacao) / sizeof(sObservacao[0]));
inline constexpr int kPecaObservacao = 100;

// Under "tTomador".
inline constexpr Campo sCPFTomador{"#1", "sCPFTomador", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo sNomeTomador{"#2", "sNomeTomador", T::tcStr, 1, 60, 0, 1, "Nome do tomador"};
inline constexpr Campo sCidadeTomador{"#2", "sCidadeTomador", T::tcStr, 1, 70, 0, 1, "Cidade do tomador"};
inline constexpr Campo sEnderecoTomador{"#2", "sEnderecoTomador", T::tcStr, 1, 80, 0, 1, "Endereço do tomador"};
inline constexpr Campo sEmailTomador{"#2", "sEmailTomador", T::tcStr, 1, 50, 0, 1, "E-mail do tomador"};
inline constexpr Campo sUfTomador{"#2", "sUfTomador", T::tcStr, 1, 2, 0, 1, "UF do tomador"};
inline constexpr Campo sTipoTomador{"#2", "sTipoTomador", T::tcStr, 1, 1, 0, 1, "Tomador estrangeiro"};

// Under "tItens"/"Itens".
inline constexpr Campo iSequencia{"#55", "iSequencia", T::tcInt, 1, 2, 1, 1, "Sequência do item"};
inline constexpr Campo iServico{"#55", "iServico", T::tcStr, 1, 6, 1, 1, "Item da lista de serviços"};
inline constexpr Campo sCNAE{"#55", "sCNAE", T::tcStr, 1, 9, 1, 1, "CNAE"};
inline constexpr Campo nValorServico{"#57", "nValorServico", T::tcDe2, 1, 15, 1, 1, "Valor da Parcela"};
inline constexpr Campo sDescricao{"#55", "sDescricao", T::tcStr, 1, 140, 1, 1, "Descrição do item"};
inline constexpr Campo nAliquota{"#57", "nAliquota", T::tcDe2, 1, 15, 1, 1, "Valor da Parcela"};
inline constexpr Campo nValorIssItem{"#57", "nValorIss", T::tcDe2, 1, 15, 1, 1, "Valor da Parcela"};
inline constexpr Campo nValorTotalItem{"#57", "nValorTotal", T::tcDe2, 1, 15, 1, 1, "Valor da Parcela"};
inline constexpr int kMaximoItens = 99;

// The groups, by element name: the note's and the requests' wrappers.
namespace Grupo {
inline constexpr Campo Nota{"#", "Nota", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tTomador{"#", "tTomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tItens{"#", "tItens", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Itens{"#", "Itens", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tNota{"#", "tNota", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tCancelamentoNota{"#", "tCancelamentoNota", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo CancelamentoNota{"#", "CancelamentoNota", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo

// The requests' own elements: the login, the queries' keys and the cancellation (whose "sRetornoCanc" the
// answer fills); sizes of ours.
namespace Pedido {
inline constexpr Campo iCMC{"#3", "iCMC", T::tcStr, 1, 15, 1, 1, "Inscrição municipal"};
inline constexpr Campo sLogin{"#3", "sLogin", T::tcStr, 1, 50, 1, 1, "Usuário"};
inline constexpr Campo sSenha{"#3", "sSenha", T::tcStr, 1, 50, 1, 1, "Senha"};
inline constexpr Campo iRPS{"#3", "iRPS", T::tcStr, 1, 8, 1, 1, "Número do RPS"};
inline constexpr Campo sCPFCNPJ{"#3", "sCPFCNPJ", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo dDataInicial{"#3", "dDataInicial", T::tcStr, 10, 10, 1, 1, "Data inicial"};
inline constexpr Campo dDataFinal{"#3", "dDataFinal", T::tcStr, 10, 10, 1, 1, "Data final"};
inline constexpr Campo sRetornoCanc{"#3", "sRetornoCanc", T::tcStr, 0, 500, 1, 1, "Retorno do cancelamento"};
inline constexpr Campo sContribuinteCanc{"#3", "sContribuinteCanc", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo iNotaCanc{"#3", "iNotaCanc", T::tcStr, 1, 8, 1, 1, "Número da NFS-e"};
inline constexpr Campo sSerieCanc{"#3", "sSerieCanc", T::tcStr, 1, 5, 1, 1, "Série da NFS-e"};
inline constexpr Campo dDataCancelamento{"#3", "dDataCancelamento", T::tcStr, 10, 10, 1, 1, "Data do cancelamento"};
inline constexpr Campo sMotivoCanc{"#3", "sMotivoCanc", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
} // namespace Pedido

// clang-format on

} // namespace talvex::nfse::campos::simple
