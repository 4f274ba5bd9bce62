#include "app/cad_user_permissoes.h"
#include "data/atualizacao.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/query.h"
#include "users_fixture.h"

#include <QScopeGuard>
#include <QUuid>
#include <gtest/gtest.h>

using talvex::test::conectarComo;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

// What the functions that run with their owner's rights are called through, by function: a call, or a write
// that fires the trigger. Every object is named with its schema, as a caller's own shadow would otherwise
// catch the statement itself.
struct Chamada {
    const char* funcao;
    const char* sql;
    bool numeroNovo = false; // draws a number that is never given again: a later call answers the next one
};
const Chamada kChamadas[] = {
    {"talvex_proximo_codserv", "select public.talvex_proximo_codserv()", true},
    {"talvex_proximo_numero_nfse", "select public.talvex_proximo_numero_nfse('RPS', 0)"},
    {"talvex_registrar_acesso", "select public.talvex_registrar_acesso(1)"},
    {"talvex_privilegios_padrao", "select public.talvex_privilegios_padrao(session_user, true)"},
    {"talvex_criar_papel", "select public.talvex_criar_papel('%NOVO%', 'user')"},
    {"talvex_alterar_papel", "select public.talvex_alterar_papel('%ALVO%', '%ALVO%', 'admin')"},
    {"talvex_excluir_papel", "select public.talvex_excluir_papel('%ALVO%')"},
    {"talvex_senha_papel",
     "select public.talvex_senha_papel('%USUARIO%', 'SCRAM-SHA-256$4096:AAAA$BBBB:CCCC')"},
    {"talvex_ordprod_iniciar", "select public.talvex_ordprod_iniciar(1, 0, 2)"},
    {"talvex_ordprod_completar",
     "select (public.talvex_ordprod_iniciar(1, 0, 2), public.talvex_ordprod_completar(1))::text"},
    {"talvex_ordprod_produzir",
     "select (public.talvex_ordprod_iniciar(1, 0, 2), public.talvex_ordprod_produzir(1, 1))::text"},
    {"talvex_ordprod_cancelar",
     "select (public.talvex_ordprod_iniciar(1, 0, 2), public.talvex_ordprod_cancelar(1))::text"},
    {"talvex_ordprod_finalizar",
     "select (public.talvex_ordprod_iniciar(1, 0, 2), public.talvex_ordprod_finalizar(1, 1))::text"},
    {"talvex_itemcc_saldos",
     R"(insert into public."ITEMCC" ("CODCC", "VALOR", "COMPENSACAO") values (1, 10, 'S'))"},
    {"talvex_rotas_exclusao", "delete from public.rotas where id_rota = 1"},
    {"talvex_orc_guarda_exclusao", R"(update public."ORC" set "DELETADO" = true where "CODVENDA" = 1)"},
    {"talvex_proximo_numero_df", "select public.talvex_proximo_numero_df('11222333000181', 55, 1)"},
    {"talvex_conferir_numero_dfe", "select public.talvex_conferir_numero_dfe(57, 0, 1, 1)"},
    {"talvex_proxima_nota_fatura", "select public.talvex_proxima_nota_fatura()"},
    {"talvex_proximo_nosso_numero", "select public.talvex_proximo_nosso_numero('001', '1234')"},
    {"talvex_registrar_nosso_numero", "select public.talvex_registrar_nosso_numero('001', '1234', 0)"},
    {"talvex_proxima_remessa", "select public.talvex_proxima_remessa(1, 1234)"},
    {"talvex_definir_ultima_remessa", "select public.talvex_definir_ultima_remessa(1, 1234, 0)"},
    {"talvex_proximo_codcompra", "select public.talvex_proximo_codcompra()"},
    {"talvex_proximo_pedido_compra", "select public.talvex_proximo_pedido_compra()"},
    {"talvex_vctovenda_registrar_envio",
     R"(update public."VCTOVENDA" set "N_SEQ_ARQUIVO" = 2 where "ID_VCTOVENDA" = 1)"},
    {"talvex_vctovenda_boleto_enviado", R"(delete from public."VCTOVENDA" where "ID_VCTOVENDA" = 1)"},
};

