// Production orders on the base schema as shipped, driven as the plant's operator: a login role of the group
// "user" with the rights the permission screen gives for the production area (and read access to products
// and customers), never the service login.

#include "../app/users_fixture.h"
#include "app/cad_user_permissoes.h"
#include "commerce/production/frm_producao.h"
#include "commerce/production/modelo_dao_producao.h"
#include "commerce/production/producao_dados.h"
#include "commerce/production/production_exceptions.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"
#include "qstring_print.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using talvex::commerce::EProducao;
using talvex::commerce::ProducaoDados;
using talvex::commerce::TModeloDAOProducao;
using talvex::commerce::TStatusProducao;
using talvex::commerce::TTipoOrdem;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

// One database and two login roles serve the whole suite, while every test starts from emptied
// order tables, reset stock and a fresh operator connection. Tests act through dados on that
// connection and check the outcome through ler, which reads on a separate connection, so an
// expectation sees what a step committed and not what is still pending.
class ProducaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The roles are created against this database, so it has to exist first. Both stay for the
        // whole suite, which means product, recipe and permission rows written by one test are
        // still there for the next.
        s_db = std::make_unique<TestDatabase>(QStringLiteral("producao"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_operador = RolesDeTeste::nome(QStringLiteral("planta"));
        // nome and criar are given the same key, so s_operador names the login that criar has just
        // made; the returned value is the password SetUp connects with.
        s_senha = s_roles->criar(QStringLiteral("planta"), AtributosGrupo(QStringLiteral("user")),
                                 QStringLiteral("user"));
        s_semArea = RolesDeTeste::nome(QStringLiteral("balcao"));
        s_senhaSemArea = s_roles->criar(QStringLiteral("balcao"), AtributosGrupo(QStringLiteral("user")),
                                        QStringLiteral("user"));
        auto servico = s_roles->conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        const QString s = QStringLiteral("S"), n = QStringLiteral("N");
        const auto area = [&](const char* nome) {
            return TabelasDaArea(QString::fromUtf8(nome), QStringLiteral("Talvex"));
        };
        papeis.ExecutarDireitos(TextoDireitos(area("Operacional - Ordem Produção"), s_operador, s, s, s, s));
        // The second role gets the same read rights on products and customers as the operator but
        // no production rights. When it is refused a stock movement, the difference between the
        // two roles is the production area alone.
        for (const char* leitura : {"Cadastro - Produtos", "Cadastro - Clientes"})
            for (const QString& papel : {s_operador, s_semArea})
                papeis.ExecutarDireitos(TextoDireitos(area(leitura), papel, n, s, n, n));
        // The grants were made inside this connection's transaction. Without the commit they would
        // be lost when servico goes out of scope, and the operator's own connection would never
        // see them.
        servico->Commit();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "CPF") VALUES (7, 'TINTAS DO VALE LTDA', )"
            R"('11.222.333/0001-81'), (8, 'OUTRO CLIENTE', '99.888.777/0001-66'))"));
        // Product 100 weighs 0.5 kg, which the filling-lot balance is computed from. "ABC VERNIZ"
        // starts with AB while "XABC SELADOR" merely contains it, so the list search can tell the
        // two ways of matching apart.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "PESO_LIQUIDO") VALUES )"
            R"((100, 'TINTA BASE', 'UN', 0.5), (1, 'PIGMENTO A', 'KG', 0), (2, 'FRASCO B', 'UN', 0), )"
            R"((1203, 'MISTURA 1203', 'KG', 1), (300, 'ABC VERNIZ', 'UN', 1), (301, 'XABC SELADOR', 'UN', 1))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD_COMP" ("CODPROD_ACAB", "CODPROD_SUPR", "QTDE_UNIT") VALUES )"
            R"((100, 1, 0.5), (100, 2, 2))"));
        // ENVASE has no P_INDICE on purpose of the data: the start test expects it as 0 in the
        // order's copied steps, next to 2.5 for PESAGEM.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADROTEIRO_FAB" ("CODPROD", "CODFASE", "DESCRICAO", "P_INDICE", "COMPLEMENTO") VALUES )"
            R"((100, 1, 'PESAGEM', 2.5, 'Pesar em balança aferida'), (100, 2, 'ENVASE', NULL, NULL))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADMAQUINA_FAB" ("CODPROD", "CODMAQUINA", "DESCRICAO") )"
                                  R"(VALUES (100, 4, 'MISTURADOR 500L'))"));
    }
    static void TearDownTestSuite() {
        // s_roles was built from *s_db, so it is released while the database still exists.
        s_roles.reset();
        s_db.reset();
    }
    // Supply A goes back to 3, supply B to 50, every other product to 0, and nothing stays
    // allocated. setval leaves 56 as already used, so the first order of a test is number 57,
    // which the lot test relies on.
    void SetUp() override {
        // TRUNCATE fires no row trigger: started orders go without their cancellation.
        s_db->exec(QStringLiteral(
            R"(TRUNCATE "ITEMORDPROD", "ROTEIRO_ORDPROD", "MAQUINAS_ORDPROD", "ORDPROD"; )"
            R"(UPDATE "CADPROD" SET "ESTOQUE" = CASE "CODPROD" WHEN 1 THEN 3 WHEN 2 THEN 50 ELSE 0 END, )"
            R"("ESTOQUE_ALOCADO" = 0; SELECT setval('ordprod_sequence', 56))"));
        conexao = s_roles->conectar(s_operador, s_senha);
        dados = std::make_unique<ProducaoDados>(*conexao, s_operador);
    }
    // dados works on the connection by reference, so it is destroyed before the connection.
    void TearDown() override {
        dados.reset();
        conexao.reset();
    }

    // Opens its own service connection for each read. Under PostgreSQL's isolation it can't see
    // uncommitted changes of the operator's session, so a value found here was really committed;
    // the rollback ends the read transaction.
    static QVariant ler(const QString& sql) {
        auto c = s_roles->conectar(s_db->server().user, s_db->server().password);
        const QVariant v = c->ExecSQLScalar(sql);
        c->Rollback();
        return v;
    }
    // The column name is put into the text because an SQL parameter can stand for a value but not
    // for an identifier. Callers pass "ESTOQUE_ALOCADO" to read the reserved part instead of the
    // free stock.
    static double estoque(int cod, const char* coluna = "ESTOQUE") {
        return ler(QStringLiteral(R"(select "%1" from "CADPROD" where "CODPROD" = %2)")
                       .arg(QLatin1String(coluna))
                       .arg(cod))
            .toDouble();
    }
    static QString status(int ordem) {
        return ler(QStringLiteral(R"(select "STATUS" from "ORDPROD" where "CODORDPROD" = %1)").arg(ordem))
            .toString();
    }
    TField& campo(const char* nome) { return dados->Ordem().FieldByName(QString::fromLatin1(nome)); }
    // A new order of product 100 for customer 7, started with the quantity as typed.
    double iniciada(const char* tipo, const char* qtde, int produto = 100) {
        // The result is the total shortage that Iniciar reports. For "OUTROS" and 10 units, supply
        // A needs 5 and has 3, so it returns 2. The order stays in edit afterwards; callers that
        // need browse mode call CancelarEdicao.
        dados->Novo();
        dados->DefinirProduto(produto);
        campo("CODCLI").SetAsInteger(7);
        campo("TIPO_ORDEM").SetAsString(QString::fromLatin1(tipo));
        return dados->Iniciar(QString::fromLatin1(qtde));
    }
    // An order of 10 started with every supply in stock (A raised to 10), back in browse.
    int iniciadaComEstoque() {
        // Ten units need 5 of A and 20 of B. With A at 10 nothing is short, and the start leaves 5
        // of A and 30 of B free.
        s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 10 WHERE "CODPROD" = 1)"));
        iniciada("OUTROS", "10");
        const int ordem = dados->CodOrdemAtual();
        // The start is already committed when this runs, so cancelling drops the open edit and not
        // the order or its reservations.
        dados->CancelarEdicao();
        return ordem;
    }
    // The order in edit with a status chosen and a produced quantity typed, then "Atualizar Ordem".
    void atualizada(const char* novoStatus, double produzida = -1) {
        // Works on the order that dados currently shows. A negative produzida, the default, leaves
        // the produced quantity as stored, so a call with a status alone changes the status alone.
        dados->Editar();
        campo("STATUS").SetAsString(QString::fromUtf8(novoStatus));
        if (produzida >= 0)
            campo("QTDE_PRODUZIDA").SetAsFloat(produzida);
        dados->Atualizar();
    }

