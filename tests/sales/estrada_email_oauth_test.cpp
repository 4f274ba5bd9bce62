// The NF-e road's mail when the company's e-mail settings hold an OAuth2 authorisation: the DANFE and the
// XML go out through the authorised provider's server with its access token, never through the company's
// SMTP server, against the loopback tax authority, OAuth2 provider and SMTP servers.

#include "estrada_simulador_fixture.h"

#include "comm/envio_email_oauth.h"
#include "mime_reader.h"
#include "tests/comm/oauth_fixture.h"

namespace talvex::test::estrada_email_oauth_test {
namespace {

using RUVeNFeConversao::TDFeModeloDF;

class EstradaEmailOAuthTest : public EstradaNoSimulador {
protected:
    void SetUp() override {
        EstradaNoSimulador::SetUp();
        if (HasFatalFailure())
            return;
        TCustomIniFile& ini = *modulo->d->Ini;
        provedor = std::make_unique<ProvedorOAuthSimulado>(nfePkiDeTeste());
        google = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::ImplicitTls,
                                                      nfePkiDeTeste().serverCertFile,
                                                      nfePkiDeTeste().serverKeyFile);
        microsoft = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::StartTls,
                                                         nfePkiDeTeste().serverCertFile,
                                                         nfePkiDeTeste().serverKeyFile);
        registrarProvedor(ini, *provedor, nfePkiDeTeste(), QStringLiteral("Google"), *google);
        registrarProvedor(ini, *provedor, nfePkiDeTeste(), QStringLiteral("Microsoft"), *microsoft);
        anterior = talvex::sales::EstradaNFe::FabricaOAuth;
        talvex::sales::EstradaNFe::FabricaOAuth = [&ini] {
            return std::make_unique<talvex::comm::TEnvioEmailOAuth>(ini);
        };
    }
    void TearDown() override {
        talvex::sales::EstradaNFe::FabricaOAuth = anterior;
        EstradaNoSimulador::TearDown();
    }

    // The road over one sale, the mail asked for and sent to the proposed address.
    void emitirComEmail(int cod, bool falha = false) {
        vendaPronta(cod);
        selecionar(TDFeModeloDF::moNFe, {cod});
        dialogos->Answer(mrYes);                                       // "Deseja enviar E-mail?"
        dialogos->AnswerInput(QStringLiteral("compras@cliente.test")); // the proposed address, confirmed
        if (falha)
            dialogos->Answer(mrOk); // the road's error box
        estrada->CriarEnviar();
    }

    static QStringList anexos(const LoopbackSmtpServer::Received& r) {
        QStringList nomes;
        const auto mime = parseMime(r.data);
        for (const auto* p : mime.leaves()) {
            QByteArray nome = p->param("content-disposition", "filename");
            if (!nome.isEmpty())
                nomes << decodeHeader(nome);
        }
        nomes.sort();
        return nomes;
    }

    std::unique_ptr<ProvedorOAuthSimulado> provedor;
    std::unique_ptr<LoopbackSmtpServer> google, microsoft;
    decltype(talvex::sales::EstradaNFe::FabricaOAuth) anterior;
};

TEST_F(EstradaEmailOAuthTest, TheAuthorisedProvidersServerCarriesTheDanfeAndTheXml) {
    // The Microsoft row (not the first) holds the authorisation of the road's origin.
    autorizarOrigem(*modulo->d->Ini, *provedor, QStringLiteral("Email"), 1);
    ASSERT_FALSE(HasFatalFailure());
    emitirComEmail(31);

    for (const QString& m : dialogos->Messages())
        EXPECT_FALSE(m.startsWith(QLatin1String("Erro: "))) << m.toStdString();
    EXPECT_TRUE(smtp->messages().isEmpty()); // the company's own server is not used
    EXPECT_TRUE(google->messages().isEmpty());
    const auto mails = microsoft->messages();
    ASSERT_EQ(mails.size(), 1);
    const auto& mail = mails[0];
    EXPECT_TRUE(mail.overTls);
    EXPECT_EQ(mail.rcptTo, QStringList{QStringLiteral("compras@cliente.test")});
    ASSERT_FALSE(microsoft->logins().isEmpty());
    EXPECT_EQ(microsoft->logins().last().mechanism, QStringLiteral("XOAUTH2"));
    EXPECT_EQ(microsoft->logins().last().secret, provedor->accessTokens().last());
    EXPECT_EQ(microsoft->logins().last().user, provedor->email); // the account the ID token named

    const QString digitos = venda(31, QStringLiteral("CHAVE")).toString().mid(3);
    EXPECT_EQ(anexos(mail),
              (QStringList{digitos + QStringLiteral("-nfe.pdf"), digitos + QStringLiteral("-nfe.xml")}));
    const auto mime = parseMime(mail.data);
    EXPECT_EQ(decodeHeader(mime.header("subject")), QStringLiteral("Sua nota fiscal"));
    QByteArray xml;
    for (const auto* p : mime.leaves())
        if (p->param("content-disposition", "filename").endsWith("-nfe.xml"))
            xml = p->body;
    EXPECT_TRUE(xml.contains("<nfeProc") || xml.contains("<NFe")) << xml.left(200).toStdString();
    EXPECT_TRUE(xml.contains(digitos.toLatin1()));
}

TEST_F(EstradaEmailOAuthTest, AnAuthorisationThatNoLongerRefreshesStopsTheMailSayingSo) {
    autorizarOrigem(*modulo->d->Ini, *provedor, QStringLiteral("Email"), 0);
    ASSERT_FALSE(HasFatalFailure());
    provedor->recusar = true; // the provider no longer takes the refresh token
    emitirComEmail(32, true);

    EXPECT_EQ(venda(32, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"));
    EXPECT_TRUE(google->messages().isEmpty());
    EXPECT_TRUE(smtp->messages().isEmpty());
    QStringList erros;
    for (const QString& m : dialogos->Messages())
        if (m.startsWith(QLatin1String("Erro: ")))
            erros << m;
    ASSERT_EQ(erros.size(), 1) << dialogos->Messages().join(u'\n').toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("Autenticação OAuth2"))) << erros[0].toStdString();
    // No secret reaches the operator.
    for (const QString& s : provedor->refreshTokens() + QStringList{provedor->clientSecret})
        EXPECT_FALSE(erros[0].contains(s));
}

} // namespace
} // namespace talvex::test::estrada_email_oauth_test
