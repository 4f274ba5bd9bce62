// The purchase NF-e window's operations on its issued document, against the loopback authority, a loopback
// mail server and the test cluster: the cancellation and what its query undoes, the correction letters'
// sequence, the voiding boxes, the printouts, the e-mails and the checks of a chosen XML.

#include "nfe_compra_fixture.h"

#include "components/ruve_mail.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_ws_inutilizacao.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "fiscaltables/frm_nfe.h"
#include "fiscaltables/nfe_compra_operacoes.h"
#include "fiscaltables/operacoes_nfe.h"
#include "platform/ui/report_print.h"

#include "loopback_smtp.h"
#include "mime_reader.h"

#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using nfe_compra_teste::NFeCompraFixture;
using talvex::fiscal::NFeCompra;
using talvex::test::LoopbackSmtpServer;

namespace {

// The DANFE on report templates, its printer jobs going to PDF printer files of the test.
class DANFEEmArquivo : public TRUVeNFeDANFEFR {
public:
    QString pasta;
    QStringList impressos;

protected:
    // The name is built before the append, so the first job writes impressao-1.pdf and the size of
    // impressos equals the number of jobs. The folder in pasta has to be set before anything
    // prints.
    void PrepararImpressao(talvex::ui::PrintJob& job) override {
        job.ShowSetup = false;
        job.OutputFile = QDir(pasta).filePath(QStringLiteral("impressao-%1.pdf").arg(impressos.size() + 1));
        impressos << job.OutputFile;
    }
};

// Sees each dialog before the scripted answer is given.
class DialogosObservados : public IDialogProvider {
public:
    // Keeps only a reference, so the scripted provider has to outlive this object.
    explicit DialogosObservados(ScriptedDialogProvider& roteiro) : m_roteiro(roteiro) {}
    DialogAnswer Show(const DialogRequest& r) override {
        // The observer runs while the operation is still waiting for its answer, which lets a test
        // read the database as it stands at that moment.
        if (AoMostrar)
            AoMostrar(r);
        return m_roteiro.Show(r);
    }
    std::function<void(const DialogRequest&)> AoMostrar;

private:
    ScriptedDialogProvider& m_roteiro;
};

// The attachments of a received message: name and body.
QList<QPair<QString, QByteArray>> anexos(const QByteArray& mensagem) {
    QList<QPair<QString, QByteArray>> r;
    const auto mime = talvex::test::parseMime(mensagem);
    for (const auto* p : mime.leaves()) {
        // Parts without a file name, such as the message text, are left out, so the size of the
        // result is the number of attached files.
        const QString nome = QString::fromUtf8(p->param("content-disposition", "filename"));
        if (!nome.isEmpty())
            r.append({nome, p->body});
    }
    return r;
}

// The processed correction letter an event mail attaches: the letter itself, of this document, with the
// protocol of the event that the query wrote beside the document.
void conferirCarta(const QByteArray& xml, const QString& chave, const QString& comEventos) {
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    QFile f(comEventos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << comEventos.toStdString();
    // The shortest match takes the protocol of the first event in the file, even when the element
    // spans several lines. Callers therefore register a single letter on the document before using
    // this check.
    static const QRegularExpression protocolo(QStringLiteral("<retEvento[\\s>].*?<nProt>([0-9]+)</nProt>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const auto p = protocolo.match(QString::fromUtf8(f.readAll()));
    ASSERT_TRUE(p.hasMatch());
    const QString texto = QString::fromUtf8(xml);
    SCOPED_TRACE(texto.left(400).toStdString());
    EXPECT_TRUE(texto.contains(QLatin1String("<procEventoNFe")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<chNFe>%1</chNFe>").arg(chave)));
    EXPECT_TRUE(texto.contains(QLatin1String("<tpEvento>110110</tpEvento>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<nProt>%1</nProt>").arg(p.captured(1))));
    // The text is fixed, so the letter sent by the caller has to carry exactly this address.
    EXPECT_TRUE(texto.contains(QLatin1String("Endereco do remetente: Rua A, 10")));
}

} // namespace

// Adds the window, a printer that writes files and the observed dialogs to the purchase fixture.
// Tests queue the dialog answers first and then click, because the dialogs open and close inside
// the click.
class NFeCompraOperacoesTest : public NFeCompraFixture {
protected:
    static void SetUpTestSuite() { AbrirBanco("nfe_compra_operacoes"); }
    static void TearDownTestSuite() { FecharBanco(); }

    void SetUp() override {
        NFeCompraFixture::SetUp();
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP")"));
        // The same digits as the issuer's CNPJ in the filled document, here with punctuation. The
        // voiding request is expected to carry them without it.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "CPF", "RAZAOSOC") )"
                                  R"(VALUES (1, '06.929.383/0001-63', 'LOJA EXEMPLO'))"));
        fx->abrirEmpresa(1);
        QDir().mkpath(pasta.filePath(QStringLiteral("pdf")));
        impressora.pasta = pasta.path();
        // A folder other than the month folder, so a test can tell which of the two a PDF went to
        // and whether this setting survived.
        impressora.SetPathPDF(pasta.filePath(QStringLiteral("pdf")));
        impressora.MostraPreview = false;
        impressora.MostraStatus = false;
        // Replaces the recording DANFE that the base SetUp installed. The base TearDown detaches
        // whichever one is set.
        nfe.SetDANFE(&impressora);
        observados = std::make_shared<DialogosObservados>(*dialogos);
        // The observer takes the place of the scripted provider and passes each request on to it,
        // so the script still decides the answers.
        SetDialogProvider(observados);
    }
    void TearDown() override {
        // The tests' callbacks and mail objects are locals that are gone by now, so the component
        // must not keep them. The window refers to the screen, which the base TearDown destroys,
        // and so has to go first.
        nfe.OnStatusChange = nullptr;
        nfe.SetMAIL(nullptr);
        janela.reset();
        NFeCompraFixture::TearDown();
    }

    // Sends purchase 7 (authorised, stock added) and opens its window.
    QString autorizada() {
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. The window
        // opens after the send and so starts from an authorised purchase.
        EXPECT_EQ(logica->CriarEnviar().cStat, 100);
        abrir();
        return coluna(7, "CHAVE");
    }
    void abrir(const QString& emails = QString()) {
        // A second call replaces the window: widget pointers taken from the earlier one, and a
        // mail send set on it, do not carry over.
        janela = std::make_unique<TfrmNFe>(fx->consultasFiscais(), nfe, *tela);
        janela->FormShow(emails);
    }
    std::vector<talvex::test::SefazNFe::EventoRecebido> eventos(const char* tipo) const {
        std::vector<talvex::test::SefazNFe::EventoRecebido> r;
        // Refused events would count too if the authority lists them, so a test that cares about
        // registration checks registrado as well.
        for (const auto& e : autoridade->eventosRecebidos())
            if (e.tpEvento == QLatin1String(tipo))
                r.push_back(e);
        return r;
    }
    // A correction letter through the window, registered and followed by the query (its protocol box).
    void carta(const QString& texto) {
        // The input box takes the text and a single message follows. Both answers have to be in
        // the queue before the click.
        dialogos->AnswerInput(texto);
        dialogos->Answer(mrOk);
        janela->btnCartadeCorrecao->click();
    }
    // 202405 comes from the purchase date of 10 May 2024, and the last folder is the literal
    // switched on in the base SetUp.
    QString pastaMes() const { return pasta.filePath(QStringLiteral("salvar/202405/NFe")); }

    ScopedScriptedDialogs dialogos;
    std::shared_ptr<DialogosObservados> observados;
    DANFEEmArquivo impressora;
    std::unique_ptr<TfrmNFe> janela;
};

// Follows a cancellation from the click to the undone purchase, then repeats the query to show
// that the undoing happens once.
TEST_F(NFeCompraOperacoesTest, CancellationStoresTheBatchThenItsQueryUndoesThePurchaseOnce) {
    autorizada();
    // The initial 10 plus the 2 units of the purchase. The cancellation has to take the same 2
    // away again.
    ASSERT_EQ(estoque(1), 12.0);
    compra(8, 502); // another purchase's instalments and entries stay

    // While the event goes out, every button is off and a second click sends nothing.
    bool ligadoDurante = false;
    nfe.OnStatusChange = [&] {
        // Other requests raise status changes too; only those seen while the event is being sent
        // matter here.
        if (nfe.Status() != RUVeNFeConversao::TStatusRUVeNFe::stNFeEvento)
            return;
        ligadoDurante = ligadoDurante || janela->btnCancNF->isEnabled() || janela->btnInutilizar->isEnabled();
        // Calls the handler directly, because click() on a disabled button does nothing in Qt and
        // would prove nothing about the handler itself. A second event would show up in the count
        // of one below.
        janela->btnCancNFClick();
    };
    QString statusNoLote;
    observados->AoMostrar = [&](const DialogRequest& r) {
        // Keeps the first value that is not empty, which is the status on the row while the
        // batch's message is on screen, before the query replaces it with 101.
        if (r.kind == DialogKind::Message && statusNoLote.isEmpty())
            statusNoLote = coluna(7, "STATUS_COD_ENV");
    };
    dialogos->AnswerInput(QStringLiteral("Desistencia do fornecedor"));
    dialogos->Answer(mrOk); // the batch's code
    dialogos->Answer(mrOk); // the event's protocol
    dialogos->Answer(mrOk); // the query's protocol
    janela->btnCancNF->click();

    EXPECT_FALSE(ligadoDurante);
    ASSERT_EQ(eventos("110111").size(), 1u);
    EXPECT_TRUE(eventos("110111")[0].registrado);
    // Nothing left in the queue means that exactly the input box and three messages appeared.
    ASSERT_EQ(dialogos->Pending(), 0) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("128"));
    EXPECT_FALSE(dialogos->Messages().value(1).isEmpty());
    // The batch code stood committed until the query settled the document.
    EXPECT_EQ(statusNoLote, QStringLiteral("128"));
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("101"));
    EXPECT_EQ(coluna(7, "IDLOTE_CCE"), QStringLiteral("1"));
    EXPECT_FALSE(coluna(7, "DATA_NF_RECTO").isEmpty());
    EXPECT_TRUE(janela->memoRespWS->toPlainText().contains(QLatin1String("retConsSitNFe")));
    // Product 1 goes from 12 back to 10 and product 3 from 1.5 back to 0. Product 2 does not
    // control stock and stays at 10 throughout.
    EXPECT_EQ(estoque(1), 10.0);
    EXPECT_EQ(estoque(2), 10.0);
    EXPECT_EQ(estoque(3), 0.0);
    for (const char* t : {"VCTOCOMPRA", "ITEMCC", "DESPCAIXA"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(
            linhas(
                QStringLiteral(R"(SELECT count(*) FROM "%1" WHERE "CODCOMPRA" = 7)").arg(QLatin1String(t))),
            0);
        EXPECT_EQ(
            linhas(
                QStringLiteral(R"(SELECT count(*) FROM "%1" WHERE "CODCOMPRA" = 8)").arg(QLatin1String(t))),
            2);
    }
    // SetUp emptied LOG, so the deletions counted here come from this cancellation alone. The
    // repeat query below counts all rows without a filter and must still find 4.
    const QString logs =
        QStringLiteral(R"(SELECT count(*) FROM "LOG" WHERE "OPERACAO" = 'D' AND "USUARIO" = '%1')")
            .arg(fx->d->ZConnectionDB->User);
    EXPECT_EQ(linhas(logs), 4);
    EXPECT_FALSE(janela->btnCancNF->isEnabled());
    EXPECT_FALSE(janela->btnCriarEnviar->isEnabled());

    // A second query finds it cancelled again and changes nothing.
    nfe.OnStatusChange = nullptr;
    dialogos->Answer(mrOk);
    janela->btnConsultar->click();
    // Undoing the purchase a second time would leave 8 here.
    EXPECT_EQ(estoque(1), 10.0);
    EXPECT_EQ(linhas(QStringLiteral(R"(SELECT count(*) FROM "LOG")")), 4);
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("101"));
}

