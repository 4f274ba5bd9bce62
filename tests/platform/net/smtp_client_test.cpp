/*
 * Sends mail with SmtpClient to a loopback SMTP server that records logins, envelopes and message
 * data, then reads the messages back with a separate MIME parser. The server's mode decides
 * whether TLS is absent, offered through STARTTLS or used from the first byte, and the tests pair
 * it with matching or clashing client settings. Refusals are checked on both sides: the client's
 * error code and the absence of a login or message in the server's record. The last test needs no
 * server, as it builds a message and inspects its bytes.
 */
#include "platform/net/smtp_client.h"

#include "loopback_smtp.h"
#include "mime_reader.h"
#include "qstring_print.h"
#include "test_pki.h"

#include <QTemporaryDir>
#include <curl/curl.h>
#include <gtest/gtest.h>

using namespace talvex::net;
using talvex::test::LoopbackSmtpServer;

namespace {

class SmtpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeTestPki(dir->path()));
    }
    static void TearDownTestSuite() {
        delete pki;
        delete dir;
    }
    // The certificate files are passed in each mode; the mode alone decides how the server
    // behaves.
    std::unique_ptr<LoopbackSmtpServer> server(LoopbackSmtpServer::Mode mode) {
        return std::make_unique<LoopbackSmtpServer>(mode, pki->serverCertFile, pki->serverKeyFile);
    }
    // Trusts the test authority and takes the port from the running server, so the server must
    // exist first. No user or secret is set: a test that wants a login adds them.
    SmtpSettings settings(const LoopbackSmtpServer& s, SmtpSecurity security) {
        SmtpSettings out;
        out.host = "127.0.0.1";
        out.port = s.port();
        out.security = security;
        out.timeoutMs = 5000;
        out.tls.caFile = pki->caFile;
        return out;
    }
    static MailMessage simpleMessage() {
        MailMessage m;
        m.from = {"loja@exemplo.com.br", "Loja"};
        m.to = {{"cliente@exemplo.com.br", "Cliente"}};
        m.subject = "Teste";
        m.textBody = "Olá";
        return m;
    }
    static QTemporaryDir* dir;
    static talvex::test::TestPki* pki;
};
QTemporaryDir* SmtpTest::dir = nullptr;
talvex::test::TestPki* SmtpTest::pki = nullptr;

} // namespace

