/*
 * Checks that conteudoDoElemento digs the service status message out of a SOAP answer in a form
 * that TRetConsStatServ can parse. One loop feeds it a table of envelopes that must all give the
 * same cStat and xMotivo, and a second test covers answers that hold nothing to extract.
 */
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/resposta_soap.h"

#include <gtest/gtest.h>

namespace {

// Authorities wrap the same message in envelopes of their own: prefixes declared on the envelope, other
// letter case in the result element, the message as escaped text.
TEST(RespostaSoap, TheMessageReadsWhateverTheEnvelope) {
    struct Caso {
        const char* nome;
        const char* resposta;
    } casos[] = {
        {"prefixos no envelope",
         "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
         "xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><env:Body><r:nfeResultMsg "
         "xmlns:r=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><n:retConsStatServ "
         "versao=\"4.00\">"
         "<n:tpAmb>2</n:tpAmb><n:cStat>107</n:cStat><n:xMotivo>Serviço em Operação</n:xMotivo>"
         "</n:retConsStatServ></r:nfeResultMsg></env:Body></env:Envelope>"},
        {"outra caixa e texto escapado",
         "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
         "<NFESTATUSSERVICONF2RESULT>&lt;retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"4.00\"&gt;&lt;tpAmb&gt;2&lt;/tpAmb&gt;&lt;cStat&gt;107&lt;/"
         "cStat&gt;&lt;xMotivo&gt;Serviço em "
         "Operação&lt;/xMotivo&gt;&lt;/retConsStatServ&gt;</NFESTATUSSERVICONF2RESULT></soap:Body></"
         "soap:Envelope>"},
        {"o primeiro vazio, o seguinte com a mensagem",
         "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
         "<nfeStatusServicoNF2Result/><nfeResultMsg><retConsStatServ "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"
         "</retConsStatServ></nfeResultMsg></soap:Body></soap:Envelope>"},
    };
    for (const Caso& c : casos) {
        TRetConsStatServ ret{QString()};
        // Both names are offered for each answer: the first row holds just nfeResultMsg, the
        // second just the other name in capitals, and the third holds both with the first one
        // empty. An empty match must therefore not end the search.
        ret.XmlRetorno = talvex::dfe::conteudoDoElemento(
            QString::fromUtf8(c.resposta),
            {QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("nfeResultMsg")});
        // Without a parsed message the two checks below would mean nothing, so the test stops here
        // and prints what was extracted.
        ASSERT_TRUE(ret.LerXml()) << c.nome << ": " << ret.XmlRetorno.toStdString();
        EXPECT_EQ(ret.cStat, 107) << c.nome;
        EXPECT_EQ(ret.xMotivo, QStringLiteral("Serviço em Operação")) << c.nome;
    }
}

TEST(RespostaSoap, NothingWhenTheElementIsMissingOrTheAnswerIsNoXml) {
    // This page is well-formed but lacks the element, while the next answer is no XML at all; both
    // must give an empty string instead of an exception.
    EXPECT_TRUE(talvex::dfe::conteudoDoElemento(QStringLiteral("<html><body>502 Bad Gateway</body></html>"),
                                                {QStringLiteral("nfeResultMsg")})
                    .isEmpty());
    EXPECT_TRUE(
        talvex::dfe::conteudoDoElemento(QStringLiteral("Service Unavailable"), {QStringLiteral("Body")})
            .isEmpty());
}

} // namespace
