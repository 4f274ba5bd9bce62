// Sending a manifest to the loopback authority, polling a receipt and asking the service status.

#include "fiscal/dfe/dfe_messages.h"
#include "mdfe_simulador_fixture.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace mdfe_simulador;
using RUVeMDFeWebServices::TWebServices;

namespace {

// Gives the text of whatever f raised, or the fixed text in parentheses when it ended quietly.
// That default matters for the sends below: the lambdas drop their bool, so a send that returned
// false without raising shows up as a wrong message.
QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(nada levantado)");
}

} // namespace

// The base fixture unchanged, under a suite name of its own.
class MDFeEnvio : public MDFeNoSimulador {};

TEST_F(MDFeEnvio, AuthorisedManifestBecomesAVerifiedProcessedDocumentWithoutPolling) {
    // Asking for an asynchronous send changes nothing here: Sincrono still reads true, the same
    // service is called, and the answer 100 settles the matter without a receipt.
    for (const bool sincrono : {true, false}) {
        SCOPED_TRACE(sincrono ? "synchronous" : "asynchronous asked");
        // The list is emptied because a send takes one manifest at most, and each round uses
        // another number, so the authority sees a new key.
        mdfe.Manifestos().Clear();
        TManifesto& m = carregar(sincrono ? 102 : 103);
        ASSERT_TRUE(mdfe.Enviar(QStringLiteral("15"), false, sincrono));

        const TWebServices& ws = mdfe.WebServices();
        EXPECT_TRUE(ws.Enviar().Sincrono);
        EXPECT_EQ(ws.Enviar().cStat(), 100);
        EXPECT_EQ(ws.Enviar().Protocolo(), autoridade->protocolo(m.NumID()));
        EXPECT_EQ(m.MDFe().procMDFe().nProt, ws.Enviar().Protocolo());
        EXPECT_TRUE(m.Confirmado());
        // The polling's callers see the same outcome, and nothing was polled after an answer 100.
        EXPECT_EQ(ws.Retorno().cStat(), 100);
        EXPECT_EQ(ws.Retorno().Protocolo(), ws.Enviar().Protocolo());
        EXPECT_TRUE(pedidos("MDFeRetRecepcao").empty());
        EXPECT_TRUE(esperas.empty());

        const QString xml = m.XMLOriginal();
        EXPECT_NE(xml.indexOf(QStringLiteral("<mdfeProc")), -1);
        // An empty string from validar means that the schema found no error; verificarAssinaturas
        // below reports in the same way.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(
                      pastaSchemas() + QStringLiteral("/procMDFe_v3.00.xsd"), xml),
                  QString());
        EXPECT_EQ(talvex::test::verificarAssinaturas(xml, QStringLiteral("infMDFe"),
                                                     QStringLiteral("http://www.portalfiscal.inf.br/mdfe"),
                                                     pkiSefaz().caFile),
                  QString());
    }
    // What went on the wire: the manifest alone, compressed, with the state and version in the header.
    const auto p = pedidos("MDFeRecepcaoSinc");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0].dados.startsWith(QStringLiteral("<MDFe")));
    EXPECT_NE(p[0].cabecalho.indexOf(QStringLiteral("<cUF>35</cUF>")), -1);
    EXPECT_NE(p[0].cabecalho.indexOf(QStringLiteral("<versaoDados>3.00</versaoDados>")), -1);
}

