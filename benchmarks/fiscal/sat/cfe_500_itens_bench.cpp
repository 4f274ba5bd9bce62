// A sale CF-e of 500 items (the most a CF-e takes) read from its text into the model and written from the
// model as the complete signed document, each beside its floor in alternating blocks of the same run:
// libxml2's own parse of the same bytes (for the read) and serialisation of the same document tree (for the
// write).

#include "alternado.h"
#include "fiscal/sat/cfe_model.h"

#include "test_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The device's 0.10 sale of the fixtures with its five items (goods, motor fuel, a service) repeated in turn
// up to `itens`, numbered 1..n; empty when the fixture is not where it should be.
QByteArray vendaComItens(int itens) {
    QFile f(talvex::test::fixturePath(QStringLiteral("sat/cfe_0010.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QString xml = QString::fromUtf8(f.readAll());
    const qsizetype inicio = xml.indexOf(QLatin1String("<det nItem=\"1\">"));
    const qsizetype fim = xml.lastIndexOf(QLatin1String("</det>")) + 6;
    if (inicio < 0 || fim < inicio)
        return QByteArray();
    QStringList modelos = xml.mid(inicio, fim - inicio).split(QLatin1String("</det>"), Qt::SkipEmptyParts);
    QString todos;
    for (int i = 0; i < itens; ++i) {
        QString det = modelos[i % modelos.size()];
        det.replace(QRegularExpression(QStringLiteral("^<det nItem=\"\\d+\">")),
                    QStringLiteral("<det nItem=\"%1\">").arg(i + 1));
        todos += det + QLatin1String("</det>");
    }
    return (xml.left(inicio) + todos + xml.mid(fim)).toUtf8();
}

using talvex::bench::segundos;

// The text, or an error on the state when the fixture is missing or the document does not hold the items.
QByteArray textoDaVenda(benchmark::State& state) {
    const QByteArray xml = vendaComItens(int(state.range(0)));
    talvex::sat::TCFe c;
    if (!xml.isEmpty())
        c.SetXMLString(xml);
    if (xml.isEmpty() || c.Det.Count() != state.range(0)) {
        state.SkipWithError("fixture sat/cfe_0010.xml not found or not read item by item");
        return QByteArray();
    }
    return xml;
}

// The floor of the read: libxml2 parses the same bytes with the options the model uses into its tree.
void BM_CFeLer(benchmark::State& state) {
    const QByteArray xml = textoDaVenda(state);
    if (xml.isEmpty())
        return;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                talvex::sat::TCFe c;
                c.SetXMLString(xml);
                benchmark::DoNotOptimize(c.Det.Count());
            });
        },
        [&] {
            return segundos([&] {
                xmlDocPtr doc =
                    xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, parseOptions);
                benchmark::DoNotOptimize(doc);
                xmlFreeDoc(doc);
            });
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_CFeLer)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor of the write: libxml2 serialises the tree of the same document, parsed once before the loop.
void BM_CFeEscrever(benchmark::State& state) {
    const QByteArray xml = textoDaVenda(state);
    if (xml.isEmpty())
        return;
    talvex::sat::TCFe c;
    c.SetXMLString(xml);
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, parseOptions);
    int64_t bytes = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                const QByteArray saida = c.GerarXML(false);
                bytes += saida.size();
                benchmark::DoNotOptimize(saida.constData());
            });
        },
        [&] {
            return segundos([&] {
                xmlChar* saida = nullptr;
                int tamanho = 0;
                xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
                benchmark::DoNotOptimize(saida);
                xmlFree(saida);
            });
        });
    xmlFreeDoc(doc);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_CFeEscrever)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
