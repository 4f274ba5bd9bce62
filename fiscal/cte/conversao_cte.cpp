#include "fiscal/cte/conversao_cte.h"

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/conversao_legada.h"

namespace RUVeCTeConversao {

namespace {

using dfe_tables::code;
using dfe_tables::readLegacy;
using dfe_tables::readOrThrow;

// One code per member, in member order.
constexpr const char* FormaPagamento[] = {"0", "1", "2"};
constexpr const char* TipoCTe[] = {"0", "1", "2", "3", "4", "5", "6"};
constexpr const char* TipoServico[] = {"0", "1", "2", "3", "4", "6", "7", "8", "9"};
constexpr const char* Retira[] = {"0", "1"};
constexpr const char* Tomador[] = {"0", "1", "2", "3", "4"};
constexpr const char* Lotacao[] = {"0", "1"};
constexpr const char* Direcao[] = {"N", "L", "S", "O"};
constexpr const char* TipoTrafego[] = {"0", "1", "2", "3"};
constexpr const char* TipoDataPeriodo[] = {"0", "1", "2", "3", "4", "-1"};
constexpr const char* TipoHorarioIntervalo[] = {"0", "1", "2", "3", "4", "-1"};
constexpr const char* TipoDocumento[] = {"00", "10", "59", "65", "99"};
constexpr const char* TipoDocumentoAnterior[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                                                 "08", "09", "10", "11", "12", "13", "99"};
constexpr const char* TipoPropriedade[] = {"P", "T"};
constexpr const char* TrafegoMutuo[] = {"1", "2"};
constexpr const char* IndNegociavel[] = {"0", "1"};
constexpr const char* TipoVeiculo[] = {"0", "1"};
constexpr const char* RspSeg[] = {"0", "1", "2", "3", "4", "5"};
constexpr const char* Especie[] = {"1", "2", "3", "4"};
constexpr const char* InfManuCompleto[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                           "09", "10", "11", "12", "13", "14", "15", "99"};
constexpr const char* InfManuCurto[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                        "9", "",  "",  "",  "",  "",  "",  "99"};
constexpr const char* UniMed[] = {"1", "2", "3", "4", "5"};
constexpr const char* Fretamento[] = {"", "1", "2"};
constexpr const char* Comp[] = {"1", "2", "3", "4", "5", "6"};
constexpr const char* Numerario[] = {"1", "2"};
constexpr const char* CRT[] = {"", "1", "2", "3", "4"};
constexpr const char* Motivo[] = {"1", "2", "3", "4"};
constexpr const char* Prest[] = {"1", "2"};
constexpr const char* ModeloNF[] = {"01", "04"};
constexpr const char* ClassDuto[] = {"", "1", "2", "3"};
constexpr const char* Contratacao[] = {"", "1", "2", "3"};
constexpr const char* Versao[] = {"2.00", "3.00", "4.00"};
// The reader of models: moCTeSimp carries 57 too, so it is left out and "57" reads as moCTe.
constexpr const char* ModeloLeitura[] = {"57", "64", "67"};
constexpr const char* Servico[] = {"CTeRecepcao",
                                   "CTeRetRecepcao",
                                   "CTeCancelamento",
                                   "CTeInutilizacao",
                                   "CTeConsultaProtocolo",
                                   "CTeStatusServico",
                                   "CTeConsultaCadastro",
                                   "RecepcaoEvento",
                                   "RecepcaoEventoAN",
                                   "CTeDistribuicaoDFe",
                                   "CTeRecepcaoOS",
                                   "CTeRecepcaoSinc",
                                   "CTeRecepcaoGTVe",
                                   "",
                                   "",
                                   "CTeRecepcaoSimp"};
constexpr const char* SchemaNome[] = {"schErro",
                                      "schCTe",
                                      "schCTeOS",
                                      "schGTVe",
                                      "schcancCTe",
                                      "schInutCTe",
                                      "schEventoCTe",
                                      "schCTeSimp",
                                      "schconsReciCTe",
                                      "schconsSitCTe",
                                      "schconsStatServCTe",
                                      "schconsCad",
                                      "schcteModalAereo",
                                      "schcteModalAquaviario",
                                      "schcteModalDutoviario",
                                      "schcteModalFerroviario",
                                      "schcteModalRodoviario",
                                      "schcteMultiModal",
                                      "schevEPECCTe",
                                      "schevCancCTe",
                                      "schevRegMultimodal",
                                      "schevCCeCTe",
                                      "schdistDFeInt",
                                      "schcteModalRodoviarioOS",
                                      "schevPrestDesacordo",
                                      "schevGTV",
                                      "schevCECTe",
                                      "schevCancCECTe",
                                      "schevCancPrestDesacordo",
                                      "schevIECTe",
                                      "schevCancIECTe"};
static_assert(std::size(SchemaNome) == std::size_t(TSchemaCTe::schevCancIECTe) + 1);
static_assert(std::size(Servico) == std::size_t(TLayOutCTe::LayCTeRecepcaoSimp) + 1);
static_assert(std::size(InfManuCompleto) == std::size(InfManuCurto));

} // namespace

QString tpforPagToStr(TCTeFormaPagamento t) {
    return code(t, FormaPagamento);
}
TCTeFormaPagamento StrTotpforPag(bool& ok, const QString& s) {
    return readLegacy<TCTeFormaPagamento>(ok, s, FormaPagamento);
}
QString tpCTToStr(TCTeTipoCTe t) {
    return code(t, TipoCTe);
}
TCTeTipoCTe StrTotpCT(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoCTe>(ok, s, TipoCTe);
}
QString TpServToStr(TCTeTipoServico t) {
    return code(t, TipoServico);
}
TCTeTipoServico StrToTpServ(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoServico>(ok, s, TipoServico);
}
QString TpRetiraToStr(TCTeRetira t) {
    return code(t, Retira);
}
TCTeRetira StrToTpRetira(bool& ok, const QString& s) {
    return readLegacy<TCTeRetira>(ok, s, Retira);
}
QString TomadorToStr(TCTeTomador t) {
    return code(t, Tomador);
}
TCTeTomador StrToTomador(bool& ok, const QString& s) {
    return readLegacy<TCTeTomador>(ok, s, Tomador);
}
QString TpLotacaoToStr(TCTeLotacao t) {
    return code(t, Lotacao);
}
TCTeLotacao StrToTpLotacao(bool& ok, const QString& s) {
    return readLegacy<TCTeLotacao>(ok, s, Lotacao);
}
QString TpDirecaoToStr(TCTeDirecao t) {
    return code(t, Direcao);
}
TCTeDirecao StrToTpDirecao(bool& ok, const QString& s) {
    return readLegacy<TCTeDirecao>(ok, s, Direcao);
}
QString TpTrafegoToStr(TCTeTipoTrafego t) {
    return code(t, TipoTrafego);
}
TCTeTipoTrafego StrToTpTrafego(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoTrafego>(ok, s, TipoTrafego);
}
QString TpDataPeriodoToStr(TCTeTipoDataPeriodo t) {
    return code(t, TipoDataPeriodo);
}
TCTeTipoDataPeriodo StrToTpDataPeriodo(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoDataPeriodo>(ok, s, TipoDataPeriodo);
}
QString TpHorarioIntervaloToStr(TCTeTipoHorarioIntervalo t) {
    return code(t, TipoHorarioIntervalo);
}
TCTeTipoHorarioIntervalo StrToTpHorarioIntervalo(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoHorarioIntervalo>(ok, s, TipoHorarioIntervalo);
}
QString TpDocumentoToStr(TCTeTipoDocumento t) {
    return code(t, TipoDocumento);
}
TCTeTipoDocumento StrToTpDocumento(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoDocumento>(ok, s, TipoDocumento);
}
QString TpDocumentoAnteriorToStr(TCTeTipoDocumentoAnterior t) {
    return code(t, TipoDocumentoAnterior);
}
TCTeTipoDocumentoAnterior StrToTpDocumentoAnterior(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoDocumentoAnterior>(ok, s, TipoDocumentoAnterior);
}
QString TpPropriedadeToStr(TCTeTipoPropriedade t) {
    return code(t, TipoPropriedade);
}
TCTeTipoPropriedade StrToTpPropriedade(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoPropriedade>(ok, s, TipoPropriedade);
}
QString TpTrafegoMutuoToStr(TCTeTrafegoMutuo t) {
    return code(t, TrafegoMutuo);
}
TCTeTrafegoMutuo StrToTpTrafegoMutuo(bool& ok, const QString& s) {
    return readLegacy<TCTeTrafegoMutuo>(ok, s, TrafegoMutuo);
}
QString indNegociavelToStr(TDFeindNegociavel t) {
    return code(t, IndNegociavel);
}
TDFeindNegociavel StrToindNegociavel(bool& ok, const QString& s) {
    return readLegacy<TDFeindNegociavel>(ok, s, IndNegociavel);
}
QString TpVeiculoToStr(TCTeTipoVeiculo t) {
    return code(t, TipoVeiculo);
}
TCTeTipoVeiculo StrToTpVeiculo(bool& ok, const QString& s) {
    return readLegacy<TCTeTipoVeiculo>(ok, s, TipoVeiculo);
}
QString EspecieToStr(TEspecie t) {
    return code(t, Especie);
}
TEspecie StrToEspecie(bool& ok, const QString& s) {
    return readLegacy<TEspecie>(ok, s, Especie);
}
QString TpRspSegToStr(TCTeRspSeg t) {
    return code(t, RspSeg);
}
TCTeRspSeg StrToTpRspSeg(bool& ok, const QString& s) {
    return readLegacy<TCTeRspSeg>(ok, s, RspSeg);
}
QString TpInfManuToStrCompleto(TpInfManu t) {
    return code(t, InfManuCompleto);
}
QString TpInfManuToStr(TpInfManu t) {
    return code(t, InfManuCurto);
}
TpInfManu StrToTpInfManu(bool& ok, const QString& s) {
    return readLegacy<TpInfManu>(ok, s, InfManuCompleto);
}
QString UniMedToStr(TpUniMed t) {
    return code(t, UniMed);
}
TpUniMed StrToUniMed(bool& ok, const QString& s) {
    return readLegacy<TpUniMed>(ok, s, UniMed);
}
QString tpFretamentoToStr(TtpFretamento t) {
    return code(t, Fretamento);
}
TtpFretamento StrTotpFretamento(bool& ok, const QString& s) {
    return readLegacy<TtpFretamento>(ok, s, Fretamento);
}
QString tpCompToStr(TtpComp t) {
    return code(t, Comp);
}
TtpComp StrTotpComp(bool& ok, const QString& s) {
    return readLegacy<TtpComp>(ok, s, Comp);
}
QString tpNumerarioToStr(TtpNumerario t) {
    return code(t, Numerario);
}
TtpNumerario StrTotpNumerario(bool& ok, const QString& s) {
    return readLegacy<TtpNumerario>(ok, s, Numerario);
}
QString CRTCTeToStr(TCRT t) {
    return code(t, CRT);
}
TCRT StrToCRTCTe(bool& ok, const QString& s) {
    return readLegacy<TCRT>(ok, s, CRT);
}
QString tpMotivoCTeToStr(TtpMotivo t) {
    return code(t, Motivo);
}
TtpMotivo StrTotpMotivoCTe(bool& ok, const QString& s) {
    return readLegacy<TtpMotivo>(ok, s, Motivo);
}
QString tpPrestToStr(TtpPrest t) {
    return code(t, Prest);
}
TtpPrest StrTotpPrest(bool& ok, const QString& s) {
    return readLegacy<TtpPrest>(ok, s, Prest);
}
TCTeModeloNF StrToTpModeloNF(bool& ok, const QString& s) {
    return readLegacy<TCTeModeloNF>(ok, s, ModeloNF);
}

QString TCTeModeloNFToStr(TCTeModeloNF t) {
    return code(t, ModeloNF);
}
TCTeModeloNF StrToTCTeModeloNF(const QString& s) {
    return readOrThrow<TCTeModeloNF>(s, ModeloNF, "TCTeModeloNF");
}
QString TclassDutoToStr(TclassDuto t) {
    return code(t, ClassDuto);
}
TclassDuto StrToTclassDuto(const QString& s) {
    return readOrThrow<TclassDuto>(s, ClassDuto, "TclassDuto");
}
QString TtpContratacaoToStr(TtpContratacao t) {
    return code(t, Contratacao);
}
TtpContratacao StrToTtpContratacao(const QString& s) {
    return readOrThrow<TtpContratacao>(s, Contratacao, "TtpContratacao");
}

QString VersaoCTeToStr(TVersaoCTe t) {
    return code(t, Versao);
}
TVersaoCTe StrToVersaoCTe(bool& ok, const QString& s) {
    return readLegacy<TVersaoCTe>(ok, s, Versao);
}
TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
    ok = true;
    if (d == 2.0)
        return TVersaoCTe::ve200;
    if (d == 3.0)
        return TVersaoCTe::ve300;
    if (d == 4.0)
        return TVersaoCTe::ve400;
    ok = false;
    return TVersaoCTe::ve200;
}
double VersaoCTeToDbl(TVersaoCTe t) {
    switch (t) {
    case TVersaoCTe::ve200:
        return 2.0;
    case TVersaoCTe::ve300:
        return 3.0;
    case TVersaoCTe::ve400:
        return 4.0;
    }
    return 0;
}
int VersaoCTeToInt(TVersaoCTe t) {
    return int(VersaoCTeToDbl(t) * 100 + 0.5);
}
QString VersaoModalCTeToStr(TVersaoCTe t, TModal) {
    switch (t) {
    case TVersaoCTe::ve300:
        return QStringLiteral("3.00");
    case TVersaoCTe::ve400:
        return QStringLiteral("4.00");
    default:
        return QStringLiteral("2.00");
    }
}

