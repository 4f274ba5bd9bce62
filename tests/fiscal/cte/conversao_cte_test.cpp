// The CT-e code tables: every lookup pair both ways, the fall-back of a text that is no code, the raising
// array forms, versions, models, services and schemas, the event codes through the shared registry, and the
// codes the shipped schema package enumerates.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/eruve_exception.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

using namespace RUVeCTeConversao;

namespace {

// One lookup pair: the layout's code of each member in member order, and the two conversions over ordinals.
struct Par {
    // Enum name made by the macro from its first argument; used only to identify the table in
    // failure messages.
    const char* tipo;
    // The index is the member's ordinal, so the order must match the enum declaration. An empty
    // string can be a real code, as for the first member of TtpFretamento.
    std::vector<QString> codigos;
    // Works on the ordinal instead of the enum, so that tables of different enum types fit in one
    // vector; the same holds for deTexto.
    std::function<QString(int)> paraTexto;
    std::function<int(bool&, const QString&)> deTexto;
};

// Wraps both conversions in lambdas that cast between the enum and int. The codes must be the last
// argument: the preprocessor splits a braced list at its commas, and __VA_ARGS__ joins the pieces
// again into one initializer.
#define PAR(E, paraTexto, deTexto, ...)                                                                      \
    Par {                                                                                                    \
#E, __VA_ARGS__,                                                                                     \
            [](int i) { return paraTexto(static_cast<E>(i)); }, [](bool& ok,                                 \
                                                                   const QString&                            \
                                                                       s) { return int(deTexto(ok, s)); }    \
    }

// Position i in each list belongs to member i, so a new member in the middle of an enum shifts the
// codes after it. A list may stop before the enum ends: TModeloCTe omits moCTeSimp, which also
// writes 57 and would come back as moCTe.
std::vector<Par> pares() {
    return {
        PAR(TCTeFormaPagamento, tpforPagToStr, StrTotpforPag, {"0", "1", "2"}),
        PAR(TCTeTipoCTe, tpCTToStr, StrTotpCT, {"0", "1", "2", "3", "4", "5", "6"}),
        PAR(TCTeTipoServico, TpServToStr, StrToTpServ, {"0", "1", "2", "3", "4", "6", "7", "8", "9"}),
        PAR(TCTeRetira, TpRetiraToStr, StrToTpRetira, {"0", "1"}),
        PAR(TCTeTomador, TomadorToStr, StrToTomador, {"0", "1", "2", "3", "4"}),
        PAR(TCTeLotacao, TpLotacaoToStr, StrToTpLotacao, {"0", "1"}),
        PAR(TCTeDirecao, TpDirecaoToStr, StrToTpDirecao, {"N", "L", "S", "O"}),
        PAR(TCTeTipoTrafego, TpTrafegoToStr, StrToTpTrafego, {"0", "1", "2", "3"}),
        PAR(TCTeTipoDataPeriodo, TpDataPeriodoToStr, StrToTpDataPeriodo, {"0", "1", "2", "3", "4", "-1"}),
        PAR(TCTeTipoHorarioIntervalo, TpHorarioIntervaloToStr, StrToTpHorarioIntervalo,
            {"0", "1", "2", "3", "4", "-1"}),
        PAR(TCTeTipoDocumento, TpDocumentoToStr, StrToTpDocumento, {"00", "10", "59", "65", "99"}),
        PAR(TCTeTipoDocumentoAnterior, TpDocumentoAnteriorToStr, StrToTpDocumentoAnterior,
            {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "99"}),
        PAR(TCTeTipoPropriedade, TpPropriedadeToStr, StrToTpPropriedade, {"P", "T"}),
        PAR(TCTeTrafegoMutuo, TpTrafegoMutuoToStr, StrToTpTrafegoMutuo, {"1", "2"}),
        PAR(TDFeindNegociavel, indNegociavelToStr, StrToindNegociavel, {"0", "1"}),
        PAR(TCTeTipoVeiculo, TpVeiculoToStr, StrToTpVeiculo, {"0", "1"}),
        PAR(TCTeRspSeg, TpRspSegToStr, StrToTpRspSeg, {"0", "1", "2", "3", "4", "5"}),
        PAR(TEspecie, EspecieToStr, StrToEspecie, {"1", "2", "3", "4"}),
        PAR(TpInfManu, TpInfManuToStrCompleto, StrToTpInfManu,
            {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "99"}),
        PAR(TpUniMed, UniMedToStr, StrToUniMed, {"1", "2", "3", "4", "5"}),
        PAR(TtpFretamento, tpFretamentoToStr, StrTotpFretamento, {"", "1", "2"}),
        PAR(TtpComp, tpCompToStr, StrTotpComp, {"1", "2", "3", "4", "5", "6"}),
        PAR(TtpNumerario, tpNumerarioToStr, StrTotpNumerario, {"1", "2"}),
        PAR(TCRT, CRTCTeToStr, StrToCRTCTe, {"", "1", "2", "3", "4"}),
        PAR(TtpMotivo, tpMotivoCTeToStr, StrTotpMotivoCTe, {"1", "2", "3", "4"}),
        PAR(TtpPrest, tpPrestToStr, StrTotpPrest, {"1", "2"}),
        PAR(TCTeModeloNF, TCTeModeloNFToStr, StrToTpModeloNF, {"01", "04"}),
        PAR(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe, {"2.00", "3.00", "4.00"}),
        PAR(TModeloCTe, ModeloCTeToStr, StrToModeloCTe, {"57", "64", "67"}),
        PAR(TLayOutCTe, LayOutCTeToServico, ServicoToLayOutCTe,
            {"CTeRecepcao", "CTeRetRecepcao", "CTeCancelamento", "CTeInutilizacao", "CTeConsultaProtocolo",
             "CTeStatusServico", "CTeConsultaCadastro", "RecepcaoEvento", "RecepcaoEventoAN",
             "CTeDistribuicaoDFe", "CTeRecepcaoOS", "CTeRecepcaoSinc", "CTeRecepcaoGTVe"}),
    };
}

} // namespace

