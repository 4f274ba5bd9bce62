/*
 * Exercises the conversions between fiscal code strings and enum values, in two sets. The
 * unqualified functions are the current ones, and most of their readers raise an exception that
 * names the enum type when a code is unknown. Those reached through L report success in an ok flag
 * and hand back a fallback value instead. Writers are checked against literal codes and then fed
 * back into the readers, which shows which codes survive a round trip and which are shared by
 * several values. The last tests cover event types, whose reader is picked by model name from a
 * registry shared by the whole process.
 */
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_util.h"

#include <gtest/gtest.h>

namespace L = RUVeDFeConversao;

namespace {

// Runs the callable and returns the text of the ERUVeException it raises. A normal return gives a
// marker that matches no expected message, so a reader that wrongly accepts a code fails the
// comparison. Exceptions of other types pass through and fail the test by themselves.
template <class F> QString raisedMessage(F f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

// Results are compared with the full message text, so both the type name and the echoed input
// belong to the contract. The name is not uniform: it can be a bare enum name, a differently cased
// one such as TCSTPIS, or a namespace-qualified one.
TEST(ConversaoAtual, RaisingReadersCompareExactlyAndNameTheirType) {
    EXPECT_EQ(StrToTipoAmbiente("2"), TRUVeTipoAmbiente::taHomologacao);
    // Nothing is trimmed: of the two spaces before the 2 in the expected text, one belongs to the
    // message and the other to the input.
    EXPECT_EQ(raisedMessage([] { StrToTipoAmbiente(" 2"); }),
              "Valor string inválido para TRUVeTipoAmbiente:  2");
    // Empty input is an unknown code for this enum, so the message simply ends after the colon and
    // its space.
    EXPECT_EQ(raisedMessage([] { StrToTipoAmbiente(""); }), "Valor string inválido para TRUVeTipoAmbiente: ");
    EXPECT_EQ(raisedMessage([] { StrToTipoImpressao("9"); }),
              "Valor string inválido para talvex::dfe::TRUVeTipoImpressao: 9");
    EXPECT_EQ(raisedMessage([] { StrToIndicador("S"); }), "Valor string inválido para TIndicador: S");
    EXPECT_EQ(raisedMessage([] { StrToIndAceitacao("2"); }), "Valor string inválido para TIndAceitacao: 2");
    EXPECT_EQ(raisedMessage([] { StrToCSTPis("48"); }), "Valor string inválido para TCSTPIS: 48");
    // Codes are not padded with zeros before the search, so a one-digit form of a two-digit code
    // is refused. The same holds below for "1" against TcCredPres, whose cp01 is written as "01".
    EXPECT_EQ(raisedMessage([] { StrToCSTPis("1"); }), "Valor string inválido para TCSTPIS: 1");
    EXPECT_EQ(raisedMessage([] { StrToCSTCofins("x"); }), "Valor string inválido para TCSTCofins: x");
    EXPECT_EQ(raisedMessage([] { StrToCSTIBSCBS("0"); }), "Valor string inválido para TCSTIBSCBS: 0");
    EXPECT_EQ(raisedMessage([] { StrTocCredPres("1"); }), "Valor string inválido para TcCredPres: 1");
    EXPECT_EQ(raisedMessage([] { StrTotpEnteGov("5"); }), "Valor string inválido para TtpEnteGov: 5");
    EXPECT_EQ(raisedMessage([] { StrTotpOperGov("3"); }), "Valor string inválido para TtpOperGov: 3");

    EXPECT_EQ(StrToCSTPis("49"), TCSTPis::pis49);
    EXPECT_EQ(StrToCSTCofins("99"), TCSTCofins::cof99);
    EXPECT_EQ(StrToCSTIBSCBS("000"), TCSTIBSCBS::cst000);
    // For this enum the empty string is a real code meaning cstNenhum, so it must not raise, while
    // "0" does because only the full three digits of "000" match.
    EXPECT_EQ(StrToCSTIBSCBS(""), TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(StrTotpEnteGov("4"), TtpEnteGov::tcgMunicipios);
    EXPECT_EQ(StrTocCredPres("13"), TcCredPres::cp13);

    // The Try form reports an unknown code by returning false and does not raise. Starting from
    // tiRetrato makes the last check meaningful: imp can equal tiNFCe only if the successful call
    // stored it.
    talvex::dfe::TRUVeTipoImpressao imp = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
    EXPECT_FALSE(TryStrToTipoImpressao("A", imp));
    EXPECT_TRUE(TryStrToTipoImpressao("4", imp));
    EXPECT_EQ(imp, talvex::dfe::TRUVeTipoImpressao::tiNFCe);
}

// Every code a current writer gives reads back to the same value through its current reader.
TEST(ConversaoAtual, WritersAndReadersRoundTripOverEveryValue) {
    // The loop casts each integer from 0 up to the last enumerator, so it relies on the values
    // being contiguous and on pis99 being the highest. An enumerator appended after the bound
    // would go untested until the bound is moved. Two values sharing one code would fail here,
    // since a code reads back to a single value.
    for (int i = 0; i <= int(TCSTPis::pis99); ++i)
        EXPECT_EQ(int(StrToCSTPis(CSTPisToStr(TCSTPis(i)))), i);
    for (int i = 0; i <= int(TCSTCofins::cof99); ++i)
        EXPECT_EQ(int(StrToCSTCofins(CSTCofinsToStr(TCSTCofins(i)))), i);
    for (int i = 0; i <= int(TCSTIBSCBS::cst830); ++i)
        EXPECT_EQ(int(StrToCSTIBSCBS(CSTIBSCBSToStr(TCSTIBSCBS(i)))), i);
    for (int i = 0; i <= int(TcCredPres::cp13); ++i)
        EXPECT_EQ(int(StrTocCredPres(cCredPresToStr(TcCredPres(i)))), i);
    // The enum lives in another namespace, but the check is the same: the writer's text goes
    // straight into the raising reader, so a code missing from the reader's list ends the test
    // with an exception.
    for (int i = 0; i <= int(talvex::dfe::TRUVeTipoImpressao::tiMsgEletronica); ++i)
        EXPECT_EQ(int(StrToTipoImpressao(TipoImpressaoToStr(talvex::dfe::TRUVeTipoImpressao(i)))), i);
}

// Pins the literal text of each writer. Several ICMS values share one code: cst90, cstICMSOutraUF
// and cstPart90 are all written as "90", so the text alone cannot tell them apart on the way back.
// Values that stand for nothing chosen usually give an empty string, but RTISSNenhum gives "0" and
// teNaoMapeado gives "-99999".
TEST(ConversaoAtual, WriterCodes) {
    struct Case {
        QString got, want;
    } cases[] = {
        {IndicadorToStr(TIndicador::tiSim), "1"},
        {IndicadorToStr(TIndicador::tiNao), "0"},
        {IndicadorExToStr(TIndicadorEx::tieNenhum), ""},
        {ProcessoEmissaoToStr(TRUVeProcessoEmissao::peContribuinteAplicativoFisco), "3"},
        {TipoNFeToStr(TTipoNFe::tnSaida), "1"},
        {OrigemMercadoriaToStr(TOrigemMercadoria::oeVazio), ""},
        {OrigemMercadoriaToStr(TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70), "8"},
        {CSTIcmsToStr(TCSTIcms::cst90), "90"},
        {CSTIcmsToStr(TCSTIcms::cstICMSOutraUF), "90"},
        {CSTIcmsToStr(TCSTIcms::cstPart90), "90"},
        {CSTIcmsToStr(TCSTIcms::cstICMSSN), "SN"},
        {CSTIcmsToStr(TCSTIcms::cst72), "72"},
        {CSTIcmsToDescricao(TCSTIcms::cstVazio), "VAZIO"},
        {CSTIcmsToDescricao(TCSTIcms::cst01), "01"},
        {CSTIcmsToDescricao(TCSTIcms::cst80),
         QString::fromUtf8(
             "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3\u00B0 POR ST")},
        {CSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosn400), "102"},
        {CSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosn203), "202"},
        {CSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosnVazio), ""},
        {RegTribISSQNToStr(TRegTribISSQN::RTISSNenhum), "0"},
        {RegTribISSQNToStr(TRegTribISSQN::RTISSMicroempresaMunicipal), "1"},
        {tpIntegraToStr(TtpIntegra::tiNaoInformado), ""},
        {indIEDestToStr(TindIEDest::inNaoContribuinte), "9"},
        {ModalToStr(TModal::mdMultimodal), "06"},
        {UnidTranspToStr(TUnidTransp::utRodoTracao), "1"},
        {UnidMedToStr(TUnidMed::uUNIDADE), "03"},
        {TipoRodadoToStr(TTipoRodado::trOutros), "06"},
        {tpPropToStr(TtpProp::tpOutros), "2"},
        {cCredPresToStr(TcCredPres::cp01), "01"},
        {cCredPresToStr(TcCredPres::cpNenhum), ""},
        {tpOperGovToStr(TtpOperGov::togRecebimentoPag), "2"},
        {TipoEventoToStr(TRUVeTipoEvento::teNaoMapeado), "-99999"},
        {TipoEventoToStr(TRUVeTipoEvento::teCancelamento), "110111"},
        {TipoEventoToStr(TRUVeTipoEvento::teCTeAutorizado), "000000"},
        {TipoEventoToStr(TRUVeTipoEvento::teCTeAnulacao), "240150"},
        {TipoEventoToStr(TRUVeTipoEvento::teLiberacaoEPEC), "240160"},
        {TipoEventoToStr(TRUVeTipoEvento::teCancSubst), "110112"},
        {TipoEventoToStr(TRUVeTipoEvento::teAtualizacaoDataPrevisaoEntrega), "112150"},
    };
    // All writers have already run while the array was being built. A failing row prints the two
    // strings, so the code itself has to identify the entry.
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

// The generic search works on two parallel lists, where the position of the code selects the value
// at the same position. The two versions differ when more than one entry matches.
TEST(ConversaoGenerica, FirstMatchAgainstLastMatch) {
    const QStringList codes{"A", "a"};
    const std::vector<int> values{1, 2};
    bool ok = false;
    // Case is ignored and the search stops at the first hit: "a" already matches "A" at position
    // 0, which gives 1. The version in L keeps the last hit, position 1, and gives 2. Reordering a
    // list that holds codes equal but for case therefore changes results.
    EXPECT_EQ(StrToEnumerado(ok, "a", codes, values), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(L::StrToEnumerado(ok, "a", codes, values), 2);
    EXPECT_TRUE(ok);
    // Without a match the first value of the list is returned and ok is cleared. Here that is 1,
    // also the proper value of "A", so the result means nothing until ok has been looked at.
    EXPECT_EQ(L::StrToEnumerado(ok, "b", codes, values), 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToEnumerado(ok, " a", codes, values), 1);
    EXPECT_FALSE(ok);

    const QStringList three{"x", "y", "z"};
    const std::vector<int> repeated{5, 6, 5};
    // In the opposite direction both versions keep the last hit: 5 stands at positions 0 and 2, so
    // the answer is "z" and not "x". A value that is absent from the list gives an empty string.
    EXPECT_EQ(EnumeradoToStr(5, three, repeated), "z");
    EXPECT_EQ(L::EnumeradoToStr(5, three, repeated), "z");
    EXPECT_EQ(EnumeradoToStr(7, three, repeated), "");
}

// Each row holds what a reader returned, the ok flag it left, and the expected pair. Many fallback
// values are ordinary enumerators, so both halves have to be checked.
TEST(ConversaoLegada, ReadersIgnoreCaseAndFallBackToTheFirstValue) {
    struct Case {
        int got;
        bool ok;
        int want;
        bool wantOk;
    };
    // One flag serves all the calls. Each reader overwrites it, and add copies it into the row
    // before the next reader runs.
    bool ok = false;
    auto r = [&ok](auto v) { return int(v); };
    std::vector<Case> cases;
    // The reader is called while the first argument is evaluated, which is complete before this
    // body starts, so ok already belongs to that call. Passing ok by value as a further argument
    // would not be equivalent, because the order in which arguments are evaluated is not fixed.
    auto add = [&](int got, int want, bool wantOk) { cases.push_back({got, ok, want, wantOk}); };
    // An unknown code falls back to production, so a caller that ignored ok would end up in the
    // live environment.
    add(r(L::StrToTpAmb(ok, "3")), int(TRUVeTipoAmbiente::taProducao), false);
    add(r(L::StrToTpAmb(ok, "2")), int(TRUVeTipoAmbiente::taHomologacao), true);
    add(r(L::StrToTIndicador(ok, "0")), int(TIndicador::tiNao), true);
    add(r(L::StrToTIndicadorEx(ok, "")), int(TIndicadorEx::tieNenhum), true);
    // Codes are not ordinals: they come from a list, so "9" can stand for teOffLine.
    add(r(L::StrToTpEmis(ok, "9")), int(TRUVeTipoEmissao::teOffLine), true);
    add(r(L::StrToSituacaoDFe(ok, "4")), int(TSituacaoDFe::snEncerrado), true);
    // The reader tells apart values that the writers merge. "91" means cstICMSOutraUF although
    // that value is written as "90", and the suffixes part and rep, in upper or lower case, select
    // the variants. A plain "90" or "10" gives the plain value.
    add(r(L::StrToCSTICMS(ok, "91")), int(TCSTIcms::cstICMSOutraUF), true);
    add(r(L::StrToCSTICMS(ok, "10part")), int(TCSTIcms::cstPart10), true);
    add(r(L::StrToCSTICMS(ok, "60REP")), int(TCSTIcms::cstRep60), true);
    add(r(L::StrToCSTICMS(ok, "90")), int(TCSTIcms::cst90), true);
    add(r(L::StrToCSTICMS(ok, "10")), int(TCSTIcms::cst10), true);
    add(r(L::StrToCSTICMS(ok, "sn")), int(TCSTIcms::cstICMSSN), true);
    // The fallback of this reader is cstVazio, so a failed read cannot be mistaken for a real tax
    // situation code.
    add(r(L::StrToCSTICMS(ok, "99")), int(TCSTIcms::cstVazio), false);
    add(r(L::StrToOrig(ok, "")), int(TOrigemMercadoria::oeVazio), true);
    add(r(L::StrToOrig(ok, "A")), int(TOrigemMercadoria::oeNacional), false);
    add(r(L::StrToCSOSNIcms(ok, "900")), int(TCSOSNIcms::csosn900), true);
    add(r(L::StrToCSTPIS(ok, "00")), int(TCSTPis::pis01), false);
    // "0" and "3" both mean RTRegimeNormal. "2" returns the same enumerator, but only as the
    // fallback, so ok is the sole difference between the three rows.
    add(r(L::StrToRegTrib(ok, "0")), int(TRegTrib::RTRegimeNormal), true);
    add(r(L::StrToRegTrib(ok, "3")), int(TRegTrib::RTRegimeNormal), true);
    add(r(L::StrToRegTrib(ok, "2")), int(TRegTrib::RTRegimeNormal), false);
    add(r(L::StrToRegTribISSQN(ok, "7")), int(TRegTribISSQN::RTISSNenhum), false);
    add(r(L::StrToRegTribISSQN(ok, "6")), int(TRegTribISSQN::RTISSMEEPP), true);
    add(r(L::StrToIndRatISSQN(ok, "s")), int(TindRatISSQN::irSim), true);
    add(r(L::StrToIndRegra(ok, "t")), int(TindRegra::irTruncamento), true);
    add(r(L::StrToCodigoMP(ok, "17")), int(TCodigoMP::mpPagamentoInstantaneo), true);
    add(r(L::StrToCodigoMP(ok, "20")), int(TCodigoMP::mpDinheiro), false);
    add(r(L::StrToTpIntegra(ok, "3")), int(TtpIntegra::tiNaoInformado), false);
    // The leading zero is part of the code: "6" fails and falls back to mdRodoviario, while "06"
    // is mdMultimodal.
    add(r(L::StrToTpModal(ok, "6")), int(TModal::mdRodoviario), false);
    add(r(L::StrToTpModal(ok, "06")), int(TModal::mdMultimodal), true);
    add(r(L::StrToUnidTransp(ok, "0")), int(TUnidTransp::utRodoTracao), false);
    add(r(L::StrToTpCar(ok, "05")), int(TTipoCarroceria::tcSider), true);
    add(r(L::StrToUnidMed(ok, "05")), int(TUnidMed::uMMBTU), true);
    add(r(L::StrToTpNavegacao(ok, "1")), int(TTipoNavegacao::tnCabotagem), true);
    add(r(L::StrToTpProp(ok, "9")), int(TtpProp::tpTACAgregado), false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The row holds plain integers that do not say which reader made them, so the index is
        // printed to find the add call.
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
        EXPECT_EQ(cases[i].ok, cases[i].wantOk) << "case " << i;
    }
}

// RTRegimeNormal is written as "3", although its reader accepts "0" as well. The ICMS writer drops
// the variant: cstPart10 gives "10", which would read back as cst10.
TEST(ConversaoLegada, WriterCodes) {
    EXPECT_EQ(L::RegTribToStr(TRegTrib::RTRegimeNormal), "3");
    EXPECT_EQ(L::RegTribToStr(TRegTrib::RTSimplesNacional), "1");
    EXPECT_EQ(L::RegTribISSQNToStr(TRegTribISSQN::RTISSNenhum), "0");
    EXPECT_EQ(L::CSTICMSToStr(TCSTIcms::cstPart10), "10");
    EXPECT_EQ(L::CSTICMSToStr(TCSTIcms::cstRep41), "41");
    EXPECT_EQ(L::CodigoMPToDescricao(TCodigoMP::mpPagamentoInstantaneo), "Pagamento Instantâneo (PIX)");
    EXPECT_EQ(L::CodigoMPToDescricao(TCodigoMP::mpOutros), "Outros");
    EXPECT_EQ(L::IndRatISSQNToStr(TindRatISSQN::irNao), "N");
    EXPECT_EQ(L::TpModalToStr(TModal::mdAereo), "02");
}

// Codes the ICMS writers give must read back, including the monophase and newer codes at the end of the list.
TEST(ConversaoLegada, IcmsCstCodesReadBackToTheirValue) {
    // The list holds values whose written code belongs to them when read. Variants such as
    // cstPart10 cannot be added, because their text reads back as the plain value. The fallback
    // cstVazio is not in the list either, so a code unknown to the reader shows up as a wrong
    // value.
    for (TCSTIcms v : {TCSTIcms::cst01, TCSTIcms::cst12, TCSTIcms::cst13, TCSTIcms::cst14, TCSTIcms::cst21,
                       TCSTIcms::cst72, TCSTIcms::cst73, TCSTIcms::cst74, TCSTIcms::cst02, TCSTIcms::cst61,
                       TCSTIcms::cst00, TCSTIcms::cst90, TCSTIcms::cstICMSSN}) {
        bool ok = false;
        EXPECT_EQ(L::StrToCSTICMS(ok, CSTIcmsToStr(v)), v) << CSTIcmsToStr(v).toStdString();
        EXPECT_TRUE(ok);
        // The same reader must also accept the text of the writer in L, so the two writers have to
        // agree with one code list.
        EXPECT_EQ(L::StrToCSTICMS(ok, L::CSTICMSToStr(v)), v);
    }
}

TEST(ConversaoLegada, SchemaNamesAndStateCodes) {
    // The version and the extension are cut off and the prefix sch is put in front before the name
    // is looked up: resNFe_v1.01.xsd becomes schresNFe. Case does not matter in that lookup, as
    // the upper-case name below shows.
    EXPECT_EQ(L::StrToSchemaDFe("resNFe_v1.01.xsd"), TSchemaDFe::schresNFe);
    EXPECT_EQ(L::StrToSchemaDFe("procEventoNFe_v1.00.xsd"), TSchemaDFe::schprocEventoNFe);
    EXPECT_EQ(L::StrToSchemaDFe("resEvento_v1.01.xsd"), TSchemaDFe::schresEvento);
    EXPECT_EQ(L::StrToSchemaDFe("RESNFE"), TSchemaDFe::schresNFe);
    // A name that already carries the prefix is taken as it is, without a second one.
    EXPECT_EQ(L::StrToSchemaDFe("schprocCTeOS"), TSchemaDFe::schprocCTeOS);
    try {
        // The test for the prefix does respect case. SCH is not recognised, so the prefix is added
        // again and the message shows the doubled name that was looked up. Unlike the ok-flag
        // readers, this one raises, and its type is EConvertError.
        L::StrToSchemaDFe("SCHresNFe");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"schSCHresNFe\" não é um valor TSchemaDFe válido.");
    }

    EXPECT_EQ(L::CodigoParaUF(35), "SP");
    EXPECT_EQ(L::CodigoParaUF(12), "AC");
    EXPECT_EQ(L::CodigoParaUF(17), "TO");
    // A number that is no state code gives an empty string, with neither an exception nor a flag,
    // so callers have to test for it.
    EXPECT_EQ(L::CodigoParaUF(0), "");
    EXPECT_EQ(L::CodigoParaUF(99), "");
}

// Both writers must give the same six characters for each event up to the last enumerator, which
// has to stay the loop bound when events are added. The "-99999" of teNaoMapeado is six characters
// long as well and fits the rule.
TEST(TiposEvento, CodesAndFolderNames) {
    for (int i = 0; i <= int(TRUVeTipoEvento::teAtualizacaoDataPrevisaoEntrega); ++i) {
        const auto t = TRUVeTipoEvento(i);
        EXPECT_EQ(L::TpEventoToStr(t), TipoEventoToStr(t));
        EXPECT_EQ(TipoEventoToStr(t).size(), 6);
    }
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teCCe), "CCe");
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teCancSubst), "CancelamentoPorSubstituicao");
    // An event may have a code and still no descriptive name. The result is then an empty string,
    // which code that builds a folder from it has to expect.
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teInclusaoDFe), "");
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teCancInsucessoEntregaNFe), "");
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teRegistroPassagemNFeCancelado),
              "RegistroPassagemNFeCancelado");
    EXPECT_EQ(L::TpEventoToDescStr(TRUVeTipoEvento::teAtualizacaoDataPrevisaoEntrega),
              "AtualizacaoDataPrevisaoEntrega");
}

