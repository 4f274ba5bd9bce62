// BHISS against the simulated city of its fixture folder: each operation on the route, SOAP action and body
// element its rotas.ini gives, every message held to the BHISS package and its signatures verified by
// xmlsec1, the answers (escaped inside "outputXML", as the city sends them) read into the responses, and the
// provider's own checks and readings.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_bhiss.h"
#include "fiscal/nfse/tabela_cidades.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderBHISS;

namespace {

// The default namespace of the ABRASF answers built here, of the generation message and of its
// header. It is also handed to xmlsec() when a message's signatures are verified.
const QString kNsCurto = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
const QString kNsServico = QStringLiteral("http://ws.cidade-teste.example/bhiss");

// The answer the city sends: the ABRASF answer escaped once inside "outputXML".
std::string respostaBhiss(const QString& operacao, const QString& abrasf) {
    // toHtmlEscaped turns the answer's marks into entities, so a single XML parse of the envelope
    // gives the ABRASF text back. Text that already held "&lt;" becomes "&amp;lt;" and stays
    // escaped after that parse, which one of the generation cases relies on.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://"
                           "schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:") +
            operacao + QStringLiteral("Response xmlns:ns2=\"") + kNsServico +
            QStringLiteral("\"><outputXML>") + abrasf.toHtmlEscaped() + QStringLiteral("</outputXML></ns2:") +
            operacao + QStringLiteral("Response></soap:Body></soap:Envelope>"))
        .toStdString();
}

QString gerarResposta(const QString& conteudo) {
    // The content goes in raw, so it must already be XML. It carries no namespace of its own and
    // takes the one declared on this element.
    return QStringLiteral("<GerarNfseResposta xmlns=\"") + kNsCurto + QStringLiteral("\">") + conteudo +
           QStringLiteral("</GerarNfseResposta>");
}

// A returned NFS-e of the RPS given, as the generation answer holds it (Discriminacao as given).
QString compNfseBhiss(const QString& numero, const QString& rps, const QString& discriminacao = "Conserto") {
    // An empty rps leaves the whole IdentificacaoRps out instead of writing an empty number, which
    // gives an NFS-e that can't be matched to a note. The number also builds the Id and the check
    // code: "901" gives "nfse901" and "CV901". The discriminacao is inserted as it is, so its
    // marks must come already escaped.
    return QStringLiteral("<CompNfse><Nfse versao=\"1.00\"><InfNfse Id=\"nfse") + numero +
           QStringLiteral("\"><Numero>") + numero + QStringLiteral("</Numero><CodigoVerificacao>CV") +
           numero + QStringLiteral("</CodigoVerificacao><DataEmissao>2024-03-06T08:00:00</DataEmissao>") +
           (rps.isEmpty()
                ? QString()
                : QStringLiteral("<IdentificacaoRps><Numero>") + rps +
                      QStringLiteral("</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>")) +
           QStringLiteral(
               "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
               "<IncentivadorCultural>2</IncentivadorCultural><Competencia>2024-03-01T00:00:00"
               "</Competencia><Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>2"
               "</IssRetido></Valores><ItemListaServico>14.01</ItemListaServico><Discriminacao>") +
           discriminacao +
           QStringLiteral(
               "</Discriminacao><CodigoMunicipio>3106200</CodigoMunicipio></Servico><PrestadorServico>"
               "<IdentificacaoPrestador><Cnpj>12345678000195</Cnpj></IdentificacaoPrestador>"
               "<RazaoSocial>Oficina</RazaoSocial><Endereco><Endereco>Rua B</Endereco></Endereco>"
               "</PrestadorServico><OrgaoGerador><CodigoMunicipio>3106200</CodigoMunicipio><Uf>MG</Uf>"
               "</OrgaoGerador></InfNfse><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
               "<SignedInfo><CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/"
               "REC-xml-c14n-20010315\"/><SignatureMethod Algorithm=\"http://www.w3.org/2000/09/"
               "xmldsig#rsa-sha1\"/><Reference URI=\"\"><DigestMethod Algorithm=\"http://www.w3.org/"
               "2000/09/xmldsig#sha1\"/><DigestValue>AA==</DigestValue></Reference></SignedInfo>"
               "<SignatureValue>AA==</SignatureValue></Signature></Nfse></CompNfse>");
}

