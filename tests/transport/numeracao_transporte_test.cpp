// CT-e and MDF-e numbers and deletion as a plain user made by the users' own statements meets them: what
// stands at the authority (or may) stays, by the screens and by a direct DELETE, and no number comes back.

#include "../app/users_fixture.h"
#include "app/cad_user_permissoes.h"
#include "cte_fixture.h"
#include "transport/mdfe_dados.h"
#include "transport/transport_exceptions.h"

#include <functional>
#include <optional>

using namespace talvex::transport;
using namespace transporte_teste;
using talvex::test::RolesDeTeste;

namespace {

class NumeracaoTransporteTest : public CteTeste {
protected:
    static void SetUpTestSuite() {
        TransporteTeste::SetUpTestSuite();
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_papeis = talvex::test::administradorEUsuario(*s_roles, QStringLiteral("adm_transp"),
                                                       QStringLiteral("faturista"));
    }
    static void TearDownTestSuite() {
        s_roles.reset();
        TransporteTeste::TearDownTestSuite();
    }
    // A workstation of a login: its connection, its company row and the two screens' data.
    struct Estacao {
        std::unique_ptr<TDBConnection> conexao;
        std::unique_ptr<TDBQuery> empresa;
        TMemIniFile ini;
        std::unique_ptr<CteDados> cte;
        std::unique_ptr<MdfeDados> mdfe;
    };
    static std::unique_ptr<Estacao> estacao(const QString& login, const QString& senha) {
        auto e = std::make_unique<Estacao>();
        e->conexao = std::make_unique<TDBConnection>(QUuid::createUuid().toString());
        e->conexao->HostName = s_db->server().host;
        e->conexao->Port = s_db->server().port;
        e->conexao->Database = s_db->name();
        e->conexao->User = login;
        e->conexao->Password = senha;
        e->conexao->AutoCommit = false;
        e->conexao->Connect();
        e->empresa = std::make_unique<TDBQuery>(e->conexao.get());
        e->empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
        e->empresa->Open();
        e->conexao->Commit();
        e->cte =
            std::make_unique<CteDados>(*e->conexao, *e->empresa, e->ini, QString::fromLatin1(kCNPJ), login);
        e->mdfe = std::make_unique<MdfeDados>(*e->conexao, *e->empresa, login);
        return e;
    }
    void SetUp() override {
        CteTeste::SetUp();
        doUsuario = estacao(s_papeis.usuario, s_papeis.senha);
        usuario = doUsuario->conexao.get();
    }
    void TearDown() override {
        doUsuario.reset();
        CteTeste::TearDown();
    }
    // The message and the code of what a statement of the plain user raises; empty when it passes.
    QString recusa(const QString& sql) {
        try {
            usuario->ExecSQL(sql);
            usuario->Commit();
            return {};
        } catch (const ERUVeException& e) {
            usuario->Rollback();
            return usuario->LastErrorCode() + QLatin1Char(' ') + e.Message();
        }
    }

