#pragma once

// Enumerations of the NF-e family and their code conversions. Two styles live side by side:
// - lookup pairs (XxxToStr / StrToXxx(ok, text)): letter case ignored, last matching pair wins, a text that
// is
//   no code gives the first value of the list with ok false; never raise;
// - table pairs (XxxToStr / StrToXxx(text)): exact comparison, raising ERUVeException
//   "Valor string inválido para <type>: <text>" for a text that is no code.
// A field may hold the reserved value 255 (no member) where a lookup list pairs it with the empty text.

#include "fiscal/dfe/conversao.h"

#include <QString>
#include <cstdint>

namespace RUVeNFeConversao {

// Marker of a value not given, for the fields whose lookup list pairs it with the empty code.
template <class E> constexpr E valorNaoInformado() {
    return static_cast<E>(255);
}

// Identification and issuer.

enum class TDFeIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
enum class TDFeDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };
enum class TDFeFinalidadeNFe : std::uint8_t {
    fnNormal,
    fnComplementar,
    fnAjuste,
    fnDevolucao,
    fnCredito,
    fnDebito
};
enum class TDFeConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };
enum class TDFePresencaComprador : std::uint8_t {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
enum class TindIntermed : std::uint8_t {
    iiSemOperacao,
    iiOperacaoSemIntermediador,
    iiOperacaoComIntermediador
};
enum class TtpNFDebito : std::uint8_t {
    tdNenhum,
    tdTransferenciaCreditoCooperativa,
    tdAnulacao,
    tdDebitosNaoProcessadas,
    tdMultaJuros,
    tdTransferenciaCreditoSucessao,
    tdPagamentoAntecipado,
    tdPerdaEmEstoque,
    tdDesenquadramentodoSN
};
enum class TtpNFCredito : std::uint8_t {
    tcNenhum,
    tcMultaJuros,
    tcApropriacaoCreditoPresumido,
    tcRetorno,
    tcReducaoValores,
    tcTransferenciaCreditoSucessao
};
enum class TDFeCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TDFeECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum class TDFeModeloDF : std::uint8_t { moNFe, moNFCe };
enum class TDFeVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };

QString IndicadorPagamentoToStr(TDFeIndicadorPagamento t);
TDFeIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& s);
QString indPagToStr(TDFeIndicadorPagamento t);
TDFeIndicadorPagamento StrToindPag(const QString& s);
QString DestinoOperacaoToStr(TDFeDestinoOperacao t);
TDFeDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s);
QString FinalidadeNFeToStr(TDFeFinalidadeNFe t);
TDFeFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& s);
QString ConsumidorFinalToStr(TDFeConsumidorFinal t);
TDFeConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s);
QString PresencaCompradorToStr(TDFePresencaComprador t);
TDFePresencaComprador StrToPresencaComprador(bool& ok, const QString& s);
QString IndIntermedToStr(TindIntermed t);
TindIntermed StrToIndIntermed(bool& ok, const QString& s);
QString tpNFDebitoToStr(TtpNFDebito t);
TtpNFDebito StrTotpNFDebito(const QString& s);
QString tpNFCreditoToStr(TtpNFCredito t);
TtpNFCredito StrTotpNFCredito(const QString& s);
// The empty text also reads as crtRegimeNormal (with ok true); crtRegimeNormal writes "3".
QString CRTToStr(TDFeCRT t);
TDFeCRT StrToCRT(bool& ok, const QString& s);
QString ECFModRefToStr(TDFeECFModRef t);
TDFeECFModRef StrToECFModRef(bool& ok, const QString& s);
QString ModeloDFToStr(TDFeModeloDF t);
TDFeModeloDF StrToModeloDF(bool& ok, const QString& s);
// The model's name: "NFCe" for moNFCe, "NFe" for anything else.
QString ModeloDFToPrefixo(TDFeModeloDF t);
QString VersaoDFToStr(TDFeVersaoDF t);
double VersaoDFToDbl(TDFeVersaoDF t);
TDFeVersaoDF DblToVersaoDF(bool& ok, double d);

// Item and product.

enum class TDFeIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
enum class TDFeIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
enum class TDFeTipoViaTransp : std::uint8_t {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvEmMaos,
    tvPorReboque
};
enum class TDFeTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
enum class TDFeTipoOperacao : std::uint8_t {
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta,
    toOutros
};
enum class TDFeCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TDFeTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
enum class TindImport : std::uint8_t { iiNacional, iiImportado };

