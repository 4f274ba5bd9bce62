/*
 * Checks the item queries of a sale against a live database: totals, substitution tax, listings,
 * routes, weights and the check before a CFE. Rows go in through s_db, while the DAOs work on
 * queries owned by modulo and leave their results there for the test to walk. Totals take another
 * path: totais asks the DAO for SQL text and parameters and runs them on a query of its own. The
 * database is shared by the suite, so SetUp empties the main tables and builds a new module and
 * DAO, and a test that fills other tables empties those itself.
 */
#include "sales/dao_item_saidas.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "sales/dao_pequenos.h"
#include "sales/model_saidas.h"
#include "sales/sales_exceptions.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <gtest/gtest.h>

using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// Numbers without the scale of their column.
QString texto(const TField& f) {
    bool numero = false;
    const double v = f.AsString().toDouble(&numero);
    return numero ? QString::number(v) : f.AsString();
}

class DaoItemSaidasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("item-saidas")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        // The database outlives the single test, so the rows of the previous one go here and fixed
        // keys such as CODVENDA 1 can be used again.
        s_db->exec(QStringLiteral(R"(TRUNCATE "VENDAS", "ITEMVENDA", "CADPROD", rotas, "BONIFICACAO")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        // The DAO gets bare pointers to two queries that modulo owns. The item listings are read
        // from ZQItemVenda and the values of a single item from ZQuery.
        dao = std::make_unique<TModeloDAOItemSaidas>(talvex::sales::ConsultasItemSaidas{
            modulo->dados().ZQItemVenda.get(), modulo->dados().ZQuery.get()});
    }
    void TearDown() override {
        // The DAO goes first, as it still points to the module's queries.
        dao.reset();
        modulo.reset();
    }

    // Adds a counted item to a sale; colunas and valores must name the same fields in the same
    // order. The texts are pasted in one after another, so a percent sign followed by a digit in
    // colunas would be taken as the place of a later argument.
    void item(int venda, const QString& colunas, const QString& valores) {
        s_db->exec(QStringLiteral(
                       R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "SOMA_VALOR_ITEM", %1) VALUES (%2, true, %3))")
                       .arg(colunas)
                       .arg(venda)
                       .arg(valores));
    }
    // The sale's totals, or its per-item rows, as "column=value" texts.
    QString totais(const QString& venda, const QStringList& colunas, bool porItem = false,
                   const QString& aliquota = QStringLiteral("0"), bool inserindo = false) {
        // The SQL and its parameters must be asked for with the same arguments, or a name in one
        // would be missing in the other. The query is a local one, so the datasets of the module
        // keep their rows. A sale code that is refused throws before the query opens.
        TDBQuery q(&modulo->trabalho());
        q.SQL.SetText(dao->GetCalculatedSQL(venda, {}, aliquota, porItem ? 3 : 0, porItem, inserindo));
        const QVariantMap p = dao->CalculatedParams(venda, {}, aliquota, inserindo);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const QString& c : colunas)
                l << c + u'=' + texto(q.FieldByName(c));
            linhas << l.join(u' ');
        }
        return linhas.join(QStringLiteral(", "));
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<TModeloDAOItemSaidas> dao;
};