public:
    // Shared by the suite and therefore static. Public access matters for the members here: a
    // local struct in one test reaches them through a ProducaoTest reference, which protected
    // access would not allow from a derived class.
    static std::unique_ptr<TestDatabase> s_db;
    static std::unique_ptr<RolesDeTeste> s_roles;
    static QString s_operador, s_senha, s_semArea, s_senhaSemArea;
    // Declared before dados, so that even without TearDown the reverse order of destruction would
    // release dados before its connection.
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<ProducaoDados> dados;
};

std::unique_ptr<TestDatabase> ProducaoTest::s_db;
std::unique_ptr<RolesDeTeste> ProducaoTest::s_roles;
QString ProducaoTest::s_operador, ProducaoTest::s_senha, ProducaoTest::s_semArea,
    ProducaoTest::s_senhaSemArea;

// Supply A: 0.5 per unit, 3 in stock, "KG"; supply B: 2 per unit, 50 in stock, "UN".
TEST_F(ProducaoTest, TheStartReservesEachSupplyUpToItsFreeStockByOrderType) {
    // Supply A is capped by its 3 in stock. Ten units need 5, giving 3 reserved and 2 short; 12.5
    // units need 6.25, giving 3.25 short. B needs 20 or 25 and always fits in 50. "MISTURA" takes
    // A alone and "ENVASE" takes B alone.
    const struct {
        const char* tipo;
        const char* qtde;
        double reservadoA, reservadoB; // -1: no row for the supply
        double falta;
        const char* status;
    } casos[] = {
        {"OUTROS", "10", 3, 20, 2, "AGUARDANDO ESTOQUE"},
        {"MISTURA", "10", 3, -1, 2, "AGUARDANDO ESTOQUE"},
        {"ENVASE", "10", -1, 20, 0, "AGUARDANDO PRODUÇÃO"},
        {"OUTROS", "12,5", 3, 25, 3.25, "AGUARDANDO ESTOQUE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.qtde);
        // SetUp runs again for each case, and its TRUNCATE needs an exclusive lock that an open
        // transaction of the operator would block. Dropping dados first also keeps it from
        // outliving the connection that SetUp replaces.
        dados.reset();
        conexao.reset();
        SetUp();
        // Answers the lot question for the filling case, which can't be saved without a lot. The
        // balance of 1000 is far above the 5 kg that 10 units weigh, so it never decides the
        // result.
        dados->VincularLote = [](QString& lote, double& saldo) {
            lote = QStringLiteral("55000100");
            saldo = 1000;
            return true;
        };
        EXPECT_DOUBLE_EQ(iniciada(c.tipo, c.qtde), c.falta);
        const int ordem = dados->CodOrdemAtual();
        EXPECT_EQ(status(ordem), QString::fromUtf8(c.status));
        EXPECT_TRUE(dados->Editando()); // the start leaves the order in edit
        // A supply that the order type leaves out has no row and reads as null. Mapping that to -1
        // keeps it distinct from a row that reserved 0.
        const auto reservado = [&](int supr) {
            const QVariant v = ler(QStringLiteral(R"(select "ESTOQUE_RESERVADO" from "ITEMORDPROD" where )"
                                                  R"("CODORDPROD" = %1 and "CODPROD_SUPR" = %2)")
                                       .arg(ordem)
                                       .arg(supr));
            return v.isNull() ? -1.0 : v.toDouble();
        };
        EXPECT_DOUBLE_EQ(reservado(1), c.reservadoA);
        EXPECT_DOUBLE_EQ(reservado(2), c.reservadoB);
        // Reserving moves stock from ESTOQUE to ESTOQUE_ALOCADO, so the two add up to the starting
        // 3 or 50. max turns the -1 of a missing row into 0: for "ENVASE" supply A keeps 3 free
        // and 0 allocated.
        EXPECT_DOUBLE_EQ(estoque(1), 3 - std::max(c.reservadoA, 0.0));
        EXPECT_DOUBLE_EQ(estoque(1, "ESTOQUE_ALOCADO"), std::max(c.reservadoA, 0.0));
        EXPECT_DOUBLE_EQ(estoque(2), 50 - std::max(c.reservadoB, 0.0));
        EXPECT_DOUBLE_EQ(estoque(2, "ESTOQUE_ALOCADO"), std::max(c.reservadoB, 0.0));
        // The typed comma is a decimal separator, so "12,5" must be stored as 12.5. For "10" the
        // character at index 2 is the terminating zero, which selects 10.
        EXPECT_DOUBLE_EQ(
            ler(QStringLiteral(R"(select "QTDE" from "ORDPROD" where "CODORDPROD" = %1)").arg(ordem))
                .toDouble(),
            c.qtde[2] == ',' ? 12.5 : 10);
        // The routing steps and machines of the product, copied in use.
        EXPECT_EQ(dados->Roteiro().RecordCount(), 2);
        EXPECT_EQ(dados->Maquinas().RecordCount(), 1);
        // The count reaches 2 only if both steps were copied as in use and the missing index was
        // stored as 0, since NULL would fail the IN test.
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ROTEIRO_ORDPROD" where "CODORDPROD" = %1 and )"
                                     R"("USA_SEQ" and "PERCENT_INDICE" in (0, 2.5))")
                          .arg(ordem))
                      .toInt(),
                  2);
        dados->CancelarEdicao();
    }
}

