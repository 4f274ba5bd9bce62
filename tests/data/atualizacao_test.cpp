/*
 * Runs the database upkeep on PostgreSQL databases: a test takes a fresh database back to an older
 * form, runs the upkeep, and compares the result, as text lines read from the catalogue, with a
 * database made from the base schema alone. A failing or postponed step shows a dialog, so an
 * empty dialog list means a quiet run. Statements open a transaction that lasts until Commit or
 * Rollback, so helpers and tests end it after reading. As databases start from the base schema, an
 * object is put to the test only when the ageing script removes it first.
 */
#include "data/atualizacao.h"
#include "data/atualizacao_direitos.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "test_db.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

using talvex::test::TestDatabase;

namespace {

// A database from before the item value column, with the older floating quantity and price. The test takes
// the shipped base schema back to that older form on purpose: the upkeep must bring such a database to what
// the base schema makes, which the test compares with a database made from the base schema alone.
const char* const kItemVendaAntigo =
    R"(ALTER TABLE "ITEMVENDA" DROP COLUMN "V_PROD", ALTER COLUMN "ITEMVEN_QTDE" TYPE double precision, )"
    R"(ALTER COLUMN "ITEMVEN_PRECO" TYPE double precision)";

// Opens a further session on the test's database. The random suffix gives each connection its own
// name, so that several can be open at once, as SessoesOcupadas needs. The caller owns the result
// and has to release it before the TestDatabase goes.
std::unique_ptr<TDBConnection> conectar(const TestDatabase& db) {
    auto c = std::make_unique<TDBConnection>(QStringLiteral("upkeep-") +
                                             QUuid::createUuid().toString(QUuid::WithoutBraces));
    c->HostName = db.server().host;
    c->Port = db.server().port;
    c->Database = db.name();
    c->User = db.server().user;
    c->Password = db.server().password;
    c->Connect();
    return c;
}

// Everything a step can change: columns with types and defaults, constraints, functions, and the item rows.
QStringList retrato(TDBConnection& c) {
    QStringList r;
    // Each query gives one text column and either sorts it or returns a single row, so two
    // snapshots can be compared line by line. coalesce is needed because joining a null to a text
    // makes the whole line null. Functions are compared by the md5 of their body, which keeps the
    // lines short and still shows a changed body.
    const QStringList consultas = {
        QStringLiteral("select table_name || '.' || column_name || ' ' || data_type || ' ' || "
                       "coalesce(character_maximum_length::text, '') || ' ' || coalesce(column_default, '') "
                       "|| ' ' || is_nullable from information_schema.columns where table_schema = 'public' "
                       "order by 1"),
        QStringLiteral("select conname || ' ' || pg_get_constraintdef(oid) from pg_constraint "
                       "where connamespace = 'public'::regnamespace order by 1"),
        QStringLiteral("select proname || ' ' || md5(prosrc) from pg_proc "
                       "where pronamespace = 'public'::regnamespace order by 1"),
        QStringLiteral("select obj_description('\"NCM_CBENEF\"'::regclass, 'pg_class')"),
        QStringLiteral(R"(select row_to_json(i)::text from "ITEMVENDA" i order by "ID_ITEMVENDA")"),
        QStringLiteral(R"(select count(*)::text from "TAX_CST_IBS_CBS")")};
    for (const QString& sql : consultas) {
        TDBQuery q(&c);
        q.SQL.SetText(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
    }
    // Ends the transaction the reads opened. Left open, it would keep its locks on the tables
    // read, and an ALTER TABLE or DROP from another session would wait for it.
    c.Commit();
    return r;
}

// The columns of the tables with their types, sizes, defaults and nullability.
QStringList colunas(TDBConnection& c) {
    QStringList r;
    TDBQuery q(&c);
    // Unlike retrato, this tells numeric sizes apart: numeric(15,2) gives "15,2" and a numeric
    // without a size gives ",". Sorting by table and column name leaves the position of a column
    // out of the comparison, as an added column always comes last in its table.
    q.SQL.SetText(QStringLiteral(
        "select table_name || '.' || column_name || ' ' || data_type || ' ' || "
        "coalesce(numeric_precision::text, '') || ',' || coalesce(numeric_scale::text, '') || ' ' || "
        "coalesce(character_maximum_length::text, '') || ' ' || coalesce(column_default, '') || ' ' || "
        "is_nullable from information_schema.columns where table_schema = 'public' order by 1"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    c.Commit();
    return r;
}

// Asks to_regclass, which gives null for a missing table where a cast to regclass would raise an
// error. The name is put in quotes because PostgreSQL folds unquoted names to lower case: CADFASE
// is looked up as public."CADFASE".
bool existeTabela(TDBConnection& c, const QString& tabela) {
    const bool r = c.ExecSQLScalar(QStringLiteral("select to_regclass(:t) is not null"),
                                   {{QStringLiteral("t"), QStringLiteral("public.\"%1\"").arg(tabela)}})
                       .toBool();
    c.Commit();
    return r;
}

// Sessions of this database left inside a transaction, which the busy rule counts as working. A closed
// session's server process ends a moment after its client is gone (longer on a loaded machine): going out of
// scope waits, within bounds, until the server no longer lists them, so the next count sees only live ones.
struct SessoesOcupadas {
    // Opens n sessions and leaves each one inside a transaction: the statement starts it and
    // nothing commits it. The server process number of each is kept, so that the destructor can
    // tell when exactly these are gone.
    SessoesOcupadas(const TestDatabase& db, int n) : banco(db) {
        for (int i = 0; i < n; ++i) {
            conexoes.push_back(conectar(db));
            conexoes.back()->ExecSQL(QStringLiteral("select 1"));
            pids << conexoes.back()->ExecSQLScalar(QStringLiteral("select pg_backend_pid()")).toString();
        }
    }
    ~SessoesOcupadas() {
        // The sessions are closed first, and only then does a new connection start asking the
        // server about them.
        conexoes.clear();
        auto c = conectar(banco);
        // Written as a PostgreSQL array literal, for example {101,102,103}, and cast to int[] in
        // the query, so one parameter carries all the numbers. With no session it is {} and the
        // count is zero at once.
        const QString lista = QLatin1Char('{') + pids.join(QLatin1Char(',')) + QLatin1Char('}');
        // After ten seconds the wait gives up without an error; a count taken afterwards may then
        // still include the old sessions.
        QDeadlineTimer prazo(10000);
        while (!prazo.hasExpired() &&
               c->ExecSQLScalar(
                    QStringLiteral("select count(*) from pg_stat_activity where pid = any(:p::int[])"),
                    {{QStringLiteral("p"), lista}})
                       .toInt() > 0) {
            // The commit is needed for the loop to end: within one transaction PostgreSQL keeps
            // showing the same picture of pg_stat_activity, so without it each round would see the
            // sessions of the first one.
            c->Commit();
            QThread::msleep(20);
        }
        c->Commit();
    }
    // Kept by reference and used in the destructor, so the database must outlive this object. In
    // the tests it is a local of the test body and goes before TearDown drops the database.
    const TestDatabase& banco;
    QStringList pids;
    std::vector<std::unique_ptr<TDBConnection>> conexoes;
};

// Gives each test a database of its own, already taken back to the old item columns, with the
// upkeep object working on it. A test then ages the database further through db, runs parts of the
// upkeep, and reads the outcome through conexao, the same connection the upkeep uses. Edicao is
// left as constructed unless the test sets it.
class AtualizacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(QStringLiteral("upkeep"));
        db->exec(QString::fromUtf8(kItemVendaAntigo));
        conexao = conectar(*db);
        consulta = std::make_unique<TDBQuery>(conexao.get());
        manutencao = std::make_unique<TModeloDAOManutencaoBD>(conexao.get(), conexao.get(), consulta.get());
    }
    // In the reverse order of SetUp: the upkeep object was given the raw pointers of the query and
    // the connection, and the query that of the connection. The database comes last, since
    // PostgreSQL does not drop one while a session is connected to it.
    void TearDown() override {
        manutencao.reset();
        consulta.reset();
        conexao.reset();
        db.reset();
    }
    // Runs the four parts of the upkeep one after the other on the same connection. AtualizarLogin
    // takes no version; the other three get the same one. Tests about a single part call that part
    // directly instead.
    void tudo(const QString& versao) {
        manutencao->AtualizarKvEmpresa(versao);
        manutencao->AtualizarLogin();
        manutencao->AtualizarKvTodos(versao);
        manutencao->AtualizarFelgra(versao);
    }

    // Stands in for the message boxes: Answer queues the reply to a box to come, while Shown and
    // Messages list the boxes so far. The lists grow over the whole test, so a later check of an
    // unchanged size shows that nothing new came up.
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> consulta;
    std::unique_ptr<TModeloDAOManutencaoBD> manutencao;
};

TEST_F(AtualizacaoTest, BringsTheBaseSchemaUpAndASecondRunChangesNothing) {
    // One row for each case of the value that the upkeep must fill in: 2 x 1.25 gives 2.50, a
    // missing quantity gives 0.00, and 3 x 0.335 is 1.005, which must round up to 1.01. The rows
    // go in while quantity and price are still double precision.
    db->exec(QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("ID_ITEMVENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO") )"
                            R"(VALUES (1, 2, 1.25), (2, NULL, 3), (3, 3, 0.335))"));
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();

