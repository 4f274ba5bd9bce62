/*
 * Sends one templated message per person row and checks the text, the route and what is reported.
 * Montar fills the row's values into the template and yields either an HTML or a plain body;
 * Enviar does this for the rows and stops at the first failure. The route depends on the section:
 * with a stored provider token it goes through OAuth2 to smtp, otherwise through the screen's own
 * settings to loja. Having two servers makes the route visible. The settings must be loaded again
 * after an authorisation for the route to change.
 */
#include "comm/email_pessoa.h"
#include "comm/frm_authenticate_oauth.h"
#include "comm/frm_email_pessoa.h"
#include "components/ruve_mail.h"

#include "mime_reader.h"
#include "oauth_fixture.h"

#include <QDate>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using talvex::comm::TEmailPessoa;
using talvex::test::LoopbackSmtpServer;

namespace {

// Adds the screen's own mail server to the OAuth2 fixture, along with a configured dialog and the
// sender that uses it.
class EmailPessoaTest : public talvex::test::EmailOAuthTest {
protected:
    void SetUp() override {
        // Must run first, because ini and pki, used just below, belong to the base fixture.
        EmailOAuthTest::SetUp();
        loja = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::StartTls, pki->serverCertFile,
                                                    pki->serverKeyFile);
        // The same section holds the SMTP settings and serves as the dialog's EmailOrigin, so a
        // token stored by the dialog is found by the sender.
        const QString s = TEmailPessoa::kSecao;
        ini->WriteString(s, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        ini->WriteString(s, QStringLiteral("Port"), QString::number(loja->port()));
        ini->WriteString(s, QStringLiteral("User"), QStringLiteral("oficina@acme.com.br"));
        WriteProtectedString(*ini, s, QStringLiteral("Pass"), QStringLiteral("s3nh@"));
        ini->WriteString(s, QStringLiteral("Assunto"), QStringLiteral("Lembrete da oficina"));
        ini->WriteBool(s, QStringLiteral("TLS"), true);
        // The settings above are already in the file at this point; Configure and
        // CarregarConfiguracoes read them from there.
        frm = std::make_unique<talvex::comm::TFrmAuthenticateOAuth>(*ini);
        frm->EmailOrigin = s;
        frm->PortaRetorno = 0;
        frm->Configure();
        frm->EmailOAuthDataModule->TimeOut = 5000;
        email = std::make_unique<TEmailPessoa>(*ini, *frm);
        email->CarregarConfiguracoes();
        email->Mail().ArquivoCA = pki->caFile;
        email->Mail().TimeOut = 5000;
    }
    // The oil and revision values differ on purpose, so the rendered text shows which pair was
    // chosen.
    static QVariantMap pessoa(const QString& nome, const QString& mail) {
        return {{QStringLiteral("NOME"), nome},
                {QStringLiteral("EMAIL"), mail},
                {QStringLiteral("MODELO"), QStringLiteral("Gol")},
                {QStringLiteral("ANOMODELO"), 2019},
                {QStringLiteral("PLACA"), QStringLiteral("ABC1D23")},
                {QStringLiteral("OLEO_DATA"), QDate(2026, 6, 1)},
                {QStringLiteral("OLEO_KM"), 41000},
                {QStringLiteral("REVISAO_DATA"), QDate(2026, 2, 10)},
                {QStringLiteral("REVISAO_KM"), 38500}};
    }
    // Returns the first part of the given media type, decoded as UTF-8. When there is none the
    // result is an empty string, which the tests use to show that a message has no HTML part.
    static QString corpo(const LoopbackSmtpServer::Received& r, const QByteArray& tipo) {
        // The parsed message outlives the loop: its leaves point into it.
        const talvex::test::MimePart mensagem = talvex::test::parseMime(r.data);
        for (const auto* p : mensagem.leaves())
            if (p->mediaType() == tipo)
                return QString::fromUtf8(p->body);
        return QString();
    }

    // The sender is declared after the dialog it is built with, so it is destroyed before it.
    std::unique_ptr<LoopbackSmtpServer> loja;
    std::unique_ptr<talvex::comm::TFrmAuthenticateOAuth> frm;
    std::unique_ptr<TEmailPessoa> email;
};

} // namespace

