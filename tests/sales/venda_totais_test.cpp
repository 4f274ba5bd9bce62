/*
 * Checks the money arithmetic of a sale from the exact decimal type up to the totals stored in the
 * sale's row. The first tests need no database: they feed small value structures to free functions
 * and compare the results. The later ones share one database per suite, with the sale tables
 * emptied before each test, and run two paths against each other: an item computed in memory from
 * an open data set, and the same item as read back through SQL. The header sum is then checked
 * against the items added up one by one. Expected amounts are written as text, so no expected
 * value passes through binary floating point.
 */
#include "sales/venda_totais.h"

#include "platform/base/convert_error.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "sales/dao_item_saidas.h"
#include "sales/frm_venda_impostos.h"
#include "tests/registers/dm_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace talvex::sales;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// Parses plain decimal text with a point. Text that is not a number throws EConvertError, so a
// mistyped expectation stops its test instead of counting as zero.
Decimal D(const char* t) {
    return Decimal::fromString(QString::fromLatin1(t));
}
// Goes through Decimal, so a Currency expectation is built from its digits and not from a double.
Currency C(const char* t) {
    return D(t).toCurrency();
}
// Comparing the text makes a failure print a readable amount. Trailing zeros are dropped: ten is
// "10", not "10.00", and the expectations below are written that way.
QString S(Currency c) {
    return Decimal(c).toString();
}

TEST(DecimalTest, ExactArithmeticAndDatabaseRounding) {
    // With doubles this sum is 0.30000000000000004 and the comparison fails.
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // Multiplying and dividing keep the third decimal; rounding to cents happens only where
    // arredondado is called.
    EXPECT_EQ(D("1.00") * D("13.5") / 100, D("0.135"));
    // A stored floating-point rate is the decimal it was typed as.
    EXPECT_EQ(Decimal::fromDouble(33.33), D("33.33"));
    // The double handed over is slightly above 0.3, and the conversion has to drop that tail.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), D("0.3"));
    // A null variant, such as an empty column, reads as zero, while empty text is refused further
    // down.
    EXPECT_EQ(Decimal::fromVariant(QVariant()), Decimal());
    // Equality is by value: the two trailing zeros make no difference.
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("3.01500"))), D("3.015"));
    // A value and its text at two places. 0.144999 has to reach 0.14 in one step: rounding it to
    // 0.145 first would end in 0.15. 2.675 lies just under the half as a double, so rounding a
    // double would give 2.67.
    struct Caso {
        const char* valor;
        const char* duasCasas;
    };
    // Halves away from zero, as the database's ROUND on a numeric, never ties to even.
    for (const Caso& c : {Caso{"0.125", "0.13"}, Caso{"-0.125", "-0.13"}, Caso{"2.675", "2.68"},
                          Caso{"0.145", "0.15"}, Caso{"0.144999", "0.14"}, Caso{"3.015", "3.02"}})
        EXPECT_EQ(S(D(c.valor).arredondado()), QString::fromLatin1(c.duasCasas)) << c.valor;
    // A third has no finite decimal form, so the product may miss 1 by its last digit; it is
    // compared after rounding to cents.
    EXPECT_EQ((Decimal(1) / 3 * 3).arredondado(), C("1"));
    EXPECT_EQ(D("-12.5").toString(), QStringLiteral("-12.5"));
    // Empty text, letters, a second point, trailing letters and exponent notation are refused
    // whole; a leading part that reads as a number, as in "12a", is not taken.
    for (const char* ruim : {"", "abc", "1.2.3", "12a", "1e99"})
        EXPECT_THROW(D(ruim), EConvertError) << ruim;
    // Decimal() is zero, so this is a division by zero, reported with the same exception type as
    // bad text.
    EXPECT_THROW(Decimal(1) / Decimal(), EConvertError);
    // The product would need 40 digits. Running out of room has to surface as an exception, not as
    // a wrapped or shortened number.
    EXPECT_THROW(D("99999999999999999999") * D("99999999999999999999"), EConvertError);
}

TEST(VendaTotaisTest, InterstateRatesAndReturnCfops) {
    // A state's number and the rate in percent that is due for a sale to it.
    struct Caso {
        int uf;
        int aliquota;
    };
    // The rate does not follow from the first digit: 32 gives 7 while 31, 33 and 35 give 12.
    // Numbers that are not in use, here 18, 30 and 0, give 0 instead of an error.
    for (const Caso& c :
         {Caso{35, 12}, Caso{21, 7}, Caso{11, 7}, Caso{17, 7}, Caso{29, 7}, Caso{32, 7}, Caso{53, 7},
          Caso{31, 12}, Caso{33, 12}, Caso{41, 12}, Caso{43, 12}, Caso{18, 0}, Caso{30, 0}, Caso{0, 0}})
        EXPECT_EQ(ObterAliquotaInterEstadual(c.uf), c.aliquota) << c.uf;
    // In these pairs a sale code starting with 5 comes back starting with 1, and one starting with
    // 6 comes back with 2. The ending changes too: 401 becomes 410, 101 becomes 201 and 102
    // becomes 202.
    EXPECT_EQ(CfopDevolucao(QStringLiteral("5.401"), QStringLiteral("SP")), QStringLiteral("1.410"));
    EXPECT_EQ(CfopDevolucao(QStringLiteral("6.401"), QStringLiteral("MG")), QStringLiteral("2.410"));
    // The state is compared without regard to case.
    EXPECT_EQ(CfopDevolucao(QStringLiteral("5.101"), QStringLiteral("sp")), QStringLiteral("1.201"));
    EXPECT_EQ(CfopDevolucao(QStringLiteral("6.102"), QStringLiteral("RJ")), QStringLiteral("2.202"));
    // A code that has no counterpart is returned as it came, with its leading 5.
    EXPECT_EQ(CfopDevolucao(QStringLiteral("5.405"), QStringLiteral("SP")), QStringLiteral("5.405"));
}

