// The items of the NF-e JSON form by their cases: the item and its product with the detail arrays, the
// special product groups, the ICMS group the code selects under the issuer's regime (one table over the
// layout's groups), IPI, PIS and COFINS by their codes, the other taxes and the IBS/CBS groups by the CST.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "nfe_json_fixture.h"

namespace nfe_json_itens {

using namespace nfe_json_teste;
using namespace RUVeNFeConversao;

// Gives the first item, creating it only when the list is empty, so repeated calls on one document
// reach the same item and a test can set field after field through it.
TDetCollectionItem& item(TNFe& n) {
    return n.Det.Count() ? *n.Det[0] : *n.Det.New();
}

// The document read back from what it writes.
void voltar(const TNFe& n, TNFe& l) {
    // Reading appends items to l instead of replacing them, so the results stand at index 0 only
    // when l starts empty. Tests that read into the same l again look at index 1.
    lerJson(l, gerarJson(n));
}

// ---- item and product

TEST(NFeJsonItens, ItemsAppendedWithTheirOwnNumbers) {
    TNFe n;
    // Two items share the number 7 on purpose: nItem is plain data here, neither a key nor a
    // position, and duplicates must survive.
    n.Det.New()->Prod.nItem = 7;
    n.Det.New()->Prod.nItem = 7;
    // Three entries join the two already there, giving five. Index 3 is the second one read, with
    // number 5, and index 4 is the empty object, whose number stays 0.
    lerJson(n, documentoJson(QStringLiteral("\"det\": [{\"nItem\": 5}, {\"nItem\": 5}, {}]")));
    ASSERT_EQ(n.Det.Count(), 5);
    EXPECT_EQ(n.Det[3]->Prod.nItem, 5);
    EXPECT_EQ(n.Det[4]->Prod.nItem, 0);
    EXPECT_TRUE(membroJson(n, QStringLiteral("det/1")).startsWith(QStringLiteral("{\"nItem\":7,\"prod\":{")));
    // A document without a det member leaves the list as it was, neither cleared nor extended.
    lerJson(n, documentoJson(QString()));
    EXPECT_EQ(n.Det.Count(), 5);
    // With no items the det member is left out altogether instead of being written as an empty
    // array.
    TNFe vazia;
    EXPECT_EQ(membroJson(vazia, QStringLiteral("det")), QString());
}

TEST(NFeJsonItens, ItemGroupsWrittenByWhatTheyHold) {
    TNFe n;
    TDetCollectionItem& d = item(n);
    // The raw value counts ten-thousandths, so 75000 is 7.5. The returned IPI alone does not open
    // impostoDevol, because the group goes by pDevol.
    d.vIPIDevol = Currency::fromRaw(75000);
    // A field of blanks counts as empty, yet obsItem itself is still written, as an object with no
    // keys.
    d.obsCont.xCampo = QStringLiteral("  ");
    // A negative item total is held back like a missing one, whereas some tax bases further down
    // are written at -1.
    d.vItem = Currency(-1);
    const QString det = membroJson(n, QStringLiteral("det/0"));
    EXPECT_FALSE(det.contains(QLatin1String("impostoDevol")));
    EXPECT_FALSE(det.contains(QLatin1String("vItem")));
    EXPECT_TRUE(det.contains(QLatin1String("\"obsItem\":{}"))) << det.toStdString();
    // The percentage alone opens the group, and the zero vIPIDevol is then left out of it.
    d.pDevol = Currency(100);
    d.vIPIDevol = Currency();
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/impostoDevol")), QStringLiteral("{\"pDevol\":100}"));
    d.vIPIDevol = Currency(5);
    d.vItem = Currency(9);
    d.obsFisco.xCampo = QStringLiteral("C");
    // A one-letter key is enough here: the test relies on neither the writer nor the reader
    // checking the length or check digit of an access key.
    d.DFeReferenciado.chaveAcesso = QStringLiteral("K");
    TNFe l;
    voltar(n, l);
    EXPECT_EQ(l.Det[0]->vIPIDevol, Currency(5));
    EXPECT_EQ(l.Det[0]->vItem, Currency(9));
    EXPECT_EQ(l.Det[0]->obsFisco.xCampo, QStringLiteral("C"));
    EXPECT_EQ(l.Det[0]->DFeReferenciado.chaveAcesso, QStringLiteral("K"));
}

