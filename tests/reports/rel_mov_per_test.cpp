// The cash-flow printout on the test cluster, read back from its PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/finance/rel_mov_per.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::FiltroMovPer;
using talvex::reports::TfrmRelMovPer;

namespace {

// The database is filled once and only read afterwards, so the tests may run in any order. Each
// works on its own month, and the connection and the output folder are new for each test.
class RelMovPerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-mov-per"));
        // May: one cash sale of 100 settled in cash. June: a purchase paid by credit card, a receipt by
        // credit card and a bank debit.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "PARAM_NF" ("CODPARAM", "DATA_INICIAL", "SALDO_INICIAL") VALUES (1, '2025-01-01', 500); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES (1, 'ANA', 'ANA SILVA'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT") VALUES (5, 'ALFA'); )"
            R"(INSERT INTO "CADCC" ("CODCC", "NUMBANCO", "NUMCC") VALUES (3, '341', '12345'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "TOTAL", "CODCLI", "CODFORMAPAGTO") VALUES )"
            R"((10, '2025-05-02', 100, 1, 1), (11, '2025-06-02', 80, 1, 1); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "TOTAL", "CODFORN", "CODFORMAPAGTO") VALUES )"
            R"((20, '2025-06-01', 70, 5, 1); )"
            R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "VALOR", "VALORPAGO", "NP", "TIPOPAGTO", "CARTAO", )"
            R"("DATAPAGTO", "OBS") VALUES (10, 1, 100, 100, 1, 'DINHEIRO', 'N', '2025-05-02 10:00', 'BALCAO'), )"
            R"((11, 1, 80, 80, 1, 'CARTAO CREDITO', 'S', '2025-06-02', NULL); )"
            R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "CODFORN", "VALOR", "VALORPAGO", "NP", "TIPOPAGTO", "CARTAO", )"
            R"("DATAPAGTO") VALUES (20, 5, 70, 70, 1, 'CARTAO CREDITO', 'S', '2025-06-03'); )"
            R"(INSERT INTO "ITEMCC" ("CODCC", "DESCRICAO", "VALOR", "COMPENSACAO", "DATAVCTO") VALUES )"
            R"((3, 'TARIFA', -100, 'S', '2025-06-04'); )"
            // August: an integrated cash sale, an instalment-form sale partly paid, and a reception.
            R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "TOTAL", "CODCLI", "CODFORMAPAGTO") VALUES )"
            R"((12, '2025-08-01', 90, 1, 1), (13, '2025-08-02', 60, 1, 2); )"
            R"(INSERT INTO "CADAP" ("CODAP", "DESCRICAO") VALUES (1, 'MESA 1'); )"
            R"(INSERT INTO "RECEPCAO" ("CODRECEPCAO", "CODCLI", "CODAP", "N_COMANDA") VALUES (7, 1, 1, '15'); )"
            R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODSERV", "CODCLI", "VALOR", "VALORPAGO", "VALORPAGOATUAL", )"
            R"("NP", "TIPOPAGTO", "CARTAO", "DATAPAGTO", "VL_DINHEIRO", "VL_CHEQUE", "VL_CARTAO_DEBITO", )"
            R"("VL_CARTAO_CREDITO") VALUES (12, NULL, 1, 90, 90, 90, 1, 'INTEGRADO', 'N', '2025-08-01', 50, 0, 0, 40), )"
            R"((13, NULL, 1, 60, 60, 55, 1, 'BOLETO', 'N', '2025-08-02 09:30', 0, 0, 0, 0), )"
            R"((NULL, 7, 1, 30, 30, 30, 1, 'DINHEIRO', 'N', '2025-08-03', 0, 0, 0, 0))"));
    }
    // Releases the database at the end of the suite instead of at program exit. Each test's
    // connection is already closed by then, because it belongs to the fixture object.
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    // The period is passed as day/month/year text, the form in which the heading prints it.
    // Latin-1 is enough for digits and slashes.
    QStringList linhas(const char* inicio, const char* fim) {
        FiltroMovPer f;
        f.DataInicial = QString::fromLatin1(inicio);
        f.DataFinal = QString::fromLatin1(fim);
        return reporttest::linhasDoRelatorio<TfrmRelMovPer>(*conexao, dir, f);
    }
    // Static because SetUpTestSuite runs before any fixture object exists.
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelMovPerTest::s_db;

// Looks for the total line of a section. The space after the word matters, and so does the start
// of the line: the summary's "Banco: ... Total: ..." is not counted.
bool temTotal(const QStringList& saida) {
    return std::any_of(saida.begin(), saida.end(),
                       [](const QString& l) { return l.startsWith(QStringLiteral("Total ")); });
}

