// Actcon 2.01 and 2.02 against the simulated city of their fixture folders: the action made of the
// environment's prefix and the operation, the element in the environment's namespace, the message in the
// environment's message namespace held to the city's package (found in the environment's sub-folder), the
// signatures verified by xmlsec1 on the bytes received, and the answers escaped inside "outputXML" read
// with their accents.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_actcon.h"

#include <QTemporaryDir>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderActcon201;
using talvex::nfse::providers::TRUVeNFSeProviderActcon202;

namespace {

// Homologation's 2.01 message namespace. The environment test expects it in the request body,
// while its production case expects another value.
const QString kNs201 =
    QStringLiteral("http://nfevaladares.portalfacil.com.br/homologacao/schema/nfse_v201.xsd");
// Serves three ends: the expected header text, the root of the simulated answers and the signature
// check. It has to stay equal to what the fixture's table gives the 2.02 provider.
const QString kNs202 = QStringLiteral("http://nfejf.portalfacil.com.br/nfseserv/schema/nfse_v202.xsd");

// The answer the city sends: the ABRASF answer escaped once inside "outputXML", in the given charset.
NFSeResposta respostaActcon(const QString& operacao, const QString& abrasf, bool latin1 = false) {
    // The operation name here is the one in the city's answer element, not the key of the
    // simulated route: "RecepcionarLoteRps" is answered on the route "Recepcionar". Escaping turns
    // each "<" of the ABRASF text into "&lt;", so "outputXML" holds plain text that must be
    // unescaped before it can be parsed as XML.
    const QString t =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"") +
        (latin1 ? QStringLiteral("ISO-8859-1") : QStringLiteral("UTF-8")) +
        QStringLiteral("\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<soap:Body><ns2:") +
        operacao +
        QStringLiteral("Response xmlns:ns2=\"http://ws.actcon-homologacao.example/nfse\">"
                       "<outputXML>") +
        abrasf.toHtmlEscaped() + QStringLiteral("</outputXML></ns2:") + operacao +
        QStringLiteral("Response></soap:Body></soap:Envelope>");
    NFSeResposta r;
    // The HTTP charset, the XML declaration and the bytes below must agree, so one flag drives the
    // three of them.
    r.contentType = latin1 ? "text/xml; charset=iso-8859-1" : "text/xml; charset=utf-8";
    // "ã" leaves as the single byte E3 in ISO-8859-1 and as C3 A3 in UTF-8. A character outside
    // Latin-1 would be lost in the first form, so such test texts must stay within that charset.
    r.body = latin1 ? t.toLatin1().toStdString() : t.toStdString();
    return r;
}

// Wraps the content in a root with a default namespace, which unprefixed children inherit. The
// content goes in unescaped and must already be well-formed markup.
QString emNs(const QString& elemento, const QString& ns, const QString& conteudo) {
    return QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\">") + conteudo +
           QStringLiteral("</") + elemento + QLatin1Char('>');
}

// Remembers the last provider built through its base type, so that one set of helpers serves both
// 2.01 and 2.02.
class ActconNaCidade : public CidadeDoProvedor {
protected:
    // The class name and the template type are given separately, so a caller must keep the two in
    // step. The typed pointer goes back to the caller and the same object is kept for prov().
    template <class P> std::shared_ptr<P> provedor(const char* classe) {
        auto p = montar<P>(QString::fromLatin1(classe), QStringLiteral("nfse/ACTCON"));
        ultimo = p;
        return p;
    }
    // Valid only after provedor() has run in the same test, since the pointer starts out null.
    TRUVeNFSeXProvider& prov() { return *ultimo; }
    QString aceita(const QString& operacao) { return CidadeDoProvedor::aceita(operacao).dados; }
    // The route is forgotten first and answered second; the reverse order would drop the answer
    // just registered.
    void responderCom(const QString& operacao, const NFSeResposta& r) {
        rotas.esquecer(operacao);
        rotas.responder(operacao, r);
    }
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

} // namespace

