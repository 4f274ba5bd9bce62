// Schema validation of a 41-item NF-e (about 36 KB) as the components ask for it, through the certificate
// facade with the document as text, beside libxml2 alone parsing and validating the same bytes with the
// schema compiled once, in the same run: the difference is what the facade and the schema cache add.
#include "fiscal/dfe/xmlsign.h"
#include "nfe_itens.h"
#include "platform/net/ssl.h"
#include "test_paths.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

QString schema() {
    return talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/nfe_v4.00.xsd"));
}

void BM_ValidarPelaFachada(benchmark::State& state) {
    const QString xml = QString::fromUtf8(nfeDeItens(int(state.range(0))));
    RegistrarXmlSignLibXml2();
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    QString msg;
    if (xml.isEmpty() || !ssl.Validar(xml, schema(), msg)) {
        state.SkipWithError(msg.isEmpty() ? "fixture without items" : msg.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ssl.Validar(xml, schema(), msg));
}
BENCHMARK(BM_ValidarPelaFachada)->Arg(41)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes parsed and validated by libxml2, the schema compiled outside the loop.
void BM_LibXml2ValidarSchemaCompilado(benchmark::State& state) {
    const QByteArray xml = nfeDeItens(int(state.range(0)));
    const QByteArray caminho = QFile::encodeName(schema());
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, opcoes);
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
        if (xmlSchemaValidateDoc(v, doc) != 0)
            state.SkipWithError("the document does not validate");
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(s);
}
BENCHMARK(BM_LibXml2ValidarSchemaCompilado)->Arg(41)->Unit(benchmark::kMicrosecond);

} // namespace
