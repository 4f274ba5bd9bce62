/*
 * Checks the IBS, CBS and selective tax groups of the NF-e: when the writer puts them out, in what
 * order and with how many decimals, and what the reader gets back. Most tests start from Doc, a
 * note with one item, change a few fields and cut a single group out of the generated XML to
 * compare it as text. Several then read that text into a new model and compare values. The last
 * test fills a fuller note, adds a signature taken from a stored document and validates the whole
 * against the schema.
 */
#include "fiscal/nfe/nfe_reforma.h"

#include "../dfe/fixtures.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_reforma_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// One document with one item carrying an IBS/CBS group.
struct Doc {
    TNFe n;
    // Remade by each call of escrever and kept afterwards, so a test can look at the alerts of the
    // last run, take its text again or run it once more. It is null until the first call, so de or
    // escrever has to come first.
    std::unique_ptr<TNFeXmlWriter> w;

    // Starts with the least that brings out an IBS/CBS group: an item, a tax code and a
    // classification. The amounts stay at zero, so a test sees just the effect of what it sets
    // itself.
    explicit Doc(int modelo = 55, TCSTIBSCBS cst = TCSTIBSCBS::cst000) {
        preencher(n, 4.00, modelo);
        TDetCollectionItem* d = n.Det.New();
        d->Prod.nItem = 1;
        d->Prod.cProd = QStringLiteral("1");
        d->Prod.xProd = QStringLiteral("PRODUTO");
        d->Prod.CFOP = QStringLiteral("5102");
        // Gives the item an ICMS group as well, which NotaDeCreditoLevaSoOGrupoDaReforma needs to
        // show that it is dropped.
        d->Imposto.ICMS.CST = TCSTIcms::cst00;
        ibs().CST = cst;
        ibs().cClassTrib = QStringLiteral("000001");
    }
    // A reference into the first item, so changes made after construction reach the next writing.
    TIBSCBS& ibs() { return n.Det[0]->Imposto.IBSCBS; }
    QString escrever() {
        w = std::make_unique<TNFeXmlWriter>(n);
        w->GerarXml();
        return xml(*w);
    }
    // Writes the whole note again and returns one element with its tags. The tests take an empty
    // text to mean that the element was not written.
    QString de(const char* tag) { return grupo(escrever(), QString::fromUtf8(tag)); }
    // Reads the text it is given, not the model held here, so a test may alter the XML first.
    TIBSCBS lerDeVolta(const QString& texto) {
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = texto.toUtf8();
        r.LerXml();
        TIBSCBS g;
        // Copied out because the item belongs to lido, which is gone when the function returns.
        g.Assign(lido.Det[0]->Imposto.IBSCBS);
        return g;
    }
};

} // namespace

TEST(NFeIBSCBS, SubgrupoEscolhidoPeloCodigoEModelo) {
    using C = TCSTIBSCBS;
    // For instance, code 515 gives the group on model 55 but not on model 65, while 410 does not
    // give it on model 55.
    struct Caso {
        C cst;
        int modelo;
        bool comGrupo;
    } casos[] = {
        {C::cst000, 65, true},  {C::cst200, 55, true},  {C::cst220, 65, true},  {C::cst510, 55, true},
        {C::cst515, 55, true},  {C::cst515, 65, false}, {C::cst550, 55, true},  {C::cst550, 65, false},
        {C::cst830, 65, false}, {C::cst010, 55, false}, {C::cst410, 55, false}, {C::cst820, 55, false},
    };
    for (const Caso& c : casos) {
        Doc d(c.modelo, c.cst);
        const QString g = d.de("IBSCBS");
        SCOPED_TRACE(CSTIBSCBSToStr(c.cst).toStdString() + " modelo " + std::to_string(c.modelo));
        // Code and classification come first in every case, so a missing gIBSCBS is told apart
        // from a missing IBSCBS.
        ASSERT_TRUE(g.startsWith(QStringLiteral("<IBSCBS><CST>%1</CST><cClassTrib>000001</cClassTrib>")
                                     .arg(CSTIBSCBSToStr(c.cst))));
        EXPECT_EQ(g.contains(QLatin1String("<gIBSCBS>")), c.comGrupo);
    }
}

TEST(NFeIBSCBS, GrupoRegularComValoresZeradosEUltimoDoImposto) {
    // No amount is set, yet the base, the three taxes and their rates are written as zeros, unlike
    // the optional subgroups. Rates have four decimals and amounts two. Ending in the closing
    // imposto tag also fixes this group as the last of the item's taxes.
    Doc d;
    const QString imposto = d.de("imposto");
    EXPECT_TRUE(imposto.endsWith(
        "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>0.00</vBC>"
        "<gIBSUF><pIBSUF>0.0000</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF>"
        "<gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.00</vIBS>"
        "<gCBS><pCBS>0.0000</pCBS><vCBS>0.00</vCBS></gCBS></gIBSCBS></IBSCBS></imposto>"))
        << imposto.toStdString();
}

