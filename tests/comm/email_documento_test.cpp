/*
 * Sends documents through TEmailDocumento to a loopback STARTTLS server and checks what arrived
 * there, what the object holds and what the settings file looks like afterwards. One fake document
 * serves every kind of tab, and abaAtiva decides which kind is found. A test fills doc and
 * abaAtiva first, then calls Iniciar, which reads the section and the addresses, then preparar,
 * which overwrites the connection fields, and last Enviar. The final test drives the same data
 * through the settings form.
 */
#include "comm/email_documento.h"
#include "comm/email_oauth_dm.h"
#include "comm/frm_email.h"
#include "components/ruve_mail.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include "mime_reader.h"
#include "oauth_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using talvex::comm::TEmailDocumento;
using talvex::test::LoopbackSmtpServer;

namespace {

// A document screen: its EMAIL field and the PDF it writes (or fails to write).
struct Documento : talvex::comm::IDocumentoEmail {
    QString email, nome;
    // When false, Renderizar returns without a file and without an error, so a sender can notice
    // the failure only by looking for the file.
    bool escreve = true;
    QString Enderecos() override { return email; }
    QString NomeArquivo() override { return nome; }
    void Renderizar(const QString& caminho) override {
        if (!escreve)
            return;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write("%PDF-1.4\n%%EOF");
    }
};

class EmailDocumentoTest : public ::testing::Test {
protected:
    // The certificates are made once for the whole suite. They are created from the path of dir,
    // so dir comes first here and is deleted last.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeTestPki(dir->path()));
    }
    static void TearDownTestSuite() {
        delete pki;
        delete dir;
    }
    void SetUp() override {
        // The key file lies in the test's own temporary folder, so protected strings written here
        // do not depend on a key installed on the machine.
        SetInstallationKeyFile(m_tmp.path() + QStringLiteral("/chave/talvex.key"));
        ini = std::make_unique<TIniFile>(m_tmp.filePath(QStringLiteral("talvex.ini")));
        smtp = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::StartTls, pki->serverCertFile,
                                                    pki->serverKeyFile);
        // The server presents a certificate from the test PKI, so the client is given the CA file
        // of that same PKI.
        mail.ArquivoCA = pki->caFile;
        mail.TimeOut = 5000;
        mail.Attempts = 1;
        // The factory copies doc at the moment it is called. Set email, nome and escreve before
        // the code under test asks for the document, since later changes to doc do not reach a
        // copy already made.
        for (const QString& aba : talvex::comm::AbasDocumentoEmail())
            talvex::comm::RegistrarDocumentoEmail(aba, [this](QWidget*) {
                auto d = std::make_unique<Documento>(doc);
                return d;
            });
        // Only the active tab yields a widget. With abaAtiva at "Serviços", asking for "Saídas"
        // gives null. The widget itself is a mere marker, because the factories ignore their
        // argument.
        TEmailDocumento::FormularioNome = [this](const QString& aba) {
            return aba == abaAtiva ? &tela : nullptr;
        };
    }
    // FormularioNome is static and its lambda captures this fixture, so it must be cleared before
    // the fixture is destroyed.
    void TearDown() override {
        TEmailDocumento::FormularioNome = nullptr;
        SetInstallationKeyFile(QString());
    }
    // Call it after Iniciar, because it takes the recipient from ListaEmail. With an empty list
    // value(0) gives an empty string, and the test must then set Destinatario itself.
    void preparar(TEmailDocumento& e, const QString& pasta) {
        e.Host = QStringLiteral("127.0.0.1");
        e.Port = QString::number(smtp->port());
        e.Username = e.From = QStringLiteral("loja@acme.com.br");
        e.Password = QStringLiteral("s3nh@");
        e.SetTLS = true;
        e.Destinatario = e.ListaEmail.value(0);
        e.Assunto = QStringLiteral("Seu documento");
        e.Mensagem = {QStringLiteral("Segue o documento."), QStringLiteral("Obrigado.")};
        e.PastaPDF = pasta;
    }
    // Returns the raw file name of each part that has one, in message order. Text parts carry no
    // file name and are skipped, so a message without attachments gives an empty list.
    QList<QByteArray> anexos(int i) {
        QList<QByteArray> r;
        // The parsed message outlives the loop: its leaves point into it.
        const talvex::test::MimePart mensagem = talvex::test::parseMime(smtp->messages()[i].data);
        for (const auto* p : mensagem.leaves())
            if (!p->param("content-disposition", "filename").isEmpty())
                r << p->param("content-disposition", "filename");
        return r;
    }

    // Declared first so that it is destroyed last: the folder still exists while ini, smtp and
    // mail are torn down.
    QTemporaryDir m_tmp;
    std::unique_ptr<TIniFile> ini;
    std::unique_ptr<LoopbackSmtpServer> smtp;
    TRUVeMail mail;
    Documento doc;
    QString abaAtiva;
    QWidget tela;
    // Raw pointers owned by SetUpTestSuite and TearDownTestSuite; single tests only borrow them.
    static QTemporaryDir* dir;
    static talvex::test::TestPki* pki;
};
QTemporaryDir* EmailDocumentoTest::dir = nullptr;
talvex::test::TestPki* EmailDocumentoTest::pki = nullptr;

} // namespace

