#include "fiscal/cte/conversao_cte.h"

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/par_conversao.h"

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

TALVEX_DFE_PAR_CODIGOS(tpforPag, TCTeFormaPagamento, FormaPagamento)
TALVEX_DFE_PAR_CODIGOS(tpCT, TCTeTipoCTe, TipoCTe)
TALVEX_DFE_PAR_CODIGOS(TpServ, TCTeTipoServico, TipoServico)
TALVEX_DFE_PAR_CODIGOS(TpRetira, TCTeRetira, Retira)
TALVEX_DFE_PAR_CODIGOS(Tomador, TCTeTomador, Tomador)
TALVEX_DFE_PAR_CODIGOS(TpLotacao, TCTeLotacao, Lotacao)
TALVEX_DFE_PAR_CODIGOS(TpDirecao, TCTeDirecao, Direcao)
TALVEX_DFE_PAR_CODIGOS(TpTrafego, TCTeTipoTrafego, TipoTrafego)
TALVEX_DFE_PAR_CODIGOS(TpDataPeriodo, TCTeTipoDataPeriodo, TipoDataPeriodo)
TALVEX_DFE_PAR_CODIGOS(TpHorarioIntervalo, TCTeTipoHorarioIntervalo, TipoHorarioIntervalo)
TALVEX_DFE_PAR_CODIGOS(TpDocumento, TCTeTipoDocumento, TipoDocumento)
TALVEX_DFE_PAR_CODIGOS(TpDocumentoAnterior, TCTeTipoDocumentoAnterior, TipoDocumentoAnterior)
TALVEX_DFE_PAR_CODIGOS(TpPropriedade, TCTeTipoPropriedade, TipoPropriedade)
TALVEX_DFE_PAR_CODIGOS(TpTrafegoMutuo, TCTeTrafegoMutuo, TrafegoMutuo)
TALVEX_DFE_PAR_CODIGOS(indNegociavel, TDFeindNegociavel, IndNegociavel)
TALVEX_DFE_PAR_CODIGOS(TpVeiculo, TCTeTipoVeiculo, TipoVeiculo)
TALVEX_DFE_PAR_CODIGOS(Especie, TEspecie, Especie)
TALVEX_DFE_PAR_CODIGOS(TpRspSeg, TCTeRspSeg, RspSeg)

QString TpInfManuToStrCompleto(TpInfManu t) {
    return code(t, InfManuCompleto);
}
QString TpInfManuToStr(TpInfManu t) {
    return code(t, InfManuCurto);
}
TpInfManu StrToTpInfManu(bool& ok, const QString& s) {
    return readLegacy<TpInfManu>(ok, s, InfManuCompleto);
}

TALVEX_DFE_PAR_CODIGOS(UniMed, TpUniMed, UniMed)
TALVEX_DFE_PAR_CODIGOS(tpFretamento, TtpFretamento, Fretamento)
TALVEX_DFE_PAR_CODIGOS(tpComp, TtpComp, Comp)
TALVEX_DFE_PAR_CODIGOS(tpNumerario, TtpNumerario, Numerario)
TALVEX_DFE_PAR_CODIGOS(CRTCTe, TCRT, CRT)
TALVEX_DFE_PAR_CODIGOS(tpMotivoCTe, TtpMotivo, Motivo)
TALVEX_DFE_PAR_CODIGOS(tpPrest, TtpPrest, Prest)

TCTeModeloNF StrToTpModeloNF(bool& ok, const QString& s) {
    return readLegacy<TCTeModeloNF>(ok, s, ModeloNF);
}

TALVEX_DFE_PAR_CODIGOS_ESTRITO(TCTeModeloNF, TCTeModeloNF, ModeloNF)
TALVEX_DFE_PAR_CODIGOS_ESTRITO(TclassDuto, TclassDuto, ClassDuto)
TALVEX_DFE_PAR_CODIGOS_ESTRITO(TtpContratacao, TtpContratacao, Contratacao)

TALVEX_DFE_PAR_CODIGOS(VersaoCTe, TVersaoCTe, Versao)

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
