// 10,000 fields written through the document writer and through the text generator, each beside its floor
// in alternating blocks of the same run: bare libxml2 building the same elements with the same formatted
// values and serialising the tree.
#include "alternado.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/xml/gerador.h"

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

namespace {

class BenchWriter : public TRUVeXmlWriter {
public:
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TRUVeXmlWriterOptions>();
    }
    bool GerarXml() override { return true; }
};

constexpr int kElements = 10000;
// The NF-e namespace, the document these fields stand in.
constexpr const char* kNsNFe = TALVEX_XMLNS_NFE;

using talvex::bench::segundos;

// The floor: the same elements and values (the text, four decimals, three zero-padded digits) built as a
// libxml2 tree and serialised.
double libxml2() {
    return segundos([] {
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "NFe");
        xmlSetNs(root, xmlNewNs(root, BAD_CAST kNsNFe, nullptr));
        xmlDocSetRootElement(doc, root);
        for (int i = 0; i < kElements; i += 4) {
            xmlNodePtr prod = xmlNewChild(root, nullptr, BAD_CAST "prod", nullptr);
            const QByteArray nome = QStringLiteral("Produto de teste número %1").arg(i).toUtf8();
            xmlNewTextChild(prod, nullptr, BAD_CAST "xProd", BAD_CAST nome.constData());
            const QByteArray q = QByteArray::number(i * 1.25, 'f', 4);
            xmlNewTextChild(prod, nullptr, BAD_CAST "qCom", BAD_CAST q.constData());
            const QByteArray n = QByteArray::number(i % 990 + 1).rightJustified(3, '0');
            xmlNewTextChild(prod, nullptr, BAD_CAST "nItem", BAD_CAST n.constData());
        }
        xmlChar* saida = nullptr;
        int tamanho = 0;
        xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
        benchmark::DoNotOptimize(saida);
        xmlFree(saida);
        xmlFreeDoc(doc);
    });
}

// 10,000 fields of an item list: text, decimals and integers in turn, as a writer fills them.
void BM_XmlWriter10000Elements(benchmark::State& state) {
    talvex::bench::Alternar(
        state,
        [] {
            return segundos([] {
                BenchWriter w;
                w.Document().SetRoot(w.CreateElement("NFe", kNsNFe));
                TRUVeXmlNode* root = w.Document().Root();
                for (int i = 0; i < kElements; i += 4) {
                    TRUVeXmlNode* prod = root->AppendChild(w.CreateElement("prod"));
                    prod->AppendChild(w.AddNode(TRUVeTipoCampo::tcStr, "I04", "xProd", 1, 120, 1,
                                                QStringLiteral("Produto de teste número %1").arg(i)));
                    prod->AppendChild(w.AddNode(TRUVeTipoCampo::tcDe4, "I10", "qCom", 1, 11, 1, i * 1.25));
                    prod->AppendChild(w.AddNode(TRUVeTipoCampo::tcInt, "I02", "nItem", 3, 3, 1, i % 990 + 1));
                }
                benchmark::DoNotOptimize(w.Document().Xml());
            });
        },
        libxml2);
    state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_XmlWriter10000Elements)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Gerador10000Elements(benchmark::State& state) {
    talvex::bench::Alternar(
        state,
        [] {
            return segundos([] {
                TGerador g;
                g.wGrupo(QStringLiteral("NFe xmlns=\"%1\"").arg(QLatin1String(kNsNFe)));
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
            });
        },
        libxml2);
    state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_Gerador10000Elements)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
