/*
 * Exercises the tax-estimate look-up from the HTTPS component up to the sale calculation and the
 * maintenance screen, against a loopback service and a real database. A look-up starts from the
 * stored row for a code, asks the service when that row is absent or expired, and falls back on
 * the old row when the service fails; the server's request counter shows which path was taken.
 * CNPJ, state and protected token come from the company row, so empresa() has to run before
 * look-ups that depend on them. The import tests replace the whole table from a file and check
 * that a failure leaves it as it was.
 */
#include "components/ruve_ibptax.h"
#include "data/tdm.h"
#include "fiscal/sat/sat_config.h"
#include "fiscal_fixture.h"
#include "fiscaltables/dao_ibptax.h"
#include "fiscaltables/fiscal_utils.h"
#include "fiscaltables/frm_ibptax.h"
#include "host/familia_consultas.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/protect.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "screen_driver.h"
#include "test_pki.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// The place a protected token is tied to. Protecting and unprotecting must name the same table and
// column, so the tests share this one value.
const TProtectBinding kTokenLugar =
    TProtectBinding::Column(QStringLiteral("CADEMP"), QStringLiteral("TOKEN_IBPT"));

const char* const kToken = "tok-Segredo-123";
// Stored with punctuation, while the server below accepts only the bare digits 11222333000181.
const char* const kCnpj = "11.222.333/0001-81";

