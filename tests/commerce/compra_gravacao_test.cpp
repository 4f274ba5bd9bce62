#include "tests/commerce/compra_fixture.h"

#include "platform/base/eruve_exception.h"

#include <thread>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace compra_gravacao_test {

using talvex::commerce::CompraDados;
using talvex::test::CompraTest;

namespace {

struct Linha {
    int prod;
    const char* qtde;
    const char* preco;
};

class CompraGravacaoTest : public CompraTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("compra-gravacao")); }
    void SetUp() override {
        CompraTest::SetUp();
        // Stock 10 and 5; product 44 controls no stock.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADPROD" SET "ESTOQUE" = CASE "CODPROD" WHEN 42 THEN 10 WHEN 43 THEN 5 ELSE 0 END, )"
            R"("ESTOQUE_CONT" = NULL, "HIST_ESTOQUE" = NULL, "VALOR" = 4, "VALOR_CUSTO_MEDIO" = 5, "VALORF" = 50, )"
            R"("VALORFV" = 40, "PERCENT_LUCRO_MAX" = 20, "PERCENT_LUCRO_MIN" = 10, "ALIQIPI" = 0, )"
            R"("ALIQICMS" = 0, "ICMS_ST_CONVERSAO" = 0, "VALOR_CUSTO_REAL" = NULL, "DATA_ULTIMA_COMPRA" = NULL)"));
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_PRECO_VENDA_ENTRADA" = 'CALCULADO')"));
    }
    static void itens(CompraDados& d, const QList<Linha>& linhas) {
        for (const Linha& l : linhas) {
            ASSERT_TRUE(d.AdicionaProduto(QString::number(l.prod), QStringLiteral("codigoID")));
            d.DefinirQuantidade(QString::fromLatin1(l.qtde));
            ASSERT_TRUE(d.DefinirPreco(QString::fromLatin1(l.preco)));
            d.PostarItem();
        }
    }
    // A new purchase of supplier 1 and buyer 7 with the items, not yet saved.
    static void nova(CompraDados& d, const QList<Linha>& linhas) {
        d.Incluir();
        d.ZTCompras().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
        d.ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
        itens(d, linhas);
    }
    QString produto(int cod, const QString& colunas) {
        return ler(QStringLiteral(R"(select concat_ws(' ', %1) from "CADPROD" where "CODPROD" = %2)")
                       .arg(colunas)
                       .arg(cod))
            .toString();
    }
};

// Stock moves once per product by what the purchase adds, an edit by the difference only, and every move
// leaves its history line.
TEST_F(CompraGravacaoTest, StockMovesByTheNetQuantityWithItsHistoryLine) {
    auto& d = abrir();
    nova(d, {{43, "10", "2"}, {44, "3", "1"}});
    const int cod = d.CodCompra();
    ASSERT_TRUE(d.Salvar());
    EXPECT_EQ(produto(43, QStringLiteral(R"("ESTOQUE"::float8, "ESTOQUE_CONT"::float8)")),
              QStringLiteral("15 10"));
    EXPECT_EQ(produto(44, QStringLiteral(R"("ESTOQUE"::float8)")), QStringLiteral("0")) << "no stock control";
    const QString hist = produto(43, QStringLiteral(R"("HIST_ESTOQUE")"));
    EXPECT_TRUE(
        hist.contains(QStringLiteral(" INCLUSÃO - ENTRADA: %1 QTDE: 10,00  ESTOQUE PRINCIPAL: 15").arg(cod)))
        << hist.toStdString();
    EXPECT_EQ(ler(QStringLiteral(R"(select "DATA_ULTIMA_COMPRA"::date = current_date from "CADPROD" )"
                                 R"(where "CODPROD" = 43)"))
                  .toBool(),
              true);

    // 10 made 8, and a second item of 43 with 3: one move of +1.
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "DATA_ULTIMA_COMPRA" = NULL)"));
    ASSERT_TRUE(d.Alterar());
    TDBQuery& i = d.ZTItemCompra();
    ASSERT_TRUE(i.Locate(QStringLiteral("CODPROD"), 43));
    i.Edit();
    d.DefinirQuantidade(QStringLiteral("8"));
    d.PostarItem();
    itens(d, {{43, "3", "2"}});
    ASSERT_TRUE(d.Salvar());
    EXPECT_EQ(produto(43, QStringLiteral(R"("ESTOQUE"::float8, "ESTOQUE_CONT"::float8)")),
              QStringLiteral("16 11"));
    const QString depois = produto(43, QStringLiteral(R"("HIST_ESTOQUE")"));
    EXPECT_EQ(depois.count(QStringLiteral("ENTRADA: ")), 2);
    EXPECT_TRUE(depois.contains(
        QStringLiteral(" ALTERAÇÃO - ENTRADA: %1 QTDE: 1,00  ESTOQUE PRINCIPAL: 16").arg(cod)))
        << depois.toStdString();
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "DATA_ULTIMA_COMPRA" from "CADPROD" where "CODPROD" = 43)")).isNull())
        << "an edit is no new purchase";

    // Saved again unchanged: nothing moves.
    ASSERT_TRUE(d.Alterar());
    ASSERT_TRUE(d.Salvar());
    EXPECT_EQ(produto(43, QStringLiteral(R"("ESTOQUE"::float8)")), QStringLiteral("16"));
    EXPECT_EQ(produto(43, QStringLiteral(R"("HIST_ESTOQUE")")).count(QStringLiteral("ENTRADA: ")), 2);
}