TEST_F(DaoItemSaidasTest, TotalsRoundTheWayTheDatabaseDoes) {
    // Sales 1 and 2 have null expenses, which must count as zero and not turn the whole total into
    // a null.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DESPESASACES") VALUES (1, NULL), (2, NULL), )"
                       R"((3, 10), (4, 10))"));
    // In decimal 3 x 1.005 is exactly 3.015 and rounds to 3.02; in binary floating point it falls
    // just below and would give 3.01.
    item(1, QStringLiteral(R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD")"), QStringLiteral("3, 1.005, 3.02"));
    // Interstate consumption without a margin: the tax is the gap between the two rates, 100 x (18
    // - 12) % = 6, on a base of 100.
    item(2,
         QStringLiteral(
             R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", "NUMCFOP", "TIPO_VENDA", "PERCENTICMS_SUBST")"),
         QStringLiteral("1, 100, 100, '6.102', 'CONSUMO', 18"));
    // Items of 60 and 40 share the expenses of 10 by value, 6 and 4. The bases become 66 and 44,
    // and 10 % of them 6.6 and 4.4.
    item(3, QStringLiteral(R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", "PERCENTICMS")"),
         QStringLiteral("1, 60, 60, 10"));
    item(3, QStringLiteral(R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", "PERCENTICMS")"),
         QStringLiteral("1, 40, 40, 10"));
    // A sale whose counted items are all worth nothing shares its expenses with nobody.
    item(4, QStringLiteral(R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", "PERCENTICMS")"),
         QStringLiteral("0, 5, 0, 10"));

    EXPECT_EQ(totais(QStringLiteral("1"), {QStringLiteral("vTotal")}), QStringLiteral("vTotal=3.02"));
    EXPECT_EQ(totais(QStringLiteral("2"), {QStringLiteral("vICMS_ST"), QStringLiteral("vBaseICMS_ST")}, false,
                     QStringLiteral("12")),
              QStringLiteral("vICMS_ST=6 vBaseICMS_ST=100"));
    EXPECT_EQ(totais(QStringLiteral("3"), {QStringLiteral("vBaseICMS"), QStringLiteral("vICMS")}, true),
              QStringLiteral("vBaseICMS=66 vICMS=6.6, vBaseICMS=44 vICMS=4.4"));
    EXPECT_EQ(totais(QStringLiteral("4"), {QStringLiteral("vBaseICMS"), QStringLiteral("vTotal")}),
              QStringLiteral("vBaseICMS=0 vTotal=0"));
    // While the sale is being inserted its expenses come from the screen.
    s_db->exec(QStringLiteral(R"(DELETE FROM "VENDAS" WHERE "CODVENDA" = 3)"));
    // The items of sale 3 are still there, only its row in VENDAS is gone. With inserindo true the
    // 10 is taken from this field, so the base is 60 + 40 + 10 = 110.
    dao->DespesasAcessoriasSaida = QStringLiteral("10");
    EXPECT_EQ(totais(QStringLiteral("3"), {QStringLiteral("vBaseICMS")}, false, QStringLiteral("0"), true),
              QStringLiteral("vBaseICMS=110"));
    // The totals of a sale without items are nulls.
    EXPECT_EQ(totais(QStringLiteral("99"), {QStringLiteral("vTotal")}), QStringLiteral("vTotal="));
    EXPECT_THROW(totais(QStringLiteral("1; --"), {QStringLiteral("vTotal")}),
                 talvex::sales::EValorNaoPermitido);
}

TEST_F(DaoItemSaidasTest, StRulesByPmpfClassAndKind) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (1))"));
    const QString colunas =
        QStringLiteral(R"("N_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", "NUMCFOP", )"
                       R"("TIPO_VENDA", "PERCENTICMS_SUBST", "IVA", "IVADESC", "ITEM_FATOR_PMPF")");
    // With a PMPF factor the base is 4.5 x 2 = 9 and the tax 18 % of it, 1.62; price, margin and
    // the 12 % passed in play no part.
    item(1, colunas, QStringLiteral("1, 2, 50, 100, '5.405', 'Venda', 18, 40, 0, 4.5"));  // PMPF 4.5 x 2
    // 100 plus the margin of 40 % is a base of 140, and 18 % of it is 25.2. The IVADESC of 2
    // brings that down to 23.2; the 12 % passed in is not deducted.
    item(1, colunas, QStringLiteral("2, 1, 100, 100, '1.403', 'Venda', 18, 40, 2, 0"));   // within the state
    // The same 25.2, less 12 for the rate passed in, gives 13.2.
    item(1, colunas, QStringLiteral("3, 1, 100, 100, '6.403', 'REVENDA', 18, 40, 0, 0")); // interstate resale
    // A null IVA must leave the base at 100 and not make it null, so the tax is 18.
    item(1, colunas, QStringLiteral("4, 1, 100, 100, '5.910', 'DOAÇÃO', 18, NULL, 0, 0")); // no margin: 1
    // It has the CFOP of item 3 but another kind, and the pair matches no rule: the result is
    // zeros, not nulls, although rate and margin are filled in.
    item(1, colunas, QStringLiteral("5, 1, 100, 100, '6.403', 'Troca', 18, 40, 0, 0"));    // no rule
    EXPECT_EQ(
        totais(QStringLiteral("1"),
               {QStringLiteral("N_ITEM"), QStringLiteral("vICMS_ST"), QStringLiteral("vBaseICMS_ST")}, true,
               QStringLiteral("12")),
        QStringLiteral("N_ITEM=1 vICMS_ST=1.62 vBaseICMS_ST=9, N_ITEM=2 vICMS_ST=23.2 vBaseICMS_ST=140, "
                       "N_ITEM=3 vICMS_ST=13.2 vBaseICMS_ST=140, N_ITEM=4 vICMS_ST=18 vBaseICMS_ST=100, "
                       "N_ITEM=5 vICMS_ST=0 vBaseICMS_ST=0"));
}