    for (const char* t : {"NCM_CBENEF", "TAX_NBS", "TAX_CST_IBS_CBS", "TAX_CLASSIFICACAO_TRIBUTARIA",
                          "CADFASE", "CADMAQUINA"})
        EXPECT_TRUE(existeTabela(*conexao, QString::fromUtf8(t))) << t;
    EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral(R"(select count(*) from "TAX_CST_IBS_CBS")")).toInt(),
              18);
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral(
                      R"(select string_agg("V_PROD"::text, ' ' order by "ID_ITEMVENDA") from "ITEMVENDA")"))
                  .toString(),
              QStringLiteral("2.50 0.00 1.01"));
    // The upgraded database has the columns the base schema makes, no more and no fewer.
    {
        // The two lists are compared both ways, so that a failure names the columns and the side
        // that has them instead of printing two whole schemas. The inner block drops the second
        // database before the rerun below.
        TestDatabase base(QStringLiteral("upkeep_base"));
        auto novo = conectar(base);
        const QStringList atualizada = colunas(*conexao);
        const QStringList esperada = colunas(*novo);
        QStringList diferencas;
        for (const QString& c : atualizada)
            if (!esperada.contains(c))
                diferencas << QStringLiteral("upgraded: ") + c;
        for (const QString& c : esperada)
            if (!atualizada.contains(c))
                diferencas << QStringLiteral("base schema: ") + c;
        EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(
        conexao
            ->ExecSQLScalar(QStringLiteral("select character_maximum_length from information_schema.columns "
                                           "where table_name = 'VENDAS' and column_name = 'STATUS_COD_ENV'"))
            .toInt(),
        255);
    // As many columns as the 26 states and the Federal District. The underscores are escaped
    // because LIKE takes a bare one as any single character.
    EXPECT_EQ(
        conexao
            ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                           "table_name = 'PARAM_NF' and column_name like 'P\\_FCP\\_%'"))
            .toInt(),
        27);
    conexao->Commit();

    // Taken after the first run. The snapshot holds the item rows and the number of tax codes
    // besides the structure, so a second run that recalculated values or filled a table again
    // would show here as well.
    const QStringList antes = retrato(*conexao);
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(retrato(*conexao), antes);
}

// A database from before production orders: no order tables or numbers, no reserved stock, none of the
// functions or the guard that move it. The upkeep makes them as a new installation has them.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheProductionOrdersAsTheBaseSchemaMakesThem) {
    // The tables go first, and CASCADE takes what hangs on them, such as their triggers. The
    // functions are then found by their prefix, and casting to regprocedure yields each name with
    // its argument types, which DROP FUNCTION needs when a name is overloaded.
    db->exec(QStringLiteral(
        R"(DROP TABLE "MAQUINAS_ORDPROD", "ROTEIRO_ORDPROD", "ITEMORDPROD", "ORDPROD" CASCADE; )"
        R"(DROP SEQUENCE ordprod_sequence, itemordprod_sequence, roteiro_ordprod_sequence, )"
        R"(maquinas_ordprod_sequence; ALTER TABLE "CADPROD" DROP COLUMN "ESTOQUE_ALOCADO"; )"
        R"(DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT oid::regprocedure FROM pg_proc )"
        R"(WHERE proname LIKE 'talvex\_ordprod\_%' LOOP EXECUTE 'DROP FUNCTION ' || f; END LOOP; END $$)"));
    // What production orders are made of, to compare with a new installation.
    const auto producao = [](TDBConnection& c) {
        // Folds functions, the guard trigger, sequences and columns into one sorted text, so a
        // single comparison covers them all. prosecdef is part of it because a function with the
        // right body that runs with the caller's rights would behave differently. The inner "as x"
        // in the first select names the column for the whole union.
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(x, E'\\n' order by x) from ("
                "select proname || ' ' || md5(prosrc) || ' ' || prosecdef::text as x from pg_proc "
                "where proname like 'talvex\\_ordprod\\_%' "
                "union all select tgname || ' ' || tgrelid::regclass::text from pg_trigger "
                "where tgname = 'TG_ORDPROD_GUARDA' "
                "union all select relname from pg_class where relkind = 'S' and relname like "
                "'%ordprod_sequence' "
                "union all select table_name || '.' || column_name || ' ' || data_type || ' ' || "
                "coalesce(column_default, '') from information_schema.columns where table_schema = 'public' "
                "and "
                "(table_name like '%ORDPROD' or column_name = 'ESTOQUE_ALOCADO')) t"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = producao(*conexao);
    conexao->Commit();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    const QString esperada = producao(*nova);
    // Two empty texts would also be equal. These two lines make sure that the queries find the
    // trigger and the column in the new database before the comparison is trusted to mean
    // something.
    EXPECT_TRUE(esperada.contains(QStringLiteral("TG_ORDPROD_GUARDA \"ORDPROD\"")));
    EXPECT_TRUE(esperada.contains(QStringLiteral("CADPROD.ESTOQUE_ALOCADO")));
    EXPECT_EQ(atualizada, esperada);
    // A second start finds nothing left to do.
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(producao(*conexao), esperada);
}

// A database from before the quote deletion guard, and without the company option it reads: the upkeep
// makes both as a new installation has them, and marking a quote deleted keeps working.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheQuoteDeletionGuard) {
    // The trigger goes before its function, because PostgreSQL refuses to drop a function that a
    // trigger still uses. The company option is dropped as well, since the guard reads it and the
    // upkeep has to provide both.
    db->exec(QStringLiteral(R"(DROP TRIGGER "TG_ORC_GUARDA_EXCLUSAO" ON "ORC"; )"
                            R"(DROP FUNCTION talvex_orc_guarda_exclusao(); )"
                            R"(ALTER TABLE "CADEMP" DROP COLUMN "OPCAO_RESTRINGE_USUARIO_ORCAMENTO")"));
    // Covers the function with its body and security mode, the table its trigger hangs on, and the
    // company option with its default. The default matters because the guard's behaviour in a
    // company that never set the option depends on it.
    const auto guarda = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(x, E'\\n' order by x) from ("
                "select proname || ' ' || md5(prosrc) || ' ' || prosecdef::text as x from pg_proc "
                "where proname = 'talvex_orc_guarda_exclusao' "
                "union all select tgname || ' ' || tgrelid::regclass::text from pg_trigger "
                "where tgname = 'TG_ORC_GUARDA_EXCLUSAO' "
                "union all select column_name || ' ' || coalesce(column_default, '') from "
                "information_schema.columns where table_name = 'CADEMP' and "
                "column_name = 'OPCAO_RESTRINGE_USUARIO_ORCAMENTO') t"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = guarda(*conexao);
    conexao->Commit();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    const QString esperada = guarda(*nova);
    EXPECT_TRUE(esperada.contains(QStringLiteral("TG_ORC_GUARDA_EXCLUSAO \"ORC\"")));
    EXPECT_EQ(atualizada, esperada);
    // Both statements go through a table that now has the guard: the quote is added and then
    // marked deleted. With the option at its default the update must pass, and the count of one
    // shows that the mark was stored.
    db->exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODORC", "STATUS") VALUES (1, 'CONSIGNADO'); )"
                            R"(UPDATE "ORC" SET "DELETADO" = true)"));
    EXPECT_EQ(
        conexao->ExecSQLScalar(QStringLiteral(R"(select count(*) from "ORC" where "DELETADO")")).toInt(), 1);
}

// A database whose quote tables predate the older quote screens gets the columns those screens read and
// write, as a new installation has them; its quotes are kept.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheOlderQuoteScreensColumns) {
    // The quote is inserted before its table loses the columns, so it lives through both the
    // ageing and the upkeep. Its status is read back at the end to show that the table was
    // extended and not made again.
    db->exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODVENDA", "STATUS") VALUES (7, 'APROVADO'); )"
        R"(ALTER TABLE "ORC" DROP COLUMN "NOME_ORC", DROP COLUMN "PLACA_CLI", DROP COLUMN "KM", )"
        R"(DROP COLUMN "PERCENT_VENDA"; ALTER TABLE "ITEMORC" DROP COLUMN "TEMPO_GARANTIA", )"
        R"(DROP COLUMN "CODPROD_COMP")"));
    // Hides the helper of the same name inside this test and looks at seven columns of the two
    // quote tables. TIPO_VENDA is among them though the ageing above leaves it in place, so the
    // upkeep must not alter it either.
    const auto colunas = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(table_name || '.' || column_name || ' ' || data_type || ' ' || "
                "coalesce(character_maximum_length::text, '') || ' ' || coalesce(column_default, ''), E'\\n' "
                "order by table_name, column_name) from information_schema.columns where table_schema = "
                "'public' "
                "and table_name in ('ORC', 'ITEMORC') and column_name in ('NOME_ORC', 'PLACA_CLI', 'KM', "
                "'PERCENT_VENDA', 'TEMPO_GARANTIA', 'CODPROD_COMP', 'TIPO_VENDA')"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = colunas(*conexao);
    conexao->Commit();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    EXPECT_EQ(atualizada, colunas(*nova));
    EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 7)"))
                  .toString(),
              QStringLiteral("APROVADO"));
}

// An older database with the first service-order tables: the row keys under their old names keep their rows,
// and the record, its tables and the numbers' function come as the base schema makes them.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheServiceOrdersWithTheirRowsKept) {
    // The order of these statements matters. The default of CODSERV goes before the function it
    // calls, as it depends on it. The key columns and the sequence get their old names before the
    // rows are inserted, so the item takes its key, 1, from the sequence under its old name.
    db->exec(QStringLiteral(
        R"(ALTER TABLE "SERVICOS" ALTER COLUMN "CODSERV" DROP DEFAULT; DROP FUNCTION talvex_proximo_codserv(); )"
        R"(DROP TABLE "BANCO_HORA", "SERVICOS_VINCULADO"; ALTER TABLE "SERVICOS" DROP COLUMN "DATA_FATURA", )"
        R"(ALTER COLUMN "SOLICITANTE" TYPE varchar(100); ALTER TABLE "SERVITEMVENDA" DROP COLUMN "CODPROD_COMP"; )"
        R"(ALTER TABLE "SERVITEMVENDA" RENAME COLUMN "ID_SERVITEMVENDA" TO "CODSERVITEMVENDA"; )"
        R"(ALTER SEQUENCE "SERVITEMVENDA_ID_SERVITEMVENDA_seq" RENAME TO "SERVITEMVENDA_CODSERVITEMVENDA_seq"; )"
        R"(ALTER TABLE "SERVITEM" RENAME COLUMN "ID_SERVITEM" TO "CODSERVITEM"; )"
        R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE") VALUES (7, 42, 3); )"
        R"(INSERT INTO "SERVICOS" ("CODSERV", "SOLICITANTE") VALUES (7, 'CARLOS'))"));
    // Compares the six tables by column name, type, length and default. The default of a serial
    // key names its sequence, so a column that got its new name while the sequence kept the old
    // one would still differ here.
    const auto forma = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(x, E'\\n' order by x) from ("
                "select table_name || '.' || column_name || ' ' || data_type || ' ' || "
                "coalesce(character_maximum_length::text, '') || ' ' || coalesce(column_default, '') as x "
                "from information_schema.columns where table_schema = 'public' and table_name in "
                "('SERVICOS', 'SERVITEMVENDA', 'SERVITEM', 'SERVICOS_VINCULADO', 'BANCO_HORA', "
                "'AUX_CODSERV') "
                "union all select proname || ' ' || md5(prosrc) || ' ' || prosecdef::text from pg_proc "
                "where proname = 'talvex_proximo_codserv') t"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = forma(*conexao);
    // "1:3" is the key and the quantity: the key drawn under the old column name must be found
    // under the new one. The cast to float8 drops trailing zeros, so the numeric type's scale
    // cannot change the text.
    EXPECT_EQ(
        conexao
            ->ExecSQLScalar(QStringLiteral(R"(select "ID_SERVITEMVENDA" || ':' || "ITEMVEN_QTDE"::float8 )"
                                           R"(from "SERVITEMVENDA" where "CODSERV" = 7)"))
            .toString(),
        QStringLiteral("1:3"));
    // Order 7 was in the table before the function existed, so a counter that started from nothing
    // would hand out a number already taken.
    EXPECT_GT(conexao->ExecSQLScalar(QStringLiteral("select talvex_proximo_codserv()")).toInt(), 7);
    conexao->Commit();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    EXPECT_EQ(atualizada, forma(*nova));
}