// Costs, sale prices and rates after a purchase of 2 x 10.00 of a product with cost 4, average cost 5,
// prices 50 and 40 and margins 20 % and 10 %, by the company's option and the item's "AC" mark.
TEST_F(CompraGravacaoTest, CostsPricesAndRatesByTheCompanysOption) {
    struct Caso {
        const char* opcao;
        bool ac;
        double lucroMax;
        const char* esperado; // VALOR VALOR_CUSTO_MEDIO VALORF VALORFV
    } casos[] = {
        {"CALCULADO", true, 20, "10 10 12 11"},
        {"CALCULADO", false, 20, "4 5 6 5.5"},
        {"CALCULADO", true, 0, "10 10 50 11"},
        {"INFORMADO_VALORF", true, 20, "10 10 99 40"},
        {"INFORMADO_VALORFV", true, 20, "10 10 50 99"},
        {"CALCULADO_COM_DESCONTO", true, 20, "10 10 8.8 11"},
        {"CALCULADO_COM_DESCONTO", false, 20, "4 5 50 40"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 AC %2 max %3")
                         .arg(QString::fromLatin1(c.opcao))
                         .arg(c.ac)
                         .arg(c.lucroMax)
                         .toStdString());
        SetUp();
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_PRECO_VENDA_ENTRADA" = '%1')")
                       .arg(QString::fromLatin1(c.opcao)));
        s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "PERCENT_LUCRO_MAX" = %1 WHERE "CODPROD" = 42)")
                       .arg(c.lucroMax));
        auto& d = abrir();
        nova(d, {{42, "2", "10"}});
        TDBQuery& i = d.ZTItemCompra();
        i.First();
        i.Edit();
        i.FieldByName(QStringLiteral("VALOR_VENDA")).SetAsFloat(99);
        d.PostarItem();
        if (!c.ac)
            ASSERT_TRUE(d.AlternarMarca(QStringLiteral("ATUALIZA_CUSTO")));
        ASSERT_TRUE(d.Salvar());
        EXPECT_EQ(
            produto(
                42,
                QStringLiteral(
                    R"(round("VALOR"::numeric, 4)::float8, round("VALOR_CUSTO_MEDIO"::numeric, )"
                    R"(4)::float8, round("VALORF"::numeric, 4)::float8, round("VALORFV"::numeric, 4)::float8)")),
            QString::fromLatin1(c.esperado));
        compra.reset();
    }
}

