/*
 * Gives service-order tests a seeded database, a fresh module and a set of short cuts for building
 * orders. The database and its master rows are made once per suite; before each test the order
 * tables are emptied and a new module is opened on the same database. A test then opens the order
 * data through abrir, nova or locacao, which fill os, and works on it through cab and linha. These
 * two dereference os, so one of the three has to be called first.
 */
#pragma once

// A small workshop for the service-order tests, on the base schema as shipped: a company, a customer, a
// blocked customer, two employees (one inactive), a product whose composition takes two units of a supply
// per unit, the supply, a product without stock control, a service (group 0) and a vehicle.

#include "services/modelo_dao_servicos.h"
#include "services/prestserv_dados.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"

#include <QAbstractItemModel>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

// A derived suite that adds its own seeding has to call SetUpTestSuite, SetUp and TearDown of this
// class itself, since its versions hide or override them.
class ServicosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("servicos"));
        // These rows are inserted once, so a test that changes one leaves the change to later
        // tests of the suite, unless SetUp puts that column back.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES (3550308, 35, 'SAO PAULO', 'SP');)"
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE", "VALOR_VISTA_PRAZO") )"
            R"(VALUES (1, 'OFICINA', '11.222.333/0001-81', 'SP', 3550308, 'Valor Vista');)"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "BLOQUEADO", "DADOS_ADIC") VALUES )"
            R"((1, 'JOAO', 'JOAO DA SILVA ME', 3550308, false, NULL), (2, 'MARIA', 'MARIA LTDA', 3550308, true, )"
            R"('DEVE DUAS PARCELAS'), (3, 'PEDRO', 'PEDRO SA', 3550308, false, NULL);)"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false), (8, 'BETO', true);)"
            R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (0, 'SERVICOS'), (1, 'PECAS');)"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODGRUPO", "CONTROLA_ESTOQUE", "ESTOQUE", "VALORF", )"
            R"("VALORFV", "VALOR", "VALOR_CUSTO_MEDIO", "COD_BARRA", "NUMCFOP", "ST", "NCM", "UNIDADE") VALUES )"
            R"((42, 'FILTRO DE OLEO', 1, true, 100, 10, 12, 3, 4, '7891000000042', '5.102', '102', '84212300', 'UN'), )"
            R"((43, 'ELEMENTO FILTRANTE', 1, true, 100, 2, 2.5, 1, 1, NULL, '5.102', '102', '84212300', 'UN'), )"
            R"((44, 'ESTOPA', NULL, false, 0, 1.2345, 1.5, 0.5, 0.5, NULL, '5.102', '102', '52029900', 'KG'), )"
            R"((50, 'MAO DE OBRA', 0, false, 0, 80, 90, 0, 0, NULL, NULL, NULL, NULL, 'HR'), )"
            R"((123, 'JUNTA', 1, true, 10, 5, 6, 2, 2, NULL, '5.102', '102', '84842000', 'UN');)"
            R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", "N_ITEM", "QTDE_UNIT") )"
            R"(VALUES (900, 42, 43, 1, 2);)"
            R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "MODELO", "PLACA", "INATIVO") VALUES )"
            R"((1, 1, 'GOL', 'ABC1D23', false), (2, 3, 'UNO', 'XYZ9K88', false), (3, 1, 'PALIO', 'XYZ9K88', false);)"
            R"(INSERT INTO "PARAM_NF" ("PERCENT_VENDA2", "PERCENT_VENDA3") VALUES (10, 20))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // Item rows are deleted before the orders they belong to. Stock returns to 100 for
        // products 42 and 43 alone; a test that moves the stock of 123 has to allow for that. With
        // false as its last argument, setval makes the next value drawn from the sequence 1, so
        // numbering restarts for each test.
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "SERVITEMVENDA"; DELETE FROM "SERVITEM"; DELETE FROM "SERVICOS"; DELETE FROM "AUX_CODSERV"; )"
            R"(DELETE FROM "RECEPCAO"; DELETE FROM "VCTOVENDA"; DELETE FROM "SERVICOS_VINCULADO"; )"
            R"(UPDATE "CADPROD" SET "ESTOQUE" = 100, "HIST_ESTOQUE" = NULL WHERE "CODPROD" IN (42, 43); )"
            R"(SELECT setval('servicos_sequence', 1, false); )"
            R"(UPDATE "CADEMP" SET "OS_SEM_MOVIMENTO_ESTOQUE" = false, "OS_SOLICITANTE_COM_OBS" = false, )"
            R"("OS_CIDADE_OBRA_PADRAO" = '', "OS_CEP_OBRA_PADRAO" = '')"));
        // Created after the clean-up, so the module starts on the restored tables and parameters.
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        // The order data works on the connection of modulo and therefore goes first.
        os.reset();
        modulo.reset();
    }

    talvex::services::PrestServDados& abrir() {
        // Replaces the order data of an earlier call, so references obtained before, including
        // fields from cab, are no longer valid afterwards.
        os = std::make_unique<talvex::services::PrestServDados>(
            modulo->trabalho(), talvex::services::SessaoServicos{QStringLiteral("ANA"), 1, 0});
        return *os;
    }
    // A new order of customer 1 and employee 7.
    talvex::services::PrestServDados& nova() {
        auto& o = abrir();
        // Incluir has to come before the fields are set, since it starts the record they belong
        // to; a result of 0 or less is reported, but the helper goes on.
        EXPECT_GT(o.Incluir(), 0);
        cab("CODCLI").SetAsInteger(1);
        cab("CODVEND").SetAsInteger(7);
        return o;
    }
    // A new rental order of customer 1 and employee 7 with its building site filled.
    talvex::services::PrestServDados& locacao() {
        auto& o = abrir();
        // The rental mode is switched on before Incluir, so the new order is started in that mode.
        o.UsarLocacao();
        EXPECT_GT(o.Incluir(), 0);
        cab("CODCLI").SetAsInteger(1);
        cab("CODVEND").SetAsInteger(7);
        cab("RUA").SetAsString(QStringLiteral("RUA DA OBRA"));
        return o;
    }
    // Returns the field of the order's own dataset, so setting a value through it changes the
    // current record.
    TField& cab(const char* nome) { return os->ZTPrestServ().FieldByName(QString::fromLatin1(nome)); }
    // A product (or service) row of a quantity, posted with its list price.
    void linha(int codProd, const QString& qtde, bool servico = false) {
        // A fatal failure here leaves linha but not the test that called it, which carries on
        // without the row. The same servico flag goes to all three calls, so that the quantity and
        // the posting reach the row just added.
        ASSERT_TRUE(os->AdicionaProduto(QString::number(codProd), QStringLiteral("codigo"), servico));
        os->DefinirQuantidade(qtde, servico);
        os->PostarItem(servico);
    }
    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    double estoque(int codProd) {
        return ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = %1)").arg(codProd))
            .toDouble();
    }

    // Declared static inline so that the header can define it without a source file. Suites in one
    // program share this pointer, each filling it at its start and emptying it at its end.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    // Declared after modulo, so that it is also destroyed before it if TearDown did not run.
    std::unique_ptr<talvex::services::PrestServDados> os;
    ScopedScriptedDialogs dialogos;
};

// The column of a grid's model under a title, -1 when it has none.
inline int colunaDoTitulo(const QAbstractItemModel& m, const QString& titulo) {
    // The title has to match exactly, and with two columns of the same title the leftmost one is
    // returned.
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

} // namespace talvex::test
