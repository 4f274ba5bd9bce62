#pragma once

// The ABRASF 2.0x layout as data: every element of the RPS and of the returned NFS-e is described once (tag,
// type, sizes, the occurrence the official schema gives, alert id and description) together with the
// occurrence the writer uses: a fixed one, or the NrOcorr setting that governs it, which a municipal writer
// changes after DefinirConfiguracao. An element with two possible positions (the _1/_2 settings) is one
// description written at either position. The groups are one file each (campos_abrasf2_*.h).

#include "fiscal/nfse/campos_abrasf.h"

namespace talvex::nfse {

// The occurrence settings of the ABRASF 2.0x writer: -1 never written, 0 written when it has a value, 1
// always written. Members of the writer, named as the layout's settings.
struct TOcorrenciasABRASFv2 {
    int NrOcorrIssRetido = 0, NrOcorrOptanteSimplesNacional = 0, NrOcorrIncentCultural = 0,
        NrOcorrCompetencia = 0, NrOcorrSerieRPS = 0, NrOcorrTipoRPS = 0, NrOcorrDiscriminacao_1 = 0,
        NrOcorrExigibilidadeISS = 0, NrOcorrCodigoMunic_1 = 0;
    int NrOcorrRazaoSocialInterm = 0, NrOcorrValorDeducoes = 0, NrOcorrRegimeEspecialTributacao = 0,
        NrOcorrValorIss = 0, NrOcorrAliquota = 0, NrOcorrDescIncond = 0, NrOcorrDescCond = 0,
        NrOcorrMunIncid = 0, NrOcorrInscEstInter = 0, NrOcorrOutrasRet = 0, NrOcorrCodigoCNAE = 0,
        NrOcorrEndereco = 0, NrOcorrCodigoPaisTomador = 0, NrOcorrUFTomador = 0, NrOcorrCepTomador = 0,
        NrOcorrCodTribMun_1 = 0, NrOcorrNumProcesso = 0, NrOcorrInscMunTomador = 0,
        NrOcorrCodigoPaisServico = 0, NrOcorrRespRetencao = 0, NrOcorrValorInss = 0, NrOcorrCodigoNBS = 0,
        NrOcorrComplTomador = 0, NrOcorrFoneTomador = 0, NrOcorrEmailTomador = 0, NrOcorrValorPis = 0,
        NrOcorrValorCofins = 0, NrOcorrValorIr = 0, NrOcorrValorCsll = 0;
    int NrOcorrCodTribMun_2 = 0, NrOcorrDiscriminacao_2 = 0, NrOcorrNaturezaOperacao = 0, NrOcorrIdCidade = 0,
        NrOcorrValorTotalRecebido = 0, NrOcorrInscEstTomador_1 = 0, NrOcorrInscEstTomador_2 = 0,
        NrOcorrOutrasInformacoes = 0, NrOcorrOutrasInformacoes_2 = 0, NrOcorrTipoNota = 0, NrOcorrSiglaUF = 0,
        NrOcorrEspDoc = 0, NrOcorrSerieTal = 0, NrOcorrFormaPag = 0, NrOcorrNumParcelas = 0,
        NrOcorrBaseCalcCRS = 0, NrOcorrIrrfInd = 0, NrOcorrRazaoSocialPrest = 0, NrOcorrPercCargaTrib = 0,
        NrOcorrValorCargaTrib = 0, NrOcorrPercCargaTribMun = 0, NrOcorrValorCargaTribMun = 0,
        NrOcorrPercCargaTribEst = 0, NrOcorrValorCargaTribEst = 0, NrOcorrInformacoesComplemetares = 0,
        NrOcorrValTotTrib = 0, NrOcorrTipoLogradouro = 0, NrOcorrLogradouro = 0, NrOcorrDDD = 0,
        NrOcorrTipoTelefone = 0, NrOcorrProducao = 0, NrOcorrAtualizaTomador = 0, NrOcorrCepTomador_2 = 0,
        NrOcorrTomadorExterior = 0, NrOcorrCodigoMunic_2 = 0, NrOcorrCodigoMunicInterm = 0, NrOcorrID = 0,
        NrOcorrToken = 0, NrOcorrSenha = 0, NrOcorrFraseSecreta = 0, NrOcorrAliquotaPis = 0,
        NrOcorrRetidoPis = 0, NrOcorrAliquotaCofins = 0, NrOcorrRetidoCofins = 0, NrOcorrAliquotaInss = 0,
        NrOcorrRetidoInss = 0, NrOcorrAliquotaIr = 0, NrOcorrRetidoIr = 0, NrOcorrAliquotaCsll = 0,
        NrOcorrAliquotaCpp = 0, NrOcorrRetidoCsll = 0, NrOcorrRetidoCpp = 0, NrOcorrValorTTS = 0,
        NrOcorrQuantDiarias = 0, NrOcorrDataPagamento = 0, NrOcorrValorCpp = 0, NrOcorrInfAdicional = 0;
};

namespace campos::abrasf2 {

using talvex::dfe::Campo;
using talvex::dfe::GrupoDescrito;
using T = TRUVeTipoCampo;
using Ocorrencia = int TOcorrenciasABRASFv2::*;

using Elemento = ElementoAbrasf<TOcorrenciasABRASFv2>;
inline constexpr auto fixo = fixoDe<TOcorrenciasABRASFv2>;

} // namespace campos::abrasf2

} // namespace talvex::nfse

#define TALVEX_ABRASF2_GRUPO TALVEX_ABRASF_GRUPO