// The tax-estimate service on loopback: checks token and CNPJ like the real one and answers per code.
class IbptServer {
public:
    explicit IbptServer(const talvex::test::TestPki& pki)
        : m_server(pki.serverCertFile.toLocal8Bit().constData(),
                   pki.serverKeyFile.toLocal8Bit().constData()) {
        // Makes the handler for both endpoints. The flag decides the prefix recorded in m_paths,
        // the description, the EX value (2 or 0) and the municipal rate (0 or 2.5).
        auto handler = [this](bool produto) {
            return [this, produto](const httplib::Request& req, httplib::Response& res) {
                {
                    std::lock_guard<std::mutex> l(m_mutex);
                    m_paths.push_back((produto ? "produtos:" : "servicos:") + req.get_param_value("codigo"));
                }
                // Counted before the credentials are checked, so a request refused with 401 counts
                // as well.
                ++requests;
                if (req.get_param_value("token") != kToken ||
                    req.get_param_value("cnpj") != "11222333000181" || req.get_param_value("uf") != "SP") {
                    res.status = 401;
                    return;
                }
                const std::string codigo = req.get_param_value("codigo");
                // Some codes select a failure: 99999999 returns HTTP 500, 88888888 answers after
                // 1500 ms, which outlasts the TimeOut of 700 set in SetUp, and 77777777 returns a
                // code that is not a number.
                if (codigo == "99999999") {
                    res.status = 500;
                    return;
                }
                if (codigo == "88888888")
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                QJsonObject o;
                o["Codigo"] = codigo == "77777777" ? QStringLiteral("ABC") : QString::fromStdString(codigo);
                o["UF"] = "SP";
                o["EX"] = produto ? 2 : 0;
                o["Descricao"] = produto ? "Computadores portáteis" : "Serviço de consultoria";
                o["Nacional"] = 13.45;
                // Sent as text while the other rates are numbers, so the client has to read both
                // forms.
                o["Importado"] = "15.45";
                o["Estadual"] = 18.0;
                o["Municipal"] = produto ? 0.0 : 2.5;
                o["VigenciaInicio"] = "01/01/2026";
                // Far enough ahead that a row just fetched counts as valid.
                o["VigenciaFim"] = "31/12/2099";
                o["Versao"] = "26.1.A";
                o["Chave"] = "A1B2C3";
                o["Fonte"] = "IBPT";
                res.set_content(QJsonDocument(o).toJson().toStdString(), "application/json");
            };
        };
        m_server.Get("/api/v1/produtos", handler(true));
        m_server.Get("/api/v1/servicos", handler(false));
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~IbptServer() {
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/api/v1/").arg(port); }
    std::vector<std::string> paths() {
        // Copies the list under the lock, because handlers append to it on the server's threads.
        std::lock_guard<std::mutex> l(m_mutex);
        return m_paths;
    }
    // Raised on server threads and read by the tests, hence atomic; SetUp puts it back to zero.
    std::atomic<int> requests{0};
    int port = 0;

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_paths;
};

// Base for all database-backed tests here. The server and database last for the suite, while the
// tables, the request counter and the data module start afresh for each test.
class IbptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("ibptax"));
        s_dir = std::make_unique<QTemporaryDir>();
        s_pki = std::make_unique<talvex::test::TestPki>(talvex::test::makeTestPki(s_dir->path()));
        s_server = std::make_unique<IbptServer>(*s_pki);
    }
    static void TearDownTestSuite() {
        s_server.reset();
        s_pki.reset();
        s_dir.reset();
        s_db.reset();
    }
    void SetUp() override {
        s_db->exec(QStringLiteral(R"(DELETE FROM "IBPTAX")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADBANCO")"));
        fx = std::make_unique<FiscalDm>(*s_db);
        // The look-up takes its address and trusted authority from the settings file, so these two
        // entries are what turns it towards the loopback server.
        fx->d->Ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("URL_IBPT"), s_server->url());
        fx->d->Ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("CA_IBPT"), s_pki->caFile);
        // The component belongs to the host inside fx, which is new in each test, so the shorter
        // wait has to be set again every time.
        fx->host->Familia<talvex::host::FamiliaConsultas>().RUVeIBPTax1->TimeOut = 700;
        s_server->requests = 0;
    }
    void TearDown() override { fx.reset(); }

    // Writes the token exactly as given, so callers protect it first or pass an empty string for a
    // company without one. The row is committed through another session, then the module's company
    // query is reopened to pick it up.
    void empresa(const QString& tokenGuardado) {
        auto c = fx->outraSessao();
        c->ExecSQL(
            QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "CPF", "UF", "TOKEN_IBPT") )"
                           R"(VALUES (1, :cpf, 'SP', :token))"),
            {{QStringLiteral("cpf"), QString::fromLatin1(kCnpj)}, {QStringLiteral("token"), tokenGuardado}});
        c->Commit();
        fx->abrirEmpresa(1);
    }
    // What the sale filling hands the look-up: the module's query, company row, connection and settings.
    ConsultasIBPTAX consultas() const {
        return ConsultasIBPTAX::Sobre(*fx->d->ZQIBPTAX, *fx->d->ZQEmpresa, *fx->d->ZConnectionDB,
                                      *fx->d->Ini);
    }
    // Stores a row with EX 0 and no other rates. The tests pass values such as 1.5, so a stored
    // row can be told from a fetched one, whose national rate is 13.45.
    void linha(const QString& codigo, const QDate& fim, double nac) {
        s_db->exec(QStringLiteral(R"(INSERT INTO "IBPTAX" ("CODIGO", "EX", "ALIQ_NAC", "VIGENCIA_FIM") )"
                                  R"(VALUES (%1, 0, %2, '%3'))")
                       .arg(codigo)
                       .arg(nac)
                       .arg(fim.toString(Qt::ISODate)));
    }

    static std::unique_ptr<TestDatabase> s_db;
    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<talvex::test::TestPki> s_pki;
    static std::unique_ptr<IbptServer> s_server;
    std::unique_ptr<FiscalDm> fx;
};
std::unique_ptr<TestDatabase> IbptTest::s_db;
std::unique_ptr<QTemporaryDir> IbptTest::s_dir;
std::unique_ptr<talvex::test::TestPki> IbptTest::s_pki;
std::unique_ptr<IbptServer> IbptTest::s_server;

// State of the stored row before the look-up. A row whose last day is today is still valid; one
// that ended yesterday is due for a refresh.
enum class Antes { nenhuma, venceuOntem, venceHoje };

// One look-up case: code, starting row and token going in, then the expected number of requests
// and the row the caller ends up with.
struct CasoIbpt {
    const char* nome;
    const char* codigo;
    Antes antes;
    bool token;
    int requests;
    double aliqNac; // of the row ZQIBPTAX holds afterwards; < 0: none
    int ex;
};

class IbptCasos : public IbptTest, public ::testing::WithParamInterface<CasoIbpt> {};

