/*
 * Checks how a product's composition lines, and the sub-lines below each of them, are numbered,
 * edited, totalled and refused. The fixture places the product list on product 1 and opens the
 * composition for it, so new lines belong to that product. A line goes through add or edit, then
 * save or cancel, and a refused save leaves it open until one of these succeeds. Results are
 * mostly read back with SQL, which shows what reached the tables and not just what the dataset
 * holds.
 */
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "produto_fixture.h"
#include "registers/produto_composicao.h"

using talvex::registers::ComposicaoDados;
using talvex::registers::ERegistroProduto;
using talvex::registers::ProdutoDados;

namespace {

class ProdutoComposicaoTest : public talvex::test::ProdutoTeste {
protected:
    void SetUp() override {
        ProdutoTeste::SetUp();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALOR_CUSTO_MEDIO") )"
            R"(VALUES (1, 'BOLO', 'UN', 0), (2, 'FARINHA', 'KG', 4), (3, 'OVO', 'UN', 0.5), )"
            R"((4, 'ACUCAR', 'KG', 3))"));
        d = dados();
        d->Pesquisar();
        // The cursor must stand on product 1 before the composition is opened, because the queries
        // below expect its code in CODPROD_ACAB.
        EXPECT_TRUE(d->Produto().Locate(QStringLiteral("CODPROD"), 1));
        c = std::make_unique<ComposicaoDados>(*d);
        c->AbrirComposicao();
    }
    // A new line whose lookup chose the product, with the quantity typed in the list.
    void linha(int produto, double qtde) {
        // The save gets empty texts, so a new line keeps the quantity set in its field. On an
        // edited line an empty quantity text is refused instead.
        c->AdicionarComposicao();
        c->Composicao().FieldByName(QStringLiteral("CODPROD_SUPR")).SetAsInteger(produto);
        c->Composicao().FieldByName(QStringLiteral("QTDE_UNIT")).SetAsFloat(qtde);
        c->SalvarComposicao(QString(), QString());
    }
    // Gives the stored lines as "item:quantity" pairs in item order, such as "1:0.5,2:0.25". The
    // condition goes into the SQL as it stands, so it must be a complete expression with quoted
    // column names.
    static QString itens(const char* tabela, const QString& onde) {
        return texto(QStringLiteral(
                         R"(select string_agg(concat_ws(':', "N_ITEM", "QTDE_UNIT"), ',' order by "N_ITEM") )"
                         R"(from "%1" where %2)")
                         .arg(QString::fromLatin1(tabela), onde));
    }
    std::unique_ptr<ProdutoDados> d;
    // Declared after d, so it is destroyed before the object it was built on.
    std::unique_ptr<ComposicaoDados> c;
};

TEST_F(ProdutoComposicaoTest, LinesAreNumberedAfterTheLargestAndTotalAsAmounts) {
    linha(2, 0.3333);
    EXPECT_EQ(itens("CADPROD_COMP", QStringLiteral(R"("CODPROD_ACAB" = 1)")), QStringLiteral("1:0.3333"));
    linha(3, 0.6667);
    // 0.3333 + 0.6667 must give exactly 1, without the rounding remainder a sum of doubles could
    // leave.
    EXPECT_EQ(ComposicaoDados::TotalQtde(c->Composicao()), Currency(1));
    linha(4, 2);
    // Item 2 is removed from 1, 2, 3 and the next line must become 4. Numbering by row count would
    // give 3 again, a number still in use; the gap at 2 stays.
    ASSERT_TRUE(c->Composicao().Locate(QStringLiteral("N_ITEM"), 2));
    c->ExcluirComposicao();
    linha(2, 1);
    EXPECT_EQ(itens("CADPROD_COMP", QStringLiteral(R"("CODPROD_ACAB" = 1)")),
              QStringLiteral("1:0.3333,3:2,4:1"));
    EXPECT_EQ(texto(QStringLiteral(R"(select "OPERADOR" from "CADPROD_COMP" where "N_ITEM" = 4)")),
              sessao.Usuario);
    // The list shows the component's unit, description and cost, with the line's total cost.
    ASSERT_TRUE(c->Composicao().Locate(QStringLiteral("N_ITEM"), 3));
    EXPECT_EQ(c->Composicao().FieldByName(QStringLiteral("UNIDADE")).AsString(), QStringLiteral("KG"));
    EXPECT_EQ(c->Composicao().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("ACUCAR"));
    // Quantity 2 times the average cost of 3.
    EXPECT_DOUBLE_EQ(c->Composicao().FieldByName(QStringLiteral("vTotalCusto")).AsFloat(), 6);
}

TEST_F(ProdutoComposicaoTest, AnEditedLineKeepsQuantityAndValueInTheirOwnColumns) {
    linha(2, 1);
    linha(3, 1);
    ASSERT_TRUE(c->Composicao().Locate(QStringLiteral("CODPROD_SUPR"), 3));
    c->AlterarComposicao();
    // Texts use a decimal comma, while the database returns the same numbers with a point.
    c->SalvarComposicao(QStringLiteral("2,5"), QStringLiteral("7,25"));
    EXPECT_FALSE(c->EditandoComposicao);
    EXPECT_EQ(texto(QStringLiteral(R"(select concat_ws('|', "QTDE_UNIT", "VALOR_VENDA") from "CADPROD_COMP" )"
                                   R"(where "CODPROD_SUPR" = 3)")),
              QStringLiteral("2.5|7.25"));
    // The untouched line's 1 plus the edited 2.5.
    EXPECT_EQ(ComposicaoDados::TotalQtde(c->Composicao()), Currency(3.5));
    EXPECT_EQ(c->Composicao().FieldByName(QStringLiteral("CODPROD_SUPR")).AsInteger(), 3); // back on the line
}

