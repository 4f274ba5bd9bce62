#pragma once

// Codes of the national layout (DPS and national NFS-e), the tax-reform group and the national events.

#include <QString>

namespace RUVeNFSeXConversao {

enum class TtpEmit { tePrestador, teTomador, teIntermediario };
enum class TOptanteSN { osnNaoOptante, osnOptanteMEI, osnOptanteMEEPP };
enum class TRegimeApuracaoSN { raFederaisMunicipalpeloSN, raFederaisSN, raFederaisMunicipalforaSN };
enum class TcMotivo { cmDesenquadramento, cmEnquadramento, cmInclusao, cmExclusao, cmRejeicao, cmOutros };
enum class TmdPrestacao {
    mpDesconhecido,
    mpTransfronteirico,
    mpConsumoBrasil,
    mpMovimentoTempPessoasFisicas,
    mpConsumoExterior,
    mpNenhum
};
enum class TvincPrest {
    vpSemVinculo,
    vpControlada,
    vpControladora,
    vpColigada,
    vpMatriz,
    vpFilial,
    vpOutro,
    vpDesconhecido
};
enum class TmecAFComexP {
    mapsDesconhecido,
    mapsNenhum,
    mapsACC,
    mapsACE,
    mapsBNDESPos,
    mapsBNDESPre,
    mapsFGE,
    mapsPROEXEqual,
    mapsPROEXFinanc
};
enum class TmecAFComexT {
    matsDesconhecido,
    matsNenhum,
    matsAdmPublica,
    matsAlugueis,
    matsArredondamento,
    matsComissao,
    matsDespesas,
    matsEventosFIFASubsidiaria,
    matsEventosFIFA,
    matsFretes,
    matsMaterialAeronautico,
    matsPromocaoBens,
    matsPromocaoTuristicos,
    matsPromocaoBrasilExt,
    matsPromocaoServicoExt,
    matsRECINE,
    matsRECOPA,
    matsPatentes,
    matsREICOMP,
    matsREIDI,
    matsREPENEC,
    matsREPES,
    matsRETAERO,
    matsRETID,
    matsRoyalties,
    matsServicosAvaliacao,
    matsZPE
};
enum class TMovTempBens { mtDesconhecido, mtNao, mtVincDeclImport, mtVincDeclExport };
enum class Tcateg { cLocacao, cSubLocacao, cArrendamento, cDireitoPassagem, cPermissao };
enum class Tobjeto { oFerrovia, oRodovia, oPostes, oCabos, oDutos, oCondutos };
enum class TcategVeic {
    cvDesconhecido,
    cvAutomovel,
    cvCaminhao,
    cvAutomovelComSemiReboque,
    cvCaminhaoComSemiReboque,
    cvAutomovelComReboque,
    cvCaminhaoComReboque,
    cvCaminhaoTratorComSemiReboque,
    cvMotocicleta,
    cvVeiculoEspecial,
    cvVeiculoIsento
};
enum class Trodagem { trSimples, trDupla };
enum class TtribISSQN { tiOperacaoTributavel, tiImunidade, tiExportacao, tiNaoIncidencia };
enum class TtpImunidade {
    timNenhum,
    timImunidade,
    timPatrimonio,
    timTemplos,
    timPatrimonioPartidos,
    timLivros,
    timFonogramas
};
enum class TtpRetISSQN { trNaoRetido, trRetidoPeloTomador, trRetidoPeloIntermediario };
enum class TtpBM { tbIsencao, tbReducaoBCperc, tbReducaoBCvalor, tbAliquota };
enum class TtpSusp { tsNenhum, tsDecisaoJudicial, tsProcessoAdm };
enum class TCST {
    cstVazio,
    cst00,
    cst01,
    cst02,
    cst03,
    cst04,
    cst05,
    cst06,
    cst07,
    cst08,
    cst09,
    cst49,
    cst50,
    cst51,
    cst52,
    cst53,
    cst54,
    cst55,
    cst56,
    cst60,
    cst61,
    cst62,
    cst63,
    cst64,
    cst65,
    cst66,
    cst67,
    cst70,
    cst71,
    cst72,
    cst73,
    cst74,
    cst75,
    cst98,
    cst99
};
enum class TCSTPis {
    cstPisVazio,
    cstPis00,
    cstPis01,
    cstPis02,
    cstPis03,
    cstPis04,
    cstPis05,
    cstPis06,
    cstPis07,
    cstPis08,
    cstPis09
};
enum class TtpRetPisCofins {
    trpiscofinscsllNaoRetido,
    trpcRetido,
    trpcNaoRetido,
    trpiscofinscsllRetido,
    trpiscofinsRetidocsllNaoRetido,
    trPisRetidoCofinsCsllNaoRetido,
    trCofinsRetidoPisCsllNaoRetido,
    trCofinsCsllRetidoPisNaoRetido,
    trCsllRetidoPisCofinsNaoRetido,
    trPisCsllRetidoCofinsNaoRetido
};
enum class TindTotTrib { indNao, indSim };
enum class TambGer { agPrefeitura, agSistemaNacional };
enum class TtpEmis { tePadraoNacional, teProprio };
enum class TprocEmi { peWebService, peWebFisco, peAppFisco };
enum class TNaoNIF { tnnNaoInformado, tnnDispensado, tnnNaoExigencia };

// Strict conversions.
enum class TcMotivoEmisTI {
    meNenhum,
    meImportacao,
    meObrigadoEmitir,
    meEmitidoPorRecusa,
    meEmitidoPorRejeitar
};
enum class TfinNFSe { fnfsRegular };
enum class TindFinal { ifSim, ifNao };
enum class TindDest { idTomadorAdquirenteDestinatarioIguais, idTomadorAdquirenteIguais };
enum class TtipoChaveDFe { tcNFSe, tcNFe, tcCTe, tcOutro };
enum class TtpReeRepRes { trrr01, trrr02, trrr03, trrr04, trrr99 };
enum class TtpOperGovNFSe {
    togNenhum,
    togFornecimento,
    togRecebimentoPag,
    togFornecimentoRealizado,
    togRecebimentoPagPosterior,
    togFornecimentoRecebimento
};

enum class TtpEvento {
    teCancelamento,
    teCancelamentoSubstituicao,
    teAnaliseParaCancelamento,
    teCancelamentoDeferido,
    teCancelamentoIndeferido,
    teConfirmacaoPrestador,
    teConfirmacaoTomador,
    teConfirmacaoIntermediario,
    teConfirmacaoTacita,
    teRejeicaoPrestador,
    teRejeicaoTomador,
    teRejeicaoIntermediario,
    teAnulacaoRejeicao,
    teCancelamentoPorOficio,
    teBloqueioPorOficio,
    teDesbloqueioPorOficio,
    teNenhum
};

// Codes of these belong to each provider.
enum class TtpDedRed {
    drAlimentacao,
    drMateriais,
    drProducaoExt,
    drReembolso,
    drRepasseConsorciado,
    drRepassePlanoSaude,
    drServicos,
    drSubEmpreitada,
    drProfissionalParceiro,
    drOutrasDeducoes
};

QString tpEmitToStr(TtpEmit t);
TtpEmit StrTotpEmit(bool& ok, const QString& s);
QString OptanteSNToStr(TOptanteSN t);
TOptanteSN StrToOptanteSN(bool& ok, const QString& s);
QString RegimeApuracaoSNToStr(TRegimeApuracaoSN t);
TRegimeApuracaoSN StrToRegimeApuracaoSN(bool& ok, const QString& s);
QString cMotivoToStr(TcMotivo t);
TcMotivo StrTocMotivo(bool& ok, const QString& s);
QString mdPrestacaoToStr(TmdPrestacao t);
TmdPrestacao StrTomdPrestacao(bool& ok, const QString& s);
QString vincPrestToStr(TvincPrest t);
TvincPrest StrTovincPrest(bool& ok, const QString& s);
QString mecAFComexPToStr(TmecAFComexP t);
TmecAFComexP StrTomecAFComexP(bool& ok, const QString& s);
QString mecAFComexTToStr(TmecAFComexT t);
TmecAFComexT StrTomecAFComexT(bool& ok, const QString& s);
QString MovTempBensToStr(TMovTempBens t);
TMovTempBens StrToMovTempBens(bool& ok, const QString& s);
QString categToStr(Tcateg t);
Tcateg StrTocateg(bool& ok, const QString& s);
QString objetoToStr(Tobjeto t);
Tobjeto StrToobjeto(bool& ok, const QString& s);
QString categVeicToStr(TcategVeic t);
TcategVeic StrTocategVeic(bool& ok, const QString& s);
QString rodagemToStr(Trodagem t);
Trodagem StrTorodagem(bool& ok, const QString& s);
QString tribISSQNToStr(TtribISSQN t);
TtribISSQN StrTotribISSQN(bool& ok, const QString& s);
QString tpImunidadeToStr(TtpImunidade t);
TtpImunidade StrTotpImunidade(bool& ok, const QString& s);
QString tpRetISSQNToStr(TtpRetISSQN t);
TtpRetISSQN StrTotpRetISSQN(bool& ok, const QString& s);
QString tpBMToStr(TtpBM t);
QString tpSuspToStr(TtpSusp t);
TtpSusp StrTotpSusp(bool& ok, const QString& s);
QString CSTToStr(TCST t);
TCST StrToCST(bool& ok, const QString& s);
QString CSTPisToStr(TCSTPis t);
TCSTPis StrToCSTPis(bool& ok, const QString& s);
QString tpRetPisCofinsToStr(TtpRetPisCofins t);
TtpRetPisCofins StrTotpRetPisCofins(bool& ok, const QString& s);
QString indTotTribToStr(TindTotTrib t);
TindTotTrib StrToindTotTrib(bool& ok, const QString& s);
QString ambGerToStr(TambGer t);
TambGer StrToambGer(bool& ok, const QString& s);
QString tpEmisToStr(TtpEmis t);
TtpEmis StrTotpEmis(bool& ok, const QString& s);
QString procEmiToStr(TprocEmi t);
TprocEmi StrToprocEmi(bool& ok, const QString& s);
QString NaoNIFToStr(TNaoNIF t);
TNaoNIF StrToNaoNIF(bool& ok, const QString& s);

QString cMotivoEmisTIToStr(TcMotivoEmisTI t);
TcMotivoEmisTI StrTocMotivoEmisTI(const QString& s);
QString finNFSeToStr(TfinNFSe t);
TfinNFSe StrTofinNFSe(const QString& s);
QString indFinalToStr(TindFinal t);
// A text of blanks (or nothing) reads as ifNao.
TindFinal StrToindFinal(const QString& s);
QString indDestToStr(TindDest t);
TindDest StrToindDest(const QString& s);
QString tipoChaveDFeToStr(TtipoChaveDFe t);
TtipoChaveDFe StrTotipoChaveDFe(const QString& s);
QString tpReeRepResToStr(TtpReeRepRes t);
TtpReeRepRes StrTotpReeRepRes(const QString& s);
QString tpOperGovNFSeToStr(TtpOperGovNFSe t);
// False, and t untouched, for a text of no entry.
bool TryStrTotpOperGovNFSe(const QString& s, TtpOperGovNFSe& t);
TtpOperGovNFSe StrTotpOperGovNFSe(const QString& s);

QString tpEventoToStr(TtpEvento t);
TtpEvento StrTotpEvento(bool& ok, const QString& s);
QString tpEventoDescricao(TtpEvento t);

} // namespace RUVeNFSeXConversao
