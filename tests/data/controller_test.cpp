/*
 * Runs the controller layer against a PostgreSQL test database and a loopback data server, from
 * choosing a connection to reading rows back. The fixture owns one database for the whole suite
 * and empties its table before each test, so no test may count on rows from another. Most tests
 * open a controller, take an entity bound to that controller's connection, fill its clause
 * dictionary and run statements through it. Writes are committed or rolled back on the
 * controller's connection, not on the entity.
 */
#include "data/controller.h"
#include "data/model_conexao_factory.h"
#include "data/model_conexao_firedac_query.h"
#include "data/rest_database.h"
#include "data/rest_query.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "rest_loopback_server.h"
#include "test_db.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using talvex::test::LoopbackDataServer;
using talvex::test::TestDatabase;

namespace {

// A database connection that came up without an error but reports not connected.
class SilentlyDownConnection : public iModelConexao {
public:
    // The cast gives the null a definite pointer type for the conversion to the return type.
    TModelConnectionObject Connection() override { return static_cast<TDBConnection*>(nullptr); }
    // This answer, given without any exception, is what sends the factory to the data server in
    // the fallback test.
    bool Connected() override { return false; }
    iModelConexao& Commit() override { return *this; }
    iModelConexao& Connect(bool) override { return *this; }
    iModelConexao& CommitRetaining() override { return *this; }
    bool InTransaction() override { return false; }
    iModelConexao& Rollback() override { return *this; }
    iModelConexao& StartTransaction() override { return *this; }
    iModelConexao& ExecSQL(const QString&) override { return *this; }
    QVariant ExecSQLScalar(const QString&) override { return QVariant(); }
};

class ControllerTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test, which is why the database lives in a static
    // pointer.
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("controller"));
        // Tables of our own, whatever the base schema holds under the same names.
        db->exec(QStringLiteral("CREATE SCHEMA frame_test"));
        // PostgreSQL applies a database-level search_path to sessions opened afterwards, so this
        // has to run before any test connects. With frame_test listed first, an unqualified table
        // name resolves there before public.
        db->exec(
            QStringLiteral("ALTER DATABASE \"%1\" SET search_path = frame_test, public").arg(db->name()));
        // The unique LOCAL is what the rollback test relies on to make its second insert fail. The
        // quoted upper-case names are case-sensitive, so every statement has to quote them as
        // well.
        db->exec(
            QStringLiteral("CREATE TABLE \"ESTOQUE_PRODUTO\" (\"ID\" serial primary key, \"CODPROD\" integer "
                           "not null, \"LOCAL\" text unique, \"QTDE\" numeric(15,4))"));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    // DELETE leaves the serial counter where it was, so ID values keep growing from test to test
    // and no test may expect a particular one.
    void SetUp() override { db->exec(QStringLiteral("DELETE FROM \"ESTOQUE_PRODUTO\"")); }

    iControllerPtr connected() {
        const auto& s = db->server();
        iControllerPtr c = TController::New();
        c->Connection(db->name(), s.host, s.user, s.password, s.port);
        return c;
    }
    // The entity receives the controller's own connection, so a Commit or Rollback on c->Conexao()
    // covers what the entity wrote.
    iModelEntidadePtr entity(const iControllerPtr& c) {
        return c->Entidades()->QuerySQL(c->TipoConexao(), c->Conexao());
    }
    // Inserts one row with a fixed quantity of 2.5 and leaves the transaction to the caller.
    void insertStock(iModelEntidade& e, int codprod, const QString& local) {
        // The dictionary keeps its entries between statements; clearing it stops clauses and
        // parameters of an earlier statement from leaking into this one.
        e.Filtros().Clear();
        e.Filtros()
            .Add(QStringLiteral("colunas"), QStringLiteral("\"CODPROD\", \"LOCAL\", \"QTDE\""))
            .Add(QStringLiteral("valores"), QStringLiteral(":CODPROD, :LOCAL, :QTDE"))
            .Param(QStringLiteral("CODPROD"), codprod)
            .Param(QStringLiteral("LOCAL"), local)
            .Param(QStringLiteral("QTDE"), 2.5);
        e.ExecSQL(QStringLiteral("\"ESTOQUE_PRODUTO\""), TTypeCRUD::tpCreate, e.Filtros());
    }

    static TestDatabase* db;
};
TestDatabase* ControllerTest::db = nullptr;

