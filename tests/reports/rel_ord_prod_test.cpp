// The production order's printout on rows of the test cluster, read back from its PDF.
#include "../app/users_fixture.h"
#include "../platform/report/report_tools.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/production/rel_ord_prod.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::TfrmRelOrdProd;

namespace {

// Prints seeded production orders to PDF and checks the text read back from the file. One database
// serves the whole suite, while each test opens its own connection and has its own temporary
// folder. An order number goes through Montar, SalvarPdf and pdfText; the first order's text is
// then cut into tidy lines so that the whole page can be compared at once. Two orders share the
// tables, so rows of one that reach the printout of the other are noticed.
class RelOrdProdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-ord-prod"));
        // Order 57 has a remark and a purchase entry; order 58 has an empty remark and a null
        // entry. Both use product 1, at unit quantities 0.5 and 9, so a query that forgot the
        // order number would print a wrong row.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC") VALUES (7, 'TINTAS DO VALE LTDA'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (100, 'TINTA BASE', 'UN'), )"
            R"((1, 'PIGMENTO A', 'KG'), (2, 'FRASCO B', 'UN'); )"
            R"(INSERT INTO "ORDPROD" ("CODORDPROD", "CODPROD", "CODCLI", "QTDE", "LOTE", "STATUS", "TIPO_ORDEM", )"
            R"("DATA_EMISSAO", "OBS", "CODCOMPRA") VALUES )"
            R"((57, 100, 7, 12.5, '57000100', 'EM PRODUÇÃO', 'MISTURA', '2025-03-05 14:30', 'AGITAR BEM', 321), )"
            R"((58, 100, 7, 1, '58000100', 'NÃO INICIADO', 'OUTROS', '2025-03-06 09:00', '', NULL); )"
            R"(INSERT INTO "ITEMORDPROD" ("CODITEMORDPROD", "CODORDPROD", "CODPROD_ACAB", "CODPROD_SUPR", )"
            R"("QTDE_UNIT_ITEM") VALUES (1, 57, 100, 1, 0.5), (2, 57, 100, 2, 2), (3, 58, 100, 1, 9); )"
            R"(INSERT INTO "ROTEIRO_ORDPROD" ("CODROTEIRO_ORDPROD", "CODORDPROD", "DESC_SERV", "USA_SEQ", )"
            R"("COMPLEMENTO") VALUES (1, 57, 'PESAGEM', true, 'Pesar em balança aferida'), )"
            R"((2, 57, 'LIXAMENTO', false, NULL), (3, 57, 'ENVASE', true, NULL), (4, 58, 'OUTRA FASE', true, NULL); )"
            R"(INSERT INTO "MAQUINAS_ORDPROD" ("CODMAQUINA_ORDPROD", "CODORDPROD", "DESCRICAO") VALUES )"
            R"((1, 57, 'MISTURADOR 500L'), (2, 58, 'PRENSA'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    QString texto(int ordem) {
        TDBQuery empresa(conexao.get());
        // The company query is handed over without SQL and unopened, so these tests cover no
        // letterhead data.
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TfrmRelOrdProd rel(*conexao, empresa, ini);
        talvex::report::Report& r = rel.Montar(ordem);
        const QString pdf = dir.filePath(QStringLiteral("op%1.pdf").arg(ordem));
        rel.SalvarPdf(r, pdf);
        return reporttest::pdfText(pdf);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelOrdProdTest::s_db;

// Lines as the reader lays them out, blanks run together.
QStringList linhas(const QString& texto) {
    QStringList r;
    for (QString l : texto.split(u'\n')) {
        // Column gaps come out of the PDF as runs of blanks. Reducing them to one blank, and
        // dropping empty lines, keeps the comparison independent of spacing.
        l = l.simplified();
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

TEST_F(RelOrdProdTest, ThePdfShowsTheOrdersOwnRowsAndOnlyTheStepsInUse) {
    const QStringList op = linhas(texto(57));
    // Item quantities are the unit quantity times the order's 12.5: 2 x 12.5 = 25 and 0.5 x 12.5 =
    // 6,25. FRASCO B is expected first although it was inserted second.
    const QStringList esperadas{
        QStringLiteral("ORDEM DE PRODUÇÃO - MISTURA"),
        QStringLiteral("O.P. - N°: 57 Status: EM PRODUÇÃO Lote: 57000100 Emissão: 05/03/2025 14:30:00"),
        QStringLiteral("Razão Social do Cliente: TINTAS DO VALE LTDA Cód. Entrada: 321"),
        QStringLiteral("Descrição Produto: TINTA BASE"),
        QStringLiteral("Qtde á Produzir: 12,5000 Unidade: UN"),
        QStringLiteral("Composição do Produto/Suprimento"),
        QStringLiteral("Cód. Produto Descrição do Produto / Suprimento Unidade Qtde"),
        QStringLiteral("2 FRASCO B UN 25"),
        QStringLiteral("1 PIGMENTO A KG 6,25"),
        QStringLiteral("Observações: AGITAR BEM"),
        QStringLiteral("PESAGEM"),
        QStringLiteral("Pesar em balança aferida"),
        QStringLiteral("ENVASE"),
        QStringLiteral("Máquinas"),
        QStringLiteral("MISTURADOR 500L"),
        QStringLiteral("____________________________________________"),
        QStringLiteral("Responsável"),
        QStringLiteral("Pag.: 1 -1"),
    };
    // Comparing the whole list also fixes the line order and rejects extra lines, which is how the
    // missing LIXAMENTO step (USA_SEQ false) is proved.
    EXPECT_EQ(op, esperadas);

    // Without remarks or purchase entry: neither caption; nothing of the other order.
    const QString outra = texto(58);
    EXPECT_FALSE(outra.contains(QStringLiteral("Observações:")));
    EXPECT_FALSE(outra.contains(QStringLiteral("Cód. Entrada:")));
    // The order's own machine must be there, so the absences checked around it cannot pass on an
    // empty page.
    EXPECT_TRUE(outra.contains(QStringLiteral("PRENSA")));
    EXPECT_FALSE(outra.contains(QStringLiteral("MISTURADOR")));
    EXPECT_FALSE(outra.contains(QStringLiteral("FRASCO B")));
}

} // namespace
