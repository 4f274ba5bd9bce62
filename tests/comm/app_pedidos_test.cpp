/*
 * Checks the ordering app's REST client in layers: login and addresses, the publishing of single
 * records through TConfigureRequest, and the table register that calls the app before it writes. A
 * simulated HTTPS server with its own test authority records the requests, so a test can compare
 * path, method, key and body, or show that nothing was sent. Publishing runs on records in edit:
 * success may write the app's id into the record, while a refusal shows a message and cancels the
 * edit. Dialog answers are queued before the call that raises the dialog.
 */
#include "../registers/dm_fixture.h"
#include "app/app_pedidos_principal.h"
#include "app_pedidos_simulado.h"
#include "comm/comm_exceptions.h"
#include "comm/configure_request.h"
#include "comm/rest_cliente.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "sales/mesas.h"
#include "test_pki.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using talvex::test::AppPedidosSimulado;

namespace {

const QString kLogin = QStringLiteral(R"({"usuario":"loja","senha":"s3nh@"})");

// The test authority, the simulation and a login against it.
struct Servidor {
    // The member order is required: the certificates are written into dir, and the simulation
    // takes its files from pki. Destruction runs the other way round, so the folder goes last.
    QTemporaryDir dir;
    talvex::test::TestPki pki = talvex::test::makeTestPki(dir.path());
    AppPedidosSimulado app{pki.serverCertFile, pki.serverKeyFile};

    // Logs in with the address and authority set beforehand, since the attempt starts inside
    // Authentication. AguardarLogin returning true means only that the attempt has ended; a
    // refused login also gives true, with an empty Token. The check does not stop the test, so the
    // caller receives the object in either case.
    std::unique_ptr<TAuthentication> autenticar(const QString& corpo = kLogin) {
        auto a = std::make_unique<TAuthentication>();
        a->UseURL = true;
        a->SetURLServer(app.base());
        a->Connection()->CAFile = pki.caFile;
        a->BodyString = corpo;
        a->Authentication();
        EXPECT_TRUE(a->AguardarLogin(10000));
        return a;
    }
};

} // namespace

TEST(AppPedidosRest, TokenSoDepoisDoLoginEBannerEmQualquerCaixa) {
    Servidor s;
    // The settings file does not exist, which leaves the base address empty instead of failing;
    // the test then fills it in by hand.
    TClientConnection semToken(QStringLiteral("/nao/existe/Config_API.Ini"));
    EXPECT_TRUE(semToken.URLBase.isEmpty());
    semToken.URLBase = s.app.base();
    semToken.CAFile = s.pki.caFile;
    const QJsonObject corpo{{QStringLiteral("descricao"), QStringLiteral("Lanches")}};
    // Without a token the request still goes out, with an empty key, and the server's refusal
    // comes back as an ordinary JSON object rather than as an exception.
    const auto recusa = semToken.Execute(QStringLiteral("grupo"), TEnumMethod::tpPost, &corpo, true);
    ASSERT_TRUE(recusa.has_value());
    EXPECT_EQ(s.app.pedidos().back().chave, "");
    EXPECT_FALSE(recusa->value(QStringLiteral("sucesso")).toBool());

    // An unknown route also gives an object the caller can read. Here "sucesso" is the text
    // "false" and not a JSON boolean, which the comparison of the whole object pins down.
    const auto banner = semToken.Execute(QStringLiteral("outra/rota"), TEnumMethod::tpGet, nullptr, true);
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(*banner, (QJsonObject{{QStringLiteral("sucesso"), QStringLiteral("false")},
                                    {QStringLiteral("mensagem"), QStringLiteral("Verifique o endpoint")}}));

    // The login's absolute address is not put behind the base a second time.
    auto a = s.autenticar();
    EXPECT_EQ(a->Token(), QStringLiteral("tok-123"));
    EXPECT_EQ(s.app.pedidos().back().caminho, "/v1/authorization");
    // The reply is ignored; what counts is that the connection of the login now adds the token,
    // with "Bearer " in front.
    a->Connection()->Execute(QStringLiteral("grupo"), TEnumMethod::tpPost, &corpo, true);
    EXPECT_EQ(s.app.pedidos().back().chave, "Bearer tok-123");
}