TEST_F(ControllerTest, FallsBackToTheDataServerOnlyWhenTheDatabaseReportsDown) {
    const QString pooler = RestDataServerAddress().PoolerName;
    LoopbackDataServer server(QStringLiteral("joao"), QStringLiteral("pw"), pooler);
    // The default address is shared by the whole process, so it is pointed at the loopback port
    // before the factory runs and set back at the end of the test.
    RestDataBase::SetDefaultAddress({QStringLiteral("127.0.0.1"), server.Port(), pooler});

    iModelConexaoFactoryPtr down = TModelConexaoFactory::New(std::make_shared<SilentlyDownConnection>(),
                                                             QStringLiteral("joao"), QStringLiteral("pw"));
    EXPECT_EQ(down->TypeConnection(), TTypeConnection::tpRestDW);
    EXPECT_TRUE(down->Connected());
    EXPECT_NE(dynamic_cast<TModelRestDWQuery*>(down->Query().get()), nullptr);
    // A fatal check, because first() on an empty list is not allowed.
    ASSERT_FALSE(server.Requests().isEmpty());
    EXPECT_EQ(server.Requests().first().Authorization,
              QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("joao:pw").toBase64()));
    // Without a user the data server is not even asked.
    const int asked = server.Requests().size();
    // The request count taken just before shows that the exception comes without any traffic to
    // the server.
    EXPECT_THROW(TModelConexaoFactory::New(std::make_shared<SilentlyDownConnection>(), QString(), QString()),
                 ERestDataError);
    EXPECT_EQ(server.Requests().size(), asked);

    // With a reachable database the same choice falls on the direct connection and its own query
    // class.
    iControllerPtr c = connected();
    EXPECT_EQ(c->TipoConexao()->TypeConnection(), TTypeConnection::tpFiredac);
    EXPECT_TRUE(c->Connected());
    EXPECT_NE(dynamic_cast<TModelConexaoFiredacQuery*>(c->TipoConexao()->Query().get()), nullptr);

    // A database that refuses the login raises to the caller; no fallback then.
    const auto& s = db->server();
    // Only the password is wrong here. The unchanged request count below shows that the login
    // error is passed on instead of being answered by the data server.
    EXPECT_THROW(TController::New()->Connection(db->name(), s.host, s.user, QStringLiteral("errada"), s.port),
                 EDatabaseError);
    EXPECT_EQ(server.Requests().size(), asked);
    RestDataBase::SetDefaultAddress(RestDataServerAddress());
}