// Code and classification are both required: with either one missing the whole element goes, not
// just the empty field.
TEST(NFeIBSCBS, SemCodigoOuClassificacaoNaoHaGrupo) {
    Doc semClass;
    semClass.ibs().cClassTrib.clear();
    EXPECT_TRUE(semClass.de("IBSCBS").isEmpty());
    Doc semCodigo(55, TCSTIBSCBS::cstNenhum);
    EXPECT_TRUE(semCodigo.de("IBSCBS").isEmpty());
}

TEST(NFeIBSCBS, NotaDeCreditoLevaSoOGrupoDaReforma) {
    Doc d;
    // The purpose of the note decides this, not the item, whose ICMS code is still filled.
    d.n.Ide.finNFe = TDFeFinalidadeNFe::fnCredito;
    const QString imposto = d.de("imposto");
    EXPECT_FALSE(imposto.contains(QLatin1String("<ICMS>")));
    EXPECT_TRUE(imposto.contains(QLatin1String("<IBSCBS>")));
}

TEST(NFeIBSCBS, Doacao) {
    Doc sim;
    sim.ibs().indDoacao = TIndicadorEx::tieSim;
    EXPECT_TRUE(sim.de("IBSCBS").contains(QLatin1String("</cClassTrib><indDoacao>1</indDoacao><gIBSCBS>")));
    Doc nao;
    // An explicit no is not written, and so comes back as not informed. Code that compares a model
    // with its reread copy must allow for this.
    nao.ibs().indDoacao = TIndicadorEx::tieNao;
    const QString texto = nao.escrever();
    EXPECT_FALSE(texto.contains(QLatin1String("indDoacao")));
    EXPECT_EQ(nao.lerDeVolta(texto).indDoacao, TIndicadorEx::tieNenhum);
}

TEST(NFeIBSCBS, SubgruposOpcionaisPelasCondicoes) {
    // One filled field is enough to bring out its subgroup, and the other fields of that subgroup
    // follow as zeros.
    Doc d;
    TgIBSCBS& g = d.ibs().gIBSCBS;
    g.gIBSUF.gDif.pDif = 10;
    g.gIBSUF.gDif.vDif = 1.5;
    g.gIBSMun.gDevTrib.vDevTrib = 2.25;
    // With the effective rate alone, gRed comes with pRedAliq at 0.0000.
    g.gCBS.gRed.pAliqEfet = 0.9;
    g.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
    g.gTribRegular.cClassTribReg = QStringLiteral("000002");
    g.gTribRegular.vTribRegCBS = 3;
    const QString x = d.de("gIBSCBS");
    // The subgroups stand between the rate and the amount of their tax, not after both.
    EXPECT_TRUE(
        x.contains(QLatin1String("<pIBSUF>0.0000</pIBSUF><gDif><pDif>10.0000</pDif><vDif>1.50</vDif></gDif>"
                                 "<vIBSUF>")));
    EXPECT_TRUE(x.contains(QLatin1String("<gDevTrib><vDevTrib>2.25</vDevTrib></gDevTrib><vIBSMun>")));
    EXPECT_TRUE(x.contains(QLatin1String(
        "<gCBS><pCBS>0.0000</pCBS><gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.9000</pAliqEfet>"
        "</gRed><vCBS>")));
    // The reduction was filled for CBS, so the state and municipal parts must not get one.
    EXPECT_EQ(x.count(QLatin1String("<gRed>")), 1);
    EXPECT_TRUE(x.contains(QLatin1String("</gCBS><gTribRegular><CSTReg>000</CSTReg><cClassTribReg>000002"
                                         "</cClassTribReg><pAliqEfetRegIBSUF>0.0000</pAliqEfetRegIBSUF>")));
    EXPECT_FALSE(x.contains(QLatin1String("gTribCompraGov")));
}