// A database whose renewals lack the number, value and period the rental printouts read: the upkeep adds them
// as the base schema has them and the renewals already recorded stay.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheRenewalColumnsOfThePrintouts) {
    // The renewal is inserted after the columns are gone, as an old installation would hold it, so
    // the upkeep has to add its columns to a table that already has a row.
    db->exec(
        QStringLiteral(R"(ALTER TABLE "SERVICOS_RENOVACAO" DROP COLUMN "N_RENOVACAO", DROP COLUMN "VALOR", )"
                       R"(DROP COLUMN "DATA_INICIO", DROP COLUMN "DATA_FIM"; )"
                       R"(INSERT INTO "SERVICOS_RENOVACAO" ("CODSERV", "CODSERV_RENOVADO") VALUES (7, 8))"));
    // Lists the whole renewals table and not just the four columns dropped above. Precision and
    // scale are included because VALOR could otherwise come back as a numeric of another size
    // unnoticed.
    const auto colunas = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(column_name || ' ' || data_type || ' ' || "
                "coalesce(numeric_precision::text, "
                "'') || ' ' || coalesce(numeric_scale::text, ''), E'\\n' order by column_name) from "
                "information_schema.columns where table_schema = 'public' and table_name = "
                "'SERVICOS_RENOVACAO'"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = colunas(*conexao);
    // Names one of the dropped columns with its type, so that a query that finds nothing in either
    // database cannot pass for a match. The text found is printed on failure.
    EXPECT_TRUE(atualizada.contains(QStringLiteral("DATA_FIM timestamp without time zone")))
        << atualizada.toStdString();
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(
                      QStringLiteral(R"(select count(*) from "SERVICOS_RENOVACAO" where "CODSERV" = 7)"))
                  .toInt(),
              1);
    conexao->Commit();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    EXPECT_EQ(atualizada, colunas(*nova));
}

// A database from before the company's receipt wording: the upkeep adds the three settings with their
// defaults, readable and editable by the users as the other company settings are.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheServiceOrderReceiptSettings) {
    // Dropping a column also drops the rights granted on it, so the upkeep has to grant them again
    // and not only add the columns.
    db->exec(QStringLiteral(R"(ALTER TABLE "CADEMP" DROP COLUMN "OS_IMPRIMIR_SERVICOS_E_CIENCIA", )"
                            R"(DROP COLUMN "LOCAL_PROMISSORIA", DROP COLUMN "RODAPE_COMPROVANTE")"));
    // The first half describes the columns and the second the rights that the role "user" has on
    // each of them. A setting that was added without its grants would look right in the first half
    // and still be unreadable in the program.
    const auto forma = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(x, E'\\n' order by x) from ("
                "select column_name || ' ' || data_type || ' ' || coalesce(column_default, '') || ' ' || "
                "is_nullable as x from information_schema.columns where table_schema = 'public' and "
                "table_name = 'CADEMP' and column_name in ('OS_IMPRIMIR_SERVICOS_E_CIENCIA', "
                "'LOCAL_PROMISSORIA', 'RODAPE_COMPROVANTE') union all "
                "select grantee || ' ' || column_name || ' ' || privilege_type from "
                "information_schema.column_privileges where table_name = 'CADEMP' and column_name in "
                "('OS_IMPRIMIR_SERVICOS_E_CIENCIA', 'LOCAL_PROMISSORIA', 'RODAPE_COMPROVANTE') and "
                "grantee = 'user') t"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = forma(*conexao);
    // Shows that the rights half of the query does return lines; without it, two databases that
    // both lacked the grants would compare as equal.
    EXPECT_TRUE(atualizada.contains(QStringLiteral("user RODAPE_COMPROVANTE UPDATE")))
        << atualizada.toStdString();
    // Only reads came before, so this merely ends the transaction; a commit would do the same
    // here.
    conexao->Rollback();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    EXPECT_EQ(atualizada, forma(*nova));
}

// A database from before the NFS-e counters, whose records hold RPS numbers already: the upkeep makes the
// columns, the counters and their functions a new installation has, and the first RPS drawn follows the
// highest one the records hold.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheNFSeCountersAboveTheNumbersGiven) {
    // The counter table goes before the trigger function that guards it, since its trigger uses
    // that function. RPS numbers are then placed in both places that hold them: 40 on a service
    // order and 38 on an instalment.
    db->exec(QStringLiteral(
        R"(DROP FUNCTION talvex_proximo_numero_nfse(text, integer); DROP TABLE "NUMERACAO_NFSE"; )"
        R"(DROP FUNCTION talvex_numeracao_nfse_guarda(); )"
        R"(ALTER TABLE "CADEMP" DROP COLUMN "NUMERO_MINIMO_RPS", DROP COLUMN "INCLUIR_PARCELAS_NFSE"; )"
        R"(ALTER TABLE "SERV_ATIVIDADES" DROP COLUMN "ALIQUOTA", DROP COLUMN "ALIQ_INSS", DROP COLUMN "ID_NBS"; )"
        R"(ALTER TABLE "VCTOCOMPRA" DROP COLUMN "CTR_NFSE", DROP COLUMN "LOTE_NFSE", DROP COLUMN "LINK_NFSE"; )"
        R"(ALTER TABLE "CADIMOVEL" DROP COLUMN "COMPLEMENTO"; )"
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CTR_NFSE") VALUES (7, 40); )"
        R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CTR_NFSE") VALUES (9, 38))"));
    // Besides columns and defaults this takes in each function's access list. A function that
    // draws numbers but may not be called by the users would otherwise pass, as would one open to
    // more roles than in a new installation.
    const auto forma = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral(
                "select string_agg(x, E'\\n' order by x) from ("
                "select table_name || '.' || column_name || ' ' || data_type || ' ' || "
                "coalesce(numeric_precision::text, '') || ' ' || coalesce(column_default, '') || ' ' || "
                "is_nullable as x from information_schema.columns where table_schema = 'public' and "
                "table_name in ('CADEMP', 'SERV_ATIVIDADES', 'VCTOCOMPRA', 'CADIMOVEL', 'NUMERACAO_NFSE') "
                "union all select proname || ' ' || md5(prosrc) || ' ' || prosecdef::text || ' ' || "
                "coalesce(proacl::text, '') from pg_proc where proname like 'talvex_%nfse%' "
                "union all select tgname from pg_trigger where tgrelid = to_regclass('\"NUMERACAO_NFSE\"')) "
                "t"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = forma(*conexao);
    // The larger of 40 and 38 is 40, so the next number is 41. Had the counter looked only at the
    // instalments it would give 39, a number below one already used.
    EXPECT_EQ(
        conexao->ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_nfse('RPS', null)")).toInt(), 41);
    // Undoes the draw, so the number is not used up, and leaves the session outside a transaction.
    conexao->Rollback();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    EXPECT_EQ(atualizada, forma(*nova));
}

// A database from before one purchase per NF-e key, where a key was imported twice: the upkeep names the
// key, keeps both purchases and leaves the index for later; once the operator has deleted the copy, it makes
// the index a new installation has, and the same key is refused from then on.
TEST_F(AtualizacaoTest, OlderDatabaseGetsOnePurchasePerNFeKey) {
    const QString chave = QStringLiteral("35240506157250000116550010000000301000000307");
    // arg replaces both places of %1, which makes purchases 1 and 2 share the key. The pairs with
    // an empty and with a null key are there because the index has to leave purchases without a
    // key alone; counting them as repeats would block it for good.
    db->exec(QStringLiteral(R"(DROP INDEX "UQ_COMPRAS_CHAVE"; INSERT INTO "COMPRAS" ("CODCOMPRA", "CHAVE") )"
                            R"(VALUES (1, '%1'), (2, '%1'), (3, ''), (4, ''), (5, NULL), (6, NULL))")
                 .arg(chave));
    // Gives the index definition, or an empty string when there is none: to_regclass yields null
    // for a missing name, pg_get_indexdef passes the null on and coalesce turns it into text. So
    // one helper serves for "not there yet" and for the comparison with the new database.
    const auto indice = [](TDBConnection& c) {
        const QString r =
            c
                .ExecSQLScalar(QStringLiteral(
                    R"(select coalesce(pg_get_indexdef(to_regclass('public."UQ_COMPRAS_CHAVE"')), ''))"))
                .toString();
        c.Commit();
        return r;
    };
    // Queued before the run, for the one message about the repeated key. The runs further down
    // queue nothing, as they must not show a box.
    dialogos->Answer(mrOk);
    tudo(QStringLiteral("100504"));
    ASSERT_EQ(dialogos->Messages().size(), 1) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogos->Messages()[0].contains(chave)) << dialogos->Messages()[0].toStdString();
    EXPECT_TRUE(dialogos->Messages()[0].contains(QStringLiteral("Exclua as compras repetidas")));
    EXPECT_EQ(indice(*conexao), QString());
    // All six purchases are still there: deciding which copy goes is left to the operator.
    EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral(R"(select count(*) from "COMPRAS")")).toInt(), 6);
    conexao->Commit();

    // What the operator was asked to do. The next run finds no repeated key and can make the
    // index, and the count of boxes stays at the one from before.
    db->exec(QStringLiteral(R"(DELETE FROM "COMPRAS" WHERE "CODCOMPRA" = 2)"));
    tudo(QStringLiteral("100504"));
    EXPECT_EQ(dialogos->Shown().size(), 1u) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    const QString esperado = indice(*nova);
    EXPECT_TRUE(esperado.startsWith(QStringLiteral("CREATE UNIQUE INDEX")));
    EXPECT_EQ(indice(*conexao), esperado);
    // Purchase 1 still has this key, so the new index must refuse a seventh purchase with it. The
    // error leaves the transaction unusable in PostgreSQL, hence the rollback before anything else
    // runs.
    EXPECT_THROW(
        conexao->ExecSQL(QStringLiteral(R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "CHAVE") VALUES (7, :c))"),
                         {{QStringLiteral("c"), chave}}),
        std::exception);
    conexao->Rollback();
    // Empty keys (purchases typed in) stay free; a later start finds nothing to do.
    db->exec(QStringLiteral(R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "CHAVE") VALUES (8, ''), (9, NULL))"));
    tudo(QStringLiteral("100504"));
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(indice(*conexao), esperado);
}