TEST(CodigosCTe, EveryMemberGoesToItsCodeAndBackWhateverTheLetterCase) {
    for (const Par& p : pares()) {
        // The loop runs over the written codes, not over the enum, so a member added at the end of
        // an enum goes unchecked until its code is added to the list.
        for (int i = 0; i < int(p.codigos.size()); ++i) {
            const QString& codigo = p.codigos[std::size_t(i)];
            EXPECT_EQ(p.paraTexto(i), codigo) << p.tipo << " member " << i;
            // Letter case matters for codes such as "N", "P" or "CTeRecepcao"; for numeric ones
            // the three texts are the same.
            for (const QString& texto : {codigo, codigo.toLower(), codigo.toUpper()}) {
                // Starts false so that the reader itself has to set it to true; a flag left over
                // from the previous text cannot pass.
                bool ok = false;
                EXPECT_EQ(p.deTexto(ok, texto), i) << p.tipo << " \"" << texto.toStdString() << "\"";
                EXPECT_TRUE(ok) << p.tipo << " \"" << texto.toStdString() << "\"";
            }
        }
    }
}

// The fall-back is ordinal 0, the same result that the first code gives legitimately. Only the
// flag separates the two, so callers must look at it before using the member.
TEST(CodigosCTe, ATextThatIsNoCodeGivesTheFirstMemberAndFalse) {
    for (const Par& p : pares()) {
        // Codes are not trimmed: a blank makes a known code unknown.
        const QString comBranco = QLatin1Char(' ') + p.codigos.back();
        // Some tables contain "99", so "999" also shows that a known code followed by more
        // characters is not accepted.
        for (const QString& texto : {QStringLiteral("zz"), QStringLiteral("999"), comBranco}) {
            bool ok = true;
            EXPECT_EQ(p.deTexto(ok, texto), 0) << p.tipo << " \"" << texto.toStdString() << "\"";
            EXPECT_FALSE(ok) << p.tipo << " \"" << texto.toStdString() << "\"";
        }
        // TtpFretamento and TCRT have the empty text as the code of their first member, so for
        // them reading it succeeds and this check does not apply.
        if (!p.codigos.front().isEmpty()) {
            bool ok = true;
            p.deTexto(ok, QString());
            EXPECT_FALSE(ok) << p.tipo << " reads the empty text as a code";
        }
    }
}

