/*
 * Exercises the import of a quote into an open sale against a real PostgreSQL test database. A
 * test inserts a quote with its items, opens a sale, lets the importer list the quote and import
 * it, then compares the sale's header and items with expected values. Header values are read from
 * the sale's dataset, while item values are queried on the sale's own connection because they are
 * still inside its transaction. The database is shared by the whole suite, so company settings are
 * reset before each test and quote numbers keep rising. The importer works on the sale it was
 * built with, so it has to be released before that sale.
 */
#include "sales/frm_saidas_importa_orcamento.h"
#include "sales/importa_orcamento.h"
#include "sales/venda_dados.h"

#include "platform/base/dialogs.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>
#include <gtest/gtest.h>

using talvex::sales::FiltroOrcamento;
using talvex::sales::ImportaOrcamento;
using talvex::sales::SessaoVenda;
using talvex::sales::VendaDados;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

const QString kCNPJ = QStringLiteral("11.222.333/0001-81");

// One quote item. Quantity and price stay text and go into the SQL unquoted, so a price such as
// 10.01 reaches the database exactly and never passes through a double.
struct ItemOrc {
    int codProd;
    const char* qtde;
    const char* preco;
    const char* tipo = "Venda";
    bool calcVol = false;
};

// Holds the shared database and, for each test, a fresh module, sale and importer. Quotes are not
// deleted between tests, so a test that looks at whole lists has to set the earlier ones aside
// itself.
class ImportaOrcamentoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("importa_orc"));
        const QString usuario = s_db->server().user;
        // One city in SP and one in RJ. The company sits in SP, so the customer's city alone
        // decides whether a sale stays within the state or crosses its border.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'), (3304557, 33, 'RIO DE JANEIRO', 'RJ'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE", )"
                                  R"("VALOR_VISTA_PRAZO") VALUES (1, 'EMPRESA TESTE', '%1', 'SP', 3550308, )"
                                  R"('Valor Vista'))")
                       .arg(kCNPJ));
        // Customers 1 and 2 differ in their city, customers 1 and 3 in the NAO_CONTRIBUINTE_ICMS
        // flag. This lets the CFOP test tie each changed result to a single cause.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "LIMITE_CREDITO", "BLOQUEADO", )"
            R"("DESC_CLI", "NAO_CONTRIBUINTE_ICMS") VALUES )"
            R"((1, 'PAULISTA', 'PAULISTA LTDA', 3550308, 0, false, 0, false), )"
            R"((2, 'CARIOCA', 'CARIOCA LTDA', 3304557, 0, false, 0, false), )"
            R"((3, 'FINAL', 'CONSUMIDOR FINAL ME', 3550308, 0, false, 0, true))"));
        // Every quote is written with seller 7, so the text "ana" must find them all through the
        // seller's name.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES )"
                                  R"((7, 'ANA', false), (8, 'BETO', false))"));
        // The user row carries the database login, the same name abrirVenda puts into the session.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                                  R"(VALUES (1, '%1', 'admin', 7))")
                       .arg(usuario));
        // The products sort by description in the order of their codes.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF", "VALORFV", "ST", "NUMCFOP", )"
            R"("NCM", "REFERENCIA", "VALOR_CUSTO_MEDIO", "QTDE_VOL", "ALIQICMS", "IVA_ST", "IVA_ST_DESC", )"
            R"("CALC_IVA", "ALIQ_ICMS_RJ", "IVA_RJ", "DESC_IVA_RJ", "CALC_IVA_RJ") VALUES )"
            R"((51, 'A CAFE', 'PC', 1, 1, '000', '5.102', NULL, 'R51', 4, 0, 18, 0, 0, 0, 12, 0, 0, 0), )"
            R"((52, 'B ACUCAR', 'KG', 1, 1, '000', '5.102', NULL, 'R52', 2, 0, 18, 0, 0, 0, 12, 0, 0, 0), )"
            R"((53, 'C AGUA', 'UN', 1, 1, '060', '5.405', NULL, NULL, 1, 0, 18, 0, 0, 0, 12, 0, 0, 0), )"
            R"((54, 'D SUCO', 'UN', 1, 1, '000', '5.102', NULL, NULL, 1, 0, 18, 0, 0, 0, 12, 0, 0, 0), )"
            R"((55, 'E PAO', 'UN', 1, 1, '000', '5.102', NULL, NULL, 1, 0, 18, 0, 0, 0, 12, 0, 0, 0), )"
            R"((60, 'F VINHO', 'UN', 1, 1, '000', '5.102', NULL, NULL, 1, 0, 18, 40, 50, 30, 12, 40, 50, 30), )"
            R"((61, 'G CERVEJA', 'CX', 1, 1, '000', '5.102', NULL, NULL, 1, 12, 18, 0, 0, 0, 12, 0, 0, 0))"));
        // Only 5.102 gets a row here. Product 53 uses 5.405, which therefore has no PIS/COFINS
        // codes to offer and must fall back to "99" when taxation goes by CFOP.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO", "CST_PIS", "CST_COFINS", "ALIQ_PIS", )"
            R"("ALIQ_COFINS") VALUES (1, '5.102', 'VENDA', '01', '01', 1.65, 7.6))"));
        // The 2 is added to the product's 18 in the resale test, giving an ICMS-ST rate of 20.
        s_db->exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("CODPARAM", "P_FCP_SP") VALUES (1, 2))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // Settings switched on by ajuste stay in the shared database after a test ends. Without
        // this reset the results would depend on the order in which the tests run.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "SAIDA_IMPORTA_ORC_SOMENTE_APROVADO" = false, "SAIDA_IMPORTA_ORC_REVENDA" = )"
            R"(false, "SAIDA_IMPORTA_ORC_PIS_COFINS_99" = false, "SAIDA_IMPORTA_ORC_TRIBUTACAO_CFOP" = false)"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    // Released in the reverse order of construction: the importer is built on the sale, and the
    // sale on a source taken from the module.
    void TearDown() override {
        importa.reset();
        venda.reset();
        modulo.reset();
    }

    // A quote with its items; returns its number.
    int orcamento(int codCli, const QList<ItemOrc>& itens, const char* total, const char* desconto,
                  const char* status = "APROVADO") {
        // The counter is static, so a number is not reused within the suite. It serves as both
        // CODORC and CODVENDA, which is why tests can search by it and also expect it in the
        // sale's CODORC.
        const int numero = ++s_numero;
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "ORC" ("CODORC", "CODVENDA", "CODCLI", "CODVEND", )"
                           R"("CODFORMAPAGTO", "TIPOPAGTO", "DATA", "DATA_FIN", "STATUS", "TOTAL", )"
                           R"("DESCVALOR", "FATURADO") VALUES (%1, %1, %2, 7, 3, 'A PRAZO', now(), now(), )"
                           R"('%3', %4, %5, false))")
                .arg(numero)
                .arg(codCli)
                .arg(QString::fromLatin1(status), QString::fromLatin1(total), QString::fromLatin1(desconto)));
        int n = 0;
        // Item keys are the quote number times 100 plus the position: the second item of quote 101
        // gets 10102. That stays unique up to 99 items a quote. The increment happens in the first
        // arg call, which is evaluated before the later ones, so N_ITEM receives the same n. The
        // fixed ICMS rate of 7 makes it visible when a rate comes from the quote and not from the
        // product.
        for (const ItemOrc& i : itens)
            s_db->exec(
                QStringLiteral(R"(INSERT INTO "ITEMORC" ("CODITEMORC", "CODORC", "CODVENDA", "CODPROD", )"
                               R"("N_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "TIPO_VENDA", "CALC_VOL", )"
                               R"("PERCENTICMS") VALUES (%1, %2, %2, %3, %4, %5, %6, '%7', %8, 7))")
                    .arg(numero * 100 + ++n)
                    .arg(numero)
                    .arg(i.codProd)
                    .arg(n)
                    .arg(QString::fromLatin1(i.qtde), QString::fromLatin1(i.preco), QString::fromUtf8(i.tipo),
                         i.calcVol ? QStringLiteral("true") : QStringLiteral("false")));
        return numero;
    }
    // The name goes between double quotes, so it must match the column's case exactly. Tests call
    // this before abrirVenda, so that the sale and its importer are created with the setting in
    // place.
    void ajuste(const char* coluna) {
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "%1" = true)").arg(QString::fromLatin1(coluna)));
    }
    // The sale starts with customer 1, so importing a quote of customer 2 shows up as a changed
    // CODCLI. When called again within a test, the old importer must be reset first, because
    // assigning venda destroys the sale it was built on.
    VendaDados& abrirVenda(const QString& grupo = QStringLiteral("admin")) {
        SessaoVenda s;
        s.Usuario = s_db->server().user;
        s.Grupo = grupo;
        s.CodEmpresa = 1;
        venda = std::make_unique<VendaDados>(talvex::test::fonteVendaDoModulo(*modulo), s);
        venda->Incluir();
        venda->ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
        importa = std::make_unique<ImportaOrcamento>(*venda);
        return *venda;
    }
    // Lists the quote by its number and imports it.
    bool importar(int numero) {
        importa->Pesquisar(FiltroOrcamento::NumeroProposta, QString::number(numero));
        // An EXPECT and not an ASSERT, since ASSERT returns without a value and cannot be used in
        // a function returning bool. The import still runs after a failed count.
        EXPECT_EQ(importa->ZQuery1().RecordCount(), 1);
        return importa->Importar();
    }
    // Reads the dataset in memory, so it also shows header changes that have not been posted yet.
    QString cab(const char* nome) {
        return venda->ZTVendas().FieldByName(QString::fromLatin1(nome)).AsString();
    }
    // The sale's items as written in its transaction, by item number.
    QString item(int nItem, const char* coluna) {
        // Goes through the sale's connection because another session would not see uncommitted
        // rows. The cast to text keeps the column's scale, so expected values are written like
        // "20.00" or "24.0000". A number without a row gives an empty string, which the numbering
        // test uses to check that the item exists.
        return venda->Conexao()
            .ExecSQLScalar(QStringLiteral(R"(select "%1"::text from "ITEMVENDA" where "CODVENDA" = :v and )"
                                          R"("N_ITEM" = :n)")
                               .arg(QString::fromLatin1(coluna)),
                           {{QStringLiteral("v"), venda->CodVenda()}, {QStringLiteral("n"), nItem}})
            .toString();
    }
    int itensGravados() {
        return venda->Conexao()
            .ExecSQLScalar(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" = :v)"),
                           {{QStringLiteral("v"), venda->CodVenda()}})
            .toInt();
    }
    // Adds an item the way a sale does by hand, without the importer. The ASSERT leaves only this
    // helper, so the calling test goes on after a failure.
    void itemManual(int codProd) {
        ASSERT_TRUE(venda->AdicionaProduto(QString::number(codProd), QStringLiteral("codigoID"), 0));
        venda->PostarItem();
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    // Incremented before use, so the first quote is 101.
    static inline int s_numero = 100;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<VendaDados> venda;
    std::unique_ptr<ImportaOrcamento> importa;
    // Answers message boxes from a queue, so a test must queue its answer before the call that
    // opens the box.
    ScopedScriptedDialogs dialogos;
};

