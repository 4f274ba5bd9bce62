// An NF-e read from its text into the model and written back to text (1 item, and the same document with 41
// items), beside libxml2's own parse and serialisation of the same bytes in alternating blocks of the same
// run: the floor any reader and writer over libxml2 stands on.

#include "alternado.h"
#include "fiscal/nfe/nfe_fidelidade.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/xml_document.h"

#include "test_paths.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The real document of the fixtures with its item repeated, numbered 1..n.
QByteArray documentoComItens(int itens) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfe/nfe_layout4.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QString xml = QString::fromUtf8(f.readAll());
    const qsizetype inicio = xml.indexOf(QLatin1String("<det nItem=\"1\">"));
    const qsizetype fim = xml.indexOf(QLatin1String("</det>")) + 6;
    if (inicio < 0 || fim < 6)
        return QByteArray();
    const QString det = xml.mid(inicio, fim - inicio);
    QString todos;
    for (int i = 1; i <= itens; ++i)
        todos += QString(det).replace(QLatin1String("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    xml.replace(inicio, fim - inicio, todos);
    return xml.toUtf8();
}

using talvex::bench::segundos;

// The floor: libxml2 parses the same bytes with the options the model uses and serialises the tree again.
double libxml2(const QByteArray& xml) {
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

void BM_NFeLerEEscrever(benchmark::State& state) {
    const QByteArray xml = documentoComItens(int(state.range(0)));
    if (xml.isEmpty()) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TNFe nfe;
                TNFeXmlReader r(&nfe);
                r.Arquivo = xml;
                r.LerXml();
                TNFeXmlWriter w(nfe);
                w.GerarXml();
                benchmark::DoNotOptimize(w.Document().Xml());
            });
        },
        [&] { return libxml2(xml); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_NFeLerEEscrever)->Arg(1)->Arg(41)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The former write-back of a read document, for comparison in the same run: the written tree went out as
// text, was mended against the read text in a document of its own and parsed back into the model's tree.
void BM_NFeLerEEscreverPorTexto(benchmark::State& state) {
    const QByteArray xml = documentoComItens(int(state.range(0)));
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TNFe nfe;
                TNFeXmlReader r(&nfe);
                r.Arquivo = xml;
                r.LerXml();
                nfe.lidoDeArquivo = false;
                TNFeXmlWriter w(nfe);
                w.GerarXml();
                QStringList alertas;
                w.Document().LoadFromXml(
                    talvex::nfe::manterComoLido(w.Document().Xml(), nfe.xmlLido, alertas));
                benchmark::DoNotOptimize(w.Document().Xml());
            });
        },
        [&] { return libxml2(xml); });
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_NFeLerEEscreverPorTexto)->Arg(1)->Arg(41)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
