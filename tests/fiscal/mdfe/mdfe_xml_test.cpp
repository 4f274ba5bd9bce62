// The MDF-e XML against its golden files: each manifest built in code writes its file byte for byte; each
// 3.00 file validates against the published schemas (the document, its mode's own schema, the processed
// envelope) and its signature verifies with xmlsec1; each file read into a new model holds every value (the
// INI form of the two models, which carries every field, is the same) and writes again byte for byte.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/mdfe_ini.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "mdfe_xml_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace mdfe_xml;

// The mode's group as a document of its own, as the mode's schema takes it.
QByteArray grupoDoModal(const QByteArray& xml) {
    const QByteArray abre = "<infModal versaoModal=\"3.00\">";
    const qsizetype de = xml.indexOf(abre) + abre.size();
    QByteArray g = xml.mid(de, xml.indexOf("</infModal>") - de);
    const qsizetype fimNome = g.indexOf('>');
    return g.insert(fimNome, " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");
}

QString ini(TMDFe& m) {
    TMDFeIniWriter w(m);
    return w.GravarIni();
}

struct Golden {
    const char* arquivo;
    void (*montar)(TMDFe&);
    const char* esquemaModal; // nullptr: layout 1.00, no schema shipped
};

const Golden goldens[] = {
    {"rodoviario_completo.xml", rodoviarioCompleto, "mdfeModalRodoviario_v3.00.xsd"},
    {"propria_nfe.xml", propriaNFe, "mdfeModalRodoviario_v3.00.xsd"},
    {"aereo.xml", aereo, "mdfeModalAereo_v3.00.xsd"},
    {"aquaviario.xml", aquaviario, "mdfeModalAquaviario_v3.00.xsd"},
    {"ferroviario.xml", ferroviario, "mdfeModalFerroviario_v3.00.xsd"},
    {"rodoviario_100.xml", rodoviario100, nullptr},
};

class MDFeGolden : public testing::TestWithParam<Golden> {};

TEST_P(MDFeGolden, EscritoIgualAoArquivoValidoEAssinado) {
    const Golden& g = GetParam();
    const QByteArray arquivo = golden(QString::fromLatin1(g.arquivo));
    ASSERT_FALSE(arquivo.isEmpty()) << g.arquivo;
    TMDFe m;
    g.montar(m);
    // The signature values are the test certificate's over this very content.
    TRUVeXmlDocument doc;
    doc.LoadFromXml(arquivo);
    const TRUVeXmlNode* raiz = doc.Root();
    const TRUVeXmlNode* mdfe =
        raiz->LocalName() == QLatin1String("mdfeProc") ? talvex::dfe::filho(raiz, "MDFe") : raiz;
    LerSignature(talvex::dfe::filho(mdfe, "Signature", QString::fromLatin1(talvex::dfe::xmldsig::Namespace)),
                 m.signature());
    TMDFeXmlWriter alertas(m);
    const QByteArray escrito = escrever(m, &alertas);
    EXPECT_EQ(escrito.toStdString(), arquivo.toStdString());
    EXPECT_TRUE(alertas.ListaDeAlertas().isEmpty()) << qPrintable(alertas.ListaDeAlertas().join('\n'));
    if (!g.esquemaModal)
        return;
    const bool processado = raiz->LocalName() == QLatin1String("mdfeProc");
    EXPECT_EQ(
        valida(arquivo, processado ? QStringLiteral("procMDFe_v3.00.xsd") : QStringLiteral("mdfe_v3.00.xsd")),
        "");
    EXPECT_EQ(valida(grupoDoModal(arquivo), QString::fromLatin1(g.esquemaModal)), "");
    EXPECT_EQ(verificaAssinatura(arquivo, "infMDFe"), QString());
}

TEST_P(MDFeGolden, LidoGuardaCadaValorEEscreveDeNovoIgual) {
    const Golden& g = GetParam();
    const QByteArray arquivo = golden(QString::fromLatin1(g.arquivo));
    TMDFe lido;
    TMDFeXmlReader r(&lido);
    r.Arquivo = arquivo;
    ASSERT_TRUE(r.LerXml());
    TMDFe montado;
    g.montar(montado);
    TMDFeXmlWriter w0(montado);
    w0.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    w0.GerarXml(); // sets Id, cMDF and cDV as the file has them
    EXPECT_EQ(ini(lido).toStdString(), ini(montado).toStdString());
    TMDFeXmlWriter alertas(lido);
    const QByteArray outra = escrever(lido, &alertas);
    EXPECT_EQ(outra.toStdString(), arquivo.toStdString());
    EXPECT_TRUE(alertas.ListaDeAlertas().isEmpty()) << qPrintable(alertas.ListaDeAlertas().join('\n'));
    if (g.esquemaModal)
        EXPECT_EQ(verificaAssinatura(outra, "infMDFe"), QString());
}

INSTANTIATE_TEST_SUITE_P(Arquivos, MDFeGolden, testing::ValuesIn(goldens),
                         [](const testing::TestParamInfo<Golden>& i) {
                             return QString::fromLatin1(i.param.arquivo).section('.', 0, 0).toStdString();
                         });

// The same manifest as a prefixed document (every element under a declared prefix) reads alike and writes
// back as it was read, prefixes included (the signature over it still holds).
TEST(MDFeLeitura, NomesComPrefixoLidosComoSemPrefixo) {
    QString texto = QString::fromUtf8(golden(QStringLiteral("aereo.xml")));
    // Prefix the MDF-e namespace's elements; the signature keeps its own default namespace.
    const qsizetype sig = texto.indexOf(QLatin1String("<Signature"));
    QString antes = texto.left(sig), depois = texto.mid(sig);
    antes.replace(QLatin1String("</"), QLatin1String("</m:"))
        .replace(QRegularExpression(QStringLiteral("<(?!/)")), QStringLiteral("<m:"));
    antes.replace(QLatin1String("xmlns=\"http://www.portalfiscal.inf.br/mdfe\""),
                  QLatin1String("xmlns:m=\"http://www.portalfiscal.inf.br/mdfe\""));
    depois.replace(QLatin1String("</MDFe>"), QLatin1String("</m:MDFe>"));
    TMDFe m;
    TMDFeXmlReader r(&m);
    r.Arquivo = (antes + depois).toUtf8();
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(m.aereo.nVoo, QStringLiteral("AB1234"));
    EXPECT_EQ(escrever(m).toStdString(), (antes + depois).toStdString());
    // Made anew from the model, it is the unprefixed golden file.
    m.lidoDeArquivo = false;
    EXPECT_EQ(escrever(m).toStdString(), golden(QStringLiteral("aereo.xml")).toStdString());
}

} // namespace
