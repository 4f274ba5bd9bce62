/*
 * Runs the OAuth2 mail module against a simulated provider and a loopback SMTP server.
 * Authenticate returns the provider's URL and starts a local listener; the redirect is then
 * delivered to that listener, and the module trades the code for tokens. The refresh token is
 * stored protected in the ini file under the sending origin, so a module or dialog created later
 * can send without a new authorisation. Tests compare three records: the provider's token
 * requests, the server's logins and messages, and the ini file.
 */
#include "comm/email_oauth_dm.h"
#include "comm/frm_authenticate_oauth.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/net/http_client.h"

#include "mime_reader.h"
#include "oauth_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

using talvex::comm::EEmailOAuth;
using talvex::comm::TEmailOAuthDataModule;
using talvex::comm::TFrmAuthenticateOAuth;
using talvex::test::EmailOAuthTest;
using talvex::test::kOrigem;
using talvex::test::LoopbackSmtpServer;
using talvex::test::ProvedorOAuthSimulado;

TEST_F(EmailOAuthTest, FullAuthorisationStoresTheRefreshTokenProtectedAndTheIdTokenAddress) {
    auto dm = modulo();
    const QString url = dm->Authenticate();
    // access_type=offline is what makes Google issue a refresh token; without one nothing could be
    // stored for later sends.
    EXPECT_TRUE(url.startsWith(provedor->authorizeUrl() + QStringLiteral("?access_type=offline&")));
    // Plays the operator's consent and returns the redirect target. An empty result means the
    // provider rejected the URL, with the reason in ultimoErro.
    const QByteArray alvo = provedor->autorizar(url);
    ASSERT_FALSE(alvo.isEmpty()) << provedor->ultimoErro.toStdString();
    // Plays the browser following the redirect, so the listener receives the code here and the
    // module asks for the tokens.
    const auto r = navegar(*dm, alvo);
    EXPECT_EQ(r.httpCode, 200);
    EXPECT_TRUE(r.body.contains("Successfully Authenticated. You can now close this tab/window."));
    ASSERT_EQ(provedor->pedidos().size(), 1);
    EXPECT_EQ(provedor->pedidos()[0].erro, QString()); // code, secret, redirect and PKCE verifier all checked
    EXPECT_EQ(tokenGuardado(), provedor->refreshTokens().value(0));
    // The operator types no address; it comes from the ID token in the provider's answer.
    EXPECT_EQ(ini->ReadString(kOrigem, QStringLiteral("GoogleTokenEmail"), QString()),
              QStringLiteral("loja@acme.com.br"));
    EXPECT_EQ(dm->SendAddress, QStringLiteral("loja@acme.com.br"));
    EXPECT_TRUE(dm->HasRefreshToken());
    EXPECT_FALSE(dm->ListenerAtivo()); // one answer, then nobody listens
    // The raw file is searched, so a token or client secret left in clear text under another key
    // would be found as well.
    EXPECT_FALSE(arquivoIni().contains(provedor->refreshTokens().value(0).toUtf8()));
    EXPECT_FALSE(arquivoIni().contains(provedor->clientSecret.toUtf8()));
    EXPECT_TRUE(logs.contains(QStringLiteral("Authenticated via OAUTH2")));
}

// Redirects that must change nothing: the listener keeps waiting for the right one.
TEST_F(EmailOAuthTest, CallbacksThatAreNotTheAuthorisationChangeNothing) {
    // alvo turns the genuine redirect target into the request actually sent. negar makes the
    // provider refuse, and status is the HTTP code the listener must answer with.
    struct Caso {
        const char* nome;
        std::function<QByteArray(const QByteArray&)> alvo;
        bool negar;
        int status;
    };
    // In the first case "state=abc" becomes "state=xabc" while the code stays genuine, so only the
    // comparison of the state can reject it. Requests with a query that fails get 400; those
    // without any parameters get 404.
    const Caso casos[] = {
        {"another state (an injected code)",
         [](const QByteArray& a) { return QByteArray(a).replace("state=", "state=x"); }, false, 400},
        {"no code (the operator refused)", [](const QByteArray& a) { return a; }, true, 400},
        {"the browser's icon request, no query", [](const QByteArray&) { return QByteArray("/favicon.ico"); },
         false, 404},
        {"an empty query", [](const QByteArray&) { return QByteArray("/?"); }, false, 404},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto dm = modulo();
        const QByteArray alvo = provedor->autorizar(dm->Authenticate(), c.negar);
        const auto r = navegar(*dm, c.alvo(alvo));
        EXPECT_EQ(r.httpCode, c.status);
        // No token request was made, so the refused callback was stopped before its code could be
        // exchanged. The provider is shared by the cases, so this holds for the earlier ones too.
        EXPECT_TRUE(provedor->pedidos().isEmpty());
        EXPECT_FALSE(dm->HasRefreshToken());
        EXPECT_FALSE(ini->ValueExists(kOrigem, QStringLiteral("GoogleToken")));
        EXPECT_TRUE(dm->ListenerAtivo());
    }
}