// Checks the limit from both sides and shows that surrounding spaces do not count: the second text
// has 18 characters as typed but only 14 once trimmed.
TEST_F(NFeCompraOperacoesTest, JustificationOfFifteenCharactersGoesOutAndFourteenDoesNot) {
    autorizada();
    struct Caso {
        const char* justificativa;
        size_t enviados;
    } casos[] = {{"Compra desfeit", 0}, {"  Compra desfeit  ", 0}, {"Compra desfeita", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.justificativa);
        dialogos->AnswerInput(QString::fromLatin1(c.justificativa));
        dialogos->Answer(mrOk);
        // A justification that goes out brings three messages, the batch, the protocol and the
        // query, where a refused one brings only the warning.
        if (c.enviados > 0) {
            dialogos->Answer(mrOk);
            dialogos->Answer(mrOk);
        }
        janela->btnCancNF->click();
        EXPECT_EQ(dialogos->Pending(), 0);
        // The count covers the whole test, not one round, so the case that sends has to stay last:
        // it cancels the purchase.
        EXPECT_EQ(eventos("110111").size(), c.enviados);
        if (c.enviados == 0)
            EXPECT_EQ(dialogos->Messages().last(),
                      QStringLiteral("Digite 15 ou mais caracteres na Justificativa!"));
    }
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("101"));
}