// Header totals: the discount, freight, insurance and expenses, whatever box was entered or left last.
TEST(VendaTotaisTest, TotalIsTheSumOfItsPartsAndThePercentKeepsTaxes) {
    // One header computation: what goes in, then the three results expected. Amounts are text, so
    // that each is converted exactly.
    struct Caso {
        const char* nome;
        const char* subtotal;
        const char* ipi;
        const char* st;
        const char* frete;
        const char* itensFrete;
        const char* seguro;
        const char* despesas;
        const char* desconto; // percent
        const char* descValor;
        // Says which of the two discount boxes leads. The other one is derived, so whatever it
        // held before must not influence the result.
        OrigemDesconto origem;
        // Discounts already given on the items. They add to the discount amount but leave the
        // header's percentage alone.
        const char* itensDesc;
        const char* descValorEsperado;
        const char* descontoEsperado;
        const char* total;
    };
    // P takes the percentage of goods plus freight: 10% of 100 + 20 is 12, and 100 - 12 + 20 is
    // 108. V derives the percentage from the goods alone: 15 of 200 is 7.5, with or without the 30
    // of freight.
    const OrigemDesconto P = OrigemDesconto::Percentual, V = OrigemDesconto::Valor;
    // IPI, ST, insurance and expenses are added undiscounted. Freight on the items replaces the
    // header's: 50 + 9 is 59, and the 7 is dropped. 10% of 100.05 is 10.005, rounded to 10.01
    // before it is subtracted, which leaves 90.04. Without items the percentage is 0 instead of a
    // division by zero, and the total may go negative: 20 - 50 is -30.
    const Caso casos[] = {
        {"10% with freight", "100", "0", "0", "20", "0", "0", "0", "10", "0", P, "0", "12", "10", "108"},
        {"10% keeps IPI", "100", "10", "0", "20", "0", "0", "0", "10", "0", P, "0", "12", "10", "118"},
        {"10% keeps ST, insurance, expenses", "100", "0", "5.5", "20", "0", "3", "2", "10", "0", P, "0", "12",
         "10", "118.5"},
        {"value leads", "200", "0", "0", "0", "0", "0", "0", "0", "15", V, "0", "15", "7.5", "185"},
        {"value with freight", "200", "0", "0", "30", "0", "0", "0", "99", "15", V, "0", "15", "7.5", "215"},
        {"items' own discounts", "50", "0", "0", "0", "0", "0", "0", "0", "0", P, "4.5", "4.5", "0", "45.5"},
        {"items' own freight wins", "50", "0", "0", "7", "9", "0", "0", "0", "0", P, "0", "0", "0", "59"},
        {"percent of a half cent", "100.05", "0", "0", "0", "0", "0", "0", "10", "0", P, "0", "10.01", "10",
         "90.04"},
        {"no items", "0", "0", "0", "20", "0", "0", "0", "0", "50", V, "0", "50", "0", "-30"},
    };
    for (const Caso& c : casos) {
        // The taxes and bases that the table does not name keep their defaults and take no part in
        // the total.
        SomaItens itens;
        itens.vTotal = C(c.subtotal);
        itens.vIPI = C(c.ipi);
        itens.vICMS_ST = C(c.st);
        itens.vFrete = C(c.itensFrete);
        itens.vDesc = C(c.itensDesc);
        EntradaTotais e;
        e.VALORFRETE = C(c.frete);
        e.VALORSEGURO = C(c.seguro);
        e.DESPESASACES = C(c.despesas);
        e.DESCONTO = D(c.desconto);
        e.DESCVALOR = C(c.descValor);
        e.origem = c.origem;
        const TotaisVenda t = CalcularTotais(itens, e);
        // The case name goes with each failure, since the loop reports one source line for the
        // whole table.
        EXPECT_EQ(S(t.DESCVALOR), QString::fromLatin1(c.descValorEsperado)) << c.nome;
        EXPECT_EQ(t.DESCONTO.toString(), QString::fromLatin1(c.descontoEsperado)) << c.nome;
        EXPECT_EQ(S(t.TOTAL), QString::fromLatin1(c.total)) << c.nome;
    }
    // The ST and ICMS bases go with positive values only.
    SomaItens semSt;
    // Only the two bases are filled in; the ST and ICMS amounts stay at their defaults. So the 140
    // and the 100 must not reach the header.
    semSt.vBaseICMS_ST = C("140");
    semSt.vBaseICMS = C("100");
    const TotaisVenda t = CalcularTotais(semSt, {});
    EXPECT_EQ(t.BASEICMS_SUBST, Currency());
    EXPECT_EQ(t.BASEICMS, Currency());
}

TEST(VendaTotaisTest, ChangeOnlyAboveTheTotal) {
    // 60 handed over for 50 gives 10 back. An exact payment gives no value at all, which a caller
    // can tell from a change of zero.
    EXPECT_EQ(ValorTrocoCalc(C("60"), C("50")), std::optional<Currency>(C("10")));
    EXPECT_EQ(ValorTrocoCalc(C("50"), C("50")), std::nullopt);
    // An amount was entered but does not exceed the total, so it is refused; paying exactly 50
    // counts as that too.
    EXPECT_TRUE(TrocoRecusado(C("50"), C("50")));
    EXPECT_TRUE(TrocoRecusado(C("0.01"), C("50")));
    // Zero means that nothing was entered, and that is not refused.
    EXPECT_FALSE(TrocoRecusado(C("0"), C("50")));
    EXPECT_FALSE(TrocoRecusado(C("60"), C("50")));
    // Zero is above a total of -5, yet there is no change: the amount handed over has to be
    // positive as well.
    EXPECT_EQ(ValorTrocoCalc(C("0"), C("-5")), std::nullopt);
}