TEST_F(EmailDocumentoTest, EachKindReadsItsSectionAndAttachesItsPdf) {
    struct Caso {
        QString aba, secao, email, nome;
        QStringList enderecos;
    };
    // The first case has two addresses parted by a semicolon and a blank, which must come back as
    // two trimmed entries. The last has none and must give an empty list, not a list with one
    // empty entry.
    const Caso casos[] = {
        {QStringLiteral("Saídas"),
         QStringLiteral("VendaEmail"),
         QStringLiteral("a@acme.com.br; b@acme.com.br"),
         talvex::comm::NomeArquivoVenda(QStringLiteral("ACME LTDA"), 57, QDate(2024, 3, 14)),
         {QStringLiteral("a@acme.com.br"), QStringLiteral("b@acme.com.br")}},
        {QStringLiteral("Orçamentos"),
         QStringLiteral("OrcEmail"),
         QStringLiteral("c@acme.com.br"),
         talvex::comm::NomeArquivoOrcamento(QStringLiteral("ACME LTDA"), 57, QDate(2024, 3, 14)),
         {QStringLiteral("c@acme.com.br")}},
        {QStringLiteral("Serviços"),
         QStringLiteral("ServicoEmail"),
         QStringLiteral("c@acme.com.br"),
         QStringLiteral("OS57.pdf"),
         {QStringLiteral("c@acme.com.br")}},
        {QStringLiteral("Empresas"), QStringLiteral("EmpEmail"), QString(), QStringLiteral("EMP.pdf"), {}},
    };
    // The sale puts the customer before the number, the quote puts ORC and the number first. Both
    // end with day, month and year, so 14 March 2024 becomes 14032024.
    EXPECT_EQ(casos[0].nome, QStringLiteral("ACME LTDA_57_14032024.pdf"));
    EXPECT_EQ(casos[1].nome, QStringLiteral("ORC_57_ACME LTDA_14032024.pdf"));
    int enviados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aba.toStdString());
        // The value contains the section name, so reading another kind's section shows up as a
        // wrong subject. It is written before Iniciar, which loads it.
        ini->WriteString(c.secao, QStringLiteral("Assunto"), QStringLiteral("Assunto de ") + c.secao);
        abaAtiva = c.aba;
        doc.email = c.email;
        doc.nome = c.nome;
        TEmailDocumento e(*ini, &mail);
        e.Iniciar();
        EXPECT_EQ(e.SecaoIni(), c.secao);
        EXPECT_EQ(e.Config.Assunto, QStringLiteral("Assunto de ") + c.secao);
        EXPECT_EQ(e.ListaEmail, c.enderecos);
        preparar(e, m_tmp.path());
        if (e.Destinatario.isEmpty())
            e.Destinatario = QStringLiteral("contador@exemplo.com.br");
        e.Enviar();
        // The server is shared by all cases and keeps its messages, so the expected size grows by
        // one each time. After the first send it is 1, and the new message has index 0.
        ASSERT_EQ(smtp->messages().size(), ++enviados);
        EXPECT_EQ(anexos(enviados - 1), QList<QByteArray>{c.nome.toUtf8()});
        // Enviar leaves the full path of the rendered PDF in NomeArquivo.
        EXPECT_EQ(e.NomeArquivo, m_tmp.path() + QStringLiteral("/") + c.nome);
    }
}