TEST(NFeJsonItens, ProductCodesAndNumbers) {
    TNFe n;
    // The first product has a lower-case scale code and no indTot. The second has an explicit
    // indTot and an indicator code that does not exist.
    lerJson(n, documentoJson(QStringLiteral(
                   "\"det\": [{\"prod\": {\"qCom\": 1.23456, \"vUnCom\": 2.7182818, \"indEscala\": \"s\"}},"
                   "{\"prod\": {\"indTot\": \"0\", \"indEscala\": \"N\", \"indBemMovelUsado\": \"x\"}}]")));
    const TProd &a = n.Det[0]->Prod, &b = n.Det[1]->Prod;
    // Quantities keep four decimals and round: 1.23456 becomes 1.2346, which is raw 12346, and not
    // the truncated 12345.
    EXPECT_EQ(a.qCom, Currency::fromRaw(12346));
    // The unit price is a double, so its seven decimals come through where a Currency would cut
    // them to four.
    EXPECT_DOUBLE_EQ(a.vUnCom, 2.7182818);
    EXPECT_EQ(a.indEscala, TDFeIndEscala::ieRelevante);
    // A product from another program without "indTot" counts in the document's total.
    EXPECT_EQ(a.IndTot, TDFeIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(b.IndTot, TDFeIndicadorTotal::itNaoSomaTotalNFe);
    EXPECT_EQ(b.indEscala, TDFeIndEscala::ieNaoRelevante);
    // An unknown indicator code falls back to the empty value without an error, unlike the
    // presumed credit type checked in the last test, which is refused.
    EXPECT_EQ(b.indBemMovelUsado, TIndicadorEx::tieNenhum);
    const QString prod = membroJson(n, QStringLiteral("det/0/prod"));
    EXPECT_TRUE(prod.contains(QLatin1String("\"vUnCom\":2.7182818,"))) << prod.toStdString();
    // The scale read as a small letter is written back as a capital. CEST appears beside it even
    // though it is empty.
    EXPECT_TRUE(prod.contains(QLatin1String("\"CEST\":\"\",\"indEscala\":\"S\",")));
    TNFe m;
    item(m);
    // A product whose scale was left unset has no indEscala key at all, so the key must not be
    // expected in every product.
    EXPECT_FALSE(membroJson(m, QStringLiteral("det/0/prod")).contains(QLatin1String("indEscala")));
}

TEST(NFeJsonItens, ProductArrays) {
    TNFe n;
    TProd& p = item(n).Prod;
    TCredPresumidoCollectionItem& c = *p.CredPresumido.New();
    c.cCredPresumido = QStringLiteral("X1");
    c.pCredPresumido = 12.5;
    c.vCredPresumido = 30;
    p.NVE.New()->NVE = QStringLiteral("AA0001");
    TDICollectionItem& di = *p.DI.New();
    // This CNPJ has 13 digits. It has to be written and read back just as it stands, with no zero
    // added in front.
    di.CNPJ = QStringLiteral("5871652300011");
    di.adi.New()->nAdicao = 1;
    // Two export entries, one with only a drawback number and one with only a quantity. The
    // quantity opens exportInd in the second, and its other keys then appear empty, while the
    // first entry has no exportInd.
    p.detExport.New()->nDraw = QStringLiteral("D");
    p.detExport.New()->qExport = Currency(3);
    // Only the lot number is set. The unset dates are written as empty strings, and reading them
    // must give invalid dates again instead of some default day.
    p.rastro.New()->nLote = QStringLiteral("L");
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/prod/gCred")),
              QStringLiteral("[{\"cCredPresumido\":\"X1\",\"pCredPresumido\":12.5,\"vCredPresumido\":30}]"));
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/prod/NVE")), QStringLiteral("[{\"NVE\":\"AA0001\"}]"));
    EXPECT_TRUE(membroJson(n, QStringLiteral("det/0/prod/DI/0"))
                    .contains(QLatin1String("\"CNPJ\":\"5871652300011\"")));
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/prod/detExport")),
              QStringLiteral("[{\"nDraw\":\"D\"},{\"nDraw\":\"\",\"exportInd\":{\"nRE\":\"\",\"chNFe\":\"\","
                             "\"qExport\":3}}]"));
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/prod/rastro")),
              QStringLiteral("[{\"nLote\":\"L\",\"qLote\":0,\"dFab\":\"\",\"dVal\":\"\",\"cAgreg\":\"\"}]"));
    TNFe l;
    voltar(n, l);
    const TProd& q = l.Det[0]->Prod;
    EXPECT_DOUBLE_EQ(q.CredPresumido[0]->pCredPresumido, 12.5);
    EXPECT_EQ(q.DI[0]->CNPJ, di.CNPJ);
    EXPECT_EQ(q.DI[0]->adi.Count(), 1);
    EXPECT_EQ(q.detExport[1]->qExport, Currency(3));
    EXPECT_FALSE(q.rastro[0]->dFab.isValid());
    // When an entry brings both a CNPJ and a CPF, the CNPJ is the one kept. The document l already
    // holds one item, so the new one is at index 1.
    lerJson(
        l,
        documentoJson(QStringLiteral(
            "\"det\": [{\"prod\": {\"DI\": [{\"CNPJ\": \"58716523000119\", \"CPF\": \"12345678909\"}]}}]")));
    EXPECT_EQ(l.Det[1]->Prod.DI[0]->CNPJ, QStringLiteral("58716523000119"));
}

// ---- special product groups

