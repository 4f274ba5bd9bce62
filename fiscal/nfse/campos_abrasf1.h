#pragma once

// The ABRASF 1.00 layout as data: the RPS ("Rps"/"InfRps") and the NFS-e a city returns ("CompNfse"), each
// element described once (tag, type, sizes, the occurrence the official schema gives, alert id and
// description) with the occurrence the writer uses: a fixed one, or the NrOcorr setting that governs it,
// which a municipal writer changes after DefinirConfiguracao. ValorIssRetido, which may stand in two
// places, is one description written at either. The writer and the reader both take their elements from
// here; the parties and the returned groups are in campos_abrasf1_partes.h.

#include "fiscal/nfse/campos_abrasf.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"

namespace talvex::nfse {

// The occurrence settings of the ABRASF 1.00 writer: -1 never written, 0 written when it has a value, 1
// always written. Members of the writer, named as the layout's settings.
struct TOcorrenciasABRASFv1 {
    int NrOcorrNaturezaOperacao = 1, NrOcorrRegimeEspecialTributacao = 0, NrOcorrOptanteSN = 1,
        NrOcorrIncentCult = 1, NrOcorrStatus = 1, NrOcorrOutrasInformacoes = -1, NrOcorrCodigoCnae = 0,
        NrOcorrCodTribMun = 0, NrOcorrInformacoesComplemetares = -1, NrOcorrValorDeducoes = 0,
        NrOcorrValorTotalRecebido = -1, NrOcorrValorPis = 0, NrOcorrValorCofins = 0, NrOcorrValorInss = 0,
        NrOcorrValorIr = 0, NrOcorrValorCsll = 0, NrOcorrValorIss = 0, NrOcorrValorISSRetido_1 = 0,
        NrOcorrValorISSRetido_2 = -1, NrOcorrOutrasRet = 0, NrOcorrBaseCalc = 0, NrOcorrAliquota = 0,
        NrOcorrValLiq = 0, NrOcorrDescIncond = 0, NrOcorrDescCond = 0, NrOcorrInscMunTomador = 0,
        NrOcorrInscEstTomador = -1, NrOcorrComplTomador = 0, NrOcorrCodigoPaisTomador = 0,
        NrOcorrFoneTomador = 0, NrOcorrEmailTomador = 0;
    // Read by municipal writers only.
    int NrOcorrRazaoSocialInterm = 0, NrOcorrMunIncid = 0, NrOcorrRespRetencao = -1, NrOcorrIdCidade = -1;
};

namespace campos::abrasf1 {

using talvex::dfe::Campo;
using talvex::dfe::GrupoDescrito;
using T = TRUVeTipoCampo;
using Ocorrencia = int TOcorrenciasABRASFv1::*;
using O = TOcorrenciasABRASFv1;

using Elemento = ElementoAbrasf<TOcorrenciasABRASFv1>;
inline constexpr auto fixo = fixoDe<TOcorrenciasABRASFv1>;

} // namespace campos::abrasf1

} // namespace talvex::nfse

#define TALVEX_ABRASF1_GRUPO TALVEX_ABRASF_GRUPO

