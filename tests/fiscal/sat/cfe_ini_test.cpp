// The CF-e's INI form: what the component writes reads back to the same document, and the forms operators
// and older programs wrote read as they mean, whatever the machine's locale.

#include "cfe_fixture.h"
#include "fiscal/sat/cfe_ini.h"
#include "platform/base/eruve_exception.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

using namespace sat_teste;

// Each layout gets two comparisons: the INI text written from the document read back, then the XML
// of both documents. The second matters because a field missing from the INI form would leave the
// two INI texts equal and show up only in the XML.
TEST(CFeIni, OQueSeEscreveSeLe) {
    for (int v : {7, 8, 9, 10}) {
        TCFe c;
        vendaRica(c, v);
        // The fiscal notes live in the list of their layout.
        (v <= 7 ? c.obsFisco : c.InfAdic.obsFisco).Clear();
        const QString ini = gerarCFeIni(c);
        TCFe lido;
        ASSERT_TRUE(lido.LoadFromIni(ini)) << v;
        // The loop stops at the shorter list, so a failure names the first differing line; the
        // size check after it catches a tail that only one text has.
        const QStringList a = gerarCFeIni(lido).split("\r\n"), b = ini.split("\r\n");
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << v << " line " << i;
        EXPECT_EQ(a.size(), b.size());
        // The signature is the device's, not part of the form.
        static const QRegularExpression assinatura(QStringLiteral("<Signature .*</Signature>"));
        // Both the complete and the input form are compared. The signature is cut from the
        // source's XML alone, so a document read from INI must produce none.
        for (bool entrada : {false, true})
            EXPECT_EQ(QString::fromUtf8(lido.GerarXML(entrada)).toStdString(),
                      QString::fromUtf8(c.GerarXML(entrada)).remove(assinatura).toStdString())
                << v << " " << entrada;
        // Two line ends in a row would mean an empty line, so the form has none between sections.
        EXPECT_FALSE(ini.contains("\r\n\r\n"));
    }
}

// One hand-written text and the check run on the document it produces. An ASSERT inside the check
// leaves only that lambda, so the loop goes on to the next case.
struct CasoIni {
    const char* nome;
    const char* texto;
    std::function<void(const TCFe&)> confere;
};