TEST(CodigosCTe, TheEdgesOfTheTables) {
    bool ok = true;
    // The codes skip 5, so code and ordinal part ways from there: tsTranspPessoas is at position 5
    // but is written "6". Converting the digit straight to an ordinal would wrongly accept "5" as
    // that member.
    EXPECT_EQ(StrToTpServ(ok, "5"), TCTeTipoServico::tsNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TpServToStr(TCTeTipoServico::tsTranspPessoas), "6");

    // The short form of layout 2.00 has no code for the later handling instructions; the reader takes only
    // the two-digit form.
    EXPECT_EQ(TpInfManuToStr(TpInfManu::imPI967), "");
    EXPECT_EQ(TpInfManuToStrCompleto(TpInfManu::imPI967), "12");
    EXPECT_EQ(TpInfManuToStr(TpInfManu::imAAGA), "9");
    EXPECT_EQ(TpInfManuToStr(TpInfManu::imOUTRO), "99");
    // "9" is what the short form writes for imAAGA, yet the reader rejects it and falls back to
    // the first member. Text from TpInfManuToStr therefore cannot be relied on to read back; "09"
    // from the complete form can.
    EXPECT_EQ(StrToTpInfManu(ok, "9"), TpInfManu::imCEEAV);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTpInfManu(ok, "09"), TpInfManu::imAAGA);
    EXPECT_TRUE(ok);

    // The empty text and the unknown "3" both give tfNenhum. The flag is true for the first, which
    // is a code, and false for the second.
    EXPECT_EQ(StrTotpFretamento(ok, ""), TtpFretamento::tfNenhum);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrTotpFretamento(ok, "3"), TtpFretamento::tfNenhum);
    EXPECT_FALSE(ok);

    // The simplified CT-e carries model 57 too: written as 57, never read back.
    EXPECT_EQ(ModeloCTeToStr(TModeloCTe::moCTeSimp), "57");
    EXPECT_EQ(StrToModeloCTe(ok, "57"), TModeloCTe::moCTe);
    EXPECT_TRUE(ok);
    // The prefix keeps the simplified CT-e distinct from the ordinary one, which the shared model
    // code 57 cannot do.
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moCTeSimp), "CTeSimp");
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moCTeOS), "CTeOS");
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moCTe), "CTe");

    // The layouts without a service name no service, and no empty name reads as them.
    EXPECT_EQ(LayOutCTeToServico(TLayOutCTe::LayCTeURLQRCode), "");
    // This layout is not in the table of pairs above, so both directions are checked here.
    EXPECT_EQ(LayOutCTeToServico(TLayOutCTe::LayCTeRecepcaoSimp), "CTeRecepcaoSimp");
    EXPECT_EQ(ServicoToLayOutCTe(ok, "CTeRecepcaoSimp"), TLayOutCTe::LayCTeRecepcaoSimp);
    EXPECT_TRUE(ok);
    // The returned member is ignored, since only the flag matters: LayCTeURLQRCode writes an empty
    // name, and a plain search by name would find it as a match.
    ServicoToLayOutCTe(ok, "");
    EXPECT_FALSE(ok);
}

TEST(CodigosCTe, VersionsByNumberCompareExactly) {
    struct Caso {
        double numero;
        TVersaoCTe versao;
        bool ok;
    };
    // 3.10 must not be rounded down to 3.00, nor 4.0000001 taken as 4.00. Exact comparison works
    // for the accepted numbers because 2, 3 and 4 are represented exactly in a double. A rejected
    // number gives ve200, which is also the answer for 2, so the flag decides.
    for (const Caso& c : {Caso{2, TVersaoCTe::ve200, true}, Caso{3, TVersaoCTe::ve300, true},
                          Caso{4, TVersaoCTe::ve400, true}, Caso{3.10, TVersaoCTe::ve200, false},
                          Caso{4.0000001, TVersaoCTe::ve200, false}, Caso{0, TVersaoCTe::ve200, false}}) {
        // Starts at the opposite of the expected value, so a function that never touches the flag
        // fails in both directions.
        bool ok = !c.ok;
        EXPECT_EQ(DblToVersaoCTe(ok, c.numero), c.versao) << c.numero;
        EXPECT_EQ(ok, c.ok) << c.numero;
    }
    EXPECT_EQ(VersaoCTeToDbl(TVersaoCTe::ve300), 3.0);
    // The integer form is the version times one hundred: 4.00 becomes 400.
    EXPECT_EQ(VersaoCTeToInt(TVersaoCTe::ve400), 400);
    EXPECT_EQ(VersaoModalCTeToStr(TVersaoCTe::ve400, TModal::mdAereo), "4.00");
    EXPECT_EQ(VersaoModalCTeToStr(TVersaoCTe::ve200, TModal::mdRodoviario), "2.00");
}

