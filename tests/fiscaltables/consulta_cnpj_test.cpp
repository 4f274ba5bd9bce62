// The CNPJ lookup against a loopback registry: what the screen shows, the city found without accents, the
// copies into the supplier and company records, and the error answers.

#include "comm/rest_cliente.h"
#include "data/tdm.h"
#include "fiscal_fixture.h"
#include "fiscaltables/consulta_cnpj.h"
#include "fiscaltables/frm_consulta_cnpj.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "screen_driver.h"
#include "test_pki.h"

#include <QLineEdit>
#include <QListWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// The one complete record the server hands out. Several checks lean on its details: the city has
// no accents, the postal code carries punctuation, billing.free is a JSON boolean and there are
// three secondary activities.
const char* const kResposta = R"({
  "abertura": "17/03/1998", "situacao": "ATIVA", "tipo": "MATRIZ", "nome": "COMERCIAL EXEMPLO LTDA",
  "fantasia": "EXEMPLO", "porte": "DEMAIS", "natureza_juridica": "206-2 - Sociedade Empresária Limitada",
  "atividade_principal": [{"code": "47.51-2-01", "text": "Comércio varejista de equipamentos de informática"}],
  "atividades_secundarias": [
    {"code": "95.11-8-00", "text": "Reparação e manutenção de computadores"},
    {"code": "62.09-1-00", "text": "Suporte técnico em tecnologia da informação"},
    {"code": "47.61-0-03", "text": "Comércio varejista de artigos de papelaria"}],
  "qsa": [{"nome": "FULANO DE TAL", "qual": "49-Sócio-Administrador"}],
  "logradouro": "RUA DAS FLORES", "numero": "123", "complemento": "SALA 4", "cep": "01.310-100",
  "bairro": "BELA VISTA", "municipio": "SAO PAULO", "uf": "SP", "email": "contato@exemplo.com.br",
  "telefone": "(11) 3333-4444", "efr": "", "data_situacao": "17/03/1998", "motivo_situacao": "",
  "situacao_especial": "", "data_situacao_especial": "", "capital_social": "150000.00",
  "extra": {}, "billing": {"free": true, "database": true}, "status": "OK",
  "ultima_atualizacao": "2026-01-10T12:00:00.000Z", "cnpj": "11.222.333/0001-81"})";

// HTTPS registry on loopback that chooses its answer by the CNPJ at the end of the path: the full
// record, a JSON refusal sent with HTTP 200, a 429 with plain text, or an HTML page for a number
// it does not list. It also keeps the path and Authorization header of the latest request.
class RegistroServer {
public:
    explicit RegistroServer(const talvex::test::TestPki& pki)
        : m_server(pki.serverCertFile.toLocal8Bit().constData(),
                   pki.serverKeyFile.toLocal8Bit().constData()) {
        m_server.Get(R"(/v1/cnpj/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Handlers run on the server's own threads, so the recorded strings are written
                // under the lock; the block ends before the answer is chosen.
                std::lock_guard<std::mutex> l(m_mutex);
                caminho = req.path;
                autorizacao = req.get_header_value("Authorization");
            }
            // Group 1 is what follows /v1/cnpj/, so the comparisons below only match if the client
            // sent bare digits.
            const std::string cnpj = req.matches[1];
            if (cnpj == "11222333000181")
                res.set_content(kResposta, "application/json; charset=utf-8");
            else if (cnpj == "00000000000191")
                res.set_content(R"({"status": "ERROR", "message": "CNPJ rejeitado pela Receita Federal"})",
                                "application/json");
            else if (cnpj == "99999999000191") {
                res.status = 429;
                res.set_content("Too many requests", "text/plain");
            } else
                res.set_content("<html>gateway</html>", "text/html");
        });
        // The system picks a free port, and it is known before the listening thread starts, so
        // url() is valid as soon as the constructor returns.
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Returning only once the loop runs means that a first request, or an early stop(), meets
        // a server that is already up.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~RegistroServer() {
        // stop() makes listen_after_bind return, which lets the join finish. Destroying the thread
        // while it is still joinable would end the program.
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/").arg(port); }
    int port = 0;
    std::string caminho, autorizacao;

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    std::mutex m_mutex;
};

} // namespace

