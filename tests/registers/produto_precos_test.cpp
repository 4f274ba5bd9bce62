/*
 * Checks the price rules of the product register against a real database: what leaving a price,
 * margin or cost field recalculates, which values are computed for display, and what the two bulk
 * tools write. A test loads rows with Pesquisar, opens an edit where a rule needs one, scripts the
 * dialog answers first and then calls the rule through Precos. Results of field rules are read
 * from the open record, while results of the bulk tools are read back over a second connection, so
 * only committed work counts. The scripted answers are a queue shared by the whole test, so an
 * answer must be queued before the call that asks.
 */
#include "data/tdm.h"
#include "dm_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "produto_fixture.h"
#include "registers/produto_precos.h"

#include <functional>

using talvex::registers::AlteracaoValores;
using talvex::registers::ConfigProduto;
using talvex::registers::ERegistroProduto;
using talvex::registers::PercentuaisUF;
using talvex::registers::PrecosProduto;
using talvex::registers::ProdutoDados;

namespace {

// Short readers over the open record and the helpers for the bulk tools. f keeps null apart from
// zero, which n cannot do, so tests for an empty column go through f.
class ProdutoPrecosTest : public talvex::test::ProdutoTeste {
protected:
    static QVariant f(const ProdutoDados& d, const char* nome) {
        return d.Produto().FieldByName(QString::fromLatin1(nome)).Value();
    }
    static double n(const ProdutoDados& d, const char* nome) {
        return d.Produto().FieldByName(QString::fromLatin1(nome)).AsFloat();
    }
    // The columns of one product (code as %1) as committed, "|" between them, nothing for null.
    static QString linhaSql(std::initializer_list<const char*> colunas) {
        // concat_ws skips nulls, which would shift the later columns to the left. Turning each
        // null into an empty text keeps one position per column, so 100, null, 5 reads "100||5".
        QStringList c;
        for (const char* col : colunas)
            c << QStringLiteral(R"(coalesce("%1"::text, ''))").arg(QString::fromLatin1(col));
        // The second argument puts a literal %1 where the product code goes. Both arguments are
        // replaced in one pass, so that %1 survives and the caller fills it with linha.arg(code).
        return QStringLiteral(R"(select concat_ws('|', %1) from "CADPROD" where "CODPROD" = %2)")
            .arg(c.join(QStringLiteral(", ")), QStringLiteral("%1"));
    }
    // The message of a refused tool run, empty when it went through.
    static QString aplicar(const std::function<void()>& ferramenta) {
        // Only the register's own exception becomes a text; one of another type escapes and fails
        // the test. A run the user declined also gives an empty text, so an empty result alone
        // does not prove that something was written.
        try {
            ferramenta();
        } catch (const ERegistroProduto& e) {
            return e.Message();
        }
        return {};
    }
};

// Each case fills some fields, leaves one field and compares the record. The cost base is
// VALOR_CUSTO_MEDIO when it is above zero, otherwise VALOR: 100 × 1.30 = 130, but with an average
// cost of 110 it is 110 × 1.30 = 143. With the discount setting the cash price comes down from the
// term price instead: 200 less 10% = 180. The way back from price to margin is (150 - 100) / 100 =
// 50%.
TEST_F(ProdutoPrecosTest, FieldExitRules) {
    using Campos = std::initializer_list<std::pair<const char*, QVariant>>;
    enum Saida { Margem, ValorVista, IPI, Nenhuma };
    struct Caso {
        const char* nome;
        // Goes into PrecoVistaDescontoPrazo. When true, PERCENT_LUCRO_MAX is a discount on VALORFV
        // and no longer a margin on the cost, and the cash price is written only if the second of
        // two questions gets Yes.
        bool descontoPrazo;
        Campos campos;
        Saida saida;
        // Answers in the order the questions come. For the IPI cases the single question decides
        // VALOR_CUSTO_MEDIO alone: VALOR_CUSTO_REAL becomes 100 + 10 + 5 = 115 with Yes and with
        // No.
        QList<TModalResult> respostas;
        // Fields to compare after the exit. A null QVariant demands an empty field, not a zero.
        Campos esperado;
    } casos[] = {
        {"prazo sobre o custo",
         false,
         {{"VALOR", 100.0}, {"VALOR_CUSTO_MEDIO", 0.0}, {"PERCENT_LUCRO_MIN", 30.0}},
         Margem,
         {},
         {{"VALORFV", 130.0}, {"VALORF", QVariant()}}},
        {"prazo sobre o custo médio",
         false,
         {{"VALOR", 100.0}, {"VALOR_CUSTO_MEDIO", 110.0}, {"PERCENT_LUCRO_MIN", 30.0}},
         Margem,
         {},
         {{"VALORFV", 143.0}}},
        {"vista sobre o custo médio",
         false,
         {{"VALOR", 100.0}, {"VALOR_CUSTO_MEDIO", 110.0}, {"PERCENT_LUCRO_MAX", 10.0}},
         Margem,
         {},
         {{"VALORF", 121.0}, {"VALORFV", QVariant()}}},
        {"sem custo nada muda",
         false,
         {{"PERCENT_LUCRO_MIN", 30.0}, {"PERCENT_LUCRO_MAX", 30.0}},
         Margem,
         {},
         {{"VALORF", QVariant()}, {"VALORFV", QVariant()}}},
        {"vista com desconto sobre o prazo",
         true,
         {{"VALORFV", 200.0}, {"PERCENT_LUCRO_MAX", 10.0}},
         Margem,
         {mrNo, mrYes},
         {{"VALORF", 180.0}, {"VALORFV", 200.0}}},
        {"vista com desconto, Não",
         true,
         {{"VALORFV", 200.0}, {"PERCENT_LUCRO_MAX", 10.0}},
         Margem,
         {mrNo, mrNo},
         {{"VALORF", QVariant()}}},
        {"margem da vista",
         false,
         {{"VALORF", 150.0}, {"VALOR_CUSTO_MEDIO", 100.0}},
         ValorVista,
         {},
         {{"PERCENT_LUCRO_MAX", 50.0}}},
        {"margem da vista em quatro casas",
         false,
         {{"VALORF", 100.0}, {"VALOR_CUSTO_MEDIO", 30.0}},
         ValorVista,
         {},
         {{"PERCENT_LUCRO_MAX", 233.3333}}},
        {"custo médio, Sim",
         false,
         {{"VALOR", 100.0}, {"ALIQIPI", 10.0}, {"ICMS_ST_CONVERSAO", 5.0}},
         IPI,
         {mrYes},
         {{"VALOR_CUSTO_MEDIO", 115.0}, {"VALOR_CUSTO_REAL", 115.0}}},
        {"custo médio, Não",
         false,
         {{"VALOR", 100.0}, {"VALOR_CUSTO_MEDIO", 90.0}, {"ALIQIPI", 10.0}, {"ICMS_ST_CONVERSAO", 5.0}},
         IPI,
         {mrNo},
         {{"VALOR_CUSTO_MEDIO", 90.0}, {"VALOR_CUSTO_REAL", 115.0}}},
        {"custo médio sem ST",
         false,
         {{"VALOR", 100.0}, {"ALIQIPI", 10.0}},
         IPI,
         {mrYes},
         {{"VALOR_CUSTO_MEDIO", 110.0}, {"ICMS_ST_CONVERSAO", 0.0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfigProduto config;
        config.PrecoVistaDescontoPrazo = c.descontoPrazo;
        // A new register object per case, because the settings are handed over when it is built.
        auto d = dados(config);
        d->Pesquisar();
        d->Incluir();
        for (const auto& [col, v] : c.campos)
            d->Produto().FieldByName(QString::fromLatin1(col)).SetValue(v);
        // Queued before the exit below, which takes the answers while it runs.
        for (TModalResult r : c.respostas)
            dialogos->Answer(r);
        switch (c.saida) {
        case Margem:
            d->Precos->SairMargem();
            break;
        case ValorVista:
            d->Precos->SairValorVista();
            break;
        case IPI:
            d->Precos->SairIPIouST();
            break;
        case Nenhuma:
            break;
        }
        // An answer left in the queue means the rule asked fewer questions than the case expects.
        // It would also be handed to the next case.
        EXPECT_EQ(dialogos->Pending(), 0);
        for (const auto& [col, v] : c.esperado) {
            SCOPED_TRACE(col);
            if (v.isNull())
                EXPECT_TRUE(f(*d, col).isNull()) << f(*d, col).toString().toStdString();
            else
                EXPECT_DOUBLE_EQ(n(*d, col), v.toDouble());
        }
        // Ends the insert without saving. The calls below then run outside an edit and without
        // scripted answers.
        d->Cancelar();
        // Outside an edit the rules leave the stored row alone.
        d->Precos->SairMargem();
        d->Precos->SairIPIouST();
        EXPECT_EQ(dialogos->Pending(), 0);
    }
}

// Product 1 has a value for each calculation. Product 2 has only a price and a quantity per
// package, which covers rounding and the missing NCM and costs.
TEST_F(ProdutoPrecosTest, CalculatedFieldsAndTheRedMinimumSalePrice) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "NCM" ("NCM_CODIGO", "IVA_ST", "IVA_ST_DESC") VALUES ('22021000', 50, 20))"));
    // Both rates enter the taxed box cost together with the product's ALIQICMS: 18 + 3 + 2 = 23%.
    s_db->exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("P_OPERACIONAL", "P_COMISSAO") VALUES (3, 2))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "NCM", "VALORF", "QTDE_EMBALAGEM", "VALOR", "ALIQIPI", )"
        R"("ALIQICMS", "FATOR_MULTI", "VALOR_CUSTO_MEDIO", "PERCENT_LUCRO_MAX", "PERCENT_LUCRO_MIN", "VALORF2", )"
        R"("VALORF4") VALUES (1, 'REFRIGERANTE', '22021000', 110, 3, 120, 10, 18, 12, 100, 10, 5, 115, 116), )"
        R"((2, 'BALA', NULL, 0.125, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    ConfigProduto caixa;
    caixa.LayoutPreco = TLayoutPrecoProduto::lppCustoCaixa;
    auto d = dados(caixa);
    d->Pesquisar();
    TDBQuery& p = d->Produto();
    ASSERT_TRUE(p.Locate(QStringLiteral("CODPROD"), 2));
    EXPECT_DOUBLE_EQ(n(*d, "vUnidade"), 0.12); // the half goes to the even cent
    // Without an NCM there is nothing to take out, so this is VALORF itself, rounded to cents like
    // the unit price.
    EXPECT_DOUBLE_EQ(n(*d, "vSemST"), 0.12);
    ASSERT_TRUE(p.Locate(QStringLiteral("CODPROD"), 1));
    EXPECT_DOUBLE_EQ(n(*d, "vSemST"), 100.0); // 110 / (1 + 0.5 × 0.2)
    EXPECT_DOUBLE_EQ(n(*d, "vDiferencaST"), 10.0);
    // 110 for a package of 3, rounded to cents.
    EXPECT_DOUBLE_EQ(n(*d, "vUnidade"), 36.67);
    // 120 plus 10% IPI.
    EXPECT_DOUBLE_EQ(n(*d, "CustoIPI"), 132.0);
    // 120 divided by the 12 of FATOR_MULTI, before taxes.
    EXPECT_DOUBLE_EQ(n(*d, "vCustoUn"), 10.0);
    EXPECT_DOUBLE_EQ(n(*d, "vCustoCxImp"), 147.6); // 120 × (1 + (18 + 3 + 2) / 100)
    // Matches the average cost of 100 raised by the sum of both margins, 10 + 5. Applying one
    // margin after the other would give 115.5.
    EXPECT_DOUBLE_EQ(n(*d, "vMinimoVenda"), 115.0);
    PrecosProduto& precos = *d->Precos;
    EXPECT_TRUE(precos.AbaixoDoMinimo(p, QStringLiteral("VALORF")));   // 110 under 115
    // The minimum itself already counts as below it, so the comparison includes equality. An empty
    // price never does.
    EXPECT_TRUE(precos.AbaixoDoMinimo(p, QStringLiteral("VALORF2")));  // equal
    EXPECT_FALSE(precos.AbaixoDoMinimo(p, QStringLiteral("VALORF3"))); // empty
    EXPECT_FALSE(precos.AbaixoDoMinimo(p, QStringLiteral("VALORF4"))); // above