TEST_F(ProducaoTest, TheTopUpReservesWhatArrivedAndAStartedOrderIsNotExplodedAgain) {
    // A needs 5 and finds 3, so 2 are missing and its free stock is now 0.
    EXPECT_DOUBLE_EQ(iniciada("OUTROS", "10"), 2);
    const int ordem = dados->CodOrdemAtual();
    // "Utilizar" of a step goes with the order's save, not with a cancelled edit.
    const QString semUso =
        QStringLiteral(R"(select string_agg("DESC_SERV", ',') from "ROTEIRO_ORDPROD" where not "USA_SEQ")");
    dados->Roteiro().First(); // "ENVASE" comes first by description
    dados->AlternarFase();
    EXPECT_FALSE(dados->Roteiro().FieldByName(QStringLiteral("USA_SEQ")).AsBoolean());
    dados->CancelarEdicao();
    // string_agg over no rows gives NULL, so a null result means that no step is marked as out of
    // use.
    EXPECT_TRUE(ler(semUso).isNull());
    dados->Editar();
    dados->Roteiro().First();
    dados->AlternarFase();
    dados->Salvar();
    EXPECT_EQ(ler(semUso).toString(), QStringLiteral("ENVASE"));
    // Stands for a delivery of 4 units of A while the order still lacks 2.
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 4 WHERE "CODPROD" = 1)"));
    // Updating an order with this status reserves what is missing: 2 of the 4 units are taken,
    // which leaves 2 free and 3 + 2 = 5 allocated. With nothing short any more, the order moves on
    // to "AGUARDANDO PRODUÇÃO" by itself.
    atualizada("AGUARDANDO ESTOQUE");
    EXPECT_EQ(status(ordem), QStringLiteral("AGUARDANDO PRODUÇÃO"));
    EXPECT_DOUBLE_EQ(estoque(1), 2);
    EXPECT_DOUBLE_EQ(estoque(1, "ESTOQUE_ALOCADO"), 5);
    // The DAO keeps its filters as fields, so the order number has to be set before the item query
    // and before the start attempted below.
    dados->DAO.CodOrdProd = QString::number(ordem);
    dados->DAO.ConsultarItemOrdProd(dados->Itens(), true);
    EXPECT_DOUBLE_EQ(dados->Itens().FieldByName(QStringLiteral("Estoque_Rem_total")).AsFloat(), 0);

    // However it is called, a second explosion is refused by the database and reserves nothing.
    dados->DAO.QtdeProduzir = QStringLiteral("10");
    try {
        // Calls the DAO directly and so goes past the checks ProducaoDados makes before a start;
        // the refusal has to come from the database.
        dados->DAO.IniciarOrdem(*conexao, TTipoOrdem::toOutros);
        ADD_FAILURE() << "exploded twice";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("já foi iniciada"))) << e.Message().toStdString();
    }
    // After an error PostgreSQL rejects further statements until the transaction ends, and the
    // rollback ends it.
    conexao->Rollback();
    // Still one row each for A and B, and B still has 20 allocated; a second explosion would have
    // doubled them.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMORDPROD")")).toInt(), 2);
    EXPECT_DOUBLE_EQ(estoque(2, "ESTOQUE_ALOCADO"), 20);
}