// The item's rates go to the product (a negative one as 0) and the real cost follows its cost with them.
TEST_F(CompraGravacaoTest, RatesAndRealCost) {
    auto& d = abrir();
    nova(d, {{42, "2", "10"}});
    TDBQuery& i = d.ZTItemCompra();
    i.First();
    i.Edit();
    i.FieldByName(QStringLiteral("PERCENTICMS")).SetAsFloat(18);
    d.DefinirIPI(QStringLiteral("5"));
    d.DefinirST(QStringLiteral("10"));
    ASSERT_TRUE(d.Salvar());
    EXPECT_EQ(
        produto(42, QStringLiteral(R"("ALIQICMS"::float8, "ALIQIPI"::float8, "ICMS_ST_CONVERSAO"::float8, )"
                                   R"(round("VALOR_CUSTO_REAL"::numeric, 4)::float8)")),
        QStringLiteral("18 5 10 11.5"));
    ASSERT_TRUE(d.Alterar());
    i.First();
    i.Edit();
    i.FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(-3);
    d.PostarItem();
    ASSERT_TRUE(d.Salvar());
    EXPECT_EQ(
        produto(42, QStringLiteral(R"("ALIQIPI"::float8, round("VALOR_CUSTO_REAL"::numeric, 4)::float8)")),
        QStringLiteral("0 11"));
}

// A failure at any write of the product effects undoes them all and keeps the edit; the next save moves
// the stock once.
TEST_F(CompraGravacaoTest, AFailureAtEachWriteLeavesNothingAndTheEditOpen) {
    const QString antes =
        produto(43, QStringLiteral(R"("ESTOQUE", "ESTOQUE_CONT", "HIST_ESTOQUE", "VALOR", )"
                                   R"("VALOR_CUSTO_MEDIO", "VALORF", "VALORFV", "ALIQICMS", )"
                                   R"("VALOR_CUSTO_REAL", "DATA_ULTIMA_COMPRA")"));
    for (const char* passo : {"custo", "preco", "aliquotas", "custo real", "data", "estoque", "historico"}) {
        SCOPED_TRACE(passo);
        auto& d = abrir();
        nova(d, {{43, "10", "2"}});
        d.OnPasso = [&](const QString& p) {
            if (p == QLatin1String(passo))
                throw ERUVeException(QStringLiteral("falha forçada"));
        };
        EXPECT_ANY_THROW(d.Salvar());
        EXPECT_TRUE(d.Editando());
        EXPECT_EQ(d.ZTItemCompra().RecordCount(), 1);
        // Nothing of it left, not even in the edit's own transaction.
        EXPECT_EQ(
            d.Conexao()
                .ExecSQLScalar(QStringLiteral(
                    R"(select concat_ws(' ', "ESTOQUE", "ESTOQUE_CONT", "HIST_ESTOQUE", "VALOR", "VALOR_CUSTO_MEDIO", )"
                    R"("VALORF", "VALORFV", "ALIQICMS", "VALOR_CUSTO_REAL", "DATA_ULTIMA_COMPRA") from "CADPROD" )"
                    R"(where "CODPROD" = 43)"))
                .toString(),
            antes);
        d.OnPasso = nullptr;
        ASSERT_TRUE(d.Salvar());
        EXPECT_EQ(produto(43, QStringLiteral(R"("ESTOQUE"::float8)")), QStringLiteral("15"));
        compra.reset();
        SetUp();
    }
}

// Two workstations saving 50 purchases each of the same two products, listed in opposite orders: every
// unit arrives and neither waits on the other for good.
TEST_F(CompraGravacaoTest, TwoWorkstationsSavingAtOnceReachTheExactStock) {
    std::atomic<int> falhas{0};
    std::thread estacoes[2];
    for (int e = 0; e < 2; ++e)
        estacoes[e] = std::thread([e, &falhas] {
            auto base = sessao();
            try {
                CompraDados d(*base, {s_db->server().user, 1});
                for (int k = 0; k < 50; ++k) {
                    nova(d, e == 0 ? QList<Linha>{{42, "1", "3"}, {43, "2", "3"}}
                                   : QList<Linha>{{43, "2", "3"}, {42, "1", "3"}});
                    if (!d.Salvar())
                        ++falhas;
                }
            } catch (const std::exception& ex) {
                ADD_FAILURE() << ex.what();
                ++falhas;
            }
        });
    for (auto& t : estacoes)
        t.join();
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(produto(42, QStringLiteral(R"("ESTOQUE"::float8, "ESTOQUE_CONT"::float8)")),
              QStringLiteral("110 100"));
    EXPECT_EQ(produto(43, QStringLiteral(R"("ESTOQUE"::float8, "ESTOQUE_CONT"::float8)")),
              QStringLiteral("205 200"));
}

} // namespace
} // namespace compra_gravacao_test
