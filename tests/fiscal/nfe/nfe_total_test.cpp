/*
 * Checks how the totals group of an NF-e is written to XML and read back. Most tests fill a model,
 * have the writer produce the document, cut out the group under test and compare it with literal
 * text, or feed it to the reader and compare the two models. The fixture tests at the end start
 * from real documents instead, or send a document built from the model through schema validation.
 */
#include "fiscal/nfe/nfe_total.h"

#include "../dfe/fixtures.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_total_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// Holds a model together with the writer of its last output. The writer is kept after escrever
// returns because tests still ask it for alerts and for the whole document, and lerDeVolta takes
// its input from it.
struct Doc {
    TNFe n;
    std::unique_ptr<TNFeXmlWriter> w;

    explicit Doc(double versao = 4.00) { preencher(n, versao); }
    TTotal& total() { return n.Total; }
    // Each call makes a new writer, so alerts from an earlier run do not linger. Only the total
    // group is returned; the full document stays reachable through w.
    QString escrever() {
        w = std::make_unique<TNFeXmlWriter>(n);
        w->GerarXml();
        return grupo(xml(*w), QStringLiteral("total"));
    }
    // Needs an earlier call to escrever, since w is null until then. It reads the XML of that last
    // run, so changes made to n afterwards are not in what comes back.
    void lerDeVolta(TNFe& lido) {
        TNFeXmlReader r(&lido);
        r.Arquivo = xml(*w).toUtf8();
        r.LerXml();
    }
};

// Every money field of the ICMS totals with a distinct value.
void preencherICMSTot(TICMSTot& t) {
    // The values run 1.25, 2.25 and so on up to 29.25 for the last of the 29 entries. As no two
    // are equal and none is zero, a pair of swapped fields shows up on reading back, and no
    // element can be left out for being zero.
    Currency* campos[] = {&t.vBC,          &t.vICMS,   &t.vICMSDeson,   &t.vFCPUFDest, &t.vICMSUFDest,
                          &t.vICMSUFRemet, &t.vFCP,    &t.vBCST,        &t.vST,        &t.vFCPST,
                          &t.vFCPSTRet,    &t.vProd,   &t.vFrete,       &t.vSeg,       &t.vDesc,
                          &t.vII,          &t.vIPI,    &t.vIPIDevol,    &t.vPIS,       &t.vCOFINS,
                          &t.vOutro,       &t.vNF,     &t.vTotTrib,     &t.vICMSMono,  &t.vICMSMonoReten,
                          &t.vICMSMonoRet, &t.qBCMono, &t.qBCMonoReten, &t.qBCMonoRet};
    int i = 1;
    for (Currency* c : campos)
        *c = Currency(i++ + 0.25);
}

} // namespace

// With nothing filled in, the ICMS totals still come out with their zeros, while the interstate,
// single-phase and vTotTrib elements and the ISSQN and retention groups are left out.
TEST(NFeTotal, ZeradoAindaEscreveICMSTot) {
    Doc d;
    EXPECT_EQ(d.escrever(),
              QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS>"
                             "<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST>"
                             "<vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                             "<vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                             "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
                             "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
                             "<vOutro>0.00</vOutro><vNF>0.00</vNF></ICMSTot></total>"));
    // Right after the items, before transp.
    const QString s = xml(*d.w);
    // indexOf gives -1 for a missing tag, so this also fails when transp is not written at all.
    EXPECT_LT(s.indexOf(QLatin1String("<total>")), s.indexOf(QLatin1String("<transp>")));
}

// Every field is filled with a nonzero amount first, so an absent element can only be due to the
// layout version. For instance vICMSDeson is absent in 3.00 and present in 3.10, while vFCPSTRet
// is expected in 4.00.
TEST(NFeTotal, ElementosPorVersao) {
    struct Caso {
        double versao;
        const char* tag;
        bool escrito;
    } casos[] = {
        {3.10, "vICMSDeson", true}, {3.10, "vFCPUFDest", true},  {3.10, "vFCP", false},
        {3.10, "vFCPST", false},    {3.10, "qBCMono", false},    {3.10, "vICMSMonoRet", false},
        {3.10, "vIPIDevol", false}, {3.00, "vICMSDeson", false}, {3.00, "vICMSUFRemet", false},
        {4.00, "vFCPSTRet", true},  {4.00, "qBCMonoRet", true},  {4.00, "vTotTrib", true},
    };
    for (const Caso& c : casos) {
        Doc d(c.versao);
        preencherICMSTot(d.total().ICMSTot);
        // Cutting down to ICMSTot keeps elements of the same name in other groups from satisfying
        // the check.
        const QString icmsTot = grupo(d.escrever(), QStringLiteral("ICMSTot"));
        // The angle brackets are part of the search: a plain search for vFCP would also hit
        // vFCPUFDest and vFCPST and make the 3.10 cases fail.
        EXPECT_EQ(icmsTot.contains(QStringLiteral("<%1>").arg(QLatin1String(c.tag))), c.escrito)
            << c.versao << " " << c.tag;
    }
}