TEST_F(ProducaoTest, ProductionAddsTheDifferenceAndCancellingTakesItAllBack) {
    const int ordem = iniciadaComEstoque();
    // Production goes from 0 to 10, so 10 units enter the stock of product 100. The same update
    // fills DATA_INICIO.
    atualizada("EM PRODUÇÃO", 10);
    EXPECT_DOUBLE_EQ(estoque(100), 10);
    EXPECT_FALSE(ler(QStringLiteral(R"(select "DATA_INICIO" from "ORDPROD")")).isNull());
    // "No" to the question puts the quantity back and moves nothing.
    dados->Editar();
    // Typing 30 changes the field in the open edit. RestaurarQtdeProduzida puts back the 10 the
    // order had when editing began, so stock is not touched.
    campo("QTDE_PRODUZIDA").SetAsFloat(30);
    dados->RestaurarQtdeProduzida();
    EXPECT_DOUBLE_EQ(campo("QTDE_PRODUZIDA").AsFloat(), 10);
    dados->CancelarEdicao();
    EXPECT_DOUBLE_EQ(estoque(100), 10);

    // Only the difference is posted: 25 - 10 = 15 units are added to the 10 already there. Posting
    // the full quantity again would give 35.
    atualizada("EM PRODUÇÃO", 25);
    EXPECT_DOUBLE_EQ(estoque(100), 25);
    // Cancelling takes the 25 produced units out of product 100 and returns the reservations: A
    // goes from 5 back to 10 and B from 30 back to 50.
    atualizada("CANCELADO");
    EXPECT_EQ(status(ordem), QStringLiteral("CANCELADO"));
    EXPECT_DOUBLE_EQ(estoque(100), 0);
    EXPECT_DOUBLE_EQ(estoque(1), 10);
    EXPECT_DOUBLE_EQ(estoque(2), 50);
    EXPECT_DOUBLE_EQ(estoque(1, "ESTOQUE_ALOCADO") + estoque(2, "ESTOQUE_ALOCADO"), 0);
    // A try block in place of EXPECT_THROW, because the message and the caption shown to the
    // operator are part of the rule being checked.
    try {
        dados->Editar();
        ADD_FAILURE() << "a cancelled order was edited";
    } catch (const EProducao& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Ordem com status FINALIZADO ou CANCELADO não é permitido alteração!"));
        EXPECT_EQ(e.Caption(), QStringLiteral("Atenção"));
    }
    EXPECT_FALSE(dados->Editando());

    // Nothing produced: the reservations still go back, the product loses nothing.
    iniciada("OUTROS", "1");
    dados->CancelarEdicao();
    // One unit had reserved 0.5 of A and 2 of B. Both return in full, and product 100 stays at 0
    // since there is no production to take back.
    atualizada("CANCELADO");
    EXPECT_DOUBLE_EQ(estoque(100), 0);
    EXPECT_DOUBLE_EQ(estoque(1), 10);
    EXPECT_DOUBLE_EQ(estoque(2), 50);
}

TEST_F(ProducaoTest, FinishingUsesTheReservedSuppliesUp) {
    const int ordem = iniciadaComEstoque();
    atualizada("EM PRODUÇÃO", 4);
    // Finishing also posts the last production: 4 units were in stock and 6 more bring them to 10.
    atualizada("FINALIZADO", 10);
    EXPECT_EQ(status(ordem), QStringLiteral("FINALIZADO"));
    EXPECT_DOUBLE_EQ(estoque(100), 10);
    // The free stock stays at 10 - 5 = 5 for A and 50 - 20 = 30 for B while the allocation falls
    // to 0. The reserved quantities are consumed, not returned as they are on cancelling.
    EXPECT_DOUBLE_EQ(estoque(1), 5);
    EXPECT_DOUBLE_EQ(estoque(2), 30);
    EXPECT_DOUBLE_EQ(estoque(1, "ESTOQUE_ALOCADO") + estoque(2, "ESTOQUE_ALOCADO"), 0);
    EXPECT_FALSE(ler(QStringLiteral(R"(select "DATA_FINAL" from "ORDPROD")")).isNull());
    EXPECT_THROW(dados->Editar(), EProducao);
}