TEST_F(SmtpTest, StartTlsLoginAndTheMessageAsAReaderSeesIt) {
    auto srv = server(LoopbackSmtpServer::Mode::StartTls);
    srv->setAccepted("loja@exemplo.com.br", "s3nh@");
    SmtpSettings s = settings(*srv, SmtpSecurity::StartTls);
    s.username = "loja@exemplo.com.br";
    s.password = "s3nh@";
    // Naming the mechanism keeps the check on the server's record exact, with no choice left to
    // negotiation.
    s.auth = SmtpAuth::Plain;

    MailMessage m;
    m.from = {"loja@exemplo.com.br", "Loja São João"};
    m.to = {{"cliente@exemplo.com.br", "José da Silva"}};
    m.cc = {{"copia@exemplo.com.br", ""}};
    m.bcc = {{"oculta@exemplo.com.br", ""}};
    m.replyTo = {{"resposta@exemplo.com.br", "Atendimento"}};
    m.subject = "Nota fiscal nº 123 – emissão de março com acentuação e um texto longo o bastante 🚚";
    m.htmlBody = "<p>Segue a <b>nota</b>.</p>";
    // SMTP ends a message at a line holding a single dot, so a dot at the start of a line has to
    // be doubled on the wire and restored by the receiver. This text and the lone dot in the XML
    // attachment below would come out damaged or cut short otherwise.
    m.textBody = "Segue a nota.\r\n.linha que começa com ponto";
    QByteArray binary;
    // 3000 bytes run through all 256 values more than eleven times, so the attachment must be
    // encoded to survive.
    for (int i = 0; i < 3000; ++i)
        binary += char(i % 256);
    m.attachments = {{"NFe-ção.xml", "<NFe>\r\n.\r\n</NFe>", "application/xml", false, {}},
                     {"dados.bin", binary, "application/octet-stream", false, {}}};

    const SmtpResult r = SmtpClient().send(s, m);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();

    ASSERT_EQ(srv->logins().size(), 1);
    EXPECT_EQ(srv->logins()[0].mechanism, QStringLiteral("PLAIN"));
    EXPECT_TRUE(srv->logins()[0].overTls);
    ASSERT_EQ(srv->messages().size(), 1);
    const auto got = srv->messages()[0];
    EXPECT_TRUE(got.overTls);
    EXPECT_EQ(got.mailFrom, QStringLiteral("loja@exemplo.com.br"));
    // The envelope lists the To, Cc and Bcc addresses in that order. The Bcc one must appear here,
    // or it gets no mail, but nowhere in the message data, where the other recipients could read
    // it.
    EXPECT_EQ(got.rcptTo,
              (QStringList{"cliente@exemplo.com.br", "copia@exemplo.com.br", "oculta@exemplo.com.br"}));

    const auto mime = talvex::test::parseMime(got.data);
    EXPECT_EQ(talvex::test::decodeHeader(mime.header("subject")), m.subject);
    EXPECT_EQ(talvex::test::decodeHeader(mime.header("to")),
              QStringLiteral("José da Silva <cliente@exemplo.com.br>"));
    EXPECT_EQ(talvex::test::decodeHeader(mime.header("from")),
              QStringLiteral("Loja São João <loja@exemplo.com.br>"));
    // Without a display name only the address in angle brackets is written; a plain ASCII name, as
    // in Reply-To below, is put in quotes.
    EXPECT_EQ(mime.header("cc"), QByteArray("<copia@exemplo.com.br>"));
    EXPECT_EQ(mime.header("reply-to"), QByteArray("\"Atendimento\" <resposta@exemplo.com.br>"));
    EXPECT_TRUE(mime.header("bcc").isEmpty());
    EXPECT_FALSE(got.data.contains("oculta@"));
    EXPECT_EQ(mime.mediaType(), QByteArray("multipart/mixed"));
    // Splitting at the line feed leaves the carriage return on each line, so 999 here means 998
    // characters of text.
    for (const QByteArray& line : got.data.split('\n'))
        EXPECT_LE(line.size(), 999); // SMTP line limit

    // The leaves come out in document order: multipart/mixed holds the alternative part, with text
    // and then HTML, followed by the two attachments. Plain text comes first because readers
    // prefer the last alternative they can show.
    const auto leaves = mime.leaves();
    ASSERT_EQ(leaves.size(), 4);
    EXPECT_EQ(mime.parts[0].mediaType(), QByteArray("multipart/alternative"));
    EXPECT_EQ(leaves[0]->mediaType(), QByteArray("text/plain"));
    EXPECT_EQ(leaves[0]->param("content-type", "charset"), QByteArray("UTF-8"));
    EXPECT_EQ(QString::fromUtf8(leaves[0]->body), m.textBody);
    EXPECT_EQ(leaves[1]->mediaType(), QByteArray("text/html"));
    EXPECT_EQ(QString::fromUtf8(leaves[1]->body), m.htmlBody);
    EXPECT_EQ(leaves[2]->body, m.attachments[0].data);
    EXPECT_EQ(talvex::test::decodeHeader(leaves[2]->param("content-disposition", "filename")),
              QStringLiteral("NFe-ção.xml"));
    EXPECT_TRUE(leaves[2]->header("content-disposition").startsWith("attachment"));
    EXPECT_EQ(leaves[3]->body, binary);
}

