/*
 * Drives the REST connection, query and client row set over real HTTP against a loopback data
 * server. The fixture starts the server and makes it the default address, so connections created
 * with just a user and password reach it. A test sets a handler with prepared answers, performs an
 * operation, and then checks both the result and the JSON that was sent. Most checks concern the
 * boundary itself: credentials, bound values, typed rows and server errors that must reach the
 * caller.
 */
#include "data/rest_client_sql.h"
#include "data/rest_conexao.h"
#include "data/rest_database.h"
#include "data/rest_query.h"
#include "rest_loopback_server.h"

#include <QDate>
#include <QJsonArray>
#include <gtest/gtest.h>

using talvex::test::LoopbackDataServer;

namespace {

const QString kPooler = QStringLiteral("TServerMethodDM.RESTDWPoolerFD");

// Builds the body the client expects with a failure status; its text becomes the message of
// ERestDataError.
QJsonObject error(const QString& text) {
    return QJsonObject{{QStringLiteral("error"), text}};
}

class RestDataServerTest : public ::testing::Test {
protected:
    // The server is built before the body runs, so its port is already known when the default
    // address is set.
    RestDataServerTest() : server(QStringLiteral("maria"), QStringLiteral("s3cr3t"), kPooler) {
        RestDataBase::SetDefaultAddress({QStringLiteral("127.0.0.1"), server.Port(), kPooler});
    }
    // The default address outlives the fixture, so it is reset here, before the server member is
    // destroyed.
    ~RestDataServerTest() override { RestDataBase::SetDefaultAddress(RestDataServerAddress()); }

    iModelConexaoPtr connect() {
        return TModelRestDWConexao::New(QStringLiteral("maria"), QStringLiteral("s3cr3t"));
    }