TEST_F(DaoItemSaidasTest, ItemListingKeepsUncountedItemsOnlyInKeyOrder) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (1))"));
    // Key, item number and description each give a different order, so a wrong sort shows up. C is
    // the uncounted item.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("ID_ITEMVENDA", "CODVENDA", "N_ITEM", "DESC_ITEM", )"
                       R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "SOMA_VALOR_ITEM") VALUES (900, 1, 2, 'B', 1, 1, )"
                       R"(true), (901, 1, 1, 'C', 1, 1, false), (902, 1, 3, 'A', 1, 1, true))"));
    TDBQuery& itens = *modulo->dados().ZQItemVenda;
    // Each call refills ZQItemVenda, so the text is built before the next listing replaces the
    // rows.
    const auto lista = [&](const char* ordem) {
        dao->ConsultarIDSaida(QStringLiteral("1"), QString::fromLatin1(ordem), QStringLiteral("0"));
        QString r;
        for (itens.First(); !itens.Eof(); itens.Next())
            r += itens.FieldByName(QStringLiteral("DESC_ITEM")).AsString();
        return r;
    };
    // The text "0" stands for no column: the rows come by key and C is kept. A column name drops C
    // and sorts the rest, so numbers 2 and 3 give BA.
    EXPECT_EQ(lista("0"), QStringLiteral("BCA"));
    EXPECT_EQ(lista("N_ITEM"), QStringLiteral("BA"));
    EXPECT_EQ(lista("DESC_ITEM"), QStringLiteral("AB"));
}

