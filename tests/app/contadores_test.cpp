// The fiscal and bank counters against a plain user and an administrator made as the program makes them: no
// direct rewind or jam of any counter, a floor above the next number only by an administrator (logged), and
// a number past the field's range refused in Portuguese.

#include "app/cad_user_permissoes.h"
#include "platform/base/eruve_exception.h"
#include "users_fixture.h"

#include <QRegularExpression>
#include <QUuid>
#include <gtest/gtest.h>

using talvex::test::conectarComo;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

class ContadoresTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("contadores"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_papeis = talvex::test::administradorEUsuario(*s_roles, QStringLiteral("adm_cont"),
                                                       QStringLiteral("caixa_cont"));
    }
    static void TearDownTestSuite() {
        s_roles.reset();
        s_db.reset();
    }
    // Every counter row, as the service login reads it.
    static QString contadores() {
        auto c = conectarComo(*s_db, s_db->server().user, s_db->server().password);
        const QString r =
            c
                ->ExecSQLScalar(QStringLiteral(
                    R"(select concat_ws(' | ', )"
                    R"((select string_agg(concat_ws(',', "EMPRESA", "MODELO", "SERIE", "ULTIMO"), ';' )"
                    R"(order by 1) from "NUMERACAO_DF"), )"
                    R"((select string_agg("SEQUENCIA" || '=' || "ULTIMO", ';' order by 1) )"
                    R"(from "NUMERACAO_NFSE"), )"
                    R"((select string_agg(concat_ws(',', "NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO"), ';' )"
                    R"(order by 1) from "AUX_NOSSO_NUMERO"), )"
                    R"((select string_agg("AUXCODCOMPRA"::text, ';' order by 1) from "AUX_CODCOMPRA"), )"
                    R"((select string_agg(concat_ws(',', "N_BANCO", "N_CONTA", "N_SEQ_ARQUIVO_REMESSA"), )"
                    R"(';' order by 1) from "AUX_N_SEQ_ARQUIVO_REMESSA"), )"
                    R"((select string_agg("SEQUENCIA" || '=' || "ULTIMO", ';' order by 1) )"
                    R"(from "NUMERACAO")))"))
                .toString();
        c->Commit();
        return r;
    }
    // The code and the server's message of what a statement raises on the connection; empty when it passes.
    static QString executar(TDBConnection& c, const QString& sql) {
        try {
            c.ExecSQL(sql);
            c.Commit();
            return {};
        } catch (const ERUVeException& e) {
            QString texto = e.Message().section(QLatin1Char('\n'), 0, 0);
            texto.remove(QRegularExpression(QStringLiteral("^ERROR: +")));
            const QString r = c.LastErrorCode() + QLatin1Char(' ') + texto;
            c.Rollback();
            return r;
        }
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline std::unique_ptr<RolesDeTeste> s_roles;
    static inline talvex::test::AdministradorEUsuario s_papeis;
};

