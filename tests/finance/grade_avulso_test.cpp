// The field grid of the stand-alone entry pages: where each labelled control lands.
#include "finance/grade_avulso.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

using talvex::finance::GradeAvulso;

namespace {

struct Celula {
    int Linha, Coluna, Vao;
};

Celula celula(QGridLayout* g, QWidget* w) {
    int linha = -1, coluna = -1, vaoLinhas = 0, vao = 0;
    g->getItemPosition(g->indexOf(w), &linha, &coluna, &vaoLinhas, &vao);
    return {linha, coluna, vao};
}

} // namespace

TEST(GradeAvulso, FieldsFillThreeCellsARowAndWrapWhereTheyDoNotFit) {
    const struct {
        int Largura;
        bool Quebra; // a break before it
        Celula Esperada;
    } casos[] = {
        {1, false, {0, 1, 1}}, // label in column 0, control in 1
        {2, false, {0, 3, 3}}, // fills the row's last two cells
        {1, false, {1, 1, 1}}, // a full row wraps
        {1, false, {1, 3, 1}},
        {2, false, {2, 1, 3}}, // two cells do not fit in one: the next row
        {1, false, {2, 5, 1}},
        {1, true, {3, 1, 1}},  // a break starts a new row
        {1, true, {4, 1, 1}},
        {3, false, {5, 1, 5}}, // a whole row, never sharing a partly filled one
    };
    QWidget grupo;
    GradeAvulso grade(&grupo, nullptr);
    auto* g = qobject_cast<QGridLayout*>(grupo.layout());
    ASSERT_NE(g, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Esperada.Linha * 10 + c.Esperada.Coluna);
        if (c.Quebra)
            grade.Quebra();
        auto* w = new QLineEdit;
        grade.Colocar(QStringLiteral("Campo:"), w, c.Largura);
        const Celula obtida = celula(g, w);
        EXPECT_EQ(obtida.Linha, c.Esperada.Linha);
        EXPECT_EQ(obtida.Coluna, c.Esperada.Coluna);
        EXPECT_EQ(obtida.Vao, c.Esperada.Vao);
        // Its label stands in the cell just before it, on the same row.
        QLayoutItem* rotulo = g->itemAtPosition(obtida.Linha, obtida.Coluna - 1);
        ASSERT_NE(rotulo, nullptr);
        EXPECT_NE(qobject_cast<QLabel*>(rotulo->widget()), nullptr);
    }
}
