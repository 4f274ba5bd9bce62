#pragma once

// Enumerations of the CT-e family (CT-e, CT-e OS, GTV-e, simplified CT-e) and their code conversions. Two
// styles, as in the fiscal frame:
// - lookup pairs (XxxToStr / StrToXxx(ok, text)): letter case ignored, no trimming, a text that is no code
//   gives the first member with ok false; never raise;
// - array pairs (XxxToStr / StrToXxx(text)): exact comparison, raising ERUVeException
//   "Valor string inválido para <type>: <text>" for a text that is no code.
// Types shared with the other families (environment, emission, modal, units, CST …) are the frame's.

#include "fiscal/dfe/conversao_legada.h"

#include <QString>
#include <cstdint>

namespace RUVeCTeConversao {

enum class TCTeFormaPagamento : std::uint8_t { fpPago, fpAPagar, fpOutros };
enum class TCTeTipoCTe : std::uint8_t {
    tcNormal,
    tcComplemento,
    tcAnulacao,
    tcSubstituto,
    tcGTVe,
    tcCTeSimp,
    tcSubstCTeSimpl
};
enum class TCTeTipoServico : std::uint8_t {
    tsNormal,
    tsSubcontratacao,
    tsRedespacho,
    tsIntermediario,
    tsMultimodal,
    tsTranspPessoas,
    tsTranspValores,
    tsExcessoBagagem,
    tsGTV
};
enum class TCTeRetira : std::uint8_t { rtSim, rtNao };
enum class TCTeTomador : std::uint8_t { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum class TCTeLotacao : std::uint8_t { ltNao, ltSim };
enum class TCTeDirecao : std::uint8_t { drNorte, drLeste, drSul, drOeste };
enum class TCTeTipoTrafego : std::uint8_t { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
enum class TCTeTipoDataPeriodo : std::uint8_t {
    tdSemData,
    tdNaData,
    tdAteData,
    tdApartirData,
    tdNoPeriodo,
    tdNaoInformado
};
enum class TCTeTipoHorarioIntervalo : std::uint8_t {
    thSemHorario,
    thNoHorario,
    thAteHorario,
    thApartirHorario,
    thNoIntervalo,
    thNaoInformado
};
enum class TCTeTipoDocumento : std::uint8_t { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum class TCTeTipoDocumentoAnterior : std::uint8_t {
    daCTRC,
    daCTAC,
    daACT,
    daNF7,
    daNF27,
    daCAN,
    daCTMC,
    daATRE,
    daDTA,
    daCAI,
    daCCPI,
    daCA,
    daTIF,
    daBL,
    daOutros
};
enum class TCTeTipoPropriedade : std::uint8_t { tpProprio, tpTerceiro };
enum class TCTeTrafegoMutuo : std::uint8_t { tmOrigem, tmDestino };
enum class TDFeindNegociavel : std::uint8_t { inNaoNegociavel, inNegociavel };
enum class TCTeTipoVeiculo : std::uint8_t { tvTracao, tvReboque };
enum class TCTeRspSeg : std::uint8_t {
    rsRemetente,
    rsExpedidor,
    rsRecebedor,
    rsDestinatario,
    rsEmitenteCTe,
    rsTomadorServico
};
enum class TEspecie : std::uint8_t { teNumerario, teCheque, teMoeda, teOutros };
enum class TpInfManu : std::uint8_t {
    imCEEAV,
    imAPCDEA,
    imSAC,
    imAPDENR,
    imAPQI,
    imGSR,
    imNR,
    imAPCC,
    imAAGA,
    imPI965,
    imPI966,
    imPI967,
    imPI968,
    imPI969,
    imPI970,
    imOUTRO
};
enum class TpUniMed : std::uint8_t { umKG, umKGG, umLitros, umTI, umUnidades };
enum class TtpFretamento : std::uint8_t { tfNenhum, tfEventual, tpContinuo };
enum class TtpComp : std::uint8_t {
    tcCustodia,
    tcEmbarque,
    tcTempodeespera,
    tcMalote,
    tcAdValorem,
    tcOutros
};
enum class TtpNumerario : std::uint8_t { tnNacional, tnEstrangeiro };
enum class TCRT : std::uint8_t {
    crtNenhum,
    crtSimplesNacional,
    crtSimplesExcessoReceita,
    crtRegimeNormal,
    crtSimplesNacionalMEI
};
using ::TtpMotivo;
enum class TtpPrest : std::uint8_t { tpTotal, tpParcial };

// Array-converted types.
enum class TCTeModeloNF : std::uint8_t { moNF011AAvulsa, moNFProdutor };
enum class TclassDuto : std::uint8_t { tcdNenhum, tcdGasoduto, tcdMineroduto, tcdOleoduto };
enum class TtpContratacao : std::uint8_t { tcNenhum, tcPontaPonto, tcCapacidadeEntrada, tcCapacidadeSaida };

enum class TVersaoCTe : std::uint8_t { ve200, ve300, ve400 };
enum class TModeloCTe : std::uint8_t { moCTe, moGTVe, moCTeOS, moCTeSimp };

enum class TLayOutCTe : std::uint8_t {
    LayCTeRecepcao,
    LayCTeRetRecepcao,
    LayCTeCancelamento,
    LayCTeInutilizacao,
    LayCTeConsulta,
    LayCTeStatusServico,
    LayCTeCadastro,
    LayCTeEvento,
    LayCTeEventoAN,
    LayCTeDistDFeInt,
    LayCTeRecepcaoOS,
    LayCTeRecepcaoSinc,
    LayCTeRecepcaoGTVe,
    LayCTeURLQRCode,
    LayURLConsultaCTe,
    LayCTeRecepcaoSimp
};

enum class TSchemaCTe : std::uint8_t {
    schErro,
    schCTe,
    schCTeOS,
    schGTVe,
    schcancCTe,
    schInutCTe,
    schEventoCTe,
    schCTeSimp,
    schconsReciCTe,
    schconsSitCTe,
    schconsStatServCTe,
    schconsCad,
    schcteModalAereo,
    schcteModalAquaviario,
    schcteModalDutoviario,
    schcteModalFerroviario,
    schcteModalRodoviario,
    schcteMultiModal,
    schevEPECCTe,
    schevCancCTe,
    schevRegMultimodal,
    schevCCeCTe,
    schdistDFeInt,
    schcteModalRodoviarioOS,
    schevPrestDesacordo,
    schevGTV,
    schevCECTe,
    schevCancCECTe,
    schevCancPrestDesacordo,
    schevIECTe,
    schevCancIECTe
};

// Status of the CT-e component shown to the user, and the paper of the printed document.
enum class TStatusRUVeCTe : std::uint8_t {
    stCTeIdle,
    stCTeStatusServico,
    stCTeRecepcao,
    stCTeRetRecepcao,
    stCTeConsulta,
    stCTeCancelamento,
    stCTeInutilizacao,
    stCTeRecibo,
    stCTeCadastro,
    stCTeEmail,
    stCTeCCe,
    stCTeEvento,
    stCTeDistDFeInt,
    stCTeEnvioWebService
};
enum class TDFeTamanhoPapel : std::uint8_t { tpA4, tpA4_2vias, tpA5 };

TALVEX_DFE_CODIGOS(tpforPag, TCTeFormaPagamento, "0", "1", "2")
TALVEX_DFE_CODIGOS(tpCT, TCTeTipoCTe, "0", "1", "2", "3", "4", "5", "6")
TALVEX_DFE_CODIGOS(TpServ, TCTeTipoServico, "0", "1", "2", "3", "4", "6", "7", "8", "9")
TALVEX_DFE_CODIGOS(TpRetira, TCTeRetira, "0", "1")
TALVEX_DFE_CODIGOS(Tomador, TCTeTomador, "0", "1", "2", "3", "4")
TALVEX_DFE_CODIGOS(TpLotacao, TCTeLotacao, "0", "1")
TALVEX_DFE_CODIGOS(TpDirecao, TCTeDirecao, "N", "L", "S", "O")
TALVEX_DFE_CODIGOS(TpTrafego, TCTeTipoTrafego, "0", "1", "2", "3")
TALVEX_DFE_CODIGOS(TpDataPeriodo, TCTeTipoDataPeriodo, "0", "1", "2", "3", "4", "-1")
TALVEX_DFE_CODIGOS(TpHorarioIntervalo, TCTeTipoHorarioIntervalo, "0", "1", "2", "3", "4", "-1")
TALVEX_DFE_CODIGOS(TpDocumento, TCTeTipoDocumento, "00", "10", "59", "65", "99")
TALVEX_DFE_CODIGOS(TpDocumentoAnterior, TCTeTipoDocumentoAnterior, "00", "01", "02", "03", "04", "05", "06",
                   "07", "08", "09", "10", "11", "12", "13", "99")
TALVEX_DFE_CODIGOS(TpPropriedade, TCTeTipoPropriedade, "P", "T")
TALVEX_DFE_CODIGOS(TpTrafegoMutuo, TCTeTrafegoMutuo, "1", "2")
TALVEX_DFE_CODIGOS(indNegociavel, TDFeindNegociavel, "0", "1")
TALVEX_DFE_CODIGOS(TpVeiculo, TCTeTipoVeiculo, "0", "1")
TALVEX_DFE_CODIGOS(Especie, TEspecie, "1", "2", "3", "4")
TALVEX_DFE_CODIGOS(TpRspSeg, TCTeRspSeg, "0", "1", "2", "3", "4", "5")
// Two-digit codes of layouts 3.00 and 4.00; the only form the reader takes.
QString TpInfManuToStrCompleto(TpInfManu t);
// Short codes of layout 2.00: empty for the handling instructions that layout does not know.
QString TpInfManuToStr(TpInfManu t);
TpInfManu StrToTpInfManu(bool& ok, const QString& s);
TALVEX_DFE_CODIGOS(UniMed, TpUniMed, "1", "2", "3", "4", "5")
TALVEX_DFE_CODIGOS(tpFretamento, TtpFretamento, "", "1", "2")
TALVEX_DFE_CODIGOS(tpComp, TtpComp, "1", "2", "3", "4", "5", "6")
TALVEX_DFE_CODIGOS(tpNumerario, TtpNumerario, "1", "2")
TALVEX_DFE_CODIGOS(CRTCTe, TCRT, "", "1", "2", "3", "4")
inline constexpr auto& tpMotivoCTeToStr = RUVeDFeConversao::tpMotivoToStr;
inline constexpr auto& StrTotpMotivoCTe = RUVeDFeConversao::StrTotpMotivo;
TALVEX_DFE_CODIGOS(tpPrest, TtpPrest, "1", "2")

TALVEX_DFE_CODIGOS_ESTRITO(TCTeModeloNF, TCTeModeloNF, "01", "04")
TCTeModeloNF StrToTpModeloNF(bool& ok, const QString& s);
TALVEX_DFE_CODIGOS_ESTRITO(TclassDuto, TclassDuto, "", "1", "2", "3")
TALVEX_DFE_CODIGOS_ESTRITO(TtpContratacao, TtpContratacao, "", "1", "2", "3")

TALVEX_DFE_VERSOES(VersaoCTe, TVersaoCTe, "2.00", "3.00", "4.00")
// Exact comparison of the number: 2, 3 and 4 only; anything else gives ve200 with ok false.
TVersaoCTe DblToVersaoCTe(bool& ok, double d);
// The modals follow the document's layout.
inline QString VersaoModalCTeToStr(TVersaoCTe t, TModal) {
    return VersaoCTeToStr(t);
}

// "57" for both moCTe and moCTeSimp; the reader knows 57, 64 and 67 only.
QString ModeloCTeToStr(TModeloCTe t);
TModeloCTe StrToModeloCTe(bool& ok, const QString& s);
QString ModeloCTeToPrefixo(TModeloCTe t);

QString LayOutCTeToServico(TLayOutCTe t);
TLayOutCTe ServicoToLayOutCTe(bool& ok, const QString& s);
TSchemaCTe LayOutCTeToSchema(TLayOutCTe t);
QString SchemaCTeToStr(TSchemaCTe t);

TRUVeTipoEvento StrToTpEventoCTe(bool& ok, const QString& s);

namespace detail {
// Every program that uses the CT-e conversions finds the CT-e event codes through the frame's registry.
inline bool registrarTpEventoCTe() {
    return RUVeDFeConversao::RegistrarTpEventoDFe(&StrToTpEventoCTe, "CTe");
}
inline const bool tpEventoCTeRegistrado = registrarTpEventoCTe();
} // namespace detail

} // namespace RUVeCTeConversao