TEST_P(IbptCasos, RefreshOnlyWhenNeededAndNeverTouchesTheCallersWork) {
    const CasoIbpt& c = GetParam();
    empresa(c.token ? ProtectSetting(QString::fromLatin1(kToken), kTokenLugar) : QString());
    if (c.antes == Antes::venceuOntem)
        linha(QString::fromLatin1(c.codigo), QDate::currentDate().addDays(-1), 1.5);
    else if (c.antes == Antes::venceHoje)
        linha(QString::fromLatin1(c.codigo), QDate::currentDate(), 1.5);

    // The caller's pending row, as a sale being filled has.
    fx->d->ZConnectionDB->ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('999', 'PENDENTE'))"));

    TModeloDAOIBPTAX dao(consultas());
    dao.ConsultarAPI(QString::fromLatin1(c.codigo), QStringLiteral("17"), QStringLiteral("NOTEBOOK"),
                     QStringLiteral("UN"), QString(), 100);

    EXPECT_EQ(s_server->requests, c.requests);
    TDBQuery& q = *fx->d->ZQIBPTAX;
    if (c.aliqNac < 0) {
        EXPECT_TRUE(q.IsEmpty());
    } else {
        // After a failed refresh the caller still gets the old row, 1.5 with EX 0; a fresh product
        // answer gives 13.45 with EX 2.
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ALIQ_NAC")).AsFloat(), c.aliqNac);
        EXPECT_EQ(q.FieldByName(QStringLiteral("EX")).AsInteger(), c.ex);
    }
    // An expired row with EX 0 refreshed by an answer with EX 2 still leaves a single row, so the
    // refresh replaces what was stored for the code instead of adding to it.
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(SELECT count(*) FROM "IBPTAX")")).toInt(), c.aliqNac < 0 ? 0 : 1);
    // Nothing of the caller was committed by the refresh, and its transaction still works.
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(SELECT count(*) FROM "CADBANCO")")).toInt(), 0);
    fx->d->ZConnectionDB->Commit();
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(SELECT count(*) FROM "CADBANCO")")).toInt(), 1);
}

// Code 84713012 is answered as a product (EX 2) and 0107 as a service (EX 0). Without a token no
// request is sent and the expired row is used as it is. The last case has neither a stored row nor
// an answer, so the query ends up empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, IbptCasos,
    ::testing::Values(CasoIbpt{"SemLinha", "84713012", Antes::nenhuma, true, 1, 13.45, 2},
                      CasoIbpt{"VenceuOntem", "84713012", Antes::venceuOntem, true, 1, 13.45, 2},
                      CasoIbpt{"VenceHoje", "84713012", Antes::venceHoje, true, 0, 1.5, 0},
                      CasoIbpt{"SemToken", "84713012", Antes::venceuOntem, false, 0, 1.5, 0},
                      CasoIbpt{"Servico", "0107", Antes::nenhuma, true, 1, 13.45, 0},
                      CasoIbpt{"Erro500", "99999999", Antes::venceuOntem, true, 1, 1.5, 0},
                      CasoIbpt{"Atrasada", "88888888", Antes::venceuOntem, true, 1, 1.5, 0},
                      CasoIbpt{"CodigoNaoNumerico", "77777777", Antes::venceuOntem, true, 1, 1.5, 0},
                      CasoIbpt{"SemLinhaEErro", "99999999", Antes::nenhuma, true, 1, -1, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(IbptTest, RefusedTokenIsLoggedWithoutTheToken) {
    // A properly protected token that the server does not know, so the request goes out and comes
    // back as 401.
    empresa(ProtectSetting(QStringLiteral("outro-token"), kTokenLugar));
    linha(QStringLiteral("84713012"), QDate::currentDate().addDays(-3), 1.5);
    // Qt takes a plain function pointer as handler, so the lambda cannot capture and the list has
    // to be static. It outlives the test body, hence the clear.
    static QStringList logs;
    logs.clear();
    const QtMessageHandler antes =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logs << m; });
    TModeloDAOIBPTAX dao(consultas());
    dao.ConsultarAPI(QStringLiteral("84713012"), QString(), QString(), QString(), QString(), 10);
    // Put back straight after the look-up, so that messages from the checks or later tests do not
    // land in the list.
    qInstallMessageHandler(antes);
    EXPECT_EQ(s_server->requests, 1);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QLatin1String("401"))) << logs[0].toStdString();
    EXPECT_FALSE(logs[0].contains(QLatin1String("outro-token")));
    EXPECT_DOUBLE_EQ(fx->d->ZQIBPTAX->FieldByName(QStringLiteral("ALIQ_NAC")).AsFloat(), 1.5);
}

