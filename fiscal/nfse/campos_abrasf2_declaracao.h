#pragma once

// The ABRASF 2.0x InfDeclaracaoPrestacaoServico: the declaration's own elements around its groups.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2::InfDeclaracaoPrestacaoServico {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento Id = por({"#4", "Id", T::tcStr, 1, 15, 0, 1, ""}, &O::NrOcorrID);
inline constexpr Elemento Competencia = por({"#4", "Competencia", T::tcDat, 10, 10, 1, 1, ""}, &O::NrOcorrCompetencia);
inline constexpr Elemento RegimeEspecialTributacao = por({"#6", "RegimeEspecialTributacao", T::tcStr, 1, 2, 0, 1, "Regime Especial de Tributação do ISSQN"}, &O::NrOcorrRegimeEspecialTributacao);
inline constexpr Elemento NaturezaOperacao = por({"#7", "NaturezaOperacao", T::tcStr, 1, 3, 0, 1, "Indicador de Natureza de Operação"}, &O::NrOcorrNaturezaOperacao);
inline constexpr Elemento OptanteSimplesNacional = por({"#7", "OptanteSimplesNacional", T::tcStr, 1, 1, 1, 1, "Indicador do Optante pelo Simples Nacional"}, &O::NrOcorrOptanteSimplesNacional);
inline constexpr Elemento IncentivoFiscal = por({"#8", "IncentivoFiscal", T::tcStr, 1, 1, 1, 1, "Indicador de Incentivador Cultural"}, &O::NrOcorrIncentCultural);
inline constexpr Elemento PercentualCargaTributaria = por({"#9", "PercentualCargaTributaria", T::tcStr, 1, 5, 0, 1, ""}, &O::NrOcorrPercCargaTrib);
inline constexpr Elemento ValorCargaTributaria = por({"#9", "ValorCargaTributaria", T::tcStr, 1, 15, 0, 1, ""}, &O::NrOcorrValorCargaTrib);
inline constexpr Elemento PercentualCargaTributariaMunicipal = por({"#9", "PercentualCargaTributariaMunicipal", T::tcStr, 1, 5, 0, 1, ""}, &O::NrOcorrPercCargaTribMun);
inline constexpr Elemento ValorCargaTributariaMunicipal = por({"#9", "ValorCargaTributariaMunicipal", T::tcStr, 1, 15, 0, 1, ""}, &O::NrOcorrValorCargaTribMun);
inline constexpr Elemento PercentualCargaTributariaEstadual = por({"#9", "PercentualCargaTributariaEstadual", T::tcStr, 1, 5, 0, 1, ""}, &O::NrOcorrPercCargaTribEst);
inline constexpr Elemento ValorCargaTributariaEstadual = por({"#9", "ValorCargaTributariaEstadual", T::tcStr, 1, 15, 0, 1, ""}, &O::NrOcorrValorCargaTribEst);
inline constexpr Elemento OutrasInformacoes = por({"#9", "OutrasInformacoes", T::tcStr, 0, 255, 0, 1, "Outras Informações"}, &O::NrOcorrOutrasInformacoes);
inline constexpr Elemento InformacoesComplementares = por({"#9", "InformacoesComplementares", T::tcStr, 1, 2000, 0, 1, ""}, &O::NrOcorrInformacoesComplemetares);
inline constexpr Elemento TipoNota = por({"#9", "TipoNota", T::tcInt, 1, 3, 0, 1, ""}, &O::NrOcorrTipoNota);
inline constexpr Elemento SiglaUF = por({"#9", "SiglaUF", T::tcStr, 2, 2, 0, 1, ""}, &O::NrOcorrSiglaUF);
inline constexpr Elemento IdCidade = por({"#9", "IdCidade", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"}, &O::NrOcorrIdCidade);
inline constexpr Elemento EspecieDocumento = por({"#9", "EspecieDocumento", T::tcInt, 1, 3, 0, 1, ""}, &O::NrOcorrEspDoc);
inline constexpr Elemento SerieTalonario = por({"#9", "SerieTalonario", T::tcInt, 1, 3, 0, 1, ""}, &O::NrOcorrSerieTal);
inline constexpr Elemento FormaPagamento = por({"#9", "FormaPagamento", T::tcInt, 1, 3, 0, 1, ""}, &O::NrOcorrFormaPag);
inline constexpr Elemento NumeroParcelas = por({"#9", "NumeroParcelas", T::tcInt, 1, 3, 0, 1, ""}, &O::NrOcorrNumParcelas);
inline constexpr Elemento Producao = por({"#9", "Producao", T::tcStr, 1, 1, 0, 1, "Identificação do Ambiente"}, &O::NrOcorrProducao);
inline constexpr Elemento DataPagamento = por({"#9", "DataPagamento", T::tcDat, 10, 10, 0, 1, ""}, &O::NrOcorrDataPagamento);
// clang-format on
TALVEX_ABRASF2_GRUPO("InfDeclaracaoPrestacaoServico", &Competencia.campo, &RegimeEspecialTributacao.campo,
                     &OptanteSimplesNacional.campo, &IncentivoFiscal.campo, &InformacoesComplementares.campo)
} // namespace talvex::nfse::campos::abrasf2::InfDeclaracaoPrestacaoServico