TEST(CodigosCTe, ServicesNameTheirRequestSchemas) {
    struct Caso {
        TLayOutCTe servico;
        TSchemaCTe schema;
        const char* texto;
    };
    // The request schema depends on the service, not only on the model: sending and querying a
    // receipt use different ones. LayURLConsultaCTe yields schErro instead of raising, so a caller
    // has to recognise that member itself.
    for (const Caso& c : {Caso{TLayOutCTe::LayCTeRecepcaoSinc, TSchemaCTe::schCTe, "CTe"},
                          Caso{TLayOutCTe::LayCTeRecepcaoOS, TSchemaCTe::schCTeOS, "CTeOS"},
                          Caso{TLayOutCTe::LayCTeRecepcaoGTVe, TSchemaCTe::schGTVe, "GTVe"},
                          Caso{TLayOutCTe::LayCTeRecepcaoSimp, TSchemaCTe::schCTeSimp, "CTeSimp"},
                          Caso{TLayOutCTe::LayCTeEventoAN, TSchemaCTe::schEventoCTe, "EventoCTe"},
                          Caso{TLayOutCTe::LayCTeRetRecepcao, TSchemaCTe::schconsReciCTe, "consReciCTe"},
                          Caso{TLayOutCTe::LayCTeDistDFeInt, TSchemaCTe::schdistDFeInt, "distDFeInt"},
                          Caso{TLayOutCTe::LayURLConsultaCTe, TSchemaCTe::schErro, "Erro"}}) {
        // The service is printed as a number because a scoped enum has no stream output of its
        // own.
        EXPECT_EQ(LayOutCTeToSchema(c.servico), c.schema) << int(c.servico);
        EXPECT_EQ(SchemaCTeToStr(c.schema), c.texto);
    }
    // The text is the member name without its "sch" prefix and with the letter case kept, so
    // schevCancIECTe gives evCancIECTe.
    EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schevCancIECTe), "evCancIECTe");
    EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schcteModalAereo), "cteModalAereo");
}

TEST(CodigosCTe, ArrayFormsCompareExactlyAndRaiseOnAnythingElse) {
    // These readers have no flag: a text either matches a code or raises. The empty text is
    // accepted here because it is the code of tcdNenhum, while TCTeModeloNF has no such code and
    // raises on it below.
    EXPECT_EQ(StrToTclassDuto(""), TclassDuto::tcdNenhum);
    EXPECT_EQ(StrToTclassDuto("3"), TclassDuto::tcdOleoduto);
    EXPECT_EQ(StrToTtpContratacao("2"), TtpContratacao::tcCapacidadeEntrada);
    EXPECT_EQ(StrToTCTeModeloNF("04"), TCTeModeloNF::moNFProdutor);
    EXPECT_EQ(TclassDutoToStr(TclassDuto::tcdNenhum), "");
    EXPECT_EQ(TtpContratacaoToStr(TtpContratacao::tcCapacidadeSaida), "3");
    EXPECT_EQ(TCTeModeloNFToStr(TCTeModeloNF::moNF011AAvulsa), "01");

    struct Caso {
        // The call is wrapped so that it runs inside the try block of the loop and not while the
        // list is being built.
        std::function<void()> ler;
        QString mensagem;
    };
    // The rejected text goes into the message unchanged: " 1" leaves two spaces after the colon
    // and "1 " a trailing one. "01" and "1" show that the comparison is by text, since each is a
    // valid code in another of these enums but not in the one asked.
    const std::vector<Caso> casos = {
        {[] { StrToTclassDuto("01"); }, "Valor string inválido para TclassDuto: 01"},
        {[] { StrToTclassDuto(" 1"); }, "Valor string inválido para TclassDuto:  1"},
        {[] { StrToTtpContratacao("4"); }, "Valor string inválido para TtpContratacao: 4"},
        {[] { StrToTtpContratacao("1 "); }, "Valor string inválido para TtpContratacao: 1 "},
        {[] { StrToTCTeModeloNF("1"); }, "Valor string inválido para TCTeModeloNF: 1"},
        {[] { StrToTCTeModeloNF(""); }, "Valor string inválido para TCTeModeloNF: "},
    };
    for (const Caso& c : casos) {
        try {
            c.ler();
            // ADD_FAILURE records the miss and lets the remaining cases run, whereas FAIL would
            // leave the test at the first one.
            ADD_FAILURE() << "no exception for " << c.mensagem.toStdString();
        } catch (const ERUVeException& e) {
            // The message has an accented letter, so the bytes of what() must be decoded as UTF-8
            // for the comparison to hold.
            EXPECT_EQ(QString::fromUtf8(e.what()), c.mensagem);
        }
    }
}