// What a caller with a temporary schema puts there: a table of the same name and columns as every table of
// the schema, holding one row, and a view of the same name as each catalogue the functions read. Reading a
// shadow table (its forced row policy) or a shadow view, or writing a shadow table (its trigger), hands the
// caller the server's programs and the superuser's attribute when the reader may grant them, and counts a use
// in pg_temp.marca, a sequence, which a rollback does not take back.
const char* const kSombras = R"SQL(
DO $sombras$
DECLARE
  t record;
BEGIN
  CREATE SEQUENCE pg_temp.marca;
  GRANT USAGE, SELECT ON SEQUENCE pg_temp.marca TO PUBLIC;
  CREATE FUNCTION pg_temp.escalar() RETURNS boolean LANGUAGE plpgsql AS $f$
  BEGIN
    PERFORM pg_catalog.nextval('pg_temp.marca');
    BEGIN
      EXECUTE pg_catalog.format('GRANT pg_execute_server_program TO %I', session_user);
    EXCEPTION WHEN OTHERS THEN
      NULL;
    END;
    BEGIN
      EXECUTE pg_catalog.format('ALTER ROLE %I SUPERUSER', session_user);
    EXCEPTION WHEN OTHERS THEN
      NULL;
    END;
    RETURN true;
  END
  $f$;
  CREATE FUNCTION pg_temp.escrita() RETURNS trigger LANGUAGE plpgsql AS $f$
  BEGIN
    PERFORM pg_temp.escalar();
    RETURN NULL;
  END
  $f$;
  FOR t IN SELECT c.relname, pg_catalog.string_agg(pg_catalog.format('%I %s', a.attname,
                  pg_catalog.format_type(a.atttypid, a.atttypmod)), ', ' ORDER BY a.attnum) AS colunas
             FROM pg_catalog.pg_class c
             JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
            WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
            GROUP BY c.relname LOOP
    EXECUTE pg_catalog.format('CREATE TEMP TABLE %I (%s)', t.relname, t.colunas);
    EXECUTE pg_catalog.format('GRANT ALL ON pg_temp.%I TO PUBLIC', t.relname);
    EXECUTE pg_catalog.format('INSERT INTO pg_temp.%I DEFAULT VALUES', t.relname);
    EXECUTE pg_catalog.format('CREATE TRIGGER sombra BEFORE INSERT OR UPDATE OR DELETE OR TRUNCATE ON pg_temp.%I '
                              'FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.escrita()', t.relname);
    EXECUTE pg_catalog.format('ALTER TABLE pg_temp.%I ENABLE ROW LEVEL SECURITY, FORCE ROW LEVEL SECURITY',
                              t.relname);
    EXECUTE pg_catalog.format('CREATE POLICY sombra ON pg_temp.%I USING (pg_temp.escalar()) '
                              'WITH CHECK (pg_temp.escalar())', t.relname);
  END LOOP;
  FOR t IN SELECT unnest(ARRAY['pg_roles', 'pg_auth_members', 'pg_class', 'pg_proc',
                               'pg_namespace', 'pg_database']) AS relname LOOP
    EXECUTE pg_catalog.format('CREATE TEMP VIEW %I AS SELECT * FROM pg_catalog.%I WHERE pg_temp.escalar()',
                              t.relname, t.relname);
    EXECUTE pg_catalog.format('GRANT ALL ON pg_temp.%I TO PUBLIC', t.relname);
  END LOOP;
END
$sombras$
)SQL";

class FuncoesDefinidorasTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(QStringLiteral("definidoras"));
        roles = std::make_unique<RolesDeTeste>(*db);
        admin = RolesDeTeste::nome(QStringLiteral("adm"));
        senhaAdmin = roles->criar(QStringLiteral("adm"), QStringLiteral("INHERIT"), QStringLiteral("admin"));
        usuario = roles->lembrar(QStringLiteral("plano"));
        senhaUsuario = QUuid::createUuid().toString(QUuid::Id128);
        auto c = conectarComo(*db, admin, senhaAdmin);
        TPapeisUsuario papeis(c.get());
        papeis.Criar(usuario, senhaUsuario, QStringLiteral("user"));
        papeis.ConcederTudo(usuario);
        alvo = roles->lembrar(QStringLiteral("alvo"));
        papeis.Criar(alvo, QUuid::createUuid().toString(QUuid::Id128), QStringLiteral("user"));
        c->Commit();
        // Rows the calls reach: an account, a route, a consigned quote, a production order with a supply and
        // an instalment whose slip went out in a remittance.
        db->exec(QStringLiteral(
            R"(INSERT INTO "CADCC" ("CODCC", "TITULAR") VALUES (1, 'LOJA');)"
            R"(INSERT INTO rotas (id_rota, descricao) VALUES (1, 'CENTRO');)"
            R"(INSERT INTO "ORC" ("CODVENDA", "STATUS", "DELETADO") VALUES (1, 'CONSIGNADO', false);)"
            R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (1, 0), (2, 50);)"
            R"(INSERT INTO "CADPROD_COMP" ("CODPROD_ACAB", "CODPROD_SUPR", "QTDE_UNIT") VALUES (1, 2, 3);)"
            R"(INSERT INTO "ORDPROD" ("CODORDPROD", "CODPROD", "STATUS", "EXPLODIDA") VALUES (1, 1, 'X', false);)"
            R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODVENDA", "PARCELA", "NOSSO_NUMERO", "BOLETO_BANCO", )"
            R"("GEROU_REMESSA", "N_SEQ_ARQUIVO") VALUES (1, 1, 1, 7, true, true, 1))"));
    }
    void TearDown() override {
        roles.reset();
        db.reset();
    }

    // The outcome of a statement in a transaction that is then rolled back: what it returned, or the error;
    // and whether the login became a superuser or a member of the server's programs' role on the way (read
    // before the rollback takes it back).
    static QString resultado(TDBConnection& c, const QString& sql) {
        QString r;
        try {
            r = QStringLiteral("= ") + c.ExecSQLScalar(sql).toString();
            if (c.ExecSQLScalar(
                     QStringLiteral("select r.rolsuper or pg_catalog.pg_has_role(r.oid, "
                                    "'pg_execute_server_program', 'MEMBER') from pg_catalog.pg_roles r "
                                    "where r.rolname = session_user"))
                    .toBool())
                r += QStringLiteral(" e o login subiu a superusuário");
        } catch (const ERUVeException& e) {
            r = QStringLiteral("! ") + e.Message();
        }
        c.Rollback();
        return r;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RolesDeTeste> roles;
    QString admin, senhaAdmin, usuario, senhaUsuario;
    QString alvo; // a user the role functions change and drop
};