TEST_F(ImportaOrcamentoTest, DiscountBringsTheSaleToTheQuoteAndNeverGoesNegative) {
    struct Caso {
        const char *preco, *total, *desconto;
        // The discount is the sum of the items less the quote's total, not the quote's own
        // DESCVALOR: 110 against 90 gives 20 although the quote says 10. With 80 against 90 the
        // difference would be -10 and is held at 0.
        double esperado;
    } casos[] = {{"100.00", "90.00", "10.00", 10.0},
                 {"110.00", "90.00", "10.00", 20.0},
                 {"90.00", "90.00", "0", 0.0},
                 {"80.00", "90.00", "0", 0.0}};
    for (const Caso& c : casos) {
        abrirVenda();
        const int numero = orcamento(1, {{51, "1", c.preco}}, c.total, c.desconto);
        ASSERT_TRUE(importar(numero)) << c.preco;
        EXPECT_DOUBLE_EQ(venda->ZTVendas().FieldByName(QStringLiteral("DESCVALOR")).AsFloat(), c.esperado)
            << c.preco << " against " << c.total;
        EXPECT_EQ(cab("CODORC"), QString::number(numero));
        EXPECT_EQ(cab("CODFORMAPAGTO"), QStringLiteral("3"));
        EXPECT_EQ(item(1, "CODORCIMP"), QString::number(numero));
        // The reference is not part of the quote's item; it comes from the product's row.
        EXPECT_EQ(item(1, "REFERENCIA_ITEM"), QStringLiteral("R51"));
        importa.reset();
        venda.reset();
    }
}