TEST_F(DaoItemSaidasTest, RoutesLeaveOutCancelledInvoices) {
    s_db->exec(QStringLiteral("INSERT INTO rotas (id_rota) VALUES (3)"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "PESO_LIQUIDO", "PORCENTCOMISSAO") )"
                       R"(VALUES (1, 'ARROZ', 5, 10))"));
    // Sales 2 and 3, with status 101 and 155, must be left out. Sale 4 has no status and must
    // stay, which a plain "not equal" on a null column would not achieve.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "ID_ROTA", "DATA_ENTREGA", "STATUS_COD_ENV", "SUBTOTAL", "DESCVALOR", )"
        R"("CODVEND", "TOTAL") VALUES (1, 3, '2026-05-04', '100', 40, 4, 9, 36), (2, 3, '2026-05-04', '101', 10, 0, 9, )"
        R"(10), (3, 3, '2026-05-05', '155', 10, 0, 9, 10), (4, 3, '2026-05-05', NULL, 10, 0, 9, 10))"));
    // Sale 1 gets four units at 10 and the others one, to agree with the subtotals above.
    for (int v : {1, 2, 3, 4})
        item(v, QStringLiteral(R"("CODPROD", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "NUMCFOP")"),
             v == 1 ? QStringLiteral("1, 'Venda', 4, 10, '5.102'")
                    : QStringLiteral("1, 'Venda', 1, 10, '5.102'"));
    TDBQuery& q = *modulo->dados().ZQItemVenda;
    const auto campos = [&](const QStringList& nomes) {
        QStringList l;
        for (const QString& n : nomes)
            l << texto(q.FieldByName(n));
        return l.join(u'|');
    };
    // Dates are understood day first, as here, and year first, as below. An empty seller sets no
    // filter. The quantity is 4 + 1 = 5 and the weight 5 x 5 = 25.
    dao->ConsultarPorRota(QStringLiteral("3"), QString(), QStringLiteral("01/05/2026"),
                          QStringLiteral("31/05/2026"), TModeloDAOItemSaidas::TTipoConsulta::tcTrailer);
    // Sales 1 and 4: 50 of goods, 4 of discount on sale 1; commission 10 % of the value less the discount
    // share.
    EXPECT_EQ(campos({QStringLiteral("qtdeTotal"), QStringLiteral("PESO_LIQUIDO"),
                      QStringLiteral("valorTotal"), QStringLiteral("vTotal"), QStringLiteral("vComissao")}),
              QStringLiteral("5|25|50|46|1"));
    // This overload takes a single day. Of the two sales of 5 May number 3 is cancelled, so sale 4
    // remains, with 10 of goods and 10 % of that as commission.
    dao->ConsultarPorRota(QStringLiteral("3"), QString(), QStringLiteral("2026-05-05"),
                          TModeloDAOItemSaidas::TTipoConsulta::tcDetalhe);
    EXPECT_EQ(
        campos({QStringLiteral("DESCRICAO"), QStringLiteral("valorTotal"), QStringLiteral("vComissao")}),
        QStringLiteral("ARROZ|10|1"));
    dao->ConsultarPorRota(QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("2026-05-01"),
                          QStringLiteral("2026-05-31"));
    EXPECT_EQ(q.RecordCount(), 2); // one row per delivery date
}

TEST_F(DaoItemSaidasTest, BonusRangeIncludesItsBounds) {
    // 2.5 is the top of the first range and 5 the top of the second, so the upper comparison has
    // to include the bound.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "BONIFICACAO" ("INDICE_MIN", "INDICE_MAX", "P_DESCONTO") VALUES )"
                       R"((0, 2.5, 1), (2.51, 5, 3))"));
    TModeloDAOBonificacao bonificacao(*modulo->dados().ZQBonificacao);
    // The text carries a decimal comma and must be read as 2.5.
    EXPECT_DOUBLE_EQ(bonificacao.Consultar(QStringLiteral("2,5")), 1);
    EXPECT_DOUBLE_EQ(bonificacao.Consultar(QStringLiteral("5")), 3);
    // A value above the last range gives a discount of 0, not an error.
    EXPECT_DOUBLE_EQ(bonificacao.Consultar(QStringLiteral("7")), 0);
}

} // namespace

