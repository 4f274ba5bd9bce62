// The bank-slip screen on an account of Banco do Brasil's API: transmission and query against the loopback
// bank, the posting of each answer, the answer files, and slips sent by WhatsApp through the loopback
// gateway.
#include "app/whatsapp_boleto.h"
#include "banco_simulador.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "cobranca_fixture.h"
#include "comm/frm_whatsapp_envio.h"
#include "comm/whatsapp_envio.h"
#include "finance/frm_boleto.h"
#include "finance/segredo_conta.h"
#include "gateway_simulado.h"
#include "rotas_bancobrasil_banrisul_safra.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace talvex::test {
namespace {

// The key under which SetUp replaces the bank's service addresses and TearDown puts them back, so
// both must use the same text.
const QString kEscritor = QStringLiteral("TBoletoW_BancoBrasil_API");
// Seven digits, stored as the account's CODIGO_CEDENTE and placed inside the bank numbers of the
// simulated list answers. Changing it in one place only would leave those numbers naming no
// instalment.
const QString kConvenio = QStringLiteral("1234567");

// Fixture for an account that talks to the bank's API. The tests include titles on a
// TCobrancaBancaria, queue answers in the loopback simulator, run one operation, then check the
// database columns, the grid, the dialog messages and the files of privado/retornos.
class CobrancaApiTest : public CobrancaTest {
protected:
    void SetUp() override {
        CobrancaTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        pki = makeTestPki(dir.path());
        sim = std::make_unique<BancoSimulador>(pki);
        // The service entry is read before it is replaced, because the table is shared by the
        // whole process and TearDown needs the former addresses.
        antes = bankslip::ws::ServicoDoBanco(kEscritor);
        bankslip::ws::ServicoBanco s = antes;
        // All three entries of both address lists go to the simulator, so whichever entry the code
        // under test picks, no request leaves the machine.
        for (int i = 0; i < 3; ++i)
            s.api[i] = s.token[i] = sim->url(QString());
        bankslip::ws::DefinirServicoBanco(kEscritor, s);
        // The simulator is given the same credentials that are stored on the account just below.
        // The two must stay equal, or the token request and the calls after it would not match
        // what the simulator expects.
        simularBancoBrasil(*sim, "cliente-bb", "segredo-bb-9911", "chave-app-7733");
        // CLIENT_SECRET and KEY_USER pass through ProtegerSegredoConta with their own field name,
        // while CLIENT_ID and SCOPE are stored as plain text. The last field, 1, is the number of
        // days between the bank's credit date and the payment date written on the instalment.
        cod = contaBoleto(
            QStringLiteral("001"), QStringLiteral("36 - cobBancoDoBrasilAPI"),
            {{QStringLiteral("CODIGO_CEDENTE"), kConvenio},
             {QStringLiteral("CARTEIRA"), QStringLiteral("17")},
             {QStringLiteral("VARIACAO"), QStringLiteral("19")},
             {QStringLiteral("CLIENT_ID"), QStringLiteral("cliente-bb")},
             {QStringLiteral("CLIENT_SECRET"),
              finance::ProtegerSegredoConta(QStringLiteral("segredo-bb-9911"),
                                            QStringLiteral("CLIENT_SECRET"))},
             {QStringLiteral("KEY_USER"),
              finance::ProtegerSegredoConta(QStringLiteral("chave-app-7733"), QStringLiteral("KEY_USER"))},
             {QStringLiteral("SCOPE"), QStringLiteral("cobrancas.boletos-requisicao")},
             {QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO"), 1}});
    }
    // The addresses are restored before the base class cleans up, so tests that run later in the
    // same process find the service entry as it was.
    void TearDown() override {
        bankslip::ws::DefinirServicoBanco(kEscritor, antes);
        CobrancaTest::TearDown();
    }

    // The screen's data on the account, its transport pointed at the simulation's authority.
    std::unique_ptr<TCobrancaBancaria> telaApi(int timeoutMs = 5000) {
        auto t = tela();
        t->Usuario = QStringLiteral("operador");
        t->PastaRetornosAPI = dir.filePath(QStringLiteral("privado/retornos"));
        const QString ca = pki.caFile;
        // The hook outlives this function, so it captures the CA path and the time-out by value.
        // It must be set before the first transmission or query, since it is where the HTTPS
        // client learns to accept the simulator's certificate.
        t->OnAntesEnviarAPI = [ca, timeoutMs](TRUVeBoleto& b) {
            b.Configuracoes().WebService.ArquivoCA = ca;
            b.Configuracoes().WebService.UseCertificateHTTP = false;
            b.Configuracoes().WebService.TimeOut = timeoutMs;
        };
        // EXPECT is used because the function returns a value, and gtest's ASSERT macros only
        // compile in functions returning void. A failed selection is therefore reported, but the
        // test goes on with the object.
        EXPECT_TRUE(t->SelecionarConta(cod)) << mensagens();
        return t;
    }
    // Instalments of sale 10 listed and included as titles of the account.
    QList<int> incluir(TCobrancaBancaria& t, int quantas) {
        // Returns the instalment ids in the order of the titles, so ids[i] belongs to
        // ListadeBoletos()[i]. The tests rely on this to pair the answers they queue with database
        // rows. Instalments are numbered from 1, so quantas = 3 gives 1, 2 and 3 of sale 10.
        QList<int> ids;
        for (int i = 0; i < quantas; ++i)
            ids << parcela({{QStringLiteral("CODVENDA"), 10}, {QStringLiteral("PARCELA"), i + 1}});
        listar(ids);
        // The kind is set before the titles are included. Tests that need another kind change it
        // afterwards, on titles already in the list.
        t.TipoRemessa = 1;
        EXPECT_TRUE(t.IncluirTitulos(ids)) << mensagens();
        EXPECT_EQ(t.Boleto().ListadeBoletos().Count(), quantas);
        return ids;
    }
    // The bank's registration answer of a title.
    std::string registrado(TCobrancaBancaria& t, int i, const QString& numero = QString()) {
        // The title must already be in the list, because its bank number is computed by the same
        // bank class that transmission uses. Passing numero overrides that and builds an answer
        // about some other slip.
        TRUVeTitulo* ti = t.Boleto().ListadeBoletos()[i];
        const QString n = numero.isEmpty() ? t.Boleto().Banco()->MontarCampoNossoNumero(ti) : numero;
        // The index fills the end of the field and the rest is padded with 7, so each title gets a
        // different line: i = 2 gives 0019000009, then thirty-three 7s, then 2.
        const QString linha = QStringLiteral("0019000009%1").arg(i, 34, 10, QLatin1Char('7'));
        // The two-argument arg call replaces %1 and %2 in one pass, and the following arg(i) then
        // fills each %3. For i = 2 the pix id becomes TX2, which the transmission test reads back
        // from PIX_TXID.
        return QStringLiteral(R"({"numero":"%1","numeroCarteira":17,"numeroVariacaoCarteira":19,)"
                              R"("codigoCliente":"000123","linhaDigitavel":"%2",)"
                              R"("codigoBarraNumerico":"0019814800000015050000000123456700000000011%3",)"
                              R"("numeroContratoCobranca":"1999","urlImagemBoleto":"https://bb/img",)"
                              R"("qrCode":{"url":"pix.bb/qr","txId":"TX%3","emv":"000201%3"}})")
            .arg(n, linha)
            .arg(i)
            .toStdString();
    }
    // Status 201 with the given body, the form in which a registration is accepted here.
    static BancoResposta ok(const std::string& corpo) {
        BancoResposta r;
        r.status = 201;
        r.body = corpo;
        return r;
    }
    // A refusal the bank explains: status 400 with a list of errors. The code and the message are
    // what the tests expect to find in the grid after "Rejeitado: ".
    static BancoResposta rejeicao() {
        BancoResposta r;
        r.status = 400;
        r.body = R"({"erros":[{"codigo":"4874915","versao":"1","mensagem":"Nosso número já incluído",)"
                 R"("ocorrencia":"ABC"}]})";
        return r;
    }
    // Counts the rows of the current-account table, one for each payment posted. A test that
    // expects an exact number must start from an empty table.
    int lancamentos() { return modulo->ler(QStringLiteral(R"(select count(*) from "ITEMCC")")).toInt(); }
    // QDir gives an empty list for a folder that does not exist, so an empty result covers both
    // "nothing written" and "folder never created". The names come sorted.
    QStringList arquivosRetorno() {
        return QDir(dir.filePath(QStringLiteral("privado/retornos"))).entryList(QDir::Files, QDir::Name);
    }
    // The file is opened without the Text flag, so the CR LF line ends stay visible to the checks.
    // A file that cannot be opened gives an empty string, on which a check that some text is
    // absent would pass by itself; pair such checks with one that expects text.
    QString lerArquivo(const QString& nome) {
        QFile f(QDir(dir.filePath(QStringLiteral("privado/retornos"))).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Counts only the slip requests. Those made to other paths, such as the one for the access
    // token, are left out.
    size_t pedidosCobranca() { return sim->requisicoes("/cobrancas/v2/boletos").size(); }

    // Members are destroyed in reverse order, so the temporary folder outlives the simulator that
    // was built on the certificates inside it.
    QTemporaryDir dir;
    TestPki pki;
    // A pointer, because the simulator can only be built once SetUp has created the certificates.
    std::unique_ptr<BancoSimulador> sim;
    bankslip::ws::ServicoBanco antes;
    int cod = 0;
};

TEST_F(CobrancaApiTest, KindsTheApiHasNoRequestForOnlyWarn) {
    for (int tipo : {5, 6}) {
        SCOPED_TRACE(tipo);
        // The dialog log keeps growing across iterations. Remembering its size lets each pass look
        // only at its own messages; otherwise the second kind would also count the warning of the
        // first.
        const int desde = int(dialogos->Messages().size());
        auto t = telaApi();
        incluir(*t, 1);
        // Cleared after the titles are included, so the zero requests checked below concern
        // RegistrarBoletosAPI alone.
        sim->reiniciar();
        // The titles were included as kind 1 and only now change to 5 or 6. The refusal has to
        // come from transmission itself, with a non-empty list.
        t->TipoRemessa = tipo;
        EXPECT_FALSE(t->RegistrarBoletosAPI());
        EXPECT_EQ(dialogos->Messages().mid(desde).filter(QStringLiteral("Não se aplica quando API")).size(),
                  1)
            << mensagens();
        EXPECT_EQ(pedidosCobranca(), 0u);
        EXPECT_TRUE(arquivosRetorno().isEmpty());
    }
}

TEST_F(CobrancaApiTest, TransmissionPostsOnlyRegisteredTitlesAndPrintListsThem) {
    auto t = telaApi();
    const QList<int> ids = incluir(*t, 3);
    // Answers queued on one path are handed out in order, one per request, and titles are sent in
    // list order. The rejection thus falls on the middle title, which also shows that a refusal
    // does not stop the ones after it.
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), ok(registrado(*t, 0)));
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), rejeicao());
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), ok(registrado(*t, 2)));
    int passos = 0;
    t->OnProgresso = [&](int, int) { ++passos; };
    ASSERT_TRUE(t->RegistrarBoletosAPI()) << mensagens();
    // At least one step per title, the rejected one included. The exact number is left open, so
    // extra progress steps do not break the test.
    EXPECT_GE(passos, 3);