TEST_F(EmailDocumentoTest, FolderWithOrWithoutSeparatorGivesTheSamePath) {
    EXPECT_EQ(TEmailDocumento::CaminhoArquivo(QStringLiteral("/srv/pdf"), QStringLiteral("OS57.pdf")),
              QStringLiteral("/srv/pdf/OS57.pdf"));
    EXPECT_EQ(TEmailDocumento::CaminhoArquivo(QStringLiteral("/srv/pdf/"), QStringLiteral("OS57.pdf")),
              QStringLiteral("/srv/pdf/OS57.pdf"));
    // Without a folder the bare name is returned; a leading separator would point to the root
    // directory instead.
    EXPECT_EQ(TEmailDocumento::CaminhoArquivo(QString(), QStringLiteral("OS57.pdf")),
              QStringLiteral("OS57.pdf"));
}

TEST_F(EmailDocumentoTest, ServerFailureHidesTheStatusAndLeavesTheSettings) {
    abaAtiva = QStringLiteral("Serviços");
    doc.email = QStringLiteral("c@acme.com.br");
    doc.nome = QStringLiteral("OS57.pdf");
    ini->WriteString(QStringLiteral("ServicoEmail"), QStringLiteral("Host"),
                     QStringLiteral("smtp.acme.com.br"));
    const QByteArray antes = [&] {
        QFile f(ini->FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TEmailDocumento e(*ini, &mail);
    QStringList status;
    e.OnStatus = [&](const QString& s) { status << s; };
    e.Iniciar();
    preparar(e, m_tmp.path());
    // The server now accepts only the secret "outra", while preparar sets "s3nh@", so the login
    // fails before a message is taken.
    smtp->setAccepted(QStringLiteral("loja@acme.com.br"), QStringLiteral("outra"));
    EXPECT_THROW(e.Enviar(), ERUVeException);
    // The empty second text is what hides the status; it must arrive even though Enviar throws.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Enviando Email..."), QString()}));
    QFile f(ini->FileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_TRUE(smtp->messages().isEmpty());
}

TEST_F(EmailDocumentoTest, PdfThatWasNotRenderedStopsTheSendNamingIt) {
    abaAtiva = QStringLiteral("Serviços");
    doc.email = QStringLiteral("c@acme.com.br");
    doc.nome = QStringLiteral("OS57.pdf");
    doc.escreve = false;
    TEmailDocumento e(*ini, &mail);
    e.Iniciar();
    preparar(e, m_tmp.path());
    try {
        e.Enviar();
        ADD_FAILURE() << "sent without its PDF";
    } catch (const ERUVeException& x) {
        // The error must carry the full path, so that the operator can see which file is absent.
        EXPECT_TRUE(QString::fromUtf8(x.what()).contains(m_tmp.path() + QStringLiteral("/OS57.pdf")))
            << x.what();
    }
    EXPECT_TRUE(smtp->messages().isEmpty());

    // The second service-order layout renders its own file: a path set but not written is refused too.
    abaAtiva = QStringLiteral("ServiçosL2");
    // This document offers no file name, so the path can come only from the assignment to
    // NomeArquivo after Iniciar. OS58.pdf is never created.
    doc.nome.clear();
    TEmailDocumento l2(*ini, &mail);
    l2.Iniciar();
    preparar(l2, m_tmp.path());
    l2.NomeArquivo = m_tmp.filePath(QStringLiteral("OS58.pdf"));
    EXPECT_THROW(l2.Enviar(), ERUVeException);
    EXPECT_TRUE(smtp->messages().isEmpty());
}

TEST_F(EmailDocumentoTest, ProgrammaticSendWithoutADocumentGoesBareAndTwoSendsCarryTheTextOnce) {
    abaAtiva = QStringLiteral("Início");
    // Placed in the unnamed section on purpose: a load that used the empty section name would pick
    // up this host.
    ini->WriteString(QString(), QStringLiteral("Host"), QStringLiteral("nao-deve-ser-lido"));
    TEmailDocumento e(*ini, &mail);
    e.Iniciar();
    EXPECT_EQ(e.SecaoIni(), QString());
    EXPECT_EQ(e.Config.Host, QString()); // a tab of no kind reads no section
    preparar(e, m_tmp.path());
    e.Destinatario = QStringLiteral("suporte@talvex.com.br");
    e.Enviar();
    // The same object is sent again. If the body lines were appended to those of the first send,
    // the second message would contain the text twice.
    e.Enviar();
    ASSERT_EQ(smtp->messages().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(anexos(i).isEmpty());
        const talvex::test::MimePart mensagem = talvex::test::parseMime(smtp->messages()[i].data);
        const QByteArray texto = mensagem.leaves().value(0)->body;
        EXPECT_EQ(texto.count("Segue o documento."), 1) << texto.toStdString();
    }
}

// Section choice, the form's change tracking and protected saving are checked in one run, and each
// step relies on the state left by the one before.
TEST_F(EmailDocumentoTest, SettingTheSectionReloadsAndSavingKeepsThePasswordProtected) {
    ini->WriteString(QStringLiteral("ServicoEmailL2"), QStringLiteral("Host"),
                     QStringLiteral("smtp.l2.com.br"));
    WriteProtectedString(*ini, QStringLiteral("ServicoEmailL2"), QStringLiteral("Pass"),
                         QStringLiteral("s3nh@L2"));
    abaAtiva = QStringLiteral("Serviços");
    doc.email = QStringLiteral("a@acme.com.br;b@acme.com.br");
    talvex::comm::TfrmEmail frm(*ini, &mail);
    // Here the semicolon has no blank after it, and the list is still split in two.
    EXPECT_EQ(frm.ListBox1->count(), 2);
    frm.Dados.SetSecaoIni(QStringLiteral("ServicoEmailL2"));
    EXPECT_EQ(frm.Dados.Config.Host, QStringLiteral("smtp.l2.com.br"));
    EXPECT_EQ(frm.Dados.Config.Pass, QStringLiteral("s3nh@L2"));
    frm.MostrarConfig();
    // These values are set in memory only, to fill the form for the picture. The next
    // MostrarConfig copies them into the fields.
    frm.Dados.Config.Mensagem = QStringLiteral(
        "Prezado cliente,\nsegue a ordem de serviço 57 em anexo.\n\nAtenciosamente,\nACME LTDA");
    frm.Dados.Config.Assunto = QStringLiteral("Ordem de serviço 57");
    frm.Dados.Config.Port = QStringLiteral("587");
    frm.Dados.Config.User = QStringLiteral("oficina@acme.com.br");
    frm.Dados.Config.TLS = true;
    frm.Dados.Config.PathSalvar = QStringLiteral("/home/acme/PDF");
    frm.MostrarConfig();
    talvex::test::fotografar(frm, QStringLiteral("email_documento"));
    EXPECT_EQ(frm.edtSmtpPass->echoMode(), QLineEdit::Password);
    // Showing values does not count as a change, even though they were not saved. Only the field
    // edits below turn Alterado true.
    EXPECT_FALSE(frm.Alterado());
    frm.mmEmailMsg->setPlainText(QStringLiteral("Olá,\nsegue a OS."));
    frm.edtSmtpPass->setText(QStringLiteral("nova-senha"));
    EXPECT_TRUE(frm.Alterado());
    // Saving re-derives the kind from the active tab.
    frm.btnSalvarConfig->click();
    EXPECT_FALSE(frm.Alterado());
    // The password lands in ServicoEmail, the section of the active "Serviços" tab, although
    // SetSecaoIni had selected ServicoEmailL2 before.
    EXPECT_EQ(ReadProtectedString(*ini, QStringLiteral("ServicoEmail"), QStringLiteral("Pass"), QString()),
              QStringLiteral("nova-senha"));
    QFile f(ini->FileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches the raw bytes, since ReadProtectedString returns the plain password and could not
    // show how it is stored.
    EXPECT_FALSE(f.readAll().contains("nova-senha"));
    // The line break and the accent must survive the trip through a single ini entry.
    EXPECT_EQ(ini->ReadMemo(QStringLiteral("ServicoEmail"), QStringLiteral("Mensagem")),
              QStringLiteral("Olá,\nsegue a OS."));
}
