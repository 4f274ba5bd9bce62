// AEG, Asten and DataSmart against the simulated city of their fixture folders: the keys, the token and the
// password inside the messages where each city wants them (and masked in every saved file, log line and kept
// envelope), the messages held to their packages without those additions, and the answers each reads.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_aeg.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_asten.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_datasmart.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderAEG202;
using talvex::nfse::providers::TRUVeNFSeProviderAsten202;
using talvex::nfse::providers::TRUVeNFSeProviderDataSmart202;

namespace {

// A secret seen in no saved file, no log line and no kept envelope.
class CidadeComSegredos : public CidadeDoProvedor {
protected:
    // The search is literal, so one call covers one spelling of the secret. A secret with markup
    // characters needs a call for each form it can take, as with s&nha<1> and s&amp;nha&lt;1&gt;.
    // It runs after the request, on the kept envelope in r, the saved files and the log lines
    // gathered so far.
    void semSegredo(const QString& segredo, TNFSeWebserviceResponse& r) {
        SCOPED_TRACE(segredo.toStdString());
        EXPECT_FALSE(r.EnvelopeEnvio.contains(segredo)) << r.EnvelopeEnvio.toStdString();
        const QMap<QString, QByteArray> a = arquivos();
        // Without this check the loop below would pass on an empty map, and a run that saved
        // nothing would look like a run that masked everything.
        EXPECT_FALSE(a.isEmpty());
        for (auto it = a.begin(); it != a.end(); ++it)
            EXPECT_FALSE(it.value().contains(segredo.toUtf8())) << it.key().toStdString();
        for (const QString& l : std::as_const(log))
            EXPECT_FALSE(l.contains(segredo)) << l.toStdString();
    }
    // An empty string from validar means the document fits the schema in esquema; anything else is
    // the error text, which the failed comparison prints. The caller first takes out the additions
    // that the package does not declare.
    void conferirPacote(const QString& dados) {
        EXPECT_EQ(talvex::test::SefazSimulador::validar(esquema, dados).toStdString(), "")
            << dados.toStdString();
    }
};

// --- AEG ---------------------------------------------------------------------------------------------------

const QString kAcessoAEG = QStringLiteral("acesso<&>9");

// The document goes in as real child elements of the answer, not as escaped text, unlike the other
// two cities' answers below.
std::string respostaAEG(const QString& operacao, const QString& documento) {
    return envelopeResposta(QStringLiteral("ns1:") + operacao + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns1=\"urn:uWSPortalInteg-IWSPortalInteg\""),
                            QStringLiteral("<return><DocumentElement>") + documento +
                                QStringLiteral("</DocumentElement></return>"));
}

// One entry of the city's result list. An empty erro gives the empty element <ResultadoErro/>, so
// resultado("0", "") is a success entry and resultado("E12", "text") a refusal.
QString resultado(const QString& codigo, const QString& erro) {
    return QStringLiteral("<Resultado><ResultadoCodigo>") + codigo + QStringLiteral("</ResultadoCodigo>") +
           (erro.isEmpty() ? QStringLiteral("<ResultadoErro/>")
                           : QStringLiteral("<ResultadoErro>") + erro + QStringLiteral("</ResultadoErro>")) +
           QStringLiteral("</Resultado>");
}

class AEGNaCidade : public CidadeComSegredos {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines after it work on nfse. The access key is in
        // the configuration before montar makes the provider.
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = kAcessoAEG;
        prov = montar<TRUVeNFSeProviderAEG202>(QStringLiteral("TRUVeNFSeProviderAEG202"),
                                               QStringLiteral("nfse/ABRASF/2.02"));
    }
    // The ABRASF message the city received, without the method block.
    static QString semMetodo(QString dados) {
        // The match is greedy and the dot does not cross line breaks, so this relies on a message
        // with one method block, written on one line. What stays is the root with its content,
        // ready for the schema check.
        dados.remove(QRegularExpression(QStringLiteral("<MetodoInfo>.*</MetodoInfo>")));
        return dados;
    }
    std::shared_ptr<TRUVeNFSeProviderAEG202> prov;
};

} // namespace