TEST_F(NFeCompraOperacoesTest, RefusedCancellationKeepsThePurchaseAuthorisedAndLettersCountOnlyLetters) {
    autorizada();
    // The authority now turns down whole batches of events with this code, until the call with 0
    // below switches that off.
    autoridade->recusarLoteEventos(215, QStringLiteral("Rejeição: Falha no schema XML"));
    dialogos->AnswerInput(QStringLiteral("Desistencia do fornecedor"));
    dialogos->Answer(mrOk); // the component's error
    janela->btnCancNF->click();
    EXPECT_EQ(dialogos->Pending(), 0);
    // The reason of the refusal is stored, but the status stays at 100, so the purchase remains
    // authorised and its stock is not undone.
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    EXPECT_EQ(coluna(7, "STATUS_NF_REC"), QStringLiteral("Rejeição: Falha no schema XML"));
    // The refused batch has used up number 1, so the two letters that follow go out as batches 2
    // and 3.
    EXPECT_EQ(coluna(7, "IDLOTE_CCE"), QStringLiteral("1"));
    EXPECT_EQ(estoque(1), 12.0);
    EXPECT_TRUE(janela->btnCancNF->isEnabled());

    autoridade->recusarLoteEventos(0, QString());
    carta(QStringLiteral("Endereco do remetente: Rua A, 10"));
    carta(QStringLiteral("Endereco do remetente: Rua B, 20"));
    EXPECT_EQ(dialogos->Pending(), 0) << dialogos->Messages().join(u'|').toStdString();
    const auto cartas = eventos("110110");
    ASSERT_EQ(cartas.size(), 2u);
    // The event sequence is counted apart from the batches. The refused cancellation took a batch
    // number but no sequence number, so the first letter still starts at 1.
    EXPECT_EQ(cartas[0].nSeqEvento, QStringLiteral("1"));
    EXPECT_EQ(cartas[1].nSeqEvento, QStringLiteral("2"));
    EXPECT_TRUE(cartas[0].registrado && cartas[1].registrado);
    EXPECT_EQ(coluna(7, "NSEQEVENTO_CCE"), QStringLiteral("2"));
    EXPECT_EQ(coluna(7, "IDLOTE_CCE"), QStringLiteral("3"));
    // The row keeps only the latest letter; the second text has replaced the first.
    EXPECT_EQ(coluna(7, "XCORRECAO_CCE"), QStringLiteral("Endereco do remetente: Rua B, 20"));
    EXPECT_EQ(coluna(7, "CSTAT_CCE"), QStringLiteral("128"));
    EXPECT_FALSE(coluna(7, "XMOTIVO_CCE").isEmpty());
    EXPECT_FALSE(coluna(7, "DHREGEVENTO_CCE").isEmpty());
    // The query after each letter finds the document still authorised.
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    // Each letter is followed by a query that finds the document authorised, and this must not add
    // the items again, which would give 14.
    EXPECT_EQ(estoque(1), 12.0);
}

