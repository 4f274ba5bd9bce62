// ISSSalvador against the simulated city of its fixture folder: each service on its own address, the
// message as CDATA under its "tem" data element, the batch held to the city's package with the service
// elements its RPS adds, the RPS signed under its lower-case "id", and the answers (escaped inside each
// "...Result") read into the responses.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_isssalvador.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderISSSalvador;

namespace {

// Used on both sides of the tests: the canned answers are built in this namespace, and xmlsec is
// given it together with the sent batch. A change here moves both together.
const QString kNsSalvador = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
// Goes on the wrapper element of an answer alone; the document inside "...Result" keeps
// kNsSalvador.
const QString kNsTemSalvador = QStringLiteral("http://tempuri.cidade-teste.example/");

// The city's answer: the ABRASF answer escaped once inside the operation's Result.
std::string respostaSalvador(const QString& operacao, const QString& abrasf) {
    // toHtmlEscaped turns "<" into "&lt;", so the ABRASF document travels as the text of the
    // Result and not as child elements. For "EnviarLoteRPS" the wrappers are EnviarLoteRPSResponse
    // and, inside it, EnviarLoteRPSResult.
    return envelopeSoap(QLatin1Char('<') + operacao + QStringLiteral("Response xmlns=\"") + kNsTemSalvador +
                        QStringLiteral("\"><") + operacao + QStringLiteral("Result>") +
                        abrasf.toHtmlEscaped() + QStringLiteral("</") + operacao +
                        QStringLiteral("Result></") + operacao + QStringLiteral("Response>"));
}

// Placed into an answer that is validated against the schema made in SetUp, so the order NBS,
// cClassTrib, INDOP and the lengths 9, 6 and 6 have to match it. The reading test expects these
// same three values.
const QString kServicoSalvador = QStringLiteral("<NBS>115022000</NBS><cClassTrib>000001</cClassTrib>"
                                                "<INDOP>100301</INDOP>");

class SalvadorNaCidade : public CidadeDoProvedor {
protected:
    // The override replaces the base SetUp, so it has to call that one itself, and does it before
    // a provider is mounted.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderISSSalvador>(QStringLiteral("TRUVeNFSeProviderISSSalvador"),
                                                    QStringLiteral("nfse/SALVADOR_BA"));
        // The package with the three service elements the city's RPS carries.
        comServico = esquemaComElementos(
            pasta, QStringLiteral("nfse/SALVADOR_BA"), QStringLiteral("nfse_salvador.xsd"),
            QStringLiteral("CodigoMunicipio"),
            QStringLiteral(
                "<xsd:element name=\"NBS\" minOccurs=\"0\"><xsd:simpleType><xsd:restriction "
                "base=\"xsd:string\"><xsd:maxLength value=\"9\"/></xsd:restriction></xsd:simpleType>"
                "</xsd:element><xsd:element name=\"cClassTrib\" minOccurs=\"0\"><xsd:simpleType>"
                "<xsd:restriction base=\"xsd:string\"><xsd:maxLength value=\"6\"/></xsd:restriction>"
                "</xsd:simpleType></xsd:element><xsd:element name=\"INDOP\" minOccurs=\"0\">"
                "<xsd:simpleType><xsd:restriction base=\"xsd:string\"><xsd:maxLength value=\"6\"/>"
                "</xsd:restriction></xsd:simpleType></xsd:element>"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to
        // validate against an empty schema path.
        ASSERT_FALSE(comServico.isEmpty());
    }

    // The message of the operation's last request, taken on its route, as CDATA in the data element.
    QString aceita(const QString& operacao) {
        // The qualified name reaches the base function that this one hides; without it the
        // function would call itself without end.
        const auto q = CidadeDoProvedor::aceita(operacao);
        // The element names come from the route of the operation, so the check follows the
        // provider's own configuration and not a second list kept here.
        const auto& s = rotas.rota(operacao).servico;
        EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("<tem:") + s.elementoCorpo +
                                                            QStringLiteral("><tem:") + s.elementoDados +
                                                            QStringLiteral("><![CDATA[")))
            << q.body;
        return q.dados;
    }

    // New() puts the note into the component's list, which is why Emitir later sends it without
    // being handed it. The number is set after the filling, so that it replaces any number the
    // filling gave.
    TNotaFiscal* nota(const QString& numero) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().IdentificacaoRps.Numero = numero;
        return n;
    }

    // QTemporaryDir deletes its folder when destroyed. As a member it outlives the test body,
    // which still validates against comServico.
    QTemporaryDir pasta;
    QString comServico;
    std::shared_ptr<TRUVeNFSeProviderISSSalvador> prov;
};

} // namespace

