/*
 * Checks the product search: which rows each filter and ordering returns, how further pages are
 * appended, and what the purchase history of a product adds up to. A search takes its conditions
 * from the Filtro member, fills the product dataset with the first page and sets FRegistroTotal to
 * the number of matches. More rows arrive through CarregarMais, or when the cursor is moved to the
 * last loaded row. The history depends on the product the cursor stands on, so a search and a
 * Locate come before it.
 */
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "produto_fixture.h"

#include <QSet>
#include <functional>

using talvex::registers::FiltroImportar;
using talvex::registers::FiltroInativos;
using talvex::registers::FiltroProduto;
using talvex::registers::OrdenacaoProduto;
using talvex::registers::ProdutoDados;

namespace {

class ProdutoConsultaTest : public talvex::test::ProdutoTeste {
protected:
    void SetUp() override {
        ProdutoTeste::SetUp();
        // The NULLs are cases of their own: OLEO has no PROD_INATIVO and still counts as active,
        // and no IMPORTA and still falls under Nao. Its missing ESTOQUEMIN keeps it out of the
        // minimum stock filter. D'AGUA 50% has a quote and a percent sign in its text and a stock
        // of -1, below its minimum of 1. ARROZ INTEGRAL is the one inactive row, so it shows up
        // just where Inativos is changed.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "COD_BARRA", "REFERENCIA", "REF_CODFORN", )"
            R"("COMPLEMENTO", "NCM", "NUMCFOP", "CODGRUPO", "CODFAMILIA", "CODCLASSE", "CODSUBCLASSE", "ESTOQUE", )"
            R"("ESTOQUEMIN", "ESTOQUE_CONT", "CONTROLA_ESTOQUE", "MONOFASICO", "UNIDADE", "IMPORTA", )"
            R"("PROD_INATIVO", "VALORF") VALUES )"
            R"((1, 'ARROZ BRANCO', '789100', 'R1', NULL, 'TIPO 1', '10063021', '5.102', 1, 1, 1, 1, 10, 2, 5, )"
            R"(true, false, 'KG', true, false, 20), )"
            R"((2, 'FEIJAO PRETO', NULL, NULL, 'ARZ-9', 'COM ARROZ', NULL, NULL, 2, 2, 2, 2, 0, 3, NULL, true, )"
            R"(true, 'UN', false, false, 10), )"
            R"((3, 'ARROZ INTEGRAL', NULL, NULL, NULL, NULL, NULL, NULL, 1, 1, 1, 1, 4, 0, NULL, true, false, )"
            R"('UN', NULL, true, 30), )"
            R"((4, 'OLEO', NULL, NULL, NULL, NULL, NULL, NULL, 2, 2, 2, 2, 5, NULL, NULL, false, false, 'UN', )"
            R"(NULL, NULL, 15), )"
            R"((123, 'D''AGUA 50%', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, -1, 1, NULL, true, )"
            R"(false, 'UN', NULL, false, 25))"));
    }

    // Joins the descriptions in list order, so a comparison checks the sorting as well as the
    // selection. Rows are read by index, which leaves the cursor alone. No rows give an empty
    // string, the expected text of the cases that find nothing.
    static QString achados(const ProdutoDados& d) {
        QStringList r;
        const TDBQuery& p = d.Produto();
        for (int row = 0; row < p.RecordCount(); ++row)
            r << p.ValueAt(row, QStringLiteral("DESCRICAO")).toString();
        return r.join(u',');
    }
};

