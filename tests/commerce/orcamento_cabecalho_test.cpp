// The quote header's field rules: the customer's payment form and discount, the discount pair, the issue
// date of a consigned quote and the reminder after saving one.
#include "orcamento_fixture.h"

namespace talvex::test {
namespace {

using OrcamentoCabecalhoTest = OrcamentoTest;

TEST_F(OrcamentoCabecalhoTest, LeavingTheCustomerTakesItsPaymentFormAndDiscount) {
    struct Caso {
        int codCli;
        const char* forma; // CODFORMAPAGTO_CLI
        const char* dia;   // DIA_VCTO_MES_SUB
        const char* desconto;
        int esperada; // 0: empty
        int unica;
        double descontoEsperado;
    };
    const Caso casos[] = {
        {2, "3", "10", "5", 3, 3, 5},       // a fixed day: that form alone
        {2, "3", "NULL", "NULL", 3, 0, 0},  // the customer's form among the others
        {2, "NULL", "10", "-1", 0, 0, 0},   // no form: emptied
        {1, "0", "NULL", "2.5", 1, 0, 2.5}, // customer 1 pays cash
    };
    opcao("OPCAO_PRECO_POR_FORMA_PAGTO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codCli);
        s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "CODFORMAPAGTO_CLI" = %1, "DIA_VCTO_MES_SUB" = %2, )"
                                  R"("DESC_CLI" = %3 WHERE "CODCLI" = %4)")
                       .arg(QLatin1String(c.forma), QLatin1String(c.dia), QLatin1String(c.desconto))
                       .arg(c.codCli));
        auto& o = novo(c.codCli);
        cab("CODFORMAPAGTO").SetAsInteger(2);
        cab("NOME_ORC").SetAsString(QStringLiteral("AVULSO"));
        o.SairCliente();
        EXPECT_EQ(cab("CODFORMAPAGTO").IsNull() ? 0 : cab("CODFORMAPAGTO").AsInteger(), c.esperada);
        EXPECT_EQ(o.FormaPagtoUnica, c.unica);
        EXPECT_DOUBLE_EQ(cab("DESCONTO").AsFloat(), c.descontoEsperado);
        EXPECT_TRUE(cab("NOME_ORC").IsNull());
        o.Cancelar();
    }
    // Without the option the customer leaves form and discount alone; a customer without register (0)
    // keeps its texts.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_PRECO_POR_FORMA_PAGTO" = false)"));
    auto& o = novo(0);
    cab("CODFORMAPAGTO").SetAsInteger(2);
    cab("NOME_ORC").SetAsString(QStringLiteral("AVULSO"));
    o.SairCliente();
    EXPECT_EQ(cab("CODFORMAPAGTO").AsInteger(), 2);
    EXPECT_EQ(cab("NOME_ORC").AsString(), QStringLiteral("AVULSO"));
}

TEST_F(OrcamentoCabecalhoTest, TheDiscountFieldsKeepPercentAmountAndTotalInStep) {
    auto& o = novo(1);
    cab("SUBTOTAL").SetAsFloat(200);
    cab("TOTAL").SetAsFloat(200);
    cab("DESCVALOR").SetAsFloat(0);
    o.EntrarDesconto();
    EXPECT_DOUBLE_EQ(cab("TOTAL").AsFloat(), 200);
    cab("DESCONTO").SetAsFloat(12.345);
    o.SairDescontoPercentual();
    EXPECT_DOUBLE_EQ(cab("DESCVALOR").AsFloat(), 24.69);
    EXPECT_DOUBLE_EQ(cab("TOTAL").AsFloat(), 175.31);
    // Typing again starts from the undiscounted total, so the discount is never taken twice.
    o.EntrarDesconto();
    EXPECT_DOUBLE_EQ(cab("TOTAL").AsFloat(), 200);
    cab("DESCVALOR").SetAsFloat(30);
    o.SairDescontoValor();
    EXPECT_DOUBLE_EQ(cab("TOTAL").AsFloat(), 170);
    EXPECT_DOUBLE_EQ(cab("DESCONTO").AsFloat(), 15);
    cab("DESCONTO").SetAsFloat(0);
    o.SairDescontoPercentual();
    EXPECT_DOUBLE_EQ(cab("DESCVALOR").AsFloat(), 0);
    // An amount on an empty quote gives no percentage rather than an infinite one.
    cab("SUBTOTAL").SetAsFloat(0);
    cab("TOTAL").SetAsFloat(0);
    cab("DESCVALOR").SetAsFloat(5);
    o.SairDescontoValor();
    EXPECT_DOUBLE_EQ(cab("DESCONTO").AsFloat(), 0);
}