    // Registered: line, state and the bank's pix data; the rejected one untouched.
    for (int i : {0, 2}) {
        EXPECT_EQ(coluna(ids[i], "TIPO_OCORRENCIA").toString(), QStringLiteral("02 – Entrada confirmada"));
        EXPECT_FALSE(coluna(ids[i], "LINHA_DIGITAVEL").toString().isEmpty());
        EXPECT_EQ(coluna(ids[i], "PIX_TXID").toString(), QStringLiteral("TX%1").arg(i));
        EXPECT_EQ(coluna(ids[i], "OPERADOR").toString(), QStringLiteral("operador"));
    }
    // The rejected title keeps null columns, not empty text. Printing selects by the confirmed
    // state, so anything written here could let an unregistered slip through.
    EXPECT_TRUE(coluna(ids[1], "TIPO_OCORRENCIA").isNull());
    EXPECT_TRUE(coluna(ids[1], "LINHA_DIGITAVEL").isNull());
    EXPECT_TRUE(coluna(ids[1], "OPERADOR").isNull());
    EXPECT_EQ(t->UltimoAPI.Registrados, 2);
    EXPECT_EQ(t->UltimoAPI.Rejeitados, 1);
    // A comma-separated list of the registered bank numbers. Splitting an empty string gives one
    // element in Qt, so a size of 2 really means two numbers.
    EXPECT_EQ(t->FNossoNumeroCorrespondente.split(u',').size(), 2);
    // Column 6 of the grid holds the outcome of the title. For a refusal it is built as the code,
    // " - " and the bank's message.
    EXPECT_TRUE(t->Grade[1][6].startsWith(QStringLiteral("Rejeitado: 4874915 - Nosso número já incluído")))
        << t->Grade[1][6].toStdString();
    EXPECT_EQ(t->Grade[0][0], QStringLiteral("1"));
    EXPECT_NE(mensagens().find("2 registrado(s), 1 rejeitado(s), 0 sem resposta"), std::string::npos)
        << mensagens();