TEST(AppPedidosRest, LoginRecusadoEhAvisadoETokenNuncaVaiSemHttps) {
    Servidor s;
    QStringList erros;
    auto a = std::make_unique<TAuthentication>();
    a->UseURL = true;
    a->SetURLServer(s.app.base());
    a->Connection()->CAFile = s.pki.caFile;
    // Errors reach the caller through this callback. The list grows by one for each failed
    // attempt, so its size shows that an attempt reported once and not twice.
    a->OnErrorAuthentication = [&](const QString& m) { erros << m; };
    a->BodyString = QStringLiteral(R"({"usuario":"loja","senha":"errada"})");
    a->Authentication();
    ASSERT_TRUE(a->AguardarLogin(10000));
    EXPECT_TRUE(a->Token().isEmpty());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("Usuário ou senha inválidos")))
        << erros.first().toStdString();

    // An authority the connection does not trust: the login fails as a connection failure.
    a->Connection()->CAFile = s.pki.otherCaFile;
    a->BodyString = kLogin;
    a->Authentication();
    ASSERT_TRUE(a->AguardarLogin(10000));
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros.last().startsWith(QStringLiteral("Falha na conexão com o servidor! ")));
    EXPECT_TRUE(a->Token().isEmpty());

    // Plain HTTP never carries the password or the token; an empty body starts nothing.
    const size_t antes = s.app.pedidos().size();
    TAuthentication http;
    http.Protocol = TProtocol::Http;
    http.Server = QStringLiteral("127.0.0.1");
    http.Port = s.app.porta();
    http.VersionaAPI = QStringLiteral("v1");
    http.OnErrorAuthentication = [&](const QString& m) { erros << m; };
    // The body is still empty here. There is no login to wait for, so the wait returns true at
    // once and the error count stays at 2.
    http.Authentication();
    EXPECT_TRUE(http.AguardarLogin(1000));
    EXPECT_EQ(erros.size(), 2);
    http.BodyString = kLogin;
    http.Authentication();
    ASSERT_TRUE(http.AguardarLogin(10000));
    ASSERT_EQ(erros.size(), 3);
    EXPECT_TRUE(erros.last().contains(QStringLiteral("não usa HTTPS")));
    // The token is set by hand because no login over HTTP can supply one. Execute refuses by
    // throwing, whereas the login above reported through the callback.
    http.Connection()->SetApiToken(QStringLiteral("tok-123"));
    EXPECT_THROW(http.Connection()->Execute(http.BaseURL() + QStringLiteral("grupo"), TEnumMethod::tpGet,
                                            nullptr, true),
                 talvex::comm::EComunicacao);
    EXPECT_EQ(s.app.pedidos().size(), antes);
}

TEST(AppPedidosRest, EnderecoComposto) {
    TAuthentication a;
    // The colon is dropped from the server name and its digits stay, so "api.loja:8080" becomes
    // "api.loja8080" and the port in the address comes from Port alone.
    a.Server = QStringLiteral("api.loja:8080");
    a.Port = 9000;
    a.VersionaAPI = QStringLiteral("v2");
    EXPECT_EQ(a.BaseURL(), QStringLiteral("https://api.loja8080:9000/v2/"));
    a.Protocol = TProtocol::Http;
    EXPECT_EQ(a.BaseURL(), QStringLiteral("http://api.loja8080:9000/v2/"));
    // With UseURL the given address is taken whole. Protocol is still Http at this point, yet the
    // result keeps its https.
    a.UseURL = true;
    a.SetURLServer(QStringLiteral("https://pedidos.example/v1/"));
    EXPECT_EQ(a.BaseURL(), QStringLiteral("https://pedidos.example/v1/"));
    // A relative route is appended to the base, while one that is already a full address is
    // returned unchanged, even with the same flag.
    EXPECT_EQ(a.Connection()->Endereco(QStringLiteral("grupo/3"), true),
              QStringLiteral("https://pedidos.example/v1/grupo/3"));
    EXPECT_EQ(a.Connection()->Endereco(QStringLiteral("https://outro/x"), true),
              QStringLiteral("https://outro/x"));
}