QString IndicadorTotalToStr(TDFeIndicadorTotal t);
TDFeIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s);
QString IndEscalaToStr(TDFeIndEscala t);
TDFeIndEscala StrToIndEscala(bool& ok, const QString& s);
QString TipoViaTranspToStr(TDFeTipoViaTransp t);
TDFeTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s);
QString TipoIntermedioToStr(TDFeTipoIntermedio t);
TDFeTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s);
QString tpOPToStr(TDFeTipoOperacao t);
TDFeTipoOperacao StrTotpOP(bool& ok, const QString& s);
QString CondicaoVeiculoToStr(TDFeCondicaoVeiculo t);
TDFeCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& s);
QString TipoArmaToStr(TDFeTipoArma t);
TDFeTipoArma StrToTipoArma(bool& ok, const QString& s);
QString indImportToStr(TindImport t);
TindImport StrToindImport(bool& ok, const QString& s);

// Captions of the printed document's vehicle and weapon lines.
QString VeiculosTipoOperStr(TDFeTipoOperacao t);
QString VeiculosCondicaoStr(TDFeCondicaoVeiculo t);
QString ArmaTipoStr(TDFeTipoArma t);
QString VeiculosRestricaoStr(int tpRest);
QString VeiculosEspecieStr(int espVeic);
QString VeiculosTipoStr(int tpVeic);
QString VeiculosCorDENATRANStr(const QString& cCorDENATRAN);
QString VeiculosCombustivelStr(const QString& tpComb);
QString VeiculosVinStr(const QString& VIN);

// Item taxes.

enum class TDFeDeterminacaoBaseIcms : std::uint8_t {
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao,
    dbiNenhum
};
// The empty code pairs with the reserved value 255.
enum class TDFeDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
// The codes are not the ordinals; the empty code pairs with the reserved value 255.
enum class TDFeMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
enum class TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
enum class TDFeCstIpi : std::uint8_t {
    ipi00,
    ipi49,
    ipi50,
    ipi99,
    ipi01,
    ipi02,
    ipi03,
    ipi04,
    ipi05,
    ipi51,
    ipi52,
    ipi53,
    ipi54,
    ipi55
};
enum class TDFeISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
enum class TDFeindISS : std::uint8_t {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
enum class TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
// Kept in the model only; no layout element carries it.
enum class TDFeindISSRet : std::uint8_t { iirSim, iirNao };

QString DeterminacaoBaseIcmsToStr(TDFeDeterminacaoBaseIcms t);
TDFeDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s);
QString DeterminacaoBaseIcmsSTToStr(TDFeDeterminacaoBaseIcmsST t);
TDFeDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s);
QString MotivoDesoneracaoICMSToStr(TDFeMotivoDesoneracaoICMS t);
TDFeMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s);
QString motRedAdRemToStr(TmotRedAdRem t);
TmotRedAdRem StrTomotRedAdRem(bool& ok, const QString& s);
QString CstIpiToStr(TDFeCstIpi t);
TDFeCstIpi StrToCstIpi(bool& ok, const QString& s);
QString ISSQNcSitTribToStr(TDFeISSQNcSitTrib t);
TDFeISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s);
QString indISSToStr(TDFeindISS t);
TDFeindISS StrToindISS(bool& ok, const QString& s);
QString IndSomaPISSTToStr(TIndSomaPISST t);
TIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s);
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST t);
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s);

// Transport, payment, process references and agricultural guides.

enum class TDFeModalidadeFrete : std::uint8_t {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
// Member order is the list order, so the codes are not in numeric order.
enum class TDFeFormaPagamento : std::uint8_t {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecial,
    fpOutro,
    fpPagamentoInstantaneoEstatico,
    fpCreditoEmLojaPorDevolucao,
    fpFalhaHardware,
    fpPagamentoPosterior
};
// The empty code pairs with the reserved value 255 (no brand).
enum class TDFeBandeiraCartao : std::uint8_t {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcAlelo,
    bcBanesCard,
    bcCalCard,
    bcCredz,
    bcDiscover,
    bcGoodCard,
    bcGreenCard,
    bcHiper,
    bcJcB,
    bcMais,
    bcMaxVan,
    bcPolicard,
    bcRedeCompras,
    bcSodexo,
    bcValeCard,
    bcVerocheque,
    bcVR,
    bcTicket,
    bcOutros
};
enum class TDFeIndicadorProcesso : std::uint8_t {
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipCONFAZ,
    ipOutros
};
enum class TtpAto : std::uint8_t {
    taNenhum,
    taTermoAcordo,
    taRegimeEspecial,
    taAutorizacaoEspecifica,
    taAjusteSNIEF,
    taConvenioICMS
};
enum class TtpGuia : std::uint8_t {
    tpgNenhum,
    tpgGTA,
    tpgTTA,
    tpgDTA,
    tpgATV,
    tpgPTV,
    tpgGTV,
    tpgGuiaFlorestal
};

QString ModalidadeFreteToStr(TDFeModalidadeFrete t);
TDFeModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& s);
// Freight caption of the printed document; layout 4.00 renamed the first two.
QString ModalidadeFreteToDesStr(TDFeModalidadeFrete t, TDFeVersaoDF versao);
QString FormaPagamentoToStr(TDFeFormaPagamento t);
TDFeFormaPagamento StrToFormaPagamento(bool& ok, const QString& s);
// Payment caption; "other" shows the operator's own description when there is one.
QString FormaPagamentoToDescricao(TDFeFormaPagamento t, const QString& xPag);
QString BandeiraCartaoToStr(TDFeBandeiraCartao t);
TDFeBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s);
QString BandeiraCartaoToDescStr(TDFeBandeiraCartao t);
QString IndicadorProcessoToStr(TDFeIndicadorProcesso t);
TDFeIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s);
QString IndicadorProcessoToDescrStr(TDFeIndicadorProcesso t);
QString tpAtoToStr(TtpAto t);
TtpAto StrTotpAto(bool& ok, const QString& s);
QString tpGuiaToStr(TtpGuia t);
TtpGuia StrTotpGuia(const QString& s);