    // Leaving the box cost sets the unit cost with taxes from it.
    d->Alterar();
    p.FieldByName(QStringLiteral("VALOR")).SetValue(240.0);
    precos.SairCustoCaixa();
    // 240 × 1.23 = 295.2 for the box, divided by 12 units = 24.6.
    EXPECT_DOUBLE_EQ(n(*d, "VALOR_CUSTO_MEDIO"), 24.6);
    d->Cancelar();

    // An NCM kept for another company repeats no product; the company's own row is the one used.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "NCM" ("NCM_CODIGO", "NOME_EMPRESA", "IVA_ST", "IVA_ST_DESC") VALUES ('22021000', 'OUTRA', 0, 0))"));
    // The same code now has two NCM rows. With no company set the general row applies, 110 / 1.1 =
    // 100; with OUTRA its own row has both rates at zero, so the price stays 110.
    for (const char* cnpj : {"", "OUTRA"}) {
        caixa.Cnpj = QString::fromLatin1(cnpj);
        auto e = dados(caixa);
        e->Pesquisar();
        // If both NCM rows were joined, product 1 would be listed twice and this would be 3. The
        // separate total has to agree with the loaded rows.
        EXPECT_EQ(e->Produto().RecordCount(), 2);
        EXPECT_EQ(e->FRegistroTotal, 2);
        ASSERT_TRUE(e->Produto().Locate(QStringLiteral("CODPROD"), 1));
        EXPECT_DOUBLE_EQ(n(*e, "vSemST"), caixa.Cnpj.isEmpty() ? 100.0 : 110.0) << cnpj;
    }