TEST_F(MDFeEnvio, SavedFilesFollowTheSwitches) {
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.Geral().Salvar = true;
    c.WebServices().Salvar = true;
    c.Arquivos().Salvar = true;
    TManifesto& m = carregar();
    ASSERT_TRUE(mdfe.Enviar(QStringLiteral("15"), false, true));
    const QStringList f = arquivos();
    // Each name starts with the 15 given to Enviar, and env-lot and pro-lot each have a second
    // file with -soap.
    for (const char* nome :
         {"15-env-lot.xml", "15-env-lot-soap.xml", "15-pro-lot.xml", "15-pro-lot-soap.xml"})
        EXPECT_TRUE(f.contains(QStringLiteral("salvar/") + QLatin1String(nome)))
            << nome << " in " << f.join(' ').toStdString();
    // The saved request is the compressed text that went out, never the XML.
    QFile env(pasta.filePath(QStringLiteral("salvar/15-env-lot.xml")));
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    EXPECT_FALSE(env.readAll().contains("<MDFe"));
    // The processed manifest under its own name.
    ASSERT_FALSE(m.NomeArq().isEmpty());
    // NomeArq is opened as it stands, without pasta in front, so it must lead to the file by
    // itself.
    QFile doc(m.NomeArq());
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_TRUE(doc.readAll().contains("<mdfeProc"));

    // With every switch off nothing is written.
    mdfe.Manifestos().Clear();
    c.Geral().Salvar = c.WebServices().Salvar = c.Arquivos().Salvar = false;
    // The list holds names, so a file written again under an old name would go unnoticed; lot 16
    // and manifest 104 give a new file a new name. It is taken before the loading, which must not
    // write either.
    const QStringList antes = arquivos();
    carregar(104);
    ASSERT_TRUE(mdfe.Enviar(QStringLiteral("16"), false, true));
    EXPECT_EQ(arquivos(), antes);
}

TEST_F(MDFeEnvio, RefusalsAndGuardsRaiseAndGuardsSendNothing) {
    // A row says how to set up the send, which message to expect and whether a request should
    // leave. An empty mensagem marks the row whose text has a varying middle and is compared by
    // both ends.
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString mensagem;
        bool enviado;
    };
    const std::vector<Caso> casos = {
        {"refused by the authority",
         [this] {
             // The refusal is tied to the key of the manifest just loaded, and each row loads
             // other numbers, so it does not touch the rows after it.
             autoridade->recusar(carregar(201).NumID(), 539,
                                 QStringLiteral("Rejeição: Duplicidade de MDF-e, com diferença na chave"));
         },
         QStringLiteral("Rejeição: Duplicidade de MDF-e, com diferença na chave"), true},
        {"answer 104 with a protocol 100",
         [this] {
             // A protocol 100 inside is not enough: with 104 as the outer status the send is
             // refused, and the message raised is the protocol's own text.
             carregar(202);
             autoridade->setCStatLote(104);
         },
         QStringLiteral("Autorizado o uso do MDF-e"), true},
        {"another environment", [this] { carregar(203).MDFe().Ide.tpAmb = TRUVeTipoAmbiente::taProducao; },
         QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                        "(Configuracoes.WebServices.Ambiente)"),
         false},
        {"two manifests",
         [this] {
             carregar(204);
             carregar(205);
         },
         QStringLiteral(
             "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2"),
         false},
        {"none", [] {}, QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"), false},
        {"digest that does not match",
         [this] {
             carregar(206);
             autoridade->setDigestErrado(true);
         },
         QString(), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mdfe.Manifestos().Clear();
        // The simulated authority lives through all the rows; without these two resets the 104 and
        // the wrong digest would carry over to the next.
        autoridade->setCStatLote(100);
        autoridade->setDigestErrado(false);
        // Counted before the row is prepared, then compared with one more or the same: the guards
        // must stop before the request.
        const size_t antes = pedidos("MDFeRecepcaoSinc").size();
        caso.preparar();
        const QString msg = mensagemDe([this] { mdfe.Enviar(QStringLiteral("7"), false, true); });
        if (caso.mensagem.isEmpty())
            EXPECT_TRUE(msg.startsWith(QStringLiteral("DigestValue do documento ")) &&
                        msg.endsWith(" não confere."))
                << msg.toStdString();
        else
            EXPECT_EQ(msg, caso.mensagem);
        EXPECT_EQ(pedidos("MDFeRecepcaoSinc").size(), antes + (caso.enviado ? 1u : 0u));
        for (int i = 0; i < mdfe.Manifestos().Count(); ++i)
            EXPECT_FALSE(mdfe.Manifestos().Items(i)->Confirmado());
    }
}

