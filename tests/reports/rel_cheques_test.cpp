// The cheque lists of the payment-detail screens, on lists like the screens' cheque queries, read back from
// PDF.
#include "financeiro_fixture.h"
#include "reports/finance/rel_ch_cont.h"

using talvex::reports::TfrmRelCHContPagar;
using talvex::reports::TfrmRelCHContReceber;

namespace {

// Prints the received and the paid cheque lists from literal rows, which need no tables filled,
// and checks the lines read back from the PDF. ler takes a query made by lista, hands it with the
// total and the period texts to the report's Montar, and returns the lines through the base class.
// Whole lines are matched in the list, fragments in the joined text.
class RelChequesTest : public reporttest::FinanceiroTest {
protected:
    static void SetUpTestSuite() { abrirBanco(QStringLiteral("rel-cheques")); }
    // Owns the query until the lines are read, as Montar gets a reference to it. The total is
    // passed in as a fixed 350, so the amounts in both lists have to add up to it: 200 + 100 + 50,
    // and 350 alone. The name hides the base class's ler, which is why that one is called with its
    // class name.
    template <class Rel>
    QStringList ler(std::unique_ptr<TDBQuery> cheques, const QString& inicial, const QString& final) {
        Rel rel(*conexao, *empresa, *ini);
        return FinanceiroTest::ler(rel, rel.Montar(*cheques, Currency(350), inicial, final));
    }
};

// A sale's cheque, a cheque without origin after it, and a service order's (origins as the received list
// holds them: the last filled number wins).
const QString kRecebidos = QStringLiteral(
    R"(select * from (values (120, null::int, null::int, 2, 'MERCADO SOL', 'JOSE CEDENTE', 'BANCO DO BRASIL', )"
    R"('1234', '5678-9', date '2025-03-01', date '2025-03-20', 1001, 200.00::numeric(15,2)), )"
    R"((null, null, null, 1, 'PADARIA LUA', 'MARIA', 'CAIXA', '0001', '1111-1', date '2025-03-02', )"
    R"(date '2025-03-21', 1002, 100.00), )"
    R"((null, null, 77, 3, 'OFICINA REI', 'ANA', 'ITAU', '0002', '2222-2', date '2025-03-03', )"
    R"(date '2025-03-22', 1003, 50.00)) )"
    R"(as t("CODVENDA", "CODREC_AVULSO", "CODSERV", "PARCELA", "RAZAOSOC", "NOMECEDENTE", "NOMEBANCO", )"
    R"("NUMAG", "NUMCC", "DATAEMISSAO", "DATACOMPENSACAO", "NUMCH", "VALOR"))");

TEST_F(RelChequesTest, ReceivedChequesCarryTheirOwnOriginCode) {
    // Row one has CODVENDA 120 and PARCELA 2, printed as 120/2; row three has just CODSERV 77 and
    // PARCELA 3, printed as 77/3. A cheque takes two printed lines, the names and then bank, dates
    // and amount.
    const QStringList saida = ler<TfrmRelCHContReceber>(lista(kRecebidos), QStringLiteral("01/03/2025"),
                                                        QStringLiteral("31/03/2025"));
    const QString texto = saida.join(u'\n');
    EXPECT_TRUE(saida.contains(QStringLiteral("Cheques - Recebimentos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Período: 01/03/2025 até 31/03/2025"))) << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Cód./Parc. Cliente Cedente"))) << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("120/2 MERCADO SOL JOSE CEDENTE"))) << texto.toStdString();
    EXPECT_TRUE(
        saida.contains(QStringLiteral("BANCO DO BRASIL 1234 5678-9 01/03/2025 20/03/2025 1001 R$ 200,00")))
        << texto.toStdString();
    // The cheque without origin prints no code, not the one above it.
    EXPECT_TRUE(saida.contains(QStringLiteral("PADARIA LUA MARIA"))) << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("77/3 OFICINA REI ANA"))) << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Valor Total: R$ 350,00"))) << texto.toStdString();
}

// The period line needs a start date: an end date alone prints none.
TEST_F(RelChequesTest, PaidChequesWithoutStartDatePrintNoPeriod) {
    // The cast gives the null column an integer type; PostgreSQL would otherwise take it as text.
    const QString pagos = QStringLiteral(
        R"(select * from (values (45, null::int, 1, 'DISTRIBUIDORA NORTE', 'MERCADO SOL', 'JOSE', )"
        R"('EMPRESA MATRIZ', 'BRADESCO', '0003', '3333-3', date '2025-03-05', date '2025-04-05', 2001, )"
        R"(350.00::numeric(15,2))) )"
        R"(as t("CODCOMPRA", "CODPAG_AVULSO", "PARCELA", "NOMEFORNECEDOR", "RAZAOSOC", "NOMECEDENTE", )"
        R"("NomeEmpresa", "NOMEBANCO", "NUMAG", "NUMCC", "DATAEMISSAO", "DATACOMPENSACAO", "NUMCH", "VALOR"))");
    // The start date is a date mask left unfilled, blanks around the slashes, and counts as no
    // date though the text is not empty.
    const QStringList saida =
        ler<TfrmRelCHContPagar>(lista(pagos), QStringLiteral("  /  /    "), QStringLiteral("31/03/2025"));
    const QString texto = saida.join(u'\n');
    EXPECT_TRUE(saida.contains(QStringLiteral("Cheques - Pagamentos"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Período"))) << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Cód./Parc. Fornecedor Cliente Cedente Empresa")))
        << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("45/1 DISTRIBUIDORA NORTE MERCADO SOL JOSE EMPRESA MATRIZ")))
        << texto.toStdString();
}

} // namespace