TEST(NFeJsonItens, SpecialProductGroups) {
    TNFe n;
    TProd& p = item(n).Prod;
    // A vehicle goes by its chassis, and blanks count as none, so the year of manufacture set
    // below is dropped with the whole group.
    p.veicProd.chassi = QStringLiteral("  ");
    p.veicProd.anoFab = 2020;
    p.med.New()->cProdANVISA = QStringLiteral("M1");
    // The form has room for one medicine, as an object and not an array. The second entry is not
    // written, so a round trip turns two into one.
    p.med.New()->cProdANVISA = QStringLiteral("M2");
    // The fuel group goes by cProdANP. A CIDE quantity without that code brings out neither comb
    // nor CIDE.
    p.comb.CIDE.qBCProd = Currency(5);
    const QString prod = membroJson(n, QStringLiteral("det/0/prod"));
    EXPECT_FALSE(prod.contains(QLatin1String("veicProd")));
    EXPECT_FALSE(prod.contains(QLatin1String("comb")));
    EXPECT_TRUE(prod.contains(QLatin1String("\"med\":{\"cProdANVISA\":\"M1\",")));
    TNFe l;
    voltar(n, l);
    EXPECT_EQ(l.Det[0]->Prod.med.Count(), 1);

    p.comb.cProdANP = 1;
    // CIDE is written for a quantity other than zero, so -1 opens it. A test for a positive
    // quantity would fail here.
    p.comb.CIDE.qBCProd = Currency(-1);
    // A final pump reading on its own does not open encerrante, and in the same way a state on its
    // own does not open ICMSCons.
    p.comb.encerrante.vEncFin = Currency(9);
    p.comb.ICMSCons.UFcons = QStringLiteral("SP");
    const QString comb = membroJson(n, QStringLiteral("det/0/prod/comb"));
    EXPECT_TRUE(comb.contains(QLatin1String("\"CIDE\":{\"qBCProd\":-1,")));
    EXPECT_FALSE(comb.contains(QLatin1String("encerrante")));
    EXPECT_FALSE(comb.contains(QLatin1String("ICMSCons")));
    EXPECT_FALSE(comb.contains(QLatin1String("UFcons")));

    // The consumption state may come directly under comb or inside ICMSCons. The outer one counts
    // only while ICMSCons is absent: with both, MG replaces RJ, and even an empty ICMSCons object
    // leaves the state blank.
    const struct {
        const char* comb;
        const char* uf;
    } casos[] = {
        {"{\"cProdANP\": 1, \"UFcons\": \"RJ\"}", "RJ"},
        {"{\"cProdANP\": 1, \"UFcons\": \"RJ\", \"ICMSCons\": {\"vBCICMSSTCons\": 1, \"UFCons\": \"MG\"}}",
         "MG"},
        {"{\"cProdANP\": 1, \"UFcons\": \"RJ\", \"ICMSCons\": {}}", ""},
    };
    for (const auto& c : casos) {
        TNFe r;
        // The companion groups are read in every case to check their fallbacks: an unknown
        // operation code and an empty weapon entry take their first choices, and an empty med
        // object still adds one medicine.
        lerJson(r, documentoJson(
                       QStringLiteral("\"det\": [{\"prod\": {\"comb\": %1, \"veicProd\": {\"tpOp\": \"x\"},"
                                      "\"arma\": [{}], \"med\": {}}}]")
                           .arg(QString::fromLatin1(c.comb))));
        const TProd& q = r.Det[0]->Prod;
        EXPECT_EQ(q.comb.ICMSCons.UFcons, QString::fromLatin1(c.uf)) << c.comb;
        EXPECT_EQ(q.veicProd.tpOP, TDFeTipoOperacao::toVendaConcessionaria);
        ASSERT_EQ(q.arma.Count(), 1);
        EXPECT_EQ(q.arma[0]->tpArma, TDFeTipoArma::taUsoPermitido);
        EXPECT_EQ(q.med.Count(), 1);
    }
}

// ---- ICMS

struct CasoICMS {
    // The regime decides whether cst or csosn picks the group. The codes 02, 15, 53 and 61 are the
    // exception and go by cst under the simplified regimes too.
    TDFeCRT crt;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    // Name of the member expected directly under ICMS. Several codes may share one.
    const char* grupo;
};

