/*
 * Checks the standard instruction lines that a slip prints for a title. The tests fill fields of
 * one title in the slip's list, collect the lines through a shared helper and compare whole
 * sentences, with their order, date wording and Brazilian number format. The title keeps its
 * fields between the calls of a test, so later checks build on earlier ones.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"

#include <gtest/gtest.h>

namespace {

struct MensagensTest : ::testing::Test {
    TRUVeBoleto boleto;
    // Must stay declared after boleto: members are initialised in declaration order, and this
    // initialiser calls into the slip. gtest builds a new fixture, and so a new title, for each
    // test.
    TRUVeTitulo* titulo = boleto.CriarTituloNaLista();
    QStringList linhas() {
        QStringList out;
        boleto.AdicionarMensagensPadroes(titulo, out);
        return out;
    }
};

TEST_F(MensagensTest, InterestCodeMoraSwitchesAnExemptTitleToMonthlyRate) {
    titulo->SetCodigoMora(QStringLiteral("2"));
    titulo->ValorMoraJuros = 2;
    // With neither a due date nor an interest date set, nothing stands between "pagamento" and the
    // full stop.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Cobrar juros de 2% ao mês de atraso para pagamento .")});
    EXPECT_EQ(titulo->CodigoMoraJuros, TRUVeCodigoJuros::cjTaxaMensal);

    titulo->ValorMoraJuros = 1.5;
    titulo->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaDiaria;
    titulo->SetVencimento(QDate(2025, 5, 10));
    titulo->DataMoraJuros = QDate(2025, 5, 10);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral(
                            "Cobrar juros de 1,5% ao dia de atraso para pagamento após o vencimento.")});
    titulo->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
    titulo->ValorMoraJuros = 1234.5;
    // A start date later than the due date is printed itself; one equal to it gave "após o
    // vencimento" above.
    titulo->DataMoraJuros = QDate(2025, 5, 13);
    EXPECT_EQ(linhas(),
              QStringList{QStringLiteral(
                  "Cobrar juros de R$ 1.234,50 por dia de atraso para pagamento a partir de 13/05/2025.")});
}

TEST_F(MensagensTest, EveryInstructionInItsOrder) {
    titulo->SetVencimento(QDate(2025, 5, 10));
    titulo->SetValorDocumento(Currency(200));
    titulo->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diUteis);
    titulo->SetDiasDeProtesto(3);
    titulo->SetDiasDeNegativacao(15);
    titulo->ValorAbatimento = Currency(5);
    titulo->DataAbatimento = QDate(2025, 5, 1);
    titulo->ValorDesconto = Currency(2.5);
    // The value counts as a percentage of the document value here: 2.5% of 200 is the R$ 5,00
    // expected below.
    titulo->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
    titulo->DataDesconto = QDate(2025, 5, 5);
    titulo->ValorDesconto2 = Currency(1);
    titulo->TipoDesconto2 = TRUVeTipoDesconto::tdValorAntecipacaoDiaUtil;
    titulo->ValorDesconto3 = Currency(10);
    titulo->TipoDesconto3 = TRUVeTipoDesconto::tdCancelamentoDesconto;
    titulo->PercentualMulta = 2;
    titulo->DataLimitePagto = QDate(2025, 6, 9);
    const QStringList expected = {
        QStringLiteral("Protestar no 3º dia útil após o vencimento"),
        QStringLiteral("Negativar em 15 dias corridos após o vencimento"),
        QStringLiteral("Conceder abatimento de R$ 5,00 para pagamento ate 01/05/2025"),
        QStringLiteral("Conceder desconto de R$ 5,00 para pagamento até 05/05/2025"),
        QStringLiteral("Conceder desconto de R$ 1,00 por dia de antecipaçao útil."),
        QString(), // a cancelled discount still takes its line
        QStringLiteral("Cobrar multa de 2,00%  para pagamento após o vencimento."),
        QStringLiteral("Não Receber após 30 dias do vencimento."),
    };
    EXPECT_EQ(linhas(), expected);

    titulo->MultaValorFixo = true;
    titulo->PercentualMulta = 1500;
    titulo->DataMulta = QDate(2025, 5, 20);
    // The limit is told in days from the due date: 9 June was 30 days after 10 May, while the due
    // date itself gives the wording without a number.
    titulo->DataLimitePagto = QDate(2025, 5, 10);
    const QStringList l = linhas();
    EXPECT_EQ(l.at(l.size() - 2),
              QStringLiteral("Cobrar multa de R$ 1.500,00 para pagamento a partir de 20/05/2025."));
    EXPECT_EQ(l.last(), QStringLiteral("Não Receber após o Vencimento."));

    // The switch wins over the fields, which are all still filled.
    boleto.ImprimirMensagemPadrao = false;
    EXPECT_TRUE(linhas().isEmpty());
}

} // namespace
