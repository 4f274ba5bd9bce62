#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/oauth.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "ws_test_support.h"

namespace talvex::test {
namespace {

using talvex::bankslip::ws::THTTPSend;

class OAuthTest : public WebServiceTest {
protected:
    // A token client as a writer makes it, over its own HTTP client.
    std::unique_ptr<TOAuth> cliente() {
        auto o = std::make_unique<TOAuth>(&http, &boleto);
        o->URL().URLHomologacao = sim->url(QStringLiteral("/oauth/token"));
        o->ParamsOAuth = QStringLiteral("grant_type=client_credentials&scope=boleto.write");
        http.CAFile = pki.caFile;
        return o;
    }
    THTTPSend http;
};

TEST_F(OAuthTest, TokenEndpointAnswersAndTheirOutcome) {
    struct Caso {
        const char* nome;
        BancoToken token;
        bool ok;
        QString erro; // the exception's message; empty when none
        bool valido;
    };
    auto t = [](int status, std::string body = {}, int expires = 3600) {
        BancoToken x;
        x.clientId = "cliente-1";
        x.clientSecret = "segredo-cliente-XYZ";
        x.status = status;
        x.body = std::move(body);
        x.expiresIn = expires;
        return x;
    };
    const Caso casos[] = {
        {"aceito", t(200), true, {}, true},
        {"401", t(401), false, QStringLiteral("Falha na Autenticação: HTTP_Code=401 Erro=invalid_client"),
         false},
        {"502", t(502), false, QStringLiteral("Falha na Autenticação: HTTP_Code=502 Erro=Bad Gateway"),
         false},
        {"206", t(206, R"({"access_token":"x","expires_in":60})"), false,
         QStringLiteral("Falha na Autenticação: HTTP_Code=206 Erro="), false},
        {"200 sem token", t(200, R"({"token_type":"Bearer","expires_in":60})"), false,
         QStringLiteral("Falha na Autenticação: HTTP_Code=200 Erro=resposta sem access_token"), false},
        {"200 não JSON", t(200, "<html>ok</html>"), false,
         QStringLiteral("Falha na Autenticação: HTTP_Code=200 Erro=<html>ok</html>"), false},
        // Without a lifetime the token is never valid: the next call asks again.
        {"sem expires_in", t(200, {}, -1), true, {}, false},
    };
    for (const Caso& c : casos) {
        sim->token(QStringLiteral("/oauth/token"), c.token);
        auto o = cliente();
        try {
            EXPECT_EQ(o->GerarToken(), c.ok) << c.nome;
            EXPECT_TRUE(c.erro.isEmpty()) << c.nome;
        } catch (const ERUVeBoletoWSOAuthException& e) {
            EXPECT_EQ(e.Message(), c.erro) << c.nome;
        }
        EXPECT_EQ(o->TokenValido(), c.valido) << c.nome;
    }
}

TEST_F(OAuthTest, TokenIsKeptForcedOrLeftToTheApplication) {
    auto o = cliente();
    EXPECT_TRUE(o->GerarToken());
    EXPECT_TRUE(o->GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 1u);
    // Forced: asked again, even with the application's hook assigned.
    boleto.OnPrecisaAutenticar = [](QString& t, QDateTime& v) {};
    o->ForceNewToken();
    EXPECT_TRUE(o->GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 2u);

    // The hook gives nothing: false, and the endpoint is not asked.
    auto outro = cliente();
    EXPECT_FALSE(outro->GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 2u);

    // A stored token from the application is used as it is; the client tells the one it holds.
    boleto.OnPrecisaAutenticar = nullptr;
    boleto.OnAntesAutenticar = [this](QString& t, QDateTime& v) {
        t = QStringLiteral("guardado");
        v = boleto.Now().addSecs(600);
    };
    QString depois;
    boleto.OnDepoisAutenticar = [&depois](const QString& t, const QDateTime&) { depois = t; };
    auto terceiro = cliente();
    EXPECT_TRUE(terceiro->GerarToken());
    EXPECT_EQ(depois, QStringLiteral("guardado"));
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 2u);
}

TEST_F(OAuthTest, ScopeEncodingAndTheBasicValue) {
    struct Caso {
        QString escopo;
        bool payload;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("boleto.read boleto.write"), false, QStringLiteral("boleto.read%20boleto.write")},
        {QStringLiteral("boleto.read boleto.write"), true, QStringLiteral("boleto.read boleto.write")},
        {QStringLiteral("boleto.read%20boleto.write"), false, QStringLiteral("boleto.read%20boleto.write")},
        {QStringLiteral("cobrança"), false, QStringLiteral("cobran%C3%A7a")},
    };
    for (const Caso& c : casos) {
        boleto.Cedente()->CedenteWS().SetScope(c.escopo);
        auto o = cliente();
        o->Payload = c.payload;
        EXPECT_EQ(o->Scope(), c.esperado) << c.escopo.toStdString();
    }
    boleto.Cedente()->CedenteWS().SetScope(QString());
    EXPECT_THROW(cliente()->Scope(), ERUVeBoletoWSOAuthException);

