/*
 * Sends mail through TRUVeMail to an SMTP server on the loopback address and checks what that
 * server recorded: envelope recipients, logins, connections and raw data, which a MIME reader
 * takes apart. The fixture creates one certificate set for the suite; the server presents its
 * certificate and the mail object gets the CA file. A test that connects starts a server in the
 * wanted mode, lets configure() fill in the account, then sends.
 */
#include "platform/base/eruve_exception.h"
#include "components/ruve_mail.h"

#include "loopback_smtp.h"
#include "mime_reader.h"
#include "qstring_print.h"
#include "test_pki.h"

#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

using talvex::test::LoopbackSmtpServer;

namespace {

class MailTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeTestPki(dir->path()));
    }
    static void TearDownTestSuite() {
        // Deleted in reverse order of creation: removing the directory also removes the
        // certificate files that pki refers to.
        delete pki;
        delete dir;
    }
    std::unique_ptr<LoopbackSmtpServer> server(LoopbackSmtpServer::Mode mode) {
        return std::make_unique<LoopbackSmtpServer>(mode, pki->serverCertFile, pki->serverKeyFile);
    }
    // Leaves SetSSL and SetTLS at their defaults, so a test that wants encryption has to choose it
    // itself. The port is read from the running server, which must therefore be created first.
    void configure(TRUVeMail& mail, const LoopbackSmtpServer& srv) {
        mail.Host = "127.0.0.1";
        mail.Port = QString::number(srv.port());
        mail.Username = "loja@exemplo.com.br";
        mail.Password = "s3nh@";
        mail.From = "loja@exemplo.com.br";
        mail.FromName = "Loja Exemplo";
        mail.ArquivoCA = pki->caFile;
        mail.TimeOut = 5000;
    }
    static QTemporaryDir* dir;
    static talvex::test::TestPki* pki;
};
QTemporaryDir* MailTest::dir = nullptr;
talvex::test::TestPki* MailTest::pki = nullptr;

} // namespace

TEST_F(MailTest, SendsHtmlWithAlternativeCopiesAndAttachments) {
    auto srv = server(LoopbackSmtpServer::Mode::StartTls);
    const QString pdfPath = dir->filePath("OS123.pdf");
    // 2015 bytes, 2000 of them 0xFF, which is valid in neither ASCII nor UTF-8: the attachment
    // survives only if it is carried as binary data and not as text.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(2000, '\xff') + "\n%%EOF";
    {
        QFile f(pdfPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }

    TRUVeMail mail;
    configure(mail, *srv);
    mail.SetTLS = true;
    mail.ReadingConfirmation = true;
    mail.IsHTML = true;
    mail.Subject = "Ordem de serviço nº 123";
    mail.Body = "<html><body><p>Prezado cliente,</p><img src=\"cid:logo.png\"></body></html>";
    mail.AltBody = "Prezado cliente,";
    mail.AddAddress("cliente@exemplo.com.br", "Cliente Ação");
    mail.AddCC("copia@exemplo.com.br");
    mail.AddBCC("oculta@exemplo.com.br");
    mail.AddReplyTo("vendas@exemplo.com.br");
    mail.AddAttachment(pdfPath);
    mail.AddAttachment(QByteArray("\x89PNG\r\n\x1a\n", 8), "logo.png", TMailAttachmentDisposition::adInline);
    mail.Send();

    ASSERT_EQ(srv->messages().size(), 1);
    const auto got = srv->messages()[0];
    EXPECT_TRUE(got.overTls);
    // The hidden copy is among the envelope recipients but, as checked below, in no Bcc header, or
    // the other recipients would see it.
    EXPECT_EQ(got.rcptTo,
              (QStringList{"cliente@exemplo.com.br", "copia@exemplo.com.br", "oculta@exemplo.com.br"}));
    const auto mime = talvex::test::parseMime(got.data);
    EXPECT_EQ(talvex::test::decodeHeader(mime.header("subject")), mail.Subject);
    EXPECT_EQ(mime.header("disposition-notification-to"), QByteArray("loja@exemplo.com.br"));
    EXPECT_EQ(mime.header("reply-to"), QByteArray("<vendas@exemplo.com.br>"));
    EXPECT_TRUE(mime.header("bcc").isEmpty());

    const auto leaves = mime.leaves();
    // Text, HTML, PDF and image, in this order: the plain copy precedes the HTML because mail
    // readers prefer the last alternative they can show.
    ASSERT_EQ(leaves.size(), 4);
    EXPECT_EQ(QString::fromUtf8(leaves[0]->body), mail.AltBody);
    EXPECT_EQ(QString::fromUtf8(leaves[1]->body), mail.Body);
    EXPECT_EQ(leaves[2]->mediaType(), QByteArray("application/pdf"));
    EXPECT_EQ(leaves[2]->param("content-disposition", "filename"), QByteArray("OS123.pdf"));
    EXPECT_EQ(leaves[2]->body, pdf);
    EXPECT_TRUE(leaves[3]->header("content-disposition").startsWith("inline"));
    // The name given to the inline attachment becomes its content id, which is what cid:logo.png
    // in the body refers to.
    EXPECT_EQ(leaves[3]->header("content-id"), QByteArray("<logo.png>"));
    EXPECT_EQ(leaves[3]->body, QByteArray("\x89PNG\r\n\x1a\n", 8));

    // Clear starts a new message: a second send carries none of the first one's recipients or files.
    mail.Clear();
    mail.IsHTML = false;
    mail.AltBody = "Só texto";
    mail.AddAddress("outro@exemplo.com.br");
    mail.AddAttachment(pdfPath, "Ordem de serviço"); // a shown name without extension
    mail.Send();
    ASSERT_EQ(srv->messages().size(), 2);
    const auto second = talvex::test::parseMime(srv->messages()[1].data);
    EXPECT_EQ(srv->messages()[1].rcptTo, QStringList{"outro@exemplo.com.br"});
    const auto parts = second.leaves();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]->mediaType(), QByteArray("text/plain"));
    EXPECT_EQ(QString::fromUtf8(parts[0]->body), QStringLiteral("Só texto"));
    EXPECT_EQ(talvex::test::decodeHeader(parts[1]->param("content-disposition", "filename")),
              QStringLiteral("Ordem de serviço"));
    // The shown name has no extension, so the type cannot have been derived from it.
    EXPECT_EQ(parts[1]->mediaType(), QByteArray("application/pdf"));
    EXPECT_EQ(parts[1]->body, pdf);
}