TEST_F(EmailOAuthTest, RefreshBeforeEachUseAsTheTokenAnswerSays) {
    struct Caso {
        const char* nome;
        // Given to the provider for its refresh answers; -1 makes it leave out expires_in.
        int expiresIn;
        bool rotaciona;
        // Counted over two sends in a row: a known lifetime of 3600 lets the second reuse the
        // access token, an unknown one forces a refresh for each.
        int refreshesEmDoisEnvios;
        bool guardaNovo;
    };
    const Caso casos[] = {
        {"lifetime given: one refresh serves both sends; no refresh_token keeps the old", 3600, false, 1,
         false},
        {"no expires_in: every use refreshes", -1, false, 2, false},
        {"a refresh with a new refresh_token stores it", 3600, true, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new provider starts with empty request and token lists, so the counts below belong to
        // one case. Its registration must be repeated, and the token left by the previous case is
        // deleted.
        provedor = std::make_unique<ProvedorOAuthSimulado>(*pki);
        registrar(QStringLiteral("Google"), *smtp);
        ini->DeleteKey(kOrigem, QStringLiteral("GoogleToken"));
        {
            // The inner scope ends this module before the next is made, so the later one can get
            // its token only from the ini file.
            auto dm = modulo();
            autorizar(*dm);
        }
        const QString original = tokenGuardado();
        // Set after the authorisation, so these two shape the refresh answers and not the first
        // token answer.
        provedor->expiresIn = c.expiresIn;
        provedor->novoRefreshNoRefresh = c.rotaciona;
        // A later dialog finds the stored authorisation and refreshes at its first send.
        auto dm = modulo();
        ASSERT_TRUE(dm->HasRefreshToken());
        enviar(*dm);
        enviar(*dm);
        // The request list also holds the exchange of the authorisation code, so only entries with
        // the refresh_token grant are counted.
        int refreshes = 0;
        for (const auto& p : provedor->pedidos())
            refreshes += p.form.value(QStringLiteral("grant_type")) == QLatin1String("refresh_token");
        EXPECT_EQ(refreshes, c.refreshesEmDoisEnvios);
        for (const auto& p : provedor->pedidos())
            EXPECT_EQ(p.erro, QString());
        // Without rotation the answer brings no refresh token, and the stored one must stay
        // instead of being overwritten with nothing.
        EXPECT_EQ(tokenGuardado(), c.guardaNovo ? provedor->refreshTokens().last() : original);
        ASSERT_FALSE(smtp->logins().isEmpty());
        EXPECT_EQ(smtp->logins().last().mechanism, QStringLiteral("XOAUTH2"));
        // The login must use the newest access token. The server keeps the logins of earlier
        // cases, hence last().
        EXPECT_EQ(smtp->logins().last().secret, provedor->accessTokens().last());
    }
}

TEST_F(EmailOAuthTest, NoAuthorisationNoClientOrARefusalSendsNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString erro;
    };
    // Each case sets up one reason to refuse and a piece of the error text it must produce. The
    // first two lack something locally; the other two fail on the provider's answer.
    const Caso casos[] = {
        {"no stored authorisation", [] {}, QStringLiteral("An Refresh Token is needed")},
        {"no client id",
         [this] { ini->WriteString(QStringLiteral("OAuth2Google"), QStringLiteral("ClientID"), QString()); },
         QStringLiteral("An ClientID is needed")},
        {"the provider refuses",
         [this] {
             // The token is written directly, without an authorisation, so the first contact with
             // the provider is the refresh that it refuses.
             WriteProtectedString(*ini, kOrigem, QStringLiteral("GoogleToken"),
                                  QStringLiteral("1//revogado"));
             provedor->recusar = true;
         },
         QStringLiteral("recusou a autorização")},
        {"an answer without access token",
         [this] {
             // It authorises while the provider still answers normally. Setting the flag earlier
             // would break the code exchange instead of the later refresh.
             auto dm = modulo();
             autorizar(*dm);
             provedor->semAccessToken = true;
         },
         QStringLiteral("nada foi enviado")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture is prepared again for every case because the cases change the ini file and
        // the provider: the third sets recusar, and the fourth must still be able to authorise.
        SetUp();
        c.preparar();
        // Created after preparar, so that it starts from the settings the case has written.
        auto dm = modulo();
        try {
            enviar(*dm);
            ADD_FAILURE() << "sent";
        } catch (const EEmailOAuth& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.erro)) << e.what();
        }
        EXPECT_TRUE(smtp->messages().isEmpty());
    }
}