TEST_F(ProdutoConsultaTest, EveryFilterNarrowsTheListAndItsCount) {
    struct Caso {
        const char* nome;
        // Changes just the fields its case is about; the others keep the defaults of a new
        // FiltroProduto.
        std::function<void(FiltroProduto&)> filtro;
        const char* esperado;
    } casos[] = {
        {"vazio com incidência", [](FiltroProduto&) {}, "ARROZ BRANCO,D'AGUA 50%,FEIJAO PRETO,OLEO"},
        {"texto em qualquer parte", [](FiltroProduto& f) { f.Pesquisar = QStringLiteral("arroz"); },
         "ARROZ BRANCO,FEIJAO PRETO"},
        {"texto no início",
         [](FiltroProduto& f) {
             f.Pesquisar = QStringLiteral("ARROZ");
             // With Incidencia off the text must stand at the start. FEIJAO PRETO, found above
             // through its complement "COM ARROZ", therefore drops out, and ARROZ INTEGRAL is
             // missing because it is inactive.
             f.Incidencia = false;
         },
         "ARROZ BRANCO"},
        {"referência do fornecedor", [](FiltroProduto& f) { f.Pesquisar = QStringLiteral("ARZ"); },
         "FEIJAO PRETO"},
        {"código de barras", [](FiltroProduto& f) { f.Pesquisar = QStringLiteral("7891"); }, "ARROZ BRANCO"},
        {"aspas e porcento ficam texto", [](FiltroProduto& f) { f.Pesquisar = QStringLiteral("D'AGUA 50%"); },
         "D'AGUA 50%"},
        {"injeção", [](FiltroProduto& f) { f.Pesquisar = QStringLiteral("%' OR ''='"); }, ""},
        {"inativos SIM", [](FiltroProduto& f) { f.Inativos = FiltroInativos::Sim; }, "ARROZ INTEGRAL"},
        {"inativos TODOS", [](FiltroProduto& f) { f.Inativos = FiltroInativos::Todos; },
         "ARROZ BRANCO,ARROZ INTEGRAL,D'AGUA 50%,FEIJAO PRETO,OLEO"},
        {"importar Sim", [](FiltroProduto& f) { f.ImportarNet = FiltroImportar::Sim; }, "ARROZ BRANCO"},
        {"importar Não", [](FiltroProduto& f) { f.ImportarNet = FiltroImportar::Nao; },
         "D'AGUA 50%,FEIJAO PRETO,OLEO"},
        {"somente estoque", [](FiltroProduto& f) { f.SomenteEstoque = true; }, "ARROZ BRANCO,OLEO"},
        {"estoque contábil", [](FiltroProduto& f) { f.SomenteEstoqueContabil = true; }, "ARROZ BRANCO"},
        {"estoque mínimo", [](FiltroProduto& f) { f.SomenteEstoqueMinimo = true; },
         "D'AGUA 50%,FEIJAO PRETO"},
        {"controla estoque", [](FiltroProduto& f) { f.ControlarEstoque = true; },
         "ARROZ BRANCO,D'AGUA 50%,FEIJAO PRETO"},
        {"monofásicos", [](FiltroProduto& f) { f.Monofasicos = true; }, "FEIJAO PRETO"},
        {"unidade KG", [](FiltroProduto& f) { f.SomenteKG = true; }, "ARROZ BRANCO"},
        {"grupo", [](FiltroProduto& f) { f.Grupo = 2; }, "FEIJAO PRETO,OLEO"},
        {"família", [](FiltroProduto& f) { f.Familia = 1; }, "ARROZ BRANCO"},
        {"classe", [](FiltroProduto& f) { f.Classe = 2; }, "FEIJAO PRETO,OLEO"},
        {"subclasse", [](FiltroProduto& f) { f.SubClasse = 1; }, "ARROZ BRANCO"},
        {"referência", [](FiltroProduto& f) { f.Referencia = QStringLiteral("r1"); }, "ARROZ BRANCO"},
        {"referência com aspa", [](FiltroProduto& f) { f.Referencia = QStringLiteral("R1' OR '1'='1"); }, ""},
        {"complemento", [](FiltroProduto& f) { f.Complemento = QStringLiteral("tipo"); }, "ARROZ BRANCO"},
        {"NCM", [](FiltroProduto& f) { f.NCM = QStringLiteral("10063021"); }, "ARROZ BRANCO"},
        {"CFOP", [](FiltroProduto& f) { f.CFOP = QStringLiteral("5.102"); }, "ARROZ BRANCO"},
        {"valor maior", [](FiltroProduto& f) { f.Ordenacao = OrdenacaoProduto::ValorMaior; },
         "D'AGUA 50%,ARROZ BRANCO,OLEO,FEIJAO PRETO"},
        {"valor menor", [](FiltroProduto& f) { f.Ordenacao = OrdenacaoProduto::ValorMenor; },
         "FEIJAO PRETO,OLEO,ARROZ BRANCO,D'AGUA 50%"},
        {"por código", [](FiltroProduto& f) { f.Ordenacao = OrdenacaoProduto::Codigo; },
         "ARROZ BRANCO,FEIJAO PRETO,OLEO,D'AGUA 50%"},
        // The code is the digits of the first 9 characters.
        {"código ABC123",
         [](FiltroProduto& f) {
             f.SomenteCodigo = true;
             f.Pesquisar = QStringLiteral("ABC123");
         },
         "D'AGUA 50%"},
        {"código só letras",
         [](FiltroProduto& f) {
             // A text without a single digit sets no code condition, so the whole active list
             // comes back.
             f.SomenteCodigo = true;
             f.Pesquisar = QStringLiteral("ABC");
         },
         "ARROZ BRANCO,D'AGUA 50%,FEIJAO PRETO,OLEO"},
        {"código entre letras",
         [](FiltroProduto& f) {
             // Digits are joined across the letters between them: 1, 2 and 3 make 123.
             f.SomenteCodigo = true;
             f.Pesquisar = QStringLiteral("X1Y2Z3");
         },
         "D'AGUA 50%"},
        {"código além do nono caractere",
         [](FiltroProduto& f) {
             // The 4 is the tenth character and is cut off. Unlike the text of letters alone, this
             // one must find nothing instead of listing everything.
             f.SomenteCodigo = true;
             f.Pesquisar = QStringLiteral("ABCDEFGHI4");
         },
         ""},
        {"só o nono caractere conta",
         [](FiltroProduto& f) {
             // The ninth character is the 1, so the code is 1 and the digits 2, 3 and 4 behind it
             // are ignored.
             f.SomenteCodigo = true;
             f.Pesquisar = QStringLiteral("ABCDEFGH1234");
         },
         "ARROZ BRANCO"},
        {"código com aspa",
         [](FiltroProduto& f) {
             // The quote and dashes are dropped with the other non-digits, which leaves code 4.
             f.SomenteCodigo = true;
             f.Pesquisar = QStringLiteral("4'--");
         },
         "OLEO"},
    };
    auto d = dados();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One data object serves all cases, so the filter is reset before each; otherwise
        // conditions would pile up from case to case.
        d->Filtro = FiltroProduto();
        c.filtro(d->Filtro);
        d->Pesquisar();
        EXPECT_EQ(achados(*d), QString::fromUtf8(c.esperado));
        // Five products fit on one page, so the total must equal the loaded rows. A count that
        // left out one of the filter's conditions would differ here.
        EXPECT_EQ(d->FRegistroTotal, d->Produto().RecordCount());
    }
}

