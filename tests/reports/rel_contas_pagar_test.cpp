// The payables reports: the grouped report's own statements over the base schema, the detailed one over the
// screen's list, read back from PDF.
#include "finance/detalhe_parcela.h"
#include "financeiro_fixture.h"
#include "reports/finance/rel_cont_pagar.h"

using talvex::finance::FiltrosPagamentos;
using talvex::reports::TfrmRelContPagar;

namespace {

class RelContasPagarTest : public reporttest::FinanceiroTest {
protected:
    static void SetUpTestSuite() {
        abrirBanco(QStringLiteral("rel-contas-pagar"));
        // A supplier with a quote in its name; a purchase paid on the period's last day in the afternoon, one
        // paid in part, a stand-alone payable of another supplier and an instalment after the period.
        s_db->exec(QStringLiteral(
            R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC", "RUA", "BAIRRO", "TEL", "TEL2", "TEL3") values )"
            R"((1, 'DISTRIBUIDORA D''OURO', 'RUA A', 'CENTRO', '1433221100', '', ''), )"
            R"((2, 'ATACADO NORTE', 'RUA B', 'VILA', '1400000000', '14911112222', ''))"));
        s_db->exec(QStringLiteral(
            R"(insert into "VCTOCOMPRA" ("CODCOMPRA", "CODPAG_AVULSO", "CODFORN", "PARCELA", "NF", "VCTO", )"
            R"("VALOR", "NP", "DATAPAGTO", "VALORPAGO", "VALORPARCIAL", "PAGTOEFETIVADO", "DESCRICAO") values )"
            R"((10, null, 1, 1, 'NF10', '2025-03-05', 100, 1, '2025-03-31 15:30', 100, 'N', 'S', 'COMPRA 10/1'), )"
            R"((10, null, 1, 2, 'NF10', '2025-03-20', 200, 0, null, 50, 'S', 'N', 'COMPRA 10/2'), )"
            R"((null, 7, 2, 1, 'AV7', '2025-03-10', 80, 0, null, 0, 'N', 'N', 'ALUGUEL'), )"
            R"((11, null, 2, 1, 'NF11', '2025-04-10', 999, 0, null, 0, 'N', 'N', 'COMPRA 11/1'))"));
    }
    QStringList agrupado(const FiltrosPagamentos& f, bool comParcelas) {
        TfrmRelContPagar rel(*conexao, *empresa, *ini);
        return ler(rel, rel.RelContPagarAgrup(f, comParcelas));
    }
};

FiltrosPagamentos filtro(int tipoConta, int origem, const QString& nome = QString()) {
    FiltrosPagamentos f;
    f.TipoConta = tipoConta;
    f.Origem = origem;
    f.Pesquisa = nome;
    f.DataInicial = QStringLiteral("01/03/2025");
    f.DataFinal = QStringLiteral("31/03/2025");
    return f;
}

TEST_F(RelContasPagarTest, GroupedReportSelectsByKindOriginNameAndWholeDays) {
    const struct {
        const char* caso;
        FiltrosPagamentos f;
        QStringList presentes, ausentes;
    } casos[] = {
        // Paid: by payment date, the last day's afternoon payment in the detail and in the totals.
        {"pagas",
         filtro(1, 2),
         {"* * * RELATÓRIO DE CONTAS PAGAS * * *", "Período: 01/03/2025 até 31/03/2025",
          "1 DISTRIBUIDORA D'OURO R$ 100,00 R$ 100,00 R$ 0,00",
          "NF10 05/03/2025 31/03/2025 R$ 100,00 R$ 100,00", "Total Geral: R$ 100,00",
          "Total Pago: R$ 100,00"},
         {"ATACADO NORTE", "R$ 200,00"}},
        // Open: the part-paid instalment's remainder; the others leave it empty.
        {"a pagar",
         filtro(0, 2),
         {"* * * RELATÓRIO DE CONTAS A PAGAR * * *", "NF10 20/03/2025 R$ 200,00 R$ 50,00 R$ 150,00",
          "7 AV7 10/03/2025 R$ 80,00 R$ 0,00", "RUA B, VILA 1400000000, 14911112222,",
          "Total a Pagar: R$ 230,00"},
         {"NF11", "R$ 999,00"}},
        // "&Despesas": stand-alone payables only.
        {"despesas", filtro(0, 1), {"2 ATACADO NORTE", "7 AV7 10/03/2025"}, {"DISTRIBUIDORA", "NF10"}},
        // The quote of a typed name is part of the value.
        {"aspas", filtro(2, 2, QStringLiteral("D'OURO")), {"DISTRIBUIDORA D'OURO"}, {"ATACADO NORTE"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList saida = agrupado(c.f, true);
        const QString texto = saida.join(u'\n');
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString() << "\n" << texto.toStdString();
    }
}

// "Resumido" prints the suppliers without their instalments.
TEST_F(RelContasPagarTest, SummarisedReportLeavesTheInstalmentsOut) {
    const QString texto = agrupado(filtro(0, 2), false).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("1 DISTRIBUIDORA D'OURO R$ 200,00 R$ 50,00 R$ 150,00")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("PARCELAS"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("NF10 20/03/2025"))) << texto.toStdString();
}

// The detailed list prints the screen's rows and totals; a negative interest total is not printed.
TEST_F(RelContasPagarTest, DetailedListPrintsTheScreensRowsAndTotals) {
    FiltrosPagamentos f = filtro(2, 2);
    auto linhas = std::make_unique<TDBQuery>(conexao.get());
    const auto sql = talvex::finance::EscreverSQLPagamentos(f, QStringLiteral("lista"));
    talvex::finance::AbrirComParametros(*linhas, sql.Texto, sql.Parametros);
    for (const char* juros : {"12.50", "-3.00"}) {
        SCOPED_TRACE(juros);
        auto soma =
            lista(QStringLiteral("select 380.00::numeric(15,2) as total, 150.00::numeric(15,2) as "
                                 "total_pago, 230.00::numeric(15,2) as total_pagar, %1::numeric(15,2) "
                                 "as total_juros, 0::numeric(15,2) as total_desconto")
                      .arg(QString::fromLatin1(juros)));
        TfrmRelContPagar rel(*conexao, *empresa, *ini);
        const QStringList saida = ler(rel, rel.RelContPagar(*linhas, *soma, f));
        const QString texto = saida.join(u'\n');
        EXPECT_TRUE(saida.contains(QStringLiteral("* * * RELATÓRIO DE CONTAS PAGAS + A PAGAR * * *")));
        EXPECT_TRUE(texto.contains(
            QStringLiteral("DISTRIBUIDORA D'OURO NF10 05/03/2025 R$ 100,00 31/03/2025 R$ 0,00\nCOMPRA 10/1")))
            << texto.toStdString();
        EXPECT_TRUE(
            texto.contains(QStringLiteral("Total Geral: R$ 380,00 Total a Pagar: R$ 230,00 Total Pago: "
                                          "R$ 150,00")))
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Total Juros: R$ 12,50")), juros[0] != '-')
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Total Juros: -"))) << texto.toStdString();
    }
}

} // namespace