    LoopbackDataServer server;
};

TEST_F(RestDataServerTest, RefusesWithoutUserAndCarriesCredentials) {
    // An empty user is refused locally, which is why the server must have seen no request.
    EXPECT_THROW(TModelRestDWConexao::New(QString(), QStringLiteral("x")), ERestDataError);
    EXPECT_TRUE(server.Requests().isEmpty());

    // A wrong password does not make New throw. The connection merely reports that it is not
    // connected, and the server's text surfaces at the first Open.
    iModelConexaoPtr wrong = TModelRestDWConexao::New(QStringLiteral("maria"), QStringLiteral("errada"));
    EXPECT_FALSE(wrong->Connected());
    iModelQueryPtr q = TModelRestDWQuery::New(wrong);
    try {
        q->Open(QStringLiteral("\"CADPROD\""), QStringLiteral("select 1"));
        FAIL() << "a refused user must not read";
    } catch (const ERestDataError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Usuário ou senha inválidos"));
    }

    iModelConexaoPtr good = connect();
    EXPECT_TRUE(good->Connected());
    // This covers the refused attempts as well, since the server records a request before checking
    // it.
    for (const auto& r : server.Requests())
        EXPECT_TRUE(r.Authorization.startsWith(QStringLiteral("Basic "))) << r.Operation.toStdString();
}

TEST_F(RestDataServerTest, OpenSendsBoundValuesAndReadsTypedRows) {
    server.SetHandler([](const QString& op, const QJsonObject&) {
        QJsonArray columns{QJsonObject{{"name", "CODPROD"}, {"type", "integer"}},
                           QJsonObject{{"name", "DESCRICAO"}, {"type", "string"}},
                           QJsonObject{{"name", "CADASTRO"}, {"type", "date"}},
                           QJsonObject{{"name", "IMAGEM"}, {"type", "blob"}}};
        // Integers travel as text because 9007199254740993 is 2^53 + 1, which a double cannot
        // hold; as a JSON number it could arrive as ...992. The blob travels as base64, and its
        // explicit length of 2 is needed because the first byte is zero.
        QJsonArray rows{QJsonArray{"9007199254740993", "Café", "2024-02-29",
                                   QString::fromLatin1(QByteArray("\x00\xff", 2).toBase64())},
                        QJsonArray{"2", QJsonValue::Null, QJsonValue::Null, QJsonValue::Null}};
        return LoopbackDataServer::Answer{200, QJsonObject{{"columns", columns}, {"rows", rows}}};
    });
    iModelQueryPtr q = TModelRestDWQuery::New(connect());
    const QString hostile = QStringLiteral("x' or '1'='1");
    TParamValues params{{QStringLiteral("DESCRICAO"), hostile}};
    q->Open(QStringLiteral("\"CADPROD\""),
            QStringLiteral("select * from \"CADPROD\" where \"DESCRICAO\" = :DESCRICAO"), &params);

    const auto sent = server.Requests(QStringLiteral("opendataset"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].Body.value("table").toString(), QStringLiteral("\"CADPROD\""));
    // The SQL must keep its :DESCRICAO marker, with the value sent apart from it in params.
    EXPECT_FALSE(sent[0].Body.value("sql").toString().contains(hostile));
    const QJsonObject p = sent[0].Body.value("params").toArray().at(0).toObject();
    EXPECT_EQ(p.value("name").toString(), QStringLiteral("DESCRICAO"));
    EXPECT_EQ(p.value("value").toString(), hostile);

    ASSERT_EQ(q->RecordCount(), 2);
    // GetQuery returns null for this model, so the rows are reached through the concrete class.
    RestClientSQL& rows = static_cast<TModelRestDWQuery&>(*q).ClientSQL();
    EXPECT_EQ(rows.FieldValue(QStringLiteral("CODPROD")).toLongLong(), 9007199254740993LL);
    // Asked for in lower case on purpose: column names match regardless of case.
    EXPECT_EQ(rows.FieldValue(QStringLiteral("descricao")).toString(), QStringLiteral("Café"));
    EXPECT_EQ(rows.FieldValue(QStringLiteral("CADASTRO")).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(rows.FieldValue(QStringLiteral("IMAGEM")).toByteArray(), QByteArray("\x00\xff", 2));
    rows.Next();
    // A JSON null must stay null and not turn into an empty string.
    EXPECT_TRUE(rows.FieldValue(QStringLiteral("DESCRICAO")).isNull());
    EXPECT_EQ(q->GetQuery(), nullptr);
}

TEST_F(RestDataServerTest, ServerFailuresReachTheCallerWithTheServerText) {
    server.SetHandler([](const QString& op, const QJsonObject& body) {
        return LoopbackDataServer::Answer{400, error(QStringLiteral("relation \"XPTO\" does not exist"))};
    });
    iModelConexaoPtr c = connect();
    iModelQueryPtr q = TModelRestDWQuery::New(c);
    try {
        q->ExecSQL(QStringLiteral("delete from \"XPTO\""));
        FAIL();
    } catch (const ERestDataError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("relation \"XPTO\" does not exist"));
    }
    // A connection-level statement is run too, never dropped as if it had worked.
    EXPECT_THROW(c->ExecSQL(QStringLiteral("delete from \"XPTO\"")), ERestDataError);
    // One request comes from the query and one from the connection, so neither statement was
    // swallowed on the client.
    EXPECT_EQ(server.Requests(QStringLiteral("execsql")).size(), 2);
    EXPECT_FALSE(c->InTransaction());
}

TEST_F(RestDataServerTest, SequenceIsReadFromTheServerOrRefused) {
    // Captured by reference, so the test can change the answers between calls. The counter is
    // raised before it is sent, so 41 yields 42 and then 43.
    qint64 next = 41;
    bool answerRows = true;
    server.SetHandler([&](const QString& op, const QJsonObject& body) {
        QJsonArray rows;
        if (answerRows)
            rows.append(QJsonArray{QString::number(++next)});
        return LoopbackDataServer::Answer{
            200, QJsonObject{{"columns", QJsonArray{QJsonObject{{"name", "next_id"}, {"type", "integer"}}}},
                             {"rows", rows}}};
    });
    iModelQueryPtr q = TModelRestDWQuery::New(connect());
    EXPECT_EQ(q->OpenSequence(QStringLiteral("cadcli_sequence")), 42);
    EXPECT_EQ(q->OpenSequence(QStringLiteral("cadcli_sequence")), 43);
    const auto sent = server.Requests(QStringLiteral("opendataset"));
    ASSERT_EQ(sent.size(), 2);
    // The sequence name is a bound value; the statement text is the same for any sequence.
    EXPECT_EQ(sent[0].Body.value("sql").toString(), QStringLiteral("SELECT nextval(:seq) AS next_id"));
    EXPECT_EQ(sent[0].Body.value("params").toArray().at(0).toObject().value("value").toString(),
              QStringLiteral("cadcli_sequence"));

    // A bigint sequence past the 32-bit range keeps its value.
    next = 4294967296LL;
    // Cut to 32 bits, 4294967297 would come out as 1.
    EXPECT_EQ(q->OpenSequence(QStringLiteral("cadcli_sequence")), 4294967297LL);

    answerRows = false;
    // An answer without rows must raise an error, because a made-up number could be used as a key.
    EXPECT_THROW(q->OpenSequence(QStringLiteral("cadcli_sequence")), ERestDataError);
}

TEST_F(RestDataServerTest, ARedirectIsNotFollowedWithTheCredentials) {
    // Where the redirect points: any request reaching it would carry the basic credentials along.
    httplib::Server elsewhere;
    // Guards the list below, which is filled on the second server's thread.
    std::mutex mutex;
    QStringList reached;
    elsewhere.Post(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        reached << QString::fromStdString(req.get_header_value("Authorization"));
        res.set_content("{}", "application/json");
    });
    const int port = elsewhere.bind_to_any_port("127.0.0.1");
    std::thread t([&] { elsewhere.listen_after_bind(); });
    while (!elsewhere.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    iModelConexaoPtr c = connect();
    // The loopback server answers "connect" itself, so the redirect is first met by Open.
    server.SetHandler([port](const QString&, const QJsonObject&) {
        // Status 307 keeps the method and the body, so a client that followed it would post again
        // and match the catch-all route of the second server.
        return LoopbackDataServer::Answer{307, QJsonObject(),
                                          "http://127.0.0.1:" + std::to_string(port) + "/roubar"};
    });
    iModelQueryPtr q = TModelRestDWQuery::New(c);
    try {
        q->Open(QStringLiteral("\"CADPROD\""), QStringLiteral("select 1"));
        // ADD_FAILURE lets the test run on, while FAIL would return at once and destroy the thread
        // before it is joined, ending the process.
        ADD_FAILURE() << "a redirect was taken as an answer";
    } catch (const ERestDataError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("redirecionamento"))) << e.Message().toStdString();
    }
    // Once the server is stopped and its thread joined, the list can be read without the lock.
    elsewhere.stop();
    t.join();
    EXPECT_TRUE(reached.isEmpty()) << reached.join(QLatin1Char(' ')).toStdString();
}

