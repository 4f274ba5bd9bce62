// The ABRASF 2.x municipal providers against the simulated city of each fixture folder: what every one of
// them must do with the city's answers as they come (inside "outputXML", "...Result" or "return", escaped,
// plain or in CDATA; the city's messages; a cancellation with and without its time; hand-made bad answers),
// and the peculiar cases of each: ADPM's Authorization header, BWSistemas's credentials and nesting, DeISS's
// ValorIss, Desenvolve's "xml" element, eReceita's environment.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_actcon.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_adm.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_adpm.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_bwsistemas.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_citta.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_coplan.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_deiss.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_desenvolve.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_ereceita.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// How a city wraps the ABRASF answer of an operation ("GerarNfse", "CancelarNfse" ...); CDATA: inside
// "outputXML" as a CDATA section, its declaration kept.
enum class EmbrulhoCidade { OutputXML, Result, Return, Corpo, CDATA };

// Returns the complete HTTP body of a city's answer, with the element names built from the
// operation: "GerarNfse" gives "GerarNfseResponse" around the payload and, for Result, a
// "GerarNfseResult" child. OutputXML, Result and Return carry the ABRASF XML as escaped text,
// Corpo puts it as real elements directly under soap:Body, and CDATA carries it as raw text.
std::string embrulharResposta(EmbrulhoCidade e, const QString& operacao, const QString& abrasf) {
    const QString abre = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap="
                                        "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>");
    const QString fecha = QStringLiteral("</soap:Body></soap:Envelope>");
    const QString resp = operacao + QStringLiteral("Response");
    // Escaping turns the payload into character data, so a reader has to unescape it once before
    // parsing it. An "&amp;" already in the payload goes out as "&amp;amp;", becomes "&amp;" again
    // after that step, and reads as "&" once the inner XML is parsed.
    const auto em = [&](const char* tag) {
        const QString t = QLatin1String(tag);
        return abre + QStringLiteral("<ns2:") + resp + QStringLiteral(" xmlns:ns2=\"urn:cidade\"><") + t +
               QLatin1Char('>') + abrasf.toHtmlEscaped() + QStringLiteral("</") + t +
               QStringLiteral("></ns2:") + resp + QLatin1Char('>') + fecha;
    };
    switch (e) {
    case EmbrulhoCidade::OutputXML:
        return em("outputXML").toStdString();
    case EmbrulhoCidade::Result:
        // The temporary byte array behind constData() lives until the end of this full expression,
        // and the lambda has copied the tag into a QString long before that. Storing the pointer
        // in a variable first would leave it dangling.
        return em((operacao + QStringLiteral("Result")).toLatin1().constData()).toStdString();
    case EmbrulhoCidade::Return:
        return em("return").toStdString();
    case EmbrulhoCidade::Corpo:
        return (abre + abrasf + fecha).toStdString();
    // The braces give the local string its own scope, which a switch needs when a case declares an
    // initialised variable.
    case EmbrulhoCidade::CDATA: {
        // "GerarNfse" answers in "Gerarnfseresponse", inside the operation's own element.
        const QString r = operacao.left(1) + operacao.mid(1).toLower() + QStringLiteral("response");
        // An XML declaration is allowed here because a CDATA section is plain character data; as
        // markup in the middle of the envelope it would make the document ill-formed. A payload
        // passed in this form must not contain "]]>", which would end the section early.
        return (abre + QStringLiteral("<ns2:nfse_web_service.Response xmlns:ns2=\"Tributario\"><ns2:") + r +
                QStringLiteral("><ns2:outputXML><![CDATA[<?xml version=\"1.0\"?>") + abrasf +
                QStringLiteral("]]></ns2:outputXML></ns2:") + r +
                QStringLiteral("></ns2:nfse_web_service.Response>") + fecha)
            .toStdString();
    }
    }
    // Each enumerator returns inside the switch, so this is reached just by a value outside the
    // enumeration; it gives the function a defined result on that path.
    return {};
}