TEST_F(MailTest, PlainTextLoginIsRefusedAndNotRetried) {
    auto srv = server(LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail; // the data module's defaults: no SSL, no TLS, three attempts
    configure(mail, *srv);
    mail.AddAddress("cliente@exemplo.com.br");
    mail.Subject = "Teste";
    try {
        mail.Send();
        FAIL() << "sent a password over plain SMTP";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao enviar e-mail: "))) << e.what();
    }
    EXPECT_TRUE(srv->logins().isEmpty());
    EXPECT_TRUE(srv->messages().isEmpty());
    // One connection although three attempts are allowed: refusing to log in unencrypted would end
    // the same way each time, so it is not retried.
    EXPECT_EQ(srv->connections(), 1);
}

TEST_F(MailTest, RetriesABusyServerUpToTheAttempts) {
    auto srv = server(LoopbackSmtpServer::Mode::ImplicitTls);
    TRUVeMail mail;
    configure(mail, *srv);
    mail.SetSSL = true;
    mail.AddAddress("cliente@exemplo.com.br");
    mail.Subject = "Teste";

    srv->refuseNext(2);
    mail.Send(); // third attempt goes through
    EXPECT_EQ(srv->connections(), 3);
    EXPECT_EQ(srv->messages().size(), 1);

    // Three refusals use up the attempts: 3 earlier connections plus 3 make 6, and the message
    // count stays at 1. The recipients outlast a successful Send, so the object can send again.
    srv->refuseNext(3);
    EXPECT_THROW(mail.Send(), ERUVeException);
    EXPECT_EQ(srv->connections(), 6);
    EXPECT_EQ(srv->messages().size(), 1);
}

TEST_F(MailTest, BackgroundSendReportsItsOutcome) {
    auto srv = server(LoopbackSmtpServer::Mode::ImplicitTls);
    TRUVeMail mail;
    configure(mail, *srv);
    mail.SetSSL = true;
    mail.UseThread = true;
    mail.AddAddress("cliente@exemplo.com.br");
    std::promise<QString> outcome;
    mail.OnMailProcessed = [&](const QString& error) { outcome.set_value(error); };
    mail.Send();
    // The future can be taken after Send because the promise holds its state from construction.
    // This thread runs no event loop while it waits, so the callback must not depend on one here;
    // the time limit turns a lost callback into a failure instead of a hang.
    auto f = outcome.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(f.get(), QString());
    EXPECT_EQ(srv->messages().size(), 1);
}

TEST_F(MailTest, RefusesIncompleteMessagesBeforeConnecting) {
    TRUVeMail mail;
    mail.From = "loja@exemplo.com.br";
    EXPECT_THROW(
        {
            try {
                mail.Send();
            } catch (const ERUVeException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Nenhum destinatário informado."));
                throw;
            }
        },
        ERUVeException);
    // With a recipient set, Send gets past the first check and has to refuse for another reason.
    mail.AddAddress("a@b.com.br");
    mail.Port = "porta";
    EXPECT_THROW(mail.Send(), ERUVeException);
    EXPECT_THROW(mail.AddAttachment(dir->filePath("nao-existe.pdf")), ERUVeException);
}