TEST_F(OrcamentoCabecalhoTest, AConsignedQuoteIsDatedFromTheServersTodayAndRemindsAfterSaving) {
    opcao("OPCAO_ORCAMENTO_CONSIGNADO");
    abrir();
    dialogos->Answer(mrYes); // "Lançar orçamento como CONSIGNADO?"
    orc->Incluir();
    cab("CODCLI").SetAsInteger(1);
    cab("CODVEND").SetAsInteger(7);
    const QDate hoje = ler(QStringLiteral("select CURRENT_DATE")).toDate();
    cab("DATA").SetAsDateTime(QDateTime(hoje.addDays(-1), QTime(23, 59, 59)));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(orc->ConferirDataEmissao());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Data deve ser igual ou maior que hoje!"));
    cab("DATA").SetAsDateTime(QDateTime(hoje, QTime(0, 0)));
    EXPECT_TRUE(orc->ConferirDataEmissao());
    dialogos->Answer(mrOk);
    ASSERT_TRUE(orc->SalvarComLembrete());
    EXPECT_EQ(
        dialogos->Messages().last(),
        QStringLiteral("Para CONSIGNADO verificar se é necessário alterar a data para o dia seguinte!"));

    // A quote in negotiation may carry any date and saves without a word.
    dialogos->Answer(mrNo);
    orc->Incluir();
    cab("CODCLI").SetAsInteger(1);
    cab("CODVEND").SetAsInteger(7);
    cab("DATA").SetAsDateTime(QDateTime(hoje.addDays(-30), QTime(8, 0)));
    EXPECT_TRUE(orc->ConferirDataEmissao());
    const auto vistos = dialogos->Shown().size();
    ASSERT_TRUE(orc->SalvarComLembrete());
    EXPECT_EQ(dialogos->Shown().size(), vistos);
}

TEST_F(OrcamentoCabecalhoTest, TheDaysQuotesAreThoseOfTheServersTodayWhateverTheirTime) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA", "DATA", "STATUS") VALUES )"
                              R"((901, CURRENT_DATE - interval '1 second', 'APROVADO'), )"
                              R"((902, CURRENT_DATE, 'APROVADO'), )"
                              R"((903, CURRENT_DATE + interval '23 hours 59 minutes', 'APROVADO'), )"
                              R"((904, CURRENT_DATE + 1, 'APROVADO'))"));
    const auto numeros = [this] {
        QList<int> l;
        for (orc->ZTVendas().First(); !orc->ZTVendas().Eof(); orc->ZTVendas().Next())
            l << orc->ZTVendas().FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        return l;
    };
    auto& o = abrir();
    EXPECT_EQ(numeros(), (QList<int>{902, 903}));
    o.VinculaCodVenda(903, true);
    EXPECT_EQ(o.CodVenda(), 903);
    const QDate ontem = ler(QStringLiteral("select CURRENT_DATE - 1")).toDate();
    o.VinculaCodVenda(902, true, ontem);
    EXPECT_EQ(o.CodVenda(), 902);
    EXPECT_EQ(numeros(), (QList<int>{901, 902, 903, 904}));
    o.VinculaCodVenda(904);
    EXPECT_EQ(numeros(), QList<int>{904});
}

} // namespace
} // namespace talvex::test
