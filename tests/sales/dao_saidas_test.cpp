/*
 * Tests the sales DAO on a live database: merging sales, totals, gaps in numbering, lookups,
 * updates and the check before a CFE. Two views of the data matter: trabalho() is the module's
 * working connection with its open transaction, while ler() shows what is committed, so a test can
 * tell what the DAO wrote from what it committed. SetUp empties the tables and builds the module
 * and the DAO anew. Tests that leave changes pending roll them back before going on.
 */
#include "sales/dao_saidas.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "sales/dao_item_saidas.h"
#include "sales/model_saidas.h"
#include "sales/sales_exceptions.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QDate>
#include <gtest/gtest.h>

using talvex::sales::EValorNaoPermitido;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

class DaoSaidaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("dao-saidas")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        s_db->exec(QStringLiteral(
            R"(TRUNCATE "VENDAS", "ITEMVENDA", "CADCLI", "CADVEND", "CADCIDADE", "CADGRUPO")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        dao = std::make_unique<TModeloDAOSaida>(talvex::test::saidasDoModulo(*modulo));
    }
    void TearDown() override {
        // The DAO works on the module's queries, so it goes before them.
        dao.reset();
        modulo.reset();
    }

    // Reads outside the working transaction: a change made through trabalho() is seen here after
    // its commit, not before.
    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    // Rows of a dataset as "a|b" lines joined by commas.
    static QString linhas(TDataSet& ds, const QStringList& campos) {
        // Walks the dataset to its end. A null field prints as an empty text, so for one column a
        // single null row looks the same as no rows.
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const QString& c : campos)
                l << ds.FieldByName(c).AsString();
            r << l.join(u'|');
        }
        return r.join(u',');
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<TModeloDAOSaida> dao;
};

TEST_F(DaoSaidaTest, MergingCopiesTheFirstSaleWithEveryItemInOrderAndCommitsOnlyItself) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "NOME_EMPRESA", "DATA", "NUMCFOP", "DADOSADIC") VALUES )"
        R"((12, 5, 'LOJA UM', '2026-01-10', '5.102', 'antes'), (15, 6, 'LOJA UM', '2026-01-11', '5.405', NULL), )"
        R"((20, 7, 'LOJA DOIS', '2026-01-12', '6.102', NULL))"));
    // D has item number 1 but a higher key than E, number 2. The expected ABCED, with E before D,
    // shows that the key and not N_ITEM decides the order within a sale.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("ID_ITEMVENDA", "CODVENDA", "N_ITEM", "DESC_ITEM", "ITEMVEN_QTDE", )"
        R"("ITEMVEN_PRECO", "V_PROD", "SOMA_VALOR_ITEM", "PERCENTIPI", "V_DESC", "VALOR_FRETE", "NUMCFOP", )"
        R"("PERCENTICMS_SUBST", "IVA") VALUES )"
        R"((101, 12, 1, 'A', 2, 10, 20, true, 10, NULL, NULL, '5.102', NULL, NULL), )"
        R"((109, 20, 1, 'D', 1, 10, 10, true, NULL, NULL, NULL, '5.405', 18, 40), )"
        R"((102, 12, 2, 'B', 1, 5, 5, true, NULL, NULL, NULL, '5.102', NULL, NULL), )"
        R"((105, 15, 1, 'C', 3, 2.5, 7.5, true, NULL, 1, 2, '5.102', NULL, NULL), )"
        R"((106, 20, 2, 'E', 1, 100, 100, false, NULL, NULL, NULL, '5.102', NULL, NULL))"));
    // Stands for pending work of the caller. Agrupar has to commit the new sale without committing
    // this row, so the rollback below removes the row and leaves the sale.
    modulo->trabalho().ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'pendente'))"));

    const int novo = dao->Agrupar(QStringLiteral("12,15,20"));
    modulo->trabalho().Rollback();

    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADGRUPO")")).toInt(), 0);
    // Customer, company and CFOP come from sale 12, the first in the list. Both dates become
    // today's, and the note with the codes replaces the old 'antes'.
    EXPECT_EQ(
        ler(QStringLiteral(
                R"(select concat_ws('|', "CODCLI", "NOME_EMPRESA", "NUMCFOP", CAST("DATA" AS date) = current_date, )"
                R"(CAST("DATANF" AS date) = current_date, "DADOSADIC", "COD_SAIDA_NF_GRUPO", "ESTOQUE_NF_GRUPO") )"
                R"(from "VENDAS" where "CODVENDA" = %1)")
                .arg(novo))
            .toString(),
        QStringLiteral("5|LOJA UM|5.102|t|t|Referente aos códigos de Saída: 12,15,20|12,15,20|t"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("DESC_ITEM", '' order by "ID_ITEMVENDA") from "ITEMVENDA" )"
                           R"(where "CODVENDA" = %1)")
                .arg(novo))
            .toString(),
        QStringLiteral("ABCED")); // sale by sale, each in the order of its keys
    // 42.5 of counted items - 1 discount + 2 IPI + 2 freight + 2.52 ICMS-ST.
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select concat_ws('|', "SUBTOTAL", "DESCVALOR", "IPI", "VALORFRETE", )"
                      R"("VALORICMS_SUBST", "BASEICMS_SUBST", "TOTAL") from "VENDAS" where "CODVENDA" = %1)")
                      .arg(novo))
                  .toString(),
              QStringLiteral("42.5|1|2|2|2.52|14|48.02"));
    // The merged sales stay as they were.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" in (12, 15, 20))")).toInt(),
        5);
    EXPECT_EQ(ler(QStringLiteral(R"(select "DADOSADIC" from "VENDAS" where "CODVENDA" = 12)")).toString(),
              QStringLiteral("antes"));

    // A list that is not codes is refused before anything is written.
    EXPECT_THROW(dao->Agrupar(QStringLiteral("12,15) or (1=1")), EValorNaoPermitido);
    // Three source sales and the merged one; the refused call added none.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS")")).toInt(), 4);
}