TEST_F(NFeCompraOperacoesTest, GuardsRefuseEventsOfAPurchaseNotAuthorised) {
    // The window opens without a send, so the purchase has no authorisation for the buttons to
    // find.
    abrir();
    struct Caso {
        QPushButton* botao;
        const char* mensagem;
    } casos[] = {{janela->btnCancNF, "NFe deve estar autorizada!"},
                 {janela->btnCartadeCorrecao, "NFe deve estar autorizada!"},
                 {janela->btnGerarPDF, "NFe deve estar autorizada!"},
                 {janela->btnEnviarEmail, "NFe deve estar autorizada!"},
                 {janela->btnImprimirCCe, "NFe deve estar autorizada ou cancelada!"},
                 {janela->btnEnviarEvento, "NFe deve estar autorizada ou cancelada!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao->text().toStdString());
        dialogos->Answer(mrOk);
        c.botao->click();
        EXPECT_EQ(dialogos->Messages().last(), QString::fromUtf8(c.mensagem));
        // One message per click: an operation that went past its guard would ask for more or leave
        // the answer unused.
        EXPECT_EQ(dialogos->Pending(), 0);
    }
    EXPECT_TRUE(autoridade->eventosRecebidos().empty());
    EXPECT_TRUE(impressora.impressos.isEmpty());
}

TEST_F(NFeCompraOperacoesTest, VoidingAsksSixBoxesAndRefusesANumberNamingItsBox) {
    abrir();
    // The order matters: it is the order in which the boxes are asked, and bons holds an accepted
    // answer for the box at the same position.
    const QStringList rotulos{QStringLiteral("Ano"),          QStringLiteral("Modelo"),
                              QStringLiteral("Serie"),        QStringLiteral("Número Inicial"),
                              QStringLiteral("Número Final"), QStringLiteral("Justificativa")};
    const QStringList bons{QStringLiteral("2024"), QStringLiteral("55"),
                           QStringLiteral("1"),    QStringLiteral("7"),
                           QStringLiteral("9"),    QStringLiteral("Numeracao saltada no sistema")};
    // One value per numeric box: a trailing letter, a decimal comma, a word, nothing at all, and a
    // digit followed by a letter. The justification is free text and has no case here.
    struct Caso {
        int caixa;
        const char* texto;
    } recusados[] = {{0, "24a"}, {1, "5,5"}, {2, "um"}, {3, ""}, {4, "9x"}};
    for (const Caso& c : recusados) {
        SCOPED_TRACE(c.texto);
        // Six answers are queued even when the first box holds the bad value, so the numbers are
        // expected to be checked after the last box. An answer left over would be taken by the
        // next round.
        for (int i = 0; i < rotulos.size(); ++i)
            dialogos->AnswerInput(i == c.caixa ? QString::fromUtf8(c.texto) : bons[i]);
        dialogos->Answer(mrOk);
        janela->btnInutilizar->click();
        // The label is looked for inside quotation marks, so the message has to name the box that
        // was wrong.
        EXPECT_TRUE(dialogos->Messages().last().contains(u'"' + rotulos[c.caixa] + u'"'))
            << dialogos->Messages().last().toStdString();
    }
    EXPECT_TRUE(autoridade->inutilizacoesRecebidas().empty());

    // Remembers how many dialogs the refused rounds have shown, so the loop below looks only at
    // those of the accepted one.
    const size_t antes = dialogos->Shown().size();
    for (const QString& b : bons)
        dialogos->AnswerInput(b);
    janela->btnInutilizar->click();
    EXPECT_EQ(dialogos->Pending(), 0);
    QStringList perguntas;
    for (size_t i = antes; i < dialogos->Shown().size(); ++i) {
        EXPECT_EQ(dialogos->Shown()[i].title, QStringLiteral("WebServices Inutilização "));
        // Each box opens empty: nothing is carried over from the rounds before.
        EXPECT_TRUE(dialogos->Shown()[i].value.isEmpty());
        perguntas << dialogos->Shown()[i].text;
    }
    EXPECT_EQ(perguntas, rotulos);
    const auto pedidos = autoridade->inutilizacoesRecebidas();
    ASSERT_EQ(pedidos.size(), 1u);
    const QString& p = pedidos[0].pedido;
    // The year is typed as 2024 but sent as 24, and the CNPJ goes out as digits only.
    for (const char* parte : {"<ano>24</ano>", "<CNPJ>06929383000163</CNPJ>", "<mod>55</mod>",
                              "<serie>1</serie>", "<nNFIni>7</nNFIni>", "<nNFFin>9</nNFFin>"})
        EXPECT_TRUE(p.contains(QLatin1String(parte))) << parte;
    EXPECT_EQ(pedidos[0].cStat, 102);
    EXPECT_TRUE(janela->MemoResp->toPlainText().contains(QLatin1String("<cStat>102</cStat>")));
    // Voiding concerns a range of numbers and not this purchase, so its row keeps no status.
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QString());

    // The voiding's saved answer prints from the file chosen.
    const QString arquivo = nfe.WebServices().Inutilizacao().NomeArquivo();
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    dialogos->AnswerFile(arquivo);
    janela->btnInutilizarImprimir->click();
    // The file choice is the last dialog shown, so the printout itself asked nothing more.
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Selecione o Inutilização"));
    ASSERT_EQ(impressora.impressos.size(), 1);
    EXPECT_GT(QFileInfo(impressora.impressos[0]).size(), 0);
}