QString ModeloCTeToStr(TModeloCTe t) {
    switch (t) {
    case TModeloCTe::moGTVe:
        return QStringLiteral("64");
    case TModeloCTe::moCTeOS:
        return QStringLiteral("67");
    default:
        return QStringLiteral("57");
    }
}
TModeloCTe StrToModeloCTe(bool& ok, const QString& s) {
    return readLegacy<TModeloCTe>(ok, s, ModeloLeitura);
}
QString ModeloCTeToPrefixo(TModeloCTe t) {
    switch (t) {
    case TModeloCTe::moGTVe:
        return QStringLiteral("GTVe");
    case TModeloCTe::moCTeOS:
        return QStringLiteral("CTeOS");
    case TModeloCTe::moCTeSimp:
        return QStringLiteral("CTeSimp");
    default:
        return QStringLiteral("CTe");
    }
}

QString LayOutCTeToServico(TLayOutCTe t) {
    return code(t, Servico);
}
TLayOutCTe ServicoToLayOutCTe(bool& ok, const QString& s) {
    // The empty names of the two layouts without a service are no service name.
    const TLayOutCTe t = readLegacy<TLayOutCTe>(ok, s, Servico);
    if (ok && s.isEmpty()) {
        ok = false;
        return TLayOutCTe::LayCTeRecepcao;
    }
    return t;
}
TSchemaCTe LayOutCTeToSchema(TLayOutCTe t) {
    using L = TLayOutCTe;
    using S = TSchemaCTe;
    switch (t) {
    case L::LayCTeRecepcao:
    case L::LayCTeRecepcaoSinc:
        return S::schCTe;
    case L::LayCTeRetRecepcao:
        return S::schconsReciCTe;
    case L::LayCTeCancelamento:
        return S::schcancCTe;
    case L::LayCTeInutilizacao:
        return S::schInutCTe;
    case L::LayCTeConsulta:
        return S::schconsSitCTe;
    case L::LayCTeStatusServico:
        return S::schconsStatServCTe;
    case L::LayCTeCadastro:
        return S::schconsCad;
    case L::LayCTeEvento:
    case L::LayCTeEventoAN:
        return S::schEventoCTe;
    case L::LayCTeDistDFeInt:
        return S::schdistDFeInt;
    case L::LayCTeRecepcaoOS:
        return S::schCTeOS;
    case L::LayCTeRecepcaoGTVe:
        return S::schGTVe;
    case L::LayCTeRecepcaoSimp:
        return S::schCTeSimp;
    default:
        return S::schErro;
    }
}
QString SchemaCTeToStr(TSchemaCTe t) {
    return code(t, SchemaNome).mid(3);
}