// A failure forced inside each step (a check of the service login's that the stock move breaks): the order
// and the stock stay as they were, and the step raises instead of reporting success.
TEST_F(ProducaoTest, AFailureInsideAStartOrAnUpdateLeavesOrderAndStockUnchanged) {
    // Dropped once the operator's connection holds no lock on the table (no event loop ends its reads here).
    struct Restricao {
        // Built before the constraint is added, so its destructor removes the constraint however
        // the test ends. Left in place, it would make later tests of the suite fail, since SetUp
        // does not touch constraints.
        ProducaoTest& t;
        ~Restricao() {
            t.dados.reset();
            t.conexao.reset();
            s_db->exec(QStringLiteral(R"(ALTER TABLE "CADPROD" DROP CONSTRAINT IF EXISTS teste_falha)"));
        }
    } restricao{*this};
    // The check lets through an allocation below 15 and a stock of product 100 below 12. Reserving
    // 3 of A and producing 10 units pass; reserving 20 of B and producing 15 units fail.
    s_db->exec(QStringLiteral(R"(ALTER TABLE "CADPROD" ADD CONSTRAINT teste_falha CHECK )"
                              R"(("ESTOQUE_ALOCADO" < 15 AND ("CODPROD" <> 100 OR "ESTOQUE" < 12)))"));
    // Supply A (3) is reserved before B's 20 breaks the check.
    EXPECT_THROW(iniciada("OUTROS", "10"), ERUVeException);
    // The order row was written in the same transaction as the reservations, so the failure leaves
    // neither the row nor A's 3 reserved units.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORDPROD")")).toInt(), 0);
    EXPECT_DOUBLE_EQ(estoque(1), 3);
    EXPECT_DOUBLE_EQ(estoque(1, "ESTOQUE_ALOCADO"), 0);
    // The new order is still on screen as typed, to be started again.
    EXPECT_TRUE(dados->Incluindo());
    EXPECT_DOUBLE_EQ(campo("QTDE").AsFloat(), 10);
    dados->CancelarEdicao();

    // A mixing order reserves 3 of A and nothing of B, so it stays under the limit and can be
    // started while the constraint is active.
    EXPECT_DOUBLE_EQ(iniciada("MISTURA", "10"), 2);
    const int ordem = dados->CodOrdemAtual();
    dados->CancelarEdicao();
    atualizada("EM PRODUÇÃO", 10);
    dados->Editar();
    // The steps of atualizada are written out here so that a note can be typed too, and so that
    // the exception is expected from Atualizar and not from Editar.
    campo("STATUS").SetAsString(QStringLiteral("EM PRODUÇÃO"));
    campo("QTDE_PRODUZIDA").SetAsFloat(15);
    campo("OBS").SetAsString(QStringLiteral("LOTE COM GRUMOS"));
    EXPECT_THROW(dados->Atualizar(), ERUVeException);
    // Unlike a failed start, which keeps the new order open, a failed update closes the edit.
    EXPECT_FALSE(dados->Editando());
    EXPECT_DOUBLE_EQ(estoque(100), 10);
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "QTDE_PRODUZIDA" from "ORDPROD" where "CODORDPROD" = %1)").arg(ordem))
            .toDouble(),
        10);
    // The note was saved in the same step as the stock movement, so it has to disappear with it.
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "OBS" from "ORDPROD" where "CODORDPROD" = %1)").arg(ordem)).isNull());
    // The order's lock went with the failed step.
    EXPECT_NO_THROW(dados->Editar());
}

TEST_F(ProducaoTest, TheDatabaseRefusesRolesWithoutTheAreaAndStockChangedByHand) {
    iniciada("OUTROS", "10");
    const int ordem = dados->CodOrdemAtual();
    dados->CancelarEdicao();
    auto balcao = s_roles->conectar(s_semArea, s_senhaSemArea);
    // These functions move stock on behalf of their caller, so they check the caller's permission
    // themselves. Each call must end in that message and not in some other error.
    for (const char* sql : {"select talvex_ordprod_cancelar(:o)", "select talvex_ordprod_completar(:o)",
                            "select talvex_ordprod_produzir(:o, 5)"}) {
        SCOPED_TRACE(sql);
        try {
            balcao->ExecSQLScalar(QString::fromLatin1(sql), {{QStringLiteral("o"), ordem}});
            ADD_FAILURE() << "accepted";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(
                e.Message().contains(QStringLiteral("não tem permissão para movimentar ordens de produção")))
                << e.Message().toStdString();
        }
        // Clears the failed transaction. Without it the next statement would fail for that reason
        // and not for the missing permission.
        balcao->Rollback();
    }
    // The plant's own role reaches stock only through the functions.
    const char* aMao[] = {
        R"(update "CADPROD" set "ESTOQUE" = 99 where "CODPROD" = 1)",
        R"(update "ORDPROD" set "STATUS" = 'AGUARDANDO ESTOQUE', "EXPLODIDA" = false)",
        R"(update "ORDPROD" set "QTDE_PRODUZIDA" = 40)",
    };
    // Here the operator, who may start and update orders, writes to the tables directly. Stock,
    // the explosion flag and the produced quantity are each refused.
    for (const char* sql : aMao) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(conexao->ExecSQL(QString::fromLatin1(sql)), ERUVeException);
        conexao->Rollback();
    }
    // The start had reserved all 3 units of A, so 0 is the untouched value; 99 would show that the
    // first statement got through.
    EXPECT_DOUBLE_EQ(estoque(1), 0);
    EXPECT_EQ(status(ordem), QStringLiteral("AGUARDANDO ESTOQUE"));
}

TEST_F(ProducaoTest, TheLotFollowsTheOrderType) {
    // Gives product 1203 a recipe of 0.1 of A per unit, used by the start at the end of this test.
    // SetUp does not clear this table, so the row remains for tests that run later in the suite.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_ACAB", "CODPROD_SUPR", "QTDE_UNIT") )"
                              R"(VALUES (1203, 1, 0.1))"));
    // Saves without starting, so no supply is reserved, and returns the lot the order received.
    // When Salvar throws, the order remains in insertion and the caller has to cancel it.
    const auto salva = [&](const char* tipo, int produto, double qtde) {
        dados->Novo();
        dados->DefinirProduto(produto);
        campo("CODCLI").SetAsInteger(7);
        campo("QTDE").SetAsFloat(qtde);
        campo("TIPO_ORDEM").SetAsString(QString::fromLatin1(tipo));
        dados->Salvar();
        return campo("LOTE").AsString();
    };
    // A mixing order gets its lot from its own number and the product code filled to seven digits:
    // 57 and 0001203 give 570001203.
    EXPECT_EQ(salva("MISTURA", 1203, 100), QStringLiteral("570001203"));
    EXPECT_EQ(status(57), QStringLiteral("NÃO INICIADO"));
    EXPECT_EQ(campo("DESCRICAO_PRODUTO").AsString(), QStringLiteral("MISTURA 1203"));
    // With this switch on, an order of type "OUTROS" takes its own number as the lot. It is
    // switched off again so that the filling orders below are not affected.
    dados->ProducaoPropria = true;
    EXPECT_EQ(salva("OUTROS", 1203, 1), QStringLiteral("58"));
    dados->ProducaoPropria = false;

    // Filling orders take a mixing lot through the dialog; its balance is in kilograms.
    const struct {
        // Ten units of 0.5 kg need 5 kg. The first case is a dialog closed without a choice,
        // refused although a lot was filled in; the second has a balance 0.01 kg too small.
        bool escolhe;
        double saldo;
        const char* mensagem;
    } envase[] = {
        {false, 0, "Vincular o Número do Lote!"},
        {true, 4.99, "Qtde Prevista maior que o saldo restante!"},
    };
    for (const auto& c : envase) {
        SCOPED_TRACE(c.mensagem);
        dados->VincularLote = [&](QString& lote, double& saldo) {
            lote = QStringLiteral("570001203");
            saldo = c.saldo;
            return c.escolhe;
        };
        try {
            salva("ENVASE", 100, 10); // 10 units of 0.5 kg
            ADD_FAILURE() << "saved";
        } catch (const EProducao& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(dados->Incluindo());
        dados->CancelarEdicao();
    }
    dados->VincularLote = [](QString& lote, double& saldo) {
        lote = QStringLiteral("570001203");
        // A balance equal to the 5 kg needed is accepted, so the limit itself is allowed.
        saldo = 5;
        return true;
    };
    EXPECT_EQ(salva("ENVASE", 100, 10), QStringLiteral("570001203"));
    // The mixing order, the "OUTROS" order and the accepted filling order. The two refused
    // attempts left no row.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORDPROD")")).toInt(), 3);

    // A "NÃO INICIADO" order is started from edit, once.
    dados->Mostrar(57);
    dados->Editar();
    // One hundred units need 10 of A. Saving reserved nothing, so 3 are in stock and 7 are
    // missing.
    EXPECT_DOUBLE_EQ(dados->Iniciar(QStringLiteral("100")), 7);
    EXPECT_EQ(status(57), QStringLiteral("AGUARDANDO ESTOQUE"));
    EXPECT_THROW(dados->Iniciar(QStringLiteral("100")), EProducao);
}

