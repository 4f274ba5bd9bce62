// Schema validation of a 41-item NF-e (about 36 KB) as the components ask for it, through the certificate
// facade with the document as text, beside libxml2 alone parsing and validating the same bytes with the
// schema compiled once, in alternating blocks of the same run: the difference is what the facade and the
// schema cache add.
#include "alternado.h"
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

using talvex::bench::segundos;

// Beside the floor: the same bytes parsed and validated by libxml2, the schema compiled outside the loop.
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
    const QByteArray bytes = xml.toUtf8();
    const QByteArray caminho = QFile::encodeName(schema());
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    bool invalido = false;
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { benchmark::DoNotOptimize(ssl.Validar(xml, schema(), msg)); }); },
        [&] {
            return segundos([&] {
                xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, opcoes);
                xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
                invalido = invalido || xmlSchemaValidateDoc(v, doc) != 0;
                xmlSchemaFreeValidCtxt(v);
                xmlFreeDoc(doc);
            });
        });
    xmlSchemaFree(s);
    if (invalido)
        state.SkipWithError("the document does not validate");
}
BENCHMARK(BM_ValidarPelaFachada)->Arg(41)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
