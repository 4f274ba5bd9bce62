#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/xml_writer.h"

#include <benchmark/benchmark.h>

namespace {

class BenchWriter : public TRUVeXmlWriter {
public:
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TRUVeXmlWriterOptions>();
    }
    bool GerarXml() override { return true; }
};

constexpr int kElements = 10000;

// 10,000 fields of an item list: text, decimals and integers in turn, as a writer fills them.
void BM_XmlWriter10000Elements(benchmark::State& state) {
    for (auto _ : state) {
        BenchWriter w;
        w.Document().SetRoot(w.CreateElement("NFe", "http://www.portalfiscal.inf.br/nfe"));
        TRUVeXmlNode* root = w.Document().Root();
        for (int i = 0; i < kElements; i += 4) {
            TRUVeXmlNode* prod = root->AppendChild(w.CreateElement("prod"));
            prod->AppendChild(w.AddNode(TRUVeTipoCampo::tcStr, "I04", "xProd", 1, 120, 1,
                                        QStringLiteral("Produto de teste número %1").arg(i)));
            prod->AppendChild(w.AddNode(TRUVeTipoCampo::tcDe4, "I10", "qCom", 1, 11, 1, i * 1.25));
            prod->AppendChild(w.AddNode(TRUVeTipoCampo::tcInt, "I02", "nItem", 3, 3, 1, i % 990 + 1));
        }
        benchmark::DoNotOptimize(w.Document().Xml());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_XmlWriter10000Elements)->Unit(benchmark::kMillisecond);

void BM_Gerador10000Elements(benchmark::State& state) {
    for (auto _ : state) {
        TGerador g;
        g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
        for (int i = 0; i < kElements; i += 4) {
            g.wGrupo("prod");
            g.wCampo(TRUVeTipoCampo::tcStr, "I04", "xProd", 1, 120, 1,
                     QStringLiteral("Produto de teste número %1").arg(i));
            g.wCampo(TRUVeTipoCampo::tcDe4, "I10", "qCom", 1, 11, 1, i * 1.25);
            g.wCampo(TRUVeTipoCampo::tcInt, "I02", "nItem", 3, 3, 1, i % 990 + 1);
            g.wGrupo("/prod");
        }
        g.wGrupo("/NFe");
        benchmark::DoNotOptimize(g.ArquivoFormatoXML);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_Gerador10000Elements)->Unit(benchmark::kMillisecond);

} // namespace