TEST_F(SmtpTest, ImplicitTlsWithLoginAndXoauth2) {
    auto srv = server(LoopbackSmtpServer::Mode::ImplicitTls);
    SmtpSettings s = settings(*srv, SmtpSecurity::ImplicitTls);
    s.username = "loja@exemplo.com.br";
    s.password = "s3nh@";
    s.auth = SmtpAuth::Login;
    SmtpResult r = SmtpClient().send(s, simpleMessage());
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();

    // auth still says Login, yet the server must record XOAUTH2: a token decides the mechanism by
    // itself.
    s.password.clear();
    s.oauth2Token = "ya29.token-de-teste";
    r = SmtpClient().send(s, simpleMessage());
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();

    const auto logins = srv->logins();
    ASSERT_EQ(logins.size(), 2);
    EXPECT_EQ(logins[0].mechanism, QStringLiteral("LOGIN"));
    EXPECT_EQ(logins[0].secret, QStringLiteral("s3nh@"));
    EXPECT_EQ(logins[1].mechanism, QStringLiteral("XOAUTH2"));
    EXPECT_EQ(logins[1].user, QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(logins[1].secret, QStringLiteral("ya29.token-de-teste"));
    EXPECT_TRUE(logins[0].overTls && logins[1].overTls);
    EXPECT_EQ(srv->messages().size(), 2);
}

TEST_F(SmtpTest, PasswordIsNeverSentWithoutTls) {
    auto srv = server(LoopbackSmtpServer::Mode::Plain); // offers AUTH but no STARTTLS
    // No security is asked for, but the password alone must make TLS compulsory. The send fails
    // because the server does not offer it.
    SmtpSettings s = settings(*srv, SmtpSecurity::None);
    s.username = "loja@exemplo.com.br";
    s.password = "s3nh@";
    SmtpResult r = SmtpClient().send(s, simpleMessage());
    EXPECT_EQ(r.curlCode, CURLE_USE_SSL_FAILED);
    EXPECT_FALSE(r.errorText.isEmpty());
    EXPECT_TRUE(srv->logins().isEmpty());
    EXPECT_TRUE(srv->messages().isEmpty());

    // An OAuth token is a secret just as a password is, so the same rule holds.
    s.password.clear();
    s.oauth2Token = "token";
    EXPECT_EQ(SmtpClient().send(s, simpleMessage()).curlCode, CURLE_USE_SSL_FAILED);
    EXPECT_TRUE(srv->logins().isEmpty());

    // STARTTLS asked for explicitly is required even without a password.
    s.oauth2Token.clear();
    s.username.clear();
    s.security = SmtpSecurity::StartTls;
    EXPECT_EQ(SmtpClient().send(s, simpleMessage()).curlCode, CURLE_USE_SSL_FAILED);

    // Without any secret, plain SMTP is allowed.
    s.security = SmtpSecurity::None;
    r = SmtpClient().send(s, simpleMessage());
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    // Exactly one message also proves that none of the three refused sends got through.
    ASSERT_EQ(srv->messages().size(), 1);
    EXPECT_FALSE(srv->messages()[0].overTls);
}

TEST_F(SmtpTest, RefusedLoginAndUntrustedServer) {
    auto srv = server(LoopbackSmtpServer::Mode::StartTls);
    srv->setAccepted("loja@exemplo.com.br", "certa");
    SmtpSettings s = settings(*srv, SmtpSecurity::StartTls);
    s.username = "loja@exemplo.com.br";
    s.password = "errada";
    SmtpResult r = SmtpClient().send(s, simpleMessage());
    EXPECT_EQ(r.curlCode, CURLE_LOGIN_DENIED);
    // 535 is the server's own reply for failed authentication, kept beside the curl code.
    EXPECT_EQ(r.smtpCode, 535);
    EXPECT_TRUE(srv->messages().isEmpty());

    s.tls.caFile.clear(); // our test authority is not in the system store
    // The password is now right, so only the certificate can cause the failure.
    s.password = "certa";
    r = SmtpClient().send(s, simpleMessage());
    EXPECT_EQ(r.curlCode, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(srv->logins().size(), 1); // only the refused one: nothing was sent to the unverified peer
}

TEST(MimeMessage, HeadersCannotBeInjectedAndEncodedWordsStayShort) {
    MailMessage m;
    // A line break in a display name or subject would start a new header if it were written as it
    // stands.
    m.from = {"a@b.com.br", "Nome\r\nBcc: x@y.com"};
    m.to = {{"c@d.com.br", ""}};
    m.subject = "Assunto\r\nX-Injetado: sim";
    m.textBody = "corpo";
    const QByteArray built = m.build();
    EXPECT_FALSE(built.contains("\r\nX-Injetado"));
    EXPECT_FALSE(built.contains("\r\nBcc:"));
    const auto mime = talvex::test::parseMime(built);
    // The carriage return and the line feed each turn into a space, hence the two spaces; the rest
    // stays as harmless subject text.
    EXPECT_EQ(mime.header("subject"), QByteArray("Assunto  X-Injetado: sim"));

    // 200 characters, or 280 bytes in UTF-8, cannot fit one line, so the text must be split into
    // several encoded words.
    const QString longText = QString("ação ").repeated(40);
    const QByteArray encoded = encodeHeaderText(longText);
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 78);
    // Removing the line breaks unfolds the header. The white space left between neighbouring
    // encoded words is not part of the text, so decoding must give back exactly the original.
    EXPECT_EQ(talvex::test::decodeHeader(QByteArray(encoded).replace("\r\n", "")), longText);
}