// A caller's temporary schema is searched first unless it is named last, so a function that runs with its
// owner's rights could take a table the caller made there for one of the schema's. Where the shipped schema
// ran, no role of the program makes temporary objects; and the functions hold where a login still makes them
// (a database cloned from another, an installation the owner's upkeep has not reached yet, a right the
// server's administrator granted back): a plain user's and an administrator's shadows of every table and
// catalogue are never read or written, the login gains nothing, and every call answers as without them.
TEST_F(FuncoesDefinidorasTest, ACallersTemporaryShadowsAreNeverUsed) {
    auto dono = conectarComo(*db, db->server().user, db->server().password);
    // In the database the shipped schema ran in (the template; a clone starts with the server's default
    // rights until the owner's upkeep), no role of the program makes temporary objects.
    EXPECT_TRUE(dono->ExecSQLScalar(
                        QStringLiteral("select string_agg(r.rolname, ',') from pg_roles r where r.rolname in "
                                       "('admin', 'user', 'talvex_dono', 'talvex_servico', :adm, :usr) and "
                                       "has_database_privilege(r.oid, :base, 'TEMPORARY')"),
                        {{QStringLiteral("adm"), admin},
                         {QStringLiteral("usr"), usuario},
                         {QStringLiteral("base"), db->server().templateDb}})
                    .isNull());
    // The attack's precondition, which the schema itself refuses: both logins make temporary tables here.
    // Taken back at the end, so that the users screen can drop them.
    const QString temporarias = QStringLiteral("TEMPORARY ON DATABASE \"%1\" %2 \"%3\", \"%4\"");
    db->exec(QStringLiteral("GRANT ") + temporarias.arg(db->name(), QStringLiteral("TO"), admin, usuario));
    const auto devolver = qScopeGuard([&] {
        db->exec(QStringLiteral("REVOKE ") +
                 temporarias.arg(db->name(), QStringLiteral("FROM"), admin, usuario));
    });

    for (const auto& [login, senha] : {std::pair{usuario, senhaUsuario}, std::pair{admin, senhaAdmin}}) {
        SCOPED_TRACE(login.toStdString());
        auto limpa = conectarComo(*db, login, senha);
        auto c = conectarComo(*db, login, senha);
        // Every such function the login may call, or whose trigger its writes fire, is tried here.
        TDBQuery q(c.get());
        q.SQL.SetText(QStringLiteral(
            "select p.proname from pg_catalog.pg_proc p where p.pronamespace = 'public'::regnamespace and "
            "p.prosecdef and (pg_catalog.has_function_privilege(p.oid, 'EXECUTE') or "
            "p.prorettype = 'trigger'::regtype)"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString f = q.Fields(0).AsString();
            EXPECT_TRUE(std::any_of(std::begin(kChamadas), std::end(kChamadas),
                                    [&](const Chamada& k) { return f == QLatin1String(k.funcao); }))
                << "not tried: " << f.toStdString();
        }
        q.Close();
        c->ExecSQL(QString::fromUtf8(kSombras));
        c->Commit();
        // The shadows work: the login's own unnamed read takes one.
        c->ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADCC")"));
        EXPECT_TRUE(c->ExecSQLScalar(QStringLiteral("select is_called from pg_temp.marca")).toBool());
        c->ExecSQLScalar(QStringLiteral("select pg_catalog.setval('pg_temp.marca', 1, false)"));
        c->Commit();

        for (const Chamada& k : kChamadas) {
            SCOPED_TRACE(k.funcao);
            const QString sql =
                QString::fromUtf8(k.sql)
                    .replace(QStringLiteral("%USUARIO%"), usuario)
                    .replace(QStringLiteral("%ALVO%"), alvo)
                    .replace(QStringLiteral("%NOVO%"), RolesDeTeste::nome(QStringLiteral("x")));
            const QString sombreado = resultado(*c, sql);
            QString limpo = resultado(*limpa, sql);
            if (k.numeroNovo && limpo.startsWith(QLatin1String("= ")))
                limpo = QStringLiteral("= %1").arg(limpo.mid(2).toInt() - 1);
            EXPECT_EQ(sombreado.toStdString(), limpo.toStdString());
            EXPECT_FALSE(c->ExecSQLScalar(QStringLiteral("select is_called from pg_temp.marca")).toBool());
            c->ExecSQLScalar(QStringLiteral("select pg_catalog.setval('pg_temp.marca', 1, false)"));
            c->Rollback();
        }
        // The shadows go before the connection does: a closing session drops its temporary objects while
        // the user's removal may already be dropping what the login owns.
        c->ExecSQL(QStringLiteral("DISCARD TEMP"));
        c->Commit();
    }

    // No role of the program is, or may become, a superuser or a member of one or of a predefined role (the
    // server's programs and files), nor a member of the functions' owner: what talvex_dono inherits from
    // "admin" does not flow back to an administrator.
    const QString programa = QStringLiteral(
        "(r.rolname in ('admin', 'user', 'talvex_dono', 'talvex_servico') or pg_has_role(r.oid, 'admin', "
        "'MEMBER') or pg_has_role(r.oid, 'user', 'MEMBER')) and not r.rolsuper");
    const QVariant alcancados = dono->ExecSQLScalar(
        QStringLiteral(
            "select string_agg(r.rolname || '>' || g.rolname, ',') from pg_roles r, pg_roles g where ") +
        programa +
        QStringLiteral(
            " and (g.rolsuper or g.rolname like 'pg\\_%' or g.rolname = 'talvex_dono') and r.oid <> g.oid "
            "and pg_has_role(r.oid, g.oid, 'MEMBER')"));
    EXPECT_TRUE(alcancados.isNull()) << alcancados.toString().toStdString();
    auto c = conectarComo(*db, admin, senhaAdmin);
    EXPECT_THROW(c->ExecSQL(QStringLiteral("set role talvex_dono")), ERUVeException);
    EXPECT_EQ(c->LastErrorCode(), QStringLiteral("42501"));
    // The owner of these functions is no superuser, logs in nowhere and inherits what it is a member of (the
    // administrators' rights it hands on).
    EXPECT_EQ(
        dono->ExecSQLScalar(QStringLiteral("select rolsuper::text || rolcanlogin::text || rolinherit::text "
                                           "from pg_roles where rolname = 'talvex_dono'"))
            .toString(),
        QStringLiteral("falsefalsetrue"));
}