// A database from before the sales-by-period indexes gets the ones a new installation has.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheSalesByPeriodIndexes) {
    // Four plain indexes that hold no rule about the data, so their absence would only be felt as
    // slowness and no other check would notice it.
    db->exec(QStringLiteral(R"(DROP INDEX "IX_VENDAS_DATA", "IX_VENDAS_CODCLI", "IX_VENDAS_CODVEND", )"
                            R"("IX_ITEMVENDA_CODVENDA")"));
    // Sorted by index name, so the order in which the upkeep makes them does not matter. With none
    // of them present string_agg gives null, which reads as an empty string.
    const auto indices = [](TDBConnection& c) {
        const QString r =
            c.ExecSQLScalar(
                 QStringLiteral(R"(select string_agg(indexdef, '; ' order by indexname) from )"
                                R"(pg_indexes where indexname in ('IX_VENDAS_DATA', )"
                                R"('IX_VENDAS_CODCLI', 'IX_VENDAS_CODVEND', 'IX_ITEMVENDA_CODVENDA'))"))
                .toString();
        c.Commit();
        return r;
    };
    EXPECT_EQ(indices(*conexao), QString());
    tudo(QStringLiteral("100504"));
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    const QString esperado = indices(*nova);
    // Counts the definitions in the new database first. If one of the names in the query were
    // wrong, both sides would lack the same index and still agree.
    EXPECT_EQ(esperado.count(QStringLiteral("CREATE INDEX")), 4) << esperado.toStdString();
    EXPECT_EQ(indices(*conexao), esperado);
}

// A database whose routes have no name or cities yet and no deletion rule: the upkeep makes them as a new
// installation has them, and the rule then holds (cities go with their route, a route that sales name stays).
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheRoutesAndTheirDeletionRule) {
    // The trigger goes before its function, and the columns last. The two tables themselves stay,
    // so this tests adding to tables that exist and not creating them.
    db->exec(QStringLiteral(
        "DROP TRIGGER tg_rotas_exclusao ON rotas; DROP FUNCTION talvex_rotas_exclusao(); "
        "ALTER TABLE rotas DROP COLUMN descricao; ALTER TABLE rotas_cidades DROP COLUMN id_cidade"));
    // Covers the body of the deletion rule, the table its trigger hangs on and the columns of both
    // route tables. The commit inside ends the reads, so the inserts and deletes below start in a
    // transaction of their own.
    const auto forma = [](TDBConnection& c) {
        const QString r =
            c
                .ExecSQLScalar(QStringLiteral(
                    "select string_agg(x, E'\\n' order by x) from ("
                    "select proname || ' ' || md5(prosrc) || ' ' || prosecdef::text as x from pg_proc "
                    "where proname = 'talvex_rotas_exclusao' union all select tgname || ' ' || "
                    "tgrelid::regclass::text from pg_trigger where tgname = 'tg_rotas_exclusao' union all "
                    "select table_name || '.' || column_name || ' ' || data_type from "
                    "information_schema.columns where table_name in ('rotas', 'rotas_cidades')) t"))
                .toString();
        c.Commit();
        return r;
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    const QString esperada = forma(*nova);
    EXPECT_TRUE(esperada.contains(QStringLiteral("tg_rotas_exclusao rotas"))) << esperada.toStdString();
    EXPECT_EQ(forma(*conexao), esperada);
    // Route 1 has a city and no sale; route 2 has a city and is named by sale 1. So the first may
    // be deleted and the second may not.
    db->exec(QStringLiteral("INSERT INTO rotas (id_rota, descricao) VALUES (1, 'A'), (2, 'B'); "
                            "INSERT INTO rotas_cidades (id_rota, id_cidade) VALUES (1, 10), (2, 20); "
                            R"(INSERT INTO "VENDAS" ("CODVENDA", "ID_ROTA") VALUES (1, 2))"));
    // This delete succeeds, but it shares a transaction with the refused one after it.
    conexao->ExecSQL(QStringLiteral("delete from rotas where id_rota = 1"));
    EXPECT_THROW(conexao->ExecSQL(QStringLiteral("delete from rotas where id_rota = 2")), EDatabaseError);
    conexao->Rollback();
    // The rollback above also brought route 1 back, so it is deleted once more, this time alone,
    // and committed.
    conexao->ExecSQL(QStringLiteral("delete from rotas where id_rota = 1"));
    conexao->Commit();
    // Only the city of route 2 is left: the cities of route 1 went with it, though nothing deleted
    // them by name.
    EXPECT_EQ(
        conexao->ExecSQLScalar(QStringLiteral("select string_agg(id_rota::text, ',') from rotas_cidades"))
            .toString(),
        QStringLiteral("2"));
    conexao->Commit();
}

TEST_F(AtualizacaoTest, NcmOfAnOlderDatabaseGetsEmptyCompaniesAndAKeyThatCountsThem) {
    // The older form of the key lets a company be null. PostgreSQL counts nulls as different from
    // each other in a unique key, so the same code without a company could be stored any number of
    // times.
    db->exec(QStringLiteral(
        R"(ALTER TABLE "NCM" DROP CONSTRAINT "UK_NCM", ALTER COLUMN "NOME_EMPRESA" DROP NOT NULL, )"
        R"(ALTER COLUMN "NOME_EMPRESA" DROP DEFAULT, ADD CONSTRAINT "UK_NCM" UNIQUE ("NCM_CODIGO", )"
        R"("NOME_EMPRESA"))"));
    db->exec(
        QStringLiteral(R"(INSERT INTO "NCM" ("NCM_CODIGO", "NOME_EMPRESA") VALUES ('1', NULL), ('2', 'X'))"));
    manutencao->AtualizarKvTodos(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    // coalesce would print "null" for a company still missing. The text ",X" therefore says that
    // code 1 now has an empty company and that code 2 kept its own.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral(R"(select string_agg(coalesce("NOME_EMPRESA", 'null'), ',' )"
                                                 R"(order by "NCM_CODIGO") from "NCM")"))
                  .toString(),
              QStringLiteral(",X"));
    conexao->Commit();
    // The insert names no company, so it takes the column's new default and meets the row for code
    // 1. With nulls, as before the upkeep, both rows would have been accepted.
    EXPECT_THROW(conexao->ExecSQL(QStringLiteral(R"(INSERT INTO "NCM" ("NCM_CODIGO") VALUES ('1'))")),
                 EDatabaseError);
    conexao->Rollback();
}

TEST_F(AtualizacaoTest, InterstateRateFunctionIsCreatedWhenMissing) {
    db->exec(
        QStringLiteral("DROP FUNCTION obter_aliquota_interestadual(integer)")); // a database from before it
    dialogos->Answer(mrOk);
    // A division by zero serves as a probe: if the text is run an error box appears, and if it is
    // skipped nothing does. With the last argument true the text is run only while the
    // interstate-rate function is missing, which is the case here.
    manutencao->ExecutarSQL(QString(), QString(), QStringLiteral("select 1/0"), {}, true);
    ASSERT_EQ(dialogos->Messages().size(), 1); // missing: the step ran (and here failed)
    manutencao->AtualizarKvTodos(QStringLiteral("1"));
    // with ordinality numbers the codes by their place in the array, so the rates come out in the
    // order given: 11 and 53 get 7, the next three get 12, and 36 and 0 get 0, a rate and not an
    // error or a null.
    const QString r = conexao
                          ->ExecSQLScalar(QStringLiteral(
                              "select string_agg(obter_aliquota_interestadual(u)::text, ' ' order by n) "
                              "from unnest(array[11, 53, 31, 35, 43, 36, 0]) with ordinality as t(u, n)"))
                          .toString();
    EXPECT_EQ(r, QStringLiteral("7 7 12 12 12 0 0"));
    // Present now: the probe finds it and the (failing) text does not run.
    manutencao->ExecutarSQL(QString(), QString(), QStringLiteral("select 1/0"), {}, true);
    EXPECT_EQ(dialogos->Messages().size(), 1);
}

