/*
 * Pins the text codes of the NF-e identification fields to their enumeration members, in both
 * directions. The lookup readers run through casos::conferir, which calls each one with ok preset
 * to false and then to true, so a reader that leaves the flag untouched fails one of the two runs.
 * The table-pair readers take no flag and are checked by the message they raise, and the layout
 * versions are checked as numbers. The tests share no state and can run in any order.
 */
#include "casos_conversao.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <cmath>
#include <limits>

using namespace RUVeNFeConversao;
using casos::mensagemLevantada;

// A failed lookup still returns a member, so only the flag tells a fallback from a real code: for
// the CRT, "3" and "5" both give crtRegimeNormal, the first with ok true and the second with ok
// false. Empty and unknown text must not be treated alike either: StrToIndicadorPagamento reads ""
// as ipNenhum but falls back to ipVista for "3".
TEST(CodigosIdentificacao, LookupReadingIgnoresCaseNotBlanksAndFallsBackToTheFirstPair) {
    casos::conferir(std::vector<casos::Leitura>{
        // The first pair of the CRT list is (empty, normal regime): an absent CRT is the normal regime.
        LEITURA(StrToCRT, "", TDFeCRT::crtRegimeNormal, true),
        LEITURA(StrToCRT, "3", TDFeCRT::crtRegimeNormal, true),
        LEITURA(StrToCRT, "5", TDFeCRT::crtRegimeNormal, false),
        LEITURA(StrToCRT, "4", TDFeCRT::crtMEI, true),
        LEITURA(StrToDestinoOperacao, "1 ", TDFeDestinoOperacao::doInterna, false),
        LEITURA(StrToDestinoOperacao, "3", TDFeDestinoOperacao::doExterior, true),
        LEITURA(StrToECFModRef, "2c", TDFeECFModRef::ECFModRef2C, true),
        LEITURA(StrToECFModRef, "2E", TDFeECFModRef::ECFModRefVazio, false),
        LEITURA(StrToECFModRef, "", TDFeECFModRef::ECFModRefVazio, true),
        LEITURA(StrToIndicadorPagamento, "3", TDFeIndicadorPagamento::ipVista, false),
        LEITURA(StrToIndicadorPagamento, "", TDFeIndicadorPagamento::ipNenhum, true),
        LEITURA(StrToFinalidadeNFe, "6", TDFeFinalidadeNFe::fnDebito, true),
        LEITURA(StrToFinalidadeNFe, "0", TDFeFinalidadeNFe::fnNormal, false),
        LEITURA(StrToConsumidorFinal, "1", TDFeConsumidorFinal::cfConsumidorFinal, true),
        LEITURA(StrToConsumidorFinal, "", TDFeConsumidorFinal::cfNao, false),
        LEITURA(StrToPresencaComprador, "9", TDFePresencaComprador::pcOutros, true),
        LEITURA(StrToPresencaComprador, "6", TDFePresencaComprador::pcNao, false),
        LEITURA(StrToIndIntermed, "", TindIntermed::iiSemOperacao, true),
        LEITURA(StrToIndIntermed, "1", TindIntermed::iiOperacaoComIntermediador, true),
        LEITURA(StrToIndIntermed, "2", TindIntermed::iiSemOperacao, false),
        LEITURA(StrToModeloDF, "65", TDFeModeloDF::moNFCe, true),
        LEITURA(StrToModeloDF, "59", TDFeModeloDF::moNFe, false),
    });
    // Reading and writing are not symmetrical for the CRT: "" and "3" both read as
    // crtRegimeNormal, which writes "3", so an absent CRT does not come back as absent. The values
    // 7 and 9 are cast in to reach the path without a match, where ModeloDFToPrefixo differs from
    // the lookup writers by answering NFe.
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(CRTToStr, TDFeCRT::crtRegimeNormal, "3"),
        ESCRITA(CRTToStr, TDFeCRT::crtSimplesExcessoReceita, "2"),
        ESCRITA(IndicadorPagamentoToStr, TDFeIndicadorPagamento::ipNenhum, ""),
        ESCRITA(IndIntermedToStr, TindIntermed::iiOperacaoSemIntermediador, "0"),
        ESCRITA(PresencaCompradorToStr, TDFePresencaComprador::pcPresencialForaEstabelecimento, "5"),
        // A value that no pair holds writes nothing.
        ESCRITA(DestinoOperacaoToStr, static_cast<TDFeDestinoOperacao>(7), ""),
        ESCRITA(ModeloDFToPrefixo, TDFeModeloDF::moNFe, "NFe"),
        ESCRITA(ModeloDFToPrefixo, TDFeModeloDF::moNFCe, "NFCe"),
        ESCRITA(ModeloDFToPrefixo, static_cast<TDFeModeloDF>(9), "NFe"),
        ESCRITA(VersaoDFToStr, TDFeVersaoDF::ve310, "3.10"),
    });
}