TEST_F(DaoSaidaTest, TotalsCountOnlySummedItemsAndRoundHalvesToEven) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (3))"));
    // The third item is not summed; its 200 and its surcharge of 5 would show in the figures below
    // if it were. The others give 12.5 + 12.5 + 2 = 27.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "SOMA_VALOR_ITEM", "PERCENTPIS", )"
        R"("PERCENTICMS", "PERCENTREDICMS", "V_ACRESCIMO") VALUES (3, 1, 12.5, true, 1, 10, 50, 2), )"
        R"((3, 1, 12.5, true, 1, 10, NULL, NULL), (3, 4, 50, false, 1, 10, NULL, 5))"));
    dao->Somar(QStringLiteral("3"));
    // The subtotal carries the summed items' surcharges; the taxes stay on quantity x price.
    EXPECT_DOUBLE_EQ(modulo->dados().ZQuery->FieldByName(QStringLiteral("vTotal")).AsFloat(), 27);
    // The first item's base is halved by its reduction and a null reduction takes nothing off:
    // 6.25 + 12.5 = 18.75.
    EXPECT_DOUBLE_EQ(modulo->dados().ZQuery->FieldByName(QStringLiteral("vBaseICMS")).AsFloat(), 18.75);
    dao->AtualizarTotalizadores(QStringLiteral("3"));
    // Rounding comes after the sum. PIS is 0.125 twice, exactly 0.25, where rounding item by item
    // would give 0.24 or 0.26. ICMS is 0.625 + 1.25 = 1.875 and goes to 1.88, whose last digit is
    // even.
    EXPECT_EQ(
        modulo->trabalho()
            .ExecSQLScalar(QStringLiteral(R"(select concat_ws('|', "VALORPIS", "VALORICMS", "BASEICMS", )"
                                          R"("TOTAL") from "VENDAS")"))
            .toString(),
        QStringLiteral("0.25|1.88|18.75|27"));
    // Not committed: the caller's transaction holds it.
    EXPECT_EQ(ler(QStringLiteral(R"(select COALESCE("TOTAL", -1) from "VENDAS")")).toInt(), -1);
    modulo->trabalho().Rollback();
}

TEST_F(DaoSaidaTest, LostNumbersListEveryNumberOfEachGap) {
    const auto perdidos = [&](const char* numeros, const char* coluna) {
        // TRUNCATE needs the table to itself, so a transaction left open by the previous listing
        // has to end first.
        if (modulo->trabalho().InTransaction())
            modulo->trabalho().Rollback();
        s_db->exec(QStringLiteral(R"(TRUNCATE "VENDAS")"));
        // Each number goes into a sale of its own, so the list may repeat a number.
        int cod = 0;
        for (const QString& n : QString::fromLatin1(numeros).split(u','))
            s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "%1") VALUES (%2, %3))")
                           .arg(QLatin1String(coluna))
                           .arg(++cod)
                           .arg(n));
        dao->ConsultarNumeracaoPerdida(QString::fromLatin1(coluna));
        return linhas(*modulo->dados().ZQSaidas, {QStringLiteral("numeracao")});
    };
    // Between 2 and 5 lie 3 and 4, between 6 and 9 lie 7 and 8; both gaps are listed number by
    // number.
    EXPECT_EQ(perdidos("1,2,5,6,9", "NF"), QStringLiteral("3,4,7,8"));
    // Neither the order of insertion nor the repeated 6 may change the result.
    EXPECT_EQ(perdidos("9,6,5,1,2,6", "N_CFE"), QStringLiteral("3,4,7,8"));
    // Before the lowest number only the one just below it.
    EXPECT_EQ(perdidos("4,5,7", "NF"), QStringLiteral("3,6"));
    // The number just below the lowest would be 0, which does not count as lost.
    EXPECT_EQ(perdidos("1,2,3", "NF"), QString());
    // CODVENDA is a real column, but not one whose numbering may be asked for.
    EXPECT_THROW(dao->ConsultarNumeracaoPerdida(QStringLiteral("CODVENDA")), EValorNaoPermitido);
}