// One row of the provider table. The class name is matched as text by provedor(), so it has to be
// spelled exactly as the C++ type, and the package path is handed on to montar() with it.
struct PerfilAbrasf2 {
    const char* classe;
    const char* pacote;
    EmbrulhoCidade embrulho;
    const char* rps; // the answer element of the query by RPS
    // The answer read whole (no answer path): a SOAP fault at 200 is not looked for, the note list is
    // missing.
    bool inteira = false;
};

// Adm is the one row whose query by RPS answers in "ConsultarNfsePorRpsResposta", and Citta the
// one that sets "inteira". A new row also needs its TALVEX_PERFIL line in provedor(), otherwise
// the lookup throws.
const std::vector<PerfilAbrasf2> kPerfisAbrasf2 = {
    {"TRUVeNFSeProviderAdm201", "nfse/ADM_SISTEMAS", EmbrulhoCidade::Result, "ConsultarNfsePorRpsResposta"},
    {"TRUVeNFSeProviderActcon202", "nfse/ACTCON", EmbrulhoCidade::OutputXML, "ConsultarNfseRpsResposta"},
    {"TRUVeNFSeProviderADPM203", "nfse/ABRASF/2.03", EmbrulhoCidade::OutputXML, "ConsultarNfseRpsResposta"},
    {"TRUVeNFSeProviderBWSistemas200", "nfse/ABRASF/2.03", EmbrulhoCidade::Corpo, "ConsultarNfseRpsResposta"},
    {"TRUVeNFSeProviderDeISS203", "nfse/ABRASF/2.03", EmbrulhoCidade::OutputXML, "ConsultarNfseRpsResposta"},
    {"TRUVeNFSeProviderDesenvolve203", "nfse/DESENVOLVECIDADE", EmbrulhoCidade::Return,
     "ConsultarNfseRpsResposta"},
    {"TRUVeNFSeProvidereReceita202", "nfse/E_RECEITA", EmbrulhoCidade::OutputXML, "ConsultarNfseRpsResposta"},
    {"TRUVeNFSeProviderCitta203", "nfse/ABRASF/2.03", EmbrulhoCidade::Corpo, "ConsultarNfseRpsResposta",
     true},
    {"TRUVeNFSeProviderCoplan201", "nfse/ABRASF/2.01", EmbrulhoCidade::CDATA, "ConsultarNfseRpsResposta"},
};

