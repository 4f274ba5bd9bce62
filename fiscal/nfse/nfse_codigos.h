#pragma once

// Codes of the invoice content used by the ABRASF and the municipal layouts. The enumerations without
// converters here take their code texts from each provider.

#include <QString>

namespace RUVeNFSeXConversao {

enum class TStatusNFSe { snNormal, snCancelado, snSubstituido };

// The code of each nature is the number of its name; noNenhum has none.
enum class TnfseNaturezaOperacao {
    no0,
    no1,
    no2,
    no3,
    no4,
    no5,
    no6,
    no7,
    no8,
    no9,
    no10,
    no11,
    no12,
    no13,
    no14,
    no15,
    no17,
    no18,
    no50,
    no51,
    no52,
    no53,
    no54,
    no55,
    no56,
    no57,
    no58,
    no59,
    no60,
    no61,
    no62,
    no63,
    no64,
    no65,
    no66,
    no67,
    no68,
    no69,
    no70,
    no71,
    no72,
    no78,
    no79,
    no81,
    no91,
    no101,
    no102,
    no103,
    no104,
    no105,
    no106,
    no107,
    no108,
    no109,
    no110,
    no111,
    no112,
    no113,
    no114,
    no115,
    no116,
    no117,
    no118,
    no119,
    no121,
    no200,
    no201,
    no300,
    no301,
    no305,
    no400,
    no501,
    no511,
    no512,
    no515,
    no521,
    no522,
    no539,
    no541,
    no549,
    no551,
    no601,
    no602,
    no603,
    no611,
    no612,
    no613,
    no615,
    no616,
    no621,
    no622,
    no701,
    no711,
    no712,
    no901,
    no902,
    no911,
    no912,
    no921,
    no931,
    no951,
    no952,
    no971,
    no981,
    no991,
    noNenhum
};

enum class TTipoEmissao { teNormalNFSe, teContigenciaNFSe };
enum class TEmpreitadaGlobal { EgConstrucaoCivil, EgOutros };
enum class TnfseFrete { tfPrestador, tfTomador };
enum class TnfseCanhoto { tcNenhum, tcCabecalho, tcRodape };
enum class TRegRec {
    regNenhum,
    regMovimento,
    regCancelado,
    regIsento,
    regImune,
    regNaoIncidencia,
    regEstimativa,
    regSocLiberal,
    regSimplesNacional,
    regMEI
};
enum class TFrmRec {
    frmNenhum,
    frmNormal,
    frmRetidoNaFonte,
    frmSimplesNacional,
    frmFixoAnual,
    frmSemRecolhimento,
    frmDevidoOutroMunicipio,
    frmFixoMensal
};
enum class TOperacao {
    toSemDeducao,
    toComDeducaoMateriais,
    toImuneIsenta,
    toDevolucaoSimplesRemessa,
    toIntermediacao
};
enum class TUnidade { tuHora, tuQtde, tuMetroQuadrado, tuMetro, tuUnidadeMigrada5, tuMetroCubico, tuQuilo };
enum class TTipoLancamento {
    tlDevidoNoMunicPrestador,
    tlDevidoNoMunicTomador,
    tlSimplesNacional,
    tlIsentoImune,
    tlCancelado
};
enum class TLocalPrestacao { lpMunicipio, lpForaMunicipio };
enum class TLogradouroLocalPrestacaoServico { llpTomador, llpPrestador };

enum class TnfseExigibilidadeISS {
    exiExigivel,
    exiNaoIncidencia,
    exiIsencao,
    exiExportacao,
    exiImunidade,
    exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo,
    exiISSFixo
};
enum class TnfseRegimeEspecialTributacao {
    retNenhum,
    retMicroempresaMunicipal,
    retEstimativa,
    retSociedadeProfissionais,
    retCooperativa,
    retMicroempresarioIndividual,
    retMicroempresarioEmpresaPP,
    retLucroReal,
    retLucroPresumido,
    retSimplesNacional,
    retImune,
    retEmpresaIndividualRELI,
    retEmpresaPP,
    retMicroEmpresario,
    retOutros,
    retMovimentoMensal,
    retISSQNAutonomos,
    retISSQNSociedade,
    retNotarioRegistrador,
    retTribFaturamentoVariavel,
    retFixo,
    retIsencao,
    retExigibSuspensaJudicial,
    retExigibSuspensaAdm
};
enum class TnfseSimNao { snSim, snNao };
enum class TnfseSimNaoOpc { snoSim, snoNao, snoNenhum };
enum class TnfseCondicaoPagamento {
    cpAVista,
    cpNaApresentacao,
    cpAPrazo,
    cpCartaoCredito,
    cpCartaoDebito,
    cpDeposito,
    cpCheque,
    cpPIX
};
enum class TTipoRPS { trRPS, trNFConjugada, trCupom, trNone };
enum class TStatusRPS { srNormal, srCancelado };
enum class TDeducaoPor { dpNenhum, dpPercentual, dpValor };
enum class TTipoDeducao {
    tdNenhum,
    tdMateriais,
    tdSubEmpreitada,
    tdValor,
    tdVeiculacao,
    tdPercentual,
    tdPercMateriais,
    tdIntermediacao,
    tdEquipamento
};
enum class TnfseSituacaoTributaria {
    stRetencao,
    stNormal,
    stSubstituicao,
    stNenhum,
    stRetidoForaMunicipio,
    stDevidoForaMunicipioNaoRetido
};
enum class TnfseResponsavelRetencao { rtTomador, rtPrestador, rtIntermediario, rtNenhum };
enum class TTipoTributacaoRPS {
    ttTribnoMun,
    ttTribforaMun,
    ttTribnoMunIsento,
    ttTribforaMunIsento,
    ttTribnoMunImune,
    ttTribforaMunImune,
    ttTribnoMunSuspensa,
    ttTribforaMunSuspensa,
    ttExpServicos,
    ttSimplesNacional,
    ttRetidonoMun
};
enum class TTributacao {
    ttIsentaISS,
    ttNaoIncidencianoMunic,
    ttImune,
    ttExigibilidadeSusp,
    ttNaoTributavel,
    ttTributavel,
    ttTributavelFixo,
    ttTributavelSN,
    ttMEI
};
enum class TSituacaoTrib {
    tsTributadaNoPrestador,
    tsTibutadaNoTomador,
    tsIsenta,
    tsImune,
    tsNaoTributada,
    tsFixo,
    tsOutroMunicipio
};
enum class TTipoPessoa { tpPFNaoIdentificada, tpPF, tpPJdoMunicipio, tpPJforaMunicipio, tpPJforaPais };

QString StatusNFSeToStr(TStatusNFSe t);
TStatusNFSe StrToStatusNFSe(bool& ok, const QString& s);
QString NaturezaOperacaoToStr(TnfseNaturezaOperacao t);
TnfseNaturezaOperacao StrToNaturezaOperacao(bool& ok, const QString& s);
QString TipoEmissaoToStr(TTipoEmissao t);
TTipoEmissao StrToTipoEmissao(bool& ok, const QString& s);
QString EmpreitadaGlobalToStr(TEmpreitadaGlobal t);
TEmpreitadaGlobal StrToEmpreitadaGlobal(bool& ok, const QString& s);
QString FreteToStr(TnfseFrete t);
TnfseFrete StrToFrete(bool& ok, const QString& s);
QString CanhotoToStr(TnfseCanhoto t);
TnfseCanhoto StrToCanhoto(bool& ok, const QString& s);
QString RegRecToStr(TRegRec t);
TRegRec StrToRegRec(bool& ok, const QString& s);
QString FrmRecToStr(TFrmRec t);
TFrmRec StrToFrmRec(bool& ok, const QString& s);
QString OperacaoToStr(TOperacao t);
TOperacao StrToOperacao(bool& ok, const QString& s);
QString UnidadeToStr(TUnidade t);
TUnidade StrToUnidade(bool& ok, const QString& s);
QString TipoLancamentoToStr(TTipoLancamento t);
TTipoLancamento StrToTipoLancamento(bool& ok, const QString& s);
QString LocalPrestacaoToStr(TLocalPrestacao t);
TLocalPrestacao StrToLocalPrestacao(bool& ok, const QString& s);
TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(const QString& s);
// The RPS's situation and its withheld ISS as the cities' fixed-width fingerprint texts write them: "C"
// cancelled, else "N"; "S" withheld, "N" not, nothing for any other situation.
QString StatusRpsCN(TStatusRPS t);
QString IssRetidoSN(TnfseSituacaoTributaria t);

} // namespace RUVeNFSeXConversao
