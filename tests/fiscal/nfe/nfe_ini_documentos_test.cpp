// Whole documents through the INI form: a text written by hand from the form's tables is what the writer
// writes, byte for byte; the real documents of the fixtures go XML -> model -> INI -> model -> XML with the
// groups the form carries unchanged, and INI -> model -> INI identical; the text is the same whatever the
// process locale.

#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_proc.h"
#include "ida_e_volta.h"
#include "nfe_ini_fixture.h"

#include <QFile>
#include <clocale>
#include <gtest/gtest.h>

using namespace nfe_ini_teste;
using namespace RUVeNFeConversao;

namespace nfe_ini_documentos {

QString textoCompleto() {
    QFile f(nfeFixture(QStringLiteral("nfe_completa.ini")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

TEST(NFeIniDocumentos, HandWrittenTextIsTheWritersOutput) {
    const QString mao = textoCompleto();
    TNFe n;
    ler(n, mao);
    EXPECT_TRUE(n.infNFe.ID.isEmpty()); // the key comes with the XML the caller makes next
    n.infNFe.ID = QStringLiteral("NFe") + kChave;
    // A few values as the tables say they read.
    EXPECT_EQ(n.Ide.dEmi, QDateTime(QDate(2017, 3, 10), QTime(14, 30)));
    EXPECT_EQ(n.Ide.dPrevEntrega, QDate(2017, 3, 15));
    EXPECT_FALSE(n.Ide.dhCont.isValid());
    EXPECT_EQ(n.Ide.cUF, 35);
    EXPECT_DOUBLE_EQ(n.Ide.gCompraGov.pRedutor, 10.5);
    EXPECT_EQ(n.Ide.NFref.Count(), 5);
    EXPECT_EQ(n.Ide.gPagAntecipado.Count(), 2);
    EXPECT_EQ(n.Emit.xFant, QStringLiteral("FIMATEC \\x41"));
    EXPECT_EQ(n.Emit.EnderEmit.xMun, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(n.Avulsa.vDAR, Currency(12.34));
    EXPECT_DOUBLE_EQ(n.Total.vNFTot, 101.00001);
    EXPECT_EQ(n.Total.ICMSTot.vCOFINS, Currency(7.6));
    EXPECT_EQ(n.autXML.Count(), 2);
    ASSERT_EQ(n.Det.Count(), 2);
    const TDetCollectionItem &comb = *n.Det[0], &imp = *n.Det[1];
    EXPECT_EQ(comb.Prod.comb.cProdANP, 320102001);
    EXPECT_EQ(comb.Prod.comb.origComb.Count(), 1);
    EXPECT_DOUBLE_EQ(comb.Prod.vUnTrib, 5.899);
    EXPECT_EQ(comb.Imposto.ICMS.CST, TCSTIcms::cst61);
    EXPECT_DOUBLE_EQ(comb.Imposto.IBSCBS.gIBSCBSMono.gMonoPadrao.adRemCBS, 0.6);
    ASSERT_EQ(imp.Prod.DI.Count(), 1);
    EXPECT_EQ(imp.Prod.DI[0]->adi.Count(), 2);
    EXPECT_EQ(imp.Prod.DI[0]->adi[1]->vDescDI, Currency(1.5));
    EXPECT_EQ(imp.Imposto.ICMS.CST, TCSTIcms::cstPart10); // the partilha stays one
    EXPECT_EQ(imp.Imposto.ICMS.UFST, QStringLiteral("RJ"));
    EXPECT_EQ(imp.Imposto.IBSCBS.gCredPresOper.cCredPres, TcCredPres::cp01);
    EXPECT_EQ(n.Transp.Vol.Count(), 2);
    EXPECT_EQ(n.Transp.Vol[0]->Lacres.Count(), 2);
    EXPECT_EQ(n.Transp.Vol[1]->pesoB, Currency(325.75));
    EXPECT_EQ(n.Cobr.Dup.Count(), 2);
    ASSERT_EQ(n.pag.Count(), 2);
    EXPECT_EQ(n.pag[0]->tBand, TDFeBandeiraCartao::bcVisa);
    EXPECT_EQ(n.pag[0]->indPag, TDFeIndicadorPagamento::ipPrazo);
    EXPECT_EQ(n.pag.vTroco, Currency(16.09));
    EXPECT_EQ(n.InfAdic.obsFisco.Count(), 2);
    EXPECT_EQ(n.exporta.UFSaidaPais, QStringLiteral("SP")); // a 4.00 export, no UFembarq
    EXPECT_DOUBLE_EQ(n.cana.qTotGer, 4500.25);
    EXPECT_EQ(n.cana.fordia.Count(), 2);
    EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgGTA);
    EXPECT_TRUE(n.procNFe().nProt.isEmpty()); // written, never read

    // The protocol is the document's own; the reader leaves it to the XML.
    TProcNFe& p = n.procNFe();
    p.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL_009_V4");
    p.chNFe = kChave;
    p.dhRecbto = QDateTime(QDate(2017, 3, 10), QTime(14, 31, 5));
    p.nProt = QStringLiteral("135170000000001");
    p.digVal = QStringLiteral("kJ2gRBtZP1nHFK4yhH4XmBgn6cA=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    const QString escrito = TNFeIniWriter(n).GravarIni();
    EXPECT_EQ(escrito, mao);
    if (escrito != mao) {
        const QStringList a = escrito.split(QStringLiteral("\r\n")), b = mao.split(QStringLiteral("\r\n"));
        for (int i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a.value(i).toStdString() << " | "
                              << b.value(i).toStdString();
                break;
            }
    }
    TNFe volta;
    ler(volta, escrito);
    volta.infNFe.ID = n.infNFe.ID;
    volta.procNFe().Assign(p);
    EXPECT_EQ(TNFeIniWriter(volta).GravarIni(), mao);
}

TEST(NFeIniDocumentos, RealDocumentsTravelThroughTheForm) {
    nfe_teste::fusoPCN();
    for (const char* arquivo : nfe_teste::documentosReais) {
        SCOPED_TRACE(arquivo);
        const QString original = nfe_teste::semEspacos(QString::fromUtf8(nfe_teste::fixture(arquivo)));
        TNFe a;
        nfe_teste::ler(a, original.toUtf8());
        // Published samples whose key has a wrong check digit or issuer CNPJ: the form refuses them.
        static const QStringList chaveErrada{"nfce_com_qrcode.xml", "nfe_4.0.xml", "signNFe_modelo_65.xml"};
        if (chaveErrada.contains(QLatin1String(arquivo))) {
            EXPECT_THROW(TNFeIniWriter(a).GravarIni(), ERUVeNFeException);
            continue;
        }
        const QString ini = TNFeIniWriter(a).GravarIni();
        TNFe b;
        TNFeIniReader r(b);
        r.LerIni(ini);
        // The key and the protocol come with the XML, the one the caller makes next, the other never read.
        b.infNFe.ID = a.infNFe.ID;
        b.procNFe().Assign(a.procNFe());
        EXPECT_EQ(TNFeIniWriter(b).GravarIni(), ini);

        // This document's key disagrees with its own identification (tpEmis 7, the key 1) and its recipient
        // carries issuer elements: a new XML of it cannot give the old one back.
        if (QLatin1String(arquivo) == QLatin1String("nfce.xml"))
            continue;
        TNFe c;
        TNFeIniReader(c).LerIni(ini);
        TNFeXmlWriter w(c);
        w.Opcoes().RetirarAcentos = false;
        w.GerarXml();
        EXPECT_EQ(c.infNFe.ID, a.infNFe.ID); // the new XML makes the same key
        nfe_teste::conferirFolhasLevadas(original, nfe_teste::xml(w));
    }
}

// Run once as it comes and once by the suite registered with a decimal-comma locale: the same bytes.
TEST(NFeIniDocumentos, SameTextWhateverTheLocale) {
    if (qEnvironmentVariableIsSet("TALVEX_LOCALE_VIRGULA")) {
        std::setlocale(LC_ALL, "");
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the comma locale is not in effect";
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    const QString mao = textoCompleto();
    TNFe n;
    ler(n, mao);
    n.infNFe.ID = QStringLiteral("NFe") + kChave;
    EXPECT_EQ(n.Total.ICMSTot.vPIS, Currency(1.65));
    EXPECT_DOUBLE_EQ(n.Ide.gCompraGov.pRedutor, 10.5);
    const QString escrito = TNFeIniWriter(n).GravarIni();
    EXPECT_EQ(escrito, mao.left(mao.indexOf(QStringLiteral("[procNFe]"))));
    QLocale::setDefault(QLocale::c());
}

} // namespace nfe_ini_documentos
