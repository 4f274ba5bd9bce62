// What the sale side reads and writes on a quote: approved on the status dialog, imported into a sale, billed
// once when that sale is saved, and then no longer offered for import.
#include "../sales/venda_fechamento_fixture.h"
#include "commerce/quotes/finaliza_orcamento.h"
#include "commerce/quotes/orcamento_dados.h"
#include "sales/importa_orcamento.h"

namespace talvex::test {

using talvex::sales::FiltroOrcamento;
using talvex::sales::ImportaOrcamento;

// Uses the sale tests' fixture, because billing happens when the sale is saved; the quote is
// prepared on the same data module.
class OrcamentoFaturamentoTest : public VendaFechamentoTest {
protected:
    // Hides the base suite's set-up to work in a database of its own name, since each test here
    // empties the quote tables.
    static void SetUpTestSuite() { criarBanco(QStringLiteral("orcamento_faturamento")); }
    void SetUp() override {
        VendaFechamentoTest::SetUp();
        // Items are deleted before their quotes. The one quote left, 501, is 2 x 10 = 20, still in
        // negotiation and not billed, so the test has to approve it before it can be offered.
        exec(QStringLiteral(
            // The instalments of a sale are its own matter here.
            R"(UPDATE "CADEMP" SET "SAIDA_PARCELAS_OPCIONAIS" = true; DELETE FROM "ITEMORC"; DELETE FROM "ORC"; )"
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "CODFORMAPAGTO", "TIPOPAGTO", "STATUS", "DATA", )"
            R"("SUBTOTAL", "DESCVALOR", "TOTAL", "FATURADO") VALUES (501, 1, 7, 4, 'DINHEIRO', 'EM NEGOCIAÇÃO', )"
            R"(now(), 20, 0, 20, false); )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("TIPO_VENDA") VALUES (501, 1, 42, 2, 10, 'Venda'))"));
    }
    // Builds a new import each time, so the list is read again from the database and shows what
    // the sale has done since the last call.
    QList<int> oferecidos(talvex::sales::VendaDados& v) {
        ImportaOrcamento imp(v);
        imp.Pesquisar(FiltroOrcamento::Aprovado, QString());
        QList<int> n;
        for (imp.ZQuery1().First(); !imp.ZQuery1().Eof(); imp.ZQuery1().Next())
            n << imp.ZQuery1().FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        return n;
    }
};

TEST_F(OrcamentoFaturamentoTest, AnApprovedQuoteIsBilledOnceBySavingItsSaleAndLeavesTheImport) {
    {
        // The quote and its dialog live in this block and are gone before the sale starts.
        Tdm& d = modulo->dados();
        talvex::commerce::OrcamentoDados orc(
            {d.ZConnectionDB.get(), d.ZQuery.get(), d.ZQEstoqueProduto.get()}, {s_db->server().user, 1, 7});
        orc.VinculaCodVenda(501);
        talvex::commerce::FinalizaOrcamento dialogo(orc);
        dialogo.EscolherOpcao(talvex::commerce::FinalizaOrcamento::Aprovado);
        // The answer is queued first, because Alterar asks its question while it runs.
        dialogos->Answer(mrYes);
        ASSERT_TRUE(dialogo.Alterar(QString(), QString()));
    }
    auto& v = abrir();
    v.Incluir();
    v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    EXPECT_EQ(oferecidos(v), QList<int>{501});

    // A sale abandoned before saving leaves the quote unbilled and on offer.
    {
        ImportaOrcamento imp(v);
        // Searching by number leaves quote 501 as the current row, the one Importar takes.
        imp.Pesquisar(FiltroOrcamento::NumeroProposta, QStringLiteral("501"));
        ASSERT_TRUE(imp.Importar()) << imp.Erro().toStdString();
    }
    // Importing alone must not mark the quote: the sale is dropped here and FATURADO has to be
    // false still, or the quote would be lost to later sales.
    v.Cancelar();
    EXPECT_FALSE(ler(QStringLiteral(R"(select "FATURADO" from "ORC" where "CODVENDA" = 501)")).toBool());
    v.Incluir();
    v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    EXPECT_EQ(oferecidos(v), QList<int>{501});

    {
        ImportaOrcamento imp(v);
        imp.Pesquisar(FiltroOrcamento::NumeroProposta, QStringLiteral("501"));
        ASSERT_TRUE(imp.Importar()) << imp.Erro().toStdString();
    }
    // The sale now carries the quote's number, the link by which saving can find the quote to
    // bill.
    EXPECT_EQ(v.ZTVendas().FieldByName(QStringLiteral("CODORC")).AsInteger(), 501);
    ASSERT_TRUE(v.Salvar()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_TRUE(ler(QStringLiteral(R"(select "FATURADO" from "ORC" where "CODVENDA" = 501)")).toBool());
    EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 501)")).toString(),
              QStringLiteral("APROVADO"))
        << "billing leaves the status";
    // The quote's one item became one sale item that keeps the quote number; 2 would mean that the
    // abandoned import had left its item behind.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODORCIMP" = 501)")).toInt(), 1);
    v.Incluir();
    EXPECT_TRUE(oferecidos(v).isEmpty()) << "a billed quote is no longer offered";
    v.Cancelar();
}

} // namespace talvex::test
