#pragma once

// The ABRASF 2.0x Servico: what the service is, where it is taxed and how the ISS is due. Discriminacao,
// CodigoMunicipio and CodigoTributacaoMunicipio each have two positions, chosen by their _1/_2 settings.

#include "fiscal/nfse/campos_abrasf2.h"

namespace talvex::nfse::campos::abrasf2::Servico {
using O = TOcorrenciasABRASFv2;
// clang-format off
inline constexpr Elemento IssRetido = por({"#20", "IssRetido", T::tcStr, 1, 1, 1, 1, "Indicador de ISS Retido"}, &O::NrOcorrIssRetido);
inline constexpr Elemento ResponsavelRetencao = por({"#21", "ResponsavelRetencao", T::tcStr, 1, 1, 0, 1, "Indicador de Responsável pela Retenção"}, &O::NrOcorrRespRetencao);
// Its occurrence is the writer base's NrOcorrItemListaServico.
inline constexpr Elemento ItemListaServico = fixo({"#29", "ItemListaServico", T::tcStr, 1, 8, 1, 1, "Código do Item da Lista Prestação de Serviços"}, 1);
inline constexpr Elemento CodigoCnae = por({"#30", "CodigoCnae", T::tcStr, 1, 9, 0, 1, "Classificação Nacional de Atividades Econômicas"}, &O::NrOcorrCodigoCNAE);
inline constexpr Campo CodigoTributacaoMunicipio{"#31", "CodigoTributacaoMunicipio", T::tcStr, 1, 20, 0, 1, "Codigo de tributação pelo ISSQN do municipio"};
inline constexpr Elemento CodigoTributacaoMunicipio_1 = por(CodigoTributacaoMunicipio, &O::NrOcorrCodTribMun_1);
inline constexpr Elemento CodigoTributacaoMunicipio_2 = por(CodigoTributacaoMunicipio, &O::NrOcorrCodTribMun_2);
inline constexpr Campo Discriminacao{"#32", "Discriminacao", T::tcStr, 1, 2000, 1, 1, "Discriminação do Serviço"};
inline constexpr Elemento Discriminacao_1 = por(Discriminacao, &O::NrOcorrDiscriminacao_1);
inline constexpr Elemento Discriminacao_2 = por(Discriminacao.comId("#33"), &O::NrOcorrDiscriminacao_2);
inline constexpr Campo CodigoMunicipio{"#33", "CodigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código IBGE do município"};
inline constexpr Elemento CodigoMunicipio_1 = por(CodigoMunicipio, &O::NrOcorrCodigoMunic_1);
inline constexpr Elemento CodigoMunicipio_2 = por(CodigoMunicipio.comId("#34"), &O::NrOcorrCodigoMunic_2);
inline constexpr Elemento CodigoServicoNacional = fixo({"#31", "CodigoServicoNacional", T::tcStr, 1, 20, 0, 1, ""}, 0);
inline constexpr Elemento CodigoNbs = por({"#32", "CodigoNbs", T::tcStr, 1, 9, 0, 1, ""}, &O::NrOcorrCodigoNBS);
inline constexpr Elemento CodigoPais = por({"#35", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código do País"}, &O::NrOcorrCodigoPaisServico);
// Its sizes are the writer base's NrMinExigISS and NrMaxExigISS.
inline constexpr Elemento ExigibilidadeISS = por({"#36", "ExigibilidadeISS", T::tcInt, 1, 1, 1, 1, "Indicador da Exigibilidade do ISS"}, &O::NrOcorrExigibilidadeISS);
inline constexpr Elemento OutrasInformacoes = por({"#9", "OutrasInformacoes", T::tcStr, 0, 255, 0, 1, "Outras Informações"}, &O::NrOcorrOutrasInformacoes_2);
inline constexpr Elemento MunicipioIncidencia = por({"#37", "MunicipioIncidencia", T::tcInt, 7, 7, 0, 1, "Municipio de Incidencia"}, &O::NrOcorrMunIncid);
inline constexpr Elemento NumeroProcesso = por({"#38", "NumeroProcesso", T::tcStr, 1, 30, 0, 1, "Número do Processo"}, &O::NrOcorrNumProcesso);
// Written by the cities whose Servico order names it (the writer's OrdemServico), always, as a number.
inline constexpr Elemento IdentifNaoExigibilidade = fixo({"#36a", "IdentifNaoExigibilidade", T::tcInt, 1, 4, 1, 1, "Identificação da não exigibilidade"}, 1);
inline constexpr Elemento InfAdicional = por({"#39", "InfAdicional", T::tcStr, 1, 255, 0, 1, "Informação Adicional"}, &O::NrOcorrInfAdicional);
// clang-format on
TALVEX_ABRASF2_GRUPO("Servico", &IssRetido.campo, &ResponsavelRetencao.campo, &ItemListaServico.campo,
                     &CodigoCnae.campo, &CodigoTributacaoMunicipio, &CodigoNbs.campo, &Discriminacao,
                     &CodigoMunicipio, &CodigoPais.campo, &ExigibilidadeISS.campo, &MunicipioIncidencia.campo,
                     &NumeroProcesso.campo)
} // namespace talvex::nfse::campos::abrasf2::Servico