// The batch goes as the city takes it: the family's message under its root, then the method block with both
// keys escaped; the answer's Resultado list sorts into errors and alerts.
TEST_F(AEGNaCidade, TheBatchCarriesTheKeysAndTheResultsAreRead) {
    // This provider is set not to present the certificate on the HTTP connection.
    EXPECT_FALSE(prov->GetConfigGeral().UseCertificateHTTP);
    novaNota(15);
    // The answer is prepared before Emitir, because the call sends the request and reads the
    // answer in one go.
    responderCom(QStringLiteral("Recepcionar"),
                 respostaAEG(QStringLiteral("RecepcionarLoteRps"),
                             resultado(QStringLiteral("0"), QString()) +
                                 QStringLiteral("<Protocolo>PROT-7</Protocolo>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    // lote and g further down come from the same accessor, so everything about the batch is
    // checked before the second Emitir.
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    // The success code alone is the city's acceptance, not a failure.
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    // The count is asserted, not just expected, because the next line indexes the list. Code 0
    // with an empty error text lands here among the alerts and leaves Sucesso true.
    ASSERT_EQ(lote.Alertas().Count(), 1);
    EXPECT_EQ(lote.Alertas()[0]->Codigo, "0");

    const auto q = aceita(QStringLiteral("Recepcionar"));
    // The expected tail of the message. The access key acesso<&>9 must show up escaped once, as
    // acesso&lt;&amp;&gt;9. The string runs on to the closing root tag, so endsWith also proves
    // that the block is the last child of the root.
    const QString bloco =
        QStringLiteral("<MetodoInfo><Seguranca><ChaveAcesso>acesso&lt;&amp;&gt;9</ChaveAcesso>"
                       "<ChaveAutorizacao>") +
        QString::fromLatin1(kChave) +
        QStringLiteral("</ChaveAutorizacao></Seguranca><Versao><VersaoNumero>2.02"
                       "</VersaoNumero><VersaoMetodo>EnviarLoteRpsEnvio</VersaoMetodo>"
                       "</Versao></MetodoInfo></EnviarLoteRpsEnvio>");
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"") + kNsAbrasf))
        << q.dados.toStdString();
    EXPECT_TRUE(q.dados.endsWith(bloco)) << q.dados.toStdString();
    // The batch element declares the message namespace itself.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<LoteRps xmlns=\"") + kNsAbrasf)) << q.dados.toStdString();
    // The package does not declare the method block, so the rest of the message is validated
    // without it.
    conferirPacote(semMetodo(q.dados));
    // No ABRASF header element travels in this city's envelope; version and method are stated in
    // the method block instead.
    EXPECT_EQ(q.body.find("<nfseCabecMsg"), std::string::npos) << q.body;
    semSegredo(QString::fromLatin1(kChave), lote);
    // The key is searched for in its escaped spelling, the form it has inside the message.
    semSegredo(kAcessoAEG.toHtmlEscaped(), lote);

    // A list mixing the city's success and its refusals: each refusal an error as it came, nothing stored.
    responderCom(
        QStringLiteral("GerarNFSe"),
        respostaAEG(QStringLiteral("GerarNfse"),
                    resultado(QStringLiteral("0"), QString()) +
                        resultado(QStringLiteral("E12"), QStringLiteral("Chave de acesso inválida"))));
    // Single-note mode goes to another route, GerarNFSe, with another root, so the method block
    // has to name that root too.
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meUnitario, false);
    TNFSeEmiteResponse& g = nfse->WebService().Emite();
    // One refusal in the list is enough to fail the answer, even though a success entry comes
    // before it.
    EXPECT_FALSE(g.Sucesso);
    ASSERT_GE(g.Erros().Count(), 1) << textos(g.Erros());
    // The first error is E12 and not 0: the success entry ahead of it in the list is not counted
    // as an error.
    EXPECT_EQ(g.Erros()[0]->Codigo, "E12");
    EXPECT_EQ(g.Erros()[0]->Descricao, QString::fromUtf8("Chave de acesso inválida"));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    EXPECT_TRUE(
        aceita(QStringLiteral("GerarNFSe")).dados.contains(QStringLiteral("<VersaoMetodo>GerarNfseEnvio<")));
}

// The range query's content is found under the family's root and goes under the city's.
TEST_F(AEGNaCidade, TheRangeQueryGoesUnderTheCitysRoot) {
    // The route name and the operation name differ in case, NFSe for the simulator's route and
    // Nfse in the city's answer. Both spellings are needed as they stand.
    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 respostaAEG(QStringLiteral("ConsultarNfsePorFaixa"), QStringLiteral("<ListaNfse>") +
                                                                          compNfse("901", rps15()) +
                                                                          QStringLiteral("</ListaNfse>")));
    // The range asks for 901 to 905 and the city answers with 901 alone, so one summary is
    // expected below, not five.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("905"));
    const QString d = aceita(QStringLiteral("ConsultarNFSePorFaixa")).dados;
    // The family's own root for this query is ConsultarNfseFaixaEnvio. The city expects
    // ConsultarNfsePorFaixaEnvio, and the method block has to repeat that same name.
    EXPECT_TRUE(d.startsWith(QStringLiteral("<ConsultarNfsePorFaixaEnvio xmlns=\"") + kNsAbrasf))
        << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("<Faixa><NumeroNfseInicial>901</NumeroNfseInicial>")))
        << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("<VersaoMetodo>ConsultarNfsePorFaixaEnvio</VersaoMetodo>")));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(r.Resumos().Count(), 1) << textos(r.Erros());
}