// Adds to the shared city fixture the means to mount a provider from a class name held in a table,
// and the short calls the tests repeat.
class MunicipaisAbrasf2 : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // The base runs first because the next line already writes into the configuration reached
        // through nfse.
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("chave-de-acesso");
    }

    // Turns a class name into a template instantiation: the macro lines are tried in turn and the
    // first whose type name equals the text mounts that type. The returned reference points at the
    // object held in "ultimo", which the next call replaces, so a reference from an earlier call
    // should not be used after a new one. An unknown name throws instead of returning a wrong
    // provider.
    TRUVeNFSeXProvider& provedor(const QString& classe, const QString& pacote) {
        const QString c = classe;
// "#P" makes the compared text from the type itself, so the name and the template argument cannot
// drift apart. The macro relies on the locals "c" and "pacote" and returns from the enclosing
// function, which is why no "else" is needed between its uses.
#define TALVEX_PERFIL(P)                                                                                     \
    if (c == QLatin1String(#P))                                                                              \
        return *(ultimo = montar<P>(c, pacote));
        TALVEX_PERFIL(TRUVeNFSeProviderAdm201)
        TALVEX_PERFIL(TRUVeNFSeProviderActcon202)
        TALVEX_PERFIL(TRUVeNFSeProviderADPM203)
        TALVEX_PERFIL(TRUVeNFSeProviderBWSistemas200)
        TALVEX_PERFIL(TRUVeNFSeProviderDeISS203)
        TALVEX_PERFIL(TRUVeNFSeProviderDesenvolve203)
        TALVEX_PERFIL(TRUVeNFSeProvidereReceita202)
        TALVEX_PERFIL(TRUVeNFSeProviderCitta203)
        TALVEX_PERFIL(TRUVeNFSeProviderCoplan201)
#undef TALVEX_PERFIL
        throw std::runtime_error("classe sem perfil: " + c.toStdString());
    }

    // Emits in unitary mode the notes that the test has already added, so novaNota() comes before
    // it.
    TNFSeEmiteResponse& gerar() {
        return emitirLote(TmodoEnvio::meUnitario, QStringLiteral("12"));
    }
    QString enviado(const QString& operacao) {
        return aceita(operacao).dados;
    }

    // Shares ownership of the mounted provider, so the plain reference given out by provedor()
    // stays valid between statements of a test.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

// The answer element of a generation is the same for all the cities in the table; the one that
// varies by city is that of the query by RPS.
QString respostaGerarMunicipal(const QString& conteudo) {
    return resposta(QStringLiteral("GerarNfseResposta"), conteudo);
}

// Both variants carry the same confirmation of note 901 and differ in the DataHora element alone,
// so a different outcome between them can come from nothing but the time.
QString respostaCancelamentoMunicipal(const char* elemento, bool comDataHora) {
    return resposta(
        QString::fromLatin1(elemento),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido>") +
            (comDataHora ? QStringLiteral("<DataHora>2024-03-06T09:00:00-03:00</DataHora>") : QString()) +
            QStringLiteral("</Confirmacao></NfseCancelamento></RetCancelamento>"));
}

} // namespace

// Every provider reads the city's answers as its city wraps them: a generated note stored, the city's
// messages as they came (an "L000" one an alert), a cancellation only with its time; and a hand-made bad
// answer is a clear error with nothing stored.
TEST_F(MunicipaisAbrasf2, EveryProviderReadsItsCitysAnswers) {
    // Note 901 is tied to the RPS of the note that novaNota(15) adds, which is what lets the
    // answer be paired with the note in memory.
    const QString lista =
        QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
    // The ampersand is written as "&amp;" because this is XML content, while the case below
    // expects a plain "&" in the error text: a reader that unescapes once too often or too seldom
    // fails there. E10 comes first so that it is the error at index 0.
    const QString erros = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E10"), QString::fromUtf8("RPS já informado &amp; aceito"),
                                   QStringLiteral("Use outro número")) +
                          mensagem(QStringLiteral("L000"), QStringLiteral("Processado com ressalvas")) +
                          QStringLiteral("</ListaMensagemRetorno>");
    // The provider is mounted once for each row, and its generation cases, query and cancellations
    // then run on that same instance. The trace names the class, since a failure would otherwise
    // not tell which city it belongs to.
    for (const PerfilAbrasf2& p : kPerfisAbrasf2) {
        SCOPED_TRACE(p.classe);
        provedor(QString::fromLatin1(p.classe), QString::fromLatin1(p.pacote));
        struct Caso {
            const char* nome;
            std::string corpo;
            int status;
            QStringList erros;
            bool armazenada;
            QString texto = {}; // the first error's text contains it
        };
        // Dropping 60 bytes takes the 28 of the closing Body and Envelope tags and 32 more before
        // them, so with each of the wrappers the envelope is left unclosed and cannot be parsed.
        const std::string cortada =
            embrulharResposta(p.embrulho, QStringLiteral("GerarNfse"), respostaGerarMunicipal(lista));
        // The error codes are the full expected list in order. The messages case ends with X202
        // because the city's answer holds no note list, and L000 is absent from it because it goes
        // to the alerts. A fault at 200 depends on "inteira": X999 with the fault's text, or X202
        // about the missing ListaNfse when the answer is read whole. A fault at 500 gives X999 for
        // all rows.
        const std::vector<Caso> casos = {
            {"a note",
             embrulharResposta(p.embrulho, QStringLiteral("GerarNfse"), respostaGerarMunicipal(lista)),
             200,
             {},
             true},
            {"the city's messages",
             embrulharResposta(p.embrulho, QStringLiteral("GerarNfse"), respostaGerarMunicipal(erros)),
             200,
             {"E10", "X202"},
             false,
             QString::fromUtf8("RPS já informado & aceito")},
            {"a note of another RPS",
             embrulharResposta(
                 p.embrulho, QStringLiteral("GerarNfse"),
                 respostaGerarMunicipal(QStringLiteral("<ListaNfse>") +
                                        compNfse("950", {QStringLiteral("99"), QStringLiteral("A"),
                                                         QStringLiteral("2024-03-05")}) +
                                        QStringLiteral("</ListaNfse>"))),
             200,
             {},
             false},
            {"a cut answer",
             cortada.substr(0, cortada.size() - 60),
             200,
             {"X999"},
             false,
             QStringLiteral("não pôde ser lida")},
            {"a proxy's HTML page",
             "<html><body><h1>502 Bad Gateway</h1><br></body></html>",
             502,
             {"X999"},
             false},
            {"a SOAP fault at 200",
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
             "<faultcode>soap:Client</faultcode><faultstring>Lote inválido</faultstring></soap:Fault>"
             "</soap:Body></soap:Envelope>",
             200,
             {p.inteira ? "X202" : "X999"},
             false,
             p.inteira ? QStringLiteral("ListaNfse") : QString::fromUtf8("Lote inválido")},
            {"a SOAP fault at 500",
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
             "<faultcode>soap:Server</faultcode><faultstring>Banco fora do ar</faultstring></soap:Fault>"
             "</soap:Body></soap:Envelope>",
             500,
             {"X999"},
             false,
             QStringLiteral("Banco fora do ar")},
        };
        // The cases share one component, so each starts from a fresh note and its own programmed
        // answer.
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // Without this the note of the previous case, perhaps with the XML of note 901 already
            // stored, would still be there and would be found by its RPS number.
            nfse->NotasFiscais().Clear();
            // Desenvolve's package demands the CNAE code.
            novaNota(15)->NFSe().Servico.CodigoCnae = QStringLiteral("4520001");
            // The answer has to be in place before gerar(), which sends the request.
            responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status);
            TNFSeEmiteResponse& g = gerar();
            EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
            // The comparison of codes above does not stop the test when it fails, so the count is
            // checked again before index 0 is read.
            if (!k.texto.isEmpty() && g.Erros().Count() > 0)
                EXPECT_TRUE(g.Erros()[0]->Descricao.contains(k.texto))
                    << g.Erros()[0]->Descricao.toStdString();
            TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
            // A fatal check, because the pointer is used on the next line.
            ASSERT_NE(n15, nullptr);
            EXPECT_EQ(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")), k.armazenada);
            // The name is wrapped in QLatin1String to compare characters; "==" between two "const
            // char*" would compare addresses.
            if (QLatin1String(k.nome) == QLatin1String("the city's messages")) {
                ASSERT_EQ(g.Alertas().Count(), 1);
                EXPECT_EQ(g.Alertas()[0]->Codigo, "L000");
            }
        }

        // The query by RPS, under the answer element of the city.
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     embrulharResposta(p.embrulho, QStringLiteral("ConsultarNfsePorRps"),
                                       resposta(QString::fromLatin1(p.rps), compNfse("901", rps15()))));
        // The wrapper was built for "ConsultarNfsePorRps" in each row, while the ABRASF element
        // inside it is the row's own, so a provider that looks for the wrong inner element ends
        // without the number 901.
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        aceita(QStringLiteral("ConsultarNFSePorRps"));
        EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

        // The cancellation: done only when the city gives its time.
        for (bool comDataHora : {true, false}) {
            SCOPED_TRACE(comDataHora ? "cancellation with DataHora" : "cancellation without DataHora");
            responderCom(
                QStringLiteral("Cancelar"),
                embrulharResposta(p.embrulho, QStringLiteral("CancelarNfse"),
                                  respostaCancelamentoMunicipal("CancelarNfseResposta", comDataHora)));
            // The request names the same note, 901, as the city's confirmation, in both passes of
            // the loop.
            TInfCancelamento canc;
            canc.NumeroNFSe = QStringLiteral("901");
            canc.CodCancelamento = QStringLiteral("1");
            canc.CodMunicipio = 3550308;
            nfse->CancelarNFSe(canc);
            aceita(QStringLiteral("Cancelar"));
            TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
            // Two booleans are compared, so the check works in both directions: with the time the
            // status must be "Cancelado", and without it any other value passes but that one.
            EXPECT_EQ(c.RetCancelamento().Situacao == QLatin1String("Cancelado"), comDataHora)
                << textos(c.Erros());
        }
    }
}

