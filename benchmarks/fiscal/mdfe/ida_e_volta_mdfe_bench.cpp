// A manifest of one's own cargo carrying 10,000 NF-e keys, written by the MDF-e writer and read back by its
// reader, each beside what libxml2 alone needs for the same document in the same run: serialising the parsed
// tree, and parsing the text.

#include "fiscal/mdfe/mdfe_reader.h"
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

void BM_EscreverMDFe10000Chaves(benchmark::State& state) {
    RUVeMDFe::TMDFe m;
    montar(m);
    qsizetype tamanho = 0;
    for (auto _ : state) {
        const QByteArray x = mdfe_xml::escrever(m);
        tamanho = x.size();
        benchmark::DoNotOptimize(x.constData());
    }
    state.counters["bytes"] = double(tamanho);
    state.SetItemsProcessed(int64_t(state.iterations()) * kChaves);
}
BENCHMARK(BM_EscreverMDFe10000Chaves)->Unit(benchmark::kMillisecond);

// The writer's floor: the same document, already a libxml2 tree, turned into text.
void BM_LibXml2SerializarMDFe10000Chaves(benchmark::State& state) {
    const QByteArray xml = documento();
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
    for (auto _ : state) {
        xmlChar* texto = nullptr;
        int n = 0;
        xmlDocDumpMemory(doc, &texto, &n);
        benchmark::DoNotOptimize(texto);
        xmlFree(texto);
    }
    xmlFreeDoc(doc);
    state.SetItemsProcessed(int64_t(state.iterations()) * kChaves);
}
BENCHMARK(BM_LibXml2SerializarMDFe10000Chaves)->Unit(benchmark::kMillisecond);

void BM_LerMDFe10000Chaves(benchmark::State& state) {
    const QByteArray xml = documento();
    for (auto _ : state) {
        RUVeMDFe::TMDFe m;
        TMDFeXmlReader r(&m);
        r.Arquivo = xml;
        r.LerXml();
        if (m.infDoc.infMunDescarga[0]->infNFe.Count() != kChaves) {
            state.SkipWithError("keys lost on reading");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kChaves);
}
BENCHMARK(BM_LerMDFe10000Chaves)->Unit(benchmark::kMillisecond);

// The reader's floor: the bare parse of the same text.
void BM_LibXml2ParseMDFe10000Chaves(benchmark::State& state) {
    const QByteArray xml = documento();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kChaves);
}
BENCHMARK(BM_LibXml2ParseMDFe10000Chaves)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
