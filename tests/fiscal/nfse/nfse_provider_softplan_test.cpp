// SoftPlan: the RPS documents written and read back, the issued NFS-e read; the token, the emission, the
// substitution, the cancellation, the query by number with its download and the download itself against the
// simulated REST service of the fixture's rotas.ini (Basic credentials for the token, the bearer elsewhere,
// each signed document verified on the bytes received).

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_softplan.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const QString kToken = QStringLiteral("tk-SoftPlan-0a1b2c3d");
const QString kFrase = QStringLiteral("Fr4se &Secreta/7");

QString semEspacos(QString s) {
    s.remove(QRegularExpression(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)")));
    return s.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><")).trimmed();
}

std::string cabecalho(const talvex::test::NFSeRequisicao& q, const char* nome) {
    for (const auto& [k, v] : q.headers)
        if (QString::fromStdString(k).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return v;
    return "<ausente>";
}

} // namespace

class CidadeSoftPlan : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().Emitente.WSChaveAcesso = QStringLiteral("cliente-talvex");
        c.Geral().Emitente.WSFraseSecr = kFrase;
        c.Geral().Emitente.WSChaveAutoriz = QStringLiteral("123456");
        c.Geral().Emitente.InscMun = QStringLiteral("123.456-7");
        // A company that keeps its accents: the RPS goes with them, signed as sent.
        c.Geral().RetirarAcentos = false;
        provedorSP = montar<pv::TRUVeNFSeProviderSoftPlan>(QStringLiteral("TRUVeNFSeProviderSoftPlan"),
                                                           QStringLiteral("nfse"));
    }
    QString texto(const QString& nome) const {
        QFile f(arquivo(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    // The fixture's RPS (number 15) as the only note of the list.
    TNotaFiscal& rps() {
        nfse->NotasFiscais().Clear();
        EXPECT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml"))));
        return *nfse->NotasFiscais()[0];
    }
    void token() {
        nfse->GerarToken();
        ASSERT_EQ(nfse->WebService().GerarToken().Token, kToken)
            << textos(nfse->WebService().GerarToken().Erros());
    }
    size_t pedidos() const { return sim->requisicoes().size(); }
    std::vector<talvex::test::NFSeRequisicao> desde(size_t n) const {
        const auto r = sim->requisicoes();
        return {r.begin() + std::ptrdiff_t(n), r.end()};
    }
    TInfCancelamento cancelamento() const {
        TInfCancelamento i;
        i.NumeroNFSe = QStringLiteral("901");
        i.CodCancelamento = QStringLiteral("1");
        i.MotCancelamento = QStringLiteral("Valor <errado> & outro");
        i.CodVerificacao = QStringLiteral("AB12CD");
        return i;
    }

    std::shared_ptr<pv::TRUVeNFSeProviderSoftPlan> provedorSP;
};

// The fixture's RPS read and written again is the same document, rates and amounts kept; its taker's
// identification and phone as digits, the rate as the note holds it (5, not 0.05).
TEST_F(CidadeSoftPlan, TheRpsRoundTrip) {
    TNotaFiscal& n = rps();
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora Açaí Ltda");
    EXPECT_EQ(x.Tomador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->Aliquota, 5);
    EXPECT_EQ(x.Servico.ItemServico[0]->Descricao, "Manutenção de açude") << "no CNAE prefix of nothing";
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIss, 5);
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = QStringLiteral("123456");
    EXPECT_EQ(semEspacos(n.GerarXML()), semEspacos(texto(QStringLiteral("rps.xml"))));
}

// The writer's cases, each on the fixture's note.
TEST_F(CidadeSoftPlan, TheWritersCases) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {"substitute",
         [](TNFSe& x) { x.NfseSubstituida = QStringLiteral("880"); },
         {"<xmlProcessamentoNfpseSubstituta>", "<nuNotaFiscal>880</nuNotaFiscal>",
          "<itemServico><descricaoServico>Manutenção de açude</descricaoServico></itemServico>",
          "<numeroEnderecoTomador>12</numeroEnderecoTomador><nuNotaFiscal>880</"
          "nuNotaFiscal><razaoSocialTomador>"},
         {"<aliquota>", "<cfps>", "<valorTotalServicos>", "<dataEmissao>", "<identificacaoTomador>"}},
        {"rate and amounts",
         [](TNFSe& x) {
             x.Servico.ItemServico[0]->Aliquota = 2.5;
             x.Servico.Valores.ValorIss = 0;
         },
         {"<aliquota>0.0250</aliquota>", "<valorISSQN>0.00</valorISSQN>", "<valorTotalServicos>100.00<"},
         {}},
        {"empty complement and district",
         [](TNFSe& x) {
             x.Tomador.Endereco.Complemento.clear();
             x.Tomador.Endereco.Bairro.clear();
         },
         {"<bairroTomador></bairroTomador>"},
         {"complementoEnderecoTomador"}},
        {"no country", [](TNFSe& x) { x.Tomador.Endereco.CodigoPais = 0; }, {}, {"paisTomador"}},
        {"typed document and phone",
         [](TNFSe& x) {
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11.222.333/0001-81");
             x.Tomador.Contato.Telefone = QStringLiteral("(48) 3222-0000");
         },
         {"<identificacaoTomador>11222333000181<", "<telefoneTomador>4832220000<"},
         {}},
        {"CNAE code as its id",
         [](TNFSe& x) {
             x.Servico.ItemServico[0]->idCnae.clear();
             x.Servico.ItemServico[0]->CodigoCnae = QStringLiteral("6202");
         },
         {"<idCNAE>6202</idCNAE>"},
         {}},
        {"no items",
         [](TNFSe& x) { x.Servico.ItemServico.Clear(); },
         {"<itensServico></itensServico>"},
         {"itemServico>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = rps();
        n.NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        n.NFSe().InfID.ID = QStringLiteral("outro");
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        EXPECT_EQ(n.NFSe().InfID.ID, "16");
        EXPECT_TRUE(xml.contains(QStringLiteral("<identificacao>16</identificacao>")));
    }
}

// The issued NFS-e read: both parties, the amounts with the tax as withheld, homologation, the CNAE before
// the service's text and the city's ";" as line breaks.
TEST_F(CidadeSoftPlan, TheNFSeRead) {
    provedorSP->GetConfigGeral().QuebradeLinha = QStringLiteral(";");
    const QString base = texto(QStringLiteral("nfse.xml"));
    struct Caso {
        const char* nome;
        QString de, para;
        std::function<void(const TNFSe&)> conferir;
    };
    const Caso casos[] = {
        {"the document", QString(), QString(),
         [](const TNFSe& x) {
             EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
             EXPECT_EQ(x.Numero, "901");
             EXPECT_EQ(x.CodigoVerificacao, "AB12CD");
             EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
             EXPECT_EQ(x.Prestador.RazaoSocial, "Prestadora Teste Ltda");
             EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Florianópolis");
             EXPECT_EQ(x.Producao, TnfseSimNao::snNao);
             EXPECT_EQ(x.Situacao, 1);
             EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 5);
             EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 95);
             EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorTotalNotaFiscal, 100);
             EXPECT_EQ(x.OutrasInformacoes, "Pedido 7\r\nObra 12");
             ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
             EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->Aliquota, 5);
             EXPECT_EQ(x.Servico.ItemServico[0]->Descricao,
                       "(6201501 - Desenvolvimento de programas)\r\nManutenção de açude");
             EXPECT_EQ(x.Servico.ItemServico[0]->idCnae, "6201");
         }},
        {"production", QStringLiteral("<homologacao>true</homologacao>"),
         QStringLiteral("<homologacao>false</homologacao>"),
         [](const TNFSe& x) { EXPECT_EQ(x.Producao, TnfseSimNao::snSim); }},
        {"empty item list", QStringLiteral(R"(<itensServico>.*</itensServico>)"),
         QStringLiteral("<itensServico/>"),
         [](const TNFSe& x) { EXPECT_EQ(x.Servico.ItemServico.Count(), 0); }},
        {"the root's name in a value of an RPS", QStringLiteral("^.*$"),
         QStringLiteral(
             "<xmlProcessamentoNfpse><identificacao>15</identificacao><dadosAdicionais>ver xmlNfpse"
             "</dadosAdicionais></xmlProcessamentoNfpse>"),
         [](const TNFSe& x) {
             EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
             EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
             EXPECT_EQ(x.Numero, "");
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QString t = base;
        if (!k.de.isEmpty())
            t.replace(QRegularExpression(k.de, QRegularExpression::DotMatchesEverythingOption), k.para);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(n->LerXML(t));
        k.conferir(n->NFSe());
    }
    // An amount the reader cannot read is said, naming the element, never a zero.
    TNotaFiscal* n = nfse->NotasFiscais().New();
    QString ruim = base;
    ruim.replace(QStringLiteral("<valorISSQN>5.00<"), QStringLiteral("<valorISSQN>cinco<"));
    const QString erro = erroDe([&] { n->LerXML(ruim); });
    EXPECT_TRUE(erro.contains(QStringLiteral("valorISSQN"))) << erro.toStdString();
}

