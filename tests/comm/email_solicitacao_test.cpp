// The home page's request mail when its section holds a provider's OAuth2 authorisation: it goes through the
// provider's own server with the access token, no SMTP settings needed; a refused authorisation is reported
// instead of the thanks.

#include "app/frm_home.h"
#include "platform/base/dialogs_scripted.h"

#include "mime_reader.h"
#include "oauth_fixture.h"

namespace talvex::test {
namespace {

using talvex::app::TConfigHome;
using talvex::app::TContextoHome;

// Points the static hook TFrmHome::OnEnviarEmail at a sender built on the fixture's ini. The hook
// is shared by the whole process, so the previous value is kept and put back after each test.
class EmailSolicitacaoTest : public EmailOAuthTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the ini that the next lines dereference.
        EmailOAuthTest::SetUp();
        anterior = TFrmHome::OnEnviarEmail;
        TFrmHome::OnEnviarEmail = talvex::app::EnvioSolicitacao(*ini);
    }
    void TearDown() override {
        // Put back while the ini the sender was built from still exists; the fixture destroys it
        // after TearDown.
        TFrmHome::OnEnviarEmail = anterior;
        EmailOAuthTest::TearDown();
    }
    decltype(TFrmHome::OnEnviarEmail) anterior;
};

TEST_F(EmailSolicitacaoTest, TheRequestGoesThroughTheAuthorisationOfTheHomeSection) {
    ini->WriteString(talvex::app::kSecaoHome, QStringLiteral("SMTP_DESTINATARIO"),
                     QStringLiteral("comercial@talvex.test"));
    EXPECT_FALSE(TConfigHome::Ler(*ini).EmailConfigurado()); // no server and no authorisation yet
    autorizarOrigem(*ini, *provedor, talvex::app::kSecaoHome, 0);
    // A fatal assertion inside the void helper only returns from the helper, so the test has to
    // stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    // Read again because the earlier reading was taken before the authorisation was stored.
    const TConfigHome config = TConfigHome::Ler(*ini);
    ASSERT_TRUE(config.EmailConfigurado());

    TContextoHome cx;
    cx.Usuario = QStringLiteral("maria");
    // The angle brackets look like a tag, which lets the checks below tell escaped HTML from raw
    // text.
    cx.RazaoSocial = QStringLiteral("Padaria <Modelo> Ltda");
    cx.Cnpj = QStringLiteral("11.222.333/0001-81");
    struct Caso {
        const char* nome;
        bool recusar;
    };
    for (const Caso c : {Caso{"authorised", false}, Caso{"refused", true}}) {
        SCOPED_TRACE(c.nome);
        provedor->recusar = c.recusar;
        // The server keeps its mails across both passes, so each pass compares with its own
        // starting count: 0 becomes 1 when authorised, then 1 stays 1 when refused.
        const int antes = int(smtp->messages().size());
        TFrmHome home(nullptr, cx, config, false);
        ScopedScriptedDialogs dlg;
        // The answer has to be queued before the message arrives, as the dialog opens inside
        // ReceberMensagem.
        dlg->Answer(c.recusar ? mrOk : IDOK);
        home.ReceberMensagem(QStringLiteral("SOLICITAR_DEMO_TEF"));
        ASSERT_EQ(dlg->Shown().size(), 1u);
        if (c.recusar) {
            EXPECT_EQ(int(smtp->messages().size()), antes);
            EXPECT_TRUE(
                dlg->Shown()[0].text.startsWith(QStringLiteral("Não foi possível enviar a solicitação: ")))
                << dlg->Shown()[0].text.toStdString();
            // The error text reaches the screen, so it must not carry a refresh token.
            for (const QString& s : provedor->refreshTokens())
                EXPECT_FALSE(dlg->Shown()[0].text.contains(s));
            continue;
        }
        EXPECT_EQ(dlg->Shown()[0].title, QStringLiteral("Integração TEF"));
        const auto mails = smtp->messages();
        ASSERT_EQ(int(mails.size()), antes + 1);
        EXPECT_EQ(mails.last().rcptTo, QStringList{QStringLiteral("comercial@talvex.test")});
        EXPECT_EQ(smtp->logins().last().mechanism, QStringLiteral("XOAUTH2"));
        EXPECT_EQ(smtp->logins().last().secret, provedor->accessTokens().last());
        const auto mime = parseMime(mails.last().data);
        EXPECT_EQ(decodeHeader(mime.header("subject")), QStringLiteral("Solicitação integração TEF"));
        QString texto, html;
        for (const auto* p : mime.leaves()) {
            if (p->mediaType() == "text/plain")
                texto = QString::fromUtf8(p->body);
            else if (p->mediaType() == "text/html")
                html = QString::fromUtf8(p->body);
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("Empresa: Padaria <Modelo> Ltda  CNPJ: 11.222.333/0001-81  "
                                                  "Usuário: maria")))
            << texto.toStdString();
        // The plain part keeps the name as typed, while the HTML part must not hold it as a live
        // tag.
        EXPECT_FALSE(html.contains(QStringLiteral("<Modelo>"))) << html.toStdString();
    }
}

} // namespace
} // namespace talvex::test