namespace {

TEST_F(DaoItemSaidasTest, CashSummaryPropertyAndSalesOfARoute) {
    // SetUp leaves these tables alone, so they are emptied here before fixed keys go in.
    s_db->exec(QStringLiteral(R"(TRUNCATE "DESPCAIXA", "CADIMOVEL", "CADCIDADE", "CADCLI")"));
    // The 75 needs both 50 and 25, and the 25 was entered at 23:59:59, so the final date has to
    // cover its whole day. The 1000 of the next day and the 7 of N_CAIXA 2 would spoil the sum if
    // a filter failed.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "DESPCAIXA" ("N_CAIXA", "CODMOV", "DATA", "DC", "TIPOPAGTO", "VALOR") VALUES )"
        R"((1, 8, '2026-07-01 09:00', 'C', 'DINHEIRO', 50), (1, 8, '2026-07-01 23:59:59', 'C', 'DINHEIRO', 25), )"
        R"((1, 8, '2026-07-01 10:00', 'D', 'CHEQUE', 10), (1, 8, '2026-07-02 10:00', 'C', 'DINHEIRO', 1000), )"
        R"((2, 8, '2026-07-01 10:00', 'C', 'DINHEIRO', 7))"));
    TModeloDAODespCaixa caixa(*modulo->dados().ZQDespCaixa);
    caixa.Consultar(QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("01/07/2026"),
                    QStringLiteral("01/07/2026"));
    TDBQuery& q = *modulo->dados().ZQDespCaixa;
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(q.FieldByName(QStringLiteral("DC")).AsString(),
                           q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString(),
                           texto(q.FieldByName(QStringLiteral("vTotalDinheiro"))),
                           texto(q.FieldByName(QStringLiteral("vTotalCheque"))));
    // The total of the other kind of payment is null and prints as nothing, hence the blank after
    // 75 and the two blanks before 10.
    EXPECT_EQ(linhas.join(u','), QStringLiteral("C DINHEIRO 75 ,D CHEQUE  10"));

    s_db->exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES )"
                              R"((4106902, 'Curitiba', 'PR'))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADIMOVEL" ("CODIMOVEL", "CODCIDADE", "DESCRICAO") VALUES )"
                              R"((5, 4106902, 'OBRA CENTRO'))"));
    // UF is reached through the CODCIDADE of the property, in CADCIDADE.
    TModeloDAOImovel imovel(*modulo->dados().ZQImovel);
    imovel.Consultar(QStringLiteral("5"));
    EXPECT_EQ(modulo->dados().ZQImovel->FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("PR"));

    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES (1, 'SOL', 'SOL LTDA'))"));
    // Sale 4 is deleted and sale 5 is on route 4, so neither may appear. Sale 3 differs from sale
    // 2 in its seller alone, which tests the seller list.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "ID_ROTA", "DATA_ENTREGA", "DELETADO") VALUES )"
        R"((1, 1, 1, 3, '2026-07-01', false), (2, 1, 2, 3, '2026-07-02', false), (3, 1, 3, 3, '2026-07-02', false), )"
        R"((4, 1, 1, 3, '2026-07-02', true), (5, 1, 1, 4, '2026-07-02', false))"));
    TModeloDAOSaida saidas(talvex::test::saidasDoModulo(*modulo));
    const auto codigos = [&] {
        QStringList r;
        TDBQuery& s = *modulo->dados().ZQSaidas;
        for (s.First(); !s.Eof(); s.Next())
            r << s.FieldByName(QStringLiteral("CODVENDA")).AsString();
        return r.join(u',');
    };
    saidas.ConsultarPorRota(QStringLiteral("3"), QStringLiteral("01/07/2026"), QStringLiteral("02/07/2026"),
                            QStringLiteral("1,2"));
    EXPECT_EQ(codigos(), QStringLiteral("1,2"));
    // With one day and no sellers, sale 1 drops out by its date and sale 3 comes in.
    saidas.ConsultarPorRota(QStringLiteral("3"), QStringLiteral("2026-07-02"));
    EXPECT_EQ(codigos(), QStringLiteral("2,3"));
}

} // namespace

