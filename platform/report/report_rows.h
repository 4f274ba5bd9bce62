#pragma once

#include <QFont>
#include <Qt>
#include <span>
#include <vector>

namespace talvex::report {

class ReportBand;
class ReportLabel;

// One element of a band row described as data: a caption, or a field of the band's data source with its
// caption printed in front of it. Sizes in mm. A row is a table of them that AddCells lays on a band, so a
// layout states its rows rather than a run of calls.
struct ReportCell {
    double Left = 0, Top = 0;
    double Width = 0; // 0: up to the row's right edge
    // Latin-1 name of the field; none: a label with the caption as its text.
    const char* Field = nullptr;
    const char* Caption = nullptr; // UTF-8; none: an empty caption
    const char* Mask = nullptr;    // the field's display mask; none: the field's format
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool Bold = false; // in the row's bold font
    bool Elide = false;
    bool Visible = true;
    double Height = 5;
};

// Adds the cells to the band in their order (the order they print in) and returns their elements in the same
// order; a field's element is a ReportDBText.
std::vector<ReportLabel*> AddCells(ReportBand& band, std::span<const ReportCell> cells, double rightEdge,
                                   const QFont& bold = QFont());

} // namespace talvex::report