TEST(NFeTotal, ISSQNtotERetencoes) {
    // issqn and ret hold the exact text expected for the two optional groups, compared separately,
    // so a case that triggers one group also shows that it does not bring in the other.
    struct Caso {
        const char* nome;
        void (*preencher)(TTotal&);
        const char* issqn;
        const char* ret;
    } casos[] = {
        {"only deductions", [](TTotal& t) { t.ISSQNtot.vDeducao = 5; }, "", ""},
        {"service without date or regime",
         [](TTotal& t) {
             // The competence date is left unset on purpose: its element is written even without a
             // value, whereas amounts that are zero, such as vISS, disappear.
             t.ISSQNtot.vServ = 100;
             t.ISSQNtot.vISSRet = 2;
         },
         "<ISSQNtot><vServ>100.00</vServ><dCompet></dCompet><vISSRet>2.00</vISSRet></ISSQNtot>", ""},
        {"regime given",
         [](TTotal& t) {
             t.ISSQNtot.vISS = 5;
             t.ISSQNtot.dCompet = QDate(2024, 5, 10);
             t.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSMicroempresaMunicipal;
         },
         "<ISSQNtot><vISS>5.00</vISS><dCompet>2024-05-10</dCompet><cRegTrib>1</cRegTrib></ISSQNtot>", ""},
        {"retentions",
         [](TTotal& t) {
             t.retTrib.vRetCSLL = 1;
             t.retTrib.vRetPrev = 11;
         },
         "", "<retTrib><vRetCSLL>1.00</vRetCSLL><vRetPrev>11.00</vRetPrev></retTrib>"},
    };
    for (const Caso& c : casos) {
        Doc d;
        c.preencher(d.total());
        const QString total = d.escrever();
        EXPECT_EQ(grupo(total, QStringLiteral("ISSQNtot")).toStdString(), c.issqn) << c.nome;
        EXPECT_EQ(grupo(total, QStringLiteral("retTrib")).toStdString(), c.ret) << c.nome;
        // The alert is tied to the empty date element: it must be there when that element is
        // expected and must be absent in every other case.
        EXPECT_EQ(temAlerta(*d.w, QStringLiteral("W22a")),
                  QByteArray(c.issqn).contains("<dCompet></dCompet>"))
            << c.nome;
    }
}