    // One file: three answers, one rejection, two registered titles; no secret in it; owner only.
    const QStringList arquivos = arquivosRetorno();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}(\.\d\d){5}\.\d{3}-RetornoRegistro\.txt$)"))
                    .match(arquivos[0])
                    .hasMatch())
        << arquivos[0].toStdString();
    const QString texto = lerArquivo(arquivos[0]);
    // Each answer leaves one HTTP_Result, whether it was accepted or refused, while TITULO_RETORNO
    // appears only for registered titles. Three requests with one refusal give 3, 1 and 2.
    EXPECT_EQ(texto.count(QStringLiteral("HTTP_Result=")), 3);
    EXPECT_EQ(texto.count(QStringLiteral("[Rejeicao")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("TITULO_RETORNO\r\n")), 2);
    // The first two texts are the values SetUp stored on the account. The file keeps the exchange
    // with the bank, so this loop has to follow if those values change.
    for (const char* segredo : {"segredo-bb-9911", "chave-app-7733", "tok-bb"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(segredo))) << segredo;
    const QString pasta = dir.filePath(QStringLiteral("privado/retornos"));
    // In QFileDevice's permission bits 0x0070 is the group and 0x0007 is everyone else. A zero
    // result means that neither has read, write or execute on the folder.
    EXPECT_EQ(QFileInfo(pasta).permissions() & 0x0077, 0);
    // On Unix, Qt reports the rights of the file's owner and also those of the current user. For a
    // file just written by this process both sets appear, so both must be in the expected value.
    EXPECT_EQ(QFileInfo(QDir(pasta).filePath(arquivos[0])).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);

    // Printing right after: exactly the two registered slips.
    listar(ids);
    // Returns the number of titles loaded. The rejected instalment was listed too, so the 2 comes
    // from the filter on the recorded state and not from the listing.
    EXPECT_EQ(t->CarregarTitulosParaEnvio(), 2);
    QStringList docs;
    // The document number of these titles is the instalment's id as text, which is why it can be
    // compared with ids. Sorting removes any dependence on the loading order.
    for (int i = 0; i < t->Boleto().ListadeBoletos().Count(); ++i)
        docs << t->Boleto().ListadeBoletos()[i]->NumeroDocumento;
    docs.sort();
    EXPECT_EQ(docs, (QStringList{QString::number(ids[0]), QString::number(ids[2])}));
}

// Goes through the same two-title exchange by way of the widgets, checking that the grid, the
// captions and the progress bar show what the data object did.
TEST_F(CobrancaApiTest, ScreenTransmitsAndShowsTheRejection) {
    const QList<int> ids = {parcela({{QStringLiteral("CODVENDA"), 10}, {QStringLiteral("PARCELA"), 1}}),
                            parcela({{QStringLiteral("CODVENDA"), 10}, {QStringLiteral("PARCELA"), 2}})};
    listar(ids);
    TfrmBoleto tela(talvex::test::cobrancaDoModulo(&modulo->dados()), familiaBoleto(), ids);
    tela.Dados->PastaRetornosAPI = dir.filePath(QStringLiteral("privado/retornos"));
    const QString ca = pki.caFile;
    tela.Dados->OnAntesEnviarAPI = [ca](TRUVeBoleto& b) {
        b.Configuracoes().WebService.ArquivoCA = ca;
        b.Configuracoes().WebService.UseCertificateHTTP = false;
    };
    // The account is found by its code, not by position, so other accounts in the list do not
    // matter. setCurrentIndex does not emit QComboBox's activated signal, so the handler that
    // loads the account is called directly.
    tela.DBLookupComboBoxTitular->setCurrentIndex(tela.DBLookupComboBoxTitular->findData(cod));
    tela.DBLookupComboBoxTitularClick();
    // These captions appear because an API account was chosen: the buttons send and query online.
    // The check has to come after the account handler.
    EXPECT_EQ(tela.BitBtnRemessa->text(), QStringLiteral("&Transmitir"));
    EXPECT_EQ(tela.BitBtnRetorno->text(), QStringLiteral("&Consultar"));
    // The kind is chosen before the titles are included, the same order as in incluir.
    tela.ComboBoxTipoRemessa->setCurrentIndex(1);
    tela.BitBtnIncluirBoletos->click();
    ASSERT_EQ(tela.Dados->Boleto().ListadeBoletos().Count(), 2) << mensagens();
    // The queued answer needs the bank number of title 0, so it can only be built after the
    // include button has filled the list.
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), ok(registrado(*tela.Dados, 0)));
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), rejeicao());
    tela.BitBtnRemessa->click();
    ASSERT_EQ(tela.StringGridBoletos->rowCount(), 2) << mensagens();
    EXPECT_EQ(tela.StringGridBoletos->item(0, 6)->text(), QStringLiteral("Registrado"));
    EXPECT_EQ(tela.StringGridBoletos->item(1, 3)->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(tela.StringGridBoletos->item(1, 6)->text().startsWith(QStringLiteral("Rejeitado: 4874915")));
    // The bar counts titles processed, not titles registered: it ends at 2 although one was
    // refused.
    EXPECT_EQ(tela.ProgressBar1->value(), 2);
    EXPECT_EQ(coluna(ids[0], "TIPO_OCORRENCIA").toString(), QStringLiteral("02 – Entrada confirmada"));
    EXPECT_TRUE(coluna(ids[1], "TIPO_OCORRENCIA").isNull());
    // Optional pictures: the variable holds an existing folder, and without it the block is
    // skipped and nothing is checked differently.
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS")) {
        tela.resize(1200, 700);
        tela.show();
        tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QStringLiteral("/cobranca_api.png"));
    }
}