// The token request: the password grant in the query (each value percent-encoded), no body, the form type
// and the Basic credentials alone; the token kept in memory, masked in every file.
TEST_F(CidadeSoftPlan, TheTokenRequest) {
    const size_t antes = pedidos();
    token();
    const auto q = aceita(QStringLiteral("GerarToken"));
    EXPECT_EQ(pedidos(), antes + 1);
    EXPECT_EQ(q.method, "POST");
    EXPECT_TRUE(q.path.ends_with("/autenticacao/oauth/token")) << q.path;
    EXPECT_EQ(q.query,
              "grant_type=password&username=usuario&password=s3nh%40-do-portal&client_id=cliente-talvex"
              "&client_secret=Fr4se%20%26Secreta%2F7");
    EXPECT_EQ(q.body, "");
    EXPECT_EQ(q.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(q.authorization,
              "Basic " + QByteArray("cliente-talvex:Fr4se &Secreta/7").toBase64().toStdString());
    EXPECT_EQ(cabecalho(q, "Connection"), "<ausente>");
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kToken.toUtf8()));
        EXPECT_FALSE(a.contains("s3nh%40") || a.contains("Fr4se%20") || a.contains(kFrase.toUtf8()));
    }

    // A secret the service could not read as Windows-1252 is refused before it goes.
    nfse->Configuracoes().Geral().Emitente.WSFraseSecr = QStringLiteral("frase \u2713");
    const size_t depois = pedidos();
    nfse->GerarToken();
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")});
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Windows-1252"))) << textos(r.Erros());
    EXPECT_EQ(pedidos(), depois);
}