    // The standard layout computes no box costs.
    auto padrao = dados();
    padrao->Pesquisar();
    ASSERT_TRUE(padrao->Produto().Locate(QStringLiteral("CODPROD"), 1));
    EXPECT_TRUE(f(*padrao, "vCustoCxImp").isNull());
    // The same price of 115 was below the minimum in the box layout. Without the box costs there
    // is no minimum to compare with.
    EXPECT_FALSE(padrao->Precos->AbaixoDoMinimo(padrao->Produto(), QStringLiteral("VALORF2")));
}

// Prices of the group are copied into the product only after a Yes. The first argument decides
// whether the typed code matters: with true an empty text ends the call without a question, with
// false the question comes even though the text is empty.
TEST_F(ProdutoPrecosTest, GroupPricesAreOfferedInTheBoxCostLayout) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO", "VALORF", "VALORF2", "VALORF6", )"
                       R"("VALOR_FINAL") VALUES (4, 'BEBIDAS', 10, 20, 60, 30))"));
    ConfigProduto caixa;
    caixa.LayoutPreco = TLayoutPrecoProduto::lppCustoCaixa;
    auto d = dados(caixa);
    d->Pesquisar();
    d->Incluir();
    d->Produto().FieldByName(QStringLiteral("CODGRUPO")).SetValue(4);
    d->Precos->PrecosDoGrupo(true, QString()); // an empty code field offers nothing
    dialogos->Answer(mrNo);
    d->Precos->PrecosDoGrupo(true, QStringLiteral("4"));
    // No leaves the price empty, although the group has one.
    EXPECT_TRUE(f(*d, "VALORF").isNull());
    dialogos->Answer(mrYes);
    d->Precos->PrecosDoGrupo(false, QString());
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Atenção"));
    EXPECT_DOUBLE_EQ(n(*d, "VALORF"), 10);
    EXPECT_DOUBLE_EQ(n(*d, "VALORF2"), 20);
    EXPECT_DOUBLE_EQ(n(*d, "VALORF6"), 60);
    // The group keeps this price in VALOR_FINAL; in the product it becomes VALORFV.
    EXPECT_DOUBLE_EQ(n(*d, "VALORFV"), 30);
    EXPECT_EQ(dialogos->Pending(), 0);
}