TEST_F(RelMovPerTest, ACashSalePrintsItsSectionTheSummaryAndBalances) {
    const QStringList saida = linhas("01/05/2025", "31/05/2025");
    // This heading divides the printout: the summary and balances stand above it, the sections
    // below. It must be found before its position is used to cut the list.
    const qsizetype detalhes = saida.indexOf(QStringLiteral("Detalhes"));
    ASSERT_GE(detalhes, 0) << saida.join(u'\n').toStdString();
    const QStringList esperadas{
        QStringLiteral("Detalhes"),
        QStringLiteral("Recebimento - Vendas à Vista"),
        QStringLiteral("Cliente Observações Tipo Pagamento Valor Pg Data Pagto"),
        QStringLiteral("ANA BALCAO DINHEIRO R$ 100,00 02/05/2025"),
        QStringLiteral("Total Recebimento - Vendas à Vista: R$ 100,00"),
        QStringLiteral("Pag.: 1 -1"),
    };
    // Compares everything from the heading to the end, so any further section printed for May
    // would fail the test.
    EXPECT_EQ(saida.mid(detalhes), esperadas);
    const QStringList cabeca = saida.mid(0, detalhes);
    EXPECT_EQ(cabeca[0], QStringLiteral("RELATÓRIO DE RECEBIMENTOS E PAGAMENTOS"));
    // Only the start is compared, so the issue date that follows the label may vary from run to
    // run.
    EXPECT_TRUE(cabeca[1].startsWith(
        QStringLiteral("Data Inicial: 01/05/2025 Data Final: 31/05/2025 Data de Emissão: ")));
    const QString texto = cabeca.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Dinheiro: R$ 100,00 Cheque: R$ 0,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Banco: R$ 0,00 Total: R$ 100,00"))) << texto.toStdString();
    // The opening 500 comes from PARAM_NF, and the only movement is the 100 received.
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo Inicial: R$ 500,00 Saldo Final: R$ 600,00")));
}

TEST_F(RelMovPerTest, CardsAndABankDebitPrintWhereTheyBelong) {
    const QStringList saida = linhas("01/06/2025", "30/06/2025");
    const QString texto = saida.join(u'\n');
    // Splits the text between receipts and payments, since both print a line labelled "Cartão
    // Crédito". The search is case-sensitive, so the PAGAMENTOS of the title does not match.
    const qsizetype pagamentos = texto.indexOf(QStringLiteral("Pagamentos"));
    ASSERT_GT(pagamentos, 0) << texto.toStdString();
    EXPECT_TRUE(texto.left(pagamentos).contains(QStringLiteral("Cartão Crédito: R$ 80,00")))
        << texto.toStdString();
    EXPECT_TRUE(texto.mid(pagamentos).contains(QStringLiteral("Cartão Crédito: R$ 70,00")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Créditos / Débitos de Conta Corrente")));
    EXPECT_TRUE(saida.contains(QStringLiteral("12345 TARIFA -R$ 100,00 04/06/2025"))) << texto.toStdString();
    // Debits stay negative in the total, and the balance adds them: 0 + (-100) = -100.
    EXPECT_TRUE(saida.contains(QStringLiteral(
        "Total Créditos: R$ 0,00 Total Débitos: -R$ 100,00 Total Créditos - Débitos: -R$ 100,00")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Total Pagamento - Compras à Vista: R$ 70,00")));
    // June has neither cash entries nor receptions, and a section without rows must not leave its
    // title behind.
    EXPECT_FALSE(texto.contains(QStringLiteral("Créditos / Débitos de Caixa")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Recebimento - Recepção")));
}

// Each layout prints its own columns: the integrated one the parts by means, the instalment-form one the
// amount and the amount paid, the reception its number, table and order and the customer's company name.
TEST_F(RelMovPerTest, EachSectionPrintsTheColumnsOfItsLayout) {
    const QStringList saida = linhas("01/08/2025", "31/08/2025");
    const QString texto = saida.join(u'\n');
    // The integrated sale of 90 is split into 50 in cash and 40 by credit card. The
    // instalment-form sale shows 55 as paid, which comes from VALORPAGOATUAL and not from the 60
    // in VALORPAGO. Payment dates print without their time, so 09:30 does not appear.
    for (const char* linha :
         {"ANA R$ 90,00 R$ 50,00 R$ 0,00 R$ 0,00 R$ 40,00 01/08/2025",
          "ANA BOLETO R$ 60,00 R$ 55,00 02/08/2025", "7 MESA 1 / 15 ANA SILVA DINHEIRO R$ 30,00 03/08/2025"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
}

TEST_F(RelMovPerTest, AnEmptyPeriodPrintsNoSection) {
    const QStringList saida = linhas("01/07/2025", "31/07/2025");
    const qsizetype detalhes = saida.indexOf(QStringLiteral("Detalhes"));
    ASSERT_GE(detalhes, 0);
    // With no rows in the period, only the page footer follows the heading.
    EXPECT_EQ(saida.mid(detalhes), (QStringList{QStringLiteral("Detalhes"), QStringLiteral("Pag.: 1 -1")}));
    EXPECT_FALSE(temTotal(saida));
    // The opening balance has to carry the movements of May and June: 500 + 100 + 80 - 70 - 100 =
    // 510.
    EXPECT_TRUE(
        saida.join(u'\n').contains(QStringLiteral("Saldo Inicial: R$ 510,00 Saldo Final: R$ 510,00")));
}

} // namespace