// The token answers: an HTML page, a token with an error, an error alone, and a failed call whose text and
// files keep no secret.
TEST_F(CidadeSoftPlan, TheTokenAnswers) {
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    const std::string pagina = "<html><body>Manutenção</body></html>";
    responderCom(QStringLiteral("GerarToken"), pagina, 200, "text/html");
    nfse->GerarToken();
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X212")});
    EXPECT_EQ(r.Erros()[0]->Correcao.toStdString(), pagina);
    EXPECT_EQ(r.Token, "");

    responderCom(QStringLiteral("GerarToken"),
                 R"({"access_token":"tk-dois","error":"aviso","error_description":"expira hoje"})", 200,
                 "application/json");
    nfse->GerarToken();
    EXPECT_EQ(r.Token, "tk-dois");
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")});
    EXPECT_EQ(r.Erros()[0]->Descricao, "aviso");
    EXPECT_EQ(r.Erros()[0]->Correcao, "expira hoje");
    EXPECT_FALSE(r.Sucesso);

    // A refusal at 401 empties the token asked for again: the next operation is refused before it is built.
    responderCom(QStringLiteral("GerarToken"),
                 R"({"error":"invalid_grant","error_description":"Usuário ou senha inválidos"})", 401,
                 "application/json");
    nfse->GerarToken();
    EXPECT_EQ(r.Token, "");
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Correcao, "Usuário ou senha inválidos");
    const size_t antes = pedidos();
    rps();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(pedidos(), antes);
    ASSERT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(nfse->WebService().Emite().Erros()[0]->Descricao.contains(QStringLiteral("GerarToken")));

    // A failed call (the server closes on a 500 page): nothing of the password or the secret in its text,
    // the log or the files.
    responderCom(QStringLiteral("GerarToken"), "Internal error", 500, "text/plain");
    nfse->GerarToken();
    ASSERT_GT(r.Erros().Count(), 0);
    QStringList vistos{r.Erros()[0]->Descricao, r.Erros()[0]->Correcao, r.EnvelopeEnvio};
    vistos << log;
    for (const QString& v : vistos)
        EXPECT_FALSE(v.contains(QStringLiteral("s3nh")) || v.contains(QStringLiteral("Fr4se")) ||
                     v.contains(QStringLiteral("cliente-talvex")))
            << v.toStdString();
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("s3nh") || a.contains("Fr4se") || a.contains("cliente-talvex"))
            << a.toStdString();
}

