/*
 * Defines the value sets used by the NF-e model, its settings and its services, and ties most of
 * them to the texts written in the document. Members are plain 8-bit ordinals, and a code often
 * differs from the ordinal, so values should cross to and from text through the conversion pairs
 * and not through casts. Strict tables match codes to members by position, whereas lookup lists
 * name the member beside each code. Some settings are saved by ordinal, which makes member order
 * part of their stored format. Including the header also registers the NF-e event reader during
 * static initialisation.
 */
#pragma once

// Enumerations of the NF-e family and their code conversions, each enumeration's codes given once beside its
// conversion pair (fiscal/dfe/par_conversao.h says how each form reads and writes): lookup pairs
// (XxxToStr / StrToXxx(ok, text)) that never raise, and table pairs (XxxToStr / StrToXxx(text)) that raise
// for a text that is no code. A field may hold the reserved value 255 (no member) where a lookup list pairs
// it with the empty text.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/par_conversao.h"

#include <QString>
#include <cstdint>

namespace RUVeNFeConversao {

// Marker of a value not given, for the fields whose lookup list pairs it with the empty code.
template <class E> constexpr E valorNaoInformado() {
    // The enumerations here use std::uint8_t as underlying type, so 255 is a valid value of the
    // type although no member has it. A switch or an array indexed by such a field has to deal
    // with it before treating the value as a member.
    return static_cast<E>(255);
}

// Identification and issuer.

enum class TDFeIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
// The code is the ordinal plus one: doInterna is 0 and writes "1". A zero-initialised field
// therefore means an internal operation, not a missing value.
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
// Ordinals and codes agree from 0 to 5, but pcOutros is 6 and writes "9", so a cast would fail
// just for the last member.
enum class TDFePresencaComprador : std::uint8_t {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
// Not given comes first and takes the empty code, which puts the other codes one behind their
// ordinals: iiOperacaoComIntermediador is 2 and writes "1".
enum class TindIntermed : std::uint8_t {
    iiSemOperacao,
    iiOperacaoSemIntermediador,
    iiOperacaoComIntermediador
};
// Its strict table goes by position. With tdNenhum at 0 for the empty code, each ordinal equals
// its number, as with tdAnulacao, 2 and "02". A member inserted in the middle without a code at
// the same place would shift the codes after it.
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
// Matched by position like TtpNFDebito, and the same two-digit texts mean other things here: "02"
// is tcApropriacaoCreditoPresumido, not an annulment, so a code has to be read with the function
// of its own kind.
enum class TtpNFCredito : std::uint8_t {
    tcNenhum,
    tcMultaJuros,
    tcApropriacaoCreditoPresumido,
    tcRetorno,
    tcReducaoValores,
    tcTransferenciaCreditoSucessao
};
// The code is the ordinal plus one, so crtMEI, 3, writes "4". The zero value is
// crtSimplesNacional, whereas an empty text reads as crtRegimeNormal; a field left at zero and a
// field read from an empty element therefore differ.
enum class TDFeCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TDFeECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
// TGeralConfNFe saves the ordinal and clamps it on reading with moNFCe as the last member. A model
// added after it also needs that limit raised in LerIni.
enum class TDFeModeloDF : std::uint8_t { moNFe, moNFCe };
// Runs from oldest to newest, so ordinals can be compared to ask for a layout or later. The
// settings save the ordinal (ve310 as 2) and clamp to ve400, so a new version belongs at the end,
// with the limit in LerIni moved along.
enum class TDFeVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };

// This enumeration has two pairs: the lookup reports an unknown text through ok, and the strict
// one below raises. Both give ipNenhum the empty code, and the two lists must be kept in step.
TALVEX_DFE_PARES(IndicadorPagamento, TDFeIndicadorPagamento, {"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras},
                 {"", ipNenhum})
TALVEX_DFE_CODIGOS_ESTRITO(indPag, TDFeIndicadorPagamento, "0", "1", "2", "")
TALVEX_DFE_PARES(DestinoOperacao, TDFeDestinoOperacao, {"1", doInterna}, {"2", doInterestadual},
                 {"3", doExterior})
TALVEX_DFE_PARES(FinalidadeNFe, TDFeFinalidadeNFe, {"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste},
                 {"4", fnDevolucao}, {"5", fnCredito}, {"6", fnDebito})
TALVEX_DFE_PARES(ConsumidorFinal, TDFeConsumidorFinal, {"0", cfNao}, {"1", cfConsumidorFinal})
TALVEX_DFE_PARES(PresencaComprador, TDFePresencaComprador, {"0", pcNao}, {"1", pcPresencial},
                 {"2", pcInternet}, {"3", pcTeleatendimento}, {"4", pcEntregaDomicilio},
                 {"5", pcPresencialForaEstabelecimento}, {"9", pcOutros})
TALVEX_DFE_PARES(IndIntermed, TindIntermed, {"", iiSemOperacao}, {"0", iiOperacaoSemIntermediador},
                 {"1", iiOperacaoComIntermediador})
TALVEX_DFE_CODIGOS_ESTRITO(tpNFDebito, TtpNFDebito, "", "01", "02", "03", "04", "05", "06", "07", "08")
TALVEX_DFE_CODIGOS_ESTRITO(tpNFCredito, TtpNFCredito, "", "01", "02", "03", "04", "05")
// The empty text also reads as crtRegimeNormal (with ok true); crtRegimeNormal writes "3".
TALVEX_DFE_PARES(CRT, TDFeCRT, {"", crtRegimeNormal}, {"1", crtSimplesNacional},
                 {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal}, {"4", crtMEI})
TALVEX_DFE_PARES(ECFModRef, TDFeECFModRef, {"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C},
                 {"2D", ECFModRef2D})
TALVEX_DFE_PARES(ModeloDF, TDFeModeloDF, {"55", moNFe}, {"65", moNFCe})
// The model's name: "NFCe" for moNFCe, "NFe" for anything else.
QString ModeloDFToPrefixo(TDFeModeloDF t);
// One text for each member, in member order: ve310 stands third and so does "3.10". A new version
// has to be added at the same position in both.
TALVEX_DFE_VERSOES(VersaoDF, TDFeVersaoDF, "2.00", "3.00", "3.10", "4.00")
TDFeVersaoDF DblToVersaoDF(bool& ok, double d);

// Item and product.

enum class TDFeIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
// The empty code belongs to the last member, so a zero-initialised field is ieRelevante and writes
// "S"; a value not given has to be set to ieNenhum explicitly.
enum class TDFeIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
// The code is the ordinal plus one, without a leading zero: tvPostal is 4 and writes "5",
// tvPorReboque is 12 and writes "13".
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
// The first three members write their ordinal plus one, but toOutros, the last at 3, writes "0".
// Neither a cast nor a fixed offset converts this type.
enum class TDFeTipoOperacao : std::uint8_t {
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta,
    toOutros
};
enum class TDFeCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TDFeTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
enum class TindImport : std::uint8_t { iiNacional, iiImportado };

// The codes run against the ordinals: itSomaTotalNFe is 0 but writes "1", and itNaoSomaTotalNFe is
// 1 but writes "0". Casting in place of converting would turn the meaning round and change which
// items count towards the total.
TALVEX_DFE_PARES(IndicadorTotal, TDFeIndicadorTotal, {"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe})
TALVEX_DFE_PARES(IndEscala, TDFeIndEscala, {"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum})
TALVEX_DFE_PARES(TipoViaTransp, TDFeTipoViaTransp, {"1", tvMaritima}, {"2", tvFluvial}, {"3", tvLacustre},
                 {"4", tvAerea}, {"5", tvPostal}, {"6", tvFerroviaria}, {"7", tvRodoviaria}, {"8", tvConduto},
                 {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta}, {"11", tvCourier}, {"12", tvEmMaos},
                 {"13", tvPorReboque})
TALVEX_DFE_PARES(TipoIntermedio, TDFeTipoIntermedio, {"1", tiContaPropria}, {"2", tiContaOrdem},
                 {"3", tiEncomenda})
TALVEX_DFE_PARES(tpOP, TDFeTipoOperacao, {"1", toVendaConcessionaria}, {"2", toFaturamentoDireto},
                 {"3", toVendaDireta}, {"0", toOutros})
TALVEX_DFE_PARES(CondicaoVeiculo, TDFeCondicaoVeiculo, {"1", cvAcabado}, {"2", cvInacabado},
                 {"3", cvSemiAcabado})
TALVEX_DFE_PARES(TipoArma, TDFeTipoArma, {"0", taUsoPermitido}, {"1", taUsoRestrito})
TALVEX_DFE_PARES(indImport, TindImport, {"0", iiNacional}, {"1", iiImportado})

// Captions of the printed document's vehicle and weapon lines.
QString VeiculosTipoOperStr(TDFeTipoOperacao t);
QString VeiculosCondicaoStr(TDFeCondicaoVeiculo t);
QString ArmaTipoStr(TDFeTipoArma t);
// From here on the arguments are the raw numbers and texts of the vehicle fields, not
// enumerations, so the parameter type does not limit them to known codes as it does for the three
// functions above.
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
    // Here the empty code has a member of its own, while the ST enumeration below uses the
    // reserved 255 for it. A test for a missing value written for one type does not carry over to
    // the other.
    dbiNenhum
};
// The empty code pairs with the reserved value 255.
enum class TDFeDeterminacaoBaseIcmsST : std::uint8_t {
    // The ST codes do not follow those of TDFeDeterminacaoBaseIcms: "0" is the listed price here
    // but the added-value margin there, and that margin is "4" here. A value must not be cast from
    // one type to the other.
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
    // Up to mdiOrgaoFomento the code is the ordinal plus one (11 writes "12"). From here that
    // breaks: this member is 12 and writes "16", and mdiSolicitadoFisco is 13 and writes "90".
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
// motOutros is 1 but writes "9"; motTranspColetivo is 0 and writes "1".
enum class TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
// The members are not in numeric order: ipi99 is 3 and ipi01 is 4. Comparing with less-than or
// looping between two members does not select a range of codes, so groups of situations have to be
// listed member by member.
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
// The codes are letters, with the empty one first, so a zero-initialised field stands for no
// situation and writes an empty text.
enum class TDFeISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
// The code is the ordinal plus one, from iiExigivel, 0 and "1", to iiExigSuspProcessoAdm, 6 and
// "7". No entry takes the empty text.
enum class TDFeindISS : std::uint8_t {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
// Three states and not a boolean: not given (empty), does not compose ("0") and composes ("1").
// The ordinal is one ahead of the code, so a test for nonzero is also true for ispPISSTNaoCompoe.
enum class TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
// Kept in the model only; no layout element carries it.
enum class TDFeindISSRet : std::uint8_t { iirSim, iirNao };

TALVEX_DFE_PARES(DeterminacaoBaseIcms, TDFeDeterminacaoBaseIcms, {"0", dbiMargemValorAgregado},
                 {"1", dbiPauta}, {"2", dbiPrecoTabelado}, {"3", dbiValorOperacao}, {"", dbiNenhum})
TALVEX_DFE_PARES(DeterminacaoBaseIcmsST, TDFeDeterminacaoBaseIcmsST, {"0", dbisPrecoTabelado},
                 {"1", dbisListaNegativa}, {"2", dbisListaPositiva}, {"3", dbisListaNeutra},
                 {"4", dbisMargemValorAgregado}, {"5", dbisPauta}, {"6", dbisValordaOperacao},
                 {"", valorNaoInformado<TDFeDeterminacaoBaseIcmsST>()})
TALVEX_DFE_PARES(MotivoDesoneracaoICMS, TDFeMotivoDesoneracaoICMS, {"1", mdiTaxi}, {"2", mdiDeficienteFisico},
                 {"3", mdiProdutorAgropecuario}, {"4", mdiFrotistaLocadora}, {"5", mdiDiplomaticoConsular},
                 {"6", mdiAmazoniaLivreComercio}, {"7", mdiSuframa}, {"8", mdiVendaOrgaosPublicos},
                 {"9", mdiOutros}, {"10", mdiDeficienteCondutor}, {"11", mdiDeficienteNaoCondutor},
                 {"12", mdiOrgaoFomento}, {"16", mdiOlimpiadaRio2016}, {"90", mdiSolicitadoFisco},
                 {"", valorNaoInformado<TDFeMotivoDesoneracaoICMS>()})
TALVEX_DFE_PARES(motRedAdRem, TmotRedAdRem, {"1", motTranspColetivo}, {"9", motOutros})
TALVEX_DFE_PARES(CstIpi, TDFeCstIpi, {"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99},
                 {"01", ipi01}, {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51},
                 {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55})
TALVEX_DFE_PARES(ISSQNcSitTrib, TDFeISSQNcSitTrib, {"", ISSQNcSitTribVazio}, {"N", ISSQNcSitTribNORMAL},
                 {"R", ISSQNcSitTribRETIDA}, {"S", ISSQNcSitTribSUBSTITUTA}, {"I", ISSQNcSitTribISENTA})
TALVEX_DFE_PARES(indISS, TDFeindISS, {"1", iiExigivel}, {"2", iiNaoIncidencia}, {"3", iiIsencao},
                 {"4", iiExportacao}, {"5", iiImunidade}, {"6", iiExigSuspDecisaoJudicial},
                 {"7", iiExigSuspProcessoAdm})
TALVEX_DFE_PARES(IndSomaPISST, TIndSomaPISST, {"", ispNenhum}, {"0", ispPISSTNaoCompoe},
                 {"1", ispPISSTCompoe})
TALVEX_DFE_PARES(IndSomaCOFINSST, TIndSomaCOFINSST, {"", iscNenhum}, {"0", iscCOFINSSTNaoCompoe},
                 {"1", iscCOFINSSTCompoe})

// Transport, payment, process references and agricultural guides.

enum class TDFeModalidadeFrete : std::uint8_t {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    // The ordinal is 5 but the code is "9"; the members above write their own ordinal.
    mfSemFrete
};
// Member order is the list order, so the codes are not in numeric order.
enum class TDFeFormaPagamento : std::uint8_t {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    // The codes jump here: fpCreditoLoja is 4 and writes "05", while this member is 5 and writes
    // "10".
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
    // The members from here on stand after fpOutro, "99", in the list: this one is 18 and writes
    // "20", and fpPagamentoPosterior is 21 and writes "91". fpOutro is thus not the last member
    // and cannot serve as an upper bound.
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
    // The 27 members before this one write their ordinal plus one as two digits; this one is 27
    // and writes "99". The reserved 255 means no brand given, which is not the same as another
    // brand.
    bcOutros
};
// Ordinals 0 to 4 equal their codes, but ipOutros is 5 and writes "9".
enum class TDFeIndicadorProcesso : std::uint8_t {
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipCONFAZ,
    ipOutros
};
// The codes have gaps and do not follow the ordinals: taTermoAcordo is 1 and writes "08",
// taConvenioICMS is 5 and writes "15".
enum class TtpAto : std::uint8_t {
    taNenhum,
    taTermoAcordo,
    taRegimeEspecial,
    taAutorizacaoEspecifica,
    taAjusteSNIEF,
    taConvenioICMS
};
// The strict table goes by position, and with tpgNenhum at 0 for the empty code each ordinal
// equals its digit: tpgGuiaFlorestal is 7 and writes "7". New kinds go at the end of both lists.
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

// Each code is one character long and none is empty, which fits the size of 1 given to
// campos::transp::modFrete. The reserved 255 has no entry in this list.
TALVEX_DFE_PARES(ModalidadeFrete, TDFeModalidadeFrete, {"0", mfContaEmitente}, {"1", mfContaDestinatario},
                 {"2", mfContaTerceiros}, {"3", mfProprioRemetente}, {"4", mfProprioDestinatario},
                 {"9", mfSemFrete})
// Freight caption of the printed document; layout 4.00 renamed the first two.
QString ModalidadeFreteToDesStr(TDFeModalidadeFrete t, TDFeVersaoDF versao);
// The codes are two characters wide, and the leading zero is part of the text: the list holds
// "01", not "1".
TALVEX_DFE_PARES(FormaPagamento, TDFeFormaPagamento, {"01", fpDinheiro}, {"02", fpCheque},
                 {"03", fpCartaoCredito}, {"04", fpCartaoDebito}, {"05", fpCreditoLoja},
                 {"10", fpValeAlimentacao}, {"11", fpValeRefeicao}, {"12", fpValePresente},
                 {"13", fpValeCombustivel}, {"14", fpDuplicataMercantil}, {"15", fpBoletoBancario},
                 {"16", fpDepositoBancario}, {"17", fpPagamentoInstantaneo}, {"18", fpTransfBancario},
                 {"19", fpProgramaFidelidade}, {"90", fpSemPagamento}, {"98", fpRegimeEspecial},
                 {"99", fpOutro}, {"20", fpPagamentoInstantaneoEstatico}, {"21", fpCreditoEmLojaPorDevolucao},
                 {"22", fpFalhaHardware}, {"91", fpPagamentoPosterior})
// Payment caption; "other" shows the operator's own description when there is one.
QString FormaPagamentoToDescricao(TDFeFormaPagamento t, const QString& xPag);
// The last entry lets a payment without a brand survive a round trip: the empty text reads as 255,
// and 255 writes the empty text.
TALVEX_DFE_PARES(BandeiraCartao, TDFeBandeiraCartao, {"01", bcVisa}, {"02", bcMasterCard},
                 {"03", bcAmericanExpress}, {"04", bcSorocred}, {"05", bcDinersClub}, {"06", bcElo},
                 {"07", bcHipercard}, {"08", bcAura}, {"09", bcCabal}, {"10", bcAlelo}, {"11", bcBanesCard},
                 {"12", bcCalCard}, {"13", bcCredz}, {"14", bcDiscover}, {"15", bcGoodCard},
                 {"16", bcGreenCard}, {"17", bcHiper}, {"18", bcJcB}, {"19", bcMais}, {"20", bcMaxVan},
                 {"21", bcPolicard}, {"22", bcRedeCompras}, {"23", bcSodexo}, {"24", bcValeCard},
                 {"25", bcVerocheque}, {"26", bcVR}, {"27", bcTicket}, {"99", bcOutros},
                 {"", valorNaoInformado<TDFeBandeiraCartao>()})
QString BandeiraCartaoToDescStr(TDFeBandeiraCartao t);
TALVEX_DFE_PARES(IndicadorProcesso, TDFeIndicadorProcesso, {"0", ipSEFAZ}, {"1", ipJusticaFederal},
                 {"2", ipJusticaEstadual}, {"3", ipSecexRFB}, {"4", ipCONFAZ}, {"9", ipOutros})
QString IndicadorProcessoToDescrStr(TDFeIndicadorProcesso t);
TALVEX_DFE_PARES(tpAto, TtpAto, {"", taNenhum}, {"08", taTermoAcordo}, {"10", taRegimeEspecial},
                 {"12", taAutorizacaoEspecifica}, {"14", taAjusteSNIEF}, {"15", taConvenioICMS})
TALVEX_DFE_CODIGOS_ESTRITO(tpGuia, TtpGuia, "", "1", "2", "3", "4", "5", "6", "7")

// Tax reform.

// The codes start at "0", so they are not the ordinals.
enum class TTpCredPresIBSZFM : std::uint8_t {
    // Not given and given as no credit are two different values: tcpNenhum writes the empty code,
    // while tcpSemCredito is 1 and writes "0". The last member is 5 and writes "4".
    tcpNenhum,
    tcpSemCredito,
    tcpBensConsumoFinal,
    tcpBensCapital,
    tcpBensIntermediarios,
    tcpBensInformaticaOutros
};

TALVEX_DFE_CODIGOS_ESTRITO(TpCredPresIBSZFM, TTpCredPresIBSZFM, "", "0", "1", "2", "3", "4")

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
// Each member is a key into the ServicosNFe list below, which gives the operation name, and into
// LayOutToSchema, which gives the schema. A new member needs an entry in that list.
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
    // Shares "RecepcaoEvento" with LayNFeCCe and LayNFeEvento. ServicoToLayOut receives just the
    // name and so cannot tell the three apart; code that needs the exact member has to keep it and
    // not recover it from the name.
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC,
    // This and the two members after it are paired with an empty operation name, so
    // LayOutToServico gives a text that identifies none of them.
    LayNFeURLQRCode,
    LayURLConsultaNFe,
    LayURLConsultaNFCe
};
// SchemaNFeToStr builds the file's base name from the member's name, so renaming a member changes
// the schema looked for. The uneven capitals count where file names are case-sensitive: schcancNFe
// gives "cancNFe", schInutNFe gives "InutNFe".
enum class TSchemaNFe : std::uint8_t {
    // As the first member, this is what a zero-initialised schema value holds.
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
// Saved by ordinal in the settings, whose default veqr200 is stored as 2, and clamped on reading
// to veqr300. A newer version goes at the end, together with a higher limit in
// TGeralConfNFe::LerIni.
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
    // Stands after taOutros although its code is lower: taOutros is 5 and writes "9", this one is
    // 6 and writes "8".
    taEmpresaSucessora
};
// Not informed is the last member, so a zero-initialised field is taNaoPermite and writes "0", an
// explicit refusal. To write the empty code a field has to be set to taNaoInformar.
enum class TAutorizacao : std::uint8_t { taNaoPermite, taPermite, taNaoInformar };
using ::TtpMotivo;

// Settings without codes.
enum class TForcarGeracaoTag : std::uint8_t {
    // The default of both forced-tag settings in TGeralConfNFe. They are saved by ordinal and
    // clamped to fgtSempre on reading, so the order of these members is part of the stored format.
    fgtNunca,
    fgtSomenteProducao,
    fgtSomenteHomologacao,
    fgtSempre
};
enum class TDFePercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
// Zero means always here, whereas in TForcarGeracaoTag and TDFeInformacoesDePagamento zero means
// never, so the three do not share a meaning for an unset value.
enum class TDFeImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum class TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
enum class TDFeInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };

// Name of the operation in the service table; three event operations share "RecepcaoEvento".
TALVEX_DFE_PARES_COMO(ServicosNFe, LayOutToServico, ServicoToLayOut, TLayOut, {"NfeRecepcao", LayNfeRecepcao},
                      {"NfeRetRecepcao", LayNfeRetRecepcao}, {"NfeCancelamento", LayNfeCancelamento},
                      {"NfeInutilizacao", LayNfeInutilizacao}, {"NfeConsultaProtocolo", LayNfeConsulta},
                      {"NfeStatusServico", LayNfeStatusServico}, {"NfeConsultaCadastro", LayNfeCadastro},
                      {"RecepcaoEvento", LayNFeCCe}, {"RecepcaoEvento", LayNFeEvento},
                      {"RecepcaoEvento", LayNFeEventoAN}, {"NfeConsultaDest", LayNFeConsNFeDest},
                      {"NfeDownloadNF", LayNFeDownloadNFe}, {"NfeAutorizacao", LayNfeAutorizacao},
                      {"NfeRetAutorizacao", LayNfeRetAutorizacao},
                      {"AdministrarCSCNFCe", LayAdministrarCSCNFCe}, {"NFeDistribuicaoDFe", LayDistDFeInt},
                      {"EventoEPEC", LayNFCeEPEC}, {"", LayNFeURLQRCode}, {"", LayURLConsultaNFe},
                      {"", LayURLConsultaNFCe})
TSchemaNFe LayOutToSchema(TLayOut t);
// Base name of the schema file: the member's name without "sch".
QString SchemaNFeToStr(TSchemaNFe t);
// Base name of an event's own detail schema ("e" + event code); empty for the other schemas.
QString SchemaEventoToStr(TSchemaNFe t);
QString VersaoQrCodeToStr(TDFeVersaoQrCode t);
double VersaoQrCodeToDbl(TDFeVersaoQrCode t);
TALVEX_DFE_PARES(IndOperacao, TDFeIndOperacao, {"1", ioConsultaCSC}, {"2", ioNovoCSC}, {"3", ioRevogaCSC})
TALVEX_DFE_PARES(TipoAutor, TDFeTipoAutor, {"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria},
                 {"3", taEmpresa}, {"5", taFisco}, {"6", taRFB}, {"9", taOutros}, {"8", taEmpresaSucessora})
TALVEX_DFE_PARES(Autorizacao, TAutorizacao, {"0", taNaoPermite}, {"1", taPermite}, {"", taNaoInformar})
using RUVeDFeConversao::StrTotpMotivo;
using RUVeDFeConversao::tpMotivoToStr;

// Events: the NF-e reading of the shared event codes; registered under "NFe" with the frame's registry.
TRUVeTipoEvento StrToTpEventoNFe(bool& ok, const QString& s);

namespace detail {
// Initialising this variable performs the registration, so including the header is enough. Being
// inline, it is one object for the whole program and registers once however many files include it.
// The order against static initialisers elsewhere is not generally fixed, so code running before
// main should not count on the NF-e reader being registered.
inline const bool tpEventoNFeRegistrado = RUVeDFeConversao::RegistrarTpEventoDFe(&StrToTpEventoNFe, "NFe");
} // namespace detail

} // namespace RUVeNFeConversao
