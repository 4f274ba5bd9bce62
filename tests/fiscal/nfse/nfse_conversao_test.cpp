/*
 * Checks the converters between the NFS-e enums and their texts, which come in two kinds: tolerant
 * readers report failure through a bool and fall back to the first value, strict readers raise
 * ERUVeException. Helper templates wrap each writer and reader pair into functions over plain int
 * ordinals, so pairs of different enum types fit in one vector and run through one loop. Two
 * table-driven tests walk the ordinals of each listed enum from zero to its last value, writing a
 * text and reading it back. What differs from table to table, such as the meaning of the empty
 * text, is left to the test of edge cases at the end.
 */
#include "fiscal/nfse/nfse_conversao.h"

#include "platform/base/eruve_exception.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace RUVeNFSeXConversao;

namespace {

// One tolerant converter pair seen through ordinals.
struct Tolerante {
    // Serves only to label failures of the tolerant tables.
    const char* tipo;
    // The number of ordinals to try, which run from 0 to valores - 1.
    int valores;
    std::function<QString(int)> escrever; // empty when the pair has no writer
    // Returns the ordinal of the value read and reports through the bool whether the text was
    // known.
    std::function<int(bool&, const QString&)> ler;
};

// Hides the enum type E behind int. It needs an enum numbered from 0 without gaps, with ultimo as
// its highest value, because the tests cast each number up to ultimo back to E.
template <class E>
Tolerante tolerante(const char* tipo, E ultimo, QString (*escrever)(E), E (*ler)(bool&, const QString&)) {
    // The lambdas capture the function pointers by value, so they stay valid after this helper
    // returns.
    return {tipo, int(ultimo) + 1, [escrever](int v) { return escrever(E(v)); },
            [ler](bool& ok, const QString& s) { return int(ler(ok, s)); }};
}

// The strict counterpart of Tolerante: its reader takes no flag, since an unknown text ends in an
// exception.
struct Estrito {
    // More than a label here: the strict test expects this exact name in the exception's message
    // and also uses it to pick out the two entries that have no writer.
    const char* tipo;
    int valores;
    std::function<QString(int)> escrever;
    std::function<int(const QString&)> ler;
};

// The same wrapping as tolerante, with the same need for gapless numbering, for readers that take
// only the text.
template <class E>
Estrito estrito(const char* tipo, E ultimo, QString (*escrever)(E), E (*ler)(const QString&)) {
    return {tipo, int(ultimo) + 1, [escrever](int v) { return escrever(E(v)); },
            [ler](const QString& s) { return int(ler(s)); }};
}

// Each entry names the last enumerator of its enum. When an enum gains a value at its end, its
// entry must move along, or the new value is never tried by the round trip.
std::vector<Tolerante> tolerantes() {
    return {
        tolerante("TVersaoNFSe", TVersaoNFSe::ve302, VersaoNFSeParaTexto, TextoParaVersaoNFSe),
        tolerante("TtpConsulta", TtpConsulta::tcPorChave, tpConsultaToStr, StrTotpConsulta),
        tolerante("TStatusNFSe", TStatusNFSe::snSubstituido, StatusNFSeToStr, StrToStatusNFSe),
        tolerante("TnfseNaturezaOperacao", TnfseNaturezaOperacao::no991, NaturezaOperacaoToStr,
                  StrToNaturezaOperacao),
        tolerante("TTipoEmissao", TTipoEmissao::teContigenciaNFSe, TipoEmissaoToStr, StrToTipoEmissao),
        tolerante("TEmpreitadaGlobal", TEmpreitadaGlobal::EgOutros, EmpreitadaGlobalToStr,
                  StrToEmpreitadaGlobal),
        tolerante("TnfseFrete", TnfseFrete::tfTomador, FreteToStr, StrToFrete),
        tolerante("TnfseCanhoto", TnfseCanhoto::tcRodape, CanhotoToStr, StrToCanhoto),
        tolerante("TRegRec", TRegRec::regMEI, RegRecToStr, StrToRegRec),
        tolerante("TFrmRec", TFrmRec::frmFixoMensal, FrmRecToStr, StrToFrmRec),
        tolerante("TOperacao", TOperacao::toIntermediacao, OperacaoToStr, StrToOperacao),
        tolerante("TUnidade", TUnidade::tuQuilo, UnidadeToStr, StrToUnidade),
        tolerante("TTipoLancamento", TTipoLancamento::tlCancelado, TipoLancamentoToStr, StrToTipoLancamento),
        tolerante("TLocalPrestacao", TLocalPrestacao::lpForaMunicipio, LocalPrestacaoToStr,
                  StrToLocalPrestacao),
        tolerante("TtpEmit", TtpEmit::teIntermediario, tpEmitToStr, StrTotpEmit),
        tolerante("TOptanteSN", TOptanteSN::osnOptanteMEEPP, OptanteSNToStr, StrToOptanteSN),
        tolerante("TRegimeApuracaoSN", TRegimeApuracaoSN::raFederaisMunicipalforaSN, RegimeApuracaoSNToStr,
                  StrToRegimeApuracaoSN),
        tolerante("TcMotivo", TcMotivo::cmOutros, cMotivoToStr, StrTocMotivo),
        tolerante("TmdPrestacao", TmdPrestacao::mpNenhum, mdPrestacaoToStr, StrTomdPrestacao),
        tolerante("TvincPrest", TvincPrest::vpDesconhecido, vincPrestToStr, StrTovincPrest),
        tolerante("TmecAFComexP", TmecAFComexP::mapsPROEXFinanc, mecAFComexPToStr, StrTomecAFComexP),
        tolerante("TmecAFComexT", TmecAFComexT::matsZPE, mecAFComexTToStr, StrTomecAFComexT),
        tolerante("TMovTempBens", TMovTempBens::mtVincDeclExport, MovTempBensToStr, StrToMovTempBens),
        tolerante("Tcateg", Tcateg::cPermissao, categToStr, StrTocateg),
        tolerante("Tobjeto", Tobjeto::oCondutos, objetoToStr, StrToobjeto),
        tolerante("TcategVeic", TcategVeic::cvVeiculoIsento, categVeicToStr, StrTocategVeic),
        tolerante("Trodagem", Trodagem::trDupla, rodagemToStr, StrTorodagem),
        tolerante("TtribISSQN", TtribISSQN::tiNaoIncidencia, tribISSQNToStr, StrTotribISSQN),
        tolerante("TtpImunidade", TtpImunidade::timFonogramas, tpImunidadeToStr, StrTotpImunidade),
        tolerante("TtpRetISSQN", TtpRetISSQN::trRetidoPeloIntermediario, tpRetISSQNToStr, StrTotpRetISSQN),
        tolerante("TtpSusp", TtpSusp::tsProcessoAdm, tpSuspToStr, StrTotpSusp),
        tolerante("TCST", TCST::cst99, CSTToStr, StrToCST),
        tolerante("TCSTPis", RUVeNFSeXConversao::TCSTPis::cstPis09, RUVeNFSeXConversao::CSTPisToStr,
                  RUVeNFSeXConversao::StrToCSTPis),
        tolerante("TtpRetPisCofins", TtpRetPisCofins::trPisCsllRetidoCofinsNaoRetido, tpRetPisCofinsToStr,
                  StrTotpRetPisCofins),
        tolerante("TindTotTrib", TindTotTrib::indSim, indTotTribToStr, StrToindTotTrib),
        tolerante("TambGer", TambGer::agSistemaNacional, ambGerToStr, StrToambGer),
        tolerante("TtpEmis", TtpEmis::teProprio, tpEmisToStr, StrTotpEmis),
        tolerante("TprocEmi", TprocEmi::peAppFisco, procEmiToStr, StrToprocEmi),
        tolerante("TNaoNIF", TNaoNIF::tnnNaoExigencia, NaoNIFToStr, StrToNaoNIF),
        tolerante("TtpEvento", TtpEvento::teDesbloqueioPorOficio, tpEventoToStr, StrTotpEvento),
    };
}

std::vector<Estrito> estritos() {
    // The first two entries have no writer, so a lambda returning an empty text fills the place
    // and the strict test supplies the real texts. The unary plus turns that lambda into a
    // function pointer; without it the compiler could not deduce E from the argument.
    return {
        estrito(
            "TServicoAPIPadraoNacional", TServicoAPIPadraoNacional::sapnObterDANFSE,
            +[](TServicoAPIPadraoNacional) { return QString(); }, StrToServicoAPIPadraoNacional),
        estrito(
            "TLogradouroLocalPrestacaoServico", TLogradouroLocalPrestacaoServico::llpPrestador,
            +[](TLogradouroLocalPrestacaoServico) { return QString(); },
            StrToLogradouroLocalPrestacaoServico),
        estrito("TcMotivoEmisTI", TcMotivoEmisTI::meEmitidoPorRejeitar, cMotivoEmisTIToStr,
                StrTocMotivoEmisTI),
        estrito("TfinNFSe", TfinNFSe::fnfsRegular, finNFSeToStr, StrTofinNFSe),
        estrito("TindFinal", TindFinal::ifNao, indFinalToStr, StrToindFinal),
        estrito("TindDest", TindDest::idTomadorAdquirenteIguais, indDestToStr, StrToindDest),
        estrito("TtipoChaveDFe", TtipoChaveDFe::tcOutro, tipoChaveDFeToStr, StrTotipoChaveDFe),
        estrito("TtpReeRepRes", TtpReeRepRes::trrr99, tpReeRepResToStr, StrTotpReeRepRes),
        estrito("TtpOperGovNFSe", TtpOperGovNFSe::togFornecimentoRecebimento, tpOperGovNFSeToStr,
                StrTotpOperGovNFSe),
    };
}

// Three properties are checked for each table: a written text reads back to the same ordinal in
// any letter case, an added blank makes it unknown, and an unknown text gives ordinal 0 with the
// flag down.
TEST(NFSeConversao, EveryTolerantTableReadsBackItsTextsAndFallsBackToTheFirstValue) {
    for (const Tolerante& t : tolerantes()) {
        for (int v = 0; v < t.valores; ++v) {
            const QString texto = t.escrever(v);
            // An empty text cannot share the general rule, because the tables disagree on it:
            // StrToRegRec accepts it, StrToNaturezaOperacao rejects it.
            if (texto.isEmpty())
                continue; // the empty texts are cases of their own below
            for (const QString& forma : {texto, texto.toLower(), texto.toUpper()}) {
                // Starts at false so that the reader has to raise the flag itself; the failure
                // checks below start at true for the opposite reason.
                bool ok = false;
                EXPECT_EQ(t.ler(ok, forma), v) << t.tipo << " " << forma.toStdString();
                EXPECT_TRUE(ok) << t.tipo << " " << forma.toStdString();
            }
            bool ok = true;
            EXPECT_EQ(t.ler(ok, texto + QLatin1Char(' ')), 0) << t.tipo << " nothing is trimmed";
            EXPECT_FALSE(ok) << t.tipo;
        }
        // Repeated outside the inner loop, so that each table meets an unknown text at least once
        // even if it writes nothing but empty texts.
        bool ok = true;
        EXPECT_EQ(t.ler(ok, QStringLiteral("#nada#")), 0) << t.tipo;
        EXPECT_FALSE(ok) << t.tipo;
    }
}

// Reads the text of each ordinal back, then feeds two bad texts and compares the whole message of
// the exception, type name and rejected text included.
TEST(NFSeConversao, EveryStrictTableReadsExactlyOrRaisesNamingItsType) {
    // Indexed by ordinal, so the order must be that of TServicoAPIPadraoNacional: position 0 is
    // ConsultarNFSeRPS and position 6 is ObterDANFSE, the last value. A new service needs its name
    // here too, or the index runs past the end.
    const QStringList servicos = {"ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento",
                                  "ConsultarEvento",  "ConsultarDFe",          "ConsultarParam",
                                  "ObterDANFSE"};
    for (const Estrito& t : estritos()) {
        for (int v = 0; v < t.valores; ++v) {
            QString texto = t.escrever(v);
            // Replaces the empty text of the two entries without a writer. Service names come from
            // the list above, and the TLogradouroLocalPrestacaoServico texts are the ordinal plus
            // one, so ordinal 0 reads from "1".
            if (QString(t.tipo) == "TServicoAPIPadraoNacional")
                texto = servicos[v];
            else if (QString(t.tipo) == "TLogradouroLocalPrestacaoServico")
                texto = QString::number(v + 1);
            EXPECT_EQ(t.ler(texto), v) << t.tipo << " " << texto.toStdString();
        }
        // The second text has a leading blank: even the reader that takes a blank text as a value
        // must refuse " 1", and the message must quote it with its blank.
        for (const QString& ruim : {QStringLiteral("#nada#"), QStringLiteral(" 1")}) {
            try {
                t.ler(ruim);
                // Reached only when the reader accepted the bad text; without it a missing
                // exception would pass unnoticed.
                ADD_FAILURE() << t.tipo << " read " << ruim.toStdString();
            } catch (const ERUVeException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para %1: %2").arg(t.tipo, ruim));
            }
        }
    }
}

// The position of the last match decides, in both directions, so the order of the lists matters as
// soon as a text or a value appears twice.
TEST(NFSeConversao, GenericConvertersTakeTheLastMatch) {
    bool ok = false;
    const QStringList textos = {"A", "b", "a"};
    // "A" matches position 0 and, with letter case ignored, the "a" at position 2; the later one
    // wins and gives 2.
    EXPECT_EQ(ConverterTextoEnum(ok, "A", textos, {0, 1, 2}), 2);
    EXPECT_TRUE(ok);
    // The flag is still true from the call before, so this also proves that a miss lowers it.
    EXPECT_EQ(ConverterTextoEnum(ok, "c", textos, {0, 1, 2}), 0);
    EXPECT_FALSE(ok);
    // The value 1 stands at positions 0 and 2, so the text is "z" and not "x". A value found
    // nowhere, like 7 below, gives an empty text.
    EXPECT_EQ(ConverterEnumTexto(1, {"x", "y", "z"}, {1, 0, 1}), "z");
    EXPECT_EQ(ConverterEnumTexto(7, {"x"}, {1}), "");
}

// Holds what the general loops skip or cannot see: provider names, empty texts, near misses,
// writers checked against literal texts, and strict readers that differ on blank input.
TEST(NFSeConversao, EdgeCasesOfTheTables) {
    struct Caso {
        const char* nome;
        // Stores the ordinal reader behind one signature. ProvedorPeloNome has no flag to report
        // through, so the lambdas for providers set ok to true themselves.
        std::function<int(bool&)> ler;
        int valor;
        bool ok;
    };
    // The value alone does not tell success from failure. "E101101" and "101101" both give
    // teCancelamento, and the empty CST and "10" both give cstVazio; only the flag separates the
    // known text from the fallback. The empty text is a known value for RegRec, mdPrestacao, CST
    // and imunidade, but not for natureza. Near misses such as "017", "01" or " 2.04" fail because
    // the whole text must match.
    const Caso casos[] = {
        {"Primax",
         [](bool& ok) {
             ok = true;
             // Letter case is ignored in provider names: "Primax" finds proPriMax.
             return int(ProvedorPeloNome("Primax"));
         },
         int(TnfseProvedor::proPriMax), true},
        {"PadraoNacional",
         [](bool& ok) {
             ok = true;
             return int(ProvedorPeloNome("PadraoNacional"));
         },
         int(TnfseProvedor::proPadraoNacional), true},
        {"proBetha",
         [](bool& ok) {
             ok = true;
             // The enumerator's own spelling is not a provider name: with its "pro" prefix the
             // text is unknown and gives proNenhum, the same result as the empty name below.
             return int(ProvedorPeloNome("proBetha"));
         },
         int(TnfseProvedor::proNenhum), true},
        {"provider of the empty name",
         [](bool& ok) {
             ok = true;
             return int(ProvedorPeloNome(""));
         },
         int(TnfseProvedor::proNenhum), true},
        {"last provider",
         [](bool& ok) {
             ok = true;
             return int(ProvedorPeloNome("xtrtecnologia"));
         },
         int(TnfseProvedor::proXTRTecnologia), true},
        {"3.02", [](bool& ok) { return int(TextoParaVersaoNFSe(ok, "3.02")); }, int(TVersaoNFSe::ve302),
         true},
        {" 2.04", [](bool& ok) { return int(TextoParaVersaoNFSe(ok, " 2.04")); }, int(TVersaoNFSe::ve100),
         false},
        {"2.05", [](bool& ok) { return int(TextoParaVersaoNFSe(ok, "2.05")); }, int(TVersaoNFSe::ve100),
         false},
        {"pdf", [](bool& ok) { return int(StrTotpRetorno(ok, "pdf")); }, int(TtpRetorno::trPDF), true},
        {"HTML", [](bool& ok) { return int(StrTotpRetorno(ok, "HTML")); }, int(TtpRetorno::trXml), false},
        {"periodo 2", [](bool& ok) { return int(StrTotpPeriodo(ok, "2")); }, int(TtpPeriodo::tpCompetencia),
         true},
        {"consulta 8", [](bool& ok) { return int(StrTotpConsulta(ok, "8")); }, int(TtpConsulta::tcPorNumero),
         false},
        {"natureza ''", [](bool& ok) { return int(StrToNaturezaOperacao(ok, "")); }, 0, false},
        {"natureza 16", [](bool& ok) { return int(StrToNaturezaOperacao(ok, "16")); }, 0, false},
        {"natureza 017", [](bool& ok) { return int(StrToNaturezaOperacao(ok, "017")); }, 0, false},
        {"RegRec ''", [](bool& ok) { return int(StrToRegRec(ok, "")); }, int(TRegRec::regNenhum), true},
        {"RegRec 01", [](bool& ok) { return int(StrToRegRec(ok, "01")); }, int(TRegRec::regNenhum), false},
        {"FrmRec 02", [](bool& ok) { return int(StrToFrmRec(ok, "02")); }, int(TFrmRec::frmNenhum), false},
        {"emissao c", [](bool& ok) { return int(StrToTipoEmissao(ok, "c")); },
         int(TTipoEmissao::teContigenciaNFSe), true},
        {"operacao E", [](bool& ok) { return int(StrToOperacao(ok, "E")); }, int(TOperacao::toSemDeducao),
         false},
        {"mdPrestacao ''", [](bool& ok) { return int(StrTomdPrestacao(ok, "")); },
         int(TmdPrestacao::mpNenhum), true},
        {"vincPrest 7", [](bool& ok) { return int(StrTovincPrest(ok, "7")); }, int(TvincPrest::vpSemVinculo),
         false},
        {"CST 10", [](bool& ok) { return int(StrToCST(ok, "10")); }, int(TCST::cstVazio), false},
        {"CST ''", [](bool& ok) { return int(StrToCST(ok, "")); }, int(TCST::cstVazio), true},
        {"imunidade ''", [](bool& ok) { return int(StrTotpImunidade(ok, "")); }, int(TtpImunidade::timNenhum),
         true},
        {"evento E101101", [](bool& ok) { return int(StrTotpEvento(ok, "E101101")); },
         int(TtpEvento::teCancelamento), true},
        {"evento 101101", [](bool& ok) { return int(StrTotpEvento(ok, "101101")); },
         int(TtpEvento::teCancelamento), false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of the expected flag, so a reader that forgets to set it fails in
        // either direction.
        bool ok = !c.ok;
        EXPECT_EQ(c.ler(ok), c.valor) << c.nome;
        EXPECT_EQ(ok, c.ok) << c.nome;
    }

    EXPECT_EQ(VersaoNFSeParaTexto(TVersaoNFSe::ve204), "2.04");
    // A one-way text: noNenhum is written as empty, yet the reader above rejects the empty text
    // for this enum.
    EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::noNenhum), "");
    EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::no17), "17");
    EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::no991), "991");
    EXPECT_EQ(UnidadeToStr(TUnidade::tuUnidadeMigrada5), "5");
    // Empty and "0" are different values here: mpNenhum writes nothing while mpDesconhecido writes
    // "0". Merging the two would change what is written.
    EXPECT_EQ(mdPrestacaoToStr(TmdPrestacao::mpNenhum), "");
    EXPECT_EQ(mdPrestacaoToStr(TmdPrestacao::mpDesconhecido), "0");
    EXPECT_EQ(tpImunidadeToStr(TtpImunidade::timImunidade), "0");
    EXPECT_EQ(indFinalToStr(TindFinal::ifSim), "1");
    EXPECT_EQ(tpBMToStr(TtpBM::tbAliquota), "4");
    EXPECT_EQ(ParamMunicToStr(TParamMunic::pmHistoricoAliquota), "HistoricoAliquota");
    EXPECT_EQ(tpEventoToStr(TtpEvento::teNenhum), "");
    EXPECT_EQ(tpEventoDescricao(TtpEvento::teConfirmacaoTacita), "Confirmação Tácita");
    EXPECT_EQ(tpEventoDescricao(TtpEvento::teNenhum), "");
    EXPECT_EQ(DescricaoMetodo(TMetodo::tmObterDANFSE), "Obter DANFSE");
    EXPECT_EQ(DescricaoMetodo(TMetodo::tmRecepcionar), "Recepcionar Lote Assíncrono");
    EXPECT_EQ(DescricaoModoEnvio(TmodoEnvio::meUnitario), "Gerar NFSe");

    // Strict tables: what the empty text does, and the one trimming reader.
    EXPECT_EQ(StrToindFinal(" \t"), TindFinal::ifNao);
    EXPECT_EQ(StrToindFinal("1"), TindFinal::ifSim);
    // For these two types the empty text is a value of its own; TfinNFSe, TindDest and
    // TLogradouroLocalPrestacaoServico raise on it in the table below.
    EXPECT_EQ(StrTotpOperGovNFSe(""), TtpOperGovNFSe::togNenhum);
    EXPECT_EQ(StrTocMotivoEmisTI(""), TcMotivoEmisTI::meNenhum);
    // Preset to a value other than togNenhum so that a write on failure would show: the Try
    // variant returns false for "6" and leaves the caller's variable untouched, where
    // StrTotpOperGovNFSe raises for the same text.
    TtpOperGovNFSe gov = TtpOperGovNFSe::togFornecimento;
    EXPECT_FALSE(TryStrTotpOperGovNFSe("6", gov));
    EXPECT_EQ(gov, TtpOperGovNFSe::togFornecimento);
    const struct {
        const char* tipo;
        // Drops the value read, since these cases are only about the exception.
        std::function<void()> ler;
        const char* texto;
    } raises[] = {
        {"TindFinal", [] { StrToindFinal("S"); }, "S"},
        {"TtipoChaveDFe", [] { StrTotipoChaveDFe("4"); }, "4"},
        {"TtpReeRepRes", [] { StrTotpReeRepRes("1"); }, "1"},
        {"TtpOperGovNFSe", [] { StrTotpOperGovNFSe("6"); }, "6"},
        {"TfinNFSe", [] { StrTofinNFSe(""); }, ""},
        {"TindDest", [] { StrToindDest(""); }, ""},
        {"TLogradouroLocalPrestacaoServico", [] { StrToLogradouroLocalPrestacaoServico(""); }, ""},
        {"TServicoAPIPadraoNacional", [] { StrToServicoAPIPadraoNacional("consultarevento"); },
         "consultarevento"},
    };
    for (const auto& r : raises) {
        try {
            r.ler();
            ADD_FAILURE() << r.tipo << " read " << r.texto;
        } catch (const ERUVeException& e) {
            // For an empty text the message ends right after the colon and blank, as in "Valor
            // string inválido para TfinNFSe: ".
            EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para %1: %2").arg(r.tipo, r.texto));
        }
    }
    // The counterpart of "consultarevento" in the table above: unlike the tolerant readers, this
    // one is sensitive to letter case, and only the exact spelling is read.
    EXPECT_EQ(StrToServicoAPIPadraoNacional("ConsultarEvento"),
              TServicoAPIPadraoNacional::sapnConsultarEvento);
}

} // namespace