TEST_F(IbptTest, ARowLockedByTheCallersOwnWorkIsLeftAloneInBoundedTime) {
    empresa(ProtectSetting(QString::fromLatin1(kToken), kTokenLugar));
    linha(QStringLiteral("84713012"), QDate::currentDate().addDays(-1), 1.5);
    // This uncommitted update locks the expired row. A refresh writing from another session would
    // wait for the lock while the caller waits for the refresh, so without a limit neither would
    // ever finish.
    fx->d->ZConnectionDB->ExecSQL(QStringLiteral(R"(UPDATE "IBPTAX" SET "DESCRICAO" = 'EM EDIÇÃO')"));
    QElapsedTimer t;
    t.start();
    TModeloDAOIBPTAX dao(consultas());
    dao.ConsultarAPI(QStringLiteral("84713012"), QString(), QString(), QString(), QString(), 10);
    EXPECT_LT(t.elapsed(), 4000);
    // The service was asked; it is the write that is given up, and the caller goes on with the old
    // rate.
    EXPECT_EQ(s_server->requests, 1);
    EXPECT_DOUBLE_EQ(fx->d->ZQIBPTAX->FieldByName(QStringLiteral("ALIQ_NAC")).AsFloat(), 1.5);
    fx->d->ZConnectionDB->Commit();
    // The caller's own change commits normally and was not overwritten by the refresh.
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(SELECT "DESCRICAO" FROM "IBPTAX")")).toString(),
              QStringLiteral("EM EDIÇÃO"));
}

TEST_F(IbptTest, ComponentChecksItsSettingsAndVerifiesTheServer) {
    // Settings are spoiled one at a time and put right again before the next check, so each
    // exception has a single cause: no token, a bad CNPJ, an empty code, an address without TLS,
    // an empty state.
    TRUVeIBPTax api;
    api.URL = s_server->url();
    api.ArquivoCA = s_pki->caFile;
    api.CNPJEmpresa = QString::fromLatin1(kCnpj);
    EXPECT_THROW(api.ConsultarServico(QStringLiteral("0107"), QStringLiteral("SP")),
                 ERUVeException); // no token
    api.Token = QString::fromLatin1(kToken);
    // The last check digit is 2 where this number needs 1.
    api.CNPJEmpresa = QStringLiteral("11.222.333/0001-82");
    EXPECT_THROW(api.ConsultarServico(QStringLiteral("0107"), QStringLiteral("SP")), ERUVeException);
    api.CNPJEmpresa = QString::fromLatin1(kCnpj);
    EXPECT_THROW(api.ConsultarServico(QString(), QStringLiteral("SP")), ERUVeException);
    api.URL = QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(s_server->port);
    EXPECT_THROW(api.ConsultarServico(QStringLiteral("0107"), QStringLiteral("SP")), ERUVeException);
    api.URL = s_server->url();
    EXPECT_THROW(api.ConsultarServico(QStringLiteral("0107"), QString()), ERUVeException);
    // All five refusals came before anything was sent.
    EXPECT_EQ(s_server->requests, 0);

    // The state is given in lower case, yet the server accepts only SP, so the component converts
    // it on the way out.
    const TRUVeIBPTaxRetornoServico r = api.ConsultarServico(QStringLiteral("0107"), QStringLiteral("sp"));
    EXPECT_EQ(r.Codigo, QStringLiteral("0107"));
    EXPECT_DOUBLE_EQ(r.Importado, 15.45);
    EXPECT_DOUBLE_EQ(r.Municipal, 2.5);
    EXPECT_EQ(r.VigenciaFim, QDate(2099, 12, 31));
    EXPECT_EQ(r.Versao, QStringLiteral("26.1.A"));

    // Another authority: the server is not trusted.
    api.ArquivoCA = s_pki->otherCaFile;
    // Caught by hand instead of with EXPECT_THROW, because the message has to be searched for the
    // token.
    try {
        api.ConsultarServico(QStringLiteral("0107"), QStringLiteral("SP"));
        ADD_FAILURE() << "an unverified server was accepted";
    } catch (const ERUVeException& e) {
        EXPECT_FALSE(e.Message().contains(QString::fromLatin1(kToken)));
    }
}