TEST_F(MDFeEnvio, HandledGuardEndsTheRoadWithFalseAndSendsNothing) {
    // With errors handled, the guards that raise in the test above return false instead.
    tratarErros = true;
    carregar(102);
    carregar(103);
    EXPECT_FALSE(mdfe.Enviar(QStringLiteral("7"), false, true));
    mdfe.Manifestos().Clear();
    carregar().MDFe().Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    EXPECT_FALSE(mdfe.Enviar(QStringLiteral("8"), false, true));
    EXPECT_TRUE(pedidos("MDFeRecepcaoSinc").empty());
    // The message is not lost: the log receives the text raised in the test above, with ERRO: in
    // front.
    EXPECT_TRUE(
        log.contains(QStringLiteral("ERRO: Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                    "(Configuracoes.WebServices.Ambiente)")));
}

TEST_F(MDFeEnvio, ReceiptIsPolledWhileInProcessWithCountedWaits) {
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.WebServices().SetTentativas(5);
    c.WebServices().SetIntervaloTentativas(0);
    c.WebServices().AguardarConsultaRet = 0;
    autoridade->setAssincrono(true, 2);
    TManifesto& m = carregar();
    ASSERT_TRUE(mdfe.Enviar(QStringLiteral("9"), false, true));
    // 103, then 105, 105 and 104: three queries, a second between each.
    EXPECT_EQ(pedidos("MDFeRetRecepcao").size(), 3u);
    // An interval of 0 still waits 1000 ms. Three queries have two gaps, and the first goes out
    // with no wait because AguardarConsultaRet is 0.
    EXPECT_EQ(esperas, (std::vector<unsigned>{1000, 1000}));
    EXPECT_TRUE(m.Confirmado());
    EXPECT_EQ(mdfe.WebServices().Retorno().Protocolo(), autoridade->protocolo(m.NumID()));
    EXPECT_NE(m.XMLOriginal().indexOf(QStringLiteral("<mdfeProc")), -1);

    // The next polling's reset leaves an authorised protocol where it is.
    mdfe.WebServices().Retorno().Clear();
    EXPECT_EQ(m.MDFe().procMDFe().nProt, autoridade->protocolo(m.NumID()));
    EXPECT_TRUE(m.Confirmado());
}

TEST_F(MDFeEnvio, PollingStopsAfterTheAttemptsAndRaises) {
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.WebServices().SetTentativas(2);
    c.WebServices().AguardarConsultaRet = 2500;
    // Ten in-process answers outlast the two attempts, so the polling gives up first.
    autoridade->setAssincrono(true, 10);
    carregar();
    EXPECT_EQ(mensagemDe([this] { mdfe.Enviar(QStringLiteral("9"), false, true); }),
              QStringLiteral("Lote em processamento"));
    // Two attempts mean two repeats after the first query, three in all. The waits follow: 2500 ms
    // before the first, 1000 before each repeat.
    EXPECT_EQ(pedidos("MDFeRetRecepcao").size(), 3u);
    EXPECT_EQ(esperas, (std::vector<unsigned>{2500, 1000, 1000}));
    EXPECT_FALSE(mdfe.Manifestos().Items(0)->Confirmado());
}

TEST_F(MDFeEnvio, StatusAnswersAndTheAverageTimeSetsTheWait) {
    autoridade->setStatus(107, QStringLiteral("Serviço em Operação"), 3);
    // With this on, the average time in the answer sets the wait before the polling: 3 seconds
    // become 3000 ms in AguardarConsultaRet.
    mdfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    RUVeMDFeWebServices::TMDFeStatusServico& st = mdfe.WebServices().StatusServico();
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(st.cStat, 107);
    EXPECT_EQ(st.TMed, 3);
    EXPECT_EQ(st.cUF, 35);
    EXPECT_EQ(mdfe.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    // The state goes in the header only.
    const auto p = pedidos("MDFeStatusServico");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].dados.indexOf(QStringLiteral("<cUF>")), -1);
    EXPECT_NE(p[0].cabecalho.indexOf(QStringLiteral("<cUF>35</cUF>")), -1);

    autoridade->setStatus(108, QStringLiteral("Serviço Paralisado Momentaneamente"), 0);
    // 108 is read without trouble and still gives false: the result tells whether the service is
    // running, not whether it answered. The component must be back at idle even so.
    EXPECT_FALSE(st.Executar());
    EXPECT_EQ(st.cStat, 108);
    EXPECT_EQ(mdfe.Status(), RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeIdle);
}

TEST_F(MDFeEnvio, ShippedAndBrokenDocumentsGiveAClearErrorAndNothingHalfStored) {
    mdfe.Configuracoes().Arquivos().Salvar = true;
    struct Caso {
        const char* nome;
        std::function<void()> carregar;
        QString inicio;
    };
    const std::vector<Caso> casos = {
        // A real manifest of another company: this certificate may not sign it.
        {"another company's manifest",
         [this] {
             // A failed ASSERT leaves this lambda alone; the send would still run, on an empty
             // list, and the row would fail on its message too.
             ASSERT_TRUE(mdfe.Manifestos().LoadFromString(
                 QString::fromUtf8(mdfe_xml::golden(QStringLiteral("propria_nfe.xml")))));
         },
         QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital")},
        // Ours, with a state the schema does not know.
        {"a broken manifest", [this] { carregar().MDFe().Ide.UFIni = QStringLiteral("XX"); },
         QStringLiteral("Falha na validação dos dados do Manifesto: ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mdfe.Manifestos().Clear();
        c.carregar();
        const QString msg = mensagemDe([this] { mdfe.Enviar(QStringLiteral("3"), false, true); });
        // Only the beginning is compared, as the schema error goes on with its own details.
        EXPECT_TRUE(msg.startsWith(c.inicio)) << msg.toStdString();
        EXPECT_FALSE(mdfe.Manifestos().Items(0)->Confirmado());
    }
    // Both documents fail before a request leaves, one on the certificate's CNPJ and the other on
    // the schema.
    EXPECT_TRUE(pedidos("MDFeRecepcaoSinc").empty());
    EXPECT_TRUE(autoridade->autorizadas().isEmpty());
}

TEST_F(MDFeEnvio, AnAnswerThatCannotBeReadEndsTheRoadWithItsMessage) {
    // A number that is no number: read as it came, and refused rather than taken as zero.
    talvex::test::SefazResposta r;
    // The status is a 1 followed by two letters O, not zeros, which a lenient conversion would
    // turn into 0. The markup in xMotivo is escaped, so it stays text and does not disturb the
    // XML.
    r.body = talvex::test::SefazSimulador::envelope(
        talvex::test::sefaz_mdfe::Wsdl + QStringLiteral("MDFeRecepcaoSinc"),
        QStringLiteral(
            "<retMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
            "<cUF>35</cUF><verAplic>X</verAplic><cStat>1OO</cStat><xMotivo>&lt;b&gt;ok</xMotivo></retMDFe>"),
        QStringLiteral("mdfeRecepcaoResult"));
    sefaz->responder(talvex::test::sefaz_mdfe::Recepcao, r);
    TManifesto& m = carregar();
    const QString msg = mensagemDe([this] { mdfe.Enviar(QStringLiteral("4"), false, true); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Não foi possível ler a resposta do webservice")))
        << msg.toStdString();
    EXPECT_FALSE(m.Confirmado());

    // Handled, the failure ends in false instead of an exception, and the manifest stays
    // unconfirmed.
    tratarErros = true;
    mdfe.Manifestos().Clear();
    carregar(105);
    EXPECT_FALSE(mdfe.Enviar(QStringLiteral("5"), false, true));
    EXPECT_FALSE(mdfe.Manifestos().Items(0)->Confirmado());
}
