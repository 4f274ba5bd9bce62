// The expedition and loading printouts of a delivery day on rows of the test cluster, read back from their
// PDFs: two routes, one of them served by two vehicles, a sale whose invoice was cancelled and sales settled
// and not.
#include "../app/users_fixture.h"
#include "../platform/report/report_tools.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "relatorio_pdf.h"
#include "reports/delivery/rel_expedicao.h"
#include "test_db.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::commerce::FiltroExpedicao;
using talvex::reports::TfrmExpedicaoRelatorio;
using talvex::sales::EscolhaTripla;

namespace {

// The suite seeds one database, then each test opens its own connection, fills a filter with
// filtro and lets linhas build the report, save it as a PDF and return its text lines. The
// expected figures follow from the seeded sales, so a changed row moves several totals at once.
// The logo test builds its report itself, because it needs an ini entry and counts pictures
// instead of text. It also alters the company row, which SetUp resets for whichever test comes
// next.
class RelExpedicaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-expedicao"));
        // Sales 1 to 4 fall on the tested day. Sale 3, with status '101', is the one with the
        // cancelled invoice; sale 5 is deleted and sale 6 is due a day later, both with a
        // conspicuous 999 total and large quantities that would show up in the sums. OESTE has the
        // lower id but the later name, so sorting by id and by name give different results. The
        // units per box are 12, 0 and 0.5 to cover a normal box and both cases without a box line.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES (1, 'DISTRIBUIDORA VALE', )"
            R"('11.222.333/0001-81'); )"
            "INSERT INTO rotas (id_rota, descricao) VALUES (1, 'OESTE'), (2, 'LESTE'); "
            R"(INSERT INTO "VEICULOS" ("CODVEICULO", "MODELO", "PLACA") VALUES (1, 'TRUCK 1', 'AAA1111'), )"
            R"((2, 'VAN 2', 'BBB2222'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC") VALUES (50, 'TRANSPORTES SOL'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "NOME") VALUES (1, 'MERCADO BOM LTDA', 'MERCADO BOM'), )"
            R"((2, 'PADARIA SOL LTDA', 'PADARIA SOL'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "QTDE_VOL", "PESO_LIQUIDO") VALUES )"
            R"((10, 'AGUA 500ML', 'UN', 12, 0.5), (11, 'BISCOITO', 'PC', 0, 1), (12, 'GRANEL', 'KG', 0.5, 1); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "ID_ROTA", "DATA_ENTREGA", "CODVEICULO", "CODTRANSP", )"
            R"("NF", "TOTAL", "STATUS_COD_ENV", "FINANCEIRO_EFETIVADO", "DELETADO") VALUES )"
            R"((1, 1, 1, '2026-03-10', 1, 50, 101, 86, '100', true, false), )"
            R"((2, 2, 1, '2026-03-10', 2, 50, 102, 36, NULL, false, false), )"
            R"((3, 1, 2, '2026-03-10', 1, 50, 103, 200, '101', true, false), )"
            R"((4, 2, 2, '2026-03-10', 1, 50, 104, 20, '100', true, false), )"
            R"((5, 2, 1, '2026-03-10', 1, 50, 105, 999, '100', true, true), )"
            R"((6, 2, 1, '2026-03-11', 1, 50, 106, 999, '100', true, false); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "TIPO_VENDA") VALUES )"
            R"((1, 10, 18, 2, 'Venda'), (1, 11, 5, 10, 'Venda'), (2, 10, 12, 2, 'Venda'), )"
            R"((2, 12, 3, 4, 'Venda'), (3, 10, 100, 2, 'Venda'), (4, 11, 2, 10, 'Troca'), )"
            R"((5, 10, 500, 1, 'Venda'), (6, 10, 700, 1, 'Venda'))"));
    }
    // By now the fixture objects, and with them their connections, are gone, so the database
    // object is released last.
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        // The option lives in the shared database, so a value left by an earlier test would
        // otherwise decide whether the logo prints here.
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_LOGO_EXPEDICAO" = false)"));
    }
    // The delivery date is the day of sales 1 to 4. Values are shown unless a test hides them, and
    // embarque switches from the expedition to the loading printout.
    FiltroExpedicao filtro(bool embarque = false) const {
        FiltroExpedicao f;
        f.DataEntrega = QDate(2026, 3, 10);
        f.Embarque = embarque;
        f.OcultarValores = false;
        return f;
    }
    // The company query is opened before the report is built and outlives it. Every call writes
    // the same PDF name, so the text is extracted before returning and a second call in one test
    // may overwrite the file.
    QStringList linhas(const FiltroExpedicao& f) {
        TDBQuery empresa(conexao.get());
        empresa.SQL.SetText(QStringLiteral(R"(select * from "CADEMP")"));
        empresa.Open();
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TfrmExpedicaoRelatorio rel(*conexao, empresa, ini);
        talvex::report::Report& r = rel.Montar(f);
        const QString pdf = dir.filePath(QStringLiteral("expedicao.pdf"));
        rel.SalvarPdf(r, pdf);
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf));
    }
    // Counts lines containing the text, not occurrences: two hits within one line count once.
    static int contar(const QStringList& l, const QString& trecho) {
        return int(std::count_if(l.begin(), l.end(), [&](const QString& s) { return s.contains(trecho); }));
    }
    // Returns the whole first line that begins with the given text, not just the rest of it. If
    // none does, the result is empty and the caller's comparison fails.
    static QString depoisDe(const QStringList& l, const QString& inicio) {
        for (const QString& s : l)
            if (s.startsWith(inicio))
                return s;
        return {};
    }

    // Shared by the tests of the suite, while the connection and the temporary folder below are
    // new for each test.
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelExpedicaoTest::s_db;