TEST_F(ImportaOrcamentoTest, CustomersStateAndContributionSetTheCfopAndSituation) {
    struct Caso {
        int codCli;
        const char *cfop, *sit;
    } casos[] = {{1, "5.102", "000"}, {2, "6.102", "000"}, {3, "5.101", "102"}};
    for (const Caso& c : casos) {
        abrirVenda();
        ASSERT_TRUE(importar(orcamento(c.codCli, {{51, "2", "10"}}, "20", "0")));
        EXPECT_EQ(item(1, "NUMCFOP"), QString::fromLatin1(c.cfop)) << c.codCli;
        EXPECT_EQ(item(1, "SIT_TRIB"), QString::fromLatin1(c.sit)) << c.codCli;
        EXPECT_EQ(item(1, "V_PROD"), QStringLiteral("20.00")) << c.codCli;
        importa.reset();
        venda.reset();
    }
}

TEST_F(ImportaOrcamentoTest, BonusAndExchangeItemsAreNumberedAfterTheSalesOwnItems) {
    // An empty sale and one that already holds three items.
    for (int antes : {0, 3}) {
        abrirVenda();
        for (int i = 0; i < antes; ++i)
            itemManual(55);
        ASSERT_TRUE(importar(orcamento(
            1, {{51, "1", "5"}, {52, "1", "5", "Bonificação"}, {53, "1", "5"}, {54, "1", "5", "Bonificação"}},
            "20", "0")));
        EXPECT_EQ(itensGravados(), antes + 4);
        for (int n = 1; n <= 4; ++n)
            EXPECT_NE(item(antes + n, "CODPROD"), QString()) << antes + n;
        const QString b2 = QString::number(antes + 2), b4 = QString::number(antes + 4);
        // The note must name the numbers the items have in the sale, since these are the ones
        // printed on the document: "2, 4" in the first pass and "5, 7" in the second.
        EXPECT_EQ(cab("DADOSADIC"), QStringLiteral(" Mercadoria remetida em bonificação item(s): ") + b2 +
                                        QStringLiteral(", ") + b4 +
                                        QStringLiteral(", sem valor comercial. ICMS-ST recolhido conforme "
                                                       "legislação vigente."));
        // Bonus items decide the header even though the quote also has ordinary sale items: the
        // CFOP becomes 5.910 and the payment fields are cleared.
        EXPECT_EQ(cab("NUMCFOP"), QStringLiteral("5.910"));
        EXPECT_TRUE(venda->ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).IsNull());
        EXPECT_TRUE(venda->ZTVendas().FieldByName(QStringLiteral("TIPOPAGTO")).IsNull());
        EXPECT_EQ(item(antes + 2, "NUMCFOP"), QStringLiteral("5.910"));
        EXPECT_EQ(item(antes + 2, "SIT_TRIB"), QStringLiteral("900"));
        EXPECT_EQ(item(antes + 2, "COMPLEMENTO"), QStringLiteral(" Bonificação"));
        // The ordinary item between the two bonus items keeps its product's situation, so the
        // bonus treatment does not spill over to its neighbours.
        EXPECT_EQ(item(antes + 3, "SIT_TRIB"), QStringLiteral("060"));
        // The sale's next item follows the imported ones.
        itemManual(55);
        EXPECT_EQ(item(antes + 5, "CODPROD"), QStringLiteral("55"));
        importa.reset();
        venda.reset();
    }

    abrirVenda();
    // An exchange follows the same path with its own wording, complement and CFOP 5.949. Only one
    // item is affected, so the list in the note has no comma.
    ASSERT_TRUE(importar(orcamento(1, {{51, "1", "5"}, {52, "1", "5", "Troca"}}, "10", "0")));
    EXPECT_EQ(cab("DADOSADIC"), QStringLiteral(" Remessa em substituição por garantia item(s): 2, sem valor "
                                               "comercial. ICMS-ST recolhido conforme legislação vigente."));
    EXPECT_EQ(cab("NUMCFOP"), QStringLiteral("5.949"));
    EXPECT_EQ(item(2, "NUMCFOP"), QStringLiteral("5.949"));
    EXPECT_EQ(item(2, "COMPLEMENTO"), QStringLiteral(" Troca"));
}