// Supplies one stored group and a product record made up by a query, so publishing can be tested
// without the product register. The database lasts for the suite, the module for one test.
class PublicacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("app_pedidos"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        // Group 5 is written anew for each test and is already linked to id 31 in the app.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADGRUPO" WHERE "CODGRUPO" = 5)"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO", "ID_GRUPO_NOSKEL_APP") VALUES (5, 'Lanches', 31))"));
        modulo = std::make_unique<talvex::test::ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        // Drops whatever a test left uncommitted before the module goes, so that an edit does not
        // carry over into the next test.
        modulo->trabalho().Rollback();
        modulo.reset();
    }
    // A product as the register holds it, in edit.
    std::unique_ptr<TDBQuery> produto(const QString& link, bool exibir) {
        // The record comes from constants, not from a table. The casts give the fields their
        // types, and nullif turns an empty link into NULL, which stands for a product the app does
        // not know yet. Tests look only at the fields in memory and never post the record.
        auto q = std::make_unique<TDBQuery>(&modulo->trabalho());
        q->SQL.SetText(QStringLiteral(
            R"(select 7 as "CODPROD", 'X-Burger'::varchar as "DESCRICAO", 'Duplo'::varchar as "COMPLEMENTO", )"
            R"(21.5::float8 as "VALORF", 19.9::float8 as "VALOR_PROMOCAO", true as "PROMOCAO_DO_DIA", )"
            R"(:e::boolean as "EXIBIR_NOSKEL_APP", nullif(:l, '')::integer as "ID_PRODUTO_NOSKEL_APP")"));
        q->ParamByName(QStringLiteral("e")).SetValue(exibir);
        q->ParamByName(QStringLiteral("l")).SetValue(link);
        q->Open();
        // Left in edit because publishing may write the new link into the record, and because the
        // refusal tests check that this edit is cancelled.
        q->Edit();
        return q;
    }
    static inline std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<talvex::test::ModuloNoBanco> modulo;
};