// The emission: one signed RPS as UTF-8 with its "ç" verified by the city, the bearer, "Connection" and
// "Accept"; two notes are refused before anything is sent.
TEST_F(CidadeSoftPlan, TheEmission) {
    token();
    rps();
    nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("rps.xml")));
    const size_t antes = pedidos();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(pedidos(), antes);
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X003")});
    EXPECT_EQ(r.Erros()[0]->Descricao,
              "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");

    // In a batch mode neither: the city takes one RPS at a time.
    rps();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(pedidos(), antes);
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X001")});
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("unitário")));

    // The note whose RPS is 15 is the one sent; the city's NFS-e 901 lands on it.
    rps();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(q.contentType, "application/xml");
    EXPECT_TRUE(q.body.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlProcessamentoNfpse>"))
        << q.body;
    EXPECT_NE(q.body.find("Tomadora Açaí Ltda"), std::string::npos) << "UTF-8 bytes, as declared";
    EXPECT_EQ(q.body.find('\n'), std::string::npos);
    EXPECT_EQ(cabecalho(q, "Connection"), "keep-alive");
    EXPECT_EQ(cabecalho(q, "Accept"), "*/*");
    EXPECT_EQ(q.authorization, "Bearer " + kToken.toStdString());
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.CodigoVerificacao, "AB12CD");
    EXPECT_EQ(r.Data.date(), QDate(2024, 3, 5));
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<numeroSerie>901<")));

    // A certificate that cannot sign: the emission's error, nothing sent, the component idle.
    nfse->Configuracoes().Certificados().SetDadosPFX(QByteArrayLiteral("nenhum certificado"));
    const size_t depois = pedidos();
    rps();
    EXPECT_NO_THROW(nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false));
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X801")}) << textos(r.Erros());
    EXPECT_EQ(pedidos(), depois);
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
}

// The emission's answers as a city or a broken line gives them: the city's message, JSON with and without an
// error, an HTML page, a cut document, an empty body and an NFS-e of another RPS are each one error, the
// note untouched.
TEST_F(CidadeSoftPlan, TheEmissionAnswers) {
    token();
    const std::string nota = texto(QStringLiteral("nfse.xml")).toStdString();
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        std::string tipo;
        QString codigo, descricao;
    };
    const Caso casos[] = {
        {"the city's message", "<retorno><message>AEDF vencida</message></retorno>", 200, "application/xml",
         "", "AEDF vencida"},
        {"JSON error", R"({"error":"rps_duplicado","error_description":"RPS já emitido"})", 400,
         "application/json", "rps_duplicado", "RPS já emitido"},
        {"JSON without error", R"({"status":"ok"})", 200, "application/json", "", "sem dizer o motivo"},
        {"HTML page", "<html><body><p>Erro interno</p></html>", 200, "text/html", "X999", "Erro de Conexão"},
        {"cut document", nota.substr(0, 200), 200, "application/xml", "X999", "Erro de Conexão"},
        {"empty", "", 200, "application/xml", "X999", "WebService retornou um XML vazio."},
        {"another RPS",
         QString::fromStdString(nota)
             .replace(QStringLiteral("<identificacao>15<"), QStringLiteral("<identificacao>16<"))
             .toStdString(),
         200, "application/xml", "X203", "do RPS 16"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        rps();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_EQ(r.Erros()[0]->Codigo, k.codigo);
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(k.descricao)) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), "");
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "");
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    }
}