// Answers that confirm nothing must leave the instalment as it was. They fall in two groups: an
// answer that came but cannot be accepted counts as rejected, while a time-out or an empty 502
// counts as unanswered, because the bank may have registered the slip and sending again could
// duplicate it.
TEST_F(CobrancaApiTest, HostileAnswersRegisterNothing) {
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        bool outroNumero;
        const char* grade; // what the grid row says
        bool semResposta;  // the outcome at the bank is unknown
    };
    BancoResposta html;
    html.contentType = "text/html";
    html.body = "<html><body>Servico indisponivel</body></html>";
    BancoResposta truncado;
    truncado.body = R"({"numero":"000123456700000)";
    BancoResposta lento;
    // Longer than the 1000 ms time-out given to telaApi in the loop: the client gives up at about
    // 1 s, while the answer would come at 2.5 s. The two numbers have to keep that order.
    lento.atrasoMs = 2500;
    lento.body = "{}";
    const Caso casos[] = {
        {"html", html, false, "Rejeitado", false},
        {"truncated json", truncado, false, "Rejeitado", false},
        {"time-out after sending", lento, false, "sem resposta do banco: consulte antes de reenviar", true},
        {"gateway error without body",
         {502, "application/json", ""},
         false,
         "sem resposta do banco: consulte antes de reenviar",
         true},
        {"another nosso numero", {}, true, "Rejeitado", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int desde = int(dialogos->Messages().size());
        modulo->trabalho().Commit(); // the screen's reading transaction ends before the table is emptied
        // TRUNCATE takes an exclusive lock in PostgreSQL and would wait for any transaction that
        // has read the table, hence the commit on the other connection first.
        s_db->exec(QStringLiteral(R"(TRUNCATE "VCTOVENDA")"));
        auto t = telaApi(1000);
        const QList<int> ids = incluir(*t, 1);
        // The simulator starts afresh in each case, so an answer left unused by the previous one
        // cannot reach this title. The bank's routes are then registered again before the case's
        // own answer is queued.
        sim->reiniciar();
        simularBancoBrasil(*sim, "cliente-bb", "segredo-bb-9911", "chave-app-7733");
        // For the last case the answer is complete and valid in form, but carries the number of a
        // different slip. Accepting it would write one slip's line on another's instalment.
        sim->responder(QStringLiteral("/cobrancas/v2/boletos"),
                       c.outroNumero ? ok(registrado(*t, 0, QStringLiteral("00012345670000099999")))
                                     : c.resposta);
        // True means that the transmission ran to its end, not that a title was accepted. The
        // outcome of each title is in the grid and in UltimoAPI.
        ASSERT_TRUE(t->RegistrarBoletosAPI()) << mensagens();
        EXPECT_TRUE(coluna(ids[0], "LINHA_DIGITAVEL").isNull());
        EXPECT_TRUE(coluna(ids[0], "TIPO_OCORRENCIA").isNull());
        // Either null or false is accepted, as both say that no answer was read for the
        // instalment.
        EXPECT_TRUE(coluna(ids[0], "LEITURA_RETORNO").isNull() ||
                    !coluna(ids[0], "LEITURA_RETORNO").toBool());
        EXPECT_TRUE(t->FNossoNumeroCorrespondente.isEmpty());
        ASSERT_EQ(t->Grade.size(), 1);
        EXPECT_TRUE(t->Grade[0][6].startsWith(QString::fromUtf8(c.grade))) << t->Grade[0][6].toStdString();
        EXPECT_EQ(t->UltimoAPI.Registrados, 0);
        // Each case ends in exactly one of the two counters. They are kept apart because a refused
        // title may be corrected and sent again, while an unanswered one must be queried first.
        EXPECT_EQ(t->UltimoAPI.SemResposta, c.semResposta ? 1 : 0);
        EXPECT_EQ(t->UltimoAPI.Rejeitados, c.semResposta ? 0 : 1);
        const std::string novas = dialogos->Messages().mid(desde).join(u'|').toStdString();
        EXPECT_NE(novas.find(c.semResposta ? "0 registrado(s), 0 rejeitado(s), 1 sem resposta"
                                           : "0 registrado(s), 1 rejeitado(s), 0 sem resposta"),
                  std::string::npos)
            << novas;
    }
}