TEST_F(ProducaoTest, AStartedOrderIsCancelledBeforeItIsDeletedAndGoesWithItsRows) {
    iniciada("OUTROS", "10");
    const int ordem = dados->CodOrdemAtual();
    dados->CancelarEdicao();
    try {
        // The order has reservations, and deleting it outright would leave them allocated with no
        // order to return them to stock.
        dados->Excluir();
        ADD_FAILURE() << "deleted";
    } catch (const EProducao& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao excluir: "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Cancele a ordem antes de excluí-la!")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(status(ordem), QStringLiteral("AGUARDANDO ESTOQUE"));
    dados->Mostrar(ordem);
    atualizada("CANCELADO");
    dados->Excluir();
    // The four counts are added up, so 0 proves that the items, steps and machines went together
    // with the order.
    EXPECT_EQ(
        ler(QStringLiteral(
                R"(select (select count(*) from "ORDPROD") + (select count(*) from "ITEMORDPROD") + )"
                R"((select count(*) from "ROTEIRO_ORDPROD") + (select count(*) from "MAQUINAS_ORDPROD"))"))
            .toInt(),
        0);
}

TEST_F(ProducaoTest, ASecondWorkstationIsToldAtOnceThatTheOrderIsBeingEdited) {
    const int ordem = iniciadaComEstoque();
    atualizada("EM PRODUÇÃO", 10);
    dados->Editar();
    campo("QTDE_PRODUZIDA").SetAsFloat(25);

    // The lock belongs to a session, so the second workstation needs a connection of its own, even
    // with the same login. Being declared first, it is also destroyed after outra, which uses it.
    auto outraConexao = s_roles->conectar(s_operador, s_senha);
    ProducaoDados outra(*outraConexao, s_operador);
    outra.Mostrar(ordem);
    try {
        // The first editor lives in this same thread and still holds the order. An Editar that
        // waited for the lock would never return, so the refusal has to be immediate.
        outra.Editar();
        ADD_FAILURE() << "two editors";
    } catch (const EProducao& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("outra estação"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(outra.Editando());
    dados->Atualizar();
    // Afterwards the other one edits the order as it now stands.
    outra.Editar();
    // outra loaded the order when 10 units were produced. Reading 25 here shows that Editar
    // fetches the row again; with the old 10, its next update would post a wrong difference.
    EXPECT_DOUBLE_EQ(outra.QtdeProduzidaAnterior(), 25);
    outra.CancelarEdicao();
    EXPECT_DOUBLE_EQ(estoque(100), 25);
}

TEST_F(ProducaoTest, TheListSearchesByDescriptionOrLotAndTheLotListByBalance) {
    // A mixing lot of 100 kg and filling orders of 0.5 kg units, cancelled ones counted.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ORDPROD" ("CODORDPROD", "CODPROD", "DESCRICAO_PRODUTO", "QTDE", "QTDE_PRODUZIDA", "LOTE", )"
        R"("STATUS", "TIPO_ORDEM", "DATA_EMISSAO") VALUES )"
        R"((1, 1203, 'MISTURA 1203', 100, 100, '10001203', 'FINALIZADO', 'MISTURA', '2025-03-01 08:00'), )"
        R"((2, 100, 'TINTA BASE', 30, 0, '10001203', 'EM PRODUÇÃO', 'ENVASE', '2025-03-02 08:00'), )"
        R"((3, 100, 'TINTA BASE', 10, 0, '10001203', 'CANCELADO', 'ENVASE', '2025-03-03 08:00'), )"
        R"((4, 300, 'ABC VERNIZ', 1, 5, 'X-7', 'FINALIZADO', 'OUTROS', '2025-03-04 08:00'), )"
        R"((5, 301, 'XABC SELADOR', 1, 0, NULL, 'NÃO INICIADO', 'OUTROS', '2025-03-05 08:00'))"));
    TModeloDAOProducao& dao = dados->DAO;
    TDBQuery& lista = dados->Lista();
    // Walks the list to its end and joins the order numbers in the order shown. The cursor is left
    // past the last row, so a field can be read afterwards only after First.
    const auto ordens = [&] {
        QStringList r;
        for (lista.First(); !lista.Eof(); lista.Next())
            r << lista.FieldByName(QStringLiteral("CODORDPROD")).AsString();
        return r.join(u',');
    };
    // Switches the query to the list of lots that still have a balance.
    dao.SomenteLote = true;
    dao.Incidencia = true;
    dao.Pesquisa.clear();
    dao.Consultar(lista);
    // The lot with letters is left out of the numeric order, never breaking it.
    EXPECT_EQ(ordens(), QStringLiteral("1,4"));
    lista.First();
    // The lot has 100 kg, and 30 + 10 filling units of 0.5 kg use 20 of them. Without the
    // cancelled order 3 the balance would be 85.
    EXPECT_DOUBLE_EQ(lista.FieldByName(QStringLiteral("qtdeRestante")).AsFloat(), 80);
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ORDPROD" ("CODORDPROD", "CODPROD", "QTDE", "LOTE", "STATUS", "TIPO_ORDEM") )"
        R"(VALUES (6, 100, 160, '10001203', 'NÃO INICIADO', 'ENVASE'))"));
    // The new filling order takes 160 x 0.5 = 80 kg, exactly what was left. With a balance of 0
    // the lot drops out of the list.
    dao.Consultar(lista);
    EXPECT_EQ(ordens(), QStringLiteral("4"));

    dao.SomenteLote = false;
    // With incidencia off, "AB" must begin the description; with it on, it may stand anywhere.
    // "1000" finds orders by the start of their lot, 10001203. The expected lists run from the
    // highest order number down.
    const struct {
        const char* pesquisa;
        bool incidencia;
        TStatusProducao status;
        TTipoOrdem tipo;
        const char* esperado;
    } casos[] = {
        {"AB", false, TStatusProducao::spTodos, TTipoOrdem::toTodos, "4"},
        {"AB", true, TStatusProducao::spTodos, TTipoOrdem::toTodos, "5,4"},
        {"1000", false, TStatusProducao::spTodos, TTipoOrdem::toTodos, "6,3,2,1"},
        {"", true, TStatusProducao::spFinalizado, TTipoOrdem::toTodos, "4,1"},
        {"", true, TStatusProducao::spTodos, TTipoOrdem::toEnvase, "6,3,2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesquisa);
        // The DAO keeps its filters between queries, so each case sets all four fields that the
        // cases vary.
        dao.Pesquisa = QString::fromLatin1(c.pesquisa);
        dao.Incidencia = c.incidencia;
        dao.StatusProducao = c.status;
        dao.TipoOrdem = c.tipo;
        dao.Consultar(lista);
        EXPECT_EQ(ordens(), QString::fromLatin1(c.esperado));
    }
    dao.Pesquisa.clear();
    dao.TipoOrdem = TTipoOrdem::toTodos;
    dao.StatusProducao = TStatusProducao::spTodos;
    // The limits are full timestamps, and the last one ends at 23:59:59 so that orders issued
    // during the final day are included.
    dao.DataInicial = QStringLiteral("2025-03-02 00:00:00");
    dao.DataFinal = QStringLiteral("2025-03-03 23:59:59");
    dao.Consultar(lista);
    EXPECT_EQ(ordens(), QStringLiteral("3,2"));

    // The company's customer by the CNPJ's digits, however either is punctuated.
    dao.GetIdCliente(QStringLiteral("11222333000181"), lista);
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("CODCLI")).AsInteger(), 7);
    // An empty CNPJ must find nobody rather than match customers who have none registered.
    dao.GetIdCliente(QString(), lista);
    EXPECT_EQ(lista.RecordCount(), 0);
}

