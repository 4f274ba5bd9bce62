/*
 * Covers the codes and the printed captions of payment, card brand, freight, process origin,
 * concession act and transit guide. Codes are checked as reading and writing tables through
 * casos::conferir. Captions go one way, from member to text, and some depend on a second argument:
 * the free description of a payment or the layout version for freight.
 */
#include "casos_conversao.h"
#include "fiscal/nfe/conversao_nfe.h"

using namespace RUVeNFeConversao;
using casos::mensagemLevantada;

// Code text has to match digit for digit: "6" and "8" fail, while "08" is read as taTermoAcordo.
// StrTotpAto returns taNenhum for both "8" and "", so the flag is what separates a bad code from
// an absent one.
TEST(CodigosPagamento, LookupReadingAndWriting) {
    // An absent card brand reads as the marker and not as bcVisa, which is the fallback for an
    // unknown code such as "28". Without that difference a payment with no brand would look like a
    // Visa one.
    const int semBandeira = int(valorNaoInformado<TDFeBandeiraCartao>());
    casos::conferir(std::vector<casos::Leitura>{
        LEITURA(StrToFormaPagamento, "6", TDFeFormaPagamento::fpDinheiro, false),
        LEITURA(StrToFormaPagamento, "17", TDFeFormaPagamento::fpPagamentoInstantaneo, true),
        LEITURA(StrToFormaPagamento, "20", TDFeFormaPagamento::fpPagamentoInstantaneoEstatico, true),
        LEITURA(StrToFormaPagamento, "", TDFeFormaPagamento::fpDinheiro, false),
        LEITURA(StrToBandeiraCartao, "", semBandeira, true),
        LEITURA(StrToBandeiraCartao, "28", TDFeBandeiraCartao::bcVisa, false),
        LEITURA(StrToBandeiraCartao, "99", TDFeBandeiraCartao::bcOutros, true),
        LEITURA(StrToModalidadeFrete, "9", TDFeModalidadeFrete::mfSemFrete, true),
        LEITURA(StrToModalidadeFrete, "5", TDFeModalidadeFrete::mfContaEmitente, false),
        LEITURA(StrToIndicadorProcesso, "9", TDFeIndicadorProcesso::ipOutros, true),
        LEITURA(StrToIndicadorProcesso, "", TDFeIndicadorProcesso::ipSEFAZ, false),
        LEITURA(StrTotpAto, "8", TtpAto::taNenhum, false),
        LEITURA(StrTotpAto, "08", TtpAto::taTermoAcordo, true),
        LEITURA(StrTotpAto, "", TtpAto::taNenhum, true),
    });
    // The marker writes an empty text, which keeps an absent brand absent after a read and a
    // write.
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(FormaPagamentoToStr, TDFeFormaPagamento::fpPagamentoPosterior, "91"),
        ESCRITA(FormaPagamentoToStr, TDFeFormaPagamento::fpOutro, "99"),
        ESCRITA(BandeiraCartaoToStr, TDFeBandeiraCartao::bcOutros, "99"),
        ESCRITA(BandeiraCartaoToStr, valorNaoInformado<TDFeBandeiraCartao>(), ""),
        ESCRITA(tpAtoToStr, TtpAto::taConvenioICMS, "15"),
    });
}

// Unlike the lookup readers above, this one raises on an unknown code: "7" is still read and "8"
// is refused.
TEST(CodigosPagamento, TransitGuideIsATablePair) {
    EXPECT_EQ(StrTotpGuia(""), TtpGuia::tpgNenhum);
    EXPECT_EQ(StrTotpGuia("7"), TtpGuia::tpgGuiaFlorestal);
    EXPECT_EQ(tpGuiaToStr(TtpGuia::tpgGTA), "1");
    EXPECT_EQ(mensagemLevantada([] { StrTotpGuia("8"); }), "Valor string inválido para TtpGuia: 8");
}

TEST(CodigosPagamento, PrintedCaptions) {
    // Captions do not raise on a value they do not know: the marker and the stray 6 both print as
    // empty text.
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(BandeiraCartaoToDescStr, TDFeBandeiraCartao::bcDinersClub, "Diners Club"),
        ESCRITA(BandeiraCartaoToDescStr, TDFeBandeiraCartao::bcOutros, "Outros"),
        ESCRITA(BandeiraCartaoToDescStr, valorNaoInformado<TDFeBandeiraCartao>(), ""),
        ESCRITA(IndicadorProcessoToDescrStr, TDFeIndicadorProcesso::ipSecexRFB, "SECEX / RFB"),
        ESCRITA(IndicadorProcessoToDescrStr, TDFeIndicadorProcesso::ipJusticaEstadual, "JUSTIÇA ESTADUAL"),
        ESCRITA(IndicadorProcessoToDescrStr, static_cast<TDFeIndicadorProcesso>(6), ""),
    });

    // The caller's description counts for fpOutro alone. When it is empty, the member's own
    // caption takes its place.
    EXPECT_EQ(FormaPagamentoToDescricao(TDFeFormaPagamento::fpOutro, "Permuta de serviços"),
              "Permuta de serviços");
    EXPECT_EQ(FormaPagamentoToDescricao(TDFeFormaPagamento::fpOutro, ""), "Outro");
    // For a payment form with a caption of its own the description is ignored, so "Permuta" does
    // not replace "Cheque".
    EXPECT_EQ(FormaPagamentoToDescricao(TDFeFormaPagamento::fpCheque, "Permuta"), "Cheque");
    EXPECT_EQ(FormaPagamentoToDescricao(TDFeFormaPagamento::fpPagamentoInstantaneo, ""), "PIX - Dinâmico");
    EXPECT_EQ(FormaPagamentoToDescricao(TDFeFormaPagamento::fpPagamentoPosterior, ""), "Pagamento Posterior");
    // The 22 is a number of the enumeration and not a payment code. With no caption for it the
    // result is empty.
    EXPECT_EQ(FormaPagamentoToDescricao(static_cast<TDFeFormaPagamento>(22), ""), "");

    // Layout 4.00 renamed the first two freight modes.
    struct Frete {
        TDFeModalidadeFrete modo;
        TDFeVersaoDF versao;
        const char* legenda;
    };
    // The paired rows differ in the version alone: mfContaEmitente prints "0 - EMITENTE" under
    // ve200 and "0 - REMETENTE" under ve400. The last row casts in a mode without a caption, which
    // gives empty text under the newest layout.
    const Frete fretes[] = {
        {TDFeModalidadeFrete::mfContaDestinatario, TDFeVersaoDF::ve310, "1 - DEST/REM"},
        {TDFeModalidadeFrete::mfContaDestinatario, TDFeVersaoDF::ve400, "1 - DESTINATARIO"},
        {TDFeModalidadeFrete::mfContaEmitente, TDFeVersaoDF::ve200, "0 - EMITENTE"},
        {TDFeModalidadeFrete::mfContaEmitente, TDFeVersaoDF::ve400, "0 - REMETENTE"},
        {TDFeModalidadeFrete::mfSemFrete, TDFeVersaoDF::ve300, "9 - SEM FRETE"},
        {TDFeModalidadeFrete::mfProprioRemetente, TDFeVersaoDF::ve400, "3 - PROP/REMT"},
        {static_cast<TDFeModalidadeFrete>(6), TDFeVersaoDF::ve400, ""},
    };
    for (const auto& f : fretes)
        EXPECT_EQ(ModalidadeFreteToDesStr(f.modo, f.versao), QString::fromUtf8(f.legenda)) << f.legenda;
}
