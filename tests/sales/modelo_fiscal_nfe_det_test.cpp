// Items of a sale's invoice with their taxes, filled from sales, products, NCM and CFOP rows and the invoice
// parameters on the test cluster, the items read through the sale-items query.

#include "components/ruve_ibptax.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscaltables/dao_fiscal.h"
#include "host/familia_consultas.h"
#include "host/familia_nfe.h"
#include "platform/base/protect.h"
#include "tests/sales/consultas_do_modulo.h"
#include "tests/sales/modelo_fiscal_nfe_fixture.h"

#include <QElapsedTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace RUVeNFeConversao;
using talvex::test::ModeloFiscalNFeTeste;

namespace {

using Colunas = QVariantMap;

Colunas mais(Colunas base, const Colunas& extra) {
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// One sale of the table: its columns, its items (each a product of its own, code 100 + position), what the
// case seeds besides, the issuer's regime, and what the filled document must show.
struct CasoItens {
    // Shown by SCOPED_TRACE beside each failed expectation, as the whole table runs inside one
    // test.
    const char* nome;
    // Laid over the computed SUBTOTAL and TOTAL, so a case may also replace those.
    Colunas venda;
    // The position decides the keys: the entry at index 0 becomes N_ITEM 1 with product 101, index
    // 1 becomes N_ITEM 2 with product 102.
    std::vector<Colunas> itens;
    std::vector<Colunas> produtos; // per item, replacing the product's defaults (may be shorter)
    // Handed to the host as the issuer's regime before the filler is built. The cases with "1"
    // expect the Simples Nacional results, those with "3" the ones of the normal regime.
    const char* crt = "3";
    // May be null. It runs after the sale, products and items are stored, so it can update them as
    // well as add rows.
    std::function<void()> semear;
    // Called without a null test, so each case must have one. It gets the filler besides the
    // document because the credit sums, share totals, estimates and item lists are kept there and
    // not in the items.
    std::function<void(const TNFe&, const TModeloFiscalNFe&)> conferir;
};

// Seeds rows through the fixture's own connection, then fills a document through the module and
// leaves the result in nfe and filler. The tests read those two members after preencherItens
// returns.
class ItensNFeTest : public ModeloFiscalNFeTeste {
protected:
    static constexpr int kCidadeAL = 2704302;

    // Adds to the base fixture the rows the cases count on. Their rates differ from one another on
    // purpose wherever a case has to tell which row or column a value came from.
    void SetUp() override {
        ModeloFiscalNFeTeste::SetUp();
        limpar();
        // No outside call: without a token the estimate lookup reads only the stored rows.
        s_db->exec(
            QStringLiteral(R"(UPDATE "CADEMP" SET "TOKEN_IBPT" = NULL, "NFE_ITEM_POR_REFERENCIA" = false)"));
        // The Alagoas case sells to this city and expects the 19 and the 1 of the columns ending
        // in AL. Its state therefore has to agree with the column names of the CFOP and parameter
        // rows.
        inserir(QStringLiteral("CADCIDADE"), {{QStringLiteral("CODCIDADE"), kCidadeAL},
                                              {QStringLiteral("UF"), QStringLiteral("AL")},
                                              {QStringLiteral("CODUF"), 27},
                                              {QStringLiteral("DESCRICAO"), QStringLiteral("MACEIO")}});
        // The CFOP of the interstate cases. The rate for AL differs from the one for MG, so
        // reading the wrong state's column gives 18 where 19 is expected.
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), 7},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("VENDA A NAO CONTRIBUINTE")},
                 {QStringLiteral("ALIQ_ICMS_MG"), 18.0},
                 {QStringLiteral("ALIQ_ICMS_AL"), 19.0},
                 {QStringLiteral("ALIQ_ICMS_SP"), 18.0}});
        // The CFOP that carries tax data of its own: PIS, COFINS, the IPI framing code and a
        // credit rate. Items default to 5.102, so a case picks 5.101 when the CFOP is to be the
        // source, or when it must be shown to be passed over.
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), 8},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("5.101")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("VENDA DE PRODUCAO")},
                 {QStringLiteral("CST_PIS"), QStringLiteral("01")},
                 {QStringLiteral("ALIQ_PIS"), 1.65},
                 {QStringLiteral("CST_COFINS"), QStringLiteral("01")},
                 {QStringLiteral("ALIQ_COFINS"), 7.6},
                 {QStringLiteral("C_ENQ_IPI"), QStringLiteral("301")},
                 {QStringLiteral("ALIQ_CRED_ICMS_CFOP"), 1.5}});
        // A consumer without state registration, non-contributor, in Minas Gerais.
        inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 11},
                                           {QStringLiteral("RAZAOSOC"), QStringLiteral("MARIA DA SILVA")},
                                           {QStringLiteral("CPF"), QStringLiteral("123.456.789-09")},
                                           {QStringLiteral("TIPO_DOC"), QStringLiteral("CPF")},
                                           {QStringLiteral("NAO_CONTRIBUINTE_ICMS"), true},
                                           {QStringLiteral("CODCIDADE"), kCidadeMG},
                                           {QStringLiteral("PAISES_BACEN"), 1058}});
        // P_ICMS_INTER_PART at 100 gives the destination state the whole difference, hence the
        // zero expected for the sender's state. The 2.5 credit rate stands against the 1.5 of CFOP
        // 5.101, so the two sources can be told apart.
        s_db->exec(QStringLiteral(R"(UPDATE "PARAM_NF" SET "P_FCP_MG" = 2, "P_FCP_AL" = 1, "P_FCP_SP" = 5, )"
                                  R"("P_ICMS_INTER_PART" = 100, "ALIQ_CRED_ICMS" = 2.5)"));
    }

    // Products, NCM and estimate rows of the previous case. The work connection may still hold its reads:
    // rows are deleted, never truncated, under it.
    static void limpar() {
        // Each case numbers its products from 101 again and may seed the same NCM codes, so rows
        // left behind would mix with its own. Sales and their items are not deleted here; every
        // case uses a new sale number instead.
        for (const char* t : {"CADPROD", "NCM_CBENEF", "NCM", "IBPTAX"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QLatin1String(t)));
    }

    // The default NCM equals the one item() gives, so a case that changes neither has product and
    // item in agreement. The code has to be 100 plus the item's N_ITEM, since item() refers to the
    // product by that rule.
    void produto(int codigo, const Colunas& colunas) const {
        inserir(QStringLiteral("CADPROD"),
                mais({{QStringLiteral("CODPROD"), codigo},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(codigo)},
                      {QStringLiteral("NCM"), QStringLiteral("61091000")}},
                     colunas));
    }

    // An item of 10.00 (one unit), CSOSN 102, CFOP 5.102; the columns replace those.
    void item(int venda, int n, const Colunas& colunas) const {
        // Nothing is computed between the columns: V_PROD is the item's total and does not follow
        // quantity or price. A case that sells 2 units at 20.00 must set V_PROD to 40.00 itself,
        // as the final value case does.
        inserir(QStringLiteral("ITEMVENDA"),
                mais({{QStringLiteral("CODVENDA"), venda},
                      {QStringLiteral("N_ITEM"), n},
                      {QStringLiteral("CODPROD"), 100 + n},
                      {QStringLiteral("DESC_ITEM"), QStringLiteral("CAMISETA %1").arg(n)},
                      {QStringLiteral("ITEMVEN_QTDE"), 1.0},
                      {QStringLiteral("ITEMVEN_PRECO"), 10.0},
                      {QStringLiteral("V_PROD"), 10.0},
                      {QStringLiteral("UNIDADE"), QStringLiteral("UN")},
                      {QStringLiteral("NCM_ITEM"), QStringLiteral("61091000")},
                      {QStringLiteral("SOMA_VALOR_ITEM"), true},
                      {QStringLiteral("SIT_TRIB"), QStringLiteral("102")},
                      {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")}},
                     colunas));
    }

    // Stores one case in the order sale, then product and item pairs, then the case's own seeding.
    // The subtotal is the divisor for prorated amounts, so it is added up from the same values the
    // items will have.
    void semearCaso(int venda, const CasoItens& c) const {
        double subtotal = 0;
        // The fallback of 10.0 must stay equal to the V_PROD default in item(). With one default
        // item and one of 70.0 the sum is 80.0, the divisor the rounding case relies on.
        for (const Colunas& i : c.itens)
            subtotal += i.value(QStringLiteral("V_PROD"), 10.0).toDouble();
        inserirVenda(
            venda,
            mais({{QStringLiteral("SUBTOTAL"), subtotal}, {QStringLiteral("TOTAL"), subtotal}}, c.venda));
        for (size_t i = 0; i < c.itens.size(); ++i) {
            // A product list shorter than the item list is completed with empty maps, which leave
            // the defaults of produto() in force.
            produto(101 + int(i), i < c.produtos.size() ? c.produtos[i] : Colunas{});
            item(venda, 1 + int(i), c.itens[i]);
        }
        // An empty std::function throws std::bad_function_call when called, and most cases pass
        // nullptr here.
        if (c.semear)
            c.semear();
    }

    // The sales desk's order up to the item step.
    void preencherItens(int venda, const char* crt) {
        // Set before the filler is built from the host's data a few lines below, so that the
        // filler works with this case's regime.
        nfeDoHost().EmitCRT = QString::fromLatin1(crt);
        modulo->abrirEmpresa(kEmpresa);
        // A new filler for every sale. It adds up credits, shares and estimates and collects item
        // positions while filling, so one kept from the case before would bring its sums and lists
        // along.
        filler = std::make_unique<TModeloFiscalNFe>(
            DadosFiscalNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()), nfeDoHost()));
        // The filler keeps a plain pointer to settings owned by the host's component, so the host
        // must outlive it.
        filler->Configuracoes = &modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes();
        // A fresh document too: the count checked after filling must be that of this sale's items
        // alone.
        nfe = std::make_unique<TNFe>();
        // The steps below take no sale number, so the module has to stand on the sale before the
        // first of them.
        posicionar(venda);
        filler->PreencherIDE(*nfe);
        filler->PreencherEmit(*nfe);
        filler->PreencherDest(*nfe);
        filler->PreencherDet(*nfe);
    }

    // Index from zero and not checked here, so the count must be asserted first. The reference
    // points into the current document and dangles once preencherItens replaces it.
    const TDetCollectionItem& det(int i) const { return *nfe->Det[i]; }
};