TEST(VendaTotaisTest, PriceBasisAndSurcharge) {
    // The basis selects the first or the second price, and the chosen one is rounded to cents:
    // 10.004 becomes 10.
    EXPECT_EQ(PrecoPorBase(D("10.004"), D("12.5"), BasePreco::ValorVista, false, std::nullopt), D("10"));
    EXPECT_EQ(PrecoPorBase(D("10.004"), D("12.5"), BasePreco::ValorPrazo, false, std::nullopt), D("12.5"));
    // The surcharge raises the rounded price and is not rounded itself.
    EXPECT_EQ(PrecoPorBase(D("10.004"), D("12.5"), BasePreco::ValorPrazo, false, D("5")), D("13.125"));
    // The flag turns the sign: 10.005 rounds to 10.01 and comes out as -10.01. A surcharge of 0
    // leaves the price as no surcharge would.
    EXPECT_EQ(PrecoPorBase(D("10.005"), D("12.5"), BasePreco::ValorVista, true, D("0")), D("-10.01"));
    // Only the full stored text names a basis. Part of it gives no value, so the caller has to
    // handle an unknown text itself.
    EXPECT_EQ(BasePrecoDeTexto(QStringLiteral("Valor Prazo")), std::optional(BasePreco::ValorPrazo));
    EXPECT_EQ(BasePrecoDeTexto(QStringLiteral("Prazo")), std::nullopt);
}

