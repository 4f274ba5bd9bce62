#include "data/atualizacao.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"

#include "qstring_print.h"

#include <QUuid>
#include <gtest/gtest.h>

using talvex::test::TestDatabase;

namespace {

// An installation from before the register: the first company columns only, the trade name under its old
// name, keys without defaults, and the old rights on the company list (all to "admin", none to "user"), which
// the upkeep must narrow and widen itself. Nothing here adds what the program should have made.
const char* const kBancoAntigo = R"SQL(
DO $$
DECLARE c text;
BEGIN
  FOR c IN SELECT column_name FROM information_schema.columns
            WHERE table_schema = 'public' AND table_name = 'CADEMP'
              AND column_name NOT IN ('CODEMP', 'RAZAOSOC', 'NOMEFANT', 'CPF', 'UF', 'TOKEN_IBPT',
                                      'DATABASE_NAME', 'DATABASE_HOST', 'OPERADOR', 'DATA_OPERADOR') LOOP
    EXECUTE format('ALTER TABLE "CADEMP" DROP COLUMN %I', c);
  END LOOP;
END
$$;
ALTER TABLE "CADEMP" RENAME COLUMN "NOMEFANT" TO "FANTASIA";
ALTER TABLE "CADEMP" ALTER COLUMN "CODEMP" DROP DEFAULT;
DROP SEQUENCE cademp_sequence;
ALTER TABLE "CADCCEMP" ALTER COLUMN "CODCCEMP" DROP DEFAULT;
DROP SEQUENCE cadccemp_sequence;
GRANT ALL ON "CADEMP" TO "admin";
REVOKE ALL ON "CADEMP" FROM "user";
INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "FANTASIA") VALUES (5, 'ANTIGA LTDA', 'ANTIGA');
INSERT INTO "CADCCEMP" ("CODCCEMP", "CODEMP", "NUMCC") VALUES (40, 5, '1');
)SQL";

} // namespace

TEST(EmpresaUpkeep, OlderDatabaseGetsTheRegistersColumnsKeysAndRightsOnce) {
    TestDatabase db(QStringLiteral("empresa-upkeep"));
    db.exec(QString::fromUtf8(kBancoAntigo));
    TDBConnection c(QUuid::createUuid().toString());
    c.HostName = db.server().host;
    c.Port = db.server().port;
    c.Database = db.name();
    c.User = db.server().user;
    c.Password = db.server().password;
    c.Connect();
    TDBQuery sonda(&c);
    ScopedScriptedDialogs dialogos; // any error box fails the test
    for (int vez = 0; vez < 2; ++vez) {
        TModeloDAOManutencaoBD upkeep(&c, &c, &sonda);
        upkeep.AtualizarKvEmpresa(QString());
        upkeep.AtualizarLogin();
    }
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char(' ')).toStdString();
    const auto um = [&](const char* sql) {
        const QVariant v = c.ExecSQLScalar(QString::fromUtf8(sql));
        c.Commit();
        return v.toString();
    };
    EXPECT_EQ(
        um(R"(select "NOMEFANT" || ' ' || "LAYOUT_ORCAMENTO" || ' ' || "PESQUISA_PESSOA_AO_DIGITAR"::text )"
           R"(from "CADEMP" where "CODEMP" = 5)"),
        QStringLiteral("ANTIGA 1 true"));
    EXPECT_EQ(um(R"(insert into "CADEMP" ("RAZAOSOC") values ('NOVA') returning "CODEMP")"),
              QStringLiteral("6"));
    EXPECT_EQ(um(R"(insert into "CADCCEMP" ("CODEMP") values (5) returning "CODCCEMP")"),
              QStringLiteral("41"));
    EXPECT_EQ(um(R"(select has_column_privilege('user', '"CADEMP"', 'RAZAOSOC', 'UPDATE')::text || )"
                 R"(has_column_privilege('user', '"CADEMP"', 'DATABASE_HOST', 'UPDATE')::text || )"
                 R"(has_table_privilege('admin', '"CADEMP"', 'INSERT')::text)"),
              QStringLiteral("truefalsefalse"));
    // A plain login reads the company's key and CNPJ, which every document and option look-up needs, but
    // changes neither.
    EXPECT_EQ(um(R"(select has_column_privilege('user', '"CADEMP"', 'CPF', 'SELECT')::text || )"
                 R"(has_column_privilege('user', '"CADEMP"', 'CODEMP', 'SELECT')::text || )"
                 R"(has_column_privilege('user', '"CADEMP"', 'CPF', 'UPDATE')::text)"),
              QStringLiteral("truetruefalse"));
}