TEST_F(IbptTest, CalcularIBPTGivesTheEstimateOfAService) {
    empresa(ProtectSetting(QString::fromLatin1(kToken), kTokenLugar));
    iModeloFiscalUtilsPtr u = TControleFiscalUtils::New(consultas())->AddUtils()->CalcularIBPT();
    ASSERT_TRUE(u->CalcularIBPT(QStringLiteral("0107"), 200));
    // With an amount of 200, the rates 13.45, 18 and 2.5 percent give 26.90 federal, 36 state and
    // 5 municipal.
    EXPECT_DOUBLE_EQ(u->GetValorImpostoFederal(), 200 * 13.45 / 100);
    EXPECT_DOUBLE_EQ(u->GetValorImpostoEstadual(), 36);
    EXPECT_DOUBLE_EQ(u->GetValorImpostoMunicipal(), 5);
    EXPECT_EQ(u->GetChaveIBPT(), QStringLiteral("A1B2C3"));
    EXPECT_EQ(u->GetVigenciaFimIBPT().date(), QDate(2099, 12, 31));
    ASSERT_EQ(s_server->requests, 1);
    EXPECT_EQ(s_server->paths().back(), "servicos:0107");

    // No row and no answer: false, and the values stay.
    u->SetValorImpostoFederal(1);
    EXPECT_FALSE(u->CalcularIBPT(QStringLiteral("99999999"), 200));
    EXPECT_DOUBLE_EQ(u->GetValorImpostoFederal(), 1);
}

TEST(FiscalUtils, InterstateRateAndCfePath) {
    TModeloFiscalUtils u(nullptr); // the rate needs no tax-estimate look-up
    // Pairs of numeric state code and expected percentage. Code 32 gets 7 although 31 and 33 on
    // either side get 12, so the rate cannot be derived from a range of codes; 35, 30 and 99 give
    // 0.
    for (auto [uf, taxa] : std::vector<std::pair<int, double>>{
             {35, 0}, {31, 12}, {53, 7}, {99, 0}, {11, 7}, {29, 7}, {32, 7}, {43, 12}, {33, 12}, {30, 0}})
        EXPECT_EQ(u.ObterAliqICMSIntEst(uf), taxa) << uf;

    // The prefix, dots and hyphen are dropped and only the digits go into the file name. Year and
    // month join into the folder 202405, and the flag chooses between Cancelamentos with prefix
    // ADC and Vendas with prefix AD.
    const QString chave = QStringLiteral("CFe3524.0511.1111-11000000590001234567890123456789");
    const QChar s = QDir::separator();
    TModeloFiscalSATUtils sat;
    EXPECT_EQ(sat.ObterCaminhoXML_CFE(QStringLiteral("2024"), QStringLiteral("05"), chave, true),
              talvex::sat::pastaDadosSAT() + "Cancelamentos" + s + "202405" + s +
                  "ADC35240511111111000000590001234567890123456789.xml");
    EXPECT_EQ(sat.ObterCaminhoXML_CFE(QStringLiteral("2024"), QStringLiteral("05"), chave, false),
              talvex::sat::pastaDadosSAT() + "Vendas" + s + "202405" + s +
                  "AD35240511111111000000590001234567890123456789.xml");
}

} // namespace

// ---- The IBPT screen: import of the published file, the service lookup and the token ----

