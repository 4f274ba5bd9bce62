// The recipient's screen against the loopback authority: the distribution recorded and saved, the
// manifestation events of chosen rows, and the names of the saved documents.

#include "data/tdm.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal_fixture.h"
#include "fiscaltables/frm_md.h"
#include "fiscaltables/manifestacao_destinatario.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/query.h"
#include "platform/net/ssl.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include "evento_nfe_fixture.h"
#include "host/familia_nfe.h"
#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "screen_driver.h"
#include "sefaz_nfe.h"
#include "test_paths.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using talvex::fiscal::ManifestacaoDestinatario;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// Same digits as the CNPJ of company 2 in SetUp, without its punctuation. Requests and the queue
// of documents for distribution both use this bare form.
const QString kEmpresa = QStringLiteral("06929383000163");
const QString kEmitente = QStringLiteral("11222333000181");
// The keys follow the 44-digit NF-e layout: state 35, year and month 2405, the 14 digits of
// kEmitente, model 55, series 001, then the note number. A, B and C are notes 4567, 4568 and 4569
// of one issuer, so a mix-up between rows shows in the key alone.
const QString kChaveA = QStringLiteral("35240511222333000181550010000045671000098761");
const QString kChaveB = QStringLiteral("35240511222333000181550010000045681000098766");
const QString kChaveC = QStringLiteral("35240511222333000181550010000045691000098770");
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Builds the summary of a note, which has no complete XML to save. The key, name and situation
// vary while the dates, value and protocol stay fixed, so two answers on the same key differ just
// in what a test passes. Through the screen, cSit 1 is stored as Autorizado and 3 as Cancelado.
QString resNFe(const QString& chave, const QString& xNome, int cSit) {
    return QStringLiteral(
               "<resNFe xmlns=\"%1\" versao=\"1.01\"><chNFe>%2</chNFe><CNPJ>%3</CNPJ><xNome>%4</xNome>"
               "<IE>110042490114</IE><dhEmi>2024-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
               "<vNF>150.00</vNF><digVal>vFL68WETQSW5fFvEkmyzTw0Bu5c=</digVal>"
               "<dhRecbto>2024-05-10T10:01:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
               "<cSitNFe>%5</cSitNFe></resNFe>")
        .arg(kNs, chave, kEmitente, xNome)
        .arg(cSit);
}

// Builds the summary of a cancellation event on a note. It has a key but no issue date or
// situation of its own. The distribution test uses it as a document that is counted as processed
// without becoming a row.
QString resEvento(const QString& chave) {
    return QStringLiteral(
               "<resEvento xmlns=\"%1\" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>%2</CNPJ>"
               "<chNFe>%3</chNFe><dhEvento>2024-05-11T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
               "<dhRecbto>2024-05-11T09:00:05-03:00</dhRecbto><nProt>135240000000002</nProt></resEvento>")
        .arg(kNs, kEmitente, chave);
}