// The screen over the same rules: a started order in production on "Cadastro", the questions it asks and
// the refusals it shows, as the operator meets them.
TEST_F(ProducaoTest, TheScreenAsksBeforeMovingStockAndShowsTheRefusals) {
    const int ordem = iniciadaComEstoque();
    atualizada("EM PRODUÇÃO", 10);
    s_db->exec(QStringLiteral(R"(UPDATE "ORDPROD" SET "DATA_EMISSAO" = localtimestamp(0))"));
    // The screen creates its own Dados on this connection, so the fixture's instance is released
    // first. TearDown then merely resets an empty pointer.
    dados.reset();

    // Replaces the real dialogs, which would wait for a user. Answers are queued before the action
    // that opens the dialogs and are used up in that order.
    ScopedScriptedDialogs dialogos;
    TFrmProducao tela(*conexao, s_operador);
    ASSERT_EQ(tela.Dados->Lista().RecordCount(), 1);
    // An order in production is listed in green.
    EXPECT_EQ(tela.dbgProducao->Model()
                  ->data(tela.dbgProducao->Model()->index(0, 0), Qt::ForegroundRole)
                  .value<QColor>(),
              QColor(0, 128, 0));
    tela.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(tela.Dados->CodOrdemAtual(), ordem);
    EXPECT_EQ(tela.Dados->Itens().RecordCount(), 2);
    EXPECT_FALSE(tela.btnAtualizarOrdem->isEnabled());

    // Editing, then a changed produced quantity: "No" puts it back and moves nothing.
    tela.FrameBtnsCRUD1->spbEditar->click();
    ASSERT_TRUE(tela.Dados->Editando());
    // Called directly so that the buttons reflect the edit just opened before they are checked.
    tela.AtualizarHabilitados();
    EXPECT_TRUE(tela.edtQtdeProduzida->isEnabled());
    EXPECT_TRUE(tela.btnAtualizarOrdem->isEnabled());
    EXPECT_FALSE(tela.btnIniciarOrdem->isEnabled());
    // Runs only when the environment variable names a folder. Pending events are processed before
    // the grab so that the window has been laid out and painted.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1366, 700);
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("producao_cadastro.png")));
    }
    // setText does not emit editingFinished, so the test calls QtdeProduzidaSaiu itself, as if the
    // operator had left the field.
    tela.edtQtdeProduzida->setText(QStringLiteral("30"));
    dialogos->Answer(mrNo);
    tela.QtdeProduzidaSaiu();
    EXPECT_DOUBLE_EQ(tela.Dados->Ordem().FieldByName(QStringLiteral("QTDE_PRODUZIDA")).AsFloat(), 10);
    EXPECT_DOUBLE_EQ(estoque(100), 10);

    // "Yes", confirmed: the stock moves and only then the success message shows.
    tela.edtQtdeProduzida->setText(QStringLiteral("25"));
    // Three dialogs follow in turn: the question about the changed quantity, its confirmation and
    // the success message.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.QtdeProduzidaSaiu();
    EXPECT_DOUBLE_EQ(estoque(100), 25);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Ordem atualizada com sucesso!"));

    // A failed update shows its error and no success message.
    tela.FrameBtnsCRUD1->spbEditar->click();
    tela.edtQtdeProduzida->setText(QStringLiteral("-5"));
    // Exactly two dialogs may follow, the confirmation and the error. A success message shown
    // after the failure would make it three.
    const qsizetype antes = dialogos->Messages().size();
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.AtualizarOrdem();
    ASSERT_EQ(dialogos->Messages().size(), antes + 2);
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("Qtde Produzida inválida")))
        << dialogos->Messages().last().toStdString();
    EXPECT_EQ(status(ordem), QStringLiteral("EM PRODUÇÃO"));
    EXPECT_DOUBLE_EQ(estoque(100), 25);

    // Deleting an order that moved stock: the refusal, and the order stays.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbExcluir->click();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Erro ao excluir: Cancele a ordem antes de excluí-la!"));
    EXPECT_EQ(status(ordem), QStringLiteral("EM PRODUÇÃO"));

    // Finished, it is no longer editable.
    tela.FrameBtnsCRUD1->spbEditar->click();
    tela.Dados->Ordem().FieldByName(QStringLiteral("STATUS")).SetAsString(QStringLiteral("FINALIZADO"));
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.AtualizarOrdem();
    EXPECT_EQ(status(ordem), QStringLiteral("FINALIZADO"));
    dialogos->Answer(mrOk);
    tela.FrameBtnsCRUD1->spbEditar->click();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Ordem com status FINALIZADO ou CANCELADO não é permitido alteração!"));
    EXPECT_FALSE(tela.Dados->Editando());
}