// The cancellation: its checks (the first one alone), the document built and signed, the answer onto the
// note of that NFS-e; the substitution sends the substitute RPS signed and no separate cancellation, and a
// cancellation after it is still signed.
TEST_F(CidadeSoftPlan, CancellationAndSubstitution) {
    token();
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    struct Caso {
        const char* nome;
        std::function<void(TInfCancelamento&)> mudar;
        const char* codigo;
    };
    const Caso checagens[] = {
        {"motive and number missing",
         [](TInfCancelamento& i) {
             i.MotCancelamento.clear();
             i.NumeroNFSe.clear();
         },
         "X110"},
        {"number missing", [](TInfCancelamento& i) { i.NumeroNFSe.clear(); }, "X108"},
        {"code missing", [](TInfCancelamento& i) { i.CodVerificacao.clear(); }, "X117"},
    };
    for (const Caso& k : checagens) {
        SCOPED_TRACE(k.nome);
        const size_t antes = pedidos();
        TInfCancelamento i = cancelamento();
        k.mudar(i);
        nfse->CancelarNFSe(i);
        EXPECT_EQ(codigos(c.Erros()), QStringList{QString::fromLatin1(k.codigo)});
        EXPECT_EQ(pedidos(), antes);
    }

    // The note issued before (NFS-e 901) and another whose RPS number is 901.
    const auto notas = [this] {
        nfse->NotasFiscais().Clear();
        TNotaFiscal* outra = nfse->NotasFiscais().New();
        outra->NFSe().IdentificacaoRps.Numero = QStringLiteral("901");
        TNotaFiscal* emitida = nfse->NotasFiscais().New();
        emitida->NFSe().Numero = QStringLiteral("901");
        emitida->NFSe().IdentificacaoRps.Numero = QStringLiteral("15");
    };
    const auto cancelar = [&] {
        notas();
        TInfCancelamento i = cancelamento();
        nfse->CancelarNFSe(i);
        EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
        const auto q = aceita(QStringLiteral("Cancelar"));
        EXPECT_NE(
            q.body.find("<motivoCancelamento>Valor &lt;errado&gt; &amp; outro</motivoCancelamento><nuAedf>"
                        "123456</nuAedf><nuNotaFiscal>901</nuNotaFiscal><codigoVerificacao>AB12CD"),
            std::string::npos)
            << q.body;
        EXPECT_NE(q.body.find("<Signature"), std::string::npos);
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), "") << "the note of RPS 901 is not NFS-e 901";
        EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("<numeroSerie>901<")));
    };
    cancelar();

    // The substitution: more than one note refused, then the substitute RPS of note 880 signed.
    notas();
    TInfCancelamento s = cancelamento();
    nfse->SubstituirNFSe(s);
    EXPECT_EQ(codigos(nfse->WebService().SubstituiNFSe().Erros()), QStringList{QStringLiteral("X003")});
    rps();
    const size_t antes = pedidos();
    s.NumeroNFSe = QStringLiteral("880");
    nfse->SubstituirNFSe(s);
    TNFSeSubstituiNFSeResponse& r = nfse->WebService().SubstituiNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    ASSERT_EQ(pedidos(), antes + 1) << "no separate cancellation";
    const auto q = aceita(QStringLiteral("SubstituirNFSe"));
    EXPECT_NE(q.body.find("<nuNotaFiscal>880</nuNotaFiscal>"), std::string::npos) << q.body;
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_TRUE(provedorSP->GetConfigAssinar().CancelarNFSe);
    cancelar();
}

