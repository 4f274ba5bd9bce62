/*
 * Turns a table of cell descriptions into band elements, one per cell, so that the returned vector
 * can be indexed like the table.
 */
#include "platform/report/report_rows.h"

#include "platform/report/report.h"

namespace talvex::report {

std::vector<ReportLabel*> AddCells(ReportBand& band, std::span<const ReportCell> cells, double rightEdge,
                                   const QFont& bold) {
    std::vector<ReportLabel*> out;
    out.reserve(cells.size());
    for (const ReportCell& c : cells) {
        // A cell without a width runs to the right edge: Left 120 with an edge of 190 gives 70 mm.
        const double width = c.Width > 0 ? c.Width : rightEdge - c.Left;
        const QString caption = c.Caption ? QString::fromUtf8(c.Caption) : QString();
        ReportLabel* l = nullptr;
        if (c.Field) {
            ReportDBText* t =
                band.AddDBText(c.Left, c.Top, width, c.Height, QString::fromLatin1(c.Field), caption);
            // Masks are applied to field cells alone; a caption cell's Mask is ignored.
            if (c.Mask)
                t->DisplayMask = QString::fromLatin1(c.Mask);
            l = t;
        } else {
            l = band.AddLabel(c.Left, c.Top, width, c.Height, caption);
        }
        l->Alignment = c.Alignment;
        if (c.Bold)
            l->Font = bold;
        l->Elide = c.Elide;
        l->Visible = c.Visible;
        out.push_back(l);
    }
    return out;
}

} // namespace talvex::report