TEST_F(PublicacaoTest, CadaCasoDoProdutoEDoGrupo) {
    Servidor s;
    auto a = s.autenticar();
    // The map says "true" for showing in the first four cases, even where the record says false.
    // The first case sends nothing, so there the record's own field decides.
    const QMap<QString, QString> exibir{{QStringLiteral("exibirNoskelApp"), QStringLiteral("true")},
                                        {QStringLiteral("idGrupoNoskelApp"), QStringLiteral("31")}};
    ScopedScriptedDialogs dialogos;
    struct Caso {
        const char* nome;
        TEnumMethod metodo;
        QString link;
        bool exibe;
        QMap<QString, QString> params;
        std::string caminhoEsperado; // empty: nothing sent
        // The link expected in the record after the call; empty means that it holds none.
        QString linkDepois;
    };
    // The link, more than the method, decides the path: a change to a product without one is sent
    // to /v1/produto as a creation and receives an id, while link 77 goes to /v1/produto/77. The
    // simulation numbers creations from 101, so moving the two creating cases changes the ids
    // expected here.
    const std::vector<Caso> casos = {
        {"novo sem exibir", TEnumMethod::tpPost, QString(), false, exibir, "", QString()},
        {"novo exibido", TEnumMethod::tpPost, QString(), true, exibir, "/v1/produto", QStringLiteral("101")},
        {"alteração nunca publicada", TEnumMethod::tpPut, QString(), false, exibir, "/v1/produto",
         QStringLiteral("102")},
        {"alteração publicada", TEnumMethod::tpPut, QStringLiteral("77"), true, exibir, "/v1/produto/77",
         QStringLiteral("77")},
        {"exclusão sem vínculo", TEnumMethod::tpDelete, QString(), true, {}, "", QString()},
        {"exclusão", TEnumMethod::tpDelete, QStringLiteral("77"), true, {}, "/v1/produto/77", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Counted anew for each case, because the simulation keeps the requests of the earlier
        // cases and of the login.
        const size_t antes = s.app.pedidos().size();
        auto q = produto(c.link, c.exibe);
        EXPECT_TRUE(TConfigureRequest::Atualizar_API(c.metodo, *q, QStringLiteral("produto"), a.get(),
                                                     c.params, true));
        EXPECT_TRUE(dialogos->Messages().isEmpty());
        const auto pedidos = s.app.pedidos();
        if (c.caminhoEsperado.empty()) {
            EXPECT_EQ(pedidos.size(), antes);
        } else {
            // Exactly one more request: a record must not be published twice, for instance once as
            // a creation and again as a change.
            ASSERT_EQ(pedidos.size(), antes + 1);
            EXPECT_EQ(pedidos.back().caminho, c.caminhoEsperado);
        }
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_PRODUTO_NOSKEL_APP")).AsString(), c.linkDepois);
    }
    // Request 0 is the login and request 1 the new product, so index 2 is the change that was
    // never published. Its group was given as the text "31" but must travel as a number, and the
    // show flag as a real boolean.
    const QJsonObject criado =
        QJsonDocument::fromJson(QByteArray::fromStdString(s.app.pedidos()[2].corpo)).object();
    EXPECT_EQ(criado.value(QStringLiteral("id_grupo")).toInt(), 31);
    EXPECT_EQ(criado.value(QStringLiteral("valor_inicial")).toDouble(), 21.5);
    EXPECT_TRUE(criado.value(QStringLiteral("exibir_app")).isBool());

    // A group update: the link id in the path and as a JSON string.
    TDBQuery grupo(&modulo->trabalho());
    grupo.SQL.SetText(QStringLiteral(R"(select * from "CADGRUPO" where "CODGRUPO" = 5)"));
    grupo.Open();
    grupo.Edit();
    // No parameters are needed for a group, since both its description and its link come from the
    // record itself.
    EXPECT_TRUE(TConfigureRequest::Atualizar_API(TEnumMethod::tpPut, grupo, QStringLiteral("grupo"), a.get(),
                                                 {}, true));
    EXPECT_EQ(s.app.pedidos().back().caminho, "/v1/grupo/31");
    EXPECT_EQ(s.app.pedidos().back().corpo, R"({"descricao":"Lanches","id_grupo":"31"})");
}

TEST_F(PublicacaoTest, RecusasCancelamOCadastro) {
    Servidor s;
    auto a = s.autenticar();
    const QMap<QString, QString> exibir{{QStringLiteral("idGrupoNoskelApp"), QStringLiteral("31")}};
    ScopedScriptedDialogs dialogos;
    struct Caso {
        const char* nome;
        std::string resposta;
        QMap<QString, QString> params;
        bool autenticado;
        QString mensagem;
    };
    // The first two cases fail on the app's reply: an explicit refusal, and a success without the
    // id needed for the link. The other two fail for reasons on this side, a group id "3a" that is
    // not a number and a missing login, so their reply is left empty.
    const std::vector<Caso> casos = {
        {"sucesso falso", R"({"sucesso":false,"mensagem":"Grupo inexistente"})", exibir, true,
         QStringLiteral("Erro na requisição para a API. Cadastro cancelado. Grupo inexistente")},
        {"criação sem id", R"({"sucesso":true,"content":{}})", exibir, true,
         QStringLiteral(
             "Erro na requisição para a API. Cadastro cancelado. O aplicativo não devolveu o código do "
             "registro criado.")},
        {"grupo que não é número",
         "",
         {{QStringLiteral("idGrupoNoskelApp"), QStringLiteral("3a")}},
         true,
         QStringLiteral("Erro na requisição para a API. Cadastro cancelado. \"idGrupoNoskelApp\" não é um "
                        "número: \"3a\".")},
        {"sem autenticação", "", exibir, false,
         QStringLiteral("Erro na autenticação com a API. Cadastro cancelado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set again in each round, so a reply prepared for one case does not answer the next.
        s.app.responder(c.resposta);
        auto q = produto(QString(), true);
        // The message opens inside the call below, so its answer has to be waiting already.
        dialogos->Answer(mrOk);
        EXPECT_FALSE(TConfigureRequest::Atualizar_API(TEnumMethod::tpPost, *q, QStringLiteral("produto"),
                                                      c.autenticado ? a.get() : nullptr, c.params, true));
        EXPECT_EQ(dialogos->Messages().last(), c.mensagem);
        EXPECT_EQ(q->State(), TDataSetState::dsBrowse) << "the pending change is cancelled";
        // The link must stay empty after a refusal, or the next change would be sent to an id the
        // app never gave.
        EXPECT_TRUE(q->FieldByName(QStringLiteral("ID_PRODUTO_NOSKEL_APP")).IsNull());
    }
    // Feature off: nothing at all.
    const size_t antes = s.app.pedidos().size();
    // Again there is no login, but with the last argument false the call returns true before that
    // matters. The same call with true is the "sem autenticação" case above.
    auto q = produto(QString(), true);
    EXPECT_TRUE(TConfigureRequest::Atualizar_API(TEnumMethod::tpPost, *q, QStringLiteral("produto"), nullptr,
                                                 exibir, false));
    EXPECT_EQ(s.app.pedidos().size(), antes);
}

// The restaurant-table register tells the app first: a new table is created there with its UUID and its id
// kept, a known one updated by its id, and a refusal leaves the database as it was.
TEST_F(PublicacaoTest, MesasSaoPublicadasAntesDeGravarEUmaRecusaNadaGrava) {
    Servidor s;
    auto a = s.autenticar();
    ScopedScriptedDialogs dialogos;
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADAP")"));
    // AvisarApp is static and outlasts the test, while the lambda refers to the local login a. It
    // therefore has to be cleared before a is destroyed.
    talvex::sales::Mesas::AvisarApp = [&a](TDataSet& mesa, bool exclusao) {
        return talvex::app::PublicarMesa(mesa, exclusao, a.get(), true);
    };
    // Declared after a, so its destructor runs first and clears the hook, also when an ASSERT
    // leaves the test early.
    struct Limpar {
        ~Limpar() { talvex::sales::Mesas::AvisarApp = nullptr; }
    } limpar;
    // What another workstation reads.
    const auto gravado = [this](const char* coluna) {
        // One string tells three states apart: empty when the table has no rows, "-" for a row
        // whose column is NULL, and otherwise the value itself. Several rows would appear
        // separated by commas.
        return modulo->trabalho()
            .ExecSQLScalar(QStringLiteral(R"(select string_agg(coalesce("%1"::text, '-'), ',') from "CADAP")")
                               .arg(QLatin1String(coluna)))
            .toString();
    };
    talvex::sales::Mesas mesas(modulo->trabalho());
    mesas.Listar(QString());
    // A reference to the register's own list, so what descrever writes is the record that Salvar
    // then publishes and stores.
    TDBQuery& lista = mesas.Lista();
    const auto descrever = [&](const QString& d) {
        lista.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(d);
    };

    // A new table: created in the app, its id stored with it.
    mesas.Adicionar();
    descrever(QStringLiteral("MESA 1"));
    // Read before saving, so that the UUID received by the app is compared with the one the record
    // had from the start.
    const QString uuid = lista.FieldByName(QStringLiteral("CADAP_UUID")).AsString();
    ASSERT_TRUE(mesas.Salvar());
    ASSERT_FALSE(s.app.pedidos().empty());
    EXPECT_EQ(s.app.pedidos().back().metodo, "POST");
    EXPECT_EQ(s.app.pedidos().back().caminho, "/v1/mesa");
    const QJsonObject criada =
        QJsonDocument::fromJson(QByteArray::fromStdString(s.app.pedidos().back().corpo)).object();
    EXPECT_EQ(criada.value(QStringLiteral("descricao")).toString(), QStringLiteral("MESA 1"));
    // Compared as QUuid values, because braces or letter case may differ between the database text
    // and the JSON.
    EXPECT_EQ(QUuid(criada.value(QStringLiteral("mesa_uuid")).toString()), QUuid(uuid));
    const QString id = gravado("ID_MESA_NOSKEL_APP");
    // Rules out no row, a NULL link and a zero id; the actual number is kept for the paths checked
    // below.
    EXPECT_FALSE(id.isEmpty() || id == QStringLiteral("-") || id == QStringLiteral("0")) << id.toStdString();

    // A change goes to the table's id.
    mesas.Editar();
    descrever(QStringLiteral("MESA 1A"));
    ASSERT_TRUE(mesas.Salvar());
    EXPECT_EQ(s.app.pedidos().back().metodo, "PUT");
    EXPECT_EQ(s.app.pedidos().back().caminho, "/v1/mesa/" + id.toStdString());
    EXPECT_EQ(gravado("DESCRICAO"), QStringLiteral("MESA 1A"));

    // Refusals: the change, the new table and the deletion stop with the app's reason.
    s.app.responder(R"({"sucesso":false,"mensagem":"Mesa bloqueada"})");
    const QString recusa =
        QStringLiteral("Erro na requisição para a API. Cadastro cancelado. Mesa bloqueada");
    mesas.Editar();
    descrever(QStringLiteral("OUTRA"));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(mesas.Salvar());
    EXPECT_EQ(dialogos->Messages().last(), recusa);
    // The refused edit is already cancelled, which lets Adicionar start straight away without a
    // cancel from the caller.
    EXPECT_EQ(lista.State(), TDataSetState::dsBrowse);
    mesas.Adicionar();
    descrever(QStringLiteral("MESA 2"));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(mesas.Salvar());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(mesas.Excluir());
    // Committing makes the next check stricter: a change, a new table or a deletion still pending
    // after its refusal would now be stored and show in the result.
    mesas.Commit();
    EXPECT_EQ(gravado("DESCRICAO"), QStringLiteral("MESA 1A"));
    // One message for each of the three refused operations, and none from the successful saves
    // before them.
    EXPECT_EQ(dialogos->Messages().size(), 3);

    // Taken: the deletion goes to the app first.
    s.app.responder("");
    const size_t antes = s.app.pedidos().size();
    // The refused deletion left MESA 1A as the current record, so it is the one deleted now, under
    // the id stored when it was created.
    ASSERT_TRUE(mesas.Excluir());
    ASSERT_EQ(s.app.pedidos().size(), antes + 1);
    EXPECT_EQ(s.app.pedidos().back().metodo, "DELETE");
    EXPECT_EQ(s.app.pedidos().back().caminho, "/v1/mesa/" + id.toStdString());
    EXPECT_TRUE(gravado("DESCRICAO").isEmpty());

    // A table the app never had is deleted here without asking it.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADAP" ("DESCRICAO") VALUES ('BALCAO'))"));
    mesas.Listar(QString());
    const size_t semVinculo = s.app.pedidos().size();
    // The hook still runs for this deletion. It finds no link, sends nothing and lets the row go,
    // as in the product case without a link.
    ASSERT_TRUE(mesas.Excluir());
    EXPECT_EQ(s.app.pedidos().size(), semVinculo);
    EXPECT_TRUE(gravado("DESCRICAO").isEmpty());
}
