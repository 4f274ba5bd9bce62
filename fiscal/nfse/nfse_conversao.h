/*
 * Gives the NFS-e family its shared enumerations and declares how they turn into text and back.
 * The provider enumeration is generated from a single macro list, so a provider is added in one
 * place; the others are written out by hand and count from 0. Text from outside goes in through a
 * converter and travels on as an enumerator: the tolerant converters report through a bool& that
 * the caller has to test, the strict ones through an exception. The code headers included after
 * the namespace reach whoever includes this one, and their position lets them use the types
 * declared here.
 */
#pragma once

// Vocabulary of the NFS-e family: the component's enumerations and the two ways every code text of the family
// is converted. Each enumeration is handled by its ordinal; the order of the values is what settings files,
// INI forms and providers store, so it never changes.
//
// Tolerant converters (StrToX(ok, text)): letter case ignored, the last equal entry wins, a text of no entry
// gives ok false and the first value. Strict converters (StrToX(text)): exact comparison, first equal entry,
// any other text raises "Valor string inválido para <tipo>: <texto>".

#include <QString>
#include <QStringList>
#include <vector>

namespace RUVeNFSeXConversao {

// Provider names as the city table writes them; the enumeration and the name lookup both come from here.
#define TALVEX_NFSE_PROVEDORES(X)                                                                            \
    X(Nenhum)                                                                                                \
    X(PadraoNacional)                                                                                        \
    X(Abaco)                                                                                                 \
    X(ABase)                                                                                                 \
    X(Actcon)                                                                                                \
    X(Adm)                                                                                                   \
    X(ADPM)                                                                                                  \
    X(AEG) X(Agili) X(Aspec) X(AssessorPublico) X(Asten) X(Bauhaus) X(Betha) X(BHISS) X(BWSistemas) X(Centi) \
        X(CIGA) X(Citta) X(Conam) X(Contass) X(Coplan) X(CTA) X(CTAConsult) X(DataSmart) X(DBSeller)         \
            X(DeISS) X(Desenvolve) X(Digifred) X(DSF) X(eGoverneISS) X(eISS) X(EL) X(Elmar) X(EloTech) X(    \
                Equiplano) X(eReceita) X(Etherium) X(Facundo) X(FGMaiss) X(fintelISS) X(Fiorilli) X(Fisco)   \
                X(FISSLex) X(Futurize) X(GeisWeb) X(geNFe) X(GestaoISS) X(Giap) X(Ginfes) X(Giss) X(GovBR)   \
                    X(GovDigital) X(Governa) X(Horus) X(iiBrasil) X(Infisc) X(Intertec) X(IPM) X(Isaneto)    \
                        X(ISSBarueri) X(ISSCamacari) X(ISSCambe) X(ISSCampinas) X(ISSCuritiba) X(ISSDigital) \
                            X(ISSDSF) X(ISSe) X(ISSFortaleza) X(ISSGoiania) X(ISSIntel) X(ISSJoinville)      \
                                X(ISSLegal) X(ISSLencois) X(ISSMap) X(ISSNatal) X(ISSNet) X(ISSPortoVelho)   \
                                    X(ISSRecife) X(ISSRio) X(ISSSalvador) X(ISSSaoPaulo) X(ISSSJP)           \
                                        X(ISSVitoria) X(Kalana) X(Lexsom) X(Libre) X(Link3) X(MegaSoft) X(   \
                                            MetropolisWeb) X(Mitra) X(ModernizacaoPublica)                   \
                                            X(NEAInformatica) X(NFEletronica) X(NFSeBrasil) X(               \
                                                NotaInteligente) X(Prescon) X(PriMax) X(Prodata) X(PRODAUB)  \
                                                X(Pronim) X(Publica) X(PublicSoft) X(RLZ) X(Sam) X(Saatri)   \
                                                    X(SafeWeb) X(SH3) X(Siam) X(SiapNet) X(                  \
                                                        Siappa) X(SiapSistemas) X(Siat) X(SigCorp) X(Sigep)  \
                                                        X(SigISS) X(SigISSWeb) X(SilTecnologia)              \
                                                            X(Simple) X(SimplISS) X(Sintese) X(SisPMJP)      \
                                                                X(Sistemas4R) X(SmarAPD)                     \
                                                                    X(Smart4) X(SoftPlan) X(SpeedGov) X(     \
                                                                        SSInformatica) X(Sudoeste) X(SysISS) \
                                                                        X(SystemPro) X(TcheInfo) X(Tecnos)   \
                                                                            X(Thema) X(Tinus) X(Tiplan) X(   \
                                                                                Tributus) X(VersaTecnologia) \
                                                                                X(Virtual) X(WebFisco)       \
                                                                                    X(WebISS)                \
                                                                                        X(XTRTecnologia)

// Turns one list entry into an enumerator: X(Betha) becomes proBetha and a comma. The comma left
// after the last entry is legal in an enum.
#define TALVEX_NFSE_PROVEDOR_VALOR(nome) pro##nome,
// No value is assigned, so the ordinal is the place in the list: proNenhum is 0, proPadraoNacional
// 1, proAbaco 2. An entry put in the middle would shift those after it and change what stored
// ordinals mean. Only the helper macro is removed below; the list stays defined for the name
// lookup.
enum class TnfseProvedor { TALVEX_NFSE_PROVEDORES(TALVEX_NFSE_PROVEDOR_VALOR) };
#undef TALVEX_NFSE_PROVEDOR_VALOR

// The ordinal is not the version number: ve103 is 3, ve200 is 4 and ve302 is 9. Code that needs
// the version as text goes through VersaoNFSeParaTexto instead of calculating it.
enum class TVersaoNFSe { ve100, ve101, ve102, ve103, ve200, ve201, ve202, ve203, ve204, ve302 };
enum class TLayout { loABRASF, loProprio, loPadraoNacional };
enum class TLayoutNFSe { lnfsProvedor, lnfsPadraoNacionalv1, lnfsPadraoNacionalv101 };
// tmTodos is 16 and not the last value: the nine methods from tmGerarToken (17) to tmObterDANFSE
// (25) come after it, so a loop that stops at tmTodos would miss them.
enum class TMetodo {
    tmRecepcionar,
    tmConsultarSituacao,
    tmConsultarLote,
    tmConsultarNFSePorRps,
    tmConsultarNFSe,
    tmConsultarNFSePorFaixa,
    tmConsultarNFSeServicoPrestado,
    tmConsultarNFSeServicoTomado,
    tmCancelarNFSe,
    tmGerar,
    tmGerarLote,
    tmRecepcionarSincrono,
    tmSubstituirNFSe,
    tmAbrirSessao,
    tmFecharSessao,
    tmTeste,
    tmTodos,
    tmGerarToken,
    tmEnviarEvento,
    tmConsultarEvento,
    tmConsultarDFe,
    tmConsultarParam,
    tmConsultarSeqRps,
    tmConsultarLinkNFSe,
    tmConsultarNFSePorChave,
    tmObterDANFSE
};
enum class TmodoEnvio { meAutomatico, meLoteAssincrono, meLoteSincrono, meUnitario, meTeste };
// Counted apart from TMetodo, so one cannot be cast to the other: the cancellation is 4 here
// (stNFSeCancelamento) and 8 there (tmCancelarNFSe).
enum class TStatusRUVeNFSe {
    stNFSeIdle,
    stNFSeRecepcao,
    stNFSeConsultaSituacao,
    stNFSeConsulta,
    stNFSeCancelamento,
    stNFSeSubstituicao,
    stNFSeImprimir,
    stNFSeEmail,
    stNFSeAbrirSessao,
    stNFSeFecharSessao,
    stNFSeAguardaProcesso,
    stNFSeEnvioWebService,
    stNFSeGerarToken,
    stNFSeConsultarEvento,
    stNFSeConsultarDFe,
    stNFSeConsultarParam,
    stNFSeConsultarSeqRps,
    stNFSeConsultarLinkNFSe,
    stNFSEObterDANFSE
};
enum class TtpXML { txmlRPS, txmlNFSe, txmlEspelho };
enum class TFormatoArq { tfaXml, tfaJson, tfaTxt };
enum class TAssinaturas { taConfigProvedor, taAssinar, taNaoAssinar };
enum class TTipoDANFSE { tpGeral, tpPadraoNacional };
enum class TFormatoDiscriminacao { fdNenhum, fdConsolidado, fdTabulado, fdJson };
enum class TFormatoItemListaServico {
    filsComFormatacao,
    filsSemFormatacao,
    filsComFormatacaoSemZeroEsquerda,
    filsSemFormatacaoSemZeroEsquerda,
    filsNaoSeAplica
};
// The zero value is sLoteNaoRecibo, so a state left zero-initialised cannot be told from one set
// to it.
enum class TSituacaoLoteRps {
    sLoteNaoRecibo,
    sLoteNaoProcessado,
    sLoteProcessadoErro,
    sLoteProcessadoSucesso,
    sLoteProcessadoAviso,
    sLoteEmProcessamento,
    sLoteValidado,
    sLoteImportado
};
// tcPorNumero is also what StrTotpConsulta returns for an unknown text; the value alone does not
// show that the text was valid.
enum class TtpConsulta {
    tcPorNumero,
    tcPorFaixa,
    tcPorPeriodo,
    tcServicoPrestado,
    tcServicoTomado,
    tcPorCodigoVerificacao,
    tcPorChave
};
enum class TtpPeriodo { tpEmissao, tpCompetencia };
enum class TtpRetorno { trXml, trPDF };
enum class TParamMunic {
    pmAliquota,
    pmHistoricoAliquota,
    pmConvenio,
    pmRegimesEspeciais,
    pmRetencoes,
    pmBeneficios
};
// A numbering of its own again: sapnConsultarDFe is 4 while tmConsultarDFe is 20, so moving
// between the two needs a mapping, not a cast.
enum class TServicoAPIPadraoNacional {
    sapnConsultarNFSeRPS,
    sapnConsultarNFSePorChave,
    sapnEnviarEvento,
    sapnConsultarEvento,
    sapnConsultarDFe,
    sapnConsultarParam,
    sapnObterDANFSE
};

// The two generic converters over parallel lists (text i stands for value i).
int ConverterTextoEnum(bool& ok, const QString& AValue, const QStringList& AStrings,
                       const std::vector<int>& AEnumeradoValues);
// The pairing is by position, so both lists need the same length and order. With the texts "1",
// "2" and the values 0, 1, the value 1 gives "2".
QString ConverterEnumTexto(int AValue, const QStringList& AStrings, const std::vector<int>& AEnumeradoValues);

// ANome is the bare list entry, without the prefix of the enumerator: "Betha" stands for proBetha.
TnfseProvedor ProvedorPeloNome(const QString& ANome);

QString VersaoNFSeParaTexto(TVersaoNFSe AValue);
// The fallback ve100 is a real version, so a caller that skips the test of ok would go on with it
// unnoticed.
TVersaoNFSe TextoParaVersaoNFSe(bool& ok, const QString& AValue);

QString DescricaoMetodo(TMetodo AValue);
QString DescricaoModoEnvio(TmodoEnvio AValue);

QString tpConsultaToStr(TtpConsulta t);
TtpConsulta StrTotpConsulta(bool& ok, const QString& s);
TtpPeriodo StrTotpPeriodo(bool& ok, const QString& s);
// An unknown text comes back as trXml with ok false.
TtpRetorno StrTotpRetorno(bool& ok, const QString& s);
QString ParamMunicToStr(TParamMunic t);
// Without an ok parameter this is a strict converter: letter case counts, and the caller has to
// expect the exception instead of testing a flag.
TServicoAPIPadraoNacional StrToServicoAPIPadraoNacional(const QString& s);

} // namespace RUVeNFSeXConversao

#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