// An older database with the sale's texts too short for what the screens write and its money in binary
// floating point: the upkeep widens them and keeps what they hold.
TEST_F(AtualizacaoTest, NarrowSaleColumnsAreWidenedKeepingTheirValues) {
    // VCTOVENDA and VENDAS get the narrow texts, and TOTAL becomes binary floating point. "A
    // Vista" is stored in a bpchar(10), which pads it with blanks to ten characters, so the change
    // to varchar must also shed the padding. DESCVALOR starts as a numeric limited to two
    // decimals.
    db->exec(QStringLiteral(
        R"(ALTER TABLE "VENDAS" ALTER COLUMN "FRETECONTA" TYPE varchar(10), )"
        R"(ALTER COLUMN "VALOR_VISTA_PRAZO" TYPE bpchar(10), ALTER COLUMN "TOTAL" TYPE float8, )"
        R"(ALTER COLUMN "DESCVALOR" TYPE numeric(15,2); )"
        R"(ALTER TABLE "VCTOVENDA" ALTER COLUMN "NF" TYPE varchar(10); )"
        R"(INSERT INTO "VENDAS" ("CODVENDA", "FRETECONTA", "VALOR_VISTA_PRAZO", "TOTAL", "DESCVALOR") )"
        R"(VALUES (1, '1- EMITEN', 'A Vista', 10.25, 1.50))"));
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    // Shows the length for a text, the scale for a sized number and a dash for a number without a
    // size. So "TOTAL numeric -" means a numeric that rounds nothing, and "NF character varying
    // 20" a text of twenty characters.
    const QString tipos =
        conexao
            ->ExecSQLScalar(QStringLiteral(
                "select string_agg(column_name || ' ' || data_type || ' ' || "
                "coalesce(character_maximum_length::text, coalesce(numeric_scale::text, '-')), ', ' "
                "order by column_name) from information_schema.columns where table_schema = current_schema() "
                "and ((table_name = 'VENDAS' and column_name in ('FRETECONTA', 'VALOR_VISTA_PRAZO', 'TOTAL', "
                "'DESCVALOR')) or (table_name = 'VCTOVENDA' and column_name = 'NF'))"))
            .toString();
    EXPECT_EQ(tipos,
              QStringLiteral("DESCVALOR numeric -, FRETECONTA character varying 20, NF character varying "
                             "20, TOTAL numeric -, VALOR_VISTA_PRAZO character varying 20"));
    // The amounts must read exactly as they were entered: 10.25 comes through float8 without a
    // tail of digits, and 1.50 keeps its final zero, as an unsized numeric stores the scale it is
    // given.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral(
                      R"(select "FRETECONTA" || '|' || "VALOR_VISTA_PRAZO" || '|' || "TOTAL" || '|' || )"
                      R"("DESCVALOR" from "VENDAS" where "CODVENDA" = 1)"))
                  .toString(),
              QStringLiteral("1- EMITEN|A Vista|10.25|1.50"));
    // The one who already has the widths is left as he is.
    conexao->Commit();
    // A second run must leave the widths alone. The first one already showed no boxes, so here
    // only the columns are compared.
    const QStringList antes = colunas(*conexao);
    tudo(QStringLiteral("100000"));
    EXPECT_EQ(colunas(*conexao), antes);
}

// An older database's product NCM 10 wide: narrowed to the 8 digits the sale keeps while every product fits,
// left as it is (the upkeep going on without a message) while one holds a dotted code; no value is touched.
TEST_F(AtualizacaoTest, ProductNcmIsNarrowedOnlyWhenEveryProductFits) {
    // The plain code has eight characters and fits the narrower column. The dotted form of the
    // same code has ten, so the column must stay at ten; cutting it to eight would spoil the
    // value.
    const struct {
        const char* ncm;
        int largura;
    } casos[] = {{"84713012", 8}, {"8471.30.12", 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ncm);
        // Both cases share one database, so each pass clears the products and widens the column to
        // ten again. Otherwise the second case would meet the column as the first one narrowed it,
        // and its ten characters would not fit.
        db->exec(QStringLiteral(
                     R"(DELETE FROM "CADPROD"; ALTER TABLE "CADPROD" ALTER COLUMN "NCM" TYPE varchar(10); )"
                     R"(INSERT INTO "CADPROD" ("DESCRICAO", "NCM") VALUES ('TECLADO', '%1'))")
                     .arg(QString::fromLatin1(c.ncm)));
        tudo(QStringLiteral("100000"));
        EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(
            conexao
                ->ExecSQLScalar(QStringLiteral(
                    "select character_maximum_length from information_schema.columns where table_schema "
                    "= current_schema() and table_name = 'CADPROD' and column_name = 'NCM'"))
                .toInt(),
            c.largura);
        // The stored code is compared in full: the upkeep may not make the dotted one fit by
        // taking out its dots.
        EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral(R"(select "NCM" from "CADPROD")")).toString(),
                  QString::fromLatin1(c.ncm));
        conexao->Commit();
    }
}

// The received-documents table as older databases have it: the upkeep brings it to the base schema's form
// and keeps its rows.
TEST_F(AtualizacaoTest, ReceivedDocumentsTableOfAnOlderDatabaseGetsTheBaseSchemasColumns) {
    // Picks the lines of one table out of the list colunas makes. The dot is part of the prefix,
    // so a table whose name merely begins the same way is not taken in.
    const auto colunasDaTabela = [](TDBConnection& c) {
        QStringList r;
        for (const QString& l : colunas(c))
            if (l.startsWith(QLatin1String("MANIFESTACAO_DESTINATARIO.")))
                r << l;
        return r;
    };
    QStringList esperada;
    {
        // The expected lines are read first and the second database is gone before the upkeep
        // runs; the lines themselves are plain text and need no connection.
        TestDatabase base(QStringLiteral("upkeep_md"));
        auto novo = conectar(base);
        esperada = colunasDaTabela(*novo);
    }
    // The first form of the table: the key has another name and most columns are missing. The row
    // takes 1 from the serial key, the number it is looked up by at the end.
    db->exec(QStringLiteral(
        R"(DROP TABLE "MANIFESTACAO_DESTINATARIO"; )"
        R"(CREATE TABLE "MANIFESTACAO_DESTINATARIO" ("CODMANIFESTACAO" serial PRIMARY KEY, "CH_DFE" varchar(44), )"
        R"("DH_EMI" timestamp); )"
        R"(INSERT INTO "MANIFESTACAO_DESTINATARIO" ("CH_DFE", "DH_EMI") VALUES ('3519', '2024-05-01 10:00'))"));
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(colunasDaTabela(*conexao), esperada);
    // "1 3519" is the key under its new name with the document key beside it, so the old row came
    // through the change with the number it had.
    EXPECT_EQ(
        conexao
            ->ExecSQLScalar(QStringLiteral(R"(select "ID_MANIFESTACAO_DESTINATARIO" || ' ' || "CH_DFE" )"
                                           R"(from "MANIFESTACAO_DESTINATARIO")"))
            .toString(),
        QStringLiteral("1 3519"));
    conexao->Commit();
}

// An older database without the purchase's NF-e columns and the columns the quote import reads and writes:
// the upkeep gives it the columns the base schema makes.
TEST_F(AtualizacaoTest, PurchaseNFeAndQuoteImportColumnsAreAddedToAnOlderDatabase) {
    // Takes columns away from four tables, among them ID_ITEMORC, a column that identifies the
    // items of a quote, and not only plain values.
    db->exec(QStringLiteral(
        R"(ALTER TABLE "COMPRAS" DROP COLUMN "CHAVE", DROP COLUMN "CNF", DROP COLUMN "STATUS_NF"; )"
        R"(ALTER TABLE "ORC" DROP COLUMN "REV_CONS", DROP COLUMN "STATUS"; )"
        R"(ALTER TABLE "ITEMORC" DROP COLUMN "ID_ITEMORC", DROP COLUMN "VALOR_VISTA"; )"
        R"(ALTER TABLE "ITEMVENDA" DROP COLUMN "VALOR_FINAL_ITEM", DROP COLUMN "UN_ITEM")"));
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    TestDatabase base(QStringLiteral("upkeep_orc"));
    auto novo = conectar(base);
    // Compares every column of the schema and not only those dropped here, so a step that added
    // something extra to another table would fail this test too.
    EXPECT_EQ(colunas(*conexao), colunas(*novo));
}

// An installation from before the nosso-número counter: the upkeep seeds it with each account's largest
// number, adds the client-code column and from then on keeps a slip the bank has from being deleted.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheNossoNumeroCounterFromItsInstalmentsAndKeepsSentSlips) {
    // The rows cover what the seeding has to sort out: two numbers on one account, the same
    // account number at another bank, and an instalment with a number but no bank. Only number 7
    // was sent in a remittance. The trigger goes before the function it calls.
    db->exec(QStringLiteral(
        R"(DROP TRIGGER "TG_VCTOVENDA_BOLETO_ENVIADO" ON "VCTOVENDA"; )"
        R"(DROP FUNCTION talvex_vctovenda_boleto_enviado(); DROP TABLE "AUX_NOSSO_NUMERO"; )"
        R"(ALTER TABLE "CADCC" DROP COLUMN "CODIGO_CLIENTE_BANCO"; )"
        R"(INSERT INTO "VCTOVENDA" ("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO", "BOLETO_BANCO", "GEROU_REMESSA", )"
        R"("PARCELA") VALUES ('341', '98765', 7, true, true, 1), ('341', '98765', 12, true, false, 2), )"
        R"(('001', '98765', 3, true, false, 1), (NULL, NULL, 50, NULL, NULL, 1))"));
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    // One counter for each pair of bank and account. Of 7 and 12 at bank 341 the larger is kept,
    // bank 001 with the same account number has its own 3, and the 50 without a bank makes no
    // counter.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral(
                      R"(select string_agg("NUM_BANCO" || ' ' || "NUM_CONTA" || ' ' || "NOSSO_NUMERO", '|' )"
                      R"(order by "NUM_BANCO") from "AUX_NOSSO_NUMERO")"))
                  .toString(),
              QStringLiteral("001 98765 3|341 98765 12"));
    EXPECT_EQ(
        conexao
            ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                           "table_name = 'CADCC' and column_name = 'CODIGO_CLIENTE_BANCO'"))
            .toInt(),
        1);
    conexao->Commit();
    // Number 7 is a bank slip already marked as sent, so the delete is refused. The rollback then
    // ends the failed transaction, in which PostgreSQL would accept no further statement.
    EXPECT_THROW(conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "NOSSO_NUMERO" = 7)")),
                 EDatabaseError);
    conexao->Rollback();
    // Number 12 is a bank slip too, but was never sent. One deleted row shows that the guard looks
    // at the sending and does not block slips as such.
    EXPECT_EQ(conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "NOSSO_NUMERO" = 12)")), 1);
    conexao->Rollback();
}