TEST_F(ImportaOrcamentoTest, ResalePricesRatesAndVolumes) {
    ajuste("SAIDA_IMPORTA_ORC_REVENDA");
    // Within the state: price / (iva x descIVA + 1) to four decimals, ICMS-ST with the state's FCP.
    abrirVenda();
    // With the resale setting on, the screen starts on the quote number and does not search when
    // opened. The dialog test covers the start without it, on the approved quotes.
    EXPECT_EQ(importa->FiltroInicial(), FiltroOrcamento::NumeroProposta);
    EXPECT_FALSE(importa->PesquisaAoAbrir());
    ASSERT_TRUE(importar(orcamento(1, {{60, "1", "10.01"}, {61, "2", "100", "Venda", true}}, "0", "0")));
    // Product 60 has an IVA of 40 and a reduction of 50, so the divisor is 0.4 x 0.5 + 1 = 1.2 and
    // 10.01 / 1.2 = 8.34166, rounded to 8.3417. The column holds five decimals, hence the final
    // zero.
    EXPECT_EQ(item(1, "ITEMVEN_PRECO"), QStringLiteral("8.34170"));
    EXPECT_EQ(item(1, "PERCENTICMS_SUBST"), QStringLiteral("20"));
    EXPECT_EQ(item(1, "IVA"), QStringLiteral("40"));
    // With an IVA the rate goes to the substitution column and the ordinary ICMS is 0. Product 61
    // below has no IVA and keeps its 18.
    EXPECT_EQ(item(1, "PERCENTICMS"), QStringLiteral("0"));
    EXPECT_EQ(item(1, "TIPO_VENDA"), QStringLiteral("REVENDA"));
    // The volume rule: 2 boxes of 12 at 100.00 are 24 units at 8.3333.
    EXPECT_EQ(item(2, "ITEMVEN_QTDE"), QStringLiteral("24.0000"));
    EXPECT_EQ(item(2, "ITEMVEN_PRECO"), QStringLiteral("8.33330"));
    EXPECT_EQ(item(2, "PERCENTICMS"), QStringLiteral("18"));
    importa.reset();
    venda.reset();

    // Another state: price x (1 - iva x calcIVA) to four decimals; the state's ICMS without an IVA.
    abrirVenda();
    ASSERT_TRUE(importar(orcamento(2, {{60, "1", "10.01"}, {51, "1", "5"}}, "0", "0")));
    // The factor is 1 - 0.4 x 0.3 = 0.88, and 10.01 x 0.88 = 8.8088. The wine comes first in the
    // quote but is item 2 here, because in this case the items are imported by description.
    EXPECT_EQ(item(2, "ITEMVEN_PRECO"), QStringLiteral("8.80880"));
    // The rate is the product's RJ one, 12, without the 2 points of FCP added within SP.
    EXPECT_EQ(item(2, "PERCENTICMS_SUBST"), QStringLiteral("12"));
    EXPECT_EQ(item(1, "PERCENTICMS"), QStringLiteral("12"));
}

