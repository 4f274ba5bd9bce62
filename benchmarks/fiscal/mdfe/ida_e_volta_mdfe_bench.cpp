// A manifest of one's own cargo carrying 10,000 NF-e keys, written by the MDF-e writer and read back by its
// reader, each beside what libxml2 alone needs for the same document in alternating blocks of the same run:
// serialising the parsed tree, and parsing the text. And a manifest read from its text into the model and
// written back to text (a small one of one's own cargo with 2 NF-e, and the same carrying 10,000), beside
// libxml2's own parse and serialisation of the same bytes.

#include "alternado.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "tests/fiscal/mdfe/mdfe_xml_fixture.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

constexpr int kChaves = 10000;
constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void montar(RUVeMDFe::TMDFe& m) {
    mdfe_xml::propriaNFe(m);
    RUVeMDFe::TinfMunDescargaCollectionItem* d = m.infDoc.infMunDescarga[0];
    d->infNFe.Clear();
    for (int i = 1; i <= kChaves; ++i)
        d->infNFe.New()->chNFe = mdfe_xml::chave(55, 100000 + i);
    m.tot.qNFe = kChaves;
}

QByteArray documento() {
    RUVeMDFe::TMDFe m;
    montar(m);
    return mdfe_xml::escrever(m);
}

using talvex::bench::segundos;

// The writer's floor: the same document, already a libxml2 tree, turned into text.
void BM_EscreverMDFe10000Chaves(benchmark::State& state) {
    RUVeMDFe::TMDFe m;
    montar(m);
    const QByteArray xml = documento();
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
    qsizetype tamanho = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                const QByteArray x = mdfe_xml::escrever(m);
                tamanho = x.size();
                benchmark::DoNotOptimize(x.constData());
            });
        },
        [&] {
            return segundos([&] {
                xmlChar* texto = nullptr;
                int n = 0;
                xmlDocDumpMemory(doc, &texto, &n);
                benchmark::DoNotOptimize(texto);
                xmlFree(texto);
            });
        });
    xmlFreeDoc(doc);
    state.counters["bytes"] = double(tamanho);
    state.SetItemsProcessed(int64_t(state.iterations()) * kChaves);
}
BENCHMARK(BM_EscreverMDFe10000Chaves)->Unit(benchmark::kMillisecond)->UseManualTime();

// The reader's floor: the bare parse of the same text.
void BM_LerMDFe10000Chaves(benchmark::State& state) {
    const QByteArray xml = documento();
    bool perdidas = false;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                RUVeMDFe::TMDFe m;
                TMDFeXmlReader r(&m);
                r.Arquivo = xml;
                r.LerXml();
                perdidas = perdidas || m.infDoc.infMunDescarga[0]->infNFe.Count() != kChaves;
            });
        },
        [&] {
            return segundos([&] {
                xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
                benchmark::DoNotOptimize(doc);
                xmlFreeDoc(doc);
            });
        });
    if (perdidas)
        state.SkipWithError("keys lost on reading");
    state.SetItemsProcessed(int64_t(state.iterations()) * kChaves);
}
BENCHMARK(BM_LerMDFe10000Chaves)->Unit(benchmark::kMillisecond)->UseManualTime();

// The text of the small manifest (0) or of the one with 10,000 keys (1), as the writer writes it.
QByteArray manifesto(int grande) {
    RUVeMDFe::TMDFe m;
    if (grande)
        montar(m);
    else
        mdfe_xml::propriaNFe(m);
    return mdfe_xml::escrever(m);
}

// The floor: libxml2 parses the same bytes with the options the model uses and serialises the tree again.
double libxml2Mdfe(const QByteArray& xml) {
    return segundos([&] {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
        xmlChar* saida = nullptr;
        int tamanho = 0;
        xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
        benchmark::DoNotOptimize(saida);
        xmlFree(saida);
        xmlFreeDoc(doc);
    });
}

// The program: the text read into a new model and the model written back to text, as the component's
// writer is set up.
double lerEEscreverMdfe(const QByteArray& xml) {
    return segundos([&] {
        RUVeMDFe::TMDFe m;
        TMDFeXmlReader r(&m);
        r.Arquivo = xml;
        r.LerXml();
        const QByteArray x = mdfe_xml::escrever(m);
        benchmark::DoNotOptimize(x.constData());
    });
}

void BM_MDFeLerEEscrever(benchmark::State& state) {
    const QByteArray xml = manifesto(int(state.range(0)));
    if (xml.isEmpty()) {
        state.SkipWithError("the test MDF-e could not be written");
        return;
    }
    talvex::bench::Alternar(
        state, [&] { return lerEEscreverMdfe(xml); }, [&] { return libxml2Mdfe(xml); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_MDFeLerEEscrever)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
BENCHMARK_MAIN();