// Reads the raw bytes, with no text conversion, because the distribution test compares the saved
// document with them byte for byte.
QByteArray lerFixture(const char* nome) {
    QFile f(talvex::test::fixturePath(QString::fromLatin1(nome)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// One database serves the whole suite, while the data module, the simulated authority and the
// temporary folder are new for each test. A test queues documents or inserts rows, opens the
// screen with tela(), queues the dialog answers and clicks. It then checks three places: the
// messages shown, the requests the authority received and the rows in the table.
class ManifestacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("manifestacao")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        nfe_teste::fusoPCN();
        // The tables are emptied before the data module is created, so no test starts with the
        // rows or the NSU marker of an earlier one.
        s_db->exec(QStringLiteral(R"(DELETE FROM "MANIFESTACAO_DESTINATARIO")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP")"));
        // The login company is the second one: the lowest code is not the one the requests carry.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "CPF", "UF", "CODCIDADE") VALUES )"
                                  R"((1, '93.623.057/0001-28', 'RS', 4314902), )"
                                  R"((2, '06.929.383/0001-63', 'SP', 3550308))"));
        // The data module comes after the company rows, since abrirEmpresa(2) needs company 2 to
        // exist.
        fx = std::make_unique<FiscalDm>(*s_db);
        fx->abrirEmpresa(2);
        sefaz = std::make_unique<talvex::test::SefazSimulador>(nfePkiDeTeste());
        // SefazNFe is built on the simulator, so the simulator has to exist first.
        autoridade = std::make_unique<talvex::test::SefazNFe>(*sefaz, evento_teste::pastaSchemas());
        // The embedded services file is rewritten by the authority and stored in the temporary
        // folder. The component is then pointed at this copy, which is how its requests reach the
        // simulator instead of the real services.
        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        // Closing flushes the text to disk before the component reads the file by name.
        f.close();
        // The hook runs after SetUp has returned, so the file name is captured by value, as f is
        // gone by then. It also captures the fixture itself, which is why TearDown has to clear
        // it.
        TfrmMD::OnConfigurarComponente = [this, ini = f.fileName()] {
            TRUVeNFe& nfe = *talvex::host::NFeDaExecucao().RUVeNFe;
            TConfiguracoesNFe& c = nfe.Configuracoes();
            // This path and the ones below stay inside the temporary folder, apart from the
            // schemas, so a run leaves nothing in the working directory.
            c.Arquivos().SetIniServicos(ini);
            c.Arquivos().SetPathSchemas(evento_teste::pastaSchemas());
            c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
            c.Arquivos().DownloadDFe.PathDownload = pasta.filePath(QStringLiteral("download"));
            // The component's own saving is off, so the XML files the tests look for come from the
            // screen and its chosen folder.
            c.Geral().Salvar = false;
            c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
            c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
            c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
            c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
            c.WebServices().SetUF(QStringLiteral("SP"));
            c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
            c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzPCN, QString()};
            c.WebServices().SetTimeOut(5000);
            c.WebServices().SetTentativas(1);
            // The simulator is built from the same test PKI, so the component has to accept that
            // PKI's CA for the TLS connection to succeed.
            nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
            // Runs last, once the path of the services file and the state have been set.
            nfe.CarregarIniParams(false);
        };
        // The folder for the XML files must exist beforehand, because MontarNomeArquivoXML creates
        // the month folder but refuses a root that is missing.
        QDir(pasta.path()).mkdir(QStringLiteral("xml"));
    }
    void TearDown() override {
        // The hook is static and outlives the test. Left in place, it would point to a destroyed
        // fixture when the next screen is opened.
        TfrmMD::OnConfigurarComponente = nullptr;
        // Screens are locals of the test bodies, so they are already gone when the data module
        // they were built on is released.
        fx.reset();
    }

    // Opens the screen with the start date moved back to 1 January 2018. The complete document of
    // the distribution test was issued on 25 September 2018 and has to fall inside the period for
    // the grid to show two rows.
    std::unique_ptr<TfrmMD> tela() {
        auto t = std::make_unique<TfrmMD>(fx->consultasFiscais());
        t->DateTimePicker1->setDate(QDate(2018, 1, 1));
        return t;
    }
    QString pastaXML() const { return pasta.filePath(QStringLiteral("xml")); }
    QVariant escalar(const QString& sql) const { return fx->escalar(sql); }
    // Inserts a note as still waiting for its manifestation: TP_EVENTO and the columns of the
    // answer stay null. The tests call it before tela(), so the screen finds the rows when it
    // opens.
    void linha(const QString& chave) {
        s_db->exec(QStringLiteral(R"(INSERT INTO "MANIFESTACAO_DESTINATARIO" ("CH_DFE", "CNPJCPF", "NOME", )"
                                  R"("DH_EMI", "N_PROT", "NSU") VALUES ('%1', '%2', 'EMITENTE', now(), )"
                                  R"('135240000000001', 1))")
                       .arg(chave, kEmitente));
    }
    // Counts requests and not events: contains() adds 1 for a body with an envEvento, however many
    // events are inside. Three rows sent in one batch give 1 here, while eventosRecebidos() gives
    // 3.
    int eventosEnviados() const {
        int n = 0;
        for (const auto& r : sefaz->requisicoes())
            n += r.dados.contains(QLatin1String("<envEvento"));
        return n;
    }
    // Row numbers are zero-based positions in the grid, and the rows are marked in the order of
    // the list.
    void selecionar(TfrmMD& t, const QList<int>& linhas) {
        for (int l : linhas)
            t.DBGrid1->Model()->SelectRow(l, true);
    }

    static std::unique_ptr<TestDatabase> s_db;
    QTemporaryDir pasta;
    std::unique_ptr<FiscalDm> fx;
    // Members are destroyed in reverse order, so the authority goes before the simulator it refers
    // to, and the temporary folder goes after both.
    std::unique_ptr<talvex::test::SefazSimulador> sefaz;
    std::unique_ptr<talvex::test::SefazNFe> autoridade;
    // Stands in for the user. Answers are queued before the click that needs them, since the click
    // does not return until the whole operation has finished.
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> ManifestacaoTest::s_db;