// A text outside the pairs ends in an ERUVeException here, so a caller has to be ready to catch
// it. StrToindPag("3") raises, where StrToIndicadorPagamento("3") returns ipVista with ok false.
TEST(CodigosIdentificacao, TablePairsCompareExactlyAndRaiseNamingTheirType) {
    EXPECT_EQ(StrToindPag(""), TDFeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(StrToindPag("2"), TDFeIndicadorPagamento::ipOutras);
    EXPECT_EQ(indPagToStr(TDFeIndicadorPagamento::ipPrazo), "1");
    EXPECT_EQ(StrTotpNFDebito("08"), TtpNFDebito::tdDesenquadramentodoSN);
    EXPECT_EQ(StrTotpNFDebito(""), TtpNFDebito::tdNenhum);
    EXPECT_EQ(StrTotpNFCredito("05"), TtpNFCredito::tcTransferenciaCreditoSucessao);
    EXPECT_EQ(tpNFCreditoToStr(TtpNFCredito::tcMultaJuros), "01");

    // mensagemLevantada returns a fixed text when nothing is raised, so a reader that wrongly
    // accepts the code fails the comparison.
    EXPECT_EQ(mensagemLevantada([] { StrToindPag("3"); }),
              "Valor string inválido para TDFeIndicadorPagamento: 3");
    // The codes have two digits; a one-digit text is no code.
    EXPECT_EQ(mensagemLevantada([] { StrTotpNFDebito("1"); }), "Valor string inválido para TtpNFDebito: 1");
    // The message quotes the text untouched: the blank in " 01" shows up as a second blank after
    // the colon.
    EXPECT_EQ(mensagemLevantada([] { StrTotpNFCredito(" 01"); }),
              "Valor string inválido para TtpNFCredito:  01");
}

TEST(CodigosIdentificacao, LayoutVersionNumbers) {
    struct Caso {
        double numero;
        TDFeVersaoDF versao;
    };
    // Both ends are open: -1.0 and 1.1 give ve200, and 4.5 gives ve400, with ok true.
    const Caso casos[] = {
        {1.1, TDFeVersaoDF::ve200},
        {2.0, TDFeVersaoDF::ve200},
        {2.999, TDFeVersaoDF::ve200},
        {3.0, TDFeVersaoDF::ve300},
        {3.0999, TDFeVersaoDF::ve300},
        {3.1, TDFeVersaoDF::ve310},
        {3.99, TDFeVersaoDF::ve310},
        {4.0, TDFeVersaoDF::ve400},
        {4.5, TDFeVersaoDF::ve400},
        {-1.0, TDFeVersaoDF::ve200},
        {QString("3.10").toDouble(), TDFeVersaoDF::ve310},
    };
    for (const auto& c : casos) {
        // Starting from false, the true expected below can only have been set by the call.
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, c.numero), c.versao) << c.numero;
        EXPECT_TRUE(ok) << c.numero;
    }
    // The flag starts true here, so the call has to clear it. NaN compares false with every number
    // and fits no band.
    bool ok = true;
    EXPECT_EQ(DblToVersaoDF(ok, std::numeric_limits<double>::quiet_NaN()), TDFeVersaoDF::ve310);
    EXPECT_FALSE(ok);

    // Number and text of every version read back to the same member.
    for (int i = 0; i <= int(TDFeVersaoDF::ve400); ++i) {
        // The loop relies on the members being numbered from 0 up to ve400 without gaps.
        const auto v = static_cast<TDFeVersaoDF>(i);
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToStr(v).toDouble()), v);
    }
    // A value that is no version gives 0.0 and raises nothing.
    EXPECT_EQ(VersaoDFToDbl(static_cast<TDFeVersaoDF>(4)), 0.0);
}