// Choosing SP changes the main prices and rewrites the other states from PARAM_NF. Choosing
// another state multiplies only the prices already stored for that state. The list at the end of
// each call holds product codes, not row positions.
TEST_F(ProdutoPrecosTest, PercentagesPerStateFollowTheHomeStatePrices) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "PARAM_NF" ("PERCENT_PROD_RJ", "PERCENT_PROD_MG") VALUES (5, -10))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "VALORFV", "VALOR_CONS", )"
                       R"("VALORF_RJ") VALUES (1, 'A', 100, 50, 10, 1), (2, 'B', 200, 100, NULL, 1))"));
    ConfigProduto porUF;
    porUF.LayoutPreco = TLayoutPrecoProduto::lppPorUF;
    auto d = dados(porUF);
    d->Pesquisar();
    const QString linha =
        linhaSql({"VALORF", "VALORFV", "VALORF_RJ", "VALORFV_RJ", "VALORF_MG", "VALOR_CONS", "OPERADOR"});

    // A state that is not one of the 27 is refused before anything is asked or written.
    for (const char* uf : {"", "XX", "SP\" = 0, \"VALORF"}) {
        SCOPED_TRACE(uf);
        EXPECT_EQ(aplicar([&] {
                      d->Precos->AplicarPercentualUF({QString::fromUtf8(uf), "10"}, {1});
                  }),
                  QStringLiteral("Selecione em \"UF:\" um dos 27 estados para aplicar o percentual."));
    }
    dialogos->Answer(mrNo);
    aplicar([&] { d->Precos->AplicarPercentualUF({QStringLiteral("SP"), QStringLiteral("10")}, {1}); });
    // The whole row is compared, OPERADOR included, so a declined run does not even leave the
    // user's name.
    EXPECT_EQ(texto(linha.arg(1)), QStringLiteral("100|50|1|||10|"));

    dialogos->Answer(mrYes);
    EXPECT_EQ(aplicar([&] {
                  d->Precos->AplicarPercentualUF({QStringLiteral("SP"), QStringLiteral("10"), QString(),
                                                  QStringLiteral("-50"), QString()},
                                                 {1});
              }),
              QString());
    // VALORF goes from 100 to 110, and VALOR_CONS from 10 to 5 by the -50. The state prices start
    // from the values before the raise: RJ gets 100 × 1.05 = 105 and 50 × 1.05 = 52.5, MG gets 100
    // × 0.90 = 90. The old RJ price of 1 plays no part.
    EXPECT_EQ(texto(linha.arg(1)), QStringLiteral("110|50|105|52.5|90|5|") + sessao.Usuario);
    EXPECT_EQ(texto(linha.arg(2)), QStringLiteral("200|100|1||||")); // not selected

    // Another state changes that state's pair only; a bad percentage stops before any update.
    dialogos->Answer(mrYes);
    EXPECT_EQ(aplicar([&] {
                  d->Precos->AplicarPercentualUF(
                      {QStringLiteral("RJ"), QStringLiteral("10"), QStringLiteral("100")}, {1, 2});
              }),
              QString());
    // Here the state's own prices are the base: 105 × 1.10 = 115.5 and 52.5 × 2 = 105.
    EXPECT_EQ(texto(linha.arg(1)), QStringLiteral("110|50|115.5|105|90|5|") + sessao.Usuario);
    // 1 × 1.10 = 1.1. The empty term price of RJ stays empty, since a percentage of null is null.
    EXPECT_EQ(texto(linha.arg(2)), QStringLiteral("200|100|1.1||||") + sessao.Usuario);
    dialogos->Answer(mrYes);
    EXPECT_EQ(aplicar([&] {
                  d->Precos->AplicarPercentualUF({QStringLiteral("SP"), QStringLiteral("1x")}, {1});
              }),
              QStringLiteral("'1x' não é um percentual válido."));
    EXPECT_EQ(texto(linha.arg(1)), QStringLiteral("110|50|115.5|105|90|5|") + sessao.Usuario);
}