TEST_F(DaoSaidaTest, ReadsAndUpdatesNameOnlyKnownColumnsAndBindTheValues) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF") VALUES (3304557, 33))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "NOME_EMPRESA", "DATA", "CODCIDADE", "DESCVALOR", )"
        R"("N_PEDIDO", "IDLOTE_CCE", "N_CFE") VALUES (1, 5, 1, 'LOJA', '2026-02-01 10:00', 3304557, 2.5, 'PED-0041', )"
        R"(3, NULL), (2, 5, 2, 'LOJA', '2026-02-01 18:00', NULL, 1, '39', NULL, 77), )"
        R"((3, 6, 3, 'OUTRA', '2026-02-02', NULL, 4, 'abc', NULL, NULL))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD") VALUES (1, 8), (2, 9))"));

    // The last argument narrows the search to one company. Sale 2, the later of the two, comes
    // first.
    dao->Consultar(QStringLiteral("CODCLI"), QStringLiteral("5"), QStringLiteral("CODVENDA, NOME_EMPRESA"),
                   QStringLiteral("LOJA"));
    EXPECT_EQ(linhas(*modulo->dados().ZQSaidas, {QStringLiteral("CODVENDA")}), QStringLiteral("2,1"));
    // The quotes belong to the text looked for, so no company matches. An empty last argument
    // leaves out the company filter.
    dao->Consultar(QStringLiteral("NOME_EMPRESA"), QStringLiteral("LOJA' or ''='"), QStringLiteral("*"), {});
    EXPECT_TRUE(modulo->dados().ZQSaidas->IsEmpty());
    // A column name cannot be bound like a value, so it has to be a known column before it enters
    // the SQL.
    for (const char* coluna : {"CODCLI\" = 5 or \"CODCLI", "NAO_EXISTE", "CODCLI; DELETE FROM \"VENDAS\""})
        EXPECT_THROW(dao->Consultar(QString::fromUtf8(coluna), QStringLiteral("5"), QStringLiteral("*"), {}),
                     EValorNaoPermitido)
            << coluna;
    // The names in the list of columns to read are checked as well, so one expression among them
    // refuses the whole list.
    EXPECT_THROW(
        dao->Consultar(QStringLiteral("CODCLI"), QStringLiteral("5"), QStringLiteral("CODVENDA, 1/0"), {}),
        EValorNaoPermitido);

    // Both calls take the column name with its quotes. The first changes sale 1 alone, the second
    // both sales of customer 5.
    dao->Atualizar(QStringLiteral("\"CNF\""), QStringLiteral("12345678"), QStringLiteral("1"));
    dao->AtualizarPorIDCliente(QStringLiteral("\"CODCIDADE\""), QStringLiteral("3304557"),
                               QStringLiteral("5"));
    EXPECT_THROW(
        dao->Atualizar(QStringLiteral("\"CNF\" = 'x', \"TOTAL\""), QStringLiteral("0"), QStringLiteral("1")),
        EValorNaoPermitido);
    // concat_ws skips nulls, so sale 2 shows no gap for its missing CNF and sale 3 is reduced to
    // its code.
    EXPECT_EQ(
        modulo->trabalho()
            .ExecSQLScalar(QStringLiteral(
                R"(select string_agg(concat_ws('|', "CODVENDA", "CNF", "CODCIDADE"), ',' order by "CODVENDA") )"
                R"(from "VENDAS")"))
            .toString(),
        QStringLiteral("1|12345678|3304557,2|3304557,3"));
    // The lookups below work on the rows as inserted, with no city in sale 2.
    modulo->trabalho().Rollback();

    // The number comes from IDLOTE_CCE, and a null there reads as 0.
    EXPECT_EQ(dao->ObterSeqEvento(1), 3);
    EXPECT_EQ(dao->ObterSeqEvento(2), 0);
    // The state code is found through the city of the sale; a sale that does not exist gives 0.
    EXPECT_EQ(dao->ObterUF(QStringLiteral("1")), 33);
    EXPECT_EQ(dao->ObterUF(QStringLiteral("99")), 0);
    // Product 9 was last sold in sale 2 and product 8 in sale 1.
    EXPECT_FALSE(dao->ObterSeUltimaVenda(QStringLiteral("1"), QStringLiteral("9")));
    EXPECT_TRUE(dao->ObterSeUltimaVenda(QStringLiteral("1"), QStringLiteral("8")));
    // 2.5 of seller 1 at 10:00 and 1 of seller 2 at 18:00 make 3.5, so the time of day must not
    // matter.
    EXPECT_DOUBLE_EQ(dao->ConsultarTotalDescDiaVend(QStringLiteral("01/02/2026"), QStringLiteral("1,2")),
                     3.5);
    EXPECT_DOUBLE_EQ(dao->ConsultarTotalDescDiaVend(QStringLiteral("2026-02-01"), QStringLiteral("2")), 1);
    EXPECT_THROW(dao->ConsultarTotalDescDiaVend(QStringLiteral("01/02/2026"), QStringLiteral("1) or (1=1")),
                 EValorNaoPermitido);
    dao->ConsultarCFE(2);
    EXPECT_EQ(linhas(*modulo->dados().ZQUpdate, {QStringLiteral("N_CFE")}), QStringLiteral("77"));
    // Without an N_CFE the sale gives no row, not a row with a null.
    dao->ConsultarCFE(1);
    EXPECT_TRUE(modulo->dados().ZQUpdate->IsEmpty());

    // The digits count, not the text: PED-0041 is 41, more than 39, and abc has none to offer, so
    // the next number is 42.
    EXPECT_EQ(dao->GetNumeroPedido(), QStringLiteral("42"));
    s_db->exec(QStringLiteral(R"(UPDATE "VENDAS" SET "N_PEDIDO" = NULL)"));
    // With no order number to follow, numbering starts at 1.
    EXPECT_EQ(dao->GetNumeroPedido(), QStringLiteral("1"));
}