TEST(CFeIni, FormasEscritasAMao) {
    const std::vector<CasoIni> casos = {
        {"so o codigo do item", "[Produto001]\nCodigo=1\n[Produto003]\ncProd=3\n",
         [](const TCFe& c) {
             // The list ends at the first missing number: with no Produto002, Produto003 is not
             // read although it has a cProd.
             ASSERT_EQ(c.Det.Count(), 1);
             EXPECT_EQ(c.Det[0]->Prod.cProd, "1");
             EXPECT_EQ(c.Det[0]->nItem, 1);
         }},
        {"pagamento da forma antiga", "[pag001]\nvMP=10\n[Pagto001]\ncMP=03\nvPag=12,5\n",
         [](const TCFe& c) {
             // Both payment sections carry number 001, but one payment results, with the code and
             // the 12,5 of Pagto001 instead of the 10 of pag001.
             ASSERT_EQ(c.Pagto.Count(), 1);
             EXPECT_EQ(c.Pagto[0]->cMP, TCodigoMP::mpCartaodeCredito);
             EXPECT_DOUBLE_EQ(c.Pagto[0]->vMP.toDouble(), 12.5);
         }},
        {"totais do ISSQN", "[ISSQNtot]\nValorPISISSST=1,50\n[Total]\nvPIS=2.25\n",
         [](const TCFe& c) {
             // The section decides the target: vPIS under Total fills ICMSTot and must leave the
             // ISSQN total of the same name at zero.
             EXPECT_DOUBLE_EQ(c.Total.ISSQNtot.vPISST.toDouble(), 1.5);
             EXPECT_DOUBLE_EQ(c.Total.ICMSTot.vPIS.toDouble(), 2.25);
             EXPECT_DOUBLE_EQ(c.Total.ISSQNtot.vPIS.toDouble(), 0);
         }},
        {"data e hora", "[Identificacao]\ndhEmi=02/05/2024 14:30:05\n",
         [](const TCFe& c) {
             EXPECT_EQ(c.ide.dEmi(), QDate(2024, 5, 2));
             EXPECT_EQ(c.ide.hEmi(), QTime(14, 30, 5));
         }},
        {"data e hora separadas", "[Identificacao]\ndEmi=02/05/2024\nhEmi=09:15:00\n",
         [](const TCFe& c) {
             EXPECT_EQ(c.ide.dEmi(), QDate(2024, 5, 2));
             EXPECT_EQ(c.ide.hEmi(), QTime(9, 15));
         }},
        {"milhares e virgula", "[Produto001]\ncProd=1\nvUnCom=1.234,56\nqCom=2.5\n[Total]\nvCFe=1234.56\n",
         [](const TCFe& c) {
             // With both signs present the point groups thousands, so 1.234,56 is 1234.56; a point
             // alone is the decimal sign, so 2.5 stays 2.5.
             EXPECT_DOUBLE_EQ(c.Det[0]->Prod.vUnCom, 1234.56);
             EXPECT_DOUBLE_EQ(c.Det[0]->Prod.qCom, 2.5);
             EXPECT_DOUBLE_EQ(c.Total.vCFe.toDouble(), 1234.56);
         }},
        {"ISSQN sem incentivo", "[Produto001]\ncProd=1\n[ISSQN001]\nvBC=10\n",
         [](const TCFe& c) {
             // The ISSQN section has no incentive key, and the absent value reads as iiNao.
             EXPECT_EQ(c.Det[0]->Imposto.ISSQN.indIncFisc, TindIncentivo::iiNao);
             EXPECT_DOUBLE_EQ(c.Det[0]->Imposto.ISSQN.vBC.toDouble(), 10);
         }},
        {"versao antiga",
         "[infCFe]\nversao=0.08\n[Emitente]\nUF=MG\nRazao=Loja\n[ObsFisco001]\nCampo=a\nTexto=b\n",
         [](const TCFe& c) {
             // The versao key fills versaoDadosEnt and leaves versao at zero. At 0.08 the fiscal
             // note goes to the document's own list, not to InfAdic.
             EXPECT_DOUBLE_EQ(c.infCFe.versaoDadosEnt.toDouble(), 0.08);
             EXPECT_DOUBLE_EQ(c.infCFe.versao.toDouble(), 0);
             EXPECT_EQ(c.ide.cUF, 31);
             EXPECT_EQ(c.Emit.xNome, "Loja");
             ASSERT_EQ(c.obsFisco.Count(), 1);
             EXPECT_EQ(c.obsFisco[0]->xTexto, "b");
         }},
        {"lei 12741 onde o total a punha", "[Total]\nvTotTrib=3,21\n",
         [](const TCFe& c) { EXPECT_DOUBLE_EQ(c.Total.vCFeLei12741.toDouble(), 3.21); }},
    };
    // pt_BR writes decimals with a comma and C with a point, so a conversion that followed the
    // default locale would fail in one of the passes.
    for (const char* locale : {"pt_BR", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const CasoIni& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + " / " + locale);
            // A fresh document per case is required, since reading adds to the lists already
            // there.
            TCFe c;
            ASSERT_TRUE(c.LoadFromIni(QString::fromUtf8(caso.texto)));
            caso.confere(c);
        }
    }
    // The default locale is shared by the whole process, so it is set back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
    // A text that kept the byte-order mark of the file it came from keeps its first section.
    TCFe c;
    ASSERT_TRUE(c.LoadFromIni(QChar(0xFEFF) + QStringLiteral("[Emitente]\nUF=MG\nRazao=Loja\n")));
    EXPECT_EQ(c.Emit.xNome, "Loja");
}

TEST(CFeIni, LerDuasVezesSomaEErroLimpa) {
    const QString ini = QStringLiteral("[Produto001]\ncProd=1\n[pag001]\ncMP=01\nvMP=5\n");
    TCFe c;
    ASSERT_TRUE(c.LoadFromIni(ini));
    ASSERT_TRUE(c.LoadFromIni(ini));
    EXPECT_EQ(c.Det.Count(), 2);
    EXPECT_EQ(c.Pagto.Count(), 2);

    // A value that cannot be read clears the document.
    EXPECT_FALSE(c.LoadFromIni(QStringLiteral("[Identificacao]\ndhEmi=31/02/2024 10:00:00\n")));
    EXPECT_EQ(c.Det.Count(), 0);
    try {
        c.LoadFromIni(QStringLiteral("nem ini <nem> arquivo"));
        FAIL();
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), "String INI informada não é válida.");
    }
    // A path with no file behind it throws too, unlike the unreadable value above.
    EXPECT_THROW(c.LoadFromIni(QStringLiteral("/nao/existe.ini")), ERUVeException);
}

} // namespace