// Fixture of the tests that need a database. Creating the database is done once per suite, while
// the rows and the module with its connection are renewed for each test, so no test sees what
// another one left.
class VendaTotaisBancoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("venda-totais")); }
    // Drops the database when the suite ends instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        // One statement empties the three tables together, so a foreign key among them does not
        // block it.
        s_db->exec(QStringLiteral(R"(TRUNCATE "VENDAS", "ITEMVENDA", "CADPROD")"));
        // The tests insert classifications under fixed IDs, which would collide with leftovers.
        // The items go first, so none still points to a row deleted here.
        s_db->exec(QStringLiteral(R"(DELETE FROM "TAX_CLASSIFICACAO_TRIBUTARIA")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    // Runs after the test body has returned, so the local queries that point to this module's
    // connection are already gone.
    void TearDown() override { modulo.reset(); }

    // The sale's items in an editable data set, as the sale screen keeps them.
    std::unique_ptr<TDBQuery> itens(int venda) {
        // The query keeps a pointer to the module's connection and must not outlive the fixture's
        // modulo.
        auto q = std::make_unique<TDBQuery>(&modulo->trabalho());
        // The order by item number is needed: the tests address rows as first and next, and walk
        // this set in step with another one.
        q->SQL.SetText(
            QStringLiteral(R"(select * from "ITEMVENDA" where "CODVENDA" = :v order by "N_ITEM")"));
        q->ParamByName(QStringLiteral("v")).SetAsInteger(venda);
        q->Open();
        return q;
    }

    // Static because the suite functions that create and drop it have no fixture object.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

// Each item's values computed as an item in edit equal the totals query's row for it, and the items add
// up to the header to the cent.
TEST_F(VendaTotaisBancoTest, ItemValuesEqualTheQueryRowsAndAddUpToTheHeader) {
    // The reductions are 60%. The situation's ID is looked up by its code '200', so that table
    // must already hold the code when the test starts.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID", "CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO", )"
        R"("ALIQ_IBS_REF", "ALIQ_CBS_REF", "PERC_REDUCAO_IBS", "PERC_REDUCAO_CBS") VALUES (7, '200003', )"
        R"('Reduzida', (SELECT "ID" FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '200'), 0.1, 0.9, 60, 60))"));
    // One item to store and the one value that proves its rule. colunas and valores are pasted
    // into the same INSERT, so they must agree in number and order.
    struct Caso {
        const char* nome;
        int venda;
        const char* colunas;
        const char* valores;
        const char* campo; // the value that shows the rule
        const char* esperado;
    };
    // Shared by the ST cases. Their values follow this order: code, kind of sale, ST rate, IVA,
    // IVADESC and the PMPF factor.
    const char* const st =
        R"("NUMCFOP", "TIPO_VENDA", "PERCENTICMS_SUBST", "IVA", "IVADESC", "ITEM_FATOR_PMPF")";
    // Traces: IVA 40 makes the ST base 140, and 18% of it is 25.2; less 12 that is 13.2, less 7 it
    // is 18.2. A consumer pays the difference of the rates, 18 - 12 on 100, which is 6. The
    // donation divides by its IVA of 2: base 50, tax 9. PMPF takes 2 units x 4.5 = 9, and 18%
    // gives 1.62. IBS of 0.1% on 100 reduced by 60% is 0.04; of the full CBS of 0.90, 0.54 is
    // relieved. 18% of 66.67 is 12.0006, so 12.
    const Caso casos[] = {
        {"IPI 12.5%", 1, R"("PERCENTIPI")", "12.5", "ValorIPI", "0.13"},
        {"IPI 13.5%", 1, R"("PERCENTIPI")", "13.5", "ValorIPI", "0.14"},
        {"IPI 14.5%", 1, R"("PERCENTIPI")", "14.5", "ValorIPI", "0.15"},
        {"ICMS 18% reduced 33.33%", 1, R"("PERCENTICMS", "PERCENTREDICMS")", "18, 33.33", "ValorBaseICMS",
         "66.67"},
        {"ICMS of the reduced base", 1, R"("PERCENTICMS", "PERCENTREDICMS")", "18, 33.33", "ValorICMS", "12"},
        {"ISS 5% of 200", 1, R"("NUMCFOP", "PERCENTISS")", "'5.933', 5", "ValorISS", "10"},
        {"ST within the state", 1, st, "'5.405', 'Venda', 18, 40, 12, 0", "ValorICMS_SUBST", "13.2"},
        {"ST within the state, base", 1, st, "'1.403', 'Venda', 18, 40, 12, 0", "ValorBaseICMSSubst", "140"},
        {"ST resale to SP deducts 12%", 2, st, "'6.403', 'REVENDA', 18, 40, 0, 0", "ValorICMS_SUBST", "13.2"},
        {"ST sale to another state", 2, st, "'2.403', 'Venda', 18, 40, 0, 0", "ValorBaseICMSSubst", "140"},
        {"ST resale to MA deducts 7%", 3, st, "'6.403', 'REVENDA', 18, 40, 0, 0", "ValorICMS_SUBST", "18.2"},
        {"ST consumer in another state", 2, st, "'6.403', 'CONSUMO', 18, 40, 0, 0", "ValorICMS_SUBST", "6"},
        {"ST consumer base", 2, st, "'6.403', 'CONSUMO', 18, 40, 0, 0", "ValorBaseICMSSubst", "100"},
        {"ST donation", 2, st, "'6.910', 'DOAÇÃO', 18, 2, 0, 0", "ValorICMS_SUBST", "9"},
        {"ST donation base", 2, st, "'6.910', 'DOAÇÃO', 18, 2, 0, 0", "ValorBaseICMSSubst", "50"},
        {"ST by PMPF", 1, st, "'5.405', 'Venda', 18, 40, 0, 4.5", "ValorICMS_SUBST", "1.62"},
        {"ST exchange has no rule", 2, st, "'6.403', 'Troca', 18, 40, 0, 0", "ValorICMS_SUBST", "0"},
        {"PIS 1.65%", 1, R"("PERCENTPIS", "PERCENTCOFINS")", "1.65, 7.6", "ValorPIS", "1.65"},
        {"COFINS 7.6%", 1, R"("PERCENTPIS", "PERCENTCOFINS")", "1.65, 7.6", "ValorCOFINS", "7.6"},
        {"reform class IBS", 1, R"("ID_CLASSTRIB", "ALIQ_IBS", "P_REDUCAO_IBS", "ALIQ_CBS", "P_REDUCAO_CBS")",
         "7, 0.1, 60, 0.9, 60", "V_IBS", "0.04"},
        {"reform class CBS relieved", 1,
         R"("ID_CLASSTRIB", "ALIQ_IBS", "P_REDUCAO_IBS", "ALIQ_CBS", "P_REDUCAO_CBS")", "7, 0.1, 60, 0.9, 60",
         "V_CBS_DESON", "0.54"},
        {"no reform class", 1, R"("ALIQ_IBS", "ALIQ_CBS")", "0.1, 0.9", "VBC_CBS", "0"},
    };
    // Sale 1 within the state, 2 to SP (12%), 3 to MA (7%); the IPI items are worth 1.00, the rest 100.
    const Decimal aliquotas[] = {0, 0, 12, 7};
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (1), (2), (3))"));
    // Counts through all the cases and does not restart for each sale, so an item's number minus
    // one is its index in casos.
    int n = 0;
    for (const Caso& c : casos) {
        // The name decides the amounts stored, so renaming a case can change its data.
        const bool ipi = QByteArray(c.nome).startsWith("IPI");
        const bool iss = QByteArray(c.nome).startsWith("ISS");
        // The quantity, price and product value follow from the name: an IPI item is 1 x 1, the
        // ISS item 1 x 200, the PMPF item 2 x 50 and the others 1 x 100. Columns and values are
        // read as UTF-8 because of the accented kinds of sale.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "SOMA_VALOR_ITEM", )"
                           R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", %1) VALUES (%2, %3, true, %4, %5))")
                .arg(QString::fromUtf8(c.colunas))
                .arg(c.venda)
                .arg(++n)
                .arg(QString::fromLatin1(QByteArray(c.nome) == "ST by PMPF" ? "2, 50, 100"
                                         : ipi                              ? "1, 1, 1"
                                         : iss                              ? "1, 200, 200"
                                                                            : "1, 100, 100"))
                .arg(QString::fromUtf8(c.valores)));
    }
    // Finds a result by the name the table uses for it, through pointers to members, so that one
    // loop can check a different value for each case.
    const auto valor = [](const ValoresItem& v, const QString& campo) {
        const std::pair<const char*, Currency ValoresItem::*> campos[] = {
            {"ValorIPI", &ValoresItem::ValorIPI},
            {"ValorBaseICMS", &ValoresItem::ValorBaseICMS},
            {"ValorICMS", &ValoresItem::ValorICMS},
            {"ValorISS", &ValoresItem::ValorISS},
            {"ValorICMS_SUBST", &ValoresItem::ValorICMS_SUBST},
            {"ValorBaseICMSSubst", &ValoresItem::ValorBaseICMSSubst},
            {"ValorPIS", &ValoresItem::ValorPIS},
            {"ValorCOFINS", &ValoresItem::ValorCOFINS},
            {"V_IBS", &ValoresItem::V_IBS},
            {"V_CBS_DESON", &ValoresItem::V_CBS_DESON},
            {"VBC_CBS", &ValoresItem::VBC_CBS}};
        for (const auto& [nome, membro] : campos)
            if (campo == QLatin1String(nome))
                return S(v.*membro);
        // A name missing from the list gives a text that equals no amount, so a typing mistake in
        // the table fails its case.
        return QStringLiteral("?");
    };
    // Joins the item's values into one text, so a single comparison covers them all and a failure
    // shows both rows side by side.
    const auto todos = [](const ValoresItem& v) {
        return QStringList{
            S(v.somatotal),       S(v.ValorBaseICMS),   S(v.ValorICMS),   S(v.ValorBaseICMSSubst),
            S(v.ValorICMS_SUBST), S(v.ValorBaseIPI),    S(v.ValorIPI),    S(v.ValorBasePIS),
            S(v.ValorPIS),        S(v.ValorBaseCOFINS), S(v.ValorCOFINS), S(v.ValorBaseISS),
            S(v.ValorISS),        S(v.VBC_IBS),         S(v.V_IBS),       S(v.V_IBS_DESON),
            S(v.VBC_CBS),         S(v.V_CBS),           S(v.V_CBS_DESON), S(v.ValorCustoIPI)}
            .join(u' ');
    };
    // Sales are numbered from 1; the first entry of aliquotas is a filler that lets the sale
    // number serve as the index.
    for (int venda = 1; venda <= 3; ++venda) {
        const auto q = itens(venda);
        // Borrows two of the module's queries. Here it only supplies the statement and its
        // parameters, which linhas then runs.
        TModeloDAOItemSaidas dao({modulo->dados().ZQItemVenda.get(), modulo->dados().ZQuery.get()});
        TDBQuery linhas(&modulo->trabalho());
        const QString id = QString::number(venda), aliquota = aliquotas[venda].toString();
        // The statement and its parameter map come from two calls that must get the same sale and
        // rate, or the names bound below would not match the text.
        linhas.SQL.SetText(dao.GetCalculatedSQL(id, {}, aliquota, 4, true, false));
        const QVariantMap p = dao.CalculatedParams(id, {}, aliquota, false);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            linhas.ParamByName(it.key()).SetValue(it.value());
        linhas.Open();
        // Fatal on purpose: the walk below pairs rows by position, and unequal counts would
        // compare different items.
        ASSERT_EQ(linhas.RecordCount(), q->RecordCount());
        SomaItens soma;
        // Both sets are rewound and advanced together; moving only one would shift every later
        // pair.
        for (q->First(), linhas.First(); !q->Eof(); q->Next(), linhas.Next()) {
            const Caso& c = casos[q->FieldByName(QStringLiteral("N_ITEM")).AsInteger() - 1];
            const ValoresItem daConsulta = ValoresItem::DaConsulta(linhas);
            // The empty last argument means no accessory expenses to share; the sales inserted
            // here have none.
            const ValoresItem emEdicao = CalcularItem(ItemTributavel::Ler(*q), aliquotas[venda], {});
            // The expected figure is tested on the query's row. The full comparison below carries
            // it over to the item in edit, so a mistake made alike in both ways would still show
            // here.
            EXPECT_EQ(valor(daConsulta, QString::fromLatin1(c.campo)), QString::fromLatin1(c.esperado))
                << c.nome;
            EXPECT_EQ(todos(emEdicao), todos(daConsulta)) << c.nome;
            // Adds amounts that are already rounded per item, which is the sum the header has to
            // reproduce.
            soma.vIPI += daConsulta.ValorIPI;
            soma.vICMS += daConsulta.ValorICMS;
            soma.vBaseICMS += daConsulta.ValorBaseICMS;
            soma.vICMS_ST += daConsulta.ValorICMS_SUBST;
            soma.vBaseICMS_ST += daConsulta.ValorBaseICMSSubst;
            soma.vPis += daConsulta.ValorPIS;
            soma.vCofins += daConsulta.ValorCOFINS;
            soma.vIBS += daConsulta.V_IBS;
            soma.vCBSDeson += daConsulta.V_CBS_DESON;
            soma.vTotal += daConsulta.somatotal;
        }
        // Computed by a separate call over the whole sale, without using the rows read above.
        const SomaItens cabecalho = SomarItensVenda(modulo->trabalho(), venda, aliquotas[venda]);
        for (const auto& [nome, a, b] :
             {std::tuple{"vIPI", soma.vIPI, cabecalho.vIPI}, std::tuple{"vICMS", soma.vICMS, cabecalho.vICMS},
              std::tuple{"vBaseICMS", soma.vBaseICMS, cabecalho.vBaseICMS},
              std::tuple{"vICMS_ST", soma.vICMS_ST, cabecalho.vICMS_ST},
              std::tuple{"vBaseICMS_ST", soma.vBaseICMS_ST, cabecalho.vBaseICMS_ST},
              std::tuple{"vPis", soma.vPis, cabecalho.vPis},
              std::tuple{"vCofins", soma.vCofins, cabecalho.vCofins},
              std::tuple{"vIBS", soma.vIBS, cabecalho.vIBS},
              std::tuple{"vCBSDeson", soma.vCBSDeson, cabecalho.vCBSDeson},
              std::tuple{"vTotal", soma.vTotal, cabecalho.vTotal}})
            EXPECT_EQ(S(a), S(b)) << "sale " << venda << " " << nome;
    }
    // The IPI items of sale 1 add up to the cent: 0.13 + 0.14 + 0.15.
    EXPECT_EQ(S(SomarItensVenda(modulo->trabalho(), 1, 0).vIPI), QStringLiteral("0.42"));
}