    // No secret required: the Basic value is the id and ":" alone.
    BancoToken t;
    t.clientId = "cliente-1";
    sim->token(QStringLiteral("/oauth/token"), t);
    boleto.Cedente()->CedenteWS().SetClientSecret(QString());
    auto o = cliente();
    EXPECT_THROW(o->GerarToken(), ERUVeBoletoWSOAuthException); // "Client_Secret não Informado"
    EXPECT_TRUE(sim->requisicoes().empty());
    o->ExigirClientSecret = false;
    EXPECT_TRUE(o->GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/token").back().header("Authorization"),
              "Basic " + QByteArray("cliente-1:").toBase64().toStdString());
}

TEST_F(OAuthTest, PasswordAndJwtGrantsAsTheEndpointChecksThem) {
    // Password grant in the body.
    const BancoToken senha = tokenPorSenha();
    sim->token(QStringLiteral("/oauth/token"), senha);
    auto o = cliente();
    o->Payload = true;
    o->ParamsOAuth = QStringLiteral("grant_type=password&username=operador&password=senha-do-operador");
    EXPECT_TRUE(o->GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/token").back().erro, "");

    // JWT bearer: the claims signed with the key file; no client certificate is presented.
    BancoToken jwt;
    jwt.grant = "urn:ietf:params:oauth:grant-type:jwt-bearer";
    jwt.certificadoJwtPem = pki.clientCertPem;
    sim->token(QStringLiteral("/oauth/token"), jwt);
    const QString chave = dir.filePath(QStringLiteral("chave.pem"));
    QFile f(chave);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pki.clientKeyPem);
    f.close();
    boleto.Configuracoes().WebService.ArquivoKEY = chave;
    auto j = cliente();
    j->AuthorizationType = TpAuthorizationType::atJWT;
    j->SetGrantType(QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer"));
    j->Payload = true;
    j->ParamsOAuth = QStringLiteral(R"({"iss":"cliente-1","aud":"banco","exp":1900000000})");
    EXPECT_TRUE(j->GerarToken());
    const auto r = sim->requisicoes("/oauth/token").back();
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(r.header("Authorization"), "");
    EXPECT_TRUE(r.clientSubject.empty());

    // With the client certificate in use, the key file the TLS layer holds signs as well.
    boleto.Configuracoes().WebService.UseCertificateHTTP = true;
    auto k = cliente();
    k->AuthorizationType = TpAuthorizationType::atJWT;
    k->SetGrantType(QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer"));
    k->Payload = true;
    k->ParamsOAuth = QStringLiteral(R"({"iss":"cliente-1"})");
    EXPECT_TRUE(k->GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/token").back().erro, "");
}

} // namespace
} // namespace talvex::test