TEST_F(EmailPessoaTest, OneMessageToEachRowWithAnAddressWithTheRowsValuesEscaped) {
    // Three rows, but the middle one has no address: it is skipped without an error, and Enviar
    // returns 2, the number of messages sent.
    const QList<QVariantMap> linhas = {
        pessoa(QStringLiteral("Ana <b>Souza</b> & Cia"), QStringLiteral("ana@x.com")),
        pessoa(QStringLiteral("Sem Email"), QString()),
        pessoa(QStringLiteral("Bruno"), QStringLiteral("bruno@x.com"))};
    EXPECT_EQ(
        email->Enviar(QStringLiteral("<p>Olá CLIENTE_NOME, seu VEICULO_MODELO (VEICULO_PLACA)</p>"), linhas),
        2);
    const auto msgs = loja->messages();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0].rcptTo, QStringList{QStringLiteral("ana@x.com")});
    // Values are escaped while the template's own tags stay. "<b>Souza</b> & Cia" arrives as
    // visible text, not as bold type. The model placeholder joins MODELO and ANOMODELO into "Gol
    // 2019".
    EXPECT_EQ(corpo(msgs[0], "text/html"),
              QStringLiteral("<p>Olá Ana &lt;b&gt;Souza&lt;/b&gt; &amp; Cia, seu Gol 2019 (ABC1D23)</p>"));
    EXPECT_EQ(msgs[1].rcptTo, QStringList{QStringLiteral("bruno@x.com")});
    EXPECT_TRUE(smtp->messages().isEmpty()); // no authorisation: the screen's own server
}

TEST_F(EmailPessoaTest, TemplateDecidesServiceKindAndPlainTextKeepsItsPlaceholders) {
    // An empty html or plain means that Montar must leave that body empty; each template produces
    // only one of the two.
    struct Caso {
        const char* nome;
        QString texto, html, plain;
    };
    // The words of the template pick the service. "óleo" alone takes OLEO_DATA and OLEO_KM, giving
    // 01/06/2026 and 41000 km. With "revisão" also present the revision wins, giving 10/02/2026
    // and 38500 km. Text that does not begin with a tag counts as plain, so one leading blank is
    // enough to keep CLIENTE_NOME unfilled.
    const Caso casos[] = {
        {"óleo and revisão: the revision fields",
         QStringLiteral("<p>Troca de óleo e revisão: VEICULO_ULTIMA_TROCA, VEICULO_KM_ATUAL</p>"),
         QStringLiteral("<p>Troca de óleo e revisão: 10/02/2026, 38500 km</p>"), QString()},
        {"óleo only", QStringLiteral("<p>óleo VEICULO_ULTIMA_TROCA VEICULO_KM_ATUAL</p>"),
         QStringLiteral("<p>óleo 01/06/2026 41000 km</p>"), QString()},
        {"a blank before <html>: plain text, untouched", QStringLiteral(" <html>CLIENTE_NOME</html>"),
         QString(), QStringLiteral(" <html>CLIENTE_NOME</html>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString html, plain;
        TEmailPessoa::Montar(c.texto, pessoa(QStringLiteral("Ana"), QStringLiteral("ana@x.com")), html,
                             plain);
        EXPECT_EQ(html, c.html);
        EXPECT_EQ(plain, c.plain);
    }
    // The plain text goes as it is.
    email->Enviar(casos[2].texto, {pessoa(QStringLiteral("Ana"), QStringLiteral("ana@x.com"))});
    ASSERT_EQ(loja->messages().size(), 1);
    EXPECT_TRUE(
        corpo(loja->messages()[0], "text/plain").contains(QStringLiteral("<html>CLIENTE_NOME</html>")));
    // No HTML part may go along, or mail programs would show the source as a formatted page.
    EXPECT_EQ(corpo(loja->messages()[0], "text/html"), QString());
}

TEST_F(EmailPessoaTest, RunIsRefusedOrStoppedWithoutClaimingSuccess) {
    // A service place-holder without its kind: refused before the first message, naming it.
    try {
        // The text mentions neither óleo nor revisão, so there is no telling which date to insert.
        // Sending it anyway would leave the placeholder visible to the customer.
        email->Enviar(QStringLiteral("<p>Sua última troca: VEICULO_ULTIMA_TROCA</p>"),
                      {pessoa(QStringLiteral("Ana"), QStringLiteral("ana@x.com"))});
        ADD_FAILURE() << "sent";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("VEICULO_ULTIMA_TROCA"))) << e.what();
    }
    EXPECT_TRUE(loja->messages().isEmpty());

    // The second recipient is refused: the first stays sent, the third is never tried.
    loja->refuseRecipient(QStringLiteral("bruno@x.com"));
    // Attached only now, so the list holds the texts of the run that is broken off halfway.
    QStringList status;
    email->OnStatus = [&](const QString& s) { status << s; };
    // The run is not undone on failure: Ana's message has already left when Bruno's address is
    // refused, and the exception keeps Caio's from being tried.
    EXPECT_THROW(email->Enviar(QStringLiteral("<p>Olá CLIENTE_NOME</p>"),
                               {pessoa(QStringLiteral("Ana"), QStringLiteral("ana@x.com")),
                                pessoa(QStringLiteral("Bruno"), QStringLiteral("bruno@x.com")),
                                pessoa(QStringLiteral("Caio"), QStringLiteral("caio@x.com"))}),
                 ERUVeException);
    ASSERT_EQ(loja->messages().size(), 1);
    EXPECT_EQ(loja->messages()[0].rcptTo, QStringList{QStringLiteral("ana@x.com")});
    EXPECT_EQ(status.last(), QString()); // the status window is hidden
}

