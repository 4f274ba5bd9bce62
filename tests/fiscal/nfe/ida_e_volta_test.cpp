// Every code a conversion writes must read back to the value it was written from: a document the program
// writes and reads again keeps its fields.

#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/eruve_exception.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace RUVeNFeConversao;

namespace {

// Holds one enumeration with its writer and reader behind a common shape. Values travel as int, so
// enumerations of different types fit in one vector and one loop can check them all.
struct Familia {
    // Used in failure messages; the macros fill it with the name of the reading function.
    const char* nome;
    std::vector<int> valores;
    std::function<QString(int)> escrever;
    // Returns false when the text does not read back (ok false, or an exception).
    std::function<bool(const QString&, int&)> ler;
    // Values that share their code with a later pair, so that they read back as that pair's value.
    std::set<int> compartilhados;
};

// Lists 0 up to and including ultimo, so the enumeration has to count up from 0 without gaps. An
// ultimo of value 3 gives 0, 1, 2, 3. A member added behind ultimo is covered only once the row
// names it as the last.
template <class E> std::vector<int> membros(E ultimo, bool comReservado = false) {
    std::vector<int> v;
    for (int i = 0; i <= int(ultimo); ++i)
        v.push_back(i);
    // The loop ends at ultimo, so the value standing for "not informed" is appended separately,
    // for the rows that ask for it.
    if (comReservado)
        v.push_back(int(valorNaoInformado<E>()));
    return v;
}

// For readers that report success through a bool reference. The lambdas capture the function
// pointers by value, so the Familia can outlive this call.
template <class E>
Familia parBusca(const char* nome, E ultimo, QString (*w)(E), E (*r)(bool&, const QString&),
                 bool comReservado = false, std::set<int> compartilhados = {}) {
    return {nome, membros(ultimo, comReservado), [w](int v) { return w(static_cast<E>(v)); },
            [r](const QString& s, int& v) {
                // Starts as false, so a reader that never sets it counts as a failure. v receives
                // the result even then, and the test checks the flag separately.
                bool ok = false;
                v = int(r(ok, s));
                return ok;
            },
            std::move(compartilhados)};
}

// For readers that signal an unknown code by throwing. These rows have no shared codes, so the
// last member stays empty.
template <class E> Familia parTabela(const char* nome, E ultimo, QString (*w)(E), E (*r)(const QString&)) {
    return {nome,
            membros(ultimo),
            [w](int v) { return w(static_cast<E>(v)); },
            [r](const QString& s, int& v) {
                // If the reader throws, v is not assigned and keeps the -1 of the caller.
                // Exceptions of other types pass through and end the test.
                try {
                    v = int(r(s));
                    return true;
                } catch (const ERUVeException&) {
                    return false;
                }
            },
            {}};
}

// The extra arguments are variadic for the sake of the TLayOut row: braces do not protect commas
// from the preprocessor, so its set of four values arrives in pieces and __VA_ARGS__ joins them
// again. The ## drops the comma before them when a row gives none.
#define BUSCA(E, ultimo, w, r, ...) parBusca<E>(#r, E::ultimo, w, r, ##__VA_ARGS__)
#define TABELA(E, ultimo, w, r) parTabela<E>(#r, E::ultimo, w, r)

} // namespace