// The batch as the city reads it: Id "rps" + digits under "id", whole values without decimals, a fraction
// kept, every retention written, the three service elements after the city code; signed and valid.
TEST_F(SalvadorNaCidade, TheBatchAsTheCityReadsIt) {
    // The leading zeros matter: the number is expected unchanged in the identifier, "rps000123".
    TNFSe& n = nota(QStringLiteral("000123"))->NFSe();
    // 100.5 has to come out as 100.50, while the whole 100 of the services stays 100.
    n.Servico.Valores.ValorDeducoes = 100.5;
    n.Servico.CodigoNBS = QStringLiteral("115022000");
    n.Servico.cClassTrib = QStringLiteral("000001");
    n.Servico.INDOP = QStringLiteral("100301");
    // The answer has to be in place before Emitir, because the request is answered during that
    // call.
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaSalvador(QStringLiteral("EnviarLoteRPS"),
                         respostaEm(kNsSalvador, QStringLiteral("EnviarLoteRpsResposta"),
                                    QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>05/03/"
                                                   "2025</DataRecebimento><Protocolo>P-7</Protocolo>"))));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    const QString dados = aceita(QStringLiteral("Recepcionar"));
    // An empty text means valid; otherwise the comparison prints what the schema check reported.
    EXPECT_EQ(talvex::test::SefazSimulador::validar(comServico, dados).toStdString(), "");
    EXPECT_EQ(xmlsec(dados, kNsSalvador), QString()) << dados.toStdString();
    // Neighbouring elements stand in one string, so their order is checked too: nothing may come
    // between the city code and NBS, and Servico has to close right after INDOP.
    for (const char* parte :
         {"<InfRps id=\"rps000123\">",
          "<ValorServicos>100</ValorServicos><ValorDeducoes>100.50</ValorDeducoes>"
          "<ValorPis>0</ValorPis>",
          "<ItemListaServico>1401</ItemListaServico>",
          "<CodigoMunicipio>3550308</CodigoMunicipio><NBS>115022000</NBS><cClassTrib>000001</cClassTrib>"
          "<INDOP>100301</INDOP></Servico>"})
        EXPECT_TRUE(dados.contains(QLatin1String(parte))) << parte << "\n" << dados.toStdString();
    // The receipt date as the city writes it, day first.
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    // 05/03/2025 is the fifth of March; read month first it would be the third of May, so this
    // date tells the two readings apart.
    EXPECT_EQ(r.Data.date(), QDate(2025, 3, 5));
    EXPECT_EQ(r.Protocolo, "P-7");
}