// Database rows, certificates and server are shared by the suite, while the data module is new for
// each test. That works because the tests edit records without posting them, so supplier 7 is
// still ANTIGO LTDA in the table when the next test opens it.
class ConsultaCNPJTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("consulta_cnpj"));
        s_dir = std::make_unique<QTemporaryDir>();
        // The certificate files are written into s_dir, so the directory must exist first, and the
        // server can only be built once they are there.
        s_pki = std::make_unique<talvex::test::TestPki>(talvex::test::makeTestPki(s_dir->path()));
        s_server = std::make_unique<RegistroServer>(*s_pki);
        // The first city is stored with accents and a space on either side, so finding it from SAO
        // PAULO requires both to be ignored. The second city gives the search a wrong row to
        // choose.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES )"
                                  R"((3550308, ' São Paulo ', 'SP'), (3304557, 'Rio de Janeiro', 'RJ'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC") )"
                                  R"(VALUES (7, 'ANTIGO', 'ANTIGO LTDA'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC") VALUES (1, 'MINHA'))"));
    }
    static void TearDownTestSuite() {
        // Taken down in reverse order of creation, so the server has stopped before its
        // certificate directory is removed.
        s_server.reset();
        s_pki.reset();
        s_dir.reset();
        s_db.reset();
    }
    void SetUp() override { fx = std::make_unique<FiscalDm>(*s_db); }
    // Prepares a screen aimed at the loopback server but sends nothing; the lookup happens in
    // FormShow. Target records or a different authority file therefore have to be set between the
    // two calls.
    std::unique_ptr<TFrmConsultaCNPJ> tela(const QString& cnpj) {
        auto t = std::make_unique<TFrmConsultaCNPJ>(fx->consultasFiscais());
        t->Dados->URLBase = s_server->url();
        t->Dados->ArquivoCA = s_pki->caFile;
        t->Dados->TimeOut = 3000;
        t->EditCNPJ->setText(cnpj);
        return t;
    }
    // Opens a record on the module's work connection and puts it into edit state, ready for the
    // screen to copy values into. The query uses a connection owned by fx, so it must not outlive
    // the fixture; the tests keep it in a local variable.
    std::unique_ptr<TDBQuery> registro(const char* sql) {
        auto q = std::make_unique<TDBQuery>(fx->d->ZConnectionDB.get());
        q->SQL.SetText(QString::fromLatin1(sql));
        q->Open();
        q->Edit();
        return q;
    }

    static std::unique_ptr<TestDatabase> s_db;
    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<talvex::test::TestPki> s_pki;
    static std::unique_ptr<RegistroServer> s_server;
    std::unique_ptr<FiscalDm> fx;
    ScopedScriptedDialogs dialogos;
};
std::unique_ptr<TestDatabase> ConsultaCNPJTest::s_db;
std::unique_ptr<QTemporaryDir> ConsultaCNPJTest::s_dir;
std::unique_ptr<talvex::test::TestPki> ConsultaCNPJTest::s_pki;
std::unique_ptr<RegistroServer> ConsultaCNPJTest::s_server;