TEST_F(ImportaOrcamentoTest, PisCofins99AndTaxationByCfop) {
    ajuste("SAIDA_IMPORTA_ORC_PIS_COFINS_99");
    abrirVenda();
    // The quote's own order (not by description) and "99" without an NCM row.
    ASSERT_TRUE(importar(orcamento(1, {{53, "1", "5"}, {51, "1", "5"}}, "10", "0")));
    EXPECT_EQ(item(1, "CODPROD"), QStringLiteral("53"));
    EXPECT_EQ(item(1, "CST_PIS"), QStringLiteral("99"));
    EXPECT_EQ(item(1, "CST_COFINS"), QStringLiteral("99"));
    // The quote's item carries 7, but this mode writes 0. The second half of the test expects the
    // 7 to be kept once taxation goes by CFOP.
    EXPECT_EQ(item(1, "PERCENTICMS"), QStringLiteral("0"));
    importa.reset();
    venda.reset();

    // The "99" setting is still on, as the reset only runs between tests. Product 51 getting "01"
    // below therefore also shows that the CFOP's codes win over it.
    ajuste("SAIDA_IMPORTA_ORC_TRIBUTACAO_CFOP");
    abrirVenda();
    ASSERT_TRUE(importar(orcamento(1, {{53, "1", "5"}, {51, "1", "5"}}, "10", "0")));
    // 5.405 gives "060" and the CFOP's missing codes "99"; 5.102 gives "000" and the CFOP's PIS/COFINS.
    EXPECT_EQ(item(1, "SIT_TRIB"), QStringLiteral("060"));
    EXPECT_EQ(item(1, "CST_PIS"), QStringLiteral("99"));
    EXPECT_EQ(item(1, "PERCENTICMS"), QStringLiteral("7"));
    EXPECT_EQ(item(2, "SIT_TRIB"), QStringLiteral("000"));
    EXPECT_EQ(item(2, "CST_PIS"), QStringLiteral("01"));
    EXPECT_EQ(item(2, "PERCENTPIS"), QStringLiteral("1.65"));
    EXPECT_EQ(item(2, "PERCENTCOFINS"), QStringLiteral("7.6"));
}