// An item's share of the accessory expenses, in edit and as saved, and the header written into the sale.
TEST_F(VendaTotaisBancoTest, ExpensesShareAndTheHeaderWritten) {
    // Expenses of 10, freight of 20 and a discount of 10 percent.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DESPESASACES", "VALORFRETE", "DESCONTO") )"
                       R"(VALUES (5, 10, 20, 10))"));
    // Two counted items of 60 and 40. The third has SOMA_VALOR_ITEM false and a price of 999,
    // large enough to show up in any sum it slipped into.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "SOMA_VALOR_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("V_PROD", "PERCENTICMS", "PERCENTIPI") VALUES (5, 1, true, 3, 20, 60, 10, 10), )"
        R"((5, 2, true, 1, 40, 40, 10, 0), (5, 3, false, 1, 999, 999, 10, 0))"));
    const auto q = itens(5);
    q->First();
    // Item 1 is 60 of the 100 counted: 6 of the 10 of expenses in its ICMS base.
    RateioDespesas rateio{C("10"), C("100")};
    // 10% of 66 is 6.6. The item's IPI of 6 is not part of the ICMS base.
    const ValoresItem v = CalcularItem(ItemTributavel::Ler(*q), 0, rateio);
    EXPECT_EQ(S(v.ValorDespesasAcessorias), QStringLiteral("6"));
    EXPECT_EQ(S(v.ValorBaseICMS), QStringLiteral("66"));
    EXPECT_EQ(S(v.ValorICMS), QStringLiteral("6.6"));

    TDBQuery venda(&modulo->trabalho());
    venda.SQL.SetText(QStringLiteral(R"(select * from "VENDAS" where "CODVENDA" = 5)"));
    venda.Open();
    // The counted items carry their shares of the expenses: 60 + 6 and 40 + 4.
    const SomaItens soma = SomarItensVenda(modulo->trabalho(), 5, 0);
    EXPECT_EQ(S(soma.vBaseICMS), QStringLiteral("110")); // the uncounted item adds nothing
    // The totals are written into the fields of the open record, so the sale has to be in edit
    // before Gravar and posted after it.
    venda.Edit();
    const TotaisVenda t = CalcularTotais(soma, EntradaTotais::Ler(venda));
    t.Gravar(venda);
    // The check that follows reads the table through SQL, so it covers what was stored and not
    // just the fields in memory.
    venda.Post();
    // 100 - 12 (10% of 100 + 20 of freight) + 6 IPI + 20 + 10 of expenses.
    EXPECT_EQ(
        modulo->trabalho()
            .ExecSQLScalar(QStringLiteral(R"(select "TOTAL"::text || ' ' || "DESCVALOR"::text || ' ' || )"
                                          R"("IPI"::text || ' ' || "BASEICMS"::text from "VENDAS")"))
            .toString(),
        QStringLiteral("124 12 6 110"));
    // Writing the same values again changes nothing: the total does not depend on what was done before.
    venda.Edit();
    // The record now already holds the discount of 12 and the total of 124. Both have to be
    // computed anew from the items and the entries; adding to them would give another total.
    CalcularTotais(SomarItensVenda(modulo->trabalho(), 5, 0), EntradaTotais::Ler(venda)).Gravar(venda);
    EXPECT_EQ(S(venda.FieldByName(QStringLiteral("TOTAL")).AsCurrency()), QStringLiteral("124"));
    // Gives up the open edit; the stored row stays as the first pass left it.
    venda.Cancel();
}