    static inline std::unique_ptr<RolesDeTeste> s_roles;
    static inline talvex::test::AdministradorEUsuario s_papeis;
    std::unique_ptr<Estacao> doUsuario;
    TDBConnection* usuario = nullptr;
};

// One document family as the test drives it: a new document saved by the screen's data, its number, its key,
// the screen's deletion.
struct Familia {
    const char* nome;
    const char* tabela;
    const char* codigo;
    const char* statusCol;
    const char* chaveCol;
    std::function<int()> novo;        // saves a new document, returns its key
    std::function<int()> numero;      // the number the last one got
    std::function<void(int)> excluir; // the screen's deletion of that document
};

TEST_F(NumeracaoTransporteTest, WhatStandsAtTheAuthorityIsKeptAndNoNumberComesBack) {
    CteDados& cte = *doUsuario->cte;
    MdfeDados& mdfe = *doUsuario->mdfe;
    const Familia familias[] = {
        {"CT-e", "CTE", "CODCTE", "STATUS_CTE_RET", "CHAVE_CTE",
         [&] {
             cabecalhoCTe(cte);
             cte.Salvar();
             return cte.CodCTe();
         },
         [&] { return int(cte.Cabecalho().FieldByName(QStringLiteral("N_CTE")).AsInteger()); },
         [&](int cod) {
             cte.LocalizarPorCodigo(cod);
             cte.Excluir();
         }},
        {"MDF-e", "MDFE", "CODMDFE", "STATUS_MDFE_RET", "CHAVE_MDFE",
         [&] {
             cabecalhoCompleto(mdfe);
             mdfe.Salvar();
             return mdfe.CodMDFe();
         },
         [&] { return int(mdfe.Cabecalho().FieldByName(QStringLiteral("N_MDFE")).AsInteger()); },
         [&](int cod) {
             mdfe.LocalizarPorCodigo(cod);
             mdfe.Excluir();
         }},
    };
    const struct {
        const char* status; // as the answer is stored
        bool comChave;      // signed (or sent) with its key
        const char* motivo; // what the refusal says; null: the document may go
    } casos[] = {
        {"105 - Lote em processamento", true, "não teve resposta final"},
        {"", true, "não teve resposta final"}, // the send got no answer
        {"135 - Evento registrado", true, "tem um evento registrado"},
        {"150 - Autorizado fora de prazo", true, "está autorizado"},
        {"110 - Uso Denegado", true, "foi denegado"},
        {"100 - Autorizado o uso", true, "está autorizado"},
        {"215 - Rejeição: falha no schema", true, nullptr}, // a rejection leaves nothing standing
        {"", false, nullptr},                               // never signed nor sent
    };
    for (const Familia& f : familias) {
        int ultimo = 0;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(f.nome) + " / " + c.status + (c.comChave ? " / com chave" : ""));
            const int cod = f.novo();
            const int numero = f.numero();
            EXPECT_GT(numero, ultimo);
            ultimo = numero;
            s_db->exec(QStringLiteral(R"(UPDATE "%1" SET "%2" = NULLIF('%3', ''), "%4" = %5 WHERE "%6" = %7)")
                           .arg(QLatin1String(f.tabela), QLatin1String(f.statusCol),
                                QString::fromUtf8(c.status), QLatin1String(f.chaveCol),
                                c.comChave ? QLatin1Char('\'') + chave(55, numero) + QLatin1Char('\'')
                                           : QStringLiteral("NULL"),
                                QLatin1String(f.codigo))
                           .arg(cod));
            const QString contar = QStringLiteral(R"(select count(*) from "%1" where "%2" = %3)")
                                       .arg(QLatin1String(f.tabela), QLatin1String(f.codigo))
                                       .arg(cod);
            if (c.motivo) {
                try {
                    f.excluir(cod);
                    ADD_FAILURE() << "the screen deleted it";
                } catch (const ERegistroInvalido& e) {
                    EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.motivo)))
                        << e.Message().toStdString();
                }
                const QString direto = recusa(QStringLiteral(R"(DELETE FROM "%1" WHERE "%2" = %3)")
                                                  .arg(QLatin1String(f.tabela), QLatin1String(f.codigo))
                                                  .arg(cod));
                EXPECT_TRUE(direto.startsWith(QStringLiteral("42501 "))) << direto.toStdString();
                EXPECT_TRUE(direto.contains(QString::fromUtf8(c.motivo))) << direto.toStdString();
                EXPECT_EQ(ler(contar).toInt(), 1);
            } else {
                EXPECT_NO_THROW(f.excluir(cod));
                EXPECT_EQ(ler(contar).toInt(), 0);
            }
        }
        // Nor does the number of the last one, deleted, come back.
        f.novo();
        EXPECT_GT(f.numero(), ultimo) << f.nome;
    }
    EXPECT_FALSE(recusa(QStringLiteral(R"(TRUNCATE "CTE")")).isEmpty());
    EXPECT_FALSE(recusa(QStringLiteral(R"(TRUNCATE "MDFE")")).isEmpty());
}