TEST_F(EmailOAuthTest, ClearAuthTokenKeepsTheAccountAddress) {
    {
        // Scoped so that the dialog below depends on what was stored and not on this module's
        // memory.
        auto dm = modulo();
        autorizar(*dm);
        dm->ClearAuthentication();
        EXPECT_FALSE(dm->HasRefreshToken());
    }
    EXPECT_FALSE(ini->ValueExists(kOrigem, QStringLiteral("GoogleToken")));
    TFrmAuthenticateOAuth frm(*ini);
    frm.EmailOrigin = kOrigem;
    frm.PortaRetorno = 0;
    frm.Configure();
    // Clearing removes GoogleToken only. The address remains, so the dialog can show which account
    // to authorise again.
    EXPECT_EQ(frm.FromAddress, QStringLiteral("loja@acme.com.br"));
    // Without a token, authorising is offered and clearing is not.
    EXPECT_TRUE(frm.btnAuthenticateOAuth2->isEnabled());
    EXPECT_FALSE(frm.btnClearAuthToken->isEnabled());
    talvex::test::fotografar(frm, QStringLiteral("autenticacao_oauth2"));
}

// The origin's authorisation belongs to the second row: a dialog created only to send uses that provider,
// its STARTTLS server and its token endpoint, not the first row's.
TEST_F(EmailOAuthTest, SendDialogUsesTheProviderWhoseTokenTheOriginHolds) {
    // Each provider gets its own server, so the place where the message arrives shows which row
    // was used.
    LoopbackSmtpServer microsoft(LoopbackSmtpServer::Mode::StartTls, pki->serverCertFile, pki->serverKeyFile);
    registrar(QStringLiteral("Microsoft"), microsoft);
    // The first row's token endpoint now points to a port where no provider runs, so a refresh
    // through that row would fail.
    ini->WriteString(QStringLiteral("OAuth2Google"), QStringLiteral("AccessTokenEndpoint"),
                     QStringLiteral("https://127.0.0.1:1/token"));
    {
        // The argument is the row, counted from 0; 1 is the Microsoft entry just registered.
        auto dm = modulo(1);
        autorizar(*dm);
    }
    // The key carries the provider's name, and this is how the dialog can tell whose token the
    // origin holds.
    ASSERT_TRUE(ini->ValueExists(kOrigem, QStringLiteral("MicrosoftToken")));
    TFrmAuthenticateOAuth frm(*ini);
    frm.EmailOrigin = kOrigem;
    frm.PortaRetorno = 0;
    frm.Configure();
    EXPECT_EQ(frm.ProvedorSelecionado(), 1);
    EXPECT_EQ(frm.FromAddress, QStringLiteral("loja@acme.com.br"));
    // The recipient is checked first, and the refusal leaves the dialog usable: the same object
    // sends below once the address is filled in.
    try {
        frm.SendMail({});
        ADD_FAILURE() << "sent without recipient";
    } catch (const EEmailOAuth& e) {
        EXPECT_STREQ(e.what(), "Recipient Email Address Required");
    }
    frm.RecipientAddress = QStringLiteral("cliente@exemplo.com.br");
    frm.Subject = QStringLiteral("NF-e 57");
    frm.TextHTML = QStringLiteral("<p>Segue a nota.</p>");
    frm.SendMail({});
    ASSERT_EQ(microsoft.messages().size(), 1);
    EXPECT_TRUE(microsoft.messages()[0].overTls);
    EXPECT_EQ(microsoft.logins().last().secret, provedor->accessTokens().last());
    EXPECT_TRUE(smtp->messages().isEmpty());
}

TEST_F(EmailOAuthTest, ListenerAnswersOnIpv4LoopbackOnly) {
    auto dm = modulo();
    // Called for its side effect of starting the listener; the URL is not needed.
    dm->Authenticate();
    ASSERT_TRUE(dm->ListenerAtivo());
    EXPECT_TRUE(dm->RedirectUri().startsWith(QStringLiteral("http://localhost:")));
    QTcpSocket v6;
    v6.connectToHost(QHostAddress::LocalHostIPv6, quint16(dm->PortaListener()));
    // The redirect names localhost, which can also resolve to IPv6, but the listener must not
    // answer there. On a machine without IPv6 this connection fails as well, so the check holds
    // either way.
    EXPECT_FALSE(v6.waitForConnected(1000));
    QTcpSocket v4;
    v4.connectToHost(QHostAddress::LocalHost, quint16(dm->PortaListener()));
    EXPECT_TRUE(v4.waitForConnected(1000));
}

