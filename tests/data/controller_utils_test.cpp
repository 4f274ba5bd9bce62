/*
 * Exercises the controller's utility class: postal-code lookup, text helpers, delay, network time
 * and main-form tracking. Lookups go to a small HTTP server on loopback that runs on its own
 * thread and records each requested path, so tests can check both the result and the request sent.
 * The time test likewise uses a local responder. The data module and the main form are reached
 * through global state, so those tests set it up before the call that reads it.
 */
#include "data/controller_utils.h"
#include "platform/ui/main_form.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "utils_sntp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

// A postal-code service on loopback that answers as the public one: the address as JSON, {"erro": true} for
// a code it does not know.
class CepServer {
public:
    // Binds first, so that the port is known before the thread starts listening. The handler
    // records the path before replying, so a request is already in m_paths when the client has its
    // answer.
    CepServer() {
        m_server.Get(R"(/ws/(\d{8})/json/)", [this](const httplib::Request& req, httplib::Response& res) {
            m_paths.push_back(req.path);
            const std::string cep = req.matches[1];
            // Three outcomes: 01001000 gives a full address, 99999999 a server error, and any
            // other eight digits the not-found reply.
            if (cep == "01001000")
                res.set_content(
                    R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar",
                    "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})",
                    "application/json; charset=utf-8");
            else if (cep == "99999999")
                res.status = 500;
            else
                res.set_content(R"({"erro": true})", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the server is listening, so that neither a request nor the destructor's
        // stop() can come too early.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~CepServer() {
        // The listening call returns only once the server is stopped, so joining first would wait
        // forever.
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ws/").arg(m_port); }
    std::vector<std::string> m_paths;

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST(ControllerUtilsCep, FillsTheAddressKeysFromTheFirstAddress) {
    CepServer server;
    // The hyphen must be gone from the request: 01001-000 is asked for as 01001000.
    const auto r = TControllerUtils().ConsultarCEP(QStringLiteral("01001-000"), server.url());
    ASSERT_EQ(server.m_paths.size(), 1u);
    EXPECT_EQ(server.m_paths[0], "/ws/01001000/json/");
    EXPECT_EQ(r.value(QStringLiteral("logradouro")), QStringLiteral("Praça da Sé"));
    EXPECT_EQ(r.value(QStringLiteral("complemento")), QStringLiteral("lado ímpar"));
    EXPECT_EQ(r.value(QStringLiteral("bairro")), QStringLiteral("Sé"));
    // Two keys are renamed on the way: ibge arrives as codcidade and localidade as cidade.
    EXPECT_EQ(r.value(QStringLiteral("codcidade")), QStringLiteral("3550308"));
    EXPECT_EQ(r.value(QStringLiteral("cidade")), QStringLiteral("São Paulo"));
    EXPECT_EQ(r.value(QStringLiteral("uf")), QStringLiteral("SP"));
    // The reply has seven fields; cep is not handed back, which leaves six.
    EXPECT_EQ(r.size(), 6);
}

TEST(ControllerUtilsCep, UnknownCodeIsEmptyAndServiceFailureRaises) {
    CepServer server;
    // A code the service does not know is an ordinary empty result, while an HTTP 500 raises.
    EXPECT_TRUE(TControllerUtils().ConsultarCEP(QStringLiteral("12345678"), server.url()).isEmpty());
    EXPECT_THROW(TControllerUtils().ConsultarCEP(QStringLiteral("99999999"), server.url()), ERUVeException);
}

TEST(ControllerUtilsCep, WithoutAnAddressTheDataModulesServiceIsUsed) {
    CepServer server;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Talvex.ini"));
    // The settings are written before the module is built from the same file.
    TIniFile(ini).WriteString(QStringLiteral("SECAO"), QStringLiteral("URL_CEP"), server.url());
    TIniFile(ini).WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
    Tdm modulo(ini);
    // The call below gets no address, so it depends on the global dm pointing at this module.
    ASSERT_EQ(dm, &modulo);
    EXPECT_EQ(TControllerUtils().ConsultarCEP(QStringLiteral("01001000")).value(QStringLiteral("uf")),
              QStringLiteral("SP"));
    EXPECT_EQ(server.m_paths.size(), 1u);
}

TEST(ControllerUtilsText, RemoveCharKeepsDigitsOnlyAndSharedRoutinesMatch) {
    const TControllerUtils u;
    EXPECT_EQ(u.RemoveChar(QStringLiteral("(11) 4321-8765")), QStringLiteral("1143218765"));
    // Digits only means the decimal comma goes too, so 1.234,50 becomes 123450; RemoveCharValor
    // drops the thousands point but keeps the comma.
    EXPECT_EQ(u.RemoveChar(QStringLiteral("R$ 1.234,50 abc")), QStringLiteral("123450"));
    EXPECT_EQ(u.RemoveCharValor(QStringLiteral("R$ 1.234,50")), QStringLiteral("1234,50"));
    EXPECT_TRUE(u.ValidaCPF(QStringLiteral("52998224725")));
    // The first twelve ones give a weighted sum of 58, remainder 3 modulo 11, so the first check
    // digit would have to be 8, not 1.
    EXPECT_FALSE(u.ValidaCNPJ(QStringLiteral("11111111111111")));
    EXPECT_EQ(u.Extenso(1.00), QStringLiteral(" Um Real "));
    QStringList parts;
    // Two separators in a row yield an empty part instead of being merged.
    EXPECT_EQ(u.SBreakApart(QStringLiteral("a;;b"), QStringLiteral(";"), parts), (QStringList{"a", "", "b"}));
}

TEST(ControllerUtilsDelay, BlocksWithoutProcessingEvents) {
    const TControllerUtils u;
    QElapsedTimer clock;
    clock.start();
    u.Delay(0);
    EXPECT_LT(clock.elapsed(), 20);

    bool fired = false;
    // A zero timer is due at once but fires only when events are processed, so it reveals whether
    // Delay runs an event loop.
    QTimer::singleShot(0, [&] { fired = true; });
    clock.restart();
    u.Delay(60);
    EXPECT_GE(clock.elapsed(), 60);
    EXPECT_FALSE(fired); // no event loop ran meanwhile
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

TEST(ControllerUtilsTime, ServerTimeWhenConnectedOtherwiseToday) {
    const TControllerUtils u;
    const QDateTime when(QDate(2026, 12, 15), QTime(10, 0, 0), Qt::UTC);
    talvex::test::SntpResponder server(talvex::test::sntpAnswer(when));
    const QDateTime got = u.ObterDataHoraInternet(server.server(), 2000);
    // The expected value depends on the machine running the test: half a second past the given
    // time when it counts as connected, otherwise today at local midnight.
    if (u.InternetConectado()) {
        EXPECT_EQ(got.toUTC(), when.addMSecs(500));
    } else {
        EXPECT_EQ(got, QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
}

TEST(ControllerUtilsMainForm, TheNewMainFormEndsTheRun) {
    const TControllerUtils u;
    // SetMainForm reports the change through this static hook, which moves the quit-on-close
    // attribute from the old form to the new one.
    TControllerUtils::OnMainFormChanged = talvex::ui::PassQuitOnClose;
    QWidget login, principal;
    u.SetMainForm(&login);
    EXPECT_EQ(TControllerUtils::MainForm(), &login);
    u.SetMainForm(&principal);
    EXPECT_EQ(TControllerUtils::MainForm(), &principal);
    EXPECT_TRUE(principal.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(login.testAttribute(Qt::WA_QuitOnClose));
    // Clears the static pointer before the two widgets, which live on the stack, are destroyed.
    u.SetMainForm(nullptr);
    EXPECT_EQ(TControllerUtils::MainForm(), nullptr);
}

} // namespace
