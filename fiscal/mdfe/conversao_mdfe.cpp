#include "fiscal/mdfe/conversao_mdfe.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/par_conversao.h"

#include <cmath>
#include <cstddef>

namespace RUVeMDFeConversao {

namespace {

// One code per entry, paired with its member so that a code cannot drift from its value.
template <class E> struct Par {
    const char* codigo;
    E valor;
};

template <class E, std::size_t N> QString paraTexto(E v, const Par<E> (&t)[N]) {
    QString r;
    for (const Par<E>& p : t)
        if (p.valor == v)
            r = QString::fromLatin1(p.codigo);
    return r;
}

// Letter case ignored; the text is taken as it is, so a code with a blank before it matches nothing.
template <class E, std::size_t N> E deTexto(bool& ok, const QString& s, const Par<E> (&t)[N]) {
    ok = false;
    E r = t[0].valor;
    for (const Par<E>& p : t) {
        if (QString::compare(s, QLatin1String(p.codigo), Qt::CaseInsensitive) == 0) {
            r = p.valor;
            ok = true;
        }
    }
    return r;
}

using Em = TTpEmitenteMDFe;
constexpr Par<Em> kTpEmitente[] = {
    {"1", Em::teTransportadora}, {"2", Em::teTranspCargaPropria}, {"3", Em::teTranspCTeGlobalizado}};

using Mo = TModalMDFe;
constexpr Par<Mo> kModal[] = {
    {"1", Mo::moRodoviario}, {"2", Mo::moAereo}, {"3", Mo::moAquaviario}, {"4", Mo::moFerroviario}};

using Tt = TTransportadorMDFe;
constexpr Par<Tt> kTransportador[] = {
    {"0", Tt::ttNenhum}, {"1", Tt::ttETC}, {"2", Tt::ttTAC}, {"3", Tt::ttCTC}};

using Rs = TRspSegMDFe;
constexpr Par<Rs> kRspSeg[] = {{"1", Rs::rsEmitente}, {"2", Rs::rsTomadorServico}};

using Ca = TCarga;
constexpr Par<Ca> kCarga[] = {{"01", Ca::tcGranelSolido},
                              {"02", Ca::tcGranelLiquido},
                              {"03", Ca::tcFrigorificada},
                              {"04", Ca::tcConteinerizada},
                              {"05", Ca::tcCargaGeral},
                              {"06", Ca::tcNeogranel},
                              {"07", Ca::tcPerigosaGranelSolido},
                              {"08", Ca::tcPerigosaGranelLiquido},
                              {"09", Ca::tcPerigosaCargaFrigorificada},
                              {"10", Ca::tcPerigosaConteinerizada},
                              {"11", Ca::tcPerigosaCargaGeral},
                              {"12", Ca::tcGranelPressurizada}};

constexpr Par<TIndPag> kIndPag[] = {{"0", TIndPag::ipVista}, {"1", TIndPag::ipPrazo}};

using Co = TComp;
constexpr Par<Co> kComp[] = {{"01", Co::tcValePedagio},
                             {"02", Co::tcImpostos},
                             {"03", Co::tcDespesas},
                             {"04", Co::tcFrete},
                             {"99", Co::tcOutros}};

constexpr Par<TIndicador> kAltoDesemp[] = {{"1", TIndicador::tiSim}, {"", TIndicador::tiNao}};

using Vp = TtpValePed;
constexpr Par<Vp> kValePed[] = {{"", Vp::tvpNenhum},
                                {"01", Vp::tvpTAG},
                                {"02", Vp::tvpCupom},
                                {"03", Vp::tvpCartao},
                                {"04", Vp::tvpLeituraPlaca}};

// The authority skipped "03", "05" and "09" when it numbered the categories.
using Cc = TcategCombVeic;
constexpr Par<Cc> kCategComb[] = {
    {"", Cc::tcNenhum},           {"02", Cc::tcVeicCom2Eixos},      {"04", Cc::tcVeicCom3Eixos},
    {"06", Cc::tcVeicCom4Eixos},  {"07", Cc::tcVeicCom5Eixos},      {"08", Cc::tcVeicCom6Eixos},
    {"10", Cc::tcVeicCom7Eixos},  {"11", Cc::tcVeicCom8Eixos},      {"12", Cc::tcVeicCom9Eixos},
    {"13", Cc::tcVeicCom10Eixos}, {"14", Cc::tcVeicComAcima10Eixos}};

using Ta = TtpAntecip;
constexpr Par<Ta> kAntecip[] = {{"", Ta::taNenhum},
                                {"0", Ta::taNaoPermiteAntecipar},
                                {"1", Ta::taPermiteAntecipar},
                                {"2", Ta::taPermiteAnteciparComConfirmacao}};

using La = TLayOutMDFe;
constexpr Par<La> kServicos[] = {
    {"MDFeRecepcao", La::LayMDFeRecepcao},          {"MDFeRetRecepcao", La::LayMDFeRetRecepcao},
    {"MDFeConsultaProtocolo", La::LayMDFeConsulta}, {"MDFeStatusServico", La::LayMDFeStatusServico},
    {"RecepcaoEvento", La::LayMDFeEvento},          {"MDFeConsNaoEnc", La::LayMDFeConsNaoEnc},
    {"MDFeDistDFeInt", La::LayMDFeDistDFeInt},      {"MDFeRecepcaoSinc", La::LayMDFeRecepcaoSinc}};

using Ev = TRUVeTipoEvento;
constexpr Par<Ev> kEventos[] = {
    {"-99999", Ev::teNaoMapeado},        {"110111", Ev::teCancelamento},
    {"110112", Ev::teEncerramento},      {"110114", Ev::teInclusaoCondutor},
    {"110115", Ev::teInclusaoDFe},       {"110116", Ev::tePagamentoOperacao},
    {"310112", Ev::teEncerramentoFisco}, {"510620", Ev::teRegistroPassagemBRId},
    {"110117", Ev::teConfirmaServMDFe},  {"110118", Ev::teAlteracaoPagtoServMDFe}};

constexpr const char* kNomesSchema[] = {"Erro",
                                        "MDFe",
                                        "EventoMDFe",
                                        "consReciMDFe",
                                        "consSitMDFe",
                                        "consStatServMDFe",
                                        "mdfeModalAereo",
                                        "mdfeModalAquaviario",
                                        "mdfeModalFerroviario",
                                        "mdfeModalRodoviario",
                                        "evCancMDFe",
                                        "evEncMDFe",
                                        "evIncCondutorMDFe",
                                        "distDFeInt",
                                        "consMDFeNaoEnc",
                                        "evInclusaoDFeMDFe",
                                        "evPagtoOperMDFe",
                                        "evConfirmaServMDFe",
                                        "evAlteracaoPagtoServMDFe"};
static_assert(std::size(kNomesSchema) == std::size_t(TSchemaMDFe::schevAlteracaoPagtoServMDFe) + 1);

} // namespace

#define TALVEX_MDFE_PAR(Nome, Tipo, tabela) TALVEX_DFE_PAR_CONVERSAO(Nome, Tipo, paraTexto, deTexto, tabela)

TALVEX_MDFE_PAR(TpEmitente, TTpEmitenteMDFe, kTpEmitente)
TALVEX_MDFE_PAR(ModalMDFe, TModalMDFe, kModal)
TALVEX_MDFE_PAR(TTransportador, TTransportadorMDFe, kTransportador)
TALVEX_MDFE_PAR(RspSegMDFe, TRspSegMDFe, kRspSeg)

QString RspSegMDFeToStrText(TRspSegMDFe t) {
    return t == TRspSegMDFe::rsEmitente ? QStringLiteral("EMITENTE") : QStringLiteral("TOMADOR SERVICO");
}

TALVEX_MDFE_PAR(TCarga, TCarga, kCarga)
TALVEX_MDFE_PAR(TIndPag, TIndPag, kIndPag)
TALVEX_MDFE_PAR(TComp, TComp, kComp)
TALVEX_MDFE_PAR(indAltoDesemp, TIndicador, kAltoDesemp)
TALVEX_MDFE_PAR(tpValePed, TtpValePed, kValePed)
TALVEX_MDFE_PAR(categCombVeic, TcategCombVeic, kCategComb)
TALVEX_MDFE_PAR(tpAntecip, TtpAntecip, kAntecip)

QString VersaoMDFeToStr(TVersaoMDFe t) {
    switch (t) {
    case TVersaoMDFe::ve100:
        return QStringLiteral("1.00");
    case TVersaoMDFe::ve300:
        return QStringLiteral("3.00");
    }
    return QString();
}

double VersaoMDFeToDbl(TVersaoMDFe t) {
    return VersaoMDFeToInt(t) / 100.0;
}

int VersaoMDFeToInt(TVersaoMDFe t) {
    switch (t) {
    case TVersaoMDFe::ve100:
        return 100;
    case TVersaoMDFe::ve300:
        return 300;
    }
    return 0;
}

TVersaoMDFe DblToVersaoMDFe(bool& ok, double d) {
    // Compared as whole hundredths, so 3.0 read from a text as 2.9999999 still names the layout.
    const long long centesimos = std::llround(d * 100);
    ok = centesimos == 100 || centesimos == 300;
    return centesimos == 300 ? TVersaoMDFe::ve300 : TVersaoMDFe::ve100;
}

QString VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe) {
    return VersaoMDFeToStr(t);
}