TEST_F(EmailOAuthTest, MessageCarriesInlineImagesAndAttachmentsAndNoSecretIsLogged) {
    auto dm = modulo();
    autorizar(*dm);
    // Writes a file and returns its path. It uses EXPECT_TRUE because ASSERT_TRUE returns without
    // a value and does not compile in a function that returns one.
    auto gravar = [this](const char* nome, const QByteArray& dados) {
        const QString p = m_tmp.filePath(QString::fromLatin1(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return p;
    };
    // The two images share the PNG signature but differ in their filling, so they are distinct
    // files.
    const QString logo = gravar("logo.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'a'));
    const QString selo = gravar("selo.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'b'));
    // The bytes above 0x7F make the content something other than plain ASCII text.
    const QString pdf = gravar("ACME LTDA_57_14032024.pdf", QByteArray("%PDF-1.4\n\xff\xfe%%EOF"));
    enviar(*dm, QStringLiteral("<img src=\"{img0}\"><p>Olá</p><img src=\"{img1}\">"), {logo, selo},
           {QString(), pdf});
    ASSERT_EQ(smtp->messages().size(), 1);
    const auto msg = talvex::test::parseMime(smtp->messages()[0].data);
    EXPECT_EQ(talvex::test::decodeHeader(msg.header("subject")), QStringLiteral("Pedido 57"));
    EXPECT_TRUE(msg.header("reply-to").contains("loja@acme.com.br"));
    QByteArray html;
    QList<QByteArray> ids, anexos;
    // Sorts the parts by role. The HTML is known by its media type; the others by their
    // disposition, inline images giving their Content-ID and attachments their file name.
    for (const auto* p : msg.leaves()) {
        if (p->mediaType() == "text/html")
            html = p->body;
        else if (p->header("content-disposition").startsWith("inline"))
            ids << p->header("content-id");
        else if (p->header("content-disposition").startsWith("attachment"))
            anexos << p->param("content-disposition", "filename");
    }
    ASSERT_EQ(ids.size(), 2);
    // A Content-ID header stands in angle brackets, the cid reference does not: "<a@b>" is cut to
    // "a@b" by mid. The text that follows ties this first id to {img0}, which stands before the
    // paragraph.
    EXPECT_TRUE(html.contains("cid:" + ids[0].mid(1, ids[0].size() - 2) + "\"><p>Ol"));
    EXPECT_TRUE(html.contains("cid:" + ids[1].mid(1, ids[1].size() - 2)));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_FALSE(html.contains("{img"));
    EXPECT_EQ(anexos, QList<QByteArray>{"ACME LTDA_57_14032024.pdf"}); // the empty path was skipped

    // Without images the HTML goes as written.
    enviar(*dm, QStringLiteral("<p>{img0} sem imagens</p>"));
    bool achou = false;
    const talvex::test::MimePart mensagem = talvex::test::parseMime(smtp->messages()[1].data);
    for (const auto* p : mensagem.leaves())
        achou |= p->mediaType() == "text/html" && p->body.contains("<p>{img0} sem imagens</p>");
    EXPECT_TRUE(achou);

    // A refused login: the error names neither the token nor the secret, and no log line does.
    smtp->setAccepted(QStringLiteral("loja@acme.com.br"), QStringLiteral("outro"));
    QString erro;
    try {
        enviar(*dm);
    } catch (const EEmailOAuth& e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_FALSE(erro.isEmpty());
    // Gathers each token the provider issued in this test, not only the latest, plus the client
    // secret.
    const QStringList segredos =
        provedor->accessTokens() + provedor->refreshTokens() + QStringList{provedor->clientSecret};
    for (const QString& s : segredos) {
        EXPECT_FALSE(erro.contains(s)) << erro.toStdString();
        for (const QString& l : logs)
            EXPECT_FALSE(l.contains(s)) << l.toStdString();
    }
    // Such lines are dropped whole, even with the second argument empty, so their form alone is
    // enough to suppress them.
    EXPECT_EQ(talvex::comm::FiltrarLinhaLog(QStringLiteral("C: AUTH XOAUTH2 dXNlcj1sb2phQGFjbWU="), {}),
              QString());
    EXPECT_EQ(talvex::comm::FiltrarLinhaLog(QStringLiteral("Authorization: Bearer ya29.x"), {}), QString());
}
