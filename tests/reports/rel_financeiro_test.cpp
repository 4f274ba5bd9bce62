// The bank-account statement and the cash-register report on lists like their screens', read back from PDF.
#include "financeiro_fixture.h"
#include "reports/finance/rel_cc.h"
#include "reports/finance/rel_mov_caixa.h"

using talvex::reports::CaixaRelatorio;
using talvex::reports::ContaRelatorio;
using talvex::reports::TfrmRelCC;
using talvex::reports::TfrmRelMovCaixa;

namespace {

// Both tests get the connection, company and settings from the base fixture and differ only in the
// list and figures they hand to the report.
class RelFinanceiroTest : public reporttest::FinanceiroTest {
protected:
    // Runs once for the suite, so both tests share one database. They add no rows to it: their
    // lists are constant VALUES queries.
    static void SetUpTestSuite() { abrirBanco(QStringLiteral("rel-financeiro")); }
};

// The last column is the running balance: 500, then 500 - 200 = 300, 300 + 100 = 400, and 400
// again after the zero entry. Only the 100.00 is uncleared ('N'), which is what separates the
// available balance from the total. The quoted aliases keep their case, so "saldo" must stay
// lower-case.
const QString kItensCC = QStringLiteral(
    R"(select * from (values (date '2025-03-03', 'DEPOSITO', 500.00::numeric(15,2), 'S', 500.00::numeric(15,2)), )"
    R"((date '2025-03-04', 'TARIFA', -200.00, 'S', 300.00), (date '2025-03-05', 'CHEQUE A COMPENSAR', 100.00, 'N', )"
    R"(400.00), (date '2025-03-06', 'AJUSTE', 0.00, 'S', 400.00)) )"
    R"(as t("DATAVCTO", "DESCRICAO", "VALOR", "COMPENSACAO", "saldo"))");

// The period's balances come from the listed entries (cleared, provisioned, credit, debit), the current
// ones from the account; both preparations (the caller's and the preview's) count each entry once.
TEST_F(RelFinanceiroTest, StatementSumsTheListedEntriesOncePerPreparation) {
    auto itens = lista(kItensCC);
    // Filled by position. The last three amounts are the current available, provisioned and total
    // balances (1500 + 250 = 1750). They differ on purpose from the sums of the list, so a period
    // figure printed in the current block would show up.
    ContaRelatorio conta{QStringLiteral("MERCADO SOL"),
                         QStringLiteral("BANCO DO BRASIL"),
                         QStringLiteral("1234-5"),
                         QStringLiteral("99887-1"),
                         QStringLiteral("(14) 3322-1100"),
                         Currency(1500),
                         Currency(250),
                         Currency(1750)};
    TfrmRelCC rel(*conexao, *empresa, *ini);
    talvex::report::Report& r =
        rel.Montar(*itens, conta, QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025"));
    // This extra pass comes before the one made while reading the output. Sums carried over from
    // it would double the figures below, for example a credit of 1.200,00 instead of 600,00.
    rel.Preparar(r);
    const QStringList saida = ler(rel, r);
    const QString texto = saida.join(u'\n');
    EXPECT_TRUE(saida.contains(QStringLiteral("* * * RELATÓRIO DE CONTA CORRENTE * * *")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Período: 01/03/2025 até 31/03/2025"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Titular: MERCADO SOL Banco: BANCO DO BRASIL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº Ag.: 1234-5 Nº CC: 99887-1 Fone: (14) 3322-1100")));
    EXPECT_TRUE(saida.contains(QStringLiteral("04/03/2025 TARIFA -R$ 200,00 R$ 300,00")))
        << texto.toStdString();
    // Takes the heading and the four lines after it. A missing heading makes indexOf return -1,
    // and the comparison then fails with the whole text printed.
    const QStringList fim = saida.mid(saida.indexOf(QStringLiteral("SALDOS DO PERÍODO")), 5);
    // Available is 500 - 200 + 0 = 300 and provisioned is the uncleared 100, together 400. The
    // credit of 600 counts the uncleared 100 too, and the debit keeps its minus sign.
    EXPECT_EQ(fim,
              (QStringList{
                  QStringLiteral("SALDOS DO PERÍODO"),
                  QStringLiteral("Saldo Disp.: R$ 300,00 Provisionado: R$ 100,00 Saldo Total: R$ 400,00"),
                  QStringLiteral("Total Crédito: R$ 600,00 Total Débito: -R$ 200,00"),
                  QStringLiteral("SALDOS ATUAIS"),
                  QStringLiteral("Saldo Disp.: R$ 1.500,00 Provisionado: R$ 250,00 Saldo Total: R$ 1.750,00"),
              }))
        << texto.toStdString();
}

// Here VALOR is positive for both entries and DC gives the direction, unlike the signed amounts of
// the statement. The balance starts from the session's 100 in cash: 100 + 30 = 130, then 130 - 20
// = 110.
const QString kLancamentos = QStringLiteral(
    R"(select * from (values (41, date '2025-03-10', 'VENDA BALCAO', 30.00::numeric(15,2), 'C', 130.00::numeric(15,2)), )"
    R"((42, date '2025-03-10', 'COMPRA DE GELO', 20.00, 'D', 110.00)) )"
    R"(as t("CODDESPCAIXA", "DATA", "DESCRICAO", "VALOR", "DC", "saldo"))");

// The amounts must agree with the entries listed above: cash 100 + 30 - 20 = 110, while the cheque
// balance stays at 50 because nothing moves it. The report gets these totals ready-made, so a
// change to the list needs the same change here.
CaixaRelatorio sessao() {
    CaixaRelatorio c;
    c.DataAb = QDateTime(QDate(2025, 3, 10), QTime(8, 0));
    c.DataFe = QDateTime(QDate(2025, 3, 10), QTime(18, 30));
    c.TrocoIni = Currency(100);
    c.SaldoInicialCheque = Currency(50);
    c.DinheiroCredito = Currency(30);
    c.DinheiroDebito = Currency(20);
    c.SaldoDinheiro = Currency(110);
    c.SaldoCheque = Currency(50);
    return c;
}

// The total credit holds both opening balances and the current total is credit less debit; the synthetic
// layout leaves the entries out and keeps the title and the three balance lines.
TEST_F(RelFinanceiroTest, CashReportBalancesInBothLayouts) {
    // Total credit is 100 + 50 + 30 = 180, and 180 - 20 = 160 equals the closing 110 + 50. Both
    // layouts must end with these same five lines.
    const QStringList saldos{
        QStringLiteral(
            "Saldo Inicial Dinheiro: R$ 100,00 + Saldo Inicial Cheque: R$ 50,00 = Saldo Inicial Total: R$ "
            "150,00"),
        QStringLiteral("Total Débito: R$ 20,00 Total Crédito: R$ 180,00"),
        QStringLiteral(
            "Saldo Atual Dinheiro: R$ 110,00 + Saldo Atual Cheque: R$ 50,00 = Saldo Atual Total: R$ 160,00"),
        QString(46, u'_'),
        QStringLiteral("Assinatura do Responsável"),
    };
    for (const bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico ? "synthetic" : "analytic");
        // The list and the report are created anew for each layout, so no cursor position or sum
        // passes from one to the other.
        auto itens = lista(kLancamentos);
        TfrmRelMovCaixa rel(*conexao, *empresa, *ini);
        const QStringList saida = ler(rel, rel.Montar(*itens, sessao(), sintetico));
        const QString texto = saida.join(u'\n');
        // The title is searched for because other lines may come before it. The later checks count
        // from its position, so the test stops here if it is absent.
        const qsizetype titulo = saida.indexOf(QStringLiteral("RELATÓRIO DE MOVIMENTO DE CAIXA"));
        ASSERT_GE(titulo, 0) << texto.toStdString();
        EXPECT_TRUE(saida.value(titulo + 1)
                        .startsWith(QStringLiteral("Período: 10/03/2025 08:00:00 até 10/03/2025 18:30:00")))
            << texto.toStdString();
        QStringList corpo{QStringLiteral("Código Emissão Descrição Valor D/C Saldo"),
                          QStringLiteral("41 10/03/2025 VENDA BALCAO R$ 30,00 C R$ 130,00"),
                          QStringLiteral("42 10/03/2025 COMPRA DE GELO R$ 20,00 D R$ 110,00")};
        if (sintetico)
            corpo.clear();
        // Compares one unbroken run of lines after the period: 3 + 5 = 8 in the analytic layout
        // and 5 in the synthetic. An extra or missing line in between therefore fails as well.
        EXPECT_EQ(saida.mid(titulo + 2, corpo.size() + saldos.size()), corpo + saldos) << texto.toStdString();
    }
}

} // namespace
