/*
 * Checks that two test databases alive together share the schema but no data: a row inserted
 * through one connection is counted there and not through the other.
 */
#include "test_db.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

int countRows(QSqlDatabase db, const QString& table) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)));
    // -1 stands for no row at all, so a failed query is not taken for an empty table.
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

TEST(TestCluster, TwoSuitesGetSeparateDatabasesFromTheSchema) {
    talvex::test::TestDatabase a(QStringLiteral("a")), b(QStringLiteral("b"));
    ASSERT_TRUE(a.isValid());
    ASSERT_TRUE(b.isValid());
    EXPECT_NE(a.name(), b.name());
    {
        // Connections and queries live in this inner block because removeDatabase() needs every
        // handle to the connection gone before it runs.
        QSqlDatabase ca = a.open(QStringLiteral("ca")), cb = b.open(QStringLiteral("cb"));
        QSqlQuery q(ca);
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO \"LOG\" (\"USUARIO\", \"OPERACAO\") VALUES ('x', 'D')")));
        EXPECT_EQ(countRows(ca, QStringLiteral("\"LOG\"")), 1);
        EXPECT_EQ(countRows(cb, QStringLiteral("\"LOG\"")), 0); // the other suite sees nothing of it

        // The schema's helpers are there in each clone.
        QSqlQuery s(cb);
        ASSERT_TRUE(s.exec(QStringLiteral("SELECT sem_acentos('Ação Pública'), nextval('saidas_sequence')")));
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(0).toString(), QStringLiteral("Acao Publica"));
        ca.close();
        cb.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ca"));
    QSqlDatabase::removeDatabase(QStringLiteral("cb"));
}
