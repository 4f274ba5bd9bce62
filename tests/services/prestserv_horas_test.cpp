// The hour bank of layout 4 and the discount on its services.
#include "servicos_fixture.h"

namespace talvex::test {
namespace {

class BancoHorasTest : public ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        s_db->exec(QStringLiteral(R"(DELETE FROM "BANCO_HORA")"));
    }
    talvex::services::PrestServDados& ordem() {
        auto& o = abrir();
        o.UsarBancoHoras();
        EXPECT_GT(o.Incluir(), 0);
        cab("CODCLI").SetAsInteger(1);
        cab("CODVEND").SetAsInteger(7);
        return o;
    }
    // A row from 08:00 plus `minutos`, at `valor` an hour with `percentual`.
    bool hora(int minutos, double valor, double percentual = 0, double qtdeMinuto = 0) {
        os->IncluirHora();
        TDBQuery& h = os->ZTBanco_Hora();
        const QDateTime ini(QDate(2026, 3, 2), QTime(8, 0));
        h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        h.FieldByName(QStringLiteral("DATA_INICIO")).SetAsDateTime(ini);
        h.FieldByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(ini.addSecs(minutos * 60));
        h.FieldByName(QStringLiteral("VALOR_HORA")).SetAsFloat(valor);
        h.FieldByName(QStringLiteral("PERCENT_HORA")).SetAsFloat(percentual);
        h.FieldByName(QStringLiteral("QTDE_MINUTO")).SetAsFloat(qtdeMinuto);
        return os->PostarHora();
    }
};

TEST_F(BancoHorasTest, RowsAddUpToTheOrdersHoursAndValue) {
    auto& o = ordem();
    ASSERT_TRUE(hora(60, 10));
    EXPECT_EQ(o.ZTBanco_Hora().FieldByName(QStringLiteral("NomeOperador")).AsString(), QStringLiteral("ANA"));
    EXPECT_DOUBLE_EQ(o.ZTBanco_Hora().FieldByName(QStringLiteral("Total_Hora")).AsFloat(), 1.0);
    EXPECT_DOUBLE_EQ(o.ZTBanco_Hora().FieldByName(QStringLiteral("Total_Valor_Hora")).AsFloat(), 10.0);
    ASSERT_TRUE(hora(60, 10));
    EXPECT_DOUBLE_EQ(cab("TOTAL_HORAS").AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(cab("TOTAL_VALOR_HORA").AsFloat(), 20.0);
    ASSERT_TRUE(hora(90, 10, 50)); // 1.5 h at 15.00
    EXPECT_DOUBLE_EQ(cab("TOTAL_HORAS").AsFloat(), 3.5);
    EXPECT_DOUBLE_EQ(cab("TOTAL_VALOR_HORA").AsFloat(), 42.5);
    // A row ending before it starts is refused, named, and adds nothing.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(hora(-30, 10));
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("02/03/2026 08:00:00")));
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("Corrija a Data Final")));
    o.ExcluirHora();
    EXPECT_DOUBLE_EQ(cab("TOTAL_HORAS").AsFloat(), 3.5);
    // Only the rows the tab lists count: another customer's row on the same order number does not.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "BANCO_HORA" ("CODSERV", "CODCLI", "DATA_INICIO", "DATA_FINAL", )"
                       R"("VALOR_HORA") VALUES (%1, 3, '2026-03-02 08:00', '2026-03-02 18:00', 100))")
            .arg(o.CodServ()));
    o.AtualizaTotalizadores();
    EXPECT_DOUBLE_EQ(cab("TOTAL_HORAS").AsFloat(), 3.5);
    dialogos->Answer(mrNo); // no instalments
    dialogos->Answer(mrNo); // no building site
    ASSERT_TRUE(o.Salvar());
    EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "TOTAL_VALOR_HORA" from "SERVICOS" where "CODSERV" = %1)")
                             .arg(o.CodServ()))
                         .toDouble(),
                     42.5);
}

TEST_F(BancoHorasTest, MinutesCarryIntoWholeHoursAtSixty) {
    auto& o = ordem();
    struct Caso {
        double minutos, lido;
    };
    for (const Caso& c : {Caso{0, 0}, Caso{59, 0.59}, Caso{60, 1.0}, Caso{130, 2.10}}) {
        cab("TOTAL_HORAS").SetAsFloat(0);
        cab("TOTAL_MINUTOS").SetAsFloat(c.minutos);
        EXPECT_NEAR(o.TotalGeralHoras(), c.lido, 1e-9) << c.minutos;
    }
    ASSERT_TRUE(hora(60, 0, 0, 130));
    EXPECT_NEAR(o.TotalGeralHoras(), 1 + 2.10, 1e-9);
}

TEST_F(BancoHorasTest, TheServicesDiscountIsAppliedOnceAndKeptAfterRowChanges) {
    auto& o = ordem();
    linha(50, QStringLiteral("1"), true);
    o.ZTItemServ().Edit();
    o.ZTItemServ().FieldByName(QStringLiteral("ITEMVEN_PRECO")).SetAsFloat(200);
    o.PostarItem(true);
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 200.0);
    o.EntrarDescPercServ();
    cab("P_DESC_SERV").SetAsFloat(10);
    o.SairDescPercServ();
    EXPECT_DOUBLE_EQ(cab("V_DESC_SERV").AsFloat(), 20.0);
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 180.0);
    EXPECT_DOUBLE_EQ(o.SubTotalServicos().toDouble(), 200.0);
    o.EntrarDescPercServ(); // entered again: the gross total, applied once more on leaving
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 200.0);
    o.SairDescPercServ();
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 180.0);
    // A row change keeps the services net of the percentage.
    ASSERT_TRUE(hora(60, 10));
    linha(123, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 180.0);
    EXPECT_DOUBLE_EQ(cab("V_DESC_SERV").AsFloat(), 20.0);
    // By value.
    o.EntrarDescValorServ();
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 200.0);
    cab("V_DESC_SERV").SetAsFloat(50);
    EXPECT_TRUE(o.SairDescValorServ());
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 150.0);
    EXPECT_DOUBLE_EQ(cab("P_DESC_SERV").AsFloat(), 25.0);
}