// AcumularCodigo turns row positions into product codes, and an empty selection into the codes of
// all loaded rows. AplicarAlteracoes then changes just the columns that were given a value.
TEST_F(ProdutoPrecosTest, BulkChangesOnTheSelectionOrOnAllLoadedRows) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALOR", "VALORF", "VALORFV", "ST", )"
        R"("NCM", "UNIDADE") VALUES (1, 'A', 10, 20, 30, '500', '11111111', 'UN'), )"
        R"((2, 'B', 100, 200, 300, '500', '11111111', 'UN'))"));
    auto d = dados();
    d->Pesquisar();
    const QString linha = linhaSql({"VALOR", "VALORF", "VALORFV", "ST", "NCM", "NUMCFOP", "UNIDADE"});
    // The first row selected: only it changes; a percentage that is no number leaves its column alone.
    dialogos->Answer(mrYes);
    EXPECT_EQ(aplicar([&] {
                  d->Precos->AplicarAlteracoes({QStringLiteral("10"), QStringLiteral("abc"),
                                                QStringLiteral("-10"), QStringLiteral("102"), QString(),
                                                QStringLiteral("5.102"), QStringLiteral("cx")},
                                               d->AcumularCodigo({0}));
              }),
              QString());
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Produtos"));
    // 10 + 10% = 11 and 30 - 10% = 27. The price with "abc" keeps its 20, the empty NCM keeps the
    // old code, and the typed "cx" is stored in capitals.
    EXPECT_EQ(texto(linha.arg(1)), QStringLiteral("11|20|27|102|11111111|5.102|CX"));
    EXPECT_EQ(texto(linha.arg(2)), QStringLiteral("100|200|300|500|11111111||UN"));
    // Nothing selected: every loaded row.
    dialogos->Answer(mrYes);
    EXPECT_EQ(aplicar([&] {
                  AlteracaoValores v;
                  v.NCM = QStringLiteral("22222222");
                  d->Precos->AplicarAlteracoes(v, d->AcumularCodigo({}));
              }),
              QString());
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD" where "NCM" = '22222222')")).toInt(), 2);
    // Typed texts of the wrong form are refused before any update; No leaves everything.
    for (const auto& v : {AlteracaoValores{{}, {}, {}, QStringLiteral("12")},
                          AlteracaoValores{{}, {}, {}, {}, QStringLiteral("1234567X")},
                          AlteracaoValores{{}, {}, {}, {}, {}, QStringLiteral("5102")},
                          AlteracaoValores{{}, {}, {}, {}, {}, {}, QStringLiteral("C'")}}) {
        dialogos->Answer(mrYes);
        // Only a refusal is required here, not its wording. That nothing was written shows in the
        // row compared at the end of the test.
        EXPECT_NE(aplicar([&] { d->Precos->AplicarAlteracoes(v, {1, 2}); }), QString());
    }
    dialogos->Answer(mrNo);
    AlteracaoValores custo;
    custo.PercentCusto = QStringLiteral("50");
    aplicar([&] { d->Precos->AplicarAlteracoes(custo, {1, 2}); });
    // Covers the refused texts and the No together: an accepted 50% would have made the cost 150.
    EXPECT_EQ(texto(linha.arg(2)), QStringLiteral("100|200|300|500|22222222||UN"));
}