TEST_F(ManifestacaoTest, DistributionRecordsTheDocumentsSavesTheCompleteOnesAndContinuesAfterTheMarker) {
    // The three documents receive NSU 1, 2 and 3 in the order they are queued here: a summary, a
    // complete note and an event on the first note.
    autoridade->distribuir(kEmpresa, QStringLiteral("resNFe_v1.01.xsd"),
                           resNFe(kChaveA, QStringLiteral("EMITENTE A LTDA"), 1).toUtf8());
    const QByteArray completo = lerFixture("nfe/nfe_layout4_com_prot.xml");
    autoridade->distribuir(kEmpresa, QStringLiteral("procNFe_v4.00.xsd"), completo);
    autoridade->distribuir(kEmpresa, QStringLiteral("resEvento_v1.01.xsd"), resEvento(kChaveA).toUtf8());

    auto t = tela();
    t->edtPathXML->setText(pastaXML());
    // Two dialogs are expected, in this order: the question for the starting NSU and the box with
    // the result.
    dialogos->AnswerInput(QStringLiteral("0"));
    dialogos->Answer(mrOk);
    t->btnDistribuicaoDFe->click();
    // All three count as processed, but just the procNFe is a complete note, hence one downloaded
    // file.
    ASSERT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Consulta realizada com sucesso!\nNº de documentos processados: 3\n"
                                         "Nº de arquivos XML - NFe baixados: 1")});
    EXPECT_EQ(dialogos->Shown().front().value, QStringLiteral("0")); // an empty table proposes 0
    // The login company's CNPJ and state, not those of the lowest code.
    const QString pedido = sefaz->requisicoes().back().dados;
    EXPECT_TRUE(pedido.contains(QStringLiteral("<CNPJ>06929383000163</CNPJ>"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<cUFAutor>35</cUFAutor>")));

    // Concatenating a null gives null, and string_agg skips it, so a row with an unfilled column
    // would be missing from the text and fail the comparison. Note A is still Autorizado although
    // its cancellation event came as NSU 3: the event summary neither adds a row nor changes the
    // situation.
    EXPECT_EQ(
        escalar(QStringLiteral(R"(SELECT string_agg("CH_DFE" || '|' || "C_SIT_DFE" || '|' || "TP_NF" || )"
                               R"('|' || "NSU", ',' ORDER BY "NSU") FROM "MANIFESTACAO_DESTINATARIO" )"
                               R"(WHERE "CH_DFE" IS NOT NULL)"))
            .toString(),
        kChaveA + QStringLiteral("|Autorizado|Saida|1,43180906929383000163550010000000261000010301|"
                                 "Autorizado|Saida|2"));
    // The marker keeps the last NSU the service reported, and never shows in the grid.
    EXPECT_EQ(
        escalar(QStringLiteral(R"(SELECT string_agg("NSU"::text, ',') FROM "MANIFESTACAO_DESTINATARIO" )"
                               R"(WHERE "CH_DFE" IS NULL AND "DH_EMI" IS NULL)"))
            .toString(),
        QStringLiteral("3"));
    // The table holds three rows at this point, two notes and the marker.
    EXPECT_EQ(fx->d->ZQManifestDest->RecordCount(), 2);
    talvex::test::fotografar(t.get(), QStringLiteral("manifestacao.png"));
    EXPECT_EQ(fx->d->ZQManifestDest->FieldByName(QStringLiteral("nNFe")).AsInteger() > 0, true);

    // The complete document as it came, in its month folder, named from digits and the date only.
    QFile salvo(pastaXML() + QStringLiteral("/201809/25092018_06929383000163_143180006932433-nfe.xml"));
    // The path is built from the issue date, the issuer and the protocol: 25 September 2018 gives
    // folder 201809 and prefix 25092018, followed by the issuer's 14 digits and the protocol
    // number.
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    // It carries a customer's data: readable by its owner only.
    EXPECT_EQ(salvo.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // Compares from the root element on, so an XML declaration before it or blank space around it
    // makes no difference.
    const auto documento = [](const QByteArray& b) { return b.mid(b.indexOf("<nfeProc")).trimmed(); };
    EXPECT_EQ(documento(salvo.readAll()), documento(completo));

    // A later answer on a stored key changes only its situation; the next request follows the marker.
    autoridade->distribuir(kEmpresa, QStringLiteral("resNFe_v1.01.xsd"),
                           resNFe(kChaveA, QStringLiteral("OUTRO NOME"), 3).toUtf8());
    dialogos->AnswerInput(QStringLiteral("3"));
    dialogos->Answer(mrOk);
    t->btnDistribuicaoDFe->click();
    // Entries 0 and 1 are the question and the result of the first run, so entry 2 is the second
    // run's question. It proposes 3, the value of the marker.
    EXPECT_EQ(dialogos->Shown()[2].value, QStringLiteral("3"));
    EXPECT_TRUE(
        sefaz->requisicoes().back().dados.contains(QStringLiteral("<ultNSU>000000000000003</ultNSU>")));
    // The second summary brought another name, situation 3 and NSU 4. The row takes the situation
    // and keeps its first name and its NSU 1.
    EXPECT_EQ(
        escalar(QStringLiteral(R"(SELECT string_agg("NOME" || '|' || "C_SIT_DFE" || '|' || "NSU", ',') )"
                               R"(FROM "MANIFESTACAO_DESTINATARIO" WHERE "CH_DFE" = '%1')")
                    .arg(kChaveA))
            .toString(),
        QStringLiteral("EMITENTE A LTDA|Cancelado|1"));
    // Since the row of note A keeps NSU 1, the 4 can only be in the marker, which moved from 3 to
    // 4.
    EXPECT_EQ(escalar(QStringLiteral(R"(SELECT max("NSU") FROM "MANIFESTACAO_DESTINATARIO")")).toInt(), 4);
}

// Nothing is queued at the authority, so its answer has no documents.
TEST_F(ManifestacaoTest, NothingNewIsReportedAndNothingRecorded) {
    auto t = tela();
    t->edtPathXML->clear();
    dialogos->AnswerInput(QStringLiteral("0"));
    dialogos->Answer(mrOk);
    t->btnDistribuicaoDFe->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Nenhum documento localizado!")});
    // The count includes the marker, so an answer without documents does not create that row
    // either.
    EXPECT_EQ(escalar(QStringLiteral(R"(SELECT count(*) FROM "MANIFESTACAO_DESTINATARIO")")).toInt(), 0);
    // Cancelling the NSU question sends nothing.
    const size_t antes = sefaz->requisicoes().size();
    // No box is queued after the cancelled question, as the operation ends there without a
    // message.
    dialogos->CancelInput();
    t->btnDistribuicaoDFe->click();
    EXPECT_EQ(sefaz->requisicoes().size(), antes);
}

TEST_F(ManifestacaoTest, FileNamesStayInTheChosenFolderWhateverTheAnswerCarries) {
    const QString raiz = pastaXML();
    // Late evening is chosen on purpose: 23:30 at -03:00 is already 6 March in UTC, so a name
    // built from a converted time would carry the wrong day.
    const QDateTime emissao(QDate(2025, 3, 5), QTime(23, 30));
    struct Caso {
        const char* emitente;
        const char* protocolo;
        const char* esperado; // nullptr: refused
    };
    // Only digits survive in the two parts. The issuer "../../etc/11222333000181" becomes
    // 11222333000181 and the protocol "1/../2\3" becomes 123, so no separator reaches the path. A
    // part with no digits left, such as "../.." or an empty protocol, is refused, because the name
    // would no longer identify the note.
    const Caso casos[] = {
        {"11.222.333/0001-81", "135250000000001", "/202503/05032025_11222333000181_135250000000001-nfe.xml"},
        {"../../etc/11222333000181", "1/../2\\3", "/202503/05032025_11222333000181_123-nfe.xml"},
        {"../..", "135250000000001", nullptr},
        {"11222333000181", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.emitente);
        if (c.esperado) {
            EXPECT_EQ(ManifestacaoDestinatario::MontarNomeArquivoXML(
                          raiz, QString::fromLatin1(c.emitente), QString::fromLatin1(c.protocolo), emissao),
                      raiz + QString::fromLatin1(c.esperado));
        } else {
            EXPECT_THROW(ManifestacaoDestinatario::MontarNomeArquivoXML(raiz, QString::fromLatin1(c.emitente),
                                                                        QString::fromLatin1(c.protocolo),
                                                                        emissao),
                         ERUVeException);
        }
    }
    // Building the name has a side effect: the month folder now exists, ready for the file to be
    // written.
    EXPECT_TRUE(QDir(raiz).exists(QStringLiteral("202503")));
    // The chosen folder itself is not made up.
    EXPECT_THROW(ManifestacaoDestinatario::MontarNomeArquivoXML(
                     raiz + QStringLiteral("/nao_existe"), QStringLiteral("1"), QStringLiteral("2"), emissao),
                 ERUVeException);
    EXPECT_FALSE(QDir(raiz).exists(QStringLiteral("nao_existe")));
}

// The justifications are collected for all selected rows before anything is sent, so a cancelled
// or short one at any point leaves every row as it was.
TEST_F(ManifestacaoTest, OperationNotPerformedAsksEachJustificationAndSendsAllOrNothing) {
    linha(kChaveA);
    linha(kChaveB);
    linha(kChaveC);
    auto t = tela();
    ASSERT_EQ(fx->d->ZQManifestDest->RecordCount(), 3);
    selecionar(*t, {0, 1, 2});

    // No event chosen: refused, nothing sent.
    dialogos->Answer(mrOk);
    t->btnManifDest->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Selecione o evento!"));

    // Index 3 is the event sent as 210240 below, the one that asks for a justification.
    t->ComboBoxEvento->setCurrentIndex(3);
    const QString justa = QStringLiteral("Mercadoria não veio"); // 19 characters
    dialogos->AnswerInput(justa);
    dialogos->CancelInput(); // the second row
    t->btnManifDest->click();
    // Both queued inputs were used and no box appeared: cancelling at the second row ends the
    // operation quietly, without asking for the third.
    EXPECT_EQ(dialogos->Pending(), 0);

    dialogos->AnswerInput(justa);
    dialogos->AnswerInput(QStringLiteral("14 caracteres.")); // one short of the minimum
    dialogos->Answer(mrOk);
    t->btnManifDest->click();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Justificativa deve conter no mínimo 15 caracteres!"));
    // Covers both attempts above. The first row had a valid justification each time and still was
    // not sent ahead of the others.
    EXPECT_EQ(eventosEnviados(), 0);
    // count of a column skips nulls, so 0 means that none of the three rows was marked with an
    // event.
    EXPECT_EQ(
        escalar(QStringLiteral(R"(SELECT count("TP_EVENTO") FROM "MANIFESTACAO_DESTINATARIO")")).toInt(), 0);

    dialogos->AnswerInput(justa);
    // Exactly 15 characters, the shortest text that is accepted.
    dialogos->AnswerInput(QStringLiteral("15 caracteres.."));
    dialogos->AnswerInput(justa);
    t->btnManifDest->click();
    // The three events travel in a single request.
    EXPECT_EQ(eventosEnviados(), 1);
    const auto recebidos = autoridade->eventosRecebidos();
    ASSERT_EQ(recebidos.size(), 3u);
    for (const auto& r : recebidos) {
        EXPECT_EQ(r.tpEvento, QStringLiteral("210240"));
        // Manifestation events are addressed to agency 91 and not to the issuer's state, 35.
        EXPECT_TRUE(r.evento.contains(QStringLiteral("<cOrgao>91</cOrgao>")));
        EXPECT_TRUE(r.evento.contains(QStringLiteral("<xJust>")));
    }
    // DISTINCT reduces equal rows to one entry, so a row with a different event, status or
    // sequence would add a second one to the text.
    EXPECT_EQ(escalar(QStringLiteral(R"(SELECT string_agg(DISTINCT "TP_EVENTO" || '|' || "C_STAT" || '|' || )"
                                     R"("N_SEQ_EVENTO", ',') FROM "MANIFESTACAO_DESTINATARIO")"))
                  .toString(),
              QStringLiteral("210240|136|1"));
}

// The reply is matched to the rows by the key inside each event. A row whose key is absent from
// the reply stays unmarked and is named to the user.
TEST_F(ManifestacaoTest, AnswersGoToTheRowsOfTheirKeysAndUnansweredRowsAreReported) {
    linha(kChaveA);
    linha(kChaveB);
    // The batch as a whole is accepted with status 128, but it holds a single event result, for
    // note B. Note A was sent and gets no result.
    const QString resposta =
        QStringLiteral("<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                       "<verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>"
                       "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento>"
                       "<tpAmb>2</tpAmb><verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>135</cStat>"
                       "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%2</chNFe>"
                       "<tpEvento>210210</tpEvento><xEvento>Ciencia da Operacao</xEvento>"
                       "<nSeqEvento>1</nSeqEvento><emailDest>fiscal@exemplo.com.br</emailDest>"
                       "<dhRegEvento>2026-01-10T10:00:00-03:00</dhRegEvento><nProt>891260000000001</nProt>"
                       "</infEvento></retEvento></retEnvEvento>")
            .arg(kNs, kChaveB);
    talvex::test::SefazResposta r;
    r.body = talvex::test::SefazSimulador::envelope(
        QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4"), resposta);
    // Replaces the simulator's own reply for the event service with the one built above.
    sefaz->responder(talvex::test::sefaz_nfe::Evento, r);

    auto t = tela();
    // Rows are shown newest first; select them as B, then A.
    const int linhaB = fx->d->ZQManifestDest->Locate(QStringLiteral("CH_DFE"), kChaveB)
                           ? fx->d->ZQManifestDest->RecNo() - 1
                           : -1;
    // RecNo counts from 1 and grid rows from 0, hence the subtraction above. A key that was not
    // found gives -1 and stops the test here.
    ASSERT_GE(linhaB, 0);
    // With two rows in the grid, the other row is 1 - linhaB: if B is at 0, A is at 1.
    selecionar(*t, {linhaB, 1 - linhaB});
    // Index 1 is event 210210. It needs no justification, so no input is queued.
    t->ComboBoxEvento->setCurrentIndex(1);
    dialogos->Answer(mrOk);
    t->btnManifDest->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].contains(kChaveA)) << dialogos->Messages()[0].toStdString();
    EXPECT_FALSE(dialogos->Messages()[0].contains(kChaveB)) << dialogos->Messages()[0].toStdString();
    // These values come from the reply's event for B. concat_ws leaves out nulls, so a column that
    // was not stored would shorten the text.
    EXPECT_EQ(
        escalar(QStringLiteral(
                    R"(SELECT concat_ws('|', "TP_EVENTO", "C_STAT", "EMAIL", "EVENTO", "N_SEQ_EVENTO") )"
                    R"(FROM "MANIFESTACAO_DESTINATARIO" WHERE "CH_DFE" = '%1')")
                    .arg(kChaveB))
            .toString(),
        QStringLiteral("210210|135|fiscal@exemplo.com.br|Ciencia da Operacao|1"));
    // Note A keeps a null event, so it does not look manifested although it was part of the batch.
    EXPECT_TRUE(
        escalar(QStringLiteral(R"(SELECT "TP_EVENTO" FROM "MANIFESTACAO_DESTINATARIO" WHERE "CH_DFE" = '%1')")
                    .arg(kChaveA))
            .isNull());
}

TEST_F(ManifestacaoTest, PrintingNeedsAwarenessAndTheSavedFile) {
    linha(kChaveA);
    auto t = tela();
    ManifestacaoDestinatario& d = *t->Dados;
    // ImprimirDANFE receives just the folder and no key, so the grid must have a current row.
    ASSERT_FALSE(d.Grade().IsEmpty());
    struct Caso {
        const char* evento;
        const char* mensagem;
    };
    // The event is checked before the file. A row with no event or with 210220 stops at the first
    // check, while 210210 passes it and stops at the second, since no XML was saved in this test.
    for (const Caso& c : {Caso{nullptr, "DFe deve possuir evento de Ciencia ou Confirmação da Operação!"},
                          Caso{"210220", "DFe deve possuir evento de Ciencia ou Confirmação da Operação!"},
                          Caso{"210210", "Arquivo XML não encontrado!"}}) {
        SCOPED_TRACE(c.mensagem);
        // A null pointer is written as the SQL word NULL, without quotes. There is no WHERE
        // because the table holds one row.
        s_db->exec(QStringLiteral(R"(UPDATE "MANIFESTACAO_DESTINATARIO" SET "TP_EVENTO" = %1)")
                       .arg(c.evento ? QStringLiteral("'%1'").arg(QLatin1String(c.evento))
                                     : QStringLiteral("NULL")));
        // The update was made behind the screen's back, so the grid has to query again to see the
        // new event.
        t->ConsultarManifestacoes();
        try {
            d.ImprimirDANFE(pastaXML());
            // Without this line a call that does not throw would let the case pass.
            ADD_FAILURE() << "printed";
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(ManifestacaoTest, PrintingIsOfferedWithTheDataModulesDANFE) {
    // Stops the test before the next line dereferences the pointer.
    ASSERT_NE(talvex::host::NFeDaExecucao().RUVeNFeDANFEFR1, nullptr);
    EXPECT_EQ(talvex::host::NFeDaExecucao().RUVeNFeDANFEFR1->ClassName(), QStringLiteral("TRUVeNFeDANFEFR"));
    auto t = tela();
    EXPECT_TRUE(t->ImprimirDANFE1->isEnabled());
}