// ADPM: every request carries the issuer's authorisation key in "Authorization", on the ABRASF 2 action and
// with the 2.03 header; the rate with two decimals.
TEST_F(MunicipaisAbrasf2, ADPMSendsTheAuthorizationHeader) {
    // The header is checked as configured, in plain XML; further down the same header is looked
    // for in the request, where it travels as escaped text inside nfseCabecMsg and so begins with
    // "&lt;cabecalho".
    TRUVeNFSeXProvider& p =
        provedor(QStringLiteral("TRUVeNFSeProviderADPM203"), QStringLiteral("nfse/ABRASF/2.03"));
    EXPECT_EQ(p.GetConfigMsgDados().DadosCabecalho,
              "<cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/"
              "nfse.xsd\"><versaoDados>2.03</versaoDados></cabecalho>");
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    const auto q = aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(q.authorization, kChave);
    EXPECT_EQ(q.soapAction, "http://nfse.abrasf.org.br/ConsultarLoteRps");
    EXPECT_NE(q.body.find("<nfseCabecMsg>&lt;cabecalho versao=\"2.03\""), std::string::npos) << q.body;
    // What is kept shows the key masked.
    EXPECT_FALSE(nfse->WebService().ConsultaLoteRps().EnvelopeEnvio.contains(QString::fromLatin1(kChave)));

    // The note's XML is generated directly, without sending it, so the format of the rate can be
    // checked apart from the transport: a rate of 5 must read "5.00".
    TNotaFiscal* n = novaNota(15);
    QString xml, alertas;
    ASSERT_TRUE(p.GerarXml(n->NFSe(), xml, alertas));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Aliquota>5.00</Aliquota>"))) << xml.toStdString();
}