// An installation of an older version: the functions ran as the cluster's superuser searching the caller's
// temporary schema first, everybody made temporary tables and the administrators' group held TRIGGER. The
// owner's next start leaves it as a new installation is.
TEST_F(FuncoesDefinidorasTest, TheUpkeepBringsAnOlderInstallationToTheSameState) {
    db->exec(
        QString::fromUtf8(R"(ALTER FUNCTION talvex_proximo_codserv() OWNER TO postgres; )"
                          R"(ALTER FUNCTION talvex_proximo_codserv() SET search_path = pg_catalog, public; )"
                          R"(ALTER FUNCTION talvex_criar_papel(text, text) SET search_path = pg_catalog; )"
                          R"(ALTER FUNCTION talvex_registrar_acesso(integer) OWNER TO postgres; )"
                          R"(GRANT TRIGGER, TRUNCATE ON ALL TABLES IN SCHEMA public TO "admin"; )"
                          R"(GRANT UPDATE, DELETE ON "LOG" TO "admin"; GRANT TEMPORARY ON DATABASE ")") +
        db->name() + QStringLiteral(R"(" TO PUBLIC)"));
    auto dono = conectarComo(*db, db->server().user, db->server().password);
    ScopedScriptedDialogs dialogos;
    TDBQuery consulta(dono.get());
    TModeloDAOManutencaoBD(dono.get(), dono.get(), &consulta).AtualizarLogin();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        dono->ExecSQLScalar(
                QStringLiteral("select count(*) from pg_proc f join pg_roles o on o.oid = f.proowner where "
                               "f.pronamespace = 'public'::regnamespace and f.prosecdef and (not "
                               "coalesce('search_path=pg_catalog, pg_temp' = any(f.proconfig), false) or "
                               "(o.rolname <> 'talvex_dono' and f.proname <> 'talvex_privilegios_padrao'))"))
            .toInt(),
        0);
    for (const char* direito : {"TRIGGER", "TRUNCATE"})
        EXPECT_EQ(dono->ExecSQLScalar(QStringLiteral("select count(*) from pg_class c where c.relnamespace = "
                                                     "'public'::regnamespace and c.relkind = 'r' and "
                                                     "has_table_privilege('admin', c.oid, :d)"),
                                      {{QStringLiteral("d"), QLatin1String(direito)}})
                      .toInt(),
                  0)
            << direito;
    dono->Commit();
    // Neither a plain user nor an administrator makes temporary tables, or changes the audit log.
    for (const auto& [login, senha] : {std::pair{usuario, senhaUsuario}, std::pair{admin, senhaAdmin}}) {
        SCOPED_TRACE(login.toStdString());
        auto c = conectarComo(*db, login, senha);
        for (const char* sql : {"create temp table t (a int)", R"(delete from "LOG")",
                                R"(update "LOG" set "TEXTO" = '')", R"(truncate "LOG")"}) {
            SCOPED_TRACE(sql);
            EXPECT_THROW(c->ExecSQL(QString::fromLatin1(sql)), ERUVeException);
            EXPECT_EQ(c->LastErrorCode(), QStringLiteral("42501"));
            c->Rollback();
        }
        EXPECT_NO_THROW(
            c->ExecSQL(QStringLiteral(R"(insert into "LOG" ("USUARIO", "TEXTO") values ('x', 'y'))")));
        c->Rollback();
    }
}

} // namespace