namespace {

// Names thirteen columns; the import counts fields per line against that number.
const char* const kCabecalho =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
    "vigenciafim;chave;versao;fonte\r\n";

// Takes raw bytes, so the encoding is the caller's choice. The file is closed when f goes out of
// scope, and its content is on disk before the screen opens it.
QString gravarArquivo(const QTemporaryDir& dir, const QString& nome, const QByteArray& conteudo) {
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}

class IbptTelaTest : public IbptTest {
protected:
    // The screen reads the stored token when it is built, so empresa() has to come first in tests
    // that use one.
    std::unique_ptr<TfrmIBPTAX> tela() { return std::make_unique<TfrmIBPTAX>(fx->consultasFiscais()); }
    QTemporaryDir arquivos;
    ScopedScriptedDialogs dialogos;
};

struct CasoCodificacao {
    const char* nome;
    bool utf8;
};
class IbptImportacao : public IbptTelaTest, public ::testing::WithParamInterface<CasoCodificacao> {};

TEST_P(IbptImportacao, ReplacesTheTableWithTheFilesRowsAndItsValidity) {
    linha(QStringLiteral("11111111"), QDate::currentDate(), 9); // an older row, from the service
    // Five data lines that each try something: a semicolon inside quotes; a decimal comma, doubled
    // quotes and a different validity; only twelve fields; a code with a leading zero; and an
    // empty type. The third and fifth are rejected, which leaves three rows and two errors.
    const QString corpo =
        QString::fromLatin1(kCabecalho) +
        QStringLiteral("01012100;;0;\"Cavalos; reprodutores de raça pura\";4.20;6.50;18.00;0.00;"
                       "01/07/2025;31/12/2025;W7X9Y1;25.2.B;IBPT/empresometro.com.br\r\n"
                       "84713012;01;0;\"Máquinas \"\"portáteis\"\" de informática\";13,45;15.45;"
                       "18;0;02/07/2025;30/11/2025;OUTRA;99.9.Z;OUTRA FONTE\r\n"
                       "22030000;;0;Cervejas de malte;7.50;9.00;25.00;0.00;01/07/2025;"
                       "31/12/2025;W7X9Y1;25.2.B\r\n" // 12 fields: skipped
                       "0107;;1;Serviço de análise e programação;13.45;15.45;0.00;2.90;01/07/2025;"
                       "31/12/2025;W7X9Y1;25.2.B;IBPT\r\n"
                       "90049020;;;Óculos de proteção;1;1;1;1;01/07/2025;31/12/2025;W7X9Y1;25.2.B;IBPT\r\n");
    // The same text either as UTF-8 with a byte order mark or as Windows-1252. The accented
    // descriptions checked below come out right only if the import recognises which one it was
    // given.
    const QByteArray bytes = GetParam().utf8 ? QByteArray("\xEF\xBB\xBF") + corpo.toUtf8()
                                             : QStringEncoder("windows-1252").encode(corpo);
    auto t = tela();
    t->edArquivo->setText(gravarArquivo(arquivos, QStringLiteral("tabela.csv"), bytes));
    // While the rows go in, a second click finds the buttons off.
    int ligados = 0, avancos = 0;
    // Samples the buttons at every progress step. Each enabled button adds 1, so the sum stays 0
    // only if both were off throughout.
    QObject::connect(t->ProgressBar1, &QProgressBar::valueChanged, t.get(), [&] {
        ++avancos;
        ligados += t->btAbrir->isEnabled() + t->btnConsultaAPI->isEnabled();
    });
    t->btAbrir->click();
    // Without at least one step, the zero in the next check would prove nothing.
    EXPECT_GT(avancos, 0);
    EXPECT_EQ(ligados, 0);

    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join('|').toStdString();
    // A separate session sees only what the import committed.
    auto c = fx->outraSessao();
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral(R"(SELECT count(*) FROM "IBPTAX")")).toInt(), 3);
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral(R"(SELECT count(*) FROM "IBPTAX" WHERE "CODIGO" = 11111111)"))
                  .toInt(),
              0);
    // Validity, key, version and source of the first data line on every row.
    EXPECT_EQ(c->ExecSQLScalar(
                   QStringLiteral(R"(SELECT count(*) FROM "IBPTAX" WHERE "VIGENCIA_INICIO" = '2025-07-01' )"
                                  R"(AND "VIGENCIA_FIM" = '2025-12-31' AND "CHAVE" = 'W7X9Y1' AND )"
                                  R"("NUMERO_VERSAO" = '25.2.B' AND "FONTE" = 'IBPT/empresometro.com.br')"))
                  .toInt(),
              3);
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral(R"(SELECT "DESCRICAO" FROM "IBPTAX" WHERE "CODIGO" = 1012100)"))
                  .toString(),
              QStringLiteral("Cavalos; reprodutores de raça pura"));
    // The decimal comma in 13,45 is read as 13.45, the EX text 01 as 1, and each pair of doubled
    // quotes as one quote.
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral(R"(SELECT "DESCRICAO" || '|' || "EX" || '|' || "ALIQ_NAC" )"
                                              R"(FROM "IBPTAX" WHERE "CODIGO" = 84713012)"))
                  .toString(),
              QStringLiteral("Máquinas \"portáteis\" de informática|1|13.45"));
    // The type column ends up in TABELA, and the code 0107 is stored as the number 107.
    EXPECT_EQ(c->ExecSQLScalar(QStringLiteral(R"(SELECT "TABELA" || '|' || "ALIQ_MUNICIPAL" FROM "IBPTAX" )"
                                              R"(WHERE "CODIGO" = 107)"))
                  .toString(),
              QStringLiteral("1|2.9"));
    c->Rollback();
    EXPECT_EQ(fx->host->Familia<talvex::host::FamiliaConsultas>().RUVeIBPTax1->Erros.size(),
              2); // the 12-field line and the blank table type
    // The bar reaches its end even though two lines were rejected.
    EXPECT_EQ(t->ProgressBar1->value(), t->ProgressBar1->maximum());
    if (GetParam().utf8)
        talvex::test::fotografar(t.get(), QStringLiteral("ibpt.png"));
    // The screen's own table was reloaded and shows the new rows.
    EXPECT_EQ(fx->d->ZTIBPTAX->RecordCount(), 3);
    EXPECT_TRUE(t->btAbrir->isEnabled());

    // The description search runs on the typed text, any case and accents as stored.
    talvex::test::digitar(t->EditDescricao, QStringLiteral("análise"));
    ASSERT_EQ(fx->d->ZTIBPTAX->RecordCount(), 1);
    EXPECT_EQ(fx->d->ZTIBPTAX->FieldByName(QStringLiteral("CODIGO")).AsInteger(), 107);
}