TEST_F(ContadoresTest, CountersChangeOnlyThroughTheirFunctionsAndSkipsAreTheAdministratorsAndLogged) {
    auto usuario = conectarComo(*s_db, s_papeis.usuario, s_papeis.senha);
    auto admin = conectarComo(*s_db, s_papeis.admin, s_papeis.senhaAdmin);
    // One row in every counter, drawn by the plain user as the screens draw.
    for (const char* sql : {"select talvex_proximo_numero_df('06929383000163', 55, 1)",
                            "select talvex_proximo_numero_nfse('RPS', 0)",
                            "select talvex_registrar_nosso_numero('001', '123', 1)",
                            "select talvex_proxima_remessa(1, 123)", "select talvex_proximo_codcompra()",
                            "select talvex_proxima_nota_fatura()", "select talvex_proximo_pedido_compra()"})
        ASSERT_EQ(executar(*usuario, QString::fromLatin1(sql)), QString()) << sql;
    const QString antes = contadores();

    struct Caso {
        QString sql;
        QString quem;   // "usuario" or "admin"
        QString recusa; // the start of the error ("42501 ..."); empty: accepted
    };
    QList<Caso> casos;
    const QString kRecusada = QStringLiteral("42501 ");
    // Every direct change of every counter table: to the top of the field (every later draw would fail),
    // back, a new row at the top, the row deleted, the table emptied.
    const struct {
        const char* tabela;
        const char* coluna;
        const char* novaLinha;
    } tabelas[] = {
        {"NUMERACAO_DF", "ULTIMO",
         R"(("EMPRESA", "MODELO", "SERIE", "ULTIMO") values ('1', 57, 0, 2147483647))"},
        {"NUMERACAO_NFSE", "ULTIMO", R"(("SEQUENCIA", "ULTIMO") values ('LOTE', 2147483647))"},
        {"AUX_NOSSO_NUMERO", "NOSSO_NUMERO",
         R"(("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO") values ('001', '9', 99999999999999999999))"},
        {"AUX_CODCOMPRA", "AUXCODCOMPRA", R"(("AUXCODCOMPRA") values (2147483647))"},
        {"AUX_N_SEQ_ARQUIVO_REMESSA", "N_SEQ_ARQUIVO_REMESSA",
         R"(("N_SEQ_ARQUIVO_REMESSA", "N_BANCO", "N_CONTA") values (2147483647, 1, 9))"},
        {"NUMERACAO", "ULTIMO", R"(("SEQUENCIA", "ULTIMO") values ('OUTRA', 2147483647))"},
    };
    for (const QString quem : {QStringLiteral("usuario"), QStringLiteral("admin")})
        for (const auto& t : tabelas) {
            const QString tabela = QLatin1Char('"') + QLatin1String(t.tabela) + QLatin1Char('"');
            const QString coluna = QLatin1Char('"') + QLatin1String(t.coluna) + QLatin1Char('"');
            casos << Caso{QStringLiteral("update %1 set %2 = 2147483647").arg(tabela, coluna), quem,
                          kRecusada}
                  << Caso{QStringLiteral("update %1 set %2 = 0").arg(tabela, coluna), quem, kRecusada}
                  << Caso{QStringLiteral("insert into %1 %2").arg(tabela, QLatin1String(t.novaLinha)), quem,
                          kRecusada}
                  << Caso{QStringLiteral("delete from %1").arg(tabela), quem, kRecusada}
                  << Caso{QStringLiteral("truncate %1").arg(tabela), quem, kRecusada};
        }
    // A floor or a number past the next one skips numbers: the plain user's is refused, in Portuguese.
    for (const char* sql : {"select talvex_proximo_numero_nfse('RPS', 2147483647)",
                            "select talvex_proximo_numero_nfse('LOTE', 50)",
                            "select talvex_registrar_nosso_numero('001', '123', 99999999999999999999)",
                            "select talvex_definir_ultima_remessa(1, 123, 2147483647)"})
        casos << Caso{QString::fromLatin1(sql), QStringLiteral("usuario"),
                      QStringLiteral("42501 O próximo número da numeração")};
    // Nor does the remittance number go back, whoever asks.
    casos << Caso{QStringLiteral("select talvex_definir_ultima_remessa(1, 123, 0)"), QStringLiteral("admin"),
                  QStringLiteral("42501 A numeração das remessas do banco 1 conta 123 já está no número 1")};
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.quem + QStringLiteral(": ") + c.sql).toStdString());
        const QString r = executar(c.quem == QLatin1String("admin") ? *admin : *usuario, c.sql);
        EXPECT_TRUE(r.startsWith(c.recusa)) << r.toStdString();
    }
    EXPECT_EQ(contadores(), antes);

    // The administrator's floor is taken and logged; the top of the field is the last number it gives.
    const auto logs = [&] {
        auto c = conectarComo(*s_db, s_db->server().user, s_db->server().password);
        const int n =
            c->ExecSQLScalar(QStringLiteral(R"(select count(*) from "LOG" where "USUARIO" = :u and )"
                                            R"("TEXTO" like 'Numeração dos RPS avançada%')"),
                             {{QStringLiteral("u"), s_papeis.admin}})
                .toInt();
        c->Commit();
        return n;
    };
    EXPECT_EQ(logs(), 0);
    EXPECT_EQ(admin->ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_nfse('RPS', 500)")).toInt(),
              500);
    admin->Commit();
    EXPECT_EQ(logs(), 1);
    EXPECT_EQ(usuario->ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_nfse('RPS', 0)")).toInt(),
              501);
    usuario->Commit();
    EXPECT_EQ(
        admin->ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_nfse('RPS', 2147483647)")).toInt(),
        2147483647);
    admin->Commit();
    EXPECT_EQ(logs(), 2);
    for (const char* sql : {"select talvex_proximo_numero_nfse('RPS', 0)",
                            "select talvex_proximo_numero_nfse('RPS', 2147483647)"}) {
        const QString r = executar(*usuario, QString::fromLatin1(sql));
        EXPECT_TRUE(r.startsWith(QStringLiteral("22003 A numeração dos RPS chegou ao limite")))
            << r.toStdString();
    }
    // So do the remittance files: moved forward by the administrator, at the top the next is refused.
    EXPECT_EQ(executar(*admin, QStringLiteral("select talvex_definir_ultima_remessa(1, 123, 2147483647)")),
              QString());
    const QString r = executar(*usuario, QStringLiteral("select talvex_proxima_remessa(1, 123)"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("22003 A numeração das remessas chegou ao limite")))
        << r.toStdString();
}

} // namespace