TEST_F(ProdutoComposicaoTest, TextsThatAreNoNumbersAndLinesWithoutAProductAreRefused) {
    linha(2, 1);
    c->AlterarComposicao();
    // A bad quantity, a value with a trailing letter and an empty quantity. Inside the loop valor
    // is the second text and hides the fixture's function of that name, which is used again at the
    // end.
    for (const auto& [qtde, valor] : {std::pair{"abc", "1"}, std::pair{"1", "1x"}, std::pair{"", "1"}}) {
        SCOPED_TRACE(qtde);
        EXPECT_THROW(c->SalvarComposicao(QString::fromLatin1(qtde), QString::fromLatin1(valor)),
                     ERegistroProduto);
        // The line stays in edit after a refusal, which is why the next pair can be saved without
        // calling AlterarComposicao again.
        EXPECT_TRUE(c->EditandoComposicao);
    }
    // concat_ws drops NULLs, so the dash makes a value that was never written visible.
    EXPECT_EQ(
        texto(QStringLiteral(R"(select concat_ws('|', "QTDE_UNIT", coalesce("VALOR_VENDA"::text, '-')) )"
                             R"(from "CADPROD_COMP")")),
        QStringLiteral("1|-"));
    c->CancelarComposicao();

    // The product lookup closed without a choice: the line is not posted.
    c->AdicionarComposicao();
    EXPECT_THROW(c->SalvarComposicao(QString(), QString()), ERegistroProduto);
    c->CancelarComposicao();
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD_COMP")")).toInt(), 1);
}

TEST_F(ProdutoComposicaoTest, SubLinesAreNumberedPerCompositionLine) {
    linha(2, 1);
    linha(3, 2);
    c->AbrirLinhas();
    ASSERT_EQ(c->Linhas().RecordCount(), 2);
    // The lookup turns a description into the key that sub-lines store in CODPROD_SUPR.
    const int farinha =
        c->Linhas()
            .Lookup(QStringLiteral("DESCRICAO"), QStringLiteral("FARINHA"), QStringLiteral("CODPROD_COMP"))
            .toInt();
    const int ovo =
        c->Linhas()
            .Lookup(QStringLiteral("DESCRICAO"), QStringLiteral("OVO"), QStringLiteral("CODPROD_COMP"))
            .toInt();
    const auto sub = [&](int produto, double qtde) {
        c->AdicionarSubComposicao();
        c->SubComposicao().FieldByName(QStringLiteral("CODPROD_ACAB_SUB")).SetAsInteger(produto);
        c->SubComposicao().FieldByName(QStringLiteral("QTDE_UNIT")).SetAsFloat(qtde);
        c->SalvarSubComposicao(QString());
    };
    // Sub-lines attach to the line chosen last, so the choice has to come before the calls to sub.
    // Numbering restarts for each line: 1 and 2 under FARINHA, then 1 under OVO.
    c->EscolherLinha(farinha);
    sub(4, 0.5);
    sub(3, 0.25);
    c->EscolherLinha(ovo);
    sub(4, 1);
    EXPECT_EQ(itens("CADPROD_COMP_SUB", QStringLiteral(R"("CODPROD_SUPR" = %1)").arg(farinha)),
              QStringLiteral("1:0.5,2:0.25"));
    EXPECT_EQ(itens("CADPROD_COMP_SUB", QStringLiteral(R"("CODPROD_SUPR" = %1)").arg(ovo)),
              QStringLiteral("1:1"));
    EXPECT_EQ(texto(QStringLiteral(R"(select "CODPROD_ACAB" from "CADPROD_COMP_SUB" group by 1)")),
              QStringLiteral("1"));

    // Editing a sub-line writes its quantity; a text that is no number is refused.
    c->EscolherLinha(farinha);
    // 0.5 + 0.25; the quantity of 1 under OVO must stay out of the sum.
    EXPECT_EQ(ComposicaoDados::TotalQtde(c->SubComposicao()), Currency(0.75));
    ASSERT_TRUE(c->SubComposicao().Locate(QStringLiteral("N_ITEM"), 2));
    c->AlterarSubComposicao();
    EXPECT_THROW(c->SalvarSubComposicao(QStringLiteral("meio")), ERegistroProduto);
    // The refused text left the sub-line open, so this save completes the same edit.
    c->SalvarSubComposicao(QStringLiteral("0,75"));
    EXPECT_EQ(itens("CADPROD_COMP_SUB", QStringLiteral(R"("CODPROD_SUPR" = %1)").arg(farinha)),
              QStringLiteral("1:0.5,2:0.75"));
    EXPECT_EQ(ComposicaoDados::TotalQtde(c->SubComposicao()), Currency(1.25));
    // The cursor is still on item 2 after the save, so that is the sub-line removed.
    c->ExcluirSubComposicao();
    EXPECT_EQ(itens("CADPROD_COMP_SUB", QStringLiteral(R"("CODPROD_SUPR" = %1)").arg(farinha)),
              QStringLiteral("1:0.5"));
}

} // namespace