namespace {
const QStringList& codigosEvento() {
    static const QStringList l = {"-99999", "110110", "110111", "110113", "110160",
                                  "110170", "110180", "110181", "610110", "310610",
                                  "310611", "610111", "110190", "110191", "510630"};
    return l;
}
const std::vector<int>& tiposEvento() {
    using E = TRUVeTipoEvento;
    static const std::vector<int> v = {int(E::teNaoMapeado),          int(E::teCCe),
                                       int(E::teCancelamento),        int(E::teEPEC),
                                       int(E::teMultiModal),          int(E::teGTV),
                                       int(E::teComprEntrega),        int(E::teCancComprEntrega),
                                       int(E::tePrestDesacordo),      int(E::teMDFeAutorizado2),
                                       int(E::teMDFeCancelado2),      int(E::teCancPrestDesacordo),
                                       int(E::teInsucessoEntregaCTe), int(E::teCancInsucessoEntregaCTe),
                                       int(E::teRegistroPassagemMDFe)};
    return v;
}
} // namespace

TRUVeTipoEvento StrToTpEventoCTe(bool& ok, const QString& s) {
    return static_cast<TRUVeTipoEvento>(
        RUVeDFeConversao::StrToEnumerado(ok, s, codigosEvento(), tiposEvento()));
}

} // namespace RUVeCTeConversao
