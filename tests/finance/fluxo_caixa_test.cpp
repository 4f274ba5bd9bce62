/*
 * Checks a yearly cash-flow screen that sets paid instalments against a typed monthly plan. The
 * first test exercises the parsing of plan cells and years alone; the second drives one form over
 * rows inserted for sales and purchases. That form goes through an empty year, a year without a
 * plan, a refused save, a good save and a second edit, so each stage relies on what the one before
 * left. Grid rows 1 to 3 hold income, expenses and profit, columns 1 to 12 the months and column
 * 13 the year's total.
 */
#include "finance/finance_exceptions.h"
#include "finance/fluxo_caixa.h"
#include "finance/frm_fluxo_caixa_prc.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using talvex::finance::FluxoCaixaPRC;

namespace talvex::test {

class FluxoCaixaTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        // The screen test counts the plan rows without a filter and expects 2026 to start without
        // one, so a leftover row would break it.
        s_db->exec(QStringLiteral(R"(DELETE FROM "FC_PREVISTO")"));
    }
    // A cell that was never set has no item; it reads as an empty string, just like a blank one.
    static QString celula(QTableWidget* g, int l, int c) { return g->item(l, c) ? g->item(l, c)->text() : QString(); }
};

TEST(FluxoCaixaCelulas, PlanCellsAndYears) {
    struct Caso {
        const char* texto;
        double valor;
    };
    // The minus sign is dropped along with the symbol and the thousands dots: "R$ -1.500,00" gives
    // 1500, not -1500.
    for (const Caso& c : {Caso{"R$ -1.500,00", 1500}, Caso{"1.000", 1000}, Caso{"12,5", 12.5}, Caso{"0", 0},
                          Caso{" 7 ", 7}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FluxoCaixaPRC::ExtrairValor(QString::fromUtf8(c.texto), 3, QStringLiteral("RECEITAS")),
                  Currency(c.valor));
    }
    // Text without a number is refused, not read as zero. The month passed as 4 shows up in the
    // message as "04", beside the row's name.
    for (const char* sem : {"", "R$", "abc", "1,2,3"}) {
        SCOPED_TRACE(sem);
        try {
            FluxoCaixaPRC::ExtrairValor(QString::fromUtf8(sem), 4, QStringLiteral("DESPESAS"));
            ADD_FAILURE() << "accepted";
        } catch (const talvex::finance::EFinanceiro& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Mês 04 (DESPESAS)"))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(FluxoCaixaPRC::Ano(QStringLiteral(" 2026 ")), 2026);
    for (const char* ano : {"20x6", "", "2026,5", "-1"})
        EXPECT_THROW(FluxoCaixaPRC::Ano(QString::fromUtf8(ano)), talvex::finance::EFinanceiro) << ano;
}

TEST_F(FluxoCaixaTest, ActualAgainstPlanThroughTheScreen) {
    // March 2026 adds up to 1000 settled plus 200 partly paid, the latter in the month's last
    // second. The 999 has neither flag set and is left out despite its payment date.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "PARCELA", "VALOR", "VALORPAGOATUAL", "PAGTOEFETIVADO", )"
        R"("VALORPARCIAL", "DATAPAGTO") VALUES (1, 1, 1000, 1000, 'S', 'N', '2026-03-10'), )"
        R"((1, 2, 500, 200, 'N', 'S', '2026-03-31 23:59:59'), (1, 3, 999, 999, 'N', 'N', '2026-03-15'), )"
        R"((2, 1, 50, 50, 'S', 'N', '2025-03-10'), (2, 2, 70, 70, 'S', 'N', '2026-12-01'))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VALOR", "VALORPAGOATUAL", "PAGTOEFETIVADO", )"
        R"("VALORPARCIAL", "DATAPAGTO") VALUES (1, 1, 500, 500, 'S', 'N', '2026-03-02'))"));
    ScopedScriptedDialogs dialogos;
    TfrmFluxoCaixaPRC tela;
    EXPECT_FALSE(tela.btnSalvar->isEnabled());
    EXPECT_FALSE(tela.sgPrevisto->isEnabled());
    EXPECT_EQ(celula(tela.sgRealizado, 0, 3), QStringLiteral("Mês 03"));
    EXPECT_EQ(celula(tela.sgComparativo, 3, 0), QStringLiteral("LUCRO LÍQUIDO"));

    // A year with no paid instalment: zero everywhere in the actual grid.
    tela.Edit1->setText(QStringLiteral("2024"));
    // Setting the text from code moves no focus, so the exit handler that loads the year is called
    // directly.
    tela.Edit1Exit();
    EXPECT_EQ(celula(tela.sgRealizado, 1, 13), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(celula(tela.sgRealizado, 3, 5), QStringLiteral("R$ 0,00"));

    // No plan yet: actual filled, plan and comparison empty; partly paid counts with what was posted.
    tela.Edit1->setText(QStringLiteral("2026"));
    tela.Edit1Exit();
    EXPECT_EQ(celula(tela.sgRealizado, 1, 3), QStringLiteral("R$ 1.200,00"));
    EXPECT_EQ(celula(tela.sgRealizado, 1, 12), QStringLiteral("R$ 70,00"));
    EXPECT_EQ(celula(tela.sgRealizado, 1, 13), QStringLiteral("R$ 1.270,00"));
    EXPECT_EQ(celula(tela.sgRealizado, 2, 3), QStringLiteral("R$ 500,00"));
    EXPECT_EQ(celula(tela.sgRealizado, 3, 3), QStringLiteral("R$ 700,00"));
    EXPECT_EQ(celula(tela.sgPrevisto, 1, 3), QString());

    // "&Alterar" adds the year's plan, typed with symbols and dots.
    tela.btnAlterarClick();
    ASSERT_TRUE(tela.btnSalvar->isEnabled());
    // Every month needs a number before saving, because a blank cell is refused; row 3 and column
    // 13 are left to the form.
    for (int m = 1; m <= 12; ++m) {
        tela.sgPrevisto->setItem(1, m, new QTableWidgetItem(QStringLiteral("0")));
        tela.sgPrevisto->setItem(2, m, new QTableWidgetItem(QStringLiteral("0")));
    }
    tela.sgPrevisto->setItem(1, 3, new QTableWidgetItem(QStringLiteral("R$ 1.000,00")));
    tela.sgPrevisto->setItem(2, 3, new QTableWidgetItem(QStringLiteral("R$ -300,00")));
    tela.sgPrevisto->setItem(1, 1, new QTableWidgetItem(QStringLiteral("R$ -1.500,00")));
    // A cell without a number stops the save, names its month and keeps the plan in edit.
    tela.sgPrevisto->setItem(2, 7, new QTableWidgetItem(QStringLiteral("sete")));
    dialogos->Answer(mrOk);
    tela.btnSalvarClick();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("Mês 07 (DESPESAS)")));
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    // The other valid cells are not stored either: a refused save writes no row at all.
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) from "FC_PREVISTO")")).toInt(), 0);
    tela.sgPrevisto->setItem(2, 7, new QTableWidgetItem(QStringLiteral("7")));
    tela.btnSalvarClick();
    EXPECT_FALSE(tela.btnSalvar->isEnabled());
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "ANO" || '|' || "MES01" || '|' || "MES03" || '|' || "D_MES03" )"
                                         R"(|| '|' || "D_MES07" from "FC_PREVISTO")"))
                  .toString(),
              QStringLiteral("2026|1500.0000|1000.0000|300.0000|7.0000"));
    EXPECT_EQ(celula(tela.sgPrevisto, 1, 13), QStringLiteral("R$ 2.500,00"));
    EXPECT_EQ(celula(tela.sgPrevisto, 3, 3), QStringLiteral("R$ 700,00"));
    // Comparison is actual minus plan: 1200 - 1000 = 200 for income, 500 - 300 = 200 for expenses,
    // 700 - 700 = 0 for profit.
    EXPECT_EQ(celula(tela.sgComparativo, 1, 3), QStringLiteral("R$ 200,00"));
    EXPECT_EQ(celula(tela.sgComparativo, 2, 3), QStringLiteral("R$ 200,00"));
    EXPECT_EQ(celula(tela.sgComparativo, 3, 3), QStringLiteral("R$ 0,00"));
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1300, 640);
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("fluxo_caixa_prc.png")));
    }

    // Changing it again edits the same row: the year stays unique.
    tela.btnAlterarClick();
    // The dot is a thousands separator, so this is 1200 and the income difference falls to zero.
    tela.sgPrevisto->setItem(1, 3, new QTableWidgetItem(QStringLiteral("1.200")));
    tela.btnSalvarClick();
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) || '|' || max("MES03") from "FC_PREVISTO")")).toString(),
              QStringLiteral("1|1200.0000"));
    EXPECT_EQ(celula(tela.sgComparativo, 1, 3), QStringLiteral("R$ 0,00"));
}

} // namespace talvex::test
