// Band rows described as tables of cells.
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_rows.h"

#include <gtest/gtest.h>

using namespace talvex::report;

namespace {

TEST(ReportRows, CellsPrintInTheirOrderWithTheirFormats) {
    MemoryTable t;
    t.AddField(QStringLiteral("NOME"));
    t.AddField(QStringLiteral("DATA"), QMetaType::QDateTime);
    t.AppendRecord({QStringLiteral("ALFA"), QDateTime(QDate(2025, 5, 2), QTime(10, 0))});
    Report r;
    r.DataSource = &t;
    ReportBand* b = r.AddBand(BandType::btDetail, 12);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const ReportCell linha[] = {
        {.Left = 0, .Width = 60, .Field = "NOME", .Caption = "Cliente: ", .Bold = true},
        {.Left = 62, .Width = 40, .Field = "DATA", .Caption = "Data: ", .Mask = "dd/mm/yyyy"},
        {.Left = 104, .Caption = "Total", .Alignment = Qt::AlignRight | Qt::AlignTop},
        {.Left = 0, .Top = 6, .Caption = "oculto", .Visible = false},
        {.Left = 0, .Top = 6, .Width = 30},
    };
    // AddCells returns one label per cell in array order, hidden ones included, so e[i] belongs to
    // linha[i].
    const std::vector<ReportLabel*> e = AddCells(*b, linha, 190, negrito);
    ASSERT_EQ(e.size(), 5u);
    // A cell with a Field becomes a data-bound label, one without stays a plain label.
    EXPECT_NE(dynamic_cast<ReportDBText*>(e[0]), nullptr);
    EXPECT_EQ(dynamic_cast<ReportDBText*>(e[2]), nullptr);
    // A cell without a width reaches the right edge given; a label without a caption is empty, for the
    // layout to fill as the band prints.
    EXPECT_DOUBLE_EQ(e[2]->Width, 190 - 104);
    // The caption has to be in place before Prepare, which turns labels into the page items read
    // below.
    e[4]->Caption = QStringLiteral("preenchido");
    r.Prepare();

    QStringList textos;
    QList<QRectF> lugares;
    for (const PageItem& it : r.Pages().at(0).items)
        if (it.kind == PageItem::Text) {
            textos << it.text;
            lugares << it.rect;
            if (it.text.startsWith(QStringLiteral("Cliente")))
                EXPECT_TRUE(it.font().bold());
            // Only the first cell sets Bold, so the bold font handed to AddCells must not reach
            // this one.
            if (it.text.startsWith(QStringLiteral("Data")))
                EXPECT_FALSE(it.font().bold());
        }
    // Five cells give four texts, since "oculto" is not visible; the mask turns 2 May 2025 10:00
    // into 02/05/2025, without the time.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Cliente: ALFA"), QStringLiteral("Data: 02/05/2025"),
                                   QStringLiteral("Total"), QStringLiteral("preenchido")}));
    // The indexes below follow cell order: 3 is the cell filled by hand at Top 6, 0 the one at Top
    // 0.
    ASSERT_EQ(lugares.size(), 4);
    EXPECT_GT(lugares[3].top(), lugares[0].top());
    // Right-aligned against the edge of its cell.
    EXPECT_NEAR(lugares[2].right() - lugares[0].left(), 190, 0.5);
}

} // namespace