// The rebuilt message, method by method.
TEST(AEGMensagem, TheMethodBlockAndTheRoot) {
    // The security block is handed to the function ready made. Its keys are empty here, which
    // shows that empty keys do not suppress the block.
    const QString seg =
        QStringLiteral("<Seguranca><ChaveAcesso></ChaveAcesso><ChaveAutorizacao></ChaveAutorizacao>"
                       "</Seguranca>");
    // Builds the expected block for one root. The same name serves as the message root and as
    // VersaoMetodo, so a row that changes one has to change the other.
    const auto metodo = [&](const char* raiz) {
        return QStringLiteral("<MetodoInfo>") + seg +
               QStringLiteral("<Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>") +
               QLatin1String(raiz) + QStringLiteral("</VersaoMetodo></Versao></MetodoInfo>");
    };
    // The leading space lets the text be pasted straight after the root's name.
    const QString ns = QStringLiteral(" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
    // esperado is the whole rebuilt message, and an empty one means there is nothing to send.
    // comMetodo is the flag expected back. It tells apart the two ways of getting an empty text:
    // true when the method has a root but no usable content was found, false when the method has
    // no root of its own.
    struct Caso {
        const char* nome;
        TMetodo metodo;
        QString mensagem;
        bool comMetodo;
        QString esperado;
    };
    // In the first row the root's own declaration xmlns="x" is replaced by the ABRASF namespace,
    // the content <Protocolo>1</Protocolo> is kept as it is and the block follows it. In the
    // second the prefix and the odd case of the root are dropped, but xmlns:ns2="y" must survive,
    // or <ns2:Pedido/> would use an undeclared prefix.
    const std::vector<Caso> casos = {
        {"empty keys still make the block", TMetodo::tmConsultarLote,
         "<ConsultarLoteRpsEnvio xmlns=\"x\"><Protocolo>1</Protocolo></ConsultarLoteRpsEnvio>", true,
         "<ConsultarLoteRpsEnvio" + ns + "><Protocolo>1</Protocolo>" + metodo("ConsultarLoteRpsEnvio") +
             "</ConsultarLoteRpsEnvio>"},
        {"a prefixed root is found in any case; its prefix declarations stay for the content",
         TMetodo::tmCancelarNFSe,
         "<ns2:cancelarNFSEENVIO xmlns:ns2=\"y\"><ns2:Pedido/></ns2:cancelarNFSEENVIO>", true,
         "<CancelarNfseEnvio" + ns + " xmlns:ns2=\"y\"><ns2:Pedido/>" + metodo("CancelarNfseEnvio") +
             "</CancelarNfseEnvio>"},
        {"the family's range root under the city's", TMetodo::tmConsultarNFSePorFaixa,
         "<ConsultarNfseFaixaEnvio><Pagina>1</Pagina></ConsultarNfseFaixaEnvio>", true,
         "<ConsultarNfsePorFaixaEnvio" + ns + "><Pagina>1</Pagina>" + metodo("ConsultarNfsePorFaixaEnvio") +
             "</ConsultarNfsePorFaixaEnvio>"},
        {"no content under the root: nothing to send", TMetodo::tmGerar, "<GerarNfseEnvio></GerarNfseEnvio>",
         true, ""},
        {"another root: nothing to send", TMetodo::tmGerar, "<EnviarLoteRpsEnvio><a/></EnviarLoteRpsEnvio>",
         true, ""},
        {"a method without a root of its own keeps its message", TMetodo::tmTeste, "<x/>", false, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Set anew for each row, so a flag left over from the row before cannot make this one
        // pass. The last row expects it to be false still.
        bool com = false;
        // The function is static and needs no provider or city, which is why this is a plain TEST
        // without a fixture.
        EXPECT_EQ(TRUVeNFSeProviderAEG202::MensagemComMetodo(k.mensagem, k.metodo, seg, com).toStdString(),
                  k.esperado.toStdString());
        EXPECT_EQ(com, k.comMetodo);
    }
}

// What the user sees of an answer that is no answer: a clear error, nothing stored.
TEST_F(AEGNaCidade, BadAnswersAreClearErrors) {
    // erro is a fragment that the user's message must contain, not the whole text.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        const char* erro;
    };
    // The two rows fail at different levels. The page comes with status 502 and must be reported
    // as an HTTP failure. The cut answer comes with status 200, so only reading its first 120
    // characters, which end before the envelope is closed, can show that it is incomplete.
    const std::vector<Caso> casos = {
        {"an HTML page", "<html><body><h1>502 Bad Gateway</h1></body></html>", 502, "HTTP"},
        {"truncated XML", respostaAEG(QStringLiteral("GerarNfse"), resultado("E1", "x")).substr(0, 120), 200,
         "incompleta"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Without clearing, the second round would hold two notes, and index 0 below would be the
        // note of the first round.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, "text/html");
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& g = nfse->WebService().Emite();
        EXPECT_FALSE(g.Sucesso);
        // Exactly one error: a bad answer must not add a second complaint, such as a missing
        // document, on top of the real cause.
        ASSERT_EQ(g.Erros().Count(), 1) << textos(g.Erros());
        EXPECT_TRUE(g.Erros()[0]->Descricao.contains(QLatin1String(k.erro))) << textos(g.Erros());
        // The page itself must not leak into the text shown to the user.
        EXPECT_FALSE(g.Erros()[0]->Descricao.contains(QStringLiteral("<html>")));
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    }
}

// --- Asten -------------------------------------------------------------------------------------------------

namespace {

// The token holds the three characters that XML text has to escape, so a provider that pasted it
// in raw would produce a broken message.
const QString kTokenAsten = QStringLiteral("tok<&>en");
// The same token as it must stand in the message: tok<&>en becomes tok&lt;&amp;&gt;en. The two
// constants have to be changed together.
const QString kTokenEscapado = QStringLiteral("<Token>tok&lt;&amp;&gt;en</Token>");

// This city returns the ABRASF answer as escaped text inside outputXML, so the provider has to
// unescape it before it can read any element.
std::string respostaAsten(const QString& operacao, const QString& abrasf) {
    return envelopeResposta(QStringLiteral("ns2:") + operacao + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns2=\"http://nfse.abrasf.org.br/\""),
                            QStringLiteral("<return><outputXML>") + abrasf.toHtmlEscaped() +
                                QStringLiteral("</outputXML></return>"));
}

class AstenNaCidade : public CidadeComSegredos {
protected:
    void SetUp() override {
        // Both schema paths are replaced before the base set-up runs, so it already finds this
        // city's package. The assignment creates one value for requests and answers alike.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/AVMB_ASTEN/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = kTokenAsten;
        prov = montar<TRUVeNFSeProviderAsten202>(QStringLiteral("TRUVeNFSeProviderAsten202"),
                                                 QStringLiteral("nfse/AVMB_ASTEN"));
    }
    std::shared_ptr<TRUVeNFSeProviderAsten202> prov;
};

} // namespace

// Three notes in one signed batch: the token in each RPS and after the provider block, the quantity from the
// notes, the signatures holding on what the city received, the package holding the batch without the token
// it does not declare there.
TEST_F(AstenNaCidade, TheBatchCarriesTheTokenAndIsSigned) {
    // Three notes, so that the quantity and the token count below cannot be right by chance, as
    // they could with a single note.
    for (int n : {15, 16, 17})
        novaNota(n);
    responderCom(QStringLiteral("Recepcionar"),
                 respostaAsten(QStringLiteral("RecepcionarLoteRps"),
                               resposta(QStringLiteral("EnviarLoteRpsResposta"),
                                        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>"
                                                       "2024-03-05T10:21:00-03:00</DataRecebimento>"
                                                       "<Protocolo>PROT-7</Protocolo>"))));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    const auto q = aceita(QStringLiteral("Recepcionar"));
    const QString& d = q.dados;
    // One token for each of the three RPS and one for the batch itself. The pattern starts at the
    // provider's municipal registration, so a token anywhere else would not be counted and the
    // total would fall short of four.
    EXPECT_EQ(d.count(QStringLiteral("<InscricaoMunicipal>123</InscricaoMunicipal>") + kTokenEscapado), 3 + 1)
        << d.toStdString();
    // The family's 2.02 batch names its provider without a group.
    EXPECT_TRUE(
        d.contains(QStringLiteral("<NumeroLote>7</NumeroLote><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                                  "<InscricaoMunicipal>123</InscricaoMunicipal>") +
                   kTokenEscapado + QStringLiteral("<QuantidadeRps>3</QuantidadeRps>")))
        << d.toStdString();
    // An empty result means that the signatures hold. The check uses the text exactly as the city
    // received it, tokens included, and so comes before the copy below is altered.
    EXPECT_EQ(xmlsec(d), QString()) << d.toStdString();
    QString semToken = d;
    // Only the token directly before QuantidadeRps is taken out. Those inside the RPS stay,
    // because the package accepts them there. Removing every token, as the cancellation test does,
    // would leave that part unchecked.
    semToken.replace(kTokenEscapado + QStringLiteral("<QuantidadeRps>"), QStringLiteral("<QuantidadeRps>"));
    conferirPacote(semToken);
    // The header travels as escaped text inside a parameters element, within the operation.
    EXPECT_NE(q.body.find("<nfse:RecepcionarLoteRps><parameters><nfseCabecMsg>&lt;cabecalho"),
              std::string::npos)
        << q.body;
    EXPECT_EQ(q.soapAction, "http://nfse.abrasf.org.br/RecepcionarLoteRps");
    semSegredo(kTokenAsten, lote);
    // Second spelling of the same secret: the one above is the configured value, this one the form
    // it takes inside the XML.
    semSegredo(QStringLiteral("tok&lt;&amp;&gt;en"), lote);
}

// Where the token goes in each request; the city checks each query against the package (rotas.ini).
TEST_F(AstenNaCidade, TheTokenInEveryRequest) {
    // The provider group with the token as its last child. The rows below join it to the element
    // that has to follow, so they check its place as well as its presence.
    const QString prestador = QStringLiteral("<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                                             "<InscricaoMunicipal>123</InscricaoMunicipal>") +
                              kTokenEscapado + QStringLiteral("</Prestador>");
    // The party that asks about services taken is identified without a token; in those queries the
    // token belongs to the provider group, if there is one.
    const QString consulente = QStringLiteral("<Consulente><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                                              "<InscricaoMunicipal>123</InscricaoMunicipal></Consulente>");
    // chamar makes the request and rota is where it must arrive. Every fragment in trechos has to
    // be found in the message. ausente must not be found, and when left empty it asks for no
    // check.
    struct Caso {
        const char* nome;
        const char* rota;
        std::function<void()> chamar;
        QStringList trechos;
        QString ausente;
    };
    // No answer is prepared here: the rows check what is sent, not what the component makes of the
    // reply. The last two use the same route, one with a token and one without, so each message
    // has to be read straight after its own call.
    const std::vector<Caso> casos = {
        {"batch query",
         "ConsultarLote",
         [&] { nfse->ConsultarLoteRps(QStringLiteral("P-1")); },
         {prestador + QStringLiteral("<Protocolo>P-1</Protocolo>")}},
        {"RPS query",
         "ConsultarNFSePorRps",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); },
         {QStringLiteral("</IdentificacaoRps>") + prestador}},
        {"range query",
         "ConsultarNFSePorFaixa",
         [&] { nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902")); },
         {QStringLiteral("<ConsultarNfseFaixaEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">") +
          prestador + QStringLiteral("<Faixa>")}},
        {"services rendered",
         "ConsultarNFSeServicoPrestado",
         [&] {
             // The default QDateTime values are invalid dates and stand for no period; the query
             // is made by number alone. Page 2 is asked for so that the page in the message cannot
             // be a fixed 1.
             nfse->ConsultarNFSeServicoPrestadoPorNumero(QStringLiteral("901"), 2, QDateTime(), QDateTime(),
                                                         TtpPeriodo::tpEmissao);
         },
         {QStringLiteral("<ConsultarNfseServicoPrestadoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">") +
              prestador + QStringLiteral("<NumeroNfse>901</NumeroNfse>"),
          QStringLiteral("<Pagina>2</Pagina>")}},
        {"services taken from a provider: the token in its group",
         "ConsultarNFSeServicoTomado",
         [&] {
             // Here the provider is the one being asked about, with registration 77 and not the
             // configured 123. The configured token still goes into that group, after the
             // registration.
             nfse->ConsultarNFSeServicoTomadoPorPrestador(
                 QStringLiteral("11222333000181"), QStringLiteral("77"), 1,
                 QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 31), QTime(0, 0)),
                 TtpPeriodo::tpEmissao);
         },
         {consulente, QStringLiteral("<InscricaoMunicipal>77</InscricaoMunicipal>") + kTokenEscapado +
                          QStringLiteral("</Prestador>")}},
        {"services taken without a provider group: no token",
         "ConsultarNFSeServicoTomado",
         [&] {
             // With no provider given, the note number follows the Consulente group at once. There
             // is no group left to hold the token, so none may appear in the whole message.
             nfse->ConsultarNFSeServicoTomadoPorNumero(QStringLiteral("901"), 1, QDateTime(), QDateTime(),
                                                       TtpPeriodo::tpEmissao);
         },
         {consulente + QStringLiteral("<NumeroNfse>901</NumeroNfse>")},
         QStringLiteral("<Token>")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.chamar();
        const QString d = aceita(QString::fromLatin1(k.rota)).dados;
        for (const QString& t : k.trechos)
            EXPECT_TRUE(d.contains(t)) << d.toStdString();
        // The guard is needed: a string contains the empty string, so rows without a forbidden
        // text would otherwise fail.
        if (!k.ausente.isEmpty())
            EXPECT_FALSE(d.contains(k.ausente)) << d.toStdString();
    }
}

// The cancellation names the configured city with the token before it, signed over what is sent; the
// package holds it without the token.
TEST_F(AstenNaCidade, TheCancellationCarriesTheTokenAndTheConfiguredCity) {
    // The confirmation repeats the request it confirms, with note 901 and the configured city.
    // Like the batch answer it reaches the provider as escaped text.
    responderCom(
        QStringLiteral("Cancelar"),
        respostaAsten(QStringLiteral("CancelarNfse"),
                      resposta(QStringLiteral("CancelarNfseResposta"),
                               QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\">"
                                              "<Confirmacao><Pedido><InfPedidoCancelamento Id=\"C901\">"
                                              "<IdentificacaoNfse><Numero>901</Numero><CpfCnpj><Cnpj>"
                                              "12345678000195</Cnpj></CpfCnpj><CodigoMunicipio>9999999"
                                              "</CodigoMunicipio></IdentificacaoNfse>"
                                              "<CodigoCancelamento>1</CodigoCancelamento>"
                                              "</InfPedidoCancelamento></Pedido><DataHora>"
                                              "2024-03-06T09:00:00-03:00</DataHora></Confirmacao>"
                                              "</NfseCancelamento></RetCancelamento>"))));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    // Deliberately another city than the one expected below: the message must carry 9999999, which
    // shows that the code given with the request does not win over the configuration.
    canc.CodMunicipio = 4314407;
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    EXPECT_TRUE(c.Sucesso) << textos(c.Erros());
    const QString d = aceita(QStringLiteral("Cancelar")).dados;
    EXPECT_TRUE(d.contains(QStringLiteral("<InscricaoMunicipal>123</InscricaoMunicipal>") + kTokenEscapado +
                           QStringLiteral("<CodigoMunicipio>9999999</CodigoMunicipio>")))
        << d.toStdString();
    // Checked before the token is removed, since the signature covers the content as it was sent.
    EXPECT_EQ(xmlsec(d), QString()) << d.toStdString();
    QString semToken = d;
    // The package declares no token in the cancellation, so every occurrence goes, not just one in
    // a given place as for the batch.
    semToken.remove(kTokenEscapado);
    conferirPacote(semToken);
}

// The batch's forms: the provider block in its group, and a test request as one note without batch
// elements; a missing token stops every request before it is sent.
TEST_F(AstenNaCidade, TheBatchsFormsAndTheMissingToken) {
    novaNota(15);
    // Set directly on the provider, so it changes the batches built from here on in this test. The
    // batch then gets a Prestador group, and the token comes after the group's closing tag instead
    // of inside it.
    prov->GetConfigMsgDados().GerarPrestadorLoteRps = true;
    nfse->GerarLote(QStringLiteral("7"), 50, TmodoEnvio::meLoteAssincrono);
    // The message is read from ArquivoEnvio, where it is left once built, and not from the
    // simulated city. It is copied, so the second GerarLote cannot change it.
    const QString lote = nfse->WebService().Gerar().ArquivoEnvio;
    EXPECT_TRUE(
        lote.contains(QStringLiteral("<NumeroLote>7</NumeroLote><Prestador><CpfCnpj><Cnpj>12345678000195"
                                     "</Cnpj></CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
                                     "</Prestador>") +
                      kTokenEscapado + QStringLiteral("<QuantidadeRps>1</QuantidadeRps>")))
        << lote.toStdString();

    // The test mode keeps the batch root but puts the RPS under it without the LoteRps element
    // around it.
    nfse->GerarLote(QStringLiteral("8"), 50, TmodoEnvio::meTeste);
    const QString teste = nfse->WebService().Gerar().ArquivoEnvio;
    EXPECT_TRUE(teste.startsWith(QStringLiteral("<EnviarLoteRpsEnvio"))) << teste.toStdString();
    // Two spellings of the opening tag, with attributes and without. The space and the brackets
    // matter: a plain search for LoteRps would also hit the root EnviarLoteRpsEnvio and fail each
    // time.
    EXPECT_FALSE(teste.contains(QStringLiteral("LoteRps ")) || teste.contains(QStringLiteral("<LoteRps>")));
    EXPECT_EQ(teste.count(QStringLiteral("<Rps><InfDeclaracaoPrestacaoServico")), 1) << teste.toStdString();

    // Emptied only now, since the two batches above need the token.
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QStringLiteral("P-1"));
    // The whole list is compared, so X006 must be the only error. The equal request counts before
    // and after then show that the query stopped before reaching the city.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// --- DataSmart ---------------------------------------------------------------------------------------------

namespace {

// Opens the four answer readers to the tests, so they can be fed a text without a request. The
// last using inherits the constructors, which lets montar build this class like the provider
// itself.
class DataSmartAberto : public TRUVeNFSeProviderDataSmart202 {
public:
    using TRUVeNFSeProviderDataSmart202::TratarRetornoCancelaNFSe;
    using TRUVeNFSeProviderDataSmart202::TratarRetornoConsultaNFSeporFaixa;
    using TRUVeNFSeProviderDataSmart202::TratarRetornoConsultaNFSeporRps;
    using TRUVeNFSeProviderDataSmart202::TratarRetornoEmite;
    using TRUVeNFSeProviderDataSmart202::TRUVeNFSeProviderDataSmart202;
};

// The document is escaped inside outputXML. It may come without an ABRASF root of its own: the
// issue test passes a bare CompNfse and the provider has to find the note in it.
std::string respostaDataSmart(const QString& operacao, const QString& conteudo) {
    return envelopeResposta(QStringLiteral("ns1:") + operacao + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns1=\"http://www.datasmart.example/\""),
                            QStringLiteral("<return><outputXML>") + conteudo.toHtmlEscaped() +
                                QStringLiteral("</outputXML></return>"));
}

// The element of the body that carries the message, read as the city reads it.
struct EnvioDataSmart {
    // All of them stay empty if the body does not have the expected two elements, so the
    // comparisons in the test fail instead of the reader crashing.
    QString operacao, href, envio, id, cabecalho, dados, usuario, senha, prefeitura;
};
// Takes the operation from the first child of Body and the envelope element from the second, then
// reads the reference from one and the identifier from the other. Names are looked up without
// regard to the namespace prefix. The result holds strings only, because the nodes belong to doc,
// which ends with this function.
EnvioDataSmart lerEnvio(const std::string& body) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QString::fromStdString(body));
    const TRUVeXmlNode* corpo = doc.Root()->Childrens().FindAnyNs(QStringLiteral("Body"));
    EnvioDataSmart e;
    // The multi-reference form needs both children. The check also protects the two index accesses
    // below, where a body with a single element would have no second child.
    if (!corpo || corpo->Childrens().Count() != 2)
        return e;
    const TRUVeXmlNode* op = corpo->Childrens()[0];
    const TRUVeXmlNode* env = corpo->Childrens()[1];
    e.operacao = op->Name();
    const TRUVeXmlNode* p = op->Childrens().FindAnyNs(QStringLiteral("parameters"));
    const TRUVeXmlAttribute* h = p ? p->Attributes().Items(QStringLiteral("href")) : nullptr;
    e.href = h ? h->Content() : QString();
    e.envio = env->Name();
    const TRUVeXmlAttribute* i = env->Attributes().Items(QStringLiteral("id"));
    e.id = i ? i->Content() : QString();
    // A missing element gives <ausente> and not an empty string, so a field that was left out can
    // be told from one that was sent empty.
    const auto t = [env](const char* n) {
        const TRUVeXmlNode* x = env->Childrens().FindAnyNs(QString::fromLatin1(n));
        return x ? x->Content() : QStringLiteral("<ausente>");
    };
    e.cabecalho = t("nfseCabecMsg");
    // The content comes back with its entities resolved: what was &lt;GerarNfseEnvio in the body
    // is <GerarNfseEnvio here and can be validated as a document. The same goes for the password.
    e.dados = t("nfseDadosMsg");
    e.usuario = t("Username");
    e.senha = t("Password");
    e.prefeitura = t("Prefeitura");
    return e;
}