// 2.02: each operation on its action and element, the package taking the message, the answer read.
TEST_F(ActconNaCidade, EveryOperationOnItsActionAndItsAnswerRead) {
    provedor<TRUVeNFSeProviderActcon202>("TRUVeNFSeProviderActcon202");
    EXPECT_EQ(prov().GetConfigMsgDados().DadosCabecalho,
              QStringLiteral("<cabecalho versao=\"1.00\" xmlns=\"") + kNs202 +
                  QStringLiteral("\"><versaoDados>2.02</versaoDados></cabecalho>"));
    // RPS number 15, the same number the query by RPS asks for further down.
    novaNota(15);
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaActcon(QStringLiteral("RecepcionarLoteRps"),
                       emNs(QStringLiteral("EnviarLoteRpsResposta"), kNs202,
                            QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00"
                                           "</DataRecebimento><Protocolo>PROT-7</Protocolo>"))));
    // The automatic mode leaves the choice of sending to the provider; the batch is then expected
    // on the "Recepcionar" route, with a protocol as its answer.
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    const QString dados = aceita(QStringLiteral("Recepcionar"));
    // An empty result from xmlsec means the signature was verified; anything else fails the test.
    EXPECT_EQ(xmlsec(dados, kNs202), QString()) << dados.toStdString();
    // The batch is signed, its RPS not one by one.
    EXPECT_EQ(dados.count(QRegularExpression(QStringLiteral("<Signature[ >]"))), 1) << dados.toStdString();

    // An answer in ISO-8859-1 keeps its accents; the query by RPS answers under the ABRASF name.
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        respostaActcon(QStringLiteral("ConsultarNfsePorRps"),
                       emNs(QStringLiteral("ConsultarNfseRpsResposta"), kNs202,
                            QStringLiteral("<ListaMensagemRetorno>") +
                                mensagem(QStringLiteral("E92"), QString::fromUtf8("RPS não encontrado"),
                                         QString::fromUtf8("Verifique a série")) +
                                QStringLiteral("</ListaMensagemRetorno>")),
                       true));
    // Three spellings meet in this query: the route "ConsultarNFSePorRps", the answer's operation
    // "ConsultarNfsePorRps" and the ABRASF root "ConsultarNfseRpsResposta". They are not
    // interchangeable.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    TNFSeConsultaNFSeporRpsResponse& rps = nfse->WebService().ConsultaNFSeporRps();
    // Fatal on purpose of the lines below, which index the first error and need it to exist.
    ASSERT_GE(rps.Erros().Count(), 1);
    EXPECT_EQ(rps.Erros()[0]->Descricao, QString::fromUtf8("RPS não encontrado"));
    EXPECT_EQ(rps.Erros()[0]->Correcao, QString::fromUtf8("Verifique a série"));

    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 3167202;
    // No answer is scripted for the cancellation in this test, and its result is not read: only
    // the signed request matters here.
    nfse->CancelarNFSe(canc);
    const QString pedido = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(xmlsec(pedido, kNs202), QString()) << pedido.toStdString();
}

// Production and homologation each bring their own message namespace, envelope declaration and action
// prefix; an empty prefix leaves the bare operation name; a table without the message namespace stops
// the request naming its key.
TEST_F(ActconNaCidade, TheEnvironmentChangesNamespacesAndActionTogether) {
    struct Caso {
        const char* nome;
        TRUVeTipoAmbiente ambiente;
        bool semPrefixo, semNameSpaceMensagem;
        // A non-empty "erro" marks a case that must be refused before sending; its other expected
        // texts are then not looked at.
        std::string declaracao, acao, mensagem, erro;
    };
    const std::vector<Caso> casos = {
        {"homologation", TRUVeTipoAmbiente::taHomologacao, false, false,
         "xmlns:nfse=\"http://ws.actcon-homologacao.example/nfse\"",
         "http://ws.actcon-homologacao.example/nfse#ConsultarLoteRps", kNs201.toStdString(), ""},
        {"production", TRUVeTipoAmbiente::taProducao, false, false,
         "xmlns:nfse=\"http://ws.actcon-producao.example/nfse\"",
         "http://ws.actcon-producao.example/nfse#ConsultarLoteRps",
         "http://ws.actcon-producao.example/schema/nfse_v201.xsd", ""},
        {"no action prefix", TRUVeTipoAmbiente::taHomologacao, true, false, "", "ConsultarLoteRps", "", ""},
        {"no message namespace", TRUVeTipoAmbiente::taProducao, false, true, "", "", "", "ProXMLNameSpace"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Set before the provider is built, so that the provider is mounted with the case's
        // environment already in place.
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        auto p = provedor<TRUVeNFSeProviderActcon201>("TRUVeNFSeProviderActcon201");
        TConfigWebServices& ws = p->GetConfigWebServices();
        // Only the homologation prefix is blanked, so this flag has an effect only in a case that
        // runs in homologation.
        if (k.semPrefixo)
            ws.Homologacao().SoapAction.clear();
        if (k.semNameSpaceMensagem)
            p->DefinirTodosNameSpaces(QString());
        // The production route is the homologation one: only what was sent is looked at.
        p->GetConfigSchemas().Validar = false;
        // Requests pile up in the simulator across the cases, so each case compares with its own
        // starting count.
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        if (!k.erro.empty()) {
            EXPECT_EQ(sim->requisicoes().size(), antes);
            ASSERT_EQ(r.Erros().Count(), 1);
            EXPECT_NE(r.Erros()[0]->Descricao.toStdString().find(k.erro), std::string::npos);
            continue;
        }
        // Guards back() against an empty list, and shows that the last request belongs to this
        // case and not to the one before.
        ASSERT_GT(sim->requisicoes().size(), antes);
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.soapAction, k.acao);
        // An empty expected text is found at position 0, so the "no action prefix" case passes
        // this check and the next one and really tests only the action.
        EXPECT_NE(q.body.find(k.declaracao), std::string::npos) << q.body;
        EXPECT_NE(q.body.find(k.mensagem), std::string::npos) << q.body;
    }
}