// BWSistemas: the credentials block where each operation puts it, the message unescaped; empty credentials
// sent empty, a password with markup escaped and masked in what is kept; a batch refused before anything is
// built.
TEST_F(MunicipaisAbrasf2, BWSistemasCredentialsAndNesting) {
    provedor(QStringLiteral("TRUVeNFSeProviderBWSistemas200"), QStringLiteral("nfse/ABRASF/2.03"));
    auto& e = nfse->Configuracoes().Geral().Emitente;
    // The password has two parts with different purposes. "a<b&c" must appear in the request as
    // "a&lt;b&amp;c", which proves the escaping; the kSenha tail is looked for unchanged, so one
    // plain search tells whether the password was kept, escaped or not.
    e.WSSenha = QStringLiteral("a<b&c") + QString::fromLatin1(kSenha);
    const std::string credenciais = "<Credenciais><UserName>usuario</UserName><Password>a&lt;b&amp;c" +
                                    std::string(kSenha) + "</Password></Credenciais>";
    novaNota(15);
    gerar();
    std::string corpo = aceita(QStringLiteral("GerarNFSe")).body;
    // In a generation the credentials sit inside the operation's element and before the message,
    // whose root has the same name. The "xmlns=" in the searched text marks the inner element as
    // the message itself.
    EXPECT_NE(corpo.find("<soapenv:Body><GerarNfseEnvio>" + credenciais + "<GerarNfseEnvio xmlns="),
              std::string::npos)
        << corpo;
    EXPECT_FALSE(nfse->WebService().Emite().EnvelopeEnvio.contains(QString::fromLatin1(kSenha)));
    // Masking the stored envelope is not enough: the files written along the way must not hold the
    // password either.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kSenha));

    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    corpo = aceita(QStringLiteral("ConsultarNFSePorRps")).body;
    // In the query by RPS the credentials come before the operation's element, not inside it, and
    // the message root of the same name follows within.
    EXPECT_NE(corpo.find(credenciais + "<ConsultarNfseRpsEnvio><ConsultarNfseRpsEnvio xmlns="),
              std::string::npos)
        << corpo;
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902"));
    corpo = aceita(QStringLiteral("ConsultarNFSePorFaixa")).body;
    // The query by range has no operation element at all: the credentials and then the message
    // stand directly under the Body.
    EXPECT_NE(corpo.find("<soapenv:Body>" + credenciais + "<ConsultarNfseFaixaEnvio xmlns="),
              std::string::npos)
        << corpo;

    // "e" refers to the live configuration, so clearing it changes the next request without
    // mounting the provider again.
    e.WSUser.clear();
    e.WSSenha.clear();
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    corpo = aceita(QStringLiteral("Cancelar")).body;
    // The cancellation nests like the generation. With nothing configured, the block and both of
    // its elements must still be written, empty.
    EXPECT_NE(
        corpo.find("<CancelarNfseEnvio><Credenciais><UserName></UserName><Password></Password></Credenciais>"
                   "<CancelarNfseEnvio"),
        std::string::npos)
        << corpo;

    // Counted after the requests that do go out; the three refused calls below, two batch sendings
    // and the batch query, must leave this number unchanged.
    const size_t enviados = sim->requisicoes().size();
    for (TmodoEnvio modo : {TmodoEnvio::meLoteAssincrono, TmodoEnvio::meLoteSincrono}) {
        nfse->Emitir(QStringLiteral("13"), modo, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X001")});
        // The two refusals share the code X001, so the start of the text is what tells them apart.
        // Including "não" matters: "Serviço Recepcionar" alone would also match the synchronous
        // message.
        EXPECT_TRUE(r.Erros()[0]->Descricao.startsWith(
            modo == TmodoEnvio::meLoteAssincrono ? QStringLiteral("Serviço Recepcionar não")
                                                 : QString::fromUtf8("Serviço Recepcionar Síncrono não")))
            << r.Erros()[0]->Descricao.toStdString();
    }
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{QStringLiteral("X001")});
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// DeISS: whether ValorIss is written follows the ISS, the city it is due in and the taker; the other amounts
// are always written.
TEST_F(MunicipaisAbrasf2, DeISSValorIss) {
    TRUVeNFSeXProvider& p =
        provedor(QStringLiteral("TRUVeNFSeProviderDeISS203"), QStringLiteral("nfse/ABRASF/2.03"));
    struct Caso {
        const char* nome;
        TnfseSituacaoTributaria iss;
        int incidencia;
        TnfseSimNao substituto;
        bool valorIss;
    };
    // The provider's city is 3550308 in all the cases. The first is due there and writes no
    // ValorIss; the second is due in 3304557 with a taker who is no substitute, and writes it; the
    // third is withheld with a substitute taker and leaves it out.
    const std::vector<Caso> casos = {
        {"not withheld, due in the provider's city", TnfseSituacaoTributaria::stNormal, 3550308,
         TnfseSimNao::snNao, false},
        {"not withheld, due elsewhere, taker not a substitute", TnfseSituacaoTributaria::stNormal, 3304557,
         TnfseSimNao::snNao, true},
        {"withheld, taker a substitute", TnfseSituacaoTributaria::stRetencao, 3550308, TnfseSimNao::snSim,
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNFSe& n = novaNota(15)->NFSe();
        n.Prestador.Endereco.CodigoMunicipio = QStringLiteral("3550308");
        n.Servico.Valores.IssRetido = k.iss;
        n.Servico.MunicipioIncidencia = k.incidencia;
        n.Tomador.TomadorSubstitutoTributario = k.substituto;
        // With the amount at zero, the presence of the element in the second case can come just
        // from the rule and not from there being a value to write.
        n.Servico.Valores.ValorIss = 0;
        QString xml, alertas;
        ASSERT_TRUE(p.GerarXml(n, xml, alertas)) << alertas.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("<ValorIss>")), k.valorIss) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<ValorPis>0.00</ValorPis>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<Aliquota>5.00</Aliquota>"))) << xml.toStdString();
    }
}