TEST_F(EmailPessoaTest, AfterAnExternalAuthorisationTheNextSendGoesThroughOAuth2) {
    // Shows that the switch below comes from the authorisation and was not already in force.
    EXPECT_FALSE(email->UsaOAuth());
    // "Autenticação Externa": the dialog's authorisation, then the settings loaded again.
    auto& dm = *frm->EmailOAuthDataModule;
    const QByteArray alvo = provedor->autorizar(dm.Authenticate());
    ASSERT_EQ(navegar(dm, alvo).httpCode, 200);
    // Loads the section again so that the sender sees the token just stored; the same object then
    // changes its route.
    email->CarregarConfiguracoes();
    EXPECT_TRUE(email->UsaOAuth());
    email->Enviar(QStringLiteral("<p>Olá CLIENTE_NOME</p>"),
                  {pessoa(QStringLiteral("Ana"), QStringLiteral("ana@x.com"))});
    ASSERT_EQ(smtp->messages().size(), 1);
    // The screen's server remains configured and reachable, but a stored token takes precedence
    // over it.
    EXPECT_TRUE(loja->messages().isEmpty());
    EXPECT_EQ(smtp->logins().last().mechanism, QStringLiteral("XOAUTH2"));
    EXPECT_EQ(corpo(smtp->messages()[0], "text/html"), QStringLiteral("<p>Olá Ana</p>"));
}

TEST_F(EmailPessoaTest, AnotherProvidersTokenAlsoSwitchesToOAuth2) {
    // This fixture uses Google elsewhere; here a token under another provider's name must be
    // recognised too. Nothing is sent, so the value need not be a working token.
    WriteProtectedString(*ini, TEmailPessoa::kSecao, QStringLiteral("HotmailToken"), QStringLiteral("1//x"));
    email->CarregarConfiguracoes();
    EXPECT_TRUE(email->UsaOAuth());
}

TEST_F(EmailPessoaTest, ScreenShowsSuccessOnlyWhenEveryMessageWent) {
    loja->refuseRecipient(QStringLiteral("bruno@x.com"));
    const QList<QVariantMap> linhas = {pessoa(QStringLiteral("Ana"), QStringLiteral("ana@x.com")),
                                       pessoa(QStringLiteral("Bruno"), QStringLiteral("bruno@x.com"))};
    // The screen builds its own sender, Dados, so the CA file set in the fixture does not reach it
    // and must be given again.
    talvex::comm::TFrmEmailPessoa tela(*ini, linhas);
    QStringList mensagens;
    // Collects the messages so that the test can read what the operator would be told.
    tela.OnMensagem = [&](const QString& m) { mensagens << m; };
    tela.Dados->Mail().ArquivoCA = pki->caFile;
    // This longer template only fills the editor for the picture; the short one below replaces it
    // before sending.
    tela.RichEdit1->setPlainText(QStringLiteral(
        "<p>Olá CLIENTE_NOME,</p><p>seu VEICULO_MODELO (VEICULO_PLACA) fez a última troca de óleo em "
        "VEICULO_ULTIMA_TROCA, com VEICULO_KM_ATUAL. Agende a próxima!</p>"));
    talvex::test::fotografar(tela, QStringLiteral("gerenciador_email"));
    tela.RichEdit1->setPlainText(QStringLiteral("<p>Olá CLIENTE_NOME</p>"));
    // Ana's message is delivered and Bruno's refused. A partial run counts as a failure: the
    // result is false, with a single message that does not claim success.
    EXPECT_FALSE(tela.EnviarEmails());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_FALSE(mensagens[0].contains(QStringLiteral("SUCESSO")));
    EXPECT_EQ(loja->messages().size(), 1);

    // Unsaved SMTP edits do not reach the send: it still uses the saved server.
    talvex::comm::TFrmEmailPessoa outra(*ini, {linhas[0]});
    outra.OnMensagem = [&](const QString& m) { mensagens << m; };
    outra.Dados->Mail().ArquivoCA = pki->caFile;
    // The new host stays in the field and is not saved. Had the send used it, it could not have
    // reached the loopback server.
    outra.edtSmtpHost->setText(QStringLiteral("smtp.invalido.example"));
    outra.RichEdit1->setPlainText(QStringLiteral("<p>Olá CLIENTE_NOME</p>"));
    EXPECT_TRUE(outra.Alterado());
    EXPECT_TRUE(outra.EnviarEmails());
    EXPECT_EQ(mensagens.last(), QStringLiteral("E-mail(s) enviado(s) com SUCESSO!"));
    // One message from the failed run and one from this one. Only Ana's row is passed, since the
    // server still refuses Bruno.
    EXPECT_EQ(loja->messages().size(), 2);
}