// Calls AtualizarParcelaAPI directly with a hand-built answer, with no request to the bank. Each
// case starts from one instalment and states how it must look after the same answer has been
// applied twice.
TEST_F(CobrancaApiTest, EachAnswerPostedOnceToTheInstalmentItNames) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeBoletoTituloRet&)> resposta;
        double jaPago;
        bool outraConta;
        const char* ocorrencia; // null: left as it was
        double valorPago;
        int lancamentos;
        const char* coluna7;
    };
    // The fillers build on each other: linha gives the slip's line and pix text, pago adds a
    // payment to it, and baixado wraps either of them with a write-off date and time.
    const auto linha = [](TRUVeBoletoTituloRet& T) {
        T.LinhaDig = QStringLiteral("00190000090123456700000000117814800000010000");
        T.ValorDocumento = Currency(100);
        T.EMV = QStringLiteral("000201novo");
    };
    const auto pago = [linha](TRUVeBoletoTituloRet& T) {
        linha(T);
        T.ValorPago = Currency(100);
        // With 100 paid and a fee of 1.5, the instalment and the current account both receive
        // 98.5, while the grid still shows the gross 100,00.
        T.ValorDespesaCobranca = Currency(1.5);
        T.DataCredito = QDate(2026, 3, 12);
    };
    // The parameter is the filler being wrapped and hides the fixture's member of the same name.
    // It is captured by value, since the returned function is stored in the table and called
    // later.
    const auto baixado = [](std::function<void(TRUVeBoletoTituloRet&)> antes) {
        return [antes](TRUVeBoletoTituloRet& T) {
            antes(T);
            T.DataBaixa = QDate(2026, 3, 12);
            T.HoraBaixa = QStringLiteral("10:15");
        };
    };
    // Payment decides the state before write-off does: a payment with a write-off date is still a
    // settlement, and only a write-off without payment becomes "09 – Baixa". In the last two cases
    // the grid shows the 100,00 of the answer although nothing is posted from it.
    const Caso casos[] = {
        {"line without payment", linha, 0, false, "02 – Entrada confirmada", 0, 0, ""},
        {"paid less the fee", pago, 0, false, "06 – Liquidação", 98.5, 1, "100,00"},
        {"paid with a write-off time", baixado(pago), 0, false, "06 – Liquidação", 98.5, 1, "100,00"},
        {"written off without payment", baixado(linha), 0, false, "09 – Baixa 12/03/2026 00:00:00 10:15", 0,
         0, ""},
        {"already paid keeps its payment", pago, 50, false, nullptr, 50, 0, "100,00"},
        {"instalment of another account", pago, 0, true, nullptr, 0, 0, "100,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        modulo->trabalho().Commit(); // the screen's reading transaction ends before the table is emptied
        s_db->exec(QStringLiteral(R"(TRUNCATE "VCTOVENDA")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMCC")"));
        // NUM_CONTA decides whether the answer may touch the instalment. With 55555 the document
        // number D-77 still matches but the account does not, so the update must be refused. An
        // amount above zero in VALORPAGO marks the instalment as already paid.
        const int id = parcela(
            {{QStringLiteral("CODVENDA"), 10},
             {QStringLiteral("NUMERO_DOC"), QStringLiteral("D-77")},
             {QStringLiteral("NUM_BANCO"), QStringLiteral("001")},
             {QStringLiteral("NUM_CONTA"), c.outraConta ? QStringLiteral("55555") : QStringLiteral("98765")},
             {QStringLiteral("BOLETO_BANCO"), true},
             {QStringLiteral("NOSSO_NUMERO"), 41},
             {QStringLiteral("VALORPAGO"), c.jaPago}});
        listar({id});
        auto t = telaApi();
        TRUVeBoletoTituloRet T;
        T.NumeroDocumento = QStringLiteral("D-77");
        c.resposta(T);
        // Read twice: the second reading posts no second payment.
        for (int vez = 0; vez < 2; ++vez) {
            // The result says whether the instalment was found on this account, not whether money
            // was posted: it is also true for the second reading and for an instalment already
            // paid. The commit makes the second pass read what the first one stored.
            EXPECT_EQ(t->AtualizarParcelaAPI(T, 0, false), !c.outraConta);
            modulo->trabalho().Commit();
        }
        // A null column reads as an empty string, so the cases whose state is left alone compare
        // with "".
        EXPECT_EQ(coluna(id, "TIPO_OCORRENCIA").toString(),
                  QString::fromUtf8(c.ocorrencia ? c.ocorrencia : ""));
        EXPECT_DOUBLE_EQ(coluna(id, "VALORPAGO").toDouble(), c.valorPago);
        EXPECT_EQ(lancamentos(), c.lancamentos);
        EXPECT_EQ(t->Grade[0][7], QString::fromUtf8(c.coluna7));
        if (c.outraConta) {
            EXPECT_TRUE(coluna(id, "LINHA_DIGITAVEL").isNull());
            continue;
        }
        // Also holds for the instalment that was already paid: the line and the pix text are
        // refreshed, and only the payment is kept as it was.
        EXPECT_EQ(coluna(id, "LINHA_DIGITAVEL").toString(), T.LinhaDig);
        EXPECT_EQ(coluna(id, "PIX_EMV").toString(), QStringLiteral("000201novo"));
        if (c.lancamentos == 1) {
            EXPECT_DOUBLE_EQ(modulo->ler(QStringLiteral(R"(select "VALOR" from "ITEMCC")")).toDouble(), 98.5);
            // Credited a day after the bank's credit date, the account's days.
            EXPECT_EQ(coluna(id, "DATAPAGTO").toDateTime().date(), QDate(2026, 3, 13));
            EXPECT_EQ(coluna(id, "NP").toInt(), 1);
            EXPECT_DOUBLE_EQ(coluna(id, "VALOR_DESPESA_COBRANCA").toDouble(), 1.5);
        }
    }
}

// One slip can cover several instalments that share a bank number. A single answer must then reach
// all of them, each with its own part of the payment and its own posting.
TEST_F(CobrancaApiTest, GroupedSlipCreditsEachInstalmentItsShare) {
    QList<int> ids;
    // The trailing underscore keeps the binding from hiding the parcela helper called in the loop.
    // The shares are fractions that add up to 1, and each VALOR is the slip's 100 times its share.
    for (const auto& [parcela_, percentual] : {std::pair{1, 0.6}, std::pair{2, 0.4}})
        ids << parcela({{QStringLiteral("CODVENDA"), 10},
                        {QStringLiteral("PARCELA"), parcela_},
                        {QStringLiteral("VALOR"), 100.0 * percentual},
                        {QStringLiteral("NUM_BANCO"), QStringLiteral("001")},
                        {QStringLiteral("NUM_CONTA"), QStringLiteral("98765")},
                        {QStringLiteral("BOLETO_BANCO"), true},
                        {QStringLiteral("BOLETO_AGRUPADO"), true},
                        {QStringLiteral("BOLETO_AGRUPADO_PERCENT"), percentual},
                        {QStringLiteral("NOSSO_NUMERO"), 41}});
    auto t = telaApi();
    TRUVeBoletoTituloRet T;
    // The answer is matched by bank number here, not by document number as in the test before.
    // Both instalments hold 41, so one call updates the two.
    T.NossoNumeroCorrespondente = QStringLiteral("41");
    T.ValorDocumento = Currency(100);
    T.ValorPago = Currency(100);
    T.ValorDespesaCobranca = Currency(2);
    T.DataCredito = QDate(2026, 3, 12);
    ASSERT_TRUE(t->AtualizarParcelaAPI(T, 0, false));
    modulo->trabalho().Commit();
    // 60 % and 40 % of the payment, each less half the fee; the group's value stays on each instalment.
    EXPECT_DOUBLE_EQ(coluna(ids[0], "VALORPAGO").toDouble(), 59.0);
    EXPECT_DOUBLE_EQ(coluna(ids[1], "VALORPAGO").toDouble(), 39.0);
    EXPECT_DOUBLE_EQ(coluna(ids[0], "VALOR").toDouble(), 60.0);
    // Rounding and ordering inside the query make the result independent of float noise and of the
    // posting order. It also shows two separate rows and not a single one of 98.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(
                      R"(select string_agg(round("VALOR", 2)::text, ',' order by "VALOR") from "ITEMCC")"))
                  .toString(),
              QStringLiteral("39.00,59.00"));
}

