#include "fiscal/dfe/xml_document.h"
#include "test_paths.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QFile>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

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
                         "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>";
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

void BM_ParseAndSave1MB(benchmark::State& state) {
    const QByteArray& xml = fiscalXml1MB();
    for (auto _ : state) {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(xml);
        benchmark::DoNotOptimize(doc.Xml());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_ParseAndSave1MB)->Unit(benchmark::kMillisecond);

void BM_Parse1MB(benchmark::State& state) {
    const QByteArray& xml = fiscalXml1MB();
    for (auto _ : state) {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(xml);
        benchmark::DoNotOptimize(doc.Root());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_Parse1MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