TEST(CodigosCTe, EventCodesAndTheSharedRegistry) {
    using E = TRUVeTipoEvento;
    // "-99999" is a code in its own right, so teNaoMapeado can be returned with the flag true.
    const std::vector<std::pair<QString, E>> eventos = {
        {"-99999", E::teNaoMapeado},          {"110110", E::teCCe},
        {"110111", E::teCancelamento},        {"110113", E::teEPEC},
        {"110160", E::teMultiModal},          {"110170", E::teGTV},
        {"110180", E::teComprEntrega},        {"110181", E::teCancComprEntrega},
        {"610110", E::tePrestDesacordo},      {"310610", E::teMDFeAutorizado2},
        {"310611", E::teMDFeCancelado2},      {"610111", E::teCancPrestDesacordo},
        {"110190", E::teInsucessoEntregaCTe}, {"110191", E::teCancInsucessoEntregaCTe},
        {"510630", E::teRegistroPassagemMDFe}};
    // Fixes the length of the list, so an entry dropped by accident stops the test instead of
    // quietly checking less.
    ASSERT_EQ(eventos.size(), 15u);
    for (const auto& [codigo, tipo] : eventos) {
        bool ok = false;
        EXPECT_EQ(StrToTpEventoCTe(ok, codigo), tipo) << codigo.toStdString();
        EXPECT_TRUE(ok) << codigo.toStdString();
        // Shared code finds the same reader by the model's name, in any letter case.
        ok = false;
        EXPECT_EQ(RUVeDFeConversao::StrToTpEventoDFe(ok, codigo, "cte"), tipo) << codigo.toStdString();
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // An unknown code gives the same member as "-99999"; here the false flag is what marks it as
    // unknown.
    EXPECT_EQ(StrToTpEventoCTe(ok, "999999"), E::teNaoMapeado);
    EXPECT_FALSE(ok);
    // An NF-e-only code is no CT-e event.
    ok = true;
    EXPECT_EQ(RUVeDFeConversao::StrToTpEventoDFe(ok, "210200", "CTe"), E::teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(CodigosCTe, RegisteringTheReaderAgainLeavesOneEntry) {
    // A second reader under the same name in other letter case is ignored: the CT-e reader stays.
    const auto outro = [](bool& ok, const QString&) {
        ok = true;
        return TRUVeTipoEvento::teCCe;
    };
    // outro answers teCCe to any text. Had either call replaced the CT-e reader or been placed
    // before it, 110111 would come back below as teCCe instead of teCancelamento.
    RUVeDFeConversao::RegisterStrToTpEventoDFe(outro, "cte");
    RUVeDFeConversao::RegisterStrToTpEventoDFe(outro, "CTe");
    // Repeating the CT-e registration still reports true, so callers need not know whether it was
    // done before.
    EXPECT_TRUE(detail::registrarTpEventoCTe());
    bool ok = false;
    EXPECT_EQ(RUVeDFeConversao::StrToTpEventoDFe(ok, "110111", "cte"), TRUVeTipoEvento::teCancelamento);
    EXPECT_TRUE(ok);
}