// Runs a table of cases through one loop at the end: each is seeded under its own sale number,
// filled, and handed to its check. The expected numbers are chosen so that a value from the wrong
// source, or rounded the wrong way, differs from the right one.
TEST_F(ItensNFeTest, ItemsOfSalesCarryTheirProductDataValuesAndTaxes) {
    // An empty map, meaning an item with all the defaults of item(). Three of them make a subtotal
    // of 30.00.
    const Colunas tres{};
    const CasoItens casos[] = {
        {"freight, expenses and discount prorated over three equal items, the last taking the rest",
         {{QStringLiteral("VALORFRETE"), 10.0},
          {QStringLiteral("DESPESASACES"), 10.0},
          {QStringLiteral("DESCVALOR"), 10.0},
          {QStringLiteral("DESCONTO"), 33.33}},
         {tres, tres, tres},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The check indexes three items, so a wrong count has to stop it first.
             ASSERT_EQ(n.Det.Count(), 3);
             for (int i = 0; i < 3; ++i) {
                 // 10.00 x 10 / 30 is 3.333, rounded to 3.33 for the first two. The last takes
                 // 10.00 - 6.66 = 3.34, so that the items add up to the sale's amount with no cent
                 // lost.
                 const double esperado = i < 2 ? 3.33 : 3.34;
                 EXPECT_EQ(n.Det[i]->Prod.vFrete, Currency(esperado)) << i;
                 EXPECT_EQ(n.Det[i]->Prod.vOutro, Currency(esperado)) << i;
                 EXPECT_EQ(n.Det[i]->Prod.vDesc, Currency(esperado)) << i;
                 EXPECT_EQ(n.Det[i]->Prod.nItem, i + 1);
             }
         }},
        {"an item's own freight is taken as it is and stays out of the prorated sum",
         {{QStringLiteral("VALORFRETE"), 10.0}},
         {{{QStringLiteral("VALOR_FRETE"), 5.0}}, tres, tres},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The item's own 5.00 is not deducted from the sale's 10.00: the other two share 3.33
             // + 6.67 = 10.00, and the three items together carry 15.00.
             EXPECT_EQ(n.Det[0]->Prod.vFrete, Currency(5.0));
             // The divisor is still the whole subtotal of 30.00, own-freight item included: 10.00
             // x 10 / 30 = 3.33. Over the remaining 20.00 it would have been 5.00.
             EXPECT_EQ(n.Det[1]->Prod.vFrete, Currency(3.33));
             EXPECT_EQ(n.Det[2]->Prod.vFrete, Currency(6.67)); // 10.00 less the 3.33 prorated before
         }},
        {"without a discount rate each item takes its own discount",
         {{QStringLiteral("DESCVALOR"), 3.0}},
         {{{QStringLiteral("V_DESC"), 1.0}}, {{QStringLiteral("V_DESC"), 2.0}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // With DESCONTO absent the sale's 3.00 is not prorated. Two equal items would
             // otherwise show 1.50 each instead of 1.00 and 2.00.
             EXPECT_EQ(n.Det[0]->Prod.vDesc, Currency(1.0));
             EXPECT_EQ(n.Det[1]->Prod.vDesc, Currency(2.0));
         }},
        {"a final value scales unit and item values and leaves no discount",
         {{QStringLiteral("VF"), 90.0},
          {QStringLiteral("DESCVALOR"), 10.0},
          {QStringLiteral("DESCONTO"), 10.0}},
         {{{QStringLiteral("ITEMVEN_QTDE"), 2.0},
           {QStringLiteral("ITEMVEN_PRECO"), 20.0},
           {QStringLiteral("V_PROD"), 40.0}},
          {{QStringLiteral("ITEMVEN_PRECO"), 60.0}, {QStringLiteral("V_PROD"), 60.0}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The factor is final value over subtotal, 90 / 100 = 0.9: the item goes from 40.00
             // to 36.00, its unit price from 20.00 to 18.00, and the second item from 60.00 to
             // 54.00.
             EXPECT_EQ(n.Det[0]->Prod.vProd, Currency(36.0));
             EXPECT_DOUBLE_EQ(n.Det[0]->Prod.vUnCom, 18.0);
             EXPECT_DOUBLE_EQ(n.Det[0]->Prod.vUnTrib, 18.0);
             EXPECT_EQ(n.Det[1]->Prod.vProd, Currency(54.0));
             // The reduction already sits in the scaled values. A discount of 4.00 and 6.00
             // besides would take the same 10.00 off twice.
             EXPECT_EQ(n.Det[0]->Prod.vDesc, Currency(0.0));
             EXPECT_EQ(n.Det[1]->Prod.vDesc, Currency(0.0));
         }},
        {"a prorated share on a tie rounds to even",
         {{QStringLiteral("VALORFRETE"), 1.0}},
         {{}, {{QStringLiteral("V_PROD"), 70.0}, {QStringLiteral("ITEMVEN_PRECO"), 70.0}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // 0.125 is exact in binary, so this is a real tie and not a matter of representation.
             // Rounding away from zero would give 0.13 here.
             EXPECT_EQ(n.Det[0]->Prod.vFrete, Currency(0.12)); // 10 / 80 of 1.00 = 0.125
             // Both roads lead to 0.88: the rest of 1.00 after 0.12, and 0.875 rounded to even.
             EXPECT_EQ(n.Det[1]->Prod.vFrete, Currency(0.88)); // 0.875
         }},
        {"an item's own value on a tie rounds away from zero",
         {},
         {{{QStringLiteral("LARG_CM"), 10.0},
           {QStringLiteral("ALT_CM"), 100.0},
           {QStringLiteral("V_PROD"), 1.25},
           {QStringLiteral("ITEMVEN_PRECO"), 1.25}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The same 0.125 as in the freight case, yet 0.13 here: item values and prorated
             // shares follow different rounding rules, and one must not be swapped for the other.
             EXPECT_EQ(n.Det[0]->Prod.vProd, Currency(0.13)); // 1.25 x 10 x 100 / 10000 = 0.125
             // The unit value comes from the rounded total, 0.13 over a quantity of 1, and not
             // from the 1.25 stored as price.
             EXPECT_DOUBLE_EQ(n.Det[0]->Prod.vUnCom, 0.13);
         }},
        {"a complementary invoice carries no quantity, unit or value",
         {{QStringLiteral("FINALIDADE_NFE"), QStringLiteral("Complementar")}},
         {{{QStringLiteral("ITEMVEN_QTDE"), 3.0}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The item is seeded with a quantity of 3 and a value of 10.00, so the zeros below
             // come from the sale's purpose and not from empty columns.
             const TProd& p = n.Det[0]->Prod;
             EXPECT_EQ(p.qCom, Currency(0.0));
             EXPECT_EQ(p.qTrib, Currency(0.0));
             // The unit is the text "0", not an empty string.
             EXPECT_EQ(p.uCom, QStringLiteral("0"));
             EXPECT_EQ(p.uTrib, QStringLiteral("0"));
             EXPECT_EQ(p.vProd, Currency(0.0));
             EXPECT_DOUBLE_EQ(p.vUnCom, 0.0);
         }},
        {"an item sold by area; without a width the area is not applied",
         {},
         {{{QStringLiteral("LARG_CM"), 50.0},
           {QStringLiteral("ALT_CM"), 200.0},
           {QStringLiteral("V_PROD"), 30.0},
           {QStringLiteral("ITEMVEN_QTDE"), 2.0},
           {QStringLiteral("ITEMVEN_PRECO"), 15.0}},
          {{QStringLiteral("LARG_CM"), 0.0},
           {QStringLiteral("ALT_CM"), 200.0},
           {QStringLiteral("V_PROD"), 30.0},
           {QStringLiteral("ITEMVEN_QTDE"), 4.0},
           {QStringLiteral("ITEMVEN_PRECO"), 7.5}},
          {{QStringLiteral("LARG_CM"), 30.0},
           {QStringLiteral("ALT_CM"), 45.0},
           {QStringLiteral("V_PROD"), 12.5},
           {QStringLiteral("ITEMVEN_QTDE"), 3.0},
           {QStringLiteral("ITEMVEN_PRECO"), 12.5 / 3}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The area is 50 x 200 / 10000 = 1, so the total stays at 30.00 and the unit value is
             // 30.00 / 2 = 15.00.
             EXPECT_EQ(n.Det[0]->Prod.vProd, Currency(30.0));
             EXPECT_DOUBLE_EQ(n.Det[0]->Prod.vUnCom, 15.0);
             // Multiplying by a width of zero would wipe out the value. The item keeps its 30.00,
             // and 30.00 / 4 gives the 7.50 below.
             EXPECT_EQ(n.Det[1]->Prod.vProd, Currency(30.0));
             EXPECT_DOUBLE_EQ(n.Det[1]->Prod.vUnCom, 7.5);
             // 12.50 x 30 x 45 / 10000 = 1.6875 -> 1.69; / 3 = 0.5633 -> 0.56
             EXPECT_EQ(n.Det[2]->Prod.vProd, Currency(1.69));
             // The division starts from the rounded 1.69 and the result is rounded again to two
             // decimals, so unit value times quantity gives 1.68 and need not match the total.
             EXPECT_DOUBLE_EQ(n.Det[2]->Prod.vUnCom, 0.56);
         }},
        {"product identity: client code, GTIN checked, CEST, fuel, benefit and order",
         {},
         {{{QStringLiteral("CODPROD_CLIENTE"), QStringLiteral("CLI-9")},
           {QStringLiteral("CBENEF"), QStringLiteral("SP070001")},
           {QStringLiteral("NUM_PEDIDO_COMPRA"), QStringLiteral("PO-77")},
           {QStringLiteral("NUM_ITEM_PEDIDO_COMPRA"), 3},
           {QStringLiteral("COMPLEMENTO"), QStringLiteral("Cor azul")}},
          {{QStringLiteral("DESC_ITEM"), QStringLiteral("GASOLINA COMUM")}}},
         {{{QStringLiteral("COD_BARRA"), QStringLiteral("7891000315507")},
           {QStringLiteral("CEST"), QStringLiteral("2806300")}},
          {{QStringLiteral("COD_BARRA"), QStringLiteral("7891000315508")},
           {QStringLiteral("CPRODANP"), QStringLiteral("320102001")}}},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             const TProd& a = n.Det[0]->Prod;
             // The customer's code for the product goes before our own. The second item has none
             // and shows its product code, 102.
             EXPECT_EQ(a.cProd, QStringLiteral("CLI-9"));
             EXPECT_EQ(a.cEAN, QStringLiteral("7891000315507"));
             EXPECT_EQ(a.cEANTrib, QStringLiteral("7891000315507"));
             EXPECT_EQ(a.CEST, QStringLiteral("2806300"));
             EXPECT_EQ(a.cBenef, QStringLiteral("SP070001"));
             EXPECT_EQ(a.xPed, QStringLiteral("PO-77"));
             // A number in the sale item but text in the document.
             EXPECT_EQ(a.nItemPed, QStringLiteral("3"));
             EXPECT_EQ(a.NCM, QStringLiteral("61091000"));
             // The CFOP is stored with a dot, "5.102", and goes out as four digits.
             EXPECT_EQ(a.CFOP, QStringLiteral("5102"));
             EXPECT_EQ(n.Det[0]->infAdProd, QStringLiteral("Cor azul"));
             // The product has no fuel code, so the fuel group keeps a zero code.
             EXPECT_EQ(a.comb.cProdANP, 0);
             const TProd& b = n.Det[1]->Prod;
             EXPECT_EQ(b.cProd, QStringLiteral("102"));
             // Weights 1 and 3 over the first twelve digits add up to 73, so the check digit must
             // be 7. This code ends in 8, while the first product's differs in that digit alone
             // and is accepted.
             EXPECT_TRUE(b.cEAN.isEmpty()) << "a wrong check digit goes out as SEM GTIN";
             EXPECT_TRUE(b.cEANTrib.isEmpty());
             // The product's text column becomes an integer, which is why a code such as 32A
             // abandons the document in the fault test below.
             EXPECT_EQ(b.comb.cProdANP, 320102001);
             EXPECT_EQ(b.comb.UFcons, QStringLiteral("SP"));
             // The description comes from the item and not from the product, whose text is
             // "PRODUTO 102".
             EXPECT_EQ(b.comb.descANP, QStringLiteral("GASOLINA COMUM"));
         }},
        {"item by reference: the reference as code, the sale bar code in the text, the GTIN column",
         {},
         {{{QStringLiteral("REFERENCIA_ITEM"), QStringLiteral("REF-12")}}},
         {{{QStringLiteral("COD_BARRA"), QStringLiteral("7891000315507")},
           {QStringLiteral("COD_BARRA_GTIN"), QStringLiteral("7896004000015")},
           {QStringLiteral("COD_BARRA_VENDA"), QStringLiteral("2000123")}}},
         "3",
         [this] { s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "NFE_ITEM_POR_REFERENCIA" = true)")); },
         [](const TNFe& n, const TModeloFiscalNFe&) {
             const TProd& p = n.Det[0]->Prod;
             // The company setting turned on by this case replaces the product code, which would
             // otherwise be 101, by the item's reference.
             EXPECT_EQ(p.cProd, QStringLiteral("REF-12"));
             // The comparison is exact: two spaces stand between the item's description and the
             // bar code text.
             EXPECT_EQ(p.xProd, QStringLiteral("CAMISETA 1  Cod. Barra: 2000123"));
             // In this mode the code comes from COD_BARRA_GTIN. COD_BARRA is seeded with another
             // valid code, so using it would show up.
             EXPECT_EQ(p.cEAN, QStringLiteral("7896004000015"));
         }},
        {"own ICMS at the tabulated price and substitution with and without a margin",
         {},
         {{{QStringLiteral("SIT_TRIB"), QStringLiteral("010")},
           {QStringLiteral("PERCENTICMS"), 18.0},
           {QStringLiteral("PERCENTICMS_SUBST"), 18.0},
           {QStringLiteral("IVA"), 40.0},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("010")},
           {QStringLiteral("PERCENTICMS_SUBST"), 18.0},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // Own tax: 18 % of 100.00 = 18.00. Substitution base: 100.00 raised by the 40 %
             // margin = 140.00.
             const TICMS& a = n.Det[0]->Imposto.ICMS;
             EXPECT_EQ(a.CST, TCSTIcms::cst10);
             EXPECT_EQ(a.modBC, TDFeDeterminacaoBaseIcms::dbiPrecoTabelado);
             EXPECT_EQ(a.pICMS, Currency(18.0));
             EXPECT_EQ(a.vBC, Currency(100.0));
             EXPECT_EQ(a.vICMS, Currency(18.0));
             EXPECT_EQ(a.modBCST, TDFeDeterminacaoBaseIcmsST::dbisMargemValorAgregado);
             EXPECT_EQ(a.pMVAST, Currency(40.0));
             EXPECT_EQ(a.pICMSST, Currency(18.0));
             EXPECT_EQ(a.vBCST, Currency(140.0));
             EXPECT_GT(a.vICMSST, Currency(0.0));
             // No own rate is seeded, hence no own tax. With no IVA either, the substitution base
             // is declared as a tabulated price instead of an added margin.
             const TICMS& b = n.Det[1]->Imposto.ICMS;
             EXPECT_EQ(b.vICMS, Currency(0.0));
             EXPECT_EQ(b.modBCST, TDFeDeterminacaoBaseIcmsST::dbisPrecoTabelado);
             EXPECT_EQ(b.pMVAST, Currency(0.0));
         }},
        {"Simples Nacional credit: the CFOP rate before the parameters', resale credits summed apart",
         {{QStringLiteral("IND_FINAL"), QStringLiteral("Não")}},
         {{{QStringLiteral("SIT_TRIB"), QStringLiteral("101")}, {QStringLiteral("V_PROD"), 40.0}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("101")}, {QStringLiteral("V_PROD"), 80.0}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("201")},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("NUMCFOP"), QStringLiteral("5.101")}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("102")}}},
         {},
         "1",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe& f) {
             // 5.102 has no rate of its own: 2.5 % of the parameters; 5.101 has 1.5 %.
             EXPECT_EQ(n.Det[0]->Imposto.ICMS.vCredICMSSN, Currency(1.0));
             // 2.5 % of 80.00. The first item's credit is 2.5 % of 40.00 = 1.00.
             EXPECT_EQ(n.Det[1]->Imposto.ICMS.vCredICMSSN, Currency(2.0));
             EXPECT_EQ(n.Det[0]->Imposto.ICMS.pCredSN, Currency(2.5));
             // 1.00 + 2.00 from the two items under 5.102. The item under 5.101 is left out and
             // counted in valor_cred_icms, each sum having its own rate beside it.
             EXPECT_DOUBLE_EQ(f.valor_cred_icms_comercio, 3.0);
             EXPECT_DOUBLE_EQ(f.FAliqCredIcmsComercio, 2.5);
             // The CFOP's own rate wins over the 2.5 of the parameters: 1.5 % of 100.00 gives the
             // 1.50 summed below.
             EXPECT_EQ(n.Det[2]->Imposto.ICMS.pCredSN, Currency(1.5));
             EXPECT_DOUBLE_EQ(f.valor_cred_icms, 1.5);
             EXPECT_DOUBLE_EQ(f.FAliqCredIcms, 1.5);
             // CSOSN 102 grants no credit, although a rate is available for its CFOP.
             EXPECT_EQ(n.Det[3]->Imposto.ICMS.vCredICMSSN, Currency(0.0));
             EXPECT_EQ(n.Det[3]->Imposto.ICMS.CSOSN, TCSOSNIcms::csosn102);
         }},
        {"no Simples Nacional credit towards a final consumer",
         {{QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")}},
         {{{QStringLiteral("SIT_TRIB"), QStringLiteral("101")}, {QStringLiteral("V_PROD"), 40.0}}},
         {},
         "1",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe& f) {
             // The same item earns 1.00 in the case above. The final consumer flag alone makes the
             // difference.
             EXPECT_EQ(n.Det[0]->Imposto.ICMS.vCredICMSSN, Currency(0.0));
             EXPECT_DOUBLE_EQ(f.valor_cred_icms_comercio, 0.0);
         }},
        {"IPI from the item, from the NCM, with no base, and the regime's defaults",
         {},
         {{{QStringLiteral("CST_IPI"), QStringLiteral("50")},
           {QStringLiteral("PERCENTIPI"), 10.0},
           {QStringLiteral("NUMCFOP"), QStringLiteral("5.101")},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}},
          {{QStringLiteral("NCM_ITEM"), QStringLiteral("84713012")}},
          {{QStringLiteral("CST_IPI"), QStringLiteral("50")},
           {QStringLiteral("PERCENTIPI"), 10.0},
           {QStringLiteral("ITEMVEN_QTDE"), 3.0},
           {QStringLiteral("ITEMVEN_PRECO"), 0.0},
           {QStringLiteral("V_PROD"), 0.0}},
          {{QStringLiteral("NCM_ITEM"), QStringLiteral("00000000")}}},
         {},
         "3",
         [this] {
             // Serves the second item, which has no IPI code of its own. The row carries no rate,
             // so pIPI is expected to be zero.
             inserir(QStringLiteral("NCM"), {{QStringLiteral("NCM_CODIGO"), QStringLiteral("84713012")},
                                             {QStringLiteral("CST_IPI"), QStringLiteral("52")},
                                             {QStringLiteral("ENQ_IPI"), QStringLiteral("123")}});
         },
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The item has its own code and rate, so the NCM is not needed: 10 % of 100.00 =
             // 10.00. With a value as base, the quantity field stays at zero.
             const TIPI& a = n.Det[0]->Imposto.IPI;
             EXPECT_EQ(a.CST, TDFeCstIpi::ipi50);
             EXPECT_EQ(a.cEnq, QStringLiteral("301")); // the CFOP's
             EXPECT_EQ(a.vBC, Currency(100.0));
             EXPECT_EQ(a.pIPI, Currency(10.0));
             EXPECT_EQ(a.vIPI, Currency(10.0));
             EXPECT_EQ(a.qUnid, Currency(0.0));
             const TIPI& b = n.Det[1]->Imposto.IPI;
             EXPECT_EQ(b.CST, TDFeCstIpi::ipi52);
             EXPECT_EQ(b.cEnq, QStringLiteral("123"));
             EXPECT_EQ(b.pIPI, Currency(0.0));
             // With an item value of zero there is nothing to take a percentage of, so the
             // quantity of 3 is written in place of the base.
             const TIPI& c = n.Det[2]->Imposto.IPI;
             EXPECT_EQ(c.vBC, Currency(0.0));
             EXPECT_EQ(c.qUnid, Currency(3.0));
             EXPECT_EQ(c.vUnid, Currency(0.0));
             // No NCM row matches 00000000 and the item has no code, so the default of the normal
             // regime applies. Under Simples Nacional the same gap gives 99, as a later case
             // shows.
             const TIPI& d = n.Det[3]->Imposto.IPI;
             EXPECT_EQ(d.CST, TDFeCstIpi::ipi53);
             EXPECT_EQ(d.cEnq, QStringLiteral("999"));
         }},
        {"two items whose NCMs carry different IPI, PIS and COFINS rows each take their own NCM's",
         {},
         {{{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
           {QStringLiteral("NCM_ITEM"), QStringLiteral("84713012")},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
           {QStringLiteral("NCM_ITEM"), QStringLiteral("39269090")},
           {QStringLiteral("V_PROD"), 200.0},
           {QStringLiteral("ITEMVEN_PRECO"), 200.0}}},
         {},
         "3",
         [this] {
             // The two rows differ in the IPI code, the framing code and both rates. If the second
             // item reused the row looked up for the first, each of those expectations would fail.
             for (const auto& [ncm, ipi, enq, pis, cofins] : {std::tuple{"84713012", "50", "111", 1.65, 7.6},
                                                              std::tuple{"39269090", "52", "123", 2.1, 9.65}})
                 inserir(QStringLiteral("NCM"), {{QStringLiteral("NCM_CODIGO"), QString::fromLatin1(ncm)},
                                                 {QStringLiteral("CST_IPI"), QString::fromLatin1(ipi)},
                                                 {QStringLiteral("ENQ_IPI"), QString::fromLatin1(enq)},
                                                 {QStringLiteral("CST_PIS"), QStringLiteral("01")},
                                                 {QStringLiteral("ALIQ_PIS"), pis},
                                                 {QStringLiteral("CST_COFINS"), QStringLiteral("01")},
                                                 {QStringLiteral("ALIQ_COFINS"), cofins}});
         },
         [](const TNFe& n, const TModeloFiscalNFe&) {
             ASSERT_EQ(n.Det.Count(), 2);
             // With an item value of 100.00 the amounts equal the rates: 1.65 and 7.60.
             const TImposto& a = n.Det[0]->Imposto;
             EXPECT_EQ(a.IPI.CST, TDFeCstIpi::ipi50);
             EXPECT_EQ(a.IPI.cEnq, QStringLiteral("111"));
             EXPECT_EQ(a.PIS.pPIS, Currency(1.65));
             EXPECT_EQ(a.PIS.vPIS, Currency(1.65));
             EXPECT_EQ(a.COFINS.pCOFINS, Currency(7.6));
             EXPECT_EQ(a.COFINS.vCOFINS, Currency(7.6));
             // The value of 200.00 separates amount from rate: 2.1 % gives 4.20 and 9.65 % gives
             // 19.30.
             const TImposto& b = n.Det[1]->Imposto;
             EXPECT_EQ(b.IPI.CST, TDFeCstIpi::ipi52);
             EXPECT_EQ(b.IPI.cEnq, QStringLiteral("123"));
             EXPECT_EQ(b.PIS.pPIS, Currency(2.1));
             EXPECT_EQ(b.PIS.vPIS, Currency(4.2));
             EXPECT_EQ(b.COFINS.pCOFINS, Currency(9.65));
             EXPECT_EQ(b.COFINS.vCOFINS, Currency(19.3));
         }},
        {"Simples Nacional IPI default",
         {},
         {tres},
         {},
         "1",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The regime alone decides here: the item is all defaults, and the normal regime
             // would give 53.
             EXPECT_EQ(n.Det[0]->Imposto.IPI.CST, TDFeCstIpi::ipi99);
             EXPECT_EQ(n.Det[0]->Imposto.IPI.cEnq, QStringLiteral("999"));
         }},
        {"PIS and COFINS from the item, the CFOP, the NCM and the default; CSOSN 102 always the default",
         {},
         {{{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
           {QStringLiteral("CST_PIS"), QStringLiteral("01")},
           {QStringLiteral("PERCENTPIS"), 1.65},
           {QStringLiteral("CST_COFINS"), QStringLiteral("01")},
           {QStringLiteral("PERCENTCOFINS"), 7.6},
           {QStringLiteral("V_PROD"), 33.33},
           {QStringLiteral("ITEMVEN_PRECO"), 33.33}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
           {QStringLiteral("NUMCFOP"), QStringLiteral("5.101")},
           {QStringLiteral("V_PROD"), 33.33},
           {QStringLiteral("ITEMVEN_PRECO"), 33.33}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
           {QStringLiteral("NCM_ITEM"), QStringLiteral("84713012")}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("102")},
           {QStringLiteral("NUMCFOP"), QStringLiteral("5.101")}},
          {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
           {QStringLiteral("CST_PIS"), QStringLiteral("06")}}},
         {},
         "3",
         [this] {
             // One row with different codes for the two taxes, so a code copied from PIS to COFINS
             // would be noticed.
             inserir(QStringLiteral("NCM"), {{QStringLiteral("NCM_CODIGO"), QStringLiteral("84713012")},
                                             {QStringLiteral("CST_PIS"), QStringLiteral("02")},
                                             {QStringLiteral("ALIQ_PIS"), 2.0},
                                             {QStringLiteral("CST_COFINS"), QStringLiteral("04")}});
         },
         [](const TNFe& n, const TModeloFiscalNFe&) {
             const TImposto& a = n.Det[0]->Imposto;
             EXPECT_EQ(a.PIS.CST, TCSTPis::pis01);
             EXPECT_EQ(a.PIS.vBC, Currency(33.33));
             EXPECT_EQ(a.PIS.vPIS, Currency(0.55)); // 0.549945 rounded
             // 33.33 x 7.6 % = 2.53308. Rates taken from the item are rounded to two decimals,
             // those from the CFOP below to four.
             EXPECT_EQ(a.COFINS.vCOFINS, Currency(2.53));
             const TImposto& b = n.Det[1]->Imposto; // the CFOP's, at four decimals
             EXPECT_EQ(b.PIS.CST, TCSTPis::pis01);
             EXPECT_EQ(b.PIS.pPIS, Currency(1.65));
             // The same product as the item above, 0.549945, now kept as 0.5499 instead of 0.55.
             EXPECT_EQ(b.PIS.vPIS, Currency(0.5499));
             EXPECT_EQ(b.COFINS.CST, TCSTCofins::cof01);
             EXPECT_EQ(b.COFINS.vCOFINS, Currency(2.5331));
             const TImposto& c = n.Det[2]->Imposto; // the NCM's, each code on its own
             EXPECT_EQ(c.PIS.CST, TCSTPis::pis02);
             EXPECT_EQ(c.COFINS.CST, TCSTCofins::cof04);
             // Under code 02 the row's rate of 2.0 yields no amount, whereas code 01 from an NCM
             // row does in the two-NCM case above.
             EXPECT_EQ(c.PIS.vPIS, Currency(0.0));
             // Neither item, CFOP nor NCM names a code, so both taxes fall to 99, the default of
             // the normal regime.
             const TImposto& d = n.Det[3]->Imposto;
             EXPECT_EQ(d.PIS.CST, TCSTPis::pis99);
             EXPECT_EQ(d.COFINS.CST, TCSTCofins::cof99);
             const TImposto& e = n.Det[4]->Imposto; // the CFOP says 01: CSOSN 102 does not take it
             EXPECT_EQ(e.PIS.CST, TCSTPis::pis99);
             EXPECT_EQ(e.COFINS.CST, TCSTCofins::cof99);
             const TImposto& g = n.Det[5]->Imposto; // one code alone: COFINS keeps its start values
             EXPECT_EQ(g.PIS.CST, TCSTPis::pis06);
             // Compared with a newly made TCOFINS, so the test follows whatever start value the
             // class has. The PIS code on the item is enough to keep COFINS from looking further,
             // even to the default.
             EXPECT_EQ(g.COFINS.CST, TCOFINS().CST);
             EXPECT_EQ(g.COFINS.vCOFINS, Currency(0.0));
         }},
        {"Simples Nacional PIS and COFINS defaults, even over a CFOP that has both",
         {},
         {{{QStringLiteral("NUMCFOP"), QStringLiteral("5.101")}}},
         {},
         "1",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // CFOP 5.101 offers code 01 for both taxes. The regime's 49 must win.
             EXPECT_EQ(n.Det[0]->Imposto.PIS.CST, TCSTPis::pis49);
             EXPECT_EQ(n.Det[0]->Imposto.COFINS.CST, TCSTCofins::cof49);
         }},
        {"substitution retained on entry, for a contributor only",
         {{QStringLiteral("IND_FINAL"), QStringLiteral("Não")}},
         {{{QStringLiteral("SIT_TRIB"), QStringLiteral("060")},
           {QStringLiteral("ENTRADA_VICMSSTRET"), 4.5},
           {QStringLiteral("ENTRADA_VBCSTRET"), 25.0},
           {QStringLiteral("ENTRADA_PST"), 18.0},
           {QStringLiteral("ENTRADA_VICMSSUBSTITUTO"), 1.2}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // These amounts were settled when the goods came in and are carried over, not
             // calculated. The four numbers all differ, so swapped columns would be seen.
             const TICMS& i = n.Det[0]->Imposto.ICMS;
             EXPECT_EQ(i.vICMSSTRet, Currency(4.5));
             EXPECT_EQ(i.vBCSTRet, Currency(25.0));
             EXPECT_EQ(i.pST, Currency(18.0));
             EXPECT_EQ(i.vICMSSubstituto, Currency(1.2));
         }},
        {"interstate sale to a consumer in Minas Gerais shares the ICMS",
         {{QStringLiteral("CODCLI"), 11},
          {QStringLiteral("CODCIDADE"), kCidadeMG},
          {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")},
          {QStringLiteral("DESPESASACES"), 10.0}},
         {{{QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}},
          {{QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
           {QStringLiteral("SIT_TRIB"), QStringLiteral("101")}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe& f) {
             // The expenses are shared over the subtotal of 110.00: 10.00 x 100 / 110 = 9.09.
             // Poverty fund: 2 % of 109.09 = 2.1818. Destination's share: 18 - 12 = 6 % of 109.09
             // = 6.5454, kept at four decimals.
             const TICMSUFDest& u = n.Det[0]->Imposto.ICMSUFDest;
             // 100.00 of goods and 9.09 of the expenses
             EXPECT_EQ(u.vBCUFDest, Currency(109.09));
             EXPECT_EQ(u.vBCFCPUFDest, Currency(109.09));
             EXPECT_EQ(u.pFCPUFDest, Currency(2.0));
             EXPECT_EQ(u.pICMSUFDest, Currency(18.0));
             EXPECT_EQ(u.pICMSInter, Currency(12.0));
             EXPECT_EQ(u.pICMSInterPart, Currency(100.0));
             EXPECT_EQ(u.vFCPUFDest, Currency(2.1818));
             EXPECT_EQ(u.vICMSUFDest, Currency(6.5454));
             // The parameters give 100 % to the destination, so nothing is left for the sender's
             // state.
             EXPECT_EQ(u.vICMSUFRemet, Currency(0.0));
             EXPECT_EQ(n.Det[1]->Imposto.ICMSUFDest.vBCUFDest, Currency(0.0)) << "CSOSN 101 takes no share";
             // The totals equal the first item's amounts, which shows that the excluded item adds
             // nothing to them either.
             EXPECT_NEAR(f.total_ICMS_DEST, 6.5454, 1e-4);
             EXPECT_NEAR(f.total_FCP, 2.1818, 1e-4);
         }},
        {"interstate sale to a consumer in Alagoas: its own rates, the 7 % interstate rate",
         {{QStringLiteral("CODCLI"), 11},
          {QStringLiteral("CODCIDADE"), kCidadeAL},
          {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")}},
         {{{QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The share is the difference of the two rates: 19 - 7 = 12 % of 100.00 = 12.00.
             // Without expenses the base is the goods alone.
             const TICMSUFDest& u = n.Det[0]->Imposto.ICMSUFDest;
             EXPECT_EQ(u.pICMSUFDest, Currency(19.0));
             EXPECT_EQ(u.pFCPUFDest, Currency(1.0));
             EXPECT_EQ(u.pICMSInter, Currency(7.0));
             EXPECT_EQ(u.vICMSUFDest, Currency(12.0));
         }},
        {"a consumer in São Paulo takes no share",
         {{QStringLiteral("CODCLI"), 11}, {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")}},
         {{{QStringLiteral("NUMCFOP"), QStringLiteral("6.108")}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe& f) {
             // Customer 11 is registered in Minas Gerais, but this sale does not set CODCIDADE to
             // that city as the Minas Gerais case does. The zero shows that the sale's city
             // decides and not the customer's record.
             EXPECT_EQ(n.Det[0]->Imposto.ICMSUFDest.vBCUFDest, Currency(0.0));
             EXPECT_DOUBLE_EQ(f.total_FCP, 0.0);
         }},
        {"item lists of the additional information",
         {},
         {{{QStringLiteral("TIPO_VENDA"), QStringLiteral("REVENDA")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("REVENDA")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("REVENDA")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("CONSUMO")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("INSUMO")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("REVENDA")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("CONSUMO")}},
          {{QStringLiteral("TIPO_VENDA"), QStringLiteral("CONSUMO")}}},
         {{{QStringLiteral("N_ARTIGO"), QStringLiteral("312")}},
          {{QStringLiteral("N_ARTIGO"), QStringLiteral("313")}},
          {{QStringLiteral("N_ARTIGO"), QStringLiteral("412")}},
          {},
          {},
          {{QStringLiteral("N_ARTIGO"), QStringLiteral("312")}},
          {{QStringLiteral("N_ARTIGO"), QStringLiteral("312")}}},
         "3",
         nullptr,
         [](const TNFe&, const TModeloFiscalNFe& f) {
             // Positions count from 1 and are joined by a slash. Item 7 also has article 312 but
             // is sold for consumption, so it appears in that list and not in this one.
             EXPECT_EQ(f.seq_item_312, QStringLiteral("1/6"));
             EXPECT_EQ(f.seq_item_313, QStringLiteral("2"));
             EXPECT_EQ(f.seq_item_412, QStringLiteral("3"));
             // Items 4 and 8 have no article number. The kind of sale is enough to enter this
             // list.
             EXPECT_EQ(f.seq_item_consumo, QStringLiteral("4/7/8"));
             EXPECT_EQ(f.seq_item_insumo, QStringLiteral("5"));
         }},
        {"IBS and CBS of the normal regime, with reduction and donation",
         {},
         {{{QStringLiteral("CST_IBS_CBS"), QStringLiteral("200")},
           {QStringLiteral("COD_CLASSTRIB"), QStringLiteral("200032")},
           {QStringLiteral("ALIQ_IBS"), 0.1},
           {QStringLiteral("V_IBS"), 0.04},
           {QStringLiteral("P_REDUCAO_IBS"), 60.0},
           {QStringLiteral("ALIQ_CBS"), 0.9},
           {QStringLiteral("V_CBS"), 0.36},
           {QStringLiteral("P_REDUCAO_CBS"), 60.0},
           {QStringLiteral("V_PROD"), 100.0},
           {QStringLiteral("ITEMVEN_PRECO"), 100.0}},
          {{QStringLiteral("CST_IBS_CBS"), QStringLiteral("000")},
           {QStringLiteral("COD_CLASSTRIB"), QStringLiteral("000001")},
           {QStringLiteral("TIPO_VENDA"), QStringLiteral("DOAÇÃO")},
           {QStringLiteral("ALIQ_IBS"), 0.1},
           {QStringLiteral("V_IBS"), 0.01},
           {QStringLiteral("ALIQ_CBS"), 0.9},
           {QStringLiteral("V_CBS"), 0.09}}},
         {},
         "3",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The reduction leaves 40 % of each rate: 0.1 x 0.4 = 0.04 and 0.9 x 0.4 = 0.36.
             // Those products are not exact in binary, which is why the effective rates are
             // compared with a tolerance.
             const TIBSCBS& a = n.Det[0]->Imposto.IBSCBS;
             EXPECT_EQ(a.CST, TCSTIBSCBS::cst200);
             EXPECT_EQ(a.cClassTrib, QStringLiteral("200032"));
             EXPECT_EQ(a.indDoacao, TIndicadorEx::tieNao);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.vBC, 100.0);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.gIBSUF.pIBSUF, 0.1);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.gIBSUF.vIBSUF, 0.04);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.gIBSUF.gRed.pRedAliq, 60.0);
             EXPECT_NEAR(a.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.04, 1e-12);
             // The whole IBS is written to the state's part, so the municipal part is zero and
             // vIBS equals vIBSUF.
             EXPECT_DOUBLE_EQ(a.gIBSCBS.gIBSMun.vIBSMun, 0.0);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.vIBS, 0.04);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.gCBS.pCBS, 0.9);
             EXPECT_DOUBLE_EQ(a.gIBSCBS.gCBS.vCBS, 0.36);
             EXPECT_NEAR(a.gIBSCBS.gCBS.gRed.pAliqEfet, 0.36, 1e-12);
             const TIBSCBS& b = n.Det[1]->Imposto.IBSCBS;
             EXPECT_EQ(b.CST, TCSTIBSCBS::cst000);
             // Follows from the item's kind of sale, DOAÇÃO. The first item, without it, must say
             // no.
             EXPECT_EQ(b.indDoacao, TIndicadorEx::tieSim);
             EXPECT_DOUBLE_EQ(b.gIBSCBS.gIBSUF.gRed.pRedAliq, 0.0);
         }},
        {"a Simples Nacional issuer writes no IBS/CBS group",
         {},
         {{{QStringLiteral("CST_IBS_CBS"), QStringLiteral("000")}, {QStringLiteral("ALIQ_IBS"), 0.1}}},
         {},
         "1",
         nullptr,
         [](const TNFe& n, const TModeloFiscalNFe&) {
             // The item does carry a code and a rate. The regime is what keeps the group out.
             EXPECT_EQ(n.Det[0]->Imposto.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
         }},
        {"current tax estimates add up over the items' values less their discounts",
         {{QStringLiteral("DESCVALOR"), 10.0}, {QStringLiteral("DESCONTO"), 10.0}},
         {{{QStringLiteral("V_PROD"), 50.0}, {QStringLiteral("ITEMVEN_PRECO"), 50.0}},
          {{QStringLiteral("V_PROD"), 50.0},
           {QStringLiteral("ITEMVEN_PRECO"), 50.0},
           {QStringLiteral("NCM_ITEM"), QStringLiteral("84713012")}}},
         {},
         "3",
         [this] {
             // Plain SQL because the end of validity is an expression: counted from the current
             // date, the row never runs out however late the test is run.
             s_db->exec(QStringLiteral(
                 R"(INSERT INTO "IBPTAX" ("CODIGO", "EX", "ALIQ_NAC", "ALIQ_ESTADUAL", "VIGENCIA_FIM", "FONTE", )"
                 R"("CHAVE") VALUES (61091000, 0, 13.45, 18, current_date + 30, 'IBPT', 'A1B2C3'))"));
         },
         [](const TNFe&, const TModeloFiscalNFe& f) {
             // Only the first item's NCM has a row: 13.45 % and 18 % of 50.00 - 5.00.
             EXPECT_NEAR(f.valor_imposto_ibpt, 6.0525, 1e-9);
             // 18 % of 45.00. The second item has no row, and with no token stored nobody is
             // asked, so it adds nothing to either sum.
             EXPECT_NEAR(f.valor_imposto_ibpt_estadual, 8.1, 1e-9);
             EXPECT_EQ(f.fonte_ibpt, QStringLiteral("IBPT"));
             EXPECT_EQ(f.chave_ibpt, QStringLiteral("A1B2C3"));
         }},
    };

    // Raised before each use, so the first sale is 501. Numbers must not repeat, since limpar()
    // leaves earlier sales in place.
    int venda = 500;
    for (const CasoItens& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the setting that the item by reference case turns on. It must come before
        // semearCaso, whose last step may set it again.
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "NFE_ITEM_POR_REFERENCIA" = false)"));
        limpar();
        semearCaso(++venda, c);
        // Being an ASSERT, a throw here ends the whole test and the later cases do not run, as the
        // document would be half filled.
        ASSERT_NO_THROW(preencherItens(venda, c.crt));
        // Keeps the fixed indexes in the checks within the items that exist.
        ASSERT_EQ(nfe->Det.Count(), int(c.itens.size()));
        // A failed ASSERT inside a check returns from that lambda alone, and the loop goes on to
        // the next case.
        c.conferir(*nfe, *filler);
    }
}

// Puts every code on an item of one and the same sale, so a field left over from the item before
// would also be caught: each row expects one of the two fields to be empty.
TEST_F(ItensNFeTest, EverySituationCodeSelectsItsIcmsField) {
    struct Codigo {
        const char* sitTrib;
        TCSTIcms cst;
        TCSOSNIcms csosn;
    };
    // In the codes from 000 to 090 the last two digits select the CST, so 010 gives cst10. The
    // others select a CSOSN as a whole. The last two rows expect both fields empty and the
    // document still filled.
    const Codigo codigos[] = {
        {"000", TCSTIcms::cst00, TCSOSNIcms::csosnVazio},
        {"010", TCSTIcms::cst10, TCSOSNIcms::csosnVazio},
        {"020", TCSTIcms::cst20, TCSOSNIcms::csosnVazio},
        {"040", TCSTIcms::cst40, TCSOSNIcms::csosnVazio},
        {"041", TCSTIcms::cst41, TCSOSNIcms::csosnVazio},
        {"050", TCSTIcms::cst50, TCSOSNIcms::csosnVazio},
        {"051", TCSTIcms::cst51, TCSOSNIcms::csosnVazio},
        {"060", TCSTIcms::cst60, TCSOSNIcms::csosnVazio},
        {"090", TCSTIcms::cst90, TCSOSNIcms::csosnVazio},
        {"101", TCSTIcms::cstVazio, TCSOSNIcms::csosn101},
        {"102", TCSTIcms::cstVazio, TCSOSNIcms::csosn102},
        {"103", TCSTIcms::cstVazio, TCSOSNIcms::csosn103},
        {"201", TCSTIcms::cstVazio, TCSOSNIcms::csosn201},
        {"202", TCSTIcms::cstVazio, TCSOSNIcms::csosn202},
        {"300", TCSTIcms::cstVazio, TCSOSNIcms::csosn300},
        {"400", TCSTIcms::cstVazio, TCSOSNIcms::csosn400},
        {"500", TCSTIcms::cstVazio, TCSOSNIcms::csosn500},
        {"900", TCSTIcms::cstVazio, TCSOSNIcms::csosn900},
        {"030", TCSTIcms::cstVazio, TCSOSNIcms::csosnVazio},
        {"070", TCSTIcms::cstVazio, TCSOSNIcms::csosnVazio},
    };
    inserirVenda(600);
    int n = 0;
    for (const Codigo& c : codigos) {
        ++n;
        // The product code has to match the 100 + n that item() writes for the same position.
        produto(100 + n, {});
        item(600, n, {{QStringLiteral("SIT_TRIB"), QString::fromLatin1(c.sitTrib)}});
    }
    // The regime is the normal one for all of them, CSOSN codes included: the code picks the
    // field, not the regime.
    preencherItens(600, "3");
    ASSERT_EQ(nfe->Det.Count(), n);
    for (int i = 0; i < n; ++i) {
        // Relies on the items coming out in N_ITEM order, the order in which the table was seeded.
        // The code is printed because the loop has no trace of its own.
        EXPECT_EQ(det(i).Imposto.ICMS.CST, codigos[i].cst) << codigos[i].sitTrib;
        EXPECT_EQ(det(i).Imposto.ICMS.CSOSN, codigos[i].csosn) << codigos[i].sitTrib;
    }
}

// No items are seeded and preencherItens is not called: the step uses the filler and document of
// the base fixture and must take its figures from the sale's own columns.
TEST_F(ItensNFeTest, TaxReformTotalsComeFromTheSaleRounded) {
    inserirVenda(610, {{QStringLiteral("TOT_VBC_IBS"), 1234.56},
                       {QStringLiteral("TOT_V_IBS"), 1.23},
                       {QStringLiteral("TOT_V_CBS"), 11.11},
                       {QStringLiteral("TOT_V_IS"), 2.5}});
    posicionar(610);
    filler->PreencherTotalIbsCbs(*nfe);
    const TTotal& t = nfe->Total;
    EXPECT_DOUBLE_EQ(t.ISTot.vIS, 2.5);
    EXPECT_DOUBLE_EQ(t.IBSCBSTot.vBCIBSCBS, 1234.56);
    EXPECT_DOUBLE_EQ(t.IBSCBSTot.gIBS.vIBS, 1.23);
    // As with the items, the state's part takes the whole IBS and the municipal part stays at
    // zero.
    EXPECT_DOUBLE_EQ(t.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF, 1.23);
    EXPECT_DOUBLE_EQ(t.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun, 0.0);
    EXPECT_DOUBLE_EQ(t.IBSCBSTot.gCBS.vCBS, 11.11);
    // 1234.56 + 2.50 of IS. IBS and CBS are not added, or the total would be 1249.40.
    EXPECT_DOUBLE_EQ(t.vNFTot, 1237.06);
}

// Each fault abandons the document with a text that says what is wrong; no value becomes inf or NaN.
TEST_F(ItensNFeTest, FaultsOfTheSaleAbandonTheDocumentWithTheirText) {
    // One broken sale with a single item. The text may be a fragment of the message, and %1 in it
    // stands for the sale number.
    struct Falha {
        const char* nome;
        Colunas venda;
        Colunas item;
        Colunas produto;
        const char* texto;
    };
    // Two kinds of fault: codes with no counterpart in the document's types, and divisions by a
    // zero subtotal or quantity. The discount case sets DESCONTO as well, since without that rate
    // the sale's discount is not prorated and no division takes place.
    const Falha falhas[] = {
        {"PIS code",
         {},
         {{QStringLiteral("CST_PIS"), QStringLiteral("77")}},
         {},
         "Valor string inválido para TCSTPIS: 77"},
        {"COFINS code",
         {},
         {{QStringLiteral("CST_COFINS"), QStringLiteral("7")}},
         {},
         "Valor string inválido para TCSTCofins: 7"},
        {"IBS/CBS code",
         {},
         {{QStringLiteral("CST_IBS_CBS"), QStringLiteral("999")}},
         {},
         "Valor string inválido para TCSTIBSCBS: 999"},
        {"IPI code",
         {},
         {{QStringLiteral("CST_IPI"), QStringLiteral("07")}},
         {},
         "Valor string inválido para TDFeCstIpi: 07"},
        {"fuel code",
         {},
         {},
         {{QStringLiteral("CPRODANP"), QStringLiteral("32A")}},
         "'32A' não é um valor inteiro válido"},
        {"freight over a zero subtotal",
         {{QStringLiteral("VALORFRETE"), 10.0}},
         {{QStringLiteral("V_PROD"), 0.0}},
         {},
         "Venda %1, item 1 (CAMISETA 1): o subtotal da venda é zero; não há como ratear o frete"},
        {"expenses over a zero subtotal",
         {{QStringLiteral("DESPESASACES"), 1.0}},
         {{QStringLiteral("V_PROD"), 0.0}},
         {},
         "ratear as despesas acessórias"},
        {"discount over a zero subtotal",
         {{QStringLiteral("DESCVALOR"), 1.0}, {QStringLiteral("DESCONTO"), 5.0}},
         {{QStringLiteral("V_PROD"), 0.0}},
         {},
         "ratear o desconto"},
        {"final value over a zero subtotal",
         {{QStringLiteral("VF"), 50.0}},
         {{QStringLiteral("V_PROD"), 0.0}},
         {},
         "distribuir o valor final (VF)"},
        {"area item without quantity",
         {},
         {{QStringLiteral("LARG_CM"), 50.0},
          {QStringLiteral("ALT_CM"), 20.0},
          {QStringLiteral("ITEMVEN_QTDE"), 0.0}},
         {},
         "Venda %1, item 1 (CAMISETA 1): item vendido por área"},
    };
    int venda = 620;
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        // Every case uses product 101, so the one before must go. The sale number is new each time
        // and needs no clearing.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADPROD")"));
        // The subtotal is zero for all cases, even those with a wrong code. These have no freight,
        // expenses, discount or final value to spread, so the zero does not get in the way of the
        // error they expect.
        inserirVenda(++venda, mais({{QStringLiteral("SUBTOTAL"), 0.0}}, f.venda));
        produto(101, f.produto);
        item(venda, 1, f.item);
        QString texto = QString::fromUtf8(f.texto);
        // QString::arg warns at run time when the text has no place marker, and most of the texts
        // have none.
        if (texto.contains(QLatin1String("%1")))
            texto = texto.arg(venda);
        // ADD_FAILURE is not fatal, so a case that fills without error is reported and the loop
        // still reaches the rollback. An exception of another type is not caught and fails the
        // test.
        try {
            preencherItens(venda, "3");
            ADD_FAILURE() << "filled without error";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(texto)) << e.Message().toStdString();
        }
        // The fill stopped halfway, so the transaction it was reading in is ended before the next
        // case seeds its rows.
        modulo->d->ZConnectionDB->Rollback();
    }
}

