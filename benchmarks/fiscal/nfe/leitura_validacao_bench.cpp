// Reading and schema validation of real NF-e documents (1 item, and the same document with 41 items), each
// beside what libxml2 alone needs for the same work in alternating blocks of the same run: the bare parse
// of the text, and a validation with a schema compiled once.

#include "alternado.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"

#include "test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

QByteArray documento(int itens) {
    QDirIterator it(talvex::test::fixturePath(QStringLiteral("nfe")), {QStringLiteral("nfe_layout4.xml")},
                    QDir::Files, QDirIterator::Subdirectories);
    QFile f(it.hasNext() ? it.next() : QString());
    f.open(QIODevice::ReadOnly);
    QString xml = QString::fromUtf8(f.readAll());
    const qsizetype inicio = xml.indexOf(QLatin1String("<det nItem=\"1\">"));
    const qsizetype fim = xml.indexOf(QLatin1String("</det>")) + 6;
    const QString det = xml.mid(inicio, fim - inicio);
    QString todos;
    for (int i = 1; i <= itens; ++i)
        todos += QString(det).replace(QLatin1String("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    xml.replace(inicio, fim - inicio, todos);
    return xml.toUtf8();
}

QString schema() {
    return talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/nfe_v4.00.xsd"));
}

constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

using talvex::bench::segundos;

// Beside libxml2 by itself: the text parsed and validated with a schema compiled once, outside the loop.
void BM_ValidarComCacheQuente(benchmark::State& state) {
    const QByteArray xml = documento(int(state.range(0)));
    TDFeSSLXmlSignLibXml2 validador;
    QString msg;
    if (!validador.Validar(xml, schema(), msg)) {
        state.SkipWithError(msg.toStdString().c_str());
        return;
    }
    const QByteArray caminho = QFile::encodeName(schema());
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    talvex::bench::Alternar(
        state,
        [&] { return segundos([&] { benchmark::DoNotOptimize(validador.Validar(xml, schema(), msg)); }); },
        [&] {
            return segundos([&] {
                xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
                xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
                benchmark::DoNotOptimize(xmlSchemaValidateDoc(v, doc));
                xmlSchemaFreeValidCtxt(v);
                xmlFreeDoc(doc);
            });
        });
    xmlSchemaFree(s);
}
BENCHMARK(BM_ValidarComCacheQuente)->Arg(1)->Arg(41)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Beside the bare parse of the same text.
void BM_LerNFe(benchmark::State& state) {
    const QByteArray xml = documento(int(state.range(0)));
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TNFe n;
                TNFeXmlReader r(&n);
                r.Arquivo = xml;
                r.LerXml();
                benchmark::DoNotOptimize(n.Det.Count());
            });
        },
        [&] {
            return segundos([&] {
                xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
                benchmark::DoNotOptimize(doc);
                xmlFreeDoc(doc);
            });
        });
}
BENCHMARK(BM_LerNFe)->Arg(1)->Arg(41)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
