#pragma once

// Enumerations shared by the whole bank-slip family. Ordinals matter: the bank-account register stores them
// as
// "<ordinal> - <name>".

enum class TRUVeResponEmissao {
    tbCliEmite,
    tbBancoEmite,
    tbBancoReemite,
    tbBancoNaoReemite,
    tbBancoPreEmite
};
enum class TRUVeCaracTitulo {
    tcSimples,
    tcVinculada,
    tcCaucionada,
    tcDescontada,
    tcVendor,
    tcDireta,
    tcSimplesRapComReg,
    tcCaucionadaRapComReg,
    tcDiretaEspecial
};
enum class TRUVePessoa { pFisica, pJuridica, pOutras, pNenhum };
// The first two values of TRUVePessoa.
enum class TRUVePessoaCedente { pFisica, pJuridica };
enum class TRUVeTipoDocumento { Tradicional = 1, Escritural = 2 };
enum class TRUVeBolLayOut {
    lPadrao,
    lCarne,
    lFatura,
    lPadraoEntrega,
    lReciboTopo,
    lPadraoEntrega2,
    lFaturaDetal,
    lTermica80mm,
    lPadraoPIX,
    lPrestaServicos,
    lCarneA5
};
enum class TRUVeAceiteTitulo { atSim, atNao };
enum class TRUVeTipoDiasIntrucao { diCorridos, diUteis };
enum class TRUVeTipoCarteira { tctSimples, tctRegistrada, tctEletronica };
enum class TRUVeCarteiraEnvio { tceCedente, tceBanco, tceBancoEmail };
enum class TRUVeCodigoDesconto { cdSemDesconto, cdValorFixo, cdPercentual };
enum class TRUVeCodigoJuros { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
enum class TRUVeCodigoMulta { cmValorFixo, cmPercentual, cmIsento };
enum class TRUVeCodigoNegativacao {
    cnNenhum,
    cnProtestarCorrido,
    cnProtestarUteis,
    cnNaoProtestar,
    cnNegativar,
    cnNaoNegativar,
    cnCancelamento,
    cnNegativarUteis
};
enum class TRUVeTipoDesconto {
    tdNaoConcederDesconto,
    tdValorFixoAteDataInformada,
    tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido,
    tdValorAntecipacaoDiaUtil,
    tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil,
    tdCancelamentoDesconto
};
enum class TTipo_Pagamento {
    tpAceita_Qualquer_Valor,
    tpAceita_Valores_entre_Minimo_Maximo,
    tpNao_Aceita_Valor_Divergente,
    tpSomente_Valor_Minimo
};
enum class TRUVeLayoutRemessa { c400, c240 };
enum class TRUVeIdentDistribuicao { tbBancoDistribui, tbClienteDistribui };
enum class TRUVeComplementoOcorrenciaOutrosDados {
    TCompDesconto,
    TCompJurosDia,
    TCompDescontoDiasAntecipacao,
    TCompDataLimiteDesconto,
    TCompCancelaProtestoAutomatico,
    TCompCarteiraCobranca,
    TCompCancelaNegativacaoAutomatica
};
enum class TRUVeIntegradoraBoleto { tibNenhum, tibKobana };
enum class TRUVeBoletoFCFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };
enum class TOperacao {
    tpInclui,
    tpAltera,
    tpBaixa,
    tpConsulta,
    tpConsultaDetalhe,
    tpPIXCriar,
    tpPIXCancelar,
    tpPIXConsultar,
    tpCancelar,
    tpTicket
};
enum class TRUVeIndicadorSituacaoBoleto { isbNenhum, isbAberto, isbBaixado, isbCancelado };
enum class TRUVeIndicadorBoletoVencido { ibvNenhum, ibvNao, ibvSim };
enum class TMetodoHTTP { htPOST, htGET, htPATCH, htPUT, htDELETE };
enum class TTipoAmbienteWS { tawsProducao, tawsHomologacao, tawsSandBox };
enum class TRUVePIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };
enum class TNivelLog { logNenhum, logSimples, logNormal, logCompleto, logParanoico };

// The collection types; each creates the class of one bank.
enum class TRUVeTipoCobranca {
    cobNenhum,
    cobBancoDoBrasil,
    cobSantander,
    cobCaixaEconomica,
    cobCaixaSicob,
    cobBradesco,
    cobItau,
    cobBancoMercantil,
    cobSicred,
    cobBancoob,
    cobBanrisul,
    cobBanestes,
    cobHSBC,
    cobBancoDoNordeste,
    cobBRB,
    cobBicBanco,
    cobBradescoSICOOB,
    cobBancoSafra,
    cobSafraBradesco,
    cobBancoCECRED,
    cobBancoDaAmazonia,
    cobBancoDoBrasilSICOOB,
    cobUniprime,
    cobUnicredRS,
    cobBanese,
    cobCrediSIS,
    cobUnicredES,
    cobBancoCresolSCRS,
    cobCitiBank,
    cobBancoABCBrasil,
    cobDaycoval,
    cobUniprimeNortePR,
    cobBancoPine,
    cobBancoPineBradesco,
    cobUnicredSC,
    cobBancoAlfa,
    cobBancoDoBrasilAPI,
    cobBancoDoBrasilWS,
    cobBancoCresol,
    cobMoneyPlus,
    cobBancoC6,
    cobBancoRendimento,
    cobBancoInter,
    cobBancoSofisaSantander,
    cobBS2,
    cobPenseBankAPI,
    cobBTGPactual,
    cobBancoOriginal,
    cobBancoVotorantim,
    cobBancoPefisa,
    cobBancoFibra,
    cobBancoSofisaItau,
    cobBancoIndustrialBrasil,
    cobBancoAthenaBradesco,
    cobBancoQITechSCD,
    cobBancoUY3,
    cobBancoBocomBBM,
    cobBancoSicoob,
    cobBancoSisprime,
    cobBancoAilos,
    cobBancoCora,
    cobBancoSulcredi,
    cobBancoCredisan,
    cobBancoSofisa,
    cobBancoVortx,
    cobBancoAsaas
};

namespace talvex::bankslip {

enum class TRUVeTipoImpressao { tipCarne, tipNormal };
constexpr int TipoCobrancaCount = 66;
} // namespace talvex::bankslip