const QString kSeparacao = QStringLiteral("Separação: Qtde de caixas =");

TEST_F(RelExpedicaoTest, ARouteOfTwoVehiclesPrintsTwiceWithTheBoxesOfWholeUnitsPerBox) {
    const QStringList l = linhas(filtro());
    EXPECT_EQ(l.filter(QStringLiteral("RELATÓRIO DE EXPEDIÇÃO / ENTREGA")).size(), 1);
    EXPECT_EQ(contar(l, QStringLiteral("Data de Entrega: 10/03/2026")), 1);
    // Route lines in name order, one per vehicle and carrier.
    EXPECT_EQ(l.filter(QStringLiteral("TRANSPORTES SOL")),
              (QStringList{QStringLiteral("LESTE TRUCK 1 TRANSPORTES SOL"),
                           QStringLiteral("OESTE TRUCK 1 TRANSPORTES SOL"),
                           QStringLiteral("OESTE VAN 2 TRANSPORTES SOL")}));
    // 30 units at 12 a box under each of OESTE's lines; a box of 0 or of half a unit gives no line, and the
    // cancelled invoice's 100 units of LESTE count nowhere.
    EXPECT_EQ(l.filter(kSeparacao),
              (QStringList{QStringLiteral("Separação: Qtde de caixas = 2 Qtde de unidades = 6"),
                           QStringLiteral("Separação: Qtde de caixas = 2 Qtde de unidades = 6")}));
    // Weight is quantity times net weight: 30 x 0.5 = 15.
    EXPECT_EQ(contar(l, QStringLiteral("10 AGUA 500ML UN 30,000 15,0000")), 2);
    EXPECT_EQ(contar(l, QStringLiteral("12 GRANEL KG 3,000 3,0000")), 2);
    // Quantities 30 + 5 + 3 = 38 and weights 15 + 5 + 3 = 23, over the three products of OESTE.
    EXPECT_EQ(contar(l, QStringLiteral("Total Rota 38,000 23,0000 kg")), 2);
    EXPECT_EQ(contar(l, QStringLiteral("Total Rota 2,000 2,0000 kg")), 1);
    // OESTE enters the grand total once although it prints twice: 38 + 2 = 40 units and 23 + 2 =
    // 25 kg.
    EXPECT_EQ(depoisDe(l, QStringLiteral("Total Geral")), QStringLiteral("Total Geral 40,000 25,0000 kg"));
    EXPECT_EQ(contar(l, QStringLiteral("Pag.: 1")), 1);
}