namespace {

TEST_F(DaoItemSaidasTest, WeightUnitsAndPerItemValues) {
    // Sale and product carry a CFOP of their own; the item's counts.
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "NUMCFOP") VALUES (1, '5.405'))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "UNIDADE", "PESO_LIQUIDO", "NUMCFOP") VALUES )"
                       R"((1, 'KG', 1.5, '5.405'), (2, 'UN', 0.2, '6.101'))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("ID_ITEMVENDA", "CODVENDA", "CODPROD", "ITEMVEN_QTDE", )"
        R"("ITEMVEN_PRECO", "NUMCFOP", "TIPO_VENDA", "PERCENTICMS_SUBST", "IVA", "PERCENTIPI") )"
        R"(VALUES (501, 1, 1, 2, 50, '6.101', 'CONSUMO', 18, 40, 10), (502, 1, 2, 5, 1, '5.102', )"
        R"('Venda', NULL, NULL, NULL), (503, 1, 1, 1, 10, '5.102', 'Venda', NULL, NULL, NULL))"));
    TDBQuery& itens = *modulo->dados().ZQItemVenda;
    // Weight is quantity times net weight whatever the unit: 2 x 1.5 + 5 x 0.2 + 1 x 1.5 = 5.5.
    // Items sold by KG are not simply taken at their quantity.
    dao->SomarPeso(1);
    EXPECT_DOUBLE_EQ(itens.FieldByName(QStringLiteral("pesoLiq")).AsFloat(), 5.5);
    dao->SomarQtdePorUnidade(1);
    // Items 501 and 503 share the unit KG, 2 + 1 = 3.
    QStringList unidades;
    for (itens.First(); !itens.Eof(); itens.Next())
        unidades << itens.FieldByName(QStringLiteral("UNIDADE")).AsString() + u'=' +
                        texto(itens.FieldByName(QStringLiteral("qtde")));
    EXPECT_EQ(unidades.join(u','), QStringLiteral("KG=3,UN=5"));

    // The CFOP and kind of the listing's current row pick the rule: interstate consumption, IPI as the CFOP
    // ends in "101".
    dao->ConsultarIDSaida(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    // The listing must stand on the item whose key is passed next, because the rule is chosen from
    // this row and not from the key.
    itens.First();
    dao->CalcularValoresPorItem(501, 12);
    TDBQuery& valores = *modulo->dados().ZQuery;
    // Reads ZQuery when called, so it serves both calculations below.
    const auto v = [&](const char* c) { return valores.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    // The own tax of 12 leaves 88, and dividing by 1 - 0.18 puts the new tax inside its own base:
    // about 107.32. Of that 18 % is 19.32, and less 12 it is 7.32. The quotient has no finite
    // decimal form, hence the tolerance.
    EXPECT_NEAR(v("vBaseICMS_ST"), (100 - 12) / 0.82, 1e-9);
    EXPECT_NEAR(v("vICMS_ST"), (100 - 12) / 0.82 * 0.18 - 12, 1e-9);
    EXPECT_DOUBLE_EQ(v("vIPI"), 10);
    // The results went to ZQuery, so the listing kept its place and moves on to item 502.
    itens.Next();
    dao->CalcularValoresPorItem(502, 12);
    // CFOP 5.102 does not end in 101, so the result has no vIPI column at all, rather than one
    // holding zero.
    EXPECT_EQ(valores.FindField(QStringLiteral("vIPI")), nullptr);
    EXPECT_DOUBLE_EQ(v("vTotal"), 5);
}

TEST_F(DaoItemSaidasTest, LodgingEditionChecksTheRoomConsumptions) {
    s_db->exec(QStringLiteral(R"(TRUNCATE "CONSUMO_AP")"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "NCM", "NUMCFOP", "ST", "UNIDADE") )"
                       R"(VALUES (1, 'AGUA', '22011000', '5.102', '102', NULL), (2, 'SUCO', NULL, '5.102', )"
                       R"('102', 'UN'))"));
    // Reception 9 also took AGUA but is not asked for, so AGUA must be named once.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CONSUMO_AP" ("ID_CONSUMO_AP", "CODRECEPCAO", "CODPROD", "QTDE", )"
                       R"("VLRUNITARIO") VALUES (1, 7, 1, 2, 3), (2, 8, 2, 1, 6), (3, 9, 1, 1, 3))"));
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    TModeloSaidas modelo(
        talvex::sales::ConsultasItemSaidas{modulo->dados().ZQItemVenda.get(), modulo->dados().ZQuery.get()});
    // This edition changes the source: codes 7 and 8 are matched with CODRECEPCAO in CONSUMO_AP
    // and the product data comes from CADPROD. ITEMVENDA is empty here, so a check on sale items
    // would find nothing.
    modelo.Edicao = QStringLiteral("Gorvini");
    EXPECT_EQ(modelo.ValidarDadosCFE(QStringLiteral("7,8")),
              QStringLiteral("Cadastre a Unidade do item AGUA!\rCadastre o NCM do item SUCO!\r"));
    EXPECT_THROW(modelo.ValidarDadosCFE(QStringLiteral("7) or (1=1")), talvex::sales::EValorNaoPermitido);
}

} // namespace