// Every group of the layout under the regime that reaches it: the member it is written under, and the
// same member, code and values back.
TEST(NFeJsonICMS, EachCodeWritesItsGroupAndReadsBack) {
    using C = TCSTIcms;
    using S = TCSOSNIcms;
    // Excess revenue under the Simples is handled like the normal regime: its row uses a CST, not
    // a CSOSN.
    const TDFeCRT normal = TDFeCRT::crtRegimeNormal, simples = TDFeCRT::crtSimplesNacional,
                  mei = TDFeCRT::crtMEI, excesso = TDFeCRT::crtSimplesExcessoReceita;
    // Codes that share a group, such as 40, 41 and 50 in ICMS40 or 102, 103, 300 and 400 in
    // ICMSSN102, are told apart on reading only by the code written inside it. The MEI row with
    // both cst15 and csosn101 shows the CST winning.
    const CasoICMS casos[] = {
        {normal, C::cst00, S::csosnVazio, "ICMS00"},
        {normal, C::cst10, S::csosnVazio, "ICMS10"},
        {normal, C::cst20, S::csosnVazio, "ICMS20"},
        {normal, C::cst30, S::csosnVazio, "ICMS30"},
        {normal, C::cst40, S::csosnVazio, "ICMS40"},
        {normal, C::cst41, S::csosnVazio, "ICMS40"},
        {excesso, C::cst50, S::csosnVazio, "ICMS40"},
        {normal, C::cst51, S::csosnVazio, "ICMS51"},
        {normal, C::cst60, S::csosnVazio, "ICMS60"},
        {normal, C::cst70, S::csosnVazio, "ICMS70"},
        {normal, C::cst90, S::csosnVazio, "ICMS90"},
        {normal, C::cstPart10, S::csosnVazio, "ICMSPart"},
        {normal, C::cstPart90, S::csosnVazio, "ICMSPart"},
        {normal, C::cstRep41, S::csosnVazio, "ICMSST"},
        {normal, C::cstRep60, S::csosnVazio, "ICMSST"},
        {simples, C::cst02, S::csosnVazio, "ICMS02"},
        {mei, C::cst15, S::csosn101, "ICMS15"},
        {simples, C::cst53, S::csosnVazio, "ICMS53"},
        {normal, C::cst61, S::csosnVazio, "ICMS61"},
        {simples, C::cstVazio, S::csosn101, "ICMSSN101"},
        {mei, C::cstVazio, S::csosn102, "ICMSSN102"},
        {simples, C::cstVazio, S::csosn103, "ICMSSN102"},
        {mei, C::cstVazio, S::csosn300, "ICMSSN102"},
        {mei, C::cstVazio, S::csosn400, "ICMSSN102"},
        {simples, C::cstVazio, S::csosn201, "ICMSSN201"},
        {mei, C::cstVazio, S::csosn202, "ICMSSN202"},
        {simples, C::cstVazio, S::csosn203, "ICMSSN202"},
        {simples, C::cstVazio, S::csosn500, "ICMSSN500"},
        {mei, C::cstVazio, S::csosn900, "ICMSSN900"},
    };
    // Each row runs twice, first with no amounts and then with amounts that switch on the optional
    // blocks, so a group must keep its name and code with and without them.
    for (const bool comValores : {false, true})
        for (const CasoICMS& c : casos) {
            SCOPED_TRACE(std::string(c.grupo) + (comValores ? " with values" : " empty"));
            TNFe n;
            n.Emit.CRT = c.crt;
            TICMS& i = item(n).Imposto.ICMS;
            i.CST = c.cst;
            i.CSOSN = c.csosn;
            if (comValores) {
                // Every amount set: each conditional block of the group is on.
                for (Currency* v :
                     {&i.vBC,       &i.pICMS,   &i.vICMS,       &i.vBCFCP,     &i.pFCP,    &i.vFCP,
                      &i.vBCST,     &i.vICMSST, &i.vBCFCPST,    &i.pFCPST,     &i.vFCPST,  &i.vICMSDeson,
                      &i.vBCSTRet,  &i.pST,     &i.vBCFCPSTRet, &i.pRedBCEfet, &i.pCredSN, &i.vICMSSTDeson,
                      &i.pRedAdRem, &i.pFCPDif, &i.qBCMonoRet})
                    *v = Currency(7);
                // These two are not amounts, so the loop above cannot set them. They go with
                // pRedAdRem and the ST values.
                i.motRedAdRem = TmotRedAdRem::motOutros;
                i.UFST = QStringLiteral("RJ");
            }
            const QString icms = membroJson(n, QStringLiteral("det/0/imposto/ICMS"));
            ASSERT_TRUE(
                icms.startsWith(QStringLiteral("{\"%1\":{\"orig\":").arg(QString::fromLatin1(c.grupo))))
                << icms.toStdString();
            TNFe l;
            voltar(n, l);
            const TICMS& v = l.Det[0]->Imposto.ICMS;
            // The quotes are part of the search, so a CSOSN key does not match. Only the code that
            // was written can come back; the other must be empty, as with csosn101 in the ICMS15
            // row.
            const bool porCST = icms.contains(QLatin1String("\"CST\""));
            EXPECT_EQ(v.CST, porCST ? c.cst : TCSTIcms::cstVazio);
            EXPECT_EQ(v.CSOSN, porCST ? TCSOSNIcms::csosnVazio : c.csosn);
            // The writer picks the group by the regime, so it is set on the copy before writing
            // again. The second text must then equal the first, which also covers the values not
            // compared one by one.
            l.Emit.CRT = c.crt;
            EXPECT_EQ(membroJson(l, QStringLiteral("det/0/imposto/ICMS")), icms);
        }
}

