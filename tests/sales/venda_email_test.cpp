/*
 * Checks the e-mailing of sale receipts: how the PDF is named, how the settings are stored, and
 * how a sending runs from the dialog through a background thread to an SMTP server on the loopback
 * address. The sending tests write settings into an ini, build the dialog on it, start a sending,
 * then wait for the threads before reading what the server and the scripted dialogs recorded.
 * Answers to boxes must be queued before the box opens. The count of running sendings is static,
 * hence shared by the whole process, so a test that starts one has to wait for it before it ends.
 */
#include "sales/venda_email.h"

#include "loopback_smtp.h"
#include "mime_reader.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "qstring_print.h"
#include "test_pki.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace venda_email_test {

using talvex::sales::NomeArquivoComprovante;
using talvex::sales::TfrmSaidaEmail;
using talvex::sales::VendaEmail;
using talvex::test::LoopbackSmtpServer;

namespace {

// Waits until every background sending has ended and its error box, if any, has been shown.
void aguardarEnvios() {
    talvex::sales::TSendMailThread::AguardarEnvios(20000);
    // Runs the events still queued for this thread, so that Messages() is read with nothing left
    // pending.
    QCoreApplication::processEvents();
}

// Must outlive the dialog built on it: the dialog is given the ini by name and a writer that
// points back here. Declaring the fixture before the dialog in each test ensures this, as locals
// are destroyed in reverse order. Within the struct, dir has to stay above pasta, whose
// initializer uses it.
struct EmailFixture {
    QTemporaryDir dir;
    QString pasta = dir.filePath(QStringLiteral("PDF"));
    TMemIniFile ini{QString()};
    // Paths in the order the writer received them, so its size is the number of calls and an empty
    // list means no receipt was requested.
    QStringList gerados;
    ScopedScriptedDialogs dialogos;

    // QTemporaryDir makes the root alone, and QPdfWriter does not create missing folders, so the
    // subfolder has to exist before the first receipt.
    EmailFixture() { QDir().mkpath(pasta); }

    // The receipt writer of the sale screen: a small PDF at the name it is given.
    std::function<void(const QString&)> gerar() {
        return [this](const QString& arquivo) {
            gerados << arquivo;
            QPdfWriter pdf(arquivo);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            // Declared after the writer and so destroyed before it, which ends the painting and
            // completes the PDF by the time the lambda returns.
            QPainter p(&pdf);
            p.drawText(200, 400, QStringLiteral("COMPROVANTE 123"));
        };
    }
    // Call it before building the dialog, whose edit boxes the tests read the host, port, user and
    // password back from. With no password given, the setting is stored empty.
    void configurar(int porta, const QString& senha = QString(), const QString& ca = QString()) {
        talvex::sales::ConfigSaidaEmail c;
        c.PathSalvar = pasta;
        c.Host = QStringLiteral("127.0.0.1");
        c.Port = QString::number(porta);
        c.User = QStringLiteral("loja@example.com");
        c.Pass = senha;
        c.Assunto = QStringLiteral("Comprovante da sua compra");
        c.Mensagem = {QStringLiteral("Prezado cliente,"), QStringLiteral("segue o comprovante.")};
        c.Gravar(ini);
        // Written straight to the ini, after the other settings, and left out when no CA is given,
        // so the key exists just for the TLS test.
        if (!ca.isEmpty())
            ini.WriteString(QStringLiteral("SaidaEmail"), QStringLiteral("ArquivoCA"), ca);
    }
};

// Sale 123 of 5 March 2025 gives the "_123_05032025.pdf" ending expected in the file names. The
// address field holds two recipients parted by a semicolon and a space.
VendaEmail acme(const QString& razao = QStringLiteral("ACME")) {
    return {123, QDate(2025, 3, 5), razao, QStringLiteral("compras@acme.example; financeiro@acme.example")};
}

} // namespace