class DataSmartNaCidade : public CidadeComSegredos {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        // The password has markup characters on purpose: it has to be escaped in the envelope and
        // masked in both spellings.
        nfse->Configuracoes().Geral().Emitente.WSSenha = QStringLiteral("s&nha<1>");
        // The test subclass is built under the provider's own registered name and keeps its
        // behaviour; only the access to the readers differs.
        prov = montar<DataSmartAberto>(QStringLiteral("TRUVeNFSeProviderDataSmart202"),
                                       QStringLiteral("nfse/ABRASF/2.02"));
    }
    std::shared_ptr<DataSmartAberto> prov;
};

} // namespace

// One RPS in the multi-reference form, in both environments: the operation points to the envelope element,
// which carries the header and the message escaped and the login after them, the password escaped and
// masked everywhere it is kept.
TEST_F(DataSmartNaCidade, TheMultiReferenceEnvelopeWithTheLogin) {
    // prefeitura is the value the login must carry in that environment; the rest of the message is
    // expected to be the same in both.
    struct Caso {
        const char* nome;
        TRUVeTipoAmbiente ambiente;
        const char* prefeitura;
    };
    for (const Caso& k : {Caso{"homologation", TRUVeTipoAmbiente::taHomologacao, "BANCO_DEMONSTRACAO"},
                          Caso{"production", TRUVeTipoAmbiente::taProducao, "CIDADE_TESTE"}}) {
        SCOPED_TRACE(k.nome);
        // The environment is read when the request is made.
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        // The second round reuses the component, so the note of the first has to go; otherwise two
        // would be sent and index 0 would be the old one.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        responderCom(QStringLiteral("GerarNFSe"),
                     respostaDataSmart(QStringLiteral("GerarNfse"), compNfse("901", rps15())));
        // Automatic mode with a single note must choose the one-note service, which is why the
        // answer is prepared for GerarNFSe.
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& g = nfse->WebService().Emite();
        EXPECT_TRUE(g.Sucesso) << textos(g.Erros());
        EXPECT_EQ(g.NumeroNota, "901");
        EXPECT_EQ(g.CodigoVerificacao, "CV901");
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));
        const auto q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_EQ(q.soapAction, "http://www.datasmart.example/GerarNfse");
        // The message is escaped exactly once. A second pass would give &amp;lt; here, and the
        // city would read text instead of XML.
        EXPECT_NE(q.body.find("<nfseDadosMsg>&lt;GerarNfseEnvio"), std::string::npos) << q.body;
        EXPECT_NE(q.body.find("<Password>s&amp;nha&lt;1&gt;</Password>"), std::string::npos) << q.body;
        const EnvioDataSmart e = lerEnvio(q.body);
        EXPECT_EQ(e.operacao, "dat:GerarNfse");
        // The reference #1 has to match the id 1 of the second element, checked two lines below;
        // that pair is what ties the operation to its data.
        EXPECT_EQ(e.href, "#1");
        EXPECT_EQ(e.envio, "nfse:GerarNfseEnvio");
        EXPECT_EQ(e.id, "1");
        EXPECT_TRUE(e.cabecalho.startsWith(QStringLiteral("<cabecalho"))) << e.cabecalho.toStdString();
        EXPECT_EQ(e.usuario, "usuario");
        // Unescaped, the password is again the configured one, so it was neither cut nor escaped
        // twice.
        EXPECT_EQ(e.senha, "s&nha<1>");
        EXPECT_EQ(e.prefeitura, QLatin1String(k.prefeitura));
        // Nothing has to be removed first, as with the other two cities: the login stands beside
        // the message, not inside it.
        conferirPacote(e.dados);
        // The id of the declaration is gone, the RPS keeps its own.
        EXPECT_FALSE(e.dados.contains(QStringLiteral("<InfDeclaracaoPrestacaoServico Id")));
        for (const QString& s : {QStringLiteral("s&nha<1>"), QStringLiteral("s&amp;nha&lt;1&gt;")})
            semSegredo(s, g);
    }
}