TEST_F(VendaTotaisBancoTest, PriceBasisRepricesEveryItemBothWays) {
    // VALORF is the cash price and VALORFV the price on term. 3.335 has a third decimal, so
    // repricing has to round it.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "VALORFV") VALUES )"
                              R"((1, 'A', 10, 12), (2, 'B', 3.335, 4))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (6))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "SOMA_VALOR_ITEM", "ITEMVEN_QTDE", )"
        R"("ITEMVEN_PRECO") VALUES (6, 1, 1, true, 2, 12), (6, 2, 2, true, 1, 4))"));
    const auto q = itens(6);
    // Counts the posts, to show that each item is saved through the data set, where handlers such
    // as this one run.
    int posts = 0;
    q->AfterPost = [&](TDataSet&) { ++posts; };
    // Rewinds first and leaves the cursor past the last row, so the repricing calls that follow
    // start from there and must still reach both items.
    const auto precos = [&] {
        QStringList l;
        for (q->First(); !q->Eof(); q->Next())
            l << Decimal::fromVariant(q->FieldByName(QStringLiteral("ITEMVEN_PRECO")).Value()).toString();
        return l.join(u' ');
    };
    // Returns the number of items repriced. 3.335 becomes 3.34.
    EXPECT_EQ(RepricarItens(*q, modulo->trabalho(), BasePreco::ValorVista, false, std::nullopt), 2);
    EXPECT_EQ(precos(), QStringLiteral("10 3.34"));
    EXPECT_EQ(posts, 2);
    // The price comes from the product again and not from the 10 now on the item: 12 x 1.05 is
    // 12.6 and 4 x 1.05 is 4.2.
    EXPECT_EQ(RepricarItens(*q, modulo->trabalho(), BasePreco::ValorPrazo, false, D("5")), 2);
    EXPECT_EQ(precos(), QStringLiteral("12.6 4.2"));
    // Without a surcharge the 5 percent of the previous call leaves no trace, and the flag makes
    // the prices negative.
    EXPECT_EQ(RepricarItens(*q, modulo->trabalho(), BasePreco::ValorVista, true, std::nullopt), 2);
    EXPECT_EQ(precos(), QStringLiteral("-10 -3.34"));
    // Read by SQL, so the last prices have reached the table: -10 - 3.34.
    EXPECT_EQ(modulo->trabalho()
                  .ExecSQLScalar(QStringLiteral(R"(select sum("ITEMVEN_PRECO") from "ITEMVENDA")"))
                  .toString()
                  .toDouble(),
              -13.34);
}