TEST(NFeJsonICMS, KeyBlocksByTheirConditions) {
    // Writes a document with one item and returns its ICMS member as text. The callback runs after
    // the regime and CST are set, so it can add amounts or override either field of the group.
    const auto icms = [](TDFeCRT crt, TCSTIcms cst, const std::function<void(TICMS&)>& montar) {
        TNFe n;
        n.Emit.CRT = crt;
        TICMS& i = item(n).Imposto.ICMS;
        i.CST = cst;
        montar(i);
        return membroJson(n, QStringLiteral("det/0/imposto/ICMS"));
    };
    const TDFeCRT normal = TDFeCRT::crtRegimeNormal;
    // CST 41 is written in the group named after 40 but keeps its own code. The relief keys are
    // present even with a zero amount, and the deduction indicator is then blank.
    EXPECT_EQ(
        icms(normal, TCSTIcms::cst41, [](TICMS&) {}).toStdString(),
        QStringLiteral("{\"ICMS40\":{\"orig\":\"0\",\"CST\":\"41\",\"vICMSDeson\":0,\"motDesICMS\":\"1\","
                       "\"indDeduzDeson\":\"\"}}")
            .toStdString());
    // ICMS00 with a negative FCP rate carries no FCP.
    EXPECT_EQ(icms(normal, TCSTIcms::cst00, [](TICMS& i) { i.pFCP = Currency(-1); }),
              QStringLiteral("{\"ICMS00\":{\"orig\":\"0\",\"CST\":\"00\",\"modBC\":\"0\",\"vBC\":0,\"pICMS\":"
                             "0,\"vICMS\":0}}"));
    // ICMS90 without its own base: only the ST keys, and the FCP-ST ones by vFCPST.
    EXPECT_EQ(icms(normal, TCSTIcms::cst90,
                   [](TICMS& i) {
                       // An own FCP base does not stand in for vBC. As vBC is zero, this amount
                       // and every other own-tax key stay out.
                       i.vBCFCP = Currency(1);
                       i.vBCST = Currency(2);
                       // This one amount brings all three FCP-ST keys, the base and rate at zero
                       // included.
                       i.vFCPST = Currency(3);
                   }),
              QStringLiteral(
                  "{\"ICMS90\":{\"orig\":\"0\",\"CST\":\"90\",\"modBCST\":\"0\",\"pMVAST\":0,\"pRedBCST\":0,"
                  "\"vBCST\":2,\"pICMSST\":0,\"vICMSST\":0,\"vBCFCPST\":0,\"pFCPST\":0,\"vFCPST\":3}}"));
    // A mono group goes by its CST whatever the regime.
    EXPECT_TRUE(icms(TDFeCRT::crtSimplesNacional, TCSTIcms::cst02, [](TICMS&) {
                }).contains(QLatin1String("\"CST\":\"02\"")));
}

TEST(NFeJsonICMS, ReadingInGroupOrderWithCodesRestored) {
    // The same code means different things by group: 10 under ICMSPart is cstPart10, not cst10,
    // and 41 under ICMSST is cstRep41. Where two groups are present, the later one sets the code,
    // so ICMS00 followed by ICMS20 ends as 20.
    const struct {
        const char* icms;
        TCSTIcms cst;
    } casos[] = {
        {"{\"ICMSPart\": {\"CST\": \"10\"}}", TCSTIcms::cstPart10},
        {"{\"ICMSPart\": {\"CST\": \"90\"}}", TCSTIcms::cstPart90},
        {"{\"ICMSST\": {\"CST\": \"41\"}}", TCSTIcms::cstRep41},
        {"{\"ICMSST\": {\"CST\": \"60\"}}", TCSTIcms::cstRep60},
        {"{\"ICMS90\": {\"CST\": \"90\"}}", TCSTIcms::cst90},
        {"{\"ICMS00\": {\"CST\": \"00\", \"vBC\": 1}, \"ICMS20\": {\"CST\": \"20\"}}", TCSTIcms::cst20},
        {"{\"\": {\"CST\": \"00\"}}", TCSTIcms::cstVazio}, // an unknown member reads nothing
    };
    for (const auto& c : casos) {
        TNFe n;
        // This item exists before the read and must not lend its code to the new one. Reading
        // appends, so the result is checked at index 1, and the unknown member has to leave
        // cstVazio there, not 51.
        item(n).Imposto.ICMS.CST = TCSTIcms::cst51;
        item(n).Imposto.ICMS.vBC = Currency(9);
        lerJson(
            n,
            documentoJson(
                QStringLiteral("\"det\": [{\"imposto\": {\"ICMS\": %1}}]").arg(QString::fromLatin1(c.icms))));
        EXPECT_EQ(n.Det[1]->Imposto.ICMS.CST, c.cst) << c.icms;
    }
    TNFe m;
    lerJson(m,
            documentoJson(QStringLiteral("\"det\": [{\"imposto\": {\"ICMS\": {\"ICMS15\": {\"pRedAdRem\": 0, "
                                         "\"motRedAdRem\": \"1\"}}}}]")));
    EXPECT_EQ(m.Det[0]->Imposto.ICMS.motRedAdRem, TmotRedAdRem::motTranspColetivo); // unchanged
}

