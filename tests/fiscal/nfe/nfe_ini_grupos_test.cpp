// The groups of the NF-e INI form: identification and references, the parties and the totals, each by the
// cases where the form decides something (older names, defaults, kinds, which section is taken or written).

#include "nfe_ini_fixture.h"
#include "platform/base/convert_error.h"

#include <gtest/gtest.h>

// A local below is named emit; Qt's keyword macro would swallow it.
#ifdef emit
#undef emit
#endif

using namespace nfe_ini_teste;
using namespace RUVeNFeConversao;

namespace nfe_ini_grupos {

// Shows where identification comes from: the settings of the reader and fixed defaults when its
// section is missing, and [Identificacao] or the older [ide] when one is there.
TEST(NFeIniIdentificacao, SectionChoiceAndDefaults) {
    TNFe vazio;
    // The text needs some section to be accepted as INI, so it carries one that says nothing about
    // the note. Environment 1 and emission type 9 differ from the fixture's defaults of 2 and 1,
    // which proves that taProducao and teOffLine come from the reader's settings.
    ler(vazio, texto({QStringLiteral("[Outra]"), QStringLiteral("x=1")}), 1, 9);
    EXPECT_EQ(vazio.Ide.modelo, 65);
    EXPECT_EQ(vazio.Ide.serie, 1);
    EXPECT_EQ(vazio.Ide.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(vazio.Ide.tpAmb, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(vazio.Ide.tpEmis, TRUVeTipoEmissao::teOffLine);
    EXPECT_EQ(vazio.Ide.verProc, QStringLiteral("RUVeNFe"));
    EXPECT_EQ(vazio.Ide.finNFe, TDFeFinalidadeNFe::fnNormal);
    EXPECT_EQ(vazio.Ide.indPag, TDFeIndicadorPagamento::ipVista);

    TNFe ambas;
    ler(ambas, texto({QStringLiteral("[ide]"), QStringLiteral("nNF=5"), QStringLiteral("[Identificacao]"),
                      QStringLiteral("natOp=VENDA")}));
    // The two sections are not merged. [Identificacao] wins although [ide] stands first, and the
    // nNF=5 of the latter is lost, leaving 0; [ide] counts when it is alone, as the next document
    // shows.
    EXPECT_EQ(ambas.Ide.nNF, 0);
    EXPECT_EQ(ambas.Ide.natOp, QStringLiteral("VENDA"));
    TNFe antiga;
    ler(antiga, texto({QStringLiteral("[ide]"), QStringLiteral("nNF=5")}));
    EXPECT_EQ(antiga.Ide.nNF, 5);
}

TEST(NFeIniIdentificacao, OlderNames) {
    // Each case pairs the lines of a text with a test on the identification read from them; nome
    // is there to tell a failing case apart.
    struct Caso {
        QStringList linhas;
        std::function<bool(const TIde&)> certo;
        const char* nome;
    };
    const QString sec = QStringLiteral("[Identificacao]");
    // An older name is a fallback, but an empty newer key acts differently by field. "dhEmi="
    // counts as present and hides dEmi, leaving no date, while "mod=" is passed over and Modelo=55
    // is taken. With both filled, mod wins. An unlisted finNFe quietly becomes fnNormal, unlike
    // the codes of the next test.
    const Caso casos[] = {
        {{sec, "dEmi=25/03/2024"}, [](const TIde& i) { return i.dEmi.date() == QDate(2024, 3, 25); }, "dEmi"},
        {{sec, "dhEmi=", "dEmi=25/03/2024"}, [](const TIde& i) { return !i.dEmi.isValid(); }, "dhEmi empty"},
        {{sec, "tpemis=2"},
         [](const TIde& i) { return i.tpEmis == TRUVeTipoEmissao::teContingencia; },
         "tpemis"},
        {{sec, "Modelo=55"}, [](const TIde& i) { return i.modelo == 55; }, "Modelo"},
        {{sec, "mod=65", "Modelo=55"}, [](const TIde& i) { return i.modelo == 65; }, "mod wins"},
        {{sec, "mod=", "Modelo=55"}, [](const TIde& i) { return i.modelo == 55; }, "empty mod"},
        {{sec, "Finalidade=4"},
         [](const TIde& i) { return i.finNFe == TDFeFinalidadeNFe::fnDevolucao; },
         "fin"},
        {{sec, "finNFe=x"}, [](const TIde& i) { return i.finNFe == TDFeFinalidadeNFe::fnNormal; }, "fin x"},
        {{sec, "Codigo=123", "NaturezaOperacao=VENDA", "Numero=9"},
         [](const TIde& i) { return i.cNF == 123 && i.natOp == "VENDA" && i.nNF == 9; },
         "older"},
        {{sec, "hSaiEnt=10:15:00"}, [](const TIde& i) { return i.hSaiEnt == QTime(10, 15); }, "hSaiEnt"},
        {{sec, "dhCont=25/03/2024 08:00:00", "xJust=CONTINGENCIA POR FALHA"},
         [](const TIde& i) { return i.dhCont == QDateTime(QDate(2024, 3, 25), QTime(8, 0)); },
         "dhCont"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        ler(n, texto(c.linhas));
        EXPECT_TRUE(c.certo(n.Ide)) << c.nome;
    }
    TNFe n;
    n.Ide.tpEmis = TRUVeTipoEmissao::teContingencia;
    // The writer uses the lower-case spelling "tpemis", and contains() is case-sensitive, so a
    // change to tpEmis would fail here even though the reader folds names.
    EXPECT_TRUE(secao(gravar(n), QStringLiteral("Identificacao")).contains(QStringLiteral("tpemis=2")));
}

// For these fields an unlisted code raises, in contrast with finNFe=x, which falls back to a
// default. Changing one of them to a quiet default would let a mistyped code through unnoticed.
TEST(NFeIniIdentificacao, TableConvertersRefuseUnlistedCodes) {
    const QString sec = QStringLiteral("[Identificacao]");
    // The message names the enumeration and the refused text, not the key. erroAoLer returns an
    // empty string when the text reads, so a code that began to be accepted would show as a
    // mismatch.
    const std::pair<const char*, const char*> casos[] = {
        {"indPag=7", "Valor string inválido para TDFeIndicadorPagamento: 7"},
        {"tpNFDebito=99", "Valor string inválido para TtpNFDebito: 99"},
        {"tpNFCredito=1", "Valor string inválido para TtpNFCredito: 1"},
        {"tpEnteGov=9", "Valor string inválido para TtpEnteGov: 9"},
        {"tpOperGov=x", "Valor string inválido para TtpOperGov: x"},
    };
    for (const auto& [linha, msg] : casos)
        EXPECT_EQ(erroAoLer({sec, QString::fromUtf8(linha)}), QString::fromUtf8(msg));
}

TEST(NFeIniIdentificacao, GovernmentPurchaseAndAdvancePayments) {
    TNFe n;
    // tpEnteGov decides the whole group: with it unset, a filled pRedutor is left out of the text.
    // Setting it further down makes the same 5 appear.
    n.Ide.gCompraGov.pRedutor = 5; // no ente: not written
    n.Ide.gPagAntecipado.New()->refNFe = kChave;
    QString ini = gravar(n);
    EXPECT_FALSE(ini.contains(QStringLiteral("pRedutor")));
    EXPECT_EQ(secao(ini, QStringLiteral("gPagAntecipado01")), (QStringList{"refNFe=" + kChave}));
    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
    ini = gravar(n);
    const QStringList ide = secao(ini, QStringLiteral("Identificacao"));
    // The three lines must be neighbours and in this order, whatever surrounds them. tpOperGov has
    // not been set and goes out with an empty value instead of being skipped.
    EXPECT_EQ(ide.mid(ide.indexOf(QStringLiteral("tpEnteGov=4")), 3),
              (QStringList{"tpEnteGov=4", "pRedutor=5", "tpOperGov="}));
    TNFe volta;
    // Reading back also proves that the empty "tpOperGov=" is accepted, although "tpOperGov=x" is
    // refused above.
    ler(volta, ini);
    EXPECT_EQ(volta.Ide.gCompraGov.tpEnteGov, TtpEnteGov::tcgMunicipios);
    EXPECT_DOUBLE_EQ(volta.Ide.gCompraGov.pRedutor, 5);
    ASSERT_EQ(volta.Ide.gPagAntecipado.Count(), 1);
}

// Sections are taken by number until one is missing or marks the end. The kind of a reference
// comes from Tipo or, without it, from the keys that are present.
TEST(NFeIniReferencias, KindsAndGaps) {
    struct Caso {
        QStringList linhas;
        int quantidade;
        std::function<bool(const TNFrefCollectionItem&)> primeira;
        const char* nome;
    };
    // IE leads to a producer's note, nECF to a receipt and CNPJ with Serie to a paper note.
    // Tipo=SAT still takes refNFe, while the unknown Tipo=xyz adds an item but leaves it empty.
    // With sections 001 and 003 the reading stops at the missing 002, so one item results, and
    // Tipo=FIM ends the list before its first item.
    const Caso casos[] = {
        {{"[NFref001]", "refNFe=" + kChave}, 1, [](const auto& r) { return r.refNFe == kChave; }, "refNFe"},
        {{"[NFref001]", "Tipo=SAT", "refNFe=" + kChave},
         1,
         [](const auto& r) { return r.refNFe == kChave; },
         "SAT"},
        {{"[NFref001]", "Tipo=xyz", "refNFe=" + kChave},
         1,
         [](const auto& r) { return r.refNFe.isEmpty(); },
         "xyz"},
        {{"[NFref001]", "refNFe=" + kChave, "[NFref003]", "refCTe=" + kChave},
         1,
         [](const auto&) { return true; },
         "gap"},
        {{"[NFref001]", "IE=ISENTO", "CPF=12345678909", "Modelo=04"},
         1,
         [](const auto& r) { return r.RefNFP.CNPJCPF == "12345678909" && r.RefNFP.modelo == "04"; },
         "NFP"},
        {{"[NFref001]", "CNPJ=58716523000119", "Modelo=1", "Serie=2"},
         1,
         [](const auto& r) { return r.RefNF.modelo == 1 && r.RefNF.serie == 2; },
         "NF"},
        {{"[NFref001]", "nECF=001", "ModECF=2C", "nCOO=000123"},
         1,
         [](const auto& r) {
             return r.RefECF.modelo == TDFeECFModRef::ECFModRef2C && r.RefECF.nCOO == "000123";
         },
         "ECF"},
        {{"[NFref001]", "Tipo=FIM", "refNFe="}, 0, nullptr, "end"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        ler(n, texto(c.linhas));
        // An assertion and not an expectation, because the next step indexes item 0 and a wrong
        // count could make that an access to an empty list.
        ASSERT_EQ(n.Ide.NFref.Count(), c.quantidade) << c.nome;
        // The case that expects no items has no predicate; calling an empty std::function would
        // throw.
        if (c.primeira)
            EXPECT_TRUE(c.primeira(*n.Ide.NFref[0])) << c.nome;
    }
}

// An empty reference between two others takes no number, so the one after it still reads back.
TEST(NFeIniReferencias, WrittenWithoutGaps) {
    TNFe n;
    n.Ide.NFref.New()->refNFe = kChave;
    // The list holds three items, but this one has no content. Numbered by position, the receipt
    // would be 003 and the reader, stopping at the missing 002, would lose it.
    n.Ide.NFref.New(); // nothing in it
    TNFrefCollectionItem* ecf = n.Ide.NFref.New();
    ecf->RefECF.modelo = TDFeECFModRef::ECFModRef2D;
    ecf->RefECF.nECF = QStringLiteral("001");
    ecf->RefECF.nCOO = QStringLiteral("000777");
    const QString ini = gravar(n);
    // The third item of the list takes number 002. Its kind is written out as Tipo=ECF, so the
    // reader need not work it out from the keys.
    EXPECT_EQ(secao(ini, QStringLiteral("NFRef002")),
              (QStringList{"Tipo=ECF", "mod=2D", "nECF=001", "nCOO=000777"}));
    EXPECT_TRUE(secao(ini, QStringLiteral("NFRef003")).isEmpty());
    TNFe volta;
    ler(volta, ini);
    // The empty item does not survive the round trip: three go in and two come back.
    ASSERT_EQ(volta.Ide.NFref.Count(), 2);
    EXPECT_EQ(volta.Ide.NFref[1]->RefECF.modelo, TDFeECFModRef::ECFModRef2D);
}

// Reading the issuer also fills cUF and cMunFG of the identification, each from its own key first
// and otherwise from the address.
TEST(NFeIniPartes, IssuerFillsIdentification) {
    struct Caso {
        QStringList linhas;
        int cUF;
        int cMunFG;
        const char* nome;
    };
    // UF=SP gives 35, but an explicit cUF=41 wins over it, and "sp" in lower case is not
    // recognised and leaves 0. For the town the order is cMunFG of the identification, cMunFG of
    // the issuer, then cMun: in the "kept" case 4106902 stays and 3550308 is ignored, while cUF
    // still becomes 41 from PR.
    const Caso casos[] = {
        {{"[Emitente]", "UF=SP", "cMun=3550308"}, 35, 3550308, "from UF and cMun"},
        {{"[Emitente]", "UF=sp"}, 0, 0, "lower case"},
        {{"[Emitente]", "UF=SP", "cUF=41"}, 41, 0, "cUF key"},
        {{"[Emitente]", "UF=RJ", "cMun=3304557", "cMunFG=3550308"}, 33, 3550308, "cMunFG key"},
        {{"[Identificacao]", "cMunFG=4106902", "[emit]", "UF=PR", "cMunFG=3550308"}, 41, 4106902, "kept"},
        {{"[emit]", "UF=MG", "CidadeCod=3106200"}, 31, 3106200, "CidadeCod"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        ler(n, texto(c.linhas));
        EXPECT_EQ(n.Ide.cUF, c.cUF) << c.nome;
        EXPECT_EQ(n.Ide.cMunFG, c.cMunFG) << c.nome;
    }
}

TEST(NFeIniPartes, AddressKeepsNumberAndDefaults) {
    TNFe n;
    // Both fields are filled beforehand to see what a read leaves alone: the issuer's text has no
    // number at all, and the recipient's has an empty xCpl.
    n.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    n.Dest.EnderDest.xCpl = QStringLiteral("FUNDOS");
    // Mixes older names (Razao, Logradouro, NomeRazao, Numero) with empty or unlisted values in
    // both parties, so one read covers fallback names and defaults together.
    ler(n, texto({"[Emitente]", "CPF=12345678909", "Razao=JOSE", "Logradouro=RUA A", "CRT=x",
                  "[Destinatario]", "xCpl=", "Numero=12", "NomeRazao=MARIA", "indIEDest=", "PaisCod="}));
    // Neither an absent number nor an empty xCpl erases the earlier value. A given one does
    // replace it, as Numero=12 shows. Reusing a document can therefore carry address parts over
    // from the note before.
    EXPECT_EQ(n.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
    EXPECT_EQ(n.Emit.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(n.Emit.xNome, QStringLiteral("JOSE"));
    EXPECT_EQ(n.Emit.EnderEmit.xLgr, QStringLiteral("RUA A"));
    EXPECT_EQ(n.Emit.CRT, TDFeCRT::crtRegimeNormal); // unlisted: the first of its list, regime 3
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(n.Dest.EnderDest.xCpl, QStringLiteral("FUNDOS"));
    EXPECT_EQ(n.Dest.EnderDest.nro, QStringLiteral("12"));
    EXPECT_EQ(n.Dest.xNome, QStringLiteral("MARIA"));
    EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inContribuinte);
    // "PaisCod=" is present but empty and still gives 1058, the same default the issuer gets with
    // no such key.
    EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
    const QStringList emit = secao(gravar(n), QStringLiteral("Emitente"));
    // The CPF was read from a key of its own, but the writer puts CPF and CNPJ under the single
    // key CNPJCPF and opens the section with it.
    EXPECT_EQ(emit.first(), QStringLiteral("CNPJCPF=12345678909"));
    EXPECT_FALSE(
        secao(gravar(n), QStringLiteral("Destinatario")).join(' ').contains(QStringLiteral("idEstrangeiro")));
}

TEST(NFeIniPartes, OptionalPlacesAndAuthorisedParties) {
    TNFe n;
    // Values from before the read reveal which optional sections the reader takes up and which it
    // passes over.
    n.Avulsa.xOrgao = QStringLiteral("ANTES");
    n.Retirada.xNome = QStringLiteral("ANTES");
    // Avulsa has no CNPJ and is ignored. Retirada has a name and a CNPJ but no street, and is
    // ignored as well; Entrega, which has xLgr, is read. The authorised parties mix two-digit and
    // three-digit section numbers, one CPF has punctuation that must go, and CNPJ=FIM closes the
    // list without adding an item.
    ler(n, texto({"[Avulsa]", "xOrgao=SEFAZ", "[Retirada]", "xNome=DEPOSITO", "CNPJ=58716523000119",
                  "[Entrega]", "xLgr=RUA B", "CPF=12345678909", "PaisCod=1600", "Pais=CHINA", "[autXML001]",
                  "CPF=123.456.789-09", "[autXML02]", "CNPJCPF=02536490000170", "[autXML003]", "CNPJ=FIM"}));
    EXPECT_EQ(n.Avulsa.xOrgao, QStringLiteral("ANTES"));
    EXPECT_EQ(n.Retirada.xNome, QStringLiteral("ANTES"));
    EXPECT_EQ(n.Entrega.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(n.Entrega.cPais, 1600);
    EXPECT_EQ(n.Entrega.xPais, QStringLiteral("CHINA"));
    ASSERT_EQ(n.autXML.Count(), 2);
    EXPECT_EQ(n.autXML[0]->CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(n.autXML[1]->CNPJCPF, QStringLiteral("02536490000170"));

    const QString ini = gravar(n);
    const QStringList s = secoes(ini);
    EXPECT_FALSE(s.contains(QStringLiteral("Avulsa")));
    EXPECT_FALSE(s.contains(QStringLiteral("Retirada"))); // no CNPJCPF
    EXPECT_EQ(secao(ini, QStringLiteral("Entrega")).first(), QStringLiteral("CNPJCPF=12345678909"));
    // The authorised parties follow directly after retTrib and are written with two digits, though
    // two of the sections read had three.
    EXPECT_EQ(s.mid(s.indexOf(QStringLiteral("retTrib")) + 1, 2), (QStringList{"autXML01", "autXML02"}));

    TNFe avulsa;
    // With a CNPJ the same section is read. vDAR lies halfway between 10.1234 and 10.1235 and goes
    // to the even digit, 10.1234.
    ler(avulsa, texto({"[Avulsa]", "CNPJ=46377222000129", "vDAR=10,12345", "dEmi=25/03/2024"}));
    EXPECT_EQ(avulsa.Avulsa.vDAR, Currency(10.1234));
    EXPECT_EQ(avulsa.Avulsa.dEmi, QDate(2024, 3, 25));
    // The first 46 characters end at the opening bracket, so the check covers the key dPag and
    // leaves the section's name open.
    EXPECT_EQ(erroAoLer({"[Avulsa]", "CNPJ=46377222000129", "dPag=ontem"}).left(46),
              QStringLiteral("Valor inválido no INI: a chave dPag da seção ["));
}

TEST(NFeIniTotais, ReadingRules) {
    TNFe n;
    // The values set here tell apart the groups that a read resets and the ones it leaves alone
    // when their sections are missing.
    n.Total.ICMSTot.vNF = Currency(99);
    n.Total.ISSQNtot.vServ = Currency(5);
    n.Total.retTrib.vIRRF = Currency(3);
    n.Total.IBSCBSTot.gIBS.vIBS = 7;
    n.Total.ISTot.vIS = 4;
    // The text has no [Total], [ISSQNtot] or [retTrib], yet those three groups drop to zero. The
    // IBS/CBS and IS totals keep 7 and 4: [gIBS] is a child section and its vIBS=1 does not count
    // without [IBSCBSTot].
    ler(n, texto({"[Outra]", "x=1", "[gIBS]", "vIBS=1"}));
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(0));
    EXPECT_EQ(n.Total.ISSQNtot.vServ, Currency(0));
    EXPECT_EQ(n.Total.retTrib.vIRRF, Currency(0));
    EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.gIBS.vIBS, 7); // no IBSCBSTot: not read
    EXPECT_DOUBLE_EQ(n.Total.ISTot.vIS, 4);

    struct Caso {
        QStringList linhas;
        std::function<bool(const TTotal&)> certo;
        const char* nome;
    };
    // ValorNota stands in for a missing vNF, but an empty "vNF=" is present and gives 0, not
    // 150.5. A child section needs its parent's header, which may itself be empty: [gIBSUFTot]
    // without [gIBS] is ignored, while a bare [IBSCBSTot] is enough for the ones below it. In
    // cRegTrib an unlisted 7 and an empty value both mean RTISSNenhum and raise nothing.
    const Caso casos[] = {
        {{"[Total]", "ValorNota=150,5"},
         [](const TTotal& t) { return t.ICMSTot.vNF == Currency(150.5); },
         "older"},
        {{"[Total]", "ValorNota=150,5", "vNF="},
         [](const TTotal& t) { return t.ICMSTot.vNF == Currency(0); },
         "empty"},
        {{"[Total]", "ValorCOFINS=2", "[ISSQNtot]", "ValorCONFINSISS=3"},
         [](const TTotal& t) {
             return t.ICMSTot.vCOFINS == Currency(2) && t.ISSQNtot.vCOFINS == Currency(3);
         },
         "COFINS"},
        {{"[IBSCBSTot]", "vBCIBSCBS=10", "[gIBSUFTot]", "vDif=1"},
         [](const TTotal& t) { return t.IBSCBSTot.vBCIBSCBS == 10 && t.IBSCBSTot.gIBS.gIBSUFTot.vDif == 0; },
         "no gIBS"},
        {{"[IBSCBSTot]", "[gIBS]", "vIBS=1", "[gIBSMunTot]", "vIBSMun=2", "[gMono]", "vCBSMonoRet=3",
          "[gEstornoCredTot]", "vCBSEstCred=4", "[gCBSTot]", "vCredPres=5"},
         [](const TTotal& t) {
             // The names of section and field differ here: [gEstornoCredTot] fills gEstornoCred
             // and [gCBSTot] fills gCBS.
             const TIBSCBSTot& i = t.IBSCBSTot;
             return i.gIBS.vIBS == 1 && i.gIBS.gIBSMunTot.vIBSMun == 2 && i.gMono.vCBSMonoRet == 3 &&
                    i.gEstornoCred.vCBSEstCred == 4 && i.gCBS.vCredPres == 5;
         },
         "sub-sections"},
        {{"[ISSQNtot]", "cRegTrib=7"},
         [](const TTotal& t) { return t.ISSQNtot.cRegTrib == TRegTribISSQN::RTISSNenhum; },
         "7"},
        {{"[ISSQNtot]", "cRegTrib="},
         [](const TTotal& t) { return t.ISSQNtot.cRegTrib == TRegTribISSQN::RTISSNenhum; },
         "empty"},
        {{"[ISSQNtot]", "cRegTrib=5", "dCompet=25/03/2024"},
         [](const TTotal& t) {
             return t.ISSQNtot.cRegTrib == TRegTribISSQN::RTISSMEI &&
                    t.ISSQNtot.dCompet == QDate(2024, 3, 25);
         },
         "5"},
    };
    for (const Caso& c : casos) {
        TNFe m;
        ler(m, texto(c.linhas));
        EXPECT_TRUE(c.certo(m.Total)) << c.nome;
    }

    // A dCompet that is no date stops the reading there: what came before it is kept, retTrib is not read.
    TNFe parcial;
    // The type is checked here, not the message. The reader writes straight into the document, so
    // whoever catches this exception holds a half-read note.
    EXPECT_THROW(ler(parcial, texto({"[ISSQNtot]", "vServ=8", "dCompet=abc", "[retTrib]", "vIRRF=2"})),
                 EConvertError);
    EXPECT_EQ(parcial.Total.ISSQNtot.vServ, Currency(8));
    EXPECT_EQ(parcial.Total.retTrib.vIRRF, Currency(0));
}

// Checks which sections the totals produce and in what order; optional ones depend on particular
// fields and not on whether the group holds something.
TEST(NFeIniTotais, WritingRules) {
    struct Caso {
        std::function<void(TTotal&)> preparar;
        QStringList secoes; // of the totals, in order
        const char* nome;
    };
    // These three are written even when their amounts are zero, and the optional sections are
    // placed between the first two.
    const QStringList sempre{"Total", "ISSQNtot", "retTrib"};
    // vBCIBSCBS opens [IBSCBSTot]: a vIBS of 10 without that base writes nothing. A vIS of -1
    // writes no [ISTot], while 2 does. Inside the group, vDif of gIBSUFTot brings out [gIBS] and
    // both of its children; in the last case vIBSUF=5 with vDif at 0 leaves them out, although the
    // other child groups appear.
    const Caso casos[] = {
        {[](TTotal&) {}, sempre, "nothing"},
        {[](TTotal& t) { t.IBSCBSTot.gIBS.vIBS = 10; }, sempre, "no base"},
        {[](TTotal& t) { t.ISTot.vIS = -1; }, sempre, "negative IS"},
        {[](TTotal& t) {
             t.IBSCBSTot.vBCIBSCBS = 100;
             t.IBSCBSTot.gIBS.gIBSUFTot.vDif = 5;
         },
         {"Total", "IBSCBSTot", "gIBS", "gIBSUFTot", "gIBSMunTot", "ISSQNtot", "retTrib"},
         "vDif decides"},
        {[](TTotal& t) {
             t.IBSCBSTot.vBCIBSCBS = 100;
             t.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 5;
             t.IBSCBSTot.gCBS.vDif = 1;
             t.IBSCBSTot.gMono.vIBSMonoRet = 1;
             t.IBSCBSTot.gEstornoCred.vIBSEstCred = 1;
             t.ISTot.vIS = 2;
         },
         {"Total", "ISTot", "IBSCBSTot", "gCBSTot", "gMono", "gEstornoCredTot", "ISSQNtot", "retTrib"},
         "others"},
    };
    for (const Caso& c : casos) {
        TNFe n;
        c.preparar(n.Total);
        const QString ini = gravar(n);
        QStringList s = secoes(ini);
        const qsizetype total = s.indexOf(QStringLiteral("Total"));
        // Keeps the stretch from Total to retTrib, both included. With the basic sections Total is
        // at 4 and retTrib at 6, so 6 - 4 + 1 = 3 names remain; parties before and transport after
        // do not disturb the comparison.
        s = s.mid(total, s.indexOf(QStringLiteral("retTrib")) - total + 1);
        EXPECT_EQ(s, c.secoes) << c.nome;
        // Once the section is written its zero amounts are written too: vIBS was never set in the
        // case that has [gIBS], and it still opens the section as 0.
        if (s.contains(QStringLiteral("gIBS")))
            EXPECT_EQ(secao(ini, QStringLiteral("gIBS")).first(), QStringLiteral("vIBS=0")) << c.nome;
    }
    TNFe n;
    // The value for no regime goes out as the code 0, not as an empty value, and dCompet is
    // written as a date without a time.
    n.Total.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSNenhum;
    n.Total.ISSQNtot.dCompet = QDate(2024, 3, 25);
    const QStringList iss = secao(gravar(n), QStringLiteral("ISSQNtot"));
    EXPECT_TRUE(iss.contains(QStringLiteral("cRegTrib=0")));
    EXPECT_TRUE(iss.contains(QStringLiteral("dCompet=25/03/2024")));
    // An untouched document still gives 30 lines in [Total], as zero amounts are not skipped.
    // Adding or removing a key of that section changes this number.
    EXPECT_EQ(secao(gravar(n), QStringLiteral("Total")).size(), 30);
}

} // namespace nfe_ini_grupos