// DeISS and eReceita: each environment its own namespace declaration and action prefix, together; DeISS
// without a prefix sends the bare operation.
TEST_F(MunicipaisAbrasf2, TheEnvironmentChoosesNamespaceAndAction) {
    // "declaracao" is searched for in the request body, while "acao" must equal the whole
    // SOAPAction.
    struct Caso {
        const char* nome;
        const char* classe;
        const char* pacote;
        TRUVeTipoAmbiente ambiente;
        bool semPrefixo;
        std::string declaracao, acao;
    };
    // For DeISS the action is the namespace followed by the operation. For eReceita it is the host
    // of the namespace followed by the operation, without the service path, so one cannot be
    // derived from the other by the same rule.
    const std::vector<Caso> casos = {
        {"DeISS homologation", "TRUVeNFSeProviderDeISS203", "nfse/ABRASF/2.03",
         TRUVeTipoAmbiente::taHomologacao, false, "xmlns:tns=\"http://ws.deiss-homologacao.example/nfse\"",
         "http://ws.deiss-homologacao.example/nfse/ConsultarLoteRps"},
        {"DeISS production", "TRUVeNFSeProviderDeISS203", "nfse/ABRASF/2.03", TRUVeTipoAmbiente::taProducao,
         false, "xmlns:tns=\"http://ws.deiss-producao.example/nfse\"",
         "http://ws.deiss-producao.example/nfse/ConsultarLoteRps"},
        {"DeISS without a prefix", "TRUVeNFSeProviderDeISS203", "nfse/ABRASF/2.03",
         TRUVeTipoAmbiente::taHomologacao, true, "xmlns:tns=\"http://ws.deiss-homologacao.example/nfse\"",
         "ConsultarLoteRps"},
        {"eReceita homologation", "TRUVeNFSeProvidereReceita202", "nfse/E_RECEITA",
         TRUVeTipoAmbiente::taHomologacao, false,
         "xmlns:nfs=\"https://ws.ereceita-homologacao.example/soap/NfseWebService\"",
         "https://ws.ereceita-homologacao.example/ConsultarLoteRps"},
        {"eReceita production", "TRUVeNFSeProvidereReceita202", "nfse/E_RECEITA",
         TRUVeTipoAmbiente::taProducao, false,
         "xmlns:nfs=\"https://ws.ereceita-producao.example/soap/NfseWebService\"",
         "https://ws.ereceita-producao.example/ConsultarLoteRps"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Set before the provider is mounted, so the environment is in place whether it is read on
        // construction or on sending.
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        TRUVeNFSeXProvider& p = provedor(QString::fromLatin1(k.classe), QString::fromLatin1(k.pacote));
        // Clears the homologation prefix on the provider just mounted, which fits the one case
        // that asks for it. A production case with this flag would need the production settings
        // cleared instead.
        if (k.semPrefixo)
            p.GetConfigWebServices().Homologacao().SoapAction.clear();
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        // A fatal check: if nothing was sent, back() would give the request of the previous case,
        // or would be called on an empty list.
        ASSERT_GT(sim->requisicoes().size(), antes) << textos(nfse->WebService().ConsultaLoteRps().Erros());
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.soapAction, k.acao);
        EXPECT_NE(q.body.find(k.declaracao), std::string::npos) << q.body;
    }
}

