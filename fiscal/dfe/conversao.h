/*
 * Declares the shared vocabulary of the fiscal documents: scoped enumerations for codes and
 * settings, and the functions that turn many of them into text and back. The order of members is
 * part of the contract, because description arrays and name lists are indexed by ordinal and
 * settings are saved as ordinals. Some types have no conversion here and get theirs in
 * RUVeDFeConversao, which reports failure through an ok flag. Event types are written here but
 * read through readers that the document families register.
 */
#pragma once

// Enumerations of the fiscal frame and their current conversions: exact comparison, first match, an
// exception for a text that is no code (the Try forms answer false instead).

#include "platform/xml/tipo_campo.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Saved in the INI file as its ordinal, 0 or 1, and LerIni refuses other numbers. A reordering
// would switch existing installations to the other environment, and a third member would need a
// wider check there.
enum class TRUVeTipoAmbiente { taProducao, taHomologacao };
// This header declares no conversion for it; the TpEmis pair in RUVeDFeConversao does that work.
enum class TRUVeTipoEmissao {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
enum class TRUVeProcessoEmissao {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
namespace talvex::dfe {
// Sits inside talvex::dfe, unlike its neighbours, which is why the signatures below spell out the
// namespace.
enum class TRUVeTipoImpressao {
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};
} // namespace talvex::dfe
// Yes comes first, so tiSim has the ordinal 0. A cast to bool would turn the meaning round;
// compare with the member instead.
enum class TIndicador { tiSim, tiNao };
// The extra first member shifts the others: tieSim is 1 and tieNao is 2, against 0 and 1 in
// TIndicador. A cast between the two types gives wrong answers.
enum class TIndicadorEx { tieNenhum, tieSim, tieNao };
enum class TTipoNFe { tnEntrada, tnSaida };
enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum class TIndAceitacao { iaNaoAceite, iaAceite };
// Why a delivery failed (NF-e and CT-e delivery events).
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
// StrToSchemaDFe casts a position in its own name list to this type, so a new member needs its
// name at the same place there. For example, schresCTe is position 4 in both.
enum class TSchemaDFe {
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe,
    schprocGTVe,
    schprocCTeSimp
};

// Neither this type nor the two after it has a text conversion in this header.
enum class TRUVeTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum class TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout { prlPadrao, prlBarra };

// Tax codes.
enum class TOrigemMercadoria {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70,
    oeReservadoParaUsoFuturo,
    // The empty member comes last with the ordinal 10, so a zero-initialised variable means
    // oeNacional and not empty. TCSTIcms and TCSOSNIcms do it the other way and start with their
    // empty member.
    oeVazio
};
// Not sorted by code: cst02 follows cstRep60 and has the ordinal 21. CSTIcmsToDescricao indexes by
// ordinal, so inserting a member to tidy the order would shift the descriptions after it.
enum class TCSTIcms {
    cstVazio,
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    // This member, cstICMSSN and cstPart90 are all described with the code 90, just as cst90 is.
    // The two digits alone therefore cannot tell these four apart.
    cstICMSOutraUF,
    cstICMSSN,
    cstPart10,
    cstPart90,
    cstRep41,
    cstRep60,
    cst02,
    cst15,
    cst53,
    cst61,
    cst01,
    cst12,
    cst13,
    cst14,
    cst21,
    cst72,
    cst73,
    cst74
};
// csosnVazio stands for no code and has no ICMSSN group.
enum class TCSOSNIcms {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
// Has the same sequence as TCSTCofins, since both go through one code table; pis49 and cof49, for
// instance, both have the ordinal 9. Add or move members in the two types together.
enum class TCSTPis {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
enum class TCSTCofins {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
enum class TindIEDest { inContribuinte, inIsento, inNaoContribuinte };
// The member for no special regime is last here, while its text "0" comes first among the codes.
// StrToRegTribISSQN therefore pairs text and member explicitly and does not cast a number.
enum class TRegTribISSQN {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};
enum class TindIncentivo { iiSim, iiNao };
enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
// Two members face three texts: "0" and "3" both mean RTRegimeNormal, and "1" means
// RTSimplesNacional.
enum class TRegTrib { RTSimplesNacional, RTRegimeNormal };
enum class TindRatISSQN { irSim, irNao };
enum class TindRegra { irArredondamento, irTruncamento };
// The ordinal is not the payment code, because the codes have gaps. mpValeAlimentacao has the
// ordinal 5 and the code "10", and mpOutros has the ordinal 15 and the code "99". Convert through
// the functions, not by cast.
enum class TCodigoMP {
    mpDinheiro,
    mpCheque,
    mpCartaodeCredito,
    mpCartaodeDebito,
    mpCreditoLoja,
    mpValeAlimentacao,
    mpValeRefeicao,
    mpValePresente,
    mpValeCombustivel,
    mpBoletoBancario,
    mpDepositoBancario,
    mpPagamentoInstantaneo,
    mpTransfBancario,
    mpProgramaFidelidade,
    mpSemPagamento,
    mpOutros
};

// Transport and vehicle codes.
enum class TModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
// trNaoAplicavel is first, so a zero-initialised value means that no type applies. TTipoCarroceria
// below works the same way.
enum class TTipoRodado { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
enum class TTipoCarroceria { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
enum class TUnidTransp { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
enum class TUnidCarga { ucContainer, ucULD, ucPallet, ucOutros };
enum class TtpProp { tpTACAgregado, tpTACIndependente, tpOutros };
enum class TUnidMed { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
// Shares the tn prefix with TTipoNFe; as with the other types here, the scoped enum keeps the
// names apart.
enum class TTipoNavegacao { tnInterior, tnCabotagem };

// Tax-reform groups.
enum class TCSTIBSCBS {
    // Uses the cst prefix of TCSTIcms as well, but with three-digit codes. The member for none
    // comes first, as it does in the three types after it.
    cstNenhum,
    cst000,
    cst010,
    cst011,
    cst200,
    cst220,
    cst221,
    cst222,
    cst400,
    cst410,
    cst510,
    cst515,
    cst550,
    cst620,
    cst800,
    cst810,
    cst811,
    cst820,
    cst830
};
enum class TcCredPres {
    cpNenhum,
    cp01,
    cp02,
    cp03,
    cp04,
    cp05,
    cp06,
    cp07,
    cp08,
    cp09,
    cp10,
    cp11,
    cp12,
    cp13
};
enum class TtpEnteGov { tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios };
enum class TtpOperGov { togNenhum, togFornecimento, togRecebimentoPag };

// Event types of every document family; one code may stand for several types of different families.
enum class TRUVeTipoEvento {
    // Also the answer of StrToTpEventoDFe, with ok false, when no reader is registered for the
    // model.
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2,
    teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte,
    teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao,
    teAutCteComplementar,
    teCancCteComplementar,
    teCTeSubstituicao,
    teCTeAnulacao,
    // second column of the code table
    teLiberacaoEPEC,
    teLiberacaoPrazoCanc,
    teAutorizadoRedespacho,
    teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao,
    teautorizadoServMultimodal,
    teCancSubst,
    teAlteracaoPoltrona,
    teComprEntrega,
    teCancComprEntrega,
    teInclusaoDFe,
    teAutorizadoSubstituicao,
    teAutorizadoAjuste,
    teLiberacaoPrazoCancelado,
    tePagamentoOperacao,
    teExcessoBagagem,
    teEncerramentoFisco,
    teComprEntregaNFe,
    teCancComprEntregaNFe,
    teAtorInteressadoNFe,
    teComprEntregaCTe,
    teCancComprEntregaCTe,
    teConfirmaServMDFe,
    teAlteracaoPagtoServMDFe,
    teCancPrestDesacordo,
    teInsucessoEntregaCTe,
    teCancInsucessoEntregaCTe,
    teInsucessoEntregaNFe,
    teCancInsucessoEntregaNFe,
    teConcFinanceira,
    teCancConcFinanceira,
    teRegistroPassagemMDFe,
    teCancGenerico,
    tePagIntegLibCredPresAdq,
    teImporALCZFM,
    tePerecPerdaRouboFurtoTranspContratFornec,
    teFornecNaoRealizPagAntec,
    teSolicApropCredPres,
    teDestItemConsPessoal,
    tePerecPerdaRouboFurtoTranspContratAqu,
    teAceiteDebitoApuracaoNotaCredito,
    teImobilizacaoItem,
    teSolicApropCredCombustivel,
    teSolicApropCredBensServicos,
    teManifPedTransfCredIBSSucessao,
    teManifPedTransfCredCBSSucessao,
    // A member added after this one needs an entry at the same position in the TipoEvento table
    // and in the descriptions of TpEventoToDescStr, whose lengths are compared at compile time.
    teAtualizacaoDataPrevisaoEntrega
};

// Generic lookups over caller-supplied parallel lists (code i belongs to value i; values are ordinals).
// First code equal to the text, letter case ignored; no match gives the first value with ok false.
int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const std::vector<int>& values);
// Code of the last position holding the value; empty when the value is not listed.
QString EnumeradoToStr(int value, const QStringList& codes, const std::vector<int>& values);

QString TipoAmbienteToStr(TRUVeTipoAmbiente t);
TRUVeTipoAmbiente StrToTipoAmbiente(const QString& s);
// Use this form for text that may be wrong, such as user input, where an exception would be
// unwelcome.
bool TryStrToTipoAmbiente(const QString& s, TRUVeTipoAmbiente& t);
QString ProcessoEmissaoToStr(TRUVeProcessoEmissao t);
QString TipoImpressaoToStr(talvex::dfe::TRUVeTipoImpressao t);
talvex::dfe::TRUVeTipoImpressao StrToTipoImpressao(const QString& s);
bool TryStrToTipoImpressao(const QString& s, talvex::dfe::TRUVeTipoImpressao& t);
QString IndicadorToStr(TIndicador t);
TIndicador StrToIndicador(const QString& s);
bool TryStrToIndicador(const QString& s, TIndicador& t);
QString IndicadorExToStr(TIndicadorEx t);
QString TipoNFeToStr(TTipoNFe t);
QString IndAceitacaoToStr(TIndAceitacao t);
TIndAceitacao StrToIndAceitacao(const QString& s);
bool TryStrToIndAceitacao(const QString& s, TIndAceitacao& t);

QString OrigemMercadoriaToStr(TOrigemMercadoria t);
QString CSTIcmsToStr(TCSTIcms t);
// One way only: nothing here reads a description back, and for the later members it may be just
// the code.
QString CSTIcmsToDescricao(TCSTIcms t);
QString CSOSNIcmsToStr(TCSOSNIcms t);
// Suffix of the ICMSSN group that carries the CSOSN.
QString CSOSNIcmsToGrupoICMSSN(TCSOSNIcms t);
QString CSTPisToStr(TCSTPis t);
TCSTPis StrToCSTPis(const QString& s);
bool TryStrToCSTPis(const QString& s, TCSTPis& t);
QString CSTCofinsToStr(TCSTCofins t);
TCSTCofins StrToCSTCofins(const QString& s);
bool TryStrToCSTCofins(const QString& s, TCSTCofins& t);
QString indIEDestToStr(TindIEDest t);
QString RegTribISSQNToStr(TRegTribISSQN t);
QString indIncentivoToStr(TindIncentivo t);
QString tpIntegraToStr(TtpIntegra t);

QString ModalToStr(TModal t);
QString TipoRodadoToStr(TTipoRodado t);
QString TipoCarroceriaToStr(TTipoCarroceria t);
QString UnidTranspToStr(TUnidTransp t);
QString UnidCargaToStr(TUnidCarga t);
QString tpPropToStr(TtpProp t);
QString UnidMedToStr(TUnidMed t);
QString TipoNavegacaoToStr(TTipoNavegacao t);

QString CSTIBSCBSToStr(TCSTIBSCBS t);
TCSTIBSCBS StrToCSTIBSCBS(const QString& s);
bool TryStrToCSTIBSCBS(const QString& s, TCSTIBSCBS& t);
QString cCredPresToStr(TcCredPres t);
TcCredPres StrTocCredPres(const QString& s);
bool TryStrTocCredPres(const QString& s, TcCredPres& t);
QString tpEnteGovToStr(TtpEnteGov t);
TtpEnteGov StrTotpEnteGov(const QString& s);
bool TryStrTotpEnteGov(const QString& s, TtpEnteGov& t);
QString tpOperGovToStr(TtpOperGov t);
TtpOperGov StrTotpOperGov(const QString& s);
bool TryStrTotpOperGov(const QString& s, TtpOperGov& t);

// Has no counterpart for reading here, because one code can belong to types of different families.
// StrToTpEventoDFe also takes the model name to settle which is meant.
QString TipoEventoToStr(TRUVeTipoEvento t);

namespace RUVeDFeConversao {
// A family's reading of the event codes registered under its model name (the first one registered under a
// name stays). True, so that the family's conversions header registers it before main() runs through an
// inline variable: a registrar inside the library alone would be dropped by the linker whenever nothing else
// of its object is used.
bool RegistrarTpEventoDFe(TRUVeTipoEvento (*AReader)(bool& ok, const QString& s), const char* ADFe);
} // namespace RUVeDFeConversao