TEST_F(NFeCompraOperacoesTest, DanfeOfAnUnauthorisedPurchasePrintsOnlyAfterYesAndThePdfGoesToTheMonthFolder) {
    // A generated, unsent document of the purchase.
    const QString gerado = logica->GerarNFe();
    // The file is named after the document's key, so keeping only the digits of its name yields
    // the key.
    const QString chave = NFeCompra::SomenteNumeros(QFileInfo(gerado).fileName());
    // An unsent purchase gets its key by hand, before the window opens, so that the row points to
    // the generated document.
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "CHAVE" = '%1' WHERE "CODCOMPRA" = 7)").arg(chave));
    abrir();
    const QString pergunta = QStringLiteral("NFe deve estar autorizada! Imprimir SEM AUTORIZAÇÃO DE USO?");
    dialogos->Answer(mrNo);
    janela->btnImprimir->click();
    EXPECT_EQ(dialogos->Messages().last(), pergunta);
    // Answering No must stop before the printer is prepared, since a job is recorded as soon as
    // that happens.
    EXPECT_TRUE(impressora.impressos.isEmpty());
    dialogos->Answer(mrYes);
    janela->btnImprimir->click();
    ASSERT_EQ(impressora.impressos.size(), 1);
    EXPECT_GT(QFileInfo(impressora.impressos[0]).size(), 0);
    EXPECT_EQ(dialogos->Pending(), 0);

    // Authorised, its PDF goes into the month folder of the purchase's date; the DANFE's own folder stays.
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    // Read back from the row instead of assuming that the send kept the key of the document
    // generated above.
    const QString autorizadaChave = coluna(7, "CHAVE");
    janela->btnGerarPDF->click();
    const QString pdf = QDir(pastaMes()).filePath(autorizadaChave + QStringLiteral("-nfe.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    // The month folder applies to this one PDF. Left in place, it would redirect the DANFE's later
    // files as well.
    EXPECT_EQ(QDir::cleanPath(impressora.PathPDF()), QDir::cleanPath(pasta.filePath(QStringLiteral("pdf"))));
    EXPECT_EQ(dialogos->Pending(), 0);
}

// Sends both kinds of mail through a real SMTP exchange on the local machine and reads the
// attachments back from what the server received.
TEST_F(NFeCompraOperacoesTest, DocumentAndEventMailsReachTheServerWithTheirFilesAndAnEmptyEventFileStopsIt) {
    LoopbackSmtpServer servidor(LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(servidor.port());
    mail.From = QStringLiteral("loja@exemplo.com.br");
    mail.TimeOut = 5000;
    nfe.SetMAIL(&mail);
    const QString chave = autorizada();

    // No supplier address: the proposal is empty; cancelling it sends nothing.
    dialogos->CancelInput();
    janela->btnEnviarEmail->click();
    EXPECT_TRUE(dialogos->Shown().back().value.isEmpty());
    EXPECT_TRUE(servidor.messages().isEmpty());

    // Opens a new window with two addresses. Selecting the second in the list makes it the
    // proposed recipient, and the mail goes to that one alone.
    abrir(QStringLiteral("compras@forn.com.br;fiscal@forn.com.br"));
    janela->ListBox1->item(1)->setSelected(true);
    janela->edtEmailAssunto->setText(QStringLiteral("NF-e de devolução"));
    janela->mmEmailMsg->setPlainText(QStringLiteral("Segue a nota.\nAtenciosamente"));
    dialogos->AnswerInput(QStringLiteral("fiscal@forn.com.br"));
    janela->btnEnviarEmail->click();
    EXPECT_EQ(dialogos->Shown().back().value, QStringLiteral("fiscal@forn.com.br"));
    ASSERT_EQ(servidor.messages().size(), 1) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(servidor.messages()[0].rcptTo, QStringList{QStringLiteral("fiscal@forn.com.br")});
    // The subject has accented letters and travels encoded, so it is decoded before comparing.
    EXPECT_TRUE(
        talvex::test::decodeHeader(talvex::test::parseMime(servidor.messages()[0].data).header("subject"))
            .contains(QStringLiteral("NF-e de devolução")));
    const auto doDocumento = anexos(servidor.messages()[0].data);
    // The XML comes first and the PDF second. The protocol element shows that the authorised
    // document was attached and not just the signed one.
    ASSERT_EQ(doDocumento.size(), 2);
    EXPECT_EQ(doDocumento[0].first, chave + QStringLiteral("-nfe.xml"));
    EXPECT_TRUE(doDocumento[0].second.contains("<protNFe"));
    EXPECT_TRUE(doDocumento[1].first.endsWith(QLatin1String(".pdf")));
    EXPECT_TRUE(doDocumento[1].second.startsWith("%PDF-"));

    // A letter's query leaves the document with its events in the month folder: printed and mailed from
    // there.
    carta(QStringLiteral("Endereco do remetente: Rua A, 10"));
    const QString comEventos = QDir(pastaMes()).filePath(chave + QStringLiteral("-NFeDFe.xml"));
    ASSERT_TRUE(QFile::exists(comEventos));
    janela->btnImprimirCCe->click();
    // Only printer jobs are recorded, so the PDF made for the earlier mail does not count and the
    // letter is the first.
    EXPECT_EQ(impressora.impressos.size(), 1);

    // With nothing selected, the first address of the list is proposed.
    janela->ListBox1->clearSelection();
    dialogos->AnswerInput(QStringLiteral("compras@forn.com.br"));
    janela->btnEnviarEvento->click();
    EXPECT_EQ(dialogos->Shown().back().value, QStringLiteral("compras@forn.com.br"));
    ASSERT_EQ(servidor.messages().size(), 2) << dialogos->Messages().join(u'|').toStdString();
    QStringList nomes;
    // The attachments are checked by name and not by position: the document with its events, one
    // event XML and one PDF.
    for (const auto& a : anexos(servidor.messages()[1].data)) {
        nomes << a.first;
        if (a.first.endsWith(QLatin1String("-procEventoNFe.xml")))
            conferirCarta(a.second, chave, comEventos);
    }
    EXPECT_TRUE(nomes.contains(chave + QStringLiteral("-NFeDFe.xml"))) << nomes.join(u',').toStdString();
    EXPECT_EQ(nomes.filter(QRegularExpression(QStringLiteral("procEventoNFe\\.xml$"))).size(), 1);
    EXPECT_EQ(nomes.filter(QRegularExpression(QStringLiteral("\\.pdf$"))).size(), 1);
    EXPECT_EQ(dialogos->Pending(), 0);

    // That file holding no event stops the event mail with a message naming it.
    QFile f(comEventos);
    // Truncating leaves a well-formed file at the same path with a document but no event, so the
    // refusal has to come from its content and not from a missing file or a parse error.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\"/></NFeDFe>");
    f.close();
    // Only messages after this point are examined, since the letter has already left one in the
    // list.
    const int antes = dialogos->Messages().size();
    dialogos->AnswerInput(QStringLiteral("compras@forn.com.br"));
    dialogos->Answer(mrOk);
    janela->btnEnviarEvento->click();
    EXPECT_EQ(servidor.messages().size(), 2);
    const QStringList novas = dialogos->Messages().mid(antes);
    ASSERT_EQ(novas.size(), 1) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_TRUE(novas[0].contains(comEventos)) << novas[0].toStdString();
    EXPECT_TRUE(novas[0].contains(QStringLiteral("não contém um evento"))) << novas[0].toStdString();
    EXPECT_EQ(dialogos->Pending(), 0);
}

// A send set for the window (the OAuth2 one of an authorised origin) takes the document's and the event's
// mails in place of the SMTP server, with the files the SMTP send attaches.
TEST_F(NFeCompraOperacoesTest, ASendSetForTheWindowTakesBothMailsWithTheSmtpSendsFiles) {
    // The SMTP server stays configured on purpose: a mail that took the wrong route would arrive
    // here and be seen.
    LoopbackSmtpServer servidor(LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(servidor.port());
    nfe.SetMAIL(&mail);
    const QString chave = autorizada();
    struct Enviado {
        QString para, assunto, nomeXml, pdf;
        QByteArray xml;
        QStringList anexos;
    };
    std::vector<Enviado> enviados;
    const auto instalar = [&] {
        // The document's XML and PDF are produced on demand, so both are fetched during the call
        // and stored by value. gerarPdf may be empty, which gives an empty path. The lambda writes
        // to a local list and is valid only within this test.
        janela->Operacoes->EnvioEmail = [&](const talvex::fiscal::EmailDocumentoNFe& e) {
            QBuffer xml;
            xml.open(QIODevice::ReadWrite);
            e.gravarXml(&xml);
            enviados.push_back(
                {e.para, e.assunto, e.nomeXml, e.gerarPdf ? e.gerarPdf() : QString(), xml.data(), e.anexos});
        };
    };
    // The send is set on the window's own operations, so it has to be installed after the window
    // exists and again if another one is opened.
    instalar();
    janela->edtEmailAssunto->setText(QStringLiteral("NF-e de devolução"));
    // The spaces around the address must be gone by the time the send receives it.
    dialogos->AnswerInput(QStringLiteral(" fiscal@forn.com.br "));
    janela->btnEnviarEmail->click();
    carta(QStringLiteral("Endereco do remetente: Rua A, 10"));
    dialogos->AnswerInput(QStringLiteral("compras@forn.com.br"));
    janela->btnEnviarEvento->click();
    nfe.SetMAIL(nullptr);

    EXPECT_TRUE(servidor.messages().isEmpty());
    ASSERT_EQ(enviados.size(), 2u) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(enviados[0].para, QStringLiteral("fiscal@forn.com.br"));
    EXPECT_EQ(enviados[0].assunto, QStringLiteral("NF-e de devolução"));
    EXPECT_EQ(enviados[0].nomeXml, chave + QStringLiteral("-nfe.xml"));
    EXPECT_TRUE(enviados[0].xml.contains("<protNFe"));
    // The document's mail has nothing beyond its XML and PDF, which have fields of their own; the
    // event's mail adds one file.
    EXPECT_TRUE(enviados[0].anexos.isEmpty());
    EXPECT_TRUE(QFileInfo(enviados[0].pdf).size() > 0) << enviados[0].pdf.toStdString();
    // The event: its XML, the document-with-events file and the event's PDF.
    EXPECT_EQ(enviados[1].para, QStringLiteral("compras@forn.com.br"));
    EXPECT_TRUE(enviados[1].nomeXml.endsWith(QLatin1String("-procEventoNFe.xml")));
    const QString comEventos = QDir(pastaMes()).filePath(chave + QStringLiteral("-NFeDFe.xml"));
    conferirCarta(enviados[1].xml, chave, comEventos);
    EXPECT_EQ(enviados[1].anexos, QStringList{comEventos});
    EXPECT_TRUE(QFileInfo(enviados[1].pdf).size() > 0) << enviados[1].pdf.toStdString();
    EXPECT_EQ(dialogos->Pending(), 0);
}

// Runs the schema check and the signature check on three files. They can disagree: a changed
// number is still valid for the schema but no longer matches what was signed.
TEST_F(NFeCompraOperacoesTest, XmlChecksTellAValidFileFromATamperedOne) {
    const QString chave = autorizada();
    const QString original = QDir(pastaMes()).filePath(chave + QStringLiteral("-nfe.xml"));
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    f.close();
    // The file is closed when the lambda returns, so its content is on disk before the window
    // opens the path.
    const auto gravar = [&](const char* nome, QByteArray conteudo) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile g(caminho);
        EXPECT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(conteudo);
        return caminho;
    };
    // Signed data changed after signing, still within the schema; and a value the schema refuses.
    QByteArray alterado = xml;
    // A number of the same shape keeps the schema satisfied, while the digest in the signature was
    // computed over 501.
    alterado.replace("<nNF>501</nNF>", "<nNF>502</nNF>");
    // Makes sure that the replacement found its text; otherwise the case would check the original
    // again.
    ASSERT_NE(alterado, xml);
    QByteArray foraDoEsquema = xml;
    // This value breaks the schema and, having changed after signing, the signature too, so both
    // checks are expected to fail.
    foraDoEsquema.replace("<cEAN>SEM GTIN</cEAN>", "<cEAN>SEM CODIGO</cEAN>");
    ASSERT_NE(foraDoEsquema, xml);

    struct Caso {
        const char* nome;
        QString arquivo;
        bool esquemaValido, assinaturaValida;
    } casos[] = {{"original", original, true, true},
                 {"alterado", gravar("alterado-nfe.xml", alterado), true, false},
                 {"fora do esquema", gravar("esquema-nfe.xml", foraDoEsquema), false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos->AnswerFile(c.arquivo);
        dialogos->Answer(mrOk);
        janela->btnValidarXML->click();
        // The file choice and then the result message are shown, so the choice is the last dialog
        // but one. It has to open in the month folder, where the authorised file was saved.
        EXPECT_EQ(dialogos->Shown()[dialogos->Shown().size() - 2].title, QStringLiteral("Selecione a NFE"));
        EXPECT_EQ(QDir::cleanPath(dialogos->Shown()[dialogos->Shown().size() - 2].folder), pastaMes());
        if (c.esquemaValido)
            EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Nota Fiscal Eletrônica Valida"));
        else
            EXPECT_NE(dialogos->Messages().last(), QStringLiteral("Nota Fiscal Eletrônica Valida"));

        // Counted after the schema check, so lines that earlier checks left in the memo do not
        // affect the comparison.
        const int linhasAntes = janela->MemoDados->toPlainText().count(QLatin1String("Erro: "));
        dialogos->AnswerFile(c.arquivo);
        // Only a valid signature shows a message. A bad one writes an error line to the memo
        // instead, and an answer queued for it would stay pending.
        if (c.assinaturaValida)
            dialogos->Answer(mrOk);
        janela->btnValidarAssinatura->click();
        const int linhasDepois = janela->MemoDados->toPlainText().count(QLatin1String("Erro: "));
        if (c.assinaturaValida) {
            EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Assinatura Válida"));
            EXPECT_EQ(linhasDepois, linhasAntes);
        } else {
            // Exactly one new line for the rejected signature, whatever the memo held before.
            EXPECT_EQ(linhasDepois, linhasAntes + 1);
        }
        EXPECT_EQ(dialogos->Pending(), 0);
    }
    // The checks leave the purchase alone.
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
}