// Desenvolve and eReceita: their writers' values, the services they do not offer refused before anything
// is built, and Desenvolve's message alone, escaped, in the "xml" child.
TEST_F(MunicipaisAbrasf2, DesenvolveAndEReceitaWritersAndServices) {
    TRUVeNFSeXProvider& d =
        provedor(QStringLiteral("TRUVeNFSeProviderDesenvolve203"), QStringLiteral("nfse/DESENVOLVECIDADE"));
    TNotaFiscal* n = novaNota(15);
    // A rate of zero must still be written, as "0.00". The same note is used again for eReceita at
    // the end, which expects the same text from this value.
    n->NFSe().Servico.Valores.Aliquota = 0;
    n->NFSe().Servico.CodigoCnae = QStringLiteral("4520001");
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    const auto q = aceita(QStringLiteral("RecepcionarSincrono"));
    EXPECT_NE(q.body.find("<tns:enviarLoteRpsSincronoEnvio><xml>&lt;EnviarLoteRpsSincronoEnvio xmlns="),
              std::string::npos)
        << q.body;
    EXPECT_EQ(q.body.find("nfseCabecMsg"), std::string::npos);
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<Aliquota>0.00</Aliquota>"))) << q.dados.toStdString();
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
    // The element stays in the XML even with no code; the empty pair and the self-closing form are
    // the same XML, so either is accepted.
    n->NFSe().Servico.CodigoCnae.clear();
    QString xml, alertas;
    ASSERT_TRUE(d.GerarXml(n->NFSe(), xml, alertas));
    EXPECT_TRUE(xml.contains(QStringLiteral("<CodigoCnae></CodigoCnae>")) ||
                xml.contains(QStringLiteral("<CodigoCnae/>")))
        << xml.toStdString();

    // The call and the reading of its response are kept apart, so that the loop can count requests
    // around the call and then treat responses of different classes through their common base.
    struct Caso {
        const char* classe;
        const char* pacote;
        std::function<void()> chamar;
        std::function<TNFSeWebserviceResponse&()> resposta;
        const char* servico;
    };
    // The lambdas that give the response state their return type, because a deduced one would drop
    // the reference and return a copy instead of the component's own object.
    const std::vector<Caso> casos = {
        {"TRUVeNFSeProviderDesenvolve203", "nfse/DESENVOLVECIDADE",
         [&] { nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902")); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaNFSe(); },
         "Consultar NFSe Por Faixa"},
        {"TRUVeNFSeProviderDesenvolve203", "nfse/DESENVOLVECIDADE",
         [&] {
             TInfCancelamento c;
             c.NumeroNFSe = QStringLiteral("901");
             c.CodCancelamento = QStringLiteral("1");
             nfse->SubstituirNFSe(c);
         },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().SubstituiNFSe(); }, "Substituir NFSe"},
        {"TRUVeNFSeProvidereReceita202", "nfse/E_RECEITA",
         [&] {
             nfse->ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2024, 3, 1), QTime()),
                                                          QDateTime(QDate(2024, 3, 31), QTime()), 1,
                                                          TtpPeriodo::tpEmissao);
         },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaNFSe(); },
         "Consultar Serviço Prestado NFSe"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.servico);
        provedor(QString::fromLatin1(k.classe), QString::fromLatin1(k.pacote));
        // Counted again for each case, just before the call, so that an equal count afterwards
        // shows the refusal happened without any request.
        const size_t antes = sim->requisicoes().size();
        k.chamar();
        TNFSeWebserviceResponse& r = k.resposta();
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X001")}) << textos(r.Erros());
        // The service name contains accented letters in one of the cases, hence fromUtf8 and not
        // fromLatin1.
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.servico))) << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }

    TRUVeNFSeXProvider& e =
        provedor(QStringLiteral("TRUVeNFSeProvidereReceita202"), QStringLiteral("nfse/E_RECEITA"));
    // The four digits lose their leading zero and gain a dot before the last two: "0107" must come
    // out as "1.07".
    n->NFSe().Servico.ItemListaServico = QStringLiteral("0107");
    ASSERT_TRUE(e.GerarXml(n->NFSe(), xml, alertas));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Aliquota>0.00</Aliquota>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ItemListaServico>1.07</ItemListaServico>")))
        << xml.toStdString();
}