// Both the kind of entity and the kind of operation must be set for a government purchase; the
// second and third rows have one of them each and get nothing.
TEST(NFeIBSCBS, CompraGovernamental) {
    struct Caso {
        TtpEnteGov ente;
        TtpOperGov oper;
        bool compra;
    } casos[] = {
        {TtpEnteGov::tcgUniao, TtpOperGov::togFornecimento, true},
        {TtpEnteGov::tcgMunicipios, TtpOperGov::togNenhum, false},
        {TtpEnteGov::tcgNenhum, TtpOperGov::togRecebimentoPag, false},
    };
    for (const Caso& c : casos) {
        Doc d;
        d.n.Ide.gCompraGov.tpEnteGov = c.ente;
        d.n.Ide.gCompraGov.tpOperGov = c.oper;
        // Filled in all three cases, as is the amount below, to show that neither brings out the
        // group without the entity and the operation.
        d.n.Ide.gCompraGov.pRedutor = 10;
        d.ibs().gIBSCBS.gTribCompraGov.vTribCBS = 4.5;
        const QString x = d.de("gIBSCBS");
        // In a purchase the reduction is forced into the state, municipal and CBS parts even with
        // zero rates, hence 3.
        EXPECT_EQ(
            x.count(QLatin1String("<gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>")),
            c.compra ? 3 : 0);
        EXPECT_EQ(
            x.contains(QLatin1String("<pAliqCBS>0.0000</pAliqCBS><vTribCBS>4.50</vTribCBS></gTribCompraGov>"
                                     "</gIBSCBS>")),
            c.compra);
    }
}

// Fills fields of each subgroup, writes them and compares what is read back.
TEST(NFeIBSCBS, LeituraDeVolta) {
    Doc d(55, TCSTIBSCBS::cst200);
    // Without a government purchase gTribCompraGov would not be written, and its two values below
    // would come back as zero.
    d.n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgEstados;
    d.n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
    d.n.Ide.gCompraGov.pRedutor = 5;
    d.ibs().indDoacao = TIndicadorEx::tieSim;
    TgIBSCBS& g = d.ibs().gIBSCBS;
    // The numbers fit the decimals that are written, two for amounts and four for rates such as
    // 0.0125. A finer value would be rounded in the XML and fail the comparison.
    g.vBC = 100;
    g.gIBSUF.pIBSUF = 0.1;
    g.gIBSUF.gDif.pDif = 20;
    g.gIBSUF.gDif.vDif = 0.02;
    g.gIBSUF.vIBSUF = 0.08;
    g.gIBSMun.pIBSMun = 0.05;
    g.gIBSMun.gDevTrib.vDevTrib = 0.01;
    g.gIBSMun.gRed.pRedAliq = 60;
    g.gIBSMun.gRed.pAliqEfet = 0.02;
    g.gIBSMun.vIBSMun = 0.04;
    g.vIBS = 0.12;
    g.gCBS.pCBS = 0.9;
    g.gCBS.vCBS = 0.9;
    // Different from the item's own code, 200, so a reader that mixed up the two codes would be
    // caught.
    g.gTribRegular.CSTReg = TCSTIBSCBS::cst510;
    g.gTribRegular.cClassTribReg = QStringLiteral("510001");
    g.gTribRegular.pAliqEfetRegIBSMun = 0.0125;
    g.gTribRegular.vTribRegCBS = 0.77;
    g.gTribCompraGov.pAliqIBSMun = 0.0425;
    g.gTribCompraGov.vTribIBSUF = 1.23;

    const TIBSCBS lido = d.lerDeVolta(d.escrever());
    EXPECT_EQ(lido.CST, TCSTIBSCBS::cst200);
    EXPECT_EQ(lido.cClassTrib, QStringLiteral("000001"));
    EXPECT_EQ(lido.indDoacao, TIndicadorEx::tieSim);
    const TgIBSCBS& l = lido.gIBSCBS;
    EXPECT_DOUBLE_EQ(l.vBC, 100);
    EXPECT_DOUBLE_EQ(l.gIBSUF.pIBSUF, 0.1);
    EXPECT_DOUBLE_EQ(l.gIBSUF.gDif.pDif, 20);
    EXPECT_DOUBLE_EQ(l.gIBSUF.gDif.vDif, 0.02);
    EXPECT_DOUBLE_EQ(l.gIBSUF.vIBSUF, 0.08);
    EXPECT_DOUBLE_EQ(l.gIBSMun.pIBSMun, 0.05);
    EXPECT_DOUBLE_EQ(l.gIBSMun.gDevTrib.vDevTrib, 0.01);
    EXPECT_DOUBLE_EQ(l.gIBSMun.gRed.pRedAliq, 60);
    EXPECT_DOUBLE_EQ(l.gIBSMun.gRed.pAliqEfet, 0.02);
    EXPECT_DOUBLE_EQ(l.gIBSMun.vIBSMun, 0.04);
    EXPECT_DOUBLE_EQ(l.vIBS, 0.12);
    EXPECT_DOUBLE_EQ(l.gCBS.pCBS, 0.9);
    EXPECT_DOUBLE_EQ(l.gCBS.vCBS, 0.9);
    EXPECT_EQ(l.gTribRegular.CSTReg, TCSTIBSCBS::cst510);
    EXPECT_EQ(l.gTribRegular.cClassTribReg, QStringLiteral("510001"));
    EXPECT_DOUBLE_EQ(l.gTribRegular.pAliqEfetRegIBSMun, 0.0125);
    EXPECT_DOUBLE_EQ(l.gTribRegular.vTribRegCBS, 0.77);
    EXPECT_DOUBLE_EQ(l.gTribCompraGov.pAliqIBSMun, 0.0425);
    EXPECT_DOUBLE_EQ(l.gTribCompraGov.vTribIBSUF, 1.23);
}