// A number typed on the screen (or written by any statement) is held to the counter: past the next one only
// an administrator's, logged; another document's number, or one past what the document takes, never. So a
// plain user cannot jam the numbering at its top, and the numbers drawn afterwards follow an accepted one.
TEST_F(NumeracaoTransporteTest, ATypedNumberIsHeldToTheCounter) {
    auto doAdmin = estacao(s_papeis.admin, s_papeis.senhaAdmin);
    struct Tela {
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* coluna;
        // Saves a new document with the number typed (none: drawn) and returns the number it got.
        std::function<int(Estacao&, std::optional<int>)> salvar;
        std::function<void(Estacao&)> cancelar;
    };
    const Tela telas[] = {
        {"CT-e", "CTE", "CODCTE", "N_CTE",
         [](Estacao& e, std::optional<int> n) {
             cabecalhoCTe(*e.cte);
             if (n)
                 campo(e.cte->Cabecalho(), "N_CTE", *n);
             e.cte->Salvar();
             return int(e.cte->Cabecalho().FieldByName(QStringLiteral("N_CTE")).AsInteger());
         },
         [](Estacao& e) { e.cte->Cancelar(); }},
        {"MDF-e", "MDFE", "CODMDFE", "N_MDFE",
         [](Estacao& e, std::optional<int> n) {
             cabecalhoCompleto(*e.mdfe);
             if (n)
                 campo(e.mdfe->Cabecalho(), "N_MDFE", *n);
             e.mdfe->Salvar();
             return int(e.mdfe->Cabecalho().FieldByName(QStringLiteral("N_MDFE")).AsInteger());
         },
         [](Estacao& e) { e.mdfe->Cancelar(); }},
    };
    const auto logs = [&] {
        return ler(QStringLiteral(R"(select count(*) from "LOG" where "TABELA" = 'NUMERACAO_DF')")).toInt();
    };
    for (const Tela& t : telas) {
        SCOPED_TRACE(t.nome);
        const int primeiro = t.salvar(*doUsuario, std::nullopt);
        const struct {
            bool admin;
            int numero;         // 0: the next one plus five
            const char* recusa; // null: taken
        } casos[] = {
            {false, 0, "pularia números"},
            {false, 999999999, "pularia números"},
            {false, 1000000000, "chegou ao limite"},
            {false, primeiro, "já é de outro"},
            {true, 1000000000, "chegou ao limite"},
            {true, primeiro, "já é de outro"},
            {true, 0, nullptr},
        };
        int proximo = primeiro + 1;
        for (const auto& c : casos) {
            const int numero = c.numero ? c.numero : proximo + 5;
            SCOPED_TRACE(std::to_string(numero) + (c.admin ? " admin" : " usuario"));
            Estacao& e = c.admin ? *doAdmin : *doUsuario;
            const int antes = logs();
            if (c.recusa) {
                try {
                    t.salvar(e, numero);
                    ADD_FAILURE() << "taken";
                } catch (const ERUVeException& erro) {
                    EXPECT_TRUE(erro.Message().contains(QString::fromUtf8(c.recusa)))
                        << erro.Message().toStdString();
                }
                t.cancelar(e);
                EXPECT_EQ(logs(), antes);
                // Nor does a statement of the plain user's write it.
                const QString direto =
                    recusa(QStringLiteral(R"(INSERT INTO "%1" ("%2", "%3") VALUES (900000, %4))")
                               .arg(QLatin1String(t.tabela), QLatin1String(t.chave), QLatin1String(t.coluna))
                               .arg(numero));
                EXPECT_FALSE(direto.isEmpty());
            } else {
                EXPECT_EQ(t.salvar(e, numero), numero);
                EXPECT_EQ(logs(), antes + 1);
                proximo = numero + 1;
            }
        }
        // The plain user's next draw follows the administrator's number.
        EXPECT_EQ(t.salvar(*doUsuario, std::nullopt), proximo);
    }
}

} // namespace
