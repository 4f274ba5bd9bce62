/*
 * Creates one database for each suite and one data module for each test, with short helpers to
 * open a quote, fill its header and post items. The registers go in once and stay. SetUp empties
 * the quotes and resets the options it names, so changes to other register columns last until the
 * suite ends. The helpers that reach fields or items work on the quote held in orc, so abrir or
 * novo has to come first. Subclasses call this SetUp before their own and release what they built
 * before this TearDown.
 */
#pragma once

// A small shop for the quote tests, on the base schema as shipped: a company in São Paulo and one in Minas
// Gerais, customers in SP, RJ and MG, a seller whose user keeps a vehicle stock location, three payment forms
// (cash, a card counted as cash, a term form) and three products (one sold by the box, one that may not be,
// one without stock control).

#include "commerce/quotes/modelo_dao_orc.h"
#include "commerce/quotes/orcamento_dados.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

// Besides filling the company rows, these numbers serve the price tests, which write one into the
// quote's header to say which company issues it.
inline constexpr const char* kCnpjSP = "11.222.333/0001-81";
inline constexpr const char* kCnpjMG = "22.333.444/0001-90";

class OrcamentoTest : public ::testing::Test {
protected:
    // Runs once for a suite. A subclass that defines its own version hides this one and has to
    // call it.
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("orcamento"));
        // Customers get a city and no state column of their own here, so their state is known
        // through these rows.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'), (3304557, 33, 'RIO DE JANEIRO', 'RJ'), )"
                           R"((3106200, 31, 'BELO HORIZONTE', 'MG'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE") )"
                                  R"(VALUES (1, 'EMPRESA SP', '%1', 'SP', 3550308), )"
                                  R"((2, 'EMPRESA MG', '%2', 'MG', 3106200))")
                       .arg(QLatin1String(kCnpjSP), QLatin1String(kCnpjMG)));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") VALUES )"
                           R"((1, 'LOJA SP', 'LOJA SP', 3550308), (2, 'LOJA RJ', 'LOJA RJ', 3304557), )"
                           R"((3, 'LOJA MG', 'LOJA MG', 3106200))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false), )"
            R"((8, 'BRUNO', false))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "ESTOQUE_LOCALIDADE" ("ID_ESTOQUE_LOCALIDADE", )"
                                  R"("DESCRICAO_LOCALIDADE") VALUES (5, 'VEICULO ANA'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "CODVEND", )"
                                  R"("ID_ESTOQUE_LOCALIDADE") VALUES (1, 'ANA', 7, 5))"));
        // DINHEIRO has its cash flag off and the price tests still expect the cash price for it,
        // so that flag is not the sole thing that makes a form count as cash.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", )"
                                  R"("CONSIDERAR_A_VISTA") VALUES (1, 'DINHEIRO', false), )"
                                  R"((2, 'CARTAO DEBITO', true), (3, '30 DIAS', false))"));
        // Product 42 has a different value in each price column, so an expected price tells which
        // column was read. Its 10.125 is a tie at the third decimal and shows the rounding rule.
        // Product 43 has a zero term price, for the fallback to the cash one.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CONTROLA_ESTOQUE", "ESTOQUE", )"
            R"("VALORF", "VALORFV", "VALORF2", "VALORF3", "VALORF4", "VALORF5", "VALORF6", "VALORF_RJ", )"
            R"("VALORFV_RJ", "QTDE_VOL", "IMPORTA_VALOR_2_3", "ALIQICMS", "NUMCFOP", "ST", "REFERENCIA", )"
            R"("COD_BARRA", "COD_BARRA_VENDA", "DESC_QTDE_MIN", "DESC_PERCENT", "CALC_IVA", "IVA_ST") VALUES )"
            R"((42, 'CAFE TORRADO', 'PC', true, 100, 10.125, 12.5, 11, 12, 13, 14, 15, 10.5, 60, 6, true, 18, )"
            R"('5.102', '102', 'REF42', '7891000000042', '7891000000999', 10, 5, 40, 50), )"
            R"((43, 'ACUCAR CRISTAL', 'KG', true, 50, 5, 0, 0, 0, 0, 0, 0, 5.5, 0, 10, false, 12, '5.405', )"
            R"('500', 'REF43', NULL, NULL, 0, 0, 0, 0), )"
            R"((44, 'CAFE SOLUVEL', 'UN', false, 0, 20, 25, 0, 0, 0, 0, 0, 21, 0, 0, false, 0, NULL, NULL, )"
            R"('REF44', NULL, NULL, 0, 0, 0, 0))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // No WHERE clause: the options go off for both companies and the price list, payment form
        // and discount are cleared for all customers, whatever the test before had set.
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMORC"; DELETE FROM "ORC"; DELETE FROM "ESTOQUE_PRODUTO"; DELETE FROM log_produto; )"
            R"(UPDATE "CADEMP" SET "OPCAO_ORCAMENTO_FISCAL" = false, "OPCAO_REVENDA_CONSUMO" = false, )"
            R"("OPCAO_PRECO_POR_FORMA_PAGTO" = false, "OPCAO_ORCAMENTO_CONSIGNADO" = false, )"
            R"("OPCAO_ICMS_NO_ORCAMENTO" = false, "OPCAO_CST_POR_CFOP" = false; )"
            R"(UPDATE "CADCLI" SET "SET_VALOR" = NULL, "CODFORMAPAGTO_CLI" = NULL, "DIA_VCTO_MES_SUB" = NULL, )"
            R"("DESC_CLI" = NULL)"));
        // Built after the reset, so whatever the module reads on opening finds the default
        // options.
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        // The quote holds plain pointers to the module's connection and queries, so it must be
        // gone before the module.
        orc.reset();
        modulo.reset();
    }
    // The work connection and the shared queries of the data module, as the program hands them to a quote.
    talvex::commerce::BaseOrcamento base() {
        auto& d = modulo->dados();
        return {d.ZConnectionDB.get(), d.ZQuery.get(), d.ZQEstoqueProduto.get()};
    }

    // The name is placed in the SQL as a column, so it must be written exactly as in the table.
    // Tests call it before opening the quote that should see the option.
    static void opcao(const char* nome, int codEmp = 1) {
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "%1" = true WHERE "CODEMP" = %2)")
                       .arg(QLatin1String(nome))
                       .arg(codEmp));
    }
    // The new quote is built before the old one is destroyed, and a reference returned by an
    // earlier call is then no longer valid.
    talvex::commerce::OrcamentoDados& abrir(int codEmpresa = 1) {
        orc = std::make_unique<talvex::commerce::OrcamentoDados>(
            base(), talvex::commerce::SessaoOrcamento{QStringLiteral("ANA"), codEmpresa, 0});
        return *orc;
    }
    // A new quote of the customer with seller 7, ready for items.
    talvex::commerce::OrcamentoDados& novo(int codCli, int codEmpresa = 1) {
        auto& o = abrir(codEmpresa);
        o.Incluir();
        cab("CODCLI").SetAsInteger(codCli);
        // A quote refuses products while it has no seller, so a test that skipped this could not
        // add items.
        cab("CODVEND").SetAsInteger(7);
        return o;
    }
    TField& cab(const char* nome) { return orc->ZTVendas().FieldByName(QString::fromLatin1(nome)); }
    TField& item(const char* nome) { return orc->ZTItemVenda().FieldByName(QString::fromLatin1(nome)); }
    // Adds the product with a quantity and posts it.
    void adicionar(int codProd, const QString& qtde = QString()) {
        // An ASSERT in a helper returns from the helper alone; the calling test goes on with its
        // next line.
        ASSERT_TRUE(
            orc->AdicionaProduto(QString::number(codProd), QStringLiteral("codigo"), TAddProduto::adProduto));
        // Without a quantity the item keeps the one it was given when added, which the price tests
        // expect to be 1.
        if (!qtde.isEmpty())
            orc->DefinirQuantidade(qtde);
        orc->PostarItem();
    }
    QVariant ler(const QString& sql) { return modulo->ler(sql); }

    // One pointer shared by the subclasses, filled and released around each suite.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<talvex::commerce::OrcamentoDados> orc;
    // Answers are queued before the call that asks. As a member it outlives TearDown, so it is
    // still in place while the quote and the module are destroyed.
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