TEST_F(RelExpedicaoTest, OneChosenRouteStillTotalsEveryRouteOfTheDay) {
    FiltroExpedicao f = filtro();
    // Route 2 is LESTE. Its one sale of water is the cancelled sale 3, so no water line may appear
    // on this sheet at all.
    f.IdRota = QStringLiteral("2");
    const QStringList l = linhas(f);
    EXPECT_EQ(l.filter(QStringLiteral("TRANSPORTES SOL")),
              QStringList{QStringLiteral("LESTE TRUCK 1 TRANSPORTES SOL")});
    EXPECT_EQ(contar(l, QStringLiteral("AGUA 500ML")), 0);
    EXPECT_EQ(depoisDe(l, QStringLiteral("Total Geral")), QStringLiteral("Total Geral 40,000 25,0000 kg"));
}

TEST_F(RelExpedicaoTest, TheFinancialBoxReachesTheItemsAndTotalsOfEachRoute) {
    // Marked keeps the settled sales 1, 3 and 4: OESTE has 18 + 5 = 23 units weighing 9 + 5 = 14
    // kg, and LESTE adds 2 units and 2 kg from sale 4. Unmarked keeps sale 2 alone: 12 + 3 = 15
    // units weighing 6 + 3 = 9 kg, and LESTE disappears because both its sales are settled. Either
    // way OESTE is left with one vehicle, so its total prints once.
    const struct {
        EscolhaTripla caixa;
        QStringList rotas;
        const char *totalOeste, *geral;
    } casos[] = {
        {EscolhaTripla::Marcada,
         {QStringLiteral("LESTE TRUCK 1 TRANSPORTES SOL"), QStringLiteral("OESTE TRUCK 1 TRANSPORTES SOL")},
         "Total Rota 23,000 14,0000 kg",
         "Total Geral 25,000 16,0000 kg"},
        {EscolhaTripla::Desmarcada,
         {QStringLiteral("OESTE VAN 2 TRANSPORTES SOL")},
         "Total Rota 15,000 9,0000 kg",
         "Total Geral 15,000 9,0000 kg"},
    };
    for (const auto& c : casos) {
        FiltroExpedicao f = filtro();
        f.FinanceiroEfetivado = c.caixa;
        const QStringList l = linhas(f);
        EXPECT_EQ(l.filter(QStringLiteral("TRANSPORTES SOL")), c.rotas) << int(c.caixa);
        EXPECT_EQ(contar(l, QString::fromUtf8(c.totalOeste)), 1) << int(c.caixa);
        EXPECT_EQ(depoisDe(l, QStringLiteral("Total Geral")), QString::fromUtf8(c.geral)) << int(c.caixa);
    }
}

TEST_F(RelExpedicaoTest, TheLoadingReportListsACancelledInvoiceWithoutItemsOrTotals) {
    const QStringList l = linhas(filtro(true));
    EXPECT_EQ(l.filter(QStringLiteral("RELATÓRIO DE EMBARQUE")).size(), 1);
    EXPECT_EQ(contar(l, QStringLiteral("Dt. Embarque Cliente Valor Total Saída Nota Fiscal Tipo")), 1);
    // LESTE: the cancelled sale 3 is listed with its total but no type, items or share of the totals.
    EXPECT_EQ(contar(l, QStringLiteral("10/03/2026 Razão Social: MERCADO BOM LTDA R$ 200,00 3 103")), 1);
    EXPECT_EQ(contar(l, QStringLiteral("10/03/2026 Razão Social: PADARIA SOL LTDA R$ 20,00 4 104 Troca")), 1);
    // Sale 4 alone; counting the cancelled sale 3 would make it 220,00.
    EXPECT_EQ(contar(l, QStringLiteral("Total Rota R$ 20,00")), 1);
    // OESTE prints once per vehicle line, each with all its sales and items.
    EXPECT_EQ(contar(l, QStringLiteral("R$ 86,00 1 101 Venda")), 2);
    // Sale 1 appears under both OESTE lines and sale 3 once under LESTE, which makes three.
    EXPECT_EQ(contar(l, QStringLiteral("Nome Fantasia: MERCADO BOM")), 3);
    EXPECT_EQ(contar(l, QStringLiteral("10 AGUA 500ML UN 18,00 2,00 36,00")), 2);
    // One item heading per sale with items: sales 1 and 2 under each of the two OESTE lines make
    // four, sale 4 makes the fifth, and sale 3 has none.
    EXPECT_EQ(contar(l, QStringLiteral("Código Descrição do Produto Un Quantidade Vl. Unitário Vl. Total")),
              5);
    // 86,00 + 36,00 from sales 1 and 2, repeated under both vehicles.
    EXPECT_EQ(contar(l, QStringLiteral("Total Rota R$ 122,00")), 2);
    // 122,00 + 20,00, with OESTE again taken once.
    EXPECT_EQ(depoisDe(l, QStringLiteral("Total Geral")), QStringLiteral("Total Geral R$ 142,00"));
    // Neither the deleted sale 5 nor sale 6 of the following day leaves its total anywhere.
    EXPECT_EQ(contar(l, QStringLiteral("999")), 0);
}