// Doubling the 1e308 of product 2 passes the largest double, about 1.8e308, so the run fails
// although product 1 alone would succeed. Product 1 must then still have its old values, which
// shows that a run is saved whole or not at all.
TEST_F(ProdutoPrecosTest, AFailingToolCommitsNothingAndNeverAnotherTabsWork) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "VALOR") VALUES )"
                              R"((1, 'A', 100, 100), (2, 'B', 1e308, 1e308))"));
    talvex::test::ModuloNoBanco modulo(*s_db);
    // Another tab's pending work on the data module's connection.
    modulo.trabalho().ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (9, 'X'))"));
    auto d = dados();
    d->Pesquisar();
    dialogos->Answer(mrYes);
    const QString erro = aplicar([&] {
        d->Precos->AplicarPercentualUF({QStringLiteral("SP"), QStringLiteral("100")}, {1, 2});
    });
    EXPECT_FALSE(erro.isEmpty());
    dialogos->Answer(mrYes);
    AlteracaoValores custo;
    custo.PercentCusto = QStringLiteral("100");
    EXPECT_FALSE(aplicar([&] { d->Precos->AplicarAlteracoes(custo, {1, 2}); }).isEmpty());
    EXPECT_EQ(texto(QStringLiteral(
                  R"(select concat_ws('|', "VALORF", "VALOR") from "CADPROD" where "CODPROD" = 1)")),
              QStringLiteral("100|100"));

    // A run that works commits its own statements only.
    dialogos->Answer(mrYes);
    EXPECT_EQ(aplicar([&] {
                  d->Precos->AplicarPercentualUF({QStringLiteral("SP"), QStringLiteral("10")}, {1});
              }),
              QString());
    // Undoes the other tab's insert after a successful run. The group count of 0 and the price of
    // 110 together show that the two transactions are separate.
    modulo.trabalho().Rollback();
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADGRUPO")")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral(R"(select "VALORF" from "CADPROD" where "CODPROD" = 1)")).toDouble(),
              110.0);
}

} // namespace