TEST(NFeIBSCBS, CodigoForaDaTabelaNaLeitura) {
    Doc d;
    QString texto = d.escrever();
    // A replace that finds nothing changes nothing, and the test would then read a valid code;
    // this makes sure there is something to replace.
    ASSERT_TRUE(texto.contains(QLatin1String("<CST>000</CST>")));
    texto.replace(QLatin1String("<CST>000</CST>"), QLatin1String("<CST>999</CST>"));
    try {
        d.lerDeVolta(texto);
        ADD_FAILURE() << "no exception";
    } catch (const ERUVeException& e) {
        // The message carries the type and the text that was refused, which are the means of
        // finding the field in a received file.
        EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para TCSTIBSCBS: 999"));
    }
}

TEST(NFeIBSCBSTot, SoComGrupoNoItemEDoMesmoProcessamento) {
    Doc d;
    // A base of zero does not suppress the totals: the item has the group, and that decides.
    d.n.Total.IBSCBSTot.vBCIBSCBS = 0;
    QString total = d.de("total");
    EXPECT_TRUE(
        total.contains(QLatin1String("</ICMSTot><IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS></IBSCBSTot></total>")))
        << total.toStdString();

    // The same writer run again on a model without item groups drops the totals, filled or not.
    d.ibs().cClassTrib.clear();
    d.n.Total.IBSCBSTot.vBCIBSCBS = 100;
    d.n.Total.IBSCBSTot.gCBS.vCBS = 9;
    // Runs the same writer and not a new one, so a mark left by the first run, that an item had
    // the group, would show up here. It also shows that the writer reads the changed model.
    d.w->GerarXml();
    total = grupo(xml(*d.w), QStringLiteral("total"));
    // If total itself were missing, the check after it would pass for the wrong reason.
    ASSERT_FALSE(total.isEmpty());
    EXPECT_FALSE(total.contains(QLatin1String("IBSCBSTot")));
}

TEST(NFeIBSCBSTot, GruposPelosValores) {
    struct Caso {
        const char* nome;
        // Sets the amounts of one case; vBCIBSCBS is set to 10 for all of them in the loop.
        void (*preencher)(TIBSCBSTot&);
        const char* esperado; // inside IBSCBSTot after vBCIBSCBS
    } casos[] = {
        {"so vIBSUF", [](TIBSCBSTot& t) { t.gIBS.gIBSUFTot.vIBSUF = 5; }, ""},
        {"diferimento municipal",
         [](TIBSCBSTot& t) {
             t.gIBS.gIBSUFTot.vIBSUF = 5;
             t.gIBS.gIBSMunTot.vDif = 1;
         },
         "<gIBS><gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>5.00</vIBSUF></gIBSUF>"
         "<gIBSMun><vDif>1.00</vDif><vDevTrib>0.00</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun>"
         "<vIBS>0.00</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS>"},
        {"CBS presumido", [](TIBSCBSTot& t) { t.gCBS.vCredPresCondSus = 2; },
         "<gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>0.00</vCBS><vCredPres>0.00</vCredPres>"
         "<vCredPresCondSus>2.00</vCredPresCondSus></gCBS>"},
        {"monofasico e estorno",
         [](TIBSCBSTot& t) {
             t.gMono.vCBSMonoRet = 3;
             t.gEstornoCred.vIBSEstCred = 4;
         },
         "<gMono><vIBSMono>0.00</vIBSMono><vCBSMono>0.00</vCBSMono><vIBSMonoReten>0.00</vIBSMonoReten>"
         "<vCBSMonoReten>0.00</vCBSMonoReten><vIBSMonoRet>0.00</vIBSMonoRet><vCBSMonoRet>3.00</vCBSMonoRet>"
         "</gMono><gEstornoCred><vIBSEstCred>4.00</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred></"
         "gEstornoCred>"},
    };
    // A state amount alone does not open gIBS, so the first case expects nothing after the base.
    // With a municipal deferral of 1 the same 5.00 does appear, in a complete gIBS. Likewise a
    // single credit opens gCBS, and one amount each opens gMono and gEstornoCred, with zeros in
    // the rest.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Doc d;
        d.n.Total.IBSCBSTot.vBCIBSCBS = 10;
        c.preencher(d.n.Total.IBSCBSTot);
        EXPECT_EQ(d.de("IBSCBSTot"),
                  QStringLiteral("<IBSCBSTot><vBCIBSCBS>10.00</vBCIBSCBS>%1</IBSCBSTot>").arg(c.esperado));
    }
}