// The program's schema folder holds the package under Actcon/<version>/<environment>/.
TEST_F(ActconNaCidade, SchemasFromTheEnvironmentsSubfolder) {
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("Actcon/2.02/Homologacao"));
    // QFile::copy does not create folders, so the path must exist before the schemas are copied.
    ASSERT_TRUE(QDir().mkpath(destino));
    for (const char* f : {"nfse_v202.xsd", "xmldsig-core-schema20020212.xsd"})
        ASSERT_TRUE(QFile::copy(talvex::test::schemaPath(QStringLiteral("nfse/ACTCON/") + QLatin1String(f)),
                                destino + QLatin1Char('/') + QLatin1String(f)));
    auto p = provedor<TRUVeNFSeProviderActcon202>("TRUVeNFSeProviderActcon202");
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    // With this on, the path is completed with provider, version and environment. The base given
    // below is therefore the temporary folder itself, not its "Actcon/2.02/Homologacao" subfolder.
    c.Geral().MontarPathSchema = true;
    c.Arquivos().SetPathSchemas(pasta.path());
    EXPECT_EQ(p->GetSchemaPath(), destino + QLatin1Char('/'));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    aceita(QStringLiteral("ConsultarLote"));
    // Only X800 is ruled out, the code the second half gets when the schema is not there. Other
    // errors in the answer do not fail this check.
    EXPECT_FALSE(codigos(nfse->WebService().ConsultaLoteRps().Erros()).contains(QStringLiteral("X800")))
        << textos(nfse->WebService().ConsultaLoteRps().Erros());

    // Production reads its own folder, which this one lacks: nothing unchecked is sent.
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    // The provider is built again after the change of environment, and the two path settings are
    // applied again after it.
    p = provedor<TRUVeNFSeProviderActcon202>("TRUVeNFSeProviderActcon202");
    c.Geral().MontarPathSchema = true;
    c.Arquivos().SetPathSchemas(pasta.path());
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
    // Compares the whole list, so X800 must be the only error; being fatal, it also protects the
    // index below.
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X800")});
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Actcon/2.02/Producao/nfse_v202.xsd")))
        << r.Erros()[0]->Descricao.toStdString();
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The writers' values: 2.01 dates without time and "TomadorServico"; 2.02 the city's "DataEmissao" and
// "NaoDividir100" parameters.
TEST_F(ActconNaCidade, TheWritersFollowTheVersionAndTheCitysParameters) {
    struct Caso {
        const char* nome;
        const char* classe;
        QString params;
        // Texts that must appear and texts that must not; an empty list checks nothing.
        QStringList contem, naoContem;
    };
    // The same 5% rate is written as 0.0500 when divided by 100 and as 5.0000 when not.
    // "<DataEmissao>2024-03-05</DataEmissao>" closes right after the day and so proves there is no
    // time, while the date-and-time text is left open for whatever follows the seconds.
    // "NaoDividir100:" has nothing after its colon: naming it is enough.
    const std::vector<Caso> casos = {
        {"2.01",
         "TRUVeNFSeProviderActcon201",
         "",
         {"<DataEmissao>2024-03-05</DataEmissao>", "<TomadorServico>", "<Aliquota>5.0000</Aliquota>"},
         {"<Tomador>"}},
        {"2.02, date and time, rate divided",
         "TRUVeNFSeProviderActcon202",
         "",
         {"<DataEmissao>2024-03-05T10:20:30", "<Tomador>", "<Aliquota>0.0500</Aliquota>"},
         {"<TomadorServico>"}},
        {"2.02, DataEmissao:Date",
         "TRUVeNFSeProviderActcon202",
         "DataEmissao:date",
         {"<DataEmissao>2024-03-05</DataEmissao>"},
         {}},
        {"2.02, NaoDividir100",
         "TRUVeNFSeProviderActcon202",
         "NaoDividir100:",
         {"<Aliquota>5.0000</Aliquota>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The template type is fixed at compile time, so the name in the table has to be turned
        // into a branch. Any name other than the 2.01 one is built as 2.02.
        if (QLatin1String(k.classe) == QLatin1String("TRUVeNFSeProviderActcon201"))
            provedor<TRUVeNFSeProviderActcon201>(k.classe);
        else
            provedor<TRUVeNFSeProviderActcon202>(k.classe);
        // Emptied before the case's own string is read, so that "DataEmissao:date" from one case
        // cannot linger in the next.
        prov().GetConfigGeral().Params() = TRUVeNFSeXConfigParams{};
        prov().GetConfigGeral().Params().SetAsString(k.params);
        // Cleared before the new note is added, so the pointer taken below is to a note still in
        // the list.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = novaNota(15);
        QString xml, alertas;
        // Calls the writer directly, with no request sent. A failure here ends the whole test,
        // later cases included.
        ASSERT_TRUE(prov().GerarXml(n->NFSe(), xml, alertas)) << alertas.toStdString();
        // Plain text search: the ">" in "<Tomador>" is what keeps it from matching
        // "<TomadorServico>".
        for (const QString& c : k.contem)
            EXPECT_TRUE(xml.contains(c)) << c.toStdString() << "\n" << xml.toStdString();
        for (const QString& c : k.naoContem)
            EXPECT_FALSE(xml.contains(c)) << c.toStdString();
    }
}
