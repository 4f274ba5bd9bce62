// Documents issued by other programs carry forms this program would not write itself but the schema allows:
// read and written back, they keep them.

#include "ida_e_volta.h"
#include "platform/base/convert_error.h"

#include <gtest/gtest.h>

namespace {

QString comTroca(const QString& de, const QString& para, int ocorrencia = 0) {
    QString xml = nfe_teste::semEspacos(QString::fromUtf8(nfe_teste::fixture("nfe_layout4.xml")));
    qsizetype i = -1;
    for (int n = 0; n <= ocorrencia; ++n)
        i = xml.indexOf(de, i + 1);
    EXPECT_GE(i, 0) << qPrintable(de);
    return xml.replace(i, de.size(), para);
}

QString lidoEEscrito(const QString& xml, TNFe& nfe) {
    nfe_teste::ler(nfe, xml.toUtf8());
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    return nfe_teste::xml(w);
}

TEST(NFeDeFora, CodigosComZerosAEsquerdaVoltamComOsMesmosDigitos) {
    // The destination's country code (the second cPais of the document) with the leading zero the schema
    // allows.
    TNFe nfe;
    const QString escrito = lidoEEscrito(
        comTroca(QStringLiteral("<cPais>1058</cPais>"), QStringLiteral("<cPais>0230</cPais>"), 1), nfe);
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 230);
    EXPECT_TRUE(
        nfe_teste::grupo(escrito, QStringLiteral("enderDest")).contains(QLatin1String("<cPais>0230</cPais>")))
        << qPrintable(nfe_teste::grupo(escrito, QStringLiteral("enderDest")));
    // The issuer's code, untouched, keeps its own digits.
    EXPECT_TRUE(nfe_teste::grupo(escrito, QStringLiteral("enderEmit"))
                    .contains(QLatin1String("<cPais>1058</cPais>")));
}

TEST(NFeDeFora, NumeroDoItemFicaComoODocumentoDeu) {
    TNFe nfe;
    const QString escrito =
        lidoEEscrito(comTroca(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"7\"")), nfe);
    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det[0]->Prod.nItem, 7);
    EXPECT_TRUE(escrito.contains(QLatin1String("<det nItem=\"7\">"))) << qPrintable(escrito.left(2000));
}

TEST(NFeDeFora, NumeroDeItemQueNaoEUmNumeroERecusadoPeloNome) {
    for (const char* numero : {"x1", "0", "-3"}) {
        SCOPED_TRACE(numero);
        TNFe nfe;
        try {
            nfe_teste::ler(nfe, comTroca(QStringLiteral("nItem=\"1\""),
                                         QStringLiteral("nItem=\"%1\"").arg(QLatin1String(numero)))
                                    .toUtf8());
            ADD_FAILURE() << "read without complaint";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("nItem"))) << e.what();
        }
    }
}

} // namespace