// One process-wide registry: the model names used here are private to this test.
TEST(TiposEvento, RegistryKeepsTheFirstReaderPerModel) {
    // This reader knows a single code and clears ok for all others, which lets the test tell an
    // unknown code from an unknown model.
    auto nfeA = [](bool& ok, const QString& s) {
        ok = s == "110112";
        return ok ? TRUVeTipoEvento::teCancSubst : TRUVeTipoEvento::teNaoMapeado;
    };
    // Accepts anything, so a teCCe from the NFe lookups below would reveal that the second
    // registration had replaced the first.
    auto nfeB = [](bool& ok, const QString&) {
        ok = true;
        return TRUVeTipoEvento::teCCe;
    };
    auto mdfe = [](bool& ok, const QString& s) {
        ok = s == "110112";
        return ok ? TRUVeTipoEvento::teEncerramento : TRUVeTipoEvento::teNaoMapeado;
    };
    L::RegisterStrToTpEventoDFe(nfeA, "TstNFe");
    // The name differs from the first only in case, so it counts as the same model and this
    // registration has no effect.
    L::RegisterStrToTpEventoDFe(nfeB, "tstnfe");
    L::RegisterStrToTpEventoDFe(mdfe, "TstMDFe");

    bool ok = false;
    EXPECT_EQ(L::StrToTpEventoDFe(ok, "110112", "TSTNfe"), TRUVeTipoEvento::teCancSubst);
    EXPECT_TRUE(ok);
    // The same code means another event in another model: 110112 is teCancSubst under TstNFe and
    // teEncerramento here. That is why the model name is needed to read a code.
    EXPECT_EQ(L::StrToTpEventoDFe(ok, "110112", "TstMDFe"), TRUVeTipoEvento::teEncerramento);
    EXPECT_EQ(L::StrToTpEventoDFe(ok, "999999", "TstNFe"), TRUVeTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
    // Set to true beforehand so that the false below proves the lookup itself clears the flag when
    // no reader is registered for the model.
    ok = true;
    EXPECT_EQ(L::StrToTpEventoDFe(ok, "110111", "TstBPe"), TRUVeTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);

    // Only ASCII letters change case.
    L::RegisterStrToTpEventoDFe(nfeB, QString::fromUtf8("tstç"));
    // The reader behind this name accepts any text, so the result depends only on whether the
    // model name was matched.
    EXPECT_EQ(L::StrToTpEventoDFe(ok, "1", QString::fromUtf8("TSTç")), TRUVeTipoEvento::teCCe);
    EXPECT_TRUE(ok);
    EXPECT_EQ(L::StrToTpEventoDFe(ok, "1", QString::fromUtf8("TSTÇ")), TRUVeTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
}