// An installation with the counter but from before the history of sent slips: the upkeep seeds the history
// from the instalments' marks, so that clearing a mark afterwards no longer lets a sent slip go.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheSentSlipsHistoryFromItsMarks) {
    // Puts back a form of the guard that knows only the mark on the instalment itself. Slip 7
    // carries the mark and slip 8 does not, and no history table exists to remember it.
    db->exec(QStringLiteral(
        R"(DROP TRIGGER "TG_VCTOVENDA_REGISTRAR_ENVIO" ON "VCTOVENDA"; )"
        R"(DROP FUNCTION talvex_vctovenda_registrar_envio(); DROP TABLE "VCTOVENDA_BOLETO_ENVIADO" CASCADE; )"
        R"(CREATE OR REPLACE FUNCTION talvex_vctovenda_boleto_enviado() RETURNS trigger LANGUAGE plpgsql AS )"
        R"($$ BEGIN IF coalesce(OLD."GEROU_REMESSA", false) THEN RAISE EXCEPTION 'enviado'; END IF; )"
        R"(RETURN OLD; END $$; )"
        R"(INSERT INTO "VCTOVENDA" ("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO", "BOLETO_BANCO", "GEROU_REMESSA", )"
        R"("PARCELA") VALUES ('341', '98765', 7, true, true, 1), ('341', '98765', 8, true, false, 2))"));
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    // Clears the mark on both slips, which under the older guard would have left slip 7 free to
    // go. Committed, so that the rollback after the refused delete does not bring the mark back.
    conexao->ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "GEROU_REMESSA" = false)"));
    conexao->Commit();
    EXPECT_THROW(conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "NOSSO_NUMERO" = 7)")),
                 EDatabaseError);
    conexao->Rollback();
    // Slip 8 never had the mark, so the history made from the marks does not hold it, and it can
    // still be deleted.
    EXPECT_EQ(conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "NOSSO_NUMERO" = 8)")), 1);
    conexao->Rollback();
}

// One edition and database version, with whether the newer steps should run for them. CADFASE
// serves as the sign: the test drops it, and only the newer steps bring it back.
struct Limite {
    const char* edicao;
    const char* versao;
    bool recentes; // steps below the edition's threshold run
};

// Joins the fixture with the parameter, so that each case starts from a database of its own and is
// reported by itself.
class AtualizacaoLimiteTest : public AtualizacaoTest, public ::testing::WithParamInterface<Limite> {};

TEST_P(AtualizacaoLimiteTest, OlderStepsRunOnlyBelowTheEditionsThreshold) {
    // A database from before the phases table, which the newer steps create.
    db->exec(QStringLiteral(R"(DROP TABLE "CADFASE")"));
    // Set before the call, as the edition decides which threshold the version is measured against.
    // The result of that choice shows in the CADFASE check below.
    manutencao->Edicao = QString::fromUtf8(GetParam().edicao);
    manutencao->AtualizarKvTodos(QString::fromUtf8(GetParam().versao));
    EXPECT_TRUE(existeTabela(*conexao, QStringLiteral("NCM_CBENEF")));
    EXPECT_EQ(existeTabela(*conexao, QStringLiteral("CADFASE")), GetParam().recentes);
}

// The thresholds are 100504 for Talvex and 100298 for Cortan, and a version equal to one no longer
// counts as below it. The values 99999 and 1000000 show that versions are compared as numbers: as
// text "99999" would come after "100504" and "1000000" before it. For Gorvini the newer steps run
// even at 999999.
INSTANTIATE_TEST_SUITE_P(Versoes, AtualizacaoLimiteTest,
                         ::testing::Values(Limite{"Talvex", "100504", false},
                                           Limite{"Talvex", "100503", true}, Limite{"Talvex", "99999", true},
                                           Limite{"Talvex", "1000000", false},
                                           Limite{"Cortan", "100298", false},
                                           Limite{"Cortan", "100297", true},
                                           Limite{"Gorvini", "999999", true}));

TEST_F(AtualizacaoTest, FelgraSkipsTheGeneralSteps) {
    // A database from before a column of the general steps and the sellers' display columns of Felgra's.
    db->exec(QStringLiteral(R"(ALTER TABLE "ORC" DROP COLUMN "NF_C_S")"));
    // Two of the columns from Felgra's own list. They are removed so that finding them later can
    // only be the work of AtualizarFelgra, since the general list adds nothing for this edition.
    db->exec(QStringLiteral(R"(ALTER TABLE "CADVEND" DROP COLUMN "HORA_INI_EXP", )"
                            R"(DROP COLUMN "COMPARTILHAR_RECEBIMENTO")"));
    // Version 1 is below the other editions' thresholds, so it is the edition, and not the
    // version, that keeps the general steps from running.
    manutencao->Edicao = QStringLiteral("Felgra");
    manutencao->AtualizarKvTodos(QStringLiteral("1"));
    manutencao->AtualizarFelgra(QStringLiteral("1"));
    // A column of the general steps (the fiscal tables themselves come with the base schema).
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                                 "table_name = 'ORC' and column_name = 'NF_C_S'"))
                  .toInt(),
              0);
    // EXPOSITOR was left in place above and the other two were dropped, so a count of three means
    // that both came back.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                                 "table_name in ('CADCLI', 'CADVEND') and column_name in "
                                                 "('EXPOSITOR', 'HORA_INI_EXP', 'COMPARTILHAR_RECEBIMENTO')"))
                  .toInt(),
              3);
}

TEST_F(AtualizacaoTest, BusyServerPostponesEachPendingStepWithAWarning) {
    // Two columns of the login part are removed, each added by a step of its own, so two steps are
    // pending and two warnings are due.
    db->exec(QStringLiteral(R"(ALTER TABLE "CADUSER" DROP COLUMN "CODCLI")"));
    db->exec(QStringLiteral(R"(ALTER TABLE "CADCIDADE" DROP COLUMN "ALIQ_ISS")"));
    {
        // Four sessions inside a transaction are enough to count as a busy server. They close at
        // the end of this block, and the wait in their destructor keeps them out of the next
        // count.
        SessoesOcupadas ocupadas(*db, 4);
        // One answer for each of the two warnings; the list is not given up after the first step
        // that had to wait.
        dialogos->Answer(mrOk);
        dialogos->Answer(mrOk);
        manutencao->AtualizarLogin();
        ASSERT_EQ(dialogos->Messages().size(), 2);
        EXPECT_EQ(
            dialogos->Messages()[0],
            QStringLiteral("ATENÇÃO: Atualização do banco de dados PENDENTE!\rFeche a aplicação em todos os "
                           "dispositivos e reinicie!"));
        EXPECT_EQ(dialogos->Shown()[0].type, mtWarning);
        // The status can also be asked for directly, and it must be read while the four sessions
        // are still open.
        EXPECT_EQ(manutencao->ObterStatusBD(false), TStatusBD::stOcupado);
    }
    // Neither column exists: a postponed step does nothing at all to the database. A message
    // without this check could hide a step that warned and ran anyway.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                                 "column_name in ('CODCLI', 'ALIQ_ISS') and table_name in "
                                                 "('CADUSER', 'CADCIDADE')"))
                  .toInt(),
              0);
    conexao->Commit();
    // Three sessions are still few enough.
    SessoesOcupadas tres(*db, 3);
    // Run again with three sessions at work. The steps left pending are found by the state of the
    // database, so no record of the postponement is needed; no third warning appears and both
    // columns come.
    manutencao->AtualizarLogin();
    EXPECT_EQ(dialogos->Messages().size(), 2);
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                                 "column_name in ('CODCLI', 'ALIQ_ISS') and table_name in "
                                                 "('CADUSER', 'CADCIDADE')"))
                  .toInt(),
              2);
}

TEST_F(AtualizacaoTest, FailingStepIsShownRolledBackAndTheListGoesOn) {
    // An index of another table already holds the name of the new key: the third statement fails alone.
    // An older database: its NCM has no company column yet, so the step runs.
    db->exec(QStringLiteral(R"(ALTER TABLE "NCM" DROP COLUMN "NOME_EMPRESA")"));
    // PostgreSQL keeps the names of indexes and tables of a schema in one space, and a unique
    // constraint makes an index of its own name. So the step can add the column but must fail when
    // it comes to the key.
    db->exec(QStringLiteral(R"(CREATE UNIQUE INDEX "UK_NCM" ON "CADCFOP" ("NUMCFOP"))"));
    dialogos->Answer(mrOk);
    manutencao->AtualizarKvTodos(QStringLiteral("100504"));
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].contains(QLatin1String("UK_NCM")))
        << dialogos->Messages()[0].toStdString();
    EXPECT_EQ(dialogos->Shown()[0].type, mtError);
    // The column is there although a later statement of the same step failed: what was done before
    // the failing statement is kept.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral("select count(*) from information_schema.columns where "
                                                 "table_name = 'NCM' and column_name = 'NOME_EMPRESA'"))
                  .toInt(),
              1);
    // Asks for the constraint on NCM itself, since the index of the same name on CADCFOP does
    // exist and must not be taken for it.
    EXPECT_EQ(conexao
                  ->ExecSQLScalar(QStringLiteral("select count(*) from pg_constraint where conname = "
                                                 "'UK_NCM' and conrelid = '\"NCM\"'::regclass"))
                  .toInt(),
              0);
    conexao->Commit();
    // The commit ends the transaction of the two counts above. The upkeep's failed statement must
    // not have left anything behind that keeps the connection inside one.
    EXPECT_FALSE(conexao->InTransaction());
}

TEST_F(AtualizacaoTest, BriselRewritesTheItemsOnlyOnce) {
    manutencao->Edicao = QStringLiteral("Brisel");
    // Starts from false, so a true afterwards can only come from the upkeep's rewriting of the
    // items in this edition.
    db->exec(
        QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("ID_ITEMVENDA", "SOMA_VALOR_ITEM") VALUES (1, false))"));
    manutencao->AtualizarKvTodos(QStringLiteral("100000"));
    EXPECT_TRUE(
        conexao->ExecSQLScalar(QStringLiteral(R"(select "SOMA_VALOR_ITEM" from "ITEMVENDA")")).toBool());
    conexao->Commit();
    // Plays a user who turns the flag off after the upkeep. If the second run rewrote the items
    // again, it would undo such choices at each start of the program.
    db->exec(QStringLiteral(R"(UPDATE "ITEMVENDA" SET "SOMA_VALOR_ITEM" = false)"));
    manutencao->AtualizarKvTodos(QStringLiteral("100000"));
    EXPECT_FALSE(
        conexao->ExecSQLScalar(QStringLiteral(R"(select "SOMA_VALOR_ITEM" from "ITEMVENDA")")).toBool());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// A database from before the locked draw of invoice numbers: the upkeep makes the function a new installation
// has, and the first number follows the highest an instalment or an order holds.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheInvoiceNumberDrawAboveTheNumbersGiven) {
    // The orders hold their invoice number as free text: " 15 " counts once its blanks are gone,
    // while "A-99" is no number and must be passed over without an error. The instalment holds 12.
    db->exec(QStringLiteral(
        R"(DROP FUNCTION talvex_proxima_nota_fatura(); )"
        R"(INSERT INTO "SERVICOS" ("CODSERV", "N_FATURA") VALUES (7, ' 15 '), (8, 'A-99'); )"
        R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODSERV", "N_FATURA") VALUES (9, 7, 12))"));
    // Takes in the rights besides the body, so a function that was made but not opened to the same
    // roles as in a new installation does not match.
    const auto forma = [](TDBConnection& c) {
        return c
            .ExecSQLScalar(QStringLiteral("select string_agg(proname || ' ' || md5(prosrc) || ' ' || "
                                          "coalesce(proacl::text, ''), ' ') from pg_proc where proname = "
                                          "'talvex_proxima_nota_fatura'"))
            .toString();
    };
    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QString atualizada = forma(*conexao);
    // The highest of 15 and 12 is 15, so the draw gives 16. Reading only the instalments would
    // give 13. The rollback after it gives the number back.
    EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral("select talvex_proxima_nota_fatura()")).toInt(), 16);
    conexao->Rollback();
    TestDatabase base(QStringLiteral("upkeep_base"));
    auto nova = conectar(base);
    EXPECT_EQ(atualizada, forma(*nova));
}