// A code the layout has no group for would be lost without a word: the writer refuses it by item and code.
TEST(NFeJsonICMS, CodeWithoutGroupRefused) {
    // Under the Simples and MEI the message names the CSOSN, which is blank here, even though a
    // CST is set: that CST cannot choose a group under those regimes.
    const struct {
        TDFeCRT crt;
        TCSTIcms cst;
        TCSOSNIcms csosn;
        const char* mensagem;
    } casos[] = {
        {TDFeCRT::crtRegimeNormal, TCSTIcms::cstICMSOutraUF, TCSOSNIcms::csosnVazio, "o CST \"91\""},
        {TDFeCRT::crtRegimeNormal, TCSTIcms::cst45, TCSOSNIcms::csosnVazio, "o CST \"45\""},
        {TDFeCRT::crtSimplesNacional, TCSTIcms::cst00, TCSOSNIcms::csosnVazio, "o CSOSN \"\""},
        {TDFeCRT::crtMEI, TCSTIcms::cst41, TCSOSNIcms::csosnVazio, "o CSOSN \"\""},
    };
    for (const auto& c : casos) {
        TNFe n;
        n.Emit.CRT = c.crt;
        // The item sits at index 0 but has number 3, so the message is shown to use nItem and not
        // the position in the list.
        item(n).Prod.nItem = 3;
        item(n).Imposto.ICMS.CST = c.cst;
        item(n).Imposto.ICMS.CSOSN = c.csosn;
        try {
            gerarJson(n);
            // Reached only if writing succeeds, which would mean the code was dropped silently.
            ADD_FAILURE() << c.mensagem;
        } catch (const ERUVeNFeException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("item 3"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
    }
    // An item with no ICMS filled in is not refused. It is written without the group, so the
    // refusal applies to codes that were set and cannot be placed.
    TNFe semICMS;
    item(semICMS);
    EXPECT_FALSE(membroJson(semICMS, QStringLiteral("det/0/imposto")).contains(QLatin1String("ICMS\"")));
}

// ---- IPI, PIS, COFINS and the others

TEST(NFeJsonImpostos, IPIByItsCodeAndTheDocumentsDirection) {
    // An IPI group without a code takes its default from the direction of the document: 03 for an
    // entry, 53 for an exit. The reader therefore needs tpNF when it reaches the items.
    for (const TTipoNFe tipo : {TTipoNFe::tnEntrada, TTipoNFe::tnSaida}) {
        TNFe n;
        n.Ide.tpNF = tipo;
        lerJson(n, documentoJson(
                       QStringLiteral("\"ide\": {\"tpNF\": \"%1\"}, \"det\": [{\"imposto\": {\"IPI\": {}}}]")
                           .arg(tipo == TTipoNFe::tnEntrada ? 0 : 1)));
        EXPECT_EQ(n.Det[0]->Imposto.IPI.CST,
                  tipo == TTipoNFe::tnEntrada ? TDFeCstIpi::ipi03 : TDFeCstIpi::ipi53);
    }
    TNFe n;
    TIPI& ipi = item(n).Imposto.IPI;
    ipi.CST = TDFeCstIpi::ipi50;
    ipi.vBC = Currency(100);
    ipi.pIPI = Currency(10);
    // Nothing is calculated on writing: with a base of 100 and a rate of 10, vIPI is still 0
    // because it was not set.
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/imposto/IPI")),
              QStringLiteral(
                  "{\"CNPJProd\":\"\",\"cSelo\":\"\",\"qSelo\":0,\"cEnq\":\"\",\"IPITrib\":{\"CST\":\"50\","
                  "\"vBC\":100,\"pIPI\":10,\"vIPI\":0}}"));
    // A unit quantity switches the group from base and rate to quantity. The base of 100 remains
    // in n but is not written, so the copy has zero.
    ipi.qUnid = Currency(2);
    TNFe l;
    voltar(n, l);
    EXPECT_EQ(l.Det[0]->Imposto.IPI.qUnid, Currency(2));
    EXPECT_EQ(l.Det[0]->Imposto.IPI.vBC, Currency()); // on quantity: no base
    // A code that is not taxed goes to IPINT with the code alone, whatever amounts are still set
    // from the steps above.
    ipi.CST = TDFeCstIpi::ipi04;
    EXPECT_TRUE(membroJson(n, QStringLiteral("det/0/imposto/IPI"))
                    .endsWith(QStringLiteral("\"IPINT\":{\"CST\":\"04\"}}")));
}

TEST(NFeJsonImpostos, PISAndCOFINSByTheirCode) {
    const struct {
        TCSTPis pis;
        TCSTCofins cofins;
        // Chooses which pair of inputs is filled: quantity and rate per unit, or base and
        // percentage. For codes 49 and 99 this also decides which keys the group carries.
        bool quantidade;
        const char* pisEscrito;
        const char* cofinsEscrito;
    } casos[] = {
        {TCSTPis::pis01, TCSTCofins::cof01, false,
         "{\"PISAliq\":{\"CST\":\"01\",\"vBC\":10,\"pPIS\":2,\"vPIS\":3}}",
         "{\"COFINSAliq\":{\"CST\":\"01\",\"vBC\":10,\"pCOFINS\":2,\"vCOFINS\":3}}"},
        {TCSTPis::pis03, TCSTCofins::cof03, true,
         "{\"PISQtde\":{\"CST\":\"03\",\"qBCProd\":4,\"vAliqProd\":5,\"vPIS\":3}}",
         "{\"COFINSQtde\":{\"CST\":\"03\",\"qBCProd\":4,\"vAliqProd\":5,\"vCOFINS\":3}}"},
        {TCSTPis::pis07, TCSTCofins::cof07, false, "{\"PISNT\":{\"CST\":\"07\"}}",
         "{\"COFINSNT\":{\"CST\":\"07\"}}"},
        {TCSTPis::pis99, TCSTCofins::cof99, false,
         "{\"PISOutr\":{\"CST\":\"99\",\"vBC\":10,\"pPIS\":2,\"vPIS\":3}}",
         "{\"COFINSOutr\":{\"CST\":\"99\",\"vBC\":10,\"pCOFINS\":2,\"qBCProd\":0,\"vAliqProd\":0,\"vCOFINS\":"
         "3}}"},
        // An other-operations PIS on quantity travels as the XML group: quantity in place of base and rate.
        {TCSTPis::pis49, TCSTCofins::cof49, true,
         "{\"PISOutr\":{\"CST\":\"49\",\"qBCProd\":4,\"vAliqProd\":5,\"vPIS\":3}}",
         "{\"COFINSOutr\":{\"CST\":\"49\",\"qBCProd\":4,\"vAliqProd\":5,\"vCOFINS\":3}}"},
    };
    for (const auto& c : casos) {
        TNFe n;
        TImposto& imp = item(n).Imposto;
        imp.PIS.CST = c.pis;
        imp.COFINS.CST = c.cofins;
        if (c.quantidade) {
            imp.PIS.qBCProd = imp.COFINS.qBCProd = Currency(4);
            imp.PIS.vAliqProd = imp.COFINS.vAliqProd = Currency(5);
        } else {
            imp.PIS.vBC = imp.COFINS.vBC = Currency(10);
            imp.PIS.pPIS = imp.COFINS.pCOFINS = Currency(2);
        }
        // The amount of 3 is deliberately not 2 percent of 10 nor 4 times 5, so a writer that
        // calculated the tax instead of copying it would fail.
        imp.PIS.vPIS = imp.COFINS.vCOFINS = Currency(3);
        EXPECT_EQ(membroJson(n, QStringLiteral("det/0/imposto/PIS")), QString::fromLatin1(c.pisEscrito));
        EXPECT_EQ(membroJson(n, QStringLiteral("det/0/imposto/COFINS")),
                  QString::fromLatin1(c.cofinsEscrito));
        TNFe l;
        voltar(n, l);
        const TImposto& v = l.Det[0]->Imposto;
        EXPECT_EQ(v.PIS.CST, c.pis);
        EXPECT_EQ(v.COFINS.CST, c.cofins);
        // Writing the copy again must give the same text, which shows that the values came back
        // along with the code.
        EXPECT_EQ(membroJson(l, QStringLiteral("det/0/imposto/PIS")), QString::fromLatin1(c.pisEscrito));
        EXPECT_EQ(membroJson(l, QStringLiteral("det/0/imposto/COFINS")),
                  QString::fromLatin1(c.cofinsEscrito));
        if (c.quantidade) {
            EXPECT_EQ(v.PIS.qBCProd, Currency(4)) << c.pisEscrito;
            EXPECT_EQ(v.PIS.vAliqProd, Currency(5)) << c.pisEscrito;
        }
    }
    // With every amount at zero, COFINSOutr holds only its code. The zero quantity keys in the 99
    // row above appear because a base was set there.
    TNFe z;
    item(z).Imposto.COFINS.CST = TCSTCofins::cof99;
    EXPECT_EQ(membroJson(z, QStringLiteral("det/0/imposto/COFINS")),
              QStringLiteral("{\"COFINSOutr\":{\"CST\":\"99\"}}"));
}

TEST(NFeJsonImpostos, OtherTaxesByTheirBase) {
    TNFe n;
    TImposto& imp = item(n).Imposto;
    // Only the resulting taxes are set here, no base or quantity. None of the groups may appear,
    // since the amount alone does not open them.
    imp.II.vII = Currency(5);
    imp.ISSQN.vISSQN = Currency(5);
    imp.PISST.vPIS = Currency(5);
    imp.ICMSUFDest.vICMSUFDest = Currency(5);
    const QString sem = membroJson(n, QStringLiteral("det/0/imposto"));
    // The names are searched with their quotes, so that IS is not found inside PIS or ICMS.
    for (const char* g :
         {"\"II\"", "\"ISSQN\"", "\"PISST\"", "\"COFINSST\"", "\"ICMSUFDest\"", "\"IS\"", "\"IBSCBS\""})
        EXPECT_FALSE(sem.contains(QLatin1String(g))) << g;
    // The condition is a base other than zero, not above zero: -1 is enough to open the group and
    // must come back as -1.
    imp.II.vBc = Currency(-1);
    imp.ISSQN.vBC = Currency(-1);
    imp.ICMSUFDest.vBCUFDest = Currency(-1);
    // PISST can be opened by quantity as well as by base, and it then carries the quantity pair
    // without vBC.
    imp.PISST.qBCProd = Currency(2);
    imp.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
    EXPECT_EQ(membroJson(n, QStringLiteral("det/0/imposto/PISST")),
              QStringLiteral("{\"qBCProd\":2,\"vAliqProd\":0,\"vPIS\":5,\"indSomaPISST\":\"1\"}"));
    TNFe l;
    voltar(n, l);
    EXPECT_EQ(l.Det[0]->Imposto.II.vBc, Currency(-1));
    EXPECT_EQ(l.Det[0]->Imposto.ICMSUFDest.vICMSUFDest, Currency(5));
    // ISSQN without an indISS is read as iiExigivel and then written out as 1, so the key appears
    // although the source lacked it.
    lerJson(l, documentoJson(QStringLiteral("\"det\": [{\"imposto\": {\"ISSQN\": {\"vBC\": 1}}}]")));
    EXPECT_EQ(l.Det[1]->Imposto.ISSQN.indISS, TDFeindISS::iiExigivel);
    EXPECT_TRUE(
        membroJson(l, QStringLiteral("det/1/imposto/ISSQN")).contains(QLatin1String("\"indISS\":\"1\"")));
}

// ---- IS, IBS and CBS

TEST(NFeJsonReforma, GroupChosenByTheCSTAndTheModel) {
    // Some codes depend on the model too: 515 and 800 have a group in model 55 and none in 65. The
    // empty rows show that such a code is written without a group and not refused.
    const struct {
        const char* cst;
        int modelo;
        const char* grupo; // empty: none
    } casos[] = {
        {"000", 65, "gIBSCBS"},         {"515", 55, "gIBSCBS"}, {"515", 65, ""},
        {"830", 55, "gIBSCBS"},         {"550", 65, ""},        {"620", 65, "gIBSCBSMono"},
        {"800", 55, "gTransfCred"},     {"800", 65, ""},        {"811", 55, "gAjusteCompet"},
        {"810", 55, "gCredPresIBSZFM"}, {"410", 55, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cst) + " in model " + std::to_string(c.modelo));
        TNFe n;
        n.Ide.modelo = c.modelo;
        TIBSCBS& ibs = item(n).Imposto.IBSCBS;
        ibs.CST = StrToCSTIBSCBS(QString::fromLatin1(c.cst));
        // All five groups are filled in every case, so what appears is decided by the CST and the
        // model and not by which data happens to be present.
        ibs.gIBSCBS.vBC = 10;
        ibs.gIBSCBSMono.vTotCBSMonoItem = 1;
        ibs.gTransfCred.vCBS = 1;
        ibs.gAjusteCompet.competApur = QDate(2026, 5, 1);
        ibs.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
        ibs.gCredPresIBSZFM.vCredPresIBSZFM = 2;
        const QString escrito = membroJson(n, QStringLiteral("det/0/imposto/IBSCBS"));
        int grupos = 0;
        // The closing quote in the first name keeps gIBSCBSMono from being counted as gIBSCBS too.
        // The count proves that the chosen group comes alone.
        for (const char* g : {"gIBSCBS\"", "gIBSCBSMono", "gTransfCred", "gAjusteCompet", "gCredPresIBSZFM"})
            grupos += escrito.contains(QLatin1String(g)) ? 1 : 0;
        EXPECT_EQ(grupos, *c.grupo ? 1 : 0) << escrito.toStdString();
        if (*c.grupo)
            EXPECT_TRUE(escrito.contains(QStringLiteral("\"%1\":{").arg(QString::fromLatin1(c.grupo))))
                << escrito.toStdString();
        TNFe l;
        voltar(n, l);
        // Compares the whole documents. The groups left out of the first text are missing from the
        // copy as well, so the two texts must still agree.
        EXPECT_EQ(gerarJson(l), gerarJson(n));
    }
}