TEST(CodigosNFe, EveryWrittenCodeReadsBackToItsValue) {
    using L = TLayOut;
    // A row names the last member, the writer and the reader; a trailing true also tests the
    // reserved value. In the TLayOut row the four listed values write a code that reads back as
    // another value, so they are exempt from the comparison of values.
    const std::vector<Familia> familias = {
        BUSCA(TDFeIndicadorPagamento, ipNenhum, IndicadorPagamentoToStr, StrToIndicadorPagamento),
        TABELA(TDFeIndicadorPagamento, ipNenhum, indPagToStr, StrToindPag),
        BUSCA(TDFeDestinoOperacao, doExterior, DestinoOperacaoToStr, StrToDestinoOperacao),
        BUSCA(TDFeFinalidadeNFe, fnDebito, FinalidadeNFeToStr, StrToFinalidadeNFe),
        BUSCA(TDFeConsumidorFinal, cfConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal),
        BUSCA(TDFePresencaComprador, pcOutros, PresencaCompradorToStr, StrToPresencaComprador),
        BUSCA(TindIntermed, iiOperacaoComIntermediador, IndIntermedToStr, StrToIndIntermed),
        TABELA(TtpNFDebito, tdDesenquadramentodoSN, tpNFDebitoToStr, StrTotpNFDebito),
        TABELA(TtpNFCredito, tcTransferenciaCreditoSucessao, tpNFCreditoToStr, StrTotpNFCredito),
        BUSCA(TDFeCRT, crtMEI, CRTToStr, StrToCRT),
        BUSCA(TDFeECFModRef, ECFModRef2D, ECFModRefToStr, StrToECFModRef),
        BUSCA(TDFeModeloDF, moNFCe, ModeloDFToStr, StrToModeloDF),

        BUSCA(TDFeIndicadorTotal, itNaoSomaTotalNFe, IndicadorTotalToStr, StrToIndicadorTotal),
        BUSCA(TDFeIndEscala, ieNenhum, IndEscalaToStr, StrToIndEscala),
        BUSCA(TDFeTipoViaTransp, tvPorReboque, TipoViaTranspToStr, StrToTipoViaTransp),
        BUSCA(TDFeTipoIntermedio, tiEncomenda, TipoIntermedioToStr, StrToTipoIntermedio),
        BUSCA(TDFeTipoOperacao, toOutros, tpOPToStr, StrTotpOP),
        BUSCA(TDFeCondicaoVeiculo, cvSemiAcabado, CondicaoVeiculoToStr, StrToCondicaoVeiculo),
        BUSCA(TDFeTipoArma, taUsoRestrito, TipoArmaToStr, StrToTipoArma),
        BUSCA(TindImport, iiImportado, indImportToStr, StrToindImport),

        BUSCA(TDFeDeterminacaoBaseIcms, dbiNenhum, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms),
        BUSCA(TDFeDeterminacaoBaseIcmsST, dbisValordaOperacao, DeterminacaoBaseIcmsSTToStr,
              StrToDeterminacaoBaseIcmsST, true),
        BUSCA(TDFeMotivoDesoneracaoICMS, mdiSolicitadoFisco, MotivoDesoneracaoICMSToStr,
              StrToMotivoDesoneracaoICMS, true),
        BUSCA(TmotRedAdRem, motOutros, motRedAdRemToStr, StrTomotRedAdRem),
        BUSCA(TDFeCstIpi, ipi55, CstIpiToStr, StrToCstIpi),
        BUSCA(TDFeISSQNcSitTrib, ISSQNcSitTribISENTA, ISSQNcSitTribToStr, StrToISSQNcSitTrib),
        BUSCA(TDFeindISS, iiExigSuspProcessoAdm, indISSToStr, StrToindISS),
        BUSCA(TIndSomaPISST, ispPISSTCompoe, IndSomaPISSTToStr, StrToIndSomaPISST),
        BUSCA(TIndSomaCOFINSST, iscCOFINSSTCompoe, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST),

        BUSCA(TDFeModalidadeFrete, mfSemFrete, ModalidadeFreteToStr, StrToModalidadeFrete),
        BUSCA(TDFeFormaPagamento, fpPagamentoPosterior, FormaPagamentoToStr, StrToFormaPagamento),
        BUSCA(TDFeBandeiraCartao, bcOutros, BandeiraCartaoToStr, StrToBandeiraCartao, true),
        BUSCA(TDFeIndicadorProcesso, ipOutros, IndicadorProcessoToStr, StrToIndicadorProcesso),
        BUSCA(TtpAto, taConvenioICMS, tpAtoToStr, StrTotpAto),
        TABELA(TtpGuia, tpgGuiaFlorestal, tpGuiaToStr, StrTotpGuia),

        TABELA(TTpCredPresIBSZFM, tcpBensInformaticaOutros, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM),

        BUSCA(TLayOut, LayURLConsultaNFCe, LayOutToServico, ServicoToLayOut, false,
              {int(L::LayNFeCCe), int(L::LayNFeEvento), int(L::LayNFeURLQRCode), int(L::LayURLConsultaNFe)}),
        BUSCA(TDFeIndOperacao, ioRevogaCSC, IndOperacaoToStr, StrToIndOperacao),
        BUSCA(TDFeTipoAutor, taEmpresaSucessora, TipoAutorToStr, StrToTipoAutor),
        BUSCA(TAutorizacao, taNaoInformar, AutorizacaoToStr, StrToAutorizacao),
        BUSCA(TtpMotivo, tmOutro, tpMotivoToStr, StrTotpMotivo),
    };

    for (const auto& f : familias) {
        for (const int v : f.valores) {
            const QString codigo = f.escrever(v);
            // -1 lies outside the range that membros counts through, so a reader that leaves it
            // untouched cannot pass for a correct result there.
            int lido = -1;
            const bool ok = f.ler(codigo, lido);
            // Holds for shared codes too: they must still be readable, even though the value that
            // comes back is a different one.
            EXPECT_TRUE(ok) << f.nome << ": code \"" << codigo.toStdString() << "\" of value " << v;
            if (!f.compartilhados.count(v))
                EXPECT_EQ(lido, v) << f.nome << ": code \"" << codigo.toStdString() << "\"";
        }
    }

    // The table pairs write their codes in both directions the same way as their lookup twins.
    for (int i = 0; i <= int(TDFeIndicadorPagamento::ipNenhum); ++i) {
        const auto v = static_cast<TDFeIndicadorPagamento>(i);
        // Both readers were checked above against their own writer, so equal codes here mean that
        // a text written by one function of the pair can be read by either reader.
        EXPECT_EQ(indPagToStr(v), IndicadorPagamentoToStr(v));
    }
}