INSTANTIATE_TEST_SUITE_P(Codificacoes, IbptImportacao,
                         ::testing::Values(CasoCodificacao{"Utf8ComBOM", true},
                                           CasoCodificacao{"Windows1252", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(IbptTelaTest, AFailedImportKeepsTheOldTable) {
    linha(QStringLiteral("84713012"), QDate(2025, 12, 31), 1.5);
    linha(QStringLiteral("22030000"), QDate(2025, 12, 31), 2.5);
    auto t = tela();
    // The key is longer than the column takes: the server refuses the rows after the old ones went.
    QByteArray corpo = kCabecalho;
    // 600 lines that are well formed apart from the key, so the refusal comes from the database
    // and not from the parser.
    for (int i = 0; i < 600; ++i)
        corpo += QByteArray::number(10000000 + i) +
                 ";;0;Item;1;1;1;1;01/07/2025;31/12/2025;CHAVE-DE-VERSAO-LONGA-DEMAIS;25.2.B;IBPT\n";
    t->edArquivo->setText(gravarArquivo(arquivos, QStringLiteral("ruim.csv"), corpo));
    dialogos->Answer(mrOk);
    t->btAbrir->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    // Ordered inside the aggregate so that the text does not depend on how the rows are stored.
    // Both old codes are back, which means that deleting and inserting share one transaction.
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(SELECT string_agg("CODIGO"::text, ',' ORDER BY "CODIGO") )"
                                         R"(FROM "IBPTAX")"))
                  .toString(),
              QStringLiteral("22030000,84713012"));
    EXPECT_EQ(fx->d->ZTIBPTAX->RecordCount(), 2);
    EXPECT_TRUE(t->btAbrir->isEnabled());

    // A missing file is refused naming it, and nothing goes.
    const QString ausente = arquivos.filePath(QStringLiteral("nao_existe.csv"));
    t->edArquivo->setText(ausente);
    dialogos->Answer(mrOk);
    t->btAbrir->click();
    // The import stops before it deletes: the count below is still the two old rows.
    EXPECT_TRUE(dialogos->Messages().last().contains(ausente));
    EXPECT_EQ(fx->escalar(QStringLiteral(R"(SELECT count(*) FROM "IBPTAX")")).toInt(), 2);
}