// The page shows the query's values for a saved item and the same rules for the item in edit; choosing a
// situation gives the item that situation's classification.
TEST_F(VendaTotaisBancoTest, TaxesPageFollowsTheItem) {
    // Classification 8 belongs to situation '000' and reduces nothing, so 0.9% of CBS applies in
    // full.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID", "CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO", )"
        R"("ALIQ_IBS_REF", "ALIQ_CBS_REF", "PERC_REDUCAO_IBS", "PERC_REDUCAO_CBS") VALUES (8, '000001', )"
        R"('Integral', (SELECT "ID" FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '000'), 0.1, 0.9, 0, 0))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DESPESASACES") VALUES (7, 0))"));
    // Both items are worth 1.00 and have no situation or classification yet; the page relies on
    // that gap further down.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "SOMA_VALOR_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("V_PROD", "PERCENTIPI") VALUES (7, 1, true, 1, 1, 1, 12.5), (7, 2, true, 1, 1, 1, 13.5))"));
    const auto q = itens(7);
    // Declared after the query and before the page, so the page is destroyed first and the query
    // it shows last.
    TDataSource fonte;
    fonte.SetDataSet(q.get());
    TfrmVendaImpostos pagina;
    // The page asks for the interstate rate through this callback; zero stands for a sale within
    // the state.
    pagina.AliquotaInterEstadual = [] { return Decimal(); };
    pagina.SetItens(&fonte, &modulo->trabalho());
    pagina.show();
    q->First();
    EXPECT_EQ(pagina.Campo(QStringLiteral("ValorIPI"))->text(), QStringLiteral("0,13"));
    // Only the cursor moves; the page learns of it through the data source and shows 13.5% of 1.00
    // rounded up.
    q->Next();
    EXPECT_EQ(pagina.Campo(QStringLiteral("ValorIPI"))->text(), QStringLiteral("0,14"));
    // From here on the figures cannot come from the table, which still holds 13.5 and a quantity
    // of 1: 14.5% of 1000 x 1.00 is 145.
    q->Edit();
    q->FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(14.5);
    q->FieldByName(QStringLiteral("ITEMVEN_QTDE")).SetAsString(QStringLiteral("1000"));
    EXPECT_EQ(pagina.Campo(QStringLiteral("ValorIPI"))->text(), QStringLiteral("145,00"));
    EXPECT_EQ(pagina.Campo(QStringLiteral("somatotal"))->text(), QStringLiteral("1.000,00"));

    // Showing the page lists the situations; the item has none, so the first ("000") and its classification.
    pagina.hide();
    pagina.show();
    // The entry's text begins with the three-character code.
    EXPECT_EQ(pagina.cbxCST->currentText().left(3), QStringLiteral("000"));
    EXPECT_TRUE(pagina.cbxClassificacao->isEnabled());
    // The item is still in edit, so the choice made on showing the page lands in its fields; 0.9%
    // of 1000 gives the 9,00 below.
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID_CLASSTRIB")).AsInteger(), 8);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CST_IBS_CBS")).AsString(), QStringLiteral("000"));
    EXPECT_EQ(pagina.Campo(QStringLiteral("V_CBS"))->text(), QStringLiteral("9,00"));
    // V_PROD was still 1 from the insert. It is brought level with 1000 x 1.00, so that the saved
    // row describes the same item as the one in edit.
    q->FieldByName(QStringLiteral("V_PROD")).SetAsString(QStringLiteral("1000"));
    q->Post();
    EXPECT_EQ(pagina.Campo(QStringLiteral("ValorIPI"))->text(), QStringLiteral("145,00"));
    // Item 1 has no classification and adds nothing, so the sum is item 2's alone.
    EXPECT_EQ(S(SomarItensVenda(modulo->trabalho(), 7, 0).vCBS), QStringLiteral("9"));
    // A post while the page is hidden: shown again, it has the item as saved.
    pagina.hide();
    q->Edit();
    // 12.5% of 1000 is the 125,00 expected once the page is shown again; 145,00 would be the value
    // from before it was hidden.
    q->FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(12.5);
    q->Post();
    pagina.show();
    EXPECT_EQ(pagina.Campo(QStringLiteral("ValorIPI"))->text(), QStringLiteral("125,00"));
    // A situation without classifications leaves the list disabled and the item as it was.
    const int semClasse = pagina.cbxCST->findText(QStringLiteral("010"), Qt::MatchStartsWith);
    // findText gives -1 when nothing matches, and selecting -1 would only clear the list.
    ASSERT_GE(semClasse, 0);
    // setCurrentIndex does not emit activated, the signal of a choice by the user, so the handler
    // is called directly afterwards.
    pagina.cbxCST->setCurrentIndex(semClasse);
    pagina.SituacaoEscolhida(semClasse);
    EXPECT_FALSE(pagina.cbxClassificacao->isEnabled());
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID_CLASSTRIB")).AsInteger(), 8);
    // Outside an edit no classification is assigned.
    pagina.InserirIbsCbs(8);
    // The call must not open an edit by itself.
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
}

} // namespace

namespace {

// An imported item is inserted with the classification's values, which are the query's for that item.
TEST_F(VendaTotaisBancoTest, ImportedItemTakesTheClassificationTheHeaderSums) {
    // Both reductions are 50%, so the part due and the part relieved are equal.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID", "CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO", )"
        R"("ALIQ_IBS_REF", "ALIQ_CBS_REF", "PERC_REDUCAO_IBS", "PERC_REDUCAO_CBS") VALUES (9, '200010', )"
        R"('Reduzida', (SELECT "ID" FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '200'), 0.1, 0.9, 50, 50))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA") VALUES (8))"));
    // One INSERT serves both items. Its parameters are named after the columns in lower case,
    // because the classification is filled in by parameter name.
    TDBQuery insercao(&modulo->trabalho());
    insercao.SQL.SetText(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "SOMA_VALOR_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("CST_IBS_CBS", "COD_CLASSTRIB", "ID_CLASSTRIB", "ALIQ_IBS", "P_REDUCAO_IBS", "ALIQ_CBS", )"
        R"("P_REDUCAO_CBS", "VBC_IBS", "V_IBS", "V_IBS_DESON", "VBC_CBS", "V_CBS", "V_CBS_DESON", "VBC_IS", )"
        R"("V_IS") VALUES (8, :n_item, true, :itemven_qtde, :itemven_preco, :cst_ibs_cbs, :cod_classtrib, )"
        R"(:id_classtrib, :aliq_ibs, :p_reducao_ibs, :aliq_cbs, :p_reducao_cbs, :vbc_ibs, :v_ibs, :v_ibs_deson, )"
        R"(:vbc_cbs, :v_cbs, :v_cbs_deson, :vbc_is, :v_is))"));
    // The classification is optional: an item without one goes through the same call, which then
    // has to fill the parameters with empty codes and zeros.
    const auto inserir = [&](int n, const char* qtde, const char* preco,
                             std::optional<ClassificacaoTributaria> c) {
        insercao.ParamByName(QStringLiteral("n_item")).SetAsInteger(n);
        insercao.ParamByName(QStringLiteral("itemven_qtde")).SetAsString(QLatin1String(qtde));
        insercao.ParamByName(QStringLiteral("itemven_preco")).SetAsString(QLatin1String(preco));
        // A value that does not belong there: both rows must be stored with 0.00, so the
        // classification has to overwrite it. The upper-case name also finds the parameter :v_is.
        insercao.ParamByName(QStringLiteral("V_IS")).SetAsString(QStringLiteral("7"));
        // Comes after quantity and price, since these parameters are its only source for the base:
        // 5 x 25 is 125.
        AplicarClassificacao(insercao.Params(), c);
        insercao.ExecSQL();
    };
    const auto classe = ClassificacaoTributaria::Ler(modulo->trabalho(), 9);
    ASSERT_TRUE(classe);
    EXPECT_EQ(classe->CST(), QStringLiteral("200"));
    // An unknown ID gives an empty optional, not an exception.
    EXPECT_FALSE(ClassificacaoTributaria::Ler(modulo->trabalho(), 404));
    // 125 x 0.1% is 0.125 in full and 0.0625 reduced: the relieved part is 0.06, not 0.13 - 0.06.
    inserir(1, "5", "25", classe);
    // The parameters still hold the first item's values here, so this row shows that they are
    // cleared as well.
    inserir(2, "1", "10", std::nullopt);
    // concat_ws skips nulls: the second row starts straight with its zeros, which shows that its
    // codes were stored as null. The CBS of the first is 1.125 in full, and each half of 0.5625
    // rounds to 0.56.
    const QVariant guardado = modulo->trabalho().ExecSQLScalar(QStringLiteral(
        R"(select string_agg(concat_ws(' ', "CST_IBS_CBS", "ID_CLASSTRIB", "VBC_IBS", "V_IBS", "V_IBS_DESON", )"
        R"("V_CBS", "V_CBS_DESON", "V_IS"), ' | ' order by "N_ITEM") from "ITEMVENDA" where "CODVENDA" = 8)"));
    EXPECT_EQ(guardado.toString(),
              QStringLiteral("200 9 125.00 0.06 0.06 0.56 0.56 0.00 | 0.00 0.00 0.00 0.00 0.00 0.00"));
    // The header's query gives the stored figures again, and the unclassified item's 10 does not
    // enter the base of 125.
    const SomaItens soma = SomarItensVenda(modulo->trabalho(), 8, 0);
    EXPECT_EQ(S(soma.vIBS), QStringLiteral("0.06"));
    EXPECT_EQ(S(soma.vIBSDeson), QStringLiteral("0.06"));
    EXPECT_EQ(S(soma.vCBS), QStringLiteral("0.56"));
    EXPECT_EQ(S(soma.vBC_IBS), QStringLiteral("125"));
}

} // namespace

