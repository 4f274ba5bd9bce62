// The ABRASF families' request pieces written through the XML document: values escaped by it, markup kept
// as written, the parameters' attribute texts as attributes, and a text that is no attribute list refused.

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"

#include <gtest/gtest.h>

using namespace talvex::nfse;

// Each case compares the whole output string, first for the two element builders alone and then
// for MontarEnvio, which draws prefix, tag and namespace from one parameters object that the last
// case reuses with another NameSpace.
TEST(MensagemEnvioAbrasf, ValuesEscapedMarkupKeptAndTheSendingElementsAttributes) {
    EXPECT_EQ(abrasf::ElementoTexto(QStringLiteral("nfse:Protocolo"), QStringLiteral("a<b & c>")),
              QStringLiteral("<nfse:Protocolo>a&lt;b &amp; c&gt;</nfse:Protocolo>"));
    // An empty value must still give a start and end tag; the short form, equal in XML, would fail
    // this comparison.
    EXPECT_EQ(abrasf::ElementoTexto(QStringLiteral("Serie"), QString()), QStringLiteral("<Serie></Serie>"));
    EXPECT_EQ(abrasf::ElementoEscrito(QStringLiteral("Pedido"), QString()),
              QStringLiteral("<Pedido></Pedido>"));
    // The content is already escaped: a second pass would turn &amp; into &amp;amp;.
    EXPECT_EQ(abrasf::ElementoEscrito(QStringLiteral("InfPedidoCancelamento"),
                                      QStringLiteral("<a>1 &amp; 2</a>"),
                                      QStringLiteral(" Id=\"C1\" xmlns=\"urn:x\"")),
              QStringLiteral("<InfPedidoCancelamento Id=\"C1\" xmlns=\"urn:x\"><a>1 &amp; 2</a>"
                             "</InfPedidoCancelamento>"));

    TNFSeParamsResponse p;
    // The prefix brings its own colon, so joining it to TagEnvio gives nfse:ConsultarLoteRpsEnvio
    // in both tags.
    p.Prefixo = QStringLiteral("nfse:");
    p.TagEnvio = QStringLiteral("ConsultarLoteRpsEnvio");
    p.NameSpace = QStringLiteral(" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"");
    EXPECT_EQ(abrasf::MontarEnvio(p, QStringLiteral("<nfse:Protocolo>9</nfse:Protocolo>")),
              QStringLiteral("<nfse:ConsultarLoteRpsEnvio xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\">"
                             "<nfse:Protocolo>9</nfse:Protocolo></nfse:ConsultarLoteRpsEnvio>"));
    // The quote before sem is never closed, and an exception of whatever type satisfies the check.
    p.NameSpace = QStringLiteral(" xmlns=\"sem fim");
    EXPECT_ANY_THROW(abrasf::MontarEnvio(p, QString()));
}
