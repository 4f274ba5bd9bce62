/*
 * Checks the two lookups of TModeloDAOSU against a live PostgreSQL database: which logins count as
 * administrators, and whether a table privilege may be passed on. The suite creates one
 * administrator login and one ordinary login with different grants on the same table, and drops
 * them again at the end. Each test builds its own connection and query; the DAO opens its result
 * in that query, and the test reads the rows from there.
 */
#include "data/dao_su.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"

#include <QCoreApplication>
#include <QUuid>
#include <gtest/gtest.h>

using talvex::test::TestDatabase;

namespace {

class DaoSuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("dao-su"));
        // Roles belong to the whole server, not to one database, so the process id keeps two runs
        // apart: process 4711 gets su4711_adm and su4711_usr.
        const QString p = QStringLiteral("su%1_").arg(QCoreApplication::applicationPid());
        s_adm = p + QStringLiteral("adm");
        s_usr = p + QStringLiteral("usr");
        s_db->exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN IN ROLE \"admin\"").arg(s_adm));
        s_db->exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN IN ROLE \"user\"").arg(s_usr));
        // Both logins may update the table, but the grant option goes to the administrator alone;
        // that difference is what is_grantable reports.
        s_db->exec(QStringLiteral("GRANT UPDATE ON \"VENDAS\" TO \"%1\"").arg(s_usr));
        s_db->exec(QStringLiteral("GRANT UPDATE ON \"VENDAS\" TO \"%1\" WITH GRANT OPTION").arg(s_adm));
    }
    static void TearDownTestSuite() {
        for (const QString& r : {s_adm, s_usr}) {
            // PostgreSQL refuses to drop a role that still holds privileges, so its grants go
            // first, while the database they live in still exists.
            s_db->exec(QStringLiteral("DROP OWNED BY \"%1\"").arg(r));
            s_db->exec(QStringLiteral("DROP ROLE \"%1\"").arg(r));
        }
        s_db.reset();
    }
    void SetUp() override {
        conexao = std::make_unique<TDBConnection>(QUuid::createUuid().toString());
        conexao->HostName = s_db->server().host;
        conexao->Port = s_db->server().port;
        conexao->Database = s_db->name();
        conexao->User = s_db->server().user;
        conexao->Password = s_db->server().password;
        conexao->Connect();
        consulta = std::make_unique<TDBQuery>(conexao.get());
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline QString s_adm, s_usr;
    // Members are destroyed in reverse order, so the query goes before the connection whose raw
    // pointer it was given.
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> consulta;
};

TEST_F(DaoSuTest, ListsAdministratorsAndSuperusersButNotUsers) {
    TModeloDAOSU dao(consulta.get());
    dao.ConsultarUsuarios();
    QStringList nomes;
    for (consulta->First(); !consulta->Eof(); consulta->Next())
        nomes << consulta->FieldByName(QStringLiteral("rolname")).AsString();
    EXPECT_TRUE(nomes.contains(s_adm));
    EXPECT_TRUE(nomes.contains(s_db->server().user)); // the service login is a superuser
    EXPECT_FALSE(nomes.contains(s_usr));
    EXPECT_FALSE(nomes.contains(QStringLiteral("admin"))); // a group, not a login
}

TEST_F(DaoSuTest, ReportsWhetherAPrivilegeIsGrantable) {
    TModeloDAOSU dao(consulta.get());
    // Returns "-" when no row comes back, which keeps a privilege that was not granted apart from
    // one granted without the grant option ("NO").
    const auto grantable = [&](const QString& tabela, const QString& usuario, const QString& crud) {
        dao.ConsultarPrivilegios(tabela, usuario, crud);
        return consulta->IsEmpty() ? QStringLiteral("-")
                                   : consulta->FieldByName(QStringLiteral("is_grantable")).AsString();
    };
    EXPECT_EQ(grantable(QStringLiteral("VENDAS"), s_usr, QStringLiteral("UPDATE")), QStringLiteral("NO"));
    EXPECT_EQ(grantable(QStringLiteral("VENDAS"), s_adm, QStringLiteral("UPDATE")), QStringLiteral("YES"));
    EXPECT_EQ(grantable(QStringLiteral("VENDAS"), s_usr, QStringLiteral("DELETE")), QStringLiteral("-"));
    // The arguments are values, never statement text.
    EXPECT_EQ(grantable(QStringLiteral("VENDAS' or ''='"), s_usr, QStringLiteral("UPDATE")),
              QStringLiteral("-"));
}

} // namespace