TEST_F(ControllerTest, WritesAndReadsThroughTheClauseDictionary) {
    iControllerPtr c = connected();
    iModelEntidadePtr e = entity(c);
    // The quotes would change the condition if this text were pasted into the SQL. Sent as a
    // parameter it has to be stored and matched literally, so the update below touches one row and
    // not the whole table.
    const QString hostile = QStringLiteral("Depósito' or '1'='1");
    insertStock(*e, 12, hostile);
    insertStock(*e, 13, QStringLiteral("Loja"));
    c->Conexao()->Commit();

    // Insert with a returning clause hands back the new key.
    e->Filtros().Clear();
    e->Filtros()
        .Add(QStringLiteral("colunas"), QStringLiteral("\"CODPROD\", \"LOCAL\""))
        .Add(QStringLiteral("valores"), QStringLiteral(":CODPROD, :LOCAL"))
        .Add(QStringLiteral("retornoID"), QStringLiteral("returning \"ID\""))
        .Param(QStringLiteral("CODPROD"), 14)
        .Param(QStringLiteral("LOCAL"), QStringLiteral("Vitrine"));
    e->ExecSQL(QStringLiteral("\"ESTOQUE_PRODUTO\""), TTypeCRUD::tpCreate, e->Filtros());
    // The returning clause makes the insert produce a one-row result, which the entity's query
    // then exposes like any select.
    ASSERT_EQ(e->RecordCount(), 1);
    const int newId = e->GetQuery()->FieldByName(QStringLiteral("ID")).AsInteger();
    EXPECT_GT(newId, 0);

    e->Filtros().Clear();
    e->Filtros()
        .Add(QStringLiteral("colunas"), QStringLiteral("\"QTDE\" = :QTDE"))
        .Add(QStringLiteral("condicao"), QStringLiteral("where \"LOCAL\" = :LOCAL"))
        .Param(QStringLiteral("QTDE"), 7)
        .Param(QStringLiteral("LOCAL"), hostile);
    // Row 12 goes from 2.5 to 7 while row 13 keeps 2.5.
    e->ExecSQL(QStringLiteral("\"ESTOQUE_PRODUTO\""), TTypeCRUD::tpUpdate, e->Filtros());

    e->Filtros().Clear();
    e->Filtros()
        .Add(QStringLiteral("condicao"), QStringLiteral("where \"ID\" = :ID"))
        .Param(QStringLiteral("ID"), newId);
    e->ExecSQL(QStringLiteral("\"ESTOQUE_PRODUTO\""), TTypeCRUD::tpDelete, e->Filtros());
    c->Conexao()->Commit();

    // These values travel beside the condition as an argument of their own, not through the
    // dictionary.
    const TParamValues local{{QStringLiteral("LOCAL"), hostile}};
    TDataSource source;
    // Unlike the condicao entry above, the condition is given here without the word where.
    e->SQLOpen(QStringLiteral("\"CODPROD\", \"QTDE\""), QString(), QStringLiteral("\"LOCAL\" = :LOCAL"),
               QString(), QStringLiteral("\"CODPROD\""), QStringLiteral("\"ESTOQUE_PRODUTO\""), &source, *e,
               &local);
    // The data source is attached to the entity's own query, not to a copy, and the open leaves it
    // in browse state.
    EXPECT_EQ(source.DataSet(), e->GetQuery());
    EXPECT_EQ(source.State(), TDataSetState::dsBrowse);
    ASSERT_EQ(e->RecordCount(), 1);
    EXPECT_EQ(e->GetQuery()->FieldByName(QStringLiteral("CODPROD")).AsInteger(), 12);
    EXPECT_DOUBLE_EQ(e->GetQuery()->FieldByName(QStringLiteral("QTDE")).AsFloat(), 7.0);

    e->SQLOpen(QStringLiteral("count(*) as n"), QString(), QString(), QString(), QString(),
               QStringLiteral("\"ESTOQUE_PRODUTO\""), nullptr, *e);
    // Three rows were inserted (12, 13 and 14) and 14 was deleted, which leaves 2.
    EXPECT_EQ(e->GetQuery()->FieldByName(QStringLiteral("n")).AsInteger(), 2);
}

TEST_F(ControllerTest, SaveFailureReachesTheCallerWhoRollsBack) {
    iControllerPtr c = connected();
    iModelEntidadePtr e = entity(c);
    iModelConexaoPtr conexao = c->Conexao();
    // Both inserts must share one transaction, so that the failure of the second also undoes the
    // first.
    conexao->StartTransaction();
    QString shown;
    try {
        insertStock(*e, 1, QStringLiteral("Central"));
        insertStock(*e, 2, QStringLiteral("Central")); // the unique place refuses the second row
        conexao->Commit();
    } catch (const ERUVeException& ex) {
        // The failed insert skips Commit and lands here. PostgreSQL refuses further statements in
        // a failed transaction until it is rolled back, so the select below depends on this call.
        conexao->Rollback();
        shown = QStringLiteral("Erro ao salvar: ") + ex.Message();
    }
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Erro ao salvar: "))) << shown.toStdString();
    // Longer than the bare prefix means the exception carried a message of its own.
    EXPECT_GT(shown.size(), QStringLiteral("Erro ao salvar: ").size());
    EXPECT_FALSE(conexao->InTransaction());
    e->SQLOpen(QStringLiteral("*"), QString(), QString(), QString(), QString(),
               QStringLiteral("\"ESTOQUE_PRODUTO\""), nullptr, *e);
    // Zero rows, not one: the first insert was accepted but went away with the rollback.
    EXPECT_EQ(e->RecordCount(), 0);
}

TEST_F(ControllerTest, SequenceComesFromTheEntitysOwnQuery) {
    iControllerPtr c = connected();
    iModelEntidadePtr e = entity(c);
    iModelEntidadePtr other = entity(c);
    const int first = e->GetSequence(other.get(), QStringLiteral("cadcli_sequence"));
    // The first call passes another entity and this one passes null, yet the numbers are
    // consecutive, so the argument does not decide where the value comes from.
    EXPECT_EQ(e->GetSequence(nullptr, QStringLiteral("cadcli_sequence")), first + 1);
}

} // namespace