TEST(NFeTotal, EscritaELeituraDevolvemOsMesmosTotais) {
    Doc d;
    TTotal& t = d.total();
    preencherICMSTot(t.ICMSTot);
    // Written as 1234.57, so the value read back differs from the one in the model. That is why
    // vNF is missing from the field list further down and has its own comparison.
    t.ICMSTot.vNF = Currency(1234.567); // kept to two decimals
    t.ISSQNtot.vServ = 10;
    t.ISSQNtot.vBC = 11;
    t.ISSQNtot.vISS = 12;
    t.ISSQNtot.vPIS = 13;
    t.ISSQNtot.vCOFINS = 14;
    t.ISSQNtot.dCompet = QDate(2024, 5, 10);
    t.ISSQNtot.vDeducao = 15;
    t.ISSQNtot.vOutro = 16;
    t.ISSQNtot.vDescIncond = 17;
    t.ISSQNtot.vDescCond = 18;
    t.ISSQNtot.vISSRet = 19;
    t.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSMEEPP;
    t.retTrib.vRetPIS = 1;
    t.retTrib.vRetCOFINS = 2;
    t.retTrib.vRetCSLL = 3;
    t.retTrib.vBCIRRF = 4;
    t.retTrib.vIRRF = 5;
    t.retTrib.vBCRetPrev = 6;
    t.retTrib.vRetPrev = 7;
    t.vNFTot = 1300.5;
    const QString escrito = d.escrever();

    TNFe lido;
    d.lerDeVolta(lido);
    const TTotal& l = lido.Total;
    const TICMSTot& a = l.ICMSTot;
    const TICMSTot& b = t.ICMSTot;
    // These are the 28 fields of preencherICMSTot other than vNF. A field added there needs an
    // entry here too, or its reading goes unchecked.
    const Currency TICMSTot::*campos[] = {
        &TICMSTot::vBC,          &TICMSTot::vICMS,        &TICMSTot::vICMSDeson,   &TICMSTot::vFCPUFDest,
        &TICMSTot::vICMSUFDest,  &TICMSTot::vICMSUFRemet, &TICMSTot::vFCP,         &TICMSTot::vBCST,
        &TICMSTot::vST,          &TICMSTot::vFCPST,       &TICMSTot::vFCPSTRet,    &TICMSTot::vProd,
        &TICMSTot::vFrete,       &TICMSTot::vSeg,         &TICMSTot::vDesc,        &TICMSTot::vII,
        &TICMSTot::vIPI,         &TICMSTot::vIPIDevol,    &TICMSTot::vPIS,         &TICMSTot::vCOFINS,
        &TICMSTot::vOutro,       &TICMSTot::vTotTrib,     &TICMSTot::vICMSMono,    &TICMSTot::vICMSMonoReten,
        &TICMSTot::vICMSMonoRet, &TICMSTot::qBCMono,      &TICMSTot::qBCMonoReten, &TICMSTot::qBCMonoRet};
    for (const auto c : campos)
        EXPECT_EQ(a.*c, b.*c);
    EXPECT_EQ(a.vNF, Currency(1234.57));
    EXPECT_EQ(l.ISSQNtot.vServ, t.ISSQNtot.vServ);
    EXPECT_EQ(l.ISSQNtot.vBC, t.ISSQNtot.vBC);
    EXPECT_EQ(l.ISSQNtot.vISS, t.ISSQNtot.vISS);
    EXPECT_EQ(l.ISSQNtot.vPIS, t.ISSQNtot.vPIS);
    EXPECT_EQ(l.ISSQNtot.vCOFINS, t.ISSQNtot.vCOFINS);
    EXPECT_EQ(l.ISSQNtot.dCompet, t.ISSQNtot.dCompet);
    EXPECT_EQ(l.ISSQNtot.vDeducao, t.ISSQNtot.vDeducao);
    EXPECT_EQ(l.ISSQNtot.vOutro, t.ISSQNtot.vOutro);
    EXPECT_EQ(l.ISSQNtot.vDescIncond, t.ISSQNtot.vDescIncond);
    EXPECT_EQ(l.ISSQNtot.vDescCond, t.ISSQNtot.vDescCond);
    EXPECT_EQ(l.ISSQNtot.vISSRet, t.ISSQNtot.vISSRet);
    EXPECT_EQ(l.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSMEEPP);
    EXPECT_EQ(l.retTrib.vRetPIS, t.retTrib.vRetPIS);
    EXPECT_EQ(l.retTrib.vRetCOFINS, t.retTrib.vRetCOFINS);
    EXPECT_EQ(l.retTrib.vRetCSLL, t.retTrib.vRetCSLL);
    EXPECT_EQ(l.retTrib.vBCIRRF, t.retTrib.vBCIRRF);
    EXPECT_EQ(l.retTrib.vIRRF, t.retTrib.vIRRF);
    EXPECT_EQ(l.retTrib.vBCRetPrev, t.retTrib.vBCRetPrev);
    EXPECT_EQ(l.retTrib.vRetPrev, t.retTrib.vRetPrev);
    EXPECT_DOUBLE_EQ(l.vNFTot, 1300.5);

    // Written again, the document read back gives the same totals.
    TNFeXmlWriter w2(lido);
    // Comparing text as well as fields catches anything the field list forgets, and shows that
    // rounding happens once: 1234.57 is written as 1234.57 again.
    w2.GerarXml();
    EXPECT_EQ(grupo(xml(w2), QStringLiteral("total")), escrito);
}