// Fixture for the BHISS tests: it mounts the provider on the simulated city and keeps the pointer,
// so a test can change the provider's configuration between calls.
class BhissNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // One package file serves requests and answers alike. Both paths are set before the base
        // SetUp runs, so they are already in place for whatever it prepares.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/BHISS/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderBHISS>(QStringLiteral("TRUVeNFSeProviderBHISS"),
                                              QStringLiteral("nfse/BHISS"));
    }

    // The message of the operation's last request, taken by the city on its route (action, body element,
    // package), with the header and the message as CDATA in the body element.
    QString aceita(const QString& operacao) {
        // The qualified call is needed: this method hides the base one of the same name, and a
        // plain aceita(operacao) would call itself without end. Tests that need the raw request
        // body call the base method directly for the same reason.
        const auto q = CidadeDoProvedor::aceita(operacao);
        // The body element's name comes from the route table, so the check follows rotas.ini.
        // Being an EXPECT, a mismatch is reported with the body and the message is still returned
        // for the test's own checks.
        EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("<ws:") +
                                                            rotas.rota(operacao).servico.elementoCorpo +
                                                            QStringLiteral("><nfseCabecMsg><![CDATA[")))
            << q.body;
        return q.dados;
    }

    void responderGerar(const QString& abrasf, bool conferirSchema = true) {
        if (conferirSchema)
            EXPECT_EQ(talvex::test::SefazSimulador::validar(esquemaResposta, abrasf).toStdString(), "")
                << abrasf.toStdString();
        responderCom(QStringLiteral("GerarNFSe"), respostaBhiss(QStringLiteral("GerarNfse"), abrasf));
    }

    // Adds one more note to the list on each call, so a test controls the RPS count by how often
    // it calls this. The country code is filled in on purpose: the generation test then proves
    // that the provider leaves it out of the message, not that it was missing from the note.
    TNotaFiscal* nota(int numero) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().IdentificacaoRps.Numero = QString::number(numero);
        n->NFSe().Tomador.Endereco.CodigoPais = 1058;
        return n;
    }
    TNFSeEmiteResponse& gerar(const QString& lote = QStringLiteral("12")) {
        // meUnitario is the mode that takes the GerarNFSe route. The default batch "12" is what
        // the tests expect back as "Lote_12" in the request and "PROT-12" in the answer.
        return emitirLote(TmodoEnvio::meUnitario, lote);
    }

    std::shared_ptr<TRUVeNFSeProviderBHISS> prov;
};

} // namespace