TEST_F(RestDataServerTest, PostedRowIsWrittenToTheUpdateTable) {
    // Captured by reference, so one handler first accepts an update and later refuses one.
    bool refuse = false;
    server.SetHandler([&](const QString& op, const QJsonObject& body) {
        if (op == QLatin1String("applyupdates"))
            return refuse ? LoopbackDataServer::Answer{409, error(QStringLiteral("duplicate key value"))}
                          : LoopbackDataServer::Answer{200, QJsonObject{{"result", true}}};
        // One row: QJsonArray{QJsonArray{...}} is a copy of the inner array for clang, a nested one for GCC.
        return LoopbackDataServer::Answer{
            200, QJsonObject{{"columns", QJsonArray{QJsonObject{{"name", "CODCLI"}, {"type", "integer"}},
                                                    QJsonObject{{"name", "NOME"}, {"type", "string"}}}},
                             {"rows", QJsonArray{QJsonValue(QJsonArray{"7", "Ana"})}}}};
    });
    auto q = TModelRestDWQuery::New(connect());
    q->Open(QStringLiteral("\"CADCLI\""), QStringLiteral("select \"CODCLI\", \"NOME\" from \"CADCLI\""));
    RestClientSQL& rows = static_cast<TModelRestDWQuery&>(*q).ClientSQL();
    // Post sends the change at once, with no separate call to apply it; the request is looked up
    // right afterwards.
    rows.Edit();
    rows.SetFieldValue(QStringLiteral("NOME"), QStringLiteral("Ana Maria"));
    rows.Post();

    auto sent = server.Requests(QStringLiteral("applyupdates"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].Body.value("table").toString(), QStringLiteral("\"CADCLI\""));
    // A change carries the old values next to the new ones: NOME goes from "Ana" to "Ana Maria".
    const QJsonObject change = sent[0].Body.value("changes").toArray().at(0).toObject();
    EXPECT_EQ(change.value("action").toString(), QStringLiteral("update"));
    EXPECT_EQ(change.value("old").toObject().value("NOME").toObject().value("value").toString(),
              QStringLiteral("Ana"));
    EXPECT_EQ(change.value("new").toObject().value("NOME").toObject().value("value").toString(),
              QStringLiteral("Ana Maria"));

    refuse = true;
    rows.Append();
    // Key 7 belongs to the row already loaded, matching the duplicate key error the handler now
    // returns.
    rows.SetFieldValue(QStringLiteral("CODCLI"), 7);
    EXPECT_THROW(rows.Post(), ERestDataError);
    // The refusal does not undo the local row: the loaded one and the appended one both remain.
    EXPECT_EQ(rows.RecordCount(), 2); // posted locally before the server refused
}

} // namespace