// A list query keeps asking while the bank says there is more. Two pages with one paid title each
// must give two requests, two postings and a single answer file.
TEST_F(CobrancaApiTest, ListQueryFollowsEveryPageIntoOneFile) {
    const int a = parcela({{QStringLiteral("CODVENDA"), 10},
                           {QStringLiteral("NUM_BANCO"), QStringLiteral("001")},
                           {QStringLiteral("NUM_CONTA"), QStringLiteral("98765")},
                           {QStringLiteral("BOLETO_BANCO"), true},
                           {QStringLiteral("NOSSO_NUMERO"), 11}});
    const int b = parcela({{QStringLiteral("CODVENDA"), 11},
                           {QStringLiteral("NUM_BANCO"), QStringLiteral("001")},
                           {QStringLiteral("NUM_CONTA"), QStringLiteral("98765")},
                           {QStringLiteral("BOLETO_BANCO"), true},
                           {QStringLiteral("NOSSO_NUMERO"), 12}});
    auto t = telaApi();
    // Builds a page with one paid title. Its bank number is 000, the seven digits of kConvenio and
    // the instalment's number padded to ten: 11 gives 00012345670000000011, which leads back to
    // NOSSO_NUMERO 11.
    const auto pagina = [](const char* continua, int proximo, int nosso, const char* pago) {
        BancoResposta r;
        r.body = QStringLiteral(R"({"indicadorContinuidade":"%1","proximoIndice":%2,"boletos":[)"
                                R"({"numeroBoletoBB":"000%3%4","dataVencimento":"10.03.2026",)"
                                R"("valorOriginal":100.00,"valorPago":%5,"dataCredito":"12.03.2026",)"
                                R"("codigoEstadoTituloCobranca":6,"estadoTituloCobranca":"Liquidado",)"
                                R"("carteiraConvenio":17,"variacaoCarteiraConvenio":19}]})")
                     .arg(QString::fromLatin1(continua))
                     .arg(proximo)
                     .arg(kConvenio)
                     .arg(nosso, 10, 10, QLatin1Char('0'))
                     .arg(QString::fromLatin1(pago))
                     .toStdString();
        return r;
    };
    // "S" with index 300 announces another page and "N" ends the list. If the query ignored the
    // index, it would still get the second queued answer, which is why the request's own text is
    // checked for indice=300 further down.
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), pagina("S", 300, 11, "100.00"));
    sim->responder(QStringLiteral("/cobrancas/v2/boletos"), pagina("N", 0, 12, "100.00"));
    TCobrancaBancaria::TFiltroConsultaAPI f;
    f.Situacao = 2;
    f.DataInicio = QStringLiteral("01/03/2026");
    f.DataFinal = QStringLiteral("31/03/2026");
    ASSERT_TRUE(t->ConsultarBoletosAPI(f)) << mensagens();
    EXPECT_EQ(pedidosCobranca(), 2u);
    EXPECT_EQ(t->UltimoAPI.Paginas, 2);
    const auto pedidos = sim->requisicoes("/cobrancas/v2/boletos");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_NE(pedidos[1].query.find("indice=300"), std::string::npos) << pedidos[1].query;
    for (int id : {a, b}) {
        EXPECT_DOUBLE_EQ(coluna(id, "VALORPAGO").toDouble(), 100.0);
        // The reason column joins the state code and its text from the answer.
        EXPECT_EQ(coluna(id, "MOTIVO_OCORRENCIA").toString(), QStringLiteral("6 - Liquidado"));
    }
    EXPECT_EQ(lancamentos(), 2);
    const QStringList arquivos = arquivosRetorno();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(arquivos[0].endsWith(QStringLiteral("-RetornoConsulta.txt")));
    const QString texto = lerArquivo(arquivos[0]);
    // The title index runs on across pages, 000 from the first and 001 from the second, so entries
    // in the joined file do not repeat an index.
    EXPECT_TRUE(texto.contains(QStringLiteral("[Boletos Index            = 000]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[Boletos Index            = 001]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("indicadorContinuidade=-1")));
    // This list is filled by registration. A query leaves it empty even when it posts payments.
    EXPECT_TRUE(t->FNossoNumeroCorrespondente.isEmpty());

    // A date that is not one stops the query before anything is asked.
    sim->reiniciar();
    // There is no month 13. The count below takes in requests to every path, so not even an access
    // token may be asked for before the dates are checked.
    f.DataFinal = QStringLiteral("31/13/2026");
    EXPECT_FALSE(t->ConsultarBoletosAPI(f));
    EXPECT_EQ(sim->requisicoes().size(), 0u);
}

// An answer is checked as a whole before anything from it is posted. The valid title comes first
// on purpose: posting title by title would already have credited it when the second one is
// refused.
TEST_F(CobrancaApiTest, AnswerWithABadValueIsRefusedWholeAndPostsNothing) {
    struct Caso {
        const char* nome;
        const char* pagoSegundo; // the second title's paid value; the first is a plain payment
    };
    const Caso casos[] = {{"negative paid value", "-5.00"},
                          {"paid value past the columns", "500000000000000.00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        modulo->trabalho().Commit(); // the screen's reading transaction ends before the tables are emptied
        s_db->exec(QStringLiteral(R"(TRUNCATE "VCTOVENDA")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMCC")"));
        QList<int> ids;
        // The same number serves as sale and as bank number, so the titles 11 and 12 of the answer
        // each find one instalment.
        for (int nosso : {11, 12})
            ids << parcela({{QStringLiteral("CODVENDA"), nosso},
                            {QStringLiteral("NUM_BANCO"), QStringLiteral("001")},
                            {QStringLiteral("NUM_CONTA"), QStringLiteral("98765")},
                            {QStringLiteral("BOLETO_BANCO"), true},
                            {QStringLiteral("NOSSO_NUMERO"), nosso}});
        auto t = telaApi();
        const auto boleto = [](int nosso, const char* pago) {
            return QStringLiteral(R"({"numeroBoletoBB":"000%1%2","dataVencimento":"10.03.2026",)"
                                  R"("valorOriginal":100.00,"valorPago":%3,"dataCredito":"12.03.2026",)"
                                  R"("codigoEstadoTituloCobranca":6,"estadoTituloCobranca":"Liquidado",)"
                                  R"("carteiraConvenio":17,"variacaoCarteiraConvenio":19})")
                .arg(kConvenio)
                .arg(nosso, 10, 10, QLatin1Char('0'))
                .arg(QString::fromLatin1(pago));
        };
        sim->reiniciar();
        simularBancoBrasil(*sim, "cliente-bb", "segredo-bb-9911", "chave-app-7733");
        BancoResposta r;
        // Both titles go in a single final page, so the refusal has to cover everything that came
        // in the same answer.
        r.body = (QStringLiteral(R"({"indicadorContinuidade":"N","proximoIndice":0,"boletos":[)") +
                  boleto(11, "100.00") + QLatin1Char(',') + boleto(12, c.pagoSegundo) + QStringLiteral("]}"))
                     .toStdString();
        sim->responder(QStringLiteral("/cobrancas/v2/boletos"), r);
        const int desde = int(dialogos->Messages().size());
        TCobrancaBancaria::TFiltroConsultaAPI f;
        f.Situacao = 2;
        f.DataInicio = QStringLiteral("01/03/2026");
        f.DataFinal = QStringLiteral("31/03/2026");
        EXPECT_FALSE(t->ConsultarBoletosAPI(f));
        // Ends the transaction before the columns are read, so a posting left pending would be
        // visible to the checks.
        modulo->trabalho().Commit();
        for (int id : ids) {
            // Zero also covers null, because an empty QVariant converts to 0.
            EXPECT_DOUBLE_EQ(coluna(id, "VALORPAGO").toDouble(), 0.0);
            EXPECT_TRUE(coluna(id, "MOTIVO_OCORRENCIA").isNull());
            EXPECT_TRUE(coluna(id, "LEITURA_RETORNO").isNull() || !coluna(id, "LEITURA_RETORNO").toBool());
        }
        EXPECT_EQ(lancamentos(), 0);
        const QString novas = dialogos->Messages().mid(desde).join(u'|');
        // The message must name the field at fault in quotes and tell the user that nothing was
        // posted.
        EXPECT_TRUE(novas.contains(QStringLiteral("\"Valor pago\""))) << novas.toStdString();
        EXPECT_TRUE(novas.contains(QStringLiteral("nada dela foi lançado"))) << novas.toStdString();
    }
}

// The two instalments both have a bank slip and a bank number, and differ in the recorded state.
// Only that state can therefore explain why one is loaded and the other is not.
TEST_F(CobrancaApiTest, PrintOnAnApiAccountTakesOnlyConfirmedEntries) {
    const int confirmada =
        parcela({{QStringLiteral("CODVENDA"), 10},
                 {QStringLiteral("BOLETO_BANCO"), true},
                 {QStringLiteral("NOSSO_NUMERO"), 21},
                 {QStringLiteral("NUMERO_DOC"), QStringLiteral("X1")},
                 {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("02 – Entrada confirmada")}});
    const int rejeitada =
        parcela({{QStringLiteral("CODVENDA"), 11},
                 {QStringLiteral("BOLETO_BANCO"), true},
                 {QStringLiteral("NOSSO_NUMERO"), 22},
                 {QStringLiteral("NUMERO_DOC"), QStringLiteral("X2")},
                 {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("03 – Entrada rejeitada")}});
    listar({confirmada, rejeitada});
    auto t = telaApi();
    ASSERT_EQ(t->CarregarTitulosParaEnvio(), 1);
    EXPECT_EQ(t->Boleto().ListadeBoletos()[0]->NumeroDocumento, QStringLiteral("X1"));
}

// ----------------------------------------------------------------------------------------------------------
// WhatsApp

TEST(CobrancaWhatsApp, PdfNameStaysInsideTheFolder) {
    const QString pasta = QStringLiteral("/dados/PDF/Boleto");
    // Slashes become underscores and dots at the start are dropped: "../x" turns into ".._x" and
    // then "_x". Dots further in are harmless without a slash and stay. A name with nothing left
    // falls back to boleto.pdf.
    const std::pair<const char*, const char*> casos[] = {{"../x", "_x.pdf"},
                                                         {"a/../../b", "a_.._.._b.pdf"},
                                                         {"..", "boleto.pdf"},
                                                         {"", "boleto.pdf"},
                                                         {"Jose da Silva", "Jose da Silva.pdf"}};
    for (const auto& [nome, esperado] : casos) {
        const QString r = TCobrancaBancaria::ArquivoPdfSacado(pasta, QString::fromUtf8(nome));
        // The folder is compared apart from the file name, so a name that climbed out or opened a
        // subfolder would fail here even with the right ending.
        EXPECT_EQ(QFileInfo(r).absolutePath(), pasta) << nome;
        EXPECT_EQ(QFileInfo(r).fileName(), QString::fromUtf8(esperado)) << nome;
    }
}

// Adds a company file folder and a loopback WhatsApp gateway to the API account. The slips are
// included but never registered at the bank, so the simulator needs no queued answers.
class CobrancaWhatsAppTest : public CobrancaApiTest {
protected:
    void SetUp() override {
        CobrancaApiTest::SetUp();
        pasta = dir.filePath(QStringLiteral("empresa"));
        QDir().mkpath(pasta);
    }
    // Titles of the listed instalments of customers 1 and 2, with their phones.
    std::unique_ptr<TCobrancaBancaria> comTitulos(const QString& tel1, const QString& pathFiles,
                                                  QList<int>* ids = nullptr) {
        // The payer's data is changed and committed before the titles are included, because they
        // take the name and phones at that moment. The name "../x" makes each send go through the
        // file naming, and the second phone must never be the one proposed.
        escalar(
            QStringLiteral(R"(update "CADCLI" set "TEL" = :t, "TEL2" = '5133334444', "RAZAOSOC" = '../x' )"
                           R"(where "CODCLI" = 1)"),
            {{QStringLiteral("t"), tel1}});
        modulo->trabalho().Commit();
        auto t = telaApi();
        t->Empresa.PATH_FILES = pathFiles;
        const QList<int> i = incluir(*t, 2);
        if (ids)
            *ids = i;
        return t;
    }
    QString pasta;
    GatewaySimulado gateway;
};

TEST_F(CobrancaWhatsAppTest, WithoutFileFolderOneBoxAndNothingSent) {
    auto t = comTitulos(QStringLiteral("51999887766"), QString());
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), pasta);
    auto canal = talvex::app::CanalWhatsAppBoleto(&cliente, nullptr);
    int dialogosAbertos = 0;
    // The comma expression counts the call and then confirms the send. A dialog opened by mistake
    // would thus lead to a real request, not only to a wrong counter.
    canal.Dialogo = [&](finance::PedidoWhatsAppBoleto&) { return ++dialogosAbertos, true; };
    const int desde = int(dialogos->Messages().size());
    EXPECT_EQ(t->EnviarWhatsApp(canal), 0);
    EXPECT_EQ(dialogos->Messages().mid(desde),
              QStringList{QStringLiteral("Configure o caminho de arquivos!")});
    EXPECT_EQ(dialogosAbertos, 0);
    // Only sends are forbidden. Other requests, such as a check that the gateway is online, may
    // appear in the list.
    for (const auto& p : gateway.pedidos())
        EXPECT_NE(p.caminho, "/enviar");
}

TEST_F(CobrancaWhatsAppTest, SilentGatewaySendsNothing) {
    // A port that takes connections and never answers.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one. getsockname then writes
    // the chosen port back into the same structure, in network order, hence the ntohs when the
    // client is built.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), n), 0);
    // accept is never called. The kernel completes the connections by itself and keeps them in the
    // queue, so the client connects, sends and waits in vain, unlike with a closed port, which
    // would refuse at once.
    ASSERT_EQ(::listen(s, 8), 0);
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n), 0);
    QList<int> ids;
    auto t = comTitulos(QStringLiteral("51999887766"), pasta, &ids);
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), QString::number(ntohs(a.sin_port)), pasta);
    auto canal = talvex::app::CanalWhatsAppBoleto(&cliente, nullptr);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(canal.Online());
    // The online check must give up by its own time-out, since the screen waits for it.
    EXPECT_LT(relogio.elapsed(), 3500);
    int dialogosAbertos = 0;
    canal.Dialogo = [&](finance::PedidoWhatsAppBoleto&) { return ++dialogosAbertos, true; };
    EXPECT_EQ(t->EnviarWhatsApp(canal), 0);
    EXPECT_EQ(dialogosAbertos, 0);
    // The date marks a slip as sent, so it must stay null when the gateway did not answer.
    for (int id : ids)
        EXPECT_TRUE(coluna(id, "DATA_EMAIL_BOLETO").isNull());
    ::close(s);
}