TEST_F(BhissNaCidade, TheProvidersSettings) {
    const TConfigGeral& g = prov->GetConfigGeral();
    EXPECT_EQ(g.QuebradeLinha, "|");
    // The limit behind the count check: three RPS go in one generation request, a fourth is
    // refused with "X003".
    EXPECT_EQ(g.NumMaxRpsGerar, 3);
    EXPECT_TRUE(g.ServicosDisponibilizados().EnviarUnitario);
    const TConfigMsgDados& m = prov->GetConfigMsgDados();
    EXPECT_EQ(m.GerarNFSe.xmlns, kNsCurto);
    EXPECT_EQ(m.DadosCabecalho, "<cabecalho versao=\"1.00\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                "<versaoDados>1.00</versaoDados></cabecalho>");
    TNFSeR_BHISS leitor(*prov);
    // The reader is built straight on the provider, so its clean-up is tested without a request.
    // The stray pair "&>" becomes one space: "x&>y" is read as "x y".
    EXPECT_EQ(leitor.NormatizarXml(QStringLiteral("<a>x&>y</a>")), "<a>x y</a>");
}

// Every operation on its route: the message the package accepts (signed where the city signs), and the
// answer file read into the response.
TEST_F(BhissNaCidade, EveryOperationOnItsRouteAndItsAnswerRead) {
    // The number matters: the later query by RPS asks for 15, series A, type 1, and expects note
    // 901 back.
    nota(15);
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    QString dados = aceita(QStringLiteral("Recepcionar"));
    // xmlsec() gives back an empty text when the signatures verify; otherwise the text shows up in
    // the failure. In this test the batch, the generation and the cancellation are verified this
    // way, the queries are not.
    EXPECT_EQ(xmlsec(dados, kNsCurto), QString()) << dados.toStdString();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");

    // The same note is sent again, now by the generation route. The batch's response is held by
    // reference, so its values are checked above, before this second sending.
    TNFSeEmiteResponse& g = gerar();
    dados = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(xmlsec(dados, kNsCurto), QString()) << dados.toStdString();
    EXPECT_TRUE(g.Sucesso) << textos(g.Erros());
    EXPECT_EQ(g.Protocolo, "PROT-12");
    // Success in the response is not enough: the returned NFS-e must also have been stored in the
    // note that was sent.
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));
    // The header the city gets carries the short-form namespace.
    EXPECT_TRUE(QString::fromStdString(CidadeDoProvedor::aceita(QStringLiteral("GerarNFSe")).body)
                    .contains(QStringLiteral("<![CDATA[") + prov->GetConfigMsgDados().DadosCabecalho));

    nfse->ConsultarSituacao(QStringLiteral("PROT-7"));
    aceita(QStringLiteral("ConsultarSituacao"));
    EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "4");

    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    aceita(QStringLiteral("ConsultarLote"));
    TNFSeConsultaLoteRpsResponse& cl = nfse->WebService().ConsultaLoteRps();
    // The city answers this query with a refusal, so the test covers how a returned message is
    // split into code, text and correction. ASSERT stops the test here on another count, since the
    // lines below index the first error.
    ASSERT_EQ(cl.Erros().Count(), 1) << textos(cl.Erros());
    EXPECT_EQ(cl.Erros()[0]->Codigo, "E4");
    EXPECT_EQ(cl.Erros()[0]->Descricao, QString::fromUtf8("Lote não encontrado"));
    EXPECT_EQ(cl.Erros()[0]->Correcao, "Confira o protocolo");

    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901");

    // The range query goes out under the "ConsultarNFSe" route; the method's name and the route's
    // key differ, as they do for ConsultarLoteRps and "ConsultarLote".
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902"));
    dados = aceita(QStringLiteral("ConsultarNFSe"));
    // The exact text fixes the element order too: first the range, then the page. The caller gave
    // no page, and the request still asks for page 1.
    EXPECT_TRUE(
        dados.contains(QStringLiteral("<Faixa><NumeroNfseInicial>901</NumeroNfseInicial>"
                                      "<NumeroNfseFinal>902</NumeroNfseFinal></Faixa><Pagina>1</Pagina>")))
        << dados.toStdString();
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Resumos().Count(), 2);

    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    dados = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(xmlsec(dados, kNsCurto), QString()) << dados.toStdString();
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    // The fixture city refuses the cancellation. The refusal must end as a failure carrying just
    // the city's own code, with no further error added after it.
    EXPECT_FALSE(c.Sucesso);
    EXPECT_EQ(codigos(c.Erros()), QStringList{QStringLiteral("E79")}) << textos(c.Erros());
}