namespace {

// "Considerar" reprices at once; a payment form's surcharge only after the question is answered Yes.
TEST_F(VendaTotaisBancoTest, ConsiderarRepricesAndTheSurchargeWaitsForYes) {
    // Product 1 costs 10 in cash and 12 on term. Product 2 is there only to give the composition
    // its description.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "VALORFV") VALUES )"
                              R"((1, 'A', 10, 12), (2, 'PARAFUSO', 1, 1))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR") )"
                       R"(VALUES (30, 1, 2))"));
    // The sale starts on the term price without a surcharge, matching the item's price of 12.
    s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "VALOR_VISTA_PRAZO", "P_ACRESCIMO") )"
                              R"(VALUES (9, 'Valor Prazo', 0))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "ITEMVEN_QTDE", )"
                              R"("ITEMVEN_PRECO") VALUES (9, 1, 1, 1, 12))"));
    const auto q = itens(9);
    TDBQuery venda(&modulo->trabalho());
    venda.SQL.SetText(QStringLiteral(R"(select * from "VENDAS" where "CODVENDA" = 9)"));
    venda.Open();
    // Goes back to the first row on each call, as repricing may leave the cursor elsewhere.
    const auto preco = [&] {
        q->First();
        return Decimal::fromVariant(q->FieldByName(QStringLiteral("ITEMVEN_PRECO")).Value()).toString();
    };
    // Stands in for the message boxes while it lives: an answer is set before the call that asks,
    // and the questions can be read afterwards.
    ScopedScriptedDialogs dialogos;
    // Nothing while the sale is not being edited.
    EXPECT_FALSE(AplicarConsiderar(venda, *q, modulo->trabalho(), false));
    // No answer has been set yet, so this has to return before asking; the list of messages below
    // holds no question from here.
    EXPECT_FALSE(OferecerAcrescimo(venda, *q, modulo->trabalho(), D("5")));
    venda.Edit();
    venda.FieldByName(QStringLiteral("VALOR_VISTA_PRAZO")).SetAsString(QStringLiteral("Valor Vista"));
    EXPECT_TRUE(AplicarConsiderar(venda, *q, modulo->trabalho(), false));
    EXPECT_EQ(preco(), QStringLiteral("10"));
    // After No, neither the price nor the sale's P_ACRESCIMO may have changed.
    dialogos->Answer(mrNo);
    EXPECT_FALSE(OferecerAcrescimo(venda, *q, modulo->trabalho(), D("2.5")));
    EXPECT_EQ(preco(), QStringLiteral("10"));
    EXPECT_TRUE(Decimal::fromVariant(venda.FieldByName(QStringLiteral("P_ACRESCIMO")).Value()).isZero());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(OferecerAcrescimo(venda, *q, modulo->trabalho(), D("2.5")));
    // 2.5% on the cash price: 10 x 1.025.
    EXPECT_EQ(preco(), QStringLiteral("10.25"));
    // The rate is shown with a comma and without padding zeros, once for the No and once for the
    // Yes.
    EXPECT_EQ(dialogos->Messages(), (QStringList{QStringLiteral("Aplicar o Acréscimo de 2,5% ?"),
                                                 QStringLiteral("Aplicar o Acréscimo de 2,5% ?")}));
    // Updating applies the sale's rate to the basis again, not on top of the raised price.
    dialogos->Answer(mrYes);
    // Raising the raised price would give 10.25 x 1.025, about 10.51.
    EXPECT_TRUE(AtualizarAcrescimo(venda, *q, modulo->trabalho()));
    EXPECT_EQ(preco(), QStringLiteral("10.25"));
    // The description is that of the product in CODPROD_SUPR, not of product 1 in CODPROD_ACAB. An
    // unknown composition gives an empty text.
    EXPECT_EQ(DescricaoComposicao(modulo->trabalho(), 30), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(DescricaoComposicao(modulo->trabalho(), 31), QString());
}

} // namespace
