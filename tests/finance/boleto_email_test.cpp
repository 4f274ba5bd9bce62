/*
 * Exercises e-mailing of bank slips and deposit notices through TBoletoEmail, from the instalment
 * rows in the database to the message that reaches a loopback SMTP server or a recording OAuth2
 * sender. A sending test inserts an account and instalments, lists them, selects the account on
 * the billing screen and then calls Enviar. The outcome is read back from the received messages,
 * the PDF files in a temporary folder, the Falhas list and the DATA_EMAIL_BOLETO column. Settings
 * travel through the module's ini file, so one object can save what another loads. The OAuth2
 * factory is static state shared by the tests and has to be reset around each one.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_titulo.h"
#include "cobranca_fixture.h"
#include "finance/boleto_email.h"
#include "finance/frm_boleto_email.h"
#include "finance/segredo_conta.h"
#include "loopback_smtp.h"
#include "mime_reader.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

namespace talvex::test {
namespace {

using talvex::finance::TBoletoEmail;
using talvex::finance::TMensagemOAuth;

// Stands in for the real OAuth2 sender. The sender is created by the factory and owned by the code
// under test, so the messages go into a list the caller holds by reference; that list must outlive
// every sender built on it.
class FakeOAuth : public talvex::finance::IEnvioEmailOAuth {
public:
    explicit FakeOAuth(QList<TMensagemOAuth>& enviadas) : m_enviadas(enviadas) {}
    // The section name must be the one under which the tokens are stored in the ini file.
    void Configure(const QString& origem) override { EXPECT_EQ(origem, QStringLiteral("BoletoEmail")); }
    void SendMail(const TMensagemOAuth& m) override { m_enviadas << m; }

private:
    QList<TMensagemOAuth>& m_enviadas;
};

class BoletoEmailTest : public CobrancaTest {
protected:
    void SetUp() override {
        CobrancaTest::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        // Each customer covers one case: 3 has three addresses with uneven spacing after the
        // semicolons, 4 has a company name that reads as a relative path, 5 has no address at all,
        // and 6 is the payer of the deposit instalments.
        escalar(QStringLiteral(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "EMAIL") values
            (3, 'ACME', 'ACME', '11.222.333/0001-81', 'a@x.com; b@x.com;c@x.com'),
            (4, 'X', '../x', '529.982.247-25', 'x@x.com'),
            (5, 'SEM', 'Sem Email', '529.982.247-25', null),
            (6, 'DEP', 'Depositante', '529.982.247-25', 'd@x.com'))"));
        modulo->trabalho().Commit();
        // The factory is static and would otherwise leak from one test into the next. A null
        // factory is the state of an installation without an OAuth2 sender, which the token test
        // relies on.
        TBoletoEmail::FabricaOAuth = nullptr;
    }
    void TearDown() override {
        TBoletoEmail::FabricaOAuth = nullptr;
        CobrancaTest::TearDown();
    }

    // Builds an account that sends to the local machine without user or password, so a plain
    // server can accept its mail. Tests that expect no SMTP traffic pass port 1 and start no
    // server.
    int contaSmtp(int porta) {
        return contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"),
                           {{QStringLiteral("CNAB"), QStringLiteral("400")},
                            {QStringLiteral("NUMAG"), QStringLiteral("0810")},
                            {QStringLiteral("NUMCC"), QStringLiteral("45312")},
                            {QStringLiteral("CC_DIG"), QStringLiteral("3")},
                            {QStringLiteral("SMTP_HOST"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("SMTP_PORTA"), QString::number(porta)},
                            {QStringLiteral("EMAIL_REMETENTE"), QStringLiteral("cobranca@loja.com.br")},
                            {QStringLiteral("NOME_REMETENTE"), QStringLiteral("Loja")}});
    }
    // Inserts an instalment that already has a bank slip. The document number derives from the
    // sale, so sale 82 gives "S82", and the due date in March 2025 matches the "032025" folder the
    // PDF tests look in.
    int boleto(int cliente, int venda, qint64 nosso, const QVariantMap& mais = {}) {
        QVariantMap v = {{QStringLiteral("CODCLI"), cliente},
                         {QStringLiteral("CODVENDA"), venda},
                         {QStringLiteral("VCTO"), QDateTime(QDate(2025, 3, 10), QTime(0, 0))},
                         {QStringLiteral("BOLETO_BANCO"), true},
                         {QStringLiteral("NOSSO_NUMERO"), nosso},
                         {QStringLiteral("NUMERO_DOC"), QStringLiteral("S%1").arg(venda)},
                         {QStringLiteral("NUM_BANCO"), QStringLiteral("341")},
                         {QStringLiteral("NUM_CONTA"), QStringLiteral("45312")},
                         {QStringLiteral("CARTEIRA"), QStringLiteral("109")},
                         {QStringLiteral("TIPOPAGTO"), QStringLiteral("BOLETO 109/45312-3")}};
        // Applied after the defaults, so an entry in mais replaces the default with the same key
        // or adds a new column.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            v[it.key()] = it.value();
        return parcela(v);
    }
    // The listed instalments sent through an OAuth2 sender that keeps what it is given, the address the
    // run asks confirmed as "financeiro@acme.com".
    QList<TMensagemOAuth> enviarPorOAuth(TCobrancaBancaria& tela) {
        QList<TMensagemOAuth> enviadas;
        // The lambda refers to a local list, so the factory has to be cleared again before this
        // function returns.
        TBoletoEmail::FabricaOAuth = [&enviadas] { return std::make_unique<FakeOAuth>(enviadas); };
        TBoletoEmail e(tela);
        // Loading comes first because it brings in the stored token along with the saved path and
        // texts; configurar then overrides the latter. In the opposite order the loaded settings
        // would replace the test's own.
        e.Carregar();
        configurar(e);
        // The answer has to be queued before Enviar, which asks for it while running.
        dialogos->AnswerInput(QStringLiteral("financeiro@acme.com"));
        EXPECT_TRUE(e.Enviar()) << mensagens();
        TBoletoEmail::FabricaOAuth = nullptr;
        return enviadas;
    }
    std::unique_ptr<TCobrancaBancaria> telaNa(int cod) {
        auto t = tela();
        // The company's number also forms the suffix of the setting names, so it must be set
        // before settings are loaded or saved.
        t->Empresa.CPF = kCnpj;
        t->Impressao().MostrarPreview = false;
        EXPECT_TRUE(t->SelecionarConta(cod)) << mensagens();
        return t;
    }
    // Changes only the object in memory; a test that needs the values in the ini file calls Gravar
    // itself. The deposit text is left alone.
    void configurar(TBoletoEmail& e) {
        e.PathSalvar = m_pasta.filePath(QStringLiteral("pdf"));
        e.Assunto = QStringLiteral("Seu boleto");
        e.Mensagem = {QStringLiteral("Segue o boleto."), QStringLiteral("Obrigado")};
    }
    // Null means the instalment has not been recorded as sent.
    QVariant enviado(int id) { return coluna(id, "DATA_EMAIL_BOLETO"); }

    QTemporaryDir m_pasta;
};

// Returns the first text/plain leaf, decoded as UTF-8, or an empty string when the message has
// none.
QString texto(const MimePart& m) {
    for (const MimePart* p : m.leaves())
        if (p->mediaType() == "text/plain")
            return QString::fromUtf8(p->body);
    return QString();
}

TEST_F(BoletoEmailTest, OneMailPerInstalmentWithItsPdfCopiesAndDepositData) {
    LoopbackSmtpServer smtp(LoopbackSmtpServer::Mode::Plain);
    const int cod = contaSmtp(smtp.port());
    const int acme = boleto(3, 80, 721);
    const int fuga = boleto(4, 82, 722);
    const int semEmail = boleto(5, 83, 723);
    // Goes through parcela directly, so it has none of the slip columns that boleto fills in. Its
    // payment type makes it a deposit notice.
    const int deposito = parcela({{QStringLiteral("CODCLI"), 6},
                                  {QStringLiteral("CODVENDA"), 81},
                                  {QStringLiteral("PARCELA"), 2},
                                  {QStringLiteral("VALOR"), 150.0},
                                  {QStringLiteral("TIPOPAGTO"), QStringLiteral("DEPÓSITO")}});
    // The messages checked below follow the payers' names, not the order of the ids given here.
    listar({acme, fuga, semEmail, deposito});
    auto t = telaNa(cod);
    TBoletoEmail e(*t);
    configurar(e);
    e.MensagemDeposito = {QStringLiteral("Dados para depósito:"),
                          QStringLiteral("CNPJ: ") + kCnpj + QStringLiteral(" (CHAVE PIX)"),
                          QStringLiteral("Banco Itaú"), QString(), QStringLiteral("Obrigado")};
    e.Gravar();              // the deposit text is read from the settings at each deposit
    dialogos->CancelInput(); // "Sem Email": no address, the prompt is cancelled
    ASSERT_TRUE(e.Enviar()) << mensagens();
    // A cancelled address prompt is a skip, not a failure: four instalments are listed, three are
    // sent and Falhas stays empty.
    EXPECT_TRUE(e.Falhas.isEmpty()) << e.Falhas.join(u'|').toStdString();

    const auto mails = smtp.messages();
    ASSERT_EQ(mails.size(), 3) << mensagens();
    // In the order listed: "../x", "ACME", "Depositante".
    EXPECT_EQ(mails[0].rcptTo, QStringList{QStringLiteral("x@x.com")});
    // All three addresses are envelope recipients with the blanks around the separators removed.
    // In the headers the first one goes to To and the other two to Cc.
    EXPECT_EQ(mails[1].rcptTo,
              (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@x.com"), QStringLiteral("c@x.com")}));
    EXPECT_EQ(mails[1].mailFrom, QStringLiteral("cobranca@loja.com.br"));
    const MimePart m = parseMime(mails[1].data);
    EXPECT_TRUE(m.header("to").contains("a@x.com"));
    EXPECT_FALSE(m.header("to").contains("b@x.com"));
    EXPECT_TRUE(m.header("cc").contains("b@x.com"));
    EXPECT_TRUE(m.header("cc").contains("c@x.com"));
    EXPECT_EQ(decodeHeader(m.header("subject")), QStringLiteral("Seu boleto"));
    QList<const MimePart*> pdfs;
    for (const MimePart* p : m.leaves())
        if (p->mediaType() == "application/pdf")
            pdfs << p;
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs[0]->body.startsWith("%PDF"));
    EXPECT_TRUE(pdfs[0]->header("content-disposition").contains("ACME.pdf"));
    EXPECT_TRUE(texto(m).contains(QStringLiteral("Segue o boleto.")));
    EXPECT_TRUE(QFileInfo(m_pasta.filePath(QStringLiteral("pdf/032025/ACME.pdf"))).isFile());
    // A payer named "../x" writes inside the folder.
    EXPECT_TRUE(QFileInfo(m_pasta.filePath(QStringLiteral("pdf/032025/_x.pdf"))).isFile());
    // Joined unchanged to pdf/032025, the name "../x" would resolve to this path, one level up.
    EXPECT_FALSE(QFileInfo::exists(m_pasta.filePath(QStringLiteral("pdf/x.pdf"))));

    const MimePart d = parseMime(mails[2].data);
    EXPECT_EQ(mails[2].rcptTo, QStringList{QStringLiteral("d@x.com")});
    // The configured text is merged with the instalment's data: amount and due date come before
    // its empty line, and the customer's lines between that empty line and the closing "Obrigado".
    // "S81/2" is sale 81, instalment 2, and 150.0 is written as "150,00".
    EXPECT_EQ(texto(d).trimmed().split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Dados para depósito:"),
                           QStringLiteral("CNPJ: ") + kCnpj + QStringLiteral(" (CHAVE PIX)"),
                           QStringLiteral("Banco Itaú"), QStringLiteral("Valor: R$ 150,00"),
                           QStringLiteral("Vencimento: 10/03/2026"), QString(),
                           QStringLiteral("Cliente: Depositante"), QStringLiteral("CNPJ/CPF: 529.982.247-25"),
                           QStringLiteral("Fatura Nº: S81/2"), QStringLiteral("Obrigado")}));
    for (const MimePart* p : d.leaves())
        EXPECT_NE(p->mediaType(), QByteArray("application/pdf"));

    EXPECT_FALSE(enviado(acme).isNull());
    EXPECT_FALSE(enviado(fuga).isNull());
    EXPECT_FALSE(enviado(deposito).isNull());
    // A skipped instalment must keep its null date, or it would look as if it had been mailed.
    EXPECT_TRUE(enviado(semEmail).isNull());
    EXPECT_EQ(e.Enviados, 3);
}

TEST_F(BoletoEmailTest, AFailedMailIsNamedAndGetsNoSendDate) {
    LoopbackSmtpServer smtp(LoopbackSmtpServer::Mode::Plain);
    const int cod = contaSmtp(smtp.port());
    const int fuga = boleto(4, 82, 722);
    const int acme = boleto(3, 80, 721);
    listar({acme, fuga});
    auto t = telaNa(cod);
    TBoletoEmail e(*t);
    configurar(e);
    smtp.refuseNext(3); // every attempt of the first mail
    // Enviar still returns true when a mail fails. The failure goes into Falhas and the run moves
    // on to the next instalment, so ACME's mail is delivered after the refused one.
    EXPECT_TRUE(e.Enviar());
    ASSERT_EQ(e.Falhas.size(), 1);
    EXPECT_TRUE(e.Falhas[0].startsWith(QStringLiteral("../x, parcela 1 (S82)"))) << e.Falhas[0].toStdString();
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("../x, parcela 1 (S82)")));
    EXPECT_TRUE(enviado(fuga).isNull());
    EXPECT_FALSE(enviado(acme).isNull());
    EXPECT_EQ(smtp.messages().size(), 1);
}

TEST_F(BoletoEmailTest, APasswordIsNeverSentToAServerWithoutTls) {
    LoopbackSmtpServer smtp(LoopbackSmtpServer::Mode::Plain);
    const int cod = contaSmtp(smtp.port());
    // Adds a login to the account. The password is stored protected, and the protection takes the
    // column's name as its second argument.
    escalar(QStringLiteral(
                R"(update "CADCC" set "SMTP_USUARIO" = 'cobranca', "SMTP_SENHA" = :s where "CODCC" = :c)"),
            {{QStringLiteral("s"),
              talvex::finance::ProtegerSegredoConta(QStringLiteral("s3nh@"), QStringLiteral("SMTP_SENHA"))},
             {QStringLiteral("c"), cod}});
    modulo->trabalho().Commit();
    const int acme = boleto(3, 80, 721);
    const int fuga = boleto(4, 82, 722);
    // With two instalments listed, no address prompt has to be scripted.
    listar({acme, fuga});
    auto t = telaNa(cod);
    TBoletoEmail e(*t);
    configurar(e);
    e.Enviar();
    EXPECT_EQ(e.Falhas.size(), 2);
    // The run must stop before authentication, so neither a login attempt nor a message reaches
    // the server.
    EXPECT_TRUE(smtp.logins().isEmpty());
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_TRUE(enviado(acme).isNull());
}

TEST_F(BoletoEmailTest, TokenGoesThroughTheOAuthSenderAndIsKeptProtected) {
    // No SMTP server runs in this test, so a message that arrives can only have taken the OAuth2
    // route.
    const int cod = contaSmtp(1);
    const int acme = boleto(3, 80, 721);
    listar({acme});
    TCustomIniFile& ini = *modulo->dados().Ini;
    // A token an older file kept in the clear is read and stored protected from then on.
    ini.WriteString(QStringLiteral("BoletoEmail"), QStringLiteral("GoogleToken"),
                    QStringLiteral("ya29.claro"));
    EXPECT_EQ(talvex::finance::LerTokenEmail(ini), QStringLiteral("ya29.claro"));
    EXPECT_TRUE(IsProtectedSetting(
        ini.ReadString(QStringLiteral("BoletoEmail"), QStringLiteral("GoogleToken"), QString())));
    talvex::finance::GravarTokenEmail(ini, QStringLiteral("ya29.token"));
    const QString guardado =
        ini.ReadString(QStringLiteral("BoletoEmail"), QStringLiteral("GoogleToken"), QString());
    EXPECT_TRUE(IsProtectedSetting(guardado));
    EXPECT_FALSE(guardado.contains(QStringLiteral("ya29")));

    auto t = telaNa(cod);
    {
        // No OAuth2 sender in this installation: the instalment fails by name and keeps no send date.
        TBoletoEmail e(*t);
        e.Carregar();
        configurar(e);
        EXPECT_EQ(e.FTokenEmail, QStringLiteral("ya29.token"));
        // The address is asked before the missing sender is noticed, so an answer is needed even
        // for a send that fails.
        dialogos->AnswerInput(QStringLiteral("a@x.com"));
        e.Enviar();
        ASSERT_EQ(e.Falhas.size(), 1);
        EXPECT_TRUE(e.Falhas[0].contains(QStringLiteral("OAuth2")));
        EXPECT_TRUE(enviado(acme).isNull());
    }
    // One listed instalment: the address is asked, prefilled with the customer's first one.
    const QList<TMensagemOAuth> enviadas = enviarPorOAuth(*t);
    // Shown keeps the prompts of the whole test, including the one from the failed attempt above,
    // which is why the last entry is the one compared.
    QStringList pedidos;
    for (const auto& d : dialogos->Shown())
        if (d.kind == DialogKind::Input)
            pedidos << d.title + QLatin1Char('|') + d.text + QLatin1Char('|') + d.value;
    EXPECT_EQ(pedidos.last(), QStringLiteral("Enviar Email|Email de destino|a@x.com"));
    ASSERT_EQ(enviadas.size(), 1);
    // The typed address replaces the customer's three stored ones for this send.
    EXPECT_EQ(enviadas[0].RecipientAddress, QStringLiteral("financeiro@acme.com"));
    EXPECT_EQ(enviadas[0].FromAddress, QStringLiteral("cobranca@loja.com.br"));
    EXPECT_EQ(enviadas[0].Subject, QStringLiteral("Seu boleto"));
    ASSERT_EQ(enviadas[0].Anexos.size(), 1);
    // Attachments are handed to the sender as file paths, not as contents.
    EXPECT_TRUE(enviadas[0].Anexos[0].endsWith(QStringLiteral("/032025/ACME.pdf")));
    EXPECT_FALSE(enviado(acme).isNull());
}

TEST_F(BoletoEmailTest, SettingsPerCompanyInTheIniBinaryForm) {
    const int cod = contaSmtp(1);
    auto t = telaNa(cod);
    TBoletoEmail e(*t);
    e.PathSalvar = QStringLiteral("/srv/boletos");
    e.Assunto = QStringLiteral("Boleto");
    e.Mensagem = {QStringLiteral("Olá"), QStringLiteral("Segue")};
    e.MensagemDeposito = {QStringLiteral("PIX")};
    e.Gravar();
    TCustomIniFile& ini = *modulo->dados().Ini;
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("BoletoEmail"), QStringLiteral("PathSalvar_11222333000181"), QString()),
        QStringLiteral("/srv/boletos"));
    // "Olá" becomes 4F6CE1 and "Segue" becomes 5365677565, each followed by 0D0A. The single byte
    // E1 for "á" shows that the text is not stored as UTF-8.
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("BoletoEmail"), QStringLiteral("Mensagem_11222333000181"), QString()),
        QStringLiteral("4F6CE10D0A53656775650D0A"))
        << "Windows-1252, each line ended by CR LF";
    // A second object is used so that the values compared come from the ini file and not from
    // memory.
    TBoletoEmail lido(*t);
    lido.Carregar();
    EXPECT_EQ(lido.PathSalvar, e.PathSalvar);
    EXPECT_EQ(lido.Assunto, e.Assunto);
    EXPECT_EQ(lido.Mensagem, e.Mensagem);
    EXPECT_EQ(lido.MensagemDeposito, e.MensagemDeposito);

    // Separators turn into underscores and leading dots and blanks disappear. A name with nothing
    // left, such as "..", falls back to "boleto".
    const std::pair<const char*, const char*> nomes[] = {
        {"ACME", "ACME"}, {"../x", "_x"}, {"..", "boleto"}, {"a\\b/c", "a_b_c"}, {" .oculto", "oculto"}};
    for (const auto& [nome, seguro] : nomes)
        EXPECT_EQ(TBoletoEmail::NomeSeguro(QString::fromUtf8(nome)), QString::fromUtf8(seguro));
    // Outer blanks are trimmed and one slash is added, but an empty path stays empty instead of
    // turning into the root folder.
    EXPECT_EQ(TBoletoEmail::ComBarraFinal(QStringLiteral(" /srv/b ")), QStringLiteral("/srv/b/"));
    EXPECT_EQ(TBoletoEmail::ComBarraFinal(QString()), QString());
    QStringList l;
    // Splitting an empty text yields one empty element, not an empty list, so a caller can't take
    // the count as a number of addresses.
    EXPECT_EQ(TBoletoEmail::SepararTexto(QString(), QLatin1Char(';'), l), QStringList{QString()});
}

TEST_F(BoletoEmailTest, PrintRebuildsOneTitlePerGroupAndLeavesDepositsAlone) {
    const int cod = contaSmtp(1);
    // The two grouped instalments share the slip number 900 and hold 40% and 60% of it, so their
    // 40.00 and 60.00 must come back as a single title of 100.00.
    const int g1 = boleto(3, 90, 900,
                          {{QStringLiteral("VALOR"), 40.0},
                           {QStringLiteral("BOLETO_AGRUPADO"), true},
                           {QStringLiteral("BOLETO_AGRUPADO_PERCENT"), 0.4}});
    const int g2 = boleto(3, 90, 900,
                          {{QStringLiteral("PARCELA"), 2},
                           {QStringLiteral("VALOR"), 60.0},
                           {QStringLiteral("BOLETO_AGRUPADO"), true},
                           {QStringLiteral("BOLETO_AGRUPADO_PERCENT"), 0.6}});
    // Has no slip yet: preparing the titles must mark it as a bank slip and give it the next
    // number, 901.
    const int novo = parcela(
        {{QStringLiteral("CODCLI"), 3}, {QStringLiteral("CODVENDA"), 91}, {QStringLiteral("VALOR"), 25.0}});
    const int deposito = parcela({{QStringLiteral("CODCLI"), 6},
                                  {QStringLiteral("CODVENDA"), 92},
                                  {QStringLiteral("TIPOPAGTO"), QStringLiteral("DEPÓSITO")}});
    listar({g1, g2, novo, deposito});
    auto t = telaNa(cod);
    // Four listed rows make two titles: the group counts once, the new instalment once, and the
    // deposit not at all.
    ASSERT_EQ(t->CarregarTitulosParaEnvio(), 2) << mensagens();
    QList<double> valores;
    for (int i = 0; i < t->Boleto().ListadeBoletos().Count(); ++i)
        valores << t->Boleto().ListadeBoletos()[i]->ValorDocumento().toDouble();
    // Sorted so that the check doesn't depend on the order in which the titles were built.
    std::sort(valores.begin(), valores.end());
    EXPECT_EQ(valores, (QList<double>{25, 100}));
    EXPECT_TRUE(coluna(novo, "BOLETO_BANCO").toBool());
    EXPECT_EQ(coluna(novo, "NOSSO_NUMERO").toLongLong(), 901);
    EXPECT_TRUE(coluna(deposito, "BOLETO_BANCO").isNull());
    EXPECT_EQ(coluna(deposito, "TIPOPAGTO").toString(), QStringLiteral("DEPÓSITO"));
    EXPECT_EQ(coluna(g2, "NOSSO_NUMERO").toLongLong(), 900);

    // The send date goes to the instalment given only.
    t->AtualizarDataEnvio(g2, QString());
    EXPECT_FALSE(coluna(g2, "DATA_EMAIL_BOLETO").isNull());
    EXPECT_TRUE(coluna(g1, "DATA_EMAIL_BOLETO").isNull());
}

TEST_F(BoletoEmailTest, FormShowsTheSettingsAndTheFirstInstalmentsAddresses) {
    const int cod = contaSmtp(1);
    listar({boleto(3, 80, 721)});
    auto t = telaNa(cod);
    {
        // The settings must be in the ini file before the form is constructed, because the form
        // fills its boxes from there.
        TBoletoEmail e(*t);
        configurar(e);
        e.Gravar();
    }
    TfrmBoletoEmail tela(*t);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Boleto e-mail"));
    EXPECT_EQ(tela.edtEmailAssunto->text(), QStringLiteral("Seu boleto"));
    ASSERT_EQ(tela.ListBoxEmailBoleto->count(), 3);
    // The first address comes preselected.
    EXPECT_EQ(tela.ListBoxEmailBoleto->currentRow(), 0);
    EXPECT_EQ(tela.ListBoxEmailBoleto->item(2)->text(), QStringLiteral("c@x.com"));
    // The picture is taken only on request; a normal run never shows the window.
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS")) {
        tela.show();
        tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QStringLiteral("/boleto_email.png"));
    }
}

// An authorisation of another provider than the first row also sends the slips through OAuth2.
TEST_F(BoletoEmailTest, AnotherProvidersAuthorisationAlsoGoesThroughOAuth) {
    const int cod = contaSmtp(1);
    const int acme = boleto(3, 80, 721);
    listar({acme});
    TCustomIniFile& ini = *modulo->dados().Ini;
    // Only this provider's token is written here, so the check shows that sending doesn't depend
    // on the "GoogleToken" entry used in the other token test.
    WriteProtectedString(ini, QStringLiteral("BoletoEmail"), QStringLiteral("MicrosoftToken"),
                         QStringLiteral("M.renovacao"));
    auto t = telaNa(cod);
    const QList<TMensagemOAuth> enviadas = enviarPorOAuth(*t);
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].RecipientAddress, QStringLiteral("financeiro@acme.com"));
    EXPECT_FALSE(enviado(acme).isNull());
}

} // namespace
} // namespace talvex::test
