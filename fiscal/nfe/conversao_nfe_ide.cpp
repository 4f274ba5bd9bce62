#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/tabelas_nfe.h"

namespace RUVeNFeConversao {

using namespace tabelas;

namespace {

const ListaCodigos& listaIndicadorPagamento() {
    using E = TDFeIndicadorPagamento;
    static const ListaCodigos l =
        lista<E>({{"0", E::ipVista}, {"1", E::ipPrazo}, {"2", E::ipOutras}, {"", E::ipNenhum}});
    return l;
}

const char* const tabelaIndPag[] = {"0", "1", "2", ""};
const char* const tabelaTpNFDebito[] = {"", "01", "02", "03", "04", "05", "06", "07", "08"};
const char* const tabelaTpNFCredito[] = {"", "01", "02", "03", "04", "05"};
static_assert(std::size(tabelaIndPag) == std::size_t(TDFeIndicadorPagamento::ipNenhum) + 1);
static_assert(std::size(tabelaTpNFDebito) == std::size_t(TtpNFDebito::tdDesenquadramentodoSN) + 1);
static_assert(std::size(tabelaTpNFCredito) == std::size_t(TtpNFCredito::tcTransferenciaCreditoSucessao) + 1);

const ListaCodigos& listaDestinoOperacao() {
    using E = TDFeDestinoOperacao;
    static const ListaCodigos l =
        lista<E>({{"1", E::doInterna}, {"2", E::doInterestadual}, {"3", E::doExterior}});
    return l;
}

const ListaCodigos& listaFinalidadeNFe() {
    using E = TDFeFinalidadeNFe;
    static const ListaCodigos l = lista<E>({{"1", E::fnNormal},
                                            {"2", E::fnComplementar},
                                            {"3", E::fnAjuste},
                                            {"4", E::fnDevolucao},
                                            {"5", E::fnCredito},
                                            {"6", E::fnDebito}});
    return l;
}

const ListaCodigos& listaConsumidorFinal() {
    using E = TDFeConsumidorFinal;
    static const ListaCodigos l = lista<E>({{"0", E::cfNao}, {"1", E::cfConsumidorFinal}});
    return l;
}

const ListaCodigos& listaPresencaComprador() {
    using E = TDFePresencaComprador;
    static const ListaCodigos l = lista<E>({{"0", E::pcNao},
                                            {"1", E::pcPresencial},
                                            {"2", E::pcInternet},
                                            {"3", E::pcTeleatendimento},
                                            {"4", E::pcEntregaDomicilio},
                                            {"5", E::pcPresencialForaEstabelecimento},
                                            {"9", E::pcOutros}});
    return l;
}

const ListaCodigos& listaIndIntermed() {
    using E = TindIntermed;
    static const ListaCodigos l = lista<E>(
        {{"", E::iiSemOperacao}, {"0", E::iiOperacaoSemIntermediador}, {"1", E::iiOperacaoComIntermediador}});
    return l;
}

// Reading an absent CRT as the normal regime is deliberate: the list starts with (empty, crtRegimeNormal) and
// the later ("3", crtRegimeNormal) pair is what writing finds.
const ListaCodigos& listaCRT() {
    using E = TDFeCRT;
    static const ListaCodigos l = lista<E>({{"", E::crtRegimeNormal},
                                            {"1", E::crtSimplesNacional},
                                            {"2", E::crtSimplesExcessoReceita},
                                            {"3", E::crtRegimeNormal},
                                            {"4", E::crtMEI}});
    return l;
}

const ListaCodigos& listaECFModRef() {
    using E = TDFeECFModRef;
    static const ListaCodigos l = lista<E>(
        {{"", E::ECFModRefVazio}, {"2B", E::ECFModRef2B}, {"2C", E::ECFModRef2C}, {"2D", E::ECFModRef2D}});
    return l;
}

const ListaCodigos& listaModeloDF() {
    using E = TDFeModeloDF;
    static const ListaCodigos l = lista<E>({{"55", E::moNFe}, {"65", E::moNFCe}});
    return l;
}

const ListaCodigos& listaVersaoDF() {
    using E = TDFeVersaoDF;
    static const ListaCodigos l =
        lista<E>({{"2.00", E::ve200}, {"3.00", E::ve300}, {"3.10", E::ve310}, {"4.00", E::ve400}});
    return l;
}

} // namespace

TALVEX_NFE_PAR(IndicadorPagamento, TDFeIndicadorPagamento, listaIndicadorPagamento())
TALVEX_NFE_PAR_ESTRITO(indPag, TDFeIndicadorPagamento, tabelaIndPag)
TALVEX_NFE_PAR(DestinoOperacao, TDFeDestinoOperacao, listaDestinoOperacao())
TALVEX_NFE_PAR(FinalidadeNFe, TDFeFinalidadeNFe, listaFinalidadeNFe())
TALVEX_NFE_PAR(ConsumidorFinal, TDFeConsumidorFinal, listaConsumidorFinal())
TALVEX_NFE_PAR(PresencaComprador, TDFePresencaComprador, listaPresencaComprador())
TALVEX_NFE_PAR(IndIntermed, TindIntermed, listaIndIntermed())
TALVEX_NFE_PAR_ESTRITO(tpNFDebito, TtpNFDebito, tabelaTpNFDebito)
TALVEX_NFE_PAR_ESTRITO(tpNFCredito, TtpNFCredito, tabelaTpNFCredito)
TALVEX_NFE_PAR(CRT, TDFeCRT, listaCRT())
TALVEX_NFE_PAR(ECFModRef, TDFeECFModRef, listaECFModRef())
TALVEX_NFE_PAR(ModeloDF, TDFeModeloDF, listaModeloDF())

QString ModeloDFToPrefixo(TDFeModeloDF t) {
    return t == TDFeModeloDF::moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

QString VersaoDFToStr(TDFeVersaoDF t) {
    return escrever(t, listaVersaoDF());
}

double VersaoDFToDbl(TDFeVersaoDF t) {
    switch (t) {
    case TDFeVersaoDF::ve200:
        return 2.0;
    case TDFeVersaoDF::ve300:
        return 3.0;
    case TDFeVersaoDF::ve310:
        return 3.1;
    case TDFeVersaoDF::ve400:
        return 4.0;
    }
    return 0;
}

TDFeVersaoDF DblToVersaoDF(bool& ok, double d) {
    ok = true;
    // The 3.1 bound is compared in extended precision so that the double read from versao="3.10" (a hair
    // above 3.1) always lands in ve310.
    const long double v = d;
    if (v < 3.0L)
        return TDFeVersaoDF::ve200;
    if (v >= 3.0L && v < 3.1L)
        return TDFeVersaoDF::ve300;
    if (v >= 3.1L && v < 4.0L)
        return TDFeVersaoDF::ve310;
    if (v >= 4.0L)
        return TDFeVersaoDF::ve400;
    ok = false; // not a number
    return TDFeVersaoDF::ve310;
}

} // namespace RUVeNFeConversao