// Each separator or reserved character becomes one underscore, as does a leading dot:
// "../../etc/ACME" turns into ".._.._etc_ACME" and then "_._.._etc_ACME". Neighbouring characters
// are not merged, so the question mark and quote after D leave two underscores. Outer spaces are
// trimmed, and a folder that already ends in a slash gets no second one.
TEST(VendaEmailArquivo, ReceiptFileNameStaysInsideTheFolder) {
    const QString pasta = QStringLiteral("/srv/pdf");
    struct Caso {
        QString pasta, razao, esperado;
    } casos[] = {
        {pasta, QStringLiteral("ACME"), QStringLiteral("/srv/pdf/ACME_123_05032025.pdf")},
        {pasta + u'/', QStringLiteral("  ACME "), QStringLiteral("/srv/pdf/ACME_123_05032025.pdf")},
        {QString(), QStringLiteral("ACME"), QStringLiteral("ACME_123_05032025.pdf")},
        {pasta, QStringLiteral("../../etc/ACME"), QStringLiteral("/srv/pdf/_._.._etc_ACME_123_05032025.pdf")},
        {pasta, QStringLiteral("A\\B:C*D?\"E<F>G|H"),
         QStringLiteral("/srv/pdf/A_B_C_D__E_F_G_H_123_05032025.pdf")},
    };
    for (const Caso& c : casos) {
        const QString nome = NomeArquivoComprovante(c.pasta, c.razao, 123, QDate(2025, 3, 5));
        EXPECT_EQ(nome, c.esperado) << c.razao.toStdString();
        // With an empty folder the name is relative, and absolutePath() would resolve it against
        // the working directory, so that case is checked by name alone.
        if (!c.pasta.isEmpty())
            EXPECT_EQ(QFileInfo(nome).absolutePath(), pasta) << c.razao.toStdString();
    }
}

// The settings as the dialog writes them come back, the password never in the clear in the file.
TEST(VendaEmailConfig, SettingsRoundTripWithTheSecretProtected) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("Talvex.ini"));
    {
        // The scope ends this object before the file is read, so the checks below see what reached
        // the disk and not values held in memory.
        TIniFile ini(caminho);
        talvex::sales::ConfigSaidaEmail c;
        c.Host = QStringLiteral("smtp.example.com");
        c.Port = QStringLiteral("587");
        c.User = QStringLiteral("loja@example.com");
        c.Pass = QStringLiteral("s3nh@-secreta");
        c.SSL = true;
        // The empty middle line checks that blank lines of the message survive storage in an ini,
        // where a value takes a single line.
        c.Mensagem = {QStringLiteral("Olá,"), QString(), QStringLiteral("até logo")};
        c.Gravar(ini);
    }
    QFile f(caminho);
    // Has to stop the test: an unopened file reads as empty, and the search for the password would
    // then pass without proving anything.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("s3nh@-secreta"));
    TIniFile ini(caminho);
    const auto c = talvex::sales::ConfigSaidaEmail::Ler(ini);
    EXPECT_EQ(c.Pass, QStringLiteral("s3nh@-secreta"));
    EXPECT_TRUE(c.SSL);
    EXPECT_EQ(c.Mensagem, (QStringList{QStringLiteral("Olá,"), QString(), QStringLiteral("até logo")}));
}

// Two addresses in the customer's field: both listed, the first proposed; the receipt is written inside the
// folder under the sale's name and goes out attached, with the typed message.
TEST(VendaEmailEnvio, SendsTheReceiptToTheProposedRecipient) {
    LoopbackSmtpServer srv(LoopbackSmtpServer::Mode::Plain);
    EmailFixture fx;
    // No password is set, and the sending succeeds on a server without TLS.
    // NoStartTlsNoPasswordSent uses the same server mode with a password and expects a failure.
    fx.configurar(srv.port());
    // The customer name starts with "../", so a name used unchanged would put the receipt in the
    // parent of the PDF folder.
    TfrmSaidaEmail dlg(fx.ini, acme(QStringLiteral("../ACME")), fx.gerar());
    dlg.show();
    ASSERT_EQ(dlg.lstEmail->count(), 2);
    EXPECT_EQ(dlg.lstEmail->item(1)->text(), QStringLiteral("financeiro@acme.example"));
    // Queued ahead of the click, because EnviarClick opens the input box and needs its answer
    // there and then.
    fx.dialogos->AnswerInput(QStringLiteral("compras@acme.example"));
    dlg.EnviarClick();
    ASSERT_FALSE(fx.dialogos->Shown().empty());
    EXPECT_EQ(fx.dialogos->Shown().front().value, QStringLiteral("compras@acme.example"));
    // Without this wait, the empty message list below would prove nothing and the server might not
    // yet have the mail.
    aguardarEnvios();
    EXPECT_TRUE(fx.dialogos->Messages().isEmpty()) << fx.dialogos->Messages().join(u'\n').toStdString();

    ASSERT_EQ(fx.gerados.size(), 1);
    EXPECT_EQ(QFileInfo(fx.gerados.first()).absolutePath(), QFileInfo(fx.pasta).absoluteFilePath());
    EXPECT_EQ(QFileInfo(fx.gerados.first()).fileName(), QStringLiteral("_._ACME_123_05032025.pdf"));

    const auto recebidas = srv.messages();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].mailFrom, QStringLiteral("loja@example.com"));
    // The envelope carries the one chosen address, although the list held two.
    EXPECT_EQ(recebidas[0].rcptTo, QStringList{QStringLiteral("compras@acme.example")});
    const auto mime = talvex::test::parseMime(recebidas[0].data);
    EXPECT_EQ(mime.header("reply-to"), QByteArray("<loja@example.com>"));
    EXPECT_EQ(talvex::test::decodeHeader(mime.header("subject")),
              QStringLiteral("Comprovante da sua compra"));
    // Both flags start false, so a part that is absent fails the test. Parts are found by media
    // type, which leaves their order in the mail free.
    bool temPdf = false, temTexto = false;
    for (const auto* p : mime.leaves()) {
        if (p->mediaType() == "application/pdf") {
            temPdf = p->body.startsWith("%PDF-");
            EXPECT_TRUE(p->header("content-disposition").contains("_._ACME_123_05032025.pdf"));
        }
        if (p->mediaType() == "text/plain")
            temTexto = p->body.contains("segue o comprovante.");
    }
    EXPECT_TRUE(temPdf);
    EXPECT_TRUE(temTexto);
}