// A database from before the guarded counters: the drawing functions ran as their caller or as the cluster's
// superuser, any login changed the counter rows, and sent CT-e, MDF-e and service orders had no deletion
// guard. The owner's start makes them as a new installation has them, and the CT-e number follows the CT-e
// the database holds.
TEST_F(AtualizacaoTest, OlderDatabaseGetsTheGuardedCountersAndTheDeletionGuards) {
    // Takes the guards away and weakens what stays: the drawing functions lose SECURITY DEFINER or
    // their owner, so the upkeep has to correct functions that exist and not just add missing
    // ones. Raising client_min_messages keeps the notices that CASCADE sends about each dropped
    // trigger out of the output. The CT-e with number 41 is there for the draw at the end.
    db->exec(QStringLiteral(
        R"(SET client_min_messages = warning; DROP FUNCTION talvex_contador_guarda() CASCADE; )"
        R"(DROP FUNCTION talvex_documento_exclusao_guarda() CASCADE; DROP FUNCTION talvex_numero_dfe_guarda() CASCADE; )"
        R"(DROP FUNCTION talvex_conferir_numero_dfe(integer, integer, integer, integer); )"
        R"(DROP FUNCTION talvex_motivo_exclusao_cte("CTE"), talvex_motivo_exclusao_mdfe("MDFE"), )"
        R"(talvex_motivo_exclusao_servico("SERVICOS"), talvex_motivo_exclusao_dfe(text, integer, text, text), )"
        R"(talvex_definir_ultima_remessa(integer, bigint, integer), talvex_proxima_remessa(integer, bigint), )"
        R"(talvex_registrar_nosso_numero(text, text, numeric), talvex_proximo_nosso_numero(text, text), )"
        R"(talvex_proximo_codcompra(), talvex_proximo_pedido_compra(), talvex_travar_nosso_numero(text, text), )"
        R"(talvex_travar_remessa(integer, bigint); DROP TABLE "NUMERACAO"; )"
        R"(ALTER FUNCTION talvex_proximo_numero_df(text, integer, integer) SECURITY INVOKER; )"
        R"(ALTER FUNCTION talvex_proximo_numero_df(text, integer, integer) OWNER TO CURRENT_USER; )"
        R"(ALTER FUNCTION talvex_proxima_nota_fatura() SECURITY INVOKER; )"
        R"(ALTER FUNCTION talvex_proxima_nota_fatura() OWNER TO CURRENT_USER; )"
        R"(ALTER FUNCTION talvex_proximo_numero_nfse(text, integer) OWNER TO CURRENT_USER; )"
        R"(INSERT INTO "CTE" ("CODCTE", "N_CTE") VALUES (1, 41))"));
    const auto forma = [](TDBConnection& c) {
        TDBQuery q(&c);
        // Three kinds of lines: functions with body, security mode, owner and access list; the
        // triggers of the counter and document tables; and the table rights of the owner role and
        // of PUBLIC. The owner counts because a SECURITY DEFINER function runs with its owner's
        // rights. tgisinternal leaves out the triggers PostgreSQL makes for foreign keys.
        q.SQL.SetText(QStringLiteral(
            "select p.proname || ' ' || md5(p.prosrc) || ' ' || p.prosecdef::text || ' ' || "
            "pg_get_userbyid(p.proowner) || ' ' || coalesce(p.proacl::text, '') from pg_proc p "
            "where p.pronamespace = 'public'::regnamespace and p.proname like 'talvex%' "
            "union all select t.tgrelid::regclass::text || ' ' || t.tgname || ' ' || "
            "pg_get_triggerdef(t.oid) from pg_trigger t where not t.tgisinternal and "
            "t.tgrelid::regclass::text "
            "in ('\"NUMERACAO\"', '\"NUMERACAO_DF\"', '\"NUMERACAO_NFSE\"', '\"AUX_NOSSO_NUMERO\"', "
            "'\"AUX_CODCOMPRA\"', '\"AUX_N_SEQ_ARQUIVO_REMESSA\"', '\"CTE\"', '\"MDFE\"', '\"SERVICOS\"') "
            "union all select 'direito ' || table_name || ' ' || grantee || ' ' || privilege_type "
            "from information_schema.table_privileges where table_schema = 'public' and table_name in "
            "('NUMERACAO', 'NUMERACAO_DF', 'NUMERACAO_NFSE', 'AUX_NOSSO_NUMERO', 'AUX_CODCOMPRA', "
            "'AUX_N_SEQ_ARQUIVO_REMESSA') and grantee in ('talvex_dono', 'PUBLIC') order by 1"));
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
        c.Commit();
        return r.join(u'\n').toStdString();
    };
    TestDatabase base(QStringLiteral("upkeep_contadores"));
    auto nova = conectar(base);
    const std::string esperado = forma(*nova);
    // Two conditions before the upkeep runs: the new database does have the guard, and the aged
    // one does differ. Without them an ageing script that had no effect would let the test pass.
    ASSERT_NE(esperado.find("TG_CONTADOR_GUARDA"), std::string::npos) << esperado;
    ASSERT_NE(forma(*conexao), esperado);

    tudo(QStringLiteral("100504"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(forma(*conexao), esperado);
    // The CT-e in the table has number 41 and the counter table was dropped, so 42 can only come
    // from looking at the documents themselves.
    EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_df('1', 57, 0)")).toInt(),
              42);
    conexao->Rollback();
    // A second start finds nothing left to do.
    EXPECT_FALSE(conexao->ExecSQLScalar(talvex::data::SqlContadoresPendente()).toBool());
    conexao->Rollback();
}

} // namespace

TEST_F(AtualizacaoTest, SecretsLeftInClearAreRewrittenProtectedInTheirOwnColumn) {
    // The key file goes into a temporary folder, so the test neither reads nor changes the key of
    // the machine it runs on. It has to be set before the first ProtectSetting.
    QTemporaryDir chave;
    SetInstallationKeyFile(chave.filePath(QStringLiteral("installation.key")));
    // A value already protected for its own table and column. It is put into the first row to show
    // that the pass leaves such values alone; protecting it twice would make the program read back
    // a protected text in place of the secret.
    const QString antigaProtegida =
        ProtectSetting(QStringLiteral("ja-protegida"),
                       TProtectBinding::Column(QStringLiteral("CADCC"), QStringLiteral("KEY_USER")));
    db->exec(QStringLiteral(
                 R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "SMTP_SENHA", "CLIENT_SECRET", "KEY_USER") )"
                 R"(VALUES (1, 'A', 'smtp-claro', '', '%1'), (2, 'B', NULL, 'segredo-claro', NULL))")
                 .arg(antigaProtegida));
    db->exec(
        QStringLiteral(R"(INSERT INTO "PARAM_NF" ("CODPARAM", "SENHA_API_NOSKEL") VALUES (1, 'api-clara'))"));

    // Three values are rewritten: the mail password of account 1, the client secret of account 2
    // and the password in PARAM_NF. The empty, the null and the already protected ones are not
    // counted.
    EXPECT_EQ(TModeloDAOManutencaoBD::ProtegerSegredosAntigos(*conexao), 3);
    // Reads one value and ends the transaction at once, so nothing is left open when the pass runs
    // a second time.
    const auto ler = [&](const QString& sql) {
        const QString v = conexao->ExecSQLScalar(sql).toString();
        conexao->Commit();
        return v;
    };
    const struct {
        const char* tabela;
        const char* coluna;
        const char* onde;
        const char* claro;
    } casos[] = {{"CADCC", "SMTP_SENHA", "\"CODCC\" = 1", "smtp-claro"},
                 {"CADCC", "CLIENT_SECRET", "\"CODCC\" = 2", "segredo-claro"},
                 {"CADCC", "KEY_USER", "\"CODCC\" = 1", "ja-protegida"},
                 {"PARAM_NF", "SENHA_API_NOSKEL", "true", "api-clara"}};
    for (const auto& c : casos) {
        const QString guardado =
            ler(QStringLiteral(R"(select "%2" from "%1" where %3)")
                    .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.onde)));
        EXPECT_TRUE(IsProtectedSetting(guardado)) << c.coluna;
        // Unprotecting takes the same table and column that were used to protect. Each value must
        // therefore have been bound to the column it sits in, or it would not come back as it was.
        EXPECT_EQ(UnprotectSetting(guardado,
                                   TProtectBinding::Column(QLatin1String(c.tabela), QLatin1String(c.coluna))),
                  QLatin1String(c.claro));
    }
    // An empty secret means that none is set, and it must still read as empty afterwards.
    EXPECT_EQ(ler(QStringLiteral(R"(select "CLIENT_SECRET" from "CADCC" where "CODCC" = 1)")), QString());
    // Nothing is left in clear, so a second pass changes no row. That is what lets it run at each
    // start.
    EXPECT_EQ(TModeloDAOManutencaoBD::ProtegerSegredosAntigos(*conexao), 0);
    // The setting belongs to the whole process and would outlast this test, while the folder with
    // the key file is deleted at its end.
    SetInstallationKeyFile(QString());
}