TEST(NFeTotal, RegimeNaoInformadoSobreviveAIdaEVolta) {
    Doc d;
    d.total().ISSQNtot.vServ = 50;
    const QString escrito = d.escrever();
    EXPECT_FALSE(escrito.contains(QLatin1String("cRegTrib"))) << "no regime was given";
    TNFe lido;
    d.lerDeVolta(lido);
    // A missing cRegTrib has to come back as the "none" value; any real regime here would add an
    // element to the second writing, which is compared just below.
    EXPECT_EQ(lido.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSNenhum);
    TNFeXmlWriter w2(lido);
    w2.GerarXml();
    EXPECT_EQ(grupo(xml(w2), QStringLiteral("total")), escrito);

    // A document without total leaves the model as it was.
    QString semTotal = xml(*d.w);
    semTotal.remove(grupo(semTotal, QStringLiteral("total")));
    TNFe outro;
    // The 7 is a marker: it survives only if the reader leaves the totals alone when their group
    // is absent, instead of resetting them.
    outro.Total.ICMSTot.vNF = 7;
    TNFeXmlReader r(&outro);
    r.Arquivo = semTotal.toUtf8();
    r.LerXml();
    EXPECT_EQ(outro.Total.ICMSTot.vNF, Currency(7));
}

// The totals and item taxes of real layout 4.00 documents come back as they were written.
TEST(NFeTotalFixtures, TotaisEImpostosReescritosComoOOriginal) {
    fusoPCN();
    for (const char* arquivo :
         {"nfe_layout4_com_prot.xml", "nfe_4.0.xml", "nfce.xml", "signNFe_modelo_65.xml"}) {
        SCOPED_TRACE(arquivo);
        IdaEVolta v;
        idaEVolta(arquivo, v);
        const QString& original = v.original;
        const QString& escrito = v.escrito;
        // Other writers keep optional zeros; every element written here stands as it was in the original.
        const QString totalOriginal = grupo(original, QStringLiteral("ICMSTot"));
        // Matches leaf elements only, because no other tag may stand between the opening name and
        // the same closing name. The whole match, such as <vBC>0.00</vBC>, is then searched for,
        // so name and value must both agree. The check goes one way: elements of the original that
        // were not rewritten pass unnoticed.
        const QRegularExpression elemento(QStringLiteral("<(\\w+)>[^<]*</\\1>"));
        auto it = elemento.globalMatch(grupo(escrito, QStringLiteral("ICMSTot")));
        while (it.hasNext()) {
            const QString e = it.next().captured(0);
            EXPECT_TRUE(totalOriginal.contains(e)) << e.toStdString();
        }
        const QString impostoEscrito = grupo(escrito, QStringLiteral("imposto"));
        const QString impostoOriginal = grupo(original, QStringLiteral("imposto"));
        // Unlike the totals, these tax groups must match exactly in both directions, so a group
        // that is on one side only is a failure.
        for (const char* g : {"IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ISSQN"})
            EXPECT_EQ(grupo(impostoEscrito, QLatin1String(g)).toStdString(),
                      grupo(impostoOriginal, QLatin1String(g)).toStdString())
                << g;
    }
}

// A document built only from the model, with taxes and totals, against the published schema.
TEST(NFeTotalFixtures, DocumentoDoModeloValidaNoSchema) {
    fusoPCN();
    TNFe n;
    preencher(n);
    itemTotaisEPagamento(n);

    TNFeXmlWriter w(n);
    w.GerarXml();
    QFile real(nfeFixture(QStringLiteral("nfe_layout4_com_prot.xml")));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    // Line breaks and blanks between tags are dropped so that the signature cut out below fits
    // into the compact document.
    const QString original =
        RemoverEspacosEntreTags(QString::fromUtf8(real.readAll())).remove(QLatin1Char('\r')).remove('\n');
    QString documento = xml(w);
    // The signature belongs to another document and does not match this content. It is there for
    // the structure the schema demands, and schema validation does not verify its value.
    documento.insert(documento.indexOf(QStringLiteral("</NFe>")),
                     grupo(original, QStringLiteral("Signature")));

    TDFeSSLXmlSignLibXml2 validador;
    QString erro;
    EXPECT_TRUE(
        validador.Validar(documento.toUtf8(), talvex::test::schemaPath("nfe/PL_009_V4/nfe_v4.00.xsd"), erro))
        << erro.toStdString() << "\n"
        << documento.toStdString();
}

} // namespace nfe_total_test