TEST(NFeIBSCBSTot, LeituraDosTotaisEDoImpostoSeletivo) {
    Doc d;
    TIBSCBSTot& t = d.n.Total.IBSCBSTot;
    t.vBCIBSCBS = 100;
    t.gIBS.gIBSUFTot.vDevTrib = 0.5;
    t.gIBS.gIBSMunTot.vIBSMun = 0.25;
    t.gIBS.vCredPres = 1.5;
    t.gCBS.vCBS = 0.9;
    t.gMono.vIBSMonoReten = 2;
    t.gEstornoCred.vCBSEstCred = 3;
    QString texto = d.escrever();
    // The selective tax is only read: put it in as a received document would carry it.
    texto.replace(
        QLatin1String("<IBSCBS>"),
        QLatin1String("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>10.00</vBCIS>"
                      "<pIS>2.5000</pIS><pISEspec>0.1000</pISEspec><uTrib>UN</uTrib><qTrib>3.0000</qTrib>"
                      "<vIS>0.25</vIS></IS><IBSCBS>"));
    // The searched tags include their closing bracket, so the item's IBSCBS and the total
    // IBSCBSTot are not taken for each other.
    texto.replace(QLatin1String("<IBSCBSTot>"), QLatin1String("<ISTot><vIS>0.25</vIS></ISTot><IBSCBSTot>"));

    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = texto.toUtf8();
    r.LerXml();
    const TIBSCBSTot& l = lido.Total.IBSCBSTot;
    EXPECT_DOUBLE_EQ(l.vBCIBSCBS, 100);
    EXPECT_DOUBLE_EQ(l.gIBS.gIBSUFTot.vDevTrib, 0.5);
    EXPECT_DOUBLE_EQ(l.gIBS.gIBSMunTot.vIBSMun, 0.25);
    EXPECT_DOUBLE_EQ(l.gIBS.vCredPres, 1.5);
    EXPECT_DOUBLE_EQ(l.gCBS.vCBS, 0.9);
    EXPECT_DOUBLE_EQ(l.gMono.vIBSMonoReten, 2);
    EXPECT_DOUBLE_EQ(l.gEstornoCred.vCBSEstCred, 3);
    EXPECT_DOUBLE_EQ(lido.Total.ISTot.vIS, 0.25);
    const TgIS& is = lido.Det[0]->Imposto.ISel;
    EXPECT_EQ(is.CSTIS, QStringLiteral("000"));
    EXPECT_EQ(is.cClassTribIS, QStringLiteral("000001"));
    EXPECT_EQ(is.uTrib, QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(is.vBCIS, 10);
    EXPECT_DOUBLE_EQ(is.pIS, 2.5);
    EXPECT_DOUBLE_EQ(is.pISEspec, 0.1);
    EXPECT_DOUBLE_EQ(is.qTrib, 3);
    EXPECT_DOUBLE_EQ(is.vIS, 0.25);

    // Writes from the model just read and not from d, which holds no selective tax, so what
    // appears below has passed through the reader.
    TNFeXmlWriter w(lido);
    w.GerarXml();
    const QString denovo = xml(w);
    EXPECT_TRUE(denovo.contains(QLatin1String("<IBSCBSTot>")));
    // What was read is written back: the item's selective tax before its IBS/CBS group, the total before
    // theirs.
    EXPECT_TRUE(denovo.contains(
        QLatin1String("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>10.00</vBCIS>"
                      "<pIS>2.5000</pIS><pISEspec>0.1000</pISEspec><uTrib>UN</uTrib><qTrib>3.0000</qTrib>"
                      "<vIS>0.25</vIS></IS><IBSCBS>")))
        << denovo.toStdString();
    EXPECT_TRUE(denovo.contains(QLatin1String("<ISTot><vIS>0.25</vIS></ISTot><IBSCBSTot>")));
}

TEST(NFeDFeReferenciado, EscritaAlertaELeitura) {
    // Written once just to obtain a well-formed key for the reference.
    Doc base;
    base.escrever();
    const QString chave = base.n.infNFe.ID.mid(3);
    ASSERT_EQ(chave.size(), 44);
    QString errada = chave;
    // Raises the last digit by one, with 9 turning into 0, so that the check digit no longer
    // matches the other 43.
    errada[43] = QChar(u'0' + (chave[43].digitValue() + 1) % 10);

    Doc so;
    // An item number without a key does not bring out the group.
    so.n.Det[0]->DFeReferenciado.nItem = 3;
    EXPECT_TRUE(so.de("DFeReferenciado").isEmpty());

    Doc d;
    // The blanks around the key must be gone from the XML, which is compared with the bare key.
    d.n.Det[0]->DFeReferenciado.chaveAcesso = QStringLiteral(" %1 ").arg(chave);
    d.n.Det[0]->DFeReferenciado.nItem = 7;
    const QString det = d.de("det");
    EXPECT_TRUE(det.endsWith(
        QStringLiteral(
            "<DFeReferenciado><chaveAcesso>%1</chaveAcesso><nItem>7</nItem></DFeReferenciado></det>")
            .arg(chave)))
        << det.toStdString();
    // VB02 is the mark that alerts on this key carry; the same mark is looked for in the wrong key
    // below.
    EXPECT_FALSE(temAlerta(*d.w, QStringLiteral("VB02")));
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = xml(*d.w).toUtf8();
    r.LerXml();
    EXPECT_EQ(lido.Det[0]->DFeReferenciado.chaveAcesso, chave);
    EXPECT_EQ(lido.Det[0]->DFeReferenciado.nItem, 7);

    Doc e;
    e.n.Det[0]->DFeReferenciado.chaveAcesso = errada;
    // A wrong key is still written; the writer reports it through an alert instead of refusing.
    // This call also creates the writer whose alerts are read next.
    EXPECT_TRUE(e.de("DFeReferenciado").contains(errada));
    bool alertou = false;
    // Both texts must be in the same alert, or one about another field could satisfy the test.
    for (const QString& a : e.w->ListaDeAlertas())
        alertou =
            alertou || (a.contains(QLatin1String("VB02")) && a.contains(QStringLiteral("Conteúdo inválido")));
    EXPECT_TRUE(alertou);
}

TEST(NFeIBSCBSEspeciais, Monofasico) {
    Doc so(55, TCSTIBSCBS::cst620);
    // The quantity alone does not open gMonoPadrao, so just the two totals remain.
    so.ibs().gIBSCBSMono.gMonoPadrao.qBCMono = 10;
    EXPECT_EQ(so.de("IBSCBS"),
              QStringLiteral("<IBSCBS><CST>620</CST><cClassTrib>000001</cClassTrib><gIBSCBSMono>"
                             "<vTotIBSMonoItem>0.00</vTotIBSMonoItem><vTotCBSMonoItem>0.00"
                             "</vTotCBSMonoItem></gIBSCBSMono></IBSCBS>"));

    Doc d(65, TCSTIBSCBS::cst620);
    TgIBSCBSMono& m = d.ibs().gIBSCBSMono;
    // A rate does open it. The quantity, still zero, is left out, while the other fields appear as
    // zeros.
    m.gMonoPadrao.adRemCBS = 0.5;
    m.gMonoRet.vCBSMonoRet = 1.25;
    m.gMonoDif.pDifIBS = 30;
    m.vTotCBSMonoItem = 7;
    const QString x = d.de("gIBSCBSMono");
    EXPECT_TRUE(x.startsWith(
        QLatin1String("<gIBSCBSMono><gMonoPadrao><adRemIBS>0.0000</adRemIBS><adRemCBS>0.5000"
                      "</adRemCBS><vIBSMono>0.00</vIBSMono><vCBSMono>0.00</vCBSMono></gMonoPadrao>"
                      "<gMonoRet><adRemIBSRet>")))
        << x.toStdString();
    EXPECT_FALSE(x.contains(QLatin1String("gMonoReten")));
    EXPECT_TRUE(x.contains(QLatin1String("<gMonoDif><pDifIBS>30.0000</pDifIBS>")));
    // Takes the text of the last run again instead of writing the note once more.
    const TgIBSCBSMono l = d.lerDeVolta(xml(*d.w)).gIBSCBSMono;
    EXPECT_DOUBLE_EQ(l.gMonoPadrao.adRemCBS, 0.5);
    EXPECT_DOUBLE_EQ(l.gMonoRet.vCBSMonoRet, 1.25);
    EXPECT_DOUBLE_EQ(l.gMonoDif.pDifIBS, 30);
    EXPECT_DOUBLE_EQ(l.vTotCBSMonoItem, 7);
}

// Fills both groups in the two models: on model 65 they are dropped without an exception.
TEST(NFeIBSCBSEspeciais, TransferenciaEAjusteSoNaNFe) {
    for (int modelo : {55, 65}) {
        Doc t(modelo, TCSTIBSCBS::cst800);
        t.ibs().gTransfCred.vCBS = 2;
        EXPECT_EQ(t.de("gTransfCred").isEmpty(), modelo == 65);
        Doc a(modelo, TCSTIBSCBS::cst811);
        // The day is lost in writing, as the field holds year and month: 15 March goes out as
        // 2026-03 and is read back as 1 March.
        a.ibs().gAjusteCompet.competApur = QDate(2026, 3, 15);
        a.ibs().gAjusteCompet.vIBS = 1;
        const QString x = a.de("gAjusteCompet");
        if (modelo == 65) {
            EXPECT_TRUE(x.isEmpty());
            continue;
        }
        EXPECT_EQ(x,
                  QStringLiteral("<gAjusteCompet><competApur>2026-03</competApur><vIBS>1.00</vIBS><vCBS>0.00"
                                 "</vCBS></gAjusteCompet>"));
        const TIBSCBS l = a.lerDeVolta(xml(*a.w));
        EXPECT_EQ(l.gAjusteCompet.competApur, QDate(2026, 3, 1));
        EXPECT_DOUBLE_EQ(l.gAjusteCompet.vIBS, 1);
    }
}

TEST(NFeIBSCBSEspeciais, EstornoPorValorOuPerdaEmEstoque) {
    // Code 410 has no gIBSCBS, so the reversal follows the classification directly; it is the
    // amount that brings it out.
    Doc valor(55, TCSTIBSCBS::cst410);
    valor.ibs().gEstornoCred.vIBSEstCred = 12345.67;
    EXPECT_EQ(valor.de("IBSCBS"),
              QStringLiteral("<IBSCBS><CST>410</CST><cClassTrib>000001</cClassTrib><gEstornoCred>"
                             "<vIBSEstCred>12345.67</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred>"
                             "</gEstornoCred></IBSCBS>"));
    EXPECT_FALSE(temAlerta(*valor.w, QStringLiteral("vIBSEstCred")));
    EXPECT_DOUBLE_EQ(valor.lerDeVolta(xml(*valor.w)).gEstornoCred.vIBSEstCred, 12345.67);

    for (int modelo : {55, 65}) {
        Doc perda(modelo, TCSTIBSCBS::cst000);
        // Here no amount is set. On model 55 the kind of debit note alone brings out the group,
        // after gIBSCBS; on model 65 it does not.
        perda.n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
        EXPECT_EQ(perda.de("IBSCBS").contains(QLatin1String("</gIBSCBS><gEstornoCred>")), modelo == 55);
    }
}

TEST(NFeIBSCBSEspeciais, CreditoPresumido) {
    Doc d;
    TgCredPresOper& c = d.ibs().gCredPresOper;
    c.cCredPres = TcCredPres::cp01;
    c.vBCCredPres = 100;
    c.gCBSCredPres.pCredPres = 2;
    // Both credits are filled, but the expected text has just the 4.00 of the suspended one: when
    // that is set, vCredPres is not written.
    c.gCBSCredPres.vCredPres = 3;
    c.gCBSCredPres.vCredPresCondSus = 4;
    // The type alone, with neither period nor amount, does not bring out gCredPresIBSZFM, and the
    // text below ends at gCredPresOper.
    d.ibs().gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpSemCredito;
    const QString x = d.de("IBSCBS");
    EXPECT_TRUE(
        x.endsWith(QLatin1String("</gIBSCBS><gCredPresOper><vBCCredPres>100.00</vBCCredPres><cCredPres>01"
                                 "</cCredPres><gCBSCredPres><pCredPres>2.0000</pCredPres><vCredPresCondSus>"
                                 "4.00</vCredPresCondSus></gCBSCredPres></gCredPresOper></IBSCBS>")))
        << x.toStdString();
    const TgCredPresOper l = d.lerDeVolta(xml(*d.w)).gCredPresOper;
    EXPECT_EQ(l.cCredPres, TcCredPres::cp01);
    EXPECT_DOUBLE_EQ(l.gCBSCredPres.vCredPresCondSus, 4);
    // Never filled and never written, so it is read as zero and raises no error.
    EXPECT_DOUBLE_EQ(l.gIBSCredPres.pCredPres, 0);

    Doc z;
    // This type is written as 0, and 0 must come back as this value and not as not informed.
    z.ibs().gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpSemCredito;
    z.ibs().gCredPresIBSZFM.competApur = QDate(2026, 1, 20);
    z.ibs().gCredPresIBSZFM.vCredPresIBSZFM = 5;
    EXPECT_EQ(z.de("gCredPresIBSZFM"),
              QStringLiteral(
                  "<gCredPresIBSZFM><competApur>2026-01</competApur><tpCredPresIBSZFM>0</tpCredPresIBSZFM>"
                  "<vCredPresIBSZFM>5.00</vCredPresIBSZFM></gCredPresIBSZFM>"));
    const TCredPresIBSZFM lz = z.lerDeVolta(xml(*z.w)).gCredPresIBSZFM;
    EXPECT_EQ(lz.tpCredPresIBSZFM, TTpCredPresIBSZFM::tcpSemCredito);
    EXPECT_EQ(lz.competApur, QDate(2026, 1, 1));
}

TEST(NFeIBSCBSEspeciais, CompetenciaInvalidaParaALeitura) {
    Doc d(55, TCSTIBSCBS::cst811);
    QString texto = d.escrever();
    // With no period set, the writer puts out December 1899. The check also makes sure that the
    // replace below has a text to change.
    ASSERT_TRUE(texto.contains(QLatin1String("<competApur>1899-12</competApur>")));
    texto.replace(QLatin1String("<competApur>1899-12</competApur>"),
                  QLatin1String("<competApur>2026-13</competApur>"));
    // Month 13 has the right shape but is no month, so reading must raise an error and not move on
    // to the next year.
    EXPECT_THROW(d.lerDeVolta(texto), ERUVeException);
}

TEST(NFeIBSCBSSchema, DocumentoComGruposDaReformaValidaNoSchema) {
    fusoPCN();
    TNFe n;
    preencher(n);
    // The schema asks for more than Doc fills, so this test adds the item, the totals and the
    // payment through the helper.
    TDetCollectionItem* d = itemTotaisEPagamento(n);
    TImposto& i = d->Imposto;

    i.IBSCBS.CST = TCSTIBSCBS::cst000;
    i.IBSCBS.cClassTrib = QStringLiteral("000001");
    TgIBSCBS& g = i.IBSCBS.gIBSCBS;
    // The amounts agree with one another: 0.1% of 100 is 0.10, a deferral of 10% takes 0.01, and
    // 0.09 is left as the state tax. CBS is 0.9% of 100, or 0.90.
    g.vBC = 100;
    g.gIBSUF.pIBSUF = 0.1;
    g.gIBSUF.gDif.pDif = 10;
    g.gIBSUF.gDif.vDif = 0.01;
    g.gIBSUF.vIBSUF = 0.09;
    g.gIBSMun.gRed.pRedAliq = 60;
    g.gIBSMun.gRed.pAliqEfet = 0.02;
    g.vIBS = 0.09;
    g.gCBS.pCBS = 0.9;
    g.gCBS.gDevTrib.vDevTrib = 0.1;
    g.gCBS.vCBS = 0.9;
    g.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
    g.gTribRegular.cClassTribReg = QStringLiteral("000001");
    i.IBSCBS.gCredPresOper.cCredPres = TcCredPres::cp01;
    i.IBSCBS.gCredPresOper.vBCCredPres = 100;
    i.IBSCBS.gCredPresOper.gIBSCredPres.pCredPres = 1;
    i.IBSCBS.gCredPresOper.gIBSCredPres.vCredPres = 1;
    // 44 equal digits have the shape of a key, which is what this test needs; it does not look at
    // the writer's alerts.
    n.Det[0]->DFeReferenciado.chaveAcesso = QString(44, QLatin1Char('1'));
    n.Det[0]->DFeReferenciado.nItem = 1;
    // Repeats the amounts of the single item, such as the 0.01 deferred and the 0.09 due.
    TIBSCBSTot& r = n.Total.IBSCBSTot;
    r.vBCIBSCBS = 100;
    r.gIBS.gIBSUFTot.vDif = 0.01;
    r.gIBS.gIBSUFTot.vIBSUF = 0.09;
    r.gIBS.vIBS = 0.09;
    r.gIBS.vCredPres = 1;
    r.gCBS.vDevTrib = 0.1;
    r.gCBS.vCBS = 0.9;
    n.Total.vNFTot = 105.99;

    TNFeXmlWriter w(n);
    w.GerarXml();
    // The writer puts out no signature, while the schema requires one inside NFe. It is borrowed
    // from a stored document: validation looks at its structure, not at whether it matches this
    // note.
    QFile real(nfeFixture(QStringLiteral("nfe_layout4_com_prot.xml")));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QString original =
        RemoverEspacosEntreTags(QString::fromUtf8(real.readAll())).remove(QLatin1Char('\r')).remove('\n');
    QString documento = xml(w);
    documento.insert(documento.indexOf(QStringLiteral("</NFe>")),
                     grupo(original, QStringLiteral("Signature")));

    // Makes sure the groups are really in the text. Without these checks a writer that left them
    // out could still produce a valid document and pass.
    ASSERT_TRUE(documento.contains(QLatin1String("</gTribRegular></gIBSCBS><gCredPresOper>")));
    ASSERT_TRUE(documento.contains(QLatin1String("<DFeReferenciado>")));
    ASSERT_TRUE(documento.contains(QLatin1String("</gIBS><gCBS>")));

    TDFeSSLXmlSignLibXml2 validador;
    QString erro;
    EXPECT_TRUE(validador.Validar(documento.toUtf8(),
                                  talvex::test::schemaPath("nfe/PL_010_V1.30/nfe_v4.00.xsd"), erro))
        << erro.toStdString() << "\n"
        << documento.toStdString();
}

} // namespace nfe_reforma_test
