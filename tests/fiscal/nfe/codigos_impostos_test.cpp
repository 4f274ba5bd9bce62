/*
 * Checks the codes of the tax fields, whose readers have three ways to answer an empty text: the
 * marker from valorNaoInformado, a member of their own, or a failed lookup. Lookup readers and
 * writers go through the tables of casos::conferir, and the presumed credit kind, a table pair, is
 * compared directly and through the message it raises.
 */
#include "casos_conversao.h"
#include "fiscal/nfe/conversao_nfe.h"

using namespace RUVeNFeConversao;
using casos::mensagemLevantada;

namespace {
// Gives the marker of E as the int that a reading case compares. Being constexpr, it also requires
// valorNaoInformado to work at compile time.
template <class E> constexpr int reservado = int(valorNaoInformado<E>());
} // namespace

// The marker stands for empty text and not for an unknown code: StrToDeterminacaoBaseIcmsST gives
// the marker with ok true for "", but dbisPrecoTabelado with ok false for "7". The codes have
// gaps, since "13" fails while "12" and "16" are read, so a range check could not replace the
// lookup. For StrToISSQNcSitTrib, "X" and "" return the same member and differ in the flag alone.
TEST(CodigosImpostos, LookupReadingWithTheNotGivenMarker) {
    casos::conferir(std::vector<casos::Leitura>{
        // An absent modBCST or motDesICMS reads as the marker 255, an absent modBC as its own member.
        LEITURA(StrToDeterminacaoBaseIcmsST, "", reservado<TDFeDeterminacaoBaseIcmsST>, true),
        LEITURA(StrToDeterminacaoBaseIcmsST, "6", TDFeDeterminacaoBaseIcmsST::dbisValordaOperacao, true),
        LEITURA(StrToDeterminacaoBaseIcmsST, "7", TDFeDeterminacaoBaseIcmsST::dbisPrecoTabelado, false),
        LEITURA(StrToDeterminacaoBaseIcms, "", TDFeDeterminacaoBaseIcms::dbiNenhum, true),
        LEITURA(StrToDeterminacaoBaseIcms, "4", TDFeDeterminacaoBaseIcms::dbiMargemValorAgregado, false),
        LEITURA(StrToMotivoDesoneracaoICMS, "", reservado<TDFeMotivoDesoneracaoICMS>, true),
        LEITURA(StrToMotivoDesoneracaoICMS, "13", TDFeMotivoDesoneracaoICMS::mdiTaxi, false),
        LEITURA(StrToMotivoDesoneracaoICMS, "16", TDFeMotivoDesoneracaoICMS::mdiOlimpiadaRio2016, true),
        LEITURA(StrToMotivoDesoneracaoICMS, "90", TDFeMotivoDesoneracaoICMS::mdiSolicitadoFisco, true),
        LEITURA(StrToMotivoDesoneracaoICMS, "12", TDFeMotivoDesoneracaoICMS::mdiOrgaoFomento, true),
        LEITURA(StrTomotRedAdRem, "9", TmotRedAdRem::motOutros, true),
        LEITURA(StrTomotRedAdRem, "2", TmotRedAdRem::motTranspColetivo, false),
        LEITURA(StrToCstIpi, "0", TDFeCstIpi::ipi00, false),
        LEITURA(StrToCstIpi, "49", TDFeCstIpi::ipi49, true),
        LEITURA(StrToCstIpi, "01", TDFeCstIpi::ipi01, true),
        LEITURA(StrToISSQNcSitTrib, "r", TDFeISSQNcSitTrib::ISSQNcSitTribRETIDA, true),
        LEITURA(StrToISSQNcSitTrib, "", TDFeISSQNcSitTrib::ISSQNcSitTribVazio, true),
        LEITURA(StrToISSQNcSitTrib, "X", TDFeISSQNcSitTrib::ISSQNcSitTribVazio, false),
        LEITURA(StrToindISS, "7", TDFeindISS::iiExigSuspProcessoAdm, true),
        LEITURA(StrToindISS, "8", TDFeindISS::iiExigivel, false),
        LEITURA(StrToIndSomaPISST, "", TIndSomaPISST::ispNenhum, true),
        LEITURA(StrToIndSomaPISST, "1", TIndSomaPISST::ispPISSTCompoe, true),
        LEITURA(StrToIndSomaCOFINSST, "0", TIndSomaCOFINSST::iscCOFINSSTNaoCompoe, true),
        LEITURA(StrToIndSomaCOFINSST, "2", TIndSomaCOFINSST::iscNenhum, false),
    });
    // The marker has to write an empty text, or a field that was absent when read would come back
    // with a code: "" reads as 255, and 255 writes "".
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(DeterminacaoBaseIcmsSTToStr, valorNaoInformado<TDFeDeterminacaoBaseIcmsST>(), ""),
        ESCRITA(DeterminacaoBaseIcmsSTToStr, TDFeDeterminacaoBaseIcmsST::dbisValordaOperacao, "6"),
        ESCRITA(MotivoDesoneracaoICMSToStr, valorNaoInformado<TDFeMotivoDesoneracaoICMS>(), ""),
        ESCRITA(MotivoDesoneracaoICMSToStr, TDFeMotivoDesoneracaoICMS::mdiDeficienteCondutor, "10"),
        ESCRITA(DeterminacaoBaseIcmsToStr, TDFeDeterminacaoBaseIcms::dbiNenhum, ""),
        ESCRITA(CstIpiToStr, TDFeCstIpi::ipi99, "99"),
        ESCRITA(CstIpiToStr, TDFeCstIpi::ipi55, "55"),
        ESCRITA(ISSQNcSitTribToStr, TDFeISSQNcSitTrib::ISSQNcSitTribISENTA, "I"),
    });
}

// Absent and zero are two different answers here: "" is tcpNenhum and "0" is tcpSemCredito.
// Merging them would lose whether the document gave the field.
TEST(CodigosReformaTributaria, PresumedCreditKindIsATablePairFromZero) {
    EXPECT_EQ(StrToTpCredPresIBSZFM(""), TTpCredPresIBSZFM::tcpNenhum);
    EXPECT_EQ(StrToTpCredPresIBSZFM("0"), TTpCredPresIBSZFM::tcpSemCredito);
    EXPECT_EQ(StrToTpCredPresIBSZFM("4"), TTpCredPresIBSZFM::tcpBensInformaticaOutros);
    EXPECT_EQ(TpCredPresIBSZFMToStr(TTpCredPresIBSZFM::tcpNenhum), "");
    EXPECT_EQ(TpCredPresIBSZFMToStr(TTpCredPresIBSZFM::tcpBensCapital), "2");
    EXPECT_EQ(mensagemLevantada([] { StrToTpCredPresIBSZFM("5"); }),
              "Valor string inválido para TTpCredPresIBSZFM: 5");
    // Codes are compared as text and not as numbers, so "00" raises although it equals 0 as a
    // number.
    EXPECT_EQ(mensagemLevantada([] { StrToTpCredPresIBSZFM("00"); }),
              "Valor string inválido para TTpCredPresIBSZFM: 00");
}