// A database from before the service login: the owner's next start makes what the base schema makes.
TEST_F(AtualizacaoTest, TheOwnersStartAddsTheServiceLoginRightsAndTheSecretColumnsAsTheBaseSchemaHasThem) {
    // Lists the functions with the md5 of their body and the columns the service login may read.
    // Rights are compared by column because that login is to see only some of the columns of a
    // table.
    const auto direitos = [](TDBConnection& c) {
        TDBQuery q(&c);
        q.SQL.SetText(QStringLiteral(
            "select p.proname || ' ' || md5(p.prosrc) from pg_proc p where p.pronamespace = "
            "'public'::regnamespace "
            "and p.proname like 'talvex%' union all select 'servico ' || c.column_name from "
            "information_schema.column_privileges c where c.grantee = 'talvex_servico' and c.table_schema = "
            "'public' and c.privilege_type = 'SELECT' order by 1"));
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
        c.Commit();
        return r;
    };
    TestDatabase base(QStringLiteral("upkeep_servico"));
    auto nova = conectar(base);
    const QStringList esperado = direitos(*nova);
    // DATABASE_NAME stands for the rights half of the list. Were it missing from the new database
    // too, the comparison below would say nothing about the service login.
    ASSERT_TRUE(esperado.contains(QStringLiteral("servico DATABASE_NAME")))
        << esperado.join(u'|').toStdString();

    // Besides dropping functions and rights, this puts a plain earlier body into
    // talvex_senha_papel. The function still exists by name, so the upkeep has to notice the
    // different body and replace it.
    db->exec(QStringLiteral(
        "DROP FUNCTION talvex_restringir_segredos(text); DROP FUNCTION talvex_colunas_secretas(); "
        "REVOKE ALL ON \"CADEMP\" FROM talvex_servico; DROP FUNCTION talvex_direitos_servico(); "
        "CREATE OR REPLACE FUNCTION talvex_senha_papel(papel text, senha text) RETURNS void "
        "LANGUAGE plpgsql AS $$ BEGIN EXECUTE format('ALTER ROLE %I PASSWORD %L', papel, senha); "
        "END $$"));
    // Makes sure that the ageing took effect; otherwise the last comparison would hold without any
    // work by the upkeep.
    ASSERT_NE(direitos(*conexao), esperado);
    // Only the login part is run, so the rights must come from it alone and must not depend on the
    // general list or on the version.
    manutencao->AtualizarLogin();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(direitos(*conexao), esperado);
}

namespace {

// What a database is made of, line by line: tables and sequences, columns with types, sizes, defaults and
// nullability, constraints, indexes, triggers, functions with their body, rights and owner, and the rights
// on tables, columns and sequences. Column order is left out: an added column comes last.
QStringList esquema(TDBConnection& c) {
    QStringList r;
    // Function lines include the owner, the settings from proconfig and the access list, because
    // any of them can change what a function may do while its body stays equal. aclexplode turns
    // an access list into one row for each role and right. Its grantee 0 stands for PUBLIC, which
    // is no role with a name, so those rights have a query of their own.
    const QStringList consultas = {
        QStringLiteral(
            "select 'relation ' || relname || ' ' || relkind::text from pg_class where relnamespace = "
            "'public'::regnamespace and relkind in ('r', 'S', 'v', 'm', 'p')"),
        QStringLiteral("select 'column ' || table_name || '.' || column_name || ' ' || data_type || ' ' || "
                       "coalesce(numeric_precision::text, '') || ',' || coalesce(numeric_scale::text, '') || "
                       "' ' || coalesce(character_maximum_length::text, '') || ' ' || "
                       "coalesce(column_default, '') || ' ' || is_nullable from information_schema.columns "
                       "where table_schema = 'public'"),
        QStringLiteral("select 'constraint ' || conrelid::regclass::text || ' ' || conname || ' ' || "
                       "pg_get_constraintdef(oid) from pg_constraint where connamespace = "
                       "'public'::regnamespace"),
        QStringLiteral("select 'index ' || indexdef from pg_indexes where schemaname = 'public'"),
        QStringLiteral("select 'trigger ' || pg_get_triggerdef(oid) from pg_trigger where not tgisinternal"),
        QStringLiteral("select 'function ' || p.oid::regprocedure::text || ' ' || md5(p.prosrc) || ' ' || "
                       "p.prosecdef::text || ' ' || pg_get_userbyid(p.proowner) || ' ' || "
                       "coalesce(array_to_string(p.proconfig, ','), '') || ' ' || "
                       "coalesce(array_to_string(p.proacl, ','), '') from pg_proc p where p.pronamespace = "
                       "'public'::regnamespace"),
        QStringLiteral("select 'rights ' || c.relname || ' ' || a.grantee::regrole::text || ' ' || "
                       "a.privilege_type from pg_class c, aclexplode(c.relacl) a where c.relnamespace = "
                       "'public'::regnamespace and a.grantee <> 0"),
        QStringLiteral(
            "select 'rights public ' || c.relname || ' ' || a.privilege_type from pg_class c, "
            "aclexplode(c.relacl) a where c.relnamespace = 'public'::regnamespace and a.grantee = 0"),
        QStringLiteral(
            "select 'column rights ' || c.relname || '.' || t.attname || ' ' || "
            "a.grantee::regrole::text || ' ' || a.privilege_type from pg_class c join pg_attribute "
            "t on t.attrelid = c.oid, aclexplode(t.attacl) a where c.relnamespace = "
            "'public'::regnamespace and a.grantee <> 0")};
    for (const QString& sql : consultas) {
        TDBQuery q(&c);
        q.SQL.SetText(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
    }
    c.Commit();
    // The queries above carry no order of their own, so the lines are sorted here once for all.
    // The word at the start of each line keeps tables, columns, functions and rights in groups.
    r.sort();
    return r;
}

// The oldest database the upkeep brings up: none of the tables, functions, guards and columns that later
// versions added, the received-documents table in its first form, and the item values of before (SetUp).
const char* const kMaisAntigo = R"SQL(
DROP TABLE "NCM_CBENEF", "CADFASE", "CADMAQUINA", "PERMISSAO_INTERFACE" CASCADE;
DROP SEQUENCE cadfase_sequence, cadmaquina_sequence;
ALTER TABLE "NCM" DROP COLUMN "ID_CLASSTRIB", DROP COLUMN "CST_IBS_CBS";
ALTER TABLE "SERV_ATIVIDADES" DROP COLUMN "ID_NBS";
DROP TABLE "TAX_CLASSIFICACAO_TRIBUTARIA", "TAX_CST_IBS_CBS", "TAX_NBS" CASCADE;
DROP TABLE "MANIFESTACAO_DESTINATARIO";
CREATE TABLE "MANIFESTACAO_DESTINATARIO" ("CODMANIFESTACAO" serial PRIMARY KEY, "CH_DFE" varchar(44),
  "DH_EMI" timestamp);
DROP TABLE "MAQUINAS_ORDPROD", "ROTEIRO_ORDPROD", "ITEMORDPROD", "ORDPROD" CASCADE;
DROP SEQUENCE ordprod_sequence, itemordprod_sequence, roteiro_ordprod_sequence, maquinas_ordprod_sequence;
ALTER TABLE "CADPROD" DROP COLUMN "ESTOQUE_ALOCADO";
DO $$ DECLARE f regprocedure; BEGIN
  FOR f IN SELECT oid::regprocedure FROM pg_proc WHERE proname LIKE 'talvex\_ordprod\_%' LOOP
    EXECUTE 'DROP FUNCTION ' || f;
  END LOOP;
END $$;
DROP TRIGGER "TG_ORC_GUARDA_EXCLUSAO" ON "ORC";
DROP FUNCTION talvex_orc_guarda_exclusao();
DROP FUNCTION talvex_registrar_acesso(integer);
DROP FUNCTION obter_aliquota_interestadual(integer);
REVOKE ALL ON "CADEMP" FROM talvex_servico;
DROP FUNCTION talvex_direitos_servico();
DROP FUNCTION talvex_restringir_segredos(text);
DROP FUNCTION talvex_colunas_secretas();
CREATE OR REPLACE FUNCTION talvex_senha_papel(papel text, senha text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER ROLE %I PASSWORD %L', papel, senha);
END $$;
ALTER TABLE "CADCC" DROP COLUMN "CLIENT_ID", DROP COLUMN "DIAS_PROTESTO", DROP COLUMN "LOCAL_PAGAMENTO";
ALTER TABLE "VCTOVENDA" DROP COLUMN "PIX_URL", DROP COLUMN "PIX_TXID";
ALTER TABLE "ITEMVENDA" DROP COLUMN "CBENEF", DROP COLUMN "CST_IPI", DROP COLUMN "UN_ITEM";
ALTER TABLE "VENDAS" DROP COLUMN "DADOS_PED", DROP COLUMN "DATA_EMAIL";
ALTER TABLE "PARAM_NF" DROP COLUMN "P_CONTRATO_GERAL", DROP COLUMN "P_FCP_SP";
ALTER TABLE "CADPROD" DROP COLUMN "COD_BARRA_VENDA", DROP COLUMN "REFERENCIA";
ALTER TABLE "CADUSER" DROP COLUMN "IMPRIMIR_RECIBO";
ALTER TABLE "CADVEND" DROP COLUMN "HORA_INI_EXP";
ALTER TABLE "CADCLI" DROP COLUMN "EXPOSITOR";
)SQL";

} // namespace

// A new installation and one upgraded from the oldest state end alike, rights included.
TEST_F(AtualizacaoTest, AnInstallationUpgradedFromTheOldestStateMatchesANewOne) {
    // Comes on top of the item columns that SetUp has already aged. A step added to the upkeep is
    // covered by this test only when its object is also removed in this script.
    db->exec(QString::fromUtf8(kMaisAntigo));
    // A single run has to bring everything, so steps that need the table, column or function of
    // another step must come after it in the upkeep's list.
    tudo(QStringLiteral("100000"));
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    const QStringList atualizada = esquema(*conexao);
    TestDatabase base(QStringLiteral("upkeep_nova"));
    auto nova = conectar(base);
    const QStringList esperada = esquema(*nova);
    QStringList diferencas;
    // Lines on this side are either leftovers of the old form or objects made differently; the
    // latter show up a second time, in their proper form, among the lines of the other loop.
    for (const QString& l : atualizada)
        if (!esperada.contains(l))
            diferencas << QStringLiteral("upgraded only: ") + l;
    for (const QString& l : esperada)
        if (!atualizada.contains(l))
            diferencas << QStringLiteral("new only: ") + l;
    // The differences are printed one to a line, so a failure reads as a list of what the upkeep
    // still has to add, change or remove.
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}