// The query by number: a GET of the number, then the download of the id it names, both without a content
// type, the note stored and the query's answer the NFS-e; the component idle after. A download by key has no
// NSU and sends nothing.
TEST_F(CidadeSoftPlan, TheQueryByNumberAndTheDownload) {
    token();
    nfse->NotasFiscais().Clear();
    size_t antes = pedidos();
    std::vector<TStatusRUVeNFSe> estados;
    nfse->OnStatusChange = [&] { estados.push_back(nfse->Status()); };
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const auto reqs = desde(antes);
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_TRUE(reqs[0].path.ends_with("/consultas/notas/numero/901")) << reqs[0].path;
    EXPECT_TRUE(reqs[1].path.ends_with("/consultas/notas/xml/3301/1234567")) << reqs[1].path;
    for (const auto& q : reqs) {
        EXPECT_EQ(q.contentType, "");
        EXPECT_EQ(q.body, "");
        EXPECT_EQ(q.authorization, "Bearer " + kToken.toStdString());
        EXPECT_EQ(q.erro, QString());
    }
    EXPECT_TRUE(r.ArquivoRetorno.contains(QStringLiteral("<xmlNfpse>")));
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.CodigoVerificacao, "AB12CD");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    ASSERT_FALSE(estados.empty());
    EXPECT_NE(std::find(estados.begin(), estados.end(), TStatusRUVeNFSe::stNFSeConsultarDFe), estados.end());
    nfse->OnStatusChange = nullptr;

    // The object itself when "notas" is empty; a download that fails is the query's error, naming the step.
    responderCom(QStringLiteral("ConsultarNFSe"), R"({"notas":[],"id":77,"numero":"902"})", 200,
                 "application/json");
    responderCom(QStringLiteral("ConsultarDFe"),
                 R"({"error":"not_found","error_description":"Nota não encontrada"})", 404,
                 "application/json");
    antes = pedidos();
    nfse->ConsultarNFSePorNumero(QStringLiteral("902"));
    ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Download da NFS-e 77: Nota não encontrada")))
        << textos(r.Erros());
    ASSERT_EQ(desde(antes).size(), 2u);
    EXPECT_TRUE(desde(antes)[1].path.ends_with("/consultas/notas/xml/77/1234567"));

    // A number that is no one segment stays one.
    nfse->ConsultarNFSePorNumero(QStringLiteral("90/1?x"));
    EXPECT_EQ(provedorSP->Caminho(), "/consultas/notas/numero/90%2F1%3Fx");

    antes = pedidos();
    nfse->ConsultarDFe(QStringLiteral("4205407"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultarDFe().Erros()), QStringList{QStringLiteral("X128")});
    EXPECT_EQ(pedidos(), antes);
}

// The shipped table: Florianópolis alone on SoftPlan, without an address, so every operation names the
// missing address (before anything is sent) until a table of the user's gives one.
TEST_F(CidadeSoftPlan, FlorianopolisFromTheShippedTable) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QStringList cidades;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("SoftPlan"))
            cidades << s;
    ASSERT_EQ(cidades, QStringList{QStringLiteral("4205407")});
    QStringList chaves = t.ReadSection(QStringLiteral("4205407"));
    chaves.sort();
    EXPECT_EQ(chaves,
              (QStringList{QStringLiteral("Nome"), QStringLiteral("Provedor"), QStringLiteral("UF")}));

    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.WebServices().Params = QStringList();
    // (The fixture's factory keeps its provider in a variable of its own set-up.)
    nfse->SetFabricaProvider(
        [](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<pv::TRUVeNFSeProviderSoftPlan>(x); });
    c.Geral().SetCodigoMunicipio(4205407);
    ASSERT_TRUE(nfse->SetProvider());
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    const size_t antes = pedidos();
    nfse->GerarToken();
    const std::string erros = textos(nfse->WebService().GerarToken().Erros());
    EXPECT_NE(
        erros.find("Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor."),
        std::string::npos)
        << erros;
    EXPECT_EQ(pedidos(), antes);
}