TEST_F(CobrancaWhatsAppTest, ConfirmedSendRecordsTheDateOfThatInstalmentOnly) {
    QList<int> ids;
    auto t = comTitulos(QStringLiteral("(51) 99988-7766"), pasta, &ids);
    modulo->dados().Ini->WriteString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemBoleto"),
                                     QStringLiteral("Segue o boleto"));
    TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), pasta);
    auto canal = talvex::app::CanalWhatsAppBoleto(&cliente, nullptr);
    ASSERT_TRUE(canal.Online());
    // The first title through the real dialog, confirmed with an edited text; the second cancelled.
    const auto dialogo = canal.Dialogo;
    QList<finance::PedidoWhatsAppBoleto> vistos;
    canal.Dialogo = [&](finance::PedidoWhatsAppBoleto& p) {
        // Copied before the dialog runs, so vistos holds the values as proposed, with the saved
        // message and not the text typed later.
        vistos << p;
        if (vistos.size() > 1)
            return false;
        // The action has to be registered before dialogo is called, since that call returns only
        // when the dialog has closed.
        QuandoAbrir<TFrmWhatsAppEnvio>([](TFrmWhatsAppEnvio& d) {
            if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
                d.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                              QStringLiteral("/whatsapp_boleto.png"));
            d.mmMsg->setPlainText(QStringLiteral("Olá, segue o seu boleto"));
            d.spbEnviar->click();
        });
        return dialogo(p);
    };
    // Counts the slips sent, so the cancelled second one is not included.
    EXPECT_EQ(t->EnviarWhatsApp(canal), 1) << mensagens();
    ASSERT_EQ(vistos.size(), 2);
    // The punctuation of the stored phone is gone and only its digits are proposed.
    EXPECT_EQ(vistos[0].Numero, QStringLiteral("51999887766"));
    EXPECT_EQ(vistos[0].Mensagem, QStringLiteral("Segue o boleto"));
    EXPECT_TRUE(vistos[0].Origem.startsWith(QStringLiteral("Enviar Boleto Cliente ")));
    EXPECT_TRUE(vistos[0].Origem.endsWith(QStringLiteral(" Nº Documento ") + QString::number(ids[0])));
    // The payer "../x" gets its file inside the folder.
    ASSERT_EQ(vistos[0].Anexos.size(), 1);
    EXPECT_EQ(QFileInfo(vistos[0].Anexos[0]).absolutePath(),
              QDir(pasta).filePath(QStringLiteral("PDF/Boleto")));
    EXPECT_TRUE(QFileInfo::exists(vistos[0].Anexos[0]));

    std::vector<GatewaySimulado::Pedido> envios;
    // Requests to other paths are filtered out, leaving the sends alone. Exactly one proves that
    // cancelling the second dialog stopped it before the gateway.
    for (const auto& p : gateway.pedidos())
        if (p.caminho == "/enviar")
            envios.push_back(p);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_NE(envios[0].corpo.find("51999887766"), std::string::npos) << envios[0].corpo;
    EXPECT_FALSE(coluna(ids[0], "DATA_EMAIL_BOLETO").isNull());
    EXPECT_TRUE(coluna(ids[1], "DATA_EMAIL_BOLETO").isNull());
    // The text confirmed in the dialog replaces the stored one and becomes the proposal for the
    // next slip.
    EXPECT_EQ(modulo->dados().Ini->ReadString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemBoleto"),
                                              QString()),
              QStringLiteral("Olá, segue o seu boleto").replace(u'\n', QStringLiteral("\r\n")));
}