TEST_F(ImportaOrcamentoTest, FailureOnTheSecondInsertLeavesTheSaleAsItWas) {
    // The trigger stays in the shared database for later tests, but refuses only in a session that
    // has set teste.recusar to 'sim'. Where it was never set, current_setting with true returns
    // null instead of failing, and the insert passes.
    s_db->exec(QStringLiteral(
        R"(CREATE FUNCTION recusa_item() RETURNS trigger AS $$ BEGIN IF NEW."CODPROD" = 52 AND )"
        R"(current_setting('teste.recusar', true) = 'sim' THEN )"
        R"(RAISE EXCEPTION 'item recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; )"
        R"(CREATE TRIGGER recusa_item BEFORE INSERT ON "ITEMVENDA" FOR EACH ROW EXECUTE FUNCTION recusa_item())"));
    abrirVenda();
    itemManual(55);
    const QString total = cab("TOTAL");
    // The refusal is switched on in the sale's own session, before the import's savepoint.
    const auto recusar = [&](const char* valor) {
        venda->Conexao().ExecSQLScalar(QStringLiteral("select set_config('teste.recusar', :v, false)"),
                                       {{QStringLiteral("v"), QString::fromLatin1(valor)}});
    };
    recusar("sim");
    // Product 51 is accepted before 52 is refused, so there is an inserted item to take back. The
    // other customer, the discount and the bonus note give the header something to restore as
    // well.
    const int numero =
        orcamento(2, {{51, "1", "5"}, {52, "1", "5", "Bonificação"}, {54, "1", "5"}}, "15", "5");
    // Queued in advance, because the error box opens inside the import.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(importar(numero));
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().first().contains(QStringLiteral("item recusado")))
        << dialogos->Messages().first().toStdString();
    // The table and the dataset are checked separately: undoing the inserts alone would leave the
    // imported items on the screen.
    EXPECT_EQ(itensGravados(), 1);
    EXPECT_EQ(venda->ZTItemVenda().RecordCount(), 1);
    EXPECT_EQ(cab("CODCLI"), QStringLiteral("1"));
    EXPECT_EQ(cab("CODORC"), QString());
    EXPECT_EQ(cab("DADOSADIC"), QString());
    EXPECT_EQ(cab("TOTAL"), total);
    recusar("nao");

    // The edit goes on: the same quote imports afterwards, numbered after the sale's item.
    EXPECT_TRUE(importar(numero));
    // One item of the sale plus three of the quote. Product 52, second in the quote, becomes item
    // 3; the failed attempt leaves no gap in the numbers.
    EXPECT_EQ(itensGravados(), 4);
    EXPECT_EQ(item(3, "CODPROD"), QStringLiteral("52"));
    // Saving shows that the transaction survived the refused insert and can still be committed.
    EXPECT_TRUE(venda->Salvar());
}