// Tax reform.

// The codes start at "0", so they are not the ordinals.
enum class TTpCredPresIBSZFM : std::uint8_t {
    tcpNenhum,
    tcpSemCredito,
    tcpBensConsumoFinal,
    tcpBensCapital,
    tcpBensIntermediarios,
    tcpBensInformaticaOutros
};

QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM t);
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s);

// Component, web services, schemas, QR code, event details and printing.

enum class TStatusRUVeNFe : std::uint8_t {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};
enum class TLayOut : std::uint8_t {
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC,
    LayNFeURLQRCode,
    LayURLConsultaNFe,
    LayURLConsultaNFCe
};
enum class TSchemaNFe : std::uint8_t {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada,
    schCompEntrega,
    schCancCompEntrega,
    schAtorInteressadoNFe,
    schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe,
    schConcFinanceira,
    schCancConcFinanceira,
    schCancGenerico,
    schPagIntegLibCredPresAdq,
    schImporALCZFM,
    schPerecPerdaRouboFurtoTranspContratFornec,
    schFornecNaoRealizPagAntec,
    schSolicApropCredPres,
    schDestItemConsPessoal,
    schPerecPerdaRouboFurtoTranspContratAqu,
    schAceiteDebitoApuracaoNotaCredito,
    schImobilizacaoItem,
    schSolicApropCredCombustivel,
    schSolicApropCredBensServicos,
    schManifPedTransfCredIBSSucessao,
    schManifPedTransfCredCBSSucessao,
    schAtualizacaoDataPrevisaoEntrega
};
enum class TDFeVersaoQrCode : std::uint8_t { veqr000, veqr100, veqr200, veqr300 };
enum class TDFeIndOperacao : std::uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
// The codes are not the ordinals: "4" and "7" are no codes.
enum class TDFeTipoAutor : std::uint8_t {
    taEmpresaEmitente,
    taEmpresaDestinataria,
    taEmpresa,
    taFisco,
    taRFB,
    taOutros,
    taEmpresaSucessora
};
enum class TAutorizacao : std::uint8_t { taNaoPermite, taPermite, taNaoInformar };
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };

// Settings without codes.
enum class TForcarGeracaoTag : std::uint8_t {
    fgtNunca,
    fgtSomenteProducao,
    fgtSomenteHomologacao,
    fgtSempre
};
enum class TDFePercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TDFeImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum class TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
enum class TDFeInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };

// Name of the operation in the service table; three event operations share "RecepcaoEvento".
QString LayOutToServico(TLayOut t);
TLayOut ServicoToLayOut(bool& ok, const QString& s);
TSchemaNFe LayOutToSchema(TLayOut t);
// Base name of the schema file: the member's name without "sch".
QString SchemaNFeToStr(TSchemaNFe t);
// Base name of an event's own detail schema ("e" + event code); empty for the other schemas.
QString SchemaEventoToStr(TSchemaNFe t);
QString VersaoQrCodeToStr(TDFeVersaoQrCode t);
double VersaoQrCodeToDbl(TDFeVersaoQrCode t);
QString IndOperacaoToStr(TDFeIndOperacao t);
TDFeIndOperacao StrToIndOperacao(bool& ok, const QString& s);
QString TipoAutorToStr(TDFeTipoAutor t);
TDFeTipoAutor StrToTipoAutor(bool& ok, const QString& s);
QString AutorizacaoToStr(TAutorizacao t);
TAutorizacao StrToAutorizacao(bool& ok, const QString& s);
QString tpMotivoToStr(TtpMotivo t);
TtpMotivo StrTotpMotivo(bool& ok, const QString& s);

// Events: the NF-e reading of the shared event codes; registered under "NFe" with the frame's registry.
TRUVeTipoEvento StrToTpEventoNFe(bool& ok, const QString& s);

namespace detail {
inline const bool tpEventoNFeRegistrado = RUVeDFeConversao::RegistrarTpEventoDFe(&StrToTpEventoNFe, "NFe");
} // namespace detail

} // namespace RUVeNFeConversao