TEST_F(DaoSaidaTest, CfeCheckListsTheProblemsInOrderAndShowsThemOnce) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (4))"));
    // Item 11 has an empty CFOP and no unit. Item 12 is left out of the totals but is checked all
    // the same. Item 13 is complete and must not be named.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("ID_ITEMVENDA", "CODVENDA", "N_ITEM", "DESC_ITEM", "NUMCFOP", "SIT_TRIB", )"
        R"("NCM_ITEM", "UNIDADE", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "SOMA_VALOR_ITEM") VALUES )"
        R"((11, 4, 1, 'CANETA', '', '102', '96081000', NULL, 1, 1, true), )"
        R"((12, 4, 2, NULL, '5.102', '102', '96081000', 'UN', 1, 1, false), )"
        R"((13, 4, 3, 'LAPIS', '5.102', '102', '96091000', 'UN', 1, 1, true))"));
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    TModeloSaidas modelo(
        talvex::sales::ConsultasItemSaidas{modulo->dados().ZQItemVenda.get(), modulo->dados().ZQuery.get()});
    // Problems come item by item. Item 12 has no description, so its name stays blank in the first
    // two messages and the last one identifies it by its N_ITEM.
    const QString esperado =
        QStringLiteral("Cadastre o CFOP do item CANETA!\rCadastre a Unidade do item CANETA!\r"
                       "Cadastre o CFOP do item !\rCadastre o NCM do item !\r"
                       "Cadastre a Descrição do item n° 2!\r");
    // An empty text, a null and a lone blank must all count as missing; item 11 has the first, and
    // this adds the other two.
    s_db->exec(QStringLiteral(
        R"(UPDATE "ITEMVENDA" SET "NUMCFOP" = NULL, "NCM_ITEM" = ' ' WHERE "ID_ITEMVENDA" = 12)"));
    EXPECT_EQ(modelo.ValidarDadosCFE(QStringLiteral("4")), esperado);
    // All five problems go into a single warning, whose text is also the result.
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].type, mtWarning);
    EXPECT_EQ(dialogos->Messages().first(), esperado);

    // The company may waive the fiscal checks; unit and description are always checked.
    modelo.DispensaValidacaoCFE = true;
    // The earlier warning used up the first answer, so the second call needs one of its own.
    dialogos->Answer(mrOk);
    EXPECT_EQ(modelo.ValidarDadosCFE(QStringLiteral("4")),
              QStringLiteral("Cadastre a Unidade do item CANETA!\rCadastre a Descrição do item n° 2!\r"));
}

} // namespace