// A round trip through an RTF file, then a conversion to HTML, then a file that must be rejected;
// the last check compares the editor with the HTML of the second step.
TEST_F(EmailPessoaTest, RichTextKeepsWhatTheToolBarSetAndConvertsToHtml) {
    talvex::comm::TFrmEmailPessoa tela(*ini, {});
    QStringList mensagens;
    tela.OnMensagem = [&](const QString& m) { mensagens << m; };
    // The formatting is applied through a cursor on the editor's document, without the tool bar
    // buttons.
    QTextCursor c(tela.RichEdit1->document());
    QTextCharFormat titulo;
    titulo.setFontWeight(QFont::Bold);
    titulo.setFontUnderline(true);
    titulo.setFontFamilies({QStringLiteral("Georgia")});
    titulo.setFontPointSize(18);
    titulo.setForeground(QColor(QStringLiteral("#800000")));
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centro);
    // Braces delimit groups in RTF, and the backslash in the second paragraph starts a control
    // word. Both must be escaped on saving and restored on loading, or text would be lost. The
    // accents test the characters outside ASCII.
    c.insertText(QStringLiteral("Revisão {grátis}"), titulo);
    QTextBlockFormat direita;
    direita.setAlignment(Qt::AlignRight);
    c.insertBlock(direita);
    QTextCharFormat nota;
    nota.setFontItalic(true);
    c.insertText(QStringLiteral("Até sexta\\"), nota);

    const QString arquivo = m_tmp.filePath(QStringLiteral("modelo.rtf"));
    tela.SalvarRtf(arquivo);
    // Emptied first, so that what is checked below can only have come from the file.
    tela.RichEdit1->clear();
    tela.AbrirRtf(arquivo);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    const QTextDocument& d = *tela.RichEdit1->document();
    // Exactly two, so loading adds no empty paragraph at the end.
    ASSERT_EQ(d.blockCount(), 2);
    const QTextBlock b0 = d.firstBlock(), b1 = b0.next();
    EXPECT_EQ(b0.text(), QStringLiteral("Revisão {grátis}"));
    EXPECT_EQ(b1.text(), QStringLiteral("Até sexta\\"));
    // Alignment is a set of flags that may also hold a vertical part, so the bit is tested instead
    // of comparing the whole value.
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignRight);
    // Reads the format of the first run of text in each paragraph.
    const QTextCharFormat f0 = b0.begin().fragment().charFormat(), f1 = b1.begin().fragment().charFormat();
    EXPECT_EQ(f0.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f0.fontUnderline());
    EXPECT_FALSE(f0.fontItalic());
    EXPECT_EQ(f0.fontFamilies().toStringList().value(0), QStringLiteral("Georgia"));
    EXPECT_EQ(f0.fontPointSize(), 18);
    EXPECT_EQ(f0.foreground().color(), QColor(QStringLiteral("#800000")));
    EXPECT_TRUE(f1.fontItalic());
    // Bold must end with the first paragraph, just as italic must not reach back into it; a format
    // that leaked between paragraphs would fail one of these checks.
    EXPECT_NE(f1.fontWeight(), QFont::Bold);

    // The formatted text becomes HTML source that the send takes as an HTML body.
    tela.ConverterParaHTML();
    // After the conversion the editor holds the HTML source itself as plain text, which is what
    // gets sent as the template.
    const QString html = tela.RichEdit1->toPlainText();
    // The first character matters: with a blank before the tag, Montar would treat the whole
    // source as plain text.
    EXPECT_TRUE(html.startsWith(QLatin1Char('<'))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Revisão {grátis}")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight")));

    // A file that is not RTF is refused with a message and leaves the editor as it is.
    QFile outro(m_tmp.filePath(QStringLiteral("nao.rtf")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("texto comum");
    // Closing writes out the buffered text; otherwise AbrirRtf could find an empty file.
    outro.close();
    tela.AbrirRtf(outro.fileName());
    // The list was still empty after the valid file was loaded, so the one entry is the refusal.
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), html);
}