// The generation request: up to three RPS, the batch's Id before its version, the rate and the item code
// in the city's forms.
TEST_F(BhissNaCidade, TheGenerationRequest) {
    // Four digits without a dot go in; the request must carry "1.07", with the dot placed and the
    // leading zero dropped.
    nota(15)->NFSe().Servico.ItemListaServico = QStringLiteral("0107");
    gerar();
    const QString dados = aceita(QStringLiteral("GerarNFSe"));
    // Matched as one string because attribute and element order count here: Id before versao, then
    // the number, the provider's identification and the quantity. The Id is the batch number after
    // "Lote_", and the quantity is 1 for the single note.
    EXPECT_TRUE(
        dados.contains(QStringLiteral("<LoteRps Id=\"Lote_12\" versao=\"1.00\"><NumeroLote>12</NumeroLote>"
                                      "<Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123"
                                      "</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps>")))
        << dados.toStdString();
    EXPECT_TRUE(dados.contains(QStringLiteral("<ItemListaServico>1.07</ItemListaServico>")))
        << dados.toStdString();
    // By default the rate is divided by 100 and written with four decimals: 5 percent goes out as
    // 0.0500. With the parameter set further down, the same rate goes out undivided as 5.0000.
    EXPECT_TRUE(dados.contains(QStringLiteral("<Aliquota>0.0500</Aliquota>"))) << dados.toStdString();
    EXPECT_FALSE(dados.contains(QStringLiteral("CodigoPais")));

    // "NaoDividir100": the rate as a percentage (a fresh note: the answer's NFS-e replaced the first).
    prov->GetConfigGeral().Params().SetAsString(QStringLiteral("NaoDividir100:"));
    nfse->NotasFiscais().Clear();
    nota(15);
    gerar(QStringLiteral("13"));
    const QString semDivisao = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_TRUE(semDivisao.contains(QStringLiteral("<Aliquota>5.0000</Aliquota>")))
        << semDivisao.toStdString();

    // The count's checks, made before anything is sent: four notes exceed three; none is only "X002".
    const size_t enviados = sim->requisicoes().size();
    // The list still holds note 15 from the sending above, so adding 16, 17 and 18 makes four, the
    // quantity the error text must name.
    for (int i = 16; i <= 18; ++i)
        nota(i);
    TNFSeEmiteResponse& quatro = gerar(QStringLiteral("14"));
    ASSERT_EQ(codigos(quatro.Erros()), QStringList{QStringLiteral("X003")});
    EXPECT_EQ(
        quatro.Erros()[0]->Descricao,
        QString::fromUtf8("Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4"));
    nfse->NotasFiscais().Clear();
    // Both the batch number and the notes are missing here, yet the absence of notes is the one
    // error reported.
    EXPECT_EQ(codigos(gerar(QString()).Erros()), QStringList{QStringLiteral("X002")});
    // The total was taken before the two refused calls; an unchanged total proves that neither of
    // them reached the city.
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

TEST_F(BhissNaCidade, NotesAreQueriedByRangeOnly) {
    // The end of the range is optional: left empty, its element is omitted altogether, not sent
    // without content.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QString());
    const QString dados = aceita(QStringLiteral("ConsultarNFSe"));
    EXPECT_TRUE(dados.contains(QStringLiteral("<Faixa><NumeroNfseInicial>901</NumeroNfseInicial></Faixa>")))
        << dados.toStdString();

    // Counted after the valid query, so that the two refusals below can be shown to send nothing.
    const size_t enviados = sim->requisicoes().size();
    nfse->ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime()),
                                  QDateTime(QDate(2024, 3, 31), QTime()));
    // A query by period is refused as a whole with "X001", even with both dates given.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{QStringLiteral("X001")});
    nfse->ConsultarNFSePorFaixa(QString(), QStringLiteral("902"));
    // An end without a start is refused with "X105", the opposite of the open-ended range accepted
    // above: the first number is the required one.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{QStringLiteral("X105")});
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The generation answer's cases: each one a clear error or the right note, nothing half-stored.
TEST_F(BhissNaCidade, GenerationAnswers) {
    const QString lista = QStringLiteral("<ListaNfse>") +
                          compNfseBhiss(QStringLiteral("901"), QStringLiteral("15")) +
                          QStringLiteral("</ListaNfse>");
    // One city answer with what it must leave behind, both in the response and in the notes list.
    // The last member has a default, so rows that expect no particular error text can leave it
    // out.
    struct Caso {
        const char* nome;
        std::string corpo; // the whole answer body
        bool conferir;     // the ABRASF answer valid for the package
        QStringList erros;
        int notas;              // notes in the list afterwards
        QString nfseDaNota15;   // what note 15's NFS-e contains ("" : none)
        QString descricao = {}; // the first error's text starts so
    };
    // Still the whole answer at this point; its row removes the last 40 characters. The closing
    // Body and Envelope tags take 28 of them and the other 12 come off the operation's closing
    // tag, leaving "</ns2:GerarN". The ABRASF answer inside is complete, and the envelope must be
    // refused all the same.
    const QString cortada =
        QString::fromStdString(respostaBhiss(QStringLiteral("GerarNfse"), gerarResposta(lista)));
    // Some rows depend on the order of reading. "E10" comes before "X202" because the city's
    // messages are read first and the missing list is reported after them. In the row with two
    // NFS-e, 901 does match note 15, but 902 has no RPS number, so 901 must not be stored either.
    // RPS 99 matches no note and is added, which makes the count 2.
    const std::vector<Caso> casos = {
        {"escaped once",
         respostaBhiss("GerarNfse", gerarResposta(lista)),
         true,
         {},
         1,
         "<Numero>901</Numero>"},
        {"a doubly escaped mark inside is removed before decoding",
         respostaBhiss("GerarNfse", gerarResposta(QStringLiteral("<ListaNfse>") +
                                                  compNfseBhiss("901", "15", "a &lt;b&gt; c") +
                                                  QStringLiteral("</ListaNfse>"))),
         true,
         {},
         1,
         "<Discriminacao>a b c</Discriminacao>"},
        {"no list",
         respostaBhiss("GerarNfse", gerarResposta("<Protocolo>P</Protocolo>")),
         false,
         {"X202"},
         1,
         ""},
        {"an empty list", respostaBhiss("GerarNfse", gerarResposta("<ListaNfse/>")), false, {"X203"}, 1, ""},
        {"the city's refusal",
         respostaBhiss("GerarNfse", gerarResposta(QStringLiteral("<ListaMensagemRetorno>") +
                                                  mensagem("E10", "RPS já informado", "Use outro número") +
                                                  QStringLiteral("</ListaMensagemRetorno>"))),
         true,
         {"E10", "X202"},
         1,
         ""},
        {"another RPS becomes its own note",
         respostaBhiss("GerarNfse", gerarResposta(QStringLiteral("<ListaNfse>") + compNfseBhiss("950", "99") +
                                                  QStringLiteral("</ListaNfse>"))),
         true,
         {},
         2,
         ""},
        {"an NFS-e without its RPS number stores nothing",
         respostaBhiss("GerarNfse",
                       gerarResposta(QStringLiteral("<ListaNfse>") + compNfseBhiss("901", "15") +
                                     compNfseBhiss("902", QString()) + QStringLiteral("</ListaNfse>"))),
         true,
         {"X999"},
         1,
         "",
         QString::fromUtf8("Erro de Conexão: uma NFS-e da resposta")},
        {"a cut answer",
         cortada.left(cortada.size() - 40).toStdString(),
         false,
         {"X999"},
         1,
         "",
         QString::fromUtf8("Erro de Conexão: A resposta do WebService não pôde ser lida")},
        {"a proxy's HTML page",
         "<html><body><p>Bad gateway<br></body></html>",
         false,
         {"X999"},
         1,
         "",
         QString::fromUtf8("Erro de Conexão: A resposta do WebService não pôde ser lida")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case starts from a single fresh note, since an earlier case may have stored an
        // NFS-e in note 15 or added a note.
        nfse->NotasFiscais().Clear();
        nota(15);
        // Checks the test's own answer against the package first. The path goes from the envelope
        // to the body, the operation's element and outputXML, whose content comes back unescaped
        // once. Rows with a cut envelope or an HTML page must switch this off, as they don't have
        // that structure.
        if (k.conferir) {
            TRUVeXmlDocument d;
            d.LoadFromXml(QString::fromStdString(k.corpo));
            EXPECT_EQ(
                talvex::test::SefazSimulador::validar(
                    esquemaResposta, d.Root()->Childrens()[0]->Childrens()[0]->Childrens()[0]->Content())
                    .toStdString(),
                "");
        }
        // The route's key is spelled "GerarNFSe", while the element inside the answers is
        // "GerarNfse"; the two are separate names and can't be swapped.
        responderCom(QStringLiteral("GerarNFSe"), k.corpo);
        TNFSeEmiteResponse& g = gerar();
        EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
        // Success is derived from the expected errors: a case that lists at least one must fail, a
        // case that lists none must succeed.
        EXPECT_EQ(g.Sucesso, k.erros.isEmpty());
        // The count is checked as well, so a case that wrongly yields no error fails on the
        // comparison above instead of reading an element that isn't there.
        if (!k.descricao.isEmpty() && g.Erros().Count() > 0)
            EXPECT_TRUE(g.Erros()[0]->Descricao.startsWith(k.descricao))
                << g.Erros()[0]->Descricao.toStdString();
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
        // Note 15 is looked up by its RPS number, not by position, so the check still finds it
        // when the answer has added another note.
        const QString xml = nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->XmlNfse();
        // Without an expected NFS-e the test looks for the CompNfse element, not for an empty
        // text, so what it forbids is a returned NFS-e in the note.
        if (k.nfseDaNota15.isEmpty())
            EXPECT_FALSE(xml.contains(QStringLiteral("CompNfse"))) << xml.toStdString();
        else
            EXPECT_TRUE(xml.contains(k.nfseDaNota15)) << xml.toStdString();
    }
}

// Without the method's address the call ends in "X999" naming the environment; nothing is sent.
TEST_F(BhissNaCidade, AMissingAddressInEitherEnvironment) {
    TConfigWebServices& ws = prov->GetConfigWebServices();
    // Both environments lose the address, so each turn of the loop must fail by itself and name
    // its own environment: "Produção" in the first, "Homologação" in the second.
    ws.Producao().ConsultarSituacao.clear();
    ws.Homologacao().ConsultarSituacao.clear();
    const size_t enviados = sim->requisicoes().size();
    for (TRUVeTipoAmbiente a : {TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao}) {
        nfse->Configuracoes().WebServices().Ambiente = a;
        nfse->ConsultarSituacao(QStringLiteral("PROT-7"));
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")});
        EXPECT_EQ(r.Erros()[0]->Descricao,
                  QStringLiteral("Erro de Conexão: Não informado a URL de ") +
                      (a == TRUVeTipoAmbiente::taProducao ? QStringLiteral("Produção")
                                                          : QStringLiteral("Homologação")) +
                      QStringLiteral(", favor entrar em contato com a Prefeitura ou Provedor."));
    }
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The package is looked for in the provider's folder of its version; without the file nothing is sent.
TEST_F(BhissNaCidade, ItsSchemaFolderAndAMissingPackage) {
    // An existing folder with no package in it. It is removed when the object goes out of scope,
    // so it has to live until the test ends.
    QTemporaryDir vazia;
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    // With this option on, the provider's name and version are appended to the base folder, giving
    // "/BHISS/1.00/" below it.
    c.Geral().MontarPathSchema = true;
    c.Arquivos().SetPathSchemas(vazia.path());
    EXPECT_EQ(prov->GetSchemaPath(), vazia.path() + QStringLiteral("/BHISS/1.00/"));
    const size_t enviados = sim->requisicoes().size();
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"));
    TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X800")});
    // The message must name the file with its folder, so that a user can tell where the package
    // was expected.
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("/BHISS/1.00/nfse.xsd")))
        << r.Erros()[0]->Descricao.toStdString();
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}