QString LayOutMDFeToServico(TLayOutMDFe t) {
    return paraTexto(t, kServicos);
}

TLayOutMDFe ServicoToLayOutMDFe(bool& ok, const QString& s) {
    return deTexto(ok, s, kServicos);
}

TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe t) {
    switch (t) {
    case La::LayMDFeRecepcao:
    case La::LayMDFeRecepcaoSinc:
        return TSchemaMDFe::schMDFe;
    case La::LayMDFeRetRecepcao:
        return TSchemaMDFe::schconsReciMDFe;
    case La::LayMDFeConsulta:
        return TSchemaMDFe::schconsSitMDFe;
    case La::LayMDFeStatusServico:
        return TSchemaMDFe::schconsStatServMDFe;
    case La::LayMDFeEvento:
        return TSchemaMDFe::schEventoMDFe;
    case La::LayMDFeConsNaoEnc:
        return TSchemaMDFe::schconsMDFeNaoEnc;
    case La::LayMDFeDistDFeInt:
        return TSchemaMDFe::schdistDFeInt;
    case La::LayMDFeURLQRCode:
    case La::LayURLConsultaMDFe:
        break;
    }
    return TSchemaMDFe::schErro;
}

QString SchemaMDFeToStr(TSchemaMDFe t) {
    const auto i = std::size_t(t);
    return i < std::size(kNomesSchema) ? QString::fromLatin1(kNomesSchema[i]) : QString();
}

TRUVeTipoEvento StrToTpEventoMDFe(bool& ok, const QString& s) {
    return deTexto(ok, s, kEventos);
}

} // namespace RUVeMDFeConversao