// All rows tie on description and price, so neither can decide which row belongs to which page.
// Without a unique tie-breaker in the sort, the database may order the ties differently for each
// page and return a row twice or not at all.
TEST_F(ProdutoConsultaTest, PagesOfEqualValuesNeitherRepeatNorSkip) {
    // 100 fills one page exactly, 101 leaves a single row for the second, and 250 needs three
    // pages.
    for (const int total : {100, 101, 250}) {
        for (const OrdenacaoProduto ordem : {OrdenacaoProduto::Descricao, OrdenacaoProduto::ValorMaior}) {
            SCOPED_TRACE(total);
            s_db->exec(QStringLiteral(R"(DELETE FROM "CADPROD")"));
            s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("DESCRICAO", "VALORF") )"
                                      R"(SELECT 'IGUAL', 9.9 FROM generate_series(1, %1))")
                           .arg(total));
            auto d = dados();
            d->Filtro.Ordenacao = ordem;
            d->Pesquisar();
            TDBQuery& p = d->Produto();
            EXPECT_EQ(d->FRegistroTotal, total);
            EXPECT_EQ(p.RecordCount(), 100);
            if (total > 100) { // scrolled to the end, the cursor elsewhere: the next page, the cursor kept
                // The cursor is put away from the end to show that CarregarMais appends rows
                // without moving it. The count becomes 101 for a total of 101, and 200 for a total
                // of 250.
                p.SetRecNo(3);
                EXPECT_TRUE(d->CarregarMais());
                EXPECT_EQ(p.RecNo(), 3);
                EXPECT_EQ(p.RecordCount(), 200 < total ? 200 : total);
                // Searching again goes back to a single page, so the other way of loading starts
                // from the same state.
                d->Pesquisar();
            }
            // Reaching the last row loads the next page and stands on its first row.
            p.Last();
            EXPECT_EQ(p.RecordCount(), std::min(total, 200));
            EXPECT_EQ(p.RecNo(), total > 100 ? 101 : 100);
            // Runs just for 250, where one more step goes from 200 to 250. The assertion in the
            // loop ends the test if a step loads nothing, which would otherwise repeat forever.
            while (p.RecordCount() < total) {
                const int antes = p.RecordCount();
                p.Last();
                ASSERT_GT(p.RecordCount(), antes);
            }
            // With everything loaded, moving to the end must not add rows, and both loading calls
            // must report that nothing is left.
            p.Last();
            EXPECT_EQ(p.RecordCount(), total);
            EXPECT_FALSE(d->CarregarProximaPagina());
            EXPECT_FALSE(d->CarregarMais());
            QSet<int> codigos;
            for (int row = 0; row < p.RecordCount(); ++row)
                codigos.insert(p.ValueAt(row, QStringLiteral("CODPROD")).toInt());
            // A repeated row would make the set smaller than the total. As many different codes as
            // the table has rows also means that none was skipped.
            EXPECT_EQ(codigos.size(), total);
        }
    }
}