// The donation indicator, the credit reversal, the presumed credit and the competence month come back.
TEST(NFeJsonReforma, LayoutGroupsBeyondTheCalculationComeBack) {
    TNFe n;
    n.Ide.modelo = 55;
    TIBSCBS& ibs = item(n).Imposto.IBSCBS;
    ibs.CST = TCSTIBSCBS::cst811;
    ibs.indDoacao = TIndicadorEx::tieSim;
    // Only year and month are written, as 2026-05, and reading gives the first day of the month.
    // The date has to be a first day for the comparison below to hold.
    ibs.gAjusteCompet.competApur = QDate(2026, 5, 1);
    ibs.gAjusteCompet.vCBS = 3;
    ibs.gEstornoCred.vIBSEstCred = 1.5;
    ibs.gCredPresOper.cCredPres = TcCredPres::cp01;
    ibs.gCredPresOper.vBCCredPres = 100;
    ibs.gCredPresOper.gCBSCredPres.pCredPres = 2;
    ibs.gCredPresOper.gCBSCredPres.vCredPresCondSus = 4;
    const QString escrito = membroJson(n, QStringLiteral("det/0/imposto/IBSCBS"));
    EXPECT_TRUE(
        escrito.contains(QLatin1String("\"indDoacao\":\"1\",\"gAjusteCompet\":{\"competApur\":\"2026-05\",")))
        << escrito.toStdString();
    // The object holds just the rate and the suspended credit set above, with no other credit key
    // between or after them.
    EXPECT_TRUE(escrito.contains(QLatin1String("\"gCBSCredPres\":{\"pCredPres\":2,\"vCredPresCondSus\":4}")));
    TNFe l;
    voltar(n, l);
    const TIBSCBS& v = l.Det[0]->Imposto.IBSCBS;
    EXPECT_EQ(v.indDoacao, TIndicadorEx::tieSim);
    EXPECT_EQ(v.gAjusteCompet.competApur, QDate(2026, 5, 1));
    EXPECT_DOUBLE_EQ(v.gEstornoCred.vIBSEstCred, 1.5);
    EXPECT_EQ(v.gCredPresOper.cCredPres, TcCredPres::cp01);
    EXPECT_DOUBLE_EQ(v.gCredPresOper.gCBSCredPres.vCredPresCondSus, 4);
    // An unknown type code stops the read with a message naming the type and the value, since the
    // code is not replaced by a default here.
    EXPECT_EQ(
        erroJson(documentoJson(QStringLiteral(
            "\"det\": [{\"imposto\": {\"IBSCBS\": {\"gCredPresIBSZFM\": {\"tpCredPresIBSZFM\": \"9\"}}}}]"))),
        QStringLiteral("Valor string inválido para TTpCredPresIBSZFM: 9"));
}

} // namespace nfe_json_itens
