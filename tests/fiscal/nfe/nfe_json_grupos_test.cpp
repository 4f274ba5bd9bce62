// The groups of the NF-e JSON form without the items, by their cases: identification with references,
// the parties and their documents, the totals and when each group is written, transport, billing,
// payment and the closing groups.

#include "fiscal/dfe/conversao_legada.h"
#include "nfe_json_fixture.h"
#include "platform/base/text_utils.h"

namespace nfe_json_grupos {

using namespace nfe_json_teste;
using namespace RUVeNFeConversao;

// ---- identification

TEST(NFeJsonIde, CodeNotDrawnTravelsAsZero) {
    // Zero, a missing key and null all mean that no code was given. The document holds this as -2,
    // and the writer turns it back into 0, so the marker never shows in the text.
    for (const char* ide : {"{\"cNF\": 0}", "{}", "{\"cNF\": null}"}) {
        TNFe n;
        lerJson(n, documentoJson(QStringLiteral("\"ide\": ") + QString::fromLatin1(ide)));
        EXPECT_EQ(n.Ide.cNF, -2) << ide;
        EXPECT_TRUE(membroJson(n, QStringLiteral("ide")).startsWith(QStringLiteral("{\"cUF\":0,\"cNF\":0,")))
            << ide;
    }
    TNFe n;
    lerJson(n, documentoJson(QStringLiteral("\"ide\": {\"cNF\": 12345}")));
    EXPECT_EQ(n.Ide.cNF, 12345);
}

TEST(NFeJsonIde, CodesAsRead) {
    TNFe n;
    // The codes differ in what they tolerate: an empty indPag has a value of its own, ipNenhum,
    // while an unknown tpEmis falls back to teNormal without an error.
    lerJson(n, documentoJson(QStringLiteral("\"ide\": {\"indPag\": \"\", \"tpEmis\": \"x\"}")));
    EXPECT_EQ(n.Ide.indPag, TDFeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(n.Ide.tpEmis, TRUVeTipoEmissao::teNormal);
    // A code may come as a number as well as a text.
    lerJson(n, documentoJson(QStringLiteral("\"ide\": {\"indPag\": 1}")));
    EXPECT_EQ(n.Ide.indPag, TDFeIndicadorPagamento::ipPrazo);
    const struct {
        const char* ide;
        const char* mensagem;
    } recusados[] = {
        {"{\"indPag\": \"3\"}", "Valor string inválido para TDFeIndicadorPagamento: 3"},
        {"{\"tpNFDebito\": \"99\"}", "Valor string inválido para TtpNFDebito: 99"},
        {"{\"tpNFCredito\": \"x\"}", "Valor string inválido para TtpNFCredito: x"},
        {"{\"gCompraGov\": {\"tpEnteGov\": \"9\"}}", "Valor string inválido para TtpEnteGov: 9"},
        {"{\"gCompraGov\": {\"tpEnteGov\": \"1\", \"tpOperGov\": \"3\"}}",
         "Valor string inválido para TtpOperGov: 3"},
    };
    // These codes raise an error on an unknown value instead of falling back. The message is
    // compared whole: it names the type and the text refused. In the last row tpEnteGov is valid,
    // so that reading gets as far as tpOperGov.
    for (const auto& c : recusados)
        EXPECT_EQ(erroJson(documentoJson(QStringLiteral("\"ide\": ") + QString::fromUtf8(c.ide))),
                  QString::fromUtf8(c.mensagem))
            << c.ide;
}

// A text without the environment never makes a document a production one.
TEST(NFeJsonIde, EnvironmentKeptWhenTheTextGivesNone) {
    const struct {
        const char* ide;
        TRUVeTipoAmbiente antes, depois;
    } casos[] = {
        {"{}", TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taHomologacao},
        {"{\"tpAmb\": \"\"}", TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taHomologacao},
        {"{\"tpAmb\": null}", TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taHomologacao},
        {"{\"tpAmb\": \"2\"}", TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao},
        {"{\"tpAmb\": \"1\"}", TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taProducao},
    };
    for (const auto& c : casos) {
        TNFe n;
        // In the last two rows the preset differs from the code in the text, so a reader that
        // merely kept the old value would fail there.
        n.Ide.tpAmb = c.antes;
        lerJson(n, documentoJson(QStringLiteral("\"ide\": ") + QString::fromLatin1(c.ide)));
        EXPECT_EQ(n.Ide.tpAmb, c.depois) << c.ide;
    }
}

// An item can hold data of several kinds, but one element carries one kind. The writer takes the
// first kind that has data, and the reader stops at the first key that gives it some.
TEST(NFeJsonIde, ReferencesByTheirFirstKindWithData) {
    TNFe n;
    const auto nova = [&]() -> TNFrefCollectionItem& { return *n.Ide.NFref.New(); };
    nova().RefNF.cUF = 35; // nothing else: no element
    // A refNFe made of blanks counts as empty, so the writer goes on to refNF, which has a number
    // and is therefore written.
    TNFrefCollectionItem& nf = nova();
    nf.refNFe = QStringLiteral("   ");
    nf.RefNF.nNF = 10;
    nf.RefNF.cUF = 35;
    TNFrefCollectionItem& ecf = nova();
    ecf.RefECF.modelo = TDFeECFModRef::ECFModRef2B;
    ecf.RefECF.nECF = QStringLiteral("001");
    nova().refCTe = QStringLiteral("CTE");
    // Four items give three elements: the first, with nothing but its cUF, leaves no empty object
    // behind. The others keep their order.
    EXPECT_EQ(membroJson(n, QStringLiteral("ide/NFref")),
              QStringLiteral(
                  "[{\"refNF\":{\"AAMM\":\"\",\"CNPJ\":\"\",\"cUF\":35,\"modelo\":0,\"nNF\":10,\"serie\":0}},"
                  "{\"refECF\":{\"modelo\":\"2B\",\"nCOO\":\"\",\"nECF\":\"001\"}},{\"refCTe\":\"CTE\"}]"));
    // A list whose items all lack data is still written, as "[]". Only a list without items leaves
    // the key out, as the next document shows.
    TNFe vazia;
    vazia.Ide.NFref.New()->RefNF.cUF = 35;
    EXPECT_EQ(membroJson(vazia, QStringLiteral("ide/NFref")), QStringLiteral("[]"));
    TNFe nenhuma;
    EXPECT_EQ(membroJson(nenhuma, QStringLiteral("ide/NFref")), QString());

    // Reading: a key that holds text ends the element; the objects in their order.
    TNFe l;
    l.Ide.NFref.New()->refNFe = QStringLiteral("antiga");
    lerJson(l, documentoJson(QStringLiteral(
                   "\"ide\": {\"NFref\": [{\"refNFe\": \"\", \"refNF\": {\"nNF\": 5, \"cUF\": 35}},"
                   "{\"refNFe\": \"K\", \"refNF\": {\"nNF\": 6}}, null,"
                   "{\"refNFP\": {\"CNPJCPF\": \"1\"}, \"refECF\": {\"nECF\": \"2\"}}, {\"refECF\": "
                   "{\"modelo\": \"zz\"}}]}")));
    // Five elements give five items, the null one included as an empty item. "antiga" is not among
    // them, because the list is emptied before it is filled.
    ASSERT_EQ(l.Ide.NFref.Count(), 5);
    EXPECT_EQ(l.Ide.NFref[0]->RefNF.nNF, 5);
    EXPECT_EQ(l.Ide.NFref[1]->refNFe, QStringLiteral("K"));
    // "K" in refNFe ended the element, so the number 6 given in its refNF was not read. In the
    // first element the empty refNFe did not end it, and the 5 was.
    EXPECT_EQ(l.Ide.NFref[1]->RefNF.nNF, 0);
    EXPECT_EQ(l.Ide.NFref[2]->refNFe, QString());
    EXPECT_EQ(l.Ide.NFref[3]->RefNFP.CNPJCPF, QStringLiteral("1"));
    // Both objects stood in this element. refNFP comes first and refECF is then left unread.
    EXPECT_EQ(l.Ide.NFref[3]->RefECF.nECF, QString());
    // An unknown model of the receipt becomes the empty value and raises no error.
    EXPECT_EQ(l.Ide.NFref[4]->RefECF.modelo, TDFeECFModRef::ECFModRefVazio);
    // An "ide" without references empties them; a text without "ide" keeps them.
    lerJson(l, documentoJson(QString()));
    EXPECT_EQ(l.Ide.NFref.Count(), 5);
    lerJson(l, documentoJson(QStringLiteral("\"ide\": {}")));
    EXPECT_EQ(l.Ide.NFref.Count(), 0);
}

TEST(NFeJsonIde, GovernmentPurchaseAndAdvancePayments) {
    // The kind of public entity decides whether the group is written. A reduction without it stays
    // out of the text, and once the kind is set an operation not chosen goes out as an empty code.
    TNFe n;
    n.Ide.gCompraGov.pRedutor = 5;
    EXPECT_FALSE(membroJson(n, QStringLiteral("ide")).contains(QLatin1String("gCompraGov")));
    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
    EXPECT_EQ(membroJson(n, QStringLiteral("ide/gCompraGov")),
              QStringLiteral("{\"tpEnteGov\":\"4\",\"pRedutor\":5,\"tpOperGov\":\"\"}"));
    // Unlike NFref, this list is not emptied: one held item and three read ones make four. The
    // elements are bare texts and not objects, so the number 2 becomes "2" and null an empty text.
    TNFe l;
    l.Ide.gPagAntecipado.New()->refNFe = QStringLiteral("K0");
    lerJson(l, documentoJson(QStringLiteral("\"ide\": {\"gPagAntecipado\": [\"K1\", 2, null]}")));
    ASSERT_EQ(l.Ide.gPagAntecipado.Count(), 4); // appended
    EXPECT_EQ(l.Ide.gPagAntecipado[1]->refNFe, QStringLiteral("K1"));
    EXPECT_EQ(l.Ide.gPagAntecipado[2]->refNFe, QStringLiteral("2"));
    EXPECT_EQ(l.Ide.gPagAntecipado[3]->refNFe, QString());
    EXPECT_EQ(membroJson(l, QStringLiteral("ide/gPagAntecipado")),
              QStringLiteral("[\"K0\",\"K1\",\"2\",\"\"]"));
}

// ---- parties

// The document by its digits: nothing is lost, whatever punctuation or length it was kept with.
TEST(NFeJsonPartes, DocumentsWrittenByTheirDigits) {
    const struct {
        const char* doc;
        const char* escrito; // the member written for the issuer; empty: none
    } casos[] = {
        {"58716523000119", "\"CNPJ\":\"58716523000119\""},
        {"58.716.523/0001-19", "\"CNPJ\":\"58716523000119\""},
        {"123.456.789-09", "\"CPF\":\"12345678909\""},
        {"5871652300011", "\"CNPJ\":\"5871652300011\""}, // 13 characters, as held
        {"", ""},
    };
    // The digits and not the characters choose the key. "123.456.789-09" has 14 characters, as
    // many as a bare CNPJ, but only 11 digits, so it is a CPF. The 13 digits of the fourth row are
    // no CPF and go out as CNPJ, neither padded nor cut.
    for (const auto& c : casos) {
        TNFe n;
        n.Emit.CNPJCPF = QString::fromLatin1(c.doc);
        // The same document goes to three places, because the issuer, the carrier and the
        // authorised parties must all choose the key by the same rule.
        n.Transp.Transporta.CNPJCPF = n.Emit.CNPJCPF;
        n.autXML.New()->CNPJCPF = n.Emit.CNPJCPF;
        const QString emitente = membroJson(n, QStringLiteral("emit")),
                      transp = membroJson(n, QStringLiteral("transp"));
        if (*c.escrito) {
            EXPECT_TRUE(
                emitente.startsWith(QStringLiteral("{") + QString::fromLatin1(c.escrito) + QLatin1Char(',')))
                << emitente.toStdString();
            EXPECT_TRUE(transp.contains(QStringLiteral("\"transporta\":{") + QString::fromLatin1(c.escrito)))
                << transp.toStdString();
            EXPECT_EQ(membroJson(n, QStringLiteral("autXML")),
                      QStringLiteral("[{") + QString::fromLatin1(c.escrito) + QStringLiteral("}]"));
        } else {
            // Without a document the issuer starts at its name and the carrier disappears, but an
            // authorised party keeps its place in the list as an empty object.
            EXPECT_TRUE(emitente.startsWith(QStringLiteral("{\"xNome\""))) << emitente.toStdString();
            EXPECT_FALSE(transp.contains(QLatin1String("transporta")));
            EXPECT_EQ(membroJson(n, QStringLiteral("autXML")), QStringLiteral("[{}]"));
        }
        TNFe l;
        lerJson(l, gerarJson(n));
        // The punctuation does not survive the round trip, so the value read is compared with the
        // digits of the original and not with the original itself.
        EXPECT_EQ(l.Emit.CNPJCPF, talvex::text::onlyDigits(n.Emit.CNPJCPF)) << c.doc;
        EXPECT_EQ(l.autXML[0]->CNPJCPF, l.Emit.CNPJCPF) << c.doc;
    }
}

// "CNPJ" is looked at before "CPF". An empty text counts as present and ends the search with an
// empty document, while null counts as absent and lets "CPF" be read. With neither key the
// document already held stays.
TEST(NFeJsonPartes, DocumentReadFromTheFirstKeyPresent) {
    const struct {
        const char* emitente;
        const char* lido;
    } casos[] = {
        {"{\"CNPJ\": \"58716523000119\", \"CPF\": \"12345678909\"}", "58716523000119"},
        {"{\"CNPJ\": null, \"CPF\": \"12345678909\"}", "12345678909"},
        {"{\"CNPJ\": \"\", \"CPF\": \"12345678909\"}", ""},
        {"{}", "mantido"},
    };
    for (const auto& c : casos) {
        TNFe n;
        n.Emit.CNPJCPF = n.Transp.Transporta.CNPJCPF = QStringLiteral("mantido");
        const QString o = QString::fromLatin1(c.emitente);
        // QString::arg replaces every %1 with the same text, so both parties read the same object.
        lerJson(n, documentoJson(QStringLiteral("\"emit\": %1, \"transp\": {\"transporta\": %1}").arg(o)));
        EXPECT_EQ(n.Emit.CNPJCPF, QString::fromLatin1(c.lido)) << c.emitente;
        EXPECT_EQ(n.Transp.Transporta.CNPJCPF, QString::fromLatin1(c.lido)) << c.emitente;
    }
}

TEST(NFeJsonPartes, AddressesAndPlaces) {
    TNFe n;
    const QString endereco = QStringLiteral("{\"cPais\": 0, \"xPais\": \"\"}");
    lerJson(n, documentoJson(QStringLiteral("\"emit\": {\"enderEmit\": %1}, \"dest\": {\"enderDest\": %1},"
                                            "\"retirada\": %1, \"entrega\": %1")
                                 .arg(endereco)));
    // In the addresses of the parties a country of 0 and an empty country name are replaced by
    // 1058 and BRASIL. The places of collection and delivery, given the same object, keep what the
    // text says.
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(n.Retirada.cPais, 0);
    EXPECT_EQ(n.Entrega.xPais, QString());
    // A place is written when it has a street; without a document its "CNPJ" is empty.
    TNFe w;
    // The document alone does not bring a place out; the street does.
    w.Retirada.CNPJCPF = QStringLiteral("58716523000119");
    EXPECT_EQ(membroJson(w, QStringLiteral("retirada")), QString());
    w.Entrega.xLgr = QStringLiteral("RUA");
    EXPECT_TRUE(membroJson(w, QStringLiteral("entrega"))
                    .startsWith(QStringLiteral("{\"CNPJ\":\"\",\"xNome\":\"\",\"xLgr\":\"RUA\"")));
}

// The consumer of an NFC-e known by CPF alone has a recipient; a text without one makes it a
// non-contributor.
TEST(NFeJsonPartes, RecipientWrittenForAnyIdentity) {
    TNFe n;
    // The contributor indicator is no identity, so this recipient is not written. The text then
    // has no "dest", and the document read from it holds inNaoContribuinte in place of inIsento.
    n.Dest.indIEDest = TindIEDest::inIsento;
    EXPECT_EQ(membroJson(n, QStringLiteral("dest")), QString());
    TNFe l;
    lerJson(l, gerarJson(n));
    EXPECT_EQ(l.Dest.indIEDest, TindIEDest::inNaoContribuinte);
    // Each of the three fields in turn is the only one set, by way of a pointer to member, so each
    // must be enough by itself to have the recipient written and read back.
    for (QString TDest::*m : {&TDest::CNPJCPF, &TDest::idEstrangeiro, &TDest::xNome}) {
        TNFe c;
        c.Dest.*m = QStringLiteral("12345678909");
        c.Dest.indIEDest = TindIEDest::inNaoContribuinte;
        TNFe d;
        lerJson(d, gerarJson(c));
        EXPECT_EQ(d.Dest.*m, c.Dest.*m);
        EXPECT_EQ(d.Dest.indIEDest, TindIEDest::inNaoContribuinte);
        // The address group goes out with the recipient even when nothing in it was set.
        EXPECT_TRUE(membroJson(c, QStringLiteral("dest")).contains(QLatin1String("\"enderDest\":{")));
    }
    // A "dest" with an empty indicator reads as inContribuinte, whereas a text without "dest"
    // gives inNaoContribuinte. The two cases must not be merged.
    lerJson(l, documentoJson(QStringLiteral("\"dest\": {\"indIEDest\": \"\"}")));
    EXPECT_EQ(l.Dest.indIEDest, TindIEDest::inContribuinte);
}

TEST(NFeJsonPartes, AuthorisedPartiesEmptiedBeforeReading) {
    TNFe n;
    n.autXML.New()->CNPJCPF = QStringLiteral("velho");
    lerJson(n, documentoJson(QStringLiteral("\"autXML\": [{}, null, {\"CPF\": \"12345678909\"}]")));
    // An empty object and a null each take a place in the list, so the CPF lands at position 2.
    ASSERT_EQ(n.autXML.Count(), 3);
    EXPECT_EQ(n.autXML[0]->CNPJCPF, QString());
    EXPECT_EQ(n.autXML[2]->CNPJCPF, QStringLiteral("12345678909"));
    // Here the list is emptied even when the text has no "autXML" key. NFref differs: it is kept
    // as long as "ide" is missing.
    lerJson(n, documentoJson(QString()));
    EXPECT_EQ(n.autXML.Count(), 0);
}

// ---- totals

TEST(NFeJsonTotal, GroupWrittenWhenAnyValueIsSet) {
    TNFe n;
    // The total itself is written even with nothing set, and then carries vNFTot alone, without
    // any of the inner groups.
    EXPECT_EQ(membroJson(n, QStringLiteral("total")), QStringLiteral("{\"vNFTot\":0}"));
    const struct {
        const char* caso;
        // Sets the one value of the case in the totals of a fresh document. The lambdas capture
        // nothing and so convert to a plain function pointer.
        void (*montar)(TTotal&);
        const char* grupo;
    } casos[] = {
        {"ICMS base without vNF", [](TTotal& t) { t.ICMSTot.vBC = Currency(10); }, "ICMSTot"},
        {"negative vNF", [](TTotal& t) { t.ICMSTot.vNF = Currency(-1); }, "ICMSTot"},
        {"IRRF alone", [](TTotal& t) { t.retTrib.vIRRF = Currency(15); }, "retTrib"},
        {"social security alone", [](TTotal& t) { t.retTrib.vRetPrev = Currency(3); }, "retTrib"},
        {"ISS without services", [](TTotal& t) { t.ISSQNtot.vISS = Currency(2); }, "ISSQNtot"},
        {"CBS without base", [](TTotal& t) { t.IBSCBSTot.gCBS.vCBS = 0.9; }, "IBSCBSTot/gCBS"},
        {"CBS single phase", [](TTotal& t) { t.IBSCBSTot.gMono.vCBSMono = 1; }, "IBSCBSTot/gMono"},
        {"municipal IBS alone", [](TTotal& t) { t.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun = 1; },
         "IBSCBSTot/gIBS/gIBSMunTot"},
        {"credit reversal", [](TTotal& t) { t.IBSCBSTot.gEstornoCred.vCBSEstCred = 2; },
         "IBSCBSTot/gEstornoCred"},
        {"selective tax", [](TTotal& t) { t.ISTot.vIS = 1.5; }, "ISTot"},
    };
    for (const auto& c : casos) {
        TNFe t;
        c.montar(t.Total);
        // membroJson gives an empty text for a path that was not written, so this checks that the
        // one value set was enough to open the group, with its outer groups where the path has
        // several levels.
        EXPECT_FALSE(membroJson(t, QStringLiteral("total/") + QString::fromLatin1(c.grupo)).isEmpty())
            << c.caso;
        TNFe l;
        lerJson(l, gerarJson(t));
        // The whole total is compared after the round trip and not just the group of the case, so
        // a value lost in reading or a group that appears from nowhere both show.
        EXPECT_EQ(membroJson(l, QStringLiteral("total")), membroJson(t, QStringLiteral("total"))) << c.caso;
    }
    TNFe mono;
    // Within IBSCBSTot each group stands on its own: a single-phase value writes gMono with all
    // six of its members and the common base at 0, but neither gIBS nor gCBS.
    mono.Total.IBSCBSTot.gMono.vCBSMono = 1;
    EXPECT_EQ(membroJson(mono, QStringLiteral("total/IBSCBSTot")),
              QStringLiteral("{\"vBCIBSCBS\":0,\"gMono\":{\"vIBSMono\":0,\"vCBSMono\":1,\"vIBSMonoReten\":0,"
                             "\"vCBSMonoReten\":0,\"vIBSMonoRet\":0,\"vCBSMonoRet\":0}}"));
}

TEST(NFeJsonTotal, ServiceRegimeAndAbsentValues) {
    TNFe n;
    n.Total.ISSQNtot.vServ = Currency(50);
    // The service value opens the group, and with no regime chosen the key cRegTrib is left out
    // altogether. An unset dCompet is treated differently and goes out as an empty text.
    n.Total.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSNenhum;
    const QString iss = membroJson(n, QStringLiteral("total/ISSQNtot"));
    EXPECT_FALSE(iss.contains(QLatin1String("cRegTrib")));
    EXPECT_TRUE(iss.contains(QLatin1String("\"dCompet\":\"\"")));
    for (const char* regime : {"\"0\"", "\"\"", "\"x\"", "null"}) {
        TNFe l;
        // Values set beforehand, so that the checks below prove the read replaced them and did not
        // just find the defaults of a new document.
        l.Total.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSMEI;
        l.Total.ICMSTot.vNF = Currency(9);
        l.Total.vNFTot = 9;
        lerJson(l,
                documentoJson(QStringLiteral("\"total\": {\"ISSQNtot\": {\"cRegTrib\": %1}, \"ICMSTot\": {}}")
                                  .arg(QString::fromLatin1(regime))));
        EXPECT_EQ(l.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSNenhum) << regime;
        // A key missing from a group that is present resets its field: ICMSTot came as an empty
        // object and its old 9 becomes zero. The same holds for vNFTot, which the "total" read
        // here does not have.
        EXPECT_EQ(l.Total.ICMSTot.vNF, Currency());
        EXPECT_EQ(l.Total.vNFTot, 0);
    }
}

// ---- transport, billing, payment

TEST(NFeJsonTransp, WrittenByWhatEachGroupHolds) {
    TNFe n;
    // A transport is written even with nothing in it. The freight mode goes out as "0", and the
    // wagon and the ferry as empty texts.
    EXPECT_EQ(membroJson(n, QStringLiteral("transp")),
              QStringLiteral("{\"modFrete\":\"0\",\"vagao\":\"\",\"balsa\":\"\"}"));
    // The first volume holds two seals and no other value, the second a quantity and no seals.
    // Both are written, and only the first has the "lacres" key.
    TVolCollectionItem& v = *n.Transp.Vol.New();
    v.Lacres.New()->nLacre = QStringLiteral("L1");
    v.Lacres.New()->nLacre = QStringLiteral("L2");
    n.Transp.Vol.New()->qVol = 3;
    EXPECT_EQ(
        membroJson(n, QStringLiteral("transp/vol")),
        QStringLiteral("[{\"qVol\":0,\"esp\":\"\",\"marca\":\"\",\"nVol\":\"\",\"pesoL\":0,\"pesoB\":0,"
                       "\"lacres\":[{\"nLacre\":\"L1\"},{\"nLacre\":\"L2\"}]},"
                       "{\"qVol\":3,\"esp\":\"\",\"marca\":\"\",\"nVol\":\"\",\"pesoL\":0,\"pesoB\":0}]"));
    // Lists emptied before reading: a transport without trailers and volumes has none.
    n.Transp.Reboque.New()->placa = QStringLiteral("AAA1111");
    // At this point the document holds two volumes and a trailer, none of which the text mentions.
    // The freight mode "7" is no known code and falls back to mfContaEmitente without an error.
    lerJson(n, documentoJson(QStringLiteral("\"transp\": {\"modFrete\": \"7\"}")));
    EXPECT_EQ(n.Transp.Vol.Count(), 0);
    EXPECT_EQ(n.Transp.Reboque.Count(), 0);
    EXPECT_EQ(n.Transp.modFrete, TDFeModalidadeFrete::mfContaEmitente);
    n.Transp.vagao = QStringLiteral("V1");
    // A null group counts as absent, so nothing in the transport is reset and the wagon stays.
    lerJson(n, documentoJson(QStringLiteral("\"transp\": null")));
    EXPECT_EQ(n.Transp.vagao, QStringLiteral("V1"));
}

TEST(NFeJsonTransp, BillingInvoiceAndInstalments) {
    TNFe n;
    // An original value is enough to open "cobr", but the invoice inside it needs its number. The
    // result is an empty object, which differs from the missing key of a document without billing.
    n.Cobr.Fat.vOrig = Currency(100);
    EXPECT_EQ(membroJson(n, QStringLiteral("cobr")), QStringLiteral("{}")); // values without a number
    n.Cobr.Fat.nFat = QStringLiteral("001");
    n.Cobr.Fat.vLiq = Currency(100);
    EXPECT_EQ(membroJson(n, QStringLiteral("cobr")),
              QStringLiteral("{\"fat\":{\"nFat\":\"001\",\"vOrig\":100,\"vDesc\":0,\"vLiq\":100}}"));
    TNFe d;
    // Instalments do not depend on the invoice: one with only a value opens the group, and its
    // empty number and due date are still written.
    d.Cobr.Dup.New()->vDup = Currency(5);
    EXPECT_EQ(membroJson(d, QStringLiteral("cobr")),
              QStringLiteral("{\"dup\":[{\"nDup\":\"\",\"dVenc\":\"\",\"vDup\":5}]}"));
    TNFe nada;
    EXPECT_EQ(membroJson(nada, QStringLiteral("cobr")), QString());
}

TEST(NFeJsonTransp, PaymentsWithCardAndChange) {
    TNFe n;
    n.pag.vTroco = Currency(5);
    EXPECT_EQ(membroJson(n, QStringLiteral("pag")), QString()); // change without payments
    // The first payment also brings out the change, which was set before but not written. The
    // blank xPag is left out, while CNPJPag and UFPag go out empty; the form of payment, never set
    // here, is "01".
    TpagCollectionItem& p = *n.pag.New();
    p.vPag = Currency(10);
    p.xPag = QStringLiteral("  ");
    EXPECT_EQ(membroJson(n, QStringLiteral("pag")),
              QStringLiteral("{\"vTroco\":5,\"detPag\":[{\"indPag\":\"\",\"tPag\":\"01\",\"vPag\":10,"
                             "\"CNPJPag\":\"\",\"UFPag\":\"\"}]}"));
    // The kind of integration alone is enough to open the card group, whose other members then go
    // out empty.
    p.tpIntegra = TtpIntegra::tiPagIntegrado;
    p.dPag = QDate(2024, 5, 31);
    const QString det = membroJson(n, QStringLiteral("pag/detPag"));
    // dPag is a date without a time and is written in the date-time form, at midnight.
    EXPECT_TRUE(det.contains(QLatin1String("\"vPag\":10,\"dPag\":\"2024-05-31T00:00:00.000Z\",")));
    EXPECT_TRUE(det.contains(QLatin1String("\"card\":{\"tpIntegra\":\"1\",\"CNPJ\":\"\",\"tBand\":\"\",")))
        << det.toStdString();

    TNFe l;
    // Two payments held before the read. The text brings three, and a count of three afterwards
    // shows that the old ones were removed and not added to.
    l.pag.New();
    l.pag.New();
    lerJson(l,
            documentoJson(QStringLiteral(
                "\"pag\": {\"detPag\": [{\"tPag\": \"\", \"card\": {\"tBand\": \"\", \"tpIntegra\": \"x\"}},"
                "{\"tPag\": \"17\", \"card\": {\"tBand\": \"50\", \"tpIntegra\": \"2\"}}, {\"dPag\": "
                "\"2024-05-31T10:00:00Z\"}]}")));
    ASSERT_EQ(l.pag.Count(), 3);
    EXPECT_EQ(l.pag[0]->indPag, TDFeIndicadorPagamento::ipNenhum);
    // Each empty or unknown code has its own outcome here: an empty form of payment becomes
    // fpDinheiro, an empty card brand the not-informed value, and the unknown integration "x"
    // tiNaoInformado.
    EXPECT_EQ(l.pag[0]->tPag, TDFeFormaPagamento::fpDinheiro);
    EXPECT_EQ(l.pag[0]->tBand, valorNaoInformado<TDFeBandeiraCartao>());
    EXPECT_EQ(l.pag[0]->tpIntegra, TtpIntegra::tiNaoInformado);
    EXPECT_EQ(l.pag[1]->tPag, TDFeFormaPagamento::fpPagamentoInstantaneo);
    // The brand "50" reads as bcVisa, unlike the empty text above, which stays not informed.
    EXPECT_EQ(l.pag[1]->tBand, TDFeBandeiraCartao::bcVisa);
    EXPECT_EQ(l.pag[1]->tpIntegra, TtpIntegra::tiPagNaoIntegrado);
    // The time of day in the text, 10:00, is dropped, since the field keeps only the date.
    EXPECT_EQ(l.pag[2]->dPag, QDate(2024, 5, 31));
    EXPECT_EQ(l.pag.vTroco, Currency());
    // The payment refuses an unknown indPag with the same error as the identification, while the
    // other codes of this test fall back to a value.
    EXPECT_EQ(erroJson(documentoJson(QStringLiteral("\"pag\": {\"detPag\": [{\"indPag\": \"3\"}]}"))),
              QStringLiteral("Valor string inválido para TDFeIndicadorPagamento: 3"));
}

// ---- closing groups

TEST(NFeJsonFecho, ClosingGroupsByTheirConditions) {
    // An item in one of the lists is enough to open infAdic. The two free texts are then written
    // even when empty, but a list without items, such as obsCont, is left out.
    TNFe n;
    n.InfAdic.obsFisco.New()->xTexto = QStringLiteral("T");
    n.InfAdic.procRef.New()->nProc = QStringLiteral("P");
    EXPECT_EQ(membroJson(n, QStringLiteral("infAdic")),
              QStringLiteral(
                  "{\"infAdFisco\":\"\",\"infCpl\":\"\",\"obsFisco\":[{\"xCampo\":\"\",\"xTexto\":\"T\"}],"
                  "\"procRef\":[{\"nProc\":\"P\",\"indProc\":\"0\",\"tpAto\":\"\"}]}"));
    // A 4.00 export comes back with its place of exit.
    n.exporta.UFSaidaPais = QStringLiteral("SP");
    n.exporta.xLocExporta = QStringLiteral("SANTOS");
    EXPECT_EQ(membroJson(n, QStringLiteral("exporta")),
              QStringLiteral(
                  "{\"UFEmbarq\":\"\",\"xLocEmbarq\":\"\",\"UFSaidaPais\":\"SP\",\"xLocExporta\":\"SANTOS\","
                  "\"xLocDespacho\":\"\"}"));
    // Pesticide prescriptions and the transit guide are independent of each other: with both set,
    // both are written.
    n.agropecuario.defensivo.New()->nReceituario = QStringLiteral("R");
    n.agropecuario.guiaTransito.nGuia = QStringLiteral("9");
    const QString agro = membroJson(n, QStringLiteral("agropecuario"));
    EXPECT_TRUE(agro.contains(QLatin1String("defensivo")) && agro.contains(QLatin1String("guiaTransito")));
    // Groups of this document that nothing was put into must leave no key behind, not even an
    // empty object.
    for (const char* g : {"infIntermed", "compra", "cana", "infRespTec"})
        EXPECT_EQ(membroJson(n, QString::fromLatin1(g)), QString()) << g;

    TNFe l;
    // The document read into already holds one item in each of three lists, to tell the lists that
    // are emptied first from those that grow.
    l.InfAdic.obsCont.New()->xTexto = QStringLiteral("velha");
    l.InfAdic.procRef.New()->nProc = QStringLiteral("velho");
    l.agropecuario.defensivo.New();
    lerJson(l, gerarJson(n));
    EXPECT_EQ(l.exporta.UFSaidaPais, QStringLiteral("SP"));
    EXPECT_EQ(l.exporta.xLocExporta, QStringLiteral("SANTOS"));
    // The text has no obsCont, so the old item simply stays. procRef holds just the one read, and
    // defensivo the one held plus the one read, which makes two.
    EXPECT_EQ(l.InfAdic.obsCont.Count(), 1); // appended to
    EXPECT_EQ(l.InfAdic.procRef.Count(), 1); // emptied first
    // The unset act was written as an empty text and must come back as taNenhum without an error.
    EXPECT_EQ(l.InfAdic.procRef[0]->tpAto, TtpAto::taNenhum);
    EXPECT_EQ(l.agropecuario.defensivo.Count(), 2);
    // An unknown type of guide is refused with the name of its type, and no default is put in its
    // place.
    EXPECT_EQ(
        erroJson(documentoJson(QStringLiteral("\"agropecuario\": {\"guiaTransito\": {\"tpGuia\": \"8\"}}"))),
        QStringLiteral("Valor string inválido para TtpGuia: 8"));
}

} // namespace nfe_json_grupos
