// ISSIntel against the simulated city of its fixture folder: the namespace and action base of the
// environment from the city table, the message as markup inside its "urn" operation element and held to
// the short-form package with the national service code (a test schema), the city's upper- and lower-case
// messages and its HTML error pages read as errors.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_issintel.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderISSIntel;

namespace {

// Used on both sides of the tests: the simulated replies are built in this namespace, and the
// messages sent are checked against it by xmlsec.
const QString kNsIntel = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// Wraps the reply in the operation's Response element inside a SOAP envelope: "ConsultarLoteRps"
// gives <ns1:ConsultarLoteRpsResponse>. The abrasf text goes in unescaped, as markup, so callers
// must pass well-formed XML with its own entities already escaped.
std::string respostaIntel(const char* operacao, const QString& abrasf) {
    return envelopeSoap(QStringLiteral("<ns1:") + QString::fromLatin1(operacao) +
                        QStringLiteral("Response xmlns:ns1=\"urn:homologacao.issintel-teste.example\">") +
                        abrasf + QStringLiteral("</ns1:") + QString::fromLatin1(operacao) +
                        QStringLiteral("Response>"));
}

class IntelNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // Requests and replies share one schema file, and both paths are already in place when the
        // base SetUp runs.
        esquema = esquemaResposta = talvex::test::fixturePath(
            QStringLiteral("nfse/provedores/TRUVeNFSeProviderISSIntel/esquemas/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderISSIntel>(QStringLiteral("TRUVeNFSeProviderISSIntel"),
                                                 QStringLiteral("nfse/BHISS"));
        // This setting takes the folder, not the nfse.xsd file named above.
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderISSIntel/esquemas")));
    }

    // Extends the base note with the national service code. The call must stay qualified, since a
    // plain nota() here would call itself without end.
    TNotaFiscal* nota() {
        TNotaFiscal* n = CidadeDoProvedor::nota();
        n->NFSe().Servico.CodigoServicoNacional = QStringLiteral("140101");
        return n;
    }

    std::shared_ptr<TRUVeNFSeProviderISSIntel> prov;
};

} // namespace

// The national service code after the item code; the rate always written for a Simples Nacional optant or
// nature of operation 4, also when zero, and only when filled otherwise; signed and valid.
TEST_F(IntelNaCidade, TheBatchTheCityReads) {
    // Set once, ahead of the loop, this reply serves all three cases; its protocol P-7 is what
    // each pass expects back.
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaIntel("RecepcionarLoteRps",
                      respostaEm(kNsIntel, QStringLiteral("EnviarLoteRpsResposta"),
                                 QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2025-03-05T10:"
                                                "21:00</DataRecebimento><Protocolo>P-7</Protocolo>"))));
    struct Caso {
        const char* nome;
        TnfseSimNao simples;
        TnfseNaturezaOperacao natureza;
        bool aliquota;
    };
    // Each of the first two cases turns on just one of the two conditions, so neither can hide a
    // failure of the other; the third turns both off.
    const Caso casos[] = {
        {"a Simples Nacional optant", TnfseSimNao::snSim, TnfseNaturezaOperacao::no1, true},
        {"nature of operation 4", TnfseSimNao::snNao, TnfseNaturezaOperacao::no4, true},
        {"neither", TnfseSimNao::snNao, TnfseNaturezaOperacao::no1, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Without this, notes of an earlier case would remain, and their rate could satisfy or
        // spoil the check of a later one.
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota()->NFSe();
        n.OptanteSimplesNacional = k.simples;
        n.NaturezaOperacao = k.natureza;
        // Zero is the value that tells the cases apart, because a filled rate is written in all of
        // them.
        n.Servico.Valores.Aliquota = 0;
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        const auto q = CidadeDoProvedor::aceita(QStringLiteral("Recepcionar"));
        // The message must follow the operation element directly as a literal "<"; escaped text
        // would not match. The search ends before the closing ">" so that attributes may follow
        // the name.
        EXPECT_TRUE(QString::fromStdString(q.body).contains(
            QStringLiteral("<urn:RecepcionarLoteRps><EnviarLoteRpsEnvio")))
            << q.body;
        EXPECT_EQ(xmlsec(q.dados, kNsIntel), QString()) << q.dados.toStdString();
        // One unbroken literal pins the order and adjacency of the two elements as well as their
        // values.
        EXPECT_TRUE(q.dados.contains(
            QStringLiteral("<ItemListaServico>14.01</ItemListaServico><CodigoServicoNacional>140101</"
                           "CodigoServicoNacional>")))
            << q.dados.toStdString();
        // Comparing the two booleans tests both directions: the zero rate must be present in the
        // first two cases and absent in the third.
        EXPECT_EQ(q.dados.contains(QStringLiteral("<Aliquota>0.0000</Aliquota>")), k.aliquota)
            << q.dados.toStdString();
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, "P-7");
    }
}