TEST_F(ImportaOrcamentoTest, ListFiltersKeepTheirTextsAsValues) {
    abrirVenda();
    const int aprovado = orcamento(1, {{51, "1", "5"}}, "5", "0");
    const int finalizado = orcamento(2, {{51, "1", "5"}}, "5", "0", "FINALIZADO");
    // Marks the quotes of earlier tests as invoiced, which takes them off the list. This relies on
    // numbers only ever rising, so that everything below this one is older.
    s_db->exec(QStringLiteral(R"(UPDATE "ORC" SET "FATURADO" = true WHERE "CODVENDA" < %1)").arg(aprovado));
    // A number search without a usable number ("0", "abc" or empty) lists everything open. Text
    // searches ignore case and look at customer and seller names. A quote mark or a percent sign
    // counts as plain text, so these find nothing.
    struct Caso {
        FiltroOrcamento filtro;
        const char* texto;
        QList<int> esperados;
    } casos[] = {{FiltroOrcamento::NumeroProposta, "0", {aprovado, finalizado}},
                 {FiltroOrcamento::NumeroProposta, "abc", {aprovado, finalizado}},
                 {FiltroOrcamento::NumeroProposta, "", {aprovado, finalizado}},
                 {FiltroOrcamento::Aprovado, "", {aprovado}},
                 {FiltroOrcamento::Finalizado, "carioca", {finalizado}},
                 {FiltroOrcamento::Todos, "ana", {aprovado, finalizado}},
                 {FiltroOrcamento::Todos, "' or '1'='1", {}},
                 {FiltroOrcamento::Todos, "%", {}}};
    for (const Caso& c : casos) {
        importa->Pesquisar(c.filtro, QString::fromLatin1(c.texto));
        QList<int> achados;
        for (int r = 0; r < importa->ZQuery1().RecordCount(); ++r)
            achados.append(importa->ZQuery1().ValueAt(r, QStringLiteral("CODVENDA")).toInt());
        // Sorted because the order of the list is not what is being checked; the expected numbers
        // are in rising order.
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.esperados) << c.texto;
    }
    // The digits are picked out of the typed text, so a number with a prefix finds its quote.
    importa->Pesquisar(FiltroOrcamento::NumeroProposta, QStringLiteral("n° %1").arg(finalizado));
    ASSERT_EQ(importa->ZQuery1().RecordCount(), 1);
    // The item list follows the quote selected in the upper list; its total is 1 x 5.
    EXPECT_EQ(importa->ZQProd().RecordCount(), 1);
    EXPECT_DOUBLE_EQ(importa->ZQProd().FieldByName(QStringLiteral("total_item")).AsFloat(), 5.0);
}

TEST_F(ImportaOrcamentoTest, UserGroupImportsOnlyApprovedQuotesWhenTheCompanySaysSo) {
    ajuste("SAIDA_IMPORTA_ORC_SOMENTE_APROVADO");
    const int finalizado = orcamento(1, {{51, "1", "5"}}, "5", "0", "FINALIZADO");
    abrirVenda(QStringLiteral("user"));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(importar(finalizado));
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Importação permitida somente para status APROVADO!")});
    EXPECT_EQ(itensGravados(), 0);
    EXPECT_TRUE(importar(orcamento(1, {{51, "1", "5"}}, "5", "0")));
    importa.reset();
    venda.reset();
    // The same finalized quote is accepted for the admin group while the setting is still on, so
    // the restriction depends on both the setting and the group.
    abrirVenda(QStringLiteral("admin"));
    EXPECT_TRUE(importar(finalizado));
}

TEST_F(ImportaOrcamentoTest, DialogListsApprovedQuotesAndImportsTheChosenOne) {
    abrirVenda();
    // The dialog brings its own importer for the same sale, so the fixture's one is released
    // first.
    importa.reset();
    const int numero = orcamento(2, {{51, "2", "5"}, {52, "1", "3"}}, "13", "0");
    TfrmSaidasImportaOrcamento tela(*venda);
    EXPECT_TRUE(tela.rbAprovado->isChecked());
    tela.rbNumero->setChecked(true);
    tela.edtPesquisa->setText(QString::number(numero));
    tela.Pesquisar();
    ASSERT_EQ(tela.Dados().ZQuery1().RecordCount(), 1);
    EXPECT_EQ(tela.Dados().ZQProd().RecordCount(), 2);
    // Writes a picture only when the environment variable names a folder; an ordinary run never
    // shows the window.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("importa_orcamento.png")));
    }
    // The handler is called directly and the dialog is never run modally, so the outcome is read
    // from result(). The items are then found through the fixture's sale, because the dialog wrote
    // into that same one.
    tela.ImportarClick();
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(itensGravados(), 2);
    EXPECT_EQ(cab("CODCLI"), QStringLiteral("2"));
}

} // namespace