// One search from the screen: the starting row and token, then the expected requests, dialog and
// rate shown.
struct CasoBusca {
    const char* nome;
    const char* codigo;
    Antes antes;
    bool token;
    int requests;
    const char* mensagem; // nullptr: none
    double aliqNac;       // of the row shown; < 0: none shown
};
class IbptBusca : public IbptTelaTest, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(IbptBusca, FetchesOnlyAnAbsentOrExpiredCode) {
    const CasoBusca& c = GetParam();
    empresa(c.token ? ProtectSetting(QString::fromLatin1(kToken), kTokenLugar) : QString());
    if (c.antes == Antes::venceuOntem)
        linha(QString::fromLatin1(c.codigo), QDate::currentDate().addDays(-1), 1.5);
    else if (c.antes == Antes::venceHoje)
        linha(QString::fromLatin1(c.codigo), QDate::currentDate(), 1.5);
    auto t = tela();
    t->MaskEditCodigo->setText(QString::fromLatin1(c.codigo));
    // Only cases with a message open a dialog, so only they get an answer queued.
    if (c.mensagem)
        dialogos->Answer(mrOk);
    t->btnConsultaAPI->click();
    EXPECT_EQ(s_server->requests, c.requests);
    // Comparing the whole list also catches a dialog in the cases that should stay silent.
    EXPECT_EQ(dialogos->Messages(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    // The screen's table is narrowed to the searched code, so it holds one row or none.
    TDBQuery& grade = *fx->d->ZTIBPTAX;
    if (c.aliqNac < 0) {
        EXPECT_TRUE(grade.IsEmpty());
    } else {
        ASSERT_EQ(grade.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(grade.FieldByName(QStringLiteral("ALIQ_NAC")).AsFloat(), c.aliqNac);
    }
    EXPECT_TRUE(t->btnConsultaAPI->isEnabled());
}

// A valid row, or an expired one without a token, is shown with no request and no dialog. When the
// service fails and there is no stored row, the operator gets the not-found message and an empty
// table.
INSTANTIATE_TEST_SUITE_P(
    Casos, IbptBusca,
    ::testing::Values(CasoBusca{"ValidaHoje", "84713012", Antes::venceHoje, true, 0, nullptr, 1.5},
                      CasoBusca{"VenceuOntem", "84713012", Antes::venceuOntem, true, 1,
                                "NCM localizado e tabela IBPT atualizada com sucesso!", 13.45},
                      CasoBusca{"Ausente", "84713012", Antes::nenhuma, true, 1,
                                "NCM localizado e tabela IBPT atualizada com sucesso!", 13.45},
                      CasoBusca{"SemToken", "84713012", Antes::venceuOntem, false, 0, nullptr, 1.5},
                      CasoBusca{"ErroDoServico", "99999999", Antes::nenhuma, true, 1,
                                "NCM informado não econtrado!", -1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(IbptTelaTest, TokenIsStoredProtectedAndShownMasked) {
    empresa(QString());
    auto t = tela();
    dialogos->Answer(mrOk);
    // With the field still empty, saving is refused with a prompt.
    t->btnSavarToken->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Informe o Token!")});

    t->edToken->setText(QString::fromLatin1(kToken));
    dialogos->Answer(mrOk);
    t->btnSavarToken->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Token salvo com sucesso!"));
    const QString guardado =
        fx->escalar(QStringLiteral(R"(SELECT "TOKEN_IBPT" FROM "CADEMP" WHERE "CODEMP" = 1)")).toString();
    // The readable token must not appear in the column, yet unprotecting with the same binding has
    // to give it back unchanged.
    EXPECT_FALSE(guardado.contains(QString::fromLatin1(kToken)));
    EXPECT_EQ(UnprotectSetting(guardado, kTokenLugar), QString::fromLatin1(kToken));

    // A second screen can only get the token from the database, so this covers reading it back as
    // well; the field holds the real text and hides it on display.
    auto outra = tela();
    EXPECT_EQ(outra->edToken->text(), QString::fromLatin1(kToken));
    EXPECT_EQ(outra->edToken->echoMode(), QLineEdit::Password);
}

} // namespace