TEST_F(RelExpedicaoTest, SummarisedAndHiddenValuesLeaveOutItemsAndMoney) {
    FiltroExpedicao f = filtro(true);
    // The summary drops the item tables but keeps the sale lines, and the grand total stays as in
    // the detailed printout.
    f.EmbarqueResumido = true;
    QStringList l = linhas(f);
    EXPECT_EQ(contar(l, QStringLiteral("Descrição do Produto")), 0);
    EXPECT_EQ(contar(l, QStringLiteral("AGUA 500ML")), 0);
    EXPECT_EQ(contar(l, QStringLiteral("R$ 86,00 1 101 Venda")), 2);
    EXPECT_EQ(depoisDe(l, QStringLiteral("Total Geral")), QStringLiteral("Total Geral R$ 142,00"));

    // The same filter is reused, so the summary has to be switched off again for the item tables
    // to return.
    f.EmbarqueResumido = false;
    f.OcultarValores = true;
    l = linhas(f);
    EXPECT_EQ(contar(l, QStringLiteral("Dt. Embarque Cliente Saída Nota Fiscal Tipo")), 1);
    // The same five item tables as with values shown, now ending at the quantity column.
    EXPECT_EQ(contar(l, QStringLiteral("Código Descrição do Produto Un Quantidade")), 5);
    EXPECT_EQ(contar(l, QStringLiteral("Vl. ")), 0);
    EXPECT_EQ(contar(l, QStringLiteral("R$")), 0);
    // The trailing space makes this cover the route and grand total lines alike.
    EXPECT_EQ(contar(l, QStringLiteral("Total ")), 0);
    EXPECT_EQ(contar(l, QStringLiteral("10 AGUA 500ML UN 18,00")), 2);
    // This was the water line's 18 x 2,00; the quantity 18,00 itself must stay, as checked just
    // before.
    EXPECT_EQ(contar(l, QStringLiteral("36,00")), 0);
}

TEST_F(RelExpedicaoTest, TheLogoPrintsOnlyUnderTheCompanyOption) {
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    // Any readable picture will do, since the test counts images and does not look at their
    // content.
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(png));
    // The pictures the PDF carries, as poppler lists them.
    const auto logos = [&](bool opcao, bool embarque, const QString& arquivo) {
        // Must run before the company query is opened below, because the report is given the row
        // as read at that moment.
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_LOGO_EXPEDICAO" = %1)")
                       .arg(opcao ? "true" : "false"));
        TDBQuery empresa(conexao.get());
        empresa.SQL.SetText(QStringLiteral(R"(select * from "CADEMP")"));
        empresa.Open();
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        // The key ends in the digits of the seeded company's CNPJ, 11.222.333/0001-81 without its
        // punctuation; changing that row means changing this key.
        ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL_11222333000181"), arquivo);
        TfrmExpedicaoRelatorio rel(*conexao, empresa, ini);
        talvex::report::Report& r = rel.Montar(filtro(embarque));
        const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
        rel.SalvarPdf(r, pdf);
        // Dropping empty parts removes the piece after the final line break, which would otherwise
        // be counted as one more picture.
        const QStringList lista =
            QString::fromUtf8(reporttest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
                .split(u'\n', Qt::SkipEmptyParts);
        return int(lista.size()) - 2; // two header lines
    };
    // The option governs both printouts, so each of its states is tried with the expedition and
    // the loading report.
    EXPECT_EQ(logos(true, false, png), 1);
    EXPECT_EQ(logos(true, true, png), 1);
    EXPECT_EQ(logos(false, false, png), 0);
    EXPECT_EQ(logos(false, true, png), 0);
    // A configured logo that cannot be read stops the printout instead of printing without it.
    EXPECT_THROW(logos(true, false, dir.filePath(QStringLiteral("nao-existe.png"))), ERUVeException);
}

} // namespace