namespace {

QString campo(TDBQuery& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

} // namespace

TEST_F(ConsultaCNPJTest, ShowsTheAnswerAndCopiesItWhereTheOperatorAgrees) {
    auto fornecedor = registro(R"(select * from "CADFORN" where "CODFORN" = 7)");
    auto empresa = registro(R"(select * from "CADEMP" where "CODEMP" = 1)");
    auto t = tela(QStringLiteral("11.222.333/0001-81"));
    t->Fornecedor = fornecedor.get();
    t->Empresa = empresa.get();
    // One answer for each question, in the order they are asked: supplier first, then company.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrYes);
    t->FormShow();

    // The screen was given 11.222.333/0001-81, so the punctuation is removed before the request
    // goes out.
    EXPECT_EQ(s_server->caminho, "/v1/cnpj/11222333000181");
    // The server reads a missing header as an empty string, so this shows that no credentials went
    // along.
    EXPECT_EQ(s_server->autorizacao, "");
    EXPECT_EQ(dialogos->Messages(),
              (QStringList{QStringLiteral("ATENÇÃO: Atualizar o cadastro do fornecedor?"),
                           QStringLiteral("ATENÇÃO: Atualizar o cadastro da empresa?")}));
    EXPECT_EQ(t->EditRazaoSocial->text(), QStringLiteral("COMERCIAL EXEMPLO LTDA"));
    EXPECT_EQ(t->EditCNAEPrincipal->text(),
              QStringLiteral("47.51-2-01  Comércio varejista de equipamentos de informática"));
    // A fatal check, because item(2) below would be null with fewer than three entries.
    ASSERT_EQ(t->ListCNAESecundario->count(), 3);
    EXPECT_EQ(t->ListCNAESecundario->item(2)->text(),
              QStringLiteral("47.61-0-03  Comércio varejista de artigos de papelaria"));
    EXPECT_EQ(t->EditTelefones->text(), QStringLiteral("(11) 3333-4444"));
    talvex::test::fotografar(t.get(), QStringLiteral("consulta_cnpj.png"));
    // "SAO PAULO" finds the city registered with accents (and spaces).
    EXPECT_EQ(t->CodCidade, 3550308);
    ASSERT_TRUE(t->DadosCNPJ);
    // The answer holds the JSON boolean true; the record keeps it as text.
    EXPECT_EQ(t->DadosCNPJ->billing.free, QStringLiteral("true"));
    ASSERT_EQ(t->DadosCNPJ->qsa.size(), 1u);
    EXPECT_EQ(t->DadosCNPJ->qsa[0].qual, QStringLiteral("49-Sócio-Administrador"));

    EXPECT_EQ(campo(*fornecedor, "RAZAOSOC"), QStringLiteral("COMERCIAL EXEMPLO LTDA"));
    EXPECT_EQ(campo(*fornecedor, "RUA"), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(campo(*fornecedor, "CEP"), QStringLiteral("01.310-100")); // as received
    // The supplier stores the code of the city that was found, whereas the company further down
    // stores the city name exactly as it was received.
    EXPECT_EQ(fornecedor->FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 3550308);
    EXPECT_EQ(campo(*empresa, "LOGRADOURO"), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(campo(*empresa, "CEP"), QStringLiteral("01310100")); // digits only
    EXPECT_EQ(campo(*empresa, "CIDADE"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(campo(*empresa, "UF"), QStringLiteral("SP"));
    // Nothing is posted here: the register's own save stores it.
    EXPECT_EQ(fornecedor->State(), TDataSetState::dsEdit);
    // Read through another session, the table still has the old name although the open record
    // already shows the new one.
    EXPECT_EQ(
        fx->escalar(QStringLiteral(R"(SELECT "RAZAOSOC" FROM "CADFORN" WHERE "CODFORN" = 7)")).toString(),
        QStringLiteral("ANTIGO LTDA"));
}

TEST_F(ConsultaCNPJTest, ARefusedCopyLeavesTheRecordAsItWas) {
    auto fornecedor = registro(R"(select * from "CADFORN" where "CODFORN" = 7)");
    auto t = tela(QStringLiteral("11222333000181"));
    t->Fornecedor = fornecedor.get();
    dialogos->Answer(mrNo);
    t->FormShow();
    // The lookup itself worked and asked once; with no company record attached, there is no second
    // question.
    EXPECT_EQ(dialogos->Messages().size(), 1);
    EXPECT_EQ(campo(*fornecedor, "RAZAOSOC"), QStringLiteral("ANTIGO LTDA"));
}

TEST_F(ConsultaCNPJTest, ErrorAnswersAreReportedAndNothingIsCopied) {
    struct Caso {
        const char* cnpj;
        const char* contem;
    };
    // Three different ways to fail: a well-formed refusal whose own message is passed on, an HTTP
    // error whose status and body go into the text, and an HTML page from the server's last
    // branch.
    const Caso casos[] = {
        {"00.000.000/0001-91", "CNPJ rejeitado pela Receita Federal"}, // no main activity
        {"99.999.999/0001-91", "Falha na conexão com o servidor! HTTP 429 Too many requests"},
        {"12.345.678/0001-95", "Resposta inválida"}, // not JSON
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cnpj);
        auto fornecedor = registro(R"(select * from "CADFORN" where "CODFORN" = 7)");
        auto t = tela(QString::fromLatin1(c.cnpj));
        t->Fornecedor = fornecedor.get();
        dialogos->Answer(mrOk);
        t->FormShow();
        ASSERT_FALSE(dialogos->Messages().isEmpty());
        // The message list grows over the whole loop, so only its last entry belongs to this case.
        const QString m = dialogos->Messages().last();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Erro na requisição para a API da Receita Federal!")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.contem))) << m.toStdString();
        EXPECT_EQ(campo(*fornecedor, "RAZAOSOC"), QStringLiteral("ANTIGO LTDA"));
        // Ends the edit that registro() began before the next round opens the same supplier.
        fornecedor->Cancel();
    }
}

TEST_F(ConsultaCNPJTest, AnUntrustedServerIsRefused) {
    auto t = tela(QStringLiteral("11222333000181"));
    // The server's certificate was not issued by this authority, so the connection has to fail
    // before an answer is read.
    t->Dados->ArquivoCA = s_pki->otherCaFile;
    dialogos->Answer(mrOk);
    t->FormShow();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].contains(QStringLiteral("Falha na conexão com o servidor!")));
    EXPECT_TRUE(t->EditRazaoSocial->text().isEmpty());
}

// Through the program's REST client (as the program installs it) the lookup reads the same answers and
// reports the same failures, the server's certificate still checked.
TEST_F(ConsultaCNPJTest, TheProgramsRestClientReadsTheSameAnswersAndFailures) {
    // The hook is static and so applies to each screen created from here on. The guard below sets
    // it back to null when the test ends, even if a fatal check returns early; otherwise later
    // tests would go through the REST client too.
    talvex::fiscal::ConsultaCNPJDados::Requisicao = talvex::comm::ConsultarSemToken;
    struct Limpar {
        ~Limpar() { talvex::fiscal::ConsultaCNPJDados::Requisicao = nullptr; }
    } limpar;
    // Exactly one of razao and contem is set in a case, and that decides whether the loop expects
    // a filled screen or an error dialog.
    struct Caso {
        const char* cnpj;
        bool outraAutoridade;
        const char* razao;  // shown when the lookup worked
        const char* contem; // in the error message otherwise
    };
    const Caso casos[] = {
        {"11.222.333/0001-81", false, "COMERCIAL EXEMPLO LTDA", nullptr},
        {"00.000.000/0001-91", false, nullptr, "CNPJ rejeitado pela Receita Federal"},
        {"99.999.999/0001-91", false, nullptr, "Falha na conexão com o servidor! HTTP 429 Too many requests"},
        {"12.345.678/0001-95", false, nullptr, "Resposta inválida"},
        {"11.222.333/0001-81", true, nullptr, "Falha na conexão com o servidor!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cnpj) + (c.outraAutoridade ? " untrusted" : ""));
        auto t = tela(QString::fromLatin1(c.cnpj));
        if (c.outraAutoridade)
            t->Dados->ArquivoCA = s_pki->otherCaFile;
        // Messages pile up across the cases, so each case is measured against the count before its
        // lookup.
        const int antes = int(dialogos->Messages().size());
        // An answer is queued only where a dialog is due, so none is left over for a later case.
        if (c.contem)
            dialogos->Answer(mrOk);
        t->FormShow();
        if (c.razao) {
            EXPECT_EQ(int(dialogos->Messages().size()), antes);
            EXPECT_EQ(t->EditRazaoSocial->text(), QString::fromUtf8(c.razao));
            EXPECT_EQ(t->ListCNAESecundario->count(), 3);
            // The path recorded by the server confirms that the request really went through the
            // installed client to the loopback registry.
            EXPECT_EQ(s_server->caminho, "/v1/cnpj/11222333000181");
            continue;
        }
        ASSERT_EQ(int(dialogos->Messages().size()), antes + 1);
        const QString m = dialogos->Messages().last();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Erro na requisição para a API da Receita Federal!")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.contem))) << m.toStdString();
    }
}
