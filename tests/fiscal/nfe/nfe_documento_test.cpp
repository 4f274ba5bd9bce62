// Whole documents: authorised NF-e and NFC-e read into the model and written again give back the same
// document.
#include "../dfe/fixtures.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "nfe_model_fixture.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace nfe_teste;

namespace {

QString semQuebras(const QString& xml) {
    return RemoverEspacosEntreTags(xml).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

// Every element and attribute of the document with its path, in document order. Numbers are kept as numbers,
// so that "50" and "50.0000000000" (the same unit value in the layout's decimals) are one value.
QStringList valores(const QString& xml) {
    QStringList out, caminho;
    QXmlStreamReader r(xml);
    QString texto;
    const auto valor = [](const QString& v) {
        bool numero = false;
        const double d = v.toDouble(&numero);
        const bool digitos = !v.isEmpty() && v.count(QLatin1Char('.')) <= 1 &&
                             std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit() || c == '.'; });
        // codes with leading zeros (cNF, CEP, NCM) stay text; amounts become numbers
        return numero && digitos && v.contains(QLatin1Char('.')) ? QString::number(d, 'g', 17) : v;
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            caminho << r.name().toString();
            texto.clear();
            for (const auto& a : r.attributes())
                out << caminho.join(u'/') + u'@' + a.name().toString() + u'=' + valor(a.value().toString());
        } else if (r.isCharacters()) {
            texto += r.text();
        } else if (r.isEndElement()) {
            if (!texto.isEmpty())
                out << caminho.join(u'/') + u'=' + valor(texto);
            texto.clear();
            caminho.removeLast();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

} // namespace

TEST(NFeDocumento, FixtureDocumentsThatValidateWriteBackTheSameDocument) {
    fusoPCN(); // offsets of the issuer's state, as the documents were written
    const QString xsd = talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/nfe_v4.00.xsd"));
    int comparados = 0;
    // (nfce_com_qrcode.xml is left out: its key ends in a wrong check digit, which a correct writer mends)
    for (const char* nome : {"nfe_layout4.xml", "nfe_layout4_com_prot.xml", "nfe_4.0.xml", "nfce.xml",
                             "2017signed.xml", "2017protocoled.xml", "NFe.xml"}) {
        QFile f(nfeFixture(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        QString original = grupo(semQuebras(QString::fromUtf8(f.readAll())), QStringLiteral("NFe"));
        if (!original.startsWith(QStringLiteral("<NFe xmlns")))
            original.insert(4, QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
        ASSERT_FALSE(original.isEmpty()) << nome;
        TDFeSSLXmlSignLibXml2 validador;
        QString erro;
        if (!validador.Validar(original.toUtf8(), xsd, erro))
            continue; // only documents the official schema accepts are a reference

        TNFe n;
        TNFeXmlReader r(&n);
        r.Arquivo = original.toUtf8();
        ASSERT_TRUE(r.LerXml()) << nome;
        TNFeXmlWriter w(n);
        w.GerarXml();
        const QString escrito =
            grupo(xml(w), QStringLiteral("NFe")); // the signature read is written back too
        EXPECT_TRUE(validador.Validar(escrito.toUtf8(), xsd, erro)) << nome << ": " << erro.toStdString();
        const QStringList a = valores(escrito);
        QStringList b = valores(original);
        // The writer leaves out optional amounts that are zero (0.00 of an approximate tax total, of the FCP
        // due to the destination): a zero the original carries where ours has no such element is not a loss.
        QSet<QString> caminhos;
        for (const QString& v : a)
            caminhos.insert(v.section(u'=', 0, 0));
        b.removeIf([&](const QString& v) {
            return v.endsWith(QStringLiteral("=0")) && !caminhos.contains(v.section(u'=', 0, 0));
        });
        for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QString x = a.value(i), y = b.value(i);
            if (x != y) {
                ADD_FAILURE() << nome << " at value " << i << "\n  ours: " << x.toStdString()
                              << "\n  real: " << y.toStdString();
                break;
            }
        }
        ++comparados;
    }
    EXPECT_GE(comparados, 2);
}