// Empty product and customer codes of a new order open the pickers, which hand their choice to the
// "Produção" tab as they do to the other screens.
TEST_F(ProducaoTest, ThePickersHandTheirChoiceToANewOrder) {
    ScopedScriptedDialogs dialogos;
    TFrmProducao tela(*conexao, s_operador);
    namespace reg = talvex::registers;
    // Presents tela as the open screen with the "Produção" caption, which is how DestinoAtivo
    // finds where a choice should go.
    reg::FormularioAtivo = [&](const QString& caption) -> QWidget* {
        return caption == QStringLiteral("Produção") ? &tela : nullptr;
    };
    // These hooks are global and the first one refers to the local tela. Declared after tela, this
    // guard runs before it is destroyed, so no later test can call into a screen that is gone.
    struct Limpar {
        ~Limpar() {
            reg::FormularioAtivo = nullptr;
            TFrmProducao::AbrirSeletorProdutos = nullptr;
            TFrmProducao::AbrirSeletorClientes = nullptr;
        }
    } limpar;
    // Stand-ins for the two pickers: each asks for the receiving screen as the real one does.
    TFrmProducao::AbrirSeletorProdutos = [](QWidget*) {
        QString aba;
        // DestinoAtivo also fills aba with the tab that is to receive the choice. It gives null
        // when no screen can take it, and then nothing is delivered.
        if (reg::DestinoEscolha* d = reg::DestinoAtivo(reg::AbasProduto(), &aba))
            d->ReceberProduto(aba, reg::ProdutoEscolhido{.CodProd = 1203});
    };
    TFrmProducao::AbrirSeletorClientes = [](QWidget*) {
        QString aba;
        reg::ClienteEscolhido c;
        c.CodCli = 7;
        if (reg::DestinoEscolha* d = reg::DestinoAtivo(reg::AbasCliente(), &aba))
            d->ReceberClientes(aba, {c});
    };

    tela.FrameBtnsCRUD1->spbAdicionar->click();
    ASSERT_TRUE(tela.Dados->Incluindo());
    // Neither clear nor setText emits editingFinished, so the signal is sent by hand to act as
    // leaving the empty field, which opens the picker.
    tela.edtCodProduto->clear();
    emit tela.edtCodProduto->editingFinished();
    EXPECT_EQ(tela.Dados->Ordem().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 1203);
    EXPECT_EQ(tela.Dados->Ordem().FieldByName(QStringLiteral("DESCRICAO_PRODUTO")).AsString(),
              QStringLiteral("MISTURA 1203"));
    tela.edtCodCliente->clear();
    emit tela.edtCodCliente->editingFinished();
    EXPECT_EQ(tela.Dados->Ordem().FieldByName(QStringLiteral("CODCLI")).AsInteger(), 7);

    // Outside a new order a choice from the menu changes nothing.
    tela.FrameBtnsCRUD1->spbCancelar->click();
    EXPECT_FALSE(tela.ReceberProduto(QStringLiteral("Produção"), reg::ProdutoEscolhido{.CodProd = 100}));
}

} // namespace