// An estimate row missing and the service not answering: that item goes without estimate, the others
// keep theirs and the document is filled.
TEST_F(ItensNFeTest, AnUnansweredEstimateServiceLeavesOnlyThatItemWithoutEstimate) {
    // The place the token is stored in, table and column. The value is protected for this place
    // and then written to that same column.
    const TProtectBinding lugar =
        TProtectBinding::Column(QStringLiteral("CADEMP"), QStringLiteral("TOKEN_IBPT"));
    inserirVenda(630);
    produto(101, {});
    produto(102, {});
    // This NCM has no estimate row, so it is the item that sends the lookup to the service. The
    // second item keeps the default NCM, which has one.
    item(630, 1, {{QStringLiteral("NCM_ITEM"), QStringLiteral("84713012")}});
    item(630, 2, {});
    // Valid until tomorrow, so a run that passes midnight still finds the row current.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "IBPTAX" ("CODIGO", "EX", "ALIQ_NAC", "ALIQ_ESTADUAL", "VIGENCIA_FIM", )"
        R"("FONTE", "CHAVE") VALUES (61091000, 0, 10, 0, current_date + 1, 'IBPT', 'K1'))"));
    {
        // SetUp removed the token, which keeps other tests from calling out, so this one has to
        // put one back. It is written in a session of its own and committed, since an uncommitted
        // change would be invisible to the module's connection.
        auto c = modulo->outraSessao();
        c->ExecSQL(QStringLiteral(R"(UPDATE "CADEMP" SET "TOKEN_IBPT" = :t)"),
                   {{QStringLiteral("t"), ProtectSetting(QStringLiteral("tok-123"), lugar)}});
        c->Commit();
    }
    // A loopback port nobody listens on.
    modulo->d->Ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("URL_IBPT"),
                                QStringLiteral("https://127.0.0.1:9/api/v1/"));
    // Bounds the wait if the connection is not refused at once.
    modulo->host->Familia<talvex::host::FamiliaConsultas>().RUVeIBPTax1->TimeOut = 700;
    // The lookup failure must stay inside the filler. The token, the address and the time limit
    // all have to be set before this call.
    ASSERT_NO_THROW(preencherItens(630, "3"));
    EXPECT_EQ(nfe->Det.Count(), 2);
    EXPECT_NEAR(filler->valor_imposto_ibpt, 1.0, 1e-9); // 10 % of the second item only
    EXPECT_EQ(filler->chave_ibpt, QStringLiteral("K1"));
    // The item without an estimate must add nothing: a NaN from it would spread to the whole sum.
    EXPECT_FALSE(std::isnan(filler->valor_imposto_ibpt));
}

} // namespace