// A wrong password: the dialog has returned before the server answered; the error box comes afterwards,
// naming the login step and the server's answer.
TEST(VendaEmailEnvio, WrongPasswordIsReportedAfterTheDialogReturned) {
    QTemporaryDir pkiDir;
    const auto pki = talvex::test::makeTestPki(pkiDir.path());
    LoopbackSmtpServer srv(LoopbackSmtpServer::Mode::StartTls, pki.serverCertFile, pki.serverKeyFile);
    srv.setAccepted(QStringLiteral("loja@example.com"), QStringLiteral("certa"));
    EmailFixture fx;
    // The CA that goes with the test server's certificate reaches the sending through the ini, not
    // through an argument of EnviarEmail.
    fx.configurar(srv.port(), QStringLiteral("errada"), pki.caFile);
    TfrmSaidaEmail dlg(fx.ini, acme(), fx.gerar());
    // True means that the sending was started, not that the mail was delivered: this same call
    // ends in a login error.
    EXPECT_TRUE(dlg.EnviarEmail(dlg.edtHost->text(), dlg.edtPort->text(), dlg.edtUser->text(),
                                dlg.edtPass->text(), dlg.edtUser->text(),
                                QStringLiteral("compras@acme.example"), QStringLiteral("x"),
                                {QStringLiteral("y")}, false, true, {}, {}));
    EXPECT_TRUE(fx.dialogos->Messages().isEmpty()); // nothing yet: the sending runs on
    fx.dialogos->Answer(mrOk);
    aguardarEnvios();
    const QStringList m = fx.dialogos->Messages();
    ASSERT_EQ(m.size(), 1);
    // The text is made of the failed step, the enhanced status code, and then the server's reply
    // line. Comparing the start alone leaves the server's wording free.
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("SMTP ERROR: Login: 5.7.8\r\n535 5.7.8")))
        << m[0].toStdString();
    // One entry also shows that the refused login was not tried again.
    ASSERT_EQ(srv.logins().size(), 1);
    EXPECT_TRUE(srv.logins()[0].overTls);
    EXPECT_TRUE(srv.messages().isEmpty());
}

// A server that offers no STARTTLS never sees the password; the failure is the login's.
TEST(VendaEmailEnvio, NoStartTlsNoPasswordSent) {
    LoopbackSmtpServer srv(LoopbackSmtpServer::Mode::Plain);
    EmailFixture fx;
    fx.configurar(srv.port(), QStringLiteral("segredo"));
    TfrmSaidaEmail dlg(fx.ini, acme(), fx.gerar());
    EXPECT_TRUE(dlg.EnviarEmail(dlg.edtHost->text(), dlg.edtPort->text(), dlg.edtUser->text(),
                                dlg.edtPass->text(), dlg.edtUser->text(),
                                QStringLiteral("compras@acme.example"), QStringLiteral("x"), {}, false, false,
                                {}, {}));
    fx.dialogos->Answer(mrOk);
    aguardarEnvios();
    const QStringList m = fx.dialogos->Messages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("SMTP ERROR: Login:"))) << m[0].toStdString();
    EXPECT_FALSE(m[0].contains(QStringLiteral("segredo")));
    // No login reached the server, so the error above was raised on the sending side and not by a
    // server's refusal.
    EXPECT_TRUE(srv.logins().isEmpty());
    EXPECT_TRUE(srv.messages().isEmpty());
}