// Each query on its address, and its answer read: the situation, the city's messages, a note by its RPS
// with the city's service elements, the notes; the cancellation the city does not offer sends nothing.
TEST_F(SalvadorNaCidade, QueriesAnswersAndTheCancellationRefused) {
    const QString lista = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E4"), QString::fromUtf8("Lote não encontrado"),
                                   QStringLiteral("Confira o protocolo")) +
                          QStringLiteral("</ListaMensagemRetorno>");
    const QString porRps =
        respostaEm(kNsSalvador, QStringLiteral("ConsultarNfseRpsResposta"),
                   compNfseCidade(QStringLiteral("901"), QStringLiteral("15"), kServicoSalvador));
    const QString notas = respostaEm(kNsSalvador, QStringLiteral("ConsultarNfseResposta"),
                                     QStringLiteral("<ListaNfse>") + compNfseCidade("901", "15") +
                                         compNfseCidade("902", "16") + QStringLiteral("</ListaNfse>"));
    // The canned answers are held to the schema before use, so a later reading failure points at
    // the provider and not at a malformed answer.
    for (const QString& a : {porRps, notas})
        EXPECT_EQ(talvex::test::SefazSimulador::validar(comServico, a).toStdString(), "") << a.toStdString();
    responderCom(
        QStringLiteral("ConsultarSituacao"),
        respostaSalvador(QStringLiteral("ConsultarSituacaoLoteRPS"),
                         respostaEm(kNsSalvador, QStringLiteral("ConsultarSituacaoLoteRpsResposta"),
                                    QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>4</Situacao>"))));
    responderCom(
        QStringLiteral("ConsultarLote"),
        respostaSalvador(QStringLiteral("ConsultarLoteRPS"),
                         respostaEm(kNsSalvador, QStringLiteral("ConsultarLoteRpsResposta"), lista)));
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaSalvador(QStringLiteral("ConsultarNfseRPS"), porRps));
    // This answer stays in place to the end of the test, so it also serves the note queries that
    // follow the cancellation.
    responderCom(QStringLiteral("ConsultarNFSe"), respostaSalvador(QStringLiteral("ConsultarNfse"), notas));

    nfse->ConsultarSituacao(QStringLiteral("P-7"));
    aceita(QStringLiteral("ConsultarSituacao"));
    EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "4");

    nfse->ConsultarLoteRps(QStringLiteral("P-7"));
    aceita(QStringLiteral("ConsultarLote"));
    TNFSeConsultaLoteRpsResponse& cl = nfse->WebService().ConsultaLoteRps();
    // ASSERT and not EXPECT: the lines below index the first error, which has to exist.
    ASSERT_EQ(codigos(cl.Erros()), QStringList{QStringLiteral("E4")}) << textos(cl.Erros());
    EXPECT_EQ(cl.Erros()[0]->Descricao, QString::fromUtf8("Lote não encontrado"));
    EXPECT_EQ(cl.Erros()[0]->Correcao, "Confira o protocolo");

    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901");
    // No note was loaded in this test, so the one counted here was created from the answer.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TDadosServico& s = nfse->NotasFiscais()[0]->NFSe().Servico;
    EXPECT_EQ(s.CodigoNBS, "115022000");
    EXPECT_EQ(s.cClassTrib, "000001");
    EXPECT_EQ(s.INDOP, "100301");

    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    aceita(QStringLiteral("ConsultarNFSe"));
    // The summaries follow the answer and not the question: 901 was asked for, and both notes the
    // city returned, 901 and 902, are listed.
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Resumos().Count(), 2);

    // Remembers how many requests were made so far, so that the loop at the end looks only at
    // those made from the cancellation on.
    const size_t enviados = sim->requisicoes().size();
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    ASSERT_EQ(codigos(c.Erros()), QStringList{QStringLiteral("X001")});
    EXPECT_EQ(c.Erros()[0]->Descricao, QString::fromUtf8("Serviço não implementado pelo Provedor."));
    EXPECT_TRUE(c.Erros()[0]->Correcao.contains(QStringLiteral("Cancelar NFSe")));
    EXPECT_FALSE(c.Sucesso);
    // A refusal made before sending still has to bring the component back to idle.
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    // Only the note's query that follows every cancellation reaches the city.
    const auto reqs = sim->requisicoes();
    for (size_t i = enviados; i < reqs.size(); ++i)
        EXPECT_EQ(reqs[i].operacao, "ConsultarNFSe");
}

// Hand-made bad answers to a batch: one clear Portuguese error each, nothing taken for a receipt.
TEST_F(SalvadorNaCidade, BadBatchAnswers) {
    // A complete, good answer, from which the cut case below is made.
    const std::string bom = respostaSalvador(
        QStringLiteral("EnviarLoteRPS"),
        respostaEm(kNsSalvador, QStringLiteral("EnviarLoteRpsResposta"),
                   QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>05/03/2025</DataRecebimento>"
                                  "<Protocolo>P-7</Protocolo>")));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QString erro; // the first error's text starts so
    };
    // Dropping the last 60 bytes removes closing tags, so that text is no longer well-formed XML.
    // The empty body comes with status 200, so the HTTP status alone does not count as success.
    // The answer with the bad date is well-formed and carries a protocol, yet it is refused as a
    // whole.
    const std::vector<Caso> casos = {
        {"an HTML page", "<html><body><h1>Bad gateway</h1></body></html>", 502,
         QString::fromUtf8("Erro de Conexão:")},
        {"a cut answer", bom.substr(0, bom.size() - 60), 200,
         QString::fromUtf8("Erro de Conexão: A resposta")},
        {"an empty body", "", 200, QString::fromUtf8("Erro de Conexão:")},
        {"a date that is no date",
         respostaSalvador(QStringLiteral("EnviarLoteRPS"),
                          respostaEm(kNsSalvador, QStringLiteral("EnviarLoteRpsResposta"),
                                     QStringLiteral("<DataRecebimento>ontem</DataRecebimento>"
                                                    "<Protocolo>P-7</Protocolo>"))),
         200, QString::fromUtf8("Erro de Conexão:")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // nota() appends to the list; without clearing it, the notes of earlier rounds would go
        // out in this batch as well.
        nfse->NotasFiscais().Clear();
        nota(QStringLiteral("15"));
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status,
                     k.status == 502 ? "text/html" : "text/xml; charset=utf-8");
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // Exactly one error, the same code for every case; the start of its text is what tells the
        // cases apart.
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.startsWith(k.erro)) << r.Erros()[0]->Descricao.toStdString();
        EXPECT_FALSE(r.Sucesso);
    }
}