// The four readers on hand-made answers: the city's messages for each, the documents, the cancelled note,
// the cancellation's paths, and answers that are no answer.
TEST_F(DataSmartNaCidade, TheFourReaders) {
    // The same refusal, shaped like an answer to an issue, is given to all four readers. Each must
    // find the message list in it, whatever operation it serves.
    const QString erros = QStringLiteral("<gerarNfseResponse><GerarNfseResposta><ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E160"), QStringLiteral("Usuário ou senha inválidos"),
                                   QStringLiteral("Confira o login")) +
                          QStringLiteral("</ListaMensagemRetorno></GerarNfseResposta></gerarNfseResponse>");
    // Adds the single root that XML requires, since some rows join two documents side by side.
    const auto emLista = [](const QString& s) { return QStringLiteral("<r>") + s + QStringLiteral("</r>"); };
    // The note of RPS 15 with a cancellation attached, as a city returns a note that was issued
    // and later cancelled.
    const QString cancelada = compNfse(
        "901", rps15(),
        QStringLiteral("<NfseCancelamento><Confirmacao><DataHora>2024-03-09T11:00:00-03:00</DataHora>"
                       "</Confirmacao></NfseCancelamento>"));
    const QString confirmacao = QStringLiteral(
        "<Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>901</Numero>"
        "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
        "<CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2"
        "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>2024-03-09T11:00:00-03:00"
        "</DataHora></Confirmacao>");
    // Wraps the content in the levels leading down to RetCancelamento. An empty argument leaves
    // that element there but empty, which is a different error from having no answer block at all.
    const auto cancelamento = [](const QString& dentro) {
        return QStringLiteral("<r><cancelarNfseResponse><CancelarNfseResposta><RetCancelamento>") + dentro +
               QStringLiteral("</RetCancelamento></CancelarNfseResposta></cancelarNfseResponse></r>");
    };
    // Chooses which of the four readers gets the row's text.
    enum Op { Emite, Rps, Faixa, Cancela };
    struct Caso {
        const char* nome;
        Op op;
        QString resposta;
        QStringList erros;
        int notas; // in the component afterwards; the first is RPS 15, sent
    };
    // The codes follow how far the reading gets. A cancellation without its answer block gives
    // X209, with the block but no note X210, with the note but no confirmation X204. An issue
    // without a usable document gives X203. In the row with 901 and 909, the first fits RPS 15 but
    // the second belongs to RPS 99, which was not sent, so neither is stored.
    const std::vector<Caso> casos = {
        {"issue: the city's refusal", Emite, emLista(erros), {"E160"}, 1},
        {"RPS query: the city's refusal", Rps, emLista(erros), {"E160"}, 1},
        {"range: the city's refusal", Faixa, emLista(erros), {"E160"}, 0},
        {"cancellation: the city's refusal", Cancela, emLista(erros), {"E160"}, 1},
        {"issue: two documents, both placed",
         Emite,
         emLista(compNfse("901", rps15()) +
                 compNfse("902", {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")})),
         {},
         2},
        {"issue: a document of an RPS not sent, none stored",
         Emite,
         emLista(compNfse("901", rps15()) +
                 compNfse("909", {QStringLiteral("99"), QStringLiteral("A"), QStringLiteral("2024-03-05")})),
         {"X203"},
         1},
        {"issue: no document", Emite, emLista(QStringLiteral("<x/>")), {"X203"}, 1},
        {"RPS query: the cancelled note", Rps, emLista(cancelada), {}, 1},
        {"range: two documents", Faixa, emLista(compNfse("901", rps15()) + compNfse("902", {})), {}, 2},
        {"cancellation confirmed",
         Cancela,
         cancelamento(QStringLiteral("<NfseCancelamento>") + confirmacao +
                      QStringLiteral("</NfseCancelamento>")),
         {},
         1},
        {"cancellation: no answer block", Cancela, emLista(QStringLiteral("<x/>")), {"X209"}, 1},
        {"cancellation: no note block", Cancela, cancelamento(QString()), {"X210"}, 1},
        {"cancellation: no confirmation",
         Cancela,
         cancelamento(QStringLiteral("<NfseCancelamento/>")),
         {"X204"},
         1},
        {"empty", Rps, QString(), {"X201"}, 1},
        {"an HTML page", Rps, QStringLiteral("<html><body>Erro"), {"X999"}, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        novaNota(15);
        // This row alone needs RPS 16 loaded, as its second document belongs to it. The row is
        // recognised by its name, so renaming it in the table means changing it here. The
        // std::string makes this a comparison of text and not of pointers.
        if (k.nome == std::string("issue: two documents, both placed"))
            novaNota(16);
        // New answers for each row, so no error or value carries over from the row before.
        TNFSeEmiteResponse emite;
        TNFSeConsultaNFSeporRpsResponse rps;
        TNFSeConsultaNFSeResponse faixa;
        TNFSeCancelaNFSeResponse canc;
        // Set by each case of the switch before it is used, so the checks after it can be written
        // once for all four kinds of answer.
        TNFSeWebserviceResponse* r = nullptr;
        switch (k.op) {
        case Emite:
            r = &emite;
            // Emitir would normally fill in the mode; as the reader is called directly, it is set
            // by hand.
            emite.ModoEnvio = TmodoEnvio::meUnitario;
            emite.ArquivoRetorno = k.resposta;
            prov->TratarRetornoEmite(emite);
            break;
        case Rps:
            r = &rps;
            rps.ArquivoRetorno = k.resposta;
            prov->TratarRetornoConsultaNFSeporRps(rps);
            break;
        case Faixa:
            r = &faixa;
            // The range query brings its notes from the city, so it starts from an empty list: the
            // count afterwards is then the number of documents read, two for 901 and 902 and none
            // for a refusal.
            nfse->NotasFiscais().Clear();
            faixa.ArquivoRetorno = k.resposta;
            prov->TratarRetornoConsultaNFSeporFaixa(faixa);
            break;
        case Cancela:
            r = &canc;
            canc.ArquivoRetorno = k.resposta;
            prov->TratarRetornoCancelaNFSe(canc);
            break;
        }
        // Compares the full list in order. A row with no codes therefore also demands that the
        // reader reported no error at all.
        EXPECT_EQ(codigos(r->Erros()), k.erros) << textos(r->Erros());
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
        // The accented text must come through unchanged, and the city's advice must go to Correcao
        // and not be joined to the description.
        if (k.erros.contains(QStringLiteral("E160"))) {
            EXPECT_EQ(r->Erros()[0]->Descricao, QString::fromUtf8("Usuário ou senha inválidos"));
            EXPECT_EQ(r->Erros()[0]->Correcao, "Confira o login");
        }
        // On failure the note already loaded must not receive a document. The range rows are left
        // out because their list is empty after a refusal, and index 0 would not exist.
        if (!k.erros.isEmpty() && k.op != Faixa)
            EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
        if (k.erros.contains(QStringLiteral("X999")))
            EXPECT_FALSE(r->Erros()[0]->Descricao.contains(QStringLiteral("<html>")));
    }
}

// The values each reader leaves in the answer.
TEST_F(DataSmartNaCidade, WhatTheReadersLeave) {
    // The order matters below: RPS 15 becomes index 0 and RPS 16 index 1.
    novaNota(15);
    novaNota(16);
    TNFSeEmiteResponse emite;
    emite.ArquivoRetorno =
        QStringLiteral("<r>") + compNfse("901", rps15()) +
        compNfse("902", {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        QStringLiteral("</r>");
    prov->TratarRetornoEmite(emite);
    // The last document's values.
    EXPECT_EQ(emite.NumeroNota, "902");
    EXPECT_EQ(emite.CodigoVerificacao, "CV902");
    EXPECT_EQ(emite.Data.date(), QDate(2024, 3, 5));
    // Document 902 belongs to RPS 16, so it has to be stored in the second note.
    EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("<Numero>902</Numero>")));

    // The same kind of note as in the table above, but here the values are checked and not just
    // the absence of errors.
    TNFSeConsultaNFSeporRpsResponse rps;
    rps.ArquivoRetorno =
        QStringLiteral("<r>") +
        compNfse("901", rps15(),
                 QStringLiteral("<NfseCancelamento><Confirmacao><DataHora>2024-03-09T11:00:00-03:00"
                                "</DataHora></Confirmacao></NfseCancelamento>")) +
        QStringLiteral("</r>");
    prov->TratarRetornoConsultaNFSeporRps(rps);
    EXPECT_EQ(rps.DescSituacao, "Nota Cancelada");
    // Data stays the date of the note, 5 March, while the cancellation of 9 March goes to
    // DataCanc. Mixing up the two would show here.
    EXPECT_EQ(rps.Data.date(), QDate(2024, 3, 5));
    // The offset is given in seconds, -3 * 3600 = -10800. The comparison is by instant, 11:00 at
    // -03:00 being 14:00 UTC, so the result does not depend on the time zone of the machine
    // running the test.
    EXPECT_EQ(rps.DataCanc, QDateTime(QDate(2024, 3, 9), QTime(11, 0), QTimeZone(-3 * 3600)));
    EXPECT_EQ(rps.NumeroNota, "901");

    TNFSeCancelaNFSeResponse canc;
    canc.ArquivoRetorno = QStringLiteral(
        "<r><cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><"
        "Pedido>"
        "<InfPedidoCancelamento><IdentificacaoNfse><Numero>901</Numero><CpfCnpj><Cpf>12345678909</Cpf></"
        "CpfCnpj>"
        "<InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>3550308</CodigoMunicipio>"
        "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
        "<DataHora>2024-03-09T11:00:00-03:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
        "</CancelarNfseResposta></cancelarNfseResponse></r>");
    prov->TratarRetornoCancelaNFSe(canc);
    // ret refers into canc, so it is valid only as long as canc is.
    TRetCancelamento& ret = canc.RetCancelamento();
    EXPECT_EQ(ret.DataHora, QDateTime(QDate(2024, 3, 9), QTime(11, 0), QTimeZone(-3 * 3600)));
    EXPECT_EQ(ret.Pedido().CodigoCancelamento, "2");
    EXPECT_EQ(ret.Pedido().IdentificacaoNfse.Numero, "901");
    // The answer identifies the provider by Cpf, yet the value is read from the field Cnpj: that
    // one field holds whichever of the two documents came.
    EXPECT_EQ(ret.Pedido().IdentificacaoNfse.Cnpj, "12345678909");
    EXPECT_EQ(ret.Pedido().IdentificacaoNfse.InscricaoMunicipal, "123");
    EXPECT_EQ(ret.Pedido().IdentificacaoNfse.CodigoMunicipio, "3550308");
}

// The services the city does not offer are refused before anything is sent.
TEST_F(DataSmartNaCidade, OnlyFourServices) {
    // Taken before both calls, so the final comparison covers the batch and the query together.
    const size_t antes = sim->requisicoes().size();
    // With a note loaded, X001 can only be about the service asked for and not about having
    // nothing to send.
    novaNota(15);
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{QStringLiteral("X001")});
    nfse->ConsultarLoteRps(QStringLiteral("P-1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{QStringLiteral("X001")});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}