namespace talvex::nfse::campos::abrasf1 {

// The identification rows are those of 2.0x, every one always written here.
namespace IdentificacaoRps {
inline constexpr Elemento Numero = fixo(abrasf2::IdentificacaoRps::Numero.campo, 1);
inline constexpr Elemento Serie = fixo(abrasf2::IdentificacaoRps::Serie.campo, 1);
inline constexpr Elemento Tipo = fixo(abrasf2::IdentificacaoRps::Tipo.campo, 1);
TALVEX_ABRASF1_GRUPO("IdentificacaoRps", &Numero.campo, &Serie.campo, &Tipo.campo)
} // namespace IdentificacaoRps

namespace RpsSubstituido {
inline constexpr Elemento Numero = fixo(abrasf2::RpsSubstituido::Numero.campo, 1);
inline constexpr Elemento Serie = fixo(abrasf2::RpsSubstituido::Serie.campo, 1);
inline constexpr Elemento Tipo = fixo(abrasf2::RpsSubstituido::Tipo.campo, 1);
TALVEX_ABRASF1_GRUPO("RpsSubstituido", &Numero.campo, &Serie.campo, &Tipo.campo)
} // namespace RpsSubstituido

namespace InfRps {
// clang-format off
inline constexpr Elemento DataEmissao = fixo({"#4", "DataEmissao", T::tcDatHor, 19, 19, 1, 1, "Data e Hora de Emissão"}, 1);
inline constexpr Elemento NaturezaOperacao = por({"#5", "NaturezaOperacao", T::tcStr, 1, 3, 1, 1, "Indicador de Natureza de Operação"}, &O::NrOcorrNaturezaOperacao);
inline constexpr Elemento RegimeEspecialTributacao = por({"#6", "RegimeEspecialTributacao", T::tcStr, 1, 1, 0, 1, "Regime Especial de Tributação do ISSQN"}, &O::NrOcorrRegimeEspecialTributacao);
inline constexpr Elemento OptanteSimplesNacional = por({"#7", "OptanteSimplesNacional", T::tcStr, 1, 1, 1, 1, "Indicador do Optante pelo Simples Nacional"}, &O::NrOcorrOptanteSN);
inline constexpr Elemento IncentivadorCultural = por({"#8", "IncentivadorCultural", T::tcStr, 1, 1, 1, 1, "Indicador de Incentivador Cultural"}, &O::NrOcorrIncentCult);
inline constexpr Elemento Status = por({"#9", "Status", T::tcStr, 1, 1, 1, 1, "Indicador de Status"}, &O::NrOcorrStatus);
inline constexpr Elemento OutrasInformacoes = por({"#11", "OutrasInformacoes", T::tcStr, 1, 255, 0, 1, "Outras Informações"}, &O::NrOcorrOutrasInformacoes);
// clang-format on
TALVEX_ABRASF1_GRUPO("InfRps", &DataEmissao.campo, &NaturezaOperacao.campo, &RegimeEspecialTributacao.campo,
                     &OptanteSimplesNacional.campo, &IncentivadorCultural.campo, &Status.campo)
} // namespace InfRps

namespace Valores {
// clang-format off
inline constexpr Elemento ValorServicos = fixo({"#13", "ValorServicos", T::tcDe2, 1, 15, 1, 1, "Valor do Serviço"}, 1);
inline constexpr Elemento ValorDeducoes = por({"#14", "ValorDeducoes", T::tcDe2, 1, 15, 0, 1, "Valor das deduções para ISSQN"}, &O::NrOcorrValorDeducoes);
inline constexpr Elemento ValorTotalRecebido = por({"#14", "ValorTotalRecebido", T::tcDe2, 1, 15, 0, 1, "Valor Total Recebido"}, &O::NrOcorrValorTotalRecebido);
inline constexpr Elemento ValorPis = por({"#15", "ValorPis", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"}, &O::NrOcorrValorPis);
inline constexpr Elemento ValorCofins = por({"#16", "ValorCofins", T::tcDe2, 1, 15, 0, 1, "Valor do COFINS"}, &O::NrOcorrValorCofins);
inline constexpr Elemento ValorInss = por({"#17", "ValorInss", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"}, &O::NrOcorrValorInss);
inline constexpr Elemento ValorIr = por({"#18", "ValorIr", T::tcDe2, 1, 15, 0, 1, "Valor do IR"}, &O::NrOcorrValorIr);
inline constexpr Elemento ValorCsll = por({"#19", "ValorCsll", T::tcDe2, 1, 15, 0, 1, "Valor do CSLL"}, &O::NrOcorrValorCsll);
inline constexpr Elemento IssRetido = fixo({"#20", "IssRetido", T::tcStr, 1, 1, 1, 1, "Indicador de ISS Retido"}, 1);
inline constexpr Elemento ValorIss = por({"#21", "ValorIss", T::tcDe2, 1, 15, 0, 1, "Valor do Imposto sobre Serviço"}, &O::NrOcorrValorIss);
// One description at two places: after ValorIss, or after ValorLiquidoNfse.
inline constexpr Campo ValorIssRetido{"#22", "ValorIssRetido", T::tcDe2, 1, 15, 0, 1, "Valor Liquido da NFS-e"};
inline constexpr Elemento ValorIssRetido_1 = por(ValorIssRetido, &O::NrOcorrValorISSRetido_1);
inline constexpr Elemento ValorIssRetido_2 = por(ValorIssRetido, &O::NrOcorrValorISSRetido_2);
inline constexpr Elemento OutrasRetencoes = por({"#23", "OutrasRetencoes", T::tcDe2, 1, 15, 0, 1, "Valor de Outras Retenções"}, &O::NrOcorrOutrasRet);
inline constexpr Elemento BaseCalculo = por({"#24", "BaseCalculo", T::tcDe2, 1, 15, 0, 1, "Valor da Base de Cálculo do ISSQN"}, &O::NrOcorrBaseCalc);
inline constexpr Elemento Aliquota = por({"#25", "Aliquota", T::tcDe4, 1, 5, 0, 1, "Alíquota"}, &O::NrOcorrAliquota);
inline constexpr Elemento ValorLiquidoNfse = por({"#26", "ValorLiquidoNfse", T::tcDe2, 1, 15, 0, 1, "Valor Liquido da NFS-e"}, &O::NrOcorrValLiq);
inline constexpr Elemento DescontoIncondicionado = por({"#27", "DescontoIncondicionado", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Incondicionado"}, &O::NrOcorrDescIncond);
inline constexpr Elemento DescontoCondicionado = por({"#28", "DescontoCondicionado", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Condicionado"}, &O::NrOcorrDescCond);
// clang-format on
TALVEX_ABRASF1_GRUPO("Valores", &ValorServicos.campo, &ValorDeducoes.campo, &ValorPis.campo,
                     &ValorCofins.campo, &ValorInss.campo, &ValorIr.campo, &ValorCsll.campo, &IssRetido.campo,
                     &ValorIss.campo, &ValorIssRetido, &OutrasRetencoes.campo, &BaseCalculo.campo,
                     &Aliquota.campo, &ValorLiquidoNfse.campo, &DescontoIncondicionado.campo,
                     &DescontoCondicionado.campo)
} // namespace Valores

namespace Servico {
// clang-format off
inline constexpr Campo ItemListaServico{"#29", "ItemListaServico", T::tcStr, 1, 5, 1, 1, "Código do Item da Lista Prestação de Serviços"};
inline constexpr Elemento CodigoCnae = por({"#30", "CodigoCnae", T::tcStr, 1, 7, 0, 1, "Classificação Nacional de Atividades Econômicas"}, &O::NrOcorrCodigoCnae);
inline constexpr Elemento CodigoTributacaoMunicipio = por({"#31", "CodigoTributacaoMunicipio", T::tcStr, 1, 20, 0, 1, "Codigo de tributação pelo ISSQN do municipio"}, &O::NrOcorrCodTribMun);
inline constexpr Elemento Discriminacao = fixo({"#32", "Discriminacao", T::tcStr, 1, 2000, 1, 1, "Discriminação do Serviço"}, 1);
inline constexpr Elemento InformacoesComplementares = por({"#", "InformacoesComplementares", T::tcStr, 1, 255, 0, 1, ""}, &O::NrOcorrInformacoesComplemetares);
inline constexpr Elemento CodigoMunicipio = fixo({"#33", "CodigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código IBGE do município"}, 1);
// clang-format on
TALVEX_ABRASF1_GRUPO("Servico", &ItemListaServico, &CodigoCnae.campo, &CodigoTributacaoMunicipio.campo,
                     &Discriminacao.campo, &CodigoMunicipio.campo)
} // namespace Servico

} // namespace talvex::nfse::campos::abrasf1
