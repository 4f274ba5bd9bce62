// About 1 MB of real NF-e read into the document (and written back), beside libxml2's own parse (and
// serialisation) of the same bytes in alternating blocks of the same run.
#include "alternado.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QFile>
#include <QStandardPaths>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// About 1 MB of real NF-e: the NFe element of a fixture repeated inside one batch element.
const QByteArray& fiscalXml1MB() {
    static const QByteArray xml = [] {
        QFile f(nfeFixture("nfe_layout4_com_prot.xml"));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray src = f.readAll();
        const qsizetype a = src.indexOf("<NFe>"), b = src.indexOf("</NFe>") + 6;
        const QByteArray nfe = src.mid(a, b - a);
        QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<enviNFe "
                         "xmlns=\"" TALVEX_XMLNS_NFE "\" versao=\"4.00\"><idLote>1</idLote>";
        while (out.size() < 1024 * 1024)
            out += nfe;
        out += "</enviNFe>\n";
        // The same bytes for a comparison with xmllint --noout.
        QFile dump(qEnvironmentVariable("TMPDIR", "/tmp") + "/talvex-fiscal-1mb.xml");
        if (dump.open(QIODevice::WriteOnly))
            dump.write(out);
        return out;
    }();
    return xml;
}

using talvex::bench::segundos;

constexpr int kOpcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// libxml2 alone: the same bytes parsed and, when `salvar`, serialised again.
double libxml2(const QByteArray& xml, bool salvar) {
    return segundos([&] {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, kOpcoes);
        if (salvar) {
            xmlChar* saida = nullptr;
            int tamanho = 0;
            xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
            benchmark::DoNotOptimize(saida);
            xmlFree(saida);
        }
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    });
}

void BM_ParseAndSave1MB(benchmark::State& state) {
    const QByteArray& xml = fiscalXml1MB();
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TRUVeXmlDocument doc;
                doc.LoadFromXml(xml);
                benchmark::DoNotOptimize(doc.Xml());
            });
        },
        [&] { return libxml2(xml, true); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_ParseAndSave1MB)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Parse1MB(benchmark::State& state) {
    const QByteArray& xml = fiscalXml1MB();
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TRUVeXmlDocument doc;
                doc.LoadFromXml(xml);
                benchmark::DoNotOptimize(doc.Root());
            });
        },
        [&] { return libxml2(xml, false); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_Parse1MB)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