// The city's messages in both spellings, an HTML page as one error holding its title, and the escaped
// ampersand of a text read once.
TEST_F(IntelNaCidade, TheCitysMessagesAndPages) {
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        // The two lists run in parallel, one entry per expected error, and need equal lengths
        // because the loop below indexes both by the same position.
        QStringList codigos, descricoes; // a page: one error without code
    };
    // The third message has a code but an empty text, and the expected lists stop at E1 and e2: a
    // message without text yields no error.
    const QString mista = QStringLiteral(
        "<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Lote com erro</Mensagem>"
        "<Correcao>Revise</Correcao></MensagemRetorno><MensagemRetorno><codigo>e2</codigo><mensagem>cnpj "
        "inválido</mensagem><correcao>confira</correcao></MensagemRetorno><MensagemRetorno><codigo>e3</"
        "codigo>"
        "<mensagem></mensagem></MensagemRetorno></ListaMensagemRetorno>");
    // The page's description comes from its first h1, with inner tags dropped and entities
    // decoded, and not from the title element or the second h1. For the ampersand, "&amp;amp;"
    // decoded once gives "&amp;", while a second pass would leave a bare "&". The last case has
    // the word "center" in its text, as the page has it as a tag, and must still be read as an
    // ordinary message.
    const std::vector<Caso> casos = {
        {"upper- and lower-case messages",
         respostaIntel("ConsultarLoteRps",
                       respostaEm(kNsIntel, QStringLiteral("ConsultarLoteRpsResposta"), mista)),
         200,
         {"E1", "e2"},
         {"Lote com erro", QString::fromUtf8("cnpj inválido")}},
        {"an HTML page",
         "<html><head><title>Erro</title></head><body><center><h1>Servi&ccedil;o <b>fora</b> do ar &lt;tente "
         "depois&gt;</h1><h1>outro</h1></center></body></html>",
         200,
         {""},
         {QString::fromUtf8("Serviço fora do ar <tente depois>")}},
        {"an escaped ampersand in a text",
         respostaIntel("ConsultarLoteRps",
                       respostaEm(kNsIntel, QStringLiteral("ConsultarLoteRpsResposta"),
                                  QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E5</Codigo>"
                                                 "<Mensagem>Ana &amp;amp; Cia &amp; filhos</Mensagem>"
                                                 "</MensagemRetorno></ListaMensagemRetorno>"))),
         200,
         {"E5"},
         {"Ana &amp; Cia & filhos"}},
        {"a note about a data center is no page",
         respostaIntel("ConsultarLoteRps",
                       respostaEm(kNsIntel, QStringLiteral("ConsultarLoteRpsResposta"),
                                  QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E6</Codigo>"
                                                 "<Mensagem>Serviço de data center</Mensagem>"
                                                 "</MensagemRetorno></ListaMensagemRetorno>"))),
         200,
         {"E6"},
         {QString::fromUtf8("Serviço de data center")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Qt compares a null QString equal to an empty one, so the list holding "" in the page
        // case matches here.
        const bool pagina = k.codigos == QStringList{QString()};
        responderCom(QStringLiteral("ConsultarLote"), k.corpo, k.status,
                     pagina ? "text/html; charset=utf-8" : "text/xml; charset=utf-8");
        nfse->ConsultarLoteRps(QStringLiteral("P-7"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        // Stops the test on a mismatch, so the indexing below only runs when the number of errors
        // equals the number of expected codes.
        ASSERT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_EQ(r.Erros()[i]->Descricao, k.descricoes[i]);
        if (pagina)
            EXPECT_EQ(r.Erros()[0]->Correcao, QString());
    }
}

// Each environment's namespace and action base; the cancellation's action is the base and "CancelarNfse".
TEST_F(IntelNaCidade, TheEnvironmentsNamespaceAndActions) {
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    const auto h = CidadeDoProvedor::aceita(QStringLiteral("Cancelar"));
    // The action is the environment's base, a "#" and the operation name.
    EXPECT_EQ(h.soapAction, "urn:homologacao.issintel-teste.example#CancelarNfse");
    EXPECT_EQ(xmlsec(h.dados, kNsIntel), QString()) << h.dados.toStdString();

    // Only the environment changes between the two cancellations, so the same component must pick
    // up the new base on its next call.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    nfse->CancelarNFSe(canc);
    // The request before the query that follows every cancellation.
    const auto reqs = sim->requisicoes();
    // With fewer than two requests the index below would fall outside the list.
    ASSERT_GE(reqs.size(), 2u);
    // For requests in the order cancellation, query, cancellation, query, the size is 4 and index
    // 2 is the production cancellation.
    const auto& p = reqs[reqs.size() - 2];
    EXPECT_EQ(p.soapAction, "urn:producao.issintel-teste.example#CancelarNfse");
    EXPECT_TRUE(QString::fromStdString(p.body).contains(
        QStringLiteral("xmlns:urn=\"urn:producao.issintel-teste.example\"")));
}
