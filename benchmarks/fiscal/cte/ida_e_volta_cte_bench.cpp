// A CT-e read from its text into the model and written back to text (a normal CT-e by road carrying 1 NF-e,
// and the same document carrying 50), beside libxml2's own parse and serialisation of the same bytes in
// alternating blocks of the same run: the floor any reader and writer over libxml2 stands on. The same for a
// read text the writer would give otherwise (two blanks it folds), where the write-back tells the writer's
// rules from the user's changes: the model, unchanged since reading, is compared with the groups the reader
// kept, and the tree being written stands as the model as read.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "platform/xml/xml_document.h"
#include "tests/fiscal/cte/cte_xml_teste.h"

#include "alternado.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

using talvex::bench::segundos;
using namespace RUVeCTe;

// The tests' normal CT-e with `notas` NF-e keys carried, as the writer writes it.
QByteArray cteComNotas(int notas) {
    TCTe c;
    cte_teste::preencherNormal(c);
    auto& lista = *c.infCTeNorm->infDoc->infNFe;
    for (int i = lista.Count(); i < notas; ++i)
        lista.New()->chave =
            QStringLiteral("352604114447770001615500100%1").arg(1000000 + i, 17, 10, QLatin1Char('0'));
    TCTeXmlWriter w(c);
    w.GerarXml();
    return w.Document().Xml();
}

// The floor: libxml2 parses the same bytes with the options the model uses and serialises the tree again.
double libxml2Cte(const QByteArray& xml) {
    constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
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

// The program: the text read into a new model and the model written back to text.
double lerEEscrever(const QByteArray& xml) {
    return segundos([&] {
        TCTe cte;
        TCTeXmlReader r(&cte);
        r.Arquivo = xml;
        r.LerXml();
        TCTeXmlWriter w(cte);
        w.GerarXml();
        benchmark::DoNotOptimize(w.Document().Xml());
    });
}

void BM_CTeLerEEscrever(benchmark::State& state) {
    const QByteArray xml = cteComNotas(int(state.range(0)));
    if (xml.isEmpty()) {
        state.SkipWithError("the test CT-e could not be written");
        return;
    }
    talvex::bench::Alternar(
        state, [&] { return lerEEscrever(xml); }, [&] { return libxml2Cte(xml); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_CTeLerEEscrever)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_CTeLerEEscreverDiferente(benchmark::State& state) {
    QByteArray xml = cteComNotas(int(state.range(0)));
    const QByteArray natOp = "<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>";
    if (!xml.contains(natOp)) {
        state.SkipWithError("the test CT-e has no natOp to change");
        return;
    }
    xml.replace(natOp, "<natOp>PRESTACAO  DE SERVICO DE TRANSPORTE</natOp>");
    talvex::bench::Alternar(
        state, [&] { return lerEEscrever(xml); }, [&] { return libxml2Cte(xml); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_CTeLerEEscreverDiferente)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