TEST_F(CobrancaWhatsAppTest, FirstPhoneProposed) {
    // Eleven digits are proposed as they are. A ten-digit number comes back with a space at the
    // end, eleven characters in all, and the expected value keeps that space.
    const std::pair<const char*, const char*> casos[] = {{"(51) 99988-7766", "51999887766"},
                                                         {"51 3322-1100", "5133221100 "}};
    for (const auto& [tel, numero] : casos) {
        SCOPED_TRACE(tel);
        modulo->trabalho().Commit(); // the screen's reading transaction ends before the table is emptied
        s_db->exec(QStringLiteral(R"(TRUNCATE "VCTOVENDA")"));
        auto t = comTitulos(QString::fromUtf8(tel), pasta);
        TWhatsAppEnvio cliente(QStringLiteral("127.0.0.1"), gateway.porta(), pasta);
        auto canal = talvex::app::CanalWhatsAppBoleto(&cliente, nullptr);
        QStringList numeros;
        // Records the proposed number and cancels, so the gateway receives no send and the result
        // is 0. Only the first number is compared.
        canal.Dialogo = [&](finance::PedidoWhatsAppBoleto& p) {
            numeros << p.Numero;
            return false;
        };
        EXPECT_EQ(t->EnviarWhatsApp(canal), 0);
        ASSERT_FALSE(numeros.isEmpty());
        EXPECT_EQ(numeros[0], QString::fromUtf8(numero));
    }
}

} // namespace
} // namespace talvex::test