TEST_F(BancoHorasTest, ADiscountValueWithoutServicesIsRefused) {
    auto& o = ordem();
    o.EntrarDescValorServ();
    cab("V_DESC_SERV").SetAsFloat(10);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.SairDescValorServ());
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("lance os serviços")));
    EXPECT_DOUBLE_EQ(cab("V_DESC_SERV").AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 0.0);
}

// A row's composition, chosen in the product picker: priced at the composition's sale value, and its supply
// and sub-composition leave stock by their quantity per unit as the row's quantity changes. A product typed
// by its code takes no composition, so the supplies of its compositions stay where they are.
TEST_F(BancoHorasTest, ACompositionRowIsPricedFromItAndMovesItsSupplies) {
    s_db->exec(QStringLiteral(
        R"(DELETE FROM "CADPROD_COMP_SUB"; DELETE FROM "CADPROD_COMP" WHERE "CODPROD_COMP" = 901; )"
        R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", "N_ITEM", "QTDE_UNIT", )"
        R"("VALOR_VENDA") VALUES (901, 123, 43, 1, 2, 33.456); )"
        R"(INSERT INTO "CADPROD_COMP_SUB" ("CODPROD_ACAB", "CODPROD_SUPR", "CODPROD_ACAB_SUB", "N_ITEM", )"
        R"("QTDE_UNIT") VALUES (123, 901, 42, 1, 1))"));
    const double junta = estoque(123);
    auto& o = ordem();
    TDBQuery& l = o.ZTItemVenda();
    ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("123"), QStringLiteral("codigo"), false, 901));
    EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat(), 33.46);
    EXPECT_EQ(l.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger(), 901);
    EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO_ITEM_OS")).AsString(), QStringLiteral("JUNTA"));
    o.DefinirQuantidade(QStringLiteral("3"), false);
    o.PostarItem(false);
    EXPECT_EQ(l.FieldByName(QStringLiteral("COMPOSICAO")).AsString(), QStringLiteral("ELEMENTO FILTRANTE"));
    linha(42, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat(), 10.0);
    EXPECT_EQ(l.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger(), 0);
    dialogos->Answer(mrNo);
    dialogos->Answer(mrNo);
    ASSERT_TRUE(o.Salvar());
    struct Estoques {
        double junta, supr, sub;
    };
    const auto confere = [&](const Estoques& e, const char* quando) {
        EXPECT_DOUBLE_EQ(estoque(123), e.junta) << quando;
        EXPECT_DOUBLE_EQ(estoque(43), e.supr) << quando;
        EXPECT_DOUBLE_EQ(estoque(42), e.sub) << quando;
    };
    confere({junta - 3, 100 - 6, 100 - 3 - 1}, "3 units");
    // The composed row edited and the order saved again.
    const auto mudar = [&](const char* coluna, double v) {
        ASSERT_TRUE(o.Alterar());
        ASSERT_TRUE(l.Locate(QStringLiteral("CODPROD"), 123));
        l.Edit();
        l.FieldByName(QString::fromLatin1(coluna)).SetAsFloat(v);
        o.PostarItem(false);
        dialogos->Answer(mrNo);
        dialogos->Answer(mrNo);
        ASSERT_TRUE(o.Salvar());
    };
    // 3 to 5: 4 more of the supply, 2 more of the sub-composition; the product typed by code is unchanged.
    mudar("ITEMVEN_QTDE", 5);
    confere({junta - 5, 100 - 10, 100 - 5 - 1}, "5 units");
    // Returning 2 brings back only the row's own product.
    mudar("QTDE_DEVOLVIDA", 2);
    confere({junta - 3, 100 - 10, 100 - 5 - 1}, "2 returned");
    dialogos->Answer(mrYes);
    ASSERT_TRUE(o.Excluir());
    confere({junta, 100, 100}, "deleted");
}

// A product row without a product code is kept with the description typed for it, and moves no stock; one
// without a description is dropped as before.
TEST_F(BancoHorasTest, ARowWithoutProductCodeKeepsItsTypedDescription) {
    auto& o = ordem();
    TDBQuery& l = o.ZTItemVenda();
    for (const char* descricao : {"INSTALACAO DE POSTE", ""}) {
        l.Append();
        l.FieldByName(QStringLiteral("DESCRICAO_ITEM_OS")).SetAsString(QString::fromLatin1(descricao));
        l.FieldByName(QStringLiteral("ITEMVEN_PRECO")).SetAsFloat(50);
        l.FieldByName(QStringLiteral("QTDE_DEVOLVIDA")).SetAsFloat(0);
        o.PostarItem(false);
    }
    ASSERT_EQ(l.RecordCount(), 1);
    dialogos->Answer(mrNo);
    dialogos->Answer(mrNo);
    ASSERT_TRUE(o.Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select "DESCRICAO_ITEM_OS" || ' ' || "ITEMVEN_QTDE"::float8 || ' ' || )"
                                 R"("ITEMVEN_PRECO"::float8 from "SERVITEMVENDA" where "CODSERV" = %1)")
                      .arg(o.CodServ()))
                  .toString(),
              QStringLiteral("INSTALACAO DE POSTE 1 50"));
}

} // namespace
} // namespace talvex::test