// An empty server or recipient is refused before anything is written or sent.
TEST(VendaEmailEnvio, EmptyServerOrRecipientRefused) {
    EmailFixture fx;
    fx.configurar(2525);
    TfrmSaidaEmail dlg(fx.ini, acme(), fx.gerar());
    struct Caso {
        // The third text is a fragment of the expected message, which tells the two refusals
        // apart. The first host is two spaces: blank counts as empty.
        QString host, destino, mensagem;
    } casos[] = {{QStringLiteral("  "), QStringLiteral("a@b.example"), QStringLiteral("servidor SMTP")},
                 {QStringLiteral("127.0.0.1"), QString(), QStringLiteral("e-mail de destino")}};
    for (const Caso& c : casos) {
        fx.dialogos->Answer(mrOk);
        EXPECT_FALSE(dlg.EnviarEmail(c.host, QStringLiteral("2525"), QString(), QString(),
                                     QStringLiteral("loja@example.com"), c.destino, QString(), {}, false,
                                     true, {}, {}));
        ASSERT_FALSE(fx.dialogos->Messages().isEmpty());
        // Messages accumulate over the loop, so the newest one belongs to the current case.
        EXPECT_TRUE(fx.dialogos->Messages().last().contains(c.mensagem))
            << fx.dialogos->Messages().last().toStdString();
    }
    EXPECT_TRUE(fx.gerados.isEmpty());
    // The count covers the whole process, so sendings from earlier tests must have ended too.
    EXPECT_EQ(talvex::sales::TSendMailThread::EmAndamento(), 0);
}

// The program's end waits for a sending still talking to a slow server: its thread is joined, never left
// running past the wait, and the error it met is shown.
TEST(VendaEmailEnvio, TheEndWaitsForASendingThatOutlivesTheWait) {
    ScopedScriptedDialogs dialogos;
    const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    // Zero-initialized, so the port is 0 and bind() picks a free one; getsockname() then writes
    // the chosen port back into the same structure.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
    // Listening starts before the sending does, so its connection is queued even if the server
    // thread has not reached accept() yet.
    ASSERT_EQ(::listen(escuta, 1), 0);
    // Accepts, says nothing for a while, and hangs up.
    std::thread servidor([escuta] {
        const int conexao = ::accept(escuta, nullptr, nullptr);
        // Longer than both the 100 ms wait and the 1000 ms checked below, with 200 ms to spare.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        if (conexao >= 0)
            ::close(conexao);
    });
    talvex::sales::TSendMailThread envio;
    envio.Host = QStringLiteral("127.0.0.1");
    envio.Port = QString::number(ntohs(endereco.sin_port));
    envio.sFrom = QStringLiteral("loja@example.com");
    envio.sTo = QStringLiteral("cliente@example.com");
    envio.Assunto = QStringLiteral("Comprovante");
    // Queued before the start, since the error box can open during the wait.
    dialogos->Answer(mrOk);
    QElapsedTimer relogio;
    relogio.start();
    talvex::sales::TSendMailThread::Iniciar(envio);
    talvex::sales::TSendMailThread::AguardarEnvios(100);
    // A wait that gave up at its limit would return after about 100 ms; joining the thread takes
    // until the server hangs up, about 1200 ms.
    EXPECT_GE(relogio.elapsed(), 1000) << "the wait returned with the sending still running";
    EXPECT_EQ(talvex::sales::TSendMailThread::EmAndamento(), 0);
    // No events are processed here after the wait, so AguardarEnvios itself must have let the box
    // appear.
    EXPECT_EQ(dialogos->Messages().size(), 1);
    // A std::thread destroyed while joinable ends the program. The checks that can leave the test
    // early all come before the thread is created; those after it are EXPECTs, which carry on to
    // this join.
    servidor.join();
    ::close(escuta);
}

} // namespace venda_email_test
