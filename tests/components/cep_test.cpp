/*
 * Runs TRUVeCEP against an HTTP server inside the test process, so the lookups go through real
 * requests without leaving the machine. CepService picks its answer from the code or path
 * requested: a known address, an error object, an HTTP 500 or a page that is not JSON. Each test
 * starts its own CepService, points URL at it, and then checks the returned count, the Enderecos
 * list or the exception text. The server runs on a second thread, and lastTarget is how a test
 * sees the path the client really sent.
 */
#include "platform/base/eruve_exception.h"
#include "components/ruve_cep.h"

#include "qstring_print.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

QJsonObject address(const char* cep, const char* rua, const char* bairro, const char* cidade, const char* uf,
                    const char* ibge) {
    return QJsonObject{{"cep", cep},
                       {"logradouro", QString::fromUtf8(rua)},
                       {"complemento", ""},
                       {"bairro", QString::fromUtf8(bairro)},
                       {"localidade", QString::fromUtf8(cidade)},
                       {"uf", uf},
                       {"ibge", ibge},
                       {"gia", ""},
                       {"ddd", "11"},
                       {"siafi", "7107"}};
}

// Answers as the public postal-code service does.
class CepService {
public:
    // The order matters: the routes are registered first, then the port is bound so that url() can
    // name it, then the thread starts listening. The constructor returns once the server is
    // running, so a test can send its first request at once.
    CepService() {
        // Takes exactly eight digits, so a client that sent 01001-000 with its hyphen would miss
        // this route.
        server.Get(R"(/ws/(\d{8})/json/)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string cep = req.matches[1];
            QJsonObject o;
            if (cep == "01001000") {
                o = address("01001-000", "Praça da Sé", "Sé", "São Paulo", "SP", "3550308");
                o["complemento"] = QString::fromUtf8("lado ímpar");
            } else if (cep == "13010000") {
                // The empty city code makes the client fill it in from its own city list, or leave
                // it empty when PesquisarIBGE is off.
                o = address("13010-000", "Beco sem tipo conhecido", "Centro", "Campinas", "SP", "");
            } else if (cep == "50000000") {
                res.status = 500;
                return;
            } else if (cep == "60000000") {
                // The status stays a success here, so the client has to notice from the body that
                // this is no answer.
                res.set_content("<html>manutenção</html>", "text/html");
                return;
            } else {
                o = QJsonObject{{"erro", true}};
            }
            res.set_content(QJsonDocument(o).toJson().toStdString(), "application/json; charset=utf-8");
        });
        // Bracket expressions of std::regex do not match UTF-8 bytes, so the address route splits the path.
        server.Get(R"(/ws/.+/.+/.+/json/)", [this](const httplib::Request& req, httplib::Response& res) {
            // The target keeps the percent-encoding as it was sent, while req.path below is
            // already decoded. It is written on the server thread and read by a test after its
            // lookup has returned.
            lastTarget = req.target;
            const QStringList seg = QString::fromStdString(req.path).split('/');
            QJsonArray a;
            // "/ws/SP/São Paulo/Rua Augusta/json/" splits into seven pieces, counting the empty
            // ones at both ends. A decoded slash inside the city adds pieces, so such a request
            // gets an empty array.
            if (seg.size() == 7 && seg[2] == "SP" && seg[3] == QStringLiteral("São Paulo")) {
                a.append(address("01305-000", "Rua Augusta", "Consolação", "São Paulo", "SP", "3550308"));
                a.append(
                    address("01412-000", "Rua Augusta", "Cerqueira César", "São Paulo", "SP", "3550308"));
            }
            res.set_content(QJsonDocument(a).toJson().toStdString(), "application/json; charset=utf-8");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~CepService() {
        // Stopping must come before the join: the thread sits in listen_after_bind until the
        // server stops.
        server.stop();
        thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ws/").arg(port); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string lastTarget;
};

} // namespace

TEST(CEP, ByPostalCode) {
    CepService ws;
    TRUVeCEP cep;
    cep.URL = ws.url();
    int notified = 0;
    cep.OnBuscaEfetuada = [&] { ++notified; };

    // ASSERT rather than EXPECT, because the next line reads element 0. The code is typed with its
    // hyphen and comes back without it.
    ASSERT_EQ(cep.BuscarPorCEP("01001-000"), 1);
    const TRUVeCEPEndereco* e = cep.Enderecos()[0];
    EXPECT_EQ(e->CEP, QStringLiteral("01001000"));
    // The service sends "Praça da Sé" as one text; the client splits the street type off the
    // front.
    EXPECT_EQ(e->Tipo_Logradouro, QStringLiteral("Praça"));
    EXPECT_EQ(e->Logradouro, QStringLiteral("da Sé"));
    EXPECT_EQ(e->Complemento, QStringLiteral("lado ímpar"));
    EXPECT_EQ(e->Bairro, QStringLiteral("Sé"));
    EXPECT_EQ(e->Municipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(e->UF, QStringLiteral("SP"));
    EXPECT_EQ(e->CodigoIBGE, QStringLiteral("3550308"));
    EXPECT_EQ(notified, 1);

    // A street type the list does not know stays in the name; a missing city code comes from the city list.
    ASSERT_EQ(cep.BuscarPorCEP("13010000"), 1);
    EXPECT_EQ(cep.Enderecos()[0]->Tipo_Logradouro, QStringLiteral("Beco"));
    EXPECT_EQ(cep.Enderecos()[0]->Logradouro, QStringLiteral("sem tipo conhecido"));
    EXPECT_EQ(cep.Enderecos()[0]->CodigoIBGE, QStringLiteral("3509502"));
    cep.PesquisarIBGE = false;
    ASSERT_EQ(cep.BuscarPorCEP("13010000"), 1);
    EXPECT_TRUE(cep.Enderecos()[0]->CodigoIBGE.isEmpty());

    EXPECT_EQ(cep.BuscarPorCEP("99999-999"), 0); // {"erro": true}: nothing found is not a failure
    EXPECT_TRUE(cep.Enderecos().IsEmpty());
}

TEST(CEP, ByAddressWithEncodedPathAndDistrictFilter) {
    CepService ws;
    TRUVeCEP cep;
    cep.URL = ws.url();
    // The state is given in lower case and must reach the path as SP, which the route compares
    // exactly.
    ASSERT_EQ(cep.BuscarPorLogradouro("São Paulo", "Rua", "Augusta", "sp"), 2);
    EXPECT_EQ(cep.Enderecos()[1]->CEP, QStringLiteral("01412000"));
    EXPECT_EQ(ws.lastTarget, "/ws/SP/S%C3%A3o%20Paulo/Rua%20Augusta/json/");

    // The service still answers with two addresses. The district filter works on the client side
    // and ignores case and accents, so "cerqueira cesar" keeps "Cerqueira César" and drops
    // "Consolação".
    ASSERT_EQ(cep.BuscarPorLogradouro("São Paulo", "Rua", "Augusta", "SP", "cerqueira cesar"), 1);
    EXPECT_EQ(cep.Enderecos()[0]->Bairro, QStringLiteral("Cerqueira César"));

    // Text typed by the operator cannot add path segments to the request.
    EXPECT_EQ(cep.BuscarPorLogradouro("Rio/../../x", "", "Augusta", "SP"), 0);
    EXPECT_EQ(ws.lastTarget, "/ws/SP/Rio%2F..%2F..%2Fx/Augusta/json/");

    // Two letters of street name are too few, and the state may not be empty.
    EXPECT_THROW(cep.BuscarPorLogradouro("São Paulo", "Rua", "Au", "SP"), ERUVeException);
    EXPECT_THROW(cep.BuscarPorLogradouro("São Paulo", "Rua", "Augusta", ""), ERUVeException);
}

TEST(CEP, FailuresRaise) {
    CepService ws;
    TRUVeCEP cep;
    cep.URL = ws.url();
    // Returns an empty text when nothing is thrown, so a lookup that wrongly succeeds fails the
    // comparison.
    auto message = [&](const QString& code) {
        try {
            cep.BuscarPorCEP(code);
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message("123"), QStringLiteral("CEP inválido: \"123\". O CEP deve ter 8 dígitos."));
    EXPECT_EQ(message("50000000"), QStringLiteral("Erro ao consultar o CEP: HTTP 500"));
    EXPECT_TRUE(message("60000000").startsWith(QStringLiteral("Resposta inválida do serviço de CEP")));
    cep.WebService = TRUVeCEPWebService::wsNenhum;
    EXPECT_EQ(message("01001000"), QStringLiteral("Nenhum WebService de CEP selecionado."));

    cep.WebService = TRUVeCEPWebService::wsViaCep;
    // Keeps the number of a port that has just stopped listening, so the last lookup fails at
    // connecting instead of getting an HTTP status.
    const int closedPort = ws.port;
    ws.server.stop();
    cep.URL = QStringLiteral("http://127.0.0.1:%1/ws/").arg(closedPort);
    EXPECT_TRUE(message("01001000").startsWith(QStringLiteral("Erro ao consultar o CEP: ")));
}