TEST_F(ProdutoConsultaTest, PurchaseHistoryOfTheCurrentProduct) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC") VALUES (1, 'DISTRIBUIDORA'))"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "CODFORN", "NF") VALUES )"
                              R"((7, '2026-03-01', 1, '123'), (8, '2026-04-01', 1, '124'))"));
    // Items 1 and 2 are the same product in the same purchase, with quantities 2 and 3 at a price
    // of 10. Item 3 belongs to another product and purchase and must not appear.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMCOMPRA" ("CODITEMCOMPRA", "CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO", )"
        R"("PERCENTIPI", "PERCENT_ICMS_ST_CONVERSAO") VALUES (1, 7, 1, 2, 10, 10, 5), (2, 7, 1, 3, 10, 10, 5), )"
        R"((3, 8, 2, 1, 99, 0, 0))"));
    auto d = dados();
    d->Pesquisar();
    // The history is loaded for the current product, so the cursor has to be on product 1 before
    // the call.
    ASSERT_TRUE(d->Produto().Locate(QStringLiteral("CODPROD"), 1));
    d->CarregarHistoricoEntradas();
    TDBQuery& c = d->Compras();
    // The two items of purchase 7 are merged into one row.
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldByName(QStringLiteral("QTDE")).AsFloat(), 5);
    // The prices of the two items are added, 10 + 10, without regard to quantity.
    EXPECT_EQ(c.FieldByName(QStringLiteral("vCUSTO")).AsFloat(), 20);
    // Each price of 10 grows by 10 percent and 5 percent to 11.5, and the two together give 23.
    EXPECT_EQ(c.FieldByName(QStringLiteral("vCUSTO_MEDIO_REAL")).AsFloat(), 23);
    // Here quantity does count: 2 * 10 + 3 * 10.
    EXPECT_EQ(c.FieldByName(QStringLiteral("vTOTAL_ITEM")).AsFloat(), 50);
    EXPECT_EQ(c.FieldByName(QStringLiteral("RAZAOSOC")).AsString(), QStringLiteral("DISTRIBUIDORA"));
}

} // namespace
